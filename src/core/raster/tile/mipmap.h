#pragma once
// Seven successively halved reductions (levels) of a tile plane, for drawing it smaller than its size.
// A chain never changes its source and never rebuilds itself: the owner changes the source and asks for
// a full build or a rebuild under a rectangle. Level 0 is the source itself; level k measures
// max(1, trunc(W / 2^k)) x max(1, trunc(H / 2^k)). Levels of a 1-bit source hold 8-bit coverage.
//
// A chain may keep its first level on demand: a full build then makes level 2 and up from the source
// through a passing first level, tile by tile, and a first-level tile is made only when someone reads
// it. A reader that knows the part it draws asks for that part (`GetLevelPart`) and only its tiles are
// made and held; `GetLevel` makes the rest whole. The partial builds keep the tiles that are made
// current and make the part of the others that the levels above need, and forget it. The pixels are
// the same either way, and a chain that nobody views at half size spares their bytes. The tiles read
// since the last full build are the ones someone is looking at: the next full build makes them again
// at once, from the same pass over the source, and leaves the others to wait for a reader.
// The levels above the second wait the same way, whole: they are made from the second when one of them
// is first read, and a full build makes them again only when they were read since the one before.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// The level to draw at display scale `scale` (display pixels per source pixel): 0 above 0.5, level i
/// for 0.5^(i+1) < scale <= 0.5^i up to 6, and -1 at 1/128 or less (then the outputs are left alone).
/// The caller draws the level scaled by `residual`.
std::int32_t SelectMipmapLevel(double scale, double& levelScale, double& residual);

template <class SourcePlane, class LevelPlane, int Levels>
class CMipmapChain {
  static_assert(Levels >= 1);

 public:
  static constexpr int kLevels = Levels;

  CMipmapChain();
  ~CMipmapChain();
  CMipmapChain(const CMipmapChain&) = delete;
  CMipmapChain& operator=(const CMipmapChain&) = delete;

  /// Stores the source (not owned) and sizes the levels, all empty.
  bool SetSource(SourcePlane* source);
  /// Whether full builds leave the first level to be made when it is asked for (off by default).
  void SetFirstLevelOnDemand(bool onDemand) { firstOnDemand_ = onDemand; }
  /// Whether the first level waits to be made from the source.
  bool IsFirstLevelPending() const { return firstPending_.load(std::memory_order_acquire); }
  /// Whether the levels above the second wait to be made from it.
  bool AreUpperLevelsPending() const { return upperPending_.load(std::memory_order_acquire); }
  SourcePlane* GetSource() const { return source_; }
  /// Level k (1..Levels); 0 gives the source when it has the level type, else null. A pending first
  /// level is made whole first.
  LevelPlane* GetLevel(std::int32_t k) const;
  /// The same for a reader of the level's pixels under `part` (level-k pixels) only: of a pending first
  /// level, only the tiles under `part` are made. Other tiles of the level may still be missing.
  LevelPlane* GetLevelPart(std::int32_t k, const NRECT& part) const;
  /// Level i + 1 for i = 0 .. Levels - 1.
  LevelPlane* GetReducedLevel(std::int32_t i) const { return GetLevel(i + 1); }
  /// Sizes every level from the source, freeing their tiles; nothing without a source.
  bool ResizeLevels();
  /// Rebuilds level k + 1 from level k by walking the tiles of level k; false without a source.
  bool BuildLevel(std::int32_t k);
  /// `BuildLevel` 0 .. Levels - 1 in order.
  bool BuildLevels();
  /// Resizes and rebuilds every level, quadrant by quadrant wherever a level is at least 128 x 128.
  void BuildAll();
  /// A full build (`BuildAll` with `byQuadrants`, else `BuildLevels`) in stages, for a caller that runs
  /// the bulk of many chains' builds side by side, each part as soon as the source tiles it reads are
  /// final. `BeginFullBuild` returns the number of jobs, 0 when the whole build waits for
  /// `EndFullBuild`. Job i reads only the source tiles `FullBuildJobTiles(i)` (in tiles) and may run on
  /// any thread in any order; `EndFullBuild` makes what the jobs leave. Nothing else may use the chain
  /// in between.
  std::int32_t BeginFullBuild(bool byQuadrants);
  NRECT FullBuildJobTiles(std::int32_t job) const;
  void RunFullBuildJob(std::int32_t job);
  void EndFullBuild();
  /// Rebuilds, on every level, the whole tiles under the source rectangle; never frees level tiles.
  void UpdateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Rebuilds exactly the level pixels under the source rectangle; false without a source or when the
  /// rectangle misses it.
  bool BuildPart(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return BuildPartLevels(x, y, w, h, Levels);
  }
  bool BuildPartLevels(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t count);
  /// The largest level at most twice (w, h) on both axes, or -1.
  std::int32_t FindLevelForSize(std::int32_t w, std::int32_t h) const;
  /// Frees every level tile; sizes stay.
  void FreeLevels();
  /// Makes each level an exact copy of the other chain's; the source is not copied.
  void CopyLevelsFrom(const CMipmapChain& other);
  std::int64_t GetLevelBytes() const;
  /// Fills every level tile with a value (a selection filled completely).
  void FillLevels(typename LevelPlane::Value value);

 private:
  template <class S>
  void BuildLevelFrom(const S& from, LevelPlane& to);
  template <class S>
  void BuildLevelByQuadrants(const S& from, LevelPlane& to);
  template <class S>
  void BuildLevelPart(LevelPlane& to, const S& from, std::int32_t x, std::int32_t y, std::int32_t w,
                      std::int32_t h);
  template <class S>
  void UpdateLevelRect(const S& from, LevelPlane& to, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                       std::int32_t y1);
  /// Whether a full build now leaves the first level pending: on demand, and large enough that both
  /// first steps go tile by tile.
  bool DefersFirstLevel() const;
  /// The four first-level tiles under one level-2 tile (kept, or passing through scratch tiles) and
  /// that level-2 tile from its sixteen source tiles, as the generic walk or the tile method
  /// (`pendingGeneric_`) would make them.
  void BuildSecondLevelTile(std::int32_t job);
  /// The levels from `first` up, each from the one below: by the generic walk, or by quadrants wherever
  /// the level below is at least 128 x 128 (line art's first step always).
  void BuildLevelsFrom(std::int32_t first, bool byQuadrants);
  /// The levels from the third up, each from the one below, by the method of the full build.
  void BuildUpperLevels(bool byQuadrants);
  /// Makes the levels above the second when they wait.
  void MakePendingUpperLevels() const;
  /// Level k + 1 from level k (k >= 1) by the method of the full build.
  void BuildNextLevel(std::int32_t k, bool byQuadrants);
  /// Makes every first-level tile that is not made yet.
  void MakePendingFirstLevel() const;
  /// Makes the first-level tiles in columns c0..c1 - 1 and rows r0..r1 - 1 that are not made yet, and
  /// marks them read. Takes the lock.
  void MakeFirstTiles(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) const;
  /// First-level tile (col, row) from its four source tiles, as the full build would make it.
  template <class Plane>
  void ReduceFirstTile(Plane& to, std::int32_t col, std::int32_t row) const;
  /// A first level holding the true pixels under the source rectangle (aligned outward to whole first
  /// level tiles), for the partial builds of level 2 while the first level is pending; the first-level
  /// tiles that are made are then replaced by its tiles.
  void BuildFirstLevelPart(LevelPlane& part, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Sets every first-level tile's state (nothing pending when `made`).
  void SetAllFirstTiles(bool made) const;

  // The state of each first-level tile: made (it holds its pixels) and read since the last full build.
  static constexpr std::uint8_t kTileMade = 1;
  static constexpr std::uint8_t kTileRead = 2;

  SourcePlane* source_ = nullptr;
  std::array<std::unique_ptr<LevelPlane>, Levels> levels_;
  bool firstOnDemand_ = false;
  // Whether the pending first level is that of the generic walk (pixels past its size zero).
  bool pendingGeneric_ = true;
  mutable std::atomic<bool> firstPending_{false};
  // Whether the first level was read whole since the last full build.
  mutable std::atomic<bool> firstRead_{false};
  // Whether the levels above the second wait, were read since the last full build, and are made by
  // quadrants.
  mutable std::atomic<bool> upperPending_{false};
  mutable std::atomic<bool> upperRead_{false};
  bool upperByQuadrants_ = false;
  mutable std::mutex upperMutex_;
  // One state a first-level tile (`kTileMade`, `kTileRead`), and how many are not made.
  mutable std::unique_ptr<std::atomic<std::uint8_t>[]> firstTiles_;
  std::int32_t firstTileCount_ = 0;
  mutable std::int32_t firstUnmade_ = 0;
  // The staged full build under way: its method, the first level its end builds from (2 after jobs),
  // and the columns of the jobs' grid.
  bool stagedByQuadrants_ = false;
  std::int32_t stagedStarts_ = 0;
  std::int32_t stagedColumns_ = 1;
  mutable std::mutex firstMutex_;
};

/// A chain whose levels have the source's depth.
template <class Plane, int Levels>
class CMipmapTile : public CMipmapChain<Plane, Plane, Levels> {
  using Chain = CMipmapChain<Plane, Plane, Levels>;

 public:
  /// Frees every level tile; sizes stay.
  void FreeLevelTiles() { Chain::FreeLevels(); }

 private:
  using Chain::FreeLevels;
};
/// A chain with levels of another depth (8-bit coverage levels of a 1-bit plane).
template <class SourcePlane, class LevelPlane, int Levels>
class CMipmapTile2 : public CMipmapChain<SourcePlane, LevelPlane, Levels> {
  using Chain = CMipmapChain<SourcePlane, LevelPlane, Levels>;

 public:
  /// Level 1 from the source bits, then each further level from the one before; false without a source.
  bool BuildAllLevels() { return Chain::BuildLevels(); }

 private:
  using Chain::BuildLevels;
};
/// The chain of a texture laid out repeatedly; the repetition belongs to whoever reads the levels.
template <class Plane, int Levels>
class CMipmapTileLoop : public CMipmapChain<Plane, Plane, Levels> {};

using CMangaMipmap32 = CMipmapTile<CImageTile32, 7>;
using CMangaMipmap8 = CMipmapTile<CImageTile8, 7>;
using CMangaMipmap1 = CMipmapTile2<CImageTile1, CImageTile8, 7>;
using CMangaMipmapLoop32 = CMipmapTileLoop<CImageTile32, 7>;
using CMangaMipmapLoop8 = CMipmapTileLoop<CImageTile8, 7>;

extern template class CMipmapChain<CImageTile32, CImageTile32, 7>;
extern template class CMipmapChain<CImageTile8, CImageTile8, 7>;
extern template class CMipmapChain<CImageTile1, CImageTile8, 7>;

}  // namespace zenk
