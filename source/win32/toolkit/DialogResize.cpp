/*
 * Places the controls of a resize map. Init stores the client size and each listed control's
 * rectangle, so Add calls must come before it. Apply always starts from those stored rectangles
 * and the total change in size, so repeated resizes never add up rounding.
 */
#include "DialogResize.hpp"

namespace Toolkit
{
   RECT ResizeRect(const RECT& initial, unsigned int flags, int dx, int dy)
   {
      RECT rect = initial;
      // Moving wins over sizing on the same axis. Example: left 10, right 110 with resizeSizeX and
      // dx -150 gives right -40, which is clamped to 10.
      if ((flags & resizeMoveX) != 0)
         ::OffsetRect(&rect, dx, 0);
      else if ((flags & resizeSizeX) != 0)
         rect.right += dx;
      if ((flags & resizeMoveY) != 0)
         ::OffsetRect(&rect, 0, dy);
      else if ((flags & resizeSizeY) != 0)
         rect.bottom += dy;
      // a control never turns inside out
      if (rect.right < rect.left)
         rect.right = rect.left;
      if (rect.bottom < rect.top)
         rect.bottom = rect.top;
      return rect;
   }

   void DialogResize::Add(int controlId, unsigned int flags)
   {
      m_entries.push_back({ controlId, flags, {} });
   }

   void DialogResize::Init(HWND dialog)
   {
      m_dialog = dialog;
      RECT client = {};
      ::GetClientRect(dialog, &client);
      m_initialSize = { client.right - client.left, client.bottom - client.top };
      for (Entry& entry : m_entries)
      {
         // The window rectangle is in screen coordinates; MapWindowPoints turns both corners into
         // dialog client coordinates.
         HWND control = ::GetDlgItem(dialog, entry.controlId);
         ::GetWindowRect(control, &entry.initial);
         ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&entry.initial), 2);
      }
   }

   void DialogResize::Apply()
   {
      // Nothing happens before Init.
      if (m_dialog == nullptr)
         return;
      RECT client = {};
      ::GetClientRect(m_dialog, &client);
      int dx = client.right - client.left - m_initialSize.cx;
      int dy = client.bottom - client.top - m_initialSize.cy;
      for (const Entry& entry : m_entries)
      {
         RECT rect = ResizeRect(entry.initial, entry.flags, dx, dy);
         ::SetWindowPos(::GetDlgItem(m_dialog, entry.controlId), nullptr, rect.left, rect.top,
            rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
      }
   }
}
