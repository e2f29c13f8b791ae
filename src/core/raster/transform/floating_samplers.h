#pragma once
// The samplers that show floating content live while it is transformed: a lifted plane of 32, 8 or 1
// bits at the view's level drawn into a cleared 32-bit band through a four-corner perspective quad or a
// mesh of control points. Both cut the destination into small quads for the textured-polygon fill and
// share their subdivision with the layer transform, so the preview shows what applying gives. One class
// per source depth; the instances differ only in how a texel is read and written. The cells go through
// the fill in one pass, so neighbouring cells meet without a gap or an overlap.
#include <cstdint>
#include <vector>

#include "core/raster/transform/tex_mappers.h"
#include "core/raster/transform/tex_raster.h"

namespace zenk {

class CImage32;

/// Perspective: the projective subdivision when `adaptive` is set and the quad allows it (convex, no
/// parallel construction lines), else the bilinear grid of `gridSize` cells a side.
template <class Plane>
class CPerspectiveMapper {
 public:
  /// Accepts 1 .. the subdivision's deepest level; other values leave the depth as it was.
  void SetDepth(std::int32_t value) {
    if (value >= 1 && value <= TProjectiveMapper::kMaxDepth) depth = value;
  }
  void SetAdaptive(std::uint8_t value) { adaptive = value; }

  /// The quad's corners are top-left, top-right, bottom-right, bottom-left.
  void Draw(CImage32& destination, const Plane& source, const TTexPolygon& quad,
            const TTexMapParam& param) const {
    std::vector<TTexPolygon> cells;
    bool subdivided = false;
    if (adaptive != 0) {
      TProjectiveMapper projective;
      projective.SetDepth(depth);
      subdivided = projective.BuildCells(quad, cells);
    }
    if (!subdivided) {
      cells.clear();
      TGridMapper grid;
      grid.SetSubdivision(gridSize);
      grid.BuildCells(quad, cells);
    }
    RasterTexPolygons(destination, source, cells, param);
  }

  std::int32_t gridSize = 10;
  std::int32_t depth = 6;
  std::uint8_t adaptive = 1;
};

/// Mesh: each cell a bicubic Catmull-Rom patch through the control points, cut into `subdivision` x
/// `subdivision` quads; the source is linear inside a cell.
template <class Plane>
class CMeshMapper {
 public:
  void Draw(CImage32& destination, const Plane& source, const TTexMapMesh& mesh,
            const TTexMapParam& param) const {
    TMeshMapper cutter;
    cutter.SetSubdivision(subdivision);
    std::vector<TTexPolygon> cells;
    cutter.BuildCells(mesh, cells);
    RasterTexPolygons(destination, source, cells, param);
  }

  std::int32_t subdivision = 8;
};

using CPerspectiveMapper32 = CPerspectiveMapper<CImageTile32>;
using CPerspectiveMapper8 = CPerspectiveMapper<CImageTile8>;
using CPerspectiveMapper1 = CPerspectiveMapper<CImageTile1>;
using CMeshMapper32 = CMeshMapper<CImageTile32>;
using CMeshMapper8 = CMeshMapper<CImageTile8>;
using CMeshMapper1 = CMeshMapper<CImageTile1>;

}  // namespace zenk
