/*
 * Builds a repeatable sample page and reduces documents to digests that tests can compare.
 * BuildSamplePage walks a table of layers from bottom to top and paints each from one seeded
 * generator, so the order of the draws is part of the result. For comparing, PartDigests cuts a
 * document into named parts; the public functions either fold these into one text or compare them
 * pairwise to name the first part that differs. The stored variants leave out what a file does not
 * keep.
 */
#include "support/page_fixture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/manga_engine.h"
#include "core/vector/vector_xml.h"
#include "support/text_layer.h"
#include "tinyxml.h"

namespace frelin_test {
namespace {

using zenk::CImageTile1;
using zenk::CImageTile32;
using zenk::CImageTile8;
using zenk::CMangaEngine;
using zenk::CMangaLayer;
using zenk::LayerKind;

// A small generator of our own, so the page is the same everywhere.
class CPageRandom {
 public:
  explicit CPageRandom(std::uint32_t seed) : state_(seed) {}
  // Unsigned arithmetic wraps at 32 bits, the same on every platform. The low 8 bits are dropped
  // because they repeat quickly in this kind of generator, leaving 24. Seed 0 gives state
  // 1013904223 and returns 3960563.
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // Divides 24 bits by 2^24, so the result is at least 0 and below 1; 3960563 becomes about 0.236.
  double Unit() { return (Next() & 0xFFFFFF) / static_cast<double>(0x1000000); }

 private:
  std::uint32_t state_;
};

// Paints `value` along random pen strokes until about a third of the canvas is covered.
template <class Paint>
void DrawStrokes(std::int32_t w, std::int32_t h, double scale, CPageRandom& random, Paint paint) {
  // Computed in 64 bits, since width times height of a large page can exceed 32.
  const std::int64_t target = std::int64_t{w} * h / 3;
  std::int64_t covered = 0;
  const std::int32_t radius = std::max(2, static_cast<std::int32_t>(18 * scale));
  while (covered < target) {
    double x = random.Unit() * w;
    double y = random.Unit() * h;
    double angle = random.Unit() * 6.2832;
    // Between half and one and a half times the radius: radius 18 gives 9 to 26. The minimum
    // radius of 2 keeps r at 1 or more.
    const std::int32_t r = radius / 2 + static_cast<std::int32_t>(random.Unit() * radius);
    const std::int32_t steps = 20 + static_cast<std::int32_t>(random.Unit() * 60);
    for (std::int32_t s = 0; s < steps && covered < target; ++s) {
      // Turns by at most 0.3 radians a step, so a stroke bends instead of jittering.
      angle += (random.Unit() - 0.5) * 0.6;
      x += std::cos(angle) * r;
      y += std::sin(angle) * r;
      const std::int32_t cx = static_cast<std::int32_t>(x);
      const std::int32_t cy = static_cast<std::int32_t>(y);
      // Strokes can wander off the canvas, so the rectangle may lie partly or wholly outside it.
      // It is passed on unclipped, and the planes have to cope with that.
      paint(cx - r, cy - r / 2, 2 * r, r, static_cast<std::uint32_t>(random.Next()));
      // Counts two thirds of the dab's area, as neighbours are r apart and 2r wide and so overlap:
      // r = 18 adds 432 of 648. With r = 1 it still adds 1, so the outer loop ends.
      covered += std::int64_t{2} * r * r * 2 / 3;
    }
  }
}

void Paint32(CMangaLayer& layer, double scale, CPageRandom& random, std::uint32_t base) {
  CImageTile32& plane = layer.GetTile32();
  DrawStrokes(plane.GetWidth(), plane.GetHeight(), scale, random,
              [&](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t noise) {
                // Alpha runs from 0x80 to 0xFF, so the dabs are at least half opaque and the
                // layers below can show through.
                const std::uint32_t alpha = 0x80u + (noise & 0x7Fu);
                plane.FillRect(x, y, w, h, alpha << 24 | ((base + noise) & 0xFFFFFFu));
              });
}

void Paint8(CMangaLayer& layer, double scale, CPageRandom& random) {
  CImageTile8& plane = layer.GetTile8();
  DrawStrokes(plane.GetWidth(), plane.GetHeight(), scale, random,
              [&](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t noise) {
                // Gives 64 to 255, so a painted pixel is never 0 and cannot pass for an empty one.
                plane.FillRect(x, y, w, h, static_cast<std::uint8_t>(64 + noise % 192));
              });
}

void Paint1(CMangaLayer& layer, double scale, CPageRandom& random) {
  CImageTile1& plane = layer.GetTile1();
  DrawStrokes(plane.GetWidth(), plane.GetHeight(), scale, random,
              [&](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t) {
                // Line art: the outline of the dab, two pixels wide.
                for (std::int32_t j = y; j < y + h; ++j) {
                  for (std::int32_t i = x; i < x + w; ++i) {
                    // A dab of 36 by 18 keeps an empty middle of 32 by 14. At a height of 4 or
                    // less each pixel counts as edge and the dab is solid.
                    const bool edge = i < x + 2 || i >= x + w - 2 || j < y + 2 || j >= y + h - 2;
                    if (edge) plane.SetPixel(i, j, 1);
                  }
                }
              });
}

// One row of the table below. inFolder marks a layer to be put into the folder whose row comes
// later.
struct TPageLayer {
  LayerKind kind;
  std::int32_t blendMode;
  std::uint8_t alpha;
  bool clipping;
  bool inFolder;
};

// Bottom to top. The folder entry follows its members.
constexpr TPageLayer kPageLayers[] = {
    {LayerKind::Bit32, 1, 255, false, false},   // paper colour
    {LayerKind::Bit8, 1, 255, false, false},    // tone
    {LayerKind::Bit8, 1, 200, false, false},    // tone
    {LayerKind::Bit32, 2, 255, false, false},   // shadow, multiply
    {LayerKind::Bit32, 6, 180, false, false},   // light, screen
    {LayerKind::Bit32, 1, 255, false, false},   // clip base
    {LayerKind::Bit32, 5, 255, true, false},    // clipped, overlay
    {LayerKind::Bit8, 1, 255, true, false},     // clipped tone
    {LayerKind::Bit32, 3, 128, false, true},    // folder member, add
    {LayerKind::Bit8, 1, 255, false, true},     // folder member
    {LayerKind::Bit1, 1, 255, false, true},     // folder member
    {LayerKind::Folder, 1, 128, false, false},  // the folder, normal at half opacity
    {LayerKind::Bit32, 8, 255, false, false},   // darken
    {LayerKind::Bit32, 9, 255, false, false},   // difference
    {LayerKind::Bit8, 1, 255, false, false},    // tone
    {LayerKind::Bit32, 1, 255, false, false},   // colour
    {LayerKind::Bit1, 1, 255, false, false},    // line art
    {LayerKind::Bit1, 1, 255, false, false},    // line art
    {LayerKind::Bit32, 10, 255, false, false},  // dodge
    {LayerKind::Bit1, 1, 255, false, false},    // top line art
};

}  // namespace

namespace {

// Panel frames over the whole page, a rectangle and a line in the vector layer; two lines of text.
void AddLettering(CMangaEngine& engine, double scale) {
  // Whole pixels, as the tools place them: a move there and back is then exact.
  const double w = engine.GetWidth();
  const double h = engine.GetHeight();
  const auto px = [](double v) { return std::floor(v); };
  CMangaLayer* vector = engine.AddVectorLayer(nullptr, false);
  const auto add = [&](auto setup) {
    // Inserting at the current count appends, so the objects stay in the order of the calls below.
    // The engine is set before the shape.
    zenk::CMangaVector* object = vector->GetVectors().Insert(vector->GetVectors().GetCount());
    object->SetEngine(&engine);
    setup(*object);
  };
  const double m = px(0.06 * w);
  const double line = std::max(1.0, px(12 * scale));
  add([&](zenk::CMangaVector& v) {
    // The bottom edge falls from 0.40 of the height at the left to 0.45 at the right. The next
    // frame's top runs from 0.43 to 0.48, which leaves an even slanted gap of 0.03.
    v.SetFrame({{m, m}, {w - m, m}, {w - m, px(h * 0.45)}, {m, px(h * 0.4)}}, line);
  });
  add([&](zenk::CMangaVector& v) {
    v.SetFrame({{m, px(h * 0.43)}, {w - m, px(h * 0.48)}, {w - m, h - m}, {m, h - m}}, line);
  });
  add([&](zenk::CMangaVector& v) {
    v.SetRect(px(w * 0.6), px(h * 0.1), px(w * 0.25), px(h * 0.12));
    v.SetColor(0xFFFFFF);
  });
  add([&](zenk::CMangaVector& v) {
    v.SetLine({{px(w * 0.2), px(h * 0.6)}, {px(w * 0.5), px(h * 0.7)}, {px(w * 0.7), px(h * 0.65)}}, false, 0,
              std::max(1.0, px(8 * scale)));
  });
  zenk::CTextBalloon balloon;
  balloon.SetFont(u"Noto Sans CJK JP", 128);
  balloon.SetUnit(1);
  balloon.SetSize(std::max(4, static_cast<int>(120 * scale)));
  balloon.SetColor(0xFF000000u);
  balloon.AddLine(u"Whoa!");
  balloon.AddLine(u"あーっ");
  CMangaLayer* text = AddTextLayer(engine, nullptr, false, balloon);
  // Places the text just inside the white rectangle, whose corner is at 0.6 and 0.1.
  text->SetTextOffset(static_cast<std::int32_t>(w * 0.62), static_cast<std::int32_t>(h * 0.11));
}

}  // namespace

void BuildSamplePage(CMangaEngine& engine, double scale, std::uint32_t seed, PageContent content) {
  // A very small scale would round to 0, so each side is kept at 1 pixel or more.
  const std::int32_t w = std::max(1, static_cast<std::int32_t>(kPageWidth * scale));
  const std::int32_t h = std::max(1, static_cast<std::int32_t>(kPageHeight * scale));
  engine.NewCanvas(w, h, LayerKind::Bit32);
  CPageRandom random(seed);
  std::vector<CMangaLayer*> members;
  bool first = true;
  for (const TPageLayer& row : kPageLayers) {
    CMangaLayer* layer = nullptr;
    if (first) {
      // The new canvas already brings one 32-bit layer, which serves as the bottom row; adding
      // another would shift the whole stack.
      layer = engine.GetActiveLayer();
      first = false;
    } else if (row.kind == LayerKind::Folder) {
      layer = engine.AddFolder(nullptr, false);
    } else if (row.kind == LayerKind::Bit32) {
      layer = engine.AddLayer32(nullptr, false);
    } else if (row.kind == LayerKind::Bit8) {
      layer = engine.AddLayer8(nullptr, false);
    } else {
      layer = engine.AddLayer1(nullptr, false);
    }
    layer->SetBlendMode(row.blendMode);
    layer->SetAlpha(row.alpha);
    layer->SetClipping(row.clipping);
    if (row.inFolder) members.push_back(layer);
    if (row.kind == LayerKind::Folder) {
      // The folder's id exists only once the folder is added, so its members are collected first
      // and get their parent here. The list is not emptied afterwards, which suits a table with a
      // single folder.
      for (CMangaLayer* member : members) member->SetParentId(layer->GetId());
      continue;
    }
    switch (row.kind) {
      case LayerKind::Bit32:
        // The base colour is drawn before the strokes take their numbers; the generator is passed
        // by reference, so it continues from there.
        Paint32(*layer, scale, random, random.Next());
        break;
      case LayerKind::Bit8:
        // The mask limits each colour channel to 0x3F, which keeps the tones dark.
        layer->SetColor(0xFF000000u | (random.Next() & 0x3F3F3Fu));
        Paint8(*layer, scale, random);
        break;
      default:
        Paint1(*layer, scale, random);
        break;
    }
    // The painting went straight into the plane, so the layer is refreshed once it is complete.
    layer->RefreshAll();
  }
  // Lettering takes no random numbers, so the raster layers are the same with and without it for a
  // given seed.
  if (content == PageContent::WithLettering) AddLettering(engine, scale);
  engine.SetActiveLayer(engine.GetLayers().GetCount() - 1);
  // Comes last, as the building steps above change the document and a test should start from an
  // unmodified one.
  engine.ClearModified();
}

namespace {

class CDigest {
 public:
  // Mixes in the eight bytes from the lowest up, by exclusive-or and multiplication as FNV-1a
  // does. The order of the calls matters, and the machine's byte order does not.
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xFF;
      hash_ *= 1099511628211ull;
    }
  }
  void Add(const std::u16string& s) {
    // The length goes first, so that "ab" and "c" added in turn differ from "a" and "bc".
    Add(s.size());
    for (char16_t c : s) Add(static_cast<std::uint64_t>(c));
  }
  std::uint64_t Value() const { return hash_; }
  std::string Text() const {
    // Sixteen hex digits and the closing zero.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash_));
    return buffer;
  }

 private:
  std::uint64_t hash_ = 1469598103934665603ull;
};

// Pixels within the plane's bounds, tile by tile; a tile that reads all zero adds nothing, so a missing
// tile and a tile of zeros digest alike.
template <class Plane>
void AddPlane(CDigest& digest, const Plane& plane) {
  digest.Add(static_cast<std::uint64_t>(plane.GetWidth()));
  digest.Add(static_cast<std::uint64_t>(plane.GetHeight()));
  for (std::int32_t ty = 0; ty < plane.GetTilesY(); ++ty) {
    for (std::int32_t tx = 0; tx < plane.GetTilesX(); ++tx) {
      if (plane.GetTile(tx, ty) == nullptr) continue;
      // Tiles are 128 pixels square and the last one may reach past the plane: at width 300 the
      // third tile is read from 256 to 299.
      const std::int32_t x1 = std::min(plane.GetWidth(), tx * 128 + 128);
      const std::int32_t y1 = std::min(plane.GetHeight(), ty * 128 + 128);
      CDigest tile;
      bool any = false;
      for (std::int32_t y = ty * 128; y < y1; ++y) {
        for (std::int32_t x = tx * 128; x < x1; ++x) {
          const auto v = static_cast<std::uint64_t>(plane.GetPixel(x, y));
          any = any || v != 0;
          tile.Add(v);
        }
      }
      if (!any) continue;
      // The tile's place goes in as well, so the same pixels in another tile give another digest.
      digest.Add(static_cast<std::uint64_t>(tx) << 32 | static_cast<std::uint32_t>(ty));
      // The standard promises std::hash results only within one run of a program, so compare
      // digests within a run and do not keep them as expected values.
      digest.Add(std::hash<std::string>()(tile.Text()));
    }
  }
}

// The pixels a plane at offset (ox, oy) shows over the canvas, in blocks of 128; a block of zeros adds
// nothing. Where the plane lies outside the canvas, or does not cover it, makes no difference, nor
// does the colour of a fully transparent pixel, which a file does not keep.
template <class Plane>
void AddCanvasPlane(CDigest& digest, const Plane& plane, std::int32_t ox, std::int32_t oy, std::int32_t width,
                    std::int32_t height) {
  for (std::int32_t by = 0; by < height; by += 128) {
    for (std::int32_t bx = 0; bx < width; bx += 128) {
      CDigest block;
      bool any = false;
      for (std::int32_t y = by; y < std::min(height, by + 128); ++y) {
        for (std::int32_t x = bx; x < std::min(width, bx + 128); ++x) {
          // Turns a canvas position into one on the plane: with ox = -30, canvas x 0 reads plane x
          // 30. Positions off the plane count as 0.
          const std::int32_t px = x - ox;
          const std::int32_t py = y - oy;
          const bool inside = px >= 0 && py >= 0 && px < plane.GetWidth() && py < plane.GetHeight();
          auto v = inside ? static_cast<std::uint64_t>(plane.GetPixel(px, py)) : 0;
          // Applies to planes with four-byte pixels, where the top byte is alpha; the 8-bit and
          // 1-bit planes have none to test.
          if constexpr (sizeof(plane.GetPixel(0, 0)) == 4) {
            if ((v >> 24) == 0) v = 0;
          }
          any = any || v != 0;
          block.Add(v);
        }
      }
      if (!any) continue;
      digest.Add(static_cast<std::uint64_t>(bx) << 32 | static_cast<std::uint32_t>(by));
      digest.Add(block.Value());
    }
  }
}

// Objects by their stored form (every attribute and point) plus the pixels of the rasters of image and
// text objects, which the stored form keeps apart; selection flags are not content.
void AddVectors(CDigest& digest, const zenk::CMangaVectors& objects) {
  TiXmlElement layer("L");
  zenk::WriteVectorLayerXml(objects, &layer, nullptr, "");
  TiXmlPrinter printer;
  layer.Accept(&printer);
  const std::string text = printer.CStr();
  digest.Add(static_cast<std::uint64_t>(std::hash<std::string>()(text)));
  for (int i = 0; i < objects.GetCount(); ++i) {
    const zenk::CMangaVector& object = *objects.GetItem(i);
    if (object.GetKind() != zenk::VectorKind::Image && object.GetKind() != zenk::VectorKind::Text) continue;
    digest.Add(static_cast<std::uint64_t>(object.GetImageBpp()));
    // The depth tells which of the three planes holds the raster, and that one alone is read.
    if (object.GetImageBpp() == 32) AddPlane(digest, object.GetTile32());
    if (object.GetImageBpp() == 8) AddPlane(digest, object.GetTile8());
    if (object.GetImageBpp() == 1) AddPlane(digest, object.GetTile1());
  }
}

void AddItems(CDigest& digest, const zenk::CMangaLayerOverlay& overlay) {
  const auto& items = overlay.GetItems();
  digest.Add(static_cast<std::uint64_t>(items.GetCount()));
  for (int i = 0; i < items.GetCount(); ++i) {
    const zenk::CMangaLayerOverlayData& item = *items.GetItem(i);
    const zenk::CMangaLayerOverlayProp& p = item.GetProp();
    digest.Add(static_cast<std::uint64_t>(item.GetKind()));
    for (const double v : {p.x, p.y, p.scaleX, p.scaleY, p.angle, p.x0, p.y0, p.x1, p.y1}) {
      // Takes the exact bits, so the slightest rounding difference shows, and 0.0 and -0.0 count
      // as different.
      digest.Add(std::bit_cast<std::uint64_t>(v));
    }
    for (const auto& v : p.points) {
      digest.Add(std::bit_cast<std::uint64_t>(v.x));
      digest.Add(std::bit_cast<std::uint64_t>(v.y));
    }
    digest.Add(p.color);
    // Goes through 32 bits unsigned, so a negative width is added without sign extension.
    digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.frameWidth)));
    if (item.IsImage()) AddPlane(digest, item.GetImage());
  }
}

void AddText(CDigest& digest, const CMangaLayer& layer) {
  TiXmlElement element("T");
  zenk::WriteTextElement(&element, layer.GetTextBalloon());
  TiXmlPrinter printer;
  element.Accept(&printer);
  digest.Add(static_cast<std::uint64_t>(std::hash<std::string>()(printer.CStr())));
  // The stored text element leaves the look to the layer; these are what the plane is rendered with.
  const zenk::CTextBalloon& balloon = layer.GetTextBalloon();
  digest.Add(balloon.GetColor());
  digest.Add(balloon.GetEdgeColor());
  digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(balloon.GetEdgePixel())));
  digest.Add(balloon.GetAntialias() ? 1 : 0);
  digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(layer.GetTextOffsetX())));
  digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(layer.GetTextOffsetY())));
}

}  // namespace

namespace {

// The document's parts, each digested on its own: the header, a layer's properties, its material
// items and its content, the selections. For what a file keeps (`stored`), a raster layer is the part
// of it over the canvas: a layer whose offset is not a whole number of tiles comes back fitted to it.
std::vector<std::pair<std::string, CDigest>> PartDigests(const CMangaEngine& engine, bool stored) {
  std::vector<std::pair<std::string, CDigest>> parts;
  CDigest header;
  header.Add(static_cast<std::uint64_t>(engine.GetWidth()));
  header.Add(static_cast<std::uint64_t>(engine.GetHeight()));
  header.Add(static_cast<std::uint64_t>(engine.GetDpi()));
  header.Add(engine.GetCheckerBG() ? 1 : 0);
  header.Add(engine.GetBackgroundArgb());
  header.Add(engine.GetName());
  header.Add(static_cast<std::uint64_t>(engine.GetLayers().GetCount()));
  parts.emplace_back("the header", header);
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    const CMangaLayer& layer = *engine.GetLayerAt(i);
    const zenk::TMangaLayerProp& p = layer.GetProp();
    const std::string name = "layer " + std::to_string(i) + "'s ";
    // For a stored comparison, offset and size are replaced by zeros below and the content is read
    // over the canvas. Two layers that show the same pixels then agree even if their planes were
    // cut differently. Other kinds keep their real numbers.
    const bool canvasWise = stored && (layer.IsRaster() || layer.IsText());
    const std::int32_t ox = p.offsetX;
    const std::int32_t oy = p.offsetY;
    const std::int32_t w = engine.GetWidth();
    const std::int32_t h = engine.GetHeight();
    CDigest d;
    for (const std::int64_t v : {std::int64_t{layer.GetType()},
                                 std::int64_t{layer.GetId()},
                                 std::int64_t{layer.GetParentId()},
                                 std::int64_t{layer.GetGroup()},
                                 std::int64_t{layer.IsFolderOpen()},
                                 std::int64_t{p.blendMode},
                                 std::int64_t{p.visible},
                                 std::int64_t{p.alpha},
                                 std::int64_t{p.color},
                                 std::int64_t{p.draft},
                                 std::int64_t{p.locked},
                                 std::int64_t{p.clipping},
                                 std::int64_t{p.protectAlpha},
                                 std::int64_t{canvasWise ? 0 : p.offsetX},
                                 std::int64_t{canvasWise ? 0 : p.offsetY},
                                 std::int64_t{p.masking},
                                 std::int64_t{p.maskingType},
                                 std::int64_t{p.edgeEffect},
                                 std::int64_t{p.edgeWidth},
                                 std::int64_t{p.edgeAlpha},
                                 std::int64_t{p.halftoneType},
                                 std::int64_t{p.halftoneLines},
                                 std::int64_t{p.vectorAA},
                                 std::int64_t{canvasWise ? 0 : layer.GetWidth()},
                                 std::int64_t{canvasWise ? 0 : layer.GetHeight()}}) {
      // Bringing the values to one signed type first lets flags, ids and negative offsets share
      // the loop.
      d.Add(static_cast<std::uint64_t>(v));
    }
    d.Add(p.name);
    parts.emplace_back(name + "properties", d);
    CDigest items;
    AddItems(items, layer.GetOverlay());
    parts.emplace_back(name + "material items", items);
    CDigest content;
    const auto plane = [&](const auto& tiles) {
      if (canvasWise) {
        AddCanvasPlane(content, tiles, ox, oy, w, h);
      } else {
        AddPlane(content, tiles);
      }
    };
    switch (layer.GetKind()) {
      case LayerKind::Bit32:
        plane(layer.GetTile32());
        break;
      case LayerKind::Text:
        // A text layer counts twice over: by its text settings and by the pixels rendered from
        // them.
        AddText(content, layer);
        plane(layer.GetTile32());
        break;
      case LayerKind::Vector:
        AddVectors(content, layer.GetVectors());
        break;
      case LayerKind::Bit8:
        plane(layer.GetTile8());
        break;
      case LayerKind::Bit1:
        plane(layer.GetTile1());
        break;
      default:
        // A folder has no pixels, but its empty content part is still added, which keeps the lists
        // of two documents in step.
        break;
    }
    parts.emplace_back(name + "content", content);
  }
  // Selections take no part in a stored comparison.
  if (stored) return parts;
  CDigest masks;
  CDigest shapes;
  masks.Add(static_cast<std::uint64_t>(engine.GetSelects().GetCount()));
  for (std::int32_t j = 0; j < engine.GetSelects().GetCount(); ++j) {
    const zenk::CMangaSelect& select = *engine.GetSelects().GetItem(j);
    shapes.Add(static_cast<std::uint64_t>(select.GetShapeKind()));
    AddPlane(masks, select.GetMask());
  }
  parts.emplace_back("the selection masks", masks);
  // Shapes are kept apart from the masks under a named constant, so a caller can tell a difference
  // in shape from one in the pixels.
  parts.emplace_back(std::string(kSelectionShapes), shapes);
  return parts;
}

std::string Digest(const CMangaEngine& engine, bool stored) {
  CDigest d;
  // Folds in the digests alone; the part names serve the reports.
  for (const auto& [name, part] : PartDigests(engine, stored)) d.Add(part.Value());
  return d.Text();
}

}  // namespace

std::string DocumentDigest(const CMangaEngine& engine) {
  return Digest(engine, false);
}

std::string StoredDocumentDigest(const CMangaEngine& engine) {
  return Digest(engine, true);
}

TDocumentParts DocumentPartDigests(const CMangaEngine& engine, bool stored) {
  TDocumentParts parts;
  for (const auto& [name, part] : PartDigests(engine, stored)) parts.emplace_back(name, part.Text());
  return parts;
}

std::string FirstDifference(const TDocumentParts& first, const TDocumentParts& second) {
  for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
    // Compares name and digest together, and the earliest difference wins. The header holds the
    // number of layers, so documents of unequal count already differ there.
    if (first[i] != second[i]) return first[i].first;
  }
  // Reached when the shared length agrees. An empty text means no difference.
  return first.size() == second.size() ? std::string() : "the layer count";
}

std::string DocumentDifference(const CMangaEngine& a, const CMangaEngine& b, bool stored) {
  return FirstDifference(DocumentPartDigests(a, stored), DocumentPartDigests(b, stored));
}

std::string StoredDocumentDifference(const CMangaEngine& a, const CMangaEngine& b) {
  return DocumentDifference(a, b, true);
}

}  // namespace frelin_test
