#pragma once
// Dialogs from resource templates of the module: modal or as a child window
// (a view), with a resize map that moves and stretches controls with the
// dialog and data exchange between controls and members. A dialog is a
// Window like any other: at WM_INITDIALOG the dialog window is attached to
// the object, so that its messages reach the named handlers first and the
// dialog manager's handling is the default.

#include "DialogResize.hpp"
#include "Window.hpp"

#include <windows.h>
#include <string>

namespace Toolkit
{
   class Dialog : public Window
   {
   public:
      // a modeless dialog, for instance a view inside a frame; null on failure
      HWND Create(UINT templateId, HWND parent);
      // runs the dialog modally; returns the id it was ended with, -1 on failure
      INT_PTR DoModal(UINT templateId, HWND parent);
      void EndDialog(INT_PTR result);

      HWND GetItem(int id) const { return ::GetDlgItem(m_hWnd, id); }

      // copies between controls and members: save true reads the controls
      bool UpdateData(bool save);

      // centres the dialog over its parent (the desktop without one)
      void CenterOnParent();

      // A modeless dialog lives in someone else's loop, so its keys of
      // navigation are offered here: Tab and Shift+Tab move between its
      // controls; a dialog of its own (not a form inside a window) also takes
      // Enter, Escape and Alt with a letter. True when the dialog took msg;
      // every other key goes on to become a character as usual.
      bool TranslateNavigationKey(MSG& msg);
      // the same for the modeless dialog that holds msg's window, if any
      static bool TranslateNavigationKeyOfHolder(MSG& msg);

   protected:
      // return true to let the system set the focus
      virtual bool OnInitDialog() { return true; }
      // applies the resize map
      LRESULT OnSize(UINT type, int width, int height) override;
      // OK and Cancel end a modal dialog
      LRESULT OnCommand(UINT id, UINT code, HWND control) override;
      virtual void DoDataExchange(bool save) { (void)save; }

      void ExchangeText(int id, std::wstring& value, bool save);
      void ExchangeCheck(int id, bool& value, bool save);
      void ExchangeInt(int id, int& value, bool save);

      DialogResize m_resize;

   private:
      static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

      bool m_modal = false;
      bool m_exchangeFailed = false;
   };
}
