// Lua source windows over the editing component: loading with and without
// the UTF-8 byte order mark, editing and saving, read-only files, the
// current-line marker and the title that follows the save point.

#include "DialogAnswerer.hpp"
#include "LuaSourceWindow.hpp"
#include "TestFolders.hpp"
#include "WindowDriver.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
   // The three bytes of the UTF-8 byte order mark; as a C string its terminator is left out
   // wherever it becomes a std::string, which is why expected.substr(3) below drops exactly the
   // mark.
   const char c_bom[] = "\xEF\xBB\xBF";

   // Hands every message to the default MDI frame handling, with the frame's first child as the
   // MDI client; SetUp creates that client as the frame's only child, so messages sent before it
   // exists pass a null client.
   LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      return ::DefFrameProcW(hwnd, ::GetWindow(hwnd, GW_CHILD), message, wParam, lParam);
   }

   // Clears the attributes first so a file left read-only by another test or run can still be
   // truncated and rewritten; binary mode writes CR, LF and the mark byte for byte.
   void WriteFile(const std::wstring& name, const std::string& bytes)
   {
      ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
      std::ofstream out(name.c_str(), std::ios::binary | std::ios::trunc);
      out << bytes;
   }

   // Reads the whole file in binary so saved line ends and the byte order mark compare exactly; an
   // unopenable file gives an empty string.
   std::string ReadFile(const std::wstring& name)
   {
      std::ifstream in(name.c_str(), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
   }

   class LuaWindowTest : public testing::Test
   {
   protected:
      // Loads the editor library once for the suite and registers the frame class; a failed load
      // is only reported by the ASSERT in SetUp, so every test fails there instead of crashing.
      static void SetUpTestSuite()
      {
         s_editorLibrary = ::LoadLibraryW(L"Scintilla.dll");
         WNDCLASSW wc = {};
         wc.lpfnWndProc = FrameProc;
         wc.hInstance = ::GetModuleHandleW(nullptr);
         // System colour brushes are given as the colour index plus one.
         wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
         wc.lpszClassName = L"LuaTestFrame";
         ::RegisterClassW(&wc);
      }

      static void TearDownTestSuite()
      {
         ::FreeLibrary(s_editorLibrary);
      }

      void SetUp() override
      {
         ASSERT_NE(s_editorLibrary, nullptr);
         // The frame is visible so that the editors really lay out and paint, which the scrolling
         // and picture tests depend on.
         m_frame = ::CreateWindowW(L"LuaTestFrame", L"Lua test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
            0, 0, 800, 500, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
         CLIENTCREATESTRUCT client = {};
         client.idFirstChild = 50000;
         RECT rect = {};
         ::GetClientRect(m_frame, &rect);
         // The MDI client fills the frame's client area, and the Lua windows become its children.
         m_mdiClient = ::CreateWindowW(L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rect.right,
            rect.bottom, m_frame, nullptr, ::GetModuleHandleW(nullptr), &client);
         ASSERT_NE(m_mdiClient, nullptr);
         // CreateDirectoryW fails harmlessly when the folder is already there, so its result is
         // ignored.
         m_folder = CurrentFolder() + L"luawindow\\";
         ::CreateDirectoryW(m_folder.c_str(), nullptr);
      }

      // Destroying the frame also destroys the client and every Lua window; gtest runs TearDown
      // before the fixture's destructor, so m_windows frees its objects only after their windows
      // are gone.
      void TearDown() override
      {
         ::DestroyWindow(m_frame);
      }

      // a new window kept by the fixture until the end of the test
      LuaSourceWindow* Create()
      {
         // A failed creation returns null and is not kept, so callers must check the pointer
         // before use.
         std::unique_ptr<LuaSourceWindow> window = LuaSourceWindow::CreateLuaWindow(m_mdiClient, true);
         if (window == nullptr)
            return nullptr;
         m_windows.push_back(std::move(window));
         return m_windows.back().get();
      }

      // Sets the name before loading and loading before the title, so the title shows the file;
      // LoadFile's result is ignored here, and tests that check it call Create and LoadFile
      // themselves.
      LuaSourceWindow* Open(const std::wstring& name)
      {
         LuaSourceWindow* window = Create();
         if (window != nullptr)
         {
            window->SetFileName(name);
            window->LoadFile();
            window->UpdateTitle();
         }
         return window;
      }

      static std::string Text(LuaSourceWindow& window)
      {
         LuaScriptEditorView& editor = window.GetEditor();
         // The buffer is one byte longer than the text because the range request also writes a
         // terminating zero; the resize keeps only the count the editor reports copying.
         const auto length = static_cast<std::size_t>(editor.Send(EDM_GETLENGTH));
         std::string text(length + 1, '\0');
         EditorTextRange range = { 0, length, text.data() };
         text.resize(static_cast<std::size_t>(editor.Send(EDM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
         return text;
      }

      // Sends each UTF-16 unit as a WM_CHAR to the editor's own window, so input takes the normal
      // typing path with its read-only check and undo grouping; "\r" acts as Enter.
      static void Type(LuaSourceWindow& window, const std::wstring& text)
      {
         for (wchar_t c : text)
            ::SendMessageW(window.GetEditor().GetHandle(), WM_CHAR, c, 0);
      }

      static HMODULE s_editorLibrary;
      HWND m_frame = nullptr;
      HWND m_mdiClient = nullptr;
      std::wstring m_folder;
      // the test owns the windows it opens, as the frame does its documents
      std::vector<std::unique_ptr<LuaSourceWindow>> m_windows;
   };

   HMODULE LuaWindowTest::s_editorLibrary = nullptr;

   TEST_F(LuaWindowTest, EditSaveAndReopenKeepTextAndByteOrderMark)
   {
      const std::wstring name = m_folder + L"bom.lua";
      // The file starts with the byte order mark followed by one line containing non-ASCII UTF-8
      // bytes.
      WriteFile(name, std::string(c_bom) + "local t = \"\xC3\xA9t\xC3\xA9\"\n");

      LuaSourceWindow* window = Open(name);
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->GetEditor().Send(EDM_GETCODEPAGE), 65001);
      // The mark is consumed on load: the editor holds only the text after it.
      EXPECT_EQ(Text(*window), "local t = \"\xC3\xA9t\xC3\xA9\"\n");
      EXPECT_FALSE(window->IsModified());
      EXPECT_EQ(GetWindowTextOf(window->GetHandle()), L"Lua Source File - " + name);
      EXPECT_EQ(window->GetShortTitle(), L"bom.lua");

      // typing leaves the save point: the tab shows "*"
      window->GetEditor().Send(EDM_GOTOPOS, 0);
      Type(*window, L"-- \x00fc\r");
      EXPECT_TRUE(window->IsModified());
      EXPECT_EQ(window->GetShortTitle(), L"bom.lua*");
      // two undo steps, the typed run and the line break, lead back to the
      // save point and clear it again
      for (int step = 0; step < 2; ++step)
         window->GetEditor().Send(EDM_UNDO);
      EXPECT_FALSE(window->IsModified());
      EXPECT_EQ(window->GetShortTitle(), L"bom.lua");
      for (int step = 0; step < 2; ++step)
         window->GetEditor().Send(EDM_REDO);
      EXPECT_TRUE(window->IsModified());

      // SaveFile returns an empty string on success and a message otherwise, as in the read-only
      // test.
      ASSERT_EQ(window->SaveFile(), L"");
      EXPECT_FALSE(window->IsModified());
      const std::string expected = std::string(c_bom) + "-- \xC3\xBC\nlocal t = \"\xC3\xA9t\xC3\xA9\"\n";
      EXPECT_EQ(ReadFile(name), expected);
      ::DestroyWindow(window->GetHandle());

      LuaSourceWindow* reopened = Open(name);
      ASSERT_NE(reopened, nullptr);
      // The saved mark is consumed again on reload, so the text is the file minus its first three
      // bytes and the code page is again UTF-8.
      EXPECT_EQ(Text(*reopened), expected.substr(3));
      EXPECT_EQ(reopened->GetEditor().Send(EDM_GETCODEPAGE), 65001);
   }

   TEST_F(LuaWindowTest, LargeFileLoadsAndSavesInPieces)
   {
      std::string text;
      for (int i = 0; i < 2000; ++i)
         text += "print(" + std::to_string(i) + ")\r\n";
      ASSERT_GT(text.size(), 3u * 8192u);
      const std::wstring name = m_folder + L"large.lua";
      WriteFile(name, text);
      LuaSourceWindow* window = Open(name);
      ASSERT_NE(window, nullptr);
      // The CRLF line ends come through unchanged, both in the editor and in the copy saved below.
      EXPECT_EQ(Text(*window), text);
      // Loading leaves nothing to undo.
      EXPECT_EQ(window->GetEditor().Send(EDM_CANUNDO), 0);
      const std::wstring copy = m_folder + L"large-copy.lua";
      window->SetFileName(copy);
      ASSERT_EQ(window->SaveFile(), L"");
      EXPECT_EQ(ReadFile(copy), text);
   }

   // One load case: the code page set before loading, the file's bytes, and the text and code page
   // expected afterwards.
   struct LoadCase
   {
      const char* name;
      std::string bytes;
      int codePageBefore;
      std::string text;
      int codePageAfter;
   };

   TEST_F(LuaWindowTest, ByteOrderMarkDecidesTheCodePage)
   {
      // Without the mark the code page ends at 0 and with it at 65001; "short" has fewer bytes
      // than the mark and still loads as text, and "bomonly" gives empty text.
      const LoadCase cases[] = {
         { "plain", "abcdef", 65001, "abcdef", 0 },
         { "short", "ab", 65001, "ab", 0 },
         { "bomonly", c_bom, 0, "", 65001 },
         { "bomtext", std::string(c_bom) + "x", 0, "x", 65001 },
         // an empty file leaves the code page as it was
         { "empty", "", 65001, "", 65001 },
      };
      for (const LoadCase& c : cases)
      {
         // Widens the ASCII case name byte by byte to build the file name.
         const std::wstring name = m_folder + std::wstring(c.name, c.name + std::strlen(c.name)) + L".lua";
         WriteFile(name, c.bytes);
         LuaSourceWindow* window = Create();
         ASSERT_NE(window, nullptr);
         window->GetEditor().Send(EDM_SETCODEPAGE, static_cast<WPARAM>(c.codePageBefore));
         window->SetFileName(name);
         EXPECT_TRUE(window->LoadFile()) << c.name;
         EXPECT_EQ(Text(*window), c.text) << c.name;
         EXPECT_EQ(window->GetEditor().Send(EDM_GETCODEPAGE), c.codePageAfter) << c.name;
         ::DestroyWindow(window->GetHandle());
      }
   }

   TEST_F(LuaWindowTest, MissingFileLeavesAnEmptyEditorUnderItsName)
   {
      const std::wstring name = m_folder + L"missing.lua";
      ::DeleteFileW(name.c_str());
      LuaSourceWindow* window = Create();
      ASSERT_NE(window, nullptr);
      window->SetFileName(name);
      // LoadFile reports the missing file, but the window keeps the name, so its title shows it
      // anyway.
      EXPECT_FALSE(window->LoadFile());
      window->UpdateTitle();
      EXPECT_EQ(Text(*window), "");
      EXPECT_EQ(GetWindowTextOf(window->GetHandle()), L"Lua Source File - " + name);
   }

   TEST_F(LuaWindowTest, ReadOnlyFileOpensReadOnlyAndCannotBeSaved)
   {
      const std::wstring name = m_folder + L"readonly.lua";
      WriteFile(name, "return 1\n");
      ASSERT_TRUE(::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));

      LuaSourceWindow* window = Open(name);
      ASSERT_NE(window, nullptr);
      // The read-only attribute makes the editor read-only, so the typed "x" is dropped and the
      // save point is kept.
      EXPECT_EQ(window->GetEditor().Send(EDM_GETREADONLY), 1);
      Type(*window, L"x");
      EXPECT_EQ(Text(*window), "return 1\n");
      EXPECT_FALSE(window->IsModified());
      // The save is refused with a message and the file on disk is unchanged; the attribute is
      // reset afterwards so later writes to this name succeed.
      EXPECT_EQ(window->SaveFile(), L"The file is read-only");
      EXPECT_EQ(ReadFile(name), "return 1\n");

      ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
   }

   TEST_F(LuaWindowTest, CurrentLineMarkerIsSingleAndMoves)
   {
      std::string text;
      for (int i = 1; i <= 120; ++i)
         text += "x" + std::to_string(i) + " = " + std::to_string(i) + "\n";
      const std::wstring name = m_folder + L"lines.lua";
      WriteFile(name, text);
      LuaSourceWindow* window = Open(name);
      ASSERT_NE(window, nullptr);
      LuaScriptEditorView& editor = window->GetEditor();
      // The marker search takes a bit mask, so the marker number becomes a single bit.
      const LPARAM mask = 1 << LuaScriptEditorView::c_currentLineMarker;

      // the marked line is in view with a third of the window above it, the
      // caret has not moved
      window->ShowCurrentLine(90);
      EXPECT_EQ(editor.Send(EDM_MARKERNEXT, 0, mask), 89);
      EXPECT_EQ(editor.Send(EDM_MARKERNEXT, 90, mask), -1);
      const auto onScreen = editor.Send(EDM_LINESONSCREEN);
      ASSERT_GE(onScreen, 6);
      // With 24 lines on screen, for example, the first visible line is 89 - 8 = 81; the ASSERT
      // above keeps at least two lines above the marked one.
      EXPECT_EQ(editor.Send(EDM_GETFIRSTVISIBLELINE), 89 - onScreen / 3);
      EXPECT_EQ(editor.Send(EDM_GETCURRENTPOS), 0);

      // near the start the view starts at the top
      window->ShowCurrentLine(3);
      EXPECT_EQ(editor.Send(EDM_MARKERNEXT, 0, mask), 2);
      EXPECT_EQ(editor.Send(EDM_MARKERNEXT, 3, mask), -1);
      EXPECT_EQ(editor.Send(EDM_GETFIRSTVISIBLELINE), 0);

      window->ShowCurrentLine(-1);
      // A negative line removes the marker without placing another.
      EXPECT_EQ(editor.Send(EDM_MARKERNEXT, 0, mask), -1);
   }

   TEST_F(LuaWindowTest, EditCommandsReachTheEditor)
   {
      const std::wstring name = m_folder + L"commands.lua";
      WriteFile(name, "alpha beta");
      LuaSourceWindow* window = Open(name);
      ASSERT_NE(window, nullptr);
      LuaScriptEditorView& editor = window->GetEditor();
      // Selects "alpha" (0 to 5); the cut leaves " beta", whose end is position 5, where the paste
      // goes.
      editor.Send(EDM_SETSEL, 0, 5);
      ::SendMessageW(window->GetHandle(), WM_COMMAND, 57635, 0);   // cut
      EXPECT_EQ(Text(*window), " beta");
      editor.Send(EDM_GOTOPOS, 5);
      ::SendMessageW(window->GetHandle(), WM_COMMAND, 57637, 0);   // paste
      EXPECT_EQ(Text(*window), " betaalpha");
      ::SendMessageW(window->GetHandle(), WM_COMMAND, 57643, 0);   // undo
      // Undo removes only the paste, and redo puts it back.
      EXPECT_EQ(Text(*window), " beta");
      ::SendMessageW(window->GetHandle(), WM_COMMAND, 57644, 0);   // redo
      EXPECT_EQ(Text(*window), " betaalpha");
   }

   // what the find and replace dialogs set, acted on: find next, replace
   // the selected match and select the next, find backwards, replace all
   TEST_F(LuaWindowTest, FindAndReplaceActOnTheSearch)
   {
      const std::wstring name = m_folder + L"find.lua";
      WriteFile(name, "end x end y End");
      LuaSourceWindow* window = Open(name);
      ASSERT_NE(window, nullptr);
      LuaScriptEditorView& editor = window->GetEditor();
      LuaSearch& search = editor.GetSearch();
      search.findText = L"end";
      search.replaceText = L"fin";

      // Searching forward from the caret at 0 selects 0 to 3; the next search selects the "end" at
      // 6 to 9.
      EXPECT_TRUE(editor.Find(false));
      EXPECT_EQ(editor.Send(EDM_GETANCHOR), 0);
      EXPECT_EQ(editor.Send(EDM_GETCURRENTPOS), 3);
      EXPECT_TRUE(editor.Find(false));
      EXPECT_EQ(editor.Send(EDM_GETANCHOR), 6);

      // replace: the selected match changes, the next one (any case) is selected
      editor.ReplaceOne();
      EXPECT_EQ(Text(*window), "end x fin y End");
      EXPECT_EQ(editor.Send(EDM_GETANCHOR), 12);
      EXPECT_EQ(editor.Send(EDM_GETCURRENTPOS), 15);

      // upwards from there
      EXPECT_TRUE(editor.Find(true));
      EXPECT_EQ(editor.Send(EDM_GETANCHOR), 0);

      // a selection that is no match is left alone; no match after it is told
      editor.Send(EDM_SETSEL, 4, 5);
      search.matchCase = true;
      search.wholeWord = true;
      {
         DialogAnswerer answerer(L"Text not found");
         editor.ReplaceOne();
         answerer.Join();
         EXPECT_TRUE(answerer.found);
         EXPECT_NE(answerer.AllText().find(L"\"end\""), std::wstring::npos) << answerer.AllText();
      }
      EXPECT_EQ(Text(*window), "end x fin y End");

      // all of them, as one undo step; case and whole words as set
      WriteFile(name, "end endx End end");
      // Reloads the same window with new text, keeping the search settings.
      ASSERT_TRUE(window->LoadFile());
      // Only the two standalone lower-case "end" words count: "endx" fails the whole-word rule and
      // "End" the case rule.
      EXPECT_EQ(editor.ReplaceAll(), 2);
      EXPECT_EQ(Text(*window), "fin endx End fin");
      // One undo restores every replacement at once.
      editor.Send(EDM_UNDO);
      EXPECT_EQ(Text(*window), "end endx End end");
   }

   TEST_F(LuaWindowTest, PictureOfAWindowStoppedAtALine)
   {
      const std::wstring name = m_folder + L"stopped.lua";
      WriteFile(name,
         "-- the game's start script\n"
         "function game_start()\n"
         "   local greeting = \"Welcome to the Abyss\"\n"
         "   print(greeting)\n"
         "   for level = 0, 8 do\n"
         "      uw.level_enter(level) -- walk through\n"
         "   end\n"
         "   return 42\n"
         "end\n"
         "--[[ a long\n   comment ]]\n");
      LuaSourceWindow* window = Open(name);
      ASSERT_NE(window, nullptr);
      window->ShowCurrentLine(4);
      // the caret before "(" of game_start(): both braces lit
      LuaScriptEditorView& editor = window->GetEditor();
      // The first line plus its newline is 27 bytes and "(" is 19 bytes into "function
      // game_start()", so it sits at 46 and its ")" at 47.
      editor.Send(EDM_GOTOPOS, 46);
      EXPECT_EQ(editor.Send(EDM_GETBRACEMATCH), 47);
      ::RedrawWindow(m_frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      EXPECT_TRUE(SaveWindowPng(m_frame, L"lua-window.png"));
   }
}
