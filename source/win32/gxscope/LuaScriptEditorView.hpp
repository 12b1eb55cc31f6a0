#pragma once
// The Lua source editor: an editor window of the editing component
// ("Scintilla.dll", class "Scintilla") set up for Lua with the lexer of
// "lexilla.dll", loading and saving files with or without the UTF-8 byte
// order mark, marking the current line of a code debugger, and answering
// the edit, find, replace and go to line commands.

#include "LuaEditorDialogs.hpp"
#include "editor/EditorMessages.hpp"

#include <windows.h>

#include <memory>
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
   // view with the lines before it as context; -1 only removes the mark
   void ShowCurrentLine(int line);
   // removes the current-line mark
   void ClearCurrentLine();

   // copy, cut, paste, undo, redo, and the dialogs of find, find next and
   // previous, replace and go to line (owned by owner); false for other
   // command ids
   bool OnEditCommand(UINT commandId, HWND owner);

   // the open dialog's chance at a message of the frame's loop; true when taken
   // the open find, replace or go to line dialog; null when none
   HWND GetDialog() const { return m_dialog != nullptr && m_dialog->IsWindow() ? m_dialog->GetHandle() : nullptr; }

   // what the dialogs set: the search, and what they then do
   LuaSearch& GetSearch() { return m_search; }
   // selects the next match after the selection (before it, backwards);
   // false when there is none
   bool Find(bool backwards);
   // replaces the selection when it is a match, then selects the next one
   void ReplaceOne();
   // replaces every match as one undo step; the number replaced
   int ReplaceAll();
   // the caret to the start of line (counted from 1), shown with context
   void GoToLine(int line);

   LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
   {
      return ::SendMessageW(m_hWnd, message, wParam, lParam);
   }

   // the marker number of the current line
   static const int c_currentLineMarker = 1;

private:
   void LoadLexer();
   // the dialog in place of the one open before, over owner's top-level window
   void OpenDialog(std::unique_ptr<LuaEditorDialog> dialog, UINT templateId, HWND owner);
   // Replace All, and a message that tells how many were replaced
   void ReplaceAllAndTell();
   // the selection, when on one line, is what to look for next
   void TakeSelectionAsSearch();
   // Find, and a message when nothing is found
   void FindOrTell(bool backwards);
   void TextNotFound();
   std::string ToEditorText(const std::wstring& text) const;

   HWND m_hWnd = nullptr;
   HMODULE m_lexerLibrary = nullptr;
   CreateLexerFunction m_createLexer = nullptr;
   LuaSearch m_search;
   std::unique_ptr<LuaEditorDialog> m_dialog;
};
