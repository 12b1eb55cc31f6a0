// The command line of the built program: usage, slot texts, "*", the
// options, exit status; a run that starts goes to standard output alone
// (the command lines that cannot be carried out are in UsageTest).
#include "TalkcarveGame.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/ZipWriter.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace TalkcarveTest;

namespace
{
   const char* const c_banner = "talkcarve - Ultima Underworld conversation code decompiler\n\n";

   const char* const c_usage =
      "syntax: talkcarve <basepath> <slotnumber> {--show-disasm}\n"
      "   basepath is the path to the uw1 or uw2 folder.\n"
      "   slotnumber is the conversation slot number to decompile, either\n"
      "   as decimal or hex; slotnumber can also be * to decompile all conversations\n"
      "   when --show-disasm is present, the disassembly for the decoded conversation is also shown\n"
      "example: talkcarve . 0x0001\n"
      "         talkcarve \"c:\\uw1\\\" 42 --show-disasm\n"
      "\n";

   /// the listing line of a conversation that only says string 1
   const char* const c_sayLine = "   say(\"Hail.\");\n";

   /// a conversation that only says string 1, "Hail."
   TestConversation HailingConversation(const std::string& partner)
   {
      TestConversation conv;
      conv.m_partner = partner;
      conv.m_strings = { "", "Hail." };
      conv.m_source = "START\n PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n PUSHI 1\n SAY_OP\n"
         " BPTOSP\n POPBP\n RET\n";
      return conv;
   }

   /// a game of 20 slots in which slot 1 says one text and every other slot
   /// is empty; the partner names block names slot n "nobody n+16"
   class CommandLineTest : public testing::Test
   {
   protected:
      static void SetUpTestSuite()
      {
         s_folder = new TestSupport::TempFolder();

         GameKit::GameFolderContent content = MakeContent();
         AddConversation(content, 1, HailingConversation("Hana"));
         content.m_conversationSlots = 20;
         GameKit::GameFolderWriter::Write(content, s_folder->Path() + "game");
      }

      static void TearDownTestSuite()
      {
         delete s_folder;
         s_folder = nullptr;
      }

      static std::string Game() { return s_folder->Path() + "game"; }

      static TestSupport::TempFolder* s_folder;
   };

   TestSupport::TempFolder* CommandLineTest::s_folder = nullptr;

   std::string EmptySlotListing(unsigned int slot)
   {
      return "; conversation for nobody " + std::to_string(slot + 16) + " (" + std::to_string(slot) +
         ")\n\n; conversation contained no code\n";
   }

   TEST_F(CommandLineTest, FewerThanTwoArgumentsPrintTheUsage)
   {
      for (const std::vector<std::string>& arguments :
         { std::vector<std::string>{}, std::vector<std::string>{ Game() } })
      {
         RunResult result = RunTalkcarve(arguments);
         EXPECT_EQ(1, result.m_status);
         EXPECT_EQ(std::string(c_banner) + c_usage, result.m_output);
         EXPECT_EQ("", result.m_errors);
      }
   }

   struct SlotCase
   {
      const char* text;
      unsigned int slot;
   };

   /// the case's name in test listings
   void PrintTo(const SlotCase& paramCase, std::ostream* os)
   {
      *os << paramCase.text;
   }

   class SlotTextTest : public CommandLineTest, public testing::WithParamInterface<SlotCase>
   {
   };

   TEST_P(SlotTextTest, SlotTextGivesTheSlot)
   {
      const SlotCase& slotCase = GetParam();
      RunResult result = RunTalkcarve({ Game(), slotCase.text });
      EXPECT_EQ("", result.m_errors);

      if (slotCase.slot == 1)
      {
         EXPECT_EQ(0, result.m_status);
         EXPECT_NE(std::string::npos, result.m_output.find("; conversation for Hana (1)\n\n"));
         EXPECT_NE(std::string::npos, result.m_output.find(c_sayLine));
      }
      else if (slotCase.slot < 20)
      {
         EXPECT_EQ(0, result.m_status);
         EXPECT_EQ(std::string(c_banner) + EmptySlotListing(slotCase.slot), result.m_output);
      }
      else
      {
         // beyond the archive: the run ends naming the slot
         EXPECT_EQ(1, result.m_status);
         EXPECT_EQ(std::string(c_banner) + "invalid conversation!\n" +
            Base::String::Format("talkcarve: the run ended in slot %u (0x%04x)\n", slotCase.slot,
            slotCase.slot), result.m_output);
      }
   }

   INSTANTIATE_TEST_SUITE_P(Texts, SlotTextTest, testing::Values(
      SlotCase{ "0x0010", 16 },
      SlotCase{ "0x10", 16 },
      SlotCase{ "16", 16 },
      SlotCase{ "0X10", 0 },     // capital X: base 10, no digits after the 0
      SlotCase{ "10x5", 10 },    // "0x" at position 1: base 10
      SlotCase{ "0x", 0 },
      SlotCase{ "70000", 4464 }, // wraps at 16 bits
      SlotCase{ "**", 0 },
      SlotCase{ "*1", 0 },
      SlotCase{ "  +1", 1 },     // leading space and sign, as strtol reads them
      SlotCase{ "-65535", 1 },
      SlotCase{ "0x1z", 1 },     // digits up to the first other character
      SlotCase{ "abc", 0 },
      SlotCase{ "x", 0 }));

   TEST_F(CommandLineTest, OptionsFollowTheSlotInAnyOrder)
   {
      RunResult plain = RunTalkcarve({ Game(), "1" });
      ASSERT_EQ(0, plain.m_status);
      EXPECT_EQ(std::string::npos, plain.m_output.find("SAY_OP"));

      RunResult keepGoing = RunTalkcarve({ Game(), "1", "--keep-going" });
      EXPECT_EQ(0, keepGoing.m_status);
      EXPECT_EQ(plain.m_output, keepGoing.m_output);

      for (const std::vector<std::string>& options : { std::vector<std::string>{ "--show-disasm" },
         std::vector<std::string>{ "--show-disasm", "--keep-going" },
         std::vector<std::string>{ "--keep-going", "--show-disasm" } })
      {
         std::vector<std::string> arguments = { Game(), "1" };
         arguments.insert(arguments.end(), options.begin(), options.end());
         RunResult disasm = RunTalkcarve(arguments);
         EXPECT_EQ(0, disasm.m_status) << options.back();
         EXPECT_NE(std::string::npos, disasm.m_output.find("\n      // 0008 SAY_OP\n")) << options.back();
         EXPECT_EQ("", disasm.m_errors);
      }
   }

   TEST_F(CommandLineTest, FolderWithTrailingSeparatorStillWorks)
   {
      RunResult result = RunTalkcarve({ Game() + "/", "1" });
      EXPECT_EQ(0, result.m_status);
      EXPECT_NE(std::string::npos, result.m_output.find(c_sayLine));
   }

   TEST(CommandLineAllSlotsTest, StarVisitsSlotsWithStringBlocksUpTo510)
   {
      // string blocks for the slots 0, 3, 510 and 511; only 3 holds code
      GameKit::GameFolderContent content = MakeContent();
      content.m_strings[7].resize(16 + 512, "someone");
      AddConversation(content, 3, HailingConversation("Third"));
      for (Uint16 slot : { 0, 510, 511 })
         content.m_strings[static_cast<Uint16>(0x0e00 + slot)] = { "unused" };
      content.m_conversationSlots = 512;

      TestSupport::TempFolder folder;
      GameKit::GameFolderWriter::Write(content, folder.Path() + "game");

      RunResult result = RunTalkcarve({ folder.Path() + "game", "*" });
      EXPECT_EQ(0, result.m_status);
      EXPECT_EQ("", result.m_errors);
      std::string expected = std::string(c_banner) +
         "; conversation for nobody 16 (0)\n\n; conversation contained no code\n" +
         "analyzing function \"main\" at 0000\n" +
         "; conversation for Third (3)\n\n" +
         "void main() // referenced 1 times\n{\n" + c_sayLine + "} // end-function\n\n" +
         "; conversation for someone (510)\n\n; conversation contained no code\n";
      EXPECT_EQ(expected, result.m_output);
   }

   TEST(CommandLineAllSlotsTest, FolderMessagesArePrintedForEverySlotAsBefore)
   {
      // an archive that cannot be opened and one that is rejected: every
      // slot reports both, as when each slot scanned the folder anew, and
      // the one scan at the start prints nothing of its own
      GameKit::GameFolderContent content = MakeContent();
      AddConversation(content, 3, HailingConversation("Third"));
      content.m_strings[0x0e00] = { "unused" };
      content.m_conversationSlots = 8;

      TestSupport::TempFolder folder;
      std::string game = folder.Path() + "game";
      GameKit::GameFolderWriter::Write(content, game);
      std::ofstream(game + "/broken.zip") << "not a zip archive";
      GameKit::ZipWriter other;
      other.AddMember("readme.txt", "hello");
      ASSERT_TRUE(other.WriteTo(game + "/other.zip"));

      RunResult result = RunTalkcarve({ game, "*" });
      EXPECT_EQ(0, result.m_status);

      // the messages of one scan, the first lines after the banner: the
      // archives in the order of their names
      std::string afterBanner = result.m_output.substr(std::string(c_banner).size());
      size_t broken = afterBanner.find("couldn't open zip archive: " + game + "/broken.zip (");
      size_t rejected = afterBanner.find("zip archive \"" + game + "/other.zip\" rejected: ");
      ASSERT_EQ(0u, broken) << result.m_output;
      ASSERT_NE(std::string::npos, rejected) << result.m_output;
      std::string messages = afterBanner.substr(0, afterBanner.find('\n', rejected) + 1);
      EXPECT_EQ(2, std::count(messages.begin(), messages.end(), '\n'));

      std::string expected = std::string(c_banner) +
         messages + "; conversation for nobody 16 (0)\n\n; conversation contained no code\n" +
         messages + "analyzing function \"main\" at 0000\n" +
         "; conversation for Third (3)\n\n" +
         "void main() // referenced 1 times\n{\n" + c_sayLine + "} // end-function\n\n";
      EXPECT_EQ(expected, result.m_output);
   }
} // unnamed namespace
