#pragma once

#include "conv/LoadedConversation.hpp"
#include "base/File.hpp"

#include <SDL_stdinc.h>

#include <optional>
#include <string>
#include <vector>

namespace Base
{
   class Settings;
   class ResourceManager;
}


/// Loads conversation slot of the conversation archive (archiveName, a game
/// file such as "data/cnv.ark"): code words, string block, reserved globals
/// count, imported functions and globals, and the slot. The archive is read in
/// the second game's extended form when the settings name that game. Returns
/// nothing when the slot exists but is empty; throws Base::Exception on every
/// other failure.
std::optional<Conv::LoadedConversation> LoadConvCode(const Base::Settings& settings,
   Base::ResourceManager& resourceManager, const std::string& archiveName, Uint16 slot);

/// Reads one conversation member.
class ConvLoader
{
public:
   /// one import record of a member, its words as the member holds them
   struct ImportRecord
   {
      std::string name;
      Uint16 id = 0;
      Uint16 kind = 0;
      Uint16 storedType = 0;
   };

   /// the words of a member that its conversation is made of, as the
   /// member holds them
   struct MemberWords
   {
      Uint32 formatWord = 0;
      Uint16 stringBlock = 0;
      Uint16 globalsReserved = 0;
      std::vector<ImportRecord> imports;
      std::vector<Uint16> code;
   };

   /// reads the conversation header, import list and code from the member
   /// file, then applies the code correction for the slot and sets the slot
   static Conv::LoadedConversation LoadMember(Base::File& member, Uint16 slot);

   /// The conversation of a member whose words were read already, by the
   /// game data kit for one: checked, its imports sorted into functions and
   /// globals and its code corrected for the slot as LoadMember does, which
   /// reads the words and makes its conversation here. Throws as LoadMember
   /// does for a member the game cannot load.
   static Conv::LoadedConversation FromWords(MemberWords words, Uint16 slot);

private:
   static std::vector<ImportRecord> ReadImports(Base::File& member);
   static void ApplyCodeCorrection(Conv::LoadedConversation& conversation);
};
