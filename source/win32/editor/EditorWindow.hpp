#pragma once
// The editor window behind the class "Scintilla": a thin layer that paints
// the document with its styles, margin markers and edge line, and turns
// keyboard, mouse, clipboard and messages into document edits.

#include "EditorMessages.hpp"
#include "FontCache.hpp"
#include "TextDocument.hpp"

#include <array>
#include <memory>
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

      static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
      LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
      LRESULT EditorProc(UINT message, WPARAM wParam, LPARAM lParam);
      LRESULT StyleProc(UINT message, WPARAM wParam, LPARAM lParam);
      // where a scroll bar request (SB_) moves a position: by line or page,
      // to 0 or end, or to the thumb of bar
      long long ScrollTarget(int bar, WPARAM request, long long current, long long line, long long page,
         long long end) const;
      LRESULT OnVerticalScroll(WPARAM wParam);
      LRESULT OnHorizontalScroll(WPARAM wParam);
      LRESULT OnChar(wchar_t c);

      // --- keys (EditorKeys.cpp): false when the key is not in the table
      bool OnKeyDown(WPARAM key);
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

      // --- edits: every one goes through here so that styles, scroll bars
      // and the save point notifications follow
      bool ReplaceSelection(const std::string& text);
      // typed characters: one undo step for a run of typing
      bool TypeCharacters(const std::string& text);
      bool DeleteSelection();
      void AfterEdit(bool atSavePointBefore);
      void Notify(UINT code);
      void Colourise();

      // --- caret and selection
      void SetSelection(std::size_t anchor, std::size_t caret, bool ensureVisible = true);
      std::size_t SelectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
      std::size_t SelectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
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
      std::vector<unsigned char> m_styles;
      EditorLexer* m_lexer = nullptr;
      // keyword lists kept for a lexer installed after them
      std::array<std::string, 9> m_keywordLists;

      std::size_t m_caret = 0;
      std::size_t m_anchor = 0;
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
