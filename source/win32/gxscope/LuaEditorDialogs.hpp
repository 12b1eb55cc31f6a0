#pragma once
// The Lua editor's small dialogs over its search: Find (Find Next, Find
// Previous), Replace (Replace, Replace All) and Go To Line, from the
// templates IDD_FIND, IDD_REPLACE and IDD_GOTOLINE. Modeless: they run in
// the frame's own loop, so that its accelerators (F3, Shift+F3) work while
// they are open and every typed key is translated there like anywhere else.
// They only gather what the person typed; the editor view acts on it.

#include "toolkit/Dialog.hpp"

#include <functional>
#include <string>

// what to look for and how; kept by the view between searches
struct LuaSearch
{
   std::wstring findText;
   std::wstring replaceText;
   bool matchCase = false;
   bool wholeWord = false;
};

// the base of the three: shown over owner with the focus in its first
// field; Escape or Close destroys it
class LuaEditorDialog : public Toolkit::Dialog
{
public:
   // false when the window could not be made
   bool Open(UINT templateId, HWND owner);

protected:
   // fills the fields
   bool OnInitDialog() override;
   LRESULT OnCommand(UINT id, UINT code, HWND control) override;
   // a button other than Cancel was pressed; the fields are read already
   virtual void OnButton(UINT id) = 0;
};

class LuaFindDialog : public LuaEditorDialog
{
public:
   // find(backwards) runs for Find Next (IDOK, also Enter) and Find Previous
   LuaFindDialog(LuaSearch& search, std::function<void(bool backwards)> find)
      : m_search(search)
      , m_find(std::move(find))
   {
   }

protected:
   void DoDataExchange(bool save) override;
   void OnButton(UINT id) override;

   LuaSearch& m_search;

private:
   std::function<void(bool)> m_find;
};

class LuaReplaceDialog : public LuaFindDialog
{
public:
   // replaceOne runs for Replace; replaceAll for Replace All (IDOK, also
   // Enter), after which the dialog closes
   LuaReplaceDialog(LuaSearch& search, std::function<void()> replaceOne, std::function<void()> replaceAll)
      : LuaFindDialog(search, nullptr)
      , m_replaceOne(std::move(replaceOne))
      , m_replaceAll(std::move(replaceAll))
   {
   }

protected:
   void DoDataExchange(bool save) override;
   void OnButton(UINT id) override;

private:
   std::function<void()> m_replaceOne;
   std::function<void()> m_replaceAll;
};

class LuaGoToLineDialog : public LuaEditorDialog
{
public:
   // lines are counted from 1; goTo gets the line typed, kept inside 1 to
   // the line count, and the dialog closes
   LuaGoToLineDialog(int line, int lineCount, std::function<void(int line)> goTo)
      : m_line(line)
      , m_lineCount(lineCount)
      , m_goTo(std::move(goTo))
   {
   }

protected:
   bool OnInitDialog() override;
   void DoDataExchange(bool save) override;
   void OnButton(UINT id) override;

private:
   int m_line;
   int m_lineCount;
   std::function<void(int)> m_goTo;
};
