// The frame's views: docking windows shown and hidden in their boxes, the
// tile map and game strings documents, New Project and the about box.
#include "AboutText.hpp"
#include "GameStringsViewChildFrame.hpp"
#include "MainFrame.hpp"
#include "Resource.hpp"

#include "toolkit/AppModule.hpp"
#include "toolkit/Dialog.hpp"

#include <shellapi.h>
#include <algorithm>

namespace
{
   // Sets the standard application icon and the version line, then centres the box. Returning true
   // leaves focus to the dialog manager's default control.
   class AboutDialog : public Toolkit::Dialog
   {
   protected:
      bool OnInitDialog() override
      {
         ::SendDlgItemMessageW(m_hWnd, IDC_ABOUT_ICON, STM_SETICON,
            reinterpret_cast<WPARAM>(::LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION))), 0);
         ::SetDlgItemTextW(m_hWnd, IDC_ABOUT_VERSION, AboutVersionLine().c_str());
         CenterOnParent();
         return true;
      }
   };
}

MainFrame::DockingEntry* MainFrame::FindDockingEntry(unsigned int commandId)
{
   for (DockingEntry& entry : m_dockingWindows)
   {
      if (entry.commandId == commandId)
         return &entry;
   }
   return nullptr;
}

FrameDockingBox* MainFrame::GetDockingBox(unsigned int commandId)
{
   DockingEntry* entry = FindDockingEntry(commandId);
   return entry == nullptr ? nullptr : entry->box.get();
}

bool MainFrame::IsDockingWindowShown(unsigned int commandId)
{
   DockingEntry* entry = FindDockingEntry(commandId);
   return entry != nullptr && IsEntryShown(*entry);
}

// A box counts as shown only if it exists and it, or the bar it is docked in, is visible. A
// floating box must also have a non-empty floating rectangle, so a closed floating box reads as
// hidden.
bool MainFrame::IsEntryShown(const DockingEntry& entry)
{
   if (entry.box == nullptr || !entry.box->IsWindow())
      return false;
   const FrameDockingBox& box = *entry.box;
   bool visible = ::IsWindowVisible(box.GetHandle()) != FALSE ||
      (box.IsDocked() && ::IsWindowVisible(box.GetBar()->GetHandle()) != FALSE);
   return visible && (box.IsDocked() || !::IsRectEmpty(&box.GetFloatingRect()));
}

// Both notifications are directed to this window alone. updateFirst picks their order: the docking
// windows get the data first, and the MDI documents get the paused or resumed state first.
void MainFrame::DispatchOpened(DebugWindowBase& window, bool updateFirst)
{
   DebugWindowNotification update;
   update.code = notifyUpdateData;
   update.directed = true;
   DebugWindowNotification state;
   state.code = m_paused ? notifyGamePaused : notifyGameResumed;
   state.directed = true;
   DispatchNotification(updateFirst ? update : state, &window);
   DispatchNotification(updateFirst ? state : update, &window);
}

// A docked box is closed and a floating box is hidden. Focus returns to the frame and the window
// stops receiving notifications. The strip button's check mirrors the result.
void MainFrame::ToggleDockingWindow(unsigned int commandId)
{
   DockingEntry* entry = FindDockingEntry(commandId);
   if (entry == nullptr || !IsWindow())
      return;

   bool shown = false;
   if (IsDockingWindowShown(commandId))
   {
      if (entry->box->IsDocked())
         entry->box->Close();
      else
         ::ShowWindow(entry->box->GetHandle(), SW_HIDE);
      ::SetFocus(m_hWnd);
      RemoveDebugWindow(entry->window);
   }
   else
   {
      ShowDockingWindow(*entry, nullptr);
      shown = true;
   }

   m_commandStrip.SetChecked(commandId, shown);
   UpdateLayout();
}

// Registers the window, then creates its box lazily at the window's floating size with its
// caption. The content is built inside the box's content rectangle, and only if the box was made.
void MainFrame::ShowDockingWindow(DockingEntry& entry, const WindowPlace* place)
{
   AddDebugWindow(entry.window);
   if (entry.box == nullptr || !entry.box->IsWindow())
   {
      int width = 0;
      int height = 0;
      std::wstring caption;
      entry.window->GetFloatingSize(width, height);
      entry.window->GetCaption(caption);
      entry.box = std::make_unique<FrameDockingBox>(*entry.window, entry.handle);
      RECT rect = { 0, 0, width, height };
      if (entry.box->CreateBox(m_hWnd, rect, caption) != nullptr)
         entry.create(entry.box->GetHandle(), entry.box->GetContentRect());
   }
   // docked first in any case: docking again after floating goes back to that bar
   if (place != nullptr && place->state == LayoutWindowState::docked)
      DockEntry(entry, static_cast<Toolkit::DockSide>(place->side));
   else
   {
      // With no saved place, the window's own preferred side, converted by DockSideFromCode, is
      // used.
      int dockSide = 0;
      entry.window->GetDockingPosition(dockSide);
      DockEntry(entry, DockSideFromCode(dockSide));
   }
   if (place != nullptr && place->state == LayoutWindowState::floating && entry.box->IsWindow())
   {
      const LayoutRect& floating = place->floating;
      // Turns x, y, width and height into corners. For example, {100, 50, 300, 200} becomes the
      // rectangle 100,50 to 400,250.
      entry.box->Float({ floating.x, floating.y, floating.x + floating.width, floating.y + floating.height });
   }
   DispatchOpened(*entry.window, true);
   // Command id 0 marks an entry without a strip button, as the breakpoint windows get at
   // creation.
   if (entry.commandId != 0)
      m_commandStrip.SetChecked(entry.commandId, true);
}

void MainFrame::OnDockingWindowClosed(unsigned int windowId)
{
   for (DockingEntry& entry : m_dockingWindows)
   {
      if (entry.window->GetWindowId() == windowId)
         OnEntryClosed(entry);
   }
   // Per-debugger breakpoint windows carry their own entries, so they are searched as well as the
   // fixed docking windows.
   for (auto& [codeDebuggerId, breakpoints] : m_breakpointWindows)
   {
      if (breakpoints.entry.window->GetWindowId() == windowId)
         OnEntryClosed(breakpoints.entry);
   }
   UpdateLayout();
}

void MainFrame::OnEntryClosed(DockingEntry& entry)
{
   // closed rather than floated or docked again: the window is gone from view
   if (entry.box == nullptr || entry.box->IsDocked() || !::IsRectEmpty(&entry.box->GetFloatingRect()))
      return;
   if (entry.commandId != 0)
      m_commandStrip.SetChecked(entry.commandId, false);
   // closed by its own close button: it is no longer told of changes
   if (IsRegistered(entry.window))
      RemoveDebugWindow(entry.window);
}

BreakpointListWindow* MainFrame::GetBreakpointWindow(unsigned int codeDebuggerId)
{
   auto found = m_breakpointWindows.find(codeDebuggerId);
   return found != m_breakpointWindows.end() ? found->second.window.get() : nullptr;
}

void MainFrame::ShowBreakpointWindow(unsigned int codeDebuggerId, HWND beside)
{
   if (!IsWindow())
      return;
   // operator[] creates an empty record for a new debugger id. The window and its entry are made
   // once and reused on later calls.
   BreakpointWindow& breakpoints = m_breakpointWindows[codeDebuggerId];
   if (breakpoints.window == nullptr)
   {
      breakpoints.window = std::make_unique<BreakpointListWindow>(codeDebuggerId);
      breakpoints.entry = MakeDockingEntry(0, *breakpoints.window);
   }
   // A window already shown is left where it is, not moved beside the caller.
   if (IsEntryShown(breakpoints.entry))
      return;

   // it floats to the right of the window that asked, at its top, rather than cover it
   RECT besideRect = {};
   ::GetWindowRect(beside, &besideRect);
   int width = 0;
   int height = 0;
   breakpoints.window->GetFloatingSize(width, height);
   WindowPlace place;
   place.state = LayoutWindowState::floating;
   // For example, a caller whose right edge is at 800 and top at 120, with a floating size of
   // 250x300, gets a box from 800,120 to 1050,420.
   place.floating = { besideRect.right, besideRect.top, width, height };
   ShowDockingWindow(breakpoints.entry, &place);
   UpdateLayout();
}

void MainFrame::CloseBreakpointWindow(unsigned int codeDebuggerId)
{
   auto found = m_breakpointWindows.find(codeDebuggerId);
   if (found == m_breakpointWindows.end())
      return;
   BreakpointWindow& breakpoints = found->second;
   // Unregistered first, so no notification reaches the window while its box and the window itself
   // are destroyed.
   if (IsRegistered(breakpoints.window.get()))
      RemoveDebugWindow(breakpoints.window.get());
   // the box goes first, and the window inside it with it
   breakpoints.entry.box.reset();
   m_breakpointWindows.erase(found);
   if (IsWindow())
      UpdateLayout();
}

void MainFrame::ToggleTileMap()
{
   if (m_mdiClient == nullptr)
      return;

   bool opened = false;
   // An existing, visible tile map is closed: it is unregistered before the MDI client destroys
   // the child.
   if (m_tileMapFrame.IsWindow() && ::IsWindowVisible(m_tileMapFrame.GetHandle()))
   {
      RemoveDebugWindow(&m_tileMapFrame);
      ::SendMessageW(m_mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_tileMapFrame.GetHandle()), 0);
   }
   else
   {
      // the whole map at the current tile size, with the child's sizing
      // borders and, vertically, its caption
      const TileMapModel& map = m_tileMapFrame.GetView().GetModel();
      // The client area is c_tileMapSide tiles a side. With 8-pixel tiles, for example, it is 8 *
      // c_tileMapSide pixels square before the borders are added.
      RECT rect = { 0, 0, c_tileMapSide * map.GetTileWidth(), c_tileMapSide * map.GetTileHeight() };
      ::AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW | WS_CHILD, FALSE, WS_EX_MDICHILD);
      ::OffsetRect(&rect, -rect.left, -rect.top);

      // When the active document is maximized, the new child is created maximized with redrawing
      // suspended, then the whole client is repainted once.
      bool maximized = IsActiveDocumentMaximized(m_mdiClient);
      if (maximized)
         ::SendMessageW(m_mdiClient, WM_SETREDRAW, FALSE, 0);
      HWND child = m_tileMapFrame.CreateChild(m_mdiClient, rect, maximized);
      if (maximized)
      {
         ::SendMessageW(m_mdiClient, WM_SETREDRAW, TRUE, 0);
         ::RedrawWindow(m_mdiClient, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
      }
      if (child != nullptr)
      {
         ::SetFocus(child);
         AddDebugWindow(&m_tileMapFrame);
         ::SendMessageW(m_mdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
         DispatchOpened(m_tileMapFrame, false);
         opened = true;
      }
   }

   // Checked only when a child was created, so a failed creation leaves the button unchecked.
   m_commandStrip.SetChecked(ID_VIEW_TILEMAP, opened);
   UpdateLayout();
}

void MainFrame::OpenGameStrings()
{
   if (m_mdiClient == nullptr)
      return;

   // CW_USEDEFAULT lets the MDI client choose the position and size.
   RECT rect = { CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT };
   bool maximized = IsActiveDocumentMaximized(m_mdiClient);
   if (maximized)
      ::SendMessageW(m_mdiClient, WM_SETREDRAW, FALSE, 0);
   auto document = std::make_unique<GameStringsViewChildFrame>();
   bool created = document->CreateChild(m_mdiClient, rect, maximized) != nullptr;
   if (maximized)
   {
      ::SendMessageW(m_mdiClient, WM_SETREDRAW, TRUE, 0);
      ::RedrawWindow(m_mdiClient, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
   }
   // A document whose window was not created is destroyed with its unique_ptr and is never
   // adopted.
   if (!created)
      return;
   GameStringsViewChildFrame* frame = AdoptDocument(std::move(document));

   ::SetFocus(frame->GetHandle());
   AddDebugWindow(frame);
   ::SendMessageW(m_mdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(frame->GetHandle()), 0);
   DispatchOpened(*frame, false);
}

void MainFrame::NewProject()
{
   // Does nothing in studio mode. Otherwise it informs the user and starts the studio program
   // beside this executable with --newproject.
   if (m_debugClient.IsStudioMode())
      return;

   ::MessageBoxW(m_hWnd, L"You're currently debugging a Grottix game.\nStarting new Grottix application...",
      Toolkit::LoadString(IDR_MAINFRAME).c_str(), MB_OK);

   wchar_t path[MAX_PATH + 1] = {};
   // The length GetModuleFileNameW returns bounds the string, and a failure yields 0 and so an
   // empty path.
   DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
   StartProgram(GetStudioProgramPath(std::wstring(path, length)), L"--newproject");
}

// Replaces every case-sensitive occurrence of the game name. The search resumes after the inserted
// name, so it never matches inside a replacement. For example, C:\g\grottix.exe becomes
// C:\g\gxbench.exe, and a path without the name comes back unchanged.
std::wstring GetStudioProgramPath(std::wstring gamePath)
{
   const std::wstring gameName = L"grottix.exe";
   const std::wstring studioName = L"gxbench.exe";
   for (std::size_t found = gamePath.find(gameName); found != std::wstring::npos;
        found = gamePath.find(gameName, found + studioName.size()))
      gamePath.replace(found, gameName.size(), studioName);
   return gamePath;
}

void MainFrame::StartProgram(const std::wstring& program, const std::wstring& parameters)
{
   // When a starter function is set, it alone runs the program and ShellExecuteW is not called.
   if (m_programStarter)
   {
      m_programStarter(program, parameters);
      return;
   }
   ::ShellExecuteW(m_hWnd, nullptr, program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

void MainFrame::ShowAbout()
{
   AboutDialog about;
   // Owned by the active window, such as a floating box, when there is one, and by the frame
   // otherwise.
   HWND owner = ::GetActiveWindow();
   about.DoModal(IDD_ABOUTBOX, owner != nullptr ? owner : m_hWnd);
}
