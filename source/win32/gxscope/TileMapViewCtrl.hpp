#pragma once
// The tile map of the working level: 64 x 64 coloured tiles read from the
// host in one locked pass, painted from an off-screen picture of the whole
// map, zoomed from 2 to 16 pixels per tile. A click picks a tile and
// announces it to the other debug windows.

#include "DebugWindowBase.hpp"
#include "TileMapModel.hpp"
#include "TileMapRenderer.hpp"

#include "toolkit/Gdi.hpp"
#include "toolkit/ScrollWindow.hpp"

class TileMapViewCtrl : public Toolkit::ScrollWindow, public DebugWindowBase
{
public:
   TileMapViewCtrl() = default;
   ~TileMapViewCtrl() override;

   HWND Create(HWND parent, const RECT& rect);

   // zoom commands; each resets the scroll sizes, also at the size limits
   void ZoomIn();
   void ZoomOut();

   // DebugWindowBase
   void ReceiveNotification(DebugWindowNotification& notification) override;

   const TileMapModel& GetModel() const { return m_model; }
   // the top-left pixel of a tile in window coordinates
   POINT GetTileOrigin(int x, int y) const;

   static const wchar_t c_className[];

protected:
   void DoPaint(HDC dc, const RECT& visible) override;
   LRESULT OnLButtonDown(POINT point, UINT keys) override;
   LRESULT OnCommand(UINT id, UINT code, HWND control) override;

private:
   void Reload();
   void ResetScrollSizes();
   void RepaintNow();
   void SelectTileAt(int x, int y);
   // the off-screen picture for the current tile size, rendered when stale;
   // false when it cannot be made
   bool PreparePicture();
   void ReleasePicture();

   TileMapModel m_model;
   // 32-bit top-down DIB section of the whole map
   Toolkit::Bitmap m_picture;
   TilePixel* m_pictureBits = nullptr;
   SIZE m_pictureSize = {};
   bool m_pictureStale = true;
};
