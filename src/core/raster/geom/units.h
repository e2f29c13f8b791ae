#pragma once
// Unit conversions and the small numeric helpers of pixel code. Every double-to-int conversion here
// truncates toward zero (saturating) unless `RoundHalfAway` is named.
#include <cstdint>

namespace zenk {

double InchToPixels(double value, int dpi);
double CmToPixels(double value, int dpi);
int CmToPixelsInt(double value, int dpi);
double PixelsToCm(double pixels, int dpi);
int PpmToDpi(int pixelsPerMetre);
int DpiToPpm(int dpi);
double DegToRad(double degrees);
double RadToDeg(double radians);

/// The nearest whole number, halves away from zero.
double RoundHalfAway(double value);
/// The whole pixels of a page side given in pixels (from centimetres or inches at a resolution): the
/// nearest, halves away from zero, saturating. Every paper size becomes pixels this one way, so A4 at
/// 600 dpi (21.0 x 29.7 cm, 4960.63 x 7015.75) is 4961 x 7016 wherever it is made.
std::int32_t PaperPixels(double pixels);
/// In place: a value below lo becomes lo, then one above hi becomes hi (so hi wins when lo > hi).
void ClampDouble(double& value, double lo, double hi);
/// `value` reduced into [0, n) for any sign.
int WrapIndex(int value, int n);
/// True when at most one of the bits 0..30 is set (0 counts as true).
bool IsPowerOfTwo(std::int32_t value);
/// Row size of a 1-bit bitmap padded to 4 bytes, and the pad bits of its last 32-bit word.
void GetDibRowBytes1(int width, int& rowBytes, int& padBits);
double SafeSqrt(double value);
double Hypot(double x, double y);
/// atan2 with the axes handled explicitly (0 for the origin).
double VectorAngle(double y, double x);

/// Fixed colours of the custom-drawn lists and widgets of the tool panels (0xAARRGGBB): the tint of a
/// chosen row, the pale end of a filled track and the strong accent of a marker or edge.
constexpr std::uint32_t GetUiSkyBlue() {
  return 0xff80c4f7u;
}
constexpr std::uint32_t GetUiPaleBlue() {
  return 0xffc8e3f3u;
}
constexpr std::uint32_t GetUiStrongBlue() {
  return 0xff3399ffu;
}

}  // namespace zenk
