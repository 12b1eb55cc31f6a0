#include "base/ResourceManager.hpp"
#include "base/Assert.hpp"
#include "base/Exception.hpp"
#include "base/FileSystem.hpp"
#include "base/Settings.hpp"
#include "base/StringFunctions.hpp"
#include "base/ZipRWops.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace Base
{
   namespace
   {
      const char* const c_placeholderGxdata = "%gxdata%";
      const char* const c_placeholderUwPath = "%uw-path%";

      /// Keys have "/" separators: a backslash written by a user, by the
      /// game's own names or by Windows becomes one, and the name is lowercased. A
      /// run of separators counts as one, so that a game folder given with a
      /// trailing separator (to which the tools append their own) still finds
      /// its files.
      std::string MakeLookupKey(const std::string& path)
      {
         std::string key;
         key.reserve(path.size());
         for (char ch : path)
         {
            if (ch == '\\')
               ch = '/';
            if (ch == '/' && !key.empty() && key.back() == '/')
               continue;
            key += ch;
         }
         String::Lowercase(key);
         return key;
      }

      /// the key of a folder: without a trailing "/", unless it is the root
      std::string FolderKey(const std::string& folder)
      {
         std::string key = MakeLookupKey(folder);
         if (key.size() > 1 && key.back() == '/')
            key.pop_back();
         return key;
      }

      /// whether a "." or ".." is among the parts of a key's path: the system
      /// resolves them, so that the path can reach an entry it doesn't name
      bool HasDotPart(std::string_view path)
      {
         size_t start = 0;
         while (start <= path.size())
         {
            size_t end = std::min(path.find('/', start), path.size());
            std::string_view part = path.substr(start, end - start);
            if (part == "." || part == "..")
               return true;
            start = end + 1;
         }
         return false;
      }

      /// the rest of a name after its placeholder, without one leading "/"
      std::string RestAfterPlaceholder(const std::string& name, const std::string& placeholder)
      {
         std::string rest = name.substr(placeholder.size());
         if (!rest.empty() && (rest[0] == '/' || rest[0] == '\\'))
            rest.erase(0, 1);
         return rest;
      }

      bool HasAll(const std::map<std::string, std::string>& names, std::initializer_list<const char*> wanted)
      {
         for (const char* name : wanted)
            if (names.find(name) == names.end())
               return false;
         return true;
      }

      /// a file that was found; one that the system won't open throws its reason
      SDL_RWopsPtr OpenReadStream(const std::string& path)
      {
         SDL_RWopsPtr stream = MakeRWopsPtr(SDL_RWFromFile(path.c_str(), "rb"));
         if (stream == nullptr)
            throw FileSystemException("couldn't open file", std::strerror(errno), path, errno);
         return stream;
      }
   }

   ResourceManager::ResourceManager(const Settings& settings, TraceSink scanMessages)
      : m_gxdataPath(settings.GetString(settingGxdataPath)),
      m_uwPath(settings.GetString(settingUnderworldPath)),
      m_uw1Path(settings.GetString(settingUw1Path)),
      m_uw2Path(settings.GetString(settingUw2Path)),
      m_scanMessageSink(std::move(scanMessages))
   {
      GxAssert(!m_gxdataPath.empty());

      if (!m_uwPath.empty())
         ScanGameFolder();
   }

   void ResourceManager::Init(const Settings& settings)
   {
      m_uwPath = settings.GetString(settingUnderworldPath);
      if (!m_uwPath.empty())
         ScanGameFolder();
   }

   void ResourceManager::ScanGameFolder()
   {
      m_fileNameMap.clear();
      m_listedFolderKeys.clear();
      m_unlistedEntryKeys.clear();
      m_zipMemberMap.clear();
      m_scanMessages.clear();

      // one listing gives the files below the folder, the folder's own, and
      // what the scan knows of the folders it listed
      std::vector<std::string> fileList;
      FileSystem::ListingRecord record;
      FileSystem::FindFiles(m_uwPath + "*.*", fileList, true, &record);
      for (const std::string& path : fileList)
         m_fileNameMap.emplace(MakeLookupKey(path), path); // the first entry wins
      for (const std::string& folder : record.listedFolders)
         m_listedFolderKeys.insert(FolderKey(folder));
      for (const std::string& entry : record.unlistedEntries)
         m_unlistedEntryKeys.insert(MakeLookupKey(entry));
      const std::vector<std::string>& folderFiles = record.folderFiles;

      // zip archives before gog archives; each kind in the order of their names,
      // so that the archive that serves a member doesn't depend on the folder's
      // listing order
      for (const char* mask : { "*.zip", "*.gog" })
      {
         std::vector<std::string> archiveList;
         for (const std::string& path : folderFiles)
         {
            size_t separator = path.find_last_of("/\\");
            if (FileSystem::MatchWildcard(separator == std::string::npos ? path : path.substr(separator + 1), mask))
               archiveList.push_back(path);
         }
         std::sort(archiveList.begin(), archiveList.end());
         for (const std::string& archivePath : archiveList)
            AddZipArchive(archivePath);
      }
   }

   void ResourceManager::AddZipArchive(const std::string& archivePath)
   {
      std::vector<std::string> memberNames;
      try
      {
         memberNames = ListZipMembers(archivePath);
      }
      catch (const FileSystemException& failure)
      {
         // the scan goes on: another archive or the loose files may serve
         ReportScanMessage(std::string(failure.what()) + "\n");
         return;
      }

      ZipMemberMap members;
      for (const std::string& memberName : memberNames)
      {
         // names that would reach outside the game folder are never offered
         if (memberName.empty() || memberName[0] == '/' || memberName.find("..") != std::string::npos)
            continue;

         std::string key = memberName;
         String::Lowercase(key);
         members.emplace(key, ZipMemberLocation{ archivePath, memberName });
      }

      std::string reason = CheckAcceptance(members);
      if (!reason.empty())
      {
         ReportScanMessage(String::Format("zip archive \"%s\" rejected: %s\n", archivePath.c_str(), reason.c_str()));
         return;
      }

      // members that an earlier archive already offers stay with that archive
      m_zipMemberMap.insert(members.begin(), members.end());
   }

   void ResourceManager::ReportScanMessage(const std::string& message)
   {
      m_scanMessages.push_back(message);
      if (m_scanMessageSink)
         m_scanMessageSink(message);
   }

   std::string ResourceManager::CheckAcceptance(const ZipMemberMap& members)
   {
      std::map<std::string, std::string> names;
      for (const auto& entry : members)
         names.emplace(entry.first, entry.second.memberName);

      if (HasAll(names, { "uwdemo.exe", "data/level13.st" }) ||
         HasAll(names, { "uw.exe", "data/lev.ark" }) ||
         HasAll(names, { "uw2.exe", "data/sdc.ark" }) ||
         HasAll(names, { "uw/uw.exe", "uw/data/lev.ark", "uw2/uw2.exe", "uw2/data/sdc.ark" }))
         return std::string();

      if (names.size() == 1 && HasAll(names, { "uw_demo.exe" }))
         return "zip archive only contains the uw_demo.exe self extracting archive for uw_demo; "
            "please extract it with dosbox first";

      if (HasAll(names, { "uw_demo.exe" }) && !HasAll(names, { "data/level13.st" }))
         return "zip archive is a corrupt uw_demo zip archive that is missing its subfolder files; "
            "please use a valid zip archive";

      if (HasAll(names, { "uw.lzh", "cnv.lzh" }))
         return "zip archive contains the installation files for uw1, not the extracted game files itself";

      if (HasAll(names, { "base0001.lzh" }))
         return "zip archive contains the installation files for uw2, not the extracted game files itself";

      return "zip archive doesn't contain uw_demo, uw1 or uw2 game files";
   }

   std::string ResourceManager::FixCase(const std::string& path) const
   {
      auto iter = m_fileNameMap.find(MakeLookupKey(path));
      if (iter != m_fileNameMap.end())
         return iter->second;

      // not found by the scan: the path as given, with this platform's separator
      const char otherSeparator = FileSystem::c_folderSeparator == '/' ? '\\' : '/';
      std::string unchanged = path;
      std::replace(unchanged.begin(), unchanged.end(), otherSeparator, FileSystem::c_folderSeparator);
      return unchanged;
   }

   std::string ResourceManager::GetGameFilePath(const std::string& relativeName) const
   {
      return FixCase(m_uwPath + relativeName);
   }

   bool ResourceManager::RegularFileExists(const std::string& path) const
   {
      std::string key = MakeLookupKey(path);
      auto found = m_fileNameMap.find(key);
      if (found != m_fileNameMap.end())
         return FileSystem::FileExists(found->second);

      // a file the scan didn't find is looked for on the disk only where the
      // scan couldn't see: detection asks for a dozen files that most
      // folders don't have
      return !ScanRulesOut(key) && FileSystem::FileExists(FixCase(path));
   }

   bool ResourceManager::ScanRulesOut(std::string_view key) const
   {
      // from the path's own folder up: the first folder that was listed
      // decides by the entry the path goes on with there
      for (size_t end = key.size(); end > 0;)
      {
         size_t separator = key.rfind('/', end - 1);
         if (separator == std::string_view::npos)
            return false;
         std::string_view folder = separator == 0 ? key.substr(0, 1) : key.substr(0, separator);
         if (m_listedFolderKeys.find(folder) != m_listedFolderKeys.end())
            return !HasDotPart(key.substr(separator + 1)) &&
               m_unlistedEntryKeys.find(key.substr(0, end)) == m_unlistedEntryKeys.end();
         end = separator;
      }
      return false;
   }

   bool ResourceManager::DetectGame(Settings& settings)
   {
      auto anyAvailable = [this](std::initializer_list<const char*> names)
      {
         return std::any_of(names.begin(), names.end(),
            [this](const char* name) { return IsFileAvailable(name); });
      };
      auto allAvailable = [this](std::initializer_list<const char*> names)
      {
         return std::all_of(names.begin(), names.end(),
            [this](const char* name) { return IsFileAvailable(name); });
      };

      if (anyAvailable({ "data/cnv.ark", "data/strings.pak", "data/pals.dat", "data/allpals.dat" }))
      {
         bool isFirstGame = IsFileAvailable("uw.exe");
         bool isDemo = !isFirstGame &&
            allAvailable({ "uwdemo.exe", "data/level13.st", "data/level13.anx", "data/level13.txm" });

         if (isFirstGame || isDemo)
         {
            settings.SetGameType(gameUw1);
            settings.SetValue(settingGamePrefix, isFirstGame ? "uw1" : "uw_demo");
            settings.SetValue(settingUw1IsUwdemo, isDemo);
            return true;
         }
      }

      if (anyAvailable({ "data/scd.ark", "data/strings.pak", "data/pals.dat", "data/allpals.dat",
         "uw2.exe", "data/t64.tr" }))
      {
         settings.SetGameType(gameUw2);
         settings.SetValue(settingGamePrefix, "uw2");
         return true;
      }

      return false;
   }

   bool ResourceManager::IsFileAvailable(const std::string& relativeName) const
   {
      if (m_zipMemberMap.find(MakeLookupKey(relativeName)) != m_zipMemberMap.end())
         return true;

      // one look suffices where both games share a folder
      return RegularFileExists(m_uw1Path + relativeName) ||
         (m_uw2Path != m_uw1Path && RegularFileExists(m_uw2Path + relativeName));
   }

   std::string ResourceManager::GetZipArchiveOf(const std::string& relativeName) const
   {
      auto iter = m_zipMemberMap.find(MakeLookupKey(relativeName));
      return iter == m_zipMemberMap.end() ? std::string() : iter->second.archivePath;
   }

   std::vector<Uint8> ResourceManager::ReadZipMember(const std::string& relativeName)
   {
      File file(GetResourceFile(0, relativeName));
      std::vector<Uint8> bytes(static_cast<size_t>(std::max(0L, file.FileLength())));
      if (file.ReadBuffer(bytes.data(), bytes.size()) != bytes.size())
         throw Exception(m_uwPath + relativeName + ": cannot be read whole from " + GetZipArchiveOf(relativeName));
      return bytes;
   }

   SDL_RWopsPtr ResourceManager::GetResourceFile(unsigned int folderChoice, const std::string& relativeName)
   {
      std::string prefix;
      switch (folderChoice)
      {
      case 0:
      {
         auto iter = m_zipMemberMap.find(MakeLookupKey(relativeName));
         if (iter != m_zipMemberMap.end())
            return OpenZipMember(iter->second.archivePath, iter->second.memberName);

         prefix = m_uwPath;
         break;
      }
      case 1: prefix = m_uw1Path; break;
      case 2: prefix = m_uw2Path; break;
      default: break;
      }

      std::string fullPath = FixCase(prefix + relativeName);
      if (!FileSystem::FileExists(fullPath))
         throw FileSystemException("couldn't find uw game file", fullPath, 2);

      return OpenReadStream(fullPath);
   }

   SDL_RWopsPtr ResourceManager::GetGxdataFile(const std::string& relativeName)
   {
      GxAssert(!m_gxdataPath.empty());

      std::string fullPath = m_gxdataPath + relativeName;
      std::replace(fullPath.begin(), fullPath.end(), '\\', '/');
      if (FileSystem::FileExists(fullPath))
         return OpenReadStream(fullPath);

      for (const GxdataArchive& archive : GxdataArchives())
      {
         if (archive.memberNames.count(relativeName) != 0)
            return OpenZipMember(archive.path, relativeName);
      }

      return SDL_RWopsPtr();
   }

   const std::vector<ResourceManager::GxdataArchive>& ResourceManager::GxdataArchives()
   {
      if (!m_gxdataArchives)
      {
         std::vector<std::string> paths;
         if (FileSystem::FolderExists(m_gxdataPath))
            FileSystem::FindFiles(m_gxdataPath + "gxdata??.zip", paths, false);
         // the highest-numbered archive overrides the ones before it
         std::sort(paths.rbegin(), paths.rend());

         std::vector<GxdataArchive> archives;
         for (const std::string& path : paths)
         {
            try
            {
               std::vector<std::string> names = ListZipMembers(path);
               archives.push_back({ path, std::set<std::string>(names.begin(), names.end()) });
            }
            catch (const FileSystemException&)
            {
               // a damaged archive of the installation serves nothing, and
               // the archives below it serve on
            }
         }
         m_gxdataArchives = std::move(archives);
      }
      return *m_gxdataArchives;
   }

   SDL_RWopsPtr ResourceManager::GetResourceFileWithPlaceholders(const std::string& name)
   {
      if (name.starts_with(c_placeholderGxdata))
         return GetGxdataFile(RestAfterPlaceholder(name, c_placeholderGxdata));

      if (name.starts_with(c_placeholderUwPath))
         return GetResourceFile(0, RestAfterPlaceholder(name, c_placeholderUwPath));

      std::string fullPath = FixCase(name);
      if (!FileSystem::FileExists(fullPath))
         throw FileSystemException("couldn't find file for filename with placeholders", name, 2);

      return OpenReadStream(fullPath);
   }

   void ResourceManager::RepeatScanMessages(const TraceSink& sink) const
   {
      if (!sink)
         return;
      for (const std::string& message : m_scanMessages)
         sink(message);
   }

   void ResourceManager::ReplacePlaceholders(std::string& text) const
   {
      String::Replace(text, c_placeholderGxdata, m_gxdataPath);
      String::Replace(text, c_placeholderUwPath, m_uwPath);
   }

} // namespace Base
