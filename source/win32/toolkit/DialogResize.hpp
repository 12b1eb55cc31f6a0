#pragma once
// The resize map of a dialog: each listed control moves or grows with the
// dialog's client area by the change since the dialog was initialised.

#include <windows.h>
#include <vector>

namespace Toolkit
{
   enum ResizeFlags : unsigned int
   {
      resizeMoveX = 1,
      resizeMoveY = 2,
      resizeSizeX = 4,
      resizeSizeY = 8,
   };

   // the rectangle of a control after the dialog grew by dx, dy
   RECT ResizeRect(const RECT& initial, unsigned int flags, int dx, int dy);

   class DialogResize
   {
   public:
      void Add(int controlId, unsigned int flags);
      // records the client size and the controls' rectangles
      void Init(HWND dialog);
      // places the controls for the dialog's current client size
      void Apply();

   private:
      struct Entry
      {
         int controlId;
         unsigned int flags;
         RECT initial;
      };

      HWND m_dialog = nullptr;
      SIZE m_initialSize = {};
      std::vector<Entry> m_entries;
   };
}
