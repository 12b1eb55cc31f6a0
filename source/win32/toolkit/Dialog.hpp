#pragma once
// Dialogs from resource templates of the module: modal or as a child window
// (a view), with a resize map that moves and stretches controls with the
// dialog and data exchange between controls and members.

#include "DialogResize.hpp"

#include <windows.h>
#include <string>

namespace Toolkit
{
   class Dialog
   {
   public:
      Dialog() = default;
      virtual ~Dialog();
      Dialog(const Dialog&) = delete;
      Dialog& operator=(const Dialog&) = delete;

      // a modeless dialog, for instance a view inside a frame; null on failure
      HWND Create(UINT templateId, HWND parent);
      // runs the dialog modally; returns the id it was ended with, -1 on failure
      INT_PTR DoModal(UINT templateId, HWND parent);
      void EndDialog(INT_PTR result);

      HWND GetHandle() const { return m_hWnd; }
      HWND GetItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
      bool IsDialogWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

      // copies between controls and members: save true reads the controls
      bool UpdateData(bool save);

      // centres the dialog over its parent (the desktop without one)
      void CenterOnParent();

   protected:
      // return true to let the system set the focus
      virtual bool OnInitDialog() { return true; }
      // return true when handled, with the result in result
      virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
      virtual void DoDataExchange(bool save) { (void)save; }
      // the dialog window is gone
      virtual void OnFinalMessage() {}

      void ExchangeText(int id, std::wstring& value, bool save);
      void ExchangeCheck(int id, bool& value, bool save);
      void ExchangeInt(int id, int& value, bool save);

      DialogResize m_resize;
      HWND m_hWnd = nullptr;

   private:
      static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

      bool m_modal = false;
      bool m_exchangeFailed = false;
   };
}
