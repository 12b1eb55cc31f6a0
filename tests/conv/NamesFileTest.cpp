// The names file: what a compile writes reads back as the same names, and
// a line that is not a name of the file's kinds is refused with its number.
#include "conv/NamesFile.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
   // Builds one slot's names: function 029e with a name, a parameter and two locals, where local 2
   // is also listed as an array; one local of the unnamed function 0000; and one label. Both the
   // write and the read tests take their names from here.
   Conv::SlotNames Names()
   {
      Conv::SlotNames names;
      Conv::FunctionNames& helper = names.functions[0x029e];
      helper.name = "count_lamps";
      helper.params[1] = "times";
      helper.locals[1] = "answer";
      helper.locals[2] = "menu";
      // Marking local 2 as an array changes how it is written: the text carries "array 029e 2
      // menu" in place of a local line, as the expected text below shows.
      helper.arrays.push_back(2);
      names.functions[0x0000].locals[3] = "visits";
      names.labels[0x02ed] = "ask";
      return names;
   }

   TEST(NamesFileTest, WhatIsWrittenReadsBackAlike)
   {
      // Slots 1 and 0x1ff get the same names, and slot 7 gets none. A single file can therefore
      // hold one name set several times.
      std::map<Uint16, Conv::SlotNames> written = { { 1, Names() }, { 0x1ff, Names() }, { 7, Conv::SlotNames() } };
      std::string text = Conv::NamesFile::Write(written);
      // Function 0000 has no name of its own, so only its local line is written. It comes before
      // function 029e.
      EXPECT_NE(std::string::npos, text.find("slot 1\nlocal 0000 3 visits\nfunction 029e"));
      EXPECT_NE(std::string::npos, text.find("function 029e count_lamps\nparam 029e 1 times\nlocal 029e 1 answer\n"
         "array 029e 2 menu\n"));
      EXPECT_NE(std::string::npos, text.find("label 02ed ask\n"));

      // a slot without names is left out
      written.erase(7);
      // The comparison is on the whole map, so every field of every slot has to come back alike,
      // not just the lines searched for above.
      EXPECT_EQ(written, Conv::NamesFile::Read(text));
      // comments, blank lines and carriage returns are no names
      std::string windows = "; a note\r\n";
      for (char ch : text)
         windows += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
      EXPECT_EQ(written, Conv::NamesFile::Read(windows));
   }

   // One malformed names text. The case holds the 1-based line where reading must stop and the
   // exact message the error must carry.
   struct DamagedCase
   {
      const char* name;
      const char* text;
      unsigned int line;
      const char* message;
   };

   // Google Test prints a parameter through this function in its failure output and in the test
   // list. Only the case name is shown, not the struct's bytes.
   void PrintTo(const DamagedCase& damaged, std::ostream* os)
   {
      *os << damaged.name;
   }

   const DamagedCase c_damaged[] =
   {
      { "NameBeforeSlot", "label 0010 ask\n", 1, "expected \"slot N\" before the names of its conversation" },
      { "UnknownKind", "slot 1\nglobal 0010 x\n", 2, "expected slot, function, param, local, array or label" },
      { "ShortPosition", "slot 1\nfunction 10 f\n", 2, "expected a position of four hexadecimal digits, not \"10\"" },
      { "KeywordAsName", "slot 1\nlocal 0000 1 while\n", 2,
         "expected a name that is no word of the language, not \"while\"" },
      { "NotAnIdentifier", "slot 1\nlabel 0010 3rd\n", 2,
         "expected a name that is no word of the language, not \"3rd\"" },
      { "SlotZeroFrame", "slot 1\nlocal 0000 0 x\n", 2, "expected a number from 1 to 32767" },
      { "SlotTooLarge", "slot 65536\n", 1, "expected a slot from 0 to 65535" },
      { "SlotTwice", "slot 1\nslot 1\n", 2, "expected slot 1 once" },
      { "NameTwice", "slot 1\nparam 0020 1 a\nparam 0020 1 b\n", 3, "expected one name for param 1 of 0020" },
      { "MissingName", "slot 1\nfunction 0020\n", 2, "expected function XXXX NAME" },
   };

   class NamesFileDamagedTest : public testing::TestWithParam<DamagedCase>
   {
   };

   TEST_P(NamesFileDamagedTest, IsRefusedAtItsLine)
   {
      try
      {
         Conv::NamesFile::Read(GetParam().text);
         // FAIL() is reached only when Read returns without throwing. An exception of any other
         // type escapes the try, and Google Test reports it as a failure.
         FAIL() << "read";
      }
      catch (const Conv::NamesFile::Error& error)
      {
         EXPECT_EQ(GetParam().line, error.Line());
         EXPECT_EQ(std::string(GetParam().message), error.what());
      }
   }

   // The case names become the test names, so each needs to be letters, digits and underscores
   // only.
   INSTANTIATE_TEST_SUITE_P(Damaged, NamesFileDamagedTest, testing::ValuesIn(c_damaged),
      [](const testing::TestParamInfo<DamagedCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // unnamed namespace
