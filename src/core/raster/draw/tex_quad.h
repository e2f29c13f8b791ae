#pragma once
// The quads of the texture mappers: up to four corners with a position and a texture coordinate, the
// crossing of an edge with a scan line (x, u and v interpolated), and the per-pixel plot callbacks
// through which the mappers write samples into a colour image.
#include <cstdint>

#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CImage32;

struct TTexVertex {
  double x = 0;
  double y = 0;
  double u = 0;
  double v = 0;
};

struct TTexPolygon {
  std::int32_t count = 0;
  TTexVertex vertices[4];

  /// False when the quad already has four vertices.
  bool AddVertex(double x, double y, double u, double v);
  int GetCount() const { return count; }
  void GetPosition(int i, double& x, double& y) const {
    x = vertices[i].x;
    y = vertices[i].y;
  }
  TTexVertex GetVertex(int i) const { return vertices[i]; }
  const TTexVertex* GetData(int i) const { return &vertices[i]; }
};

/// The edges of one quad, pointing into its `TTexPolygon`, which must outlive them. Room for four.
struct TTexEdges {
  struct Edge {
    const TTexVertex* start = nullptr;
    const TTexVertex* end = nullptr;
  };
  std::int32_t count = 0;
  Edge edges[4];

  bool Add(const TTexVertex* start, const TTexVertex* end);
  int GetCount() const { return count; }
  Edge GetEdge(int i) const { return edges[i]; }
  /// Where edge i crosses the line y (moved down by the scan-line offset), with u and v there.
  bool IntersectRow(int i, double y, double& x, double& u, double& v) const;
};

/// The draw parameters of the texture mappers: the ink of 8- and 1-bit sources drawn into colour, the
/// opacity of every written pixel and the sampling filter.
struct TTexMapParam {
  std::uint32_t color = 0xFF000000u;
  std::uint8_t opacity = 255;
  /// 0 nearest neighbour, 1 bilinear, 2 bicubic.
  std::int32_t filter = 0;
};

void InitTexMapParam(TTexMapParam& param);

void TexPlotColour32(CImage32& target, std::int32_t x, std::int32_t y, std::uint32_t sample,
                     const TTexMapParam& p);
void TexPlotAlpha32(CImage32& target, std::int32_t x, std::int32_t y, std::uint8_t sample,
                    const TTexMapParam& p);
void TexPlotBit32(CImage32& target, std::int32_t x, std::int32_t y, std::uint8_t sample,
                  const TTexMapParam& p);

}  // namespace zenk
