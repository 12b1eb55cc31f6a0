#pragma once
// The dock bars on the four edges of a frame (a dock site) and the boxes in
// them. A bar is shown while it holds a box; its boxes share its length, and
// the splitter on its inner edge changes its thickness.

#include "DockLayout.hpp"
#include "DockingBox.hpp"
#include "Window.hpp"

#include <array>
#include <memory>
#include <vector>

namespace Toolkit
{
   class DockSite;

   class DockBar : public Window
   {
   public:
      DockBar(DockSite& site, DockSide side);

      DockSide GetSide() const { return m_side; }
      int GetThickness() const { return m_boxes.empty() ? 0 : m_thickness; }
      void SetThickness(int thickness) { m_thickness = thickness; }
      const std::vector<DockingBox*>& GetBoxes() const { return m_boxes; }

      void Add(DockingBox& box, int thickness);
      void Remove(DockingBox& box);
      void LayoutBoxes();

   protected:
      LRESULT OnSize(UINT type, int width, int height) override;
      LRESULT OnLButtonDown(POINT point, UINT keys) override;
      LRESULT OnMouseMove(POINT point, UINT keys) override;
      LRESULT OnLButtonUp(POINT point, UINT keys) override;
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
      DockSite& m_site;
      DockSide m_side;
      int m_thickness = 0;
      std::vector<DockingBox*> m_boxes;
      bool m_dragging = false;
      POINT m_dragStart = {};
      int m_dragThickness = 0;
   };

   class DockSite
   {
   public:
      DockSite() = default;
      DockSite(const DockSite&) = delete;
      DockSite& operator=(const DockSite&) = delete;

      // creates the four bars as children of the frame
      bool Create(HWND frame);
      void Destroy();
      HWND GetFrame() const { return m_frame; }

      // docks a box (taking it out of any bar first, silently); the bar
      // becomes at least thickness thick
      void Dock(DockingBox& box, DockSide side, int thickness);
      // takes a box out of its bar without a report
      void Remove(DockingBox& box);

      // places the bars inside area and returns what is left for documents
      RECT Layout(const RECT& area);
      // asks the frame to lay itself out again
      void RequestLayout();

      DockBar& GetBar(DockSide side) { return *m_bars[side]; }

   private:
      HWND m_frame = nullptr;
      std::array<std::unique_ptr<DockBar>, c_dockSideCount> m_bars;
   };
}
