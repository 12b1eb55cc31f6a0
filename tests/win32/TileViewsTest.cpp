// The tile map document and the tile info window in the frame, over the
// simulated game: loading and painting the working level, picking a tile,
// the tile's values and objects, "Beam!", zoom, level changes and closing.
#include "FrameFixture.hpp"
#include "Resource.hpp"
#include "SimHost.hpp"
#include "TileMapRenderer.hpp"
#include "WindowDriver.hpp"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>

namespace
{
   // the picked tile of most cases: near the top of the map, so that it is
   // on screen without scrolling
   const int c_tileX = 10;
   const int c_tileY = 60;
   const unsigned int c_firstObject = 1020;
   const unsigned int c_secondObject = 1021;

   COLORREF ToColorRef(TilePixel pixel)
   {
      return RGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
   }

   LVITEMW ItemOf(HWND list, int row)
   {
      LVITEMW item = {};
      item.mask = LVIF_PARAM | LVIF_IMAGE;
      item.iItem = row;
      ::SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      return item;
   }

   int RowCount(HWND list)
   {
      return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
   }

   class TileViewsTest : public FrameFixture
   {
   protected:
      TileViewsTest()
         : FrameFixture(SimHostConfig{}, { 1200, 900 })
      {
      }

      void BeforeStart() override { BuildTestTiles(m_host.GetGame()); }

      // a row of known tiles at y 60 on the first level, the texture names
      // and object names they show
      static void BuildTestTiles(SimGame& game)
      {
         SimLevel& level = game.levels[0];
         auto tile = [&](int x, int y) -> SimTile& { return level.tiles[x + 64 * y]; };
         // water floor with two objects
         tile(c_tileX, c_tileY).info = { 1, 7, 32, 0, 5, 264, 260, c_firstObject };
         // rock with a water floor texture: black all the same
         tile(c_tileX + 1, c_tileY).info = { 0, 0, 32, 0, 5, 264, 260, 0 };
         // a diagonal tile open to the lower right, lava floor
         tile(c_tileX + 2, c_tileY).info = { 2, 3, 32, 0, 5, 279, 260, 0 };
         // plain floor without objects
         tile(c_tileX + 3, c_tileY).info = { 1, 4, 32, 0, 5, 300, 260, 0 };

         level.objects[c_firstObject].used = true;
         level.objects[c_firstObject].members = { 0x10, c_secondObject };
         level.objects[c_secondObject].used = true;
         level.objects[c_secondObject].members = { 0x20, 0 };

         std::vector<std::string>& textures = game.stringBlocks[10];
         if (textures.size() < 510)
            textures.resize(510, "texture");
         textures[5] = "mossy wall";
         textures[466] = "flagstones";
         textures[502] = "deep water";
         textures[506] = "dark ceiling";
         std::vector<std::string>& names = game.stringBlocks[4];
         if (names.size() < 0x40)
            names.resize(0x40, "thing");
         names[0x10] = "a dagger";
         names[0x20] = "a rune";
      }


      TileMapViewCtrl& View() { return m_frame.GetTileMapFrame().GetView(); }
      TileInfoForm& Form() { return m_frame.GetTileInfo().GetForm(); }

      void OpenTileMap()
      {
         m_frame.OnCommand(ID_VIEW_TILEMAP);
         Pump();
         ASSERT_TRUE(View().IsWindow());
      }

      void OpenTileInfo()
      {
         m_frame.OnCommand(ID_VIEW_TILEINFO);
         Pump();
         ASSERT_TRUE(Form().IsWindow());
      }

      // a left click on a pixel of the tile, in from its top-left corner
      void ClickTile(int x, int y, int inX = 1, int inY = 1)
      {
         POINT origin = View().GetTileOrigin(x, y);
         ::SendMessageW(View().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(origin.x + inX, origin.y + inY));
         ::SendMessageW(View().GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(origin.x + inX, origin.y + inY));
         Pump();
      }

      COLORREF ScreenPixel(int x, int y)
      {
         HDC dc = ::GetDC(View().GetHandle());
         COLORREF colour = ::GetPixel(dc, x, y);
         ::ReleaseDC(View().GetHandle(), dc);
         return colour;
      }

      // the colour on screen at a point inside a tile
      COLORREF TilePixelOnScreen(int x, int y, int inX, int inY)
      {
         POINT origin = View().GetTileOrigin(x, y);
         return ScreenPixel(origin.x + inX, origin.y + inY);
      }

      std::vector<ReceivedNotification> Received(int code)
      {
         std::vector<ReceivedNotification> found;
         std::copy_if(m_watcher.received.begin(), m_watcher.received.end(), std::back_inserter(found),
            [code](const ReceivedNotification& received) { return received.code == code; });
         return found;
      }

      void SetTileSize(int size)
      {
         while (View().GetModel().GetTileWidth() < size)
            m_frame.OnCommand(ID_TILEMAP_ZOOMIN);
         while (View().GetModel().GetTileWidth() > size)
            m_frame.OnCommand(ID_TILEMAP_ZOOMOUT);
         Pump();
      }

   };

   TEST_F(TileViewsTest, OpeningTheMapLoadsAndPaintsTheWorkingLevel)
   {
      OpenTileMap();
      const TileMapModel& map = View().GetModel();
      const SimLevel& level = m_host.GetGame().levels[0];
      for (int y = 0; y < c_tileMapSide; ++y)
      {
         for (int x = 0; x < c_tileMapSide; ++x)
         {
            const TileRecord& record = map.GetTile(x, y);
            ASSERT_TRUE(std::equal(record.begin(), record.end(), level.tiles[x + 64 * y].info.begin()))
               << x << "," << y;
         }
      }
      EXPECT_EQ(map.GetTileWidth(), 8);
      EXPECT_FALSE(map.HasSelection());
      // one locked pass of 32768 reads
      EXPECT_EQ(m_host.CountCalls("GetTileInfoValue"), 32768u);

      // on screen: water with the orange object markers, black rock in
      // spite of its water texture, the diagonal's black and lava halves
      EXPECT_EQ(TilePixelOnScreen(c_tileX, c_tileY, 0, 0), ToColorRef(c_tileWater));
      EXPECT_EQ(TilePixelOnScreen(c_tileX, c_tileY, 1, 1), ToColorRef(c_tileObjectMarker));
      EXPECT_EQ(TilePixelOnScreen(c_tileX + 1, c_tileY, 4, 4), ToColorRef(c_tileRock));
      EXPECT_EQ(TilePixelOnScreen(c_tileX + 2, c_tileY, 1, 1), ToColorRef(c_tileRock));
      EXPECT_EQ(TilePixelOnScreen(c_tileX + 2, c_tileY, 6, 6), ToColorRef(c_tileLava));
      EXPECT_EQ(TilePixelOnScreen(c_tileX + 3, c_tileY, 4, 4), ToColorRef(c_tileFloor));
   }

   TEST_F(TileViewsTest, AClickPicksTheTileAndTheTileInfoWindowShowsIt)
   {
      OpenTileMap();
      OpenTileInfo();
      // nothing picked yet
      EXPECT_EQ(GetWindowTextOf(Form().GetItem(IDC_TILEINFO_TITLE)), L"Info");
      EXPECT_EQ(RowCount(Form().GetValueList().GetHandle()), 0);
      m_watcher.received.clear();

      ClickTile(c_tileX, c_tileY, 4, 7);
      EXPECT_TRUE(View().GetModel().HasSelection());
      EXPECT_EQ(View().GetModel().GetSelectedX(), c_tileX);
      EXPECT_EQ(View().GetModel().GetSelectedY(), c_tileY);
      EXPECT_EQ(Received(notifySelectedTile),
         (std::vector<ReceivedNotification>{ { notifySelectedTile, 10u, 60u, false } }));
      // the red frame, one pixel thick at tile size 8, around the markers
      EXPECT_EQ(TilePixelOnScreen(c_tileX, c_tileY, 0, 0), ToColorRef(c_tileSelection));
      EXPECT_EQ(TilePixelOnScreen(c_tileX, c_tileY, 7, 4), ToColorRef(c_tileSelection));
      EXPECT_EQ(TilePixelOnScreen(c_tileX, c_tileY, 1, 1), ToColorRef(c_tileObjectMarker));

      EXPECT_EQ(GetWindowTextOf(Form().GetItem(IDC_TILEINFO_TITLE)), L"x: 0a y: 3c");
      HWND values = Form().GetValueList().GetHandle();
      ASSERT_EQ(RowCount(values), 7);
      const wchar_t* const expected[7][2] = {
         { L"Type", L"1 (0001)" },
         { L"Floor", L"7 (0007)" },
         { L"Ceiling", L"32 (0020)" },
         { L"Slope", L"0 (0000)" },
         { L"Wall Tex", L"5 (0005) mossy wall" },
         { L"Floor Tex", L"264 (0108) deep water" },
         { L"Ceil Tex", L"260 (0104) dark ceiling" },
      };
      for (int row = 0; row < 7; ++row)
      {
         EXPECT_EQ(GetListCellText(values, row, 0), expected[row][0]);
         EXPECT_EQ(GetListCellText(values, row, 1), expected[row][1]);
      }

      // the object chain with names, pictures and positions
      HWND objects = Form().GetObjectList().GetHandle();
      ASSERT_EQ(RowCount(objects), 2);
      EXPECT_EQ(GetListCellText(objects, 0, 0), L"a dagger");
      EXPECT_EQ(GetListCellText(objects, 1, 0), L"a rune");
      EXPECT_EQ(ItemOf(objects, 0).lParam, static_cast<LPARAM>(c_firstObject));
      EXPECT_EQ(ItemOf(objects, 1).lParam, static_cast<LPARAM>(c_secondObject));
      EXPECT_EQ(ItemOf(objects, 0).iImage, 0x10);
      EXPECT_EQ(ItemOf(objects, 1).iImage, 0x20);

      // a tile without objects empties the object list
      ClickTile(c_tileX + 3, c_tileY);
      EXPECT_EQ(GetWindowTextOf(Form().GetItem(IDC_TILEINFO_TITLE)), L"x: 0d y: 3c");
      EXPECT_EQ(RowCount(objects), 0);
      EXPECT_EQ(GetListCellText(values, 5, 1), L"300 (012c) flagstones");
   }

   TEST_F(TileViewsTest, ClicksCountTheScrollOffsetAndIgnoreEverythingOffTheMap)
   {
      OpenTileMap();
      SetTileSize(16);
      View().ScrollTo(POINT{ 100, 200 });
      ASSERT_EQ(View().GetScrollOffset().x, 100);
      ASSERT_EQ(View().GetScrollOffset().y, 200);
      m_watcher.received.clear();

      // map pixel (105, 205): column 6, screen row 12, map y 51
      ::SendMessageW(View().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      Pump();
      EXPECT_EQ(Received(notifySelectedTile), (std::vector<ReceivedNotification>{ { notifySelectedTile, 6u, 51u, false } }));

      // at tile size 2 the map is 128 pixels wide: a click right of it changes nothing
      SetTileSize(2);
      m_watcher.received.clear();
      ::SendMessageW(View().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 10));
      ::SendMessageW(View().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 300));
      Pump();
      EXPECT_TRUE(Received(notifySelectedTile).empty());
      EXPECT_EQ(View().GetModel().GetSelectedX(), 6);
      EXPECT_EQ(View().GetModel().GetSelectedY(), 51);

      // the top screen row is map row 63, the bottom one map row 0
      ::SendMessageW(View().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
      EXPECT_EQ(View().GetModel().GetSelectedY(), 63);
      ::SendMessageW(View().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(127, 127));
      EXPECT_EQ(View().GetModel().GetSelectedX(), 63);
      EXPECT_EQ(View().GetModel().GetSelectedY(), 0);
   }

   TEST_F(TileViewsTest, TheMapScrollsByPagesLinesWheelAndKeys)
   {
      OpenTileMap();
      SetTileSize(16);
      HWND view = View().GetHandle();
      RECT client = {};
      ::GetClientRect(view, &client);
      ASSERT_LT(client.bottom, 1024) << "the map must be taller than the window";
      auto offsetY = [&] { return View().GetScrollOffset().y; };
      const int maxY = 1024 - client.bottom;
      ASSERT_GT(maxY, 128);

      // a line is 4 tiles; one notch of the wheel towards the user is one
      // line down; the bar follows
      ::SendMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
      EXPECT_EQ(offsetY(), 64);
      ::SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
      EXPECT_EQ(offsetY(), 128);
      EXPECT_EQ(::GetScrollPos(view, SB_VERT), 128);
      ::SendMessageW(view, WM_KEYDOWN, VK_UP, 0);
      EXPECT_EQ(offsetY(), 64);
      // a page is 16 tiles, as far as the map goes
      ::SendMessageW(view, WM_KEYDOWN, VK_NEXT, 0);
      EXPECT_EQ(offsetY(), std::min(64 + 256, maxY));

      // the ends: the map's last row at the window's bottom edge, then back
      ::SendMessageW(view, WM_KEYDOWN, VK_END, 0);
      EXPECT_EQ(offsetY(), maxY);
      ::SendMessageW(view, WM_KEYDOWN, VK_NEXT, 0);
      EXPECT_EQ(offsetY(), maxY);
      ::SendMessageW(view, WM_KEYDOWN, VK_HOME, 0);
      EXPECT_EQ(offsetY(), 0);
      EXPECT_EQ(View().GetScrollOffset().x, 0);
      ::SendMessageW(view, WM_KEYDOWN, VK_UP, 0);
      EXPECT_EQ(offsetY(), 0);
   }

   TEST_F(TileViewsTest, BeamPutsThePlayerInTheMiddleOfTheTileOnTheWorkingLevel)
   {
      // the working level is the third; its tile (10, 60) has its own height
      SimGame& game = m_host.GetGame();
      {
         SimHostLock lock(m_host);
         game.levels[2].tiles[c_tileX + 64 * c_tileY].info = { 1, 11, 32, 0, 5, 300, 260, 0 };
      }
      m_frame.GetDebugClient().SetWorkingLevel(2);
      OpenTileMap();
      OpenTileInfo();
      ClickTile(c_tileX, c_tileY);
      ASSERT_EQ(GetWindowTextOf(Form().GetItem(IDC_TILEINFO_TITLE)), L"x: 0a y: 3c");
      EXPECT_EQ(GetListCellText(Form().GetValueList().GetHandle(), 1, 1), L"11 (000b)");

      ::SendMessageW(Form().GetItem(IDC_TILEINFO_BEAM), BM_CLICK, 0, 0);
      Pump();
      SimHostLock lock(m_host);
      EXPECT_EQ(game.attributes[4], 2u);
      EXPECT_DOUBLE_EQ(game.position[0], 10.5);
      EXPECT_DOUBLE_EQ(game.position[1], 60.5);
      EXPECT_DOUBLE_EQ(game.position[2], 11.0);
   }

   TEST_F(TileViewsTest, ALevelChosenInTheProjectWindowClearsTheSelectionAndLoadsThatLevel)
   {
      OpenTileMap();
      ClickTile(c_tileX, c_tileY);
      ASSERT_TRUE(View().GetModel().HasSelection());
      // an update keeps the selection
      DebugWindowNotification update;
      update.code = notifyUpdateData;
      m_frame.SendNotification(update);
      EXPECT_TRUE(View().GetModel().HasSelection());

      // the project window is shown from the start
      ASSERT_TRUE(m_frame.IsDockingWindowShown(ID_VIEW_PROJECT));
      ProjectInfoWindow& project = m_frame.GetProjectInfo();
      HTREEITEM item = TreeView_GetChild(project.GetTree(), project.GetLevelListItem());
      item = TreeView_GetNextSibling(project.GetTree(), item);
      item = TreeView_GetNextSibling(project.GetTree(), item);
      TreeView_SelectItem(project.GetTree(), item);
      Pump();

      ASSERT_EQ(m_frame.GetDebugClient().GetWorkingLevel(), 2u);
      EXPECT_FALSE(View().GetModel().HasSelection());
      const SimLevel& level = m_host.GetGame().levels[2];
      // the tiles read differ between the two levels, so only a reload of
      // the third level shows its values
      const SimLevel& first = m_host.GetGame().levels[0];
      ASSERT_NE(first.tiles[30 + 64 * 40].info[5], level.tiles[30 + 64 * 40].info[5]);
      ASSERT_NE(first.tiles[c_tileX + 64 * c_tileY].info[1], level.tiles[c_tileX + 64 * c_tileY].info[1]);
      EXPECT_EQ(View().GetModel().GetTile(c_tileX, c_tileY)[tileInfoFloorHeight],
         level.tiles[c_tileX + 64 * c_tileY].info[1]);
      EXPECT_EQ(View().GetModel().GetTile(30, 40)[tileInfoFloorTexture], level.tiles[30 + 64 * 40].info[5]);
      // no red frame left on the tile
      EXPECT_NE(TilePixelOnScreen(c_tileX, c_tileY, 0, 0), ToColorRef(c_tileSelection));
   }

   TEST_F(TileViewsTest, ZoomStepsResetTheScrollPositionAndStopAtTheirLimits)
   {
      OpenTileMap();
      SetTileSize(12);
      View().ScrollTo(POINT{ 64, 96 });
      ASSERT_NE(View().GetScrollOffset().y, 0);

      m_frame.OnCommand(ID_TILEMAP_ZOOMIN);
      EXPECT_EQ(View().GetModel().GetTileWidth(), 13);
      EXPECT_EQ(View().GetScrollOffset().x, 0);
      EXPECT_EQ(View().GetScrollOffset().y, 0);
      EXPECT_EQ(View().GetTotalSize().cx, 64 * 13);
      EXPECT_EQ(View().GetTotalSize().cy, 64 * 13);

      SetTileSize(16);
      View().ScrollTo(POINT{ 32, 32 });
      m_frame.OnCommand(ID_TILEMAP_ZOOMIN);
      EXPECT_EQ(View().GetModel().GetTileWidth(), 16);
      EXPECT_EQ(View().GetScrollOffset().y, 0);

      SetTileSize(2);
      m_frame.OnCommand(ID_TILEMAP_ZOOMOUT);
      EXPECT_EQ(View().GetModel().GetTileWidth(), 2);
      EXPECT_EQ(View().GetModel().GetTileHeight(), 2);

      // the "+" and "-" keys reach the map through the frame's accelerators
      ::SetFocus(View().GetHandle());
      ::PostMessageW(View().GetHandle(), WM_CHAR, L'+', 0);
      Pump();
      EXPECT_EQ(View().GetModel().GetTileWidth(), 3);
      ::PostMessageW(View().GetHandle(), WM_CHAR, L'-', 0);
      Pump();
      EXPECT_EQ(View().GetModel().GetTileWidth(), 2);
   }

   // "+" and "-" are the map's keys only while the focus is in it: typed in a
   // docked window's field they stay characters, also with the map the
   // active document
   TEST_F(TileViewsTest, PlusAndMinusZoomOnlyWithTheFocusInTheMap)
   {
      OpenTileMap();
      OpenTileInfo();
      SetTileSize(8);

      HWND field = Form().GetItem(IDC_TILEINFO_TITLE);
      ASSERT_NE(field, nullptr);
      ::SetFocus(field);
      TypeFrameText(m_frame, L"-+-");
      EXPECT_EQ(View().GetModel().GetTileWidth(), 8);
      EXPECT_EQ(::GetFocus(), field);

      ::SetFocus(View().GetHandle());
      TypeFrameText(m_frame, L"-");
      EXPECT_EQ(View().GetModel().GetTileWidth(), 7);
      TypeFrameText(m_frame, L"++");
      EXPECT_EQ(View().GetModel().GetTileWidth(), 9);
   }

   // Tab and Shift+Tab move between the docked form's controls, through the
   // frame's loop, and leave the rest of the frame alone
   TEST_F(TileViewsTest, TabMovesBetweenTheTileInfoControls)
   {
      OpenTileMap();
      OpenTileInfo();
      HWND title = Form().GetItem(IDC_TILEINFO_TITLE);
      HWND beam = Form().GetItem(IDC_TILEINFO_BEAM);
      HWND values = Form().GetItem(IDC_TILEINFO_VALUES);
      HWND objects = Form().GetItem(IDC_TILEINFO_OBJECTS);
      ASSERT_NE(title, nullptr);
      ::SetFocus(title);

      PressFrameKey(m_frame, VK_TAB);
      EXPECT_EQ(::GetFocus(), beam);
      PressFrameKey(m_frame, VK_TAB);
      EXPECT_EQ(::GetFocus(), values);
      PressFrameKey(m_frame, VK_TAB);
      EXPECT_EQ(::GetFocus(), objects);
      PressFrameKey(m_frame, VK_TAB, false, true);
      EXPECT_EQ(::GetFocus(), values);
      PressFrameKey(m_frame, VK_TAB, false, true);
      PressFrameKey(m_frame, VK_TAB, false, true);
      EXPECT_EQ(::GetFocus(), title);
      // the map keeps its own keys: Tab there moves nothing of the form
      ::SetFocus(View().GetHandle());
      PressFrameKey(m_frame, VK_TAB);
      EXPECT_EQ(::GetFocus(), View().GetHandle());
   }

   TEST_F(TileViewsTest, ClosingTheDocumentByItsCloseButtonTellsTheFrameAndKeepsTheZoom)
   {
      OpenTileMap();
      SetTileSize(10);
      TileMapViewChildFrame& document = m_frame.GetTileMapFrame();
      ::SendMessageW(document.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
      Pump();
      EXPECT_FALSE(document.IsWindow());
      EXPECT_FALSE(m_frame.GetCommandStrip().IsChecked(ID_VIEW_TILEMAP));
      const auto& windows = m_frame.GetDebugWindows();
      EXPECT_EQ(std::find(windows.begin(), windows.end(), &document), windows.end());
      EXPECT_EQ(std::find(windows.begin(), windows.end(), &View()), windows.end());

      // opened again: the same zoom, a fresh load, registered once
      m_host.ClearCalls();
      m_frame.OnCommand(ID_VIEW_TILEMAP);
      Pump();
      ASSERT_TRUE(View().IsWindow());
      EXPECT_TRUE(m_frame.GetCommandStrip().IsChecked(ID_VIEW_TILEMAP));
      EXPECT_EQ(View().GetModel().GetTileWidth(), 10);
      EXPECT_EQ(m_host.CountCalls("GetTileInfoValue"), 32768u);
      EXPECT_EQ(std::count(windows.begin(), windows.end(), &View()), 1);
   }

   TEST_F(TileViewsTest, AFocusedObjectRowAnnouncesTheObjectToTheObjectList)
   {
      OpenTileMap();
      OpenTileInfo();
      m_frame.OnCommand(ID_VIEW_OBJECTLIST);
      Pump();
      ClickTile(c_tileX, c_tileY);
      HWND objects = Form().GetObjectList().GetHandle();
      ASSERT_EQ(RowCount(objects), 2);
      m_watcher.received.clear();

      // a click on the first row focuses it
      RECT row = {};
      row.left = LVIR_LABEL;
      ::SendMessageW(objects, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
      LPARAM point = MAKELPARAM(row.left + 2, (row.top + row.bottom) / 2);
      ::SendMessageW(objects, WM_LBUTTONDOWN, MK_LBUTTON, point);
      ::SendMessageW(objects, WM_LBUTTONUP, 0, point);
      Pump();
      EXPECT_EQ(Received(notifySelectedObject),
         (std::vector<ReceivedNotification>{ { notifySelectedObject, c_firstObject, 0u, false } }));

      // the object list shows the announced object
      HWND objectList = m_frame.GetObjectListWindow().GetList().GetHandle();
      EXPECT_EQ(static_cast<unsigned int>(::SendMessageW(objectList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)),
         c_firstObject);

      // the keyboard moves the focus to the next row: announced as well
      m_watcher.received.clear();
      ::SetFocus(objects);
      ::SendMessageW(objects, WM_KEYDOWN, VK_DOWN, 0);
      ::SendMessageW(objects, WM_KEYUP, VK_DOWN, 0);
      Pump();
      EXPECT_EQ(Received(notifySelectedObject),
         (std::vector<ReceivedNotification>{ { notifySelectedObject, c_secondObject, 0u, false } }));
   }

   TEST_F(TileViewsTest, PicturesOfTheMapAtTwoZoomLevelsWithASelection)
   {
      OpenTileMap();
      OpenTileInfo();
      ClickTile(c_tileX, c_tileY);
      Pump();
      EXPECT_TRUE(SaveWindowPng(m_frame.GetHandle(), L"tilemap-size8.png"));

      SetTileSize(16);
      // the picked tile lies near the top left: in view without scrolling
      ClickTile(c_tileX + 2, c_tileY);
      Pump();
      EXPECT_TRUE(SaveWindowPng(m_frame.GetHandle(), L"tilemap-size16.png"));
   }
}
