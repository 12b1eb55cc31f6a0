// The frame with its command strip, dock bars and tabs over the simulated
// game: every command's effect on the host and on the command states, the
// docking windows, the documents, the hotspot list and the game strings view.
#include "DialogAnswerer.hpp"
#include "FrameCommands.hpp"
#include "FrameFixture.hpp"
#include "GameStringsView.hpp"
#include "GameStringsViewChildFrame.hpp"
#include "MainFrame.hpp"
#include "PlayerInfoWindow.hpp"
#include "RecordingWindow.hpp"
#include "Resource.hpp"
#include "SimHost.hpp"
#include "WindowDriver.hpp"

#include "toolkit/Controls.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace
{
   // BeforeStart registers the recorder under this command through AddDockingWindow, and the tests
   // toggle it with the same command.
   const unsigned int c_testDockingCommand = 40000;
   const unsigned int c_testDockingWindowId = 7;

   // a docking window that records what it receives; it docks on the left
   class RecordingDockingWindow : public Toolkit::Window, public DockingWindowBase
   {
   public:
      // The window id handed to the base is the id the frame knows the recorder by.
      RecordingDockingWindow()
         : DockingWindowBase(c_testDockingWindowId)
      {
      }

      // The class is registered first. If that fails, no window is made and nullptr comes back;
      // otherwise the window is a visible child of parent at rect.
      HWND Create(HWND parent, const RECT& rect)
      {
         if (!RegisterWindowClass(L"GxTestDockingWindow", 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return nullptr;
         Toolkit::CreateArgs args;
         args.parent = parent;
         args.style = WS_CHILD | WS_VISIBLE;
         args.rect = rect;
         return Toolkit::Window::Create(L"GxTestDockingWindow", args);
      }

      // The recorder always docks left, which puts it in the same bar as the hotspot list in the
      // docking test.
      void GetDockingPosition(int& dockSide) const override { dockSide = dockCodeLeft; }
      void GetCaption(std::wstring& caption) const override { caption = L"Recorder"; }

      // Every notification is kept in arrival order with its code, both parameters and whether it
      // was directed at this window, so the tests can compare whole sequences.
      void ReceiveNotification(DebugWindowNotification& notification) override
      {
         received.push_back({ notification.code, notification.param1, notification.param2, notification.directed });
      }

      std::vector<ReceivedNotification> received;
   };

   // a document that records the commands it is given
   class RecordingDocument : public ChildWindowBase<IDS_LUA_SOURCE_FILE>
   {
   public:
      // The ids appear in the order OnCommand saw them.
      std::vector<unsigned int> commands;

   protected:
      // The command is recorded first and then handed to the base, so the document still handles
      // it.
      LRESULT OnCommand(UINT id, UINT code, HWND control) override
      {
         commands.push_back(id);
         return ChildWindowBase::OnCommand(id, code, control);
      }
   };

   // a document that names its own tab
   class NamedDocument : public ChildWindowBase<IDS_LUA_SOURCE_FILE>
   {
   protected:
      // The tab text query is answered by writing the tab's text through wParam and its tool tip
      // through lParam, both pointers to std::wstring, and returning 1. Every other message goes
      // to the base.
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
      {
         if (message == Toolkit::c_tabTextQueryMessage)
         {
            *reinterpret_cast<std::wstring*>(wParam) = L"main.lua*";
            *reinterpret_cast<std::wstring*>(lParam) = L"C:\\game\\main.lua";
            return 1;
         }
         return ChildWindowBase::OnMessage(message, wParam, lParam);
      }
   };

   // a list view that answers its own double clicks, reflected by its parent
   class ReflectedList : public Toolkit::Window
   {
   public:
      int doubleClicks = 0;

   protected:
      // Counts the NM_DBLCLK notifications that reach the list reflected, and returns 0 for every
      // code.
      LRESULT OnReflectedNotify(NMHDR& header) override
      {
         if (header.code == NM_DBLCLK)
            ++doubleClicks;
         return 0;
      }
   };

   // answers the next dialog with that title with OK, keeping its static texts

   SimHostConfig PausedConfig(bool paused, bool studio = false)
   {
      // Returns the default config with only the paused start and studio mode set from the
      // arguments.
      SimHostConfig config;
      config.startPaused = paused;
      config.studioMode = studio;
      return config;
   }

   class FrameViewsTest : public FrameFixture
   {
   protected:
      // With the default config the game runs from the start and the frame is not in studio mode,
      // as the pause test expects.
      explicit FrameViewsTest(SimHostConfig config = SimHostConfig{})
         : FrameFixture(config)
      {
      }

      // Fills the simulated game with the test blocks and adds the recorder as a docking window.
      // It also replaces starting a program with recording "program parameters" in m_started, so
      // New Project launches nothing.
      void BeforeStart() override
      {
         AddTestBlocks(m_host.GetGame());
         m_frame.AddDockingWindow(c_testDockingCommand, m_recorder);
         m_frame.SetProgramStarter([this](const std::wstring& program, const std::wstring& parameters) {
            m_started.push_back(program + L" " + parameters);
         });
      }

      // Block 7 is padded to at least 40 entries, keeping the ones already there, so that index 32
      // exists. That index is the partner of block 3600 (3600 - 3568) and is renamed to test the
      // caption. Block 1 must already hold at least four strings for [3] to be valid. Block 26 is
      // left empty, blocks 25 and 3000 fall under Unknown captions, and block 3600 is a
      // conversation with two lines.
      static void AddTestBlocks(SimGame& game)
      {
         std::vector<std::string>& partners = game.stringBlocks[7];
         while (partners.size() < 40)
            partners.push_back("partner " + std::to_string(partners.size()));
         partners[32] = "Bragit";
         game.stringBlocks[1][3] = "one\ntwo\nthree";
         game.stringBlocks[25] = { "twenty-five" };
         game.stringBlocks[26] = {};
         game.stringBlocks[3000] = { "a", "b" };
         game.stringBlocks[3600] = { "Hello there.", "Farewell." };
      }

      // Searches the frame's registered debug windows for this pointer.
      bool IsRegistered(DebugWindowBase* window)
      {
         const auto& windows = m_frame.GetDebugWindows();
         return std::find(windows.begin(), windows.end(), window) != windows.end();
      }

      // Keeps only the registered windows that are game strings views, in the order the frame
      // lists them.
      std::vector<GameStringsView*> GameStringsViews()
      {
         std::vector<GameStringsView*> views;
         for (DebugWindowBase* window : m_frame.GetDebugWindows())
         {
            if (auto view = dynamic_cast<GameStringsView*>(window))
               views.push_back(view);
         }
         return views;
      }

      RecordingDockingWindow m_recorder;
      std::vector<std::wstring> m_started;
   };

   // Pausing broadcasts notifyGamePaused and then notifyUpdateData, both undirected, and swaps
   // which of Run and Pause is enabled. Resuming sends notifyGameResumed alone.
   TEST_F(FrameViewsTest, PauseBroadcastsPausedThenUpdateAndRunOnlyResumed)
   {
      Toolkit::CommandStrip& strip = m_frame.GetCommandStrip();
      // the game runs: only Pause is on, on the strip too
      EXPECT_FALSE(strip.IsEnabled(ID_UNDERWORLD_RUN));
      EXPECT_TRUE(strip.IsEnabled(ID_UNDERWORLD_PAUSE));

      // ClickStrip clicks the part on the strip as a person would.
      ClickStrip(Toolkit::partButton, ID_UNDERWORLD_PAUSE);
      EXPECT_TRUE(m_host.IsPaused());
      EXPECT_TRUE(m_frame.IsGamePaused());
      EXPECT_EQ(m_watcher.received,
         (std::vector<ReceivedNotification>{ { notifyGamePaused, 0, 0, false }, { notifyUpdateData, 0, 0, false } }));
      EXPECT_TRUE(strip.IsEnabled(ID_UNDERWORLD_RUN));
      EXPECT_FALSE(strip.IsEnabled(ID_UNDERWORLD_PAUSE));

      // a disabled button does nothing
      ClickStrip(Toolkit::partButton, ID_UNDERWORLD_PAUSE);
      // The count is still two: the disabled Pause sent nothing more.
      EXPECT_EQ(m_watcher.received.size(), 2u);

      // Clearing the record means only the notifications from resuming are compared next.
      m_watcher.received.clear();
      ClickStrip(Toolkit::partButton, ID_UNDERWORLD_RUN);
      EXPECT_FALSE(m_host.IsPaused());
      EXPECT_EQ(m_watcher.received, (std::vector<ReceivedNotification>{ { notifyGameResumed, 0, 0, false } }));
      EXPECT_FALSE(strip.IsEnabled(ID_UNDERWORLD_RUN));
      EXPECT_TRUE(strip.IsEnabled(ID_UNDERWORLD_PAUSE));
   }

   // Once the frame pumps the queued messages from the two debugger ids, the host has a code
   // debugger for each id. Their states then decide which of Break, Run and the three steps are
   // enabled.
   TEST_F(FrameViewsTest, BreakAndStepFollowTheCodeDebuggerStates)
   {
      m_host.QueueMessage(1, SimHost::c_luaDebuggerId, "Lua");
      m_host.QueueMessage(1, SimHost::c_conversationDebuggerId, "conversation");
      m_frame.PumpHostMessages();
      SimCodeDebugger* lua = m_host.GetSimCodeDebugger(SimHost::c_luaDebuggerId);
      SimCodeDebugger* conversation = m_host.GetSimCodeDebugger(SimHost::c_conversationDebuggerId);
      ASSERT_NE(lua, nullptr);
      ASSERT_NE(conversation, nullptr);

      Toolkit::CommandStrip& strip = m_frame.GetCommandStrip();
      const UINT debugCommands[] = { ID_DEBUG_BREAK, ID_DEBUG_RUN, ID_DEBUG_STEP_INTO, ID_DEBUG_STEP_OVER, ID_DEBUG_STEP_OUT };
      // Reads the five commands in the order of debugCommands, so { true, false, false, false,
      // false } means only Break is on.
      auto states = [&] {
         std::vector<bool> enabled;
         for (UINT command : debugCommands)
            enabled.push_back(strip.IsEnabled(command));
         return enabled;
      };
      EXPECT_EQ(states(), (std::vector<bool>{ true, false, false, false, false }));

      // break: running debuggers step into, which stops them at the next statement
      lua->ForceState(1);
      conversation->ForceState(0);
      strip.SelectTab(1);
      // With Lua in state 1 and the conversation debugger in 0, Break sends Lua command 2, the
      // same command Step Into sends below. Afterwards only Run is on.
      ClickStrip(Toolkit::partButton, ID_DEBUG_BREAK);
      EXPECT_EQ(lua->GetLastCommand(), 2u);
      EXPECT_EQ(states(), (std::vector<bool>{ false, true, false, false, false }));

      // a break report enables run and the steps
      lua->ForceState(2);
      // The frame learns of Lua's state 2 only through a state-changed notification naming the Lua
      // debugger. The OnIdle call that follows updates the strip: Run and the three steps come on
      // and Break goes off.
      DebugWindowNotification report;
      report.code = notifyCodeDebuggerUpdate;
      report.param1 = codeDebuggerStateChanged;
      report.param2 = SimHost::c_luaDebuggerId;
      m_frame.SendNotification(report);
      m_frame.OnIdle(0);
      EXPECT_EQ(states(), (std::vector<bool>{ false, true, true, true, true }));

      // The debugger command each button sends: Step Over 1, Step Into 2, Step Out 3 and Run 0.
      const struct
      {
         UINT command;
         unsigned int debuggerCommand;
      } steps[] = { { ID_DEBUG_STEP_OVER, 1 }, { ID_DEBUG_STEP_INTO, 2 }, { ID_DEBUG_STEP_OUT, 3 }, { ID_DEBUG_RUN, 0 } };
      for (const auto& step : steps)
      {
         // Each click returns the strip to Break alone, so the break state and its report are set
         // up again before every step.
         lua->ForceState(2);
         m_frame.SendNotification(report);
         m_frame.OnIdle(0);
         ClickStrip(Toolkit::partButton, step.command);
         EXPECT_EQ(lua->GetLastCommand(), step.debuggerCommand) << step.command;
         // the conversation debugger was not at a break: it is left alone
         EXPECT_EQ(conversation->GetLastCommand(), 0u) << step.command;
         EXPECT_EQ(states(), (std::vector<bool>{ true, false, false, false, false })) << step.command;
      }
   }

   TEST_F(FrameViewsTest, DockingWindowsToggleDockShareFloatAndClose)
   {
      // the windows the frame may have docked on the left at start (the project window)
      const std::size_t before = m_frame.GetDockSite().GetBar(Toolkit::dockLeft).GetBoxes().size();
      // Opening the hotspot list docks it on the left. The document area then starts to its right
      // and below the strip.
      m_frame.OnCommand(ID_VIEW_HOTSPOT);
      Pump();
      FrameDockingBox* hotspotBox = m_frame.GetDockingBox(ID_VIEW_HOTSPOT);
      ASSERT_NE(hotspotBox, nullptr);
      EXPECT_TRUE(m_frame.IsDockingWindowShown(ID_VIEW_HOTSPOT));
      EXPECT_TRUE(m_frame.GetCommandStrip().IsChecked(ID_VIEW_HOTSPOT));
      EXPECT_TRUE(IsRegistered(&m_frame.GetHotspotList()));
      EXPECT_EQ(hotspotBox->GetBoxCaption(), L"Hotspot List");
      ASSERT_TRUE(hotspotBox->IsDocked());
      // side 3 is the left edge, 250 wide plus the splitter
      Toolkit::DockBar& left = m_frame.GetDockSite().GetBar(Toolkit::dockLeft);
      EXPECT_EQ(hotspotBox->GetBar(), &left);
      RECT leftRect = {};
      ::GetWindowRect(left.GetHandle(), &leftRect);
      EXPECT_EQ(leftRect.right - leftRect.left, 250 + Toolkit::c_dockSplitterSize);
      RECT documents = m_frame.GetDocumentRect();
      RECT frameClient = {};
      ::GetClientRect(m_frame.GetHandle(), &frameClient);
      EXPECT_EQ(documents.left, 250 + Toolkit::c_dockSplitterSize);
      EXPECT_EQ(documents.top, Toolkit::CommandStrip::GetHeight());

      // a second window on the same side shares the bar
      m_frame.ToggleDockingWindow(c_testDockingCommand);
      Pump();
      // Being shown registers the recorder and sends it, directed, the current data and then the
      // game state. That state is notifyGameResumed, since this fixture's game runs.
      EXPECT_EQ(m_recorder.received, (std::vector<ReceivedNotification>{
                                        { notifyUpdateData, 0, 0, true }, { notifyGameResumed, 0, 0, true } }));
      FrameDockingBox* recorderBox = m_frame.GetDockingBox(c_testDockingCommand);
      ASSERT_NE(recorderBox, nullptr);
      // The count is before + 2: the hotspot box and the recorder's box share the left bar,
      // stacked with the same left edge and the hotspot box above.
      EXPECT_EQ(left.GetBoxes().size(), before + 2);
      RECT first = {};
      RECT second = {};
      ::GetWindowRect(hotspotBox->GetHandle(), &first);
      ::GetWindowRect(recorderBox->GetHandle(), &second);
      EXPECT_EQ(first.left, second.left);
      EXPECT_LT(first.bottom, second.top);

      // off and on again: registered anew and told again, directed
      m_frame.ToggleDockingWindow(c_testDockingCommand);
      Pump();
      EXPECT_FALSE(IsRegistered(&m_recorder));
      EXPECT_FALSE(m_frame.IsDockingWindowShown(c_testDockingCommand));
      EXPECT_EQ(left.GetBoxes().size(), before + 1);
      m_frame.ToggleDockingWindow(c_testDockingCommand);
      Pump();
      EXPECT_TRUE(IsRegistered(&m_recorder));
      // The first two notifications stay in the record, and showing the window again adds the same
      // pair, so there are four in all.
      ASSERT_EQ(m_recorder.received.size(), 4u);
      EXPECT_EQ(m_recorder.received[2], (ReceivedNotification{ notifyUpdateData, 0, 0, true }));
      EXPECT_EQ(m_recorder.received[3], (ReceivedNotification{ notifyGameResumed, 0, 0, true }));

      // floated, the window still counts as shown; docked again it is back in its bar
      RECT floating = { 300, 300, 750, 600 };
      // Float turns the box into a top-level window owned by the frame, at the given rectangle.
      // The bar keeps only the recorder (before + 1), while the command stays checked and the list
      // stays registered.
      hotspotBox->Float(floating);
      Pump();
      EXPECT_FALSE(hotspotBox->IsDocked());
      EXPECT_TRUE(m_frame.IsDockingWindowShown(ID_VIEW_HOTSPOT));
      EXPECT_TRUE(m_frame.GetCommandStrip().IsChecked(ID_VIEW_HOTSPOT));
      EXPECT_TRUE(IsRegistered(&m_frame.GetHotspotList()));
      EXPECT_EQ(left.GetBoxes().size(), before + 1);
      EXPECT_EQ(::GetAncestor(hotspotBox->GetHandle(), GA_PARENT), ::GetDesktopWindow());
      EXPECT_EQ(::GetWindow(hotspotBox->GetHandle(), GW_OWNER), m_frame.GetHandle());
      hotspotBox->DockAgain();
      Pump();
      EXPECT_TRUE(hotspotBox->IsDocked());
      EXPECT_EQ(left.GetBoxes().size(), before + 2);

      // the close button: the box leaves its bar and the frame unchecks the command
      RECT close = hotspotBox->GetCloseButtonRect();
      // The centre of the close rectangle goes into lParam as the client point of WM_LBUTTONDOWN.
      LPARAM point = MAKELPARAM((close.left + close.right) / 2, (close.top + close.bottom) / 2);
      ::SendMessageW(hotspotBox->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
      Pump();
      EXPECT_FALSE(m_frame.IsDockingWindowShown(ID_VIEW_HOTSPOT));
      EXPECT_FALSE(m_frame.GetCommandStrip().IsChecked(ID_VIEW_HOTSPOT));
      EXPECT_FALSE(IsRegistered(&m_frame.GetHotspotList()));
      EXPECT_TRUE(m_frame.GetHotspotList().IsWindow()); // hidden, not destroyed

      // shown again through the command
      m_frame.OnCommand(ID_VIEW_HOTSPOT);
      Pump();
      EXPECT_TRUE(m_frame.IsDockingWindowShown(ID_VIEW_HOTSPOT));
      // Showing the list again reuses the same box object.
      EXPECT_EQ(m_frame.GetDockingBox(ID_VIEW_HOTSPOT), hotspotBox);
   }

   TEST_F(FrameViewsTest, HotspotListRowsAndTeleport)
   {
      m_frame.OnCommand(ID_VIEW_HOTSPOT);
      Pump();
      Toolkit::ListView list(m_frame.GetHotspotList().GetList());
      ASSERT_NE(list.GetHandle(), nullptr);
      // The list holds the 38 hotspot rows in two columns, the name 300 wide and the location 150
      // wide, with full-row select and grid lines.
      ASSERT_EQ(list.GetItemCount(), 38);
      EXPECT_EQ(list.GetItemText(0, 0), L"Level 1: Entrance of the Abyss");
      EXPECT_EQ(list.GetItemText(0, 1), L"Level 0, Pos 32.0/2.0");
      EXPECT_EQ(list.GetItemText(33, 0), L"Level 8: Monster pit?");
      EXPECT_EQ(list.GetColumnWidth(0), 300);
      EXPECT_EQ(list.GetColumnWidth(1), 150);
      DWORD extended = static_cast<DWORD>(::SendMessageW(list.GetHandle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
      EXPECT_NE(extended & LVS_EX_FULLROWSELECT, 0u);
      EXPECT_NE(extended & LVS_EX_GRIDLINES, 0u);

      // a double click on no row does nothing
      m_host.ClearCalls();
      // An iItem of -1 is a double click on no row. Sent to the hotspot list window as its list
      // would send it, it must not move the player.
      NMITEMACTIVATE nothing = {};
      nothing.hdr.hwndFrom = list.GetHandle();
      nothing.hdr.code = NM_DBLCLK;
      nothing.iItem = -1;
      ::SendMessageW(m_frame.GetHotspotList().GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nothing));
      EXPECT_EQ(m_host.CountCalls("SetPlayerAttribute"), 0u);

      // a double click on "Level 8: Monster pit?" as the mouse does it
      ::SendMessageW(list.GetHandle(), LVM_ENSUREVISIBLE, 33, FALSE);
      RECT row = {};
      ASSERT_TRUE(list.GetItemRect(33, row));
      // Row 33 was scrolled into view first so that GetItemRect gives a point inside the list. The
      // four messages are the sequence of a double click: down, up, double click, up.
      LPARAM point = MAKELPARAM(row.left + 20, (row.top + row.bottom) / 2);
      ::SendMessageW(list.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
      ::SendMessageW(list.GetHandle(), WM_LBUTTONUP, 0, point);
      ::SendMessageW(list.GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
      ::SendMessageW(list.GetHandle(), WM_LBUTTONUP, 0, point);
      Pump();

      // Lock brackets the reads of the host's player values. Row 33 is level index 7, so attribute
      // 4 becomes 7, x and y take the row's 23.0 and 49.5, and the height is the tile height at
      // that spot.
      m_host.Lock(true);
      EXPECT_EQ(m_host.GetPlayerAttribute(4), 7u);
      EXPECT_DOUBLE_EQ(m_host.GetPlayerPosInfo(0), 23.0);
      EXPECT_DOUBLE_EQ(m_host.GetPlayerPosInfo(1), 49.5);
      EXPECT_DOUBLE_EQ(m_host.GetPlayerPosInfo(2), m_host.GetTileHeight(7, 23.0, 49.5));
      m_host.Lock(false);

      // the rows sharing "Level stairs" take the player to different places
      m_frame.GetHotspotList().OnDoubleClick(28);
      m_host.Lock(true);
      // Row 28 is one of the two "Level stairs" rows, and it goes to level 5 at 57.5/31.5, not to
      // row 24's place on level 4.
      EXPECT_EQ(m_host.GetPlayerAttribute(4), 5u);
      EXPECT_DOUBLE_EQ(m_host.GetPlayerPosInfo(0), 57.5);
      EXPECT_DOUBLE_EQ(m_host.GetPlayerPosInfo(1), 31.5);
      m_host.Lock(false);
      // rows past the table are ignored
      m_host.ClearCalls();
      // Index 38 is the end marker, one past the last hotspot.
      m_frame.GetHotspotList().OnDoubleClick(38);
      EXPECT_EQ(m_host.CountCalls("SetPlayerAttribute"), 0u);
   }

   TEST_F(FrameViewsTest, GameStringsDocumentsBrowseBlocksIndependently)
   {
      // Each ID_VIEW_GAMESTRINGS opens another document rather than toggling one, so two commands
      // give two views.
      m_frame.OnCommand(ID_VIEW_GAMESTRINGS);
      m_frame.OnCommand(ID_VIEW_GAMESTRINGS);
      Pump();
      std::vector<GameStringsView*> views = GameStringsViews();
      ASSERT_EQ(views.size(), 2u);
      // the child frames themselves are registered too
      std::size_t frames = 0;
      for (DebugWindowBase* window : m_frame.GetDebugWindows())
         frames += dynamic_cast<GameStringsViewChildFrame*>(window) != nullptr ? 1 : 0;
      EXPECT_EQ(frames, 2u);

      // The chooser has one entry per block of the simulated game, each carrying its block number
      // as item data. Its captions are FormatBlockCaption's, with partner names read from block 7.
      Toolkit::ComboBox blocks(views[0]->GetBlockChooser());
      const struct
      {
         unsigned int block;
         const wchar_t* caption;
      } captions[] = {
         { 1, L"Basic Game Strings, Block 0001 (1)" },
         { 7, L"Conversation partner names, Block 0007 (7)" },
         { 25, L"Unknown Block 0019 (25)" },
         { 3000, L"Unknown Block 0bb8 (3000)" },
         { 3600, L"Conversation [Bragit] Block 0e10 (3600)" },
         { 3585, L"Conversation [string 17 of block 7] Block 0e01 (3585)" },
      };
      ASSERT_EQ(static_cast<std::size_t>(blocks.GetCount()), m_host.GetGame().stringBlocks.size());
      EXPECT_EQ(blocks.GetCurSel(), 0);
      // For 3585 the partner index is 17 (3585 - 3568). That entry of block 7 existed before
      // AddTestBlocks padded the block, so the caption shows the entry's own text rather than a
      // "partner" filler.
      for (const auto& caption : captions)
      {
         // If several entries match, the last one wins; a block with no entry fails the test.
         int found = -1;
         for (int entry = 0; entry < blocks.GetCount(); ++entry)
         {
            if (static_cast<unsigned int>(blocks.GetItemData(entry)) == caption.block)
               found = entry;
         }
         ASSERT_GE(found, 0) << caption.block;
         EXPECT_EQ(blocks.GetItemText(found), caption.caption);
      }

      // block 1 is shown first, line feeds as backslash-n
      Toolkit::ListView first(views[0]->GetStringList());
      // Block 1 has 21 rows. Column 0 holds the number as FormatStringNumber writes it, and column
      // 1 the text with its line feeds escaped.
      ASSERT_EQ(first.GetItemCount(), 21);
      EXPECT_EQ(first.GetItemText(0, 0), L"0000 (0)");
      EXPECT_EQ(first.GetItemText(3, 1), L"one\\ntwo\\nthree");
      EXPECT_EQ(first.GetItemText(20, 0), L"0014 (20)");
      EXPECT_EQ(first.GetColumnWidth(0), 65);

      // choosing a block in the second view leaves the first alone
      auto choose = [](GameStringsView* view, unsigned int block) {
         Toolkit::ComboBox chooser(view->GetBlockChooser());
         // CB_SETCURSEL sends no CBN_SELCHANGE, so after selecting the entry the lambda sends the
         // notification the view would get from a person's choice.
         for (int entry = 0; entry < chooser.GetCount(); ++entry)
         {
            if (static_cast<unsigned int>(chooser.GetItemData(entry)) == block)
               chooser.SetCurSel(entry);
         }
         ::SendMessageW(view->GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_GAMESTRINGS_BLOCK, CBN_SELCHANGE),
            reinterpret_cast<LPARAM>(chooser.GetHandle()));
      };
      // The second view shows block 3600's two lines, while the first view keeps its 21.
      Toolkit::ListView second(views[1]->GetStringList());
      choose(views[1], 3600);
      ASSERT_EQ(second.GetItemCount(), 2);
      EXPECT_EQ(second.GetItemText(1, 1), L"Farewell.");
      EXPECT_EQ(first.GetItemCount(), 21);

      // an empty block shows an empty list; the same block again is read anew
      choose(views[1], 26);
      EXPECT_EQ(second.GetItemCount(), 0);
      // Choosing block 26 again must read it from the host again. The single
      // GetGameStringsBlockSize call counted after ClearCalls proves one read.
      m_host.ClearCalls();
      choose(views[1], 26);
      EXPECT_EQ(m_host.CountCalls("GetGameStringsBlockSize"), 1u);

      // both documents show as tabs
      Pump();
      // Both tabs carry the document caption as text and tool tip, and the documents open
      // maximised.
      Toolkit::TabbedMdiClient& tabs = m_frame.GetMdiTabs();
      ASSERT_EQ(tabs.GetChildren().size(), 2u);
      EXPECT_EQ(tabs.GetTabText(0), L"Game Strings");
      EXPECT_EQ(tabs.GetTabToolTip(1), L"Game Strings");
      EXPECT_TRUE(tabs.IsActiveMaximized());

      // closing the second document unregisters its frame and view
      HWND secondFrame = ::GetParent(views[1]->GetHandle());
      ::SendMessageW(m_frame.GetMDIClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(secondFrame), 0);
      Pump();
      // Destroying the second view's parent child frame removes that view from the registered
      // windows and its tab from the row. The first view is untouched.
      EXPECT_EQ(GameStringsViews().size(), 1u);
      EXPECT_EQ(tabs.GetChildren().size(), 1u);
      EXPECT_EQ(first.GetItemCount(), 21);
   }

   TEST_F(FrameViewsTest, TileMapDocumentOpensAndCloses)
   {
      // ID_VIEW_TILEMAP toggles one tile map document. The first command opens it maximised,
      // registered and checked, with a tab of its own.
      m_frame.OnCommand(ID_VIEW_TILEMAP);
      Pump();
      TileMapViewChildFrame& tileMap = m_frame.GetTileMapFrame();
      ASSERT_TRUE(tileMap.IsWindow());
      EXPECT_EQ(GetWindowTextOf(tileMap.GetHandle()), L"Tilemap View");
      EXPECT_TRUE(::IsZoomed(tileMap.GetHandle()));
      EXPECT_TRUE(IsRegistered(&tileMap));
      EXPECT_TRUE(m_frame.GetCommandStrip().IsChecked(ID_VIEW_TILEMAP));
      ASSERT_EQ(m_frame.GetMdiTabs().GetChildren().size(), 1u);
      EXPECT_EQ(m_frame.GetMdiTabs().GetTabText(0), L"Tilemap View");

      // a game strings document opened now comes maximised and takes the active tab
      m_frame.OnCommand(ID_VIEW_GAMESTRINGS);
      Pump();
      // The new document takes tab 1 and becomes active. ActivateTab(0) then makes the tile map
      // the active MDI child again.
      EXPECT_EQ(m_frame.GetMdiTabs().GetSelectedTab(), 1);
      m_frame.GetMdiTabs().ActivateTab(0);
      Pump();
      EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(m_frame.GetMDIClient(), WM_MDIGETACTIVE, 0, 0)), tileMap.GetHandle());

      // The second command closes the tile map and unregisters it, leaving only the game strings
      // document.
      m_frame.OnCommand(ID_VIEW_TILEMAP);
      Pump();
      EXPECT_FALSE(tileMap.IsWindow());
      EXPECT_FALSE(IsRegistered(&tileMap));
      EXPECT_FALSE(m_frame.GetCommandStrip().IsChecked(ID_VIEW_TILEMAP));
      EXPECT_EQ(m_frame.GetMdiTabs().GetChildren().size(), 1u);
   }

   TEST_F(FrameViewsTest, OtherCommandsGoToTheActiveDocument)
   {
      // with no document the edit commands do nothing
      m_frame.OnCommand(ID_EDIT_UNDO);
      // With no document these commands have no target and must simply return.
      m_frame.OnCommand(ID_FILE_SAVE);
      m_frame.OnCommand(ID_FILE_SAVE_ALL);

      RecordingDocument document;
      RECT rect = { 0, 0, 300, 200 };
      ASSERT_NE(document.CreateChild(m_frame.GetMDIClient(), rect, false), nullptr);
      // Each command here is handed to the active document in the order given, and 32811 and 32812
      // pass on like the edit commands.
      const unsigned int forwarded[] = { ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 32811, 32812 };
      for (unsigned int command : forwarded)
         m_frame.OnCommand(command);
      EXPECT_EQ(document.commands, std::vector<unsigned int>(std::begin(forwarded), std::end(forwarded)));

      // commands of the frame's own stay with it; Output and Open Project do nothing
      document.commands.clear();
      // These are the frame's own commands and reach no document.
      m_frame.OnCommand(ID_VIEW_OUTPUT);
      m_frame.OnCommand(ID_FILE_OPEN_PROJECT);
      m_frame.OnCommand(ID_WINDOW_CASCADE);
      EXPECT_TRUE(document.commands.empty());
   }

   TEST_F(FrameViewsTest, TabsFollowTheDocumentsAndTheirOwnNames)
   {
      // The named document answers the tab text query, and the plain one falls back to its
      // caption. The last document created is selected, and since both were created with false,
      // neither is maximised.
      NamedDocument named;
      RecordingDocument plain;
      RECT rect = { 0, 0, 300, 200 };
      ASSERT_NE(named.CreateChild(m_frame.GetMDIClient(), rect, false), nullptr);
      ASSERT_NE(plain.CreateChild(m_frame.GetMDIClient(), rect, false), nullptr);
      Pump();
      Toolkit::TabbedMdiClient& tabs = m_frame.GetMdiTabs();
      ASSERT_EQ(tabs.GetChildren().size(), 2u);
      EXPECT_EQ(tabs.GetTabText(0), L"main.lua*");
      EXPECT_EQ(tabs.GetTabToolTip(0), L"C:\\game\\main.lua");
      EXPECT_EQ(tabs.GetTabText(1), L"Lua Source File");
      EXPECT_EQ(tabs.GetSelectedTab(), 1);
      EXPECT_FALSE(tabs.IsActiveMaximized());
      RECT strip = {};
      ::GetWindowRect(tabs.GetHandle(), &strip);
      EXPECT_GT(strip.bottom - strip.top, 0);

      // a click on a tab activates its document; maximising is tracked
      NMHDR change = { tabs.GetTabControl(), 0, TCN_SELCHANGE };
      ::SendMessageW(tabs.GetTabControl(), TCM_SETCURSEL, 0, 0);
      ::SendMessageW(tabs.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
      // TCM_SETCURSEL moves the selection without notifying, which is why TCN_SELCHANGE is sent by
      // hand. After the pump, the named document is the active MDI child.
      Pump();
      EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(m_frame.GetMDIClient(), WM_MDIGETACTIVE, 0, 0)), named.GetHandle());
      ::SendMessageW(m_frame.GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(named.GetHandle()), 0);
      Pump();
      // Maximising through the MDI client shows in IsActiveMaximized.
      EXPECT_TRUE(tabs.IsActiveMaximized());

      ::SendMessageW(m_frame.GetMDIClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(plain.GetHandle()), 0);
      ::SendMessageW(m_frame.GetMDIClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(named.GetHandle()), 0);
      Pump();
      EXPECT_TRUE(tabs.GetChildren().empty());
      // With no children left, the tab row shrinks to zero height.
      EXPECT_EQ(tabs.GetHeight(), 0);
   }

   // Ctrl+Tab and Ctrl+Shift+Tab step through the tabs in their order and
   // wrap; a click on a tab's close button or a middle click on a tab closes
   // that document only
   TEST_F(FrameViewsTest, CtrlTabStepsThroughTheTabsAndAClickOnItsCrossOrTheMiddleButtonClosesOne)
   {
      RecordingDocument first;
      RecordingDocument second;
      RecordingDocument third;
      RECT rect = { 0, 0, 300, 200 };
      // The three documents are created in order, and the last one, third, starts active.
      for (RecordingDocument* document : { &first, &second, &third })
         ASSERT_NE(document->CreateChild(m_frame.GetMDIClient(), rect, false), nullptr);
      Pump();
      Toolkit::TabbedMdiClient& tabs = m_frame.GetMdiTabs();
      ASSERT_EQ(tabs.GetChildren(), (std::vector<HWND>{ first.GetHandle(), second.GetHandle(), third.GetHandle() }));
      const auto active = [this] {
         return reinterpret_cast<HWND>(::SendMessageW(m_frame.GetMDIClient(), WM_MDIGETACTIVE, 0, 0));
      };
      ASSERT_EQ(active(), third.GetHandle());

      ::SetFocus(third.GetHandle());
      // Focus goes into a document first, so the keys arrive through the frame's message filter as
      // a person's typing would. Ctrl+Tab from the last tab wraps to the first. Ctrl+Shift+Tab
      // twice from second goes to first and then wraps to third.
      PressFrameKey(m_frame, VK_TAB, true);
      EXPECT_EQ(active(), first.GetHandle());
      EXPECT_EQ(tabs.GetSelectedTab(), 0);
      PressFrameKey(m_frame, VK_TAB, true);
      EXPECT_EQ(active(), second.GetHandle());
      PressFrameKey(m_frame, VK_TAB, true, true);
      PressFrameKey(m_frame, VK_TAB, true, true);
      EXPECT_EQ(active(), third.GetHandle());
      EXPECT_EQ(tabs.GetSelectedTab(), 2);
      // Tab alone is no step
      PressFrameKey(m_frame, VK_TAB);
      EXPECT_EQ(active(), third.GetHandle());

      // the cross of the first tab: inside the tab, right of its text
      HWND control = tabs.GetTabControl();
      RECT firstTab = {};
      ASSERT_TRUE(::SendMessageW(control, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstTab)));
      // The cross lies in the right half of tab 0 and ends inside the tab.
      const RECT cross = tabs.GetTabCloseRect(0);
      ASSERT_FALSE(::IsRectEmpty(&cross));
      EXPECT_GT(cross.left, firstTab.left + (firstTab.right - firstTab.left) / 2);
      EXPECT_LE(cross.right, firstTab.right);

      // a click beside the cross only selects the tab
      const LPARAM beside = MAKELPARAM(firstTab.left + 4, (firstTab.top + firstTab.bottom) / 2);
      ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, beside);
      ::PostMessageW(control, WM_LBUTTONUP, 0, beside);
      Pump();
      EXPECT_EQ(tabs.GetChildren().size(), 3u);
      EXPECT_EQ(active(), first.GetHandle());

      // The clicks are posted rather than sent, so the tab control takes them in queue order
      // during Pump. A click on the cross closes first, and the remaining tabs keep their order.
      const LPARAM onCross = MAKELPARAM((cross.left + cross.right) / 2, (cross.top + cross.bottom) / 2);
      ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, onCross);
      ::PostMessageW(control, WM_LBUTTONUP, 0, onCross);
      Pump();
      EXPECT_FALSE(first.IsWindow());
      ASSERT_EQ(tabs.GetChildren(), (std::vector<HWND>{ second.GetHandle(), third.GetHandle() }));

      // a middle click on the last tab
      RECT lastTab = {};
      // After first closed, tab index 1 holds third.
      ASSERT_TRUE(::SendMessageW(control, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&lastTab)));
      const LPARAM middle = MAKELPARAM(lastTab.left + 4, (lastTab.top + lastTab.bottom) / 2);
      ::PostMessageW(control, WM_MBUTTONDOWN, MK_MBUTTON, middle);
      ::PostMessageW(control, WM_MBUTTONUP, 0, middle);
      Pump();
      EXPECT_FALSE(third.IsWindow());
      EXPECT_TRUE(second.IsWindow());
      EXPECT_EQ(tabs.GetChildren(), (std::vector<HWND>{ second.GetHandle() }));

      // a middle click beside every tab closes nothing
      const LPARAM empty = MAKELPARAM(lastTab.right + 200, (lastTab.top + lastTab.bottom) / 2);
      ::PostMessageW(control, WM_MBUTTONDOWN, MK_MBUTTON, empty);
      ::PostMessageW(control, WM_MBUTTONUP, 0, empty);
      // 200 pixels past the last tab lies on no tab, so the one document left stays open.
      Pump();
      EXPECT_TRUE(second.IsWindow());
   }

   TEST_F(FrameViewsTest, NotificationsReflectToTheControlThatSentThem)
   {
      // A list view child of the frame that no object has attached yet.
      HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 100, 100, m_frame.GetHandle(),
         nullptr, nullptr, nullptr);
      ASSERT_NE(list, nullptr);
      NMHDR header = { list, 0, NM_DBLCLK };
      LRESULT result = 0;
      // not taken over: nothing to reflect to
      EXPECT_FALSE(Toolkit::Window::ReflectNotification(header, result));

      {
         // Attach takes the window only once, and a second Attach of the same window fails. With
         // the object attached, ReflectNotification delivers the double click to it.
         ReflectedList reflected;
         ASSERT_TRUE(reflected.Attach(list));
         EXPECT_FALSE(reflected.Attach(list));
         EXPECT_TRUE(Toolkit::Window::ReflectNotification(header, result));
         EXPECT_EQ(reflected.doubleClicks, 1);
      }
      // the object takes its window with it
      ASSERT_FALSE(::IsWindow(list));
   }

   TEST_F(FrameViewsTest, NewProjectStartsTheStudioProgram)
   {
      {
         // Join waits for the answerer. After that, found tells whether the message box appeared
         // and texts holds its static texts.
         DialogAnswerer answerer(L"Grottix Debugger");
         m_frame.OnCommand(ID_FILE_NEW_PROJECT);
         answerer.Join();
         ASSERT_TRUE(answerer.found);
         EXPECT_NE(std::find(answerer.texts.begin(), answerer.texts.end(),
                      L"You're currently debugging a Grottix game.\nStarting new Grottix application..."),
            answerer.texts.end());
      }
      // The starter set in BeforeStart received the running module's own path with --newproject.
      ASSERT_EQ(m_started.size(), 1u);
      wchar_t path[MAX_PATH] = {};
      ::GetModuleFileNameW(nullptr, path, MAX_PATH);
      EXPECT_EQ(m_started[0], std::wstring(path) + L" --newproject");

      // GetStudioProgramPath replaces every lowercase game file name in the path with the studio
      // program's, including in the directories. An upper-case name is left alone, and an empty
      // path stays empty.
      const struct
      {
         const wchar_t* game;
         const wchar_t* studio;
      } paths[] = {
         { L"C:\\Games\\Grottix\\grottix.exe", L"C:\\Games\\Grottix\\gxbench.exe" },
         { L"C:\\grottix.exe\\bin\\grottix.exe", L"C:\\gxbench.exe\\bin\\gxbench.exe" },
         { L"C:\\Games\\GROTTIX.EXE", L"C:\\Games\\GROTTIX.EXE" },
         { L"", L"" },
      };
      for (const auto& p : paths)
         EXPECT_EQ(GetStudioProgramPath(p.game), p.studio);
   }

   TEST_F(FrameViewsTest, AboutBoxAndExit)
   {
      {
         DialogAnswerer answerer(L"About Grottix Debugger");
         // About is reached through the strip's help part. The box must show the title and
         // "Version " followed by the project's version macro.
         ClickStrip(Toolkit::partHelp, ID_APP_ABOUT);
         answerer.Join();
         EXPECT_TRUE(answerer.found);
         EXPECT_NE(std::find(answerer.texts.begin(), answerer.texts.end(), L"Grottix Debugger"), answerer.texts.end());
         EXPECT_NE(std::find(answerer.texts.begin(), answerer.texts.end(), std::wstring(L"Version ") + GROTTIX_PROJECT_VERSION),
            answerer.texts.end());
      }

      // Exit posts WM_CLOSE to the frame instead of closing it at once. PM_REMOVE takes the
      // message off the queue, so a later pump does not close the fixture's frame.
      m_frame.OnCommand(ID_APP_EXIT);
      MSG msg = {};
      EXPECT_TRUE(::PeekMessageW(&msg, m_frame.GetHandle(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
   }

   // the commands the strip lists in its application menu, submenus included
   void CollectMenuCommands(HMENU menu, std::vector<UINT>& commands)
   {
      // An item that opens a submenu adds only its submenu's commands, collected recursively.
      for (int index = 0; index < ::GetMenuItemCount(menu); ++index)
      {
         HMENU sub = ::GetSubMenu(menu, index);
         if (sub != nullptr)
            CollectMenuCommands(sub, commands);
         else
            commands.push_back(::GetMenuItemID(menu, index));
      }
   }

   // Every command of the frame's table is somewhere on the strip, a button
   // stands on one tab only and once, and each shows a label and a tool tip
   // with its description and its short name; every tab and group shows a
   // title of its own.
   TEST_F(FrameViewsTest, EveryStripCommandHasALabelAToolTipAndItsOwnId)
   {
      // The strip's parts list its tabs. Clicking each tab lays out its buttons, and no button may
      // repeat across tabs.
      Toolkit::CommandStrip& strip = m_frame.GetCommandStrip();
      std::vector<UINT> tabs;
      for (const Toolkit::StripPart& part : strip.GetParts())
         if (part.kind == Toolkit::partTab)
            tabs.push_back(part.value);
      ASSERT_GE(tabs.size(), 2u);

      std::set<UINT> shown;
      std::set<UINT> buttons;
      for (UINT tab : tabs)
      {
         ClickStrip(Toolkit::partTab, tab);
         ASSERT_EQ(strip.GetSelectedTab(), tab);
         for (const Toolkit::StripPart& part : strip.GetParts())
         {
            if (part.kind == Toolkit::partButton)
            {
               EXPECT_TRUE(buttons.insert(part.value).second) << "command " << part.value << " twice on the tabs";
            }
            // Quick access and help parts count as shown along with buttons, and the application
            // menu's commands are added after the loop.
            if (part.kind == Toolkit::partButton || part.kind == Toolkit::partQuickAccess || part.kind == Toolkit::partHelp)
               shown.insert(part.value);
         }
      }
      HMENU menu = strip.BuildAppMenu();
      std::vector<UINT> menuCommands;
      CollectMenuCommands(menu, menuCommands);
      ::DestroyMenu(menu);
      shown.insert(menuCommands.begin(), menuCommands.end());

      std::set<UINT> tableIds;
      // Because shown is a set, the count is 1 or 0. The set comparison after the loop also rules
      // out strip commands that the table lacks.
      for (unsigned int index = 0; index < g_frameCommandCount; ++index)
      {
         const UINT id = g_frameCommands[index].id;
         EXPECT_TRUE(tableIds.insert(id).second) << "id " << id << " twice in the table";
         EXPECT_EQ(shown.count(id), 1u) << "command " << id << " not on the strip";
      }
      EXPECT_EQ(shown, tableIds);

      std::set<unsigned int> labelIds;
      // No two commands may share one label string id.
      for (const auto& [command, labelId] : GetFrameCommandLabelIds())
         EXPECT_TRUE(labelIds.insert(labelId).second) << "command " << command << " shares its label string";
      for (UINT command : shown)
      {
         EXPECT_NE(strip.GetLabel(command), L"") << command;
         std::wstring description;
         std::wstring shortName;
         // Each tool tip must split into a non-empty description and a non-empty short name.
         Toolkit::SplitToolTip(strip.GetToolTip(command), description, shortName);
         EXPECT_NE(description, L"") << command;
         EXPECT_NE(shortName, L"") << command;
      }

      std::set<std::wstring> tabTitles;
      std::set<std::wstring> groupTitles;
      // Titles come from the strip content by id. Each must be non-empty and unique among tabs,
      // and likewise among groups.
      for (const Toolkit::StripTab& tab : BuildFrameStripContent().tabs)
      {
         EXPECT_TRUE(tabTitles.insert(strip.GetTitle(tab.titleId)).second) << tab.titleId;
         for (const Toolkit::StripGroup& group : tab.groups)
            EXPECT_TRUE(groupTitles.insert(strip.GetTitle(group.titleId)).second) << group.titleId;
      }
      EXPECT_EQ(tabTitles.count(L""), 0u);
      EXPECT_EQ(groupTitles.count(L""), 0u);
   }

   TEST_F(FrameViewsTest, CommandStripShowsTabsMenuAndImages)
   {
      Toolkit::CommandStrip& strip = m_frame.GetCommandStrip();
      // Tab 0 is selected at start. Game Strings is a button there, Break is not, and Open and
      // Save appear as quick access parts.
      EXPECT_EQ(strip.GetSelectedTab(), 0u);
      EXPECT_EQ(strip.GetLabel(ID_VIEW_HOTSPOT), L"Hotspot List");
      EXPECT_EQ(strip.GetToolTip(ID_UNDERWORLD_PAUSE), L"Pause Underworld\nPause");
      RECT rect = {};
      EXPECT_TRUE(strip.FindPart(Toolkit::partButton, ID_VIEW_GAMESTRINGS, rect));
      EXPECT_FALSE(strip.FindPart(Toolkit::partButton, ID_DEBUG_BREAK, rect));
      EXPECT_TRUE(strip.FindPart(Toolkit::partQuickAccess, ID_FILE_OPEN, rect));
      EXPECT_TRUE(strip.FindPart(Toolkit::partQuickAccess, ID_FILE_SAVE, rect));

      ClickStrip(Toolkit::partTab, 1);
      EXPECT_EQ(strip.GetSelectedTab(), 1u);
      EXPECT_TRUE(strip.FindPart(Toolkit::partButton, ID_DEBUG_STEP_OUT, rect));
      EXPECT_FALSE(strip.FindPart(Toolkit::partButton, ID_VIEW_GAMESTRINGS, rect));

      // Open Project is off outside studio mode
      EXPECT_FALSE(strip.IsEnabled(ID_FILE_OPEN_PROJECT));

      // Every command in the frame's table has an image on the strip.
      for (unsigned int index = 0; index < g_frameCommandCount; ++index)
         EXPECT_TRUE(strip.HasImage(g_frameCommands[index].id)) << g_frameCommands[index].id;

      // The application menu holds Open, then a submenu with Save and Save As, then Exit.
      HMENU menu = strip.BuildAppMenu();
      ASSERT_EQ(::GetMenuItemCount(menu), 3);
      EXPECT_EQ(::GetMenuItemID(menu, 0), static_cast<UINT>(ID_FILE_OPEN));
      HMENU save = ::GetSubMenu(menu, 1);
      ASSERT_NE(save, nullptr);
      EXPECT_EQ(::GetMenuItemID(save, 0), static_cast<UINT>(ID_FILE_SAVE));
      EXPECT_EQ(::GetMenuItemID(save, 1), static_cast<UINT>(ID_FILE_SAVE_AS));
      EXPECT_EQ(::GetMenuItemID(menu, 2), static_cast<UINT>(ID_APP_EXIT));
      ::DestroyMenu(menu);
   }

   // each view's button opens its docking window where its row of the docking
   // table says, and closes it again
   TEST_F(FrameViewsTest, EveryDockingViewDocksWhereItsRowSays)
   {
      // Each docking view must get its own window id. Its caption and dock side come from
      // FindDockingWindowInfo's row for that id, and DockSideFromCode turns the row's code into
      // one of the dock site's bars.
      const unsigned int views[] = { ID_VIEW_PROJECT, ID_VIEW_PLAYERINFO, ID_VIEW_OBJECTLIST, ID_VIEW_HOTSPOT,
         ID_VIEW_TILEINFO };
      std::set<unsigned int> windowIds;
      for (unsigned int command : views)
      {
         // the project window is open from the start
         if (!m_frame.IsDockingWindowShown(command))
            ClickStrip(Toolkit::partButton, command);
         FrameDockingBox* box = m_frame.GetDockingBox(command);
         ASSERT_NE(box, nullptr) << command;
         EXPECT_TRUE(m_frame.IsDockingWindowShown(command)) << command;
         EXPECT_TRUE(m_frame.GetCommandStrip().IsChecked(command)) << command;
         const unsigned int windowId = box->GetDockingWindow().GetWindowId();
         EXPECT_TRUE(windowIds.insert(windowId).second) << command;
         const DockingWindowInfo* row = FindDockingWindowInfo(windowId);
         ASSERT_NE(row, nullptr) << command;
         EXPECT_EQ(box->GetBoxCaption(), row->caption) << command;
         ASSERT_TRUE(box->IsDocked()) << command;
         EXPECT_EQ(box->GetBar(), &m_frame.GetDockSite().GetBar(DockSideFromCode(row->dockSide))) << command;
         EXPECT_TRUE(::IsWindowVisible(box->GetHandle())) << command;
      }

      // Clicking each button a second time closes its window and unchecks it.
      for (unsigned int command : views)
      {
         ClickStrip(Toolkit::partButton, command);
         EXPECT_FALSE(m_frame.IsDockingWindowShown(command)) << command;
         EXPECT_FALSE(m_frame.GetCommandStrip().IsChecked(command)) << command;
      }
   }

   TEST_F(FrameViewsTest, PictureOfTheFrameWithProjectPlayerInfoAndObjectList)
   {
      ClickStrip(Toolkit::partButton, ID_VIEW_PLAYERINFO);
      ClickStrip(Toolkit::partButton, ID_VIEW_OBJECTLIST);
      for (unsigned int command : { ID_VIEW_PROJECT, ID_VIEW_PLAYERINFO, ID_VIEW_OBJECTLIST })
         ASSERT_TRUE(m_frame.IsDockingWindowShown(command)) << command;

      ::RedrawWindow(m_frame.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      Pump(200);
      // The redraw paints every child now, and the timed pump before this lets the painting finish
      // before the frame is saved as a PNG.
      EXPECT_TRUE(SaveWindowPng(m_frame.GetHandle(), L"gxscope-frame-player-objects.png"));
   }

   // A host finds the player's values by the list's class name, so that name
   // must stay as hosts know it. Player Info is opened with a click on its
   // button, as a person opens it.
   TEST_F(FrameViewsTest, PlayerInfoListIsFoundByItsClassNameOnceOpened)
   {
      // Hosts search for this class name, and no such window exists until Player Info opens.
      const wchar_t* const propertyListClass = L"WTL_PropertyListCtrl";
      EXPECT_EQ(FindDescendantOfClass(m_frame.GetHandle(), propertyListClass), nullptr);

      RECT button = {};
      ASSERT_TRUE(m_frame.GetCommandStrip().FindPart(Toolkit::partButton, ID_VIEW_PLAYERINFO, button));
      // The button's centre, in strip client coordinates, is turned into screen coordinates for
      // ClickFrame, which also moves the cursor there.
      POINT centre = { (button.left + button.right) / 2, (button.top + button.bottom) / 2 };
      ::ClientToScreen(m_frame.GetCommandStrip().GetHandle(), &centre);
      ClickFrame(m_frame, centre);
      Pump();
      ASSERT_TRUE(m_frame.IsDockingWindowShown(ID_VIEW_PLAYERINFO));

      HWND list = FindDescendantOfClass(m_frame.GetHandle(), propertyListClass);
      ASSERT_NE(list, nullptr);
      EXPECT_TRUE(::IsWindowVisible(list));
      // it is Player Info's list, and a list view: it answers with the player's rows
      EXPECT_EQ(GetClassNameOf(::GetParent(list)), PlayerInfoWindow::c_className);
      // The list's parent is the Player Info window, and as a list view it reports 49 rows for the
      // simulated player.
      EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 49);
   }

   TEST_F(FrameViewsTest, PictureOfTheFrameWithHotspotsAndGameStrings)
   {
      m_frame.OnCommand(ID_VIEW_HOTSPOT);
      m_frame.OnCommand(ID_VIEW_GAMESTRINGS);
      Pump(300);
      ::RedrawWindow(m_frame.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      Pump(200);
      EXPECT_TRUE(SaveWindowPng(m_frame.GetHandle(), L"gxscope-frame-views.png"));

      // the Debug tab with its states, for the record
      m_frame.GetCommandStrip().SelectTab(1);
      // The test switches to tab 1 and pauses, so the strip picture shows the debug commands with
      // the game paused.
      m_frame.OnCommand(ID_UNDERWORLD_PAUSE);
      Pump(200);
      ::RedrawWindow(m_frame.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      Pump(100);
      EXPECT_TRUE(SaveWindowPng(m_frame.GetCommandStrip().GetHandle(), L"gxscope-strip-debug.png"));
   }

   class StudioFrameViewsTest : public FrameViewsTest
   {
   protected:
      // The game starts paused and the frame runs in studio mode.
      StudioFrameViewsTest()
         : FrameViewsTest(PausedConfig(true, true))
      {
      }
   };

   TEST_F(StudioFrameViewsTest, StudioModeStartsNothingAndWindowsLearnThePause)
   {
      // In studio mode the title differs, Open Project is on, and Run is on because the game
      // starts paused. New Project starts nothing.
      EXPECT_EQ(GetWindowTextOf(m_frame.GetHandle()), L"Grottix Studio");
      EXPECT_TRUE(m_frame.GetCommandStrip().IsEnabled(ID_FILE_OPEN_PROJECT));
      EXPECT_TRUE(m_frame.GetCommandStrip().IsEnabled(ID_UNDERWORLD_RUN));
      m_frame.OnCommand(ID_FILE_NEW_PROJECT);
      EXPECT_TRUE(m_started.empty());

      // Because the game starts paused, the recorder is told notifyGamePaused after the data, both
      // directed.
      m_frame.ToggleDockingWindow(c_testDockingCommand);
      EXPECT_EQ(m_recorder.received, (std::vector<ReceivedNotification>{
                                        { notifyUpdateData, 0, 0, true }, { notifyGamePaused, 0, 0, true } }));
   }
}
