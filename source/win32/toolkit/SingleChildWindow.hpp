#pragma once
// A window holding one child that fills its client area, as the docking
// tool windows hold their list, tree or form: the child follows every size
// change but minimising and takes the focus the window is given while the
// child is visible.

#include "Window.hpp"

#include <string>

namespace Toolkit
{
   class SingleChildWindow : public Window
   {
   public:
      // registers the class once, then creates the window as a visible child
      // of parent; null when either fails
      HWND CreateAsChild(const wchar_t* className, HBRUSH background, HWND parent, const RECT& rect,
         const std::wstring& title);

   protected:
      // the child that fills the window; null while there is none
      virtual HWND GetFillingChild() const = 0;

      LRESULT OnSize(UINT type, int width, int height) override;
      LRESULT OnSetFocus(HWND previous) override;
   };
}
