/*
 * Keeps handle values on a range, converts them to pixels and back, and redraws the bar from its
 * background image. A press picks the nearest handle, and it and each later move go through
 * SetValue, which applies the order and the limits. Images belong to handles by index, so they
 * have to be added in the order of the values.
 */
#include "ui/panels/widgets/multi_track_bar.h"

#include <cmath>

#include "core/base/int_div.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/geom/vector2.h"
#include "platform/image_panel.h"
#include "ui/panels/widgets/track_fill.h"

namespace zenk {
namespace {

constexpr std::uint32_t kDisabledGrey = 0xffc0c0c0u;
constexpr std::uint32_t kOutline = 0xff606060u;
constexpr std::uint32_t kHandleKey = 0xff0000ffu;
constexpr std::uint32_t kTriangle = 0xff000000u;

}  // namespace

CMultiTrackBar::CMultiTrackBar() {
  // Gives both images the default size, so the bar can be drawn before the owner places it.
  SetRect(rect_.x, rect_.y, rect_.w, rect_.h);
}

// Anything an owner painted into the background is lost here and has to be painted again.
void CMultiTrackBar::SetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  rect_.Set(x, y, w, h);
  view_.Resize(w, h);
  background_.Resize(w, h);
  background_.Fill(0xffffffffu);
}

void CMultiTrackBar::SetRange(double minimum, double maximum, double upperLimit) {
  // An empty range would make PositionOf divide by zero.
  if (minimum == maximum) return;
  minimum_ = minimum;
  maximum_ = maximum;
  upperLimit_ = upperLimit;
  // Replaces an earlier SetLowerLimit, which therefore has to be called after this. Values already
  // stored are not limited again.
  lowerLimit_ = minimum;
}

double CMultiTrackBar::Limited(double v) const {
  if (v > upperLimit_) v = upperLimit_;
  // Checked last, so the lower limit wins if the two ever cross.
  if (v < lowerLimit_) v = lowerLimit_;
  return v;
}

void CMultiTrackBar::AddValue(double v) {
  values_.push_back(Limited(v));
}

double CMultiTrackBar::GetValue(std::int32_t i) const {
  return i >= 0 && i < GetHandleCount() ? values_[static_cast<std::size_t>(i)] : 0.0;
}

void CMultiTrackBar::SetValue(std::int32_t i, double v) {
  if (i < 0 || i >= GetHandleCount()) return;
  const auto at = static_cast<std::size_t>(i);
  // The gap applies only when a neighbour is reached or passed. Between 10 and 50, a value of 8
  // becomes 11 and 60 becomes 49, while 10.5 stays.
  if (keepOrder_ && i > 0 && values_[at - 1] >= v) v = values_[at - 1] + minimumGap_;
  if (keepOrder_ && i + 1 < GetHandleCount() && values_[at + 1] <= v) v = values_[at + 1] - minimumGap_;
  values_[at] = Limited(v);
}

void CMultiTrackBar::SetValueUnordered(std::int32_t i, double v) {
  if (i < 0 || i >= GetHandleCount()) return;
  values_[static_cast<std::size_t>(i)] = Limited(v);
}

void CMultiTrackBar::CenterValue(std::int32_t i) {
  if (i < 1 || i + 1 >= GetHandleCount()) return;
  const auto at = static_cast<std::size_t>(i);
  SetValue(i, (values_[at - 1] + values_[at + 1]) * 0.5);
}

void CMultiTrackBar::AddHandleImage(const CImage32& image, std::int32_t row) {
  handleImages_.push_back(image);
  handleRows_.push_back(row);
}

// With a range of 0 to 100 and a width of 200, value 25 lies at pixel 50; ValueAt is the inverse.
double CMultiTrackBar::PositionOf(double value) const {
  return (value - minimum_) * (rect_.w / (maximum_ - minimum_));
}

double CMultiTrackBar::ValueAt(double offset) const {
  return ((maximum_ - minimum_) / rect_.w) * offset + minimum_;
}

// Between equally near handles the lower index wins; -1 means there are none.
std::int32_t CMultiTrackBar::NearestHandle(double value) const {
  std::int32_t best = -1;
  double bestDistance = 0.0;
  for (std::int32_t i = 0; i < GetHandleCount(); ++i) {
    const double distance = std::fabs(values_[static_cast<std::size_t>(i)] - value);
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void CMultiTrackBar::MouseDown(std::int32_t x, std::int32_t y) {
  if (!enabled_ || values_.empty() || !rect_.Contains(x, y)) return;
  // Mouse positions come in the owner's coordinates, so the bar's left edge is taken off first.
  activeHandle_ = NearestHandle(ValueAt(x - rect_.x));
  dragging_ = true;
  MouseMove(x, y);
}

void CMultiTrackBar::MouseMove(std::int32_t x, std::int32_t /*y*/) {
  if (!enabled_ || values_.empty() || !dragging_ || activeHandle_ < 0) return;
  SetValue(activeHandle_, ValueAt(x - rect_.x));
}

void CMultiTrackBar::DrawHandle(std::int32_t i) {
  const double position = PositionOf(values_[static_cast<std::size_t>(i)]);
  if (i < static_cast<std::int32_t>(handleImages_.size())) {
    const CImage32& image = handleImages_[static_cast<std::size_t>(i)];
    TBltOp32 op;
    op.op = OpCode(BlendOp::NormalSkipKey);
    op.keyColor = kHandleKey;
    // Centres the image on the value: one 8 pixels wide at position 50 starts at 46.
    const auto left = static_cast<std::int32_t>(std::trunc(position - IntDiv(image.GetWidth(), 2)));
    view_.BltImage(op, left, handleRows_[static_cast<std::size_t>(i)], image);
    return;
  }
  if (GetHandleCount() == 1) {
    DrawTrackFill(view_, static_cast<std::int32_t>(std::trunc(position)));
    return;
  }
  // The tip marks the exact value on the top row; the base lies 7 pixels lower and is 6 wide.
  const PolygonPoints triangle = {{position, 0.0}, {position + 3.0, 7.0}, {position - 3.0, 7.0}};
  PolyFillOption option;
  option.antiAlias = true;
  option.fourRows = true;
  FillPolygon32(view_, triangle, kTriangle, 255, option);
}

void CMultiTrackBar::Draw() {
  if (!enabled_) {
    view_.Fill(kDisabledGrey);
    return;
  }
  view_.CopyImage(0, 0, background_);
  for (std::int32_t i = 0; i < GetHandleCount(); ++i) DrawHandle(i);
  // Drawn last so that handles at the ends do not cover the outline.
  DrawRectOutline32(view_, 0, 0, view_.GetWidth(), view_.GetHeight(), kOutline, 255);
}

void CMultiTrackBar::Paint(CImagePanel& window) {
  Draw();
  view_.DrawToWindowAt(window, rect_.x, rect_.y);
}

void CMultiTrackBar::PaintTo(CImage32& target) {
  Draw();
  target.CopyImage(rect_.x, rect_.y, view_);
}

}  // namespace zenk
