/*
 * Draws a colour picker made of a saturation/value square with a hue bar or a hue ring, and turns
 * mouse positions and given colours into marker places. SetSize builds the images that depend on
 * size alone, Redraw rebuilds the square when the hue changes and stamps the marker on a copy, and
 * Draw composes those copies into the view. Mouse moves and SetColor both change the active slot
 * and then call Redraw, so Draw has only finished images to place. GetColor reads the unmarked
 * square, which keeps the marker's own black and white out of the result.
 */
#include "ui/panels/widgets/color_palette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/base/int_div.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/colour/colour_space.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

constexpr std::int32_t kBarWidth = 20;
constexpr std::int32_t kBarGap = 4;
constexpr std::uint32_t kOpaque = 0xff000000u;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr double kInnerSquareRatio = 0.6993006993006994;  // the square inside the ring, 1 / 1.43

// The alpha is set again after the conversion, so the result is opaque whatever HsvToRgb leaves in
// the top byte.
std::uint32_t HueColor(double hue) {
  std::uint32_t colour = kOpaque;
  HsvToRgb(hue, 1.0, 1.0, colour);
  return colour | kOpaque;
}

std::int32_t Trunc(double value) {
  return static_cast<std::int32_t>(std::trunc(value));
}

/// An anti-aliased disc of `value` into the mask: inner pixels are set, edge pixels blended by how
/// many of 5 x 5 samples fall inside.
void DrawDisc8(CImage8& mask, double cx, double cy, double radius, std::uint8_t value) {
  // Written as a negation so that NaN is refused too. LayoutWheel relies on the refusal of
  // negative radii: at size 30 the inner radius is 15 - 18 = -3 and no hole is cut.
  if (!(radius > 0.0 && radius <= 2000.0)) return;
  const std::int32_t left = Trunc(cx - radius);
  const std::int32_t top = Trunc(cy - radius);
  const std::int32_t side = Trunc(2.0 * radius + 2.0);
  // Corner tests run in 1/32 pixel units. At radius 2000 this is 64000, whose square of about
  // 4.1e9 needs the 64-bit type.
  const std::int64_t r32 = Trunc(radius * 32.0);
  const std::int64_t cx32 = Trunc(cx * 32.0);
  const std::int64_t cy32 = Trunc(cy * 32.0);
  const std::int64_t cx5 = Trunc(cx * 5.0);
  const std::int64_t cy5 = Trunc(cy * 5.0);
  const std::int64_t r5 = Trunc(radius * 5.0);
  // A very small disc can lie within one pixel and reach none of its corners, so the corner
  // shortcut is not used for it.
  const bool sampleAll = radius <= 3.0;
  const std::int32_t x0 = std::max(left, 0);
  const std::int32_t y0 = std::max(top, 0);
  const std::int32_t x1 = std::min(left + side, mask.GetWidth());
  const std::int32_t y1 = std::min(top + side, mask.GetHeight());
  for (std::int32_t py = y0; py < y1; ++py) {
    for (std::int32_t px = x0; px < x1; ++px) {
      int inside = 0;
      for (const auto& [cornerX, cornerY] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const std::int64_t dx = (px + cornerX) * 32 - cx32;
        const std::int64_t dy = (py + cornerY) * 32 - cy32;
        if (dx * dx + dy * dy < r32 * r32) ++inside;
      }
      std::uint8_t& pixel = *mask.PixelAt(px, py);
      if (!sampleAll && inside == 4) {
        // The value is stored, not added, so a disc of 0 erases what an earlier disc drew.
        pixel = value;
        continue;
      }
      if (!sampleAll && inside == 0) continue;
      int count = 0;
      for (std::int64_t sy = 0; sy < 5; ++sy) {
        for (std::int64_t sx = 0; sx < 5; ++sx) {
          const std::int64_t dx = sx + 5 * px - cx5;
          const std::int64_t dy = sy + 5 * py - cy5;
          if (dx * dx + dy * dy < r5 * r5) ++count;
        }
      }
      // The sample count becomes an opacity: all 25 give 255, 13 give 13 * 255 / 25 = 132.
      BlendNormal8(pixel, value, static_cast<std::uint32_t>(count * 255 / 25));
    }
  }
}

// A black frame around a white one keeps the marker visible on dark and light colours alike.
void DrawPickerMarker(CImage32& image, std::int32_t x, std::int32_t y) {
  DrawRectFrame32(image, x - 4, y - 4, 8, 8, 0xff000000u, 255);
  DrawRectFrame32(image, x - 3, y - 3, 6, 6, kWhite, 255);
}

// Alpha is ignored. The largest sum is 3 * 255 * 255 = 195075, well within range.
unsigned DistanceSq(std::uint32_t a, std::uint32_t b) {
  const auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xffu); };
  unsigned sum = 0;
  for (const int shift : {16, 8, 0}) {
    const int d = channel(a, shift) - channel(b, shift);
    sum += static_cast<unsigned>(d * d);
  }
  return sum;
}

}  // namespace

// Shades the two outer columns down to black first, then fills each row by blending between its
// two ends.
void BuildSvGradient(std::uint32_t hue, CImage32& image) {
  const std::int32_t w = image.GetWidth();
  const std::int32_t h = image.GetHeight();
  image.Fill(kWhite);
  // The top row gets 0 and the bottom row 255; with h = 101, row 50 gets 127. Both callers start
  // at row 1, so a height of one never divides by zero.
  const auto shade = [h](std::int32_t y) {
    return static_cast<std::uint8_t>(Trunc(static_cast<double>(y) / (h - 1) * 255.0));
  };
  for (std::int32_t y = 1; y < h; ++y) PlotNormal32(image, 0, y, 0xff000000u, shade(y));
  for (std::int32_t y = 0; y < h; ++y) {
    image.SetPixel(w - 1, y, hue);
    if (y >= 1) PlotNormal32(image, w - 1, y, 0xff000000u, shade(y));
  }
  for (std::int32_t x = 0; x < w; ++x) image.SetPixel(x, h - 1, 0xff000000u);
  // With a height of one the black bottom row is also the top row, so the corner has to be made
  // white again.
  image.SetPixel(0, 0, kWhite);
  for (std::int32_t y = 0; y < h; ++y) {
    std::uint32_t* row = image.PixelAt(0, y);
    const std::uint32_t left = row[0];
    const std::uint32_t right = row[w - 1];
    for (std::int32_t x = 1; x <= w - 2; ++x) {
      std::uint32_t colour = left;
      // The weight stays below 255: at w = 100 the last inner column, 98, gets 249. Only the outer
      // column holds the full right-hand colour.
      BlendNormal32(colour, right, static_cast<std::uint32_t>(x * 255 / w));
      row[x] = colour;
    }
  }
}

std::uint32_t WheelColor(double dx, double dy) {
  double angle = VectorAngle(dy, dx);
  // Negative angles move up by a full turn, so -pi/2 becomes 3pi/2, or 270 degrees.
  if (angle < 0.0) angle += 2.0 * std::numbers::pi;
  return HueColor(angle * 360.0 * (1.0 / (2.0 * std::numbers::pi)));
}

void CColorPalette::SetType(std::int32_t type) {
  type_ = std::clamp(type, 0, 1);
}

// Ends any drag but leaves colorPlaced_ as it is, so once a colour has been placed a later SetSize
// still keeps the markers.
void CColorPalette::Reset() {
  gradientDragging_ = hueDragging_ = false;
  ResetMarkers();
}

void CColorPalette::ResetMarkers() {
  // The bottom row of the square is black and its top left corner white, which gives the two slots
  // their colours. The max covers a square that has no size yet.
  slots_[0] = {0, 0, std::max(0, gradient_.GetHeight() - 1), 0.0};
  slots_[1] = {0, 0, 0, 0.0};
  activeSlot_ = 0;
  Redraw(true);
}

void CColorPalette::ToggleSlot() {
  activeSlot_ = 1 - activeSlot_;
  // The other slot has its own hue, so the square may have to be rebuilt.
  Redraw(true);
}

void CColorPalette::SetSize(std::int32_t w, std::int32_t h) {
  if (w < 1 || h < 1) return;
  view_.Resize(w, h);
  const std::int32_t gw = w - kBarWidth - kBarGap;
  // At a width of 24 or less the view has its new size but the layout and markers stay as they
  // were, for the wheel as well.
  if (gw < 1) return;
  if (type_ == 0) {
    LayoutSquare(w, h, gw);
  } else {
    LayoutWheel(w, h);
  }
  // Until a colour is placed, each new size starts from the default markers, because slot 0 sits
  // on the bottom row and that row moves with the height.
  if (!colorPlaced_) {
    ResetMarkers();
  } else {
    Redraw(true);
  }
}

void CColorPalette::LayoutSquare(std::int32_t w, std::int32_t h, std::int32_t gw) {
  gradientRect_.Set(0, 0, gw, h);
  hueBarRect_.Set(w - kBarWidth, 0, kBarWidth, h);
  gradient_.Resize(gw, h);
  // Forgetting the hue makes the next Redraw build the square at its new size, even when the hue
  // is the same.
  gradientHue_.reset();
  gradientMarked_.Resize(gw, h);
  hueBar_.Resize(kBarWidth, h);
  hueBarMarked_.Resize(kBarWidth, h);
  for (std::int32_t i = 0; i < h; ++i) {
    // Hue falls from 360 at the top to just above 0: in a bar of 150 rows the last one has 2.4
    // degrees.
    hueBar_.FillRect(0, i, kBarWidth, 1, HueColor(360.0 - static_cast<double>(i) / h * 360.0));
  }
  // Both slots are clamped, the inactive one too, since ToggleSlot takes over its positions
  // without checking them.
  for (TSlot& slot : slots_) {
    slot.hueRow = std::clamp(slot.hueRow, 0, h - 1);
    slot.markerX = std::clamp(slot.markerX, 0, gw - 1);
    slot.markerY = std::clamp(slot.markerY, 0, h - 1);
  }
}

// A tenth of the wheel's size but at least 18: size 300 gives 30. It reads the mask's width, so
// LayoutWheel has to resize the mask before calling it.
std::int32_t CColorPalette::RingWidth() const {
  return std::max(18, ringMask_.GetWidth() / 10);
}

void CColorPalette::LayoutWheel(std::int32_t w, std::int32_t h) {
  const std::int32_t size = std::min(w, h);
  ringMask_.Resize(size, size);
  ringMask_.Clear();
  const std::int32_t r = size / 2;
  const std::int32_t ring = RingWidth();
  DrawDisc8(ringMask_, r, r, r, 255);
  // Cutting a smaller disc of 0 out of the full one leaves a ring with smooth edges on both sides.
  DrawDisc8(ringMask_, r, r, r - ring, 0);
  // Size 300 gives a radius of 150 and a ring of 30, so the side is 120 * 0.6993 * 2, cut to 167.
  // Half its diagonal is about 118, just inside the ring's inner radius of 120.
  const std::int32_t s = std::max(1, Trunc((r - ring) * kInnerSquareRatio * 2.0));
  gradient_.Resize(s, s);
  gradientHue_.reset();
  gradientMarked_.Resize(s, s);
  wheel_.Resize(size, size);
  wheel_.Clear();
  const std::int32_t cx = CentreX();
  const std::int32_t cy = CentreY();
  for (std::int32_t y = 0; y < size; ++y) {
    for (std::int32_t x = 0; x < size; ++x) {
      const std::uint8_t m = *ringMask_.PixelAt(x, y);
      if (m == 0) continue;
      // The mask's coverage becomes the alpha, so that Draw can blend the ring's edges into any
      // background.
      wheel_.SetPixel(x, y, (WheelColor(x - cx, y - cy) & 0x00ffffffu) | (std::uint32_t{m} << 24));
    }
  }
  // The wheel is square, so cx serves for both axes. Draw places the square at the same corner,
  // which keeps presses in line with the pixels shown.
  gradientRect_.Set(cx - s / 2, cx - s / 2, s, s);
  // A marker left outside a smaller square would read black: it moves to the square's edge.
  for (TSlot& slot : slots_) {
    slot.markerX = std::clamp(slot.markerX, 0, s - 1);
    slot.markerY = std::clamp(slot.markerY, 0, s - 1);
  }
}

// The offset is cut to whole pixels at the wheel's outer radius, so close angles can share one hue
// and spare Redraw a rebuild.
std::uint32_t CColorPalette::PureHueOfAngle(double angle) const {
  const std::int32_t cx = CentreX();
  return WheelColor(Trunc(cx * std::cos(angle)), Trunc(cx * std::sin(angle)));
}

// Pass false when only the marker moved; the square is then kept unless the hue is being dragged.
void CColorPalette::Redraw(bool full) {
  const TSlot& slot = slots_[activeSlot_];
  if (full || hueDragging_) {
    // The same hue at the same size gives the same square: it is built again only for a change.
    const std::uint32_t hue = type_ == 0 ? hueBar_.GetPixel(0, slot.hueRow) : PureHueOfAngle(slot.angle);
    if (gradientHue_ != hue) {
      BuildSvGradient(hue, gradient_);
      gradientHue_ = hue;
    }
  }
  // Starting from the unmarked square removes the previous marker.
  gradientMarked_ = gradient_;
  DrawPickerMarker(gradientMarked_, slot.markerX, slot.markerY);
  if (type_ == 0) {
    hueBarMarked_ = hueBar_;
    DrawPickerMarker(hueBarMarked_, 2, slot.hueRow);
  }
}

void CColorPalette::Draw(std::uint32_t background) {
  view_.Fill(background);
  if (type_ == 0) {
    view_.CopyImage(gradientRect_.x, gradientRect_.y, gradientMarked_);
    view_.CopyImage(hueBarRect_.x, hueBarRect_.y, hueBarMarked_);
    return;
  }
  TBltOp32 normal;
  normal.op = OpCode(BlendOp::Normal);
  view_.BltImage(normal, 0, 0, wheel_);
  const std::int32_t cx = CentreX();
  const std::int32_t cy = CentreY();
  view_.CopyImage(cx - gradientMarked_.GetWidth() / 2, cy - gradientMarked_.GetHeight() / 2, gradientMarked_);
  // The hue marker runs along the middle of the ring: at size 300 that is 150 - 15 = 135 from the
  // centre.
  const double m = cx - IntDiv(RingWidth(), 2);
  const double angle = slots_[activeSlot_].angle;
  DrawPickerMarker(view_, cx + Trunc(m * std::cos(angle)), cx + Trunc(m * std::sin(angle)));
}

std::uint32_t CColorPalette::GetColor() const {
  const TSlot& slot = slots_[activeSlot_];
  const std::uint32_t* pixel = gradient_.PixelAt(slot.markerX, slot.markerY);
  // A marker outside a gradient that shrank reads black.
  return pixel ? *pixel | kOpaque : kOpaque;
}

// Builds a whole square in a scratch image and tries every pixel, leaving the shown square and its
// remembered hue alone. On a tie the first pixel in row order stays; with an empty square x and y
// are not written.
std::uint32_t CColorPalette::FindInGradient(std::uint32_t hue, std::uint32_t color, std::int32_t& x,
                                            std::int32_t& y) {
  CImage32 scratch(gradient_.GetWidth(), gradient_.GetHeight());
  BuildSvGradient(hue, scratch);
  unsigned best = std::numeric_limits<unsigned>::max();
  for (std::int32_t row = 0; row < scratch.GetHeight(); ++row) {
    const std::uint32_t* pixels = scratch.PixelAt(0, row);
    for (std::int32_t column = 0; column < scratch.GetWidth(); ++column) {
      const unsigned distance = DistanceSq(pixels[column], color);
      if (distance < best) {
        best = distance;
        x = column;
        y = row;
      }
    }
  }
  return best;
}

void CColorPalette::SetColor(std::uint32_t color) {
  colorPlaced_ = true;
  double h = 0.0;
  double s = 0.0;
  double v = 0.0;
  RgbToHsv(color, h, s, v);
  TSlot& slot = slots_[activeSlot_];
  if (type_ == 0) {
    const std::int32_t barHeight = hueBar_.GetHeight();
    // Reverses the bar's hue formula to get a first guess. Hue 121 in 150 rows starts at row 99
    // (122.4 degrees) although row 100 (120 degrees) is nearer, so two rows on each side are tried
    // as well.
    const std::int32_t start = (barHeight - 1) - Trunc(h * (1.0 / 360.0) * barHeight);
    unsigned best = std::numeric_limits<unsigned>::max();
    for (std::int32_t d = -2; d <= 2; ++d) {
      std::int32_t row = start + d;
      // Hue is circular, so a row past one end of the bar continues at the other.
      if (row < 0) row += barHeight;
      if (row >= barHeight) row -= barHeight;
      std::int32_t x = 0;
      std::int32_t y = 0;
      const unsigned distance = FindInGradient(hueBar_.GetPixel(0, row), color, x, y);
      if (distance < best) {
        best = distance;
        slot.hueRow = row;
        slot.markerX = x;
        slot.markerY = y;
      }
    }
  } else {
    slot.angle = h < 0.0 ? 0.0 : h * (1.0 / 360.0) * 2.0 * std::numbers::pi;
    FindInGradient(PureHueOfAngle(slot.angle), color, slot.markerX, slot.markerY);
  }
  Redraw(true);
}

void CColorPalette::MouseDown(std::int32_t x, std::int32_t y) {
  colorPlaced_ = true;
  if (gradientRect_.Contains(x, y)) {
    gradientDragging_ = true;
  } else if (type_ == 0 && hueBarRect_.Contains(x, y)) {
    hueDragging_ = true;
  } else if (type_ == 1) {
    const std::int32_t cx = CentreX();
    const double d = Hypot(x - cx, y - CentreY());
    // Size 300 accepts distances between 121 and 151 from the centre.
    if (cx - RingWidth() + 1 < d && d < cx + 1) hueDragging_ = true;
  }
  // Applies the press at once, so a click without a drag also picks. When the press hit neither
  // part, no drag flag is set and nothing moves.
  MouseMove(x, y);
}

void CColorPalette::MouseMove(std::int32_t x, std::int32_t y) {
  TSlot& slot = slots_[activeSlot_];
  // A drag that leaves the square sticks to its edge. The inner max keeps the clamp's bounds in
  // order for an empty rectangle.
  const std::int32_t gx = std::clamp(x - gradientRect_.x, 0, std::max(0, gradientRect_.w - 1));
  const std::int32_t gy = std::clamp(y - gradientRect_.y, 0, std::max(0, gradientRect_.h - 1));
  if (type_ == 0) {
    if (gradientDragging_) {
      slot.markerX = gx;
      slot.markerY = gy;
      Redraw(false);
    } else if (hueDragging_) {
      // The bar and the square share their top and height in this type, so gy is a valid bar row.
      slot.hueRow = gy;
      Redraw(true);
    }
    return;
  }
  if (hueDragging_) {
    // Gives -pi to pi while SetColor stores 0 to 2pi; both work, as the angle is only used through
    // sine and cosine.
    slot.angle = std::atan2(y - CentreY(), x - CentreX());
    Redraw(true);
  }
  if (gradientDragging_) {
    slot.markerX = gx;
    slot.markerY = gy;
    Redraw(false);
  }
}

}  // namespace zenk
