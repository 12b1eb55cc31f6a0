// Speed of one tile map reload (32768 reads from an in-memory level) plus
// the painting of the whole map, at tile sizes 8 and 16. The host's own
// cost per read is not part of this; the test host measures that.

#include "gxscope/TileMapModel.hpp"
#include "gxscope/TileMapRenderer.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
   // a level with every kind of tile: rock, open floor, the four diagonals,
   // water and lava, and objects on every fifth tile
   class MixedLevel : public ITileInfoSource
   {
   public:
      unsigned int GetTileInfo(unsigned int x, unsigned int y, unsigned int type) override
      {
         unsigned int n = x * 7 + y * 13;
         switch (type)
         {
         case tileInfoType:
            return n % 7;
         case tileInfoFloorTexture:
            return 260 + n % 32;
         case tileInfoFirstObject:
            return n % 5 == 0 ? n + 1 : 0;
         default:
            return n + type;
         }
      }
   };

   void BM_TileMapReloadAndPaint(benchmark::State& state)
   {
      const int size = static_cast<int>(state.range(0));
      TileMapModel model;
      while (model.GetTileWidth() < size && model.ZoomIn())
      {
      }
      while (model.GetTileWidth() > size && model.ZoomOut())
      {
      }
      model.Select(10, 3);

      MixedLevel level;
      std::vector<TilePixel> bits(static_cast<std::size_t>(64 * size) * (64 * size));
      const TilePixelTarget target{ bits.data(), 64 * size, 64 * size, 64 * size };
      for (auto _ : state)
      {
         model.Reload(level);
         RenderTileMap(model, target);
         benchmark::DoNotOptimize(bits.data());
         benchmark::ClobberMemory();
      }
   }
}

BENCHMARK(BM_TileMapReloadAndPaint)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
