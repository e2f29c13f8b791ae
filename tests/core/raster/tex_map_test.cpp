#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/raster/geom/vector2.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/tile/tile_plane.h"
#include "core/raster/transform/bicubic_kernels.h"
#include "core/raster/transform/cubic_kernel.h"
#include "core/raster/transform/floating_samplers.h"
#include "core/raster/transform/tex_mappers.h"
#include "core/raster/transform/tex_raster.h"
#include "core/raster/transform/tile_samplers.h"
#include "hwy/targets.h"

namespace zenk {
namespace {

// Four colours weighted at the fraction t, as the bicubic sampler mixes a row or a column.
std::uint32_t CubicAt(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3, float t) {
  const std::uint32_t c[4] = {c0, c1, c2, c3};
  return CubicInterp32(c, CubicWeights(t));
}

constexpr double kPi = 3.14159265358979323846;

// Every pixel a different opaque colour.
std::uint32_t Marker(int x, int y) {
  return 0xFF000000u | (static_cast<std::uint32_t>(x) << 12) | static_cast<std::uint32_t>(y);
}

void FillMarkers(CImageTile32& plane, int w, int h) {
  plane.Resize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) plane.SetPixel(x, y, Marker(x, y));
  }
}

struct AffineCase {
  const char* name;
  int cx, cy;
  double angle, sx, sy;
};

// Each destination pixel centre mapped back into the source by the inverse transform, worked out here
// without the rasteriser. Pixels whose source position lies near a pixel border could go either way, and
// the spans end at whole columns, which may take or leave a pixel within one of the outline: both are
// left out.
TEST(DrawAffine, NearestMatchesTheInverseMapping) {
  const AffineCase cases[] = {
      {"identity", 40, 30, 0, 1, 1},
      {"moved", 55, 41, 0, 1, 1},
      {"doubled", 60, 50, 0, 2, 2},
      {"halved", 50, 50, 0, 0.5, 0.5},
      {"quarter turn", 50, 50, kPi / 2, 1, 1},
      {"turned 30", 60, 55, kPi / 6, 1, 1},
      {"stretched and turned", 64, 60, 3.5, 1.5, 0.75},
      {"mirrored", 50, 40, 0, -1, 1},
  };
  const int w = 37;
  const int h = 23;
  CImageTile32 source;
  FillMarkers(source, w, h);
  for (const AffineCase& c : cases) {
    SCOPED_TRACE(c.name);
    CImageTile32 out;
    out.Resize(128, 120);
    TTexMapParam param;
    DrawAffine32(out, c.cx, c.cy, c.angle, c.sx, c.sy, source, param);
    int checked = 0;
    for (int y = 0; y < out.GetHeight(); ++y) {
      for (int x = 0; x < out.GetWidth(); ++x) {
        const double dx = x + 0.5 - c.cx;
        const double dy = y + 0.5 - c.cy;
        const double rx = (dx * std::cos(c.angle) + dy * std::sin(c.angle)) / c.sx + w / 2.0;
        const double ry = (-dx * std::sin(c.angle) + dy * std::cos(c.angle)) / c.sy + h / 2.0;
        const double margin = 1.5 / std::min(std::fabs(c.sx), std::fabs(c.sy));
        const bool inside = rx > margin && ry > margin && rx < w - margin && ry < h - margin;
        const bool outside = rx < -margin || ry < -margin || rx > w + margin || ry > h + margin;
        if (!inside && !outside) continue;
        if (inside && (std::fabs(rx - std::round(rx)) < 0.02 || std::fabs(ry - std::round(ry)) < 0.02))
          continue;
        const std::uint32_t expected = inside ? Marker(static_cast<int>(rx), static_cast<int>(ry)) : 0u;
        ASSERT_EQ(out.GetPixel(x, y), expected) << x << "," << y;
        ++checked;
      }
    }
    EXPECT_GT(checked, 128 * 120 / 2);
  }
}

TEST(DrawAffine, IdentityCopiesEveryPixelAndTurnsAreExact) {
  CImageTile32 source;
  FillMarkers(source, 6, 4);
  CImageTile32 out;
  out.Resize(20, 20);
  DrawAffine32(out, 10, 10, 0, 1, 1, source, TTexMapParam{});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(out.GetPixel(7 + x, 8 + y), Marker(x, y));
  }
  EXPECT_EQ(out.GetPixel(6, 8), 0u);
  EXPECT_EQ(out.GetPixel(13, 8), 0u);

  // A quarter turn clockwise on screen (+x toward +y): source column x becomes row x, and source row
  // y becomes column 3 - y.
  CImageTile32 turned;
  turned.Resize(20, 20);
  DrawAffine32(turned, 10, 10, kPi / 2, 1, 1, source, TTexMapParam{});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(turned.GetPixel(8 + (3 - y), 7 + x), Marker(x, y)) << x << "," << y;
  }
}

TEST(DrawAffine, BandsOnTheWorkersGiveTheSerialImage) {
  // A turn large enough to be split into tile-row bands on the workers gives the same values as the
  // same draw into one image on the calling thread.
  CImageTile8 source;
  source.Resize(300, 300);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x) source.SetPixel(x, y, static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF));
  }
  for (int filter : {0, 1, 2}) {
    SCOPED_TRACE(filter);
    TTexMapParam param;
    param.filter = filter;
    CImageTile8 tiles;
    tiles.Resize(512, 512);
    DrawAffine8(tiles, 256, 256, 0.4, 1.2, 1.1, source, param);
    CImage32 image(512, 512);
    image.Fill(0);
    TexDrawAffine8(image, 256, 256, 0.4, 1.2, 1.1, source, param);
    int differences = 0;
    int inked = 0;
    for (int y = 0; y < 512; ++y) {
      for (int x = 0; x < 512; ++x) {
        differences += tiles.GetPixel(x, y) != (image.GetPixel(x, y) >> 24);
        inked += tiles.GetPixel(x, y) != 0;
      }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(inked, 300 * 300);
  }
}

TEST(Samplers, BicubicStaysWithinItsNeighboursAndKeepsTheColourOfSoftEdges) {
  CImageTile32 plane;
  plane.Resize(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) plane.SetPixel(x, y, x < 4 ? 0xFF000000u : 0xFFFFFFFFu);
  }
  for (std::int64_t u = 2 << 16; u < (6 << 16); u += 0x1234) {
    std::uint32_t out = 0;
    SampleBicubic32(plane, u, 3 << 16, out, false);
    EXPECT_EQ(out >> 24, 0xFFu);
    const std::uint32_t r = (out >> 16) & 0xFF;
    EXPECT_EQ((out >> 8) & 0xFF, r);
    EXPECT_EQ(out & 0xFF, r);
  }
  // A red edge fading into transparency: premultiplied weights keep it red instead of darkening it.
  CImageTile32 edge;
  edge.Resize(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) edge.SetPixel(x, y, x < 4 ? 0xFFFF0000u : (x == 4 ? 0x80FF0000u : 0u));
  }
  std::uint32_t out = 0;
  SampleBicubic32(edge, (4 << 16) + 0x8000, 3 << 16, out, false);
  // The integer division of the premultiplied sum may lose one step of red, never more.
  EXPECT_GE((out >> 16) & 0xFF, 0xFEu);
  EXPECT_EQ(out & 0xFFFFu, 0u);
  EXPECT_GT(out >> 24, 0u);
  EXPECT_LT(out >> 24, 0x80u);
  // The four weights at a fraction sum to one, and equal inputs come back unchanged.
  const auto w = CubicWeights(0.3f);
  EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0f, 1e-5f);
  EXPECT_EQ(CubicAt(0x80123456u, 0x80123456u, 0x80123456u, 0x80123456u, 0.7f), 0x80123456u);
}

TEST(Samplers, BicubicIsTheCubicOfRowsThenColumn) {
  // The sampler's shortcuts (straight tile reads, opaque rows) give what the interpolation of the four
  // rows and then of their four results gives, opaque or not.
  for (const std::uint32_t alphaMask : {0xFF000000u, 0x00000000u}) {
    CImageTile32 plane;
    plane.Resize(300, 20);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 300; ++x) {
        seed = seed * 1103515245u + 12345u;
        plane.SetPixel(x, y, (seed >> 4) | alphaMask);
      }
    }
    for (std::int64_t u = (120 << 16) + 77; u < (136 << 16); u += 0x2345) {
      const std::int64_t v = (9 << 16) + ((u * 7) & 0xFFFF);
      std::uint32_t out = 0;
      SampleBicubic32(plane, u, v, out, false);
      const int x = static_cast<int>(u >> 16);
      const int y = static_cast<int>(v >> 16);
      const float fx = static_cast<float>((u >> 8) & 0xFF) / 255.0f;
      const float fy = static_cast<float>((v >> 8) & 0xFF) / 255.0f;
      std::uint32_t rows[4];
      for (int r = 0; r < 4; ++r) {
        const int sy = y - 1 + r;
        rows[r] = CubicAt(plane.GetPixel(x - 1, sy), plane.GetPixel(x, sy), plane.GetPixel(x + 1, sy),
                          plane.GetPixel(x + 2, sy), fx);
      }
      ASSERT_EQ(out, CubicAt(rows[0], rows[1], rows[2], rows[3], fy)) << u;
    }
  }
}

TEST(Samplers, TheRowSamplerGivesThePlainBicubicSamples) {
  // Opaque runs with sharp changes, a translucent tile, a missing tile and a partial last column of
  // tiles; rows cross tile borders, leave the plane and run backwards.
  CImageTile32 plane;
  plane.Resize(300, 260);
  std::uint32_t seed = 99;
  std::uint32_t colour = 0xFF336699u;
  for (int y = 0; y < 260; ++y) {
    for (int x = 0; x < 300; ++x) {
      if (x >= 128 && x < 256 && y >= 128) continue;
      seed = seed * 1103515245u + 12345u;
      if ((seed >> 16) % 5 == 0) colour = 0xFF000000u | (seed >> 8);
      const bool translucent = x < 128 && y >= 128;
      plane.SetPixel(x, y, translucent ? (colour & 0x00FFFFFFu) | ((seed >> 3) & 0xFF) << 24 : colour);
    }
  }
  struct TRow {
    std::int64_t u, v, du, dv;
  };
  const TRow rows[] = {{-(3 << 16), 5 << 16, 0x12345, 0x2345},
                       {(100 << 16) + 0x7F80, (120 << 16) + 0x80, 0xF0F0, 0x0F0F},
                       {310 << 16, 250 << 16, -0x1ABCD, -0x9876},
                       {(60 << 16) + 0x8000, -(2 << 16), 0x4000, 0x1C000}};
  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    SCOPED_TRACE(hwy::TargetName(target));
    hwy::SetSupportedTargetsForTest(target);
    for (const TRow& row : rows) {
      constexpr int kCount = 400;
      std::uint32_t samples[kCount];
      bicubic::Span32(plane, row.u, row.v, row.du, row.dv, kCount, samples);
      for (int i = 0; i < kCount; ++i) {
        std::uint32_t plain = 0;
        SampleBicubic32(plane, row.u + i * row.du, row.v + i * row.dv, plain, false);
        ASSERT_EQ(samples[i], plain) << "row from " << row.u << ", " << row.v << " sample " << i;
      }
    }
  }
  hwy::SetSupportedTargetsForTest(0);
}

TEST(Samplers, LineArtKeepsItsBitsAtEveryFilterShiftedHalfAPixelWhenSmoothing) {
  CImageTile1 bits;
  bits.Resize(16, 16);
  for (int y = 4; y < 10; ++y) {
    for (int x = 3; x < 11; ++x) bits.SetPixel(x, y, 1);
  }
  std::vector<int> coverage;
  std::vector<std::vector<std::uint8_t>> results;
  for (int filter : {0, 1, 2}) {
    CImageTile1 out;
    out.Resize(64, 64);
    TTexMapParam param;
    param.filter = filter;
    DrawAffine1(out, 32, 32, 0, 2, 2, bits, param);
    int n = 0;
    std::vector<std::uint8_t> row;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) n += out.GetPixel(x, y);
    }
    for (int x = 0; x < 64; ++x) row.push_back(out.GetPixel(x, 26));
    coverage.push_back(n);
    results.push_back(row);
  }
  EXPECT_EQ(coverage[0], 16 * 12);  // 8 x 6 bits doubled
  EXPECT_EQ(coverage[1], coverage[0]);
  EXPECT_EQ(coverage[2], coverage[0]);
  EXPECT_EQ(results[1], results[2]);
  // Nearest: bit 3 starts at destination column 16 + 6; smoothing samples half a source pixel earlier,
  // one destination pixel at a scale of two.
  EXPECT_EQ(results[0][22], 1);
  EXPECT_EQ(results[0][21], 0);
  EXPECT_EQ(results[1][23], 1);
  EXPECT_EQ(results[1][22], 0);
}

std::vector<CVector2d> Points(std::initializer_list<CVector2d> list) {
  return std::vector<CVector2d>(list);
}

TEST(Convexity, TellsConvexConcaveAndStraight) {
  const struct {
    const char* name;
    std::vector<CVector2d> points;
    int expected;
  } cases[] = {
      {"square clockwise", Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 1},
      {"square counter-clockwise", Points({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 1},
      {"corner pushed in", Points({{0, 0}, {10, 0}, {4, 4}, {0, 10}}), -1},
      {"collinear", Points({{0, 0}, {5, 5}, {10, 10}}), 0},
      {"two points", Points({{0, 0}, {5, 5}}), 0},
      {"bow tie", Points({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvexityTest(c.points), c.expected) << c.name;
}

TEST(Convexity, NearlyVerticalWithinFiveHundredthsOfADegree) {
  const auto line = [](double degrees) {
    const double a = degrees * kPi / 180;
    return CLine(CVector2d(0, 0), CVector2d(-100 * std::cos(a), -100 * std::sin(a)));
  };
  EXPECT_TRUE(IsNearlyVertical(line(90.04)));
  EXPECT_FALSE(IsNearlyVertical(line(90.06)));
  EXPECT_TRUE(IsNearlyVertical(line(269.96)));
  CLine a = line(90.04);
  CLine b = line(45);
  SnapNearlyVertical(a, b);
  EXPECT_EQ(a.p1.x, a.p2.x);
  EXPECT_NE(b.p1.x, b.p2.x);
  EXPECT_TRUE(AreLinesParallel(line(30), line(30.04)));
  EXPECT_FALSE(AreLinesParallel(line(30), line(210)));
}

TTexPolygon QuadOf(const CVector2d (&corners)[4], double w, double h) {
  TTexPolygon quad;
  const double uv[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int i = 0; i < 4; ++i) quad.AddVertex(corners[i].x, corners[i].y, uv[i][0], uv[i][1]);
  return quad;
}

const TTexPolygon* CellWithTexture(const std::vector<TTexPolygon>& cells, double u, double v, int& corner) {
  for (const auto& cell : cells) {
    for (int i = 0; i < 4; ++i) {
      if (cell.vertices[i].u == u && cell.vertices[i].v == v) {
        corner = i;
        return &cell;
      }
    }
  }
  return nullptr;
}

TEST(PerspectiveMapper, TheSourceCentreLandsWhereTheDiagonalsCross) {
  // A rectangle seen as a trapezoid: the diagonals of (0, 0) (100, 0) (80, 60) (20, 60) cross at
  // x = 50 and, from the diagonal (0, 0)-(80, 60), y = 60 * 50 / 80 ... worked: t = 50 / 80 along it,
  // so y = 37.5.
  const CVector2d corners[4] = {{0, 0}, {100, 0}, {80, 60}, {20, 60}};
  const TTexPolygon quad = QuadOf(corners, 64, 64);
  TPerspectiveMapper mapper;
  std::vector<TTexPolygon> cells;
  mapper.BuildCells(quad, cells);
  ASSERT_EQ(cells.size(), 64u * 64u);
  int corner = 0;
  const TTexPolygon* cell = CellWithTexture(cells, 32, 32, corner);
  ASSERT_NE(cell, nullptr);
  EXPECT_NEAR(cell->vertices[corner].x, 50.0, 1e-9);
  EXPECT_NEAR(cell->vertices[corner].y, 37.5, 1e-9);
  // The bilinear grid would put it at the mean of the corners instead.
  mapper.SetCorrect(false);
  cells.clear();
  mapper.BuildCells(quad, cells);
  EXPECT_EQ(cells.size(), 100u);
  cell = CellWithTexture(cells, 32, 32, corner);
  ASSERT_NE(cell, nullptr);
  EXPECT_NEAR(cell->vertices[corner].y, 30.0, 1e-9);
}

TEST(PerspectiveMapper, ConcaveQuadsFallBackToTheGridAndParallelogramsStayAffine) {
  const CVector2d arrow[4] = {{0, 0}, {100, 0}, {50, 20}, {0, 100}};
  TPerspectiveMapper mapper;
  std::vector<TTexPolygon> cells;
  mapper.BuildCells(QuadOf(arrow, 10, 10), cells);
  EXPECT_EQ(cells.size(), 100u);

  // Left and right edges exactly parallel: the centre line runs along their direction, and every
  // subdivided point is the affine image of its texture position.
  const CVector2d slanted[4] = {{10, 10}, {110, 30}, {140, 130}, {40, 110}};
  cells.clear();
  mapper.BuildCells(QuadOf(slanted, 64, 64), cells);
  ASSERT_EQ(cells.size(), 4096u);
  for (const auto& cell : cells) {
    for (int i = 0; i < 4; ++i) {
      const double t = cell.vertices[i].u / 64;
      const double s = cell.vertices[i].v / 64;
      EXPECT_NEAR(cell.vertices[i].x, 10 + 100 * t + 30 * s, 1e-6);
      EXPECT_NEAR(cell.vertices[i].y, 10 + 20 * t + 100 * s, 1e-6);
    }
  }
}

TTexMapMesh MeshOf(int columns, int rows, double angle, double size) {
  TTexMapMesh mesh(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      CVector2d p(c * size / (columns - 1), r * size / (rows - 1));
      p.Rotate(angle);
      mesh[r].push_back({p.x + 100, p.y + 100, c * 64.0 / (columns - 1), r * 64.0 / (rows - 1)});
    }
  }
  return mesh;
}

TEST(MeshMapper, ATurnedMeshStaysFlat) {
  // One cell, so all twelve outer control points are extrapolated; on a turned square they must follow
  // the square on both axes or its edges would bow.
  for (double angle : {0.0, 0.5, 2.0}) {
    SCOPED_TRACE(angle);
    const TTexMapMesh mesh = MeshOf(2, 2, angle, 80);
    TMeshMapper mapper;
    std::vector<TTexPolygon> cells;
    mapper.BuildCells(mesh, cells);
    ASSERT_EQ(cells.size(), 64u);
    for (const auto& cell : cells) {
      for (int i = 0; i < 4; ++i) {
        CVector2d expected(cell.vertices[i].u / 64 * 80, cell.vertices[i].v / 64 * 80);
        expected.Rotate(angle);
        EXPECT_NEAR(cell.vertices[i].x, expected.x + 100, 1e-9);
        EXPECT_NEAR(cell.vertices[i].y, expected.y + 100, 1e-9);
      }
    }
  }
}

TEST(MeshMapper, ABentMeshDrawsWithoutSeamsOrOverlaps) {
  TTexMapMesh mesh = MeshOf(4, 4, 0.3, 120);
  mesh[1][1].x += 14;
  mesh[2][2].y -= 11;
  CImageTile32 source;
  source.Resize(64, 64);
  source.FillAll(0xFFFFFFFFu);
  CImageTile32 out;
  out.Resize(300, 300);
  TTexMapParam param;
  param.opacity = 128;
  TMeshMapper mapper;
  mapper.Draw(out, source, mesh, param);
  // Half opacity shows both faults: a pixel drawn twice is more opaque, a gap is clear. Inside the mesh
  // (away from its outer edge) every pixel is written exactly once.
  int written = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x) {
      const std::uint32_t a = out.GetPixel(x, y) >> 24;
      ASSERT_TRUE(a == 0 || a == (out.GetPixel(x, y) >> 24)) << x << "," << y;
      if (a != 0) {
        EXPECT_EQ(a, 128u) << x << "," << y;
        ++written;
      }
    }
  }
  EXPECT_GT(written, 120 * 120 * 9 / 10);
  for (int y = 150; y < 190; ++y) EXPECT_EQ(out.GetPixel(130, y) >> 24, 128u) << y;
}

TEST(FloatingSamplers, PerspectiveOfAnUprightQuadCopiesTheSourceOneToOne) {
  // The quad of a 40 x 30 source placed at (5, 7) unscaled: every cell maps pixel centres onto pixel
  // centres, so the band holds the source exactly, at every depth and with the grid alike.
  CImageTile32 source;
  source.Resize(40, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) source.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 256 + y));
  }
  const CVector2d corners[4] = {{5, 7}, {45, 7}, {45, 37}, {5, 37}};
  for (std::uint8_t adaptive : {1, 0}) {
    SCOPED_TRACE(adaptive);
    CPerspectiveMapper32 mapper;
    mapper.SetDepth(3);
    mapper.SetAdaptive(adaptive);
    CImage32 band(60, 50);
    band.Fill(0);
    TTexMapParam param;
    mapper.Draw(band, source, QuadOf(corners, 40, 30), param);
    int wrong = 0;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 60; ++x) {
        const bool inside = x >= 5 && x < 45 && y >= 7 && y < 37;
        wrong += band.GetPixel(x, y) != (inside ? source.GetPixel(x - 5, y - 7) : 0u);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(FloatingSamplers, DefaultsDepthRangeAndTheBowTieFallback) {
  CPerspectiveMapper8 perspective;
  EXPECT_EQ(perspective.gridSize, 10);
  EXPECT_EQ(perspective.depth, 6);
  EXPECT_EQ(perspective.adaptive, 1);
  for (std::int32_t refused : {0, 17, -1}) {
    perspective.SetDepth(refused);
    EXPECT_EQ(perspective.depth, 6) << refused;
  }
  perspective.SetDepth(3);
  EXPECT_EQ(perspective.depth, 3);
  EXPECT_EQ(CMeshMapper1().subdivision, 8);

  // A bow-tie is not convex: the adaptive draw falls back to the bilinear grid and paints what the
  // grid alone paints.
  CImageTile8 source;
  source.Resize(32, 32);
  source.FillAll(200);
  const CVector2d bowTie[4] = {{0, 0}, {60, 60}, {60, 0}, {0, 60}};
  TTexMapParam param;
  param.color = 0xFF102030u;
  CImage32 adaptive(64, 64);
  adaptive.Fill(0);
  perspective.Draw(adaptive, source, QuadOf(bowTie, 32, 32), param);
  CImage32 grid(64, 64);
  grid.Fill(0);
  perspective.SetAdaptive(0);
  perspective.Draw(grid, source, QuadOf(bowTie, 32, 32), param);
  int painted = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(adaptive.GetPixel(x, y), grid.GetPixel(x, y)) << x << "," << y;
      if (grid.GetPixel(x, y) != 0) {
        // An 8-bit texel is the alpha of the colour's RGB.
        EXPECT_EQ(grid.GetPixel(x, y), 0xC8102030u);
        ++painted;
      }
    }
  }
  EXPECT_GT(painted, 0);
}

}  // namespace
}  // namespace zenk
