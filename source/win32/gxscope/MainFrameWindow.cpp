// The frame window: creation, layout, timer and destruction.
#include "FrameCommands.hpp"
#include "MainFrame.hpp"
#include "Resource.hpp"

#include "toolkit/AppModule.hpp"

#include <commctrl.h>
#include <algorithm>

namespace
{
   // MDI children get command ids from this value upward. No window menu is attached to the
   // client.
   const UINT c_firstMDIChildId = 0xFF00;
}

// Returns null if the class cannot be registered or the window cannot be made. The layout is
// loaded before Create, and the saved frame placement is applied only once the window exists.
HWND MainFrame::CreateFrame()
{
   if (!Toolkit::Window::RegisterWindowClass(c_mainFrameClassName, CS_HREDRAW | CS_VREDRAW,
          reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)))
      return nullptr;

   Toolkit::CreateArgs args;
   args.title = Toolkit::LoadString(IDR_MAINFRAME);
   args.rect = { CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT };
   LoadLayout();
   HWND frame = Create(c_mainFrameClassName, args);
   if (frame != nullptr)
      PlaceFrameAsLoaded();
   return frame;
}

LRESULT MainFrame::OnCreate(const CREATESTRUCTW&)
{
   // Outside studio mode, Open Project is disabled.
   if (m_debugClient.IsStudioMode())
      ::SetWindowTextW(m_hWnd, L"Grottix Studio");
   else
      m_commandStrip.SetEnabled(ID_FILE_OPEN_PROJECT, false);

   m_accelerators = ::LoadAcceleratorsW(Toolkit::Module().GetInstance(), MAKEINTRESOURCEW(IDR_MAINFRAME));

   m_statusBar = ::CreateWindowExW(0, STATUSCLASSNAMEW, Toolkit::LoadString(IDS_READY).c_str(),
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP, 0, 0, 0, 0, m_hWnd, nullptr,
      Toolkit::Module().GetInstance(), nullptr);

   // the command strip in the ribbon's place; it sends its commands to the frame
   m_commandStrip.Create(m_hWnd, m_hWnd, BuildFrameStripContent(), GetFrameCommandLabelIds());

   CLIENTCREATESTRUCT clientCreate = {};
   clientCreate.hWindowMenu = nullptr;
   clientCreate.idFirstChild = c_firstMDIChildId;
   // The tabs are created only when the MDI client exists, and the Lua documents and the dock site
   // get the frame's windows.
   m_mdiClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDIClient", nullptr,
      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, m_hWnd,
      nullptr, Toolkit::Module().GetInstance(), &clientCreate);
   if (m_mdiClient != nullptr)
      m_mdiTabs.Create(m_hWnd, m_mdiClient);
   m_luaDocuments.SetWindows(m_hWnd, m_mdiClient);
   m_dockSite.Create(m_hWnd);

   // The filter and idle handler hooked into this thread's loop are removed again in CloseDown.
   m_messageLoop = Toolkit::Module().GetMessageLoop(::GetCurrentThreadId());
   if (m_messageLoop != nullptr)
   {
      m_messageLoop->AddMessageFilter(this);
      m_messageLoop->AddIdleHandler(this);
   }

   // The start windows open before the first layout, then the timer begins polling the host.
   OpenStartWindows();
   UpdateLayout();
   ::SetTimer(m_hWnd, c_hostPollTimerId, c_hostPollPeriod, nullptr);
   return 0;
}

// Undoes OnCreate. The child handles are only nulled, since those windows go with the frame, and
// the Lua documents are detached from the windows.
void MainFrame::CloseDown()
{
   ::KillTimer(m_hWnd, c_hostPollTimerId);

   if (m_messageLoop != nullptr)
   {
      m_messageLoop->RemoveMessageFilter(this);
      m_messageLoop->RemoveIdleHandler(this);
      m_messageLoop = nullptr;
   }

   if (m_accelerators != nullptr)
   {
      ::DestroyAcceleratorTable(m_accelerators);
      m_accelerators = nullptr;
   }

   m_dockSite.Destroy();
   m_statusBar = nullptr;
   m_mdiClient = nullptr;
   m_luaDocuments.SetWindows(nullptr, nullptr);

   // ends the message loop of gxscope_start
   ::PostQuitMessage(1);
}

// Each band takes its share from the rectangle that is left, clamped so that none gets a negative
// size. For example, with 30 pixels of client height and a 40-pixel strip, the strip gets 30
// pixels and everything below gets none.
void MainFrame::UpdateLayout()
{
   RECT client = {};
   ::GetClientRect(m_hWnd, &client);

   // top to bottom: command strip, dock bars around the tabs and documents, status bar
   if (m_commandStrip.IsWindow())
   {
      int height = std::min<int>(Toolkit::CommandStrip::GetHeight(), client.bottom - client.top);
      ::MoveWindow(m_commandStrip.GetHandle(), client.left, client.top, client.right - client.left, height, TRUE);
      client.top += height;
   }

   if (m_statusBar != nullptr)
   {
      ::SendMessageW(m_statusBar, WM_SIZE, 0, 0);
      RECT status = {};
      ::GetWindowRect(m_statusBar, &status);
      client.bottom -= status.bottom - status.top;
   }
   if (client.bottom < client.top)
      client.bottom = client.top;

   if (m_dockSite.GetFrame() != nullptr)
      client = m_dockSite.Layout(client);

   if (m_mdiTabs.IsWindow())
   {
      // The tabs are hidden when their height clamps to 0.
      int height = std::min<int>(m_mdiTabs.GetHeight(), client.bottom - client.top);
      ::SetWindowPos(m_mdiTabs.GetHandle(), nullptr, client.left, client.top, client.right - client.left, height,
         SWP_NOZORDER | SWP_NOACTIVATE | (height > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
      client.top += height;
   }

   if (m_mdiClient != nullptr)
   {
      ::MoveWindow(m_mdiClient, client.left, client.top, client.right - client.left,
         client.bottom > client.top ? client.bottom - client.top : 0, TRUE);
   }
}

// Both corners are given in frame client coordinates. The rectangle is empty when there is no MDI
// client.
RECT MainFrame::GetDocumentRect() const
{
   RECT rect = {};
   if (m_mdiClient == nullptr)
      return rect;
   ::GetWindowRect(m_mdiClient, &rect);
   ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
   return rect;
}

LRESULT MainFrame::OnSize(UINT, int, int)
{
   UpdateLayout();
   return 0;
}

LRESULT MainFrame::OnTimer(UINT_PTR id)
{
   if (id == c_hostPollTimerId)
      PumpHostMessages();
   return 0;
}

LRESULT MainFrame::OnCommand(UINT id, UINT, HWND control)
{
   // menus, accelerators and the command strip; controls' commands go to the default
   if (control != nullptr)
      return Default();
   OnCommand(id);
   return 0;
}

LRESULT MainFrame::OnClose()
{
   // Exit and the frame's close button may be refused; the host's close
   // request (wParam c_hostCloseRequest) asks only Save or Don't Save
   if (!m_luaDocuments.QueryCloseAll(CurrentWParam() != c_hostCloseRequest))
      return 0;
   // while the floating windows are still there: they go before the frame
   SaveLayout();
   return Default();
}

LRESULT MainFrame::OnDestroy()
{
   CloseDown();
   return 0;
}

LRESULT MainFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
   // The private message carries the closed window's id in wParam.
   if (message == WM_DOCKING_WINDOW_CLOSED)
   {
      OnDockingWindowClosed(static_cast<unsigned int>(wParam));
      return 0;
   }
   return Window::OnMessage(message, wParam, lParam);
}
