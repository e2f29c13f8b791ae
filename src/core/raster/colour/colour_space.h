#pragma once
// Conversions and reductions of single pixel values shared by the whole program. A colour is
// 0xAARRGGBB, in memory the bytes B, G, R, A; no conversion here changes a colour's alpha.
// Hues are degrees 0 <= H < 360 (tenths of a degree in the integer forms), or -1 for a grey.
#include <cstdint>

namespace zenk {

int RgbToHsv(std::uint32_t colour, double& h, double& s, double& v);
/// False (colour untouched) when S is 0 and H is not -1.
bool HsvToRgb(double h, double s, double v, std::uint32_t& colour);
bool RgbToHsvInt(std::uint32_t colour, int& h, int& s, int& v);
int HsvIntToRgb(int h, int s, int v, std::uint32_t& colour);
int RgbToHsl(std::uint32_t colour, double& h, double& l, double& s);
/// False (colour untouched) when S is 0 and H is not -1.
bool HslToRgb(double h, double l, double s, std::uint32_t& colour);
double HslHueChannel(double m1, double m2, double hue);

/// True when red, green and blue are all 0, whatever the alpha.
bool IsBlackRgb(std::uint32_t colour);
/// Luminance 0..255 with weights that sum to 65535, so white gives 255.
int ColorLuma(const std::uint32_t* colour);
int ColorAverage(const std::uint32_t* colour);
int ColorLightness(const std::uint32_t* colour);

/// Reverses 2 or 4 bytes in place; other sizes are left alone.
void SwapBytes(void* data, int size);
void SwapBytes2If(void* data, bool swap);
void SwapBytes4If(void* data, bool swap);
constexpr std::uint16_t MakeWord16(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::uint16_t>(high * 256 + low);
}

constexpr int MakeColor(std::uint32_t argb) {
  return static_cast<int>(argb);
}
constexpr int MakeGray(std::uint8_t value) {
  return value;
}
constexpr int MakeBit(std::uint8_t bit) {
  return bit;
}

}  // namespace zenk
