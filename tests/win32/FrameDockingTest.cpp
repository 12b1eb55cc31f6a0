// The frame's docking windows handled with the mouse as a person does it,
// through the frame's message loop: a caption dragged floats the box, which
// follows the mouse, shows where it would dock and docks there when let go;
// Escape puts it back; double clicks switch between floating and docked; the
// gap between two boxes of a bar moves their boundary.
#include "FrameFixture.hpp"
#include "Resource.hpp"
#include "WindowDriver.hpp"

#include "toolkit/DockBar.hpp"

#include <gtest/gtest.h>

namespace
{
   RECT WindowRect(HWND window)
   {
      RECT rect = {};
      ::GetWindowRect(window, &rect);
      return rect;
   }

   POINT Offset(POINT point, int dx, int dy)
   {
      return { point.x + dx, point.y + dy };
   }

   POINT Centre(const RECT& rect)
   {
      return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
   }

   std::string Text(const RECT& rect)
   {
      return "{" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
         "," + std::to_string(rect.bottom) + "}";
   }

   class FrameDockingTest : public FrameFixture
   {
   protected:
      void SetUp() override
      {
         FrameFixture::SetUp();
         // the project window is docked on the left from the start; the
         // hotspot list joins it below
         m_frame.OnCommand(ID_VIEW_HOTSPOT);
         Pump();
         m_project = m_frame.GetDockingBox(ID_VIEW_PROJECT);
         m_hotspots = m_frame.GetDockingBox(ID_VIEW_HOTSPOT);
         ASSERT_NE(m_project, nullptr);
         ASSERT_NE(m_hotspots, nullptr);
         ASSERT_EQ(Left().GetBoxes(), (std::vector<Toolkit::DockingBox*>{ m_project, m_hotspots }));
      }

      Toolkit::DockBar& Left() { return m_frame.GetDockSite().GetBar(Toolkit::dockLeft); }
      Toolkit::DockBar& Bar(Toolkit::DockSide side) { return m_frame.GetDockSite().GetBar(side); }
      HWND Hint() { return m_frame.GetDockSite().GetDockHint(); }

      void Mouse(FrameMouse action, POINT point) { MouseFrame(m_frame, action, point); }

      void DoubleClick(POINT point) { DoubleClickFrame(m_frame, point); }

      // a point on the caption of a docked box, left of its close button
      POINT DockedCaption(const Toolkit::DockingBox& box)
      {
         RECT rect = WindowRect(box.GetHandle());
         return { rect.left + 40, rect.top + Toolkit::c_dockCaptionHeight / 2 };
      }

      // a point on the system caption of a floating box, as its hit test says
      POINT FloatingCaption(const Toolkit::DockingBox& box) { return FloatingCaptionOf(box.GetHandle()); }

      // the documents' area in screen coordinates
      RECT Documents()
      {
         RECT documents = m_frame.GetDocumentRect();
         ::MapWindowPoints(m_frame.GetHandle(), nullptr, reinterpret_cast<POINT*>(&documents), 2);
         return documents;
      }

      // away from every edge
      POINT DocumentsCentre() { return Centre(Documents()); }

      // the frame's client rectangle in screen coordinates
      RECT FrameClient()
      {
         RECT client = {};
         ::GetClientRect(m_frame.GetHandle(), &client);
         ::MapWindowPoints(m_frame.GetHandle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
         return client;
      }

      FrameDockingBox* m_project = nullptr;
      FrameDockingBox* m_hotspots = nullptr;
   };

   TEST_F(FrameDockingTest, ADraggedCaptionFloatsTheBoxWhichFollowsTheMouseAndDocksOnTheEdgeItIsDroppedOn)
   {
      const RECT docked = WindowRect(m_hotspots->GetHandle());
      const POINT grab = DockedCaption(*m_hotspots);
      Mouse(FrameMouse::press, grab);
      EXPECT_EQ(::GetCapture(), m_hotspots->GetHandle());
      // a little jitter is still a click
      Mouse(FrameMouse::move, Offset(grab, 3, -2));
      EXPECT_TRUE(m_hotspots->IsDocked());

      // beyond it the box floats at its docked size and moves with the mouse
      const POINT centre = DocumentsCentre();
      Mouse(FrameMouse::move, centre);
      ASSERT_FALSE(m_hotspots->IsDocked());
      EXPECT_TRUE(m_hotspots->IsDragging());
      RECT floating = WindowRect(m_hotspots->GetHandle());
      EXPECT_EQ(floating.left, docked.left + centre.x - grab.x);
      EXPECT_EQ(floating.top, docked.top + centre.y - grab.y);
      EXPECT_EQ(floating.right - floating.left, docked.right - docked.left);
      EXPECT_EQ(floating.bottom - floating.top, docked.bottom - docked.top);
      EXPECT_EQ(Left().GetBoxes(), (std::vector<Toolkit::DockingBox*>{ m_project }));
      // in the middle of the documents it would stay floating: no hint
      EXPECT_FALSE(::IsWindowVisible(Hint()));
      Mouse(FrameMouse::move, Offset(centre, -30, 45));
      EXPECT_EQ(WindowRect(m_hotspots->GetHandle()).left, floating.left - 30);
      EXPECT_EQ(WindowRect(m_hotspots->GetHandle()).top, floating.top + 45);

      // near the right edge the hint shows the whole height of the right
      // side, as wide as the box
      const RECT client = FrameClient();
      const POINT nearRight = { client.right - 6, centre.y };
      Mouse(FrameMouse::move, nearRight);
      ASSERT_TRUE(::IsWindowVisible(Hint()));
      const RECT hint = WindowRect(Hint());
      EXPECT_EQ(hint.right, client.right) << Text(hint);
      EXPECT_EQ(hint.right - hint.left, docked.right - docked.left) << Text(hint);
      EXPECT_LT(hint.top, nearRight.y);
      EXPECT_GT(hint.bottom, nearRight.y);
      // the screen, for the floating box and the hint over the frame, once
      // the places the box left are painted again
      Pump(100);
      EXPECT_TRUE(SaveWindowPartPng(::GetDesktopWindow(), WindowRect(m_frame.GetHandle()), L"gxscope-frame-dock-hint.png"));

      // let go: docked on the right exactly where the hint was, hint gone
      Mouse(FrameMouse::release, nearRight);
      ASSERT_TRUE(m_hotspots->IsDocked());
      EXPECT_FALSE(m_hotspots->IsDragging());
      EXPECT_EQ(m_hotspots->GetBar(), &Bar(Toolkit::dockRight));
      RECT now = WindowRect(m_hotspots->GetHandle());
      EXPECT_TRUE(::EqualRect(&now, &hint)) << Text(now) << " against " << Text(hint);
      EXPECT_FALSE(::IsWindowVisible(Hint()));
      EXPECT_EQ(::GetCapture(), nullptr);
      // the project window has the left bar to itself
      EXPECT_EQ(WindowRect(m_project->GetHandle()).bottom, WindowRect(Left().GetHandle()).bottom);
   }

   TEST_F(FrameDockingTest, DroppedOverABarTheBoxJoinsItsEnd)
   {
      m_frame.OnCommand(ID_VIEW_PLAYERINFO);
      Pump();
      FrameDockingBox* player = m_frame.GetDockingBox(ID_VIEW_PLAYERINFO);
      ASSERT_NE(player, nullptr);
      ASSERT_EQ(player->GetBar(), &Bar(Toolkit::dockRight));

      // the hotspot list dragged over the middle of the right bar
      const POINT grab = DockedCaption(*m_hotspots);
      Mouse(FrameMouse::press, grab);
      Mouse(FrameMouse::move, DocumentsCentre());
      const POINT overBar = Centre(WindowRect(player->GetHandle()));
      Mouse(FrameMouse::move, overBar);
      ASSERT_TRUE(::IsWindowVisible(Hint()));
      const RECT hint = WindowRect(Hint());
      // the lower half of the bar, under the player info
      EXPECT_GT(hint.top, WindowRect(player->GetHandle()).top);
      Mouse(FrameMouse::release, overBar);
      ASSERT_EQ(Bar(Toolkit::dockRight).GetBoxes(), (std::vector<Toolkit::DockingBox*>{ player, m_hotspots }));
      RECT now = WindowRect(m_hotspots->GetHandle());
      EXPECT_TRUE(::EqualRect(&now, &hint)) << Text(now) << " against " << Text(hint);
      EXPECT_EQ(WindowRect(player->GetHandle()).bottom + Toolkit::c_dockBoxGap, now.top);
   }

   TEST_F(FrameDockingTest, EscapePutsTheBoxBackWhereTheDragStarted)
   {
      // docked: back in its place in the bar, at its share
      Left().SetShares({ 300, 100 });
      Pump();
      const RECT docked = WindowRect(m_hotspots->GetHandle());
      const std::vector<int> shares = Left().GetShares();
      const POINT grab = DockedCaption(*m_project);
      const RECT project = WindowRect(m_project->GetHandle());
      Mouse(FrameMouse::press, grab);
      Mouse(FrameMouse::move, DocumentsCentre());
      Mouse(FrameMouse::move, { FrameClient().right - 5, DocumentsCentre().y });
      ASSERT_TRUE(::IsWindowVisible(Hint()));
      PressFrameKey(m_frame, VK_ESCAPE);
      EXPECT_FALSE(m_project->IsDragging());
      EXPECT_FALSE(::IsWindowVisible(Hint()));
      EXPECT_EQ(::GetCapture(), nullptr);
      ASSERT_EQ(Left().GetBoxes(), (std::vector<Toolkit::DockingBox*>{ m_project, m_hotspots }));
      EXPECT_EQ(Left().GetShares(), shares);
      RECT now = WindowRect(m_project->GetHandle());
      EXPECT_TRUE(::EqualRect(&now, &project)) << Text(now) << " against " << Text(project);
      now = WindowRect(m_hotspots->GetHandle());
      EXPECT_TRUE(::EqualRect(&now, &docked)) << Text(now) << " against " << Text(docked);
      // the button let go afterwards changes nothing
      Mouse(FrameMouse::release, { FrameClient().right - 5, DocumentsCentre().y });
      EXPECT_TRUE(m_project->IsDocked());
      EXPECT_EQ(m_project->GetBar(), &Left());

      // floating: back where it floated
      m_hotspots->Float({ 400, 300, 700, 600 });
      Pump();
      const POINT caption = FloatingCaption(*m_hotspots);
      Mouse(FrameMouse::press, caption);
      Mouse(FrameMouse::move, Offset(caption, 80, 60));
      EXPECT_EQ(WindowRect(m_hotspots->GetHandle()).left, 480);
      PressFrameKey(m_frame, VK_ESCAPE);
      now = WindowRect(m_hotspots->GetHandle());
      const RECT floating = { 400, 300, 700, 600 };
      EXPECT_TRUE(::EqualRect(&now, &floating)) << Text(now);
      EXPECT_FALSE(m_hotspots->IsDocked());
      EXPECT_FALSE(m_hotspots->IsDragging());
   }

   TEST_F(FrameDockingTest, AFloatingBoxDraggedByItsCaptionStaysWhereItIsDroppedOrDocksAtAnEdge)
   {
      // dropped in the middle of the documents: floating there
      const POINT grab = DockedCaption(*m_hotspots);
      const RECT docked = WindowRect(m_hotspots->GetHandle());
      const POINT centre = DocumentsCentre();
      Mouse(FrameMouse::press, grab);
      Mouse(FrameMouse::move, Offset(centre, 10, 0));
      Mouse(FrameMouse::release, centre);
      ASSERT_FALSE(m_hotspots->IsDocked());
      EXPECT_FALSE(m_hotspots->IsDragging());
      EXPECT_TRUE(m_frame.IsDockingWindowShown(ID_VIEW_HOTSPOT));
      RECT floating = WindowRect(m_hotspots->GetHandle());
      EXPECT_EQ(floating.left, docked.left + centre.x - grab.x);
      EXPECT_TRUE(::EqualRect(&floating, &m_hotspots->GetFloatingRect())) << Text(m_hotspots->GetFloatingRect());
      EXPECT_EQ(::GetCapture(), nullptr);

      // its own caption drags it by our drag, not the system's move loop:
      // the capture is the box's and the messages come through the loop
      const POINT caption = FloatingCaption(*m_hotspots);
      Mouse(FrameMouse::press, caption);
      EXPECT_EQ(::GetCapture(), m_hotspots->GetHandle());
      Mouse(FrameMouse::move, Offset(caption, 0, 40));
      EXPECT_TRUE(m_hotspots->IsDragging());
      EXPECT_EQ(WindowRect(m_hotspots->GetHandle()).top, floating.top + 40);
      // to the bottom edge, above the status bar: docked there as high as
      // the box is
      const RECT client = FrameClient();
      const POINT nearBottom = { centre.x, Documents().bottom - 4 };
      Mouse(FrameMouse::move, nearBottom);
      ASSERT_TRUE(::IsWindowVisible(Hint()));
      const RECT hint = WindowRect(Hint());
      EXPECT_EQ(hint.bottom, Documents().bottom) << Text(hint);
      EXPECT_EQ(hint.bottom - hint.top, floating.bottom - floating.top) << Text(hint);
      EXPECT_EQ(hint.left, client.left) << Text(hint);
      Mouse(FrameMouse::release, nearBottom);
      ASSERT_TRUE(m_hotspots->IsDocked());
      EXPECT_EQ(m_hotspots->GetBar(), &Bar(Toolkit::dockBottom));
      RECT now = WindowRect(m_hotspots->GetHandle());
      EXPECT_TRUE(::EqualRect(&now, &hint)) << Text(now) << " against " << Text(hint);
      EXPECT_FALSE(::IsWindowVisible(Hint()));
   }

   TEST_F(FrameDockingTest, DoubleClicksSwitchBetweenFloatingAndDocked)
   {
      const RECT docked = WindowRect(m_hotspots->GetHandle());
      const POINT caption = DockedCaption(*m_hotspots);
      DoubleClick(caption);
      ASSERT_FALSE(m_hotspots->IsDocked());
      // floating where it was docked
      RECT floating = WindowRect(m_hotspots->GetHandle());
      EXPECT_TRUE(::EqualRect(&floating, &docked)) << Text(floating) << " against " << Text(docked);

      // on the floating caption: back into the left bar
      const POINT systemCaption = FloatingCaption(*m_hotspots);
      DoubleClick(systemCaption);
      ASSERT_TRUE(m_hotspots->IsDocked());
      EXPECT_EQ(Left().GetBoxes(), (std::vector<Toolkit::DockingBox*>{ m_project, m_hotspots }));
      RECT now = WindowRect(m_hotspots->GetHandle());
      EXPECT_TRUE(::EqualRect(&now, &docked)) << Text(now) << " against " << Text(docked);
   }

   TEST_F(FrameDockingTest, TheGapBetweenTwoBoxesMovesTheirBoundaryAndTheSharesSurviveAResize)
   {
      const RECT top = WindowRect(m_project->GetHandle());
      const RECT bottom = WindowRect(m_hotspots->GetHandle());
      ASSERT_EQ(bottom.top - top.bottom, Toolkit::c_dockBoxGap);
      const POINT gap = { top.left + 60, top.bottom + 1 };
      EXPECT_EQ(::WindowFromPoint(gap), Left().GetHandle());
      // the sizing cursor over the gap
      ASSERT_TRUE(::SetCursorPos(gap.x, gap.y));
      ::SendMessageW(Left().GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Left().GetHandle()),
         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZENS));

      // dragged up by 100: the upper box loses what the lower one gains
      Mouse(FrameMouse::press, gap);
      EXPECT_EQ(::GetCapture(), Left().GetHandle());
      Mouse(FrameMouse::move, Offset(gap, 0, -60));
      Mouse(FrameMouse::move, Offset(gap, 0, -100));
      Mouse(FrameMouse::release, Offset(gap, 0, -100));
      EXPECT_EQ(::GetCapture(), nullptr);
      RECT upper = WindowRect(m_project->GetHandle());
      RECT lower = WindowRect(m_hotspots->GetHandle());
      EXPECT_EQ(upper.top, top.top);
      EXPECT_EQ(upper.bottom, top.bottom - 100);
      EXPECT_EQ(lower.top, bottom.top - 100);
      EXPECT_EQ(lower.bottom, bottom.bottom);
      const std::vector<int> shares = Left().GetShares();
      EXPECT_EQ(shares, (std::vector<int>{ upper.bottom - upper.top, lower.bottom - lower.top }));

      // far down: the lower box keeps its caption and a little more
      const POINT moved = { gap.x, upper.bottom + 1 };
      Mouse(FrameMouse::press, moved);
      Mouse(FrameMouse::move, Offset(moved, 0, 2000));
      Mouse(FrameMouse::release, Offset(moved, 0, 2000));
      EXPECT_EQ(WindowRect(m_hotspots->GetHandle()).bottom - WindowRect(m_hotspots->GetHandle()).top,
         Toolkit::c_minDockBoxLength);
      Left().SetShares(shares);
      Pump();
      EXPECT_EQ(WindowRect(m_project->GetHandle()).bottom, upper.bottom);

      // a shorter frame: both shrink, in the same proportion
      RECT frame = WindowRect(m_frame.GetHandle());
      ::SetWindowPos(m_frame.GetHandle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top - 150,
         SWP_NOZORDER | SWP_NOMOVE);
      Pump();
      EXPECT_EQ(Left().GetShares(), shares);
      RECT shorter = WindowRect(m_project->GetHandle());
      RECT shorterLower = WindowRect(m_hotspots->GetHandle());
      const int upperHeight = shorter.bottom - shorter.top;
      const int lowerHeight = shorterLower.bottom - shorterLower.top;
      EXPECT_EQ(upperHeight + lowerHeight, (upper.bottom - upper.top) + (lower.bottom - lower.top) - 150);
      EXPECT_NEAR(static_cast<double>(upperHeight) / lowerHeight,
         static_cast<double>(upper.bottom - upper.top) / (lower.bottom - lower.top), 0.02);

      // shares of the wrong count are ignored, the right count is taken
      Left().SetShares({ 1, 2, 3 });
      EXPECT_EQ(Left().GetShares(), shares);
      Left().SetShares({ 1, 3 });
      Pump();
      EXPECT_EQ(Left().GetShares(), (std::vector<int>{ 1, 3 }));
      shorter = WindowRect(m_project->GetHandle());
      shorterLower = WindowRect(m_hotspots->GetHandle());
      EXPECT_NEAR((shorterLower.bottom - shorterLower.top) / static_cast<double>(shorter.bottom - shorter.top), 3.0, 0.05);
   }
}
