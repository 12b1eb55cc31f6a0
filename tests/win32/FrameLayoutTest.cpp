// The frame keeps its window layout between runs: a person arranges the
// docking windows and the frame, closes it, and the next frame made over the
// same layout file comes back the same; a damaged file gives the default
// layout, and a save that fails is told to the debugger output.
#include "DebugOutputCatcher.hpp"
#include "FrameFixture.hpp"
#include "MainFrame.hpp"
#include "Resource.hpp"
#include "SystemErrorText.hpp"
#include "WindowLayoutFile.hpp"
#include "support/TempFolder.hpp"

#include "toolkit/DockBar.hpp"
#include "toolkit/DockLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
   const char* const c_layoutName = "Grottix/gxscope/layout.txt";

   const unsigned int c_dockingViews[] = { ID_VIEW_PROJECT, ID_VIEW_PLAYERINFO, ID_VIEW_OBJECTLIST, ID_VIEW_HOTSPOT,
      ID_VIEW_TILEINFO };

   std::wstring Widen(const std::string& path)
   {
      std::wstring wide(path.begin(), path.end());
      std::replace(wide.begin(), wide.end(), L'/', L'\\');
      return wide;
   }

   std::string ReadAll(const std::wstring& fileName)
   {
      std::optional<std::string> text = ReadLayoutText(fileName);
      return text.value_or("(no file)");
   }

   int IndexInBar(FrameDockingBox& box)
   {
      const std::vector<Toolkit::DockingBox*>& boxes = box.GetBar()->GetBoxes();
      return static_cast<int>(std::find(boxes.begin(), boxes.end(), &box) - boxes.begin());
   }

   // a frame of a later run over the same layout file, started as
   // gxscope_start starts it; destroyed with what is left in the queue
   class NextRun
   {
   public:
      explicit NextRun(const std::wstring& layoutFile)
      {
         frame.SetLayoutFile(layoutFile);
         created = frame.InitDebugClient(&host) && frame.CreateFrame() != nullptr;
         if (created)
            frame.ShowFrame();
         PumpFrame(frame);
      }

      ~NextRun()
      {
         if (frame.IsWindow())
            ::DestroyWindow(frame.GetHandle());
         MSG msg = {};
         while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
         {
         }
      }

      // only the project window open, docked on the left as its row says
      void ExpectDefaultWindows()
      {
         for (unsigned int command : c_dockingViews)
         {
            EXPECT_EQ(frame.IsDockingWindowShown(command), command == ID_VIEW_PROJECT) << command;
            EXPECT_EQ(frame.GetCommandStrip().IsChecked(command), command == ID_VIEW_PROJECT) << command;
         }
         FrameDockingBox* project = frame.GetDockingBox(ID_VIEW_PROJECT);
         ASSERT_NE(project, nullptr);
         EXPECT_EQ(project->GetBar(), &frame.GetDockSite().GetBar(Toolkit::dockLeft));
         EXPECT_EQ(frame.GetDockSite().GetBar(Toolkit::dockLeft).GetThickness(), 250 + Toolkit::c_dockSplitterSize);
      }

      SimHost host{ SimHostConfig{} };
      MainFrame frame;
      bool created = false;
   };

   class FrameLayoutTest : public FrameFixture
   {
   protected:
      void BeforeStart() override { m_frame.SetLayoutFile(m_layoutFile); }

      // a point of a window's client area on the screen
      static POINT OnScreen(HWND window, POINT point)
      {
         ::ClientToScreen(window, &point);
         return point;
      }

      // the splitter of a bar dragged by dx as a person drags it
      void DragSplitter(Toolkit::DockBar& bar, int dx)
      {
         RECT client = {};
         ::GetClientRect(bar.GetHandle(), &client);
         Toolkit::PixelRect splitter = Toolkit::DockSplitterRect(Toolkit::ToPixelRect(client), bar.GetSide());
         POINT from = OnScreen(bar.GetHandle(), { (splitter.left + splitter.right) / 2, (splitter.top + splitter.bottom) / 2 });
         MouseFrame(m_frame, FrameMouse::press, from);
         MouseFrame(m_frame, FrameMouse::move, { from.x + dx, from.y });
         MouseFrame(m_frame, FrameMouse::release, { from.x + dx, from.y });
      }

      // the frame's close button
      void CloseFrame()
      {
         ::PostMessageW(m_frame.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
         Pump();
         ASSERT_FALSE(m_frame.IsWindow());
      }

      // a layout file as something else left it, its folders made
      void WriteLayoutFile(const std::string& text) { m_appData.WriteFile(c_layoutName, text); }

      TestSupport::TempFolder m_appData;
      std::wstring m_layoutFile = Widen(m_appData.Path() + c_layoutName);
   };

   TEST_F(FrameLayoutTest, TheLayoutAPersonLeftComesBackInTheNextRun)
   {
      // no file yet: the default layout
      EXPECT_EQ(ReadAll(m_layoutFile), "(no file)");
      ASSERT_TRUE(m_frame.IsDockingWindowShown(ID_VIEW_PROJECT));

      // the hotspots beside the project window, the tile info floated by a
      // double click on its caption, the object list opened and closed by its
      // close button, the left bar made wider, the frame maximized
      ClickStrip(Toolkit::partButton, ID_VIEW_HOTSPOT);
      ClickStrip(Toolkit::partButton, ID_VIEW_TILEINFO);
      ClickStrip(Toolkit::partButton, ID_VIEW_OBJECTLIST);
      FrameDockingBox* tileInfo = m_frame.GetDockingBox(ID_VIEW_TILEINFO);
      FrameDockingBox* objectList = m_frame.GetDockingBox(ID_VIEW_OBJECTLIST);
      ASSERT_NE(tileInfo, nullptr);
      ASSERT_NE(objectList, nullptr);
      DoubleClickFrame(m_frame, OnScreen(tileInfo->GetHandle(), { 20, Toolkit::c_dockCaptionHeight / 2 }));
      ASSERT_FALSE(tileInfo->IsDocked());
      RECT close = objectList->GetCloseButtonRect();
      ClickFrame(m_frame, OnScreen(objectList->GetHandle(), { (close.left + close.right) / 2, (close.top + close.bottom) / 2 }));
      ASSERT_FALSE(m_frame.IsDockingWindowShown(ID_VIEW_OBJECTLIST));
      Toolkit::DockBar& left = m_frame.GetDockSite().GetBar(Toolkit::dockLeft);
      DragSplitter(left, 60);
      const int leftThickness = left.GetThickness();
      EXPECT_EQ(leftThickness, 250 + Toolkit::c_dockSplitterSize + 60);
      // the boundary between the project and the hotspots dragged up
      RECT upper = {};
      ::GetWindowRect(m_frame.GetDockingBox(ID_VIEW_PROJECT)->GetHandle(), &upper);
      const POINT gap = { upper.left + 40, upper.bottom + 1 };
      MouseFrame(m_frame, FrameMouse::press, gap);
      MouseFrame(m_frame, FrameMouse::move, { gap.x, gap.y - 80 });
      MouseFrame(m_frame, FrameMouse::release, { gap.x, gap.y - 80 });
      const std::vector<int> leftShares = left.GetShares();
      ASSERT_EQ(leftShares.size(), 2u);
      EXPECT_LT(leftShares[0] + 120, leftShares[1]);
      ::PostMessageW(m_frame.GetHandle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      Pump();
      ASSERT_TRUE(::IsZoomed(m_frame.GetHandle()));

      RECT floating = {};
      ::GetWindowRect(tileInfo->GetHandle(), &floating);
      const WindowLayout before = m_frame.CaptureLayout();
      CloseFrame();

      // the file holds what the frame had, in its own words
      std::string text = ReadAll(m_layoutFile);
      EXPECT_EQ(text.rfind("gxscope layout 1\nframe 0 0 1200 860 maximized\n", 0), 0u) << text;
      EXPECT_NE(text.find("\nwindow hotspots docked left 1 share " + std::to_string(leftShares[1]) + "\n"), std::string::npos) << text;
      EXPECT_NE(text.find("\nwindow object-list closed\n"), std::string::npos) << text;
      EXPECT_EQ(ParseWindowLayout(text, GetDockingLayoutNames()), before);
      EXPECT_EQ(::GetFileAttributesW((m_layoutFile + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);

      NextRun next(m_layoutFile);
      ASSERT_TRUE(next.created);
      MainFrame& frame = next.frame;
      EXPECT_EQ(frame.CaptureLayout(), before);
      EXPECT_TRUE(::IsZoomed(frame.GetHandle()));
      WINDOWPLACEMENT placement = {};
      placement.length = sizeof(placement);
      ASSERT_TRUE(::GetWindowPlacement(frame.GetHandle(), &placement));
      EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 1200);
      EXPECT_EQ(placement.rcNormalPosition.bottom - placement.rcNormalPosition.top, 860);

      FrameDockingBox* project = frame.GetDockingBox(ID_VIEW_PROJECT);
      FrameDockingBox* hotspots = frame.GetDockingBox(ID_VIEW_HOTSPOT);
      FrameDockingBox* nextTileInfo = frame.GetDockingBox(ID_VIEW_TILEINFO);
      ASSERT_TRUE(project != nullptr && hotspots != nullptr && nextTileInfo != nullptr);
      Toolkit::DockBar& nextLeft = frame.GetDockSite().GetBar(Toolkit::dockLeft);
      ASSERT_EQ(project->GetBar(), &nextLeft);
      ASSERT_EQ(hotspots->GetBar(), &nextLeft);
      EXPECT_EQ(IndexInBar(*project), 0);
      EXPECT_EQ(IndexInBar(*hotspots), 1);
      EXPECT_EQ(nextLeft.GetThickness(), leftThickness);
      EXPECT_EQ(nextLeft.GetShares(), leftShares);
      EXPECT_FALSE(nextTileInfo->IsDocked());
      EXPECT_TRUE(::IsWindowVisible(nextTileInfo->GetHandle()));
      RECT nextFloating = {};
      ::GetWindowRect(nextTileInfo->GetHandle(), &nextFloating);
      EXPECT_TRUE(::EqualRect(&nextFloating, &floating));
      for (unsigned int command : { ID_VIEW_PROJECT, ID_VIEW_HOTSPOT, ID_VIEW_TILEINFO })
         EXPECT_TRUE(frame.GetCommandStrip().IsChecked(command)) << command;
      for (unsigned int command : { ID_VIEW_PLAYERINFO, ID_VIEW_OBJECTLIST })
      {
         EXPECT_FALSE(frame.IsDockingWindowShown(command)) << command;
         EXPECT_FALSE(frame.GetCommandStrip().IsChecked(command)) << command;
      }

      // floated back into its bar, the tile info goes where its row says
      DoubleClickFrame(frame, FloatingCaptionOf(nextTileInfo->GetHandle()));
      EXPECT_EQ(nextTileInfo->GetBar(), &frame.GetDockSite().GetBar(Toolkit::dockRight));
   }

   TEST_F(FrameLayoutTest, ADamagedFileGivesTheDefaultLayout)
   {
      CloseFrame();
      const std::string damaged[] = {
         "",
         "gxscope layout 2\nwindow hotspots docked left 0\nbar left 400\n",
         "window hotspots docked left 0\nbar left 400\n",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "gxscope layout 1\nwindow hotspots docked left 0\n" + std::string(70000, '#'),
      };
      for (const std::string& text : damaged)
      {
         WriteLayoutFile(text);
         NextRun next(m_layoutFile);
         ASSERT_TRUE(next.created) << text.substr(0, 40);
         next.ExpectDefaultWindows();
      }
   }

   TEST_F(FrameLayoutTest, ADamagedLineLeavesItsWindowAsByDefaultAndAFrameOffEveryScreenStartsOnOne)
   {
      CloseFrame();
      WriteLayoutFile(
         "gxscope layout 1\n"
         "frame 90000 90000 800 600 normal\n"
         "bar right 99999\n"
         "window hotspots docked middle 0\n"
         "window tile-info docked right 0\n"
         "window player-info docked right 1\n"
         "window no-such-window docked left 0\n");
      NextRun next(m_layoutFile);
      ASSERT_TRUE(next.created);
      MainFrame& frame = next.frame;

      // not mentioned: the project window as by default; unreadable: the hotspots closed
      EXPECT_TRUE(frame.IsDockingWindowShown(ID_VIEW_PROJECT));
      EXPECT_FALSE(frame.IsDockingWindowShown(ID_VIEW_HOTSPOT));
      Toolkit::DockBar& right = frame.GetDockSite().GetBar(Toolkit::dockRight);
      ASSERT_EQ(right.GetBoxes().size(), 2u);
      EXPECT_EQ(right.GetBoxes()[0], frame.GetDockingBox(ID_VIEW_TILEINFO));
      EXPECT_EQ(right.GetBoxes()[1], frame.GetDockingBox(ID_VIEW_PLAYERINFO));
      EXPECT_EQ(right.GetThickness(), c_maxBarThickness);

      RECT frameRect = {};
      ::GetWindowRect(frame.GetHandle(), &frameRect);
      EXPECT_NE(::MonitorFromRect(&frameRect, MONITOR_DEFAULTTONULL), nullptr)
         << frameRect.left << ' ' << frameRect.top;
   }

   TEST_F(FrameLayoutTest, AFailedSaveKeepsTheOldFileAndTellsTheDebuggerOutputWhy)
   {
      // the old layout is there; where the new one would go first, a folder is in the way
      const std::string old = "gxscope layout 1\nwindow hotspots docked left 0\n";
      WriteLayoutFile(old);
      const std::wstring tmp = m_layoutFile + L".tmp";
      ASSERT_TRUE(::CreateDirectoryW(tmp.c_str(), nullptr));
      HANDLE blocked = ::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
         nullptr);
      ASSERT_EQ(blocked, INVALID_HANDLE_VALUE);
      const std::wstring reason = SystemErrorText(::GetLastError());

      std::vector<std::string> output = DebugOutputOf([&] { CloseFrame(); });

      EXPECT_EQ(ReadAll(m_layoutFile), old);
      std::wstring expected = L"gxscope: the window layout could not be saved to " + m_layoutFile + L": " + reason + L"\n";
      EXPECT_EQ(output, std::vector<std::string>{ std::string(expected.begin(), expected.end()) });
      // no message box waits for an answer at exit
      EXPECT_EQ(::FindWindowW(L"#32770", nullptr), nullptr);
      ::RemoveDirectoryW(tmp.c_str());
   }
}
