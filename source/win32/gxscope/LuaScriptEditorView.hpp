#pragma once
// The Lua source editor: an editor window of the editing component
// ("Scintilla.dll", class "Scintilla") set up for Lua with the lexer of
// "lexilla.dll", loading and saving files with or without the UTF-8 byte
// order mark, marking the current line of a code debugger, and answering
// the edit and find/replace commands.

#include "editor/EditorMessages.hpp"

#include <windows.h>
#include <commdlg.h>

#include <string>

class LuaScriptEditorView
{
public:
   LuaScriptEditorView() = default;
   ~LuaScriptEditorView();
   LuaScriptEditorView(const LuaScriptEditorView&) = delete;
   LuaScriptEditorView& operator=(const LuaScriptEditorView&) = delete;

   // the editor window as a child of parent, initialised; null when the
   // editing component is not loaded
   HWND Create(HWND parent, const RECT& rect, UINT id);
   HWND GetHandle() const { return m_hWnd; }

   // styles, margin, marker, lexer, keywords and tabs
   void Init();

   // false when the file cannot be opened; the editor is then unchanged
   bool LoadFile(const std::wstring& fileName);
   // false when the file cannot be created or written
   // writes the text to a new file beside the named one and moves it over
   // that file only once it is whole; the empty text on success, else the
   // reason (the document then keeps its changes)
   std::wstring SaveFile(const std::wstring& fileName);

   // marks line (counted from 1) as the current line and scrolls it into
   // view; -1 only removes the mark
   void ShowCurrentLine(int line);
   // removes the current-line mark
   void ClearCurrentLine();

   // copy, cut, paste, undo, redo, find, repeat search, replace; false for
   // other command ids. owner receives the find dialog's messages.
   bool OnEditCommand(UINT commandId, HWND owner);
   // the registered find/replace message sent to the owner
   void OnFindReplaceMessage(const FINDREPLACEW& findReplace);
   static UINT GetFindReplaceMessage();

   LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
   {
      return ::SendMessageW(m_hWnd, message, wParam, lParam);
   }

   // the marker number of the current line
   static const int c_currentLineMarker = 1;

private:
   void LoadLexer();
   // searches m_lastSearch from the selection; false when not found
   bool Find(bool backwards);
   void ShowFindDialog(HWND owner, bool replace);
   void TextNotFound();
   std::string ToEditorText(const std::wstring& text) const;

   HWND m_hWnd = nullptr;
   HMODULE m_lexerLibrary = nullptr;
   CreateLexerFunction m_createLexer = nullptr;

   // find and replace: the common dialog and its buffers
   HWND m_findDialog = nullptr;
   FINDREPLACEW m_findReplace = {};
   wchar_t m_findText[256] = {};
   wchar_t m_replaceText[256] = {};
   std::wstring m_lastSearch;
   bool m_matchCase = false;
   bool m_wholeWord = false;
};
