#include "TileMapRenderer.hpp"

#include <algorithm>

namespace
{
   enum TileShape
   {
      tileSolid = 0,
      tileOpen = 1,
      tileDiagonalSe = 2,
      tileDiagonalSw = 3,
      tileDiagonalNw = 4,
      tileDiagonalNe = 5,
   };

   struct Point
   {
      int x;
      int y;
   };

   // fills [left, right) x [top, bottom), clipped to the target
   void FillRect(const TilePixelTarget& target, int left, int top, int right, int bottom, TilePixel colour)
   {
      left = std::max(left, 0);
      top = std::max(top, 0);
      right = std::min(right, target.width);
      bottom = std::min(bottom, target.height);
      if (left >= right)
         return;
      for (int y = top; y < bottom; ++y)
      {
         TilePixel* row = target.bits + static_cast<std::ptrdiff_t>(y) * target.stride;
         std::fill(row + left, row + right, colour);
      }
   }

   // The edge function of a -> b at a point, doubled so that pixel centres
   // stay integral; positive on the inner side of a triangle wound as below.
   long long EdgeValue(Point a, Point b, long long px2, long long py2)
   {
      return static_cast<long long>(b.x - a.x) * (py2 - 2LL * a.y) - static_cast<long long>(b.y - a.y) * (px2 - 2LL * a.x);
   }

   // a top edge runs right along the top, a left edge runs upwards
   bool IsTopLeftEdge(Point a, Point b)
   {
      return (a.y == b.y && b.x > a.x) || b.y < a.y;
   }

   // Fills the pixels whose centres lie inside the triangle. A centre exactly
   // on an edge counts only for a top or left edge, so the two halves of a
   // square split along a diagonal share no pixel and leave none out.
   void FillTriangle(const TilePixelTarget& target, Point p0, Point p1, Point p2, TilePixel colour)
   {
      long long area = EdgeValue(p0, p1, 2LL * p2.x, 2LL * p2.y);
      if (area == 0)
         return;
      if (area < 0)
         std::swap(p1, p2);

      const Point corners[3] = { p0, p1, p2 };
      bool topLeft[3];
      for (int e = 0; e < 3; ++e)
         topLeft[e] = IsTopLeftEdge(corners[e], corners[(e + 1) % 3]);

      int left = std::max(std::min({ p0.x, p1.x, p2.x }), 0);
      int right = std::min(std::max({ p0.x, p1.x, p2.x }), target.width);
      int top = std::max(std::min({ p0.y, p1.y, p2.y }), 0);
      int bottom = std::min(std::max({ p0.y, p1.y, p2.y }), target.height);
      for (int y = top; y < bottom; ++y)
      {
         TilePixel* row = target.bits + static_cast<std::ptrdiff_t>(y) * target.stride;
         for (int x = left; x < right; ++x)
         {
            bool inside = true;
            for (int e = 0; e < 3 && inside; ++e)
            {
               long long value = EdgeValue(corners[e], corners[(e + 1) % 3], 2LL * x + 1, 2LL * y + 1);
               inside = value > 0 || (value == 0 && topLeft[e]);
            }
            if (inside)
               row[x] = colour;
         }
      }
   }

   void PaintTile(const TilePixelTarget& target, const TileRecord& record, int cx, int cy, int width, int height)
   {
      TilePixel colour = GetTileColour(record);
      const int l = cx;
      const int r = cx + width;
      const int t = cy;
      const int b = cy + height;

      switch (record[tileInfoType])
      {
      case tileDiagonalSe:
         FillRect(target, l, t, r, b, c_tileRock);
         FillTriangle(target, { l, b }, { r, b }, { r, t }, colour);
         break;
      case tileDiagonalSw:
         FillRect(target, l, t, r, b, c_tileRock);
         FillTriangle(target, { l, b }, { r, b }, { l, t }, colour);
         break;
      case tileDiagonalNw:
         FillRect(target, l, t, r, b, c_tileRock);
         FillTriangle(target, { l, b }, { r, t }, { l, t }, colour);
         break;
      case tileDiagonalNe:
         FillRect(target, l, t, r, b, c_tileRock);
         FillTriangle(target, { r, b }, { r, t }, { l, t }, colour);
         break;
      default:
         FillRect(target, l, t, r, b, colour);
         break;
      }

      if (record[tileInfoFirstObject] == 0)
         return;

      // three markers; at small sizes they reach into the next tiles, which
      // are painted later and cover them again
      const int side = std::max(2, 3 * height / 10);
      const Point markers[3] = {
         { cx + 2 * width / 10, cy + 2 * height / 10 },
         { cx + 7 * width / 10, cy + 3 * height / 10 },
         { cx + 4 * width / 10, cy + 6 * height / 10 },
      };
      for (const Point& marker : markers)
         FillRect(target, marker.x, marker.y, marker.x + side, marker.y + side, c_tileObjectMarker);
   }

   // four bars inside the square; 0 pixels thick below a tile size of 7
   void PaintSelection(const TilePixelTarget& target, int cx, int cy, int width, int height)
   {
      const int barHeight = 15 * height / 100;
      const int barWidth = 15 * width / 100;
      FillRect(target, cx, cy, cx + width, cy + barHeight, c_tileSelection);
      FillRect(target, cx, cy + height - barHeight, cx + width, cy + height, c_tileSelection);
      FillRect(target, cx, cy, cx + barWidth, cy + height, c_tileSelection);
      FillRect(target, cx + width - barWidth, cy, cx + width, cy + height, c_tileSelection);
   }
}

TilePixel GetTileColour(const TileRecord& record)
{
   if (record[tileInfoType] == 0)
      return c_tileRock;

   switch (record[tileInfoFloorTexture])
   {
   case 264:
   case 272:
   case 273:
   case 288:
   case 289:
   case 290:
      return c_tileWater;
   case 279:
   case 280:
   case 281:
      return c_tileLava;
   default:
      return c_tileFloor;
   }
}

void RenderTileMap(const TileMapModel& model, const TilePixelTarget& target)
{
   if (target.bits == nullptr || target.width <= 0 || target.height <= 0)
      return;

   const int width = model.GetTileWidth();
   const int height = model.GetTileHeight();
   FillRect(target, 0, 0, c_tileMapSide * width, c_tileMapSide * height, c_tileBackground);

   // from the top screen row down, so that markers reaching into the tiles
   // right and below are covered by them as on the screen
   for (int y = c_tileMapSide - 1; y >= 0; --y)
   {
      const int cy = (c_tileMapSide - 1 - y) * height;
      for (int x = 0; x < c_tileMapSide; ++x)
         PaintTile(target, model.GetTile(x, y), x * width, cy, width, height);
   }

   if (model.HasSelection())
      PaintSelection(target, model.GetSelectedX() * width, (c_tileMapSide - 1 - model.GetSelectedY()) * height, width,
         height);
}

TileMapImage RenderTileMap(const TileMapModel& model)
{
   TileMapImage image;
   image.width = c_tileMapSide * model.GetTileWidth();
   image.height = c_tileMapSide * model.GetTileHeight();
   image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
   RenderTileMap(model, TilePixelTarget{ image.pixels.data(), image.width, image.height, image.width });
   return image;
}
