#pragma once
// The command strip: a row of tabs with groups of large command buttons, an
// application menu, quick access buttons and a help button along the top of
// a frame. Labels come from string resources, tool tips from the string of
// the command's id ("description\nshort name"), large images from the bitmap
// resource of the command's id. A click sends the command to the target
// window as WM_COMMAND; disabled commands do nothing.

#include "CommandStripLayout.hpp"
#include "Gdi.hpp"
#include "Window.hpp"

#include <commctrl.h>
#include <map>
#include <string>
#include <vector>

namespace Toolkit
{
   class CommandStrip : public Window
   {
   public:
      CommandStrip() = default;
      ~CommandStrip() override;

      // labelIds maps each command to its label string; target gets the commands
      HWND Create(HWND parent, HWND target, const StripContent& content, const std::map<UINT, UINT>& labelIds);

      void SetEnabled(UINT command, bool enabled);
      void SetChecked(UINT command, bool checked);
      bool IsEnabled(UINT command) const;
      bool IsChecked(UINT command) const;

      void SelectTab(std::size_t tab);
      std::size_t GetSelectedTab() const { return m_selectedTab; }

      std::wstring GetLabel(UINT command) const;
      std::wstring GetToolTip(UINT command) const;
      std::wstring GetTitle(UINT titleId) const;
      bool HasImage(UINT command) const;

      // the parts as laid out now (tabs, buttons of the selected tab, ...)
      const std::vector<StripPart>& GetParts() const { return m_parts; }
      // the rectangle of a part; false when it is not shown
      bool FindPart(StripPartKind kind, UINT value, RECT& rect) const;

      // the application menu as a popup menu with the current states; the
      // caller destroys it
      HMENU BuildAppMenu() const;

      static int GetHeight() { return c_stripHeight; }

   protected:
      LRESULT OnSize(UINT type, int width, int height) override;
      LRESULT OnEraseBackground(HDC dc) override;
      LRESULT OnPaint() override;
      LRESULT OnLButtonDown(POINT point, UINT keys) override;
      LRESULT OnLButtonDoubleClick(POINT point, UINT keys) override;
      LRESULT OnMouseMove(POINT point, UINT keys) override;
      LRESULT OnMouseLeave() override;
      LRESULT OnNotify(NMHDR& header) override;
      LRESULT OnDestroy() override;

   private:
      struct Images
      {
         Bitmap normal;
         Bitmap disabled;
      };

      void Layout();
      void Paint(HDC dc);
      void PaintButton(HDC dc, const StripPart& part, bool large);
      void OnClick(POINT point);
      void ShowAppMenu(const RECT& anchor);
      void SendCommand(UINT command);
      void RebuildToolTips();
      const Images* ImagesOf(UINT command) const;

      HWND m_target = nullptr;
      StripContent m_content;
      std::map<UINT, UINT> m_labelIds;
      std::map<UINT, bool> m_disabled;
      std::map<UINT, bool> m_checked;
      std::map<UINT, Images> m_images;
      std::vector<StripPart> m_parts;
      std::size_t m_selectedTab = 0;
      int m_hotPart = -1;
      bool m_trackingMouse = false;
      HWND m_toolTip = nullptr;
      Font m_font;
      std::wstring m_tipText;
   };
}
