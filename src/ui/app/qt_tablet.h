#pragma once
// The one pen of the program: the newest tablet sample as the toolkit reports it. The document window
// updates it from each tablet event before handing the position to its input dispatcher.
#include "core/edit/input/pen_tablet.h"

class QTabletEvent;

namespace zenk {

class CMainConfig;

class CQtTablet final : public IPenTablet {
 public:
  explicit CQtTablet(const CMainConfig& config) : config_(config) {}

  /// Takes the sample; the eraser end reports an altitude of -1.
  void Update(const QTabletEvent& event);
  /// A real mouse moved: the pen is away.
  void LeaveProximity() { inProximity_ = false; }
  /// Forgets the pen until its next sample (the settings' Initialize).
  void Reopen() {
    open_ = false;
    inProximity_ = false;
  }
  bool IsEraser() const { return eraser_; }

  bool IsOpen() const override { return open_; }
  bool IsInProximity() const override { return inProximity_; }
  double GetPressure() const override { return pressure_; }
  double GetRawPressure() const override { return rawPressure_; }
  double GetAltitude() const override { return eraser_ ? -1.0 : altitude_; }
  double GetAzimuth() const override { return azimuth_; }
  double GetTwist() const override { return twist_; }
  std::int32_t GetMode() const override;
  bool IsHighQuality() const override;

 private:
  const CMainConfig& config_;
  bool open_ = false;
  bool inProximity_ = false;
  bool eraser_ = false;
  double pressure_ = 0;
  double rawPressure_ = 0;
  double altitude_ = 1;
  double azimuth_ = 0;
  double twist_ = 0;
};

}  // namespace zenk
