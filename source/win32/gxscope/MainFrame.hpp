#pragma once
// The debugger's single top-level window: it owns the debug client, keeps the
// debug windows informed, polls the host's message queue and runs the game
// and code debugger commands.

#include "BreakpointListWindow.hpp"
#include "ChildWindowBase.hpp"
#include "DebugClient.hpp"
#include "FrameDockingBox.hpp"
#include "HotspotListWindow.hpp"
#include "IMainFrame.hpp"
#include "LuaDocuments.hpp"
#include "ObjectListWindow.hpp"
#include "PlayerInfoWindow.hpp"
#include "ProjectInfoWindow.hpp"
#include "ProjectManager.hpp"
#include "TileInfoWindow.hpp"
#include "TileMapViewChildFrame.hpp"
#include "WindowLayout.hpp"

#include "toolkit/CommandStrip.hpp"
#include "toolkit/DockBar.hpp"
#include "toolkit/Gdi.hpp"
#include "toolkit/MessageLoop.hpp"
#include "toolkit/TabbedMdiClient.hpp"
#include "toolkit/Window.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IDebugHost;

const wchar_t* const c_mainFrameClassName = L"GrottixDebuggerFrame";

// the timer that polls the host's message queue, and its period
const UINT_PTR c_hostPollTimerId = 64;
const UINT c_hostPollPeriod = 100;

// WM_CLOSE's wParam when the host asks the debugger to close: that close
// cannot be cancelled
const WPARAM c_hostCloseRequest = 1;

class MainFrame : public Toolkit::Window,
                  public Toolkit::MessageFilter,
                  public Toolkit::IdleHandler,
                  public IMainFrame
{
public:
   MainFrame();
   ~MainFrame() override;

   // before the window exists: checks the host's interface version (showing
   // the version message on refusal), reads the paused state, sets the
   // command states, hands the game's project file to the project manager
   // and builds the object image list
   bool InitDebugClient(IDebugHost* host);

   // the file the window layout is read from when the frame is created and
   // saved to when it closes; without one the frame starts with its default
   // layout and keeps none (gxscope_start gives the user's, a test its own)
   void SetLayoutFile(const std::wstring& fileName) { m_layoutFile = fileName; }

   // creates the frame window, hidden, where its layout put it; null on failure
   HWND CreateFrame();
   // shows the frame for the first time: maximized when its layout says so,
   // else as the program was started
   void ShowFrame();
   // the layout of the frame and its docking windows as they are now
   WindowLayout CaptureLayout();

   // drains the host's message queue (timer 64)
   void PumpHostMessages();

   // commands of the frame, as WM_COMMAND delivers them
   void OnCommand(unsigned int commandId);

   const std::vector<DebugWindowBase*>& GetDebugWindows() const { return m_debugWindows; }
   HWND GetStatusBar() const { return m_statusBar; }
   HWND GetMDIClient() const { return m_mdiClient; }
   // the strip keeps the commands' enabled and checked states, also before
   // its window exists: the frame's one record of them
   Toolkit::CommandStrip& GetCommandStrip() { return m_commandStrip; }
   Toolkit::DockSite& GetDockSite() { return m_dockSite; }
   Toolkit::TabbedMdiClient& GetMdiTabs() { return m_mdiTabs; }
   HotspotListWindow& GetHotspotList() { return m_hotspotList; }
   ProjectInfoWindow& GetProjectInfo() { return m_projectInfo; }
   ObjectListWindow& GetObjectListWindow() { return m_objectList; }
   TileMapViewChildFrame& GetTileMapFrame() { return m_tileMapFrame; }
   TileInfoWindow& GetTileInfo() { return m_tileInfo; }

   // the box of the docking window a view command shows; null for other commands
   FrameDockingBox* GetDockingBox(unsigned int commandId);
   // whether the docking window of a view command counts as shown
   bool IsDockingWindowShown(unsigned int commandId);
   // the breakpoint window of a code debugger; null while it has none
   BreakpointListWindow* GetBreakpointWindow(unsigned int codeDebuggerId);

   // the document area: the MDI client's rectangle in the frame
   RECT GetDocumentRect() const;

   // a docking window of the frame: its view command, the box it sits in and
   // how its own window is made
   struct DockingEntry
   {
      // 0 for a window without one: a code debugger's breakpoint window
      unsigned int commandId;
      DockingWindowBase* window;
      std::function<HWND(HWND parent, const RECT& rect)> create;
      std::function<HWND()> handle;
      std::unique_ptr<FrameDockingBox> box;
   };

   // adds a docking window of a class with Create(parent, rect) and GetHandle(),
   // shown and hidden by a view command; its window is made on first show
   template <class DockingWindow>
   void AddDockingWindow(unsigned int commandId, DockingWindow& window)
   {
      m_dockingWindows.push_back(MakeDockingEntry(commandId, window));
   }

   // show or hide the docking window of a view command
   void ToggleDockingWindow(unsigned int commandId);

   // how New Project starts the studio program; the shell when not set
   using ProgramStarter = std::function<void(const std::wstring& program, const std::wstring& parameters)>;
   void SetProgramStarter(ProgramStarter starter) { m_programStarter = std::move(starter); }

   // IMainFrame
   DebugClient& GetDebugClient() override { return m_debugClient; }
   ProjectManager& GetProjectManager() override { return m_projectManager; }
   bool IsGamePaused() override { return m_paused; }
   void SendNotification(DebugWindowNotification& notification, bool excludeSender = false,
      DebugWindowBase* sender = nullptr) override;
   void DispatchNotification(DebugWindowNotification& notification, DebugWindowBase* debugWindow) override;
   HIMAGELIST GetObjectImageList() override { return m_objectImageList.Get(); }
   void DockingWindowClosed(unsigned int windowId) override;
   void ShowBreakpointWindow(unsigned int codeDebuggerId, HWND beside) override;
   void AddDebugWindow(DebugWindowBase* debugWindow) override;
   void RemoveDebugWindow(DebugWindowBase* debugWindow) override;
   LuaDocuments& GetLuaDocuments() override { return m_luaDocuments; }
   void OpenSourceFile(const std::wstring& fileName) override;

   // Toolkit::MessageFilter, Toolkit::IdleHandler
   bool PreTranslateMessage(MSG& msg) override;
   bool OnIdle(int idleCount) override;

protected:
   LRESULT OnCreate(const CREATESTRUCTW& create) override;
   LRESULT OnSize(UINT type, int width, int height) override;
   LRESULT OnTimer(UINT_PTR id) override;
   LRESULT OnCommand(UINT id, UINT code, HWND control) override;
   LRESULT OnClose() override;
   LRESULT OnDestroy() override;
   LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
   template <class DockingWindow>
   static DockingEntry MakeDockingEntry(unsigned int commandId, DockingWindow& window)
   {
      DockingEntry entry;
      entry.commandId = commandId;
      entry.window = &window;
      entry.create = [&window](HWND parent, const RECT& rect) { return window.Create(parent, rect); };
      entry.handle = [&window]() { return window.GetHandle(); };
      return entry;
   }

   bool IsRegistered(const DebugWindowBase* debugWindow) const;
   DockingEntry* FindDockingEntry(unsigned int commandId);
   static bool IsEntryShown(const DockingEntry& entry);
   // every docking window of the id whose box was closed: unchecked and no
   // longer told of changes
   void OnDockingWindowClosed(unsigned int windowId);
   void OnEntryClosed(DockingEntry& entry);
   // the code debugger is withdrawn: its breakpoint window goes
   void CloseBreakpointWindow(unsigned int codeDebuggerId);
   void DispatchOpened(DebugWindowBase& window, bool updateFirst);

   void ToggleTileMap();
   void OpenGameStrings();
   // the frame keeps the document until its window is gone; returns it
   template <class T>
   T* AdoptDocument(std::unique_ptr<T> document)
   {
      T* adopted = document.get();
      AdoptDocumentWindow(std::move(document));
      return adopted;
   }
   void AdoptDocumentWindow(std::unique_ptr<DocumentWindow> document);
   // closes every document window, the tile map's included
   void CloseDocuments();
   void NewProject();
   void StartProgram(const std::wstring& program, const std::wstring& parameters);
   void ShowAbout();

   void CloseDown();
   void UpdateLayout();

   // the window layout kept between runs (MainFrameLayout.cpp)
   void LoadLayout();
   void PlaceFrameAsLoaded();
   // the docking windows open at start: as the layout left them, the
   // project window alone without one
   void OpenStartWindows();
   void SaveLayout();
   // shows a docking window, making its box on first show; docked by its
   // table row, or where a place of the layout says
   void ShowDockingWindow(DockingEntry& entry, const WindowPlace* place);
   void DockEntry(DockingEntry& entry, Toolkit::DockSide side);

   void BroadcastNotification(int code, unsigned int param1 = 0, unsigned int param2 = 0);
   void ShowCodeDebuggerState(unsigned int debuggerId);
   void SetCodeDebuggerCommandStates(bool atBreak);
   void RunPauseGame(bool pause);
   void BreakCodeDebuggers();
   void CommandCodeDebuggers(unsigned int command);

   DebugClient m_debugClient;
   ProjectManager m_projectManager;
   bool m_paused = false;
   Toolkit::ImageList m_objectImageList;

   std::vector<DebugWindowBase*> m_debugWindows;
   LuaDocuments m_luaDocuments;

   HWND m_statusBar = nullptr;
   HWND m_mdiClient = nullptr;
   Toolkit::CommandStrip m_commandStrip;
   Toolkit::DockSite m_dockSite;
   Toolkit::TabbedMdiClient m_mdiTabs;

   ProjectInfoWindow m_projectInfo;
   HotspotListWindow m_hotspotList;
   PlayerInfoWindow m_playerInfo;
   ObjectListWindow m_objectList;
   TileInfoWindow m_tileInfo;
   std::vector<DockingEntry> m_dockingWindows;
   // the breakpoint window of each code debugger that showed one, with its
   // box; kept while the debugger is there
   struct BreakpointWindow
   {
      std::unique_ptr<BreakpointListWindow> window;
      DockingEntry entry;
   };
   std::map<unsigned int, BreakpointWindow> m_breakpointWindows;
   // the tile map document with its view; the view keeps the map and the
   // zoom while the document is closed
   TileMapViewChildFrame m_tileMapFrame;
   // the documents opened any number of times: Lua source files, game strings;
   // each object is kept until its window is gone
   std::vector<std::unique_ptr<DocumentWindow>> m_documents;
   ProgramStarter m_programStarter;
   HACCEL m_accelerators = nullptr;
   std::wstring m_layoutFile;
   // the layout read at creation; empty when there was none to read
   std::optional<WindowLayout> m_startLayout;
   Toolkit::MessageLoop* m_messageLoop = nullptr;
};

// the frame edge of a dock side code: 0 bottom (the wide windows), 1 right,
// 2 top, 3 left
Toolkit::DockSide DockSideFromCode(int dockSide);

// the studio program beside the game: every "grottix.exe" in the path becomes "gxbench.exe"
std::wstring GetStudioProgramPath(std::wstring gamePath);

// the message shown when the host's interface version is refused
extern const wchar_t* const c_versionRefusedText;
