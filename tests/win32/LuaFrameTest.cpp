// The frame with Lua windows: a code debugger that stops opens its source
// file with the current line marked, a second stop in the same file moves
// the single marker, and a run or step command clears the markers.

#include "DialogAnswerer.hpp"
#include "FramePump.hpp"
#include "LuaSourceWindow.hpp"
#include "MainFrame.hpp"
#include "RecordingWindow.hpp"
#include "Resource.hpp"
#include "SimHost.hpp"
#include "SystemErrorText.hpp"
#include "TestFolders.hpp"
#include "WindowDriver.hpp"
#include "base/platform/win32/ReplacementCalls.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string_view>

namespace
{
   class LuaFrameTest : public testing::Test
   {
   protected:
      LuaFrameTest()
         : m_host(Config())
      {
      }

      static SimHostConfig Config()
      {
         SimHostConfig config;
         config.gameFolder = CurrentFolderAnsi() + "luaframegame";
         return config;
      }

      static void SetUpTestSuite()
      {
         s_editorLibrary = ::LoadLibraryW(L"Scintilla.dll");
      }

      static void TearDownTestSuite()
      {
         ::FreeLibrary(s_editorLibrary);
      }

      void SetUp() override
      {
         ASSERT_NE(s_editorLibrary, nullptr);
         ASSERT_TRUE(m_frame.InitDebugClient(&m_host));
         ASSERT_NE(m_frame.CreateFrame(), nullptr);
         ::ShowWindow(m_frame.GetHandle(), SW_SHOW);
         m_frame.AddDebugWindow(&m_window);
         m_host.QueueMessage(1, SimHost::c_luaDebuggerId);
         m_frame.PumpHostMessages();
      }

      void TearDown() override
      {
         m_frame.RemoveDebugWindow(&m_window);
         ::DestroyWindow(m_frame.GetHandle());
         EXPECT_EQ(m_host.GetViolations(), std::vector<std::string>());
      }

      // the debugger stops at a line of a source file and says so
      void StopAt(int fileIndex, int line)
      {
         SimCodeDebugger* lua = m_host.GetSimCodeDebugger(SimHost::c_luaDebuggerId);
         lua->SetPosition(fileIndex, line, 0, true);
         lua->ForceState(codeDebuggerBreak);
         m_host.QueueMessage(3, SimHost::c_luaDebuggerId);
         m_frame.PumpHostMessages();
      }

      static long long MarkedLine(LuaSourceWindow& window, long long from = 0)
      {
         return window.GetEditor().Send(EDM_MARKERNEXT, static_cast<WPARAM>(from),
            1 << LuaScriptEditorView::c_currentLineMarker);
      }

      // a key pressed on the focused window, with Ctrl or Shift held or not,
      // and the frame's loop run: its filters and accelerators see it first
      void PressKey(UINT key, bool control = false, bool shift = false) { PressFrameKey(m_frame, key, control, shift); }

      // characters typed on the focused window as a person types them
      void TypeText(std::wstring_view text) { TypeFrameText(m_frame, text); }

      // a Lua document holding text, the caret at its start, the focus in it
      LuaScriptEditorView* EditorWithText(const char* text)
      {
         LuaSourceWindow* window = m_frame.GetLuaDocuments().Open(CurrentFolder() + L"luaframegame\\scripts\\quests.lua");
         if (window == nullptr)
            return nullptr;
         LuaScriptEditorView& editor = window->GetEditor();
         editor.Send(EDM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
         editor.Send(EDM_GOTOPOS, 0);
         ::SetFocus(editor.GetHandle());
         return &editor;
      }

      static std::string Text(LuaScriptEditorView& editor)
      {
         const auto length = static_cast<std::size_t>(editor.Send(EDM_GETLENGTH));
         std::string text(length + 1, '\0');
         EditorTextRange range = { 0, length, text.data() };
         text.resize(static_cast<std::size_t>(editor.Send(EDM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
         return text;
      }

      static std::pair<LRESULT, LRESULT> Selection(LuaScriptEditorView& editor)
      {
         return { editor.Send(EDM_GETANCHOR), editor.Send(EDM_GETCURRENTPOS) };
      }

      // a Lua document of the text, modified by a typed "x"
      LuaSourceWindow* OpenModified(const std::wstring& name)
      {
         ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
         std::ofstream(name.c_str(), std::ios::binary | std::ios::trunc) << "return 1\n";
         LuaSourceWindow* window = m_frame.GetLuaDocuments().Open(name);
         if (window == nullptr)
            return nullptr;
         ::SetFocus(window->GetEditor().GetHandle());
         PressKey('X');
         return window;
      }

      // Save All, with the message box it opens answered; the box's text
      std::wstring SaveAllAnswered()
      {
         DialogAnswerer answerer(L"Grottix Debugger");
         m_frame.OnCommand(ID_FILE_SAVE_ALL);
         answerer.Join();
         return answerer.found ? answerer.AllText() : L"<no message>";
      }

      static std::string Contents(const std::wstring& name)
      {
         std::ifstream in(name.c_str(), std::ios::binary);
         return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }

      static HMODULE s_editorLibrary;
      SimHost m_host;
      MainFrame m_frame;
      RecordingWindow m_window;
   };

   HMODULE LuaFrameTest::s_editorLibrary = nullptr;

   TEST_F(LuaFrameTest, BreakOpensTheFileAndMarksTheLine)
   {
      StopAt(0, 3);
      ASSERT_EQ(m_frame.GetLuaDocuments().GetWindows().size(), 1u);
      LuaSourceWindow& window = *m_frame.GetLuaDocuments().GetWindows()[0];
      EXPECT_EQ(window.GetFileName(), CurrentFolder() + L"luaframegame\\scripts\\main.lua");
      EXPECT_EQ(MarkedLine(window), 2);
      EXPECT_EQ(MarkedLine(window, 3), -1);
      EXPECT_GT(window.GetEditor().Send(EDM_GETLENGTH), 0);

      // a second stop in the same file: the same window, one marker
      StopAt(0, 5);
      ASSERT_EQ(m_frame.GetLuaDocuments().GetWindows().size(), 1u);
      EXPECT_EQ(MarkedLine(window), 4);
      EXPECT_EQ(MarkedLine(window, 5), -1);

      ::RedrawWindow(m_frame.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      EXPECT_TRUE(SaveWindowPng(m_frame.GetHandle(), L"lua-frame-stopped.png"));

      // a stop in the other file opens a second window
      StopAt(1, 2);
      ASSERT_EQ(m_frame.GetLuaDocuments().GetWindows().size(), 2u);
      EXPECT_EQ(MarkedLine(*m_frame.GetLuaDocuments().GetWindows()[1]), 1);
   }

   // A stop shows its line with the lines before it in sight; near the start
   // of the script that is the whole script from its first line. The
   // picture is the README's.
   TEST_F(LuaFrameTest, PictureOfABreakWithItsCurrentLineInTheScript)
   {
      ::SetWindowPos(m_frame.GetHandle(), nullptr, 0, 0, 1200, 760, SWP_NOZORDER | SWP_SHOWWINDOW);
      StopAt(0, 3);
      ASSERT_EQ(m_frame.GetLuaDocuments().GetWindows().size(), 1u);
      LuaSourceWindow& window = *m_frame.GetLuaDocuments().GetWindows()[0];
      EXPECT_EQ(window.GetEditor().Send(EDM_GETFIRSTVISIBLELINE), 0);
      EXPECT_EQ(MarkedLine(window), 2);

      // the document fills the frame, as the map and string documents do
      ::SendMessageW(m_frame.GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window.GetHandle()), 0);
      ::RedrawWindow(m_frame.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      PumpFrame(m_frame, 200);
      EXPECT_TRUE(SaveWindowPng(m_frame.GetHandle(), L"lua-frame-break.png"));
   }

   TEST_F(LuaFrameTest, RunAndStepCommandsClearTheMarkers)
   {
      const unsigned int commands[] = { 32806, 32807, 32808, 32809 };
      for (unsigned int command : commands)
      {
         StopAt(0, 2);
         ASSERT_FALSE(m_frame.GetLuaDocuments().GetWindows().empty());
         EXPECT_EQ(MarkedLine(*m_frame.GetLuaDocuments().GetWindows()[0]), 1) << command;
         m_frame.OnCommand(command);
         for (LuaSourceWindow* window : m_frame.GetLuaDocuments().GetWindows())
            EXPECT_EQ(MarkedLine(*window), -1) << command;
      }
   }

   // keys a person types reach the editor as characters, "-" and "+" among
   // them: each key goes to the focused window and through the frame's loop,
   // its filters and accelerators, and is translated into a character there
   TEST_F(LuaFrameTest, TypedKeysReachTheEditor)
   {
      LuaSourceWindow* window = m_frame.GetLuaDocuments().Open(CurrentFolder() + L"luaframegame\\scripts\\quests.lua");
      ASSERT_NE(window, nullptr);
      LuaScriptEditorView& editor = window->GetEditor();
      editor.Send(EDM_CLEARALL);
      ::SetFocus(editor.GetHandle());
      ASSERT_EQ(::GetFocus(), editor.GetHandle());

      for (UINT key : { UINT(VK_SUBTRACT), UINT(VK_ADD), UINT(VK_OEM_MINUS), UINT('7'), UINT('X') })
      {
         ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 1);
         ::PostMessageW(::GetFocus(), WM_KEYUP, key, 0xC0000001);
         PumpFrame(m_frame);
      }

      const auto length = static_cast<std::size_t>(editor.Send(EDM_GETLENGTH));
      std::string text(length + 1, '\0');
      EditorTextRange range = { 0, length, text.data() };
      text.resize(static_cast<std::size_t>(editor.Send(EDM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
      EXPECT_EQ(text, "-+-7x");
   }

   // Enter typed at the end of an indented line: the new line starts with
   // the same indentation
   TEST_F(LuaFrameTest, EnterKeepsTheIndentation)
   {
      LuaSourceWindow* window = m_frame.GetLuaDocuments().Open(CurrentFolder() + L"luaframegame\\scripts\\quests.lua");
      ASSERT_NE(window, nullptr);
      LuaScriptEditorView& editor = window->GetEditor();
      editor.Send(EDM_SETTEXT, 0, reinterpret_cast<LPARAM>("if a then\n   local x"));
      editor.Send(EDM_GOTOPOS, 22);
      ::SetFocus(editor.GetHandle());
      PressKey(VK_RETURN);
      PressKey('Y');

      const auto length = static_cast<std::size_t>(editor.Send(EDM_GETLENGTH));
      std::string text(length + 1, '\0');
      EditorTextRange range = { 0, length, text.data() };
      text.resize(static_cast<std::size_t>(editor.Send(EDM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
      EXPECT_EQ(text, "if a then\n   local x\n   y");
   }

   // A save that fails (a read-only file, a folder that is gone) is told in a
   // message that names the file and the system's reason; the document keeps
   // its changes, and Save All goes on with the other documents.
   TEST_F(LuaFrameTest, FailedSaveIsToldAndTheDocumentKeepsItsChanges)
   {
      const std::wstring folder = CurrentFolder() + L"luasavefailure\\";
      ::CreateDirectoryW(folder.c_str(), nullptr);
      const std::wstring names[] = { folder + L"first.lua", folder + L"second.lua" };
      LuaSourceWindow* first = OpenModified(names[0]);
      LuaSourceWindow* second = OpenModified(names[1]);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      ASSERT_TRUE(first->IsModified());
      ASSERT_TRUE(second->IsModified());

      // Ctrl+S on the first, made read-only meanwhile
      ASSERT_TRUE(::SetFileAttributesW(names[0].c_str(), FILE_ATTRIBUTE_READONLY));
      ::SendMessageW(m_frame.GetMDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->GetHandle()), 0);
      ::SetFocus(first->GetEditor().GetHandle());
      {
         DialogAnswerer answerer(L"Grottix Debugger");
         PressKey('S', true);
         answerer.Join();
         EXPECT_TRUE(answerer.found);
         EXPECT_NE(answerer.AllText().find(names[0]), std::wstring::npos) << answerer.AllText();
         EXPECT_NE(answerer.AllText().find(L"read-only"), std::wstring::npos) << answerer.AllText();
      }
      EXPECT_TRUE(first->IsModified());
      EXPECT_EQ(Contents(names[0]), "return 1\n");

      // Save All: the first fails again and is told, the second is saved
      {
         std::wstring told = SaveAllAnswered();
         EXPECT_NE(told.find(names[0]), std::wstring::npos) << told;
      }
      EXPECT_TRUE(first->IsModified());
      EXPECT_FALSE(second->IsModified());
      EXPECT_EQ(Contents(names[1]), "xreturn 1\n");

      // a folder that is gone: the system's reason, and no file left behind
      ::SetFileAttributesW(names[0].c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(names[0].c_str());
      ::DeleteFileW(names[1].c_str());
      ASSERT_TRUE(::RemoveDirectoryW(folder.c_str()));
      {
         std::wstring told = SaveAllAnswered();
         EXPECT_NE(told.find(names[0]), std::wstring::npos) << told;
      }
      EXPECT_TRUE(first->IsModified());
      EXPECT_EQ(::GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
   }

   // The faults a disk can have on the way, made by the replacement's system
   // calls: a full disk at the first write of the new file, a failing flush
   // of it, a failing move over the old one. Each is told with the file's
   // name and the system's reason; the file keeps its bytes, no new file is
   // left beside it, and the document keeps its changes.
   BOOL WINAPI FullDiskWrite(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED)
   {
      *written = 0;
      ::SetLastError(ERROR_DISK_FULL);
      return FALSE;
   }

   BOOL WINAPI FailingFlush(HANDLE)
   {
      ::SetLastError(ERROR_IO_DEVICE);
      return FALSE;
   }

   BOOL WINAPI FailingMove(LPCWSTR, LPCWSTR, DWORD)
   {
      ::SetLastError(ERROR_IO_DEVICE);
      return FALSE;
   }

   TEST_F(LuaFrameTest, ASaveOnAFailingDiskIsToldAndChangesNothing)
   {
      const std::wstring folder = CurrentFolder() + L"luadiskfaults\\";
      ::CreateDirectoryW(folder.c_str(), nullptr);
      const std::wstring name = folder + L"faults.lua";
      LuaSourceWindow* window = OpenModified(name);
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(window->IsModified());

      struct Case { const char* name; Base::FileSystem::ReplacementCalls calls; DWORD error; };
      Case cases[] = { { "a full disk", {}, ERROR_DISK_FULL }, { "a failing flush", {}, ERROR_IO_DEVICE },
         { "a failing move", {}, ERROR_IO_DEVICE } };
      cases[0].calls.writeFile = &FullDiskWrite;
      cases[1].calls.flushFileBuffers = &FailingFlush;
      cases[2].calls.moveFileExW = &FailingMove;
      Base::FileSystem::ReplacementCalls& calls = Base::FileSystem::CurrentReplacementCalls();
      const Base::FileSystem::ReplacementCalls system = calls;
      for (const Case& c : cases)
      {
         SCOPED_TRACE(c.name);
         calls = c.calls;
         std::wstring told = SaveAllAnswered();
         calls = system;
         EXPECT_NE(told.find(name), std::wstring::npos) << told;
         EXPECT_NE(told.find(SystemErrorText(c.error)), std::wstring::npos) << told;
         EXPECT_TRUE(window->IsModified());
         EXPECT_EQ(Contents(name), "return 1\n");
         WIN32_FIND_DATAW found = {};
         HANDLE search = ::FindFirstFileW((folder + L"*.gxscope-new").c_str(), &found);
         EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a new file is left beside the old one";
         if (search != INVALID_HANDLE_VALUE)
            ::FindClose(search);
      }

      // the disk well again, the save goes through
      EXPECT_EQ(window->SaveFile(), L"");
      EXPECT_EQ(Contents(name), "xreturn 1\n");
   }

   // Closing a modified document asks first: Cancel keeps it open and
   // modified, No closes it without saving, Yes saves and closes
   TEST_F(LuaFrameTest, ClosingAModifiedDocumentAsksFirst)
   {
      struct Case { int button; bool staysOpen; const char* saved; };
      const Case cases[] =
      {
         { IDCANCEL, true, "return 1\n" },
         { IDNO, false, "return 1\n" },
         { IDYES, false, "xreturn 1\n" },
      };
      const std::wstring name = CurrentFolder() + L"luaframegame\\scripts\\closing.lua";
      for (const Case& c : cases)
      {
         LuaSourceWindow* window = OpenModified(name);
         ASSERT_NE(window, nullptr);
         ASSERT_TRUE(window->IsModified());
         {
            DialogAnswerer answerer(L"Grottix Debugger", c.button);
            PressKey(VK_F4, true); // Ctrl+F4
            answerer.Join();
            EXPECT_TRUE(answerer.found) << c.button;
            EXPECT_NE(answerer.AllText().find(name), std::wstring::npos) << answerer.AllText();
         }
         EXPECT_EQ(m_frame.GetLuaDocuments().GetWindows().size(), c.staysOpen ? 1u : 0u) << c.button;
         EXPECT_EQ(Contents(name), c.saved) << c.button;
         if (c.staysOpen)
         {
            EXPECT_TRUE(window->IsModified());
            DialogAnswerer answerer(L"Grottix Debugger", IDNO);
            ::SendMessageW(window->GetHandle(), WM_CLOSE, 0, 0);
            answerer.Join();
            EXPECT_TRUE(m_frame.GetLuaDocuments().GetWindows().empty());
         }
      }
   }

   // Exit with a modified document: Cancel keeps the debugger open; the
   // host's close request can't be refused and asks only Save or Don't Save
   TEST_F(LuaFrameTest, ExitAndTheHostsCloseAskForModifiedDocuments)
   {
      const std::wstring name = CurrentFolder() + L"luaframegame\\scripts\\exiting.lua";
      ASSERT_NE(OpenModified(name), nullptr);
      {
         DialogAnswerer answerer(L"Grottix Debugger", IDCANCEL);
         m_frame.OnCommand(ID_APP_EXIT);
         PumpFrame(m_frame);
         answerer.Join();
         EXPECT_TRUE(answerer.found);
      }
      EXPECT_TRUE(m_frame.IsWindow());
      EXPECT_EQ(m_frame.GetLuaDocuments().GetWindows().size(), 1u);

      {
         // a Cancel press does nothing on a box without Cancel; No closes
         DialogAnswerer answerer(L"Grottix Debugger", IDNO);
         m_host.QueueMessage(0, 0); // the host asks the debugger to close
         m_frame.PumpHostMessages();
         PumpFrame(m_frame);
         answerer.Join();
         EXPECT_TRUE(answerer.found);
         EXPECT_EQ(answerer.AllText().find(L"Cancel"), std::wstring::npos) << answerer.AllText();
      }
      EXPECT_FALSE(m_frame.IsWindow());
      EXPECT_EQ(Contents(name), "return 1\n");
   }

   TEST_F(LuaFrameTest, OpeningTheSameFileInAnotherCaseFindsItsWindow)
   {
      const std::wstring name = CurrentFolder() + L"luaframegame\\scripts\\quests.lua";
      LuaSourceWindow* first = m_frame.GetLuaDocuments().Open(name);
      ASSERT_NE(first, nullptr);
      std::wstring upper = name;
      for (wchar_t& c : upper)
         c = static_cast<wchar_t>(::towupper(c));
      EXPECT_EQ(m_frame.GetLuaDocuments().Open(upper), first);
      EXPECT_EQ(m_frame.GetLuaDocuments().GetWindows().size(), 1u);

      // closing the window takes it off the frame's list
      ::SendMessageW(m_frame.GetMDIClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(first->GetHandle()), 0);
      EXPECT_TRUE(m_frame.GetLuaDocuments().GetWindows().empty());
   }

   // Ctrl+F opens the find dialog over the frame, the focus in its field;
   // what is typed there ("-" and "+" among it) is found with Enter, the
   // dialog staying open; F3 and Shift+F3 go on forwards and backwards,
   // from the dialog as from the editor; Escape closes it
   TEST_F(LuaFrameTest, FindDialogThenF3AndShiftF3)
   {
      //                                     0123456789012345678901234
      LuaScriptEditorView* editor = EditorWithText("n = n-1+2\nend x end\nEnd");
      ASSERT_NE(editor, nullptr);
      using Range = std::pair<LRESULT, LRESULT>;
      PressKey('F', true);
      HWND dialog = editor->GetDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(GetWindowTextOf(dialog), L"Find");
      EXPECT_TRUE(::IsWindowVisible(dialog));
      EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, IDC_FIND_TEXT));
      TypeText(L"-1+");
      PressKey(VK_RETURN);
      EXPECT_EQ(Selection(*editor), Range(5, 8));
      EXPECT_EQ(editor->GetDialog(), dialog);
      PressKey(VK_ESCAPE);
      EXPECT_EQ(editor->GetDialog(), nullptr);

      // the selection fills the field, selected: typing replaces it
      ::SetFocus(editor->GetHandle());
      PressKey('F', true);
      ASSERT_NE(editor->GetDialog(), nullptr);
      EXPECT_EQ(GetWindowTextOf(::GetDlgItem(editor->GetDialog(), IDC_FIND_TEXT)), L"-1+");
      TypeText(L"end");
      PressKey(VK_RETURN);
      EXPECT_EQ(Selection(*editor), Range(10, 13));
      PressKey(VK_F3);
      EXPECT_EQ(Selection(*editor), Range(16, 19));
      PressKey(VK_ESCAPE);
      ::SetFocus(editor->GetHandle());
      PressKey(VK_F3);
      EXPECT_EQ(Selection(*editor), Range(20, 23));   // "End": case is not matched
      PressKey(VK_F3, false, true);
      EXPECT_EQ(Selection(*editor), Range(16, 19));
      PressKey(VK_F3, false, true);
      EXPECT_EQ(Selection(*editor), Range(10, 13));

      // nothing more above: told, the selection stays
      {
         DialogAnswerer answerer(L"Text not found");
         PressKey(VK_F3, false, true);
         answerer.Join();
         EXPECT_TRUE(answerer.found);
      }
      EXPECT_EQ(Selection(*editor), Range(10, 13));
      EXPECT_EQ(Text(*editor), "n = n-1+2\nend x end\nEnd");
   }

   // Ctrl+H: the text to find, Tab, its replacement, Enter replaces all of
   // them as one undo step, tells how many and closes the dialog
   TEST_F(LuaFrameTest, ReplaceDialogReplacesAll)
   {
      LuaScriptEditorView* editor = EditorWithText("end x end y End\nx = a-b");
      ASSERT_NE(editor, nullptr);
      PressKey('H', true);
      HWND dialog = editor->GetDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(GetWindowTextOf(dialog), L"Replace");
      TypeText(L"end");
      PressKey(VK_TAB);
      TypeText(L"fin-+");
      EXPECT_EQ(GetWindowTextOf(::GetDlgItem(dialog, IDC_FIND_TEXT)), L"end");
      EXPECT_EQ(GetWindowTextOf(::GetDlgItem(dialog, IDC_REPLACE_TEXT)), L"fin-+");
      {
         DialogAnswerer answerer(L"Replace All");
         PressKey(VK_RETURN);
         answerer.Join();
         EXPECT_TRUE(answerer.found);
         EXPECT_NE(answerer.AllText().find(L"Replaced 3 "), std::wstring::npos) << answerer.AllText();
      }
      EXPECT_EQ(editor->GetDialog(), nullptr);
      EXPECT_EQ(Text(*editor), "fin-+ x fin-+ y fin-+\nx = a-b");
      ::SetFocus(editor->GetHandle());
      PressKey('Z', true);
      EXPECT_EQ(Text(*editor), "end x end y End\nx = a-b");
   }

   // Ctrl+G: the line number typed is where the caret goes, the line shown
   // with a third of the window above it
   TEST_F(LuaFrameTest, GoToLineDialogMovesTheCaret)
   {
      std::string text;
      for (int i = 1; i <= 300; ++i)
         text += "x" + std::to_string(i) + " = " + std::to_string(i) + "\n";
      LuaScriptEditorView* editor = EditorWithText(text.c_str());
      ASSERT_NE(editor, nullptr);
      PressKey('G', true);
      HWND dialog = editor->GetDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(GetWindowTextOf(dialog), L"Go To Line");
      // the field starts with the caret's line, selected
      EXPECT_EQ(GetWindowTextOf(::GetDlgItem(dialog, IDC_GOTOLINE_NUMBER)), L"1");
      TypeText(L"150");
      PressKey(VK_RETURN);
      EXPECT_EQ(editor->GetDialog(), nullptr);
      EXPECT_EQ(editor->Send(EDM_GETCURRENTPOS), editor->Send(EDM_POSITIONFROMLINE, 149));
      const auto onScreen = editor->Send(EDM_LINESONSCREEN);
      ASSERT_GE(onScreen, 6);
      EXPECT_EQ(editor->Send(EDM_GETFIRSTVISIBLELINE), 149 - onScreen / 3);

      // past the end: the last line
      ::SetFocus(editor->GetHandle());
      PressKey('G', true);
      TypeText(L"999");
      PressKey(VK_RETURN);
      EXPECT_EQ(editor->Send(EDM_GETCURRENTPOS), editor->Send(EDM_POSITIONFROMLINE, 300));
   }

   // the caret's moves by keys light the brace beside it and its partner;
   // the line numbers' margin widens with the line count
   TEST_F(LuaFrameTest, BracesAndLineNumbersFollowTheText)
   {
      //                                     01234567
      LuaScriptEditorView* editor = EditorWithText("f(a[1]) -- )");
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->Send(EDM_GETBRACEMATCH), -1);
      PressKey(VK_RIGHT);
      EXPECT_EQ(editor->Send(EDM_GETBRACEMATCH), 6);   // "(" at the caret
      PressKey(VK_RIGHT);
      PressKey(VK_RIGHT);
      EXPECT_EQ(editor->Send(EDM_GETBRACEMATCH), 5);   // "["
      PressKey(VK_RIGHT, false, true);
      EXPECT_EQ(editor->Send(EDM_GETBRACEMATCH), -1);  // none while selecting
      PressKey(VK_END);
      EXPECT_EQ(editor->Send(EDM_GETBRACEMATCH), -1);  // ")" in the comment has no partner
      PressKey(VK_HOME);
      for (int step = 0; step < 7; ++step)
         PressKey(VK_RIGHT);
      EXPECT_EQ(editor->Send(EDM_GETBRACEMATCH), 1);   // ")" before the caret

      const auto narrow = editor->Send(EDM_GETMARGINWIDTHN, 1);
      EXPECT_GT(narrow, 0);
      std::string text;
      for (int i = 0; i < 1200; ++i)
         text += "x\n";
      editor->Send(EDM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      EXPECT_GT(editor->Send(EDM_GETMARGINWIDTHN, 1), narrow);
   }
}
