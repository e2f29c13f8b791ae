#include "core/fileio/psd/psd_layered.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "core/base/bit_ops.h"
#include "core/base/parallel.h"
#include "core/base/text_convert.h"
#include "core/base/zlib_helpers.h"
#include "core/fileio/psd/pack_bits.h"
#include "core/fileio/psd/psd_channel_copy.h"
#include "core/fileio/psd/psd_channel_kernels.h"
#include "core/fileio/psd/psd_format.h"

namespace zenk {

namespace {

struct TBlendKey {
  const char* key;
  BlendMode mode;
};

// Read in this order; "norm" leaves the default, and inverse has no key of its own.
constexpr TBlendKey kBlendKeys[] = {
    {"pass", BlendMode::Through}, {"norm", BlendMode::Normal},  {"mul ", BlendMode::Multiply},
    {"lddg", BlendMode::Add},     {"over", BlendMode::Overlay}, {"scrn", BlendMode::Screen},
    {"lite", BlendMode::Lighten}, {"dark", BlendMode::Darken},  {"diff", BlendMode::Difference},
    {"div ", BlendMode::Dodge},   {"idiv", BlendMode::Burn},
};

constexpr std::uint16_t kResolutionResource = 1005;
constexpr std::uint16_t kTargetLayerResource = 1024;

enum class SectionType : std::uint32_t { Plain = 0, Open = 1, Closed = 2, End = 3 };

struct TChannelInfo {
  std::int16_t id = 0;
  std::uint32_t length = 0;
};

// What the channel pass needs of one layer record.
struct TLayerRecord {
  CMangaLayer* layer = nullptr;
  std::int32_t top = 0, left = 0, bottom = 0, right = 0;
  std::vector<TChannelInfo> channels;
  std::uint8_t opacity = 255;
  bool clipping = false;
  SectionType section = SectionType::Plain;
  bool paper = false;    // the white paper our writer puts under every file
  bool reduced = false;  // made straight into its lighter kind
  std::uint32_t dropped = 0;

  std::int64_t Width() const { return right > left ? std::int64_t{right} - left : 0; }
  std::int64_t Height() const { return bottom > top ? std::int64_t{bottom} - top : 0; }
};

bool IsMode(const TPsdHeader& header, PsdColorMode mode) {
  return header.mode == static_cast<std::uint16_t>(mode);
}

// Reads the resources the document keeps: the resolution and the active layer.
bool ReadDocumentResources(CPsdInput& in, CMangaEngine& engine, std::int32_t& target) {
  std::map<std::uint16_t, std::vector<std::uint8_t>> found;
  if (!ReadPsdResources(in, {kResolutionResource, kTargetLayerResource}, found)) return false;
  if (const auto it = found.find(kResolutionResource); it != found.end() && it->second.size() >= 12) {
    // Both resolutions are 16.16 fixed point; the mean's integer part is the dpi.
    const std::int64_t horizontal = PeekU32(it->second, 0);
    const std::int64_t vertical = PeekU32(it->second, 8);
    engine.SetDpi(static_cast<std::int32_t>(((horizontal + vertical) / 2) >> 16));
  }
  if (const auto it = found.find(kTargetLayerResource); it != found.end() && it->second.size() == 2) {
    target = static_cast<std::int16_t>(PeekU16(it->second, 0));
  }
  return true;
}

std::u16string ReadUtf16Name(CPsdInput& in, std::uint32_t count) {
  std::u16string name;
  name.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) name.push_back(static_cast<char16_t>(in.U16()));
  while (!name.empty() && name.back() == u'\0') name.pop_back();
  return name;
}

// What an additional block's key carries that the engine has no counterpart for.
std::uint32_t DroppedByKey(const std::uint8_t* key) {
  static constexpr const char* kAdjustments[] = {"levl", "curv", "brit", "blnc", "hue ", "hue2", "selc",
                                                 "mixr", "grdm", "phfl", "expA", "vibA", "thrs", "nvrt",
                                                 "post", "clrL", "blwh", "CgEd", "SoCo", "GdFl", "PtFl"};
  for (const char* adjustment : kAdjustments) {
    if (std::memcmp(key, adjustment, 4) == 0) return kPsdDroppedAdjustment;
  }
  if (std::memcmp(key, "lrFX", 4) == 0 || std::memcmp(key, "lfx2", 4) == 0 ||
      std::memcmp(key, "lmfx", 4) == 0) {
    return kPsdDroppedEffects;
  }
  if (std::memcmp(key, "vmsk", 4) == 0 || std::memcmp(key, "vsms", 4) == 0) return kPsdDroppedMask;
  return 0;
}

// The additional blocks after a record's name, up to the end of its extra data.
bool ReadLayerBlocks(CPsdInput& in, std::int64_t extraEnd, TLayerRecord& record) {
  while (in.Position() + 12 <= extraEnd) {
    std::uint8_t signature[4];
    std::uint8_t key[4];
    in.Bytes(signature, 4);
    in.Bytes(key, 4);
    const std::uint32_t length = in.U32();
    if (in.Failed() || length > extraEnd - in.Position()) return false;
    const std::int64_t blockEnd = in.Position() + length;
    if (std::memcmp(key, "luni", 4) == 0) {
      const std::uint32_t count = in.U32();
      if (in.Failed() || std::uint64_t{count} * 2 + 4 > length) return false;
      record.layer->SetName(ReadUtf16Name(in, count));
    } else if (std::memcmp(key, "lsct", 4) == 0) {
      if (length < 4) return false;
      const std::uint32_t type = in.U32();
      if (type <= 3) record.section = static_cast<SectionType>(type);
      if (length >= 12) {
        std::uint8_t blend[8];
        in.Bytes(blend, 8);
        if (!SetBlendModeFromPsdKey(blend + 4, *record.layer)) record.dropped |= kPsdDroppedBlendMode;
      }
    } else if (std::memcmp(key, "iOpa", 4) == 0) {
      if (length >= 1 && in.U8() != 255) record.dropped |= kPsdDroppedFillOpacity;
    } else {
      record.dropped |= DroppedByKey(key);
    }
    if (!in.SeekTo(blockEnd)) return false;
  }
  return !in.Failed();
}

enum class RecordRead { Read, Failed, WalkEnds };

RecordRead ReadLayerRecord(CPsdInput& in, std::int64_t sectionEnd, TLayerRecord& record) {
  record.top = in.I32();
  record.left = in.I32();
  record.bottom = in.I32();
  record.right = in.I32();
  const std::uint16_t channelCount = in.U16();
  if (in.Failed() || channelCount > kPsdMaxChannels) return RecordRead::Failed;
  record.channels.resize(channelCount);
  for (auto& channel : record.channels) {
    channel.id = in.I16();
    channel.length = in.U32();
  }
  std::uint8_t signature[4];
  std::uint8_t key[4];
  in.Bytes(signature, 4);
  in.Bytes(key, 4);
  if (in.Failed()) return RecordRead::Failed;
  // A record without the blend signature ends the walk; the channel data is read from there.
  if (!Is8BIM(signature)) return RecordRead::WalkEnds;
  if (!SetBlendModeFromPsdKey(key, *record.layer)) record.dropped |= kPsdDroppedBlendMode;
  for (const TChannelInfo& channel : record.channels) {
    if (channel.id < -1) record.dropped |= kPsdDroppedMask;
  }
  record.opacity = in.U8();
  record.clipping = in.U8() == 1;
  const std::uint8_t flags = in.U8();
  in.U8();
  record.layer->SetProtectAlpha((flags & 1) != 0);
  record.layer->SetVisible((flags & 2) == 0);
  const std::uint32_t extraLength = in.U32();
  if (in.Failed() || extraLength > sectionEnd - in.Position()) return RecordRead::Failed;
  const std::int64_t extraEnd = in.Position() + extraLength;
  if (extraLength == 0) return RecordRead::Read;
  // Mask data and blending ranges are stepped over by their recorded lengths.
  const std::uint32_t maskLength = in.U32();
  if (in.Failed() || maskLength > extraEnd - in.Position() || !in.Skip(maskLength)) return RecordRead::Failed;
  if (maskLength > 0) record.dropped |= kPsdDroppedMask;
  const std::uint32_t rangesLength = in.U32();
  if (in.Failed() || rangesLength > extraEnd - in.Position() || !in.Skip(rangesLength))
    return RecordRead::Failed;
  if (in.Position() < extraEnd) {
    const std::uint8_t nameLength = in.U8();
    std::string name(nameLength, '\0');
    if (nameLength > extraEnd - in.Position() || !in.Bytes(name.data(), nameLength))
      return RecordRead::Failed;
    record.layer->SetName(AnsiToWide(name));
    const std::int64_t padded = (1 + std::int64_t{nameLength} + 3) / 4 * 4;
    if (!in.Skip(std::min<std::int64_t>(padded - 1 - nameLength, extraEnd - in.Position()))) {
      return RecordRead::Failed;
    }
  }
  if (!ReadLayerBlocks(in, extraEnd, record)) return RecordRead::Failed;
  return in.SeekTo(extraEnd) ? RecordRead::Read : RecordRead::Failed;
}

// How a layer channel is stored: raw, PackBits rows, or one zlib stream of the whole channel, whose
// rows may hold each byte's difference from the one before it.
constexpr std::uint16_t kChannelRaw = 0;
constexpr std::uint16_t kChannelPacked = 1;
constexpr std::uint16_t kChannelZip = 2;
constexpr std::uint16_t kChannelZipPredicted = 3;

// Deflate makes at most 1032 bytes of each byte it stores.
constexpr std::int64_t kMostInflated = 1032;

// Whether `length` bytes of channel data can hold a width x height channel, before anything of that
// size is allocated.
bool ChannelFits(std::uint16_t compression, std::int64_t width, std::int64_t height, std::int64_t length) {
  if (compression == kChannelRaw) return width * height <= length;
  if (compression >= kChannelZip) return width * height <= length * kMostInflated;
  return height * 2 + height * ((width + 127) / 128) * 2 <= length;
}

// A zlib channel of `length` bytes inflated into `out` (rowBytes x height), its differences added up
// row by row when predicted. False when the stream is damaged or holds another size.
bool ReadZipChannel(CPsdInput& in, std::uint16_t compression, std::int64_t length, std::int64_t rowBytes,
                    std::int64_t height, std::uint8_t* out) {
  std::vector<std::uint8_t> stored(static_cast<std::size_t>(length));
  if (!in.Bytes(stored.data(), length)) return false;
  const auto size = static_cast<std::size_t>(rowBytes * height);
  std::size_t written = 0;
  if (!ZlibUncompress(stored.data(), stored.size(), out, written, size) || written != size) return false;
  if (compression == kChannelZipPredicted) {
    for (std::int64_t y = 0; y < height; ++y) {
      std::uint8_t* row = out + y * rowBytes;
      for (std::int64_t x = 1; x < rowBytes; ++x) row[x] = static_cast<std::uint8_t>(row[x] + row[x - 1]);
    }
  }
  return true;
}

ChannelCopy CopyOfLayer(const TPsdHeader& header, const TLayerRecord& record) {
  std::size_t count = 0;
  bool transparencyOnly = true;
  for (const TChannelInfo& channel : record.channels) {
    if (channel.id < -1) continue;
    ++count;
    transparencyOnly = transparencyOnly && channel.id == -1;
  }
  if (count > 2) return IsMode(header, PsdColorMode::Cmyk) ? ChannelCopy::Cmyk : ChannelCopy::Rgb;
  if (count == 2) return ChannelCopy::GreyAlpha;
  if (count == 1) return transparencyOnly ? ChannelCopy::GreyAlpha : ChannelCopy::GreyOpaque;
  return ChannelCopy::None;
}

bool HasTransparency(const TLayerRecord& record) {
  return std::any_of(record.channels.begin(), record.channels.end(),
                     [](const TChannelInfo& channel) { return channel.id == -1; });
}

// One channel of a layer as the file stores it, raw or packed, kept from layer to layer while small.
struct TChannelRows {
  std::uint16_t id = 0;  // the file's channel id
  bool packed = false;
  CPackedRows packedRows;
  std::unique_ptr<std::uint8_t[]> raw;
  std::int64_t rawCapacity = 0;
};

// The levels and other derived images of the layers read so far, made in stages: the level jobs of a
// layer whose pixels are final run beside the bands of the next layer, and the layer's last job makes
// the rest of its derived images and its histogram.
class CLevelJobs {
 public:
  /// Starts the layer's refresh; its jobs run in the next batch.
  void Add(CMangaLayer& layer) {
    auto refresh = std::make_unique<TRefresh>();
    refresh->layer = &layer;
    const std::int32_t jobs = layer.BeginRefreshAll();
    refresh->pending.store(jobs);
    for (std::int32_t job = 0; job < jobs; ++job) queued_.push_back({refresh.get(), job});
    if (jobs == 0) Finish(*refresh);
    layers_.push_back(std::move(refresh));
  }
  /// The jobs queued, now given to a batch as jobs 0 .. count - 1 of `Run`.
  int Take() {
    running_ = std::move(queued_);
    queued_.clear();
    return static_cast<int>(running_.size());
  }
  void Run(int i) {
    const TJob& job = running_[static_cast<std::size_t>(i)];
    job.refresh->layer->RunRefreshJob(job.job);
    if (job.refresh->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) Finish(*job.refresh);
  }
  /// Runs what is queued, on the workers.
  void RunAll() {
    const int count = Take();
    RunWorkers(count, [&](int i) { Run(i); });
  }

 private:
  struct TRefresh {
    CMangaLayer* layer = nullptr;
    std::atomic<std::int32_t> pending{0};
  };
  struct TJob {
    TRefresh* refresh;
    std::int32_t job;
  };

  static void Finish(TRefresh& refresh) {
    refresh.layer->EndRefreshAll();
    refresh.layer->UpdateHistogram();
  }

  std::vector<std::unique_ptr<TRefresh>> layers_;
  std::vector<TJob> queued_;
  std::vector<TJob> running_;
};

// A layer's channels are read from the file as they are stored; its pixels are then made band by band
// of 128 rows on the workers. Each band decodes its rows of every channel, puts them together into
// pixels and writes those into the tiles, so that no channel is ever decoded whole and tiles
// are made only where the layer has ink. A layer whose rectangle starts on a tile corner inside its
// empty plane is made straight into its tiles; any other rectangle goes through the work plane and is
// placed afterwards.
class CLayerPixels {
 public:
  // `palette` holds an indexed file's colours, whose layers store indices.
  CLayerPixels(CPsdInput& in, const TPsdHeader& header, const std::vector<std::uint8_t>& palette,
               const CMangaEngine& engine, bool linesToAlpha, CLevelJobs& levels)
      : in_(in),
        header_(header),
        palette_(IsMode(header, PsdColorMode::Indexed) ? palette.data() : nullptr),
        canvasWidth_(engine.GetWidth()),
        canvasHeight_(engine.GetHeight()),
        linesToAlpha_(linesToAlpha),
        levels_(levels) {}

  /// Whether a white paper record is dropped once read, as it is under other layers.
  void SetPaperDropped(bool dropped) { paperDropped_ = dropped; }
  /// Whether layers of one colour become 8-bit or 1-bit layers.
  void SetReduceDepth(bool reduce) { reduceDepth_ = reduce; }

  bool Read(TLayerRecord& record, const TProgressCallback& progress, std::int32_t& done, std::int32_t total) {
    const std::int64_t width = record.Width();
    const std::int64_t height = record.Height();
    if (width > kPsdMaxSide * 2 || height > kPsdMaxSide * 2) return false;
    const bool empty = width == 0 || height == 0;
    const ChannelCopy copy = CopyOfLayer(header_, record);
    // A bitmap file's layers hold rows of bits, 1 for black.
    const bool bits = IsMode(header_, PsdColorMode::Bitmap);
    const std::int64_t rowBytes = bits ? (width + 7) / 8 : width;
    std::size_t used = 0;
    for (const TChannelInfo& channel : record.channels) {
      ReportProgressCount(progress, done++, total);
      const std::int64_t start = in_.Position();
      if (channel.length < 2 || channel.length > in_.Remaining()) return false;
      const std::int64_t end = start + channel.length;
      const std::uint16_t compression = in_.U16();
      if (in_.Failed() || compression > kChannelZipPredicted) return false;
      // Masks and what lies below them are sized by their own rectangles; an empty layer has no rows.
      if (channel.id < -1 || empty || copy == ChannelCopy::None) {
        if (!in_.SeekTo(end)) return false;
        continue;
      }
      if (!ChannelFits(compression, rowBytes, height, channel.length - 2)) return false;
      if (used == channels_.size()) channels_.emplace_back();
      TChannelRows& rows = channels_[used++];
      rows.id = static_cast<std::uint16_t>(channel.id);
      rows.packed = compression == kChannelPacked;
      if (rows.packed) {
        std::vector<std::uint16_t> counts;
        ReadBigEndianU16Array(in_.File(), counts, height);
        if (in_.Failed() || !rows.packedRows.Read(in_, counts, 0, static_cast<std::int32_t>(height)))
          return false;
      } else {
        const std::int64_t size = rowBytes * height;
        if (size > rows.rawCapacity) {
          // A zlib channel may claim far more than the file holds: too large for memory is a refusal.
          rows.raw.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
          rows.rawCapacity = rows.raw ? size : 0;
          if (!rows.raw) return false;
        }
        const bool read = compression == kChannelRaw ? in_.Bytes(rows.raw.get(), size)
                                                     : ReadZipChannel(in_, compression, channel.length - 2,
                                                                      rowBytes, height, rows.raw.get());
        if (!read) return false;
      }
      if (!in_.SeekTo(end)) return false;
    }
    record.layer->SetAlpha(record.opacity);
    record.layer->SetClipping(record.clipping);
    if (used == 0) {
      record.paper = false;
      return true;
    }
    const auto w = static_cast<std::int32_t>(width);
    const auto h = static_cast<std::int32_t>(height);
    CImageTile32& own = record.layer->GetTile32();
    const bool direct = record.left >= 0 && record.top >= 0 && (record.left & 127) == 0 &&
                        (record.top & 127) == 0 && record.right <= own.GetWidth() &&
                        record.bottom <= own.GetHeight() && !own.HasAnyTile();
    if (!direct && !work_.Resize(w, h)) return false;
    TPixelRows rows;
    rows.plane = direct ? &own : &work_;
    rows.firstCol = direct ? record.left >> 7 : 0;
    rows.firstRow = direct ? record.top >> 7 : 0;
    rows.width = w;
    rows.height = h;
    rows.rowBytes = rowBytes;
    rows.channels = used;
    rows.bits = bits;
    rows.copy = copy;
    rows.cmyk = copy == ChannelCopy::Cmyk;
    rows.transparency = HasTransparency(record);
    // The paper our writer puts under every file is white throughout, in a colour file.
    rows.checkWhite = record.paper && rows.transparency && IsMode(header_, PsdColorMode::Rgb);
    // A layer that the reduction may make lighter is tried in its grey kind first: a layer of one
    // colour then never has a colour plane.
    if (reduceDepth_ && direct && !rows.checkWhite) {
      CImageTile8& grey = record.layer->GetTile8();
      std::uint32_t colour = 0;
      bool opaque = false;
      if (!grey.Resize(own.GetWidth(), own.GetHeight())) return false;
      const Alphas made = MakeAlphas(rows, grey, colour, opaque);
      if (made == Alphas::Failed) return false;
      if (made == Alphas::Made) {
        record.layer->ReduceFromAlphas(colour, opaque);
        record.reduced = true;
        record.paper = false;
        record.layer->SetOffset(0, 0);
        record.layer->FitToCanvas(canvasWidth_, canvasHeight_);
        TrimChannels();
        return true;
      }
    }
    bool white = false;
    // A paper that goes once read is only looked at: its tiles are made only when it is not white.
    if (rows.checkWhite && paperDropped_ && !MakePixels(rows, white, true)) return false;
    if (!white && !MakePixels(rows, white, false)) return false;
    record.paper = rows.checkWhite && white;
    if (direct) {
      record.layer->SetOffset(0, 0);
      record.layer->FitToCanvas(canvasWidth_, canvasHeight_);
    } else if (!record.paper) {
      Place(record);
    }
    work_.Release();
    TrimChannels();
    return true;
  }

 private:
  // The channels of a large layer are not kept for the next one.
  void TrimChannels() {
    for (TChannelRows& channel : channels_) {
      channel.packedRows.Trim(kKeptChannelBytes);
      if (channel.rawCapacity > kKeptChannelBytes) {
        channel.raw.reset();
        channel.rawCapacity = 0;
      }
    }
  }

  static constexpr std::int64_t kKeptChannelBytes = std::int64_t{1} << 23;

  // What the bands of one layer are made from and into.
  struct TPixelRows {
    CImageTile32* plane = nullptr;
    std::int32_t firstCol = 0;  // the tile column and row of the layer's top left pixel
    std::int32_t firstRow = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t rowBytes = 0;  // of a stored row
    std::size_t channels = 0;   // the first ones of `channels_`
    bool bits = false;
    ChannelCopy copy = ChannelCopy::None;
    bool cmyk = false;
    bool transparency = false;
    bool checkWhite = false;
  };

  // Row y of a channel as grey bytes: straight from a raw channel, else decoded into `scratch`
  // (`bits` the room for a bitmap row). Null when its packed row is damaged.
  static const std::uint8_t* ChannelRow(const TChannelRows& channel, const TPixelRows& rows, std::int32_t y,
                                        std::uint8_t* scratch, std::uint8_t* bits) {
    const std::uint8_t* stored = nullptr;
    std::uint8_t* into = rows.bits ? bits : scratch;
    if (channel.packed) {
      if (!channel.packedRows.DecodeRow(y, into, rows.rowBytes)) return nullptr;
      stored = into;
    } else {
      stored = channel.raw.get() + y * rows.rowBytes;
    }
    if (!rows.bits) return stored;
    for (std::int32_t x = 0; x < rows.width; ++x)
      scratch[x] = (stored[x >> 3] & (0x80u >> (x & 7))) != 0 ? 0 : 255;
    return scratch;
  }

  // Pixels whose grey is a palette index take the palette's colour, keeping their transparency.
  void IndexedToColour(std::uint32_t* pixels, std::int32_t width) const {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t v = pixels[x] & 0xFF;
      pixels[x] = (pixels[x] & 0xFF000000u) | (std::uint32_t{palette_[v]} << 16) |
                  (std::uint32_t{palette_[256 + v]} << 8) | palette_[512 + v];
    }
  }

  // Which channel gives each byte of a pixel (B, G, R, A; -1 for none, which leaves it 0) where an RGB
  // layer's rows can be joined in one pass: the last channel of each id counts, as it does when the
  // channels are copied one by one, and a colour channel must be there.
  struct TJoin {
    bool any = false;
    int channel[4] = {-1, -1, -1, -1};
  };
  TJoin JoinOf(const TPixelRows& rows) const {
    TJoin join;
    if (rows.copy != ChannelCopy::Rgb || rows.bits || palette_ != nullptr) return join;
    for (std::size_t c = 0; c < rows.channels; ++c) {
      const std::uint16_t id = channels_[c].id;
      const int byte = id == 0 ? 2 : id == 1 ? 1 : id == 2 ? 0 : id == kPsdTransparencyId ? 3 : -1;
      if (byte >= 0) join.channel[byte] = static_cast<int>(c);
    }
    join.any = join.channel[0] >= 0 && join.channel[1] >= 0 && join.channel[2] >= 0;
    return join;
  }

  // The buffers of one band's rows.
  struct TBandBuffers {
    TBandBuffers(const TPixelRows& rows, const TJoin& join)
        : pixels(static_cast<std::size_t>(rows.width)),
          scratch(static_cast<std::size_t>(rows.width)),
          bits(rows.bits ? static_cast<std::size_t>(rows.rowBytes) : 0),
          alpha(rows.cmyk ? static_cast<std::size_t>(rows.width) : 0),
          decoded(join.any ? rows.channels : 0),
          none(join.any ? static_cast<std::size_t>(rows.width) : 0, 0) {
      for (auto& row : decoded) row.resize(static_cast<std::size_t>(rows.width));
    }
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> scratch;
    std::vector<std::uint8_t> bits;
    std::vector<std::uint8_t> alpha;
    std::vector<std::vector<std::uint8_t>> decoded;  // colour channels, each into its own row
    std::vector<std::uint8_t> none;
  };

  // Row y of the layer's pixels into `b.pixels`; false when a row of a channel is damaged.
  bool PixelRow(const TPixelRows& rows, const TJoin& join, TBandBuffers& b, std::int32_t y) const {
    const bool opaque = !rows.cmyk && !rows.transparency;
    if (join.any) {
      // Colour channels are decoded each into its own row and joined into pixels in one pass.
      const std::uint8_t* bytes[4] = {b.none.data(), b.none.data(), b.none.data(), b.none.data()};
      for (std::size_t c = 0; c < rows.channels; ++c) {
        const std::uint8_t* row = ChannelRow(channels_[c], rows, y, b.decoded[c].data(), b.bits.data());
        if (row == nullptr) return false;
        for (int k = 0; k < 4; ++k) {
          if (join.channel[k] == static_cast<int>(c)) bytes[k] = row;
        }
      }
      auto* out = reinterpret_cast<std::uint8_t*>(b.pixels.data());
      for (std::int32_t x = psd::JoinPixelBytes(bytes[0], bytes[1], bytes[2], bytes[3], rows.width, out);
           x < rows.width; ++x) {
        for (int k = 0; k < 4; ++k) out[std::int64_t{x} * 4 + k] = bytes[k][x];
      }
      FinishPixelRow(b.pixels.data(), rows.width, opaque, linesToAlpha_);
      return true;
    }
    std::fill(b.pixels.begin(), b.pixels.end(), 0u);
    // A CMYK layer without transparency shows all of its pixels.
    if (rows.cmyk) std::fill(b.alpha.begin(), b.alpha.end(), rows.transparency ? 0 : 255);
    for (std::size_t c = 0; c < rows.channels; ++c) {
      const TChannelRows& channel = channels_[c];
      const std::uint8_t* row = ChannelRow(channel, rows, y, b.scratch.data(), b.bits.data());
      if (row == nullptr) return false;
      switch (rows.copy) {
        case ChannelCopy::Rgb:
          CopyRgbChannel(b.pixels.data(), row, rows.width, channel.id);
          break;
        case ChannelCopy::Cmyk:
          CopyCmykChannel(b.pixels.data(), b.alpha.data(), row, rows.width, channel.id);
          break;
        case ChannelCopy::GreyAlpha:
          CopyGreyAlphaChannel(b.pixels.data(), row, rows.width, channel.id);
          break;
        case ChannelCopy::GreyOpaque:
          CopyGreyChannelOpaque(b.pixels.data(), row, rows.width);
          break;
        case ChannelCopy::None:
          break;
      }
    }
    if (rows.cmyk) ConvertCmykPlane(b.pixels.data(), b.alpha.data(), rows.width);
    if (palette_ != nullptr) IndexedToColour(b.pixels.data(), rows.width);
    FinishPixelRow(b.pixels.data(), rows.width, opaque, linesToAlpha_);
    return true;
  }

  // The layer's pixels band by band on the workers; `white` tells whether every pixel came out opaque
  // white, when that is asked. False when a row is damaged or a tile could not be had.
  bool MakePixels(const TPixelRows& rows, bool& white, bool checkOnly) {
    const std::int32_t bands = (rows.height + 127) / 128;
    std::atomic<bool> sound{true};
    std::atomic<bool> allWhite{rows.checkWhite};
    const TJoin join = JoinOf(rows);
    const int levelJobs = levels_.Take();
    RunWorkers(levelJobs + bands, [&](int job) {
      if (job < levelJobs) {
        levels_.Run(job);
        return;
      }
      const int band = job - levelJobs;
      TBandBuffers buffers(rows, join);
      CTileBandWriter writer(*rows.plane, rows.firstCol, rows.firstRow + band, rows.width);
      const std::int32_t end = std::min(rows.height, band * 128 + 128);
      for (std::int32_t y = band * 128; y < end && sound.load(std::memory_order_relaxed); ++y) {
        if (!PixelRow(rows, join, buffers, y)) {
          sound = false;
          return;
        }
        if (allWhite.load(std::memory_order_relaxed) &&
            !std::all_of(buffers.pixels.begin(), buffers.pixels.end(),
                         [](std::uint32_t p) { return p == 0xFFFFFFFFu; })) {
          allWhite = false;
        }
        if (checkOnly) {
          if (!allWhite.load(std::memory_order_relaxed)) return;
          continue;
        }
        if (!writer.Row(buffers.pixels.data())) sound = false;
      }
    });
    white = allWhite;
    return sound;
  }

  enum class Alphas { Made, Mixed, Failed };

  // The pixels of a layer that may be of one colour, made straight into the alphas of its 8-bit plane
  // (`rows.plane` gives the place) while every visible pixel is checked for the layer's colour and for
  // full opacity, as the reduction checks them. Once a second colour shows, the bands stop and the
  // alphas made so far go: the layer is then made in colour.
  Alphas MakeAlphas(const TPixelRows& rows, CImageTile8& plane, std::uint32_t& colour, bool& opaque) {
    const std::int32_t bands = (rows.height + 127) / 128;
    constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;  // no visible pixel yet: RGB takes 24 bits
    std::atomic<bool> sound{true};
    std::atomic<bool> mixed{false};
    std::atomic<bool> allOpaque{true};
    std::atomic<std::uint32_t> shared{kNoColour};
    const TJoin join = JoinOf(rows);
    // Without lines to alpha an RGB pixel is its channels' bytes, and a transparent one shows nothing.
    const bool bytewise = join.any && !linesToAlpha_;
    const int levelJobs = levels_.Take();
    RunWorkers(levelJobs + bands, [&](int job) {
      if (job < levelJobs) {
        levels_.Run(job);
        return;
      }
      const int band = job - levelJobs;
      TBandBuffers buffers(rows, join);
      std::vector<std::uint8_t> alphas(static_cast<std::size_t>(rows.width));
      std::vector<std::uint8_t> solid(bytewise ? static_cast<std::size_t>(rows.width) : 0, 0xFF);
      TTileBandWriter<CImageTile8> writer(plane, rows.firstCol, rows.firstRow + band, rows.width);
      std::uint32_t mine = shared.load(std::memory_order_relaxed);
      bool translucent = false;
      const std::int32_t end = std::min(rows.height, band * 128 + 128);
      for (std::int32_t y = band * 128; y < end; ++y) {
        if (!sound.load(std::memory_order_relaxed) || mixed.load(std::memory_order_relaxed)) return;
        if (bytewise) {
          // An RGB layer's channel rows are looked at as they are: the transparency row is the row of
          // alphas.
          const std::uint8_t* bytes[4] = {buffers.none.data(), buffers.none.data(), buffers.none.data(),
                                          rows.transparency ? buffers.none.data() : solid.data()};
          for (std::size_t c = 0; c < rows.channels; ++c) {
            const std::uint8_t* row =
                ChannelRow(channels_[c], rows, y, buffers.decoded[c].data(), buffers.bits.data());
            if (row == nullptr) {
              sound = false;
              return;
            }
            for (int k = 0; k < 4; ++k) {
              if (join.channel[k] == static_cast<int>(c)) bytes[k] = row;
            }
          }
          // A layer without transparency shows every pixel, whatever a stray alpha channel holds.
          if (!rows.transparency) bytes[3] = solid.data();
          const std::uint8_t* a = bytes[3];
          if (mine == kNoColour) {
            const std::uint8_t* first =
                std::find_if(a, a + rows.width, [](std::uint8_t v) { return v != 0; });
            if (first != a + rows.width) {
              const auto x = static_cast<std::size_t>(first - a);
              std::uint32_t expected = kNoColour;
              const std::uint32_t own =
                  (std::uint32_t{bytes[2][x]} << 16) | (std::uint32_t{bytes[1][x]} << 8) | bytes[0][x];
              mine = shared.compare_exchange_strong(expected, own) ? own : expected;
            }
          }
          const auto cb = static_cast<std::uint8_t>(mine);
          const auto cg = static_cast<std::uint8_t>(mine >> 8);
          const auto cr = static_cast<std::uint8_t>(mine >> 16);
          std::uint8_t other = 0;
          std::uint8_t partial = 0;
          const auto scan = [&](std::int32_t from, std::int32_t count) {
            for (std::int32_t x = from; x < from + count; ++x) {
              const std::uint8_t shown = a[x] != 0 ? 0xFF : 0;
              other |= shown & static_cast<std::uint8_t>((bytes[0][x] ^ cb) | (bytes[1][x] ^ cg) |
                                                         (bytes[2][x] ^ cr));
              partial |= shown & static_cast<std::uint8_t>(a[x] ^ 0xFF);
            }
          };
          // Blocks of a fixed count, which the compiler makes into vector code.
          constexpr std::int32_t kBlock = 64;
          std::int32_t x = 0;
          for (; x + kBlock <= rows.width; x += kBlock) scan(x, kBlock);
          scan(x, rows.width - x);
          if (other != 0) {
            mixed = true;
            return;
          }
          if (partial != 0) translucent = true;
          if (!writer.Row(a)) sound = false;
          continue;
        }
        if (!PixelRow(rows, join, buffers, y)) {
          sound = false;
          return;
        }
        const std::uint32_t* pixels = buffers.pixels.data();
        if (mine == kNoColour) {
          // The first visible pixel of the layer gives its colour; the band takes the one set first.
          const std::uint32_t* first =
              std::find_if(pixels, pixels + rows.width, [](std::uint32_t p) { return (p >> 24) != 0; });
          if (first != pixels + rows.width) {
            std::uint32_t expected = kNoColour;
            const std::uint32_t own = *first & 0xFFFFFFu;
            mine = shared.compare_exchange_strong(expected, own) ? own : expected;
          }
        }
        // What a visible pixel differs by from the colour and from full opacity, without branches.
        std::uint32_t other = 0;
        std::uint32_t partial = 0;
        for (std::int32_t x = 0; x < rows.width; ++x) {
          const std::uint32_t p = pixels[x];
          const std::uint32_t shown = (p >> 24) != 0 ? ~0u : 0u;
          other |= shown & (p ^ mine) & 0xFFFFFFu;
          partial |= shown & ((p >> 24) ^ 0xFFu);
          alphas[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(p >> 24);
        }
        if (other != 0) {
          mixed = true;
          return;
        }
        if (partial != 0) translucent = true;
        if (!writer.Row(alphas.data())) sound = false;
      }
      if (translucent) allOpaque = false;
    });
    if (!sound) return Alphas::Failed;
    if (mixed) {
      plane.FreeTiles();
      return Alphas::Mixed;
    }
    const std::uint32_t found = shared.load();
    colour = found == kNoColour ? 0 : found;
    opaque = allOpaque;
    return Alphas::Made;
  }

  // The work plane lands at (left, top) of the layer's empty plane; what lies above or left of the
  // canvas moves into the layer offset.
  void Place(TLayerRecord& record) {
    CMangaLayer& layer = *record.layer;
    std::int32_t top = record.top;
    std::int32_t left = record.left;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    if (top < 0) offsetY = top, top = 0;
    if (left < 0) offsetX = left, left = 0;
    layer.SetOffset(offsetX, offsetY);
    CImageTile32& plane = layer.GetTile32();
    const std::int32_t width = work_.GetWidth();
    const std::int32_t height = work_.GetHeight();
    const std::int32_t needW = std::max(plane.GetWidth(), left + width);
    const std::int32_t needH = std::max(plane.GetHeight(), top + height);
    if (needW != plane.GetWidth() || needH != plane.GetHeight()) layer.Resize(needW, needH);
    // Onto an empty plane an OR of the work plane is a copy: tile by tile where the tiles line up.
    if ((left & 127) == 0 && (top & 127) == 0) {
      for (std::int32_t i = 0; i < work_.GetTilesY(); ++i) {
        for (std::int32_t j = 0; j < work_.GetTilesX(); ++j) {
          const CImage32* from = work_.GetTile(j, i);
          if (from == nullptr) continue;
          CImage32* to = plane.GetTileCreate(j + (left >> 7), i + (top >> 7));
          if (to != nullptr) to->Assign(*from);
          work_.FreeTile(j, i);
        }
      }
      layer.FitToCanvas(canvasWidth_, canvasHeight_);
      return;
    }
    // Elsewhere an OR of the work plane's rows is a copy. Bands of the layer's tile rows go
    // to the workers, each through its own rows, so that no two create the same tile.
    const std::int32_t firstBand = top >> 7;
    const std::int32_t bands = height > 0 ? ((top + height - 1) >> 7) - firstBand + 1 : 0;
    std::int32_t workers = 0;
    while (workers < std::min(bands, CImageTile32::kWorkerSlots) && work_.GetWorkerRow(workers) != nullptr &&
           plane.GetWorkerRow(workers) != nullptr) {
      ++workers;
    }
    const auto placeBands = [&](int worker, int step, std::uint8_t* from, std::uint8_t* to) {
      const std::int32_t first = left & ~127;
      const std::int32_t last = std::min((left + width + 127) & ~127, plane.GetTilesX() * 128);
      auto* target = reinterpret_cast<std::uint32_t*>(to);
      for (std::int32_t band = firstBand + worker; band < firstBand + bands; band += step) {
        const std::int32_t y0 = std::max(band * 128, top) - top;
        const std::int32_t y1 = std::min(band * 128 + 128, top + height) - top;
        for (std::int32_t y = y0; y < y1; ++y) {
          if (!work_.RowHasData(0, y, width)) continue;
          const auto* source = reinterpret_cast<const std::uint32_t*>(work_.ReadRowInto(from, 0, y, width));
          std::fill(target + first, target + last, 0u);
          std::copy(source, source + width, target + left);
          plane.WriteRowFrom(to, left, top + y, width);
        }
      }
    };
    if (workers <= 1) {
      placeBands(0, 1, work_.GetRowBuffer(), plane.GetRowBuffer());
    } else {
      RunWorkers(workers, [&](int worker) {
        placeBands(worker, workers, work_.GetWorkerRow(worker), plane.GetWorkerRow(worker));
      });
    }
    plane.FreeEmptyTiles();
    layer.FitToCanvas(canvasWidth_, canvasHeight_);
  }

  CPsdInput& in_;
  const TPsdHeader& header_;
  const std::uint8_t* palette_;  // 768 bytes, all red, all green, all blue; null but in indexed files
  std::int32_t canvasWidth_;
  std::int32_t canvasHeight_;
  bool linesToAlpha_;
  CLevelJobs& levels_;  // run beside this layer's bands
  bool paperDropped_ = false;
  bool reduceDepth_ = false;
  CImageTile32 work_;
  std::vector<TChannelRows> channels_;  // the channels of the current layer that make its pixels
};

// The merged image of a file without layer records, into the active layer.
bool ReadMergedIntoLayer(CPsdInput& in, const TPsdHeader& header, const std::vector<std::uint8_t>& palette,
                         CMangaLayer& layer, const TProgressCallback& progress) {
  const std::uint16_t compression = in.U16();
  if (in.Failed() || compression > 1) return false;
  const int bpp = PsdBitsPerPixel(header);
  const auto width = static_cast<std::int32_t>(header.width);
  const auto height = static_cast<std::int32_t>(header.height);
  const std::int64_t rowBytes = bpp == 1 ? (std::int64_t{width} + 7) / 8 : width;
  const int channels = std::min<int>(header.channels, 4);
  const std::int64_t n = rowBytes * height;
  if (compression == 0 ? in.Remaining() < n * channels
                       : in.Remaining() < std::int64_t{header.channels} * height * 2) {
    return false;
  }
  if (compression == 1) {
    std::vector<std::uint16_t> counts;
    ReadBigEndianU16Array(in.File(), counts, std::int64_t{header.channels} * height);
  }
  std::vector<CImage8> planes(static_cast<std::size_t>(channels));
  int read = 0;
  for (int c = 0; c < channels; ++c) {
    if (!planes[c].Resize(width, height)) return false;
    std::memset(planes[c].GetPixels(), 0, static_cast<std::size_t>(std::int64_t{width} * height));
    ReportProgressRatio(progress, std::int64_t{c} * height, std::int64_t{channels} * height);
    if (compression == 1) {
      // Damaged packed data keeps what was decoded.
      const bool sound = ReadRleBlock8(in, planes[c], n);
      ++read;
      if (!sound) break;
    } else {
      if (!in.Bytes(planes[c].GetPixels(), n)) return false;
      ++read;
    }
  }
  if (bpp == 1) {
    CImageTile1& plane = layer.GetTile1();
    for (std::int32_t y = 0; y < height; ++y) {
      const std::uint8_t* row = planes[0].GetPixels() + y * rowBytes;
      for (std::int32_t x = 0; x < width; x += 8) {
        std::uint8_t byte = row[x / 8];
        ReverseBitOrder(byte);
        for (int k = 0; k < 8 && x + k < width; ++k) {
          if (byte & (1u << k)) plane.SetPixel(x + k, y, 1);
        }
      }
    }
    return true;
  }
  if (bpp == 8) {
    CImageTile8& plane = layer.GetTile8();
    for (std::int32_t y = 0; y < height; ++y) {
      const std::uint8_t* row = planes[0].PixelAt(0, y);
      for (std::int32_t x = 0; x < width; ++x) plane.SetPixel(x, y, static_cast<std::uint8_t>(255 - row[x]));
    }
    return true;
  }
  CImageTile32& plane = layer.GetTile32();
  const auto value = [&](int c, std::int32_t x, std::int32_t y) -> std::uint32_t {
    return c < read ? planes[c].GetPixel(x, y) : 0;
  };
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint32_t pixel = 0xFF000000u;
      if (IsMode(header, PsdColorMode::Rgb)) {
        pixel |= (value(0, x, y) << 16) | (value(1, x, y) << 8) | value(2, x, y);
      } else if (IsMode(header, PsdColorMode::Indexed)) {
        const std::uint32_t v = value(0, x, y);
        pixel |=
            (std::uint32_t{palette[v]} << 16) | (std::uint32_t{palette[256 + v]} << 8) | palette[512 + v];
      } else if (IsMode(header, PsdColorMode::Cmyk)) {
        std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value(2, x, y)),
                                 static_cast<std::uint8_t>(value(1, x, y)),
                                 static_cast<std::uint8_t>(read > 3 ? value(3, x, y) : 255),
                                 static_cast<std::uint8_t>(value(0, x, y))};
        CmykToRgbPixel(bytes);
        pixel |= (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[1]} << 8) | bytes[0];
      } else {
        // Grey with extra channels: the first is grey, the second transparency.
        const std::uint32_t g = value(0, x, y);
        pixel = (channels > 1 ? value(1, x, y) << 24 : 0xFF000000u) | (g << 16) | (g << 8) | g;
      }
      plane.SetPixel(x, y, pixel);
    }
  }
  return true;
}

// Folder membership: walking down from the top, a folder opens a level and its end marker closes it.
void LinkParents(CMangaEngine& engine, const std::vector<SectionType>& sections) {
  std::vector<std::int32_t> open;
  for (std::int32_t i = static_cast<std::int32_t>(sections.size()) - 1; i >= 0; --i) {
    CMangaLayer* layer = engine.GetLayerAt(i);
    if (layer == nullptr) continue;
    if (sections[i] == SectionType::End) {
      if (!open.empty()) open.pop_back();
      continue;
    }
    layer->SetParentId(open.empty() ? -1 : open.back());
    if (sections[i] == SectionType::Open || sections[i] == SectionType::Closed)
      open.push_back(layer->GetId());
  }
}

}  // namespace

bool SetBlendModeFromPsdKey(const std::uint8_t* key, CMangaLayer& layer) {
  for (const TBlendKey& entry : kBlendKeys) {
    if (std::memcmp(key, entry.key, 4) == 0) {
      layer.SetBlendMode(static_cast<std::int32_t>(entry.mode));
      return true;
    }
  }
  return false;
}

const char* PsdKeyOfBlendMode(std::int32_t mode) {
  for (const TBlendKey& entry : kBlendKeys) {
    if (static_cast<std::int32_t>(entry.mode) == mode) return entry.key;
  }
  return "norm";
}

bool ReadPsdLayered(const std::u16string& path, CMangaEngine& engine, bool reduceDepth, bool linesToAlpha,
                    const TProgressCallback& progress, std::uint32_t* dropped) {
  std::uint32_t left = 0;
  if (dropped == nullptr) dropped = &left;
  *dropped = 0;
  CFileSeek file;
  std::int64_t size = 0;
  TPsdHeader header;
  if (!OpenPsdFile(path, file, size, header) || !IsPsdHeaderSound(header)) return false;
  const auto width = static_cast<std::int32_t>(header.width);
  const auto height = static_cast<std::int32_t>(header.height);
  if (header.mode > static_cast<std::uint16_t>(PsdColorMode::Cmyk)) {
    engine.NewCanvas(width, height, LayerKind::Bit32);
    return false;
  }
  if (!IsPsdDepthReadable(header)) return false;
  engine.Reset(width, height);
  CPsdInput in(file, size);
  std::vector<std::uint8_t> palette;
  std::int32_t target = -1;
  if (!ReadPsdColorModeData(in, header, palette) || !ReadDocumentResources(in, engine, target)) return false;

  const std::uint32_t sectionLength = in.U32();
  if (in.Failed() || sectionLength > in.Remaining()) return false;
  const std::int64_t sectionEnd = in.Position() + sectionLength;
  std::vector<TLayerRecord> records;
  bool walkEnded = false;
  if (sectionLength >= 4) {
    const std::uint32_t infoLength = in.U32();
    if (in.Failed() || infoLength > sectionEnd - in.Position()) return false;
    const std::int64_t infoEnd = in.Position() + infoLength;
    if (infoLength >= 2) {
      const std::int32_t count = std::abs(static_cast<std::int32_t>(in.I16()));
      records.reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) {
        ReportProgressCount(progress, i, count);
        TLayerRecord record;
        std::int32_t index = 0;
        record.layer = engine.AddLayer32(&index, false);
        if (record.layer == nullptr) return false;
        const RecordRead read = ReadLayerRecord(in, infoEnd, record);
        if (read == RecordRead::Failed) return false;
        if (read == RecordRead::WalkEnds) {
          engine.DeleteLayer(index);
          walkEnded = true;
          break;
        }
        record.paper = i == 0 && record.layer->GetName() == u"BG" && record.top == 0 && record.left == 0 &&
                       record.bottom == height && record.right == width && record.opacity == 255 &&
                       !record.clipping && record.layer->IsVisible() &&
                       record.layer->GetBlendMode() == static_cast<std::int32_t>(BlendMode::Normal);
        *dropped |= record.dropped;
        records.push_back(std::move(record));
      }
      std::int32_t totalChannels = 0;
      for (const auto& record : records) totalChannels += static_cast<std::int32_t>(record.channels.size());
      CLevelJobs levels;
      CLayerPixels pixels(in, header, palette, engine, linesToAlpha, levels);
      pixels.SetPaperDropped(records.size() > 1);
      pixels.SetReduceDepth(reduceDepth);
      std::int32_t done = 0;
      bool channelsRead = true;
      // A layer that becomes a lighter kind is reduced at once, so that its colour plane goes before
      // the next layer is read; the level jobs of the others run beside the next layer's bands, and
      // what is left of them at the end.
      for (TLayerRecord& record : records) {
        channelsRead = pixels.Read(record, progress, done, totalChannels);
        if (!channelsRead) break;
        // The paper goes once the layers are read: nothing is derived from it, and its pixels go now.
        if (&record == &records.front() && record.paper && records.size() > 1) {
          record.layer->GetTile32().FreeTiles();
          continue;
        }
        if (record.reduced || !reduceDepth || !record.layer->ReduceBitDepth()) levels.Add(*record.layer);
      }
      if (channelsRead) levels.RunAll();
      if (!channelsRead || in.Position() > infoEnd) {
        // Channel data read from where a broken record ended the walk makes no layers: the file's
        // merged picture stands for them, so that the import goes on with the whole picture.
        if (!walkEnded) return false;
        while (engine.GetLayers().GetCount() > 0) engine.DeleteLayer(engine.GetLayers().GetCount() - 1);
        records.clear();
      }
    }
  }
  if (!in.SeekTo(sectionEnd)) return false;

  if (engine.GetLayers().GetCount() == 0) {
    const int bpp = PsdBitsPerPixel(header);
    std::int32_t index = 0;
    CMangaLayer* layer = bpp == 32  ? engine.AddLayer32(&index, false)
                         : bpp == 8 ? engine.AddLayer8(&index, false)
                                    : engine.AddLayer1(&index, false);
    if (layer == nullptr) return false;
  }
  if (records.empty()) {
    CMangaLayer* layer = engine.GetActiveLayer();
    if (layer == nullptr || !ReadMergedIntoLayer(in, header, palette, *layer, progress)) return false;
    layer->RefreshAll();
    layer->UpdateHistogram();
  }

  std::vector<SectionType> sections;
  sections.reserve(records.size());
  for (const auto& record : records) sections.push_back(record.section);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (sections[i] == SectionType::Open || sections[i] == SectionType::Closed) {
      CMangaLayer& layer = *records[i].layer;
      layer.GetTile32().FreeTiles();
      layer.SetKind(LayerKind::Folder);
      layer.SetFolderOpen(sections[i] == SectionType::Open);
      layer.SetSize(width, height);
    }
  }
  LinkParents(engine, sections);
  // The paper goes with the end markers: the document's own background stands for it.
  const bool paper = !records.empty() && records.front().paper && records.size() > 1;
  for (std::int32_t i = static_cast<std::int32_t>(sections.size()) - 1; i >= 0; --i) {
    if (sections[i] == SectionType::End || (i == 0 && paper)) engine.DeleteLayer(i);
  }
  if (paper) {
    engine.SetCheckerBG(false);
    if (target > 0) --target;
  }
  const std::int32_t active = target >= 0 ? target : engine.GetLayers().GetCount() - 1;
  engine.SetActiveLayer(active < 0 ? 0 : active);
  return true;
}

}  // namespace zenk
