#pragma once

#include <string>
#include <vector>

namespace GameKit
{
   /// Builds zip archives, as game folders packed into a zip (makegame) and
   /// the archives of the tests: add members by name and bytes, then write
   /// the archive to a path (or take its bytes).
   ///
   ///    ZipWriter zip;
   ///    zip.AddMember("uw.exe", "MZ");
   ///    zip.AddMember("data/cnv.ark", bytes, ZipWriter::methodDeflated);
   ///    zip.WriteTo(folder + "/game.zip");
   class ZipWriter
   {
   public:
      enum Method
      {
         methodStored = 0,
         methodDeflated = 8,
      };

      void AddMember(const std::string& name, const std::vector<unsigned char>& bytes,
         Method method = methodStored);
      void AddMember(const std::string& name, const std::string& text, Method method = methodStored);

      size_t MemberCount() const { return m_members.size(); }

      /// makes the directory of the last member added claim another
      /// uncompressed size than its data has, as a damaged or crafted archive does
      void ClaimSize(unsigned long uncompressedSize);

      /// the complete archive
      std::vector<unsigned char> Build() const;

      /// writes the archive, creating missing parent folders; false on failure
      bool WriteTo(const std::string& path) const;

   private:
      struct Member
      {
         std::string name;
         Method method;
         unsigned long crc;
         size_t uncompressedSize;
         std::vector<unsigned char> data; ///< as stored in the archive
      };

      static void PutSharedFields(std::vector<unsigned char>& out, const Member& member);

      std::vector<Member> m_members;
   };

} // namespace GameKit
