/*
 * Turns an engine's document into saved bytes: an XML description plus a container of chunks for
 * tiles, material bitmaps, the thumbnail and the save id. BuildParts gathers both into a
 * TSaveParts, and the save functions differ in how they lay it out, as one packed file or as an
 * XML file beside a chunk file. XML elements name their chunks in "bin" attributes, so the two
 * halves belong together, and the save id written into both ties them. Data goes to a
 * CFileReplace, is synced, and is then committed; the engine's revision and creation time change
 * after that succeeds.
 */
#include "core/fileio/native/document_writer.h"

#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/base/bit_stream.h"
#include "core/base/file_replace.h"
#include "core/base/number_text.h"
#include "core/base/packer.h"
#include "core/base/text_convert.h"
#include "core/base/time_hash.h"
#include "core/base/xml_helpers.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_format.h"
#include "core/fileio/native/packed_file.h"
#include "core/fileio/native/tile_chunk.h"
#include "core/vector/tile_rows.h"
#include "core/vector/vector_xml.h"

namespace zenk {
namespace {

// Joins two 32-bit draws into one 64-bit value and mixes the clock into it, then prints the high
// and the low half as eight hex digits each. A new id comes with each call, so two saves of an
// unchanged document still differ in it.
std::string MakeSaveId() {
  std::random_device device;
  const std::uint64_t value =
      (std::uint64_t{device()} << 32) ^ device() ^ static_cast<std::uint64_t>(std::time(nullptr));
  return UIntToHexText(static_cast<std::uint32_t>(value >> 32), 8) +
         UIntToHexText(static_cast<std::uint32_t>(value), 8);
}

std::string Int(std::int64_t v) {
  return std::to_string(v);
}

// Formats in UTC, so the text doesn't depend on the machine's time zone: 0 gives "1970-01-01
// 00:00:00 UTC". A time whose year doesn't fit std::tm gives an empty string. The buffer of 32
// holds even a ten-digit year, which needs 30 bytes with its terminator.
std::string TimeString(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (::gmtime_r(&t, &parts) == nullptr) return {};
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}

// The hash is taken over the very decimal text stored in "time", so a change to how that number is
// printed changes the hash as well.
void SetTimeElement(TiXmlElement& parent, const char* name, std::int64_t seconds) {
  TiXmlElement element(name);
  const std::string timeText = Int(seconds);
  element.SetAttribute("time", timeText);
  element.SetAttribute("timeString", TimeString(seconds));
  element.SetAttribute("timeHash", MakeTimeHash(timeText));
  parent.InsertEndChild(element);
}

// An opaque colour drops its alpha and takes six digits; others keep all eight, alpha first.
// 0xFF102030 becomes "102030" and 0x80102030 becomes "80102030", so the length of the text tells
// whether an alpha is included.
std::string ColorText(std::uint32_t color) {
  return (color >> 24) == 0xFF ? UIntToHexText(color & 0xFFFFFFu, 6) : UIntToHexText(color, 8);
}

// A guide that isn't present leaves no element at all, so the absence of "ComicGuide" is what
// records it.
void WriteComicGuide(TiXmlElement& root, const TMangaComicGuide& guide) {
  if (guide.present == 0) return;
  TiXmlElement element("ComicGuide");
  element.SetAttribute("visible", BoolToText(guide.visible != 0));
  element.SetAttribute("spread", BoolToText(guide.spread != 0));
  element.SetAttribute("nuritashi", RealToText(guide.bleed));
  element.SetAttribute("innerWidth", RealToText(guide.innerWidth));
  element.SetAttribute("innerHeight", RealToText(guide.innerHeight));
  element.SetAttribute("outerWidth", RealToText(guide.outerWidth));
  element.SetAttribute("outerHeight", RealToText(guide.outerHeight));
  element.SetAttribute("spineWidth", RealToText(guide.spineWidth));
  root.InsertEndChild(element);
}

// Enumerated properties are stored by name through the format's name tables and the rest as
// numbers or booleans. The index of the layer isn't written: the order of the "Layer" elements
// carries it.
void WriteLayerAttributes(TiXmlElement& element, const CMangaLayer& layer) {
  const TMangaLayerProp& p = layer.GetProp();
  element.SetAttribute("type", std::string(kLayerKindNames.Name(layer.GetType())));
  XmlSetAttributeWide(&element, "name", p.name);
  element.SetAttribute("mode", std::string(kBlendModeNames.Name(p.blendMode)));
  element.SetAttribute("visible", BoolToText(p.visible != 0));
  element.SetAttribute("alpha", Int(p.alpha));
  element.SetAttribute("color", ColorText(p.color));
  element.SetAttribute("draft", BoolToText(p.draft != 0));
  element.SetAttribute("locked", BoolToText(p.locked != 0));
  element.SetAttribute("clipping", BoolToText(p.clipping != 0));
  element.SetAttribute("protectAlpha", BoolToText(p.protectAlpha != 0));
  element.SetAttribute("ofsx", Int(p.offsetX));
  element.SetAttribute("ofsy", Int(p.offsetY));
  element.SetAttribute("masking", BoolToText(p.masking != 0));
  element.SetAttribute("maskingType", Int(p.maskingType));
  element.SetAttribute("id", Int(layer.GetId()));
  element.SetAttribute("parentId", Int(layer.GetParentId()));
  element.SetAttribute("group", Int(layer.GetGroup()));
  element.SetAttribute("folderOpen", BoolToText(layer.IsFolderOpen()));
  element.SetAttribute("width", Int(layer.GetWidth()));
  element.SetAttribute("height", Int(layer.GetHeight()));
  element.SetAttribute("effect", std::string(kEdgeEffectNames.Name(p.edgeEffect)));
  element.SetAttribute("wcEdgePx", Int(p.edgeWidth));
  element.SetAttribute("wcEdgeAlpha", Int(p.edgeAlpha));
  element.SetAttribute("halftoneType", std::string(kHalftoneTypeNames.Name(p.halftoneType)));
  element.SetAttribute("halftoneLine", Int(p.halftoneLines));
  element.SetAttribute("aa", std::string(kVectorAANames.Name(p.vectorAA)));
  if (layer.IsVector()) element.SetAttribute("vectorCount", Int(layer.GetVectorCount()));
  if (layer.IsText()) {
    // The text's own offset needs names apart from "ofsx" and "ofsy", because layer and text
    // attributes share one element and TinyXML replaces the value when a name is set twice.
    element.SetAttribute("tofsx", Int(layer.GetTextOffsetX()));
    element.SetAttribute("tofsy", Int(layer.GetTextOffsetY()));
    // The text element's own "type" is the layer kind's name "text".
    const CTextBalloon& text = layer.GetTextBalloon();
    WriteTextElement(&element, text);
    element.SetAttribute("textColor", ColorText(text.GetColor()));
    element.SetAttribute("textAA", BoolToText(text.GetAntialias()));
  }
}

void WritePoint(TiXmlElement& parent, const CVector2<double>& point) {
  TiXmlElement element("point");
  element.SetAttribute("x", RealToText(point.x));
  element.SetAttribute("y", RealToText(point.y));
  parent.InsertEndChild(element);
}

// Snaps beyond kMaxSavedSnaps are left out from the end of the list without failing the save. With
// no snaps there is no "Snaps" element.
void WriteSnaps(TiXmlElement& root, const std::vector<CSnapData>& snaps) {
  if (snaps.empty()) return;
  TiXmlElement list("Snaps");
  const std::size_t count = std::min<std::size_t>(snaps.size(), kMaxSavedSnaps);
  for (std::size_t i = 0; i < count; ++i) {
    const CSnapData& snap = snaps[i];
    TiXmlElement element("Snap");
    XmlSetAttributeWide(&element, "name", snap.name);
    element.SetAttribute("type", std::string(kSnapTypeNames.Name(snap.type)));
    // The type decides which fields are stored. A type outside 0 to 4 keeps its name and type
    // attributes alone.
    switch (snap.type) {
      case 0:
        element.SetAttribute("rad", RealToText(snap.rad));
        break;
      case 1:
      case 2:
        element.SetAttribute("x", Int(snap.x));
        element.SetAttribute("y", Int(snap.y));
        break;
      case 3:
        element.SetAttribute("ellipse", BoolToText(snap.ellipse != 0));
        for (const CVector2<double>& point : snap.points) WritePoint(element, point);
        break;
      case 4:
        // The clamp keeps the loop within indices 0 to 3 of the vanish array whatever the count
        // says: -1 writes no point and 7 writes four.
        for (std::int32_t k = 0; k < std::clamp(snap.vanishCount, 0, 4); ++k)
          WritePoint(element, snap.vanish[k]);
        break;
      default:
        break;
    }
    // InsertEndChild stores a copy, so the element must have all its attributes and points by now;
    // later changes to it would not reach the document. The same holds for the other elements
    // built here.
    list.InsertEndChild(element);
  }
  root.InsertEndChild(list);
}

// Items bottom first. An image item keeps its bitmap in a chunk of rows, as vector rasters do.
bool WriteMaterials(TiXmlElement& element, const CMangaLayer& layer, std::int32_t index,
                    CPackerEncode& chunks) {
  const CMangaLayerOverlay::Items& items = layer.GetOverlay().GetItems();
  for (std::int32_t k = 0; k < items.GetCount(); ++k) {
    const CMangaLayerOverlayData& item = *items.GetItem(k);
    const CMangaLayerOverlayProp& p = item.GetProp();
    TiXmlElement m("Material");
    m.SetAttribute("type", std::string(kMaterialKindNames.Name(static_cast<std::int32_t>(item.GetKind()))));
    if (item.IsImage()) {
      // Image positions are saved as whole pixels, cut toward zero: 12.7 becomes 12 and -3.5
      // becomes -3. Scale and angle keep their fractions.
      m.SetAttribute("x", Int(static_cast<std::int64_t>(std::trunc(p.x))));
      m.SetAttribute("y", Int(static_cast<std::int64_t>(std::trunc(p.y))));
      m.SetAttribute("mulx", RealToText(p.scaleX));
      m.SetAttribute("muly", RealToText(p.scaleY));
      m.SetAttribute("rot", RealToText(p.angle));
      m.SetAttribute("width", Int(item.GetImage().GetWidth()));
      m.SetAttribute("height", Int(item.GetImage().GetHeight()));
      // The name is made from the layer's index and the item's position, which keeps the chunks of
      // different items apart. The "bin" attribute and the chunk must carry the same name, as that
      // is the link between them.
      const std::string name = MaterialChunkName(index, k);
      m.SetAttribute("bin", name);
      CBitStream rows(1024);
      if (!WriteTileRows32(item.GetImage(), rows) ||
          !chunks.AddChunk(name, rows.GetBuffer(), rows.GetLength(), PackMethod::Zlib)) {
        return false;
      }
    } else {
      // A rectangular frame is stored as two corners. Other frames store "num" and then numbered
      // pairs, so a triangle gets num 3 and x0, y0 up to x2, y2.
      if (item.IsFrameRect()) {
        m.SetAttribute("x0", RealToText(p.x0));
        m.SetAttribute("y0", RealToText(p.y0));
        m.SetAttribute("x1", RealToText(p.x1));
        m.SetAttribute("y1", RealToText(p.y1));
      } else {
        m.SetAttribute("num", Int(static_cast<std::int64_t>(p.points.size())));
        for (std::size_t i = 0; i < p.points.size(); ++i) {
          m.SetAttribute("x" + std::to_string(i), RealToText(p.points[i].x));
          m.SetAttribute("y" + std::to_string(i), RealToText(p.points[i].y));
        }
      }
      // The colour is split into decimal channels and its top byte is not stored: 0xFF3366CC gives
      // red 51, green 102 and blue 204.
      m.SetAttribute("red", Int((p.color >> 16) & 0xFF));
      m.SetAttribute("green", Int((p.color >> 8) & 0xFF));
      m.SetAttribute("blue", Int(p.color & 0xFF));
      m.SetAttribute("fw", Int(p.frameWidth));
    }
    element.InsertEndChild(m);
  }
  return true;
}

// A missing or empty thumbnail counts as success and adds nothing. One with a side above
// kMaxThumbnailSide returns false, which makes BuildParts, and so the whole save, fail.
bool AddThumbnail(const CImage32* thumbnail, TiXmlElement& root, CPackerEncode& chunks) {
  if (thumbnail == nullptr || thumbnail->GetWidth() <= 0 || thumbnail->GetHeight() <= 0) return true;
  if (thumbnail->GetWidth() > kMaxThumbnailSide || thumbnail->GetHeight() > kMaxThumbnailSide) return false;
  TiXmlElement element("Thumbnail");
  element.SetAttribute("width", Int(thumbnail->GetWidth()));
  element.SetAttribute("height", Int(thumbnail->GetHeight()));
  element.SetAttribute("format", kThumbnailFormat);
  element.SetAttribute("bin", kThumbnailChunk);
  root.InsertEndChild(element);
  return chunks.AddChunk(kThumbnailChunk, thumbnail->GetPixels(), thumbnail->GetByteSize(), PackMethod::Zlib);
}

// Picks the tile image that matches the layer's kind; text layers keep theirs in the 32-bit one.
// Kinds without tiles write nothing and still succeed.
bool WriteLayerTiles(CMangaLayer& layer, CChunkWriter& writer) {
  switch (layer.GetKind()) {
    case LayerKind::Bit1:
      return WriteTileChunk(layer.GetTile1(), writer);
    case LayerKind::Bit8:
      return WriteTileChunk(layer.GetTile8(), writer);
    case LayerKind::Bit32:
    case LayerKind::Text:
      return WriteTileChunk(layer.GetTile32(), writer);
    default:
      return true;
  }
}

// What one save produces before it reaches a file. The revision and creation time are kept here as
// well as in the XML, so that MarkSaved can hand the engine exactly the values that were written.
struct TSaveParts {
  std::string saveId;
  std::int32_t revision = 0;
  std::int64_t createTime = 0;
  std::string xml;
  CPackerEncode chunks;
};

/// Adds the tile chunk of layer `index` under `name`.
using TAddTiles = std::function<bool(std::int32_t index, const std::string& name, CPackerEncode& chunks)>;

/// The chunks of the layers' tiles, made from the layers as the container is written.
TAddTiles StreamedTiles(CMangaEngine& engine) {
  // Holds a reference to the engine, and the inner function a plain pointer to the layer. The
  // engine must therefore outlive the container's writing, and its layers must not be removed or
  // replaced between BuildParts and that point.
  return [&engine](std::int32_t index, const std::string& name, CPackerEncode& chunks) {
    CMangaLayer* layer = engine.GetLayerAt(index);
    return chunks.AddStreamedChunk(name,
                                   [layer](CChunkWriter& writer) { return WriteLayerTiles(*layer, writer); });
  };
}

/// Everything of the document in memory but the streamed chunks.
bool BuildParts(const CMangaEngine& engine, const TDocSaveOption& option, const TAddTiles& addTiles,
                TSaveParts& parts, bool raiseRevision = true) {
  parts.saveId = MakeSaveId();
  // A normal save of revision 7 writes 8. The engine itself stays at 7 until MarkSaved, so a
  // failed attempt followed by a good one still ends at 8.
  parts.revision = engine.GetRevision() + (raiseRevision ? 1 : 0);
  // A creation time of zero or less means none is set yet, and the time of this save takes its
  // place.
  parts.createTime = engine.GetCreateTime() > 0 ? engine.GetCreateTime() : option.now;

  TiXmlDocument doc;
  doc.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
  TiXmlElement root("Frelin");
  root.SetAttribute("version", Int(kDocumentFormatVersion));
  root.SetAttribute("saveId", parts.saveId);
  root.SetAttribute("width", Int(engine.GetWidth()));
  root.SetAttribute("height", Int(engine.GetHeight()));
  root.SetAttribute("dpi", Int(engine.GetDpi()));
  root.SetAttribute("rev", Int(parts.revision));
  root.SetAttribute("checkerBG", BoolToText(engine.GetCheckerBG()));
  // The array holds blue first, so red comes from index 2.
  const auto& bg = engine.GetBackgroundColor();
  root.SetAttribute("bgColorR", Int(bg[2]));
  root.SetAttribute("bgColorG", Int(bg[1]));
  root.SetAttribute("bgColorB", Int(bg[0]));
  root.SetAttribute("activeLayer", Int(engine.GetActiveIndex()));
  SetTimeElement(root, "CreateTime", parts.createTime);
  SetTimeElement(root, "UpdateTime", option.now);
  WriteComicGuide(root, engine.GetComicGuide());
  WriteSnaps(root, engine.GetSnaps());
  if (!AddThumbnail(option.thumbnail, root, parts.chunks)) return false;

  TiXmlElement layers("Layers");
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    const CMangaLayer& layer = *engine.GetLayerAt(i);
    TiXmlElement element("Layer");
    WriteLayerAttributes(element, layer);
    if (HasTileChunk(layer)) {
      const std::string name = LayerChunkName(i);
      element.SetAttribute("bin", name);
      // Tiles come through the callback, which lets the same loop serve streamed chunks and tiles
      // encoded beforehand. The index passed is the layer's position in the engine, and the
      // callback relies on it to find the right tiles.
      if (!addTiles(i, name, parts.chunks)) return false;
    }
    if (layer.IsVector() &&
        !WriteVectorLayerXml(layer.GetVectors(), &element, &parts.chunks, VectorChunkPrefix(i))) {
      return false;
    }
    if (!WriteMaterials(element, layer, i, parts.chunks)) return false;
    layers.InsertEndChild(element);
  }
  // The tree is closed from the inside out: layers into the root once the last layer is in, then
  // the root into the document, since each insertion copies what it is given.
  root.InsertEndChild(layers);
  doc.InsertEndChild(root);

  TiXmlPrinter printer;
  printer.SetIndent(" ");
  doc.Accept(&printer);
  parts.xml = printer.Str();
  // The same id as the root's "saveId" attribute, placed among the chunks so that halves of two
  // different saves can be told apart.
  return parts.chunks.AddChunk(kSaveIdChunk, parts.saveId.data(),
                               static_cast<std::int64_t>(parts.saveId.size()), PackMethod::Store);
}

// Called after the files are committed, so that a failed save leaves the engine's revision and
// creation time as they were.
void MarkSaved(CMangaEngine& engine, const TSaveParts& parts) {
  engine.SetRevision(parts.revision);
  engine.SetCreateTime(parts.createTime);
}

/// The save id of the ".frl" that a save is about to replace; empty when there is none.
std::string CurrentSaveId(const std::u16string& path) {
  // Must run before the new XML is committed, because that replaces the file being read here. A
  // file that can't be parsed gives an empty id, just as a missing one does, and doesn't stop the
  // save.
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, path) || doc.RootElement() == nullptr) return {};
  const char* id = doc.RootElement()->Attribute("saveId");
  return id != nullptr ? std::string(id) : std::string();
}

// A short write counts as failure. Size zero succeeds without touching the data pointer, which may
// be null for an empty buffer.
bool WriteAll(std::FILE* file, const void* data, std::size_t size) {
  return size == 0 || std::fwrite(data, 1, size, file) == size;
}

// The order matters: fflush moves the bytes from the stream's buffer to the system, and fsync then
// asks for them to reach the disk. Syncing first would miss whatever was still buffered.
bool SyncStream(std::FILE* file) {
  return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

// Lays the file out as header, XML and chunk container, in that order, and stops at the first
// failure. The header is built from the finished XML, so the XML must not change afterwards. The
// caller commits the file.
bool WritePacked(const TSaveParts& parts, CFileReplace& file) {
  const std::vector<std::uint8_t> header = BuildPackedHeader(parts.xml);
  return WriteAll(file.GetFile(), header.data(), header.size()) &&
         WriteAll(file.GetFile(), parts.xml.data(), parts.xml.size()) &&
         parts.chunks.WriteTo(file.GetFile()) && SyncStream(file.GetFile());
}

}  // namespace

bool HasTileChunk(const CMangaLayer& layer) {
  return layer.IsRaster() || layer.IsText();
}

std::vector<std::uint8_t> EncodeLayerTiles(CMangaLayer& layer) {
  std::vector<std::uint8_t> bytes;
  CMemoryChunkWriter writer(bytes);
  WriteLayerTiles(layer, writer);
  return bytes;
}

bool WritePackedDocument(const CMangaEngine& engine, const TLayerTiles& tiles, const TDocSaveOption& option,
                         CFileReplace& file) {
  // There must be one entry per layer, at the layer's own index, even for layers without tiles,
  // since the callback looks tiles up by that index. Four layers with three entries are refused
  // before anything is built.
  if (static_cast<std::int32_t>(tiles.size()) != engine.GetLayers().GetCount()) return false;
  // The tiles are snappy already; zlib over them would cost time for little.
  const auto add = [&tiles](std::int32_t index, const std::string& name, CPackerEncode& chunks) {
    const std::vector<std::uint8_t>& bytes = tiles[static_cast<std::size_t>(index)];
    return chunks.AddChunk(name, bytes.data(), static_cast<std::int64_t>(bytes.size()), PackMethod::Store);
  };
  TSaveParts parts;
  // Passing false keeps the engine's current revision in the file. The engine is not marked as
  // saved, and committing or abandoning the file is left to the caller.
  return BuildParts(engine, option, add, parts, false) && WritePacked(parts, file);
}

// Appends to the whole path rather than swapping the extension: "page.frl" gives "page.frlbin".
std::u16string BinaryPathOf(const std::u16string& xmlPath) {
  return xmlPath + u"bin";
}

// Compares the last four characters with ASCII letters lowered, so "page.FRP" matches. A path with
// another ending, or none, makes SaveNativeDocument write the pair.
bool IsPackedDocumentPath(const std::u16string& path) {
  if (path.size() < 4) return false;
  std::u16string ext = path.substr(path.size() - 4);
  for (auto& c : ext) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return ext == u".frp";
}

bool SaveNativeDocument(CMangaEngine& engine, const std::u16string& path, const TDocSaveOption& option) {
  return IsPackedDocumentPath(path) ? SaveFrpDocument(engine, path, option)
                                    : SaveFrlDocument(engine, path, option);
}

bool SaveFrpDocument(CMangaEngine& engine, const std::u16string& path, const TDocSaveOption& option) {
  TSaveParts parts;
  // Parts are built before the replacement begins, so a failure here returns with no file begun.
  // Layer tiles are not encoded yet; that happens inside WritePacked.
  if (!BuildParts(engine, option, StreamedTiles(engine), parts)) return false;
  CFileReplace file;
  if (!file.Begin(path)) return false;
  if (!WritePacked(parts, file) || !file.Commit()) {
    file.Abandon();
    return false;
  }
  MarkSaved(engine, parts);
  return true;
}

bool SaveFrlDocument(CMangaEngine& engine, const std::u16string& path, const TDocSaveOption& option) {
  TSaveParts parts;
  if (!BuildParts(engine, option, StreamedTiles(engine), parts)) return false;
  // The chunk file carries the XML too, and the id of the XML it follows: a save cut between the two
  // renames then still reads whole, and an older XML is never mistaken for such a cut.
  const std::string previous = CurrentSaveId(path);
  // Both chunks have to be added before GetBytes, which produces the finished container. On a
  // first save the previous id is empty, and its chunk is added all the same.
  if (!parts.chunks.AddChunk(kXmlCopyChunk, parts.xml.data(), static_cast<std::int64_t>(parts.xml.size()),
                             PackMethod::Zlib) ||
      !parts.chunks.AddChunk(kPreviousSaveIdChunk, previous.data(),
                             static_cast<std::int64_t>(previous.size()), PackMethod::Store)) {
    return false;
  }
  // The streamed tile chunks are produced here, so the whole container sits in memory before
  // either file is begun. An empty result means it could not be made.
  const std::vector<std::uint8_t> container = parts.chunks.GetBytes();
  if (container.empty()) return false;
  CFileReplace binary;
  CFileReplace xml;
  if (!binary.Begin(BinaryPathOf(path)) || !xml.Begin(path)) return false;
  // Both files are written and synced in full before the first is committed, which leaves just the
  // two renames between the old pair and the new one.
  const bool written = WriteAll(binary.GetFile(), container.data(), container.size()) &&
                       WriteAll(xml.GetFile(), parts.xml.data(), parts.xml.size()) &&
                       SyncStream(binary.GetFile()) && SyncStream(xml.GetFile());
  // The chunk file goes first because it holds a copy of the new XML, from which the pair can be
  // completed if the save stops here. In the other order, a new XML would stand beside old chunks
  // that know nothing of it.
  if (!written || !binary.Commit()) return false;
  if (!xml.Commit()) return false;
  MarkSaved(engine, parts);
  return true;
}

}  // namespace zenk
