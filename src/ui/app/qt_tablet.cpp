#include "ui/app/qt_tablet.h"

#include <QTabletEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/app/main_config.h"

namespace zenk {

void CQtTablet::Update(const QTabletEvent& event) {
  open_ = true;
  inProximity_ = event.type() != QEvent::TabletLeaveProximity;
  eraser_ = event.pointerType() == QPointingDevice::PointerType::Eraser;
  rawPressure_ = std::clamp(event.pressure(), 0.0, 1.0);
  // The sample that lifts the tip ends the stroke, whatever pressure the device still reports.
  pressure_ = event.type() == QEvent::TabletRelease ? 0.0 : rawPressure_;
  // Tilt in degrees from the vertical, as altitude 0..1 (1 upright) and azimuth in radians.
  const double tiltX = event.xTilt() * std::numbers::pi / 180.0;
  const double tiltY = event.yTilt() * std::numbers::pi / 180.0;
  const double tilt = std::min(std::hypot(tiltX, tiltY), std::numbers::pi / 2);
  altitude_ = 1.0 - tilt / (std::numbers::pi / 2);
  azimuth_ = std::atan2(tiltY, tiltX);
  twist_ = event.rotation() * std::numbers::pi / 180.0;
}

std::int32_t CQtTablet::GetMode() const { return config_.tabletMode; }

bool CQtTablet::IsHighQuality() const { return config_.tabletHQ; }

}  // namespace zenk
