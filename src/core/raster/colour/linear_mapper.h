#pragma once
// A piecewise-linear scale between slider positions (0..1) and values: `Map` places a knob for a value,
// `Unmap` turns a knob position back into a value. Points are added in ascending order of both.
#include <vector>

namespace zenk {

class CLinearMapper {
 public:
  void AddPoint(double position, double value);
  /// The position of `value`, times `scale`; without points the value itself.
  long double Map(double value, int scale) const;
  /// The value at `position` / `scale`; without points the position itself.
  long double Unmap(double position, int scale) const;

 private:
  std::vector<double> positions;
  std::vector<double> values;
};

}  // namespace zenk
