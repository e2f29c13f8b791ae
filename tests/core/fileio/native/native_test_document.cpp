/*
 * Builds in memory the document that the native format's tests save and load, and gives them a
 * thumbnail and raw byte access to files. MakeNativeTestDocument starts from the sample page,
 * edits layers of it by index, then passes the same engine to the helpers that add layers and snap
 * guides. That order matters: the indices refer to the page as built, and the active layer is
 * chosen once the new layers exist. The values set here are constants, because the save test
 * compares documents built in separate processes.
 */
#include "core/fileio/native/native_test_document.h"

#include <fstream>
#include <iterator>

#include "support/page_fixture.h"
#include "support/text_layer.h"

namespace frelin_test {

using namespace zenk;

namespace {

// A sparse chequer of `value`, so that rows of every kind and missing tiles both occur.
template <class Plane, class Value>
const Plane& Raster(Plane& plane, std::int32_t w, std::int32_t h, Value value) {
  // On a 33 x 20 plane the drawn rows are y = 0, 3, ... 18, starting at x = 0 and x = 1 by turns,
  // so two rows in three stay empty. The result is the caller's own plane, which lets a call stand
  // as an argument.
  plane.Resize(w, h);
  for (std::int32_t y = 0; y < h; y += 3) {
    for (std::int32_t x = (y / 3) % 2; x < w; x += 2) plane.SetPixel(x, y, value);
  }
  return plane;
}

CMangaVector& AddObject(CMangaEngine& engine, CMangaLayer& layer) {
  // Inserting at the current count appends, so the objects lie in the order of the calls.
  CMangaVector& object = *layer.GetVectors().Insert(layer.GetVectors().GetCount());
  object.SetEngine(&engine);
  return object;
}

}  // namespace

void AddVectorAndTextLayers(CMangaEngine& engine) {
  CMangaLayer& vector = *engine.AddVectorLayer(nullptr, false);
  vector.SetName(u"コマ割り");
  vector.SetVectorAA(1);
  vector.SetVectorCount(9);
  AddObject(engine, vector).SetFrame({{10, 10}, {230, 10}, {230, 160}, {10, 160}}, 4);
  CMangaVector& stroke = AddObject(engine, vector);
  // The fractions are sums of powers of two, so they have exact binary forms and can be compared
  // after a load without a tolerance.
  stroke.SetStroke({{20, 30, 0.25}, {60.5, 70.25, 0.75}, {120, 40, 1.0}}, 5, 0.5, true);
  stroke.SetColor(0x204060);
  stroke.SetAlpha(128);
  stroke.SetAA(true);
  CMangaVector& rect = AddObject(engine, vector);
  rect.SetRect(40, 50, 80, 30);
  rect.GetProp().round = true;
  rect.GetProp().roundRate = 0.25;
  rect.SetName(u"吹き出し枠");
  rect.SetVisible(false);
  AddObject(engine, vector).SetEllipse(100, 20, 60, 40);
  AddObject(engine, vector).SetPolygon({{5, 5}, {50, 8}, {30, 60}}, false, 1.0);
  CImageTile32 colour;
  CImageTile8 grey;
  CImageTile1 ink;
  CImageTile32 lettering;
  // The three pixel depths go through the same object kind. None of the widths 33, 140 and 131 is
  // a multiple of 8, so rows also end part way through a group of eight pixels.
  AddObject(engine, vector).SetImageTiles32(VectorKind::Image, Raster(colour, 33, 20, 0xC0FF8000u));
  AddObject(engine, vector).SetImageTiles8(VectorKind::Image, Raster(grey, 140, 9, std::uint8_t{200}));
  CMangaVector& bits = AddObject(engine, vector);
  bits.SetImageTiles1(VectorKind::Image, Raster(ink, 131, 129, std::uint8_t{1}));
  bits.SetPosition(60, 70);
  // A text object keeps the raster it was rendered to, so it looks the same without its font.
  CMangaVector& words = AddObject(engine, vector);
  words.SetText(u"");
  words.GetBalloon().SetFont(u"No Such Font", 0);
  words.GetBalloon().AddLine(u"ドン!");
  words.SetName(u"ドン!");  // a text object is named by its first line
  // Given after the line is added, so the drawn pixels are the last picture the object receives.
  words.SetImageTiles32(VectorKind::Text, Raster(lettering, 24, 50, 0xFF000000u));
  words.SetPosition(150, 90);
  AddObject(engine, vector).SetComicGuide(u"guide");
  CMangaVector& scene = AddObject(engine, vector);
  scene.Set3D(u"room");
  // Fetched only after Set3D, since the list is dereferenced at once.
  CObject3D& box = *scene.GetObjects3D()->Append();
  box.SetBox(120, 80, 60);
  box.position = {10, 0, -25};
  box.name = u"机";
  vector.RefreshAll();

  CTextBalloon balloon;
  balloon.SetFont(u"No Such Font", 0);
  balloon.SetUnit(1);
  balloon.SetSize(24);
  balloon.SetColumn(true);
  balloon.SetColor(0xFF204080u);
  balloon.SetAntialias(false);
  balloon.SetEdgePixel(3);
  balloon.SetEdgeColor(0xFFFFFF00u);
  balloon.AddLine(u"もう");
  balloon.AddLine(u"だめだ…");
  CMangaLayer& text = *AddTextLayer(engine, nullptr, false, balloon);
  text.SetTextOffset(37, -5);
  // Drops the tiles the layer came with, so that only the chequer painted below remains. Raster
  // resizes the plane too, so its size must match the layer's 50 x 140.
  text.GetTile32().FreeTiles();
  text.Resize(50, 140);
  Raster(text.GetTile32(), 50, 140, 0xFF204080u);
  text.RefreshAll();
}

void AddMaterialItems(CMangaLayer& layer) {
  CMangaLayerOverlay& overlay = layer.GetOverlay();
  CImageTile32 picture;
  Raster(picture, 40, 30, 0xFF3366CCu);
  CMangaLayerOverlayProp placed;
  // At these scales the 40 x 30 picture measures 20 x 37.5 before it is turned. Position and scale
  // differ between x and y, so swapped fields would show.
  placed.x = 60;
  placed.y = 40;
  placed.scaleX = 0.5;
  placed.scaleY = 1.25;
  placed.angle = 0.25;
  overlay.AddImageFromPlane(picture, placed, false);
  CMangaLayerOverlayProp rect;
  // These are two corners, not a corner and a size: the frame spans 100 x 70.
  rect.x0 = 10;
  rect.y0 = 20;
  rect.x1 = 110;
  rect.y1 = 90;
  rect.color = 0xFF20A040u;
  rect.frameWidth = 3;
  overlay.AddFrame(-1, rect, true, false);
  CMangaLayerOverlayProp polygon;
  polygon.SetPolygon({{5, 5}, {60, 8.5}, {30, 70}}, 2);
  polygon.color = 0xFFFF0000u;
  overlay.AddFrame(-1, polygon, false, false);
  // Composed once, after the three items are in.
  overlay.Compose();
}

void AddSnapGuides(CMangaEngine& engine) {
  // Taken by reference, so the guides go straight into the engine's own list.
  std::vector<CSnapData>& snaps = engine.GetSnaps();
  CSnapData parallel;
  parallel.name = u"平行線";
  // The angle is in radians, pi / 6 or 30 degrees. This guide leaves its type at the default,
  // while the ones after it set 1 to 4.
  parallel.rad = 0.523599;
  snaps.push_back(parallel);
  CSnapData radial;
  radial.type = 1;
  radial.x = 120;
  radial.y = -40;
  snaps.push_back(radial);
  CSnapData circle;
  circle.type = 2;
  circle.x = 7;
  circle.y = 9;
  snaps.push_back(circle);
  CSnapData curve;
  curve.name = u"curve";
  curve.type = 3;
  curve.ellipse = 1;
  curve.points = {{1.5, 2.25}, {100, 50}, {-3, 400.125}};
  snaps.push_back(curve);
  CSnapData vanish;
  vanish.type = 4;
  vanish.vanish = {{{0, 0}, {10, 5}, {0, 100}, {10, 90}}};
  // Has to agree with the number of points given in the line above.
  vanish.vanishCount = 4;
  snaps.push_back(vanish);
}

std::unique_ptr<CMangaEngine> MakeNativeTestDocument() {
  auto engine = std::make_unique<CMangaEngine>(nullptr, nullptr);
  BuildSamplePage(*engine, 0.04);
  // The header values follow the sample page, so they replace any that building it has set.
  engine->SetDpi(350);
  engine->SetCheckerBG(false);
  // The four components all differ, so channels stored in the wrong order would show.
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
  // Non-ASCII letters, an ampersand and angle brackets would expose a name that is narrowed or
  // written into markup without escaping.
  colour.SetName(u"影 «shadow» & <tag>");
  colour.SetVisible(false);
  colour.SetDraft(true);
  colour.SetLocked(true);
  colour.SetProtectAlpha(true);
  colour.SetMasking(true);
  colour.SetMaskingType(2);
  colour.SetEdgeEffect(2);
  colour.GetProp().edgeWidth = 7;
  colour.SetEdgeAlpha(99);
  colour.SetColor(0x80123456u);
  colour.SetGroup(3);
  CMangaLayer& wide = *engine->GetLayerAt(3);
  const std::int32_t w = wide.GetWidth();
  const std::int32_t h = wide.GetHeight();
  // The old pixels go first, so the layer ends up with just the three set below. The resize must
  // come before them, as two lie at coordinates derived from the new size.
  wide.GetTile32().FreeTiles();
  wide.Resize(w + 256, h + 128);
  // Plane coordinates become canvas coordinates by adding the offset: (3, 4) lands at (-125, -124)
  // and (200, 150) at (72, 22).
  wide.SetOffset(-128, -128);
  wide.GetTile32().SetPixel(3, 4, 0xFF112233u);              // above and left of the canvas
  wide.GetTile32().SetPixel(w + 200, h + 100, 0x80FFFFFFu);  // past its right and bottom
  wide.GetTile32().SetPixel(200, 150, 0xFF00FF00u);
  wide.RefreshAll();
  CMangaLayer& tone = *engine->GetLayerAt(2);
  tone.SetHalftone(2, 85);
  AddMaterialItems(*engine->GetLayerAt(5));
  AddVectorAndTextLayers(*engine);
  AddSnapGuides(*engine);
  // Index 6 is taken after the vector and text layers have been added.
  engine->SetActiveLayer(6);
  engine->SetRevision(7);
  return engine;
}

CImage32 MakeTestThumbnail() {
  CImage32 image;
  image.Resize(40, 30);
  for (std::int32_t y = 0; y < 30; ++y) {
    for (std::int32_t x = 0; x < 40; ++x) {
      // The largest products are 39 * 6 = 234 and 29 * 8 = 232, so neither spills out of its byte.
      // Pixel (10, 5) becomes 0xFF3C0028.
      image.GetPixels()[y * 40 + x] =
          0xFF000000u | static_cast<std::uint32_t>(x * 6) << 16 | static_cast<std::uint32_t>(y * 8);
    }
  }
  return image;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a failure such as a full disk may appear only here. The
  // state is therefore tested after the close.
  out.close();
  return !out.fail();
}

}  // namespace frelin_test
