#pragma once

#include "gamekit/GameFolderWriter.hpp"
#include "gamekit/ConvSource.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>

namespace MakeGame
{
   /// one line of the cast file: who talks in which slot, from which source
   struct CastEntry
   {
      Uint16 m_slot = 0;
      std::string m_sourceFile;
      std::string m_partnerName;
   };

   /// The sample game: the cast file and the conversation sources of a
   /// folder (sample/ of the source tree), translated into the content of a
   /// game folder of any kind.
   class SampleGame
   {
   public:
      /// the partner names of the game live in string block 7 at slot + 16
      static constexpr Uint16 c_partnerBlock = 7;
      static constexpr Uint16 c_partnerOffset = 16;

      /// reads and translates everything; throws Base::Exception with the
      /// file and line of the first error
      explicit SampleGame(const std::string& sourceFolder);

      const std::map<Uint16, CastEntry>& GetCast() const { return m_cast; }
      const std::map<Uint16, GameKit::ConversationSource>& GetConversations() const { return m_conversations; }

      GameKit::GameFolderContent BuildContent(GameKit::GameVariant variant) const;

      /// cast file text: "slot file partner name", "#" starts a comment
      static std::map<Uint16, CastEntry> ParseCast(const std::string& text, const std::string& fileName);

   private:
      std::string ReadSource(const std::string& fileName) const;

      std::string m_folder;
      std::map<Uint16, CastEntry> m_cast;
      std::map<Uint16, GameKit::ConversationSource> m_conversations;
   };

   /// fills the content's strings, conversations and globals from translated
   /// conversations and partner names (shared by the sample and the large game)
   GameKit::GameFolderContent BuildGameContent(GameKit::GameVariant variant,
      const std::map<Uint16, GameKit::ConversationSource>& conversations,
      const std::map<Uint16, std::string>& partnerNames);

   /// reads a whole file; throws Base::Exception when it cannot be read
   std::string ReadTextFile(const std::string& path);

} // namespace MakeGame
