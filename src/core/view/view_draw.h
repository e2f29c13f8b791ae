#pragma once
// The view compositor: the layer stack of the view's document drawn at one mip level into an image
// that shows a canvas rectangle. It walks the layers as the engine's compositor does (the placement
// of each layer is shared with it) and adds what only a view needs: mip levels, the checker, the
// selection tint, and one set of folder and clip buffers per worker slot so that bands and cache tiles
// can be composed at the same time.
#include <array>
#include <cstdint>
#include <functional>

#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

class CMangaLayer;
class CMangaView;
struct TLayerPlacement;

/// One worker's share of a band render or of a cache batch.
struct TBandJob {
  bool skip = false;
  std::int32_t index = 0;
  std::int32_t count = 12;
  CMangaView* view = nullptr;
  CImage32* image = nullptr;
  NRECT rect;
  std::int32_t level = 0;
  double scale = 1.0;
  bool skipVector = false;
  /// Set for cache tiles: every tile starts at its own row 0.
  bool noRowOffset = false;
};

class CMangaViewDraw {
 public:
  /// Worker slots: bands composed at once.
  static constexpr std::int32_t kBandCount = 12;
  /// The rows composed at a time hold about this many bytes, within the row limits below.
  static constexpr std::int32_t kChunkBytes = 96 * 1024;
  static constexpr std::int32_t kMinChunkRows = 8;
  static constexpr std::int32_t kMaxChunkRows = 32;
  static constexpr std::uint32_t kCheckerLight = 0xFFF8F8F8u;
  static constexpr std::uint32_t kCheckerDark = 0xFFE8E8E8u;

  explicit CMangaViewDraw(CMangaView* view) : view_(view) {}

  /// Sampling of floating-content previews: 0 nearest, 1 bilinear, 2 bicubic.
  std::int32_t GetFilter() const { return filter_; }
  void SetFilter(std::int32_t filter) { filter_ = filter; }

  /// The whole target in runs of a few rows, composed on up to 12 workers (one slot each) or (`threads`
  /// 1) one after another on the calling thread.
  /// `finished`, when given, is called on the worker with each run's first row and row count as soon as
  /// the run is composed, while its rows are still in the core's cache.
  void RenderBands(CImage32& target, const NRECT& rect, std::int32_t level, double scale, bool skipVector,
                   int threads = 0, const std::function<void(std::int32_t, std::int32_t)>& finished = {});
  /// Makes, before the workers compose a target of width x height showing `rect` at `level`, the parts
  /// of the layers' levels that it shows and that wait to be made, each layer's on the workers. Whoever
  /// composes makes what is left; making it first keeps the composing workers from waiting on each other.
  void MakeShownLevels(const NRECT& rect, std::int32_t level, double scale, std::int32_t width,
                       std::int32_t height);
  /// Renders one job; the entry of every band and cache worker.
  static void BandWorker(const TBandJob& job);
  /// Fills the target: background, layers, checker and selection display. Canvas point p lies at
  /// floor((p - rect.origin) * scale) + (0, rowOffset). `slot` -1 renders on the calling thread with
  /// slot 0's buffers, 0..11 on a worker.
  void RenderRect(CImage32& target, bool drawFloating, const NRECT& rect, std::int32_t level, double scale,
                  bool skipVector, int slot, std::int32_t rowOffset);
  /// The engine's page overlays (the page numbers) over a finished composed image of `rect` at `level`.
  void DrawEngineOverlays(CImage32& target, const NRECT& rect, std::int32_t level, double scale);
  /// A blend context with the blitters' defaults, an empty dirty rectangle and the worker slot.
  static void MakeSlotContext(TBltOp32& context, int slot);

 private:
  /// The rows of a target `width` pixels wide composed at a time.
  static std::int32_t ChunkRows(std::int32_t width);
  /// With `clearTarget` the target is cleared first: by the first layer that lays its colour plane
  /// straight onto it, or before anything else is drawn.
  void Compose(CImage32& target, bool drawFloating, const NRECT& rect, std::int32_t level, double scale,
               bool skipVector, int slot, std::int32_t rowOffset, bool clearTarget);
  /// The floating pixels of a move at their moved place, through the layer's placement.
  void DrawMovePreview(TBltOp32& op, const TLayerPlacement& place, CMangaLayer& layer, CImage32& target,
                       const NRECT& rect, std::int32_t level, double scale, std::int32_t rowOffset);
  /// The floating pixels of a transform, drawn by the texture mappers of the transform's mode.
  void DrawTransformPreview(TBltOp32& op, const TLayerPlacement& place, CMangaLayer& layer, CImage32& target,
                            const NRECT& rect, std::int32_t level, double scale, int slot,
                            std::int32_t rowOffset);
  /// The slot's work image, sized like `like` and cleared.
  CImage32& FloatingWork(int slot, const CImage32& like);
  void DrawSelection(CImage32& target, const NRECT& rect, std::int32_t level, double scale, int slot,
                     std::int32_t rowOffset);

  CMangaView* view_;
  std::int32_t filter_ = 0;
  std::array<CImage32, kBandCount> floatingWork_;
};

}  // namespace zenk
