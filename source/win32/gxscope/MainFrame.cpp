#include "MainFrame.hpp"
#include "IDebugHost.hpp"
#include "LuaSourceWindow.hpp"
#include "Resource.hpp"
#include "toolkit/Dialog.hpp"

#include <algorithm>
#include <cwctype>

const wchar_t* const c_versionRefusedText =
   L"This version of Grottix Debugger isn't compatible with the version of Grottix you are currently using.\n"
   L"Please use the appropriate version or update the Grottix Debugger. The debugger is now exiting.";

namespace
{
   // the commands whose states the frame shows
   const unsigned int c_updateUICommands[] = {
      ID_FILE_OPEN_PROJECT, ID_UNDERWORLD_RUN, ID_UNDERWORLD_PAUSE,
      ID_VIEW_PROJECT, ID_VIEW_PLAYERINFO, ID_VIEW_TILEMAP, ID_VIEW_OBJECTLIST,
      ID_VIEW_GAMESTRINGS, ID_VIEW_HOTSPOT, ID_VIEW_TILEINFO, ID_VIEW_OUTPUT,
      ID_DEBUG_BREAK, ID_DEBUG_RUN, ID_DEBUG_STEP_INTO, ID_DEBUG_STEP_OVER, ID_DEBUG_STEP_OUT,
      ID_TILEMAP_ZOOMIN, ID_TILEMAP_ZOOMOUT,
   };

   std::wstring ToLower(std::wstring text)
   {
      std::transform(text.begin(), text.end(), text.begin(),
         [](wchar_t ch) { return static_cast<wchar_t>(std::towlower(ch)); });
      return text;
   }
}

MainFrame::MainFrame()
{
   UseFrameDefault(&m_mdiClient);
   for (unsigned int id : c_updateUICommands)
      m_updateUI.AddCommand(id);

   // the docking windows of the frame; each is created the first time it is shown
   AddDockingWindow(ID_VIEW_PROJECT, m_projectInfo);
   AddDockingWindow(ID_VIEW_HOTSPOT, m_hotspotList);
   AddDockingWindow(ID_VIEW_PLAYERINFO, m_playerInfo);
   AddDockingWindow(ID_VIEW_OBJECTLIST, m_objectList);
   AddDockingWindow(ID_VIEW_TILEINFO, m_tileInfo);

   // the tile map document may also be closed by its own close button
   m_tileMapFrame.SetClosedHandler([this]() { m_updateUI.Check(ID_VIEW_TILEMAP, false); });
}

MainFrame::~MainFrame()
{
   // the window goes after the frame's parts: close the documents while the
   // frame is whole (they unregister as when closed by hand) and unhook the
   // frame from the loop now
   if (IsWindow())
   {
      CloseDocuments();
      CloseDown();
   }
}

bool MainFrame::InitDebugClient(IDebugHost* host)
{
   if (!m_debugClient.Init(host))
   {
      ::MessageBoxW(nullptr, c_versionRefusedText, Toolkit::LoadString(IDR_MAINFRAME).c_str(), MB_OK);
      return false;
   }

   m_paused = m_debugClient.IsGamePaused();

   m_updateUI.Enable(ID_UNDERWORLD_RUN, m_paused, true);
   m_updateUI.Enable(ID_UNDERWORLD_PAUSE, !m_paused, true);
   m_updateUI.Enable(ID_DEBUG_BREAK, true);
   SetCodeDebuggerCommandStates(false);

   std::wstring folder = m_debugClient.GetGameFolder();
   if (!folder.empty())
      m_projectManager.LoadProject(folder + L"game.cfg");

   m_objectImageList.Reset(m_debugClient.GetObjectListImages());
   return true;
}

void MainFrame::SendNotification(DebugWindowNotification& notification, bool excludeSender,
   DebugWindowBase* sender)
{
   // a window may register or unregister others while it receives: walk a copy
   std::vector<DebugWindowBase*> windows = m_debugWindows;
   for (DebugWindowBase* window : windows)
   {
      if (excludeSender && window == sender)
         continue;
      DispatchNotification(notification, window);
   }
}

void MainFrame::DispatchNotification(DebugWindowNotification& notification, DebugWindowBase* debugWindow)
{
   if (notification.code == notifyCodeDebuggerUpdate && notification.param1 == codeDebuggerStateChanged)
      ShowCodeDebuggerState(notification.param2);

   if (debugWindow != nullptr)
      debugWindow->ReceiveNotification(notification);
}

void MainFrame::DockDebugWindow(DockingWindowBase& dockingWindow)
{
   DockingEntry* entry = FindDockingEntryByWindowId(dockingWindow.GetWindowId());
   if (entry == nullptr)
      return;
   int dockSide = 0;
   dockingWindow.GetDockingPosition(dockSide);
   DockEntry(*entry, DockSideFromCode(dockSide));
}

void MainFrame::DockEntry(DockingEntry& entry, Toolkit::DockSide side)
{
   if (entry.box == nullptr || !entry.box->IsWindow())
      return;
   int width = 0;
   int height = 0;
   entry.window->GetDockingSize(width, height);
   m_dockSite.Dock(*entry.box, side, Toolkit::DockThicknessOf(side, width, height));
}

void MainFrame::DockingWindowClosed(unsigned int windowId)
{
   if (IsWindow())
      ::PostMessageW(m_hWnd, WM_DOCKING_WINDOW_CLOSED, windowId, 0);
}

void MainFrame::AddDebugWindow(DebugWindowBase* debugWindow)
{
   debugWindow->InitDebugWindow(this);
   m_debugWindows.push_back(debugWindow);
}

void MainFrame::RemoveDebugWindow(DebugWindowBase* debugWindow)
{
   debugWindow->DoneDebugWindow();
   m_debugWindows.erase(std::remove(m_debugWindows.begin(), m_debugWindows.end(), debugWindow),
      m_debugWindows.end());
}

LuaSourceWindow* MainFrame::OpenLuaSourceFile(const std::wstring& fileName)
{
   std::wstring lowerName = ToLower(fileName);
   for (LuaSourceWindow* window : m_luaWindows)
   {
      if (ToLower(window->GetFileName()) == lowerName)
      {
         if (m_mdiClient != nullptr && window->IsWindow())
            ::SendMessageW(m_mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->GetHandle()), 0);
         return window;
      }
   }

   // without its window the frame has nowhere to show the file
   if (m_mdiClient == nullptr)
      return nullptr;
   std::unique_ptr<LuaSourceWindow> created = LuaSourceWindow::CreateLuaWindow(m_mdiClient, IsActiveChildMaximized());
   if (created == nullptr)
      return nullptr;
   LuaSourceWindow* window = AdoptDocument(std::move(created));
   AddLuaChildWindow(window);
   window->SetFileName(fileName);
   window->UpdateTitle();
   window->LoadFile();
   return window;
}

void MainFrame::CloseDocuments()
{
   if (m_mdiClient == nullptr)
      return;
   auto close = [this](DocumentWindow& document) {
      if (document.IsWindow())
         ::SendMessageW(m_mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(document.GetHandle()), 0);
   };
   close(m_tileMapFrame);
   // each closed document leaves the list through its closed handler
   while (!m_documents.empty())
   {
      DocumentWindow* last = m_documents.back().get();
      close(*last);
      if (!m_documents.empty() && m_documents.back().get() == last)
         m_documents.pop_back();
   }
}

void MainFrame::AdoptDocumentWindow(std::unique_ptr<DocumentWindow> document)
{
   DocumentWindow* adopted = document.get();
   adopted->SetClosedHandler([this, adopted]() {
      m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                           [adopted](const std::unique_ptr<DocumentWindow>& entry) { return entry.get() == adopted; }),
         m_documents.end());
   });
   m_documents.push_back(std::move(document));
}

void MainFrame::AddLuaChildWindow(LuaSourceWindow* luaWindow)
{
   luaWindow->InitDebugWindow(this);
   m_luaWindows.push_back(luaWindow);
}

void MainFrame::RemoveLuaChildWindow(LuaSourceWindow* luaWindow)
{
   luaWindow->DoneDebugWindow();
   m_luaWindows.erase(std::remove(m_luaWindows.begin(), m_luaWindows.end(), luaWindow), m_luaWindows.end());
}

void MainFrame::OpenSourceFile(const std::wstring& fileName)
{
   OpenLuaSourceFile(fileName);
}

bool MainFrame::PreTranslateMessage(MSG& msg)
{
   if (m_accelerators != nullptr && IsWindow() && ::TranslateAcceleratorW(m_hWnd, m_accelerators, &msg))
      return true;

   if (m_mdiTabs.IsWindow() && m_mdiTabs.PreTranslateMessage(msg))
      return true;

   // Tab between a form's controls, and the find dialogs' keys
   if (Toolkit::Dialog::TranslateNavigationKeyOfHolder(msg))
      return true;

   if (m_mdiClient != nullptr && ::TranslateMDISysAccel(m_mdiClient, &msg))
      return true;

   // the active document gets its own chance with the forwarded message
   if (m_mdiClient != nullptr)
   {
      HWND active = reinterpret_cast<HWND>(::SendMessageW(m_mdiClient, WM_MDIGETACTIVE, 0, 0));
      if (active != nullptr && ::SendMessageW(active, Toolkit::c_forwardedMessage, 0, reinterpret_cast<LPARAM>(&msg)) != 0)
         return true;
   }
   return false;
}

bool MainFrame::OnIdle(int idleCount)
{
   (void)idleCount;
   UpdateCommandStrip();
   if (m_mdiTabs.IsWindow())
      m_mdiTabs.Sync();
   return false;
}

void MainFrame::UpdateCommandStrip()
{
   std::vector<unsigned int> changed = m_updateUI.TakeChangedCommands();
   if (!m_commandStrip.IsWindow())
      return;
   for (unsigned int id : changed)
   {
      m_commandStrip.SetEnabled(id, m_updateUI.IsEnabled(id));
      m_commandStrip.SetChecked(id, m_updateUI.IsChecked(id));
   }
}

Toolkit::DockSide DockSideFromCode(int dockSide)
{
   switch (dockSide)
   {
   case dockCodeBottom:
      return Toolkit::dockBottom;
   case dockCodeRight:
      return Toolkit::dockRight;
   case dockCodeTop:
      return Toolkit::dockTop;
   default:
      return Toolkit::dockLeft;
   }
}
