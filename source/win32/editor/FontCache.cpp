/*
 * Looks fonts up by face, size and weight, creating each with CreateFontW on its first request and
 * keeping it in the map for later calls.
 */
#include "FontCache.hpp"

#include "CodePageText.hpp"

namespace Editor
{
   HFONT FontCache::Get(const std::string& face, int points, bool bold)
   {
      const Key key(face, points, bold);
      auto found = m_fonts.find(key);
      if (found != m_fonts.end())
         return found->second.Get();
      // A negative height asks GDI for the character height rather than the cell height; 12 points
      // at 96 pixels per inch gives -16.
      const int height = -::MulDiv(points, m_pixelsPerInch, 72);
      const std::wstring wideFace = BytesToWide(0, face);
      HFONT font = ::CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, wideFace.c_str());
      m_fonts.emplace(key, Toolkit::GdiObject<HFONT>(font));
      return font;
   }
}
