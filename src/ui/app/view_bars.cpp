/*
 * Carries the view's zoom and scroll into the window's two bars, and thumb movements back into the
 * view; updating_ is set during the second path so that it cannot run the first.
 */
#include "ui/app/view_bars.h"

#include <QSignalBlocker>

#include <algorithm>

namespace zenk {
namespace {

void SetBar(QScrollBar& bar, std::int32_t range, std::int32_t page, std::int32_t position) {
  // The blocker keeps a refresh that comes from the view from being announced as a thumb movement.
  const QSignalBlocker quiet(&bar);
  // A range of 1000 with a page of 300 ends at 700; a page larger than the range ends at 0.
  bar.setRange(0, std::max(0, range - page));
  bar.setPageStep(std::max(1, page));
  bar.setSingleStep(TViewScrollBars::kSmallChange);
  bar.setValue(std::clamp(position, 0, std::max(0, range - page)));
}

}  // namespace

void CMangaViewVcl::UpdateScrollRanges() {
  if (updating_) return;
  const TViewScrollBars bars = GetScrollBars();
  SetBar(*horizontal_, bars.rangeX, bars.pageX, bars.positionX);
  SetBar(*vertical_, bars.rangeY, bars.pageY, bars.positionY);
}

void CMangaViewVcl::ScrollFromBars() {
  updating_ = true;
  SetScrollFromBars(horizontal_->value(), vertical_->value());
  updating_ = false;
}

}  // namespace zenk
