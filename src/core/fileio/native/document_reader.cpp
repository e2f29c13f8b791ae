/*
 * Reads a document, its summary or its thumbnail from either file form: a pair of XML and binary
 * file, or one packed file. A full load first checks that both halves belong to the same save,
 * then fills an engine from the XML while taking tiles, object rasters and material bitmaps from
 * the named chunks. Structure is checked before the batched layer tiles are decoded, and derived
 * images are made last. A load into an existing engine goes through a temporary one, so a failed
 * read leaves the caller's document alone. The summary and thumbnail routines read the XML without
 * building an engine.
 */
#include "core/fileio/native/document_reader.h"

#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/c_heap.h"
#include "core/base/file_read.h"
#include "core/base/file_replace.h"
#include "core/base/file_system.h"
#include "core/base/number_text.h"
#include "core/base/packer.h"
#include "core/base/parallel.h"
#include "core/base/time_hash.h"
#include "core/base/xml_helpers.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_format.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/native/packed_file.h"
#include "core/fileio/native/pixel_batch.h"
#include "core/vector/tile_rows.h"
#include "core/vector/vector_xml.h"

namespace zenk {
namespace {

// A document may hold 1024 layers of the largest canvas; a file asking for more tile slots than that
// is not one of ours, and would only make the reader allocate tables for nothing.
constexpr std::int64_t kMaxTileSlots = std::int64_t{kMaxDocumentLayers} * 256 * 256;
// A curve guide is a few clicked points; a file claiming thousands is not one of ours.
constexpr std::size_t kMaxCurvePoints = 1024;

/// Reads attributes, remembering whether any was malformed or out of its range. A missing attribute
/// takes its default.
class CAttributes {
 public:
  // Only the pointer is kept, so the element, and the document that owns it, must outlive this
  // reader.
  explicit CAttributes(const TiXmlElement* element) : element_(element) {}

  // The whole text must be a number: "12px" fails because parsing stops before the end, and an
  // empty text fails too. The fallback itself is not checked against the range. Callers use that
  // to spot a missing attribute, as with a width whose fallback is 0 and whose lowest valid value
  // is 1.
  std::int64_t Int(const char* name, std::int64_t fallback, std::int64_t lo, std::int64_t hi) {
    const char* text = element_->Attribute(name);
    if (text == nullptr) return fallback;
    std::int64_t value = 0;
    const std::size_t n = std::strlen(text);
    const auto [end, ec] = std::from_chars(text, text + n, value);
    if (ec != std::errc() || end != text + n || n == 0 || value < lo || value > hi) {
      ok_ = false;
      return fallback;
    }
    return value;
  }

  // Accepts just the two lower-case words; "1" or "True" marks the element as malformed.
  bool Bool(const char* name, bool fallback) {
    const char* text = element_->Attribute(name);
    if (text == nullptr) return fallback;
    const std::string_view t(text);
    if (t == "true") return true;
    if (t == "false") return false;
    ok_ = false;
    return fallback;
  }

  double Real(const char* name, double fallback, double lo, double hi) {
    const char* text = element_->Attribute(name);
    if (text == nullptr) return fallback;
    try {
      const double value = StringToDouble(text);
      // A NaN fails both comparisons and so ends up as malformed, like a number out of range or a
      // text on which the conversion throws.
      if (value >= lo && value <= hi) return value;
    } catch (const std::exception&) {
    }
    ok_ = false;
    return fallback;
  }

  // A fallback of -1 lets a caller refuse a missing name and an unknown one with the same test,
  // since stored names have values from 0 up.
  template <std::size_t N>
  std::int32_t Named(const char* name, std::int32_t fallback, const TStoredNames<N>& names) {
    const char* text = element_->Attribute(name);
    if (text == nullptr) return fallback;
    if (const std::optional<std::int32_t> value = names.Value(std::string_view(text))) return *value;
    ok_ = false;
    return fallback;
  }

  std::string Text(const char* name) {
    const char* text = element_->Attribute(name);
    return text != nullptr ? std::string(text) : std::string();
  }

  bool Has(const char* name) const { return element_->Attribute(name) != nullptr; }
  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }

 private:
  const TiXmlElement* element_;
  // Once false it stays false, so a caller can read many attributes in a row and ask a single time
  // at the end.
  bool ok_ = true;
};

// Six digits are a colour without alpha and become opaque: "FF8000" gives 0xFFFF8000. Eight digits
// are taken as they stand, alpha included. Any other length, or a character that is not a hex
// digit, gives no value.
std::optional<std::uint32_t> ParseColor(const std::string& text) {
  if ((text.size() != 6 && text.size() != 8) || !IsHexText(text)) return std::nullopt;
  const auto value = static_cast<std::uint32_t>(HexTextToInt(text));
  return text.size() == 6 ? (value | 0xFF000000u) : value;
}

// Nothing here makes a load fail. A creation time that parses is set even when its hash does not
// match; the mismatch shows only in `timeVerified`.
void ReadTimes(const TiXmlElement& root, CMangaEngine& engine, TDocLoadResult& result) {
  const TiXmlElement* create = root.FirstChildElement("CreateTime");
  if (create == nullptr) return;
  result.hasCreateTime = true;
  const char* time = create->Attribute("time");
  const char* hash = create->Attribute("timeHash");
  if (time == nullptr) return;
  std::int64_t seconds = 0;
  const std::size_t n = std::strlen(time);
  const auto [end, ec] = std::from_chars(time, time + n, seconds);
  if (ec != std::errc() || end != time + n) return;
  engine.SetCreateTime(seconds);
  result.timeVerified = hash != nullptr && CheckTimeHash(time, hash);
  // The update time carries its own digest, which must match as well.
  if (const TiXmlElement* update = root.FirstChildElement("UpdateTime")) {
    const char* updateTime = update->Attribute("time");
    const char* updateHash = update->Attribute("timeHash");
    if (updateTime == nullptr || updateHash == nullptr || !CheckTimeHash(updateTime, updateHash))
      result.timeVerified = false;
  }
}

// A missing element is fine and leaves the guide untouched. For a present one, each measure that
// the XML lacks keeps the value the guide already had.
bool ReadComicGuide(const TiXmlElement& root, TMangaComicGuide& guide) {
  const TiXmlElement* element = root.FirstChildElement("ComicGuide");
  if (element == nullptr) return true;
  CAttributes a(element);
  guide.present = 1;
  guide.visible = a.Bool("visible", false) ? 1 : 0;
  guide.spread = a.Bool("spread", false) ? 1 : 0;
  guide.bleed = a.Real("nuritashi", guide.bleed, 0.0, 1000.0);
  guide.innerWidth = a.Real("innerWidth", guide.innerWidth, 0.0, 1000.0);
  guide.innerHeight = a.Real("innerHeight", guide.innerHeight, 0.0, 1000.0);
  guide.outerWidth = a.Real("outerWidth", guide.outerWidth, 0.0, 1000.0);
  guide.outerHeight = a.Real("outerHeight", guide.outerHeight, 0.0, 1000.0);
  guide.spineWidth = a.Real("spineWidth", guide.spineWidth, 0.0, 1000.0);
  return a.Ok();
}

// A missing coordinate counts as 0; only a malformed one or one beyond a thousand million in
// either direction fails.
bool ReadPoint(const TiXmlElement& element, CVector2<double>& point) {
  CAttributes a(&element);
  point.x = a.Real("x", 0.0, -1e9, 1e9);
  point.y = a.Real("y", 0.0, -1e9, 1e9);
  return a.Ok();
}

// The first ten saved guides; a curve keeps at most as many points as a layer may hold objects.
bool ReadSnaps(const TiXmlElement& root, std::vector<CSnapData>& snaps) {
  snaps.clear();
  const TiXmlElement* list = root.FirstChildElement("Snaps");
  if (list == nullptr) return true;
  for (const TiXmlElement* element = list->FirstChildElement("Snap");
       element != nullptr && static_cast<std::int32_t>(snaps.size()) < kMaxSavedSnaps;
       element = element->NextSiblingElement("Snap")) {
    CAttributes a(element);
    CSnapData snap;
    snap.name = XmlGetAttributeWide(element, "name");
    snap.type = a.Named("type", -1, kSnapTypeNames);
    // Checked at once rather than with the other attributes, because the type decides below which
    // fields and points are read.
    if (snap.type < 0) return false;
    snap.rad = a.Real("rad", 0.0, -1e6, 1e6);
    // Types 1 and 2, "radial" and "circle", have a centre; for the others `x` and `y` are not
    // read.
    if (snap.type == 1 || snap.type == 2) {
      snap.x = static_cast<std::int32_t>(a.Int("x", 0, -kMaxPlaneSide, kMaxPlaneSide));
      snap.y = static_cast<std::int32_t>(a.Int("y", 0, -kMaxPlaneSide, kMaxPlaneSide));
    }
    snap.ellipse = a.Bool("ellipse", false) ? 1 : 0;
    for (const TiXmlElement* p = element->FirstChildElement("point"); p != nullptr;
         p = p->NextSiblingElement("point")) {
      CVector2<double> point;
      if (!ReadPoint(*p, point)) return false;
      // Every point is checked, but only types 3 and 4 keep theirs. A curve with too many points
      // fails the load, whereas points after the fourth of a vanishing guide are dropped.
      if (snap.type == 3) {
        if (snap.points.size() >= kMaxCurvePoints) return false;
        snap.points.push_back(point);
      } else if (snap.type == 4 && snap.vanishCount < 4) {
        snap.vanish[static_cast<std::size_t>(snap.vanishCount++)] = point;
      }
    }
    if (!a.Ok()) return false;
    snaps.push_back(std::move(snap));
  }
  return true;
}

/// The folder tree must be one the engine's walks can trust: unique ids, parents that are folders
/// above their members, and each folder's members one contiguous run directly below it.
bool IsTreeSound(const CMangaEngine& engine) {
  std::set<std::int32_t> ids;
  std::vector<std::int32_t> open;  // folders whose run has not ended, innermost last
  // Goes from the top layer down, because a folder lies above its members and must be open before
  // they are met.
  for (std::int32_t i = engine.GetLayers().GetCount() - 1; i >= 0; --i) {
    const CMangaLayer& layer = *engine.GetLayerAt(i);
    if (!ids.insert(layer.GetId()).second) return false;
    const std::int32_t parent = layer.GetParentId();
    while (!open.empty() && open.back() != parent) open.pop_back();
    // The loop above closes each folder that is not this layer's parent. Take, from the top,
    // folder 5, a member of 5, a layer with parent -1 and another layer with parent 5: the third
    // closes folder 5, so the fourth finds no open folder and the tree is refused.
    if (parent != -1 && open.empty()) return false;
    if (layer.IsFolder()) open.push_back(layer.GetId());
  }
  return true;
}

// A material item's bitmap may be as large as a canvas, and no larger.
constexpr std::int64_t kMaxMaterialPixels = std::int64_t{1} << 28;

// Bottom first into the layer's item list, without composing; false for any value out of its rules.
bool ReadMaterials(const TiXmlElement& element, const CPackerDecode& chunks, std::int32_t index,
                   CMangaLayer& layer) {
  CMangaLayerOverlay& overlay = layer.GetOverlay();
  // Counts material items of every kind, since the position is part of a bitmap's chunk name: an
  // image after one frame is item 1, not item 0.
  std::int32_t k = 0;
  for (const TiXmlElement* m = element.FirstChildElement("Material"); m != nullptr;
       m = m->NextSiblingElement("Material"), ++k) {
    if (k >= CMangaLayerOverlay::kMaxItems) return false;
    CAttributes a(m);
    const std::int32_t kind = a.Named("type", -1, kMaterialKindNames);
    if (kind < 0) return false;
    CMangaLayerOverlayProp p;
    constexpr double kFar = 1e7;
    if (kind == static_cast<std::int32_t>(OverlayKind::Image)) {
      p.x = static_cast<double>(a.Int("x", 0, -kMaxPlaneSide, kMaxPlaneSide));
      p.y = static_cast<double>(a.Int("y", 0, -kMaxPlaneSide, kMaxPlaneSide));
      p.scaleX = a.Real("mulx", 1.0, -1e4, 1e4);
      p.scaleY = a.Real("muly", 1.0, -1e4, 1e4);
      p.angle = a.Real("rot", 0.0, -1e4, 1e4);
      const std::int64_t w = a.Int("width", 0, 1, CMangaCore::kMaxCanvasSide);
      const std::int64_t h = a.Int("height", 0, 1, CMangaCore::kMaxCanvasSide);
      // The sides must be known to be good before the plane is allocated. Their product is taken
      // in 64 bits, and the limit of 2^28 pixels equals 16384 x 16384.
      if (!a.Ok() || w == 0 || h == 0 || w * h > kMaxMaterialPixels) return false;
      std::vector<std::uint8_t> rows;
      CImageTile32 plane;
      // The name in the XML must be the one that follows from the item's place. The tests depend
      // on their order: the chunk is fetched and the plane sized before the rows are read into it,
      // and only a filled plane goes to the overlay.
      if (a.Text("bin") != MaterialChunkName(index, k) || !chunks.GetChunk(a.Text("bin"), rows) ||
          !plane.Resize(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)) ||
          !ReadTileRows32(rows, plane) || overlay.AddImageFromPlane(plane, p, false) == nullptr) {
        return false;
      }
      continue;
    }
    if (kind == static_cast<std::int32_t>(OverlayKind::FrameRect)) {
      p.x0 = a.Real("x0", p.x0, -kFar, kFar);
      p.y0 = a.Real("y0", p.y0, -kFar, kFar);
      p.x1 = a.Real("x1", p.x1, -kFar, kFar);
      p.y1 = a.Real("y1", p.y1, -kFar, kFar);
    } else {
      const std::int64_t count = a.Int("num", 0, 0, CMangaLayerOverlay::kMaxItems);
      // A count of 2 needs x0, y0, x1 and y1. Presence is tested separately because a missing
      // attribute would otherwise pass as 0. A malformed number ends the loop, and the check of
      // `a` further down turns it into a failure.
      for (std::int64_t i = 0; i < count && a.Ok(); ++i) {
        const std::string x = "x" + std::to_string(i);
        const std::string y = "y" + std::to_string(i);
        if (!a.Has(x.c_str()) || !a.Has(y.c_str())) return false;
        p.points.emplace_back(a.Real(x.c_str(), 0.0, -kFar, kFar), a.Real(y.c_str(), 0.0, -kFar, kFar));
      }
    }
    const auto red = static_cast<std::uint32_t>(a.Int("red", 0, 0, 255));
    const auto green = static_cast<std::uint32_t>(a.Int("green", 0, 0, 255));
    const auto blue = static_cast<std::uint32_t>(a.Int("blue", 0, 0, 255));
    // Material colours are always opaque: red 255, green 128 and blue 0 give 0xFFFF8000.
    p.color = 0xFF000000u | red << 16 | green << 8 | blue;
    p.frameWidth = static_cast<std::int32_t>(a.Int("fw", 1, 1, 1000));
    if (!a.Ok()) return false;
    if (overlay.AddFrame(-1, p, kind == static_cast<std::int32_t>(OverlayKind::FrameRect), false) == nullptr)
      return false;
  }
  return true;
}

// The text block of a text layer; its raster is the layer's plane, so a missing font changes nothing
// until the text is edited.
bool ReadTextLayer(const TiXmlElement& element, CAttributes& a, CMangaLayer& layer) {
  CTextBalloon text;
  if (!ReadTextElement(&element, text, nullptr)) return false;
  if (a.Has("textColor")) {
    const std::optional<std::uint32_t> color = ParseColor(a.Text("textColor"));
    if (!color) return false;
    text.SetColor(*color);
  }
  // `a` belongs to `ReadLayer`, so a malformed value here is not reported by this function but by
  // the caller's own check afterwards.
  text.SetAntialias(a.Bool("textAA", text.GetAntialias()));
  layer.GetTextBalloon() = std::move(text);
  return true;
}

// Reads one layer element into `layer`, which is already in the engine's list at `index`. Kind and
// size come first, then the properties, then the data from the chunks. `slots` adds up over all
// layers of the document, and `pixels` gathers raster work that the caller decodes later. A false
// result leaves the layer half filled, so the caller must give up the whole document.
bool ReadLayer(const TiXmlElement& element, const CPackerDecode& chunks, CMangaEngine& engine,
               std::int32_t index, CMangaLayer& layer, std::int64_t& slots, CPixelBatch& pixels) {
  CAttributes a(&element);
  const std::int32_t kind = a.Named("type", -1, kLayerKindNames);
  if (kind < 0) return false;
  const auto w = static_cast<std::int32_t>(a.Int("width", engine.GetWidth(), 1, kMaxPlaneSide));
  const auto h = static_cast<std::int32_t>(a.Int("height", engine.GetHeight(), 1, kMaxPlaneSide));
  if (!a.Ok()) return false;
  // Sides are rounded up to whole tiles, so 1000 x 1000 pixels take 8 x 8 = 64 slots. The sum is
  // checked before `Resize`, so that an oversized claim costs no memory. A plane of the largest
  // side takes 768 x 768 slots, which lets 113 such layers through and stops at the next.
  slots += std::int64_t{(w + 127) / 128} * ((h + 127) / 128);
  if (slots > kMaxTileSlots) return false;

  layer.SetEngine(&engine);
  layer.SetKind(kind);
  layer.Resize(w, h);
  // Starts from the layer's current properties, so that whatever the XML does not cover keeps its
  // value when the set is written back.
  TMangaLayerProp p = layer.GetProp();
  p.name = XmlGetAttributeWide(&element, "name");
  // The default depends on the kind: a folder without a mode is "through", any other layer
  // "normal".
  p.blendMode =
      a.Named("mode", kind == static_cast<std::int32_t>(LayerKind::Folder) ? 0 : 1, kBlendModeNames);
  p.visible = a.Bool("visible", true) ? 1 : 0;
  p.alpha = static_cast<std::uint8_t>(a.Int("alpha", 255, 0, 255));
  if (a.Has("color")) {
    const std::optional<std::uint32_t> color = ParseColor(a.Text("color"));
    if (!color) return false;
    p.color = *color;
  }
  p.draft = a.Bool("draft", false) ? 1 : 0;
  p.locked = a.Bool("locked", false) ? 1 : 0;
  p.clipping = a.Bool("clipping", false) ? 1 : 0;
  p.protectAlpha = a.Bool("protectAlpha", false) ? 1 : 0;
  p.offsetX = static_cast<std::int32_t>(a.Int("ofsx", 0, -kMaxPlaneSide, kMaxPlaneSide));
  p.offsetY = static_cast<std::int32_t>(a.Int("ofsy", 0, -kMaxPlaneSide, kMaxPlaneSide));
  p.masking = a.Bool("masking", false) ? 1 : 0;
  p.maskingType = static_cast<std::int32_t>(a.Int("maskingType", 0, 0, 255));
  p.edgeEffect = a.Named("effect", 0, kEdgeEffectNames);
  p.edgeWidth = static_cast<std::int32_t>(a.Int("wcEdgePx", 3, 1, 10));
  p.edgeAlpha = static_cast<std::int32_t>(a.Int("wcEdgeAlpha", 255, 0, 255));
  p.halftoneType = a.Named("halftoneType", 0, kHalftoneTypeNames);
  p.halftoneLines = static_cast<std::int32_t>(a.Int("halftoneLine", 60, 1, 1000));
  p.vectorAA = a.Named("aa", 0, kVectorAANames);
  layer.SetProp(p);
  // The fallback of -1 lies outside the valid range and never survives, since a layer without an
  // id is refused below. For the parent and the group, -1 is a valid value; as a parent it means
  // that the layer is in no folder.
  layer.SetId(static_cast<std::int32_t>(a.Int("id", -1, 0, INT32_MAX)));
  layer.SetParentId(static_cast<std::int32_t>(a.Int("parentId", -1, -1, INT32_MAX)));
  layer.SetGroup(static_cast<std::int32_t>(a.Int("group", -1, -1, INT32_MAX)));
  layer.SetFolderOpen(a.Bool("folderOpen", true));
  if (layer.IsVector()) layer.SetVectorCount(static_cast<std::int32_t>(a.Int("vectorCount", 0, 0, 1024)));
  if (layer.IsText()) {
    layer.SetTextOffset(static_cast<std::int32_t>(a.Int("tofsx", 0, -kMaxPlaneSide, kMaxPlaneSide)),
                        static_cast<std::int32_t>(a.Int("tofsy", 0, -kMaxPlaneSide, kMaxPlaneSide)));
    if (!ReadTextLayer(element, a, layer)) return false;
  }
  // Judges all attributes read so far in one go, before the chunks of this layer are used.
  if (!a.Ok() || !a.Has("id")) return false;
  if (layer.IsRaster() || layer.IsText()) {
    // Text layers carry a raster as well, so they need a chunk just like the raster kinds.
    if (!a.Has("bin") || !pixels.Add(layer, chunks, a.Text("bin"))) return false;
  }
  // The prefix comes from the layer's position, the same rule by which `ChunksMatchDocument` has
  // checked the object rasters.
  if (layer.IsVector() && !ReadVectorLayerXml(layer.GetVectors(), &engine, &element, &chunks,
                                              VectorChunkPrefix(index), nullptr, {})) {
    return false;
  }
  return ReadMaterials(element, chunks, index, layer);
}

/// Every chunk the document names must be there, and no other: the chunk checksums do not cover the
/// names, so a damaged name shows as a chunk nobody asked for (or one missing).
bool ChunksMatchDocument(const TiXmlElement& root, const CPackerDecode& chunks) {
  // Being in this set only permits a chunk; it does not demand one. The three names here belong to
  // the save itself and are not named by any element of the XML.
  std::set<std::string> expected = {kSaveIdChunk, kXmlCopyChunk, kPreviousSaveIdChunk};
  if (const TiXmlElement* thumbnail = root.FirstChildElement("Thumbnail")) {
    const char* bin = thumbnail->Attribute("bin");
    if (bin == nullptr || !chunks.HasChunk(bin)) return false;
    expected.insert(bin);
  }
  const TiXmlElement* layers = root.FirstChildElement("Layers");
  // Counts the layer elements from 0, which gives the rasters of the third layer's objects the
  // names "layer2vector0", "layer2vector1" and so on. Objects without a raster still advance `j`.
  std::int32_t index = 0;
  for (const TiXmlElement* layer = layers != nullptr ? layers->FirstChildElement("Layer") : nullptr;
       layer != nullptr; layer = layer->NextSiblingElement("Layer"), ++index) {
    // Layer and material names are only collected here. Whether a material's chunk exists shows
    // when `ReadMaterials` fetches it.
    if (const char* bin = layer->Attribute("bin")) expected.insert(bin);
    for (const TiXmlElement* m = layer->FirstChildElement("Material"); m != nullptr;
         m = m->NextSiblingElement("Material")) {
      if (const char* bin = m->Attribute("bin")) expected.insert(bin);
    }
    const std::string prefix = VectorChunkPrefix(index);
    std::int32_t j = 0;
    for (const TiXmlElement* s = layer->FirstChildElement("S"); s != nullptr;
         s = s->NextSiblingElement("S"), ++j) {
      const char* bin = s->Attribute("bin");
      if (bin == nullptr) continue;
      // The object reader builds the name from the object's place; a raster the XML announces must be there.
      const std::string name = prefix + std::to_string(j);
      if (name != bin || !chunks.HasChunk(name)) return false;
      expected.insert(name);
    }
  }
  // The reverse direction: a chunk whose name was not collected above makes the document damaged.
  for (std::int32_t i = 0; i < chunks.GetCount(); ++i) {
    if (expected.count(chunks.GetName(i)) == 0) return false;
  }
  return true;
}

/// Fills `engine` from the XML root and the chunks.
DocLoadError ReadDocument(const TiXmlElement* root, const CPackerDecode& chunks, CMangaEngine& engine,
                          TDocLoadResult& result) {
  if (root == nullptr || std::string_view(root->Value()) != "Frelin") return DocLoadError::Damaged;
  CAttributes a(root);
  // The version is judged before everything else, so that a newer file is reported as such even if
  // its other attributes break today's rules. A missing version yields 0, which counts as damage.
  const std::int64_t version = a.Int("version", 0, 1, INT32_MAX);
  if (!a.Ok() || version == 0) return DocLoadError::Damaged;
  if (version > kDocumentFormatVersion) return DocLoadError::NewerVersion;
  const auto width = static_cast<std::int32_t>(a.Int("width", 0, 1, CMangaCore::kMaxCanvasSide));
  const auto height = static_cast<std::int32_t>(a.Int("height", 0, 1, CMangaCore::kMaxCanvasSide));
  const auto dpi = static_cast<std::int32_t>(a.Int("dpi", 600, 1, 9600));
  const auto revision = static_cast<std::int32_t>(a.Int("rev", 0, 0, INT32_MAX));
  const bool checker = a.Bool("checkerBG", true);
  const auto red = static_cast<std::uint8_t>(a.Int("bgColorR", 255, 0, 255));
  const auto green = static_cast<std::uint8_t>(a.Int("bgColorG", 255, 0, 255));
  const auto blue = static_cast<std::uint8_t>(a.Int("bgColorB", 255, 0, 255));
  const auto active = static_cast<std::int32_t>(a.Int("activeLayer", 0, -1, kMaxDocumentLayers - 1));
  // Width and height have no usable default; 0 means that the attribute was missing.
  if (!a.Ok() || width == 0 || height == 0) return DocLoadError::Damaged;

  // Done before `Reset`, so a document with wrong chunks is turned down before the engine is
  // touched.
  if (!ChunksMatchDocument(*root, chunks)) return DocLoadError::Damaged;
  engine.Reset(width, height);
  engine.SetDpi(dpi);
  engine.SetRevision(revision);
  engine.SetCheckerBG(checker);
  // The components are given blue first and alpha last; the background is always opaque.
  engine.GetBackgroundColor() = {blue, green, red, 0xFF};
  ReadTimes(*root, engine, result);
  if (!ReadComicGuide(*root, engine.GetComicGuide())) return DocLoadError::Damaged;

  const TiXmlElement* layers = root->FirstChildElement("Layers");
  if (layers == nullptr) return DocLoadError::Damaged;
  std::int64_t slots = 0;
  CPixelBatch pixels;
  for (const TiXmlElement* element = layers->FirstChildElement("Layer"); element != nullptr;
       element = element->NextSiblingElement("Layer")) {
    // Tested before adding, so the list never grows past the limit while a file is read.
    if (engine.GetLayers().GetCount() >= kMaxDocumentLayers) return DocLoadError::Damaged;
    CMangaLayer* layer = engine.GetLayers().Add();
    const std::int32_t index = engine.GetLayers().GetCount() - 1;
    if (layer == nullptr || !ReadLayer(*element, chunks, engine, index, *layer, slots, pixels))
      return DocLoadError::Damaged;
  }
  // Needs the complete list, because a parent is stored after its members and is not yet there
  // when they are read.
  if (!IsTreeSound(engine)) return DocLoadError::Damaged;
  if (!ReadSnaps(*root, engine.GetSnaps())) return DocLoadError::Damaged;
  // The raster layers' derived images touch nothing but their own layer: most are made along with
  // their tiles, the others side by side on the workers afterwards, each layer's own work then on its
  // worker. Vector and text layers draw through the shared text and vector code, so theirs is made
  // here, one after another.
  const auto prepare = [](CMangaLayer& layer) {
    if (layer.Is8bpp()) layer.SetHalftone(layer.GetHalftoneType(), layer.GetHalftoneLine());
    layer.ResizeThumbnail();
  };
  // Layers whose derived images are made along with their tiles need halftone and thumbnail set up
  // before `Decode` runs.
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    if (CPixelBatch::MakesLevels(*engine.GetLayerAt(i))) prepare(*engine.GetLayerAt(i));
  }
  // Comes after the tree and guide checks, so a document they refuse does not pay for decoding the
  // batch.
  if (!pixels.Decode()) return DocLoadError::Damaged;
  std::vector<CMangaLayer*> raster;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    // Layers that the batch reports as ready are finished; the rest still need their setup and a
    // refresh.
    if (pixels.IsLayerReady(layer)) continue;
    // Runs before `prepare` and the refresh, so that both work on the plane as it is after
    // fitting.
    if ((layer.IsRaster() || layer.IsText()) && !layer.IsOffsetTileAligned()) layer.FitPlane(0, 0);
    prepare(layer);
    if (layer.IsRaster()) {
      raster.push_back(&layer);
    } else {
      layer.RefreshAll();
    }
  }
  RunWorkers(static_cast<int>(raster.size()),
             [&](int i) { raster[static_cast<std::size_t>(i)]->RefreshAll(); });
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    // `ReadMaterials` added the items without composing them. That is made up for here, once per
    // layer, after the overlay has the size of the canvas.
    layer.GetOverlay().Resize(width, height);
    if (layer.GetOverlay().HasItems()) layer.GetOverlay().Compose();
  }
  // The file may say -1, which is raised to the bottom layer.
  engine.SetActiveLayer(std::max(active, 0));
  // Stays last, so that none of the steps above can leave a freshly loaded document marked as
  // modified.
  engine.ClearModified();
  return DocLoadError::None;
}

// True for regular files only, not for a folder of that name. With the error code the call reports
// trouble as false instead of throwing.
bool Exists(const std::u16string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

// The view points into the file's own buffer and must not outlive `file`.
std::string_view AsText(const CFileRead& file) {
  return {reinterpret_cast<const char*>(file.GetData()), static_cast<std::size_t>(file.GetSize())};
}

bool IsDocumentRoot(const TiXmlDocument& doc) {
  const TiXmlElement* root = doc.RootElement();
  return root != nullptr && std::string_view(root->Value()) == "Frelin";
}

// An XML without a save id gives an empty string, which `ReadPair` never accepts as a match,
// because it has already refused an empty id on the binary side.
std::string SaveIdOf(const TiXmlDocument& doc) {
  const TiXmlElement* root = doc.RootElement();
  const char* id = root != nullptr ? root->Attribute("saveId") : nullptr;
  return id != nullptr ? std::string(id) : std::string();
}

// A missing chunk and an empty one both come back as an empty string, so callers cannot tell them
// apart.
std::string ChunkText(const CPackerDecode& chunks, const char* name) {
  std::vector<std::uint8_t> bytes;
  if (!chunks.GetChunk(name, bytes)) return {};
  return {bytes.begin(), bytes.end()};
}

/// Puts the ".frl" of a save that was cut between its renames in place. Failing that, the document
/// still opens from the copy; the next save writes both halves anyway.
void CompletePairSave(const std::u16string& path, const std::string& xml) {
  CFileReplace file;
  if (!file.Begin(path)) return;
  // A short write skips the commit, and either failure abandons the replacement.
  if (std::fwrite(xml.data(), 1, xml.size(), file.GetFile()) != xml.size() || !file.Commit()) file.Abandon();
}

// Loads the XML file and its binary partner. Equal save ids are the normal case. If the ids
// differ, the pair may come from a save that replaced the binary half but not yet the XML; the new
// XML is then taken from the copy inside the binary half. All other differences are reported as
// mismatched parts.
DocLoadError ReadPair(const std::u16string& path, CMangaEngine& engine, TDocLoadResult& result) {
  const std::u16string binPath = BinaryPathOf(path);
  const bool hasXml = Exists(path);
  const bool hasBin = Exists(binPath);
  if (!hasXml && !hasBin) return DocLoadError::NotFound;
  if (!hasXml) return DocLoadError::MissingXml;
  if (!hasBin) return DocLoadError::MissingBinary;
  CFileRead xmlFile;
  CFileRead binFile;
  if (!xmlFile.Load(path)) return DocLoadError::MissingXml;
  if (!binFile.Load(binPath)) return DocLoadError::MissingBinary;
  CPackerDecode chunks;
  if (!chunks.Load(binFile.GetData(), binFile.GetSize())) return DocLoadError::Damaged;
  const std::string binId = ChunkText(chunks, kSaveIdChunk);
  // Without its id the binary half cannot be matched to any XML, so nothing further is tried.
  if (binId.empty()) return DocLoadError::Damaged;

  TiXmlDocument doc;
  const bool parsed = XmlParse(doc, AsText(xmlFile));
  if (!parsed || !IsDocumentRoot(doc)) return DocLoadError::Damaged;
  const std::string xmlId = SaveIdOf(doc);
  if (xmlId != binId) {
    // Only the XML that the binary half's save replaced is left from a save cut between its renames.
    const std::string copy = ChunkText(chunks, kXmlCopyChunk);
    TiXmlDocument newer;
    // Say the XML has id A and the binary half id B. The copy is used only if the binary half
    // names A as the save it replaced and the copy itself carries B. Were the replaced id C, the
    // two files would have nothing to do with each other.
    if (xmlId.empty() || xmlId != ChunkText(chunks, kPreviousSaveIdChunk) || copy.empty() ||
        !XmlParse(newer, copy) || SaveIdOf(newer) != binId) {
      return DocLoadError::MismatchedParts;
    }
    const DocLoadError error = ReadDocument(newer.RootElement(), chunks, engine, result);
    // The file on disk is completed only after the copy has proved to load in full. Whether that
    // write succeeds does not affect the result.
    if (error == DocLoadError::None) CompletePairSave(path, copy);
    return error;
  }
  // The XML half has no checksum of its own; the copy in the checksummed binary half is its witness.
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  if (AsText(xmlFile) != ChunkText(chunks, kXmlCopyChunk)) return DocLoadError::Damaged;
#endif
  return ReadDocument(doc.RootElement(), chunks, engine, result);
}

// Loads the single-file form. `xml` and `binary` refer to the loaded file's data, so `file` has to
// stay alive until the document has been read.
DocLoadError ReadPacked(const std::u16string& path, CMangaEngine& engine, TDocLoadResult& result) {
  if (!Exists(path)) return DocLoadError::NotFound;
  CFileRead file;
  if (!file.Load(path)) return DocLoadError::Damaged;
  std::string_view xml;
  const std::uint8_t* binary = nullptr;
  std::int64_t binarySize = 0;
  // The split's own error is passed on, which keeps a missing part or a newer version distinct
  // from plain damage.
  const DocLoadError split = SplitPackedFile(file.GetData(), file.GetSize(), xml, binary, binarySize);
  if (split != DocLoadError::None) return split;
  CPackerDecode chunks;
  TiXmlDocument doc;
  if (!chunks.Load(binary, binarySize) || !XmlParse(doc, xml) || !IsDocumentRoot(doc))
    return DocLoadError::Damaged;
  if (SaveIdOf(doc) != ChunkText(chunks, kSaveIdChunk)) return DocLoadError::MismatchedParts;
  return ReadDocument(doc.RootElement(), chunks, engine, result);
}

// The path alone decides which form is expected; the content is not probed.
DocLoadError ReadInto(const std::u16string& path, CMangaEngine& engine, TDocLoadResult& result) {
  return IsPackedDocumentPath(path) ? ReadPacked(path, engine, result) : ReadPair(path, engine, result);
}

/// The XML of either form without the pixels; for a packed file also where its chunks lie.
bool ReadXmlOnly(const std::u16string& path, std::string& xml, TPackedLayout& layout) {
  // For a pair the XML is the file itself, and `layout` stays as the caller passed it.
  if (!IsPackedDocumentPath(path)) {
    CFileRead file;
    if (!file.Load(path)) return false;
    xml.assign(AsText(file));
    return true;
  }
  CFilePtr file(std::fopen(NativePath(path).c_str(), "rb"));
  // The size is needed first, because the header is checked against the real length of the file.
  // The position then goes back to the start.
  if (file == nullptr || ::fseeko(file.get(), 0, SEEK_END) != 0) return false;
  const std::int64_t size = ::ftello(file.get());
  std::uint8_t header[kPackedHeaderSize];
  if (size < 0 || ::fseeko(file.get(), 0, SEEK_SET) != 0 ||
      std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
      ParsePackedHeader(header, size, layout) != DocLoadError::None) {
    return false;
  }
  xml.resize(static_cast<std::size_t>(layout.xmlSize));
  // The XML follows the header directly, so the stream already stands at its first byte. It counts
  // only if it is complete and passes the check against the header's data.
  return std::fread(xml.data(), 1, xml.size(), file.get()) == xml.size() && IsPackedXmlIntact(xml, layout);
}

/// Moves the document of `source` into `target`, which keeps its align, system and undo.
void TakeOver(CMangaEngine& target, CMangaEngine& source) {
  target.CopyHeader(source);
  target.Reset(source.GetWidth(), source.GetHeight());
  target.GetSnaps() = source.GetSnaps();
  // Copies from the bottom up, which keeps the order of the layers; the first one is inserted at
  // -1.
  for (std::int32_t i = 0; i < source.GetLayers().GetCount(); ++i) {
    target.InsertLayerCopy(i - 1, *source.GetLayerAt(i));
  }
  target.SetActiveLayer(source.GetActiveIndex());
}

/// Adds the layers of `source` above those of `target`, with ids that do not collide.
bool ImportLayers(CMangaEngine& target, CMangaEngine& source) {
  const std::int32_t base = target.GetLayers().GetCount();
  const std::int32_t count = source.GetLayers().GetCount();
  // Tested before the first insertion, so a refusal here leaves the target unchanged.
  if (base + count > kMaxDocumentLayers) return false;
  // Kept in 64 bits, so that running past the largest id is noticed instead of wrapping round.
  std::int64_t nextId = target.GetNextLayerId();
  std::map<std::int32_t, std::int32_t> ids;
  // The whole table is made before any layer is inserted, because a folder comes after its members
  // and its new id is needed when they are renumbered. With a next free id of 12, source ids 3 and
  // 7 become 12 and 13.
  for (std::int32_t i = 0; i < count; ++i) {
    if (nextId + i > INT32_MAX) return false;
    ids[source.GetLayerAt(i)->GetId()] = static_cast<std::int32_t>(nextId + i);
  }
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaLayer* layer = target.InsertLayerCopy(base + i - 1, *source.GetLayerAt(i));
    if (layer == nullptr) return false;
    // The lookup relies on the copy still having its source id. The parent's lookup relies on
    // `IsTreeSound` having made sure that each parent exists; an unknown id would quietly become
    // 0.
    layer->SetId(ids[layer->GetId()]);
    if (layer->GetParentId() != -1) layer->SetParentId(ids[layer->GetParentId()]);
    // Link groups belong to one document; imported layers start unlinked.
    layer->SetGroup(-1);
  }
  // The lowest of the imported layers becomes the active one.
  target.SetActiveLayer(base);
  target.MarkModified();
  return true;
}

}  // namespace

bool LoadFrpDocument(const std::u16string& path, CMangaEngine& target, const TMangaLoadInfo& info,
                     TDocLoadResult& result) {
  result = TDocLoadResult();
  // The file is read into an engine of its own that shares the target's align and system, so an
  // error up to this point does not touch the target.
  CMangaEngine fresh(target.GetAlign(), target.GetSystem());
  result.error = ReadInto(path, fresh, result);
  if (result.error != DocLoadError::None) return false;
  if (!info.IsImport()) {
    TakeOver(target, fresh);
    return true;
  }
  // Too many layers in total is reported as damage, although each document on its own may be fine.
  if (target.GetLayers().GetCount() + fresh.GetLayers().GetCount() > kMaxDocumentLayers) {
    result.error = DocLoadError::Damaged;
    return false;
  }
  return ImportLayers(target, fresh);
}

// Fills `info` from the XML alone: size, resolution, number of layers and the comic templates
// among the vector objects. No pixels are read, and the save ids of the two halves are not
// compared. `info` is written only on success.
bool LoadFrpDocumentInfo(const std::u16string& path, TDocumentInfo& info) {
  std::string xml;
  TPackedLayout layout;
  TiXmlDocument doc;
  if (!ReadXmlOnly(path, xml, layout) || !XmlParse(doc, xml)) return false;
  const TiXmlElement* root = doc.RootElement();
  if (root == nullptr || std::string_view(root->Value()) != "Frelin") return false;
  CAttributes a(root);
  TDocumentInfo read;
  read.width = static_cast<std::int32_t>(a.Int("width", 0, 1, CMangaCore::kMaxCanvasSide));
  read.height = static_cast<std::int32_t>(a.Int("height", 0, 1, CMangaCore::kMaxCanvasSide));
  read.dpi = static_cast<std::int32_t>(a.Int("dpi", 600, 1, 9600));
  if (!a.Ok() || read.width == 0 || read.height == 0) return false;
  const TiXmlElement* layers = root->FirstChildElement("Layers");
  read.layerCount = XmlCountChildren(layers, "Layer");
  for (const TiXmlElement* layer = layers != nullptr ? layers->FirstChildElement("Layer") : nullptr;
       layer != nullptr; layer = layer->NextSiblingElement("Layer")) {
    for (const TiXmlElement* s = layer->FirstChildElement("S"); s != nullptr;
         s = s->NextSiblingElement("S")) {
      const char* type = s->Attribute("type");
      if (type == nullptr || std::string_view(type) != "comic") continue;
      // Only the first comic object supplies the template; later ones are just counted. If its
      // attributes cannot be read, the template falls back to its defaults and the call still
      // succeeds.
      if (read.comicCount == 0 && !ReadComicGuideAttributes(s, read.comic))
        read.comic = TMangaComicTemplate();
      ++read.comicCount;
    }
  }
  info = read;
  return true;
}

// Gets the thumbnail without loading the other chunks: the XML gives its size and format, and the
// pixels are read from their place in the file. `thumbnail` changes only when everything has
// succeeded.
bool LoadFrpThumbnail(const std::u16string& path, CImage32& thumbnail) {
  std::string xml;
  TPackedLayout layout;
  TiXmlDocument doc;
  if (!ReadXmlOnly(path, xml, layout) || !XmlParse(doc, xml) || doc.RootElement() == nullptr) return false;
  const TiXmlElement* element = doc.RootElement()->FirstChildElement("Thumbnail");
  if (element == nullptr) return false;
  CAttributes a(element);
  const auto w = static_cast<std::int32_t>(a.Int("width", 0, 1, kMaxThumbnailSide));
  const auto h = static_cast<std::int32_t>(a.Int("height", 0, 1, kMaxThumbnailSide));
  if (!a.Ok() || w == 0 || h == 0 || a.Text("format") != kThumbnailFormat) return false;

  std::vector<std::uint8_t> pixels;
  const bool packed = IsPackedDocumentPath(path);
  // The pixels lie in the packed file itself or, for a pair, in the binary partner.
  CFilePtr file(std::fopen(NativePath(packed ? path : BinaryPathOf(path)).c_str(), "rb"));
  if (file == nullptr) return false;
  if (!packed) {
    if (::fseeko(file.get(), 0, SEEK_END) != 0) return false;
    // A pair's binary file consists of nothing but chunks, so they start at 0 and span the whole
    // file. For a packed file `ReadXmlOnly` has already filled in these values from the header.
    layout.binaryStart = 0;
    layout.binarySize = ::ftello(file.get());
  }
  // The chunk must hold exactly four bytes per pixel, at most 256 x 256 x 4 = 262144. The copy
  // below relies on this.
  if (!CPackerDecode::ReadChunkFromFile(file.get(), layout.binaryStart, layout.binarySize, kThumbnailChunk,
                                        pixels) ||
      pixels.size() != static_cast<std::size_t>(w) * h * 4) {
    return false;
  }
  CImage32 image;
  if (!image.Resize(w, h)) return false;
  std::memcpy(image.GetPixels(), pixels.data(), pixels.size());
  thumbnail = image;  // images copy their pixels
  return true;
}

// Reads straight into a new engine that the caller then owns. On failure the half-filled engine is
// discarded, the result is null and `result.error` tells why.
std::unique_ptr<CMangaEngine> LoadFrpDocument(const std::u16string& path, CMangaAlign* align,
                                              CMangaSystem* system, TDocLoadResult& result) {
  result = TDocLoadResult();
  auto engine = std::make_unique<CMangaEngine>(align, system);
  result.error = ReadInto(path, *engine, result);
  if (result.error != DocLoadError::None) return nullptr;
  return engine;
}

}  // namespace zenk
