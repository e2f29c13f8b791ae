#include "core/fileio/native/pixel_batch.h"

#include <algorithm>
#include <atomic>

#include "core/base/parallel.h"

namespace zenk {
namespace {

// Loose tiles go to the workers a few at a time, checksums a piece at a time.
constexpr std::int32_t kTilesAJob = 8;
constexpr std::int64_t kChecksumPiece = std::int64_t{1} << 20;

}  // namespace

struct CPixelBatch::TLayerPixels {
  CMangaLayer* layer = nullptr;
  TStoredChunk chunk;
  // A chunk stored compressed was decoded when it was added.
  bool done = false;
  CTileChunkReader<CImageTile32> reader32;
  CTileChunkReader<CImageTile8> reader8;
  CTileChunkReader<CImageTile1> reader1;
  bool begun = false;
  std::int32_t levelJobs = 0;
  // The level and tile jobs of a begun layer still to finish; the last one finishes the layer.
  std::atomic<std::int32_t> pending{0};
  // The tiles that no level job decodes, in chunk order.
  std::vector<std::int32_t> loose;
  std::vector<std::uint32_t> pieceCrcs;

  /// Calls `f` with the reader and the plane of the layer's kind.
  template <class F>
  void WithPlane(F&& f) {
    switch (layer->GetKind()) {
      case LayerKind::Bit1:
        f(reader1, layer->GetTile1());
        break;
      case LayerKind::Bit8:
        f(reader8, layer->GetTile8());
        break;
      default:
        f(reader32, layer->GetTile32());
        break;
    }
  }
};

CPixelBatch::CPixelBatch() = default;
CPixelBatch::~CPixelBatch() = default;

bool CPixelBatch::Add(CMangaLayer& layer, const CPackerDecode& chunks, const std::string& name) {
  auto pixels = std::make_unique<TLayerPixels>();
  pixels->layer = &layer;
  bool ok = true;
  if (!chunks.FindStoredChunk(name, pixels->chunk)) {
    std::vector<std::uint8_t> bytes;
    pixels->done = true;
    pixels->WithPlane(
        [&](auto&, auto& plane) { ok = chunks.GetChunk(name, bytes) && DecodeTileChunk(bytes, plane); });
  }
  if (ok) layers_.push_back(std::move(pixels));
  return ok;
}

bool CPixelBatch::MakesLevels(const CMangaLayer& layer) {
  // A layer off the tile grid is fitted to it after decoding, before its levels are made.
  return layer.IsRaster() && layer.IsOffsetTileAligned();
}

bool CPixelBatch::IsLayerReady(const CMangaLayer& layer) const {
  return std::any_of(layers_.begin(), layers_.end(),
                     [&](const auto& pixels) { return pixels->layer == &layer && pixels->begun; });
}

bool CPixelBatch::Decode() {
  enum class Work { Levels, Tiles, Checksum };
  struct TJob {
    Work work;
    TLayerPixels* pixels;
    std::int32_t first;
    std::int32_t last;
  };
  // The chunks are checked side by side before any tile is made.
  std::atomic<bool> refused{false};
  RunWorkers(static_cast<int>(layers_.size()), [&](int i) {
    TLayerPixels& p = *layers_[static_cast<std::size_t>(i)];
    if (p.done) return;
    const auto size = static_cast<std::size_t>(p.chunk.size);
    p.WithPlane([&](auto& reader, auto& plane) {
      if (!reader.Open(p.chunk.data, size, plane)) refused.store(true, std::memory_order_relaxed);
    });
  });
  if (refused.load()) return false;
  std::vector<TJob> levels, tiles, checksums;
  for (const auto& owned : layers_) {
    TLayerPixels& p = *owned;
    if (p.done) continue;
    CMangaLayer& layer = *p.layer;
    if (MakesLevels(layer)) {
      p.begun = true;
      p.levelJobs = layer.BeginRefreshAll();
    }
    p.WithPlane([&](auto& reader, auto&) {
      std::vector<std::uint8_t> covered(static_cast<std::size_t>(reader.GetTileCount()), 0);
      for (std::int32_t job = 0; job < p.levelJobs; ++job) {
        const NRECT r = layer.RefreshJobTiles(job);
        for (std::int32_t row = r.y; row < r.y + r.h; ++row) {
          for (std::int32_t col = r.x; col < r.x + r.w; ++col) {
            const std::int32_t index = reader.FindTile(col, row);
            if (index >= 0) covered[static_cast<std::size_t>(index)] = 1;
          }
        }
      }
      for (std::int32_t i = 0; i < reader.GetTileCount(); ++i) {
        if (covered[static_cast<std::size_t>(i)] == 0) p.loose.push_back(i);
      }
    });
    for (std::int32_t job = 0; job < p.levelJobs; ++job) levels.push_back({Work::Levels, &p, job, job + 1});
    const auto looseCount = static_cast<std::int32_t>(p.loose.size());
    for (std::int32_t i = 0; i < looseCount; i += kTilesAJob)
      tiles.push_back({Work::Tiles, &p, i, std::min(looseCount, i + kTilesAJob)});
    const auto pieces = static_cast<std::int32_t>((p.chunk.size + kChecksumPiece - 1) / kChecksumPiece);
    p.pieceCrcs.assign(static_cast<std::size_t>(pieces), 0);
    for (std::int32_t i = 0; i < pieces; ++i) checksums.push_back({Work::Checksum, &p, i, i + 1});
    p.pending.store(p.levelJobs + (looseCount + kTilesAJob - 1) / kTilesAJob);
    if (p.begun && p.pending.load() == 0) layer.EndRefreshAll();
  }
  // The longest jobs first, so that the short ones fill the end.
  std::vector<TJob> jobs = std::move(levels);
  jobs.insert(jobs.end(), tiles.begin(), tiles.end());
  jobs.insert(jobs.end(), checksums.begin(), checksums.end());

  std::atomic<bool> failed{false};
  RunWorkers(static_cast<int>(jobs.size()), [&](int index) {
    const TJob& job = jobs[static_cast<std::size_t>(index)];
    TLayerPixels& p = *job.pixels;
    if (job.work == Work::Checksum) {
      const std::int64_t start = job.first * kChecksumPiece;
      p.pieceCrcs[static_cast<std::size_t>(job.first)] =
          CPackerDecode::StoredChunkCrc(p.chunk.data + start, std::min(kChecksumPiece, p.chunk.size - start));
      return;
    }
    bool ok = true;
    p.WithPlane([&](auto& reader, auto& plane) {
      if (job.work == Work::Tiles) {
        for (std::int32_t i = job.first; i < job.last; ++i)
          ok = reader.DecodeTile(plane, p.loose[static_cast<std::size_t>(i)]) && ok;
        return;
      }
      const NRECT r = p.layer->RefreshJobTiles(job.first);
      for (std::int32_t row = r.y; row < r.y + r.h; ++row) {
        for (std::int32_t col = r.x; col < r.x + r.w; ++col) {
          const std::int32_t tile = reader.FindTile(col, row);
          if (tile >= 0) ok = reader.DecodeTile(plane, tile) && ok;
        }
      }
    });
    // Levels are made only from tiles that are whole.
    if (ok && job.work == Work::Levels) p.layer->RunRefreshJob(job.first);
    if (!ok) failed.store(true, std::memory_order_relaxed);
    // The layer's last job makes the rest of its derived images while the other layers go on.
    if (p.begun && p.pending.fetch_sub(1, std::memory_order_acq_rel) == 1 && !failed.load())
      p.layer->EndRefreshAll();
  });
  if (failed.load()) return false;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  for (const auto& owned : layers_) {
    const TLayerPixels& p = *owned;
    if (p.done) continue;
    std::uint32_t crc = CPackerDecode::StoredChunkCrc(nullptr, 0);
    for (std::size_t i = 0; i < p.pieceCrcs.size(); ++i) {
      const std::int64_t size =
          std::min(kChecksumPiece, p.chunk.size - static_cast<std::int64_t>(i) * kChecksumPiece);
      crc = CPackerDecode::StoredChunkCrcCombine(crc, p.pieceCrcs[i], size);
    }
    if (crc != p.chunk.crc) return false;
  }
#endif
  return true;
}

}  // namespace zenk
