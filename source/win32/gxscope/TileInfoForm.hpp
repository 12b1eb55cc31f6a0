#pragma once
// The tile info form (dialog 101): the title with the tile's coordinates,
// the tile's values with the texture names, the objects lying on it and
// "Beam!", which puts the player in the middle of the tile. It shows the
// tile last announced by the tile map and reads it again on every update.

#include "DebugWindowBase.hpp"
#include "EditListViewCtrl.hpp"

#include "toolkit/Dialog.hpp"

class TileInfoForm : public Toolkit::Dialog, public DebugWindowBase
{
public:
   // DebugWindowBase
   void ReceiveNotification(DebugWindowNotification& notification) override;

   int GetTileX() const { return m_x; }
   int GetTileY() const { return m_y; }
   EditListViewCtrl& GetValueList() { return m_values; }
   EditListViewCtrl& GetObjectList() { return m_objects; }

protected:
   bool OnInitDialog() override;
   LRESULT OnCommand(UINT id, UINT code, HWND control) override;
   LRESULT OnNotify(NMHDR& header) override;

private:
   void UpdateTile();
   void UpdateValues();
   void UpdateObjects();
   void Beam();
   void OnObjectChanged(const NMLISTVIEW& change);

   EditListViewCtrl m_values;
   EditListViewCtrl m_objects;
   int m_x = -1;
   int m_y = -1;
};
