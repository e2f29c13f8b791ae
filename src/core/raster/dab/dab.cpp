#include "core/raster/dab/dab.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/bit_ops.h"
#include "core/base/parallel.h"
#include "core/base/saturate.h"
#include "core/raster/dab/dab_kernels.h"
#include "core/raster/dab/dab_pixel.h"
#include "core/raster/geom/clip.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/screen/noise.h"

namespace zenk {
namespace {

constexpr double kTwoSigmaSquared = 0.14609203798392983;
constexpr double kMaxRadius = 2000.0;
constexpr double kThreadedRadius = 100.0;
constexpr int kMaxDabWorkers = 8;

enum class Coverage { Skip, Partial, Full };

std::int64_t Sq(std::int64_t v) {
  return v * v;
}

// Coverage of a rim pixel by the sample grid, 0..255.
template <class Info>
std::int64_t SampleCoverage(const Info& info, std::int64_t x, std::int64_t y) {
  std::int64_t inside = 0;
  std::int64_t total = 0;
  const std::int64_t n = info.samples;
  for (std::int64_t sy = 0; sy < n; sy += info.stepY) {
    const std::int64_t dy = n * y + sy - info.sampleCentreY;
    for (std::int64_t sx = 0; sx < n; sx += info.stepX) {
      ++total;
      if (Sq(n * x + sx - info.sampleCentreX) + Sq(dy) < info.sqSampleRadius) ++inside;
    }
  }
  return total == 0 ? 0 : inside * 255 / total;
}

// The sample grid of one row: the squared vertical distances of its sample lines, worked out once, so
// a rim pixel costs one square a sample column and an addition a sample.
class RowSamples {
 public:
  static constexpr int kMaxLines = 32;

  template <class Info>
  RowSamples(const Info& info, std::int64_t y) : info_{info.samples, info.stepX, info.sampleCentreX} {
    usable_ = info.samples < kMaxLines * info.stepY && info.samples < kMaxLines * info.stepX;
    if (!usable_) return;
    for (std::int64_t sy = 0; sy < info.samples; sy += info.stepY) {
      dy2_[lines_++] = Sq(info.samples * y + sy - info.sampleCentreY);
    }
    std::int32_t columns = 0;
    for (std::int64_t sx = 0; sx < info.samples; sx += info.stepX) ++columns;
    total_ = columns * lines_;
    radius2_ = info.sqSampleRadius;
  }
  bool Usable() const { return usable_; }
  int Lines() const { return lines_; }
  std::int64_t LineDy2(int k) const { return dy2_[k]; }

  std::int64_t Coverage(std::int64_t x) const {
    if (total_ == 0) return 0;
    // Sorted, the lines inside the circle at a sample column are a prefix; the vector path reads them in
    // any order, so they are sorted on the first per-pixel use.
    if (!sorted_) {
      std::sort(dy2_, dy2_ + lines_);
      sorted_ = true;
    }
    std::int32_t inside = 0;
    for (std::int64_t sx = 0; sx < info_.n; sx += info_.step) {
      const std::int64_t room = radius2_ - Sq(info_.n * x + sx - info_.centre);
      std::int32_t k = 0;
      while (k < lines_ && dy2_[k] < room) ++k;
      inside += k;
    }
    return inside * 255 / total_;
  }

 private:
  struct Grid {
    std::int64_t n, step, centre;
  } info_;
  bool usable_ = false;
  int lines_ = 0;
  std::int32_t total_ = 0;
  std::int64_t radius2_ = 0;
  mutable std::int64_t dy2_[kMaxLines];  // the first lines_ are set
  mutable bool sorted_ = false;
};

// The corner test of a pixel whose top-left corner is (X, Y) in 1/8 px from the centre.
template <class Info>
Coverage ClassifyCorners(const Info& info, std::int64_t X, std::int64_t Y) {
  if (info.small) return Coverage::Partial;
  if (Sq(X) + Sq(Y) < info.sqInner) return Coverage::Full;
  int corners = 0;
  corners += Sq(X) + Sq(Y) < info.sqRadius;
  corners += Sq(X + 8) + Sq(Y) < info.sqRadius;
  corners += Sq(X) + Sq(Y + 8) < info.sqRadius;
  corners += Sq(X + 8) + Sq(Y + 8) < info.sqRadius;
  if (corners == 0) return Coverage::Skip;
  return corners == 4 ? Coverage::Full : Coverage::Partial;
}

// The profile strength at pixel (x, y), 0 outside the radius.
template <class Info>
std::int32_t ProfileValue(const Info& info, std::int64_t x, std::int64_t y) {
  const std::int64_t d2 = Sq(info.centreX - (8 * x + 4)) + Sq(info.centreY - (8 * y + 4));
  if (d2 >= info.sqRadius) return 0;
  std::int64_t index = 0;
  if (info.small) {
    if (info.sqRadius != 0) index = info.tableScale * d2 / info.sqRadius;
  } else if ((info.sqRadius >> 8) != 0) {
    index = info.tableScale * (d2 >> 8) / (info.sqRadius >> 8);
  }
  return info.profile[index];
}

// The mask walk of one row: a pointer into the mask's tile, refetched at tile edges and after a miss.
class MaskCursor {
 public:
  MaskCursor(const CImageTile8* mask, std::int32_t x, std::int32_t y) : mask_(mask), column_(x), y_(y) {}

  bool HasMask() const { return mask_ != nullptr; }

  // The mask value of the current column, or -1 where no mask tile lies; then steps one column.
  std::int32_t Next() {
    if (mask_ == nullptr) return 255;
    if (pixel_ == nullptr || (column_ & 127) == 0) pixel_ = mask_->PixelPtr(column_, y_);
    ++column_;
    if (pixel_ == nullptr) return -1;
    return *pixel_++;
  }

 private:
  const CImageTile8* mask_;
  const std::uint8_t* pixel_ = nullptr;
  std::int32_t column_;
  std::int32_t y_;
};

// Whether the row may hand its fully covered runs to the vector kernels: constant strength, no mask,
// no noise and no profile.
template <class Info>
bool PlainRuns(const Info& info, const CImageTile8* mask) {
  return mask == nullptr && !info.param->noise && !info.param->profile && !info.small;
}

// The length of the run of pixels from x whose corners all lie inside the inner radius.
template <class Info>
std::int32_t InnerRun(const Info& info, std::int64_t X, std::int64_t Y, std::int32_t limit) {
  std::int32_t n = 0;
  while (n < limit && Sq(X + 8 * n) + Sq(Y) < info.sqInner) ++n;
  return n;
}

// The strength of colour-dab pixel x of row y, or -1 where the dab leaves it alone. Colour pixels do not
// take part in the decision, so a whole row segment is decided first and written in one vector pass.
template <class Info>
std::int32_t ColourStrength(const Info& info, const TDabParam& param, const RowSamples& samples,
                            MaskCursor& mask, std::int32_t x, std::int32_t y) {
  const std::int32_t m = mask.Next();
  if (m < 0 || m == 0) return -1;
  const std::int64_t X = info.rowXOffset + 8 * std::int64_t{x - info.rect->x};
  Coverage coverage = Coverage::Full;
  if (!param.profile) {
    coverage = ClassifyCorners(info, X, std::int64_t{info.rowYOffset});
    if (coverage == Coverage::Skip) return -1;
  }
  std::int32_t v = param.opacity;
  if (param.profile) {
    v = ProfileValue(info, x, y);
    if (v == 0) return -1;
    coverage = info.small ? Coverage::Partial : Coverage::Full;
  }
  if (m < 255) v = ((v + 1) * m) >> 8;
  if (coverage == Coverage::Partial) {
    std::int64_t c = samples.Usable() ? samples.Coverage(x) : SampleCoverage(info, x, y);
    if (!param.antiAlias) {
      if (c < 128) return -1;
      c = 255;
    }
    v = static_cast<std::int32_t>(c * v / 255);
  }
  if (param.noise) {
    if (GetNoise(x, y) > v) return -1;
    v = 255;
  }
  return v;
}

// Whether a colour dab's rows may be decided by the vector kernel: no mask, noise or profile takes
// part, the sample grid fits and every square of the row stays within 32 bits.
bool VectorRows(const CFillLineInfo<TBpp32>& info, bool hasMask) {
  const TDabParam& param = *info.param;
  constexpr std::int64_t kReach = 23000;
  const std::int64_t span = std::int64_t{info.rect->w} + 16;
  return !hasMask && !param.profile && !param.noise && !info.small &&
         info.samples < RowSamples::kMaxLines * info.stepY &&
         info.samples < RowSamples::kMaxLines * info.stepX && 8 * span < kReach &&
         info.samples * span < kReach;
}

// The vector kernel's view of one row, its sample lines worked out once for all its segments.
class VectorRow {
 public:
  VectorRow(const CFillLineInfo<TBpp32>& info, std::int32_t y) : info_(info) {
    const std::int64_t n = info.samples;
    std::int32_t lines = 0;
    for (std::int64_t sy = 0; sy < n; sy += info.stepY) {
      const std::int64_t room = info.sqSampleRadius - Sq(n * y + sy - info.sampleCentreY);
      room_[lines] = static_cast<std::int32_t>(room);
      reach_[lines] = ReachBelow(room);
      ++lines;
    }
    row_.rowY = info.rowYOffset;
    row_.sqRadius = static_cast<std::int32_t>(info.sqRadius);
    row_.sqInner = static_cast<std::int32_t>(info.sqInner);
    row_.samples = info.samples;
    row_.stepX = info.stepX;
    row_.lineRoom = room_;
    row_.lineReach = reach_;
    row_.lines = lines;
    row_.opacity = info.param->opacity;
    row_.antiAlias = info.param->antiAlias;
  }

  // Whether pixels start .. start + count - 1 lie inside the disc, each corner of each: then each
  // takes the full strength. The disc is convex, so the two outer corners farthest from the centre
  // tell.
  bool Inside(std::int32_t start, std::int32_t count) const {
    const std::int64_t xa = info_.rowXOffset + 8 * std::int64_t{start - info_.rect->x};
    const std::int64_t xb = xa + 8 * std::int64_t{count};
    const std::int64_t farY2 = std::max(Sq(std::int64_t{row_.rowY}), Sq(std::int64_t{row_.rowY} + 8));
    return Sq(xa) + farY2 < row_.sqRadius && Sq(xb) + farY2 < row_.sqRadius;
  }
  std::int32_t FullStrength() const { return row_.opacity; }

  // The strengths of pixels start .. start + count - 1, in a buffer of `capacity` entries.
  void Decide(std::int32_t start, std::int32_t count, std::int32_t* strengths, std::int32_t capacity) {
    row_.count = count;
    row_.capacity = capacity;
    row_.firstX = static_cast<std::int32_t>(info_.rowXOffset + 8 * std::int64_t{start - info_.rect->x});
    row_.firstSampleX = static_cast<std::int32_t>(info_.samples * std::int64_t{start} - info_.sampleCentreX);
    dab::DecideColourRow(row_, strengths);
  }

 private:
  // The largest w >= 0 with w * w < room, or -1 when room <= 0: the integer offsets whose squares stay
  // below room are exactly -w .. w.
  static std::int32_t ReachBelow(std::int64_t room) {
    if (room <= 0) return -1;
    auto w = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room - 1)));
    while (w > 0 && w * w >= room) --w;
    while ((w + 1) * (w + 1) < room) ++w;
    return static_cast<std::int32_t>(w);
  }

  const CFillLineInfo<TBpp32>& info_;
  dab::TRowDecision row_;
  std::int32_t room_[RowSamples::kMaxLines];
  std::int32_t reach_[RowSamples::kMaxLines];
};

// Writes the strengths of one row segment. The segment is widened to whole vectors with untouched
// pixels, as far as the tile row reaches: the pixels past the dab keep their values and belong to this
// row, so no other worker writes them.
void WriteColourSegment(std::uint32_t* target, const CFillLineInfo<TBpp32>& info, std::int32_t start,
                        std::int32_t decided, std::int32_t* strengths) {
  const std::int32_t tileEnd = (start | 127) + 1;
  const std::int32_t count = std::min(start + ((decided + 15) & ~15), tileEnd) - start;
  for (std::int32_t i = decided; i < count; ++i) strengths[i] = -1;
  if (info.param->over) {
    dab::RowOver32(target, count, info.ink, strengths);
  } else {
    dab::RowKeep32(target, count, info.ink, strengths);
  }
}

void DrawColourDabRow(CImageTile32& plane, const CImageTile8* mask, const CFillLineInfo<TBpp32>& info,
                      std::int32_t y) {
  const TDabParam& param = *info.param;
  const std::int32_t x0 = info.rect->x;
  const std::int32_t x1 = info.rect->x + info.rect->w;
  std::int32_t strengths[128];
  if (VectorRows(info, mask != nullptr)) {
    VectorRow row(info, y);
    for (std::int32_t start = x0; start < x1;) {
      const std::int32_t end = std::min(x1, (start | 127) + 1);
      std::uint32_t* target = plane.PixelPtrCreate(start, y);
      if (target == nullptr) return;
      if (param.over && row.Inside(start, end - start)) {
        dab::RowOverUniform32(target, end - start, info.ink, row.FullStrength());
      } else {
        row.Decide(start, end - start, strengths, 128);
        WriteColourSegment(target, info, start, end - start, strengths);
      }
      start = end;
    }
    return;
  }
  MaskCursor maskCursor(mask, info.maskX, info.maskY);
  const RowSamples samples(info, y);
  for (std::int32_t start = x0; start < x1;) {
    const std::int32_t end = std::min(x1, (start | 127) + 1);
    std::uint32_t* target = plane.PixelPtrCreate(start, y);
    if (target == nullptr) return;
    for (std::int32_t x = start; x < end; ++x) {
      strengths[x - start] = ColourStrength(info, param, samples, maskCursor, x, y);
    }
    WriteColourSegment(target, info, start, end - start, strengths);
    start = end;
  }
}

// One row of a grey or line-art dab; the per-pixel steps are those of the colour rows, with the max
// test reading the pixel first and the line-art mask test coming before the strength.
template <class Plane, class Tag>
void DrawDabRowT(Plane& plane, const CImageTile8* mask, const CFillLineInfo<Tag>& info, std::int32_t y) {
  static_assert(!std::is_same_v<Tag, TBpp32>, "colour rows go through DrawColourDabRow");
  constexpr bool kIs8 = std::is_same_v<Tag, TBpp8>;
  const auto& param = *info.param;
  const std::int32_t x0 = info.rect->x;
  const std::int32_t x1 = info.rect->x + info.rect->w;
  const std::int64_t Y = info.rowYOffset;
  const bool plain = PlainRuns(info, mask);
  MaskCursor maskCursor(mask, info.maskX, info.maskY);
  const RowSamples samples(info, y);
  auto coverageAt = [&](std::int32_t x) {
    return samples.Usable() ? samples.Coverage(x) : SampleCoverage(info, x, y);
  };
  using Pixel = std::uint8_t;
  [[maybe_unused]] const std::int32_t* const bitMasks = GetBitMaskTable();
  Pixel* target = nullptr;
  for (std::int32_t x = x0; x < x1; ++x) {
    if (target == nullptr || (x & 127) == 0) {
      if constexpr (kIs8) {
        target = plane.PixelPtrCreate(x, y);
      } else {
        target = plane.BytePtrCreate(x, y);
      }
      if (target == nullptr) return;
    }
    Pixel* const pixel = target;
    // One byte per pixel on 8-bit planes, one byte per eight pixels on 1-bit planes.
    if (kIs8 || (x & 7) == 7) ++target;
    const std::int64_t X = info.rowXOffset + 8 * std::int64_t{x - x0};

    if (plain) {
      // Fully covered pixels up to the tile's edge take one vector write.
      const std::int32_t limit = std::min(x1, (x | 127) + 1) - x;
      const std::int32_t run = InnerRun(info, X, Y, limit);
      if (run > 1) {
        if constexpr (kIs8) {
          if (!info.max && !param.unionAccumulate) {
            dab::RunMix8(pixel, run, info.ink, param.opacity);
            target = pixel + run;
            x += run - 1;
            continue;
          }
        }
      }
    }

    const std::int32_t m = maskCursor.Next();
    if (m < 0) continue;
    if constexpr (kIs8) {
      if (info.max && *pixel >= info.maxValue) continue;
    }
    Coverage coverage = Coverage::Full;
    if (!param.profile) {
      coverage = ClassifyCorners(info, X, Y);
      if (coverage == Coverage::Skip) continue;
    }
    if constexpr (!kIs8) {
      if (m < 128) continue;
    }
    std::int32_t v = param.opacity;
    if constexpr (kIs8) {
      if (info.max) v = info.maxValue;
    }
    if (param.profile) {
      v = ProfileValue(info, x, y);
      if (v == 0) continue;
      coverage = kIs8 && info.small ? Coverage::Partial : Coverage::Full;
    }
    if constexpr (kIs8) {
      if (m == 0) continue;
      if (m < 255) v = ((v + 1) * m) >> 8;
      if (coverage == Coverage::Partial) {
        std::int64_t c = coverageAt(x);
        if (!param.antiAlias) {
          if (c < 128) continue;
          c = 255;
        }
        v = static_cast<std::int32_t>(c * v / 255);
      }
    }
    if (param.noise) {
      if (GetNoise(x, y) > v) continue;
      v = 255;
    }
    if constexpr (kIs8) {
      if (info.max) {
        dab::WriteMax8(*pixel, static_cast<std::uint32_t>(v));
      } else {
        dab::WriteMix8(*pixel, info.ink, static_cast<std::uint32_t>(v), param.unionAccumulate);
      }
    } else {
      if (coverage == Coverage::Partial && coverageAt(x) < 128) continue;
      const auto bit = static_cast<std::uint8_t>(bitMasks[kBitMaskSingle + (x & 7)]);
      *pixel = static_cast<std::uint8_t>((*pixel & ~bit) | ((info.ink & 1) ? bit : 0));
    }
  }
}

template <class Plane, class Tag>
void DrawRow(Plane& plane, const CImageTile8* mask, const CFillLineInfo<Tag>& info, std::int32_t y) {
  if constexpr (std::is_same_v<Tag, TBpp32>) {
    DrawDabRow32(plane, mask, info, y);
  } else if constexpr (std::is_same_v<Tag, TBpp8>) {
    DrawDabRow8(plane, mask, info, y);
  } else {
    DrawDabRow1(plane, mask, info, y);
  }
}

template <class Plane, class Tag, class Param>
bool DrawDabSingle(Plane& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy, double cx,
                   double cy, double radius, const Param& param) {
  NRECT rect;
  if (!DabRect(plane.GetWidth(), plane.GetHeight(), cx, cy, radius, rect)) return false;
  CFillLineInfo<Tag> info;
  info.Init(param, rect, cx, cy, radius);
  for (std::int32_t y = rect.y; y < rect.y + rect.h; ++y) {
    info.SetRow(y, maskDx, maskDy);
    DrawRow(plane, mask, info, y);
  }
  return true;
}

// What one worker of a large dab draws: its own row state and its band of rows [first, end).
template <class Plane, class Tag>
struct TDabRowsBlock {
  Plane* plane = nullptr;
  const CImageTile8* mask = nullptr;
  std::int32_t maskDx = 0;
  std::int32_t maskDy = 0;
  CFillLineInfo<Tag>* info = nullptr;
  std::int32_t first = 0;
  std::int32_t end = 0;
};

template <class Plane, class Tag>
void DabRows(const TDabRowsBlock<Plane, Tag>& block) {
  for (std::int32_t y = block.first; y < block.end; ++y) {
    block.info->SetRow(y, block.maskDx, block.maskDy);
    DrawRow(*block.plane, block.mask, *block.info, y);
  }
}

// The worker routine of each depth.
void DabRowsWorker32(const TDabRowsBlock<CImageTile32, TBpp32>& block) {
  DabRows(block);
}
void DabRowsWorker8(const TDabRowsBlock<CImageTile8, TBpp8>& block) {
  DabRows(block);
}
void DabRowsWorker1(const TDabRowsBlock<CImageTile1, TBpp1>& block) {
  DabRows(block);
}

template <class Plane, class Tag, class Param>
bool DrawDabThreaded(Plane& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
                     double cx, double cy, double radius, const Param& param) {
  NRECT rect;
  if (!DabRect(plane.GetWidth(), plane.GetHeight(), cx, cy, radius, rect)) return false;
  // Workers never create tiles, so the table must be complete before they start; when it cannot be,
  // the calling thread draws the dab alone.
  if (!plane.CreateTilesIn(rect.x, rect.y, rect.w, rect.h)) {
    return DrawDabSingle<Plane, Tag>(plane, mask, maskDx, maskDy, cx, cy, radius, param);
  }
  const int workers = std::clamp(GetProcessorCount(), 1, kMaxDabWorkers);
  const std::int32_t band = (rect.h + workers - 1) / workers;
  std::array<CFillLineInfo<Tag>, kMaxDabWorkers> infos;
  std::array<TDabRowsBlock<Plane, Tag>, kMaxDabWorkers> blocks;
  for (int i = 0; i < workers; ++i) {
    infos[i].Init(param, rect, cx, cy, radius);
    TDabRowsBlock<Plane, Tag>& block = blocks[i];
    block.plane = &plane;
    block.mask = mask;
    block.maskDx = maskDx;
    block.maskDy = maskDy;
    block.info = &infos[i];
    block.first = std::min(rect.y + i * band, rect.y + rect.h);
    block.end = std::min(block.first + band, rect.y + rect.h);
  }
  RunWorkers(
      workers,
      [&](int i) {
        if constexpr (Plane::kIs32) {
          DabRowsWorker32(blocks[i]);
        } else if constexpr (Plane::kIs8) {
          DabRowsWorker8(blocks[i]);
        } else {
          DabRowsWorker1(blocks[i]);
        }
      },
      workers);
  return true;
}

}  // namespace

double DabProfileValue(double x, double hardness) {
  const double p = hardness == 1.0 ? x : std::pow(x, hardness);
  return std::exp(-(p * p) / kTwoSigmaSquared);
}

std::int32_t DabProfileSize(double radius) {
  return std::max(SaturateCast((radius + 5) * 4), 1);
}

std::unique_ptr<std::int32_t[]> MakeDabProfile(double radius, int opacity, double hardness) {
  const std::int32_t m = std::max(SaturateCast(4 * radius), 1);
  const std::int32_t count = DabProfileSize(radius);
  const double h = std::clamp(hardness, 1.0, 100.0);
  auto table = std::make_unique<std::int32_t[]>(count);
  for (std::int32_t i = 0; i < count; ++i) {
    const double x = std::sqrt(static_cast<double>(i) / m);
    const double g = DabProfileValue(x, h);
    const double d = (opacity * g) / 255;
    table[i] = std::clamp(SaturateCast(d * 255), 0, 255);
  }
  return table;
}

bool DabRect(std::int32_t width, std::int32_t height, double cx, double cy, double radius, NRECT& rect) {
  if (!(radius > 0 && radius <= kMaxRadius)) return false;
  const std::int32_t side = SaturateCast(2 * radius + 2);
  rect = NRECT(SaturateCast(cx - radius), SaturateCast(cy - radius), side, side);
  return ClipRectToSize({width, height}, rect);
}

template <class Tag>
void CFillLineInfo<Tag>::Init(const Param& p, const NRECT& clipped, double cx, double cy, double radius) {
  param = &p;
  rect = &clipped;
  centreX = SaturateCast(8 * cx);
  centreY = SaturateCast(8 * cy);
  sqRadius = Sq(SaturateCast(8 * radius));
  sqInner = radius > 2 ? Sq(SaturateCast(8 * (radius - 2))) : 0;
  samples = p.sampling.samples;
  stepX = std::max(p.sampling.stepX, 1);
  stepY = std::max(p.sampling.stepY, 1);
  sampleRadius = SaturateCast(samples * radius);
  sqSampleRadius = Sq(sampleRadius);
  sampleCentreX = SaturateCast(samples * cx);
  sampleCentreY = SaturateCast(samples * cy);
  small = radius <= 3;
  tableScale = SaturateCast(4 * radius);
  if constexpr (std::is_same_v<Tag, TBpp32>) {
    max = false;
    ink = p.color;
  } else {
    max = p.keepMax;
    maxValue = p.value * p.opacity / 255;
    ink = p.value;
  }
  profile = p.profile ? MakeDabProfile(radius, p.opacity, p.hardness) : nullptr;
}

template <class Tag>
void CFillLineInfo<Tag>::SetRow(std::int32_t y, std::int32_t maskDx, std::int32_t maskDy) {
  rowXOffset = 8 * rect->x - centreX;
  rowYOffset = 8 * y - centreY;
  maskX = rect->x + maskDx;
  maskY = y + maskDy;
}

template struct CFillLineInfo<TBpp32>;
template struct CFillLineInfo<TBpp8>;
template struct CFillLineInfo<TBpp1>;

void DrawDabRow32(CImageTile32& plane, const CImageTile8* mask, const CFillLineInfo<TBpp32>& info,
                  std::int32_t y) {
  DrawColourDabRow(plane, mask, info, y);
}
void DrawDabRow8(CImageTile8& plane, const CImageTile8* mask, const CFillLineInfo<TBpp8>& info,
                 std::int32_t y) {
  DrawDabRowT(plane, mask, info, y);
}
void DrawDabRow1(CImageTile1& plane, const CImageTile8* mask, const CFillLineInfo<TBpp1>& info,
                 std::int32_t y) {
  DrawDabRowT(plane, mask, info, y);
}

bool DrawDabTile32(CImageTile32& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
                   double cx, double cy, double radius, const TDabParam& param) {
  return DrawDabSingle<CImageTile32, TBpp32>(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}
bool DrawDabTile8(CImageTile8& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
                  double cx, double cy, double radius, const TDabParam8& param) {
  return DrawDabSingle<CImageTile8, TBpp8>(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}
bool DrawDabTile1(CImageTile1& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
                  double cx, double cy, double radius, const TDabParam8& param) {
  return DrawDabSingle<CImageTile1, TBpp1>(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}
bool DrawDabTile32Threaded(CImageTile32& plane, const CImageTile8* mask, std::int32_t maskDx,
                           std::int32_t maskDy, double cx, double cy, double radius, const TDabParam& param) {
  return DrawDabThreaded<CImageTile32, TBpp32>(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}
bool DrawDabTile8Threaded(CImageTile8& plane, const CImageTile8* mask, std::int32_t maskDx,
                          std::int32_t maskDy, double cx, double cy, double radius, const TDabParam8& param) {
  return DrawDabThreaded<CImageTile8, TBpp8>(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}
bool DrawDabTile1Threaded(CImageTile1& plane, const CImageTile8* mask, std::int32_t maskDx,
                          std::int32_t maskDy, double cx, double cy, double radius, const TDabParam8& param) {
  return DrawDabThreaded<CImageTile1, TBpp1>(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}

bool DrawDab32(CImageTile32& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
               double cx, double cy, double radius, const TDabParam& param) {
  return radius >= kThreadedRadius ? DrawDabTile32Threaded(plane, mask, maskDx, maskDy, cx, cy, radius, param)
                                   : DrawDabTile32(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}
bool DrawDab8(CImageTile8& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
              double cx, double cy, double radius, const TDabParam8& param) {
  return radius >= kThreadedRadius ? DrawDabTile8Threaded(plane, mask, maskDx, maskDy, cx, cy, radius, param)
                                   : DrawDabTile8(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}
bool DrawDab1(CImageTile1& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
              double cx, double cy, double radius, const TDabParam8& param) {
  return radius >= kThreadedRadius ? DrawDabTile1Threaded(plane, mask, maskDx, maskDy, cx, cy, radius, param)
                                   : DrawDabTile1(plane, mask, maskDx, maskDy, cx, cy, radius, param);
}

bool DrawCircleDab32(CImage32& image, double cx, double cy, double radius, const TDabParam& param) {
  NRECT rect;
  if (!DabRect(image.GetWidth(), image.GetHeight(), cx, cy, radius, rect)) return false;
  const std::int64_t r32 = SaturateCast(32 * radius);
  const std::int64_t sqR = Sq(r32);
  const std::int64_t centreX = SaturateCast(32 * cx);
  const std::int64_t centreY = SaturateCast(32 * cy);
  const std::int64_t tableScale = SaturateCast(4 * radius);
  const bool small = radius <= 3;
  // The sample grid is shared with the tile rasteriser.
  TDabParam plain = param;
  plain.profile = false;
  CFillLineInfo<TBpp32> grid;
  grid.Init(plain, rect, cx, cy, radius);
  const std::unique_ptr<std::int32_t[]> table =
      param.profile ? MakeDabProfile(radius, param.opacity, param.hardness) : nullptr;
  for (std::int32_t y = rect.y; y < rect.y + rect.h; ++y) {
    for (std::int32_t x = rect.x; x < rect.x + rect.w; ++x) {
      Coverage coverage = Coverage::Partial;
      if (!small) {
        int corners = 0;
        for (int b = 0; b <= 32; b += 32) {
          for (int a = 0; a <= 32; a += 32)
            corners += Sq(32 * std::int64_t{x} - centreX + a) + Sq(32 * std::int64_t{y} - centreY + b) < sqR;
        }
        if (corners == 0) continue;
        coverage = corners == 4 ? Coverage::Full : Coverage::Partial;
      }
      std::int64_t v = param.opacity;
      if (param.profile) {
        const std::int64_t d2 =
            Sq(centreX - (32 * std::int64_t{x} + 4)) + Sq(centreY - (32 * std::int64_t{y} + 4));
        if (d2 >= sqR || (sqR >> 8) == 0) continue;
        v = table[tableScale * (d2 >> 8) / (sqR >> 8)];
        if (v == 0) continue;
      }
      if (param.noise) {
        if (GetNoise(x, y) > v) continue;
        v = 255;
      }
      if (coverage == Coverage::Partial) {
        std::int64_t c = SampleCoverage(grid, x, y);
        if (!param.antiAlias) {
          if (c < 128) continue;
          c = 255;
        }
        v = c * v / 255;
      }
      const auto opacity = static_cast<std::uint8_t>(v);
      if (param.over) {
        PlotOver32(image, x, y, param.color, opacity);
      } else {
        PlotNormalOnOpaque32(image, x, y, param.color, opacity);
      }
    }
  }
  return true;
}

}  // namespace zenk
