/*
 * Builds the debugger's main frame and runs its general plumbing: the docking windows it can show,
 * the debug client's start-up, the fan-out of notifications to registered debug windows, and
 * ownership of document windows until they close. Debug windows join and leave a plain pointer
 * list that every broadcast walks. Documents live in m_documents, and each one removes itself
 * through the closed handler set when it is adopted. Keyboard messages pass through a chain of
 * filters, ending with the active MDI document. The destructor closes the documents before the
 * window goes.
 */
#include "MainFrame.hpp"
#include "IDebugHost.hpp"
#include "Resource.hpp"
#include "toolkit/Dialog.hpp"

#include <algorithm>

const wchar_t* const c_versionRefusedText =
   L"This version of Grottix Debugger isn't compatible with the version of Grottix you are currently using.\n"
   L"Please use the appropriate version or update the Grottix Debugger. The debugger is now exiting.";

// Every Lua document that m_luaDocuments makes is handed back through this callback, so the
// frame's m_documents owns it like any other document.
MainFrame::MainFrame()
   : m_luaDocuments(*this, [this](std::unique_ptr<DocumentWindow> document) { AdoptDocumentWindow(std::move(document)); })
{
   UseFrameDefault(&m_mdiClient);

   // the docking windows of the frame; each is created the first time it is shown
   AddDockingWindow(ID_VIEW_PROJECT, m_projectInfo);
   // The order of these calls is the order of m_dockingWindows, which OpenStartWindows and
   // CaptureLayout both walk.
   AddDockingWindow(ID_VIEW_HOTSPOT, m_hotspotList);
   AddDockingWindow(ID_VIEW_PLAYERINFO, m_playerInfo);
   AddDockingWindow(ID_VIEW_OBJECTLIST, m_objectList);
   AddDockingWindow(ID_VIEW_TILEINFO, m_tileInfo);

   // the tile map document may also be closed by its own close button
   m_tileMapFrame.SetClosedHandler([this]() { m_commandStrip.SetChecked(ID_VIEW_TILEMAP, false); });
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
   // The frame window does not exist yet, so the refusal box has no owner; on failure nothing
   // below runs and no state is set.
   if (!m_debugClient.Init(host))
   {
      ::MessageBoxW(nullptr, c_versionRefusedText, Toolkit::LoadString(IDR_MAINFRAME).c_str(), MB_OK);
      return false;
   }

   m_paused = m_debugClient.IsGamePaused();

   // Run and Pause are always enabled opposite to each other, as RunPauseGame also keeps them.
   m_commandStrip.SetEnabled(ID_UNDERWORLD_RUN, m_paused);
   m_commandStrip.SetEnabled(ID_UNDERWORLD_PAUSE, !m_paused);
   m_commandStrip.SetEnabled(ID_DEBUG_BREAK, true);
   // Code debugger commands start as if no debugger is at a break: Break is enabled, Run and the
   // steps are not.
   SetCodeDebuggerCommandStates(false);

   std::wstring folder = m_debugClient.GetGameFolder();
   // The file name is appended with no separator, so a folder "C:\game\" gives "C:\game\game.cfg";
   // an empty folder loads no project.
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
      // With no sender given, nothing is skipped.
      if (excludeSender && window == sender)
         continue;
      DispatchNotification(notification, window);
   }
}

void MainFrame::DispatchNotification(DebugWindowNotification& notification, DebugWindowBase* debugWindow)
{
   // The frame reacts to a state change before the window does. Because SendNotification calls
   // this once per registered window, one broadcast runs ShowCodeDebuggerState once for each
   // window.
   if (notification.code == notifyCodeDebuggerUpdate && notification.param1 == codeDebuggerStateChanged)
      ShowCodeDebuggerState(notification.param2);

   if (debugWindow != nullptr)
      debugWindow->ReceiveNotification(notification);
}

void MainFrame::DockEntry(DockingEntry& entry, Toolkit::DockSide side)
{
   // An entry's box is only made on first show, and until then there is nothing to dock.
   if (entry.box == nullptr || !entry.box->IsWindow())
      return;
   int width = 0;
   int height = 0;
   entry.window->GetDockingSize(width, height);
   m_dockSite.Dock(*entry.box, side, Toolkit::DockThicknessOf(side, width, height));
}

void MainFrame::DockingWindowClosed(unsigned int windowId)
{
   // Posting rather than handling here defers OnDockingWindowClosed until the message loop next
   // runs, after the caller has returned.
   if (IsWindow())
      ::PostMessageW(m_hWnd, WM_DOCKING_WINDOW_CLOSED, windowId, 0);
}

void MainFrame::AddDebugWindow(DebugWindowBase* debugWindow)
{
   debugWindow->InitDebugWindow(this);
   // There is no duplicate check, so adding a window twice registers it twice and it is notified
   // twice per broadcast.
   m_debugWindows.push_back(debugWindow);
}

bool MainFrame::IsRegistered(const DebugWindowBase* debugWindow) const
{
   return std::find(m_debugWindows.begin(), m_debugWindows.end(), debugWindow) != m_debugWindows.end();
}

void MainFrame::RemoveDebugWindow(DebugWindowBase* debugWindow)
{
   debugWindow->DoneDebugWindow();
   // Erase-remove drops every copy of the pointer.
   m_debugWindows.erase(std::remove(m_debugWindows.begin(), m_debugWindows.end(), debugWindow),
      m_debugWindows.end());
}

void MainFrame::CloseDocuments()
{
   if (m_mdiClient == nullptr)
      return;
   auto close = [this](DocumentWindow& document) {
      if (document.IsWindow())
         ::SendMessageW(m_mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(document.GetHandle()), 0);
   };
   // The tile map frame is a member and not in m_documents, so closing it only destroys its
   // window.
   close(m_tileMapFrame);
   // each closed document leaves the list through its closed handler
   while (!m_documents.empty())
   {
      DocumentWindow* last = m_documents.back().get();
      close(*last);
      // A document without a window sends no WM_MDIDESTROY and so never runs its closed handler;
      // popping it here keeps the loop from spinning on the same entry.
      if (!m_documents.empty() && m_documents.back().get() == last)
         m_documents.pop_back();
   }
}

void MainFrame::AdoptDocumentWindow(std::unique_ptr<DocumentWindow> document)
{
   DocumentWindow* adopted = document.get();
   // Erasing the entry destroys the document object, so after the handler runs the frame holds
   // nothing for it.
   adopted->SetClosedHandler([this, adopted]() {
      m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                           [adopted](const std::unique_ptr<DocumentWindow>& entry) { return entry.get() == adopted; }),
         m_documents.end());
   });
   m_documents.push_back(std::move(document));
}

void MainFrame::OpenSourceFile(const std::wstring& fileName)
{
   m_luaDocuments.Open(fileName);
}

bool MainFrame::PreTranslateMessage(MSG& msg)
{
   // Each filter that consumes the message stops the chain: accelerators, then the tab strip,
   // dialog navigation, MDI system keys and last the active document.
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
   HWND active = GetActiveDocument(m_mdiClient);
   // The message counts as handled only when the active document answers the forwarded message
   // with a nonzero result.
   return active != nullptr && ::SendMessageW(active, Toolkit::c_forwardedMessage, 0, reinterpret_cast<LPARAM>(&msg)) != 0;
}

bool MainFrame::OnIdle(int idleCount)
{
   (void)idleCount;
   if (m_mdiTabs.IsWindow())
      m_mdiTabs.Sync();
   return false;
}

Toolkit::DockSide DockSideFromCode(int dockSide)
{
   // Any code not listed, 3 included, gives the left side.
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
