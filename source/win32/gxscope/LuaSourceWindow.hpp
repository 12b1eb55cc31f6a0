#pragma once
// A Lua source document: an MDI child of the frame holding one Lua source
// editor. The frame registers it apart from the other debug windows (it
// receives no notifications); it unregisters itself when its window is
// destroyed. Its owner (the frame) hears of that through the closed handler.

#include "ChildWindowBase.hpp"
#include "LuaScriptEditorView.hpp"

#include <memory>
#include <string>

class LuaSourceWindow : public ChildWindowBase<IDS_LUA_SOURCE_FILE>
{
public:
   LuaSourceWindow() = default;

   // a new window object whose window is an MDI child of mdiClient; null
   // when the window cannot be created
   static std::unique_ptr<LuaSourceWindow> CreateLuaWindow(HWND mdiClient, bool maximized);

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

protected:
   LRESULT OnCreate(const CREATESTRUCTW& create) override;
   HWND GetFillingChild() const override { return m_editor.GetHandle(); }
   LRESULT OnNotify(NMHDR& header) override;
   LRESULT OnCommand(UINT id, UINT code, HWND control) override;
   LRESULT OnClose() override;
   LRESULT OnDestroy() override;
   LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
   static const UINT c_editorId = 1;

   std::wstring m_fileName;
   bool m_modified = false;
   LuaScriptEditorView m_editor;
};
