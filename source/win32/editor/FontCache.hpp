#pragma once
// The editor's fonts: one font per face, size and weight, made when first
// asked for and kept until the styles change. Styles that share a font
// share its handle.

#include "toolkit/Gdi.hpp"

#include <map>
#include <string>
#include <tuple>

namespace Editor
{
   class FontCache
   {
   public:
      // the font of the face (in the system code page) and size in points
      HFONT Get(const std::string& face, int points, bool bold);
      // deletes every font and takes the resolution of the fonts to come;
      // handles given out before are invalid after
      void Clear(int pixelsPerInch)
      {
         m_fonts.clear();
         m_pixelsPerInch = pixelsPerInch;
      }

   private:
      int m_pixelsPerInch = 96;
      using Key = std::tuple<std::string, int, bool>;
      std::map<Key, Toolkit::GdiObject<HFONT>> m_fonts;
   };
}
