#pragma once

#include <map>
#include <string>
#include <vector>

namespace Base
{
   class File;

   /// Reads the text configuration file grottix.cfg into a name-value map and
   /// rewrites such a file with new values, keeping comments and layout.
   ///
   /// A line is, after its leading white space: empty or starting with "#"
   /// or ";" (a comment), or a setting "name value" where a "#" starts a
   /// trailing comment and tabs count as spaces. A line without a space holds
   /// no setting.
   class ConfigFile
   {
   public:
      using ValueMap = std::map<std::string, std::string>;

      /// throws FileSystemException "could not open config file"
      void Load(const std::string& filename);
      void Load(File& file);

      /// copies the old file into the new one line by line, with the map's
      /// values; the new file (which may be the old one) is replaced whole,
      /// through NEWFILE.grottix-new flushed to the disk. Throws
      /// FileSystemException "could not open config file" (old file) or
      /// "could not rewrite config file: cannot write (reason)" and the like,
      /// with the file the failure met and the system's error code.
      void Rewrite(const std::string& oldFilename, const std::string& newFilename) const;
      /// the same between streams; throws FileSystemException "could not
      /// rewrite config file: the stream took N of M bytes" when the new
      /// stream takes less than the whole text
      void Rewrite(File& oldFile, File& newFile) const;

      ValueMap& GetValueMap() { return m_values; }
      const ValueMap& GetValueMap() const { return m_values; }

   private:
      static std::vector<std::string> ReadAllLines(File& file);
      /// the lines with the map's values, each ended by "\r\n"
      std::string RewrittenText(const std::vector<std::string>& lines) const;

      static constexpr const char* c_newSuffix = ".grottix-new";

      ValueMap m_values;
   };

} // namespace Base
