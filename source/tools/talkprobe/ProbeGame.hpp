#pragma once

#include "tools/talkprobe/ConversationText.hpp"
#include "conv/CodeVM.hpp"
#include "conv/WriterNames.hpp"
#include "conv/LoadedConversation.hpp"
#include "underworld/ConvGlobals.hpp"
#include "underworld/GameStrings.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Talkprobe
{
   /// A --source file that cannot be read or does not compile; the message
   /// is the compiler's "FILE:LINE:COLUMN: expected ...".
   class SourceError : public std::runtime_error
   {
   public:
      using std::runtime_error::runtime_error;
   };

   /// the slot that a source's first line names ("; conversation for
   /// PARTNER (SLOT)"); none for a source without that line
   std::optional<Uint16> SlotNamedBySource(const std::string& sourceFile);

   /// the seed of the random built-in in played and explored runs: a path
   /// that an exploration reports plays again the same way
   constexpr unsigned int c_runSeed = 1;

   /// Gives the machine the texts of its conversation's string block as its
   /// first local strings: the game numbers a typed text after the block's
   /// texts, and compares typed texts with the block's by their numbers.
   void GiveConversationTexts(Conv::CodeVM& machine, const std::vector<std::string>& texts);

   /// The game that talkprobe works on: the folder it was given, its strings,
   /// the conversations' private globals, and its conversations read on
   /// demand.
   class ProbeGame
   {
   public:
      ProbeGame();

      /// detects the game in the folder and loads the game strings and the
      /// globals file (relative to the folder); tells each step when asked to
      void Load(const std::string& underworldFolder, const std::string& globalsFile, bool reportProgress);

      /// the conversation of the slot; nothing for a slot without one. A
      /// slot given a source runs the code compiled from it. Throws
      /// Base::Exception when the archive cannot be read, and SourceError
      /// for a source that cannot be read or does not compile.
      std::optional<Conv::LoadedConversation> ReadConversation(Uint16 slot);

      /// From now on the slot's conversation is compiled from the source
      /// file, in memory: the game's files stay as they are.
      void SetSource(Uint16 slot, const std::string& sourceFile);

      /// the writer's names of the slot in the game's names file
      /// (data/cnv.names), which talkforge's decompile prints in the listing;
      /// none where the game has no such file or it cannot be read as one
      const Conv::SlotNames& GetWriterNames(Uint16 slot);

      /// the text of a conversation ReadConversation gave: its source, or
      /// else the decompiler's listing with the writer's names
      std::shared_ptr<const ConversationText> GetText(const Conv::LoadedConversation& conversation);

      /// the conversation partner's name, from string block 7
      std::string GetPartnerName(Uint16 slot) const;

      /// the slots that have a string block of their own, ascending: the
      /// slots that may hold a conversation
      std::vector<Uint16> GetConversationSlots() const;

      /// the texts of a string block; none for a block the game lacks. The
      /// block of a slot run from its source has the texts the source added.
      std::vector<std::string> GetBlockTexts(Uint16 block) const;

      const GameStrings& GetStrings() const { return m_gameStrings; }
      ConvGlobals& GetGlobals() { return m_convGlobals; }
      const ConvGlobals& GetGlobals() const { return m_convGlobals; }

   private:
      /// loads the game strings, from the game's zip archive where one has them
      void LoadStrings();

      Base::Settings m_settings;
      Base::ResourceManager m_resourceManager;
      GameStrings m_gameStrings;
      ConvGlobals m_convGlobals;
      /// the source files by slot
      std::map<Uint16, std::string> m_sources;
      /// the names file, read when first asked for
      std::optional<std::map<Uint16, Conv::SlotNames>> m_writerNames;
      /// the string blocks of the slots compiled from sources, with the
      /// texts the sources added, by block
      std::map<Uint16, std::vector<std::string>> m_compiledStrings;
      /// the texts of the slots compiled from sources, by slot
      std::map<Uint16, std::shared_ptr<const ConversationText>> m_texts;
   };

} // namespace Talkprobe
