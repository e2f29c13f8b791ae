/*
 * Applies the view's floating transform to the active layer, or to the shown and unlocked layers
 * of an active folder. EditLayerTransform hands the lifted pixels back to the layer, records undo,
 * then clears the source area and redraws it through DrawByMode, which picks the affine,
 * perspective or mesh mapper. A single layer is drawn from the pixels the floating content holds,
 * while each folder member is drawn from a cut-out of its own plane. Both routes read the floating
 * state until the end, so it is closed last.
 */
#include "core/edit/layer_transform.h"

#include <cmath>
#include <type_traits>

#include "core/base/saturate.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/plane_blend.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/transform/tex_mappers.h"
#include "core/raster/transform/tex_raster.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"

namespace zenk {
namespace {

constexpr std::uint32_t kTransformMask =
    Refresh::LayerList | Refresh::ObjectList | Refresh::NavigatorLayout | Refresh::DocumentRepaint;
constexpr const char* kCaption = "Layer Transform";
constexpr std::int32_t kMeshSubdivision = 40;

// The transform as one layer sees it: the centre and the corners and mesh points in its coordinates.
struct TTransformPlacement {
  // Centre of the lifted rectangle in plane coordinates, moved by the drag; only the affine draw
  // uses it.
  double cx = 0;
  double cy = 0;
  // The layer's offset, which the perspective and mesh draws subtract from each corner or mesh
  // point.
  double ox = 0;
  double oy = 0;
};

// The drag offset is rounded to whole pixels, halves upward, but the rectangle's centre may keep a
// half. With r.x = 10, r.w = 5, a drag of 2.6 and a layer offset of 4, cx is 10 + 2.5 + 3 - 4 =
// 11.5.
TTransformPlacement PlacementFor(const CMangaViewFloating& floating, const CMangaLayer& layer) {
  const NRECT& r = floating.GetRect();
  TTransformPlacement p;
  p.ox = layer.GetOffsetX();
  p.oy = layer.GetOffsetY();
  p.cx = r.x + r.w / 2.0 + std::floor(floating.GetOffsetX() + 0.5) - p.ox;
  p.cy = r.y + r.h / 2.0 + std::floor(floating.GetOffsetY() + 0.5) - p.oy;
  return p;
}

// The level of the source to draw from at `scale`, and the scale left to apply to it.
template <class Plane, class Mipmap>
const Plane& ChooseMipLevel(const Plane& source, const Mipmap& chain, double scale, double& levelScale) {
  const Mipmap* mipmap = &chain;
  double residual = 0;
  const std::int32_t level = SelectMipmapLevel(scale, levelScale, residual);
  // Falling back to the source must also reset levelScale to 1, because the affine caller divides
  // its scales by it. With a level at 0.5, a wanted scale of 0.4 is drawn as 0.8; the same
  // division against the full-size source would draw twice too large.
  if (level <= 0) {
    levelScale = 1.0;
    return source;
  }
  const Plane* plane = mipmap->GetLevel(level);
  if (plane == nullptr) {
    levelScale = 1.0;
    return source;
  }
  return *plane;
}

// Callers with a 1-bit plane pass nullptr as the mipmap. The test has to be made at compile time,
// since dereferencing a nullptr_t in the other branch would not compile.
template <class Plane, class Mipmap>
const Plane& ChooseLevel(const Plane& source, Mipmap mipmap, double scale, double& levelScale) {
  levelScale = 1.0;
  if constexpr (std::is_null_pointer_v<Mipmap>) {
    return source;
  } else {
    return ChooseMipLevel(source, *mipmap, scale, levelScale);
  }
}

// The affine draw of the plane's depth.
void DrawAffineOf(CImageTile32& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                  double scaleY, const CImageTile32& source, const TTexMapParam& param) {
  DrawAffine32(destination, cx, cy, angle, scaleX, scaleY, source, param);
}
void DrawAffineOf(CImageTile8& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                  double scaleY, const CImageTile8& source, const TTexMapParam& param) {
  DrawAffine8(destination, cx, cy, angle, scaleX, scaleY, source, param);
}
void DrawAffineOf(CImageTile1& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                  double scaleY, const CImageTile1& source, const TTexMapParam& param) {
  DrawAffine1(destination, cx, cy, angle, scaleX, scaleY, source, param);
}

// Draws `source` into `destination` without clearing anything, so callers take the old pixels out
// first. Affine mode is tested first, then perspective, and whatever remains is treated as a mesh.
template <class Plane, class Mipmap>
void DrawByMode(Plane& destination, const Plane& source, Mipmap mipmap, const CMangaViewFloating& floating,
                const TTransformPlacement& place, const TTexMapParam& param) {
  if (floating.IsAffineMode()) {
    // One level serves both axes, chosen by the mean scale: 0.6 and 0.2 choose by 0.4. Both scales
    // are then divided by the same levelScale, which keeps their ratio.
    const double s = (floating.GetScaleX() + floating.GetScaleY()) / 2;
    double levelScale = 1.0;
    const Plane& from = ChooseLevel(source, mipmap, s, levelScale);
    DrawAffineOf(destination, SaturateCast(place.cx), SaturateCast(place.cy), floating.GetAngle(),
                 floating.GetScaleX() / levelScale, floating.GetScaleY() / levelScale, from, param);
    return;
  }
  if (floating.IsPerspectiveMode()) {
    double levelScale = 1.0;
    const Plane& from = ChooseLevel(source, mipmap, floating.PerspectiveScale(), levelScale);
    // Texture coordinates span the chosen level's own size, so levelScale needs no further
    // correction here. Their order is top left, top right, bottom right, bottom left, and the
    // floating corners are paired with them by index.
    const double w = from.GetWidth();
    const double h = from.GetHeight();
    const double uv[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    TTexPolygon quad;
    for (int i = 0; i < 4; ++i) {
      const CVector2d& c = floating.GetCorners()[static_cast<std::size_t>(i)];
      quad.AddVertex(c.x - place.ox, c.y - place.oy, uv[i][0], uv[i][1]);
    }
    TPerspectiveMapper mapper;
    mapper.FitSubdivision(from);
    mapper.SetCorrect(floating.IsPerspectiveCorrection());
    mapper.Draw(destination, from, quad, param);
    return;
  }
  const std::int32_t columns = floating.GetMeshPointsX();
  const std::int32_t rows = floating.GetMeshPointsY();
  // A grid needs two points each way; with one, the divisions by columns - 1 or rows - 1 below
  // would divide by zero.
  if (columns < 2 || rows < 2) return;
  const double w = source.GetWidth();
  const double h = source.GetHeight();
  TTexMapMesh mesh(static_cast<std::size_t>(rows));
  for (std::int32_t j = 0; j < rows; ++j) {
    for (std::int32_t i = 0; i < columns; ++i) {
      const CVector2d& p = floating.GetMeshPoint(i, j);
      // Source coordinates are spread evenly from edge to edge: three columns over a width of 200
      // give 0, 100 and 200. They refer to the full-size source, as this mode uses no mipmap
      // level.
      mesh[static_cast<std::size_t>(j)].push_back(
          {p.x - place.ox, p.y - place.oy, i * w / (columns - 1), j * h / (rows - 1)});
    }
  }
  TMeshMapper mapper;
  mapper.SetSubdivision(kMeshSubdivision);
  mapper.Draw(destination, source, mesh, param);
}

// Takes the transformed area out of a layer's plane: the selection, or the lifted rectangle.
template <class Plane>
void ClearSource(Plane& plane, const CMangaLayer& layer, const CMangaSelect* select, const NRECT& rect) {
  // The selection mask and the rectangle are in document coordinates, so the layer's offset is
  // subtracted to reach the plane: a rectangle at x = 50 on a layer offset by 30 is cleared from
  // column 20.
  if (select != nullptr) {
    BlendMask(plane, -layer.GetOffsetX(), -layer.GetOffsetY(), select->GetMask(), RemoveSelectedOp<Plane>());
  } else {
    plane.FillRect(rect.x - layer.GetOffsetX(), rect.y - layer.GetOffsetY(), rect.w, rect.h, 0);
  }
}

void TransformLayer(CMangaLayer& layer, const CMangaViewFloating& floating, const CMangaSelect* select,
                    TTexMapParam param) {
  // A plane that leaves part of the page uncovered grows over it first, so that what the transform
  // draws there is kept.
  if (!layer.CoversDocument()) layer.FitPlane(0, 0);
  // Taken after the plane may have been refitted, because it reads the layer's offset.
  const TTransformPlacement place = PlacementFor(floating, layer);
  if (layer.Is1bpp()) {
    // Clearing comes before drawing in each branch; the other way round, it would erase the new
    // pixels wherever they overlap the old area.
    ClearSource(layer.GetTile1(), layer, select, floating.GetRect());
    // `param` is a copy, so forcing nearest neighbour for 1-bit pixels does not reach the caller.
    param.filter = 0;
    DrawByMode(layer.GetTile1(), floating.GetPixels1(), nullptr, floating, place, param);
  } else if (layer.Is8bpp()) {
    ClearSource(layer.GetTile8(), layer, select, floating.GetRect());
    DrawByMode(layer.GetTile8(), floating.GetPixels8(), &floating.GetMip8(), floating, place, param);
  } else if (layer.Is32bpp()) {
    ClearSource(layer.GetTile32(), layer, select, floating.GetRect());
    DrawByMode(layer.GetTile32(), floating.GetPixels32(), &floating.GetMip32(), floating, place, param);
  }
  layer.FitPlane(0, 0);
}

// One member of a transformed folder: its own pixels inside the lifted rectangle, limited to the
// selection, drawn by the folder's transform.
template <class Plane, class Mipmap>
void TransformMember(CMangaLayer& layer, Plane& plane, const CMangaViewFloating& floating,
                     const CMangaSelect* select, const TTexMapParam& param) {
  if (!layer.CoversDocument()) layer.FitPlane(0, 0);
  const NRECT& r = floating.GetRect();
  Plane part;
  part.Resize(r.w, r.h);
  // The copy is made before the plane is cleared below. Its origin is the rectangle's corner: with
  // the layer at 0 and r.x = 100, the plane is placed at -100 and its column 100 lands in column 0
  // of the part.
  BlendPlane(part, layer.GetOffsetX() - r.x, layer.GetOffsetY() - r.y, plane, BlendOp::Or);
  if (select != nullptr) {
    // The two masks complement each other: the plane loses the selected pixels and the part keeps
    // only those, so unselected pixels stay put and are not drawn a second time.
    BlendMask(plane, -layer.GetOffsetX(), -layer.GetOffsetY(), select->GetMask(), RemoveSelectedOp<Plane>());
    BlendMask(part, -r.x, -r.y, select->GetMask(), KeepSelectedOp<Plane>());
  } else {
    plane.FreeTiles();
  }
  const TTransformPlacement place = PlacementFor(floating, layer);
  if constexpr (Plane::kIs1) {
    DrawByMode(plane, part, nullptr, floating, place, param);
  } else {
    // Built for this member alone, since the floating content's mipmaps do not hold its pixels. It
    // points at `part`, so both must live until the draw is done.
    Mipmap mipmap;
    mipmap.SetSource(&part);
    mipmap.BuildAll();
    DrawByMode(plane, part, static_cast<const Mipmap*>(&mipmap), floating, place, param);
  }
  layer.FitPlane(0, 0);
  layer.RefreshAll();
}

void TransformFolder(CMangaEngine& engine, CMangaUndo& undo, const CMangaViewFloating& floating,
                     const CMangaSelect* select, const TTexMapParam& param) {
  std::int32_t first = 0;
  std::int32_t last = 0;
  if (!engine.GetFolderRange(engine.GetActiveIndex(), first, last)) return;
  // One undo step spans the whole range and is pushed before any member changes.
  undo.PushDocumentOffset(engine, first, last, kCaption);
  for (std::int32_t i = first; i <= last; ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    // Skipped members keep their pixels and place even though the folder around them moves.
    if (!engine.IsLayerShown(i) || engine.IsLayerLocked(i)) continue;
    if (layer.Is32bpp())
      TransformMember<CImageTile32, CMangaMipmap32>(layer, layer.GetTile32(), floating, select, param);
    if (layer.Is8bpp())
      TransformMember<CImageTile8, CMangaMipmap8>(layer, layer.GetTile8(), floating, select, param);
    // The mipmap type only fills the template parameter here; the 1-bit branch never builds one.
    if (layer.Is1bpp())
      TransformMember<CImageTile1, CMangaMipmap8>(layer, layer.GetTile1(), floating, select, param);
  }
}

}  // namespace

std::uint32_t EditLayerTransform(CEditContext* event, std::int32_t filter) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr || event->GetView() == nullptr || event->GetUndo() == nullptr) return 0;
  CMangaViewFloating& floating = *event->GetView()->GetFloating();
  const std::int32_t index = engine->GetActiveIndex();
  if (!floating.IsActive() || !engine->IsLayerShown(index) || engine->IsLayerLocked(index)) return 0;
  // Must come before the undo push, which would otherwise record the layer with a hole in it.
  floating.RestoreToLayer(*layer);
  // An untouched transform ends here with no undo step. The layer is still refreshed, because the
  // restore has just written to it.
  if (!floating.IsTransformed()) {
    floating.End();
    RefreshLayer(event->GetView(), *layer);
    return 0;
  }
  TTexMapParam param;
  InitTexMapParam(param);
  param.filter = filter;
  const CMangaSelect* select = GetActiveSelection(*engine);
  if (layer->IsFolder()) {
    TransformFolder(*engine, *event->GetUndo(), floating, select, param);
  } else if (layer->IsRaster()) {
    event->GetUndo()->PushLayer(*layer, index, kCaption);
    TransformLayer(*layer, floating, select, param);
  }
  RefreshLayer(event->GetView(), *layer);
  // Ended only after drawing, which reads the floating rectangle, mode and pixels.
  floating.End();
  return kTransformMask;
}

}  // namespace zenk
