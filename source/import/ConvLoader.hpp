#pragma once

#include "base/File.hpp"

#include <SDL_stdinc.h>

#include <string>

namespace Base
{
   class Settings;
   class ResourceManager;
}

namespace Conv
{
   class CodeVM;
}

/// Loads conversation slot of the conversation archive (archiveName, a game
/// file such as "data/cnv.ark") into the machine: code words, string block,
/// reserved globals count, imported functions and globals, and the slot.
/// The archive is read in the second game's extended form when the settings
/// name that game. Returns false when the slot exists but is empty (the
/// machine is untouched); throws Base::Exception on every other failure.
bool LoadConvCode(Conv::CodeVM& vm, const Base::Settings& settings,
   Base::ResourceManager& resourceManager, const std::string& archiveName, Uint16 slot);

/// Fills a machine's loaded-conversation members from a conversation member.
class ConvLoader
{
public:
   /// reads the conversation header, import list and code from the member
   /// file, then applies the code correction for the slot and sets the slot
   static void LoadMember(Conv::CodeVM& vm, Base::File& member, Uint16 slot);

private:
   static void LoadImports(Conv::CodeVM& vm, Base::File& member);
   static void ApplyCodeCorrection(Conv::CodeVM& vm, Uint16 slot);
};
