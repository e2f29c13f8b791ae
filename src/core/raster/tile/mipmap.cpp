#include "core/raster/tile/mipmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/parallel.h"
#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"

namespace zenk {
namespace {

constexpr std::int32_t kTile = 128;
constexpr std::int32_t kHalf = 64;

// Asks for the 64th part `y` of a tile that is read next, so that its lines arrive while this one is
// reduced: the tiles of a plane lie apart in memory, where the processor's own look-ahead stops.
void PrefetchPart(const void* tile, std::size_t bytes, std::int32_t y) {
  if (tile == nullptr) return;
  const char* p = static_cast<const char*>(tile) + y * (bytes / kHalf);
  for (std::size_t at = 0; at < bytes / kHalf; at += 64) __builtin_prefetch(p + at);
}

// Writes the 64 x 64 reductions of a 128 x 128 source tile (null: zeros) into `out`, whose rows are
// `stride` values apart, while the tile `following` (if any) is fetched. Returns whether any value is
// non-zero.
bool ReduceQuadrant(const CImage32* src, std::uint32_t* out, std::int32_t stride,
                    const CImage32* following = nullptr) {
  if (src == nullptr) {
    for (std::int32_t y = 0; y < kHalf; ++y) std::fill(out + y * stride, out + y * stride + kHalf, 0u);
    return false;
  }
  const std::uint32_t* p = src->GetPixels();
  const std::uint32_t* next = following != nullptr ? following->GetPixels() : nullptr;
  bool any = false;
  for (std::int32_t y = 0; y < kHalf; ++y) {
    std::uint32_t* row = out + y * stride;
    PrefetchPart(next, kTile * kTile * sizeof(std::uint32_t), y);
    ReduceRow32(p + 2 * y * kTile, p + (2 * y + 1) * kTile, row, kHalf);
    any = any || std::any_of(row, row + kHalf, [](std::uint32_t v) { return v != 0; });
  }
  return any;
}

bool ReduceQuadrant(const CImage8* src, std::uint8_t* out, std::int32_t stride,
                    const CImage8* following = nullptr) {
  if (src == nullptr) {
    for (std::int32_t y = 0; y < kHalf; ++y) std::memset(out + y * stride, 0, kHalf);
    return false;
  }
  const std::uint8_t* p = src->GetPixels();
  const std::uint8_t* next = following != nullptr ? following->GetPixels() : nullptr;
  bool any = false;
  for (std::int32_t y = 0; y < kHalf; ++y) {
    std::uint8_t* row = out + y * stride;
    PrefetchPart(next, kTile * kTile, y);
    ReduceRow8(p + 2 * y * kTile, p + (2 * y + 1) * kTile, row, kHalf);
    any = any || std::any_of(row, row + kHalf, [](std::uint8_t v) { return v != 0; });
  }
  return any;
}

// Line art: two source bytes (eight pixels of two rows) give four coverage bytes.
bool ReduceQuadrant(const CImage1* src, std::uint8_t* out, std::int32_t stride, const CImage1* = nullptr) {
  if (src == nullptr) {
    for (std::int32_t y = 0; y < kHalf; ++y) std::memset(out + y * stride, 0, kHalf);
    return false;
  }
  // The coverage of a pixel pair of the top row (bits 0-1) over the pair below it (bits 2-3).
  static constexpr std::uint8_t kCoverage[16] = {0,  64,  64,  128, 64,  128, 128, 192,
                                                 64, 128, 128, 192, 128, 192, 192, 255};
  const std::uint8_t* bits = src->GetData();
  bool any = false;
  for (std::int32_t y = 0; y < kHalf; ++y) {
    const std::uint8_t* top = bits + 2 * y * (kTile / 8);
    const std::uint8_t* bottom = top + kTile / 8;
    std::uint8_t* row = out + y * stride;
    for (std::int32_t b = 0; b < kTile / 8; ++b) {
      const std::uint32_t t = top[b];
      const std::uint32_t u = bottom[b];
      any = any || (t | u) != 0;
      for (std::int32_t k = 0; k < 4; ++k)
        row[4 * b + k] = kCoverage[((t >> (2 * k)) & 3) | (((u >> (2 * k)) & 3) << 2)];
    }
  }
  return any;
}

// The reduction of the one 2x2 block at even (x, y) of a tile, 0 for a block that leaves it.
std::uint32_t ReduceBlock(const CImage32& tile, std::int32_t x, std::int32_t y) {
  return tile.Average2x2Checked(x, y);
}
std::uint8_t ReduceBlock(const CImage8& tile, std::int32_t x, std::int32_t y) {
  return tile.Average2x2Checked(x, y);
}
std::uint8_t ReduceBlock(const CImage1& tile, std::int32_t x, std::int32_t y) {
  return tile.GetCoverage2x2Checked(x, y);
}

// The value a uniform tile reduces its level square to, or false when the tile is not uniform.
bool UniformValue(const CImage32& tile, std::uint32_t& v) {
  return tile.IsUniform(v);
}
bool UniformValue(const CImage8& tile, std::uint8_t& v) {
  return tile.IsUniformValue(v);
}
bool UniformValue(const CImage1& tile, std::uint8_t& v) {
  std::uint8_t bit = 0;
  if (!tile.IsUniformValue(bit)) return false;
  v = bit ? 255 : 0;
  return true;
}

template <class Tile>
auto* TilePixels(Tile* tile) {
  return tile->GetPixels();
}

// The level tile that four feeds (left-top, right-top, left-bottom, right-bottom) make by the generic
// walk: a uniform feed gives its value, a missing one zeros, and pixels past the level's (w, h) in this
// tile are zero. Returns whether any value is not zero. The tile `following` is fetched meanwhile.
template <class Feed, class Value>
bool ReduceFeeds(const Feed* const (&feeds)[4], Value* square, std::int32_t w, std::int32_t h,
                 const Feed* following = nullptr) {
  for (std::int32_t q = 0; q < 4; ++q) {
    Value* out = square + (q >> 1) * kHalf * kTile + (q & 1) * kHalf;
    Value v{};
    if (feeds[q] != nullptr && UniformValue(*feeds[q], v)) {
      for (std::int32_t y = 0; y < kHalf; ++y) std::fill(out + y * kTile, out + y * kTile + kHalf, v);
    } else {
      ReduceQuadrant(feeds[q], out, kTile, q < 3 ? feeds[q + 1] : following);
    }
  }
  bool any = false;
  for (std::int32_t y = 0; y < kTile; ++y) {
    Value* row = square + y * kTile;
    if (y >= h) {
      std::fill(row, row + kTile, Value{0});
      continue;
    }
    std::fill(row + w, row + kTile, Value{0});
    any = any || std::any_of(row, row + w, [](Value v) { return v != 0; });
  }
  return any;
}

// The same by the tile method: every quadrant is the reduction of its feed, zeros for a missing one.
template <class Feed, class Value>
void ReduceFeedsByQuadrants(const Feed* const (&feeds)[4], Value* square, const Feed* following = nullptr) {
  for (std::int32_t q = 0; q < 4; ++q) {
    ReduceQuadrant(feeds[q], square + (q >> 1) * kHalf * kTile + (q & 1) * kHalf, kTile,
                   q < 3 ? feeds[q + 1] : following);
  }
}

// The four tiles of `plane` that feed level tile (col, row) of the next level.
template <class Plane>
void FeedsOf(const Plane& plane, std::int32_t col, std::int32_t row,
             const typename Plane::Tile* (&feeds)[4]) {
  for (std::int32_t q = 0; q < 4; ++q) feeds[q] = plane.GetTile(2 * col + (q & 1), 2 * row + (q >> 1));
}

template <class Tile>
bool AnyFeed(const Tile* const (&feeds)[4]) {
  return feeds[0] != nullptr || feeds[1] != nullptr || feeds[2] != nullptr || feeds[3] != nullptr;
}

}  // namespace

std::int32_t SelectMipmapLevel(double scale, double& levelScale, double& residual) {
  if (scale > 0.5) {
    levelScale = 1.0;
    residual = scale;
    return 0;
  }
  double level = 0.5;
  for (std::int32_t i = 1; i <= 6; ++i) {
    if (scale > level * 0.5) {
      levelScale = level;
      residual = scale / level;
      return i;
    }
    level *= 0.5;
  }
  return -1;
}

#define ZENK_MIP_TEMPLATE template <class SourcePlane, class LevelPlane, int Levels>
#define ZENK_MIP CMipmapChain<SourcePlane, LevelPlane, Levels>

ZENK_MIP_TEMPLATE
ZENK_MIP::CMipmapChain() {
  for (auto& level : levels_) level = std::make_unique<LevelPlane>();
}

ZENK_MIP_TEMPLATE
ZENK_MIP::~CMipmapChain() = default;

ZENK_MIP_TEMPLATE
bool ZENK_MIP::SetSource(SourcePlane* source) {
  source_ = source;
  return ResizeLevels();
}

ZENK_MIP_TEMPLATE
LevelPlane* ZENK_MIP::GetLevel(std::int32_t k) const {
  if (k == 0) {
    if constexpr (std::is_same_v<SourcePlane, LevelPlane>) {
      return source_;
    } else {
      return nullptr;
    }
  }
  if (k == 1) {
    firstRead_.store(true, std::memory_order_relaxed);
    if (IsFirstLevelPending()) MakePendingFirstLevel();
  } else if (k > 2 && k <= Levels) {
    if (!upperRead_.load(std::memory_order_relaxed)) upperRead_.store(true, std::memory_order_relaxed);
    if (AreUpperLevelsPending()) MakePendingUpperLevels();
  }
  return k >= 1 && k <= Levels ? levels_[k - 1].get() : nullptr;
}

ZENK_MIP_TEMPLATE
LevelPlane* ZENK_MIP::GetLevelPart(std::int32_t k, const NRECT& part) const {
  if (k != 1 || !firstOnDemand_) return GetLevel(k);
  LevelPlane& first = *levels_[0];
  if (part.w <= 0 || part.h <= 0 || firstTileCount_ == 0) return &first;
  const std::int32_t c0 = std::max(part.x, 0) >> 7;
  const std::int32_t r0 = std::max(part.y, 0) >> 7;
  const std::int32_t c1 =
      std::min<std::int64_t>(first.GetTilesX(), ((std::int64_t{part.x} + part.w - 1) >> 7) + 1);
  const std::int32_t r1 =
      std::min<std::int64_t>(first.GetTilesY(), ((std::int64_t{part.y} + part.h - 1) >> 7) + 1);
  if (c1 <= c0 || r1 <= r0) return &first;
  if (IsFirstLevelPending()) {
    MakeFirstTiles(c0, r0, c1, r1);
    return &first;
  }
  // A whole level: only who reads which tiles is noted, for the next full build.
  const std::int32_t columns = first.GetTilesX();
  for (std::int32_t row = r0; row < r1; ++row) {
    for (std::int32_t col = c0; col < c1; ++col) {
      auto& state = firstTiles_[col + std::int64_t{row} * columns];
      if ((state.load(std::memory_order_relaxed) & kTileRead) == 0)
        state.fetch_or(kTileRead, std::memory_order_relaxed);
    }
  }
  return &first;
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::SetAllFirstTiles(bool made) const {
  for (std::int32_t i = 0; i < firstTileCount_; ++i)
    firstTiles_[i].store(made ? kTileMade : 0, std::memory_order_relaxed);
  firstUnmade_ = made ? 0 : firstTileCount_;
  if (made) firstPending_.store(false, std::memory_order_release);
}

ZENK_MIP_TEMPLATE
template <class Plane>
void ZENK_MIP::ReduceFirstTile(Plane& to, std::int32_t col, std::int32_t row) const {
  using Value = typename LevelPlane::Value;
  const typename SourcePlane::Tile* feeds[4];
  FeedsOf(*source_, col, row, feeds);
  if (!AnyFeed(feeds)) {
    to.FreeTile(col, row);
    return;
  }
  auto* tile = to.CreateTileForOverwrite(col, row);
  if (tile == nullptr) return;
  if (pendingGeneric_) {
    const std::int32_t w = std::min(kTile, to.GetWidth() - col * kTile);
    const std::int32_t h = std::min(kTile, to.GetHeight() - row * kTile);
    if (!ReduceFeeds<typename SourcePlane::Tile, Value>(feeds, TilePixels(tile), w, h)) to.FreeTile(col, row);
  } else {
    ReduceFeedsByQuadrants<typename SourcePlane::Tile, Value>(feeds, TilePixels(tile));
  }
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::MakeFirstTiles(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) const {
  std::lock_guard lock(firstMutex_);
  LevelPlane& first = *levels_[0];
  const std::int32_t columns = first.GetTilesX();
  std::vector<std::int32_t> due;
  for (std::int32_t row = r0; row < r1; ++row) {
    for (std::int32_t col = c0; col < c1; ++col) {
      const std::int32_t index = col + row * columns;
      const std::uint8_t state = firstTiles_[index].load(std::memory_order_relaxed);
      if ((state & kTileMade) == 0) due.push_back(index);
      if ((state & kTileRead) == 0) firstTiles_[index].fetch_or(kTileRead, std::memory_order_relaxed);
    }
  }
  if (due.empty() || !IsFirstLevelPending()) return;
  // Each job makes its own tile; no two touch one entry of the table.
  const auto make = [&](int i) {
    const std::int32_t index = due[static_cast<std::size_t>(i)];
    ReduceFirstTile(first, index % columns, index / columns);
  };
  if (due.size() < 4) {
    for (std::size_t i = 0; i < due.size(); ++i) make(static_cast<int>(i));
  } else {
    RunWorkers(static_cast<int>(due.size()), make);
  }
  for (const std::int32_t index : due) firstTiles_[index].fetch_or(kTileMade, std::memory_order_relaxed);
  firstUnmade_ -= static_cast<std::int32_t>(due.size());
  if (firstUnmade_ <= 0) firstPending_.store(false, std::memory_order_release);
}

ZENK_MIP_TEMPLATE
bool ZENK_MIP::ResizeLevels() {
  if (source_ == nullptr) return true;
  firstPending_.store(false, std::memory_order_release);
  double factor = 1.0;
  for (std::int32_t k = 1; k <= Levels; ++k) {
    factor *= 0.5;
    const std::int32_t w = std::max(1, static_cast<std::int32_t>(source_->GetWidth() * factor));
    const std::int32_t h = std::max(1, static_cast<std::int32_t>(source_->GetHeight() * factor));
    levels_[k - 1]->Resize(w, h);
  }
  const LevelPlane& first = *levels_[0];
  const std::int32_t count = first.GetTilesX() * first.GetTilesY();
  if (count != firstTileCount_) {
    firstTiles_ = std::make_unique<std::atomic<std::uint8_t>[]>(static_cast<std::size_t>(count));
    firstTileCount_ = count;
  }
  SetAllFirstTiles(false);
  firstRead_.store(false, std::memory_order_relaxed);
  upperPending_.store(false, std::memory_order_release);
  upperRead_.store(false, std::memory_order_relaxed);
  return true;
}

ZENK_MIP_TEMPLATE
template <class S>
void ZENK_MIP::BuildLevelFrom(const S& from, LevelPlane& to) {
  using Value = typename LevelPlane::Value;
  // Each level tile gathers the reductions of its four source tiles (a uniform tile gives its value, a
  // missing one zeros); pixels past the level's size are zero, and a tile is kept only when a value is
  // not zero. A tile the level already has is written over in place, so a rebuild allocates nothing.
  // The jobs are rows of level tiles: each creates and frees only its own tiles, so no two touch one
  // entry of the table.
  const std::int32_t columns = to.GetTilesX();
  auto reduceRow = [&](int ty) {
    for (std::int32_t tx = 0; tx < columns; ++tx) {
      const typename S::Tile* feeds[4];
      FeedsOf(from, tx, ty, feeds);
      if (!AnyFeed(feeds)) {
        to.FreeTile(tx, ty);
        continue;
      }
      auto* tile = to.CreateTileForOverwrite(tx, ty);
      if (tile == nullptr) continue;
      const std::int32_t w = std::min(kTile, to.GetWidth() - tx * kTile);
      const std::int32_t h = std::min(kTile, to.GetHeight() - ty * kTile);
      if (!ReduceFeeds<typename S::Tile, Value>(feeds, TilePixels(tile), w, h)) to.FreeTile(tx, ty);
    }
  };
  // Small levels are not worth waking the workers for.
  if (from.CountTiles() < 16) {
    for (std::int32_t ty = 0; ty < to.GetTilesY(); ++ty) reduceRow(ty);
  } else {
    RunWorkers(to.GetTilesY(), reduceRow);
  }
}

ZENK_MIP_TEMPLATE
bool ZENK_MIP::BuildLevel(std::int32_t k) {
  if (source_ == nullptr || k < 0 || k >= Levels) return false;
  if (k == 1 && IsFirstLevelPending()) MakePendingFirstLevel();
  // Waiting levels are made from the second, this one among them.
  if (k >= 2 && AreUpperLevelsPending()) {
    MakePendingUpperLevels();
    return true;
  }
  if (k == 0) {
    SetAllFirstTiles(true);
    BuildLevelFrom(*source_, *levels_[0]);
  } else {
    BuildLevelFrom(*levels_[k - 1], *levels_[k]);
  }
  return true;
}

ZENK_MIP_TEMPLATE
bool ZENK_MIP::BuildLevels() {
  if (source_ == nullptr) return false;
  const std::int32_t jobs = BeginFullBuild(false);
  RunWorkers(jobs, [&](int job) { RunFullBuildJob(job); });
  EndFullBuild();
  return true;
}

ZENK_MIP_TEMPLATE
bool ZENK_MIP::DefersFirstLevel() const {
  return firstOnDemand_ && Levels >= 2 && source_ != nullptr && source_->GetWidth() >= 2 * kTile &&
         source_->GetHeight() >= 2 * kTile;
}

ZENK_MIP_TEMPLATE
std::int32_t ZENK_MIP::BeginFullBuild(bool byQuadrants) {
  stagedByQuadrants_ = byQuadrants;
  stagedStarts_ = 0;
  if (source_ == nullptr) return 0;
  // Which first-level tiles were read survives the resize of a build by quadrants.
  const bool readWhole = firstRead_.exchange(false, std::memory_order_relaxed);
  std::unique_ptr<std::atomic<std::uint8_t>[]> states;
  const std::int32_t stateCount = firstTileCount_;
  if (byQuadrants) {
    const bool upperRead = upperRead_.load(std::memory_order_relaxed);
    states = std::move(firstTiles_);
    firstTileCount_ = 0;
    ResizeLevels();
    upperRead_.store(upperRead, std::memory_order_relaxed);
    if (firstTileCount_ == stateCount && states != nullptr) {
      firstTiles_ = std::move(states);
    } else {
      states.reset();
    }
  }
  if (!DefersFirstLevel()) {
    SetAllFirstTiles(true);
    return 0;
  }
  // Each job makes the four first-level tiles under one level-2 tile and that level-2 tile from them,
  // while they are still in the core's cache. The first-level tiles read since the last full build are
  // kept; the others pass through the workers' scratch tiles and wait to be asked for.
  LevelPlane& first = *levels_[0];
  firstUnmade_ = 0;
  for (std::int32_t i = 0; i < firstTileCount_; ++i) {
    const bool keep = readWhole || (firstTiles_[i].load(std::memory_order_relaxed) & kTileRead) != 0;
    firstTiles_[i].store(keep ? kTileMade : 0, std::memory_order_relaxed);
    if (!keep) {
      first.FreeTile(i % first.GetTilesX(), i / first.GetTilesX());
      ++firstUnmade_;
    }
  }
  firstPending_.store(firstUnmade_ > 0, std::memory_order_release);
  pendingGeneric_ = !byQuadrants;
  stagedStarts_ = 2;
  stagedColumns_ = (levels_[0]->GetTilesX() + 1) / 2;
  return stagedColumns_ * ((levels_[0]->GetTilesY() + 1) / 2);
}

ZENK_MIP_TEMPLATE
NRECT ZENK_MIP::FullBuildJobTiles(std::int32_t job) const {
  return NRECT(4 * (job % stagedColumns_), 4 * (job / stagedColumns_), 4, 4);
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::RunFullBuildJob(std::int32_t job) {
  if (stagedStarts_ == 2) BuildSecondLevelTile(job);
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::EndFullBuild() {
  if (source_ == nullptr) return;
  BuildLevelsFrom(stagedStarts_, stagedByQuadrants_);
  stagedStarts_ = 0;
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::BuildLevelsFrom(std::int32_t first, bool byQuadrants) {
  // A full build; the levels above the second wait for a reader unless one read them since the last.
  upperPending_.store(false, std::memory_order_release);
  for (std::int32_t k = first; k < std::min(Levels, 2); ++k) {
    if (k == 0) {
      if (!byQuadrants) {
        SetAllFirstTiles(true);
        BuildLevelFrom(*source_, *levels_[0]);
        continue;
      }
      // Line art always goes by quadrants at the first step: the generic walk would test every bit.
      const bool large = source_->GetWidth() >= kTile && source_->GetHeight() >= kTile;
      SetAllFirstTiles(true);
      if (large || !std::is_same_v<SourcePlane, LevelPlane>) {
        BuildLevelByQuadrants(*source_, *levels_[0]);
      } else {
        BuildLevelFrom(*source_, *levels_[0]);
      }
      continue;
    }
    BuildNextLevel(k, byQuadrants);
  }
  if (Levels <= 2) return;
  upperByQuadrants_ = byQuadrants;
  if (firstOnDemand_ && !upperRead_.exchange(false, std::memory_order_relaxed)) {
    for (std::int32_t k = 2; k < Levels; ++k) levels_[k]->FreeTiles();
    upperPending_.store(true, std::memory_order_release);
    return;
  }
  BuildUpperLevels(byQuadrants);
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::BuildNextLevel(std::int32_t k, bool byQuadrants) {
  const LevelPlane& from = *levels_[k - 1];
  if (byQuadrants && from.GetWidth() >= kTile && from.GetHeight() >= kTile) {
    BuildLevelByQuadrants(from, *levels_[k]);
  } else {
    BuildLevelFrom(from, *levels_[k]);
  }
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::BuildUpperLevels(bool byQuadrants) {
  for (std::int32_t k = 2; k < Levels; ++k) BuildNextLevel(k, byQuadrants);
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::MakePendingUpperLevels() const {
  std::lock_guard lock(upperMutex_);
  if (!AreUpperLevelsPending()) return;
  // The second level is whole whatever the first, so only it is read.
  const_cast<CMipmapChain&>(*this).BuildUpperLevels(upperByQuadrants_);  // derived data, made when read
  upperPending_.store(false, std::memory_order_release);
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::BuildSecondLevelTile(std::int32_t index) {
  using LevelTile = typename LevelPlane::Tile;
  using Value = typename LevelPlane::Value;
  LevelPlane& first = *levels_[0];
  LevelPlane& second = *levels_[1];
  const bool generic = pendingGeneric_;
  const std::int32_t tx = index % stagedColumns_;
  const std::int32_t ty = index / stagedColumns_;
  // A passing first-level tile lies in the worker's own scratch tiles. Past the second level's size
  // only kept first-level tiles have anything to make.
  thread_local std::array<std::unique_ptr<LevelTile>, 4> scratch;
  const LevelTile* middle[4] = {};
  // The sixteen source tiles, so that each quadrant fetches the first of the next while it works.
  using Feed = typename SourcePlane::Tile;
  const Feed* sources[4][4] = {};
  for (std::int32_t q = 0; q < 4; ++q) {
    const std::int32_t col = 2 * tx + (q & 1);
    const std::int32_t row = 2 * ty + (q >> 1);
    if (first.IsTileInRange(col, row)) FeedsOf(*source_, col, row, sources[q]);
  }
  for (std::int32_t q = 0; q < 4; ++q) {
    const std::int32_t col = 2 * tx + (q & 1);
    const std::int32_t row = 2 * ty + (q >> 1);
    if (!first.IsTileInRange(col, row)) continue;
    const bool keep =
        (firstTiles_[col + row * first.GetTilesX()].load(std::memory_order_relaxed) & kTileMade) != 0;
    if (!keep && !second.IsTileInRange(tx, ty)) continue;
    const Feed* const(&feeds)[4] = sources[q];
    const Feed* following = q < 3 ? sources[q + 1][0] : nullptr;
    if (!AnyFeed(feeds)) {
      if (keep) first.FreeTile(col, row);
      continue;
    }
    LevelTile* tile = nullptr;
    if (keep) {
      tile = first.CreateTileForOverwrite(col, row);
      if (tile == nullptr) continue;
    } else {
      if (!scratch[q]) scratch[q] = std::make_unique<LevelTile>(kTile, kTile);
      tile = scratch[q].get();
    }
    if (generic) {
      const std::int32_t w = std::min(kTile, first.GetWidth() - col * kTile);
      const std::int32_t h = std::min(kTile, first.GetHeight() - row * kTile);
      if (!ReduceFeeds<Feed, Value>(feeds, TilePixels(tile), w, h, following)) {
        if (keep) first.FreeTile(col, row);
        continue;
      }
    } else {
      ReduceFeedsByQuadrants<Feed, Value>(feeds, TilePixels(tile), following);
    }
    middle[q] = tile;
  }
  if (!second.IsTileInRange(tx, ty)) return;
  if (!AnyFeed(middle)) {
    second.FreeTile(tx, ty);
    return;
  }
  LevelTile* tile = second.CreateTileForOverwrite(tx, ty);
  if (tile == nullptr) return;
  if (generic) {
    const std::int32_t w = std::min(kTile, second.GetWidth() - tx * kTile);
    const std::int32_t h = std::min(kTile, second.GetHeight() - ty * kTile);
    if (!ReduceFeeds<LevelTile, Value>(middle, TilePixels(tile), w, h)) second.FreeTile(tx, ty);
  } else {
    ReduceFeedsByQuadrants<LevelTile, Value>(middle, TilePixels(tile));
  }
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::MakePendingFirstLevel() const {
  const LevelPlane& first = *levels_[0];
  MakeFirstTiles(0, 0, first.GetTilesX(), first.GetTilesY());
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::BuildFirstLevelPart(LevelPlane& part, std::int32_t x, std::int32_t y, std::int32_t w,
                                   std::int32_t h) {
  LevelPlane& first = *levels_[0];
  part.Resize(first.GetWidth(), first.GetHeight());
  NRECT r(x - 4, y - 4, w + 8, h + 8);
  r.AlignToGrid(2 * kTile);
  r.Divide(2 * kTile);
  const std::int32_t c0 = std::max(r.x, 0);
  const std::int32_t r0 = std::max(r.y, 0);
  const std::int32_t c1 = std::min(r.x + r.w, part.GetTilesX());
  const std::int32_t r1 = std::min(r.y + r.h, part.GetTilesY());
  if (c1 <= c0 || r1 <= r0) return;
  const std::int32_t columns = c1 - c0;
  // A tile that is made is made again in place; the others only in the passing part.
  RunWorkers(columns * (r1 - r0), [&](int index) {
    const std::int32_t col = c0 + index % columns;
    const std::int32_t row = r0 + index / columns;
    ReduceFirstTile(part, col, row);
    if ((firstTiles_[col + row * first.GetTilesX()].load(std::memory_order_relaxed) & kTileMade) == 0) return;
    const auto* made = part.GetTile(col, row);
    if (made == nullptr) {
      first.FreeTile(col, row);
    } else if (auto* tile = first.CreateTileForOverwrite(col, row)) {
      std::memcpy(TilePixels(tile), made->GetPixels(), LevelPlane::GetBytesPerTile());
    }
  });
}

ZENK_MIP_TEMPLATE
template <class S>
void ZENK_MIP::BuildLevelByQuadrants(const S& from, LevelPlane& to) {
  // Workers never create tiles: the level's table is settled first, then its tiles are filled in bands.
  for (std::int32_t ty = 0; ty < to.GetTilesY(); ++ty) {
    for (std::int32_t tx = 0; tx < to.GetTilesX(); ++tx) {
      const bool fed =
          from.GetTile(2 * tx, 2 * ty) != nullptr || from.GetTile(2 * tx + 1, 2 * ty) != nullptr ||
          from.GetTile(2 * tx, 2 * ty + 1) != nullptr || from.GetTile(2 * tx + 1, 2 * ty + 1) != nullptr;
      if (fed) {
        to.GetTileCreate(tx, ty);
      } else {
        to.FreeTile(tx, ty);
      }
    }
  }
  auto reduceRow = [&](int ty) {
    for (std::int32_t tx = 0; tx < to.GetTilesX(); ++tx) {
      auto* tile = to.GetTile(tx, ty);
      if (tile == nullptr) continue;
      auto* p = TilePixels(tile);
      ReduceQuadrant(from.GetTile(2 * tx, 2 * ty), p, kTile);
      ReduceQuadrant(from.GetTile(2 * tx + 1, 2 * ty), p + kHalf, kTile);
      ReduceQuadrant(from.GetTile(2 * tx, 2 * ty + 1), p + kHalf * kTile, kTile);
      ReduceQuadrant(from.GetTile(2 * tx + 1, 2 * ty + 1), p + kHalf * kTile + kHalf, kTile);
    }
  };
  // Small levels are not worth waking the workers for.
  if (to.CountTiles() < 16) {
    for (std::int32_t ty = 0; ty < to.GetTilesY(); ++ty) reduceRow(ty);
  } else {
    RunWorkers(to.GetTilesY(), reduceRow);
  }
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::BuildAll() {
  if (source_ == nullptr) return;
  const std::int32_t jobs = BeginFullBuild(true);
  RunWorkers(jobs, [&](int job) { RunFullBuildJob(job); });
  EndFullBuild();
}

ZENK_MIP_TEMPLATE
template <class S>
void ZENK_MIP::UpdateLevelRect(const S& from, LevelPlane& to, std::int32_t x0, std::int32_t y0,
                               std::int32_t x1, std::int32_t y1) {
  NRECT r(x0, y0, x1 - x0, y1 - y0);
  if (r.w <= 0 || r.h <= 0) return;
  r.AlignToGrid(kTile);
  r.Divide(kTile);
  const std::int32_t c0 = std::max(r.x, 0);
  const std::int32_t r0 = std::max(r.y, 0);
  const std::int32_t c1 = std::min(r.x + r.w, from.GetTilesX());
  const std::int32_t r1 = std::min(r.y + r.h, from.GetTilesY());
  for (std::int32_t ty = r0; ty < r1; ++ty) {
    for (std::int32_t tx = c0; tx < c1; ++tx) {
      const auto* feed = from.GetTile(tx, ty);
      if (feed == nullptr && to.GetTileAtPixel(tx * kHalf, ty * kHalf) == nullptr) continue;
      auto* tile = to.GetTileCreate(tx / 2, ty / 2);
      if (tile == nullptr) continue;
      ReduceQuadrant(feed, TilePixels(tile) + (tx & 1) * kHalf + (ty & 1) * kHalf * kTile, kTile);
    }
  }
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::UpdateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  if (source_ == nullptr || w <= 0 || h <= 0) return;
  // Each level's rectangle covers the whole source rectangle: corners are divided outward, so a thin
  // change on a tile edge still reaches every level.
  const std::int64_t right = std::int64_t{x} + w;
  const std::int64_t bottom = std::int64_t{y} + h;
  // A pending first level stays pending: level 2 reads the part of it under the rectangle.
  const bool pending = IsFirstLevelPending() && Levels >= 2;
  LevelPlane part;
  if (pending) BuildFirstLevelPart(part, x, y, w, h);
  for (std::int32_t k = 0; k < Levels; ++k) {
    const std::int64_t f = std::int64_t{1} << k;
    const std::int32_t x0 = static_cast<std::int32_t>(x >> k);
    const std::int32_t y0 = static_cast<std::int32_t>(y >> k);
    const std::int32_t x1 = static_cast<std::int32_t>((right + f - 1) >> k);
    const std::int32_t y1 = static_cast<std::int32_t>((bottom + f - 1) >> k);
    if (k == 0) {
      if (!pending) UpdateLevelRect(*source_, *levels_[0], x0, y0, x1, y1);
    } else if (k == 1 && pending) {
      UpdateLevelRect(part, *levels_[1], x0, y0, x1, y1);
    } else if (k >= 2 && AreUpperLevelsPending()) {
      break;  // they are made whole from the second when read
    } else {
      UpdateLevelRect(*levels_[k - 1], *levels_[k], x0, y0, x1, y1);
    }
  }
}

ZENK_MIP_TEMPLATE
template <class S>
void ZENK_MIP::BuildLevelPart(LevelPlane& to, const S& from, std::int32_t x, std::int32_t y, std::int32_t w,
                              std::int32_t h) {
  using Value = typename LevelPlane::Value;
  NRECT r(x, y, w, h);
  if (!ClipRectToSize({source_->GetWidth(), source_->GetHeight()}, r)) return;
  if (r.w <= 1) r.w = 2;
  if (r.h <= 1) r.h = 2;
  if (r.w + r.h < 256) {
    for (std::int32_t py = r.y; py < r.y + r.h; py += 2) {
      for (std::int32_t px = r.x; px < r.x + r.w; px += 2) {
        const auto* tile = from.GetTileAtPixel(px, py);
        const Value v = tile != nullptr ? ReduceBlock(*tile, px & 127, py & 127) : Value{0};
        to.SetPixel(px / 2, py / 2, v);
      }
    }
    return;
  }
  r.AlignToGrid(kTile);
  r.Divide(kTile);
  Value square[kHalf * kHalf];
  for (std::int32_t ty = std::max(r.y, 0); ty < std::min(r.y + r.h, from.GetTilesY()); ++ty) {
    for (std::int32_t tx = std::max(r.x, 0); tx < std::min(r.x + r.w, from.GetTilesX()); ++tx) {
      const auto* tile = from.GetTile(tx, ty);
      Value v{};
      if (tile == nullptr) {
        to.FillRect(tx * kHalf, ty * kHalf, kHalf, kHalf, 0);
        continue;
      }
      if (UniformValue(*tile, v)) {
        to.FillRect(tx * kHalf, ty * kHalf, kHalf, kHalf, v);
        continue;
      }
      ReduceQuadrant(tile, square, kHalf);
      for (std::int32_t yy = 0; yy < kHalf; ++yy) {
        for (std::int32_t xx = 0; xx < kHalf; ++xx)
          to.SetPixel(tx * kHalf + xx, ty * kHalf + yy, square[xx + yy * kHalf]);
      }
    }
  }
}

ZENK_MIP_TEMPLATE
bool ZENK_MIP::BuildPartLevels(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                               std::int32_t count) {
  if (source_ == nullptr) return false;
  NRECT clipped(x, y, w, h);
  if (!ClipRectToSize({source_->GetWidth(), source_->GetHeight()}, clipped)) return false;
  count = std::min(count, Levels);
  // A pending first level stays pending: level 2 reads the part of it under the rectangle.
  const bool pending = IsFirstLevelPending() && count >= 2;
  LevelPlane part;
  if (pending) BuildFirstLevelPart(part, clipped.x, clipped.y, clipped.w, clipped.h);
  for (std::int32_t i = 0; i < count; ++i) {
    NRECT r = clipped;
    r.AlignToGrid(2 << i);
    r.Divide(1 << i);
    if (i == 0) {
      if (!pending) BuildLevelPart(*levels_[0], *source_, r.x, r.y, r.w, r.h);
    } else if (i == 1 && pending) {
      BuildLevelPart(*levels_[1], part, r.x, r.y, r.w, r.h);
    } else if (i >= 2 && AreUpperLevelsPending()) {
      break;  // they are made whole from the second when read
    } else {
      BuildLevelPart(*levels_[i], *levels_[i - 1], r.x, r.y, r.w, r.h);
    }
  }
  return true;
}

ZENK_MIP_TEMPLATE
std::int32_t ZENK_MIP::FindLevelForSize(std::int32_t w, std::int32_t h) const {
  if (source_ == nullptr) return -1;
  double factor = 1.0;
  for (std::int32_t i = 0; i < Levels; ++i) {
    if (w >= source_->GetWidth() * factor / 2 && h >= source_->GetHeight() * factor / 2) return i;
    factor *= 0.5;
  }
  return -1;
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::FreeLevels() {
  if (source_ == nullptr) return;
  SetAllFirstTiles(false);
  firstPending_.store(false, std::memory_order_release);
  upperPending_.store(false, std::memory_order_release);
  for (auto& level : levels_) level->FreeTiles();
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::CopyLevelsFrom(const CMipmapChain& other) {
  // A pending first level stays pending here too: it is made from this chain's source, the copy of the
  // other's.
  for (std::int32_t i = 0; i < Levels; ++i) levels_[i]->CopyFrom(*other.levels_[i]);
  pendingGeneric_ = other.pendingGeneric_;
  if (firstTileCount_ != other.firstTileCount_) {
    firstTiles_ =
        std::make_unique<std::atomic<std::uint8_t>[]>(static_cast<std::size_t>(other.firstTileCount_));
    firstTileCount_ = other.firstTileCount_;
  }
  for (std::int32_t i = 0; i < firstTileCount_; ++i)
    firstTiles_[i].store(other.firstTiles_[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
  firstUnmade_ = other.firstUnmade_;
  firstPending_.store(other.IsFirstLevelPending(), std::memory_order_release);
  upperByQuadrants_ = other.upperByQuadrants_;
  upperPending_.store(other.AreUpperLevelsPending(), std::memory_order_release);
}

ZENK_MIP_TEMPLATE
std::int64_t ZENK_MIP::GetLevelBytes() const {
  std::int64_t total = 0;
  for (const auto& level : levels_) total += level->GetTileBytes();
  return total;
}

ZENK_MIP_TEMPLATE
void ZENK_MIP::FillLevels(typename LevelPlane::Value value) {
  if (source_ == nullptr) return;
  SetAllFirstTiles(true);
  upperPending_.store(false, std::memory_order_release);
  for (auto& level : levels_) level->FillAll(value);
}

#undef ZENK_MIP
#undef ZENK_MIP_TEMPLATE

template class CMipmapChain<CImageTile32, CImageTile32, 7>;
template class CMipmapChain<CImageTile8, CImageTile8, 7>;
template class CMipmapChain<CImageTile1, CImageTile8, 7>;

}  // namespace zenk
