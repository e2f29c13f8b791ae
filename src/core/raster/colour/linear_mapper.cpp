/*
 * Interpolates between points held in two parallel vectors, searching one and reading the other;
 * input beyond either end gets the end point's result.
 */
#include "core/raster/colour/linear_mapper.h"

namespace zenk {
namespace {

// The highest i with keys[i] <= k, for a k inside [keys.front(), keys.back()).
std::size_t SegmentOf(const std::vector<double>& keys, double k) {
  // Among equal keys the last one wins, so the chosen segment has a width above 0 and the callers
  // can divide by it.
  std::size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1] <= k) ++i;
  return i;
}

}  // namespace

void CLinearMapper::AddPoint(double position, double value) {
  positions.push_back(position);
  values.push_back(value);
}

long double CLinearMapper::Map(double value, int scale) const {
  if (values.empty()) return value;
  if (value >= values.back()) return static_cast<long double>(positions.back()) * scale;
  if (value < values.front()) return static_cast<long double>(positions.front()) * scale;
  const std::size_t i = SegmentOf(values, value);
  // With points (0, 0), (0.5, 10) and (1, 100), value 55 falls in segment 1: 0.5 + 45 / 90 * 0.5 =
  // 0.75.
  const double p =
      positions[i] + (value - values[i]) / (values[i + 1] - values[i]) * (positions[i + 1] - positions[i]);
  return static_cast<long double>(p) * scale;
}

long double CLinearMapper::Unmap(double position, int scale) const {
  if (positions.empty()) return position;
  const double c = position / scale;
  if (c >= positions.back()) return values.back();
  if (c < positions.front()) return values.front();
  const std::size_t i = SegmentOf(positions, c);
  return values[i] + (c - positions[i]) / (positions[i + 1] - positions[i]) * (values[i + 1] - values[i]);
}

}  // namespace zenk
