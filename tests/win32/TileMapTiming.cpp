// How long the tile map takes to reload the working level (32768 host
// reads under one lock) and repaint, from the notification to the painted
// window, at tile sizes 8 and 16, over the simulated game in the frame. Run
// by hand under Wine; prints the median and the worst of a series. Asserts
// nothing: the figures are for a person.
#include "MainFrame.hpp"
#include "Resource.hpp"
#include "SimHost.hpp"
#include "toolkit/AppModule.hpp"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
   void Pump()
   {
      MSG message;
      while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      {
         ::TranslateMessage(&message);
         ::DispatchMessageW(&message);
      }
   }

   // the test host records every call; its record is emptied before each
   // run so that its growth does not count
   SimHost* s_host = nullptr;

   void Measure(const char* what, const std::function<void()>& run)
   {
      LARGE_INTEGER frequency;
      ::QueryPerformanceFrequency(&frequency);
      std::vector<double> times;
      for (int round = 0; round < 60; ++round)
      {
         LARGE_INTEGER start;
         LARGE_INTEGER end;
         s_host->ClearCalls();
         ::QueryPerformanceCounter(&start);
         run();
         ::QueryPerformanceCounter(&end);
         Pump();
         times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
            static_cast<double>(frequency.QuadPart));
      }
      std::sort(times.begin(), times.end());
      std::printf("%s: median %.2f ms, worst %.2f ms over %zu runs\n", what, times[times.size() / 2], times.back(),
         times.size());
   }
}

int main()
{
   Toolkit::Module().Init(::GetModuleHandleW(nullptr));
   INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_WIN95_CLASSES };
   ::InitCommonControlsEx(&controls);

   SimHost host{ SimHostConfig{} };
   s_host = &host;
   MainFrame frame;
   if (!frame.InitDebugClient(&host) || frame.CreateFrame() == nullptr)
      return 1;
   ::SetWindowPos(frame.GetHandle(), nullptr, 0, 0, 1200, 900, SWP_NOZORDER | SWP_SHOWWINDOW);
   frame.OnCommand(ID_VIEW_TILEMAP);
   Pump();

   TileMapViewCtrl& view = frame.GetTileMapFrame().GetView();
   DebugWindowNotification update;
   update.code = notifyUpdateData;
   for (int size : { 8, 16 })
   {
      while (view.GetModel().GetTileWidth() < size)
         view.ZoomIn();
      Pump();
      char what[80];
      std::snprintf(what, sizeof(what), "tile map reload and repaint at tile size %d", size);
      Measure(what, [&] { frame.DispatchNotification(update, &view); });
      std::snprintf(what, sizeof(what), "tile map repaint alone at tile size %d", size);
      Measure(what, [&] {
         // a new selection makes the picture stale: rendered and copied again
         ::SendMessageW(view.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      });
   }
   return 0;
}
