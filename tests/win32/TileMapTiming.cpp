// How long the tile map takes to reload the working level (32768 host
// reads under one lock) and repaint, from the notification to the painted
// window, at tile sizes 8 and 16, over the simulated game in the frame:
// once with the test host recording every call, once with only its lock
// checks, as a game's host costs. Run by hand under Wine; prints the median
// and the worst of a series. Asserts nothing: the figures are for a person.
#include "MainFrame.hpp"
#include "Resource.hpp"
#include "SimHost.hpp"
#include "TimingSeries.hpp"
#include "toolkit/AppModule.hpp"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>

namespace
{
   void MeasureMap(bool recordCalls)
   {
      SimHostConfig config;
      config.recordCalls = recordCalls;
      SimHost host(config);
      MainFrame frame;
      if (!frame.InitDebugClient(&host) || frame.CreateFrame() == nullptr)
         return;
      ::SetWindowPos(frame.GetHandle(), nullptr, 0, 0, 1200, 900, SWP_NOZORDER | SWP_SHOWWINDOW);
      frame.OnCommand(ID_VIEW_TILEMAP);
      PumpTimingMessages();

      std::printf("-- host call recording %s\n", recordCalls ? "on" : "off");
      // the record is emptied before each run so that its growth does not count
      auto clearCalls = [&host] { host.ClearCalls(); };
      TileMapViewCtrl& view = frame.GetTileMapFrame().GetView();
      DebugWindowNotification update;
      update.code = notifyUpdateData;
      for (int size : { 8, 16 })
      {
         while (view.GetModel().GetTileWidth() < size)
            view.ZoomIn();
         PumpTimingMessages();
         char what[80];
         std::snprintf(what, sizeof(what), "tile map reload and repaint at tile size %d", size);
         MeasureSeries(what, clearCalls, [&] { frame.DispatchNotification(update, &view); });
         std::snprintf(what, sizeof(what), "tile map repaint alone at tile size %d", size);
         // a new selection makes the picture stale: rendered and copied again
         MeasureSeries(what, clearCalls,
            [&] { ::SendMessageW(view.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); });
      }
      ::DestroyWindow(frame.GetHandle());
      PumpTimingMessages();
   }
}

int main()
{
   Toolkit::Module().Init(::GetModuleHandleW(nullptr));
   INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_WIN95_CLASSES };
   ::InitCommonControlsEx(&controls);

   MeasureMap(true);
   MeasureMap(false);
   return 0;
}
