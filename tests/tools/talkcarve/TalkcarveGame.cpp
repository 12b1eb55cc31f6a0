/*
 * Turns a TestConversation into a game member and runs the built program. MakeContent comes first:
 * it fills block 7 with placeholder partner names, and AddConversation overwrites one name per
 * slot. Each conversation's string block is c_firstConversationBlock plus its slot.
 */
#include "TalkcarveGame.hpp"
#include "underworld/GameStrings.hpp"
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvWriter.hpp"
#include "support/ProgramRun.hpp"

namespace TalkcarveTest
{
   void AddConversation(GameKit::GameFolderContent& content, Uint16 slot,
      const TestConversation& conversation)
   {
      GameKit::ConvWriter writer;
      // The same block number keys content.m_strings below, so the written conversation and its
      // strings agree.
      writer.m_stringBlock = static_cast<Uint16>(GameStrings::c_firstConversationBlock + slot);
      writer.m_globalsReserved = c_globalsReserved;
      // Every conversation gets the same imports under the ImportId numbers, whether its code
      // calls them or not; CALLI n in the sources refers to these ids.
      writer.AddFunction("babl_menu", importBablMenu, GameKit::ConvWriter::c_typeInt);
      writer.AddFunction("compare", importCompare, GameKit::ConvWriter::c_typeInt);
      writer.AddFunction("random", importRandom, GameKit::ConvWriter::c_typeInt);
      writer.AddFunction("set_quest", importSetQuest, GameKit::ConvWriter::c_typeVoid);
      writer.AddFunction("get_quest", importGetQuest, GameKit::ConvWriter::c_typeInt);
      writer.AddFunction("length", importLength, GameKit::ConvWriter::c_typeInt);
      writer.AddGlobal("play_hunger", c_importedGlobal, GameKit::ConvWriter::c_typeInt);
      writer.m_code = GameKit::AssembleConvCode(conversation.m_source);

      content.m_conversations[slot] = writer.Build();
      content.m_strings[static_cast<Uint16>(GameStrings::c_firstConversationBlock + slot)] = conversation.m_strings;
      // Partner names start at index 16 of block 7. MakeContent's 80 names fit slots 0 to 63, and
      // at() throws std::out_of_range for a higher slot.
      content.m_strings[7].at(slot + 16u) = conversation.m_partner;
   }

   GameKit::GameFolderContent MakeContent(GameKit::GameVariant variant)
   {
      GameKit::GameFolderContent content;
      content.m_variant = variant;
      std::vector<std::string> names;
      for (int index = 0; index < 16 + 64; ++index)
         names.push_back("nobody " + std::to_string(index));
      content.m_strings[7] = names;
      content.m_strings[1] = { "yes", "no" };
      return content;
   }

   RunResult RunTalkcarve(const std::vector<std::string>& arguments)
   {
      return TestSupport::RunProgram(TALKCARVE_PROGRAM, arguments);
   }

} // namespace TalkcarveTest
