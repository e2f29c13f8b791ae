/*
 * Shows a whole-number range as equal cells and turns the pointer into a step. A press inside the
 * rectangle starts a drag, and each move derives a value from the cell width, stores it and
 * redraws; SetRange and SetValue by themselves leave the image as it was.
 */
#include "ui/panels/widgets/step_track_bar.h"

#include <algorithm>
#include <cmath>

#include "core/raster/blend/blend_pixel.h"

namespace zenk {

CStepTrackBar::CStepTrackBar() {
  SetRect(rect_.x, rect_.y, rect_.w, rect_.h);
}

void CStepTrackBar::SetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  rect_.Set(x, y, w, h);
  view_.Resize(w, h);
}

void CStepTrackBar::SetRange(std::int32_t minimum, std::int32_t maximum, std::int32_t value) {
  minimum_ = minimum;
  maximum_ = maximum;
  value_ = value;
}

void CStepTrackBar::SetValue(std::int32_t v) {
  // std::clamp needs its low bound not above its high one, so the upper bound is raised to the
  // minimum: a range of 5 to 2 gives 5.
  value_ = std::clamp(static_cast<double>(v), minimum_, std::max(minimum_, maximum_));
}

std::int32_t CStepTrackBar::StepCount() const {
  // Both ends count, so 1 to 5 makes 5 steps. The floor of 1 keeps CellWidth from dividing by zero
  // on a reversed range.
  return std::max(1, static_cast<std::int32_t>(std::trunc(maximum_ - minimum_ + 1)));
}

std::int32_t CStepTrackBar::CellWidth() const {
  return view_.GetWidth() / StepCount();
}

void CStepTrackBar::MouseDown(std::int32_t x, std::int32_t y) {
  if (!enabled_ || !rect_.Contains(x, y)) return;
  dragging_ = true;
  MouseMove(x);
}

void CStepTrackBar::MouseMove(std::int32_t x) {
  if (!enabled_ || !dragging_) return;
  // A bar narrower than its steps has no cells to point at; it keeps its value.
  const std::int32_t cell = CellWidth();
  if (cell <= 0) return;
  position_ = std::min(x - rect_.x, rect_.w);
  // For 1 to 5 on 100 pixels a cell is 20 wide: 45 pixels in gives 2.25 + 1, cut to 3. The right
  // edge gives 6, which SetValue brings down to 5.
  SetValue(static_cast<std::int32_t>(std::trunc(position_ / cell + minimum_)));
  Draw();
}

void CStepTrackBar::Draw() {
  if (!enabled_) {
    view_.Fill(0xffc0c0c0u);
    return;
  }
  view_.Fill(0xff808080u);
  const std::int32_t cell = CellWidth();
  std::uint32_t blue = 0xffc8e3f3u;
  BlendNormal32(blue, 0xff80c4f7u, 128);
  for (auto b = static_cast<std::int32_t>(std::trunc(minimum_)); b <= maximum_; ++b) {
    // Starting one pixel in and drawing two pixels less than the cell leaves the grey visible as a
    // gap between cells.
    const auto x = static_cast<std::int32_t>(std::trunc(cell * (b - minimum_))) + 1;
    view_.BlendFillRect(x, 1, cell - 2, view_.GetHeight() - 2, b <= value_ ? blue : 0xffffffffu, 255);
  }
}

}  // namespace zenk
