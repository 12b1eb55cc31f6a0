#pragma once
// The docking window around the tile info form: it keeps the form filling
// its client area and registers the form, which receives the notifications,
// in its stead.

#include "ContainerWindowBase.hpp"
#include "DockingWindowBase.hpp"
#include "TileInfoForm.hpp"

#include "toolkit/SingleChildWindow.hpp"

class TileInfoWindow : public Toolkit::SingleChildWindow, public ContainerWindow<DockingWindowBase>
{
public:
   TileInfoWindow();

   // the window as a child of parent (the frame's docking box, or any window)
   HWND Create(HWND parent, const RECT& rect);

   TileInfoForm& GetForm() { return m_form; }

   static const wchar_t c_className[];

protected:
   HWND GetFillingChild() const override { return m_form.GetHandle(); }
   LRESULT OnCreate(const CREATESTRUCTW& create) override;

private:
   TileInfoForm m_form;
};
