// Turning and flipping the whole canvas.
#include <utility>

#include "core/engine/manga_engine.h"

namespace zenk {
namespace {

template <class Plane>
void TurnPlane(Plane& plane, CanvasTurn turn, const TProgressCallback& progress) {
  switch (turn) {
    case CanvasTurn::Right:
      plane.RotateCW(progress);
      break;
    case CanvasTurn::Left:
      plane.RotateCCW(progress);
      break;
    case CanvasTurn::Mirror:
      plane.Mirror(progress);
      break;
    case CanvasTurn::UpsideDown:
      plane.UpsideDown(progress);
      break;
    case CanvasTurn::Half:
      plane.Rotate180(progress);
      break;
  }
}

// Where a plane of lw x lh at (ox, oy) lies after the turn of a W x H document.
std::pair<std::int32_t, std::int32_t> TurnedOffset(CanvasTurn turn, std::int32_t W, std::int32_t H,
                                                   std::int32_t lw, std::int32_t lh, std::int32_t ox,
                                                   std::int32_t oy) {
  switch (turn) {
    case CanvasTurn::Right:
      return {H - lh - oy, ox};
    case CanvasTurn::Left:
      return {oy, W - lw - ox};
    case CanvasTurn::Mirror:
      return {W - lw - ox, oy};
    case CanvasTurn::UpsideDown:
      return {ox, H - lh - oy};
    case CanvasTurn::Half:
      return {W - lw - ox, H - lh - oy};
  }
  return {ox, oy};
}

// Objects turn about the canvas as it is before the turn; the caller resizes the document afterwards.
void TurnVectors(CMangaVectors& objects, CanvasTurn turn) {
  for (int i = 0; i < objects.GetCount(); ++i) {
    CMangaVector& object = *objects.GetItem(i);
    switch (turn) {
      case CanvasTurn::Right:
        object.CanvasRotateRight();
        break;
      case CanvasTurn::Left:
        object.CanvasRotateLeft();
        break;
      case CanvasTurn::Mirror:
        object.CanvasMirror();
        break;
      case CanvasTurn::UpsideDown:
        object.CanvasUpsideDown();
        break;
      case CanvasTurn::Half:
        object.CanvasRotate180();
        break;
    }
  }
}

}  // namespace

bool CMangaEngine::RotateCanvas(CanvasTurn turn, const TProgressCallback& progress) {
  SetBusy(true);
  const std::int32_t W = GetWidth();
  const std::int32_t H = GetHeight();
  const std::int32_t n = layers_.GetCount();
  const std::int32_t s = selects_.GetCount();
  const bool quarter = turn == CanvasTurn::Right || turn == CanvasTurn::Left;
  for (std::int32_t i = 0; i < n; ++i) {
    ReportProgressCount(progress, i, n + s);
    CMangaLayer& layer = *layers_.GetItem(i);
    if (layer.IsRaster()) {
      const auto [x, y] = TurnedOffset(turn, W, H, layer.GetWidth(), layer.GetHeight(), layer.GetOffsetX(),
                                       layer.GetOffsetY());
      layer.SetOffset(x, y);
      if (layer.Is32bpp()) TurnPlane(layer.GetTile32(), turn, {});
      if (layer.Is8bpp()) TurnPlane(layer.GetTile8(), turn, {});
      if (layer.Is1bpp()) TurnPlane(layer.GetTile1(), turn, {});
    } else if (layer.IsVector()) {
      TurnVectors(layer.GetVectors(), turn);
      if (quarter) {
        layer.SwapSize();
        CImage32& cache = layer.GetVectorCacheImage();
        cache.Resize(cache.GetHeight(), cache.GetWidth());
      }
    }
    // Text layers and folders stay as they are; every layer takes its plane's size as its own (a folder
    // the document's, once the document has turned).
    if (!layer.IsFolder()) layer.SetSize(layer.GetWidth(), layer.GetHeight());
  }
  for (std::int32_t j = 0; j < s; ++j) {
    ReportProgressCount(progress, n + j, n + s);
    CMangaSelect& select = *selects_.GetItem(j);
    TurnPlane(select.GetMask(), turn, {});
    select.GetMask().FreeEmptyTiles();
    select.GetAnts().Build(select.GetMask());
    select.GetMipmap().ResizeLevels();
    select.RefreshAll();
  }
  std::int32_t w = W;
  std::int32_t h = H;
  if (quarter) {
    std::swap(w, h);
    TMangaComicGuide& guide = GetComicGuide();
    if (guide.present && !guide.spread) {
      std::swap(guide.innerWidth, guide.innerHeight);
      std::swap(guide.outerWidth, guide.outerHeight);
    }
  }
  Resize(w, h);
  for (std::int32_t i = 0; i < n; ++i) {
    CMangaLayer& layer = *layers_.GetItem(i);
    if (layer.IsFolder()) layer.SetSize(w, h);
    // The items stay where they are; only their plane takes the turned document's size.
    layer.FitOverlayToDocument();
  }
  SetActiveLayer(layers_.GetActiveIndex());
  SetBusy(false);
  return true;
}

}  // namespace zenk
