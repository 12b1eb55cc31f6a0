#pragma once
// A Lua source document: an MDI child of the frame holding one Lua source
// editor. The frame registers it apart from the other debug windows (it
// receives no notifications); it unregisters itself when its window is
// destroyed and then deletes itself when it was created on the heap by
// CreateLuaWindow.

#include "ChildWindowBase.hpp"
#include "LuaScriptEditorView.hpp"

#include <string>

class LuaSourceWindow : public ChildWindowBase<129>
{
public:
   LuaSourceWindow() = default;

   // a new window object on the heap whose window is an MDI child of
   // mdiClient; it deletes itself with its window. Null when the window
   // cannot be created.
   static LuaSourceWindow* CreateLuaWindow(HWND mdiClient, bool maximized);

   const std::wstring& GetFileName() const { return m_fileName; }
   void SetFileName(const std::wstring& fileName) { m_fileName = fileName; }

   // follows the editor's save point: set when the text leaves it, cleared
   // when it comes back
   bool IsModified() const { return m_modified; }
   void SetModified(bool modified) { m_modified = modified; }

   // caption "Lua Source File - <path>", tab text "<name>" with "*" while modified
   void UpdateTitle();
   // what the tab shows: the file's name, with "*" while modified
   std::wstring GetShortTitle() const;

   void ShowCurrentLine(int line) { m_editor.ShowCurrentLine(line); }
   void ClearCurrentLine() { m_editor.ClearCurrentLine(); }

   bool LoadFile() { return m_editor.LoadFile(m_fileName); }
   std::wstring SaveFile() { return m_editor.SaveFile(m_fileName); }

   LuaScriptEditorView& GetEditor() { return m_editor; }

   // the tab kit of the frame learns of the tab text and tool tip through
   // this message: wParam the tab text, lParam the tool tip (both const wchar_t*)
   static const UINT c_messageTabText = WM_APP + 40;

protected:
   LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
   void OnFinalMessage() override;

private:
   static const UINT c_editorId = 1;

   std::wstring m_fileName;
   bool m_modified = false;
   bool m_deleteWithWindow = false;
   LuaScriptEditorView m_editor;
};
