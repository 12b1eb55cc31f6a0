#pragma once
// The breakpoint list of one code debugger, opened from the project tree: an
// owner-data list view of 1024 rows. The debugger's breakpoints are not
// listed yet, so the rows stay empty and the window ignores notifications.

#include "DockingWindowBase.hpp"
#include "toolkit/SingleChildWindow.hpp"

class BreakpointListWindow : public Toolkit::SingleChildWindow, public DockingWindowBase
{
public:
   explicit BreakpointListWindow(unsigned int codeDebuggerId);

   // the window as a child of parent (the docking kit's box, or any window)
   HWND Create(HWND parent, const RECT& rect);

   unsigned int GetCodeDebuggerId() const { return m_codeDebuggerId; }
   HWND GetList() const { return m_list; }

   void ReceiveNotification(DebugWindowNotification& notification) override;

   static const wchar_t c_className[];
   static const int c_rowCount = 1024;

protected:
   HWND GetFillingChild() const override { return m_list; }
   LRESULT OnCreate(const CREATESTRUCTW& create) override;

private:
   unsigned int m_codeDebuggerId;
   HWND m_list = nullptr;
};
