#pragma once

#include <SDL_stdinc.h>

#include <optional>
#include <string>
#include <vector>

namespace GameKit
{
   /// Builds the bytes of one conversation member of the conversation archive
   /// from its header fields, its import list and its code words. The raw
   /// overrides write deliberately inconsistent members for tests of bad data.
   class ConvWriter
   {
   public:
      /// import kind words
      static const Uint16 c_kindGlobal = 0x010F;
      static const Uint16 c_kindFunction = 0x0111;

      /// data type words
      static const Uint16 c_typeVoid = 0x0000;
      static const Uint16 c_typeInt = 0x0129;
      static const Uint16 c_typeString = 0x012B;

      /// one import record
      struct Import
      {
         std::string name;
         Uint16 id = 0;
         Uint16 kind = c_kindFunction;
         Uint16 dataType = c_typeVoid;
         Uint16 unknown = 0; ///< the word between id and kind
      };

      /// format word; the game's conversations all carry 0x0828
      Uint32 m_formatWord = 0x0828;
      Uint16 m_unknown1 = 0;
      Uint16 m_unknown2 = 0;
      Uint16 m_stringBlock = 0;
      Uint16 m_globalsReserved = 0;
      std::vector<Import> m_imports;
      std::vector<Uint16> m_code;
      /// bytes after the code words (the loader never reads them)
      std::vector<Uint8> m_tail;

      /// written instead of the code word count when set
      std::optional<Uint16> m_codeSizeOverride;
      /// written instead of the import count when set
      std::optional<Uint16> m_importCountOverride;

      void AddFunction(const std::string& name, Uint16 id, Uint16 dataType);
      void AddGlobal(const std::string& name, Uint16 id, Uint16 dataType);

      /// the member bytes
      std::vector<Uint8> Build() const;
   };

} // namespace GameKit
