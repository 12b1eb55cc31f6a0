// The frame's commands and its polling of the host's message queue.
#include "MainFrame.hpp"
#include "FrameCommands.hpp"
#include "LuaSourceWindow.hpp"
#include "Resource.hpp"

void MainFrame::BroadcastNotification(int code, unsigned int param1, unsigned int param2)
{
   DebugWindowNotification notification;
   notification.code = code;
   notification.param1 = param1;
   notification.param2 = param2;
   // Undirected marks a broadcast to every registered window rather than a message for one of
   // them.
   notification.directed = false;
   SendNotification(notification, false, nullptr);
}

void MainFrame::PumpHostMessages()
{
   DebugClientMessage message;
   // Every message already queued is handled in one call, so one timer tick empties the queue.
   while (m_debugClient.ReadMessage(message))
   {
      switch (message.type)
      {
      case messageCloseRequest:
         // the remaining messages are still read
         if (IsWindow())
            ::PostMessageW(m_hWnd, WM_CLOSE, c_hostCloseRequest, 0);
         break;

      case messageCodeDebuggerAdded:
         m_debugClient.AddCodeDebugger(message.param1);
         // The debugger is registered and its debug info prepared before the broadcast, so windows
         // hearing of the addition can already query it.
         m_debugClient.GetCodeDebugger(message.param1).PrepareDebugInfo();
         BroadcastNotification(notifyCodeDebuggerUpdate, codeDebuggerAdded, message.param1);
         break;

      case messageCodeDebuggerRemoved:
         m_debugClient.RemoveCodeDebugger(message.param1);
         // The breakpoint window is closed before the others hear of the removal.
         CloseBreakpointWindow(message.param1);
         BroadcastNotification(notifyCodeDebuggerUpdate, codeDebuggerRemoved, message.param1);
         break;

      case messageCodeDebuggerStateChanged:
         // DispatchNotification turns this broadcast into ShowCodeDebuggerState calls.
         BroadcastNotification(notifyCodeDebuggerUpdate, codeDebuggerStateChanged, message.param1);
         break;

      default:
         break; // read and dropped
      }
   }
}

void MainFrame::SetCodeDebuggerCommandStates(bool atBreak)
{
   // Break is enabled exactly when Run and the three steps are not.
   m_commandStrip.SetEnabled(ID_DEBUG_BREAK, !atBreak);
   m_commandStrip.SetEnabled(ID_DEBUG_RUN, atBreak);
   m_commandStrip.SetEnabled(ID_DEBUG_STEP_INTO, atBreak);
   m_commandStrip.SetEnabled(ID_DEBUG_STEP_OVER, atBreak);
   m_commandStrip.SetEnabled(ID_DEBUG_STEP_OUT, atBreak);
}

void MainFrame::ShowCodeDebuggerState(unsigned int debuggerId)
{
   DebugClientCodeDebugger debugger = m_debugClient.GetCodeDebugger(debuggerId);
   unsigned int state = debugger.GetDebuggerState();
   // Inactive and running mean no break; any other state is taken as stopped at a location.
   if (state == codeDebuggerInactive || state == codeDebuggerRunning)
   {
      SetCodeDebuggerCommandStates(false);
      return;
   }

   SetCodeDebuggerCommandStates(true);

   CodeDebuggerLocation location = debugger.GetCurrentPos();
   // An index of -1 means no source file: the commands still show the break, but no line is
   // marked.
   if (location.sourceFileIndex == -1)
      return;

   std::wstring fileName = debugger.GetSourceFileName(static_cast<unsigned int>(location.sourceFileIndex));
   // When Open returns null, no line is marked.
   if (LuaSourceWindow* window = m_luaDocuments.Open(fileName))
      window->ShowCurrentLine(location.line);
}

void MainFrame::RunPauseGame(bool pause)
{
   m_paused = pause;
   m_commandStrip.SetEnabled(ID_UNDERWORLD_RUN, m_paused);
   m_commandStrip.SetEnabled(ID_UNDERWORLD_PAUSE, !m_paused);

   {
      // The lock is held only around the call that pauses or resumes the game.
      DebugClient::Lock lock(m_debugClient);
      m_debugClient.PauseGame(m_paused);
   }

   BroadcastNotification(m_paused ? notifyGamePaused : notifyGameResumed);
   // Pausing sends two broadcasts, paused and then update data; resuming sends only resumed.
   if (m_paused)
      BroadcastNotification(notifyUpdateData);
}

void MainFrame::BreakCodeDebuggers()
{
   {
      DebugClient::Lock lock(m_debugClient);
      // The count is read again on each pass while the lock is held, and each index is turned into
      // a debugger id before the lookup.
      for (unsigned int index = 0; index < m_debugClient.GetNumCodeDebugger(); ++index)
      {
         DebugClientCodeDebugger debugger = m_debugClient.GetCodeDebugger(m_debugClient.GetCodeDebuggerByIndex(index));
         // step into stops at the next statement
         if (debugger.GetDebuggerState() == codeDebuggerRunning)
            debugger.SetDebuggerCommand(codeDebuggerCommandStepInto);
      }
   }

   // Run is enabled but the steps are not; they follow only when a state-change message arrives
   // and ShowCodeDebuggerState marks a break.
   m_commandStrip.SetEnabled(ID_DEBUG_BREAK, false);
   m_commandStrip.SetEnabled(ID_DEBUG_RUN, true);
   m_commandStrip.SetEnabled(ID_DEBUG_STEP_INTO, false);
   m_commandStrip.SetEnabled(ID_DEBUG_STEP_OVER, false);
   m_commandStrip.SetEnabled(ID_DEBUG_STEP_OUT, false);
}

void MainFrame::CommandCodeDebuggers(unsigned int command)
{
   {
      DebugClient::Lock lock(m_debugClient);
      for (unsigned int index = 0; index < m_debugClient.GetNumCodeDebugger(); ++index)
      {
         DebugClientCodeDebugger debugger = m_debugClient.GetCodeDebugger(m_debugClient.GetCodeDebuggerByIndex(index));
         // Only debuggers stopped at a break take the command, and running ones are left alone.
         if (debugger.GetDebuggerState() == codeDebuggerBreak)
            debugger.SetDebuggerCommand(command);
      }
   }

   SetCodeDebuggerCommandStates(false);
   // Execution moves on, so every Lua document drops its current-line mark.
   m_luaDocuments.ClearCurrentLines();
}

void MainFrame::OnCommand(unsigned int commandId)
{
   switch (commandId)
   {
   case ID_UNDERWORLD_RUN:
   case ID_UNDERWORLD_PAUSE:
      // For example, Pause gives RunPauseGame(true) and Run gives RunPauseGame(false).
      RunPauseGame(commandId == ID_UNDERWORLD_PAUSE);
      break;

   case ID_DEBUG_BREAK:
      BreakCodeDebuggers();
      break;

   case ID_DEBUG_RUN:
      CommandCodeDebuggers(codeDebuggerCommandRun);
      break;
   case ID_DEBUG_STEP_INTO:
      CommandCodeDebuggers(codeDebuggerCommandStepInto);
      break;
   case ID_DEBUG_STEP_OVER:
      CommandCodeDebuggers(codeDebuggerCommandStepOver);
      break;
   case ID_DEBUG_STEP_OUT:
      CommandCodeDebuggers(codeDebuggerCommandStepOut);
      break;

   case ID_VIEW_PROJECT:
   case ID_VIEW_PLAYERINFO:
   case ID_VIEW_OBJECTLIST:
   case ID_VIEW_HOTSPOT:
   case ID_VIEW_TILEINFO:
      ToggleDockingWindow(commandId);
      break;
   case ID_VIEW_TILEMAP:
      ToggleTileMap();
      break;
   case ID_VIEW_GAMESTRINGS:
      OpenGameStrings();
      break;
   case ID_VIEW_OUTPUT:
   case ID_FILE_OPEN_PROJECT:
      break; // no action

   case ID_FILE_NEW_PROJECT:
      NewProject();
      break;

   case ID_FILE_NEW:
      m_luaDocuments.New();
      break;
   case ID_FILE_OPEN:
      m_luaDocuments.OpenChosen();
      break;
   case ID_FILE_SAVE:
   case ID_FILE_SAVE_AS:
      // The flag is true only for Save As.
      m_luaDocuments.SaveActive(commandId == ID_FILE_SAVE_AS);
      break;
   case ID_FILE_SAVE_ALL:
      m_luaDocuments.SaveAll();
      break;

   case ID_APP_ABOUT:
      ShowAbout();
      break;

   case ID_WINDOW_ARRANGE:
      if (m_mdiClient != nullptr)
         ::SendMessageW(m_mdiClient, WM_MDIICONARRANGE, 0, 0);
      break;
   case ID_WINDOW_CASCADE:
      if (m_mdiClient != nullptr)
         ::SendMessageW(m_mdiClient, WM_MDICASCADE, 0, 0);
      break;
   case ID_WINDOW_TILE_HORZ:
   case ID_WINDOW_TILE_VERT:
      if (m_mdiClient != nullptr)
         ::SendMessageW(m_mdiClient, WM_MDITILE,
            commandId == ID_WINDOW_TILE_HORZ ? MDITILE_HORIZONTAL : MDITILE_VERTICAL, 0);
      break;

   case ID_APP_EXIT:
      // wParam 0, unlike the host's request, leaves the close cancellable.
      if (IsWindow())
         ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
      break;

   default:
      // an edit field with the focus (an in-place editor, a form's or a
      // dialog's field) cuts, copies, pastes and undoes for itself; an
      // edit control is known by its answer to WM_GETDLGCODE
      if (unsigned int message = EditFieldMessageOf(commandId); message != 0)
      {
         HWND focus = ::GetFocus();
         // DLGC_HASSETSEL in the WM_GETDLGCODE answer is what marks the focused window as an edit
         // control.
         if (focus != nullptr && (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
         {
            ::SendMessageW(focus, message, 0, 0);
            // The break keeps the command from also reaching the active document.
            break;
         }
      }
      // everything else belongs to the active document
      if (HWND active = GetActiveDocument(m_mdiClient); active != nullptr)
         ::SendMessageW(active, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
      break;
   }
}
