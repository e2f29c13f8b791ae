#pragma once
// What the input dispatcher asks of the pen tablet: the values of the newest pen sample. The window
// layer's tablet fills them from the toolkit's tablet events, each sample with its own sub-pixel
// position, and then hands the position to `CMangaEvent::FilterPenMessage`.
#include <cstdint>

namespace zenk {

class IPenTablet {
 public:
  virtual ~IPenTablet() = default;

  /// A tablet has been seen and its samples are read.
  virtual bool IsOpen() const = 0;
  /// The pen is near the tablet: set by any tablet sample, cleared when it leaves and by a real mouse.
  virtual bool IsInProximity() const = 0;
  /// 0..1; 0 on the sample that lifts the tip, which is what ends a pen stroke.
  virtual double GetPressure() const = 0;
  /// The pressure as the device reported it, before the lift was forced to 0.
  virtual double GetRawPressure() const = 0;
  /// -1 for the eraser end of the pen, else 0..1.
  virtual double GetAltitude() const = 0;
  virtual double GetAzimuth() const = 0;
  virtual double GetTwist() const = 0;
  /// The setting "TabletMode": 0 the system's mapping, 1 the whole primary screen.
  virtual std::int32_t GetMode() const = 0;
  /// The setting "TabletHQ": sub-pixel positions; off rounds them to whole pixels.
  virtual bool IsHighQuality() const = 0;
};

}  // namespace zenk
