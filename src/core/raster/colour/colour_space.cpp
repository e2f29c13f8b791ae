/*
 * Converts packed pixels to hue forms and back, once in floating point and once in integers, and
 * reduces a pixel to a single grey number. The forward conversions mark a grey by saturation 0 and
 * hue -1. The backward ones rebuild three channels and merge them through WithChannels, so the
 * caller's colour is input as well as output and needs its alpha set beforehand.
 */
#include "core/raster/colour/colour_space.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/base/saturate.h"
#include "core/raster/pixel/luma.h"

namespace zenk {
namespace {

constexpr double kInv255 = 1.0 / 255.0;

struct Rgb {
  int r, g, b;
};

Rgb Channels(std::uint32_t c) {
  return {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
}

std::uint32_t WithChannels(std::uint32_t c, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (c & 0xFF000000u) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Wraps instead of clamping, so x has to stay within 0..1: 2.0 becomes 510, whose low byte is 254.
std::uint32_t ChannelByte(double x) {
  return static_cast<std::uint32_t>(SaturateCast<int>(x * 255.0)) & 0xFF;
}

// The hue of the double forms; a tie goes to the earlier of red, green, blue.
double HueOf(double r, double g, double b, double mx, double d) {
  double h;
  // Exact comparison works because mx is a copy of one channel. Both callers handle greys first,
  // so d is not 0.
  if (r == mx) {
    h = (g - b) / d;
  } else if (g == mx) {
    h = (b - r) / d + 2.0;
  } else {
    h = (r - g) / d + 4.0;
  }
  h *= 60.0;
  // Only the red branch can go negative: r 1, g 0 and b 0.5 give -0.5, then -30, and finally 330
  // degrees.
  if (h < 0.0) h += 360.0;
  return h;
}

// The six sectors of the hexcone, shared by both HSV forms; any other sector is black.
template <class T>
void Sector(int k, T v, T p, T q, T t, T& r, T& g, T& b) {
  switch (k) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    case 5:
      r = v, g = p, b = q;
      break;
    default:
      r = g = b = 0;
      break;
  }
}

}  // namespace

int RgbToHsv(std::uint32_t colour, double& h, double& s, double& v) {
  const Rgb c = Channels(colour);
  const double r = c.r * kInv255;
  const double g = c.g * kInv255;
  const double b = c.b * kInv255;
  v = std::max({r, g, b});
  const double d = v - std::min({r, g, b});
  s = v == 0.0 ? 0.0 : d / v;
  h = s == 0.0 ? -1.0 : HueOf(r, g, b, v, d);
  return 1;
}

bool HsvToRgb(double h, double s, double v, std::uint32_t& colour) {
  double r;
  double g;
  double b;
  if (s != 0.0) {
    // Without this fold, 360 would land in sector 6, which Sector paints black. Hue 120 gives k 2
    // and f 0, so full s and v yield pure green.
    if (h == 360.0) h = 0.0;
    const double l = h * (1.0 / 60.0);
    const double fk = std::floor(l);
    const int k = SaturateCast<int>(fk);
    const double f = l - fk;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    Sector(k, v, p, q, t, r, g, b);
  } else {
    if (h != -1.0) return false;
    r = g = b = v;
  }
  colour = WithChannels(colour, ChannelByte(r), ChannelByte(g), ChannelByte(b));
  return true;
}

bool RgbToHsvInt(std::uint32_t colour, int& h, int& s, int& v) {
  const Rgb c = Channels(colour);
  v = std::max({c.r, c.g, c.b});
  const int d = v - std::min({c.r, c.g, c.b});
  s = v == 0 ? 0 : d * 1000 / v;
  // A d of at least 1 makes s at least 1000 / 255 = 3, so s is 0 exactly when d is, and the
  // divisions below are defined.
  if (s == 0) {
    h = -1;
    return true;
  }
  // The hue is first counted in hundredths of a sector, and times 6 that makes tenths of a degree:
  // 0xFF8000 gives 128 * 100 / 255 = 50, so h is 300.
  if (c.r == v) {
    h = (c.g - c.b) * 100 / d;
  } else if (c.g == v) {
    h = (c.b - c.r) * 100 / d + 200;
  } else {
    h = (c.r - c.g) * 100 / d + 400;
  }
  h *= 6;
  if (h < 0) h += 3600;
  return true;
}

int HsvIntToRgb(int h, int s, int v, std::uint32_t& colour) {
  int r;
  int g;
  int b;
  if (s == 0) {
    r = g = b = v;
  } else {
    if (h == 3600) h = 0;
    const int k = h / 600;
    // Thousandths of the sector, cut by integer division: h 300, s 1000 and v 255 give f 500 and t
    // 127, so 0xFF8000 comes back from a round trip as 0xFF7F00.
    const int f = (h / 6 - 100 * k) * 10;
    const int p = v * (1000 - s) / 1000;
    const int q = v * (1000 - s * f / 1000) / 1000;
    const int t = v * (1000 - s * (1000 - f) / 1000) / 1000;
    Sector(k, v, p, q, t, r, g, b);
  }
  colour = WithChannels(colour, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(g),
                        static_cast<std::uint32_t>(b));
  return 1;
}

int RgbToHsl(std::uint32_t colour, double& h, double& l, double& s) {
  const Rgb c = Channels(colour);
  const double r = c.r * kInv255;
  const double g = c.g * kInv255;
  const double b = c.b * kInv255;
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  l = (mx + mn) / 2.0;
  if (mx == mn) {
    s = 0.0;
    h = -1.0;
    return 1;
  }
  const double d = mx - mn;
  s = l <= 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
  h = HueOf(r, g, b, mx, d);
  return 1;
}

// Climbs from m1 to m2 over 60 degrees, holds m2 until 180 and is back at m1 by 240. One turn of
// correction covers the 120 degree shifts HslToRgb applies to hues within 0..360.
double HslHueChannel(double m1, double m2, double hue) {
  if (hue > 360.0) {
    hue -= 360.0;
  } else if (hue < 0.0) {
    hue += 360.0;
  }
  if (hue < 60.0) return m1 + (m2 - m1) * hue / 60.0;
  if (hue < 180.0) return m2;
  if (hue < 240.0) return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
  return m1;
}

bool HslToRgb(double h, double l, double s, std::uint32_t& colour) {
  double r;
  double g;
  double b;
  if (s != 0.0) {
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    r = HslHueChannel(m1, m2, h + 120.0);
    g = HslHueChannel(m1, m2, h);
    b = HslHueChannel(m1, m2, h - 120.0);
  } else {
    if (h != -1.0) return false;
    r = g = b = l;
  }
  colour = WithChannels(colour, ChannelByte(r), ChannelByte(g), ChannelByte(b));
  return true;
}

bool IsBlackRgb(std::uint32_t colour) {
  return (colour & 0x00FFFFFFu) == 0;
}

int ColorLuma(const std::uint32_t* colour) {
  // The dereferenced value selects the by-value overload, so this does not call itself.
  return static_cast<int>(ColorLuma(*colour));
}

int ColorAverage(const std::uint32_t* colour) {
  const Rgb c = Channels(*colour);
  return (c.r + c.g + c.b) / 3;
}

int ColorLightness(const std::uint32_t* colour) {
  const Rgb c = Channels(*colour);
  return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) >> 1;
}

void SwapBytes(void* data, int size) {
  if (size != 2 && size != 4) return;
  auto* bytes = static_cast<std::uint8_t*>(data);
  std::reverse(bytes, bytes + size);
}

void SwapBytes2If(void* data, bool swap) {
  if (swap) SwapBytes(data, 2);
}

void SwapBytes4If(void* data, bool swap) {
  if (swap) SwapBytes(data, 4);
}

}  // namespace zenk
