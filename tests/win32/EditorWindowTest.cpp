// The editing component as a program sees it: Scintilla.dll and lexilla.dll
// loaded by name, an editor window driven through its messages, keys and
// clipboard, with the save point reported to the parent, and a message that
// fails reported while the program's loop goes on.

#include "DialogAnswerer.hpp"
#include "WindowDriver.hpp"

#include "editor/EditorMessages.hpp"
#include "toolkit/HandlerFailure.hpp"
#include "toolkit/MessageLoop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
   // Codes of every WM_NOTIFY the test parent receives, in order; SetUp clears it, and tests clear
   // it again right before the steps whose notifications they count.
   std::vector<UINT> s_notifications;

   // Only records notification codes and leaves all handling to DefWindowProcW.
   LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
   {
      if (message == WM_NOTIFY)
         s_notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
   }

   class EditorWindowTest : public testing::Test
   {
   protected:
      // The two libraries are loaded and the parent class registered once for the whole suite;
      // SetUp asserts the handles, so a missing library fails each test before any window is
      // created.
      static void SetUpTestSuite()
      {
         s_editorLibrary = ::LoadLibraryW(L"Scintilla.dll");
         s_lexerLibrary = ::LoadLibraryW(L"lexilla.dll");
         WNDCLASSW wc = {};
         wc.lpfnWndProc = ParentProc;
         wc.hInstance = ::GetModuleHandleW(nullptr);
         wc.lpszClassName = L"EditorTestParent";
         ::RegisterClassW(&wc);
      }

      // Unloaded in the reverse order of loading, after every test has destroyed its windows.
      static void TearDownTestSuite()
      {
         ::FreeLibrary(s_lexerLibrary);
         ::FreeLibrary(s_editorLibrary);
      }

      void SetUp() override
      {
         ASSERT_NE(s_editorLibrary, nullptr);
         ASSERT_NE(s_lexerLibrary, nullptr);
         m_parent = ::CreateWindowW(L"EditorTestParent", L"Editor test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
            360, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
         m_editor = ::CreateWindowExW(WS_EX_CLIENTEDGE, EDITOR_WINDOW_CLASS, L"",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_CLIPSIBLINGS, 0, 0, 620, 320, m_parent, nullptr,
            ::GetModuleHandleW(nullptr), nullptr);
         ASSERT_NE(m_editor, nullptr);
         s_notifications.clear();
      }

      // Destroying the parent also destroys the editor, its child window.
      void TearDown() override
      {
         ::DestroyWindow(m_parent);
      }

      LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
      {
         return ::SendMessageW(m_editor, message, wParam, lParam);
      }

      LRESULT Send(UINT message, WPARAM wParam, const char* text)
      {
         return Send(message, wParam, reinterpret_cast<LPARAM>(text));
      }

      // The buffer has one byte more than the length for the terminating null; the text is then
      // resized to the count EDM_GETTEXTRANGE returns, which drops that byte.
      std::string Text()
      {
         const auto length = static_cast<std::size_t>(Send(EDM_GETLENGTH));
         std::string text(length + 1, '\0');
         EditorTextRange range = { 0, length, text.data() };
         text.resize(static_cast<std::size_t>(Send(EDM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
         return text;
      }

      // a key pressed and let go in the focused window as a person presses
      // it, Ctrl and Shift held as asked, through a program's message loop
      static void PressKey(UINT key, bool control = false, bool shift = false)
      {
         PressFocusedKey(key, control, shift, [] {
            // the quit comes after the key's messages and the characters they make
            ::PostQuitMessage(0);
            Toolkit::MessageLoop().Run();
         });
      }

      // Fetches the lexer factory from lexilla.dll by name and installs the one for "lua", with a
      // keyword list that includes "end".
      void InstallLuaLexer()
      {
         auto createLexer = reinterpret_cast<CreateLexerFunction>(
            reinterpret_cast<void*>(::GetProcAddress(s_lexerLibrary, "CreateLexer")));
         ASSERT_NE(createLexer, nullptr);
         // An unknown lexer name is expected to give a null lexer.
         EXPECT_EQ(createLexer("cobol"), nullptr);
         Send(EDM_SETILEXER, 0, reinterpret_cast<LPARAM>(createLexer("lua")));
         Send(EDM_SETKEYWORDS, 0, "and end function local return");
      }

      // Shared by all tests of the suite; as static members they are defined once below the class.
      static HMODULE s_editorLibrary;
      static HMODULE s_lexerLibrary;
      HWND m_parent = nullptr;
      HWND m_editor = nullptr;
   };

   HMODULE EditorWindowTest::s_editorLibrary = nullptr;
   HMODULE EditorWindowTest::s_lexerLibrary = nullptr;

   TEST_F(EditorWindowTest, ChunksLoadWithoutUndoAndSavePointIsReported)
   {
      // Collection is off while the chunks load, so loading leaves nothing to undo and EDM_CANUNDO
      // reports 0 below.
      Send(EDM_SETUNDOCOLLECTION, 0);
      const std::string chunks[] = { "local a = 1\n", "local b = 2\n", "return a + b\n" };
      for (const std::string& chunk : chunks)
         Send(EDM_APPENDTEXT, chunk.size(), chunk.c_str());
      Send(EDM_SETUNDOCOLLECTION, 1);
      Send(EDM_SETSAVEPOINT);
      EXPECT_EQ(Text(), chunks[0] + chunks[1] + chunks[2]);
      // Each chunk ends with a newline, so three chunks leave an empty fourth line.
      EXPECT_EQ(Send(EDM_GETLINECOUNT), 4);
      EXPECT_EQ(Send(EDM_GETMODIFY), 0);
      EXPECT_EQ(Send(EDM_CANUNDO), 0);

      s_notifications.clear();
      Send(EDM_GOTOPOS, 0);
      ::SendMessageW(m_editor, WM_CHAR, L'x', 0);
      EXPECT_EQ(Text().substr(0, 6), "xlocal");
      EXPECT_EQ(Send(EDM_GETMODIFY), 1);
      // One typed character leaves the save point exactly once.
      ASSERT_EQ(std::count(s_notifications.begin(), s_notifications.end(), EDN_SAVEPOINTLEFT), 1);

      EXPECT_EQ(Send(EDM_UNDO), 1);
      EXPECT_EQ(Send(EDM_GETMODIFY), 0);
      // Undo returns to the save point, so EDN_SAVEPOINTREACHED appears once; the redo below
      // leaves it again, making two EDN_SAVEPOINTLEFT since the clear.
      EXPECT_EQ(std::count(s_notifications.begin(), s_notifications.end(), EDN_SAVEPOINTREACHED), 1);
      EXPECT_EQ(Send(EDM_REDO), 1);
      EXPECT_EQ(Send(EDM_GETMODIFY), 1);
      EXPECT_EQ(std::count(s_notifications.begin(), s_notifications.end(), EDN_SAVEPOINTLEFT), 2);
   }

   TEST_F(EditorWindowTest, LexerFromTheLibraryStylesTheText)
   {
      InstallLuaLexer();
      const char* text = "local s = \"hi\" -- note";
      Send(EDM_SETTEXT, 0, text);
      const struct
      {
         std::size_t pos;
         int style;
      } expected[] = { { 0, 5 }, { 6, 11 }, { 8, 10 }, { 10, 6 }, { 15, 2 } };
      for (const auto& e : expected)
         EXPECT_EQ(Send(EDM_GETSTYLEAT, e.pos), e.style) << "at " << e.pos;

      // typing restyles: "end" becomes a keyword once complete
      Send(EDM_SETTEXT, 0, "");
      for (wchar_t c : std::wstring(L"en"))
         ::SendMessageW(m_editor, WM_CHAR, c, 0);
      // "en" is not in the keyword list and "end" is, so the style at 0 changes only when the d is
      // typed.
      EXPECT_EQ(Send(EDM_GETSTYLEAT, 0), 11);
      ::SendMessageW(m_editor, WM_CHAR, L'd', 0);
      EXPECT_EQ(Send(EDM_GETSTYLEAT, 0), 5);
   }

   TEST_F(EditorWindowTest, ReadOnlyRefusesTypingAndReportsIt)
   {
      Send(EDM_SETTEXT, 0, "fixed");
      Send(EDM_SETREADONLY, 1);
      s_notifications.clear();
      ::SendMessageW(m_editor, WM_CHAR, L'x', 0);
      EXPECT_EQ(Send(EDM_REPLACESEL, 0, "y"), 0);
      EXPECT_EQ(Send(EDM_APPENDTEXT, 1, "z"), 0);
      EXPECT_EQ(Text(), "fixed");
      // The typed character, the replacement and the append are each refused with one
      // EDN_MODIFYATTEMPTRO, three in all.
      EXPECT_EQ(std::count(s_notifications.begin(), s_notifications.end(), EDN_MODIFYATTEMPTRO), 3);
      EXPECT_EQ(Send(EDM_GETREADONLY), 1);
   }

   TEST_F(EditorWindowTest, MarkersMoveAndClear)
   {
      Send(EDM_SETTEXT, 0, "a\nb\nc\nd\n");
      Send(EDM_MARKERDEFINE, 1, EDITOR_MARK_ARROW);
      EXPECT_EQ(Send(EDM_MARKERADD, 2, 1), 1);
      EXPECT_EQ(Send(EDM_MARKERADD, 99, 1), 0);
      EXPECT_EQ(Send(EDM_MARKERGET, 2), 1 << 1);
      EXPECT_EQ(Send(EDM_MARKERNEXT, 0, 1 << 1), 2);
      Send(EDM_GOTOPOS, 0);
      ::SendMessageW(m_editor, WM_CHAR, L'\r', 0);
      // The return at position 0 pushes every line down one, so the marker moves with its line
      // from 2 to 3.
      EXPECT_EQ(Send(EDM_MARKERNEXT, 0, 1 << 1), 3);
      Send(EDM_MARKERDELETEALL, 1);
      // With marker 1 deleted everywhere, no line matches the mask.
      EXPECT_EQ(Send(EDM_MARKERNEXT, 0, 1 << 1), -1);
   }

   TEST_F(EditorWindowTest, KeysMoveSelectAndEdit)
   {
      Send(EDM_SETTEXT, 0, "one two\nthree");
      Send(EDM_GOTOPOS, 0);
      ::SendMessageW(m_editor, WM_KEYDOWN, VK_END, 0);
      // End moves to the end of "one two", position 7.
      EXPECT_EQ(Send(EDM_GETCURRENTPOS), 7);
      ::SendMessageW(m_editor, WM_KEYDOWN, VK_DOWN, 0);
      EXPECT_EQ(Send(EDM_LINEFROMPOSITION, static_cast<WPARAM>(Send(EDM_GETCURRENTPOS))), 1);
      ::SendMessageW(m_editor, WM_KEYDOWN, VK_HOME, 0);
      EXPECT_EQ(Send(EDM_GETCURRENTPOS), 8);
      ::SendMessageW(m_editor, WM_CHAR, L'\b', 0);
      // Backspace at 8 deletes the newline and joins the lines; Delete then removes the t now at
      // position 7.
      EXPECT_EQ(Text(), "one twothree");
      ::SendMessageW(m_editor, WM_KEYDOWN, VK_DELETE, 0);
      EXPECT_EQ(Text(), "one twohree");

      // the Tab key inserts spaces to the next stop when tabs are off
      Send(EDM_SETTABWIDTH, 3);
      Send(EDM_SETUSETABS, 0);
      Send(EDM_GOTOPOS, 0);
      ::SendMessageW(m_editor, WM_CHAR, L'\t', 0);
      // With tabs off and width 3, a Tab at column 0 inserts three spaces.
      EXPECT_EQ(Text(), "   one twohree");
   }

   // the edit keys do what the edit messages do
   TEST_F(EditorWindowTest, EditKeysCutPasteUndoAndRedo)
   {
      Send(EDM_SETTEXT, 0, "local x = 1");
      // Emptying the undo buffer makes the first Ctrl+Z undo the cut rather than the EDM_SETTEXT.
      Send(EDM_EMPTYUNDOBUFFER);
      ::SetFocus(m_editor);
      ASSERT_EQ(::GetFocus(), m_editor);
      // Positions 6 to 7 select the x.
      Send(EDM_SETSEL, 6, 7);
      PressKey('X', true);
      EXPECT_EQ(Text(), "local  = 1");
      PressKey('Z', true);
      EXPECT_EQ(Text(), "local x = 1");
      PressKey('Y', true);
      EXPECT_EQ(Text(), "local  = 1");
      EXPECT_EQ(Send(EDM_GETCURRENTPOS), 6);

      // Shift+Delete cuts too, Ctrl+V puts the text back at the caret
      PressKey('A', true);
      PressKey(VK_DELETE, false, true);
      EXPECT_EQ(Text(), "");
      PressKey('V', true);
      PressKey('V', true);
      EXPECT_EQ(Text(), "local  = 1local  = 1");
      PressKey('Z', true);
      EXPECT_EQ(Text(), "local  = 1");
   }

   // text inserted before the caret moves it along; inserted at -1 it goes
   // in at the caret
   TEST_F(EditorWindowTest, InsertedTextMovesTheSelectionAlong)
   {
      Send(EDM_SETTEXT, 0, "abcdef");
      Send(EDM_SETSEL, 2, 4);
      // Inserting "XY" at 3 lands inside the selection 2 to 4: the anchor at 2 stays and the caret
      // at 4 moves by two to 6.
      EXPECT_EQ(Send(EDM_INSERTTEXT, 3, "XY"), 1);
      EXPECT_EQ(Send(EDM_GETANCHOR), 2);
      EXPECT_EQ(Send(EDM_GETCURRENTPOS), 6);
      // -1 inserts at the caret, position 6 after "abcXYd", and the caret moves past the Z to 7
      // while the anchor stays at 2.
      EXPECT_EQ(Send(EDM_INSERTTEXT, static_cast<WPARAM>(-1), "Z"), 1);
      EXPECT_EQ(Text(), "abcXYdZef");
      EXPECT_EQ(Send(EDM_GETCURRENTPOS), 7);
      EXPECT_EQ(Send(EDM_GETANCHOR), 2);
   }

   // a handler that throws (an append longer than any text can be) is
   // reported in a message box, the document stays as it was, and the
   // messages after it reach the editor through the same loop
   TEST_F(EditorWindowTest, AMessageThatFailsIsReportedAndTheEditorGoesOn)
   {
      Send(EDM_SETTEXT, 0, "abc");
      Send(EDM_GOTOPOS, 3);
      // The loop runs on the test's thread; the answerer's thread waits for the failure box and
      // presses OK while the box's modal loop runs.
      Toolkit::MessageLoop loop;
      DialogAnswerer answerer(Toolkit::c_handlerFailureTitle);
      // Once the box has been answered, the typed d and then the quit are posted; the d is queued
      // first, so it is handled before Run returns.
      AfterAnswer afterAnswer(answerer, [&] {
         ::PostMessageW(m_editor, WM_CHAR, L'd', 0);
         ::PostQuitMessage(0);
      });
      loop.AddIdleHandler(&afterAnswer);
      // 2 to the power 62 as the append length is more than any text can hold, so the handler
      // throws.
      const WPARAM pastAnyText = static_cast<WPARAM>(1) << 62;
      ::PostMessageW(m_editor, EDM_APPENDTEXT, pastAnyText, reinterpret_cast<LPARAM>("z"));
      // Run returns the 0 given to PostQuitMessage.
      EXPECT_EQ(loop.Run(), 0);
      // Joining before reading found and the texts ensures the answerer's thread has finished
      // writing them.
      answerer.Join();

      EXPECT_TRUE(answerer.found);
      const std::wstring failure = L"Handling " + Toolkit::DescribeMessage(EDM_APPENDTEXT, pastAnyText) + L" failed";
      EXPECT_NE(answerer.AllText().find(failure), std::wstring::npos) << answerer.AllText();
      EXPECT_TRUE(::IsWindow(m_editor));
      // The failed append left "abc" and the caret at 3 as they were, so the later d went to the
      // end.
      EXPECT_EQ(Text(), "abcd");
   }

   TEST_F(EditorWindowTest, ClipboardCutAndPasteRoundTrip)
   {
      // Code page 65001 is UTF-8; the selection 0 to 5 covers the first five bytes, "caf" and the
      // two escaped bytes after it.
      Send(EDM_SETCODEPAGE, 65001);
      Send(EDM_SETTEXT, 0, "caf\xC3\xA9 au lait");
      Send(EDM_SETSEL, 0, 5);
      EXPECT_EQ(Send(EDM_CUT), 1);
      EXPECT_EQ(Text(), " au lait");
      // After the cut the text is 8 bytes long, so position 8 is its end and the paste appends.
      Send(EDM_GOTOPOS, 8);
      EXPECT_EQ(::SendMessageW(m_editor, WM_PASTE, 0, 0), 1);
      EXPECT_EQ(Text(), " au laitcaf\xC3\xA9");
      // cut and paste undo as single steps
      Send(EDM_UNDO);
      // The first undo removes the paste and the second restores the cut text.
      Send(EDM_UNDO);
      EXPECT_EQ(Text(), "caf\xC3\xA9 au lait");
   }

   TEST_F(EditorWindowTest, FindForwardBackwardAndWholeWord)
   {
      Send(EDM_SETTEXT, 0, "end ending End end");
      struct FindCase
      {
         std::size_t start;
         std::size_t end;
         WPARAM flags;
         long long found;
      };
      // In "end ending End end" matches start at 0, 4, 11 and 15. From 1 the plain search finds 4
      // inside "ending"; whole words find "End" at 11 since case is ignored, and adding match case
      // moves on to 15. A start after the end searches backward: from 18 it finds 15, and from 14
      // with match case it skips "End" and finds 4. From 16 only two characters remain.
      const FindCase cases[] = {
         { 0, 18, 0, 0 },
         { 1, 18, 0, 4 },
         { 1, 18, EDITOR_FIND_WHOLEWORD, 11 },
         { 1, 18, EDITOR_FIND_WHOLEWORD | EDITOR_FIND_MATCHCASE, 15 },
         { 18, 0, 0, 15 },
         { 14, 0, EDITOR_FIND_MATCHCASE, 4 },
         { 16, 18, 0, -1 },
      };
      for (const FindCase& c : cases)
      {
         EditorFindText find = { c.start, c.end, "end", 0, 0 };
         EXPECT_EQ(Send(EDM_FINDTEXT, c.flags, reinterpret_cast<LPARAM>(&find)), c.found)
            << c.start << "-" << c.end << " flags " << c.flags;
         if (c.found >= 0)
         {
            // foundEnd is three past the match start, the length of "end".
            EXPECT_EQ(find.foundEnd, static_cast<std::size_t>(c.found) + 3);
         }
      }
   }

   // line numbers take a margin of their own left of the markers, as wide
   // as the highest number needs; a line shown in context has a third of
   // the window above it, and the last line stays at the bottom
   TEST_F(EditorWindowTest, LineNumbersAndLinesShownInContext)
   {
      std::string text;
      // Lines numbered 0 to 299 with no newline after the last, so the text has exactly 300 lines.
      for (int i = 0; i < 300; ++i)
         text += "line " + std::to_string(i) + (i + 1 < 300 ? "\n" : "");
      Send(EDM_SETTEXT, 0, text.c_str());
      // Margin 0 is set to 16 so the test can check that line numbers take margin 1 and leave
      // margin 0 alone.
      Send(EDM_SETMARGINWIDTHN, 0, 16);
      EXPECT_EQ(Send(EDM_GETLINENUMBERS), 0);
      EXPECT_EQ(Send(EDM_GETMARGINWIDTHN, 1), 0);
      Send(EDM_SETLINENUMBERS, 1);
      const auto wide = Send(EDM_GETMARGINWIDTHN, 1);
      EXPECT_GT(wide, 0);
      EXPECT_EQ(Send(EDM_GETMARGINWIDTHN, 0), 16);
      Send(EDM_SETTEXT, 0, "a\nb");
      // With two lines the highest number needs fewer digits than with 300, so the margin is
      // narrower.
      const auto narrow = Send(EDM_GETMARGINWIDTHN, 1);
      EXPECT_GT(narrow, 0);
      EXPECT_LT(narrow, wide);

      Send(EDM_SETTEXT, 0, text.c_str());
      Send(EDM_GOTOPOS, 0);
      const auto onScreen = Send(EDM_LINESONSCREEN);
      ASSERT_GE(onScreen, 6);
      const struct
      {
         WPARAM line;
         LRESULT first;
      } cases[] = {
         { 100, 100 - onScreen / 3 },
         { 2, 0 },
         { 299, 300 - onScreen },
         { 150, 150 - onScreen / 3 },
      };
      for (const auto& c : cases)
      {
         Send(EDM_SHOWLINEINCONTEXT, c.line);
         EXPECT_EQ(Send(EDM_GETFIRSTVISIBLELINE), c.first) << c.line;
         // Showing a line in context scrolls without moving the caret from 0.
         EXPECT_EQ(Send(EDM_GETCURRENTPOS), 0) << c.line;
      }
   }

   TEST_F(EditorWindowTest, PictureOfStyledTextWithMarker)
   {
      InstallLuaLexer();
      Send(EDM_STYLESETFONT, EDITOR_STYLE_DEFAULT, "Courier New");
      Send(EDM_STYLESETSIZE, EDITOR_STYLE_DEFAULT, 11);
      Send(EDM_STYLECLEARALL);
      Send(EDM_STYLESETFORE, 1, RGB(0, 127, 0));
      Send(EDM_STYLESETFORE, 2, RGB(0, 127, 0));
      Send(EDM_STYLESETFORE, 5, RGB(0, 0, 127));
      Send(EDM_STYLESETBOLD, 5, 1);
      Send(EDM_STYLESETFORE, 6, RGB(127, 0, 127));
      Send(EDM_STYLESETFORE, 4, RGB(0, 127, 127));
      Send(EDM_SETMARGINWIDTHN, 0, 50);
      Send(EDM_SETEDGECOLUMN, 60);
      Send(EDM_SETEDGEMODE, 1);
      Send(EDM_MARKERDEFINE, 1, EDITOR_MARK_ARROW);
      Send(EDM_MARKERSETBACK, 1, RGB(255, 255, 0));
      Send(EDM_SETTEXT, 0,
         "-- a script\nlocal function greet(name)\n   return \"hello \" .. name\nend\n\nlocal n = 42\n--[[ long\ncomment ]]\n");
      Send(EDM_MARKERADD, 2, 1);
      Send(EDM_SETSEL, 16, 24);
      ::UpdateWindow(m_parent);
      ::RedrawWindow(m_editor, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

      // the margin holds the yellow arrow on the third line
      HDC dc = ::GetDC(m_editor);
      // Scans the 50-pixel margin over the top 120 pixels and stops at the first yellow pixel; 120
      // pixels are expected to reach past the third line at size 11.
      bool yellow = false;
      for (int y = 0; y < 120 && !yellow; ++y)
         for (int x = 0; x < 50 && !yellow; ++x)
            yellow = ::GetPixel(dc, x, y) == RGB(255, 255, 0);
      ::ReleaseDC(m_editor, dc);
      EXPECT_TRUE(yellow);
      // Saves a picture of the whole parent window to editor-window.png; the test also fails if
      // saving fails.
      EXPECT_TRUE(SaveWindowPng(m_parent, L"editor-window.png"));
   }
}
