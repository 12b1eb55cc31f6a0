#include "tools/talkforge/Commands.hpp"
#include "tools/talkforge/ConvListing.hpp"
#include "tools/talkforge/ConvNamesFile.hpp"
#include "tools/talkforge/ConvText.hpp"
#include "tools/talkforge/FileAccess.hpp"
#include "tools/talkforge/FileReplacer.hpp"
#include "tools/talkforge/GameFiles.hpp"
#include "tools/talkforge/StringLosses.hpp"
#include "tools/talkforge/StringNotes.hpp"
#include "tools/talkforge/StringsPo.hpp"
#include "tools/talkforge/StringsText.hpp"
#include "base/TextEscapes.hpp"
#include "gamekit/ArkReader.hpp"
#include "gamekit/ConvCodeVerifier.hpp"
#include "gamekit/ConvReader.hpp"
#include "gamekit/ConvSource.hpp"
#include "gamekit/PushedStrings.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"
#include "base/FileSystem.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace Talkforge
{
   namespace
   {
      // The archive path, given to GameFiles and quoted in every message about a slot.
      const char* const c_archiveName = "data/cnv.ark";
      /// the conversations' string blocks: this block and the slot's number
      const Uint16 c_firstConversationBlock = 0x0e00;
      // Resolved through WritablePath wherever strings.pak is rewritten.
      const char* const c_stringsName = "data/strings.pak";

      // "-" stands for standard input in every message that names the input.
      std::string InputName(const std::string& file)
      {
         return file == "-" ? "standard input" : file;
      }

      // Tells a missing file (nullopt) from an empty one (an empty vector), so an empty existing
      // file still counts as present and can differ.
      std::optional<std::vector<Uint8>> PresentBytes(const std::string& path)
      {
         if (!Base::FileSystem::FileExists(path))
            return std::nullopt;
         return Base::ReadWholeFile(path);
      }

      /// An export that would replace files that differ from it: those hold
      /// edits, maybe, which are not lost without --force.
      void RefuseToReplace(const std::vector<std::string>& differing)
      {
         // No differing file lets the export go on; one is named alone; more name the first and a
         // count, e.g. three files give "a and 2 more files differ".
         if (differing.empty())
            return;
         if (differing.size() == 1)
            throw Base::Exception(differing.front() + ": the file differs from this export (edited since?); "
               "nothing written. Export to another file, or give --force to replace it");
         throw Base::Exception(differing.front() + " and " + std::to_string(differing.size() - 1) +
            " more files differ from this export (edited since?); nothing written. Export to another folder, "
            "or give --force to replace them");
      }

      /// the text to standard output, or into the file (written beside it and
      /// moved over it; a replaced file keeps its backup)
      std::vector<std::string> WriteTextOutput(const std::string& file, const std::string& text, bool force)
      {
         // Standard output is written as is, with no comparison and no --force rule, and reports
         // no line because the text itself fills the output.
         if (file == "-")
         {
            if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
               throw Base::Exception("standard output: cannot write (" + SystemReason() + ")");
            return {};
         }

         // An existing file with the very same bytes is left alone and reported unchanged, with or
         // without --force.
         std::vector<Uint8> bytes(text.begin(), text.end());
         std::optional<std::vector<Uint8>> present = PresentBytes(file);
         if (present == bytes)
            return { file + " unchanged" };
         // Only an existing file that differs needs --force; a file that is not there yet is
         // written freely.
         if (present.has_value() && !force)
            RefuseToReplace({ file });
         FileReplacer replacer;
         replacer.Add(file, std::move(bytes), std::move(present));
         replacer.Commit();
         return { file + " written" };
      }

      /// the warnings of a text first, then what was done
      std::vector<std::string> Reported(std::vector<std::string> warnings, const std::vector<std::string>& lines)
      {
         // The warnings vector is taken by value so the report lines can be appended to it and
         // returned without touching the caller's copy.
         warnings.insert(warnings.end(), lines.begin(), lines.end());
         return warnings;
      }

      std::string Written(const std::vector<std::string>& paths)
      {
         // Paths are joined with " and ", e.g. { "a", "b" } gives "a and b written (...)".
         std::string line;
         for (const std::string& path : paths)
            line += (line.empty() ? "" : " and ") + path;
         return line + " written (the file as it was before the first import is kept as .bak)";
      }

      std::string SlotText(Uint16 slot)
      {
         // Slot 26 gives "slot 26 (0x001a)"; the longest text, for 65535, is 19 characters, well
         // inside the buffer.
         char text[32];
         std::snprintf(text, sizeof(text), "slot %u (0x%04x)", static_cast<unsigned int>(slot),
            static_cast<unsigned int>(slot));
         return text;
      }

      /// the game's conversation archive, member by member
      struct Conversations
      {
         // Parsed from the bytes; members are changed here in memory and written out by
         // WriteChangedGame.
         GameKit::ArkWriter m_archive;
         // Handed to FileReplacer as the archive's present contents; WriteChangedGame moves it
         // out, so that happens at most once per instance.
         std::vector<Uint8> m_bytes; ///< the archive as read

         // Fields are built in declaration order, so m_archive parses archiveBytes before m_bytes
         // moves them away; swapping the two fields would parse an empty vector.
         Conversations(GameFiles& game, std::vector<Uint8> archiveBytes)
            : m_archive(GameKit::ReadArk(archiveBytes, game.IsSecondGame())),
            m_bytes(std::move(archiveBytes))
         {
         }

         const GameKit::ArkMember& Member(Uint16 slot)
         {
            // Gives a readable error instead of asking the archive for a member past its end.
            if (slot >= m_archive.GetNumMembers())
               throw Base::Exception(std::string(c_archiveName) + " holds " +
                  std::to_string(m_archive.GetNumMembers()) + " slots; there is no " + SlotText(slot));
            return m_archive.Member(slot);
         }
      };

      std::string ExportSlot(Conversations& conversations, const GameKit::StringBlocks& strings, Uint16 slot)
      {
         const GameKit::ArkMember& member = conversations.Member(slot);
         // An absent member and a present one with no bytes are both reported as holding no
         // conversation.
         std::vector<Uint8> memberBytes = member.m_present ? GameKit::MemberBytes(member) : std::vector<Uint8>();
         if (memberBytes.empty())
            throw Base::Exception(SlotText(slot) + " of " + c_archiveName + " holds no conversation");

         GameKit::ConvWriter conv;
         try
         {
            conv = GameKit::ReadConvMember(memberBytes);
         }
         catch (const Base::Exception& error)
         {
            // Prefixes the reader's error with the slot so the user knows which member failed.
            throw Base::Exception(SlotText(slot) + ": " + error.what());
         }

         // The partner name is looked up at slot plus c_partnerOffset in the partner block and
         // stays empty when that index is out of range; the texts come from the block the
         // conversation itself names, not from the block derived from the slot as in SourceOf.
         ConvTextContext context;
         context.m_slot = slot;
         auto partners = strings.find(c_partnerBlock);
         if (partners != strings.end() && slot + c_partnerOffset < partners->second.size())
            context.m_partnerName = partners->second[slot + c_partnerOffset];
         auto block = strings.find(conv.m_stringBlock);
         if (block != strings.end())
            context.m_strings = block->second;
         return WriteConvText(conv, context);
      }

      /// a slot's member, its partner's name and its string block, for its source
      struct SlotSource
      {
         std::vector<Uint8> memberBytes;
         std::string partner;
         /// the block talkcarve lists the slot's texts from: the slot's
         Uint16 block = 0;
         // Empty when strings.pak holds no block for the slot.
         std::vector<std::string> strings;
      };

      SlotSource SourceOf(Conversations& conversations, const GameKit::StringBlocks& strings, Uint16 slot)
      {
         SlotSource source;
         const GameKit::ArkMember& member = conversations.Member(slot);
         source.memberBytes = member.m_present ? GameKit::MemberBytes(member) : std::vector<Uint8>();
         if (source.memberBytes.empty())
            throw Base::Exception(SlotText(slot) + " of " + c_archiveName + " holds no conversation");
         auto partners = strings.find(c_partnerBlock);
         if (partners != strings.end() && slot + c_partnerOffset < partners->second.size())
            source.partner = partners->second[slot + c_partnerOffset];
         // Unlike ExportSlot, the block comes from the slot number, e.g. slot 0x0010 gives block
         // 0x0e10, whatever block the member names.
         source.block = static_cast<Uint16>(c_firstConversationBlock + slot);
         auto block = strings.find(source.block);
         if (block != strings.end())
            source.strings = block->second;
         return source;
      }

      /// The last lines of an import of strings: strings.pak unchanged, checked
      /// or replaced; the lines of what changes come before the last one
      /// where it changes.
      std::vector<std::string> ReplaceStrings(const std::string& stringsPath, std::vector<Uint8> bytes,
         const std::string& name, bool check, const std::vector<std::string>& changes)
      {
         // The file at the writable path is compared with the new bytes; identical bytes end the
         // import with nothing written, with or without --check.
         std::vector<Uint8> present = Base::ReadWholeFile(stringsPath);
         if (bytes == present)
            return { stringsPath + " holds these strings already; nothing written" + (check ? " (--check)" : "") };
         // The change lines lead, so the final line of the report is always the outcome.
         std::vector<std::string> lines = changes;
         if (check)
         {
            // --check returns here, before any FileReplacer is made, so the file is never touched.
            lines.push_back(name + " checked; " + stringsPath + " would change, nothing written (--check)");
            return lines;
         }
         FileReplacer replacer;
         replacer.Add(stringsPath, std::move(bytes), std::move(present));
         replacer.Commit();
         lines.push_back(Written({ stringsPath }));
         return lines;
      }

      std::vector<Uint8> StringsBytes(const GameKit::StringBlocks& strings, const std::string& name)
      {
         try
         {
            // The writer signals strings it cannot store with invalid_argument; this turns that
            // into an error naming the input.
            return GameKit::StringsWriter::Write(strings);
         }
         catch (const std::invalid_argument& error)
         {
            throw Base::Exception(name + ": " + error.what());
         }
      }

      /// the character table of a table file; the default for none
      CharacterTable ReadCharacterTable(const std::string& charset)
      {
         // No --charset given: the default-constructed table is used.
         if (charset.empty())
            return CharacterTable();
         return CharacterTable::Read(ReadTextInput(charset), InputName(charset));
      }

      /// Throws when a conversation pushes a string that the text loses,
      /// naming the slot and the string.
      void RefuseLostPushedStrings(GameFiles& files, const LostStrings& lost,
         const GameKit::StringBlocks& presentStrings, const std::string& name)
      {
         // Every member is loaded anew from the archive; a lost string is refused only when a
         // conversation whose block is that string's block pushes its number, and the first such
         // string found stops the import.
         Conversations conversations(files, files.Read(c_archiveName));
         for (size_t slot = 0; slot < conversations.m_archive.GetNumMembers(); ++slot)
         {
            const GameKit::ArkMember& member = conversations.m_archive.Member(slot);
            if (!member.m_present || member.m_data.empty())
               continue;
            GameKit::ConvWriter conv;
            try
            {
               conv = GameKit::ReadConvMember(GameKit::MemberBytes(member));
            }
            catch (const Base::Exception&)
            {
               continue; // a member the game could not load pushes nothing
            }
            auto blockLost = lost.find(conv.m_stringBlock);
            if (blockLost == lost.end())
               continue;
            // The set of string numbers the code pushes; a lost number missing from it is passed
            // over.
            std::set<Uint16> pushed = GameKit::PushedStrings(conv.m_code);
            for (Uint16 number : blockLost->second)
            {
               if (pushed.count(number) == 0)
                  continue;
               std::string block = Base::String::Hex4(conv.m_stringBlock);
               // The text is escaped so the message can show a line the user may paste back into
               // the strings text.
               std::string string = Base::EscapeText(presentStrings.at(conv.m_stringBlock).at(number));
               throw Base::Exception(name + ": block " + block + " loses string " + std::to_string(number) +
                  " \"" + string + "\", which the conversation of " + SlotText(static_cast<Uint16>(slot)) +
                  " pushes; nothing written. Put its line back: " + std::to_string(number) + ": " + string);
            }
         }
      }

      /// Throws at the first thing the game's machine would stumble over in
      /// the code, naming its line as the assembler's errors do.
      void RefuseUnsoundCode(const GameKit::ConversationSource& source, size_t stringCount)
      {
         // stringCount is the number of strings the code may refer to; only the first problem is
         // reported, with a count of the rest.
         std::vector<GameKit::CodeProblem> problems = GameKit::VerifyConvCode(source.m_conv, stringCount);
         if (problems.empty())
            return;
         std::string more = problems.size() == 1 ? std::string() :
            " (and " + std::to_string(problems.size() - 1) + " more problems after it)";
         // m_places maps a code position back to the source place, so the error reads like an
         // assembler error.
         throw Base::Exception(source.m_places.at(problems.front().position) + ": " + problems.front().message + more);
      }

      std::string FolderOf(const std::string& file)
      {
         // Keeps the trailing slash, e.g. "conv/001a.asm" gives "conv/"; a name without '/' gives
         // "", so includes are then read relative to the current folder. Only '/' is looked for
         // here.
         size_t slash = file.find_last_of('/');
         return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
      }

      /// a slot's file in a folder of conversations: XXXX.asm, XXXX.c
      std::string HexSlotName(Uint16 slot, const char* extension)
      {
         return Base::String::Hex4(slot) + "." + extension;
      }

      std::string FolderPrefix(const std::string& folder)
      {
         // An empty folder stays empty so names stay relative; a separator is added only when the
         // folder does not end with one already.
         return folder.empty() || Base::FileSystem::IsFolderSeparator(folder.back()) ?
            folder : folder + Base::FileSystem::c_folderSeparator;
      }

      /// Writes the texts of a folder export, each file only when it changes,
      /// all or none; returns the number of files written.
      size_t WriteFolderTexts(const std::vector<std::pair<std::string, std::string>>& texts, bool force)
      {
         // Files that match are skipped; existing files that differ are collected, and the refusal
         // comes before Commit, so a refused export writes no file at all.
         FileReplacer replacer;
         size_t changed = 0;
         std::vector<std::string> differing;
         for (const auto& [path, text] : texts)
         {
            std::vector<Uint8> bytes(text.begin(), text.end());
            std::optional<std::vector<Uint8>> present = PresentBytes(path);
            if (present == bytes)
               continue;
            if (present.has_value())
               differing.push_back(path);
            replacer.Add(path, std::move(bytes), std::move(present));
            ++changed;
         }
         if (!force)
            RefuseToReplace(differing);
         replacer.Commit();
         return changed;
      }

      /// "N conversations VERB to FOLDER (W files written, U unchanged)"
      std::string FolderReport(size_t count, const char* verb, const std::string& folder, size_t changed)
      {
         // E.g. 10 texts of which 3 were written give "(3 files written, 7 unchanged)".
         return std::to_string(count) + " conversations " + verb + " to " + folder + " (" +
            std::to_string(changed) + " files written, " + std::to_string(count - changed) + " unchanged)";
      }

      /// the slots of the archive that hold a conversation
      std::vector<Uint16> ConversationSlots(Conversations& conversations)
      {
         // Member indices are cast to Uint16 because slots are Uint16 everywhere else.
         std::vector<Uint16> slots;
         for (size_t slot = 0; slot < conversations.m_archive.GetNumMembers(); ++slot)
         {
            const GameKit::ArkMember& member = conversations.m_archive.Member(slot);
            if (member.m_present && !member.m_data.empty())
               slots.push_back(static_cast<Uint16>(slot));
         }
         return slots;
      }

      /// New bytes for a member. It keeps its stored form; a new member is
      /// compressed, as an archive of the second game stores its
      /// conversations. A reserved size that followed the member's size
      /// follows the new one.
      void ReplaceMember(GameKit::ArkMember& member, std::vector<Uint8> bytes)
      {
         // Computed before m_data is replaced, because MemberBytes must still see the old member:
         // a reserved size of 400 beside 400 member bytes is reset, one of 512 beside 400 is kept.
         bool reservedFollows = !member.m_present || member.m_reservedSize == GameKit::MemberBytes(member).size();
         // An existing member keeps its compression; a member that was absent is always stored
         // compressed.
         member.m_compressed = member.m_present ? member.m_compressed : true;
         member.m_data = std::move(bytes);
         member.m_storedAsIs = false;
         member.m_present = true;
         if (reservedFollows)
            member.m_reservedSize.reset();
      }

      /// A source compiled into its slot: the member and the slot's string
      /// block change in memory; nothing is written.
      struct CompiledSlot
      {
         /// a line for each function that moved
         std::vector<std::string> moved;
         /// "slot N (0xNNNN) compiled (C code words, S strings added)"
         std::string summary;
         // Also true when only the writer's names changed, so the names file is still written.
         bool changed = false;
         bool stringsAdded = false;
      };

      CompiledSlot CompileSlot(Conversations& conversations, GameKit::StringBlocks& strings, ConvNamesFile& names,
         Uint16 slot, const std::string& text, const std::string& name, bool fresh)
      {
         // Throws for a slot that holds no conversation, before anything is compiled.
         SlotSource source = SourceOf(conversations, strings, slot);
         // the member is read once: the source is compiled against it, and
         // it keeps its header and imports with the compiled code
         GameKit::ConvWriter conv = GameKit::ReadConvMember(source.memberBytes);
         // The listing is compiled against the member as read, with its partner, its slot block's
         // strings and the names file's entry for the slot; fresh ignores what the member holds.
         CompiledConv compiled = CompileConvListing(text, name, conv, slot, source.partner, source.strings,
            names.Of(slot), fresh);
         conv.m_code = compiled.code;
         // Checked against the whole block as compiled, existing and added strings; unlike
         // RefuseUnsoundCode, the error gives the code position as a number, not a source line.
         std::vector<GameKit::CodeProblem> problems = GameKit::VerifyConvCode(conv, compiled.strings.size());
         if (!problems.empty())
            throw Base::Exception(name + ": the compiled code at " + std::to_string(problems.front().position) +
               ": " + problems.front().message);

         CompiledSlot result;
         result.moved = std::move(compiled.moved);
         // Compilation only appends strings, so a larger block means additions, e.g. 40 strings
         // growing to 43 give "3 strings added".
         result.stringsAdded = compiled.strings.size() != source.strings.size();
         result.summary = SlotText(slot) + " compiled (" + std::to_string(compiled.code.size()) + " code words" +
            (result.stringsAdded ? ", " + std::to_string(compiled.strings.size() - source.strings.size()) +
            " strings added" : std::string()) + ")";

         // the writer's names change with the source, also where the code does not
         bool namesChanged = !(names.Of(slot) == compiled.names);
         // Stored even when nothing else changes, so the names follow the source.
         names.Set(slot, std::move(compiled.names));
         std::vector<Uint8> memberBytes = conv.Build();
         result.changed = memberBytes != source.memberBytes || result.stringsAdded || namesChanged;
         // A change of names alone leaves the member and the block as they are; only the names
         // file then differs.
         if (memberBytes == source.memberBytes && !result.stringsAdded)
            return result;
         ReplaceMember(conversations.m_archive.Member(slot), std::move(memberBytes));
         // The whole block is replaced by the compiled one, old strings included.
         if (result.stringsAdded)
            strings[source.block] = std::move(compiled.strings);
         return result;
      }

      /// Writes the archive, and strings.pak when texts were added, both or
      /// neither; with check only builds them. Returns the report's end.
      std::string WriteChangedGame(GameFiles& files, Conversations& conversations, const std::string& archivePath,
         const GameKit::StringBlocks& strings, bool stringsAdded, const ConvNamesFile& names, const std::string& name,
         bool check)
      {
         // One replacer takes strings.pak (only when texts were added), the archive always and the
         // names file when it changed, so a commit writes them together.
         FileReplacer replacer;
         std::vector<std::string> paths;
         if (stringsAdded)
         {
            std::string stringsPath = files.WritablePath(c_stringsName);
            std::vector<Uint8> stringsBytes;
            try
            {
               // The same conversion as StringsBytes, turning the writer's refusal into an error
               // naming the input.
               stringsBytes = GameKit::StringsWriter::Write(strings);
            }
            catch (const std::invalid_argument& error)
            {
               throw Base::Exception(name + ": " + error.what());
            }
            replacer.Add(stringsPath, std::move(stringsBytes), Base::ReadWholeFile(stringsPath));
            paths.push_back(stringsPath);
         }
         // The archive's present bytes are moved out of the Conversations, so each instance can be
         // written only once.
         replacer.Add(archivePath, conversations.m_archive.Write(), std::move(conversations.m_bytes));
         paths.push_back(archivePath);
         if (names.Changed())
         {
            names.AddTo(replacer);
            paths.push_back(names.Path());
         }
         // Returns after every file has been built, so --check still meets every error a real
         // write would.
         if (check)
            return "checked, nothing written (--check)";
         replacer.Commit();
         return Written(paths);
      }

      /// the lines that say why names were left out: the names file's, then each slot's
      std::vector<std::string> NamesNotes(const ConvNamesFile& names, const std::map<Uint16, std::string>& slotNotes)
      {
         // The names file's own note comes first, then one line per slot in ascending slot order
         // (a map), with empty notes dropped.
         std::vector<std::string> lines;
         if (!names.Note().empty())
            lines.push_back(names.Note());
         for (const auto& [slot, note] : slotNotes)
         {
            if (!note.empty())
               lines.push_back(names.Path() + ": " + SlotText(slot) + ": " + note);
         }
         return lines;
      }

      /// the slot a source file of a folder is for: its name is XXXX.c, four hexadecimal digits
      std::optional<Uint16> SourceSlot(const std::string& path)
      {
         // Accepts either separator and requires exactly six characters ending in ".c", e.g.
         // "001a.c" gives slot 0x001a, while "1a.c" or "001a.cc" give nothing.
         size_t slash = path.find_last_of("/\\");
         std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
         if (file.size() != 6 || file.compare(4, 2, ".c") != 0)
            return std::nullopt;
         std::optional<unsigned int> slot = Base::String::ParseHex(std::string_view(file).substr(0, 4));
         if (!slot.has_value())
            return std::nullopt;
         return static_cast<Uint16>(*slot);
      }
   } // unnamed namespace

   std::vector<std::string> Commands::ExportStrings(const std::string& game, const std::string& file, bool force)
   {
      GameFiles files(game);
      // The whole of strings.pak goes out as one text.
      return WriteTextOutput(file, WriteStringsText(files.ReadStrings()), force);
   }

   std::vector<std::string> Commands::ImportStrings(const std::string& game, const std::string& file, bool check)
   {
      GameFiles files(game);
      // The path the import may write to; it is compared and replaced by ReplaceStrings.
      std::string stringsPath = files.WritablePath(c_stringsName);
      StringsTextContent text = ReadStringsText(ReadTextInput(file), InputName(file));

      // a string that a conversation pushes is not lost unseen
      GameKit::StringBlocks presentStrings = files.ReadStrings();
      // Strings the text drops are found first; only those a conversation pushes stop the import,
      // the rest are listed as changes in the report.
      LostStrings lost = FindLostStrings(presentStrings, text);
      if (!lost.empty())
         RefuseLostPushedStrings(files, lost, presentStrings, InputName(file));

      // Built before ReplaceStrings compares, so a block the writer cannot store stops the import
      // before anything else is done.
      std::vector<Uint8> bytes = StringsBytes(text.blocks, InputName(file));
      return Reported(text.warnings, ReplaceStrings(stringsPath, std::move(bytes), InputName(file), check,
         DescribeLostStrings(lost, presentStrings, text)));
   }

   std::vector<std::string> Commands::ExportStringsPo(const std::string& game, const std::string& file,
      const std::string& charset, bool force)
   {
      // Read first, so a bad --charset file fails before the game is opened.
      CharacterTable table = ReadCharacterTable(charset);
      GameFiles files(game);
      GameKit::StringBlocks strings = files.ReadStrings();

      // what the conversations do with their texts; a member the game could not load tells nothing
      std::vector<ConversationStrings> conversations;
      // Without the archive the notes are made from the strings alone.
      if (files.Has(c_archiveName))
      {
         Conversations archive(files, files.Read(c_archiveName));
         for (Uint16 slot : ConversationSlots(archive))
         {
            try
            {
               GameKit::ConvWriter conv = GameKit::ReadConvMember(GameKit::MemberBytes(archive.Member(slot)));
               // One entry per loadable member: its slot, its string block, its code and, filled
               // next, its function imports by id.
               ConversationStrings conversation{ slot, conv.m_stringBlock, std::move(conv.m_code), {} };
               for (const GameKit::ConvWriter::Import& import : conv.m_imports)
               {
                  if (import.kind == GameKit::ConvWriter::c_kindFunction)
                     conversation.functions[import.id] = import.name;
               }
               conversations.push_back(std::move(conversation));
            }
            catch (const Base::Exception&)
            {
            }
         }
      }
      StringNotes notes = DescribeStrings(strings, conversations, table);
      return WriteTextOutput(file, WriteStringsTemplate(strings, notes, table, files.GameName()), force);
   }

   std::vector<std::string> Commands::ImportStringsPo(const std::string& game, const std::string& file,
      const std::string& charset, bool check)
   {
      CharacterTable table = ReadCharacterTable(charset);
      GameFiles files(game);
      std::string stringsPath = files.WritablePath(c_stringsName);
      const std::string name = InputName(file);
      // The PO text is parsed whole before the game's strings are read.
      PoFile po = ReadPoFile(ReadTextInput(file), name);
      // an empty file, or a header alone, is a file given by mistake rather than a translation
      if (po.messages.empty() && po.obsoleteCount == 0)
         throw Base::Exception(name + ": holds no message; nothing written (expected a translation of the "
            "template strings export-po writes)");

      GameKit::StringBlocks strings = files.ReadStrings();
      // Translations are put into the strings in memory; the counts feed the four report lines.
      TranslationCounts counts = ApplyTranslations(po, strings, table, name);
      std::vector<std::string> lines =
      {
         name + ": " + std::to_string(counts.translated) + " translated messages put into their strings",
         name + ": " + std::to_string(counts.untranslated) + " untranslated messages, the game's text kept",
         name + ": " + std::to_string(counts.fuzzy) + " fuzzy messages, the game's text kept",
         name + ": " + std::to_string(counts.obsolete) + " obsolete messages passed over",
      };
      // No change lines: only the outcome of the comparison with strings.pak follows the counts.
      std::vector<std::string> written = ReplaceStrings(stringsPath, StringsBytes(strings, name), name, check, {});
      lines.insert(lines.end(), written.begin(), written.end());
      return lines;
   }

   std::vector<std::string> Commands::ExportConv(const std::string& game, Uint16 slot, const std::string& file,
      bool force)
   {
      GameFiles files(game);
      // Read through GameFiles, as it is only listed; compiling reads the writable path instead.
      Conversations conversations(files, files.Read(c_archiveName));
      return WriteTextOutput(file, ExportSlot(conversations, files.ReadStrings(), slot), force);
   }

   std::vector<std::string> Commands::DecompileConv(const std::string& game, Uint16 slot, const std::string& file,
      bool force)
   {
      GameFiles files(game);
      Conversations conversations(files, files.Read(c_archiveName));
      SlotSource source = SourceOf(conversations, files.ReadStrings(), slot);
      ConvNamesFile names(files);
      std::string note;
      // note receives why names of the slot were left out, if they were.
      std::string listing = ConvListing(source.memberBytes, slot, source.partner, source.strings, names.Of(slot), note);
      // The names notes come before the line about the written file.
      return Reported(NamesNotes(names, { { slot, note } }), WriteTextOutput(file, listing, force));
   }

   std::vector<std::string> Commands::CompileConv(const std::string& game, Uint16 slot, const std::string& file,
      bool fresh, bool check)
   {
      GameFiles files(game);
      // The archive is read at the path it will be written to, so its bytes are the present
      // contents FileReplacer gets.
      std::string archivePath = files.WritablePath(c_archiveName);
      Conversations conversations(files, Base::ReadWholeFile(archivePath));
      GameKit::StringBlocks strings = files.ReadStrings();
      ConvNamesFile names(files);

      const std::string name = InputName(file);
      CompiledSlot compiled = CompileSlot(conversations, strings, names, slot, ReadTextInput(file), name, fresh);
      std::vector<std::string> lines = NamesNotes(names, {});
      lines.insert(lines.end(), compiled.moved.begin(), compiled.moved.end());
      // Nothing differs from the game: nothing is written and the report says so.
      if (!compiled.changed)
      {
         lines.push_back(compiled.summary + "; the game holds it already, nothing written" +
            (check ? " (--check)" : ""));
         return lines;
      }
      lines.push_back(compiled.summary + "; " +
         WriteChangedGame(files, conversations, archivePath, strings, compiled.stringsAdded, names, name, check));
      return lines;
   }

   std::vector<std::string> Commands::DecompileAllConv(const std::string& game, const std::string& folder,
      bool force)
   {
      GameFiles files(game);
      Conversations conversations(files, files.Read(c_archiveName));
      GameKit::StringBlocks strings = files.ReadStrings();

      // every source first: a member that cannot be listed stops the run before a file is written
      ConvNamesFile names(files);
      // notes[slot] creates an entry for each slot; ConvListing fills it through the reference.
      std::map<Uint16, std::string> notes;
      std::vector<std::pair<std::string, std::string>> texts;
      for (Uint16 slot : ConversationSlots(conversations))
      {
         SlotSource source = SourceOf(conversations, strings, slot);
         texts.emplace_back(FolderPrefix(folder) + HexSlotName(slot, "c"),
            ConvListing(source.memberBytes, slot, source.partner, source.strings, names.Of(slot), notes[slot]));
      }
      // Folders are made only after every listing succeeded.
      Base::FileSystem::MakeFolders(folder);
      return Reported(NamesNotes(names, notes),
         { FolderReport(texts.size(), "decompiled", folder, WriteFolderTexts(texts, force)) });
   }

   std::vector<std::string> Commands::CompileAllConv(const std::string& game, const std::string& folder,
      bool fresh, bool check)
   {
      GameFiles files(game);
      std::string archivePath = files.WritablePath(c_archiveName);
      Conversations conversations(files, Base::ReadWholeFile(archivePath));
      GameKit::StringBlocks strings = files.ReadStrings();

      // A missing folder is reported as such rather than as a folder with no sources.
      if (!Base::FileSystem::FolderExists(folder))
         throw Base::Exception(folder + ": no such folder (expected the folder of conv decompile-all)");
      ConvNamesFile names(files);
      std::vector<std::string> found;
      // The pattern only narrows the search; SourceSlot then drops names whose four characters are
      // not hexadecimal.
      Base::FileSystem::FindFiles(FolderPrefix(folder) + "????.c", found, false);
      std::map<Uint16, std::string> sources;
      for (const std::string& path : found)
      {
         std::optional<Uint16> slot = SourceSlot(path);
         if (!slot.has_value())
            continue;
         auto [place, added] = sources.emplace(*slot, path);
         // Two files naming the same slot stop the run before anything is compiled.
         if (!added)
            throw Base::Exception(path + ": " + place->second + " is the source of " + SlotText(*slot) +
               " already; nothing written");
      }
      if (sources.empty())
         throw Base::Exception(folder + ": holds no conversation source (XXXX.c, named after its slot in "
            "four hexadecimal digits); nothing written");
      // Every source must name a slot that holds a conversation; the first that does not stops the
      // run.
      std::vector<Uint16> slots = ConversationSlots(conversations);
      for (const auto& [slot, path] : sources)
      {
         if (std::find(slots.begin(), slots.end(), slot) == slots.end())
            throw Base::Exception(path + ": " + SlotText(slot) + " of " + c_archiveName +
               " holds no conversation (the file's name gives its slot); nothing written");
      }

      // every source is compiled and checked before anything is written: all or none
      std::vector<std::string> lines = NamesNotes(names, {});
      size_t changed = 0;
      bool stringsAdded = false;
      // Slots are compiled in ascending order into the shared strings and names, so a later slot
      // sees earlier additions; any compile error throws before WriteChangedGame, leaving every
      // file as it was.
      for (const auto& [slot, path] : sources)
      {
         CompiledSlot compiled = CompileSlot(conversations, strings, names, slot, ReadTextInput(path), path, fresh);
         for (const std::string& moved : compiled.moved)
            lines.push_back(SlotText(slot) + ": " + moved);
         changed += compiled.changed ? 1 : 0;
         stringsAdded = stringsAdded || compiled.stringsAdded;
      }
      // E.g. 5 sources of which 2 changed give "(2 changed, 3 unchanged)".
      std::string compiledLine = std::to_string(sources.size()) + " conversations compiled from " + folder + " (" +
         std::to_string(changed) + " changed, " + std::to_string(sources.size() - changed) + " unchanged); ";
      if (changed == 0)
      {
         lines.push_back(compiledLine + "the game holds them already, nothing written" + (check ? " (--check)" : ""));
         return lines;
      }
      lines.push_back(compiledLine +
         WriteChangedGame(files, conversations, archivePath, strings, stringsAdded, names, folder, check));
      return lines;
   }

   std::vector<std::string> Commands::ExportAllConv(const std::string& game, const std::string& folder, bool force)
   {
      GameFiles files(game);
      Conversations conversations(files, files.Read(c_archiveName));
      GameKit::StringBlocks strings = files.ReadStrings();

      // every text first: a damaged member stops the run before a file is written
      std::vector<std::pair<std::string, std::string>> texts;
      // Every slot is exported to its own .asm text before any file is compared or written.
      for (Uint16 slot : ConversationSlots(conversations))
         texts.emplace_back(FolderPrefix(folder) + HexSlotName(slot, "asm"), ExportSlot(conversations, strings, slot));
      Base::FileSystem::MakeFolders(folder);
      return { FolderReport(texts.size(), "exported", folder, WriteFolderTexts(texts, force)) };
   }

   std::vector<std::string> Commands::ImportConv(const std::string& game, Uint16 slot, const std::string& file,
      bool check)
   {
      GameFiles files(game);
      std::string archivePath = files.WritablePath(c_archiveName);
      Conversations conversations(files, Base::ReadWholeFile(archivePath));
      // Copied by value, so its old bytes can still be compared after ReplaceMember changes the
      // archive's member.
      GameKit::ArkMember previous = conversations.Member(slot);

      const std::string name = InputName(file);
      const std::string text = ReadTextInput(file);
      // Includes are read from the source file's folder, or from the current folder when the
      // source is standard input.
      const std::string includeFolder = file == "-" ? std::string() : FolderOf(file);
      GameKit::ConvSourceTranslator translator([&includeFolder](const std::string& includeName)
      {
         // An include is read as raw bytes and used as text.
         std::vector<Uint8> bytes = Base::ReadWholeFile(includeFolder + includeName);
         return std::string(bytes.begin(), bytes.end());
      });

      // a text the block holds keeps its number, new texts are numbered after
      // the block's; the block is known once the text is read. Only then are
      // the game's strings needed.
      GameKit::ConversationSource source = translator.Translate(text, name, slot);
      Uint16 block = source.m_conv.m_stringBlock;
      GameKit::StringBlocks strings = files.ReadStrings();
      auto blockStrings = strings.find(block);
      // The block must exist only when the source adds strings; the second translation numbers the
      // new strings after the block's existing ones.
      if (!source.m_strings.empty())
      {
         std::string number = Base::String::Hex4(block);
         if (blockStrings == strings.end())
            throw Base::Exception(name + ": .string appends to string block " + number +
               ", which data/strings.pak does not hold (expected the block of an existing conversation)");
         source = translator.Translate(text, name, slot, blockStrings->second);
         // E.g. a block of 65530 strings plus 6 new ones makes 65536, more than a Uint16 number
         // can reach, and is refused.
         if (blockStrings->second.size() + source.m_strings.size() > 0xFFFF)
            throw Base::Exception(name + ": string block " + number + " cannot hold more strings");
      }
      // The count the code may refer to: the block's strings plus the new ones, or just the new
      // ones, none then, when the block is missing.
      RefuseUnsoundCode(source, (blockStrings == strings.end() ? 0 : blockStrings->second.size()) +
         source.m_strings.size());

      // A slot that was empty compares as no bytes, so any source changes it.
      std::vector<Uint8> previousBytes = previous.m_present ? GameKit::MemberBytes(previous) : std::vector<Uint8>();
      std::vector<Uint8> memberBytes = source.m_conv.Build();
      // the same text imported again: the game's files stay as they are
      if (previous.m_present && memberBytes == previousBytes && source.m_strings.empty())
         return Reported(source.m_warnings, { SlotText(slot) + " assembled (" +
            std::to_string(source.m_conv.m_code.size()) + " code words); the game holds it already, nothing written" +
            (check ? " (--check)" : "") });
      // Only reached when the member or the strings change.
      ReplaceMember(conversations.m_archive.Member(slot), std::move(memberBytes));

      if (!source.m_strings.empty())
         blockStrings->second.insert(blockStrings->second.end(), source.m_strings.begin(), source.m_strings.end());
      std::string added = source.m_strings.empty() ? std::string() :
         ", " + std::to_string(source.m_strings.size()) + (check ? " strings to add" : " strings added");
      std::string assembled = SlotText(slot) + " assembled (" + std::to_string(source.m_conv.m_code.size()) +
         " code words" + added + "); ";
      // the writer's names of the code it replaces name nothing of the new code
      ConvNamesFile names(files);
      // Clearing the slot's names marks the names file changed when it held any, so it is written
      // with the archive.
      names.Set(slot, Conv::SlotNames());
      return Reported(source.m_warnings, { assembled +
         WriteChangedGame(files, conversations, archivePath, strings, !source.m_strings.empty(), names, name, check) });
   }

} // namespace Talkforge
