#include "core/edit/mask_grow.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/parallel.h"

namespace zenk {
namespace {

constexpr std::int32_t kTile = 128;

// One pixel value a byte, whatever the plane's depth: 1-bit rows are unpacked to 0 and 255.
template <class Plane>
struct RowAccess;

template <>
struct RowAccess<CImageTile8> {
  static std::int32_t RawBytes(std::int32_t pixels) { return pixels; }
  static void Read(const CImageTile8& plane, std::uint8_t* raw, std::uint8_t* values, std::int32_t x,
                   std::int32_t y, std::int32_t w) {
    if (plane.ReadRowInto(raw, x, y, w) == nullptr) std::memset(raw + x, 0, static_cast<std::size_t>(w));
    if (values != raw) std::memcpy(values + x, raw + x, static_cast<std::size_t>(w));
  }
  static void Write(CImageTile8& plane, std::uint8_t* raw, const std::uint8_t* values, std::int32_t x,
                    std::int32_t y, std::int32_t w, std::int32_t stored) {
    if (values != raw) std::memcpy(raw + x, values + x, static_cast<std::size_t>(w));
    plane.WriteRowFrom(raw, x, y, stored);
  }
};

template <>
struct RowAccess<CImageTile1> {
  static std::int32_t RawBytes(std::int32_t pixels) { return (pixels + 7) / 8; }
  static void Read(const CImageTile1& plane, std::uint8_t* raw, std::uint8_t* values, std::int32_t x,
                   std::int32_t y, std::int32_t w) {
    if (plane.ReadRowInto(raw, x, y, w) == nullptr)
      std::memset(raw + x / 8, 0, static_cast<std::size_t>((w + 7) / 8));
    for (std::int32_t i = x; i < x + w; ++i) values[i] = ((raw[i >> 3] >> (i & 7)) & 1) != 0 ? 255 : 0;
  }
  static void Write(CImageTile1& plane, std::uint8_t* raw, const std::uint8_t* values, std::int32_t x,
                    std::int32_t y, std::int32_t w, std::int32_t stored) {
    std::memset(raw + x / 8, 0, static_cast<std::size_t>((w + 7) / 8));
    for (std::int32_t i = x; i < x + w; ++i) {
      if (values[i] != 0) raw[i >> 3] = static_cast<std::uint8_t>(raw[i >> 3] | (1u << (i & 7)));
    }
    plane.WriteRowFrom(raw, x, y, stored);
  }
};

/// The running extreme over windows of 2R + 1 along the first axis of an n x lanes array, with zeros
/// beyond both ends: blocks of the window's length, each with its prefix and suffix extremes, so that
/// every window is the extreme of one suffix and one prefix.
class CSlidingExtreme {
 public:
  CSlidingExtreme(std::int32_t radius, bool maximum) : radius_(radius), maximum_(maximum) {}

  void Run(const std::uint8_t* in, std::uint8_t* out, std::int32_t n, std::int32_t lanes) {
    const std::int64_t m = std::int64_t{n} + 2 * std::int64_t{radius_};
    const std::int64_t k = 2 * std::int64_t{radius_} + 1;
    prefix_.resize(static_cast<std::size_t>(m * lanes));
    suffix_.resize(static_cast<std::size_t>(m * lanes));
    auto padded = [&](std::int64_t i) -> const std::uint8_t* {
      const std::int64_t at = i - radius_;
      return at >= 0 && at < n ? in + at * lanes : nullptr;
    };
    for (std::int64_t i = 0; i < m; ++i) {
      const std::uint8_t* s = padded(i);
      std::uint8_t* g = prefix_.data() + i * lanes;
      if (i % k == 0) {
        Load(g, s, lanes);
      } else {
        Combine(g, g - lanes, s, lanes);
      }
    }
    for (std::int64_t i = m - 1; i >= 0; --i) {
      const std::uint8_t* s = padded(i);
      std::uint8_t* h = suffix_.data() + i * lanes;
      if (i % k == k - 1 || i == m - 1) {
        Load(h, s, lanes);
      } else {
        Combine(h, h + lanes, s, lanes);
      }
    }
    for (std::int64_t y = 0; y < n; ++y) {
      const std::uint8_t* h = suffix_.data() + y * lanes;
      const std::uint8_t* g = prefix_.data() + (y + k - 1) * lanes;
      std::uint8_t* o = out + y * lanes;
      if (maximum_) {
        for (std::int32_t c = 0; c < lanes; ++c) o[c] = std::max(h[c], g[c]);
      } else {
        for (std::int32_t c = 0; c < lanes; ++c) o[c] = std::min(h[c], g[c]);
      }
    }
  }

 private:
  static void Load(std::uint8_t* to, const std::uint8_t* s, std::int32_t lanes) {
    if (s != nullptr) {
      std::memcpy(to, s, static_cast<std::size_t>(lanes));
    } else {
      std::memset(to, 0, static_cast<std::size_t>(lanes));
    }
  }
  void Combine(std::uint8_t* to, const std::uint8_t* before, const std::uint8_t* s,
               std::int32_t lanes) const {
    if (s == nullptr) {
      if (maximum_) {
        std::memcpy(to, before, static_cast<std::size_t>(lanes));
      } else {
        std::memset(to, 0, static_cast<std::size_t>(lanes));
      }
      return;
    }
    if (maximum_) {
      for (std::int32_t c = 0; c < lanes; ++c) to[c] = std::max(before[c], s[c]);
    } else {
      for (std::int32_t c = 0; c < lanes; ++c) to[c] = std::min(before[c], s[c]);
    }
  }

  std::int32_t radius_;
  bool maximum_;
  std::vector<std::uint8_t> prefix_;
  std::vector<std::uint8_t> suffix_;
};

/// Whether the pass may write tile (col, row) of its output: for a maximum, an input tile lies within
/// the window's reach along the pass; for a minimum, the input tile itself exists.
template <class Plane>
bool OutputTileNeeded(const Plane& input, std::int32_t col, std::int32_t row, std::int32_t reach, bool grow,
                      bool across) {
  if (!grow) return input.TileExists(col, row);
  for (std::int32_t d = -reach; d <= reach; ++d) {
    if (across ? input.TileExists(col + d, row) : input.TileExists(col, row + d)) return true;
  }
  return false;
}

/// One pass along rows (`across`) or columns into `output`, band by band on the workers. The output's
/// tiles are made first, since workers never create tiles; the ones left empty are freed after.
template <class Plane>
bool RunPass(const Plane& input, Plane& output, std::int32_t radius, bool grow, bool across,
             const TProgressCallback& progress, double progressBase) {
  using Access = RowAccess<Plane>;
  const std::int32_t width = input.GetWidth();
  const std::int32_t height = input.GetHeight();
  const std::int32_t tilesX = input.GetTilesX();
  const std::int32_t tilesY = input.GetTilesY();
  const std::int32_t reach = radius / kTile + 1;
  output.Resize(width, height);
  std::vector<std::int32_t> bands;
  const std::int32_t bandCount = across ? tilesY : tilesX;
  for (std::int32_t band = 0; band < bandCount; ++band) {
    bool any = false;
    const std::int32_t along = across ? tilesX : tilesY;
    for (std::int32_t k = 0; k < along; ++k) {
      const std::int32_t col = across ? k : band;
      const std::int32_t row = across ? band : k;
      if (OutputTileNeeded(input, col, row, reach, grow, across)) {
        output.GetTileCreate(col, row);
        any = true;
      }
    }
    if (any) bands.push_back(band);
  }
  const std::int32_t paddedWidth = tilesX * kTile;
  const auto runBand = [&](std::int32_t band) {
    CSlidingExtreme sliding(radius, grow);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(Access::RawBytes(paddedWidth)));
    std::vector<std::uint8_t> values(static_cast<std::size_t>(paddedWidth));
    if (across) {
      std::vector<std::uint8_t> filtered(static_cast<std::size_t>(paddedWidth));
      const std::int32_t last = std::min(height, (band + 1) * kTile);
      for (std::int32_t y = band * kTile; y < last; ++y) {
        Access::Read(input, raw.data(), values.data(), 0, y, width);
        sliding.Run(values.data(), filtered.data(), width, 1);
        Access::Write(output, raw.data(), filtered.data(), 0, y, width, width);
      }
      return;
    }
    const std::int32_t x = band * kTile;
    const std::int32_t w = std::min(kTile, width - x);
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(height) * kTile);
    std::vector<std::uint8_t> stripOut(strip.size());
    for (std::int32_t y = 0; y < height; ++y) {
      Access::Read(input, raw.data(), values.data(), x, y, w);
      std::memcpy(strip.data() + static_cast<std::size_t>(y) * kTile, values.data() + x,
                  static_cast<std::size_t>(w));
    }
    sliding.Run(strip.data(), stripOut.data(), height, kTile);
    // The planes count a span that ends on a tile edge as reaching the next tile too; this band's
    // writes must stop at its own column, which its neighbours write at the same time.
    const std::int32_t ownSpan = w - 1;
    for (std::int32_t y = 0; y < height; ++y) {
      std::memcpy(values.data() + x, stripOut.data() + static_cast<std::size_t>(y) * kTile,
                  static_cast<std::size_t>(w));
      Access::Write(output, raw.data(), values.data(), x, y, w, ownSpan);
    }
  };
  // Batches of one band a worker, so that progress is reported, and a stop heard, between them.
  if (!ReportProgressPercent(progress, progressBase)) return false;
  const auto batch = static_cast<std::size_t>(GetProcessorCount());
  for (std::size_t first = 0; first < bands.size(); first += batch) {
    if (first > 0 && !ReportProgressPercent(progress, progressBase + 50.0 * first / bands.size()))
      return false;
    const auto count = static_cast<int>(std::min(batch, bands.size() - first));
    RunWorkers(count, [&](int j) { runBand(bands[first + static_cast<std::size_t>(j)]); });
  }
  output.FreeEmptyTiles();
  return true;
}

template <class Plane>
bool FilterPlane(Plane& plane, std::int32_t radius, bool grow, const TProgressCallback& progress) {
  if (radius < 1 || plane.GetTilesX() == 0 || plane.GetTilesY() == 0) return true;
  Plane across;
  if (!RunPass(plane, across, radius, grow, true, progress, 0.0)) return false;
  Plane result;
  if (!RunPass(across, result, radius, grow, false, progress, 50.0)) return false;
  plane.CopyFrom(result);
  return true;
}

}  // namespace

bool GrowMask1(CImageTile1& plane, std::int32_t radius, const TProgressCallback& progress) {
  return FilterPlane(plane, radius, true, progress);
}

bool GrowMask8(CImageTile8& plane, std::int32_t radius, const TProgressCallback& progress) {
  return FilterPlane(plane, radius, true, progress);
}

bool ShrinkMask1(CImageTile1& plane, std::int32_t radius, const TProgressCallback& progress) {
  return FilterPlane(plane, radius, false, progress);
}

bool ShrinkMask8(CImageTile8& plane, std::int32_t radius, const TProgressCallback& progress) {
  return FilterPlane(plane, radius, false, progress);
}

}  // namespace zenk
