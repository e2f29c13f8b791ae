// Not a benchmark: draws one picture turned, seen in perspective and bent by a mesh, for looking at the
// texture mappers: transform_gallery OUT_FOLDER writes turned.png, perspective.png and mesh.png.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/base/text_convert.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/raster/tile/tile_plane.h"
#include "core/raster/transform/tex_mappers.h"
#include "core/raster/transform/tex_raster.h"

namespace {

using namespace zenk;

// A checker of 32-pixel squares, a ring and a soft-edged diagonal band: straight lines show bending,
// the ring shows distortion, the band shows how smoothing treats transparency.
void Picture(CImageTile32& plane) {
  const std::int32_t side = 256;
  plane.Resize(side, side);
  for (std::int32_t y = 0; y < side; ++y) {
    for (std::int32_t x = 0; x < side; ++x) {
      std::uint32_t c = ((x / 32 + y / 32) % 2 == 0) ? 0xFFE8E8E8u : 0xFF303060u;
      const double r = std::hypot(x - 128.0, y - 128.0);
      if (r > 80 && r < 92) c = 0xFFD02020u;
      const double band = std::fabs(x - y) / 10.0;
      if (band < 1.0) c = (static_cast<std::uint32_t>(255 * (1 - band)) << 24) | 0x0020A020u;
      plane.SetPixel(x, y, c);
    }
  }
}

bool Save(const std::string& folder, const char* name, CImageTile32& plane) {
  const std::string path = folder + "/" + name;
  if (!WritePngRgb32(Utf8ToWide(path), plane, {})) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: transform_gallery OUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  CImageTile32 source;
  Picture(source);
  TTexMapParam param;
  param.filter = 2;

  CImageTile32 turned;
  turned.Resize(420, 420);
  turned.FillAll(0xFFFFFFFFu);
  DrawAffine32(turned, 210, 210, 0.5, 1.3, 1.0, source, param);

  CImageTile32 perspective;
  perspective.Resize(420, 320);
  perspective.FillAll(0xFFFFFFFFu);
  TTexPolygon quad;
  quad.AddVertex(120, 30, 0, 0);
  quad.AddVertex(300, 30, 256, 0);
  quad.AddVertex(400, 300, 256, 256);
  quad.AddVertex(20, 300, 0, 256);
  TPerspectiveMapper mapper;
  mapper.Draw(perspective, source, quad, param);

  CImageTile32 bent;
  bent.Resize(420, 420);
  bent.FillAll(0xFFFFFFFFu);
  TTexMapMesh mesh(4);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const double x = 60 + c * 100.0 + (r == 1 || r == 2 ? 25 * std::sin(c) : 0);
      const double y = 60 + r * 100.0 + (c == 1 ? 30 : 0);
      mesh[r].push_back({x, y, c * 256 / 3.0, r * 256 / 3.0});
    }
  }
  TMeshMapper meshMapper;
  meshMapper.SetSubdivision(40);
  meshMapper.Draw(bent, source, mesh, param);

  const bool ok = Save(folder, "turned.png", turned) && Save(folder, "perspective.png", perspective) &&
                  Save(folder, "mesh.png", bent);
  return ok ? 0 : 1;
}
