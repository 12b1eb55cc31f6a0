/*
 * Draws and runs the command strip window. Create copies the content, the label map and the
 * target, loads each command's bitmap once with a greyed copy, creates the strip and its tool tip
 * control, and lays it out. Layout hands text measuring to LayoutStrip and stores the resulting
 * parts, which painting, hit testing, hot tracking and tool tips all read, so it must run again
 * whenever the width or the selected tab changes. Enabled and checked states live in maps that
 * default to enabled and unchecked, and changing them only triggers a repaint. Clicks become
 * WM_COMMAND messages posted to the target, and the application menu is rebuilt from the current
 * states each time it opens.
 */
#include "CommandStrip.hpp"
#include "Gdi.hpp"
#include "AppModule.hpp"

#include <algorithm>

namespace Toolkit
{
   namespace
   {
      const wchar_t* const c_className = L"ToolkitCommandStrip";

      // Colours of the painted parts: c_background fills the tab row and c_panel the area below
      // it.
      const COLORREF c_background = RGB(245, 246, 247);
      const COLORREF c_panel = RGB(252, 252, 252);
      const COLORREF c_border = RGB(200, 204, 210);
      const COLORREF c_hot = RGB(220, 232, 246);
      const COLORREF c_checked = RGB(196, 218, 242);
      const COLORREF c_appMenu = RGB(43, 87, 154);
      const COLORREF c_text = RGB(30, 30, 30);
      const COLORREF c_disabledText = RGB(160, 160, 160);
      // images mark their transparent pixels with magenta
      const COLORREF c_transparent = RGB(255, 0, 255);

      // Fills a rectangle by drawing empty opaque text, which paints the rectangle in the
      // background colour and needs no brush; that background colour stays set on the DC
      // afterwards.
      void FillSolid(HDC dc, const RECT& rect, COLORREF color)
      {
         ::SetBkColor(dc, color);
         ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
      }

      void FrameSolid(HDC dc, const RECT& rect, COLORREF color)
      {
         // the DC's own brush: no brush made per painted part
         ::SetDCBrushColor(dc, color);
         ::FrameRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
      }

      // a grey, lightened copy of a 24 bit image, keeping its transparent
      // pixels; empty for an image of another kind
      Bitmap MakeDisabledImage(HBITMAP source)
      {
         // Only a DIB section exposes its bits, and LoadImageW with LR_CREATEDIBSECTION in Create
         // yields one. Any other bitmap, or a depth other than 24 bits, gives an empty result, and
         // disabled buttons then use the normal image.
         DIBSECTION section = {};
         if (::GetObjectW(source, sizeof(section), &section) != sizeof(section) || section.dsBm.bmBits == nullptr ||
             section.dsBm.bmBitsPixel != 24)
            return Bitmap();

         // The copy gets the source's header, so it has the same size, depth and row stride, which
         // lets both buffers be indexed with the source's bmWidthBytes.
         BITMAPINFO info = {};
         info.bmiHeader = section.dsBmih;
         void* bits = nullptr;
         Bitmap copy(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
         if (!copy)
            return copy;

         auto from = static_cast<const BYTE*>(section.dsBm.bmBits);
         auto to = static_cast<BYTE*>(bits);
         std::size_t stride = static_cast<std::size_t>(section.dsBm.bmWidthBytes);
         for (int y = 0; y < section.dsBm.bmHeight; ++y)
         {
            for (int x = 0; x < section.dsBm.bmWidth; ++x)
            {
               const BYTE* in = from + y * stride + 3 * x;
               BYTE* out = to + y * stride + 3 * x;
               // Pixels are stored blue, green, red, but magenta has equal first and last bytes,
               // so the test holds in either order; without it the key colour would turn into grey
               // 213 and show.
               bool transparent = in[0] == 255 && in[1] == 0 && in[2] == 255;
               // Averages the channels, halves the result and lifts it into 128..255, so images
               // get paler: a pixel 30, 60, 90 gives 180 / 3 = 60, / 2 = 30, + 128 = 158.
               BYTE grey = static_cast<BYTE>((in[0] + in[1] + in[2]) / 3 / 2 + 128);
               out[0] = transparent ? 255 : grey;
               out[1] = transparent ? 0 : grey;
               out[2] = transparent ? 255 : grey;
            }
         }
         return copy;
      }
   }

   CommandStrip::~CommandStrip()
   {
      // OnDestroy normally destroys and clears the tool tip; this covers a strip object destroyed
      // while its tool tip still exists.
      if (m_toolTip != nullptr)
         ::DestroyWindow(m_toolTip);
   }

   HWND CommandStrip::Create(HWND parent, HWND target, const StripContent& content, const std::map<UINT, UINT>& labelIds)
   {
      if (!RegisterWindowClass(c_className, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr))
         return nullptr;

      // The content and label map are copied, so later changes to the caller's objects do not
      // reach the strip.
      m_target = target;
      m_content = content;
      m_labelIds = labelIds;

      NONCLIENTMETRICSW metrics = {};
      metrics.cbSize = sizeof(metrics);
      // When the system metrics cannot be read, m_font stays empty and Layout and Paint fall back
      // to the stock GUI font.
      if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
         m_font.Reset(::CreateFontIndirectW(&metrics.lfMessageFont));

      // every command the strip shows, with its images
      std::vector<UINT> commands = content.quickAccess;
      for (const StripTab& tab : content.tabs)
         for (const StripGroup& group : tab.groups)
            commands.insert(commands.end(), group.commands.begin(), group.commands.end());
      for (const StripMenuEntry& entry : content.appMenu)
      {
         commands.push_back(entry.command);
         commands.insert(commands.end(), entry.subCommands.begin(), entry.subCommands.end());
      }
      if (content.helpCommand != 0)
         commands.push_back(content.helpCommand);
      // A command shown in several places is loaded once. A failed load still stores an entry with
      // empty images, so HasImage reports false for it.
      for (UINT command : commands)
      {
         if (m_images.count(command) != 0)
            continue;
         Images images;
         // The bitmap resource shares the command's id; LR_CREATEDIBSECTION keeps its pixels
         // reachable for MakeDisabledImage.
         images.normal.Reset(static_cast<HBITMAP>(::LoadImageW(Module().GetInstance(), MAKEINTRESOURCEW(command),
            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
         if (images.normal)
            images.disabled = MakeDisabledImage(images.normal.Get());
         m_images[command] = std::move(images);
      }

      CreateArgs args;
      args.parent = parent;
      args.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
      // A placeholder width: the parent sizes the strip later and OnSize lays it out again; the
      // height is fixed.
      args.rect = { 0, 0, 100, c_stripHeight };
      HWND window = Window::Create(c_className, args);
      if (window == nullptr)
         return nullptr;

      // The tool tip is owned by the strip window, so it goes away with it.
      m_toolTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, Module().GetInstance(), nullptr);
      // Setting a maximum width makes the tool tip control break its text at line breaks, which
      // OnNotify uses to put the short name above the description.
      if (m_toolTip != nullptr)
         ::SendMessageW(m_toolTip, TTM_SETMAXTIPWIDTH, 0, 320);
      // Runs after the tool tip exists, so RebuildToolTips can register the buttons' regions.
      Layout();
      return window;
   }

   void CommandStrip::SetEnabled(UINT command, bool enabled)
   {
      // operator[] inserts an absent command as not disabled, so enabling an unknown command
      // changes nothing and returns early. States may be set before Create; the repaint happens
      // only once the window exists.
      if (m_disabled[command] == !enabled)
         return;
      m_disabled[command] = !enabled;
      if (IsWindow())
         ::InvalidateRect(m_hWnd, nullptr, FALSE);
   }

   void CommandStrip::SetChecked(UINT command, bool checked)
   {
      if (m_checked[command] == checked)
         return;
      m_checked[command] = checked;
      if (IsWindow())
         ::InvalidateRect(m_hWnd, nullptr, FALSE);
   }

   bool CommandStrip::IsEnabled(UINT command) const
   {
      auto found = m_disabled.find(command);
      // Commands never mentioned count as enabled; IsChecked defaults the other way, to unchecked.
      return found == m_disabled.end() || !found->second;
   }

   bool CommandStrip::IsChecked(UINT command) const
   {
      auto found = m_checked.find(command);
      return found != m_checked.end() && found->second;
   }

   void CommandStrip::SelectTab(std::size_t tab)
   {
      // An index past the tabs, or the current tab, is ignored. Otherwise the shown buttons
      // change, so the parts are laid out again before the repaint.
      if (tab >= m_content.tabs.size() || tab == m_selectedTab)
         return;
      m_selectedTab = tab;
      Layout();
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
   }

   std::wstring CommandStrip::GetLabel(UINT command) const
   {
      auto found = m_labelIds.find(command);
      // Empty when the command has no label id. The label is a separate string resource, while the
      // tool tip uses the string with the command's own id.
      return found == m_labelIds.end() ? std::wstring() : LoadString(found->second);
   }

   std::wstring CommandStrip::GetToolTip(UINT command) const
   {
      return LoadString(command);
   }

   std::wstring CommandStrip::GetTitle(UINT titleId) const
   {
      return LoadString(titleId);
   }

   bool CommandStrip::HasImage(UINT command) const
   {
      const Images* images = ImagesOf(command);
      return images != nullptr && images->normal;
   }

   bool CommandStrip::FindPart(StripPartKind kind, UINT value, RECT& rect) const
   {
      for (const StripPart& part : m_parts)
      {
         // Returns the first match. Buttons of unselected tabs are not in m_parts, so they report
         // false.
         if (part.kind == kind && part.value == value)
         {
            rect = part.rect;
            return true;
         }
      }
      return false;
   }

   HMENU CommandStrip::BuildAppMenu() const
   {
      HMENU menu = ::CreatePopupMenu();
      for (const StripMenuEntry& entry : m_content.appMenu)
      {
         std::wstring label = GetLabel(entry.command);
         // A split entry becomes a submenu of its sub-commands, titled with the entry's own label;
         // the entry's command supplies only that label and is not an item itself.
         if (entry.subCommands.empty())
         {
            ::AppendMenuW(menu, MF_STRING | (IsEnabled(entry.command) ? 0 : MF_GRAYED), entry.command, label.c_str());
            continue;
         }
         HMENU sub = ::CreatePopupMenu();
         for (UINT command : entry.subCommands)
            ::AppendMenuW(sub, MF_STRING | (IsEnabled(command) ? 0 : MF_GRAYED), command, GetLabel(command).c_str());
         ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), label.c_str());
      }
      return menu;
   }

   const CommandStrip::Images* CommandStrip::ImagesOf(UINT command) const
   {
      auto found = m_images.find(command);
      return found == m_images.end() ? nullptr : &found->second;
   }

   void CommandStrip::Layout()
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      ClientDC clientDC(m_hWnd);
      HDC dc = clientDC.Get();
      // Text is measured with the same font Paint selects, so the widths match what is drawn.
      SelectedObject font(dc, m_font ? m_font.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
      auto measure = [dc](const std::wstring& text) {
         SIZE size = {};
         ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
         return static_cast<int>(size.cx);
      };
      // on two lines a label breaks at the space nearest its middle
      auto measureLabel = [&](UINT command, bool compact) {
         std::wstring label = GetLabel(command);
         if (!compact)
            return measure(label);
         // Tries every space as the break and keeps the smallest width of the wider half; a label
         // without spaces keeps its one-line width. With halves of 40 and 55 pixels at one space
         // and 70 and 20 at another, the result is 55.
         int best = measure(label);
         for (std::size_t space = label.find(L' '); space != std::wstring::npos; space = label.find(L' ', space + 1))
            best = std::min(best, std::max(measure(label.substr(0, space)), measure(label.substr(space + 1))));
         return best;
      };
      // Uses the current client width. m_hotPart indexes the old list, so it is reset, and the
      // tool tip regions follow the new rectangles.
      m_parts = LayoutStrip(m_content, m_selectedTab, client.right, measureLabel,
         [&](UINT titleId) { return measure(LoadString(titleId)); });
      m_hotPart = -1;
      RebuildToolTips();
   }

   void CommandStrip::RebuildToolTips()
   {
      if (m_toolTip == nullptr)
         return;
      // Removes every registered tool by enumerating index 0 and deleting it, since the count
      // drops after each deletion; an enumeration failure stops the loop instead of repeating it
      // forever.
      while (::SendMessageW(m_toolTip, TTM_GETTOOLCOUNT, 0, 0) > 0)
      {
         TTTOOLINFOW tool = {};
         tool.cbSize = sizeof(tool);
         if (!::SendMessageW(m_toolTip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)))
            break;
         ::SendMessageW(m_toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
      }
      for (const StripPart& part : m_parts)
      {
         // Tabs, groups and the menu button get no tool tip. Each tool is keyed by its command, so
         // OnNotify can look up its text.
         if (part.kind != partButton && part.kind != partQuickAccess && part.kind != partHelp)
            continue;
         TTTOOLINFOW tool = {};
         tool.cbSize = sizeof(tool);
         tool.uFlags = TTF_SUBCLASS;
         tool.hwnd = m_hWnd;
         tool.uId = part.value;
         tool.rect = part.rect;
         // The text is requested through TTN_GETDISPINFOW each time the tip shows, and OnNotify
         // answers it.
         tool.lpszText = LPSTR_TEXTCALLBACKW;
         ::SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
      }
   }

   void CommandStrip::PaintButton(HDC dc, const StripPart& part, bool large)
   {
      bool enabled = IsEnabled(part.value);
      // The hot part is compared by address, because m_hotPart is an index into m_parts and part
      // refers into the same vector.
      bool hot = m_hotPart >= 0 && &m_parts[static_cast<std::size_t>(m_hotPart)] == &part;
      // A checked button keeps its checked fill whether or not it is hot; a disabled button gets
      // no hot highlight.
      if (IsChecked(part.value))
      {
         FillSolid(dc, part.rect, c_checked);
         FrameSolid(dc, part.rect, c_border);
      }
      else if (hot && enabled)
      {
         FillSolid(dc, part.rect, c_hot);
         FrameSolid(dc, part.rect, c_border);
      }

      const Images* images = ImagesOf(part.value);
      // The grey copy is used only for a disabled command that has one; otherwise the normal image
      // is drawn, or nothing when no bitmap loaded.
      HBITMAP image = images == nullptr ? nullptr
                                        : (enabled || !images->disabled ? images->normal.Get() : images->disabled.Get());
      int size = large ? c_stripImageSize : c_stripSmallImageSize;
      // Medium buttons put the small image at the left with the label beside it; the other styles
      // centre the image horizontally. For a large button from 6 to 62, the image starts at (6 +
      // 62 - 32) / 2 = 18.
      bool beside = part.kind == partButton && part.style == buttonMedium;
      int left = beside ? part.rect.left + 3 : (part.rect.left + part.rect.right - size) / 2;
      int top = large ? part.rect.top + 4 : (part.rect.top + part.rect.bottom - size) / 2;
      // Draws the bitmap scaled from its own size to the 32 or 16 pixel square, leaving out the
      // magenta key pixels.
      if (image != nullptr)
      {
         MemoryDC memory(dc);
         SelectedObject selected(memory.Get(), image);
         BITMAP bitmap = {};
         ::GetObjectW(image, sizeof(bitmap), &bitmap);
         ::TransparentBlt(dc, left, top, size, size, memory.Get(), 0, 0, bitmap.bmWidth, bitmap.bmHeight,
            c_transparent);
      }

      if (beside)
      {
         std::wstring label = GetLabel(part.value);
         RECT text = { left + size + 4, part.rect.top, part.rect.right, part.rect.bottom };
         ::SetTextColor(dc, enabled ? c_text : c_disabledText);
         ::DrawTextW(dc, label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      // Large labels go under the image and wrap at words, matching the two-line width LayoutStrip
      // may have measured; small-style and quick access buttons draw no label.
      if (large)
      {
         std::wstring label = GetLabel(part.value);
         RECT text = { part.rect.left + 1, top + size + 2, part.rect.right - 1, part.rect.bottom };
         ::SetTextColor(dc, enabled ? c_text : c_disabledText);
         ::DrawTextW(dc, label.c_str(), -1, &text, DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
      }
   }

   void CommandStrip::Paint(HDC dc)
   {
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      // The paint order matters: background, panel and border lines come first, so a selected tab
      // can paint over the tab row's bottom line.
      FillSolid(dc, client, c_background);
      RECT panel = { 0, c_stripTabRowHeight, client.right, client.bottom };
      FillSolid(dc, panel, c_panel);
      RECT line = { 0, client.bottom - 1, client.right, client.bottom };
      FillSolid(dc, line, c_border);
      line = { 0, c_stripTabRowHeight - 1, client.right, c_stripTabRowHeight };
      FillSolid(dc, line, c_border);

      SelectedObject font(dc, m_font ? m_font.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
      ::SetBkMode(dc, TRANSPARENT);
      // Null when the selected index has no tab; the group case checks for this before indexing.
      const std::vector<StripGroup>* groups =
         m_selectedTab < m_content.tabs.size() ? &m_content.tabs[m_selectedTab].groups : nullptr;

      for (const StripPart& part : m_parts)
      {
         RECT rect = part.rect;
         switch (part.kind)
         {
         case partAppMenu:
         {
            FillSolid(dc, rect, c_appMenu);
            // three bars: the menu glyph
            for (int bar = 0; bar < 3; ++bar)
            {
               // Three white bars, each 2 pixels high and 4 apart, inset 13 pixels from each side
               // of the button.
               RECT glyph = { rect.left + 13, rect.top + 6 + 4 * bar, rect.right - 13, rect.top + 8 + 4 * bar };
               FillSolid(dc, glyph, RGB(255, 255, 255));
            }
            break;
         }
         case partQuickAccess:
            PaintButton(dc, part, false);
            break;
         case partHelp:
         {
            bool hot = m_hotPart >= 0 && &m_parts[static_cast<std::size_t>(m_hotPart)] == &part;
            if (hot)
               FillSolid(dc, rect, c_hot);
            ::SetTextColor(dc, c_appMenu);
            ::DrawTextW(dc, L"?", 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            break;
         }
         case partTab:
         {
            bool selected = part.value == m_selectedTab;
            if (selected)
            {
               // The selected tab's frame reaches one pixel below the tab row. The open strip then
               // covers the frame's bottom edge and the row's border line, joining the tab to the
               // panel.
               RECT face = { rect.left, rect.top + 2, rect.right, rect.bottom };
               FillSolid(dc, face, c_panel);
               FrameSolid(dc, { rect.left, rect.top + 2, rect.right, rect.bottom + 1 }, c_border);
               RECT open = { rect.left + 1, rect.bottom - 1, rect.right - 1, rect.bottom + 1 };
               FillSolid(dc, open, c_panel);
            }
            ::SetTextColor(dc, selected ? c_appMenu : c_text);
            std::wstring title = LoadString(m_content.tabs[part.value].titleId);
            ::DrawTextW(dc, title.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            break;
         }
         case partButton:
            PaintButton(dc, part, part.style == buttonLarge);
            break;
         case partGroup:
         {
            if (groups == nullptr || part.value >= groups->size())
               break;
            // The title takes the bottom c_stripGroupTitleHeight pixels of the group frame. The
            // separator is drawn one pixel right of the frame, in the margin before the next
            // group.
            RECT title = { rect.left, rect.bottom - c_stripGroupTitleHeight, rect.right, rect.bottom };
            ::SetTextColor(dc, RGB(90, 90, 90));
            std::wstring text = LoadString((*groups)[part.value].titleId);
            ::DrawTextW(dc, text.c_str(), -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            RECT separator = { rect.right, rect.top + 2, rect.right + 1, rect.bottom - 2 };
            FillSolid(dc, separator, c_border);
            break;
         }
         }
      }
   }

   void CommandStrip::SendCommand(UINT command)
   {
      // Disabled commands are dropped here, and this also covers menu choices. Posting instead of
      // sending lets the strip finish its mouse handling before the target acts; a zero high word
      // and a zero lParam make the message look like a menu command.
      if (!IsEnabled(command) || m_target == nullptr)
         return;
      ::PostMessageW(m_target, WM_COMMAND, MAKEWPARAM(command, 0), 0);
   }

   void CommandStrip::ShowAppMenu(const RECT& anchor)
   {
      HMENU menu = BuildAppMenu();
      // Anchored at the bottom-left corner of the menu button and converted to screen coordinates.
      POINT point = { anchor.left, anchor.bottom };
      ::ClientToScreen(m_hWnd, &point);
      // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND to the strip, and 0 when
      // the menu is dismissed; the menu is destroyed before the command is forwarded.
      UINT command = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, point.x,
         point.y, 0, m_hWnd, nullptr));
      ::DestroyMenu(menu);
      if (command != 0)
         SendCommand(command);
   }

   void CommandStrip::OnClick(POINT point)
   {
      const StripPart* part = HitTestStrip(m_parts, point);
      if (part == nullptr)
         return;
      switch (part->kind)
      {
      case partAppMenu:
         ShowAppMenu(part->rect);
         break;
      case partTab:
         SelectTab(part->value);
         break;
      case partQuickAccess:
      case partHelp:
      case partButton:
         SendCommand(part->value);
         break;
      // HitTestStrip never returns group frames, so this case only completes the switch.
      case partGroup:
         break;
      }
   }

   LRESULT CommandStrip::OnSize(UINT, int, int)
   {
      Layout();
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
   }

   LRESULT CommandStrip::OnEraseBackground(HDC)
   {
      // Reports the background as erased: OnPaint covers the whole client area, so skipping the
      // erase avoids a flash.
      return 1;
   }

   LRESULT CommandStrip::OnPaint()
   {
      PaintDC paint(m_hWnd);
      RECT client = {};
      ::GetClientRect(m_hWnd, &client);
      // drawn off screen, then copied: no flicker
      MemoryDC memory(paint.Get());
      // The bitmap is made compatible with the paint DC, not the memory DC, whose default bitmap
      // is monochrome. Each side is at least 1, so a zero-size client still gets a bitmap.
      Bitmap bitmap(::CreateCompatibleBitmap(paint.Get(), std::max(1L, client.right), std::max(1L, client.bottom)));
      {
         // The inner scope restores the memory DC's old bitmap before bitmap is destroyed at the
         // end of the function.
         SelectedObject selected(memory.Get(), bitmap.Get());
         Paint(memory.Get());
         ::BitBlt(paint.Get(), 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
      }
      return 0;
   }

   LRESULT CommandStrip::OnLButtonDown(POINT point, UINT)
   {
      OnClick(point);
      return 0;
   }

   LRESULT CommandStrip::OnLButtonDoubleClick(POINT point, UINT)
   {
      // With CS_DBLCLKS the second of two quick clicks arrives as a double click, so handling it
      // as a click counts every press.
      OnClick(point);
      return 0;
   }

   LRESULT CommandStrip::OnMouseMove(POINT point, UINT)
   {
      const StripPart* part = HitTestStrip(m_parts, point);
      // Stored as an index, not a pointer; Layout replaces m_parts and resets it to -1.
      int hot = part == nullptr ? -1 : static_cast<int>(part - m_parts.data());
      if (hot != m_hotPart)
      {
         m_hotPart = hot;
         ::InvalidateRect(m_hWnd, nullptr, FALSE);
      }
      // TrackMouseEvent delivers one WM_MOUSELEAVE per request, so it is requested once each time
      // the mouse enters, and OnMouseLeave clears the flag so the next move requests it again.
      if (!m_trackingMouse)
      {
         TRACKMOUSEEVENT track = { sizeof(track), TME_LEAVE, m_hWnd, 0 };
         m_trackingMouse = ::TrackMouseEvent(&track) != FALSE;
      }
      return 0;
   }

   LRESULT CommandStrip::OnMouseLeave()
   {
      m_trackingMouse = false;
      m_hotPart = -1;
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
   }

   LRESULT CommandStrip::OnNotify(NMHDR& header)
   {
      if (header.hwndFrom != m_toolTip || header.code != TTN_GETDISPINFOW)
         return Window::OnNotify(header);
      auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
      std::wstring description;
      std::wstring shortName;
      // The tool id is the command, set in RebuildToolTips. For a resource "Save file\nSave" the
      // tip shows "Save" on the first line and "Save file" below it; without a description, the
      // label is used.
      SplitToolTip(GetToolTip(static_cast<UINT>(info.hdr.idFrom)), description, shortName);
      if (description.empty())
         description = GetLabel(static_cast<UINT>(info.hdr.idFrom));
      // The text lives in a member because the tool tip reads lpszText after this handler returns.
      m_tipText = shortName.empty() ? description : shortName + L"\n" + description;
      info.lpszText = m_tipText.data();
      return 0;
   }

   LRESULT CommandStrip::OnDestroy()
   {
      if (m_toolTip != nullptr)
      {
         ::DestroyWindow(m_toolTip);
         m_toolTip = nullptr;
      }
      // The tool tip is destroyed and cleared here so the destructor does not destroy it again;
      // default processing follows.
      return Default();
   }
}
