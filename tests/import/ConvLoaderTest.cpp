/*
 * Tests loading one conversation slot of data/cnv.ark into a Conv::CodeVM through LoadConvCode and
 * CodeVM::Load. A fixture writes the archive with ArkWriter and ConvWriter in the plain or the
 * extended form, points the settings at a temporary folder and sets the game type to match the
 * form. The tests check the header fields, imported functions and globals, empty slots, errors of
 * the archive and of the member, word corrections for three fixed slots, short members and a
 * second load replacing the first. A load that fails or finds an empty slot must leave the machine
 * as it was.
 */
#include "import/ConvLoader.hpp"
#include "conv/CodeVM.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "support/TempFolder.hpp"
#include "gamekit/ArkWriter.hpp"
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvWriter.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using GameKit::ConvWriter;

namespace
{
   using Member = std::optional<std::vector<Uint8>>;

   /// A game folder holding data/cnv.ark with the given member slots
   /// (nullopt: an empty slot), in the plain or the extended form.
   class ConvLoaderTest : public testing::Test
   {
   protected:
      // Slots given as nullopt become empty slots, so a conversation can be placed at any index;
      // the game type is set as well, the first game for the plain form and the second for the
      // extended one, so the settings match the archive written.
      void WriteArchive(const std::vector<Member>& members, bool extendedForm = false)
      {
         GameKit::ArkWriter writer(extendedForm);
         for (const Member& member : members)
         {
            if (member.has_value())
               writer.AddMember(*member, extendedForm);
            else
               writer.AddEmptySlot();
         }

         m_folder.WriteFile("data/cnv.ark", writer.Write());
         m_settings.SetGameType(extendedForm ? Base::gameUw2 : Base::gameUw1);
      }

      /// a member holding only the given conversation
      void WriteConversation(Uint16 slot, const ConvWriter& conv, bool extendedForm = false)
      {
         // slot + 1 entries put the conversation at index slot with empty slots in front; for slot
         // 23 that is 23 empty slots and then the member.
         std::vector<Member> members(slot + 1u);
         members[slot] = conv.Build();
         WriteArchive(members, extendedForm);
      }

      /// loads the slot into the machine, as talkprobe does; false for an
      /// empty slot
      bool Load(Conv::CodeVM& vm, Uint16 slot)
      {
         // A new ResourceManager is made for every load, so an archive rewritten since the last
         // load is the one read.
         m_settings.SetValue(Base::settingUnderworldPath, m_folder.Path());
         Base::ResourceManager resourceManager(m_settings);
         std::optional<Conv::LoadedConversation> conversation =
            LoadConvCode(m_settings, resourceManager, "data/cnv.ark", slot);
         // An empty optional stands for an empty slot; returning before vm.Load keeps the
         // machine's current conversation.
         if (!conversation)
            return false;
         vm.Load(std::move(*conversation));
         return true;
      }

      /// the message of the Base::Exception that loading throws
      std::string LoadError(Conv::CodeVM& vm, Uint16 slot)
      {
         // The result of Load is dropped; only whether it throws matters. Exceptions not derived
         // from Base::Exception pass through to the test.
         try
         {
            Load(vm, slot);
         }
         catch (const Base::Exception& ex)
         {
            return ex.what();
         }
         return "no exception";
      }

      // Distinct header values, functions with ids 0 and 1 and globals with ids 5 and 6 give
      // ExpectSampleLoaded something to tell this conversation from any other.
      static ConvWriter SampleConversation()
      {
         ConvWriter conv;
         conv.m_stringBlock = 0x0e07;
         conv.m_globalsReserved = 0x0021;
         conv.AddFunction("babl_menu", 0, ConvWriter::c_typeInt);
         conv.AddFunction("set_quest", 1, ConvWriter::c_typeVoid);
         conv.AddGlobal("play_name", 0x0005, ConvWriter::c_typeString);
         conv.AddGlobal("play_hunger", 0x0006, ConvWriter::c_typeInt);
         conv.m_code = GameKit::AssembleConvCode("PUSHI 1\nSAY_OP\nEXIT_OP\n");
         return conv;
      }

      TestSupport::TempFolder m_folder;
      Base::Settings m_settings;
   };

   // Every field the sample sets is checked, so anything left over from another conversation would
   // show.
   void ExpectSampleLoaded(const Conv::CodeVM& vm, Uint16 slot)
   {
      EXPECT_EQ(slot, vm.GetConversationSlot());
      EXPECT_EQ(0x0e07, vm.GetStringBlock());
      EXPECT_EQ(0x0021, vm.GetGlobalsReserved());
      // PUSHI's operand 1 is a code word of its own, between the two opcodes.
      EXPECT_EQ((std::vector<Uint16>{ op_PUSHI, 1, op_SAY_OP, op_EXIT_OP }), vm.GetCode());

      const auto& functions = vm.GetImportedFunctions();
      ASSERT_EQ(2u, functions.size());
      EXPECT_EQ("babl_menu", functions.at(0).name);
      EXPECT_EQ(dataTypeInt, functions.at(0).dataType);
      EXPECT_EQ("set_quest", functions.at(1).name);
      EXPECT_EQ(dataTypeVoid, functions.at(1).dataType);

      // Globals are keyed by their id, so at(5) finds the one added with id 5, not the sixth
      // record.
      const auto& globals = vm.GetImportedGlobals();
      ASSERT_EQ(2u, globals.size());
      // a string global lands among the globals
      EXPECT_EQ("play_name", globals.at(5).name);
      EXPECT_EQ(dataTypeString, globals.at(5).dataType);
      EXPECT_EQ("play_hunger", globals.at(6).name);
      EXPECT_EQ(dataTypeInt, globals.at(6).dataType);
   }
} // unnamed namespace

// The member sits between two empty slots, so it must be found by its index.
TEST_F(ConvLoaderTest, LoadsPlainArchiveMember)
{
   WriteArchive({ std::nullopt, SampleConversation().Build(), std::nullopt });

   Conv::CodeVM vm;
   EXPECT_TRUE(Load(vm, 1));
   ExpectSampleLoaded(vm, 1);
}

// The same sample in the extended form, at slot 2 behind two empty slots.
TEST_F(ConvLoaderTest, LoadsCompressedMemberOfTheSecondGame)
{
   WriteArchive({ std::nullopt, std::nullopt, SampleConversation().Build() }, true);

   Conv::CodeVM vm;
   EXPECT_TRUE(Load(vm, 2));
   ExpectSampleLoaded(vm, 2);
}

TEST_F(ConvLoaderTest, EmptySlotLeavesMachineUntouched)
{
   // After slot 0 loads, the empty slot 1 returns false and must leave slot 0's conversation in
   // place, in both forms.
   for (bool extendedForm : { false, true })
   {
      SCOPED_TRACE(extendedForm);
      WriteArchive({ SampleConversation().Build(), std::nullopt }, extendedForm);

      Conv::CodeVM vm;
      ASSERT_TRUE(Load(vm, 0));
      EXPECT_FALSE(Load(vm, 1));
      ExpectSampleLoaded(vm, 0);
   }
}

TEST_F(ConvLoaderTest, FailuresOfTheArchive)
{
   Conv::CodeVM vm;

   // no archive at all: the resource manager's error
   try
   {
      // Nothing has been written yet, so no archive exists at all.
      Load(vm, 0);
      FAIL() << "no exception";
   }
   catch (const Base::FileSystemException& ex)
   {
      EXPECT_STREQ("couldn't find uw game file", ex.what());
   }

   WriteArchive({ SampleConversation().Build(), std::nullopt });
   // Slot 2 lies just past the two slots and 0xFFFF far past them; both give the same message.
   EXPECT_EQ("invalid conversation!", LoadError(vm, 2));
   EXPECT_EQ("invalid conversation!", LoadError(vm, 0xFFFF));
   // This machine never loaded a conversation, and the failed loads leave its slot at 0xFFFF.
   EXPECT_EQ(0xFFFF, vm.GetConversationSlot());
}

TEST_F(ConvLoaderTest, FailuresOfTheMember)
{
   struct Case
   {
      const char* name;
      Uint32 formatWord;
      Uint16 kind;
      Uint16 dataType;
      const char* error;
   };

   const Case cases[] =
   {
      { "format word", 0x0829, ConvWriter::c_kindFunction, ConvWriter::c_typeInt,
         "assertion failed (unknown1 == 0x0828)" },
      { "data type", 0x0828, ConvWriter::c_kindFunction, 0x012A,
         "unknown return type in conv imports list" },
      { "kind", 0x0828, 0x0110, ConvWriter::c_typeInt,
         "unknown import type in conv imports list" },
      // the data type is tested before the kind
      { "both", 0x0828, 0x0000, 0x0001,
         "unknown return type in conv imports list" },
   };

   for (const Case& testCase : cases)
   {
      SCOPED_TRACE(testCase.name);
      ConvWriter conv = SampleConversation();
      conv.m_formatWord = testCase.formatWord;
      // The added record has id 9 and the case's kind and data type; the sample's four good
      // records come before it.
      conv.m_imports.push_back({ "bad", 9, testCase.kind, testCase.dataType, 0 });
      WriteConversation(0, conv);

      Conv::CodeVM vm;
      std::string error = LoadError(vm, 0);
      // The assertion message is searched for, since it may carry more text around it.
      EXPECT_NE(std::string::npos, error.find(testCase.error)) << error;
      // A failed member load leaves the fresh machine empty: no code and slot 0xFFFF.
      EXPECT_TRUE(vm.GetCode().empty());
      EXPECT_EQ(0xFFFF, vm.GetConversationSlot());
   }
}

TEST_F(ConvLoaderTest, FormatWordFailureIsAnAssertionReport)
{
   ConvWriter conv = SampleConversation();
   // 0x08280000 holds 0x0828 only in its upper 16 bits, so the 32-bit word does not equal 0x0828
   // and the check fails as a Base::RuntimeException.
   conv.m_formatWord = 0x08280000;
   WriteConversation(0, conv);

   Conv::CodeVM vm;
   EXPECT_THROW(Load(vm, 0), Base::RuntimeException);
}

TEST_F(ConvLoaderTest, FailedLoadLeavesTheLoadedConversationWhole)
{
   WriteArchive({ SampleConversation().Build() });
   Conv::CodeVM vm;
   ASSERT_TRUE(Load(vm, 0));

   ConvWriter conv;
   conv.AddFunction("first", 7, ConvWriter::c_typeInt);
   // 0x0042 is no known data type, so the second of three records fails after the first has been
   // read.
   conv.AddFunction("broken", 8, 0x0042);
   conv.AddFunction("never_read", 9, ConvWriter::c_typeInt);
   conv.m_code = { op_NOP };
   WriteConversation(1, conv);

   // the records read before the broken one do not reach the machine
   EXPECT_EQ("unknown return type in conv imports list", LoadError(vm, 1));
   ExpectSampleLoaded(vm, 0);
}

// Both the functions and the globals hold two records with id 3; the later one must replace the
// earlier, leaving one entry each.
TEST_F(ConvLoaderTest, LaterRecordWithSameIdWins)
{
   ConvWriter conv;
   conv.AddFunction("old_func", 3, ConvWriter::c_typeVoid);
   conv.AddFunction("new_func", 3, ConvWriter::c_typeString);
   conv.AddGlobal("old_global", 3, ConvWriter::c_typeInt);
   conv.AddGlobal("new_global", 3, ConvWriter::c_typeString);
   WriteConversation(0, conv);

   Conv::CodeVM vm;
   ASSERT_TRUE(Load(vm, 0));
   ASSERT_EQ(1u, vm.GetImportedFunctions().size());
   EXPECT_EQ("new_func", vm.GetImportedFunctions().at(3).name);
   EXPECT_EQ(dataTypeString, vm.GetImportedFunctions().at(3).dataType);
   ASSERT_EQ(1u, vm.GetImportedGlobals().size());
   EXPECT_EQ("new_global", vm.GetImportedGlobals().at(3).name);
   EXPECT_EQ(dataTypeString, vm.GetImportedGlobals().at(3).dataType);
}

TEST_F(ConvLoaderTest, LongNameKeepsFirst255Bytes)
{
   std::string longName;
   // Letters a to z repeat, so keeping the wrong number of bytes would show in the compared name.
   for (int index = 0; index < 300; ++index)
      longName += static_cast<char>('a' + index % 26);

   ConvWriter conv;
   conv.AddFunction(longName, 0x1234, ConvWriter::c_typeInt);
   conv.AddGlobal("after", 0x0002, ConvWriter::c_typeVoid);
   conv.m_code = { op_EXIT_OP, op_NOP };

   for (bool extendedForm : { false, true })
   {
      SCOPED_TRACE(extendedForm);
      WriteConversation(0, conv, extendedForm);

      Conv::CodeVM vm;
      ASSERT_TRUE(Load(vm, 0));
      ASSERT_EQ(1u, vm.GetImportedFunctions().size());
      // the id and the following fields come from the bytes after all 300
      EXPECT_EQ(longName.substr(0, 255), vm.GetImportedFunctions().at(0x1234).name);
      EXPECT_EQ(dataTypeInt, vm.GetImportedFunctions().at(0x1234).dataType);
      ASSERT_EQ(1u, vm.GetImportedGlobals().size());
      EXPECT_EQ("after", vm.GetImportedGlobals().at(2).name);
      // The code still reads right after the imports, so the reader skipped all 300 name bytes,
      // not just the 255 it kept.
      EXPECT_EQ((std::vector<Uint16>{ op_EXIT_OP, op_NOP }), vm.GetCode());
   }
}

TEST_F(ConvLoaderTest, CodeCorrectionsOfThreeConversations)
{
   struct Case
   {
      Uint16 slot;
      size_t codeSize;
      Uint16 position;
      Uint16 expected;
   };

   // 0x0101 equals none of the corrected values, so any word the loader changes stands out.
   const Uint16 filler = 0x0101;
   // Each corrected case uses the smallest code that reaches its position (1903 words reach index
   // 1902), and the slot 23 case is repeated with 4000 words; one word less leaves the code alone.
   const Case cases[] =
   {
      { 6, 1903, 1902, 0x0016 },
      { 15, 1413, 1412, 0x0666 },
      { 23, 1278, 1277, 0x0003 },
      { 23, 4000, 1277, 0x0003 },
      // code that does not reach the position is left alone
      { 6, 1902, 1901, filler },
      { 15, 1412, 1411, filler },
      { 23, 1277, 1276, filler },
      // other slots are never corrected
      { 7, 1903, 1902, filler },
      { 5, 1413, 1412, filler },
   };

   for (bool extendedForm : { false, true })
   {
      for (const Case& testCase : cases)
      {
         SCOPED_TRACE(testing::Message() << "slot " << testCase.slot << " size "
            << testCase.codeSize << " extended " << extendedForm);

         ConvWriter conv;
         conv.m_code.assign(testCase.codeSize, filler);
         WriteConversation(testCase.slot, conv, extendedForm);

         Conv::CodeVM vm;
         ASSERT_TRUE(Load(vm, testCase.slot));
         // A correction replaces a word and never changes the length of the code.
         ASSERT_EQ(testCase.codeSize, vm.GetCode().size());
         EXPECT_EQ(testCase.expected, vm.GetCode()[testCase.position]);
         EXPECT_EQ(filler, vm.GetCode()[testCase.position - 1]);

         // exactly one word differs from the written code
         size_t changed = 0;
         for (Uint16 word : vm.GetCode())
            changed += word != filler ? 1 : 0;
         // Counting every word that differs from the filler shows that only the one at the
         // position was touched.
         EXPECT_EQ(testCase.expected != filler ? 1u : 0u, changed);
      }
   }
}

TEST_F(ConvLoaderTest, LoadingTwiceReplacesEverything)
{
   ConvWriter second;
   second.m_stringBlock = 0x0e99;
   second.m_globalsReserved = 3;
   second.AddGlobal("other", 0x0010, ConvWriter::c_typeInt);
   second.m_code = { op_RET };

   WriteArchive({ SampleConversation().Build(), second.Build() });

   Conv::CodeVM vm;
   ASSERT_TRUE(Load(vm, 0));
   ASSERT_TRUE(Load(vm, 1));

   EXPECT_EQ(1, vm.GetConversationSlot());
   EXPECT_EQ(0x0e99, vm.GetStringBlock());
   EXPECT_EQ(3, vm.GetGlobalsReserved());
   EXPECT_EQ((std::vector<Uint16>{ op_RET }), vm.GetCode());
   // The second conversation has no functions, so an empty list shows that the sample's functions
   // were replaced, not merged.
   EXPECT_TRUE(vm.GetImportedFunctions().empty());
   ASSERT_EQ(1u, vm.GetImportedGlobals().size());
   EXPECT_EQ("other", vm.GetImportedGlobals().at(0x10).name);

   // Loading slot 0 again must bring back every field of the sample.
   ASSERT_TRUE(Load(vm, 0));
   ExpectSampleLoaded(vm, 0);
}

TEST_F(ConvLoaderTest, ShortMemberReadsOnOrGivesZeroWords)
{
   // the first member claims four code words but holds one; a plain archive
   // reads on into the next member's bytes
   ConvWriter shortConv;
   shortConv.m_code = { op_NOP };
   // The size field claims four code words while the member holds one.
   shortConv.m_codeSizeOverride = 4;

   ConvWriter next;
   // Stored little-endian, this 32-bit word is read as the two code words 0x0015 and 0x0016.
   next.m_formatWord = 0x00160015; // read as the words RET, PUSHI

   WriteArchive({ shortConv.Build(), next.Build() });

   Conv::CodeVM vm;
   ASSERT_TRUE(Load(vm, 0));
   EXPECT_EQ((std::vector<Uint16>{ op_NOP, op_RET, op_PUSHI, 0 }), vm.GetCode());

   // the last member: words past the archive's end are 0
   ConvWriter lastConv;
   lastConv.m_code = { op_EXIT_OP };
   lastConv.m_codeSizeOverride = 3;
   // The import count is set to 0 explicitly for this last member.
   lastConv.m_importCountOverride = 0;
   WriteArchive({ lastConv.Build() });
   ASSERT_TRUE(Load(vm, 0));
   EXPECT_EQ((std::vector<Uint16>{ op_EXIT_OP, 0, 0 }), vm.GetCode());

   // the same in the extended form, where the member ends at its data size
   WriteArchive({ lastConv.Build() }, true);
   ASSERT_TRUE(Load(vm, 0));
   EXPECT_EQ((std::vector<Uint16>{ op_EXIT_OP, 0, 0 }), vm.GetCode());

   // an import list cut short: the missing fields read as 0, a void data type
   // and the unknown kind 0
   ConvWriter cutImports;
   cutImports.m_importCountOverride = 1;
   WriteArchive({ cutImports.Build() });
   // The data type 0 counts as void and passes its check, so the kind 0 is what fails.
   EXPECT_EQ("unknown import type in conv imports list", LoadError(vm, 0));
}
