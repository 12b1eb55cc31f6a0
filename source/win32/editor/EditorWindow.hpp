#pragma once
// The editor window behind the class "Scintilla": a thin layer that paints
// the document with its styles, margin markers and edge line, and turns
// keyboard, mouse, clipboard and messages into document edits.

#include "EditorMessages.hpp"
#include "TextDocument.hpp"

#include <array>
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
         HFONT handle = nullptr;
      };

      struct Marker
      {
         int symbol = EDITOR_MARK_CIRCLE;
         COLORREF fore = RGB(0, 0, 0);
         COLORREF back = RGB(255, 255, 255);
      };

      static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
      LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
      LRESULT EditorProc(UINT message, WPARAM wParam, LPARAM lParam);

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
      std::size_t WordStep(std::size_t pos, bool forward) const;
      void EnsureCaretVisible();
      void UpdateCaret();

      // --- layout
      void UpdateFonts();
      HFONT FontOfStyle(int style);
      int LineHeight() const { return m_lineHeight; }
      int LinesOnScreen() const;
      int TextLeft() const { return m_marginWidth; }
      // x of each character boundary of a line, relative to the text start;
      // positions[i] is the byte position of boundary i
      void LayoutLine(HDC dc, std::size_t line, std::vector<std::size_t>& positions, std::vector<int>& xs);
      int XFromPosition(std::size_t pos);
      std::size_t PositionFromPoint(int x, int y);
      void UpdateScrollBars();
      void ScrollTo(long long firstLine, int xOffset);

      // --- painting
      void Paint(HDC dc, const RECT& update);
      void PaintMarker(HDC dc, const Marker& marker, const RECT& area);

      // --- clipboard and text conversion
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
      bool m_fontsValid = false;
      int m_lineHeight = 16;
      int m_spaceWidth = 8;
      int m_marginWidth = 0;
      int m_edgeColumn = 0;
      int m_edgeMode = 0;
      COLORREF m_edgeColour = RGB(192, 192, 192);
      int m_tabWidth = 8;
      bool m_useTabs = true;
      bool m_hasFocus = false;
   };
}
