#include "core/fileio/native/native_test_document.h"

#include <fstream>
#include <iterator>

#include "support/page_fixture.h"

namespace frelin_test {

using namespace zenk;

std::unique_ptr<CMangaEngine> MakeNativeTestDocument() {
  auto engine = std::make_unique<CMangaEngine>(nullptr, nullptr);
  BuildSamplePage(*engine, 0.04);
  engine->SetDpi(350);
  engine->SetCheckerBG(false);
  engine->GetBackgroundColor() = {0x10, 0x80, 0xF0, 0xFF};
  TMangaComicGuide& guide = engine->GetComicGuide();
  guide.present = 1;
  guide.visible = 1;
  guide.spread = 1;
  guide.bleed = 0.5;
  guide.innerWidth = 18.2;
  guide.innerHeight = 25.7;
  guide.outerWidth = 21.0;
  guide.outerHeight = 29.7;
  guide.spineWidth = 1.25;

  // One of each property away from its default, and ink outside the canvas on a wider plane.
  CMangaLayer& colour = *engine->GetLayerAt(4);
  colour.SetName(u"影 «shadow» & <tag>");
  colour.SetVisible(false);
  colour.SetDraft(true);
  colour.SetLocked(true);
  colour.SetProtectAlpha(true);
  colour.SetMasking(true);
  colour.SetMaskingType(2);
  colour.SetEdgeEffect(2);
  colour.SetEdgeWidth(7);
  colour.SetEdgeAlpha(99);
  colour.SetColor(0x80123456u);
  colour.SetGroup(3);
  CMangaLayer& wide = *engine->GetLayerAt(3);
  const std::int32_t w = wide.GetWidth();
  const std::int32_t h = wide.GetHeight();
  wide.GetTile32().FreeTiles();
  wide.Resize(w + 256, h + 128);
  wide.SetOffset(-128, -128);
  wide.GetTile32().SetPixel(3, 4, 0xFF112233u);              // above and left of the canvas
  wide.GetTile32().SetPixel(w + 200, h + 100, 0x80FFFFFFu);  // past its right and bottom
  wide.GetTile32().SetPixel(200, 150, 0xFF00FF00u);
  wide.RefreshAll();
  CMangaLayer& tone = *engine->GetLayerAt(2);
  tone.SetHalftone(2, 85);
  engine->SetActiveLayer(6);
  engine->SetRevision(7);
  return engine;
}

CImage32 MakeTestThumbnail() {
  CImage32 image;
  image.Resize(40, 30);
  for (std::int32_t y = 0; y < 30; ++y) {
    for (std::int32_t x = 0; x < 40; ++x) {
      image.GetPixels()[y * 40 + x] =
          0xFF000000u | static_cast<std::uint32_t>(x * 6) << 16 | static_cast<std::uint32_t>(y * 8);
    }
  }
  return image;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace frelin_test
