#include "core/view/view_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/base/parallel.h"
#include "core/base/saturate.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image32.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr std::uint32_t kGridBlue = 0xFF0000FFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr double kPixelGridZoom = 6;
// The columns of a grid go over the workers in bands of at least this many rows and pixels: a sparse
// grid is not worth waking them for.
constexpr std::int32_t kMinBandRows = 64;
constexpr std::int64_t kMinBandBlends = 4096;
constexpr std::int32_t kMaxBands = 16;

std::int32_t Trunc(double v) {
  return SaturateCast<std::int32_t>(std::trunc(v));
}

// The spans of one grid: columns at image x positions, rows at image y positions, each over the
// whole document and only where they fall inside `area` and the image. Columns are gathered and laid
// down row by row, so that the image is walked along its rows rather than down every column; rows are
// drawn after the columns given before them, so each pixel is blended in the order the lines came.
class CGridSpans {
 public:
  CGridSpans(CImage32& image, const NRECT& area, double ox, double oy, std::int32_t right,
             std::int32_t bottom, bool multiThread)
      : image_(image),
        area_(area),
        ox_(ox),
        oy_(oy),
        right_(right),
        bottom_(bottom),
        multiThread_(multiThread) {}
  ~CGridSpans() { FlushColumns(); }
  CGridSpans(const CGridSpans&) = delete;
  CGridSpans& operator=(const CGridSpans&) = delete;

  void Column(std::int32_t x, std::uint32_t color, std::uint8_t alpha, bool white) {
    if (x < area_.x || x >= area_.x + area_.w || x < 0 || x > image_.GetWidth()) return;
    AddColumn(x, color, alpha);
    if (white) AddColumn(x + 1, kWhite, alpha);
  }
  void Row(std::int32_t y, std::uint32_t color, std::uint8_t alpha, bool white) {
    FlushColumns();
    if (y < area_.y || y >= area_.y + area_.h || y < 0 || y > image_.GetHeight()) return;
    image_.BlendHLine(Trunc(ox_), right_, y, color, alpha);
    if (white) image_.BlendHLine(Trunc(ox_), right_, y + 1, kWhite, alpha);
  }

 private:
  struct TColumn {
    std::int32_t x;
    std::uint32_t color;
    std::uint8_t alpha;
  };

  // A column runs from the document's top to its bottom edge, clipped to the image as a vertical
  // blend line is.
  void AddColumn(std::int32_t x, std::uint32_t color, std::uint8_t alpha) {
    if (x < 0 || x >= image_.GetWidth()) return;
    columns_.push_back({x, color, alpha});
  }
  void FlushColumns() {
    if (columns_.empty()) return;
    std::int32_t y1 = Trunc(oy_);
    std::int32_t y2 = bottom_;
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, image_.GetHeight() - 1);
    const auto blendRows = [&](std::int32_t first, std::int32_t last) {
      for (std::int32_t y = first; y < last; ++y) {
        std::uint32_t* row = image_.PixelAt(0, y);
        for (const TColumn& column : columns_) {
          std::uint32_t& d = row[column.x];
          if (PixelA(d) == 255) {
            BlendNormal32(d, column.color, column.alpha);
          } else {
            BlendNormalAlpha32(d, column.color, column.alpha);
          }
        }
      }
    };
    // A pixel meets its columns in the same order whichever rows go to which worker.
    const std::int32_t rows = y2 - y1 + 1;
    const std::int64_t blends = std::int64_t{rows} * static_cast<std::int64_t>(columns_.size());
    const auto byWork = static_cast<std::int32_t>(std::min<std::int64_t>(blends / kMinBandBlends, kMaxBands));
    const std::int32_t bands =
        multiThread_ ? std::clamp(std::min(rows / kMinBandRows, byWork), 1, kMaxBands) : 1;
    if (bands > 1) {
      const std::int32_t step = (rows + bands - 1) / bands;
      RunWorkers(bands, [&](int i) {
        const std::int32_t first = y1 + i * step;
        blendRows(first, std::min(y2 + 1, first + step));
      });
    } else if (rows > 0) {
      blendRows(y1, y2 + 1);
    }
    columns_.clear();
  }

  CImage32& image_;
  const NRECT& area_;
  double ox_;
  double oy_;
  std::int32_t right_;   // image x of the document's right edge
  std::int32_t bottom_;  // image y of the document's bottom edge
  bool multiThread_;
  std::vector<TColumn> columns_;
};

std::uint8_t PixelGridAlpha(std::int32_t i, std::int32_t gridZoom) {
  std::int32_t alpha = 32;
  if (i % gridZoom == 0) alpha += 32;
  if (i % (gridZoom * gridZoom) == 0) alpha += 48;
  return static_cast<std::uint8_t>(alpha);
}

}  // namespace

void DrawGrid(const CMangaView& view, CImage32& image, const NRECT& area) {
  const CMangaEngine* engine = view.GetEngine();
  if (engine == nullptr || engine->GetSystem() == nullptr) return;
  // While a snap guide is on, the grid may give way to it.
  if (engine->GetSystem()->GetSkipGrid() && engine->GetAlign() != nullptr &&
      engine->GetAlign()->GetMode() != 0)
    return;
  const TMangaGridSetting& grid = engine->GetSystem()->GetGrid();
  const bool pixelGrid = view.GetInfo()->GetZoom() >= kPixelGridZoom && grid.GetGridZoomEnabled();
  if (!grid.IsVisible() && !pixelGrid) return;

  const double k = view.GetImageScale();
  const double ox = view.GetImageOriginX();
  const double oy = view.GetImageOriginY();
  const std::int32_t w = engine->GetWidth();
  const std::int32_t h = engine->GetHeight();
  CGridSpans spans(image, area, ox, oy, Trunc(ox + Trunc(w * k)), Trunc(oy + Trunc(h * k)),
                   engine->GetSystem()->GetMultiThread());
  // A grid zoom below 1 would divide by zero; it means every line.
  const std::int32_t gridZoom = grid.GetGridZoom() < 1 ? 1 : grid.GetGridZoom();

  if (pixelGrid || grid.GetUnit() == 0) {
    const std::int32_t px = pixelGrid ? 1 : grid.GetPixelX();
    const std::int32_t py = pixelGrid ? 1 : grid.GetPixelY();
    if (px <= 0 || py <= 0) return;
    const std::uint32_t color = pixelGrid ? kBlack : kGridBlue;
    const auto alphaOf = [&](std::int32_t i) {
      return pixelGrid ? PixelGridAlpha(i, gridZoom) : static_cast<std::uint8_t>(i % 10 == 0 ? 64 : 32);
    };
    for (std::int32_t i = 1; i <= w / px; ++i) {
      spans.Column(Trunc(std::floor(ox + i * (px * k))), color, alphaOf(i), pixelGrid);
    }
    for (std::int32_t i = 1; i <= h / py; ++i) {
      spans.Row(Trunc(std::floor(oy + i * (py * k))), color, alphaOf(i), pixelGrid);
    }
    return;
  }

  const std::int32_t dpi = engine->GetDpi() > 0 ? engine->GetDpi() : 600;
  const double cmX = grid.GetCmX();
  const double cmY = grid.GetCmY();
  if (cmX <= 0 || cmY <= 0) return;
  const std::int32_t cx = Trunc(PixelsToCm(w, dpi) / cmX);
  const std::int32_t cy = Trunc(PixelsToCm(h, dpi) / cmY);
  const double px = cmX * dpi / 2.54;
  const double py = cmY * dpi / 2.54;
  if (cmX == 1 && cmY == 1 && px * view.GetInfo()->GetZoom() > 100) {
    const auto mmAlpha = [](std::int32_t i) {
      return static_cast<std::uint8_t>(i % 5 == 0 && i % 10 != 0 ? 48 : 32);
    };
    for (std::int32_t i = 1; i <= cx * 10 + 10; ++i) {
      spans.Column(Trunc(std::floor(ox + k * px * i * 0.1)), kGridBlue, mmAlpha(i), false);
    }
    for (std::int32_t i = 1; i <= cy * 10 + 10; ++i) {
      spans.Row(Trunc(std::floor(oy + k * py * i * 0.1)), kGridBlue, mmAlpha(i), false);
    }
  }
  for (std::int32_t i = 1; i <= cx; ++i)
    spans.Column(Trunc(std::floor(ox + k * px * i)), kGridBlue, 64, false);
  for (std::int32_t i = 1; i <= cy; ++i) spans.Row(Trunc(std::floor(oy + k * py * i)), kGridBlue, 64, false);
}

}  // namespace zenk
