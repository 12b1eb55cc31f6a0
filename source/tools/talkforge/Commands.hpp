#pragma once

#include <SDL_stdinc.h>

#include <string>
#include <vector>

namespace Talkforge
{
   /// The commands of talkforge. GAME is a game folder; FILE "-" is standard
   /// input or output. Each returns the lines that tell what was done (for
   /// standard output; none when the text itself went there) and throws
   /// Base::Exception with one line that says what went wrong; an import
   /// throws before it writes anything when the text or the game's files are
   /// not right.
   namespace Commands
   {
      /// An export leaves a file that differs from what it would write alone
      /// and throws (the file may hold edits), unless force is given; an equal
      /// file stays as it is.
      std::vector<std::string> ExportStrings(const std::string& game, const std::string& file, bool force = false);
      /// An import with check does every check and builds every file, and
      /// writes nothing.
      std::vector<std::string> ImportStrings(const std::string& game, const std::string& file, bool check = false);
      /// Every string as a gettext PO template (WriteStringsTemplate), written
      /// with the character table of the file charset (CharacterTable::Read;
      /// empty: the default table); like an export.
      std::vector<std::string> ExportStringsPo(const std::string& game, const std::string& file,
         const std::string& charset = {}, bool force = false);
      /// The translations of a PO file into data/strings.pak
      /// (ApplyTranslations), with the same character table; a line counts
      /// each kind of message; written like an import of the strings text.
      std::vector<std::string> ImportStringsPo(const std::string& game, const std::string& file,
         const std::string& charset = {}, bool check = false);
      std::vector<std::string> ExportConv(const std::string& game, Uint16 slot, const std::string& file,
         bool force = false);
      /// The code is verified before anything is written (GameKit::VerifyConvCode).
      std::vector<std::string> ImportConv(const std::string& game, Uint16 slot, const std::string& file,
         bool check = false);
      /// the slot's source: talkcarve's listing of the slot; like an export
      std::vector<std::string> DecompileConv(const std::string& game, Uint16 slot, const std::string& file,
         bool force = false);
      /// compiles a source into the slot: the functions whose text changed,
      /// and every function with fresh; the compiled code is verified, and
      /// new texts are added to the slot's string block, before anything is
      /// written. A line names each function that moved.
      std::vector<std::string> CompileConv(const std::string& game, Uint16 slot, const std::string& file,
         bool fresh = false, bool check = false);
      /// one file a slot that holds a conversation, named XXXX.asm after the slot
      std::vector<std::string> ExportAllConv(const std::string& game, const std::string& folder, bool force = false);
      /// one source a slot that holds a conversation, named XXXX.c after the slot; like export-all
      std::vector<std::string> DecompileAllConv(const std::string& game, const std::string& folder,
         bool force = false);
      /// compiles every XXXX.c of the folder into its slot, as CompileConv
      /// does one; all or none: every source is compiled and checked before
      /// anything is written. Slots without a source stay as they are.
      std::vector<std::string> CompileAllConv(const std::string& game, const std::string& folder,
         bool fresh = false, bool check = false);
   }

} // namespace Talkforge
