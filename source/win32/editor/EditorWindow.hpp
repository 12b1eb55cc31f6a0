#pragma once
// The editor window behind the class "Scintilla": a thin layer that paints
// the document with its styles, margin markers and edge line, and turns
// keyboard, mouse, clipboard and messages into document edits. Every
// message it answers has a named handler, found in the tables of
// EditorMessageTables.cpp; every key likewise, in the table of EditorKeys.cpp.

#include "EditorMessages.hpp"
#include "FontCache.hpp"
#include "TextDocument.hpp"
#include "TextSelection.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Editor
{
   class EditorWindow
   {
   public:
      explicit EditorWindow(HWND hwnd);
      ~EditorWindow();
      EditorWindow(const EditorWindow&) = delete;
      EditorWindow& operator=(const EditorWindow&) = delete;

      // registers the global window class; false when that fails
      static bool RegisterClass(HINSTANCE instance);
      static void UnregisterClass(HINSTANCE instance);

   private:
      struct Style
      {
         std::string font = "Courier New";
         int size = 10;
         COLORREF fore = RGB(0, 0, 0);
         COLORREF back = RGB(255, 255, 255);
         bool bold = false;
      };

      struct Marker
      {
         int symbol = EDITOR_MARK_CIRCLE;
         COLORREF fore = RGB(0, 0, 0);
         COLORREF back = RGB(255, 255, 255);
      };

      // a message's handler: it reads wParam and lParam as its message
      // defines them and returns the message's result
      using MessageHandler = LRESULT (EditorWindow::*)(WPARAM wParam, LPARAM lParam);
      struct MessageBinding
      {
         UINT message;
         MessageHandler handler;
      };

      // a key of the key table: its handler gets the key and the state of Shift and Ctrl
      using KeyHandler = void (EditorWindow::*)(WPARAM key, bool shift, bool control);
      enum class ControlKey
      {
         either,
         held,
      };
      struct KeyBinding
      {
         WPARAM key;
         ControlKey control;
         KeyHandler handler;
      };

      static LRESULT CALLBACK ClassWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

      // --- the tables (EditorMessageTables.cpp): the handler of a message,
      // DefWindowProcW for a message without one
      LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
      static MessageHandler WindowMessageHandler(UINT message);
      static MessageHandler EditorMessageHandler(UINT message);

      // --- window messages (EditorWindowMessages.cpp)
      LRESULT OnCreate(WPARAM, LPARAM);
      LRESULT OnPaint(WPARAM, LPARAM);
      LRESULT OnEraseBackground(WPARAM, LPARAM);
      LRESULT OnSize(WPARAM, LPARAM);
      LRESULT OnSetFocus(WPARAM, LPARAM);
      LRESULT OnKillFocus(WPARAM, LPARAM);
      LRESULT OnGetDialogCode(WPARAM, LPARAM);
      LRESULT OnLButtonDown(WPARAM keys, LPARAM point);
      LRESULT OnLButtonDoubleClick(WPARAM keys, LPARAM point);
      LRESULT OnMouseMove(WPARAM keys, LPARAM point);
      LRESULT OnLButtonUp(WPARAM keys, LPARAM point);
      LRESULT OnMouseWheel(WPARAM delta, LPARAM point);
      LRESULT OnVerticalScroll(WPARAM request, LPARAM);
      LRESULT OnHorizontalScroll(WPARAM request, LPARAM);
      LRESULT OnKeyDown(WPARAM key, LPARAM flags);
      LRESULT OnChar(WPARAM character, LPARAM);
      LRESULT OnGetTextLength(WPARAM, LPARAM);
      LRESULT OnGetText(WPARAM size, LPARAM buffer);
      // where a scroll bar request (SB_) moves a position: by line or page,
      // to 0 or end, or to the thumb of bar
      long long ScrollTarget(int bar, WPARAM request, long long current, long long line, long long page,
         long long end) const;

      // --- the component's messages on text, selection, lines, history and
      // the clipboard (EditorTextMessages.cpp); WM_COPY, WM_CUT, WM_PASTE,
      // WM_CLEAR and WM_UNDO share the handlers of their twins
      LRESULT OnGetLength(WPARAM, LPARAM);
      LRESULT OnGetTextRange(WPARAM, LPARAM range);
      LRESULT OnSetText(WPARAM, LPARAM text);
      LRESULT OnClearAll(WPARAM, LPARAM);
      LRESULT OnAppendText(WPARAM length, LPARAM text);
      LRESULT OnInsertText(WPARAM pos, LPARAM text);
      LRESULT OnReplaceSelection(WPARAM, LPARAM text);
      LRESULT OnGetCharAt(WPARAM pos, LPARAM);
      LRESULT OnGetStyleAt(WPARAM pos, LPARAM);
      LRESULT OnGetCurrentPos(WPARAM, LPARAM);
      LRESULT OnGetAnchor(WPARAM, LPARAM);
      LRESULT OnSetSelection(WPARAM anchor, LPARAM caret);
      LRESULT OnGoToPos(WPARAM pos, LPARAM);
      LRESULT OnSelectAll(WPARAM, LPARAM);
      LRESULT OnGetSelectedText(WPARAM, LPARAM buffer);
      LRESULT OnGetLineCount(WPARAM, LPARAM);
      LRESULT OnLineFromPosition(WPARAM pos, LPARAM);
      LRESULT OnPositionFromLine(WPARAM line, LPARAM);
      LRESULT OnGetLineEndPosition(WPARAM line, LPARAM);
      LRESULT OnGetFirstVisibleLine(WPARAM, LPARAM);
      LRESULT OnLinesOnScreen(WPARAM, LPARAM);
      LRESULT OnLineScroll(WPARAM columns, LPARAM lines);
      LRESULT OnShowLineInContext(WPARAM line, LPARAM);
      LRESULT OnSetSavePoint(WPARAM, LPARAM);
      LRESULT OnGetModify(WPARAM, LPARAM);
      LRESULT OnSetUndoCollection(WPARAM collect, LPARAM);
      LRESULT OnGetUndoCollection(WPARAM, LPARAM);
      LRESULT OnEmptyUndoBuffer(WPARAM, LPARAM);
      LRESULT OnBeginUndoAction(WPARAM, LPARAM);
      LRESULT OnEndUndoAction(WPARAM, LPARAM);
      LRESULT OnUndo(WPARAM, LPARAM);
      LRESULT OnRedo(WPARAM, LPARAM);
      LRESULT OnCanUndo(WPARAM, LPARAM);
      LRESULT OnCanRedo(WPARAM, LPARAM);
      LRESULT OnCopy(WPARAM, LPARAM);
      LRESULT OnCut(WPARAM, LPARAM);
      LRESULT OnPaste(WPARAM, LPARAM);
      LRESULT OnClear(WPARAM, LPARAM);
      LRESULT OnSetCodePage(WPARAM codePage, LPARAM);
      LRESULT OnGetCodePage(WPARAM, LPARAM);
      LRESULT OnSetReadOnly(WPARAM readOnly, LPARAM);
      LRESULT OnGetReadOnly(WPARAM, LPARAM);
      LRESULT OnFindText(WPARAM flags, LPARAM find);
      LRESULT OnGetBraceMatch(WPARAM, LPARAM);

      // --- the component's messages on how the text is shown: tabs,
      // markers, margins, edge, styles, lexer (EditorViewMessages.cpp)
      LRESULT OnSetTabWidth(WPARAM columns, LPARAM);
      LRESULT OnGetTabWidth(WPARAM, LPARAM);
      LRESULT OnSetUseTabs(WPARAM useTabs, LPARAM);
      LRESULT OnGetUseTabs(WPARAM, LPARAM);
      LRESULT OnMarkerDefine(WPARAM number, LPARAM symbol);
      LRESULT OnMarkerSetFore(WPARAM number, LPARAM colour);
      LRESULT OnMarkerSetBack(WPARAM number, LPARAM colour);
      LRESULT OnMarkerAdd(WPARAM line, LPARAM number);
      LRESULT OnMarkerDelete(WPARAM line, LPARAM number);
      LRESULT OnMarkerDeleteAll(WPARAM number, LPARAM);
      LRESULT OnMarkerGet(WPARAM line, LPARAM);
      LRESULT OnMarkerNext(WPARAM line, LPARAM mask);
      LRESULT OnSetMarginWidth(WPARAM margin, LPARAM pixels);
      LRESULT OnGetMarginWidth(WPARAM margin, LPARAM);
      LRESULT OnSetLineNumbers(WPARAM shown, LPARAM);
      LRESULT OnGetLineNumbers(WPARAM, LPARAM);
      LRESULT OnSetEdgeColumn(WPARAM column, LPARAM);
      LRESULT OnGetEdgeColumn(WPARAM, LPARAM);
      LRESULT OnSetEdgeMode(WPARAM mode, LPARAM);
      LRESULT OnGetEdgeMode(WPARAM, LPARAM);
      LRESULT OnSetEdgeColour(WPARAM colour, LPARAM);
      LRESULT OnStyleSetFont(WPARAM style, LPARAM face);
      LRESULT OnStyleSetSize(WPARAM style, LPARAM points);
      LRESULT OnStyleSetFore(WPARAM style, LPARAM colour);
      LRESULT OnStyleSetBack(WPARAM style, LPARAM colour);
      LRESULT OnStyleSetBold(WPARAM style, LPARAM bold);
      LRESULT OnStyleGetFore(WPARAM style, LPARAM);
      LRESULT OnStyleGetBold(WPARAM style, LPARAM);
      LRESULT OnStyleClearAll(WPARAM, LPARAM);
      LRESULT OnSetLexer(WPARAM, LPARAM lexer);
      LRESULT OnSetKeywords(WPARAM list, LPARAM words);
      LRESULT OnColourise(WPARAM, LPARAM);
      // the style a message names; null for a number out of range
      Style* StyleOf(WPARAM style);
      // the marker a message names; null for a number out of range
      Marker* MarkerOf(WPARAM number);
      // the window shows anew what changed; returns a message's 0
      LRESULT Repaint();

      // --- keys (EditorKeys.cpp): false when the key is not in the table
      bool PressKey(WPARAM key);
      void KeyHorizontal(WPARAM key, bool shift, bool control);
      void KeyVertical(WPARAM key, bool shift, bool control);
      void KeyHomeEnd(WPARAM key, bool shift, bool control);
      void KeyDelete(WPARAM key, bool shift, bool control);
      void KeyInsert(WPARAM key, bool shift, bool control);
      void KeySelectAll(WPARAM key, bool shift, bool control);
      void KeyCopy(WPARAM key, bool shift, bool control);
      void KeyCut(WPARAM key, bool shift, bool control);
      void KeyPaste(WPARAM key, bool shift, bool control);
      void KeyUndo(WPARAM key, bool shift, bool control);
      void KeyRedo(WPARAM key, bool shift, bool control);

      // --- edits: every one goes through Edit, so that a refusal is
      // reported and styles, scroll bars and the save point notifications
      // follow; with showCaret the caret is scrolled into view after it
      EditOutcome Edit(const std::function<EditOutcome()>& edit, bool showCaret);
      bool ReplaceSelection(const std::string& text);
      // typed characters: one undo step for a run of typing
      bool TypeCharacters(const std::string& text);
      bool DeleteSelection();
      bool Undo();
      bool Redo();
      bool Cut();
      void AfterEdit(bool atSavePointBefore);
      void Notify(UINT code);
      void Colourise();

      // --- caret and selection
      void SetSelection(std::size_t anchor, std::size_t caret, bool ensureVisible = true);
      void MoveCaret(std::size_t pos, bool extend);
      void EnsureCaretVisible();
      void UpdateCaret();
      // the brace at the caret, or else the one before it, and its partner
      void UpdateBraceHighlight();

      // --- layout
      void UpdateFonts();
      HFONT FontOfStyle(int style);
      int LineHeight() const { return m_lineHeight; }
      int LinesOnScreen() const;
      int LineNumberWidth() const;
      int TextLeft() const { return LineNumberWidth() + m_marginWidth; }
      // x of each character boundary of a line, relative to the text start;
      // positions[i] is the byte position of boundary i
      void LayoutLine(HDC dc, std::size_t line, std::vector<std::size_t>& positions, std::vector<int>& xs);
      int XFromPosition(std::size_t pos);
      std::size_t PositionFromPoint(int x, int y);
      void UpdateScrollBars();
      void ScrollTo(long long firstLine, int xOffset);

      // --- painting (EditorPainting.cpp)
      void Paint(HDC dc, const RECT& update);
      void PaintLine(HDC dc, std::size_t line, int y, int width, HBRUSH selection, HBRUSH brace);
      void PaintMargins(HDC dc, int height);
      void PaintMarker(HDC dc, const Marker& marker, const RECT& area);

      // --- clipboard
      std::wstring ToWide(const std::string& bytes) const;
      std::string FromWide(const std::wstring& text) const;
      bool Copy();
      bool Paste();

      long long Find(WPARAM flags, EditorFindText& find) const;

      HWND m_hwnd;
      TextDocument m_document;
      TextSelection m_selection{ m_document };
      std::vector<unsigned char> m_styles;
      EditorLexer* m_lexer = nullptr;
      // keyword lists kept for a lexer installed after them
      std::array<std::string, 9> m_keywordLists;

      // x the caret keeps while moving up and down
      int m_caretX = 0;
      bool m_selecting = false;

      std::size_t m_firstLine = 0;
      int m_xOffset = 0;

      std::array<Style, EDITOR_STYLE_COUNT> m_style;
      std::array<Marker, 32> m_marker;
      FontCache m_fonts;
      bool m_fontsValid = false;
      int m_lineHeight = 16;
      int m_spaceWidth = 8;
      int m_digitWidth = 8;
      // the marker margin, right of the line numbers
      int m_marginWidth = 0;
      bool m_lineNumbers = false;
      // the highlighted pair of braces; -1 when none
      long long m_brace = -1;
      long long m_braceMatch = -1;
      int m_edgeColumn = 0;
      int m_edgeMode = 0;
      COLORREF m_edgeColour = RGB(192, 192, 192);
      int m_tabWidth = 8;
      bool m_useTabs = true;
      bool m_hasFocus = false;
   };
}
