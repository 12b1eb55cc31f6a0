#include "base/ConfigFile.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"
#include "base/FileReplacement.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>

namespace Base
{
   namespace
   {
      /// One line of a configuration file, taken apart.
      struct ParsedLine
      {
         bool isComment = false;       ///< empty, "#..." or ";..." line
         std::string text;             ///< the line without its leading white space
         std::string trailingComment;  ///< from the "#" to the end, or empty
         std::string settingPart;      ///< trimmed, tabs as spaces
         bool hasSetting = false;
         std::string name;
         std::string value;
      };

      ParsedLine ParseLine(const std::string& line)
      {
         ParsedLine parsed;
         parsed.text = line;
         String::TrimStart(parsed.text);

         if (parsed.text.empty() || parsed.text[0] == '#' || parsed.text[0] == ';')
         {
            parsed.isComment = true;
            return parsed;
         }

         parsed.settingPart = parsed.text;
         size_t commentPos = parsed.settingPart.find('#');
         if (commentPos != std::string::npos)
         {
            parsed.trailingComment = parsed.settingPart.substr(commentPos);
            parsed.settingPart.erase(commentPos);
         }

         String::TrimEnd(parsed.settingPart);
         std::replace(parsed.settingPart.begin(), parsed.settingPart.end(), '\t', ' ');

         size_t spacePos = parsed.settingPart.find(' ');
         if (spacePos != std::string::npos)
         {
            parsed.hasSetting = true;
            parsed.name = parsed.settingPart.substr(0, spacePos);
            parsed.value = parsed.settingPart.substr(spacePos + 1);
            String::TrimStart(parsed.value);
         }
         return parsed;
      }
   }

   void ConfigFile::Load(const std::string& filename)
   {
      File file(filename, modeRead);
      if (!file.IsOpen())
         throw FileSystemException("could not open config file", filename, 2);

      Load(file);
   }

   void ConfigFile::Load(File& file)
   {
      for (const std::string& line : ReadAllLines(file))
      {
         ParsedLine parsed = ParseLine(line);
         if (parsed.hasSetting)
            m_values[parsed.name] = parsed.value;
      }
   }

   void ConfigFile::Rewrite(const std::string& oldFilename, const std::string& newFilename) const
   {
      std::vector<std::string> lines;
      {
         File oldFile(oldFilename, modeRead);
         if (!oldFile.IsOpen())
            throw FileSystemException("could not open config file", oldFilename, 2);

         // the old file is read completely before the new one is written, so
         // that rewriting a file onto itself doesn't lose it
         lines = ReadAllLines(oldFile);
      }

      // a crash or a full disk while the file is written leaves the old file
      std::string text = RewrittenText(lines);
      FileSystem::FileReplacement newFile(newFilename, newFilename + c_newSuffix);
      if (!newFile.Write(text.data(), text.size()) || !newFile.MoveIntoPlace())
         throw FileSystemException("could not rewrite config file: " + newFile.FailureReason(), newFile.FailedFile(),
            static_cast<int>(newFile.ErrorCode()));
   }

   void ConfigFile::Rewrite(File& oldFile, File& newFile) const
   {
      // a stream that takes less than the whole text (a full memory block)
      // would leave a file cut off mid-line that reads back other values
      std::string text = RewrittenText(ReadAllLines(oldFile));
      size_t written = newFile.WriteBuffer(reinterpret_cast<const Uint8*>(text.data()), text.size());
      if (written != text.size())
         throw FileSystemException("could not rewrite config file: the stream took " + std::to_string(written) +
            " of " + std::to_string(text.size()) + " bytes", "", 0);
   }

   std::vector<std::string> ConfigFile::ReadAllLines(File& file)
   {
      std::vector<std::string> lines;
      long length = file.FileLength();
      while (file.Tell() < length)
      {
         long before = file.Tell();
         std::string line;
         file.ReadLine(line);
         lines.push_back(line);

         // a stream whose position doesn't move would loop forever
         if (file.Tell() <= before)
            break;
      }
      return lines;
   }

   std::string ConfigFile::RewrittenText(const std::vector<std::string>& lines) const
   {
      std::string text;
      auto writeLine = [&text](const std::string& line) { text += line + "\r\n"; };
      for (const std::string& line : lines)
      {
         ParsedLine parsed = ParseLine(line);
         if (parsed.isComment)
         {
            writeLine(parsed.text);
            continue;
         }

         if (!parsed.trailingComment.empty())
            writeLine(parsed.trailingComment);

         if (!parsed.hasSetting)
         {
            writeLine(parsed.settingPart);
            continue;
         }

         auto iter = m_values.find(parsed.name);
         writeLine(parsed.name + " " + (iter != m_values.end() ? iter->second : parsed.value));
      }
      return text;
   }

} // namespace Base
