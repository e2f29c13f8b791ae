#include "platform/tablet.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zenk {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

}  // namespace

bool CTablet::IsPressurePenPresent() {
  for (const QInputDevice* device : QInputDevice::devices()) {
    const auto* pointer = qobject_cast<const QPointingDevice*>(device);
    if (pointer != nullptr && pointer->type() == QInputDevice::DeviceType::Stylus &&
        pointer->capabilities().testFlag(QInputDevice::Capability::Pressure)) {
      return true;
    }
  }
  return false;
}

CTablet::CTablet(QObject* parent) : QObject(parent) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

CTablet::~CTablet() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool CTablet::HandleTabletEvent(const QTabletEvent& event) {
  const QEvent::Type type = event.type();
  if (type != QEvent::TabletPress && type != QEvent::TabletMove && type != QEvent::TabletRelease)
    return false;
  if (!open_) {
    open_ = true;
    if (onFirstStylus_) onFirstStylus_();
  }
  inProximity_ = true;
  position_ = event.position();
  if (!highQuality_) position_ = QPointF(std::round(position_.x()), std::round(position_.y()));
  rawPressure_ = std::clamp(static_cast<double>(event.pressure()), 0.0, 1.0);
  // Only a sample of pressure 0 ends a stroke, and the tip's release may still report some.
  const bool release = type == QEvent::TabletRelease;
  pressure_ = release ? 0.0 : rawPressure_;
  tipDown_ = !release && (type == QEvent::TabletPress || (event.buttons() & Qt::LeftButton) != 0);
  // A pen without an axis reports 0 for it; the eraser end is told by the device, tilt or not.
  const QPointingDevice* device = event.pointingDevice();
  const QInputDevice::Capabilities axes =
      device != nullptr ? device->capabilities() : QInputDevice::Capabilities();
  // Both tilt angles together give the pen's lean (altitude) and the direction it leans to (azimuth).
  hasAltitude_ =
      axes.testFlag(QInputDevice::Capability::XTilt) || axes.testFlag(QInputDevice::Capability::YTilt);
  hasAzimuth_ = hasAltitude_;
  hasTwist_ = axes.testFlag(QInputDevice::Capability::Rotation);
  const double tx = std::tan(std::clamp(static_cast<double>(event.xTilt()), -89.0, 89.0) / kDegrees);
  const double ty = std::tan(std::clamp(static_cast<double>(event.yTilt()), -89.0, 89.0) / kDegrees);
  const double lean = std::atan(std::hypot(tx, ty)) * kDegrees;
  const bool eraser = event.pointerType() == QPointingDevice::PointerType::Eraser;
  altitude_ = eraser ? -1.0 : hasAltitude_ ? std::clamp((90.0 - lean) / 90.0, 0.0, 1.0) : 0.0;
  double direction = std::atan2(tx, -ty);
  if (direction < 0) direction += 2 * std::numbers::pi;
  azimuth_ = hasAzimuth_ ? direction / (2 * std::numbers::pi) : 0.0;
  twist_ = hasTwist_ ? std::fmod(static_cast<double>(event.rotation()) + 360.0, 360.0) / 360.0 : 0.0;
  return true;
}

void CTablet::Reopen(std::int32_t mode, bool highQuality) {
  mode_ = mode;
  highQuality_ = highQuality;
  inProximity_ = false;
}

void CTablet::Lose() {
  const bool wasDown = tipDown_ || pressure_ > 0;
  pressure_ = 0;
  tipDown_ = false;
  inProximity_ = false;
  if (wasDown && onPenLost_) onPenLost_();
}

bool CTablet::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::TabletEnterProximity:
      inProximity_ = true;
      break;
    case QEvent::TabletLeaveProximity:
    case QEvent::ApplicationDeactivate:
      Lose();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
      // A mouse that is really a mouse means the pen is gone, whether or not its leave arrived.
      // (Mouse events made from the pen's samples carry the pen as their device.)
      if (const QPointingDevice* device = static_cast<QMouseEvent*>(event)->pointingDevice();
          device != nullptr && device->type() == QInputDevice::DeviceType::Mouse && inProximity_ &&
          !tipDown_) {
        inProximity_ = false;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zenk
