#pragma once
// The curve editor of the tone-curve filter: four independent curves (channels 0 to 3), each a list of
// control points in the square 0..255 x 0..255 with a smooth path through them and a 256-entry table
// that the filter applies to levels. Not a window: the dialog passes presses in curve space (x the
// input level from the left, y the output level from the bottom) and shows what `Draw` paints.
#include <array>
#include <cstdint>
#include <vector>

#include "core/raster/geom/bezier.h"
#include "core/raster/geom/vector2.h"

namespace zenk {

class CImage32;

/// One channel: the control points ordered by x (the first and last are the curve's ends), the
/// path through them and the table sampled from it.
class CToneCurveData {
 public:
  using TTable = std::array<double, 256>;

  CToneCurveData() { Reset(); }

  /// The identity: points (0, 0) and (255, 255), a straight path and table entry i = i.
  void Reset();
  void Assign(const CToneCurveData& source) { *this = source; }
  /// Recomputes the path and the table from the points.
  void Rebuild();

  /// The control point nearest to (x, y) in `index`; true when it lies closer than 7.
  bool HitPoint(std::int32_t x, std::int32_t y, std::int32_t& index) const;
  /// The nearest place on the path; true when it lies closer than 7.
  bool HitCurve(std::int32_t x, std::int32_t y, std::int32_t& segment, double& t) const;

  const TTable& GetTable() const { return table_; }
  const std::vector<CVector2d>& GetPoints() const { return points_; }
  /// The points as they are; `Rebuild` makes the table follow.
  std::vector<CVector2d>& Points() { return points_; }
  const CBezierPath& GetPath() const { return path_; }

 private:
  void StraightIdentity();

  std::vector<CVector2d> points_;
  TTable table_{};
  CBezierPath path_;
};

class CToneCurve {
 public:
  static constexpr std::int32_t kChannels = 4;
  static constexpr double kHitDistance = 7.0;

  CToneCurve() { ResetAll(); }

  void ResetAll();
  const CToneCurveData& GetChannel(std::int32_t i) const { return channels_[ChannelIndex(i)]; }
  CToneCurveData& Channel(std::int32_t i) { return channels_[ChannelIndex(i)]; }
  std::int32_t GetActiveChannel() const { return active_; }
  /// Clamped to 0..3.
  void SetActiveChannel(std::int32_t channel) { active_ = ChannelIndex(channel); }
  const CToneCurveData& GetActiveData() const { return channels_[active_]; }

  /// A press in curve space with button 1 (left) or 2 (right): on a point the left button takes hold
  /// of it and the right removes it (never an end); on the curve the left button adds a point there.
  void MouseDown(std::int32_t x, std::int32_t y, std::int32_t button);
  /// Moves the point held; out of the square an inner point is deleted.
  void MouseMove(std::int32_t x, std::int32_t y, std::int32_t button = 1);
  void MouseUp() { pressed_ = dragging_ = false; }
  bool IsPressed() const { return pressed_; }
  bool IsDragging() const { return dragging_; }
  std::int32_t GetDragPoint() const { return dragPoint_; }

  /// Paints grid, the four curves (the active one opaque) and the active channel's points into a
  /// 256 x 256 image.
  void Draw(CImage32& target) const;

 private:
  static std::int32_t ChannelIndex(std::int32_t i) {
    return i < 0 ? 0 : (i >= kChannels ? kChannels - 1 : i);
  }

  std::array<CToneCurveData, kChannels> channels_;
  bool pressed_ = false;
  bool dragging_ = false;
  std::int32_t dragPoint_ = 0;
  std::int32_t active_ = 0;
};

}  // namespace zenk
