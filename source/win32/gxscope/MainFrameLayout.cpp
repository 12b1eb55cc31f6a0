// The window layout kept between runs: read when the frame is created,
// applied to the frame and its docking windows, captured and saved when the
// frame closes.
#include "MainFrame.hpp"
#include "Resource.hpp"
#include "WindowLayoutFile.hpp"

#include <algorithm>

// These checks let the code cast between LayoutSide and Toolkit::DockSide by value, both in
// OpenStartWindows and in CaptureLayout.
static_assert(static_cast<int>(LayoutSide::left) == Toolkit::dockLeft &&
   static_cast<int>(LayoutSide::top) == Toolkit::dockTop && static_cast<int>(LayoutSide::right) == Toolkit::dockRight &&
   static_cast<int>(LayoutSide::bottom) == Toolkit::dockBottom && c_layoutSideCount == Toolkit::c_dockSideCount);

namespace
{
   LayoutRect ToLayoutRect(const RECT& rect)
   {
      // Window edges become position and size, so a rect from (10,20) to (110,220) gives x 10, y
      // 20, width 100, height 200.
      return { rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top };
   }

   BOOL CALLBACK AddScreen(HMONITOR monitor, HDC, LPRECT, LPARAM data)
   {
      MONITORINFO info = {};
      info.cbSize = sizeof(info);
      if (::GetMonitorInfoW(monitor, &info))
      {
         auto& screens = *reinterpret_cast<std::vector<LayoutRect>*>(data);
         bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
         // The primary monitor goes to the front and the others keep the order they are listed in;
         // a monitor whose info can't be read is skipped, and the listing goes on.
         screens.insert(primary ? screens.begin() : screens.end(), ToLayoutRect(info.rcMonitor));
      }
      return TRUE;
   }

   // the monitors, the primary first
   std::vector<LayoutRect> GetScreens()
   {
      std::vector<LayoutRect> screens;
      ::EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&screens));
      return screens;
   }

   // the name in the layout file; null for a window outside the docking table
   const char* LayoutNameOf(const DockingWindowBase& window)
   {
      // The window's id is looked up in the docking table.
      const DockingWindowInfo* info = FindDockingWindowInfo(window.GetWindowId());
      return info != nullptr ? info->layoutName : nullptr;
   }
}

void MainFrame::LoadLayout()
{
   // Resetting first means a layout from an earlier read never survives a read that fails.
   m_startLayout.reset();
   if (m_layoutFile.empty())
      return;
   // a missing or unreadable file is a first run: the default layout
   std::optional<std::string> text = ReadLayoutText(m_layoutFile);
   if (!text)
      return;
   m_startLayout = ParseWindowLayout(*text, GetDockingLayoutNames());
   // A layout that parsed is moved to fit the monitors present now.
   if (m_startLayout)
      KeepOnScreens(*m_startLayout, GetScreens());
}

void MainFrame::PlaceFrameAsLoaded()
{
   if (!m_startLayout || !m_startLayout->frame)
      return;
   const LayoutRect& normal = m_startLayout->frame->normal;
   WINDOWPLACEMENT placement = {};
   placement.length = sizeof(placement);
   // still hidden: ShowFrame shows it, maximized or not
   placement.showCmd = SW_HIDE;
   // Position and size turn back into edges for the placement.
   placement.rcNormalPosition = { normal.x, normal.y, normal.x + normal.width, normal.y + normal.height };
   ::SetWindowPlacement(m_hWnd, &placement);
}

void MainFrame::ShowFrame()
{
   // Without a maximized layout, SW_SHOWDEFAULT takes the show state the program was started with.
   bool maximized = m_startLayout && m_startLayout->frame && m_startLayout->frame->maximized;
   ::ShowWindow(m_hWnd, maximized ? SW_SHOWMAXIMIZED : SW_SHOWDEFAULT);
}

void MainFrame::OpenStartWindows()
{
   DockingEntry* project = FindDockingEntry(ID_VIEW_PROJECT);
   if (!m_startLayout)
   {
      if (project != nullptr)
         ShowDockingWindow(*project, nullptr);
      return;
   }

   // a window the layout does not mention starts as it does without one;
   // the docked ones go into their bars in their order
   std::vector<std::pair<const WindowPlace*, DockingEntry*>> docked;
   for (DockingEntry& entry : m_dockingWindows)
   {
      const char* name = LayoutNameOf(*entry.window);
      const WindowPlace* place = name != nullptr ? m_startLayout->Find(name) : nullptr;
      // A window the layout does not name stays hidden unless it is the project window, and so
      // does any listed window that is neither floating nor docked.
      if (place == nullptr && &entry == project)
         ShowDockingWindow(entry, nullptr);
      else if (place != nullptr && place->state == LayoutWindowState::floating)
         ShowDockingWindow(entry, place);
      else if (place != nullptr && place->state == LayoutWindowState::docked)
         docked.emplace_back(place, &entry);
   }
   // The sort goes by side and then by order, and entries that tie keep their table order, so
   // docking in this order rebuilds each bar's sequence.
   std::stable_sort(docked.begin(), docked.end(), [](const auto& first, const auto& second) {
      return std::make_pair(first.first->side, first.first->order) < std::make_pair(second.first->side, second.first->order);
   });
   for (const auto& [place, entry] : docked)
      ShowDockingWindow(*entry, place);

   for (int side = 0; side < c_layoutSideCount; ++side)
   {
      Toolkit::DockBar& bar = m_dockSite.GetBar(static_cast<Toolkit::DockSide>(side));
      // A saved thickness is applied only to a bar that received boxes.
      if (m_startLayout->bars[side] && !bar.GetBoxes().empty())
         bar.SetThickness(*m_startLayout->bars[side]);

      // the boxes' shares of their bar, when the layout gives one for each
      // box in it; else the bar keeps its equal parts
      std::vector<int> shares;
      for (const Toolkit::DockingBox* box : bar.GetBoxes())
      {
         auto docking = std::find_if(docked.begin(), docked.end(),
            [box](const auto& placed) { return placed.second->box.get() == box; });
         // The loop stops at the first box with no saved share, so shares holds values only for
         // the leading boxes.
         if (docking == docked.end() || !docking->first->share)
            break;
         shares.push_back(*docking->first->share);
      }
      bar.SetShares(shares);
   }
}

WindowLayout MainFrame::CaptureLayout()
{
   WindowLayout layout;
   // Before the window and its dock site exist, the layout is empty.
   if (!IsWindow() || m_dockSite.GetFrame() == nullptr)
      return layout;

   WINDOWPLACEMENT placement = {};
   placement.length = sizeof(placement);
   if (::GetWindowPlacement(m_hWnd, &placement))
   {
      // A window minimized from the maximized state still counts as maximized.
      bool maximized = placement.showCmd == SW_SHOWMAXIMIZED ||
         (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
      layout.frame = FramePlace{ ToLayoutRect(placement.rcNormalPosition), maximized };
   }

   for (int side = 0; side < c_layoutSideCount; ++side)
   {
      const Toolkit::DockBar& bar = m_dockSite.GetBar(static_cast<Toolkit::DockSide>(side));
      // Only bars holding boxes record a thickness, matching how OpenStartWindows applies them.
      if (!bar.GetBoxes().empty())
         layout.bars[side] = bar.GetThickness();
   }

   for (DockingEntry& entry : m_dockingWindows)
   {
      const char* name = LayoutNameOf(*entry.window);
      // A window with no layout name is left out of the file.
      if (name == nullptr)
         continue;
      WindowPlace place;
      place.name = name;
      if (IsDockingWindowShown(entry.commandId) && entry.box->IsDocked())
      {
         const Toolkit::DockBar& bar = *entry.box->GetBar();
         const std::vector<Toolkit::DockingBox*>& boxes = bar.GetBoxes();
         place.state = LayoutWindowState::docked;
         place.side = static_cast<LayoutSide>(bar.GetSide());
         // The order is the box's index in its bar.
         place.order = static_cast<int>(std::find(boxes.begin(), boxes.end(), entry.box.get()) - boxes.begin());
         std::vector<int> shares = bar.GetShares();
         // A share is kept only when the bar reports one at that index.
         if (static_cast<std::size_t>(place.order) < shares.size())
            place.share = shares[static_cast<std::size_t>(place.order)];
      }
      else if (IsDockingWindowShown(entry.commandId))
      {
         RECT rect = {};
         ::GetWindowRect(entry.box->GetHandle(), &rect);
         place.state = LayoutWindowState::floating;
         place.floating = ToLayoutRect(rect);
      }
      // A window that is neither docked nor shown keeps WindowPlace's default state and is still
      // listed by name.
      layout.windows.push_back(place);
   }
   return layout;
}

void MainFrame::SaveLayout()
{
   if (m_layoutFile.empty())
      return;
   std::wstring reason = SaveLayoutText(m_layoutFile, FormatWindowLayout(CaptureLayout()));
   // the frame is closing: nobody is there to answer a message box
   if (!reason.empty())
   {
      // The failure goes to the debugger output stream.
      std::wstring report = L"gxscope: the window layout could not be saved to " + m_layoutFile + L": " + reason + L"\n";
      ::OutputDebugStringW(report.c_str());
   }
}
