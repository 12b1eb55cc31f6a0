/*
 * Assembles the files of a synthetic game folder in memory as a map from relative path to bytes,
 * then writes that map either to disk or into a zip writer. BuildFiles picks the marker files by
 * variant and, for every variant, adds the conversation archive, the strings file and the initial
 * globals file. Write and Pack each call BuildFiles anew, so both put the same set of files from
 * the same content.
 */
#include "gamekit/GameFolderWriter.hpp"
#include "base/Exception.hpp"
#include "gamekit/ArkWriter.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace GameKit
{
   namespace
   {
      // The bytes are one readable line that names the file, for example "grottix test data:
      // uw.exe\n", and hold no game data.
      std::vector<Uint8> Marker(const std::string& name)
      {
         std::string text = "grottix test data: " + name + "\n";
         return std::vector<Uint8>(text.begin(), text.end());
      }

      std::vector<Uint8> BuildConversationArchive(const GameFolderContent& content)
      {
         // The slot count is the larger of the requested count and the highest used slot + 1,
         // because rbegin of the map is its highest key. Example: a requested count of 2 with
         // conversations at slots 0 and 5 gives 6 slots.
         unsigned int slots = content.m_conversationSlots;
         if (!content.m_conversations.empty())
            slots = std::max(slots, static_cast<unsigned int>(content.m_conversations.rbegin()->first) + 1);

         // Only the second game gets the extended archive form; the same flag goes to the writer
         // and to each member.
         bool extended = content.m_variant == variantUw2;
         ArkWriter writer(extended);
         // Every slot below the count is written in order, so a member's position is its slot
         // number. Slots with no conversation, such as 1 to 4 in the example above, become empty
         // slots.
         for (unsigned int slot = 0; slot < slots; slot++)
         {
            auto iter = content.m_conversations.find(static_cast<Uint16>(slot));
            if (iter == content.m_conversations.end())
               writer.AddEmptySlot();
            else
               writer.AddMember(iter->second, extended);
         }

         return writer.Write();
      }
   }

   GameFolderWriter::FileMap GameFolderWriter::BuildFiles(const GameFolderContent& content)
   {
      FileMap files;

      switch (content.m_variant)
      {
      case variantUw1:
         files["uw.exe"] = Marker("uw.exe");
         files["data/lev.ark"] = Marker("lev.ark"); // zip archives need it to be accepted
         break;

      case variantUwDemo:
         files["uwdemo.exe"] = Marker("uwdemo.exe");
         files["data/level13.st"] = Marker("level13.st");
         files["data/level13.anx"] = Marker("level13.anx");
         files["data/level13.txm"] = Marker("level13.txm");
         break;

      case variantUw2:
         files["uw2.exe"] = Marker("uw2.exe");
         files["data/scd.ark"] = Marker("scd.ark"); // what the folder detection looks for
         files["data/sdc.ark"] = Marker("sdc.ark"); // what zip acceptance looks for
         break;
      }

      files["data/cnv.ark"] = BuildConversationArchive(content);
      files["data/strings.pak"] = StringsWriter::Write(content.m_strings);
      files["data/babglobs.dat"] = GlobalsWriter::WriteInitial(content.m_globals);
      return files;
   }

   void GameFolderWriter::Write(const GameFolderContent& content, const std::string& folder)
   {
      // Files are written in path order. A failure throws, and the files written before it stay on
      // disk.
      for (const auto& [name, data] : BuildFiles(content))
         WriteFile((std::filesystem::path(folder) / name).string(), data);
   }

   void GameFolderWriter::Pack(const GameFolderContent& content, ZipWriter& zip)
   {
      for (const auto& [name, data] : BuildFiles(content))
         zip.AddMember(name, data);
   }

   void GameFolderWriter::WriteFile(const std::string& path, const std::vector<Uint8>& data)
   {
      std::filesystem::path filePath(path);
      // A failure to create the folders is not reported here; it shows as the stream failing to
      // open below, which throws.
      std::error_code error;
      if (filePath.has_parent_path())
         std::filesystem::create_directories(filePath.parent_path(), error);

      std::ofstream stream(filePath, std::ios::binary | std::ios::trunc);
      if (stream)
         stream.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
      // This is checked after the write, so a failed open and a failed write both reach the throw.
      if (!stream)
         throw Base::Exception("could not write file " + path);
   }

} // namespace GameKit
