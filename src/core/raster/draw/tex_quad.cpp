/*
 * Finds where a quad's edges cross a scan line, with texture coordinates there, and writes fetched
 * samples into a colour image. Edges refer to vertices by pointer, so the polygon has to be filled
 * first and stay in place. The three plot callbacks turn colour, alpha or bit samples into one
 * ARGB value and hand it to PlotOver32 with the shared opacity.
 */
#include "core/raster/draw/tex_quad.h"

#include "core/raster/pixel/image32.h"

namespace zenk {

bool TTexPolygon::AddVertex(double x, double y, double u, double v) {
  if (count >= 4) return false;
  vertices[count++] = {x, y, u, v};
  return true;
}

bool TTexEdges::Add(const TTexVertex* start, const TTexVertex* end) {
  edges[count++] = {start, end};
  return true;
}

// Horizontal edges give no crossing. With edges spanning y 0 to 4 and 4 to 10, row 4 is tested at
// about 4.0012, so the second edge alone reports the shared vertex.
bool TTexEdges::IntersectRow(int i, double y, double& x, double& u, double& v) const {
  const TTexVertex& s = *edges[i].start;
  const TTexVertex& e = *edges[i].end;
  if (s.y == e.y) return false;
  const volatile double moved = y + 0.00123456789;
  const double c = moved;
  if (!((s.y >= c && c >= e.y) || (s.y <= c && c <= e.y))) return false;
  if (s.y == c) {
    x = s.x;
    u = s.u;
    v = s.v;
    return true;
  }
  if (e.y == c) {
    x = e.x;
    u = e.u;
    v = e.v;
    return true;
  }
  const TTexVertex& a = s.y < e.y ? s : e;
  const TTexVertex& b = s.y < e.y ? e : s;
  const double f = (c - a.y) / (b.y - a.y);
  x = a.x + (b.x - a.x) * f;
  u = a.u + (b.u - a.u) * f;
  v = a.v + (b.v - a.v) * f;
  return true;
}

void InitTexMapParam(TTexMapParam& param) {
  param = TTexMapParam();
}

void TexPlotColour32(CImage32& target, std::int32_t x, std::int32_t y, std::uint32_t sample,
                     const TTexMapParam& p) {
  PlotOver32(target, x, y, sample, p.opacity);
}

void TexPlotAlpha32(CImage32& target, std::int32_t x, std::int32_t y, std::uint8_t sample,
                    const TTexMapParam& p) {
  PlotOver32(target, x, y, (std::uint32_t{sample} << 24) | (p.color & 0x00FFFFFFu), p.opacity);
}

void TexPlotBit32(CImage32& target, std::int32_t x, std::int32_t y, std::uint8_t sample,
                  const TTexMapParam& p) {
  const std::uint32_t alpha = (sample & 1) != 0 ? 0xFF000000u : 0;
  PlotOver32(target, x, y, (p.color & 0x00FFFFFFu) | alpha, p.opacity);
}

}  // namespace zenk
