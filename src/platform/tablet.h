#pragma once
// The pen tablet: the newest pen sample, filled from the toolkit's tablet events. Each event brings its
// own sub-pixel position in the receiving widget's pixels; there is no packet queue to read. The tip's
// release is the sample of pressure 0 that ends a pen stroke, and leaving the tablet, a real mouse
// event or the program losing the focus take the pen out of proximity so that the mouse can paint.
//
// Tilt comes as two angles; only the eraser end (altitude -1) is read by the painting, the rest is kept.
// A pen whose device has no tilt or no rotation axis reports 0 for altitude and azimuth, or for twist.
#include <QObject>
#include <QPointF>

#include <cstdint>
#include <functional>

#include "core/edit/input/pen_tablet.h"

class QTabletEvent;

namespace zenk {

class CTablet final : public QObject, public IPenTablet {
 public:
  /// The desktop knows a pen that reports pressure (it may not have been used yet).
  static bool IsPressurePenPresent();

  /// Follows proximity and focus through an application-wide filter while it lives.
  explicit CTablet(QObject* parent = nullptr);
  ~CTablet() override;

  /// Takes one tablet event of a widget; false for events that are not pen samples.
  bool HandleTabletEvent(const QTabletEvent& event);
  /// Stores the settings "TabletMode" and "TabletHQ" and takes the pen out of proximity.
  void Reopen(std::int32_t mode, bool highQuality);
  /// The pen is gone (left the tablet, the program lost the focus): pressure 0, out of proximity.
  void Lose();
  /// Called once, at the first pen sample, so that the pressure options can be enabled then.
  void SetOnFirstStylus(std::function<void()> callback) { onFirstStylus_ = std::move(callback); }
  /// Called when the pen is lost while its tip was down, so that the stroke can be ended.
  void SetOnPenLost(std::function<void()> callback) { onPenLost_ = std::move(callback); }

  bool IsOpen() const override { return open_; }
  bool IsInProximity() const override { return inProximity_; }
  double GetPressure() const override { return pressure_; }
  double GetRawPressure() const override { return rawPressure_; }
  double GetAltitude() const override { return altitude_; }
  double GetAzimuth() const override { return azimuth_; }
  double GetTwist() const override { return twist_; }
  std::int32_t GetMode() const override { return mode_; }
  bool IsHighQuality() const override { return highQuality_; }
  /// The last sample's position in the pixels of the widget that received it.
  QPointF GetPosition() const { return position_; }
  bool IsTipDown() const { return tipDown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool open_ = false;
  bool inProximity_ = false;
  bool highQuality_ = true;
  bool tipDown_ = false;
  // The axes the pen's device reports, as of its last sample; an axis it lacks reads 0.
  bool hasAzimuth_ = false;
  bool hasAltitude_ = false;
  bool hasTwist_ = false;
  std::int32_t mode_ = 0;
  double pressure_ = 0;
  double rawPressure_ = 0;
  double altitude_ = 0;
  double azimuth_ = 0;
  double twist_ = 0;
  QPointF position_;
  std::function<void()> onFirstStylus_;
  std::function<void()> onPenLost_;
};

}  // namespace zenk
