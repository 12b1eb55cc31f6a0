// How long a refresh of the object list (1024 positions) and of the player
// info takes, from the notification to the repainted window, over the
// simulated game: once with the test host recording every call, once with
// the recording off, so that the host's bookkeeping can be told apart. Run
// by hand under Wine; prints the median and the worst of a series of
// refreshes. Asserts nothing: the figures are for a person.
#include "MainFrame.hpp"
#include "ObjectListWindow.hpp"
#include "PlayerInfoWindow.hpp"
#include "SimHost.hpp"
#include "TimingSeries.hpp"
#include "toolkit/AppModule.hpp"
#include "toolkit/Window.hpp"

#include <windows.h>
#include <commctrl.h>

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

   // the host of the windows measured, if any: with recording on, its record
   // is emptied before each run so that its growth does not count
   SimHost* s_host = nullptr;
   // keeps the reads of the host from being optimised away
   volatile unsigned int s_sink = 0;

   void Measure(const char* what, const std::function<void()>& refresh)
   {
      MeasureSeries(what, [] {
         if (s_host != nullptr)
            s_host->ClearCalls();
      }, refresh);
   }

   // both windows over a host of their own: once as the tests see the host,
   // recording every call, once with only the lock checks, as a game's host
   // costs; the difference is the test host's bookkeeping
   void MeasureWindows(ParentWindow& parent, bool recordCalls)
   {
      std::printf("-- host call recording %s\n", recordCalls ? "on" : "off");
      SimHostConfig config;
      config.recordCalls = recordCalls;
      SimHost host{ config };
      s_host = &host;
      MainFrame frame;
      if (!frame.InitDebugClient(&host))
      {
         std::printf("the debug client refused the host\n");
         return;
      }

      PlayerInfoWindow player;
      ObjectListWindow objects;
      frame.AddDebugWindow(&player);
      frame.AddDebugWindow(&objects);
      player.Create(parent.GetHandle(), RECT{ 0, 0, 260, 480 });
      objects.Create(parent.GetHandle(), RECT{ 264, 0, 884, 480 });
      PumpTimingMessages();

      DebugWindowNotification update;
      update.code = notifyUpdateData;
      // each window alone: the notification goes straight to it
      Measure("object list refresh", [&] { frame.DispatchNotification(update, &objects); });
      Measure("player info refresh", [&] { frame.DispatchNotification(update, &player); });
      // the host's share of the object list refresh: as many reads as the
      // refresh makes, straight from the host under one hold of its lock
      Measure("14,000 host reads alone", [&] {
         host.Lock(true);
         unsigned int sum = 0;
         for (unsigned int call = 0; call < 14000; ++call)
            sum += host.GetObjectListInfo(0, call % c_objectListRows, call % SimGame::c_objectMembers);
         host.Lock(false);
         s_sink = sum;
      });
      if (recordCalls)
      {
         host.ClearCalls();
         frame.DispatchNotification(update, &objects);
         std::printf("host calls of one object list refresh: %zu\n", host.GetCalls().size());
      }
      // the share of painting alone
      Measure("object list repaint", [&] {
         ::RedrawWindow(objects.GetList().GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      });
      Measure("player info repaint", [&] {
         ::RedrawWindow(player.GetList().GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      });

      // the share of reading the host: the same refreshes with nothing shown
      ::ShowWindow(parent.GetHandle(), SW_HIDE);
      Measure("object list refresh, hidden", [&] { frame.DispatchNotification(update, &objects); });
      Measure("player info refresh, hidden", [&] { frame.DispatchNotification(update, &player); });
      ::ShowWindow(parent.GetHandle(), SW_SHOWNORMAL);
      PumpTimingMessages();

      frame.RemoveDebugWindow(&objects);
      frame.RemoveDebugWindow(&player);
      s_host = nullptr;
   }
}

int main()
{
   Toolkit::Module().Init(::GetModuleHandleW(nullptr));
   INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_LISTVIEW_CLASSES };
   ::InitCommonControlsEx(&controls);

   ParentWindow parent;
   parent.Create();
   ::ShowWindow(parent.GetHandle(), SW_SHOWNORMAL);

   MeasureWindows(parent, true);
   MeasureWindows(parent, false);

   std::printf("-- for comparison\n");
   // the table's own pass over 1024 positions with a source that asks no
   // host: what the refresh costs beyond the host's calls
   class PlainSource : public IObjectListSource
   {
   public:
      bool IsItemInfoAvail(unsigned int pos) override { return pos % 3 != 0; }
      unsigned int GetItemInfo(unsigned int pos, unsigned int column) override { return pos + column; }
      std::wstring GetItemName(unsigned int itemId) override { return std::to_wstring(itemId); }
   };
   ObjectListTable table(std::vector<ObjectListColumnFormat>(15, ObjectListColumnFormat{ true, 4 }));
   PlainSource plainSource;
   Measure("object list table pass without a host", [&] { table.Refresh(plainSource); });

   // for comparison: a plain report list view of the same size with 40
   // rows of 15 texts, painted by the system alone
   HWND plain = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 264, 0, 620, 480,
      parent.GetHandle(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
   for (int column = 0; column < 15; ++column)
   {
      LVCOLUMNW lvColumn = {};
      lvColumn.mask = LVCF_TEXT | LVCF_WIDTH;
      lvColumn.pszText = const_cast<wchar_t*>(L"col");
      lvColumn.cx = 50;
      ::SendMessageW(plain, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&lvColumn));
   }
   for (int row = 0; row < 40; ++row)
   {
      LVITEMW item = {};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = const_cast<wchar_t*>(L"0x0123");
      ::SendMessageW(plain, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      for (int column = 1; column < 15; ++column)
      {
         item.iSubItem = column;
         ::SendMessageW(plain, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
      }
   }
   PumpTimingMessages();
   Measure("plain list view repaint (baseline)", [&] {
      ::RedrawWindow(plain, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
   });
   return 0;
}
