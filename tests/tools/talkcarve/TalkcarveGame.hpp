#pragma once

#include "gamekit/GameFolderWriter.hpp"
#include "support/ProgramRun.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace TalkcarveTest
{
   /// import ids the test conversations use
   enum ImportId : Uint16
   {
      importBablMenu = 0,
      importCompare = 1,
      importRandom = 2,
      importSetQuest = 3,
      importGetQuest = 4,
      importLength = 5,
   };

   /// memory index of the imported global "play_hunger"
   const Uint16 c_importedGlobal = 20;

   /// number of globals the conversations reserve
   const Uint16 c_globalsReserved = 24;

   /// one conversation of a test game
   struct TestConversation
   {
      std::string m_partner;               ///< name in block 7
      std::string m_source;                ///< code in the assembler's text form
      std::vector<std::string> m_strings;  ///< block 0x0e00 + slot
   };

   /// adds the conversation at the slot: its member with the standard imports,
   /// the partner's name and its string block
   void AddConversation(GameKit::GameFolderContent& content, Uint16 slot,
      const TestConversation& conversation);

   /// a game content with the partner names block filled for 64 slots
   GameKit::GameFolderContent MakeContent(GameKit::GameVariant variant = GameKit::variantUw1);

   /// what a run of the program gave
   using RunResult = TestSupport::ProgramResult;

   /// runs the built program with the arguments (each quoted for the shell)
   RunResult RunTalkcarve(const std::vector<std::string>& arguments);

   /// the text of a file; throws when it cannot be read
   using TestSupport::ReadTextFile;

} // namespace TalkcarveTest
