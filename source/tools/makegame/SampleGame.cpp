/*
 * Reads the sample folder. The cast file lists which source file and partner name belong to each
 * slot, and the constructor translates every listed source at once. BuildContent hands the
 * translations and names to BuildGameContent, which the large game also uses to lay out strings,
 * conversations and globals per slot.
 */
#include "tools/makegame/SampleGame.hpp"
#include "underworld/GameStrings.hpp"
#include "base/Exception.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace MakeGame
{
   std::string ReadTextFile(const std::string& path)
   {
      // Binary mode keeps the bytes as they are, with no line-end translation.
      std::ifstream stream(path, std::ios::binary);
      if (!stream)
         throw Base::Exception("could not read file " + path);
      std::ostringstream text;
      text << stream.rdbuf();
      return text.str();
   }

   std::map<Uint16, CastEntry> SampleGame::ParseCast(const std::string& text, const std::string& fileName)
   {
      std::map<Uint16, CastEntry> cast;
      std::istringstream stream(text);
      std::string line;
      unsigned int lineNumber = 0;
      while (std::getline(stream, line))
      {
         ++lineNumber;
         std::string origin = fileName + ":" + std::to_string(lineNumber);
         // Example: "0x1A guard.asm Old Guard # gate" gives slot 26, file guard.asm and name "Old
         // Guard"; a line that is empty after removing the comment is skipped.
         line = line.substr(0, line.find('#'));
         std::istringstream words(line);
         std::string slotText;
         CastEntry entry;
         if (!(words >> slotText))
            continue;
         if (!(words >> entry.m_sourceFile))
            throw Base::Exception(origin + ": a cast line needs: slot file partner name");
         std::getline(words >> std::ws, entry.m_partnerName);
         entry.m_partnerName.erase(entry.m_partnerName.find_last_not_of(" \t\r") + 1);
         if (entry.m_partnerName.empty())
            throw Base::Exception(origin + ": a cast line needs: slot file partner name");

         size_t used = 0;
         unsigned long slot = 0;
         try
         {
            // Base 0 takes decimal, 0x hexadecimal and leading-0 octal; trailing characters leave
            // used short of the text's size and fail the check below.
            slot = std::stoul(slotText, &used, 0);
         }
         catch (const std::exception&)
         {
            used = 0;
         }
         // slots 0 to 510 are those the decompiler's "*" visits
         if (used != slotText.size() || slot > 510)
            throw Base::Exception(origin + ": invalid slot \"" + slotText + "\" (0 to 510)");
         entry.m_slot = static_cast<Uint16>(slot);
         if (!cast.emplace(entry.m_slot, entry).second)
            throw Base::Exception(origin + ": slot " + slotText + " given twice");
      }
      return cast;
   }

   SampleGame::SampleGame(const std::string& sourceFolder)
      :m_folder(sourceFolder)
   {
      std::string castFile = (std::filesystem::path(m_folder) / "cast.txt").string();
      m_cast = ParseCast(ReadTextFile(castFile), "cast.txt");

      // Includes resolve through ReadSource as well, so they are read relative to the sample
      // folder; the map visits slots in ascending order.
      GameKit::ConvSourceTranslator translator([this](const std::string& fileName) { return ReadSource(fileName); });
      for (const auto& [slot, entry] : m_cast)
         m_conversations[slot] = translator.Translate(ReadSource(entry.m_sourceFile), entry.m_sourceFile, slot);
   }

   std::string SampleGame::ReadSource(const std::string& fileName) const
   {
      // Any name containing ".." anywhere, even inside a file name, is refused, and so is any
      // absolute path.
      if (fileName.find("..") != std::string::npos || std::filesystem::path(fileName).is_absolute())
         throw Base::Exception("source files are named relative to the sample folder: " + fileName);
      return ReadTextFile((std::filesystem::path(m_folder) / fileName).string());
   }

   GameKit::GameFolderContent SampleGame::BuildContent(GameKit::GameVariant variant) const
   {
      std::map<Uint16, std::string> names;
      for (const auto& [slot, entry] : m_cast)
         names[slot] = entry.m_partnerName;
      return BuildGameContent(variant, m_conversations, names);
   }

   GameKit::GameFolderContent BuildGameContent(GameKit::GameVariant variant,
      const std::map<Uint16, GameKit::ConversationSource>& conversations,
      const std::map<Uint16, std::string>& partnerNames)
   {
      GameKit::GameFolderContent content;
      content.m_variant = variant;

      unsigned int lastSlot = conversations.empty() ? 0 : conversations.rbegin()->first;
      std::vector<std::string>& names = content.m_strings[SampleGame::c_partnerBlock];
      // Sized to hold the last slot's name: with last slot 5 the block has 22 entries, with names
      // at 16 to 21 and empty strings elsewhere. Names of slots beyond the last conversation are
      // dropped.
      names.assign(lastSlot + SampleGame::c_partnerOffset + 1, std::string());
      for (const auto& [slot, name] : partnerNames)
      {
         if (static_cast<size_t>(slot) + SampleGame::c_partnerOffset < names.size())
            names[static_cast<size_t>(slot) + SampleGame::c_partnerOffset] = name;
      }

      for (const auto& [slot, source] : conversations)
      {
         content.m_conversations[slot] = source.m_conv.Build();
         // Each conversation's texts become their own string block, numbered from the first
         // conversation block plus the slot.
         content.m_strings[static_cast<Uint16>(GameStrings::c_firstConversationBlock + slot)] = source.m_strings;
         // the whole reserved area is kept per slot: imported and private globals
         content.m_globals.push_back(GameKit::GlobalsRecord{ slot,
            std::vector<Uint16>(source.m_conv.m_globalsReserved, 0) });
      }
      // Counts up to the highest slot, including unused slots below it; with no conversations the
      // count is 1.
      content.m_conversationSlots = lastSlot + 1;
      return content;
   }

} // namespace MakeGame
