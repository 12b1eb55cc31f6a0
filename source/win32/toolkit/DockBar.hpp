#pragma once
// The dock bars on the four edges of a frame (a dock site) and the boxes in
// them. A bar is shown while it holds a box; its boxes share its length by
// their shares, the splitter on its inner edge changes its thickness and the
// gap between two boxes moves their boundary. While a box is dragged the
// site shows where it would dock.

#include "DockDrop.hpp"
#include "DockHint.hpp"
#include "DockLayout.hpp"
#include "DockingBox.hpp"
#include "PixelRectConversion.hpp"
#include "Window.hpp"

#include <array>
#include <limits>
#include <memory>
#include <optional>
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

      // the boxes' shares of the bar's length, in box order; a list of the
      // wrong length or with a share below 1 is ignored
      std::vector<int> GetShares() const { return m_shares; }
      void SetShares(const std::vector<int>& shares);

      // adds the box at index (at the end when past it) with the average share
      void Add(DockingBox& box, int thickness, std::size_t index = std::numeric_limits<std::size_t>::max());
      void Remove(DockingBox& box);
      void LayoutBoxes();

   protected:
      LRESULT OnSize(UINT type, int width, int height) override;
      LRESULT OnLButtonDown(POINT point, UINT keys) override;
      LRESULT OnMouseMove(POINT point, UINT keys) override;
      LRESULT OnLButtonUp(POINT point, UINT keys) override;
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
      enum class Drag
      {
         none,
         thickness, // the splitter on the inner edge
         boundary,  // the gap between two boxes
      };

      // where the boxes go, in client coordinates
      std::vector<PixelRect> GetBoxRects() const;
      // what a press at point would drag
      Drag HitTest(POINT point, int& boundary) const;

      DockSite& m_site;
      DockSide m_side;
      int m_thickness = 0;
      std::vector<DockingBox*> m_boxes;
      std::vector<int> m_shares;
      Drag m_drag = Drag::none;
      POINT m_dragStart = {};
      int m_dragThickness = 0;
      int m_dragBoundary = -1;
      std::vector<int> m_dragLengths;
   };

   // a place a dragged box would dock: the side, the thickness it asks for
   // and the screen rectangle it would get
   struct DockTarget
   {
      DockSide side;
      int thickness;
      RECT rect;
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

      // docks a box (taking it out of any bar first, silently) at index in
      // the bar, at the end by default; the bar becomes at least thickness
      // thick
      void Dock(DockingBox& box, DockSide side, int thickness,
         std::size_t index = std::numeric_limits<std::size_t>::max());
      // takes a box out of its bar without a report
      void Remove(DockingBox& box);

      // places the bars inside area and returns what is left for documents
      RECT Layout(const RECT& area);
      // asks the frame to lay itself out again
      void RequestLayout();

      // where a box of that window size dropped at a screen point would dock
      std::optional<DockTarget> FindDockTarget(POINT screenPoint, SIZE boxSize) const;
      // shows the hint at the target's rectangle, or hides it without one
      void ShowDockHint(const std::optional<DockTarget>& target);
      HWND GetDockHint() const { return m_hint.GetHandle(); }

      DockBar& GetBar(DockSide side) { return *m_bars[side]; }

   private:
      // each bar's thickness, 0 for a bar without boxes
      std::array<int, c_dockSideCount> GetThicknesses() const;

      HWND m_frame = nullptr;
      std::array<std::unique_ptr<DockBar>, c_dockSideCount> m_bars;
      // the area the bars were last laid out in, frame client coordinates
      RECT m_area = {};
      DockHint m_hint;
   };
}
