#pragma once

#include "conv/LoadedConversation.hpp"
#include "base/File.hpp"

#include <SDL_stdinc.h>

#include <optional>
#include <string>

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
   /// reads the conversation header, import list and code from the member
   /// file, then applies the code correction for the slot and sets the slot
   static Conv::LoadedConversation LoadMember(Base::File& member, Uint16 slot);

private:
   static void LoadImports(Conv::LoadedConversation& conversation, Base::File& member);
   static void ApplyCodeCorrection(Conv::LoadedConversation& conversation);
};
