#include "core/filters/gauss.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "core/base/parallel.h"
#include "core/base/saturate.h"
#include "core/filters/gauss_kernels.h"
#include "core/raster/blend/blend_pixel.h"

namespace zenk {
namespace {

constexpr int kBoxRounds = 3;

// fast(t): the t / 255 of the mask merge.
constexpr std::uint32_t Fast255(std::uint32_t t) {
  return ((t + 1) + ((t + 1) >> 8)) >> 8;
}

template <class Pixel>
bool AllZero(const Pixel* row, std::int32_t w) {
  return std::all_of(row, row + w, [](Pixel p) { return p == 0; });
}

std::uint32_t MergePixel(std::uint32_t layer, std::uint32_t blurred, std::uint32_t m) {
  if (m == 255) return blurred;
  if (m == 0) return layer;
  const std::uint32_t alpha = Fast255(m * PixelA(blurred) + (255 - m) * PixelA(layer));
  if (PixelA(layer) == 0) return (alpha << 24) | (blurred & 0x00FFFFFFu);
  auto channel = [&](std::uint32_t b, std::uint32_t l) {
    return b == l ? l : Fast255(m * b + (255 - m) * l);
  };
  return MakePixel(alpha, channel(PixelR(blurred), PixelR(layer)), channel(PixelG(blurred), PixelG(layer)),
                   channel(PixelB(blurred), PixelB(layer)));
}

std::uint8_t MergePixel(std::uint8_t layer, std::uint8_t blurred, std::uint32_t m) {
  if (m == 255) return blurred;
  if (m == 0) return layer;
  return static_cast<std::uint8_t>(Fast255(m * blurred + (255 - m) * layer));
}

// A block of rows of pixels, left uninitialised: every pass writes each pixel before it is read. The
// rows are padded so that a column's taps, many rows apart, do not fall into one cache set.
template <class Pixel>
struct RowBlock {
  std::unique_ptr<Pixel[]> pixels;
  std::int64_t stride = 0;

  bool Allocate(std::int32_t w, std::int32_t h) {
    constexpr std::int64_t kLine = 64 / sizeof(Pixel);
    stride = (std::int64_t{w} + kLine - 1) / kLine * kLine + kLine;
    pixels.reset(new (std::nothrow) Pixel[static_cast<std::size_t>(stride * h)]);
    return pixels != nullptr;
  }
  Pixel* Row(std::int32_t y) { return pixels.get() + y * stride; }
  const Pixel* Row(std::int32_t y) const { return pixels.get() + y * stride; }
};

// The clipped span of a plane that a blur works on.
struct SpanArea {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;

  template <class Plane>
  bool Clip(const Plane& plane, const NRECT& rect) {
    x0 = std::max(rect.x, 0);
    y0 = std::max(rect.y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{rect.x} + rect.w, plane.GetWidth());
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{rect.y} + rect.h, plane.GetHeight());
    w = static_cast<std::int32_t>(std::max<std::int64_t>(x1 - x0, 0));
    h = static_cast<std::int32_t>(std::max<std::int64_t>(y1 - y0, 0));
    return w > 0 && h > 0;
  }
};

// Calls `segment(tileColumn, from, to)` for the pieces of [x, x + w) that lie on one tile each.
template <class Segment>
void ForTileSegments(std::int32_t x, std::int32_t w, Segment&& segment) {
  for (std::int32_t at = x; at < x + w;) {
    const std::int32_t end = std::min(x + w, (at & ~127) + 128);
    segment(at >> 7, at, end);
    at = end;
  }
}

// The span's rows as the first pass reads them: copied from the tiles, missing tiles as zeros.
template <class Plane>
struct TileSource {
  using Pixel = typename Plane::Value;
  const Plane* plane;
  SpanArea span;

  const Pixel* Row(std::int32_t y, Pixel* line) const {
    const std::int32_t py = span.y0 + y;
    ForTileSegments(span.x0, span.w, [&](std::int32_t col, std::int32_t from, std::int32_t to) {
      Pixel* out = line + (from - span.x0);
      const auto* tile = plane->GetTile(col, py >> 7);
      if (tile == nullptr) {
        std::fill(out, out + (to - from), Pixel{0});
      } else {
        const Pixel* in = tile->GetPixels() + ((py & 127) << 7) + (from & 127);
        std::copy(in, in + (to - from), out);
      }
    });
    return line;
  }
};

// The span's rows as the last pass writes them: into the tiles, through the record's mask over the
// layer's pixels still there. Missing tiles were left missing because the result is zero on them.
template <class Plane>
struct TileSink {
  using Pixel = typename Plane::Value;
  Plane* plane;
  const TFilterParam* param;
  SpanArea span;

  Pixel* Begin(std::int32_t, std::int32_t, Pixel* buffer) const { return buffer; }
  void End(std::int32_t j, std::int32_t first, std::int32_t count, const Pixel* values) const {
    const std::int32_t py = span.y0 + j;
    ForTileSegments(span.x0 + first, count, [&](std::int32_t col, std::int32_t from, std::int32_t to) {
      auto* tile = plane->GetTile(col, py >> 7);
      if (tile == nullptr) return;
      Pixel* out = tile->GetPixels() + ((py & 127) << 7) + (from & 127);
      const Pixel* in = values + (from - span.x0 - first);
      if (param->mask == nullptr) {
        std::copy(in, in + (to - from), out);
        return;
      }
      for (std::int32_t i = 0; i < to - from; ++i)
        out[i] = MergePixel(out[i], in[i], param->MaskAt(from + i, py));
    });
  }
};

// A block between two passes, read as a source or written as a sink.
template <class Pixel>
struct BlockSource {
  const RowBlock<Pixel>* block;
  const Pixel* Row(std::int32_t y, Pixel*) const { return block->Row(y); }
};

template <class Pixel>
struct BlockSink {
  RowBlock<Pixel>* block;
  Pixel* Begin(std::int32_t j, std::int32_t first, Pixel*) const { return block->Row(j) + first; }
  void End(std::int32_t, std::int32_t, std::int32_t, const Pixel*) const {}
};

// The tiles of the span's tile range that are missing but lie within `reach` pixels of an allocated one
// there, created beforehand because workers never create tiles: the blur can ink only these.
template <class Plane>
std::vector<std::int32_t> CreateReachedTiles(Plane& plane, const SpanArea& span, std::int32_t reach) {
  const std::int32_t col0 = span.x0 >> 7;
  const std::int32_t row0 = span.y0 >> 7;
  const std::int32_t col1 = (span.x0 + span.w - 1) >> 7;
  const std::int32_t row1 = (span.y0 + span.h - 1) >> 7;
  const std::int32_t near = (reach + 127) / 128;
  std::vector<std::int32_t> created;
  for (std::int32_t r = row0; r <= row1; ++r) {
    for (std::int32_t c = col0; c <= col1; ++c) {
      if (plane.TileExists(c, r)) continue;
      bool reached = false;
      for (std::int32_t rr = std::max(r - near, row0); rr <= std::min(r + near, row1) && !reached; ++rr) {
        for (std::int32_t cc = std::max(c - near, col0); cc <= std::min(c + near, col1) && !reached; ++cc) {
          reached = (rr != r || cc != c) && plane.TileExists(cc, rr);
        }
      }
      if (reached && plane.GetTileCreate(c, r) != nullptr) {
        created.push_back(c);
        created.push_back(r);
      }
    }
  }
  return created;
}

// Frees again the tiles made by CreateReachedTiles that the blur left all zero, as if only non-zero
// results had created tiles.
template <class Plane>
void FreeBlankTiles(Plane& plane, const std::vector<std::int32_t>& created) {
  using Pixel = typename Plane::Value;
  const int count = static_cast<int>(created.size() / 2);
  std::vector<char> blank(static_cast<std::size_t>(count), 0);
  RunWorkers(count, [&](int k) {
    const auto* tile = plane.GetTile(created[2 * k], created[2 * k + 1]);
    blank[k] = tile != nullptr && AllZero<Pixel>(tile->GetPixels(), 128 * 128);
  });
  for (int k = 0; k < count; ++k) {
    if (blank[k]) plane.FreeTile(created[2 * k], created[2 * k + 1]);
  }
}

// Accumulators of one output pixel of the kernel. With weights of at most 64 and at most 53 taps every
// sum stays below 2^31 (colour: 255 * 255 * 64 * 53).
struct Sum32 {
  std::uint32_t weight = 0;
  std::uint32_t alpha = 0;
  std::uint32_t b = 0, g = 0, r = 0;

  void Add(std::uint32_t p, std::uint32_t w) {
    const std::uint32_t a = PixelA(p) * w;
    weight += w;
    alpha += a;
    b += a * PixelB(p);
    g += a * PixelG(p);
    r += a * PixelR(p);
  }
  std::uint32_t Result() const {
    if (alpha == 0) return 0;
    return MakePixel(alpha / weight, r / alpha, g / alpha, b / alpha);
  }
};

struct Sum8 {
  std::uint32_t weight = 0;
  std::uint32_t total = 0;
  void Add(std::uint8_t v, std::uint32_t w) {
    weight += w;
    total += v * w;
  }
  std::uint8_t Result() const { return total == 0 ? 0 : static_cast<std::uint8_t>(total / weight); }
};

template <class Pixel>
using SumOf = std::conditional_t<std::is_same_v<Pixel, std::uint32_t>, Sum32, Sum8>;

// The vector passes of each depth.
std::int32_t KernelRowVector(const std::uint32_t* line, std::uint32_t* out, std::int32_t w,
                             const std::vector<std::int32_t>& weights) {
  return gauss::KernelRow32(line, out, w, weights.data(), static_cast<std::int32_t>(weights.size()) - 1);
}
std::int32_t KernelRowVector(const std::uint8_t* line, std::uint8_t* out, std::int32_t w,
                             const std::vector<std::int32_t>& weights) {
  return gauss::KernelRow8(line, out, w, weights.data(), static_cast<std::int32_t>(weights.size()) - 1);
}
std::int32_t KernelColumnsVector(const std::uint32_t* const* rows, const std::uint32_t* weights,
                                 std::int32_t taps, std::uint32_t weightSum, std::uint32_t* out,
                                 std::int32_t count) {
  return gauss::KernelColumns32(rows, weights, taps, weightSum, out, count);
}
std::int32_t KernelColumnsVector(const std::uint8_t* const* rows, const std::uint32_t* weights,
                                 std::int32_t taps, std::uint32_t weightSum, std::uint8_t* out,
                                 std::int32_t count) {
  return gauss::KernelColumns8(rows, weights, taps, weightSum, out, count);
}

// Told on the calling thread how many lines of a pass are done; empty when nobody listens.
using LinesDone = std::function<void(std::int32_t)>;

// Lines a pass does between two reports of its progress.
constexpr std::int32_t kLinesPerReport = 160;

// Splits [0, count) into bands for the workers, several a worker so that a slow one does not hold the
// others up. With a listener the lines go in chunks, each spread over the workers, and the listener
// hears after each chunk.
template <class Job>
void ForBands(std::int32_t count, Job&& job, const LinesDone& done = {}, std::int32_t align = 1) {
  const std::int32_t chunk = done ? kLinesPerReport : std::max(count, 1);
  for (std::int32_t start = 0; start < count; start += chunk) {
    const std::int32_t stop = std::min(count, start + chunk);
    const std::int32_t lines = stop - start;
    const std::int32_t wanted = std::max(1, std::min(4 * GetProcessorCount(), lines / std::max(align, 8)));
    const std::int32_t band = std::max((lines + wanted - 1) / wanted + align - 1, align) / align * align;
    RunWorkers((lines + band - 1) / band, [&](int k) {
      const std::int32_t first = start + k * band;
      const std::int32_t end = std::min(first + band, stop);
      if (first < end) job(first, end);
    });
    if (done) done(stop);
  }
}

// Where a part of the span lies: its offset in the span and the span's size. A box window is cut to the
// whole span, and the span's samples beyond the part are all zero.
struct PartPlace {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t spanW = 0;
  std::int32_t spanH = 0;
};

// Running sums of a box along a line: one array for grey, four for colour.
template <class Pixel>
struct BoxLineSums;

template <>
struct BoxLineSums<std::uint32_t> {
  std::vector<std::uint32_t> alpha, b, g, r;
  explicit BoxLineSums(std::size_t n) : alpha(n), b(n), g(n), r(n) {}
  gauss::TBoxSums32 At(std::size_t i) { return {alpha.data() + i, b.data() + i, g.data() + i, r.data() + i}; }
  void Clear() {
    std::fill(alpha.begin(), alpha.end(), 0u);
    std::fill(b.begin(), b.end(), 0u);
    std::fill(g.begin(), g.end(), 0u);
    std::fill(r.begin(), r.end(), 0u);
  }
  // prefix[radius + 1 + i] = the sums of samples 0 .. i; the array is flat before and after the line.
  void Prefix(const std::uint32_t* line, std::int32_t w, std::int32_t radius) {
    std::uint32_t sa = 0, sb = 0, sg = 0, sr = 0;
    const std::size_t n = alpha.size();
    for (std::int32_t i = 0; i <= radius; ++i) alpha[i] = b[i] = g[i] = r[i] = 0;
    for (std::int32_t i = 0; i < w; ++i) {
      const std::uint32_t p = line[i];
      const std::uint32_t a = PixelA(p);
      sa += a;
      sb += a * PixelB(p);
      sg += a * PixelG(p);
      sr += a * PixelR(p);
      const std::size_t at = static_cast<std::size_t>(radius) + 1 + i;
      alpha[at] = sa;
      b[at] = sb;
      g[at] = sg;
      r[at] = sr;
    }
    for (std::size_t at = static_cast<std::size_t>(radius) + 1 + w; at < n; ++at) {
      alpha[at] = sa;
      b[at] = sb;
      g[at] = sg;
      r[at] = sr;
    }
  }
  void Add(const std::uint32_t* row, std::int32_t count, bool remove) {
    gauss::BoxAdd32(row, At(0), count, remove);
  }
  void OutWindows(std::int32_t width, const std::uint32_t* counts, std::uint32_t* out, std::int32_t w) {
    const gauss::TBoxSums32 below = At(0);
    gauss::BoxOut32(At(static_cast<std::size_t>(width)), &below, counts, 0, out, w);
  }
  void Step(const std::uint32_t* add, const std::uint32_t* remove, std::uint32_t n, std::uint32_t* out,
            std::int32_t count) {
    gauss::BoxStep32(At(0), add, remove, n, out, count);
  }
};

template <>
struct BoxLineSums<std::uint8_t> {
  std::vector<std::uint32_t> sum;
  explicit BoxLineSums(std::size_t n) : sum(n) {}
  void Clear() { std::fill(sum.begin(), sum.end(), 0u); }
  void Prefix(const std::uint8_t* line, std::int32_t w, std::int32_t radius) {
    std::uint32_t s = 0;
    for (std::int32_t i = 0; i <= radius; ++i) sum[i] = 0;
    for (std::int32_t i = 0; i < w; ++i) sum[static_cast<std::size_t>(radius) + 1 + i] = s += line[i];
    for (std::size_t at = static_cast<std::size_t>(radius) + 1 + w; at < sum.size(); ++at) sum[at] = s;
  }
  void Add(const std::uint8_t* row, std::int32_t count, bool remove) {
    gauss::BoxAdd8(row, sum.data(), count, remove);
  }
  void OutWindows(std::int32_t width, const std::uint32_t* counts, std::uint8_t* out, std::int32_t w) {
    gauss::BoxOut8(sum.data() + width, sum.data(), counts, 0, out, w);
  }
  void Step(const std::uint8_t* add, const std::uint8_t* remove, std::uint32_t n, std::uint8_t* out,
            std::int32_t count) {
    gauss::BoxStep8(sum.data(), add, remove, n, out, count);
  }
};

// The sample count of the box window of output j of a line: [j - r, j + r] cut to the whole span.
std::uint32_t BoxCount(std::int32_t j, std::int32_t offset, std::int32_t length, std::int32_t radius) {
  const std::int32_t at = j + offset;
  return static_cast<std::uint32_t>(std::min(at + radius, length - 1) - std::max(at - radius, 0) + 1);
}

// One box pass along the rows of a part: window sums from the line's prefix sums. False when every
// row read was all zero.
template <class Pixel, class Source>
bool BoxBlurRows(const Source& in, RowBlock<Pixel>& out, std::int32_t w, std::int32_t h, std::int32_t radius,
                 const PartPlace& place, const LinesDone& done = {}) {
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(w));
  for (std::int32_t j = 0; j < w; ++j) counts[j] = BoxCount(j, place.x, place.spanW, radius);
  std::atomic<bool> inked{false};
  ForBands(
      h,
      [&](std::int32_t first, std::int32_t end) {
        std::vector<Pixel> line(static_cast<std::size_t>(w));
        BoxLineSums<Pixel> prefix(static_cast<std::size_t>(w) + 2 * static_cast<std::size_t>(radius) + 1);
        bool any = false;
        for (std::int32_t y = first; y < end; ++y) {
          const Pixel* row = in.Row(y, line.data());
          Pixel* dst = out.Row(y);
          if (AllZero(row, w)) {
            std::fill(dst, dst + w, Pixel{0});
            continue;
          }
          any = true;
          prefix.Prefix(row, w, radius);
          prefix.OutWindows(2 * radius + 1, counts.data(), dst, w);
        }
        if (any) inked.store(true, std::memory_order_relaxed);
      },
      done);
  return inked.load();
}

// One box pass along the columns of a part: running sums of a band of columns, a row added and a row
// taken away for each output row.
template <class Pixel, class Sink>
void BoxBlurColumns(const RowBlock<Pixel>& in, const Sink& out, std::int32_t w, std::int32_t h,
                    std::int32_t radius, const PartPlace& place, const LinesDone& done = {}) {
  ForBands(
      w,
      [&](std::int32_t first, std::int32_t end) {
        const std::int32_t cols = end - first;
        BoxLineSums<Pixel> sums(static_cast<std::size_t>(cols));
        std::vector<Pixel> buffer(static_cast<std::size_t>(cols));
        for (std::int32_t y = 0; y <= std::min(radius, h - 1); ++y) sums.Add(in.Row(y) + first, cols, false);
        for (std::int32_t j = 0; j < h; ++j) {
          Pixel* dst = out.Begin(j, first, buffer.data());
          const Pixel* add = j + radius + 1 < h ? in.Row(j + radius + 1) + first : nullptr;
          const Pixel* remove = j - radius >= 0 ? in.Row(j - radius) + first : nullptr;
          sums.Step(add, remove, BoxCount(j, place.y, place.spanH, radius), dst, cols);
          out.End(j, first, cols, dst);
        }
      },
      done, 64 / sizeof(Pixel));
}

// One kernel pass along the rows; samples outside the span are left out. The vectors take the outputs
// whose taps all lie inside, the edges go a pixel at a time. False when every row read was all zero.
template <class Pixel, class Source>
bool KernelBlurRows(const Source& in, RowBlock<Pixel>& out, std::int32_t w, std::int32_t h,
                    const std::vector<std::int32_t>& weights, const LinesDone& linesDone) {
  const std::int32_t k = static_cast<std::int32_t>(weights.size()) - 1;
  std::atomic<bool> inked{false};
  ForBands(
      h,
      [&](std::int32_t first, std::int32_t end) {
        std::vector<Pixel> line(static_cast<std::size_t>(w));
        bool any = false;
        for (std::int32_t y = first; y < end; ++y) {
          const Pixel* row = in.Row(y, line.data());
          Pixel* dst = out.Row(y);
          if (AllZero(row, w)) {
            std::fill(dst, dst + w, Pixel{0});
            continue;
          }
          any = true;
          const std::int32_t to = KernelRowVector(row, dst, w, weights);
          for (std::int32_t j = 0; j < w; ++j) {
            if (j == std::min(k, w)) j = std::max(j, to);
            if (j >= w) break;
            SumOf<Pixel> sum;
            for (std::int32_t s = std::max(j - k, 0); s <= std::min(j + k, w - 1); ++s) {
              sum.Add(row[s], static_cast<std::uint32_t>(weights[std::abs(s - j)]));
            }
            dst[j] = sum.Result();
          }
        }
        if (any) inked.store(true, std::memory_order_relaxed);
      },
      linesDone);
  return inked.load();
}

// One kernel pass along the columns, a band of them at a time, row by row, so that the reads stay in
// order; the taps of an output row are the rows of the span within reach.
template <class Pixel, class Sink>
void KernelBlurColumns(const RowBlock<Pixel>& in, const Sink& out, std::int32_t w, std::int32_t h,
                       const std::vector<std::int32_t>& weights, const LinesDone& linesDone) {
  const std::int32_t k = static_cast<std::int32_t>(weights.size()) - 1;
  ForBands(
      w,
      [&](std::int32_t first, std::int32_t end) {
        std::vector<const Pixel*> rows(static_cast<std::size_t>(2 * k + 1));
        std::vector<std::uint32_t> tapWeights(rows.size());
        std::vector<Pixel> buffer(static_cast<std::size_t>(end - first));
        for (std::int32_t j = 0; j < h; ++j) {
          const std::int32_t lo = std::max(j - k, 0);
          const std::int32_t hi = std::min(j + k, h - 1);
          const std::int32_t taps = hi - lo + 1;
          std::uint32_t weightSum = 0;
          for (std::int32_t s = lo; s <= hi; ++s) {
            rows[s - lo] = in.Row(s) + first;
            tapWeights[s - lo] = static_cast<std::uint32_t>(weights[std::abs(s - j)]);
            weightSum += tapWeights[s - lo];
          }
          Pixel* dst = out.Begin(j, first, buffer.data());
          const std::int32_t done =
              KernelColumnsVector(rows.data(), tapWeights.data(), taps, weightSum, dst, end - first);
          for (std::int32_t i = done; i < end - first; ++i) {
            SumOf<Pixel> sum;
            for (std::int32_t t = 0; t < taps; ++t) sum.Add(rows[t][i], tapWeights[t]);
            dst[i] = sum.Result();
          }
          out.End(j, first, end - first, dst);
        }
      },
      linesDone, 64 / sizeof(Pixel));
}

bool Touch(const NRECT& a, const NRECT& b, std::int32_t gap) {
  return a.x - gap < b.x + b.w && b.x < a.x + a.w + gap && a.y - gap < b.y + b.h && b.y < a.y + a.h + gap;
}

// The parts of the span that a blur reaching `reach` pixels (on each axis) can make non-zero: the
// allocated tiles' rectangles grown by the reach, cut to the span, and merged until no two lie within
// `gap` of each other. Outside them every stage of the blur is zero, and a window of at most `gap`
// reaching out of a part reads only zeros, so each part can be blurred alone. A layer painted all over
// gives one part, the span.
template <class Plane>
std::vector<NRECT> PaintedParts(const Plane& plane, const SpanArea& span, std::int32_t reach,
                                std::int32_t gap) {
  const std::int32_t col0 = span.x0 >> 7;
  const std::int32_t row0 = span.y0 >> 7;
  const std::int32_t cols = ((span.x0 + span.w - 1) >> 7) - col0 + 1;
  const std::int32_t rows = ((span.y0 + span.h - 1) >> 7) - row0 + 1;
  // Tiles closer than the grown rectangles' touching distance join one group first (union-find on the
  // tile grid), so that a densely painted layer does not go through a merge of thousands of rectangles.
  const std::int32_t near = (2 * reach + gap) / 128 + 1;
  std::vector<std::int32_t> group(static_cast<std::size_t>(cols) * rows, -1);
  const auto find = [&](std::int32_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < cols; ++c) {
      if (!plane.TileExists(col0 + c, row0 + r)) continue;
      const std::int32_t self = r * cols + c;
      group[self] = self;
      for (std::int32_t rr = std::max(r - near, 0); rr <= r; ++rr) {
        const std::int32_t cEnd = rr == r ? c - 1 : std::min(c + near, cols - 1);
        for (std::int32_t cc = std::max(c - near, 0); cc <= cEnd; ++cc) {
          const std::int32_t other = rr * cols + cc;
          if (group[other] < 0) continue;
          const std::int32_t a = find(self);
          const std::int32_t b = find(other);
          if (a != b) group[a] = b;
        }
      }
    }
  }
  std::vector<NRECT> parts;
  std::vector<std::int32_t> partOf(group.size(), -1);
  for (std::int32_t i = 0; i < cols * rows; ++i) {
    if (group[i] < 0) continue;
    const std::int32_t root = find(i);
    const std::int32_t x = std::max((col0 + i % cols) * 128, span.x0);
    const std::int32_t y = std::max((row0 + i / cols) * 128, span.y0);
    const NRECT tile(x, y, std::min((col0 + i % cols) * 128 + 128, span.x0 + span.w) - x,
                     std::min((row0 + i / cols) * 128 + 128, span.y0 + span.h) - y);
    if (partOf[root] < 0) {
      partOf[root] = static_cast<std::int32_t>(parts.size());
      parts.push_back(tile);
    } else {
      parts[partOf[root]].Union(tile);
    }
  }
  for (NRECT& part : parts) {
    const std::int32_t x = std::max(part.x - reach, span.x0);
    const std::int32_t y = std::max(part.y - reach, span.y0);
    part = NRECT(x, y, std::min(part.x + part.w + reach, span.x0 + span.w) - x,
                 std::min(part.y + part.h + reach, span.y0 + span.h) - y);
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < parts.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < parts.size() && !merged; ++j) {
        if (!Touch(parts[i], parts[j], gap)) continue;
        parts[i].Union(parts[j]);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
  }
  return parts;
}

// What a pass reports as it goes: `from` percent at its start, `share` percent over the record's
// rectangle along its lines (rows from the rectangle's top, columns from its left).
LinesDone PassProgress(const TFilterParam& param, std::int32_t spanStart, bool rows, double from,
                       double share) {
  if (!param.progress) return {};
  const std::int32_t start = rows ? param.rect.y : param.rect.x;
  const std::int32_t extent = rows ? param.rect.h : param.rect.w;
  return [&param, spanStart, start, extent, from, share](std::int32_t lines) {
    if (extent <= 0) return;
    const double line = static_cast<double>(spanStart) + lines;
    ReportProgressPercent(param.progress, from + (line - start) / extent * share);
  };
}

// The row pass reads the tiles into one block and the column pass writes the tiles from it, so the
// plane keeps the layer's pixels until every row has been read.
template <class Plane>
void KernelBlur(const TFilterParam& param, Plane& plane, double sigma) {
  using Pixel = typename Plane::Value;
  SpanArea span;
  if (!span.Clip(plane, param.rect)) return;
  const std::vector<std::int32_t> weights = GaussWeights(sigma);
  RowBlock<Pixel> rows;
  if (!rows.Allocate(span.w, span.h)) return;
  const TileSource<Plane> source{&plane, span};
  if (KernelBlurRows(source, rows, span.w, span.h, weights, PassProgress(param, span.y0, true, 0, 50))) {
    const std::vector<std::int32_t> created =
        CreateReachedTiles(plane, span, static_cast<std::int32_t>(weights.size()) - 1);
    const TileSink<Plane> sink{&plane, &param, span};
    KernelBlurColumns(rows, sink, span.w, span.h, weights, PassProgress(param, span.x0, false, 50, 50));
    FreeBlankTiles(plane, created);
  }
  ReportProgressPercent(param.progress, 100.0);
}

// The rounds of box blur reach kBoxRounds * radius on each axis: only the parts of the span within that
// of an allocated tile are blurred, each alone, so work and memory follow what is painted. The first
// pass of a part reads the tiles and the last writes them; the passes between go from block to block.
template <class Plane>
void BoxBlur(const TFilterParam& param, Plane& plane, std::int32_t radius) {
  using Pixel = typename Plane::Value;
  SpanArea whole;
  if (!whole.Clip(plane, param.rect)) return;
  const std::vector<NRECT> parts = PaintedParts(plane, whole, kBoxRounds * radius, radius);
  const double n = static_cast<double>(parts.size());
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const SpanArea span{parts[k].x, parts[k].y, parts[k].w, parts[k].h};
    const std::int32_t w = span.w;
    const std::int32_t h = span.h;
    const PartPlace place{span.x0 - whole.x0, span.y0 - whole.y0, whole.w, whole.h};
    RowBlock<Pixel> rows;
    RowBlock<Pixel> columns;
    if (!rows.Allocate(w, h) || !columns.Allocate(w, h)) continue;
    // Six passes a part: pass p of part k starts at (100 k + 16 p) / parts percent and goes on for a
    // sixth of the part's share of the bar.
    constexpr double kShare = 100.0 / (2 * kBoxRounds);
    const double base = 100.0 * static_cast<double>(k);
    const auto rowsProgress = [&](int round) {
      return PassProgress(param, span.y0, true, (base + 32.0 * round) / n, kShare / n);
    };
    const auto columnsProgress = [&](int round) {
      return PassProgress(param, span.x0, false, (base + 32.0 * round + 16.0) / n, kShare / n);
    };
    const TileSource<Plane> source{&plane, span};
    if (!BoxBlurRows(source, rows, w, h, radius, place, rowsProgress(0))) continue;
    const BlockSource<Pixel> between{&columns};
    for (int round = 0; round + 1 < kBoxRounds; ++round) {
      if (round > 0) BoxBlurRows(between, rows, w, h, radius, place, rowsProgress(round));
      BoxBlurColumns(rows, BlockSink<Pixel>{&columns}, w, h, radius, place, columnsProgress(round));
    }
    BoxBlurRows(between, rows, w, h, radius, place, rowsProgress(kBoxRounds - 1));
    const std::vector<std::int32_t> created = CreateReachedTiles(plane, span, kBoxRounds * radius);
    BoxBlurColumns(rows, TileSink<Plane>{&plane, &param, span}, w, h, radius, place,
                   columnsProgress(kBoxRounds - 1));
    FreeBlankTiles(plane, created);
  }
  ReportProgressPercent(param.progress, 100.0);
}

template <class Plane>
void FilterGauss(const TFilterParam& param, Plane& plane, double strength) {
  std::int32_t radius = SaturateCast(strength);
  if (radius <= 0) radius = 1;
  if (radius > 8) {
    BoxBlur(param, plane, radius);
  } else {
    KernelBlur(param, plane, strength);
  }
}

}  // namespace

std::vector<std::int32_t> GaussWeights(double sigma) {
  const std::int32_t k = std::max(SaturateCast(3 * sigma), 0);
  std::vector<std::int32_t> weights(static_cast<std::size_t>(k) + 1);
  for (std::int32_t i = 0; i <= k; ++i) {
    weights[i] = SaturateCast(64 * std::exp(-(static_cast<double>(i) * i) / (2 * sigma * sigma)));
  }
  return weights;
}

void FilterGauss32(const TFilterParam& param, CImageTile32& plane, double strength) {
  FilterGauss(param, plane, strength);
}
void FilterGauss8(const TFilterParam& param, CImageTile8& plane, double strength) {
  FilterGauss(param, plane, strength);
}
void GaussBlurTile32(const TFilterParam& param, CImageTile32& plane, double sigma) {
  KernelBlur(param, plane, sigma);
}
void GaussBlurTile8(const TFilterParam& param, CImageTile8& plane, double sigma) {
  KernelBlur(param, plane, sigma);
}

}  // namespace zenk
