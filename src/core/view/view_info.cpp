/*
 * Keeps a view's zoom, scroll and rotation and converts points between canvas and client
 * coordinates. Zoom steps look up the current zoom in the table, then take a neighbouring entry,
 * so a zoom lying between entries lands on one at the next step. Both conversions read the same
 * zoom and scroll but leave rotation and mirroring out.
 */
#include "core/view/view_info.h"

#include <cmath>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Used only when a view has no document: the ends of the table every settings object builds.
const std::vector<double>& FallbackTable() {
  static const std::vector<double> table = {1.0 / 64, 64.0};
  return table;
}

}  // namespace

// Callers read front(), back() and [0] unchecked, so an empty settings table is replaced too.
const std::vector<double>& CMangaViewInfo::Table() const {
  const CMangaEngine* engine = view_->GetEngine();
  if (engine == nullptr || engine->GetSystem() == nullptr || engine->GetSystem()->GetZoomTable().empty())
    return FallbackTable();
  return engine->GetSystem()->GetZoomTable();
}

void CMangaViewInfo::SetZoomClamped(double z) {
  const auto& table = Table();
  if (z < table.front()) z = table.front();
  if (z > table.back()) z = table.back();
  zoom_ = z;
}

// Relies on ascending entries: the last one below z is then the largest. With entries 1/64 and 64,
// z = 1 gives index 0, inexact.
double CMangaViewInfo::FindZoomLevel(double z, std::int32_t& index, bool& exact) const {
  const auto& table = Table();
  index = 0;
  exact = false;
  double value = table[0];
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == z) {
      index = static_cast<std::int32_t>(i);
      exact = true;
      return table[i];
    }
    if (table[i] < z) {
      index = static_cast<std::int32_t>(i);
      value = table[i];
    }
  }
  return value;
}

double CMangaViewInfo::GetZoomLevel(std::int32_t index) const {
  const auto& table = Table();
  if (index < 0) return table[0];
  const auto last = static_cast<std::int32_t>(table.size()) - 1;
  return table[index < last ? index : last];
}

void CMangaViewInfo::ZoomIn() {
  std::int32_t index = 0;
  bool exact = false;
  FindZoomLevel(zoom_, index, exact);
  zoom_ = GetZoomLevel(index + 1);
}

void CMangaViewInfo::ZoomOut() {
  std::int32_t index = 0;
  bool exact = false;
  FindZoomLevel(zoom_, index, exact);
  // Between entries, the one found is already smaller; only an exact match must step down. Index
  // -1 is clamped to the first entry.
  if (exact) --index;
  zoom_ = GetZoomLevel(index);
}

void CMangaViewInfo::SetScroll(double x, double y) {
  scrollX_ = x;
  scrollY_ = y;
}

void CMangaViewInfo::AddScroll(double dx, double dy) {
  scrollX_ += dx;
  scrollY_ += dy;
}

// Mirroring is undone first, each factor being its own inverse, then the drag is turned by the
// rotation. At a quarter turn, unmirrored, (10, 0) scrolls by (0, 10).
void CMangaViewInfo::PanByScreenDelta(double dx, double dy) {
  const double x = dx * mirrorX_;
  const double y = dy * mirrorY_;
  const double c = std::cos(rotation_);
  const double s = std::sin(rotation_);
  AddScroll(x * c - y * s, x * s + y * c);
}

void CMangaViewInfo::SnapScrollToPixels() {
  if (zoom_ < 1) {
    scrollX_ = std::trunc(scrollX_);
    scrollY_ = std::trunc(scrollY_);
  }
}

void CMangaViewInfo::SetRotation(double a) {
  if (a < 0) a += kTwoPi;
  // Not an else: a tiny negative angle plus a full turn can round to exactly kTwoPi, which must
  // become 0.
  if (a >= kTwoPi) a -= kTwoPi;
  rotation_ = a;
}

void CMangaViewInfo::CanvasToScreen(double x, double y, double& ox, double& oy) const {
  const double w = view_->GetDocumentWidth();
  const double h = view_->GetDocumentHeight();
  ox = view_->GetClientWidth() * 0.5 + scrollX_ + (x - w * 0.5) * zoom_;
  oy = view_->GetClientHeight() * 0.5 + scrollY_ + (y - h * 0.5) * zoom_;
}

// Inverse of CanvasToScreen; zoom_ must not be 0.
void CMangaViewInfo::ScreenToCanvas(double x, double y, double& ox, double& oy) const {
  const double w = view_->GetDocumentWidth();
  const double h = view_->GetDocumentHeight();
  ox = (x - view_->GetClientWidth() * 0.5 - scrollX_) / zoom_ + w * 0.5;
  oy = (y - view_->GetClientHeight() * 0.5 - scrollY_) / zoom_ + h * 0.5;
}

}  // namespace zenk
