#include "core/fileio/psd/psd_writer.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/base/file_seek.h"
#include "core/base/parallel.h"
#include "core/base/text_convert.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/psd/pack_bits.h"
#include "core/fileio/psd/psd_channel_kernels.h"
#include "core/fileio/psd/psd_channel_writer.h"
#include "core/fileio/psd/psd_format.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/raster/colour/colour_space.h"

namespace zenk {

namespace {

constexpr int kChannels = 4;
constexpr std::int16_t kChannelIds[kChannels] = {0, 1, 2, -1};

// Big-endian output with the patching of lengths that are known only after their section.
class CPsdOutput {
 public:
  explicit CPsdOutput(CFileSeek& file) : file_(file) {}
  void U8(std::uint32_t v) {
    const auto b = static_cast<std::uint8_t>(v);
    file_.Write(&b, 1);
  }
  void U16(std::uint32_t v) {
    auto value = static_cast<std::uint16_t>(v);
    SwapBytes2If(&value, PsdNeedsByteSwap());
    file_.Write(&value, 2);
  }
  void U32(std::uint32_t v) {
    SwapBytes4If(&v, PsdNeedsByteSwap());
    file_.Write(&v, 4);
  }
  void Text(const char* text, std::int64_t n) { file_.Write(text, n); }
  void Bytes(const std::uint8_t* data, std::int64_t n) {
    if (n > 0) file_.Write(data, n);
  }
  std::int64_t Position() const { return file_.GetCount(); }
  /// A 32-bit length at `at`; false when it does not fit in 32 bits.
  bool PatchU32(std::int64_t at, std::int64_t value) {
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) return false;
    const std::int64_t end = Position();
    file_.Rewind();
    file_.Skip(at);
    U32(static_cast<std::uint32_t>(value));
    file_.Rewind();
    file_.Skip(end);
    return true;
  }
  /// Zero bytes up to the next even position.
  void PadTo2() { file_.PadToAlignment(2); }
  CFileSeek& File() { return file_; }

 private:
  CFileSeek& file_;
};

enum class RecordKind { Paper, Layer, Folder, EndMarker };

struct TRecord {
  RecordKind kind = RecordKind::Layer;
  CMangaLayer* layer = nullptr;
  // A vector layer's objects drawn onto a canvas-sized plane: the file has no objects, only pixels.
  std::unique_ptr<CImageTile32> raster;
  NRECT area;  // in the layer's plane; the file rectangle adds the layer offset
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::int64_t lengthsAt = 0;  // where the channels' length fields are
};

// The part of a plane that holds tiles, clipped to the plane.
template <class Plane>
NRECT UsedArea(const Plane& plane) {
  if (!plane.HasAnyTile()) return NRECT();
  NRECT used = plane.GetUsedBounds();
  const std::int32_t right = std::min(used.x + used.w, plane.GetWidth());
  const std::int32_t bottom = std::min(used.y + used.h, plane.GetHeight());
  used.x = std::max(used.x, 0);
  used.y = std::max(used.y, 0);
  return NRECT(used.x, used.y, std::max(right - used.x, 0), std::max(bottom - used.y, 0));
}

bool UsesScreen(const CMangaLayer& layer, const TPsdWriteOption& option) {
  return layer.Is8bpp() && layer.GetHalftoneType() != 0 && !option.halftoneAsGray;
}

NRECT AreaOf(CMangaLayer& layer, const TPsdWriteOption& option) {
  switch (layer.GetKind()) {
    case LayerKind::Bit32:
    case LayerKind::Text:
      return UsedArea(layer.GetTile32());
    case LayerKind::Bit8:
      return UsesScreen(layer, option) ? UsedArea(layer.GetTile1()) : UsedArea(layer.GetTile8());
    case LayerKind::Bit1:
      return UsedArea(layer.GetTile1());
    default:
      return NRECT();
  }
}

std::unique_ptr<CImageTile32> RasterizeVectorLayer(const CMangaEngine& engine, const CMangaLayer& layer) {
  auto plane = std::make_unique<CImageTile32>();
  if (!plane->Resize(engine.GetWidth(), engine.GetHeight())) return nullptr;
  layer.RasterizeVectors(*plane, {});
  return plane;
}

// Bottom first, with an end marker below each folder's members and the paper under everything.
// False when a vector layer's raster could not be made.
bool ListRecords(CMangaEngine& engine, const TPsdWriteOption& option, std::vector<TRecord>& records,
                 std::int32_t& activeRecord) {
  const std::int32_t count = engine.GetLayers().GetCount();
  std::vector<std::vector<std::int32_t>> markersBefore(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    if (!engine.GetLayerAt(i)->IsFolder()) continue;
    std::int32_t lowest = i;
    std::int32_t highest = i;
    if (!engine.GetFolderRange(i, lowest, highest)) lowest = i;
    markersBefore[static_cast<std::size_t>(lowest)].push_back(i);
  }
  records.clear();
  TRecord paper;
  paper.kind = RecordKind::Paper;
  paper.area = NRECT(0, 0, engine.GetWidth(), engine.GetHeight());
  records.push_back(std::move(paper));
  activeRecord = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    // Folders that start at the same layer close from the outermost one, which lies lowest.
    auto& starting = markersBefore[static_cast<std::size_t>(i)];
    std::sort(starting.begin(), starting.end(), std::greater<>());
    for (std::size_t k = 0; k < starting.size(); ++k) {
      TRecord marker;
      marker.kind = RecordKind::EndMarker;
      records.push_back(std::move(marker));
    }
    CMangaLayer& layer = *engine.GetLayerAt(i);
    TRecord record;
    record.layer = &layer;
    record.kind = layer.IsFolder() ? RecordKind::Folder : RecordKind::Layer;
    if (layer.IsVector()) {
      record.raster = RasterizeVectorLayer(engine, layer);
      if (record.raster == nullptr) return false;
      record.area = UsedArea(*record.raster);
    } else if (record.kind == RecordKind::Layer) {
      record.area = AreaOf(layer, option);
      record.offsetX = layer.IsText() ? layer.GetTextOffsetX() : layer.GetOffsetX();
      record.offsetY = layer.IsText() ? layer.GetTextOffsetY() : layer.GetOffsetY();
    }
    if (i == engine.GetActiveIndex()) activeRecord = static_cast<std::int32_t>(records.size());
    records.push_back(std::move(record));
  }
  return true;
}

// The byte-counted name in the legacy code page, for readers that know no Unicode name; whole
// characters only, at most 255 bytes. The Unicode name block after it holds the name as it is.
std::string LegacyName(std::u16string_view name) {
  std::string legacy = WideToAnsi(name);
  while (legacy.size() > 255 && !name.empty()) {
    name.remove_suffix(name.size() >= 2 && name.back() >= 0xDC00 && name.back() <= 0xDFFF ? 2 : 1);
    legacy = WideToAnsi(name);
  }
  return legacy;
}

void WriteRecord(CPsdOutput& out, TRecord& record) {
  const NRECT& a = record.area;
  out.U32(static_cast<std::uint32_t>(a.y + record.offsetY));
  out.U32(static_cast<std::uint32_t>(a.x + record.offsetX));
  out.U32(static_cast<std::uint32_t>(a.y + record.offsetY + a.h));
  out.U32(static_cast<std::uint32_t>(a.x + record.offsetX + a.w));
  out.U16(kChannels);
  record.lengthsAt = out.Position();
  for (const std::int16_t id : kChannelIds) {
    out.U16(static_cast<std::uint16_t>(id));
    out.U32(2);
  }
  CMangaLayer* layer = record.layer;
  const std::int32_t mode =
      layer != nullptr ? layer->GetBlendMode() : static_cast<std::int32_t>(BlendMode::Normal);
  const char* key = record.kind == RecordKind::Folder && mode == static_cast<std::int32_t>(BlendMode::Through)
                        ? "pass"
                        : PsdKeyOfBlendMode(record.kind == RecordKind::EndMarker ? 1 : mode);
  out.Text("8BIM", 4);
  out.Text(key, 4);
  out.U8(layer != nullptr ? layer->GetAlpha() : 255);
  out.U8(layer != nullptr && layer->GetClipping() ? 1 : 0);
  std::uint8_t flags = 0;
  if (layer != nullptr && layer->IsProtectAlpha()) flags |= 1;
  if (layer != nullptr && !layer->IsVisible()) flags |= 2;
  out.U8(flags);
  out.U8(0);
  const std::int64_t extraAt = out.Position();
  out.U32(0);
  out.U32(0);  // no layer mask
  out.U32(0);  // no blending ranges
  const std::u16string name = record.kind == RecordKind::Paper       ? u"BG"
                              : record.kind == RecordKind::EndMarker ? u"</Layer group>"
                                                                     : layer->GetName();
  const std::string legacy = LegacyName(name);
  const std::int64_t nameAt = out.Position();
  out.U8(static_cast<std::uint32_t>(legacy.size()));
  out.Text(legacy.data(), static_cast<std::int64_t>(legacy.size()));
  while ((out.Position() - nameAt) % 4 != 0) out.U8(0);
  out.Text("8BIMluni", 8);
  const std::uint32_t uniLength = (4 + 2 * static_cast<std::uint32_t>(name.size()) + 3) / 4 * 4;
  out.U32(uniLength);
  const std::int64_t uniAt = out.Position();
  out.U32(static_cast<std::uint32_t>(name.size()));
  for (const char16_t c : name) out.U16(c);
  while (out.Position() - uniAt < uniLength) out.U8(0);
  if (record.kind == RecordKind::Folder || record.kind == RecordKind::EndMarker) {
    out.Text("8BIMlsct", 8);
    out.U32(12);
    out.U32(record.kind == RecordKind::EndMarker ? 3 : layer->IsFolderOpen() ? 1 : 2);
    out.Text("8BIM", 4);
    out.Text(key, 4);
  }
  out.PatchU32(extraAt, out.Position() - extraAt - 4);
}

std::int64_t WriteChannel(CPsdOutput& out, const TRecord& record, int channel,
                          const TPsdWriteOption& option) {
  const NRECT& a = record.area;
  const bool rle = option.compress;
  if (a.w <= 0 || a.h <= 0) {
    out.U16(0);
    return 2;
  }
  out.U16(rle ? 1 : 0);
  CFileSeek& file = out.File();
  if (record.kind == RecordKind::Paper) {
    // White paper: every channel, transparency included, is 255.
    std::vector<std::uint8_t> packed;
    if (!rle) {
      std::vector<std::uint8_t> row(static_cast<std::size_t>(a.w), 255);
      for (std::int32_t y = 0; y < a.h; ++y) out.Bytes(row.data(), a.w);
      return 2 + std::int64_t{a.w} * a.h;
    }
    PackBitsFill(a.w, 255, packed);
    for (std::int32_t y = 0; y < a.h; ++y) out.U16(static_cast<std::uint32_t>(packed.size()));
    for (std::int32_t y = 0; y < a.h; ++y) out.Bytes(packed.data(), static_cast<std::int64_t>(packed.size()));
    return 2 + std::int64_t{a.h} * 2 + std::int64_t{a.h} * static_cast<std::int64_t>(packed.size());
  }
  if (record.raster != nullptr) {
    return 2 + WritePsdChannel32(file, *record.raster, channel, rle, a.x, a.y, a.w, a.h);
  }
  CMangaLayer& layer = *record.layer;
  const std::uint32_t colour = option.writeLayerColor ? layer.GetColor() & 0xFFFFFF : 0;
  switch (layer.GetKind()) {
    case LayerKind::Bit8:
      if (!UsesScreen(layer, option)) {
        return 2 + WritePsdChannel8(file, layer.GetTile8(), colour, channel, rle, a.x, a.y, a.w, a.h);
      }
      [[fallthrough]];
    case LayerKind::Bit1:
      return 2 + WritePsdChannel1(file, layer.GetTile1(), colour, channel, rle, a.x, a.y, a.w, a.h);
    default:
      return 2 + WritePsdChannel32(file, layer.GetTile32(), channel, rle, a.x, a.y, a.w, a.h);
  }
}

// Sets up the packed channels of a record whose bands go to the workers; false where the record goes
// channel by channel.
bool StartPacked(TRecord& record, const TPsdWriteOption& option, CPackedChannels& packed) {
  const NRECT& a = record.area;
  if (!option.compress || a.w <= 0 || a.h <= 0 || record.kind != RecordKind::Layer) return false;
  if (record.raster != nullptr) return packed.Start(*record.raster, a.x, a.y, a.w, a.h);
  CMangaLayer& layer = *record.layer;
  const std::uint32_t colour = option.writeLayerColor ? layer.GetColor() & 0xFFFFFF : 0;
  switch (layer.GetKind()) {
    case LayerKind::Bit8:
      if (!UsesScreen(layer, option)) {
        packed.Start(layer.GetTile8(), colour, a.x, a.y, a.w, a.h);
        return true;
      }
      [[fallthrough]];
    case LayerKind::Bit1:
      packed.Start(layer.GetTile1(), colour, a.x, a.y, a.w, a.h);
      return true;
    default:
      return packed.Start(layer.GetTile32(), a.x, a.y, a.w, a.h);
  }
}

void WriteResources(CPsdOutput& out, CMangaEngine& engine, std::int32_t activeRecord,
                    const CImage32* thumbnail, TThumbnailEncoder encoder) {
  const std::int64_t sectionAt = out.Position();
  out.U32(0);
  const auto resource = [&](std::uint16_t id, std::uint32_t size) {
    out.Text("8BIM", 4);
    out.U16(id);
    out.U16(0);  // empty name, padded
    out.U32(size);
  };
  resource(1005, 16);
  for (int axis = 0; axis < 2; ++axis) {
    out.U32(static_cast<std::uint32_t>(engine.GetDpi()) << 16);
    out.U16(1);  // pixels per inch
    out.U16(1);
  }
  resource(1024, 2);
  out.U16(static_cast<std::uint32_t>(activeRecord));
  std::uint8_t* jpeg = nullptr;
  std::int64_t size = 0;
  if (thumbnail != nullptr && encoder != nullptr && encoder(*thumbnail, jpeg, size) && size > 0 &&
      size < (1 << 30)) {
    const auto w = static_cast<std::uint32_t>(thumbnail->GetWidth());
    const auto h = static_cast<std::uint32_t>(thumbnail->GetHeight());
    const std::uint32_t rowBytes = (w * 24 + 31) / 32 * 4;
    resource(1036, static_cast<std::uint32_t>(28 + size));
    out.U32(1);
    out.U32(w);
    out.U32(h);
    out.U32(rowBytes);
    out.U32(rowBytes * h);
    out.U32(static_cast<std::uint32_t>(size));
    out.U16(24);
    out.U16(1);
    out.Bytes(jpeg, size);
    out.PadTo2();
  }
  std::free(jpeg);  // NOLINT(cppcoreguidelines-owning-memory): the codec mallocs the encoded block
  out.PatchU32(sectionAt, out.Position() - sectionAt - 4);
}

// The composite's rows of a band as the merged image holds them: where a tile's worth of the band (128
// x 128, clipped to the canvas) is wholly transparent, its colour is dropped, as a sparse plane of the
// composite would hold it.
void ClearTransparentTiles(CImage32& band, std::int32_t rows, std::int32_t width) {
  for (std::int32_t top = 0; top < rows; top += 128) {
    const std::int32_t bottom = std::min(rows, top + 128);
    for (std::int32_t left = 0; left < width; left += 128) {
      const std::int32_t n = std::min(width - left, 128);
      bool transparent = true;
      for (std::int32_t y = top; y < bottom && transparent; ++y) {
        const std::uint32_t* p = band.PixelAt(left, y);
        for (std::int32_t x = 0; x < n; ++x) {
          if ((p[x] >> 24) != 0) {
            transparent = false;
            break;
          }
        }
      }
      if (!transparent) continue;
      for (std::int32_t y = top; y < bottom; ++y)
        std::memset(band.PixelAt(left, y), 0, static_cast<std::size_t>(n) * 4);
    }
  }
}

// The row-count table of every channel, then the rows channel by channel: `bands` holds channel c's
// band b at c * bandCount + b.
void WritePackedBands(CPsdOutput& out, const std::vector<CPackedBand>& bands) {
  std::vector<std::uint8_t> table;
  std::size_t rows = 0;
  for (const CPackedBand& band : bands) rows += band.GetCounts().size();
  table.reserve(rows * 2);
  for (const CPackedBand& band : bands) {
    for (const std::uint16_t count : band.GetCounts()) {
      table.push_back(static_cast<std::uint8_t>(count >> 8));
      table.push_back(static_cast<std::uint8_t>(count));
    }
  }
  out.Bytes(table.data(), static_cast<std::int64_t>(table.size()));
  for (const CPackedBand& band : bands) out.Bytes(band.GetBytes(), band.GetSize());
}

// The rows of the merged image in R, G, B, packed into `bands` (channel c's band b at c * count + b):
// the document is composed a band at a time on the workers, each band packed by the worker that made
// it, so that no composite of the whole page is held. `alongside` runs on a worker of its own meanwhile.
bool PackMergedColour(CMangaEngine& engine, const TMangaMergeOption& composite,
                      std::vector<CPackedBand>& bands, const std::function<void()>& alongside) {
  const std::int32_t width = engine.GetWidth();
  const std::int32_t height = engine.GetHeight();
  // The compositor's own band height, so that each band is drawn exactly as a merge draws it.
  constexpr std::int32_t kBandRows = 256;
  const std::int32_t bandCount = (height + kBandRows - 1) / kBandRows;
  const int workers = std::clamp(std::min(GetProcessorCount(), bandCount), 1, CMangaLayer::kWorkerSlots);
  bands.clear();
  bands.resize(static_cast<std::size_t>(bandCount) * 3);
  std::atomic<std::int32_t> next{0};
  std::atomic<bool> sound{true};
  // Job 0 is `alongside`; job j composes with slot j - 1, whose folder and clip buffers and row buffers
  // are its own.
  RunWorkers(
      workers + 1,
      [&](int job) {
        if (job == 0) {
          if (alongside) alongside();
          return;
        }
        const int slot = job - 1;
        CImage32 band;
        std::vector<std::uint8_t> bytes[4];
        for (auto& channel : bytes) channel.resize(static_cast<std::size_t>(width));
        for (std::int32_t i = next++; i < bandCount; i = next++) {
          if (band.GetWidth() != width && !band.Resize(width, kBandRows)) {
            sound = false;
            return;
          }
          engine.GetRaster().Compose(band, composite, i, 0, slot);
          const std::int32_t rows = std::min(kBandRows, height - i * kBandRows);
          ClearTransparentTiles(band, rows, width);
          for (int c = 0; c < 3; ++c)
            bands[static_cast<std::size_t>(c) * bandCount + i].Reserve(std::int64_t{width} / 2 * rows, rows);
          for (std::int32_t y = 0; y < rows; ++y) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(band.PixelAt(0, y));
            std::uint8_t* blue = bytes[2].data();
            std::uint8_t* green = bytes[1].data();
            std::uint8_t* red = bytes[0].data();
            std::uint8_t* alpha = bytes[3].data();
            for (std::int32_t x = psd::SplitPixelBytes(p, width, blue, green, red, alpha); x < width; ++x) {
              blue[x] = p[4 * x];
              green[x] = p[4 * x + 1];
              red[x] = p[4 * x + 2];
            }
            for (int c = 0; c < 3; ++c)
              bands[static_cast<std::size_t>(c) * bandCount + i].AddRow(bytes[c].data(), width);
          }
        }
      },
      workers + 1);
  return sound;
}

// The merged image; `grey` takes one channel of 255 - ink from the single layer, else R, G, B of the
// composite on white. The composite shows the layers as they are written: in black where layer colours
// are left out, and halftone layers as their dots unless they go as grey.
// `layersEnd` writes what is left of the layers' channel data, and `layersDone` then closes the layer
// section; both run before the merged image goes out.
bool WriteMerged(CPsdOutput& out, CMangaEngine& engine, bool grey, const TPsdWriteOption& option,
                 const std::function<void()>& layersEnd, const std::function<bool()>& layersDone) {
  const std::int32_t width = engine.GetWidth();
  const std::int32_t height = engine.GetHeight();
  TMangaMergeOption composite;
  composite.forceBlack = option.writeLayerColor ? 0 : 1;
  composite.halftoneAsGray = option.halftoneAsGray ? 1 : 0;
  if (!grey && option.compress) {
    // The last layer's bytes go to the file while the merged image is composed.
    std::vector<CPackedBand> bands;
    const bool packed = PackMergedColour(engine, composite, bands, layersEnd);
    if (!layersDone() || !packed) return false;
    out.U16(1);
    WritePackedBands(out, bands);
    return true;
  }
  if (layersEnd) layersEnd();
  if (!layersDone()) return false;
  out.U16(option.compress ? 1 : 0);
  CImageTile32 merged;
  if (!grey) {
    if (!merged.Resize(width, height)) return false;
    engine.GetRaster().ComposeToTile32(merged, composite);
  }
  CImageTile8* ink = grey ? &engine.GetLayerAt(0)->GetTile8() : nullptr;
  const int channels = grey ? 1 : 3;
  static constexpr int kByteOf[3] = {2, 1, 0};
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
  if (!option.compress) {
    for (int c = 0; c < channels; ++c) {
      for (std::int32_t y = 0; y < height; ++y) {
        if (grey) {
          const std::uint8_t* values = ink->ReadRow(0, y, width);
          for (std::int32_t x = 0; x < width; ++x)
            row[x] = static_cast<std::uint8_t>(255 - (values ? values[x] : 0));
        } else {
          const std::uint8_t* pixels = merged.ReadRow(0, y, width);
          for (std::int32_t x = 0; x < width; ++x)
            row[x] = pixels ? pixels[std::int64_t{x} * 4 + kByteOf[c]] : 0;
        }
        out.Bytes(row.data(), width);
      }
    }
    return true;
  }
  // The grey picture: bands of rows packed on the workers, each reading its rows through its own
  // buffer; then the row-count table and the rows, in order.
  constexpr std::int32_t kRowsPerBand = 64;
  const std::int32_t bandCount = (height + kRowsPerBand - 1) / kRowsPerBand;
  std::vector<CPackedBand> bands(static_cast<std::size_t>(bandCount));
  const std::size_t bufferBytes = static_cast<std::size_t>(ink->GetTilesX()) * 128;
  RunWorkers(bandCount, [&](int band) {
    std::vector<std::uint8_t> buffer(bufferBytes);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    const std::int32_t end = std::min(height, (band + 1) * kRowsPerBand);
    for (std::int32_t y = band * kRowsPerBand; y < end; ++y) {
      const std::uint8_t* values = ink->ReadRowInto(buffer.data(), 0, y, width);
      for (std::int32_t x = 0; x < width; ++x)
        bytes[x] = static_cast<std::uint8_t>(255 - (values ? values[x] : 0));
      bands[static_cast<std::size_t>(band)].AddRow(bytes.data(), width);
    }
  });
  WritePackedBands(out, bands);
  return true;
}

// One visible, plain, canvas-sized 8-bit layer is the whole picture: it is written as a grey file.
bool IsSinglePlainGreyLayer(CMangaEngine& engine) {
  if (engine.GetLayers().GetCount() != 1) return false;
  const CMangaLayer& layer = *engine.GetLayerAt(0);
  return layer.Is8bpp() && layer.IsVisible() && layer.GetAlpha() == 255 &&
         layer.GetBlendMode() == static_cast<std::int32_t>(BlendMode::Normal) && layer.GetOffsetX() == 0 &&
         layer.GetOffsetY() == 0 && layer.GetTile8().GetWidth() == engine.GetWidth() &&
         layer.GetTile8().GetHeight() == engine.GetHeight() && layer.GetHalftoneType() == 0;
}

}  // namespace

bool EncodeJpegQuality90(const CImage32& image, std::uint8_t*& data, std::int64_t& size) {
  return EncodeJpegToMemory(image, 90, data, size);
}

bool WritePsdFile(const std::u16string& path, CMangaEngine& engine, const TPsdWriteOption& option,
                  const CImage32* thumbnail, TThumbnailEncoder encoder, const TProgressCallback& progress) {
  const std::int32_t width = engine.GetWidth();
  const std::int32_t height = engine.GetHeight();
  if (width < 1 || height < 1 || width > static_cast<std::int32_t>(kPsdMaxSide) ||
      height > static_cast<std::int32_t>(kPsdMaxSide)) {
    return false;
  }
  const bool grey = IsSinglePlainGreyLayer(engine);
  std::int32_t activeRecord = 0;
  std::vector<TRecord> records;
  if (!grey && !ListRecords(engine, option, records, activeRecord)) return false;
  CFileSeek file;
  if (!file.OpenWrite(path)) return false;
  CPsdOutput out(file);
  out.Text("8BPS", 4);
  out.U16(1);
  out.Bytes(std::vector<std::uint8_t>(6, 0).data(), 6);
  out.U16(grey ? 1 : 3);
  out.U32(static_cast<std::uint32_t>(height));
  out.U32(static_cast<std::uint32_t>(width));
  out.U16(8);
  out.U16(grey ? 1 : 3);
  out.U32(0);  // no colour-mode data
  WriteResources(out, engine, grey ? 0 : activeRecord, thumbnail, encoder);

  const std::int64_t sectionAt = out.Position();
  out.U32(0);
  std::int64_t infoAt = 0;
  // A packed record's bands are made on the workers while the record before it goes to the file; a
  // record written channel by channel waits for that write.
  CPackedChannels packed[2];
  TRecord* pending = nullptr;
  int next = 0;
  std::int64_t pendingLengths[kChannels] = {};
  const auto writePending = [&] {
    if (pending != nullptr) packed[1 - next].Write(file, pendingLengths);
  };
  const auto patchPending = [&] {
    if (pending == nullptr) return true;
    TRecord& record = *pending;
    pending = nullptr;
    for (int c = 0; c < kChannels; ++c) {
      if (!out.PatchU32(record.lengthsAt + c * 6 + 2, pendingLengths[c])) return false;
    }
    return !file.IsWriteFailed();
  };
  if (!grey) {
    infoAt = out.Position();
    out.U32(0);
    out.U16(static_cast<std::uint32_t>(records.size()));
    for (TRecord& record : records) WriteRecord(out, record);
    std::int32_t step = 0;
    for (TRecord& record : records) {
      ReportProgressCount(progress, step++, static_cast<std::int32_t>(records.size()));
      CPackedChannels& channels = packed[next];
      if (StartPacked(record, option, channels)) {
        const int first = pending != nullptr ? 1 : 0;
        RunWorkers(channels.GetBandCount() + first, [&](int job) {
          if (job < first) {
            writePending();
          } else {
            channels.Pack(job - first);
          }
        });
        if (!patchPending()) return false;
        pending = &record;
        next = 1 - next;
        continue;
      }
      writePending();
      if (!patchPending()) return false;
      for (int c = 0; c < kChannels; ++c) {
        if (!out.PatchU32(record.lengthsAt + c * 6 + 2, WriteChannel(out, record, c, option))) return false;
      }
      if (file.IsWriteFailed()) return false;
    }
  }
  const auto layersDone = [&] {
    if (grey) return true;
    if (!patchPending()) return false;
    out.PadTo2();
    if (!out.PatchU32(infoAt, out.Position() - infoAt - 4)) return false;
    out.U32(0);  // no global layer mask
    return out.PatchU32(sectionAt, out.Position() - sectionAt - 4);
  };
  if (!WriteMerged(out, engine, grey, option, writePending, layersDone)) return false;
  return !file.IsWriteFailed() && file.Close();
}

}  // namespace zenk
