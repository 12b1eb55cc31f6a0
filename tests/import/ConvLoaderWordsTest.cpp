// A member whose words were read already, by the game data kit, makes the
// conversation that the loader makes of the member's bytes: the same checks,
// the same imports, the same mended code.
#include "import/ConvLoader.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"
#include "gamekit/ConvReader.hpp"
#include "gamekit/ConvWriter.hpp"

#include <SDL_rwops.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GameKit::ConvWriter;

namespace
{
   // Wraps the bytes in an SDL constant-memory stream as a Base::File and reads them with
   // LoadMember, the path that an archive member takes; its result is the reference for FromWords.
   // The byte count must fit an int for SDL_RWFromConstMem.
   Conv::LoadedConversation LoadedFromBytes(const std::vector<Uint8>& bytes, Uint16 slot)
   {
      Base::File member(Base::MakeRWopsPtr(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))));
      return ConvLoader::LoadMember(member, slot);
   }

   /// the member read by the data kit, as its words
   ConvLoader::MemberWords WordsOf(const std::vector<Uint8>& bytes)
   {
      // ReadConvMember parses the bytes back into a ConvWriter, whose fields are copied so
      // FromWords gets the same words the byte loader reads.
      ConvWriter read = GameKit::ReadConvMember(bytes);
      ConvLoader::MemberWords words;
      words.formatWord = read.m_formatWord;
      words.stringBlock = read.m_stringBlock;
      words.globalsReserved = read.m_globalsReserved;
      for (const ConvWriter::Import& import : read.m_imports)
         words.imports.push_back({ import.name, import.id, import.kind, import.dataType });
      words.code = read.m_code;
      return words;
   }

   void ExpectSame(const Conv::LoadedConversation& expected, const Conv::LoadedConversation& actual)
   {
      EXPECT_EQ(expected.slot, actual.slot);
      EXPECT_EQ(expected.stringBlock, actual.stringBlock);
      EXPECT_EQ(expected.globalsReserved, actual.globalsReserved);
      EXPECT_EQ(expected.code, actual.code);
      // Sizes are asserted first; an id that the actual map lacks makes at() throw, which fails
      // the test.
      ASSERT_EQ(expected.importedFunctions.size(), actual.importedFunctions.size());
      for (const auto& [id, item] : expected.importedFunctions)
      {
         EXPECT_EQ(item.name, actual.importedFunctions.at(id).name);
         EXPECT_EQ(item.dataType, actual.importedFunctions.at(id).dataType);
      }
      ASSERT_EQ(expected.importedGlobals.size(), actual.importedGlobals.size());
      for (const auto& [id, item] : expected.importedGlobals)
      {
         EXPECT_EQ(item.name, actual.importedGlobals.at(id).name);
         EXPECT_EQ(item.dataType, actual.importedGlobals.at(id).dataType);
      }
   }

   /// the message of the exception that making the conversation throws
   std::string ErrorOf(const ConvLoader::MemberWords& words)
   {
      // std::exception is caught rather than Base::Exception, so any exception FromWords throws
      // yields its message.
      try
      {
         ConvLoader::FromWords(words, 0);
      }
      catch (const std::exception& error)
      {
         return error.what();
      }
      return "no exception";
   }

   TEST(ConvLoaderWordsTest, WordsReadByTheDataKitMakeTheLoadersConversation)
   {
      std::string longName(300, 'n');
      ConvWriter conv;
      conv.m_stringBlock = 0x0e07;
      conv.m_globalsReserved = 0x0021;
      conv.AddFunction("babl_menu", 0, ConvWriter::c_typeInt);
      conv.AddFunction(longName, 3, ConvWriter::c_typeString);
      conv.AddGlobal("play_name", 0x0005, ConvWriter::c_typeString);
      // A void global is included so that this data type also goes through both paths.
      conv.AddGlobal("play_hunger", 0x0006, ConvWriter::c_typeVoid);
      conv.m_code = { op_PUSHI, 1, op_SAY_OP, op_EXIT_OP };
      std::vector<Uint8> bytes = conv.Build();

      // Slot 9 is not one of the corrected slots, so the code must come out exactly as written.
      Conv::LoadedConversation made = ConvLoader::FromWords(WordsOf(bytes), 9);
      ExpectSame(LoadedFromBytes(bytes, 9), made);
      // a name keeps its first 255 bytes, as the loader reads it
      EXPECT_EQ(longName.substr(0, 255), made.importedFunctions.at(3).name);
      EXPECT_EQ(conv.m_code, made.code);
   }

   TEST(ConvLoaderWordsTest, TheCodeIsMendedForItsSlot)
   {
      // slot 6 holds a wrong word at 0x076E, which the loader mends
      ConvWriter conv;
      // 0x0770 words reach index 0x076E, which is 1902, the position the loader test corrects for
      // slot 6.
      conv.m_code.assign(0x0770, op_NOP);
      std::vector<Uint8> bytes = conv.Build();
      // Slot 7 is the control: the same words left unchanged.
      for (Uint16 slot : { Uint16(6), Uint16(7) })
      {
         SCOPED_TRACE(slot);
         Conv::LoadedConversation made = ConvLoader::FromWords(WordsOf(bytes), slot);
         ExpectSame(LoadedFromBytes(bytes, slot), made);
         EXPECT_EQ(slot == 6 ? 0x0016 : op_NOP, made.code[0x076E]);
      }
   }

   TEST(ConvLoaderWordsTest, AMemberTheGameCannotLoadIsRefusedAsTheLoaderRefusesIt)
   {
      ConvWriter wrongFormat;
      wrongFormat.m_formatWord = 0x0829;
      // The assertion message is searched for, since it may carry more text around it.
      EXPECT_NE(std::string::npos, ErrorOf(WordsOf(wrongFormat.Build())).find("assertion failed (unknown1 == 0x0828)"));

      ConvWriter wrongType;
      wrongType.m_imports.push_back({ "bad", 9, ConvWriter::c_kindFunction, 0x012A, 0 });
      EXPECT_EQ("unknown return type in conv imports list", ErrorOf(WordsOf(wrongType.Build())));

      // the data type is checked before the kind
      ConvWriter wrongKind;
      wrongKind.m_imports.push_back({ "bad", 9, 0x0110, ConvWriter::c_typeInt, 0 });
      EXPECT_EQ("unknown import type in conv imports list", ErrorOf(WordsOf(wrongKind.Build())));
      // With the kind still bad, a bad data type must be the error reported, as the byte loader
      // reports it.
      wrongKind.m_imports.back().dataType = 0x0001;
      EXPECT_EQ("unknown return type in conv imports list", ErrorOf(WordsOf(wrongKind.Build())));
   }
} // unnamed namespace
