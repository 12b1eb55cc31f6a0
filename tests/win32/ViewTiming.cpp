// How long a refresh of the object list (1024 positions) and of the player
// info takes, from the notification to the repainted window, over the
// simulated game. Run by hand under Wine; prints the median and the worst of
// a series of refreshes. Asserts nothing: the figures are for a person.
#include "MainFrame.hpp"
#include "ObjectListWindow.hpp"
#include "PlayerInfoWindow.hpp"
#include "SimHost.hpp"
#include "toolkit/AppModule.hpp"
#include "toolkit/Window.hpp"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
   class ParentWindow : public Toolkit::Window
   {
   public:
      HWND Create()
      {
         RegisterWindowClass(L"GxViewTimingParent", 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
         Toolkit::CreateArgs args;
         args.title = L"timing";
         args.rect = RECT{ 0, 0, 900, 520 };
         return Toolkit::Window::Create(L"GxViewTimingParent", args);
      }
   };

   void Pump()
   {
      MSG message;
      while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      {
         ::TranslateMessage(&message);
         ::DispatchMessageW(&message);
      }
   }

   void Measure(const char* what, const std::function<void()>& refresh)
   {
      LARGE_INTEGER frequency;
      ::QueryPerformanceFrequency(&frequency);
      std::vector<double> times;
      for (int run = 0; run < 60; ++run)
      {
         LARGE_INTEGER start;
         LARGE_INTEGER end;
         ::QueryPerformanceCounter(&start);
         refresh();
         ::QueryPerformanceCounter(&end);
         Pump();
         times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
            static_cast<double>(frequency.QuadPart));
      }
      std::sort(times.begin(), times.end());
      std::printf("%s: median %.2f ms, worst %.2f ms over %zu refreshes\n", what, times[times.size() / 2],
         times.back(), times.size());
   }
}

int main()
{
   Toolkit::Module().Init(::GetModuleHandleW(nullptr));
   INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_LISTVIEW_CLASSES };
   ::InitCommonControlsEx(&controls);

   SimHost host{ SimHostConfig{} };
   MainFrame frame;
   if (!frame.InitDebugClient(&host))
      return 1;
   ParentWindow parent;
   parent.Create();
   ::ShowWindow(parent.GetHandle(), SW_SHOWNORMAL);

   PlayerInfoWindow player;
   ObjectListWindow objects;
   frame.AddDebugWindow(&player);
   frame.AddDebugWindow(&objects);
   player.Create(parent.GetHandle(), RECT{ 0, 0, 260, 480 });
   objects.Create(parent.GetHandle(), RECT{ 264, 0, 884, 480 });
   Pump();

   DebugWindowNotification update;
   update.code = notifyUpdateData;
   // each window alone: the notification goes straight to it
   Measure("object list refresh", [&] { frame.DispatchNotification(update, &objects); });
   Measure("player info refresh", [&] { frame.DispatchNotification(update, &player); });
   // the share of painting alone
   Measure("object list repaint", [&] {
      ::RedrawWindow(objects.GetList().GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
   });
   Measure("player info repaint", [&] {
      ::RedrawWindow(player.GetList().GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
   });

   frame.RemoveDebugWindow(&objects);
   frame.RemoveDebugWindow(&player);
   return 0;
}
