/*
 * Keeps a value and its pixel position in step through the curve: SetValue maps the value to a
 * position, and a drag maps the position back to a value. Draw layers background, fill and outline
 * in the bar's own image, which PaintTo then copies to the target.
 */
#include "ui/panels/widgets/single_track_bar.h"

#include <cmath>

#include "core/raster/draw/line_draw.h"
#include "ui/panels/widgets/track_fill.h"

namespace zenk {

CSingleTrackBar::CSingleTrackBar() {
  SetRect(rect_.x, rect_.y, rect_.w, rect_.h);
}

void CSingleTrackBar::SetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  rect_.Set(x, y, w, h);
  view_.Resize(w, h);
  background_.Resize(w, h);
  // Each SetRect turns the background white again, so anything painted through GetBackImage has to
  // be painted after it.
  background_.Fill(0xffffffffu);
}

void CSingleTrackBar::SetValue(double v) {
  if (v < minimum_) v = minimum_;
  value_ = v;
  // The position is worked out for the current width, so the points and the rectangle must be set
  // before the value.
  position_ = static_cast<double>(curve_.Map(v, rect_.w));
}

void CSingleTrackBar::MouseDown(std::int32_t x, std::int32_t y) {
  if (!rect_.Contains(x, y)) return;
  dragging_ = true;
  MouseMove(x, y);
}

void CSingleTrackBar::MouseMove(std::int32_t x, std::int32_t /*y*/) {
  if (!dragging_) return;
  position_ = x - rect_.x;
  if (position_ < 0) position_ = 0;
  value_ = static_cast<double>(curve_.Unmap(position_, rect_.w));
  Draw();
}

void CSingleTrackBar::Draw() {
  view_.CopyImage(0, 0, background_);
  DrawTrackFill(view_, static_cast<std::int32_t>(std::trunc(position_)));
  DrawRectOutline32(view_, 0, 0, view_.GetWidth(), view_.GetHeight(), 0xff606060u, 255);
}

void CSingleTrackBar::PaintTo(CImage32& target) {
  Draw();
  target.CopyImage(rect_.x, rect_.y, view_);
}

}  // namespace zenk
