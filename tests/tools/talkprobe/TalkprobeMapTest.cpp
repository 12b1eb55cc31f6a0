// talkprobe --explore --map: the built program draws the answer tree of the
// sample game's conversations, laid out by Graphviz's dot.

#include "tools/talkprobe/ProbeRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <utility>
#include <string>

using TalkprobeTest::RunTalkprobe;

namespace
{
   /// the text of an SVG file with its character references read: Graphviz
   /// writes some characters of a text (quotes, hyphens) as references
   std::string DecodeReferences(const std::string& svg)
   {
      // A decimal reference such as &#34; becomes the one character with that code, here a quote.
      static const std::regex c_reference(R"(&#(\d+);)");
      std::string text;
      std::sregex_iterator end;
      // copied is the offset in svg up to which text already holds the input. Each match appends
      // the stretch between the previous match's end and this match's start.
      size_t copied = 0;
      for (std::sregex_iterator match(svg.begin(), svg.end(), c_reference); match != end; ++match)
      {
         text += svg.substr(copied, static_cast<size_t>(match->position()) - copied);
         text += static_cast<char>(std::stoi((*match)[1].str()));
         copied = static_cast<size_t>(match->position() + match->length());
      }
      text += svg.substr(copied);
      // &amp; comes last, so "&amp;lt;" decodes to "&lt;" and not on to "<".
      for (const auto& [entity, ch] : { std::pair<std::string, std::string>{ "&quot;", "\"" }, { "&lt;", "<" },
         { "&gt;", ">" }, { "&amp;", "&" } })
      {
         // The search goes on one past the inserted character, so that character is not searched
         // again.
         for (size_t pos = text.find(entity); pos != std::string::npos; pos = text.find(entity, pos + 1))
            text.replace(pos, entity.size(), ch);
      }
      return text;
   }
} // unnamed namespace

TEST(TalkprobeMapTest, DrawsMirasConversationAsAPicture)
{
   TestSupport::TempFolder folder;
   const std::string picture = folder.Path() + "mira.svg";
   TestSupport::ProgramResult result = RunTalkprobe(TalkprobeTest::SampleGameFolder(),
      { "--explore", "1", "--map", picture });
   EXPECT_EQ(0, result.m_status) << result.m_errors;
   EXPECT_EQ("", result.m_errors);
   // The conversation's report still goes to standard output when a map is asked for.
   EXPECT_TRUE(result.m_output.starts_with("conversation 1 (0x0001): Mira Vell, the lamp keeper\n"));

   std::string svg = TestSupport::ReadTextFile(picture);
   EXPECT_NE(std::string::npos, svg.find("<svg")) << svg;
   std::string text = DecodeReferences(svg);
   // The temporary .dot file written beside the picture for dot must be gone once talkprobe ends.
   EXPECT_FALSE(std::filesystem::exists(picture + ".dot.tmp"));

   // every answer and every line said, in a box or its tooltip
   for (const char* expected : { "What lamps do you keep?", "Where does the oil come from?", "Farewell, Mira.",
      "Oh! A new face in Lowhollow. I am Mira, I keep the lamps lit.",
      "Every lamp from the gate to the deep well. Forty-two of them.",
      "From the fat-moss in Tobb's caves. He never lets me forget it.",
      "I told you already: Tobb's caves.", "Mind the dark, friend.", ">ended<", "(loop)" })
   {
      // An entry such as ">ended<" matches only the whole text between two tags.
      EXPECT_NE(std::string::npos, text.find(expected)) << expected;
   }

   // the README's picture of the map is this one
   std::ofstream(std::string(TALKPROBE_ACTUAL_FOLDER) + "/talkprobe-mira-map.svg", std::ios::binary) << svg;
}

TEST(TalkprobeMapTest, WritesGraphvizsLanguageAndAMapForEachSlot)
{
   TestSupport::TempFolder folder;
   TestSupport::ProgramResult result = RunTalkprobe(TalkprobeTest::SampleGameFolder(),
      { "--explore", "*", "--map", folder.Path() + "maps.dot" });
   EXPECT_EQ(0, result.m_status) << result.m_errors;

   // These are the eight slots that hold conversations in the sample game; slot 6 is not among
   // them.
   for (unsigned int slot : { 1, 2, 3, 4, 5, 7, 8, 9 })
   {
      SCOPED_TRACE(slot);
      // A .dot target gets "-<slot>" before its extension, so maps.dot becomes maps-1.dot and so
      // on; the plain name itself is never written.
      std::string map = TestSupport::ReadTextFile(folder.Path() + "maps-" + std::to_string(slot) + ".dot");
      EXPECT_TRUE(map.starts_with("digraph conversation {\n")) << map;
      EXPECT_TRUE(map.ends_with("}\n")) << map;
   }
   EXPECT_NE(std::string::npos, TestSupport::ReadTextFile(folder.Path() + "maps-4.dot")
      .find("(conversation 4)")) ;
   EXPECT_FALSE(std::filesystem::exists(folder.Path() + "maps.dot"));
}

TEST(TalkprobeMapTest, SaysWhyTheMapCannotBeMade)
{
   TestSupport::TempFolder folder;

   // without Graphviz on the path
   TestSupport::ProgramResult withoutDot = TestSupport::RunProgram("env", { "PATH=" + folder.Path() + "nothing",
      TALKPROBE_PROGRAM, TalkprobeTest::SampleGameFolder(), "data/babglobs.dat", "--explore", "1", "--map",
      folder.Path() + "mira.svg" });
   EXPECT_EQ(1, withoutDot.m_status);
   EXPECT_TRUE(withoutDot.m_output.starts_with("conversation 1 (0x0001)")) << withoutDot.m_output;
   EXPECT_EQ("talkprobe: --map: dot could not be started (No such file or directory); Graphviz's dot lays the map "
      "out: install Graphviz, or write a .dot file\n", withoutDot.m_errors);
   // The temporary file is removed even when dot never starts.
   EXPECT_FALSE(std::filesystem::exists(folder.Path() + "mira.svg.dot.tmp"));

   // A .dot target needs no Graphviz, so this failure can only come from the missing folder.
   TestSupport::ProgramResult noFolder = RunTalkprobe(TalkprobeTest::SampleGameFolder(),
      { "--explore", "1", "--map", folder.Path() + "missing/mira.dot" });
   EXPECT_EQ(1, noFolder.m_status);
   EXPECT_EQ("talkprobe: --map: " + folder.Path() + "missing/mira.dot: cannot be written\n", noFolder.m_errors);
}
