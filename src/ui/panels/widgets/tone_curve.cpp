/*
 * Edits four tone curves and samples each into a lookup table. CToneCurveData turns control points
 * into a path and a table; CToneCurve applies the pointer to the active channel and calls Rebuild
 * after changing its points, so that path and table follow. MouseDown takes hold of a point or
 * inserts one, and dragPoint_ carries its index to the later MouseMove calls. Draw reads the
 * tables and flips y, since image rows run downwards.
 */
#include "ui/panels/widgets/tone_curve.h"

#include <algorithm>

#include "core/base/saturate.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/line.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

constexpr double kTension = 1.0;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kChannelColors[CToneCurve::kChannels] = {kBlack, 0xffff0000u, 0xff00ff00u,
                                                                 0xff0000ffu};

// Keeps a sampled level within the table's range even where the path bends past the top or bottom
// of the square.
double ClampLevel(double value) {
  return value < 0.0 ? 0.0 : (value > 255.0 ? 255.0 : value);
}

std::int32_t ClampRow(double level) {
  return std::clamp(SaturateCast(255.0 - level), 0, 255);
}

}  // namespace

void CToneCurveData::Reset() {
  points_ = {{0.0, 0.0}, {255.0, 255.0}};
  StraightIdentity();
}

void CToneCurveData::StraightIdentity() {
  for (std::size_t i = 0; i < table_.size(); ++i) table_[i] = static_cast<double>(i);
  path_.Clear();
  path_.SetOpenSpline({{0.0, 0.0}, {255.0, 255.0}}, 0.0);
}

void CToneCurveData::Rebuild() {
  // A path needs two ends. With fewer points the channel falls back to the identity, which the
  // test below then recognises.
  if (points_.size() < 2) Reset();
  const CVector2d first = points_.front();
  const CVector2d last = points_.back();
  // The untouched curve takes a short way, so entry i is exactly i and not a value sampled from
  // the path.
  if (points_.size() == 2 && first.x == 0.0 && first.y == 0.0 && last.x == 255.0 && last.y == 255.0) {
    StraightIdentity();
    return;
  }
  // The table is flat before the first point: with that point at (10, 20), entries 0 to 9 become
  // 20.
  for (std::int32_t i = 0; i < 256 && i < first.x; ++i) table_[i] = first.y;
  // It is flat again from the last point on: with that point at (200, 230), entries 200 to 255
  // become 230.
  for (std::int32_t i = std::max(SaturateCast(last.x), 0); i < 256; ++i) table_[i] = last.y;

  path_.Clear();
  path_.SetOpenSpline(points_, kTension);
  // Samples only between the ends, stopping short of last.x, where the flat run begins. A column
  // the path gives no point for keeps its earlier entry.
  for (std::int32_t j = std::max(SaturateCast(first.x), 0); j < 256 && j < last.x; ++j) {
    std::int32_t segment = 0;
    double t = 0.0;
    path_.ParamAtX(j, segment, t);
    double x = 0.0;
    double y = 0.0;
    if (path_.PointAt(segment, t, x, y)) table_[j] = ClampLevel(y);
  }
}

bool CToneCurveData::HitPoint(std::int32_t x, std::int32_t y, std::int32_t& index) const {
  int nearest = 0;
  const double distance = NearestPointIndex(points_, x, y, nearest);
  // Written even when the answer is false, so a caller must look at the result before using the
  // index.
  index = nearest;
  return distance < CToneCurve::kHitDistance;
}

bool CToneCurveData::HitCurve(std::int32_t x, std::int32_t y, std::int32_t& segment, double& t) const {
  int nearest = 0;
  const double distance = path_.NearestPoint(x, y, nearest, t);
  segment = nearest;
  return distance < CToneCurve::kHitDistance;
}

void CToneCurve::ResetAll() {
  pressed_ = dragging_ = false;
  dragPoint_ = 0;
  active_ = 0;
  for (CToneCurveData& channel : channels_) channel.Reset();
}

void CToneCurve::MouseDown(std::int32_t x, std::int32_t y, std::int32_t button) {
  CToneCurveData& data = channels_[active_];
  std::int32_t segment = 0;
  double t = 0.0;
  // A press away from the path changes no point, though it still sets pressed_ below.
  if (data.HitCurve(x, y, segment, t)) {
    std::vector<CVector2d>& points = data.Points();
    std::int32_t index = 0;
    if (data.HitPoint(x, y, index)) {
      const bool isEnd = index == 0 || index + 1 == static_cast<std::int32_t>(points.size());
      if (button == 1) {
        dragging_ = true;
        dragPoint_ = index;
        MouseMove(x, y, button);
      } else if (button == 2 && !isEnd) {
        points.erase(points.begin() + index);
      }
    } else if (button == 1) {
      // Segment s joins points s and s + 1, so the new point goes in at s + 1, and the clamp keeps
      // it between the ends. With 3 points, a press on segment 1 inserts at index 2 and the last
      // point moves to 3.
      const std::int32_t at = std::clamp(segment + 1, 1, static_cast<std::int32_t>(points.size()) - 1);
      points.insert(points.begin() + at, CVector2d(x, y));
      dragging_ = true;
      dragPoint_ = at;
      MouseMove(x, y, button);
    }
  }
  // Needed after a removal, which has not passed through MouseMove and its own Rebuild.
  data.Rebuild();
  pressed_ = true;
}

void CToneCurve::MouseMove(std::int32_t x, std::int32_t y, std::int32_t /*button*/) {
  if (!dragging_) return;
  CToneCurveData& data = channels_[active_];
  std::vector<CVector2d>& points = data.Points();
  const std::int32_t count = static_cast<std::int32_t>(points.size());
  // The list may have changed since the press: if index 2 is held and the channel is reset to its
  // two ends, the drag stops here.
  if (dragPoint_ < 0 || dragPoint_ >= count) {
    dragging_ = false;
    return;
  }
  const bool isEnd = dragPoint_ == 0 || dragPoint_ + 1 == count;
  // An end is never deleted this way; the clamps below make it slide along the border.
  if ((x < 0 || x > 255 || y < 0 || y > 255) && !isEnd) {
    // Dragged out of the square: the point goes.
    points.erase(points.begin() + dragPoint_);
    data.Rebuild();
    dragging_ = false;
    return;
  }
  x = std::clamp(x, 0, 255);
  y = std::clamp(y, 0, 255);
  // A point may share its left neighbour's x but stays left of its right neighbour.
  if (dragPoint_ > 0 && x <= points[dragPoint_ - 1].x) x = SaturateCast(points[dragPoint_ - 1].x + 0.1);
  if (dragPoint_ + 1 < count && x >= points[dragPoint_ + 1].x)
    x = SaturateCast(points[dragPoint_ + 1].x - 0.1);
  points[dragPoint_] = CVector2d(x, y);
  data.Rebuild();
}

void CToneCurve::Draw(CImage32& target) const {
  target.Fill(kWhite);
  DrawLine32(target, 128, 0, 128, 256, kBlack, 32);
  DrawLine32(target, 0, 128, 256, 128, kBlack, 32);
  for (std::int32_t c = 0; c < kChannels; ++c) {
    const CToneCurveData::TTable& table = channels_[c].GetTable();
    // Inactive curves are faint, so the active one still shows through where a later channel is
    // drawn over it.
    const std::uint8_t opacity = c == active_ ? 255 : 32;
    for (std::int32_t j = 0; j < 256; ++j)
      PlotNormal32(target, j, ClampRow(table[j]), kChannelColors[c], opacity);
  }
  const std::vector<CVector2d>& points = channels_[active_].GetPoints();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::int32_t x = SaturateCast(points[i].x);
    const std::int32_t y = SaturateCast(255.0 - points[i].y);
    target.FillRect(x - 3, y - 3, 6, 6, kBlack);
    // The white middle marks the two ends, which cannot be removed.
    if (i == 0 || i + 1 == points.size()) target.FillRect(x - 1, y - 1, 2, 2, kWhite);
  }
}

}  // namespace zenk
