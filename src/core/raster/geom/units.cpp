/*
 * Converts between physical lengths, pixels, resolutions and angles, and supplies small rounding,
 * wrapping and square-root helpers. The functions share no state; those that yield whole pixels or
 * resolutions end in a saturating cast, after RoundHalfAway where the nearest value is wanted.
 */
#include "core/raster/geom/units.h"

#include <cmath>

#include "core/base/saturate.h"

namespace zenk {
namespace {

constexpr double kInchPerCm = 0.39370078740157477;
constexpr double kPi = 3.141592653589793;

}  // namespace

double InchToPixels(double value, int dpi) {
  return value * dpi;
}
double CmToPixels(double value, int dpi) {
  return value * dpi * kInchPerCm;
}
int CmToPixelsInt(double value, int dpi) {
  return SaturateCast(CmToPixels(value, dpi));
}
double PixelsToCm(double pixels, int dpi) {
  return dpi == 0 ? 0.0 : pixels * 2.54 / dpi;
}
int PpmToDpi(int pixelsPerMetre) {
  // 3780 pixels per metre is 96.012 dpi and gives 96; DpiToPpm turns 96 into 3779.53 and so back
  // into 3780.
  return SaturateCast(RoundHalfAway(pixelsPerMetre * 2.54 * 0.01));
}
int DpiToPpm(int dpi) {
  return SaturateCast(RoundHalfAway(dpi * 100 * kInchPerCm));
}
double DegToRad(double degrees) {
  return degrees * (1.0 / 360.0) * 2.0 * kPi;
}
double RadToDeg(double radians) {
  return radians * 0.15915494309189535 * 360.0;
}

double RoundHalfAway(double value) {
  // The part cut off decides the rounding: -2.5 is cut to -2, differs by 0.5 and becomes -3.
  const double t = SaturateCast(value);
  if (value >= 0.0) return value - t >= 0.5 ? t + 1.0 : t;
  return t - value >= 0.5 ? t - 1.0 : t;
}

std::int32_t PaperPixels(double pixels) {
  return SaturateCast(RoundHalfAway(pixels));
}

void ClampDouble(double& value, double lo, double hi) {
  if (value < lo) value = lo;
  if (value > hi) value = hi;
}

int WrapIndex(int value, int n) {
  if (n <= 0) return 0;
  if (value >= 0) return value % n;
  // Widening first lets the lowest int be negated without overflow. With n = 5, -1 gives 4, while
  // -5 gives 5, which the next line turns into 0.
  const int r = n - static_cast<int>((-static_cast<std::int64_t>(value)) % n);
  return r == n ? 0 : r;
}

bool IsPowerOfTwo(std::int32_t value) {
  const std::uint32_t bits = static_cast<std::uint32_t>(value) & 0x7FFFFFFFu;
  return (bits & (bits - 1)) == 0;
}

void GetDibRowBytes1(int width, int& rowBytes, int& padBits) {
  // Width 33 leaves 1 bit in the last word: 31 pad bits, and 5 bytes rounded up to 8.
  const int rem = width % 32;
  padBits = rem != 0 ? 32 - rem : 0;
  const int bytes = (width + 7) / 8;
  rowBytes = (bytes + 3) / 4 * 4;
}

double SafeSqrt(double value) {
  return value <= 0.0 ? 0.0 : std::sqrt(value);
}
double Hypot(double x, double y) {
  return SafeSqrt(x * x + y * y);
}

double VectorAngle(double y, double x) {
  if (x == 0.0 && y == 0.0) return 0.0;
  if (x == 0.0) return y > 0.0 ? 1.5707963267948966 : -1.5707963267948966;
  return std::atan2(y, x);
}

}  // namespace zenk
