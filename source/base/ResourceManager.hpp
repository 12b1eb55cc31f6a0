#pragma once

#include "base/File.hpp"
#include "base/TraceSink.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Base
{
   class Settings;

   /// Finds and opens the files the system reads: the game's files (loose in
   /// the game folder or inside accepted zip/gog archives there), the files
   /// of the gxdata folder (loose or in gxdata??.zip archives) and names with
   /// the placeholders "%gxdata%" and "%uw-path%". Also detects which game a
   /// folder holds.
   ///
   /// Lookups are case-insensitive: names are lowercased and mapped to the
   /// real paths found when the game folder was scanned. Paths use "/".
   class ResourceManager
   {
   public:
      /// The messages of a scan of the game folder (the archives it could not
      /// open or rejected, each a line) go to the sink as the scan finds
      /// them, and are kept for RepeatScanMessages; an empty sink only keeps
      /// them.
      explicit ResourceManager(const Settings& settings, TraceSink scanMessages = {});

      /// takes settingUnderworldPath again and scans that folder
      void Init(const Settings& settings);

      /// detects the first game, its demo or the second game and records it
      /// in the settings; false when none is found (settings unchanged)
      bool DetectGame(Settings& settings);

      /// whether a zip archive of the scan or a regular file in the first or
      /// second game's folder has the file; a file that would lie in a
      /// folder the scan listed is known to it, without a look at the disk
      bool IsFileAvailable(const std::string& relativeName) const;

      /// the path of a loose file in the game folder with the case the folder
      /// has it in; the path as given (game folder + name) when the folder
      /// holds no such file. Archives are not searched.
      std::string GetGameFilePath(const std::string& relativeName) const;

      /// the zip archive that serves a file of the game in use, or the empty
      /// text when none does (the file then lies loose in the game folder)
      std::string GetZipArchiveOf(const std::string& relativeName) const;

      /// folder choice 0: the game in use (archives first), 1: uw1 path,
      /// 2: uw2 path. Never an empty handle: throws FileSystemException
      /// "couldn't find uw game file" naming the path when no archive and no
      /// folder has the file, "couldn't open zip member NAME of PATH
      /// (reason)" naming the archive when the archive that has it can't
      /// deliver it, and "couldn't open file (reason)" for a loose file that
      /// the system won't open.
      SDL_RWopsPtr GetResourceFile(unsigned int folderChoice, const std::string& relativeName);

      /// the bytes of a zip member of the game in use (folder choice 0) as
      /// GetResourceFile opens it; throws Base::Exception naming the file
      /// and the archive when the member cannot be read whole
      std::vector<Uint8> ReadZipMember(const std::string& relativeName);

      /// a loose file wins over gxdata??.zip archives, a higher-numbered
      /// archive over a lower one; an empty handle when nothing has it, and
      /// FileSystemException as from GetResourceFile when the file or archive
      /// that has it can't deliver it. The archives are the installation's own:
      /// they and their members are listed at the first request and not
      /// again while the manager lives; one that can't be listed serves
      /// nothing.
      SDL_RWopsPtr GetGxdataFile(const std::string& relativeName);

      SDL_RWopsPtr GetResourceFileWithPlaceholders(const std::string& name);

      void ReplacePlaceholders(std::string& text) const;

      /// hands the messages of the last scan of the game folder (the
      /// archives it could not open or rejected) to the sink again, as a new
      /// scan of an unchanged folder would give them. A copy of a manager
      /// serves like a new one over the same settings without reading the
      /// folder again.
      void RepeatScanMessages(const TraceSink& sink) const;

   private:
      /// where a member of an accepted archive lives
      struct ZipMemberLocation
      {
         std::string archivePath;
         std::string memberName; ///< as stored in the archive
      };

      using ZipMemberMap = std::map<std::string, ZipMemberLocation>;

      void ScanGameFolder();
      void AddZipArchive(const std::string& archivePath);
      /// keeps a message of the scan and hands it to the scan's sink
      void ReportScanMessage(const std::string& message);
      /// the reason an archive with these members is rejected, or the empty text
      static std::string CheckAcceptance(const ZipMemberMap& members);

      /// the real path of a file found by the scan, else the path unchanged
      std::string FixCase(const std::string& path) const;
      bool RegularFileExists(const std::string& path) const;
      /// true when the scan listed the folder where the path would leave what
      /// it saw, and saw nothing there of the name the path goes on with
      bool ScanRulesOut(std::string_view key) const;

      /// a gxdata??.zip archive and the names of its members, as stored
      struct GxdataArchive
      {
         std::string path;
         std::set<std::string> memberNames;
      };

      /// the gxdata??.zip archives that could be listed, highest-numbered first
      const std::vector<GxdataArchive>& GxdataArchives();

      std::string m_gxdataPath;
      std::optional<std::vector<GxdataArchive>> m_gxdataArchives;
      std::string m_uwPath;
      std::string m_uw1Path;
      std::string m_uw2Path;

      /// lowercased full path -> real full path of every file below m_uwPath
      std::map<std::string, std::string> m_fileNameMap;
      /// the lookup keys of the folders the scan listed, and of the entries it
      /// saw there but didn't look into (links to folders, devices)
      std::set<std::string, std::less<>> m_listedFolderKeys;
      std::set<std::string, std::less<>> m_unlistedEntryKeys;

      /// lowercased member name -> archive and stored name
      ZipMemberMap m_zipMemberMap;

      /// what the last scan reported, in its order
      std::vector<std::string> m_scanMessages;
      TraceSink m_scanMessageSink;
   };

} // namespace Base
