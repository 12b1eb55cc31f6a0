// gxscope.dll loaded by the test host: gxscope_start runs on the test's main
// thread while a driver thread plays the user and the game.
#include "SimHost.hpp"
#include "WindowDriver.hpp"

#include "gxscope/gxscope.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace
{
   // Window class the tests look for as the debugger's frame; the cleanup in Run closes every
   // window of this class.
   const wchar_t* const c_frameClass = L"GrottixDebuggerFrame";
   // The system dialog class, which message boxes use; the cleanup in Run answers every such
   // window with IDOK.
   const wchar_t* const c_dialogClass = L"#32770";
   // Milliseconds allowed for each wait in this file, including the cleanup loop in Run.
   const DWORD c_timeout = 20000;

   // Compared whole with the message box text in the refused-version test, so any change to the
   // shown wording must also be made here.
   const wchar_t* const c_refusedText =
      L"This version of Grottix Debugger isn't compatible with the version of Grottix you are currently using.\n"
      L"Please use the appropriate version or update the Grottix Debugger. The debugger is now exiting.";

   class StartTest : public testing::Test
   {
   protected:
      // Runs once before the suite: it points APPDATA at a temporary folder and looks up the
      // export that every test calls. A failed load or lookup leaves the pointers null, and SetUp
      // then fails each test.
      static void SetUpTestSuite()
      {
         // the debugger keeps its window layout in the user's application
         // data folder: here a folder of the test's own
         s_appData = std::make_unique<TestSupport::TempFolder>();
         std::string folder = s_appData->Path();
         ::SetEnvironmentVariableA("APPDATA", folder.substr(0, folder.size() - 1).c_str());
         s_library = ::LoadLibraryW(L"gxscope.dll");
         if (s_library != nullptr)
            s_start = reinterpret_cast<GxScopeStartFunc>(
               reinterpret_cast<void*>(::GetProcAddress(s_library, "gxscope_start")));
      }

      static void TearDownTestSuite()
      {
         ::SetEnvironmentVariableA("APPDATA", nullptr);
         s_appData.reset();
      }

      // each run starts with the default layout
      void SetUp() override
      {
         // The layout is deleted before the asserts, so no run starts from a layout that an
         // earlier test saved; a missing file only makes the remove fail, and that result is
         // ignored.
         std::remove(LayoutFile().c_str());
         ASSERT_NE(s_library, nullptr) << "gxscope.dll not loaded";
         ASSERT_NE(s_start, nullptr) << "gxscope_start not exported";
      }

      // runs the debugger over a host with its game thread while the driver
      // scripts it; whatever the driver leaves open is closed afterwards
      int Run(SimHost& host, const std::function<void(SimHost&)>& driver)
      {
         // The order matters: the game thread runs before the debugger starts, s_start blocks this
         // thread until the debugger returns, the join waits for the driver's cleanup, and only
         // then is the game thread stopped.
         host.StartGameThread();
         // The thread captures host and driver by reference, which stays valid because the join
         // comes before Run returns.
         std::thread driverThread([&] {
            driver(host);
            // After the script, whatever is left open is dismissed on every poll: message boxes
            // get IDOK and frames get WM_CLOSE, until none of either remains or the timeout
            // passes.
            WaitUntil([] {
               for (HWND box : FindProcessWindows(c_dialogClass))
                  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
               for (HWND frame : FindProcessWindows(c_frameClass))
                  ::PostMessageW(frame, WM_CLOSE, 0, 0);
               return FindProcessWindows(c_frameClass).empty() && FindProcessWindows(c_dialogClass).empty();
            }, c_timeout);
         });
         // The tests expect 1 here after a normal close or a refused version, and 0 after a
         // failure while starting.
         int result = s_start(&host);
         driverThread.join();
         host.StopGameThread();
         return result;
      }

      // The place under the test's APPDATA where the frame test expects the layout that is written
      // on close.
      static std::string LayoutFile() { return s_appData->Path() + "Grottix\\gxscope\\layout.txt"; }

      static HMODULE s_library;
      static GxScopeStartFunc s_start;
      static std::unique_ptr<TestSupport::TempFolder> s_appData;
   };

   HMODULE StartTest::s_library = nullptr;
   GxScopeStartFunc StartTest::s_start = nullptr;
   std::unique_ptr<TestSupport::TempFolder> StartTest::s_appData;

   TEST_F(StartTest, RefusedVersionShowsTheMessageAndNoFrame)
   {
      SimHostConfig config;
      config.acceptVersion = false;
      SimHost host(config);

      std::wstring caption;
      std::wstring text;
      // Starts as true, so a driver that never finds the message box fails the check below.
      bool frameSeen = true;
      int result = Run(host, [&](SimHost&) {
         HWND box = WaitForWindow(c_dialogClass, nullptr, c_timeout);
         // On a timeout the driver gives up: the captured texts stay empty and the expectations
         // fail, while the cleanup in Run still ends the run.
         if (box == nullptr)
            return;
         caption = GetWindowTextOf(box);
         // The box's child with id 0xFFFF holds the message, and its text is compared with
         // c_refusedText.
         text = GetWindowTextOf(::GetDlgItem(box, 0xFFFF));
         frameSeen = !FindProcessWindows(c_frameClass).empty();
         ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      });

      EXPECT_EQ(result, 1);
      EXPECT_EQ(caption, L"Grottix Debugger");
      EXPECT_EQ(text, c_refusedText);
      EXPECT_FALSE(frameSeen);
      // No player attribute may be read from the host once the version is refused.
      EXPECT_EQ(host.CountCalls("GetPlayerAttribute"), 0u);
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
   }

   // what fails outside the windows and the loop (here the host itself,
   // while the debugger starts) ends the run with a report: the exception
   // stops at the export, and the host's thread gets control back
   TEST_F(StartTest, AFailureWhileStartingIsReportedAndTheHostGetsControlBack)
   {
      SimHostConfig config;
      // The simulated host makes this one call fail while the debugger is starting.
      config.failingCall = "GetGameFolder";
      SimHost host(config);

      std::wstring text;
      bool frameSeen = true;
      int result = Run(host, [&](SimHost&) {
         // Only a dialog with this caption counts, so the report is told apart from any other box.
         HWND box = WaitForWindow(c_dialogClass, L"Unexpected error", c_timeout);
         if (box == nullptr)
            return;
         text = GetWindowTextOf(::GetDlgItem(box, 0xFFFF));
         frameSeen = !FindProcessWindows(c_frameClass).empty();
         ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      });

      EXPECT_EQ(result, 0);
      EXPECT_EQ(text, L"Running the debugger failed: GetGameFolder failed in the host");
      EXPECT_FALSE(frameSeen);
      // Equal counts of locking and unlocking calls show that the failure left no host lock held.
      EXPECT_EQ(host.CountCalls("Lock(true)"), host.CountCalls("Lock(false)"));
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
   }

   TEST_F(StartTest, FrameShowsTitleAndReadyAndClosesOnTheHostsRequest)
   {
      SimHostConfig config;
      SimHost host(config);

      std::wstring title;
      std::wstring status;
      bool pictureTaken = false;
      bool closedByHost = false;
      int result = Run(host, [&](SimHost& game) {
         HWND frame = WaitForWindow(c_frameClass, nullptr, c_timeout);
         if (frame == nullptr)
            return;
         title = GetWindowTextOf(frame);
         HWND statusBar = FindChildOfClass(frame, STATUSCLASSNAMEW);
         status = GetWindowTextOf(statusBar);

         // the polling timer reads the queue: an announcement is prepared
         game.QueueMessage(1, SimHost::c_luaDebuggerId, "Lua code debugger");
         // An empty queue shows that the polling timer has read the announcement.
         WaitUntil([&] { return game.GetQueuedMessageCount() == 0; }, c_timeout);
         ::Sleep(300); // let the frame paint before its picture is taken
         pictureTaken = SaveWindowPng(frame, L"gxscope-frame.png");

         // A code 0 message with the text "close" is the host asking the debugger to end; the
         // frame must disappear before the driver's own cleanup runs.
         game.QueueMessage(0, 0, "close");
         closedByHost = WaitUntil([] { return FindProcessWindows(c_frameClass).empty(); }, c_timeout);
      });

      EXPECT_EQ(result, 1);
      EXPECT_EQ(title, L"Grottix Debugger");
      EXPECT_EQ(status, L"Ready");
      EXPECT_TRUE(closedByHost);
      EXPECT_TRUE(pictureTaken);
      // closing kept the layout in %APPDATA%\Grottix\gxscope
      std::ifstream layout(LayoutFile());
      std::string firstLine;
      // Only the saved layout's first line is checked, against a fixed header.
      EXPECT_TRUE(std::getline(layout, firstLine));
      EXPECT_EQ(firstLine, "gxscope layout 1");
      // The announcement made the debugger with c_luaDebuggerId prepare exactly once.
      EXPECT_EQ(host.GetSimCodeDebugger(SimHost::c_luaDebuggerId)->GetPrepareCount(), 1u);
      // At least two reads of the message count are expected: one poll took the announcement, and
      // a later one took the close request that was queued after it.
      EXPECT_GE(host.CountCalls("GetNumMessages"), 2u);
      EXPECT_EQ(host.CountCalls("Lock(true)"), host.CountCalls("Lock(false)"));
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
   }

   TEST_F(StartTest, StudioModeTitle)
   {
      SimHostConfig config;
      config.studioMode = true;
      SimHost host(config);

      std::wstring title;
      int result = Run(host, [&](SimHost& game) {
         HWND frame = WaitForWindow(c_frameClass, nullptr, c_timeout);
         if (frame == nullptr)
            return;
         title = GetWindowTextOf(frame);
         // Queues a code 0 message like the close request in the frame test, with the text left
         // out, to end the run.
         game.QueueMessage(0, 0);
      });

      EXPECT_EQ(result, 1);
      EXPECT_EQ(title, L"Grottix Studio");
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
   }

   TEST_F(StartTest, UserCloseAndExitCommandEndTheRun)
   {
      // Each case posts one message to the frame; the command id is used as it stands.
      const struct
      {
         const char* name;
         UINT message;
         WPARAM wParam;
      } cases[] = {
         { "close box", WM_CLOSE, 0 },
         { "Exit command", WM_COMMAND, 57665 },
      };

      for (const auto& entry : cases)
      {
         // Each case gets a fresh host, so call records and violations don't carry over between
         // cases.
         SimHost host(SimHostConfig{});
         bool closed = false;
         int result = Run(host, [&](SimHost&) {
            HWND frame = WaitForWindow(c_frameClass, nullptr, c_timeout);
            if (frame == nullptr)
               return;
            ::PostMessageW(frame, entry.message, entry.wParam, 0);
            closed = WaitUntil([] { return FindProcessWindows(c_frameClass).empty(); }, c_timeout);
         });
         // The case name tags each failure message.
         EXPECT_EQ(result, 1) << entry.name;
         EXPECT_TRUE(closed) << entry.name;
         EXPECT_EQ(host.GetViolations(), std::vector<std::string>()) << entry.name;
      }
   }

   TEST_F(StartTest, PauseCommandReachesTheHostUnderTheLock)
   {
      SimHost host(SimHostConfig{});
      bool pausedSeen = false;
      bool resumedSeen = false;
      int result = Run(host, [&](SimHost& game) {
         HWND frame = WaitForWindow(c_frameClass, nullptr, c_timeout);
         if (frame == nullptr)
            return;
         ::PostMessageW(frame, WM_COMMAND, 32804, 0);
         // After the first command the host must report paused, and after the second it must not,
         // each within the timeout.
         pausedSeen = WaitUntil([&] { return game.IsPaused(); }, c_timeout);
         ::PostMessageW(frame, WM_COMMAND, 32803, 0);
         resumedSeen = WaitUntil([&] { return !game.IsPaused(); }, c_timeout);
         // Ends the run through the host, as in the frame test.
         game.QueueMessage(0, 0);
      });

      EXPECT_EQ(result, 1);
      EXPECT_TRUE(pausedSeen);
      EXPECT_TRUE(resumedSeen);
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
   }

   TEST_F(StartTest, TileMapPicksATileAndBeamMovesThePlayerThere)
   {
      SimHost host(SimHostConfig{});
      std::wstring title;
      bool beamed = false;
      bool pictureTaken = false;
      int result = Run(host, [&](SimHost& game) {
         HWND frame = WaitForWindow(c_frameClass, nullptr, c_timeout);
         if (frame == nullptr)
            return;
         // paused, the simulated player stops walking and stays where beamed
         ::PostMessageW(frame, WM_COMMAND, 32804, 0);
         ::PostMessageW(frame, WM_COMMAND, 32770, 0);
         ::PostMessageW(frame, WM_COMMAND, 32774, 0);
         HWND map = nullptr;
         HWND form = nullptr;
         // Polls until the host is paused and both the map and the tile info form exist, with the
         // map visible; the form is the dialog child of the tile info window.
         WaitUntil([&] {
            map = FindDescendantOfClass(frame, L"GxTileMapView");
            HWND tileInfo = FindDescendantOfClass(frame, L"GxTileInfoWindow");
            form = tileInfo != nullptr ? FindChildOfClass(tileInfo, c_dialogClass) : nullptr;
            return game.IsPaused() && map != nullptr && form != nullptr && ::IsWindowVisible(map);
         }, c_timeout);
         // If either window was never found, the driver stops here and the cleanup ends the run,
         // so the expectations fail.
         if (map == nullptr || form == nullptr)
            return;

         // tile (10, 60) at 8 pixels a tile: column 10, screen row 63 - 60.
         // The frame may still be taking in the paused game when the map
         // shows, and a click before it has picks nothing: as a person
         // would, click again until the tile info shows the tile
         HWND titleEdit = ::GetDlgItem(form, 1000);
         // Each click gets one second to show its tile, and clicks repeat until the title matches
         // or the timeout passes. The point lies 3 pixels into the tile: x = 10 * 8 + 3 = 83, y =
         // 3 * 8 + 3 = 27. In the expected title, 0a and 3c are 10 and 60 in hexadecimal.
         DWORD started = ::GetTickCount();
         do
            ::PostMessageW(map, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10 * 8 + 3, 3 * 8 + 3));
         while (!WaitUntil([&] { return GetWindowTextOf(titleEdit) == L"x: 0a y: 3c"; }, 1000) &&
            ::GetTickCount() - started < c_timeout);
         // The title is read after the loop, so a timeout leaves a different title for the check
         // below.
         title = GetWindowTextOf(titleEdit);
         ::Sleep(200);
         pictureTaken = SaveWindowPng(frame, L"gxscope-tilemap-live.png");

         ::PostMessageW(::GetDlgItem(form, 1003), BM_CLICK, 0, 0);
         // The lock keeps the game thread from changing the state while it is read. The player
         // must stand at the tile's centre, 10.5 and 60.5, with attribute 4 at 0 and a height
         // equal to info[1] of the first level's tile at index 10 + 64 * 60 = 3850.
         beamed = WaitUntil([&] {
            SimHostLock lock(game);
            const SimGame& state = game.GetGame();
            return state.position[0] == 10.5 && state.position[1] == 60.5 && state.attributes[4] == 0 &&
               state.position[2] == state.levels[0].tiles[10 + 64 * 60].info[1];
         }, c_timeout);
      });

      EXPECT_EQ(result, 1);
      EXPECT_EQ(title, L"x: 0a y: 3c");
      EXPECT_TRUE(beamed);
      EXPECT_TRUE(pictureTaken);
      EXPECT_EQ(host.GetViolations(), std::vector<std::string>());
   }
}
