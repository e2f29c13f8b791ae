/*
 * Paints the brush controls into one surface and writes pointer input straight into the brush of
 * the tool's stroke. Setup lends the images and the control, Resize sizes the surface, and Draw
 * repaints it from the brush's current values. A press goes to the three bars and the parameter
 * rows, moves change whatever is being dragged, and the release ends the drag. Painting and hit
 * testing share ControlOf and ShownParameterCount, so a row's look and its response follow the
 * same choice. The brush is fetched again in each call and may be null.
 */
#include "ui/brushui/brush_control_view.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/base/int_div.h"
#include "core/base/saturate.h"
#include "core/base/text_convert.h"
#include "core/engine/tool/manga_control.h"
#include "core/lang/ui_language.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/dab/dab.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "ui/panels/views/list_text.h"

namespace zenk {
namespace {

constexpr std::uint32_t kBackground = 0xff808080u;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kDiscColor = 0xff808080u;
constexpr std::uint32_t kChangedMark = 0xff404040u;
constexpr std::uint32_t kHover = 0xffff0000u;
constexpr std::uint32_t kCaptionGround = 0xfff0f0f0u;
constexpr std::uint32_t kCaptionDimmed = 0xffb0b0b0u;
constexpr std::uint32_t kFillLight = 0xffc8e3f3u;
constexpr std::uint32_t kFillDeep = 0xff80c4f7u;
constexpr std::uint32_t kSliderMark = 0xff3399ffu;
constexpr std::uint32_t kSliderFrame = 0xff606060u;

constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kBarWidth = 120;
constexpr std::int32_t kBarHeight = 15;
// Indexed in the order size, minimum width, opacity; Setup places the bars by it and Draw the
// icons, so icons_ must keep the same order.
constexpr std::int32_t kBarTops[] = {4, 24, 44};
constexpr std::int32_t kIconX = 66;
constexpr std::int32_t kCaptionWidth = 80;
constexpr std::int32_t kCaptionHeight = 14;
constexpr std::int32_t kSliderWidth = 100;
constexpr std::int32_t kStepPitch = 10;
constexpr std::int32_t kValueX = 187;

// The size bar's value curve: the visible bar covers 0 to 100, dragging past its end up to twice its
// width reaches 2000.
constexpr double kSizeCurve[][2] = {{0, 0}, {0.5, 25}, {0.75, 50}, {1.0, 100}, {1.5, 500}, {2.0, 2000}};

// The names a parameterised brush type gives its parameters, in English and Chinese; Japanese keeps
// the names the type itself sets.
struct TParamCaption {
  const char16_t* english;
  const char16_t* chinese;
};
constexpr TParamCaption kSpacing{u"Brush Spacing", u"绘图间隔"};
constexpr TParamCaption kRotateAlong{u"Rotate Along", u"向前旋转"};
constexpr TParamCaption kRotateAngle{u"Rotate Angle", u"旋转角度"};
constexpr TParamCaption kRotateRandom{u"Rotate Random", u"随机旋转"};
constexpr TParamCaption kForeColor{u"Fore Color", u"应用前景色"};
constexpr TParamCaption kColorJitter{u"Color Jitter", u"色彩抖动"};
constexpr TParamCaption kHueJitter{u"Hue Jitter", u"色相抖动"};
constexpr TParamCaption kMixing{u"Mixing Colors", u"混合难易度"};
constexpr TParamCaption kLoad{u"Load Color", u"补色"};
constexpr TParamCaption kStrength{u"Strength", u"散布强度"};
constexpr TParamCaption kParticleSize{u"Particle Size", u"粒子尺寸"};
constexpr TParamCaption kParticleRand{u"Particle Rand", u"粒子随机"};

// The order within each table is the slot order of that type's parameters: a caption is written to
// the slot with the same index, so a row added or moved here renames other parameters.
constexpr TParamCaption kWcCaptions[] = {kMixing, kLoad};
constexpr TParamCaption kBitmapCaptions[] = {kSpacing,   kRotateAlong, kRotateAngle, kRotateRandom,
                                             kForeColor, kColorJitter, kHueJitter};
constexpr TParamCaption kScatterCaptions[] = {kStrength,    kParticleSize, kParticleRand,
                                              kRotateAlong, kRotateAngle,  kRotateRandom,
                                              kForeColor,   kColorJitter,  kHueJitter};
constexpr TParamCaption kScatterWcCaptions[] = {kStrength,    kParticleSize, kParticleRand, kRotateAlong,
                                                kRotateAngle, kRotateRandom, kMixing,       kLoad};
constexpr TParamCaption kBitmapWcCaptions[] = {kSpacing,      kRotateAlong, kRotateAngle,
                                               kRotateRandom, kMixing,      kLoad};
constexpr TParamCaption kEdgeCaptions[] = {{u"Edge Width", u"中空宽度"}};
constexpr TParamCaption kBlurCaptions[] = {{u"Blur Intensity", u"模糊强度"}};
constexpr TParamCaption kPatternCaptions[] = {kForeColor};

struct TTypeCaptions {
  BrushType type;
  std::span<const TParamCaption> rows;
};
// A type without an entry here keeps the names its brush already holds.
constexpr TTypeCaptions kTypeCaptions[] = {
    {BrushType::Wc, kWcCaptions},
    {BrushType::Bitmap, kBitmapCaptions},
    {BrushType::Scatter, kScatterCaptions},
    {BrushType::ScatterWc, kScatterWcCaptions},
    {BrushType::BitmapWc, kBitmapWcCaptions},
    {BrushType::Edge, kEdgeCaptions},
    {BrushType::Blur, kBlurCaptions},
    {BrushType::Pattern, kPatternCaptions},
};

// The disc is centred in the preview. From the centre at 32, 32 the farthest corner is about 45
// pixels away, so a radius above 64 covers the whole image and a plain fill gives the same picture
// without drawing a huge circle. A radius of 0 or less draws nothing.
void DrawDisc(CImage32& image, double radius, std::uint32_t color, std::uint8_t opacity) {
  if (radius <= 0.0) return;
  if (radius > CMangaBrushControlView::kPreviewSize) {
    image.BlendFill(color, opacity);
    return;
  }
  TDabParam param;
  param.color = color;
  param.opacity = opacity;
  const double centre = IntDiv(CMangaBrushControlView::kPreviewSize, 2);
  DrawCircleDab32(image, centre, centre, radius, param);
}

// A link is the slot of another parameter that this one depends on: with a link of 2, the row is
// dimmed while values[2] is anything but 1. A link outside the slots means no dependence.
bool IsDimmed(const CBrushProperty& property, std::int32_t i) {
  const std::int32_t link = property.links[static_cast<std::size_t>(i)];
  return link >= 0 && link < CBrushProperty::kSlots && property.values[static_cast<std::size_t>(link)] != 1;
}

}  // namespace

CMangaBrushControlView::CMangaBrushControlView(std::unique_ptr<CImage32> surface)
    : surface_(surface ? std::move(surface) : std::make_unique<CImage32>()) {
  preview_.Resize(kPreviewSize, kPreviewSize);
  caption_.Resize(kCaptionWidth, kCaptionHeight);
  font_.SetHeight(kTextHeight);
  font_.SetAntialias(true);
  font_.Select();
}

CMangaBrushControlView::~CMangaBrushControlView() = default;

// Null before Setup has given the control, and also when the stroke has no brush, so callers test
// the result before using it.
CBrushInfo* CMangaBrushControlView::Brush() const {
  return control_ != nullptr ? control_->GetStroke().GetBrushInfo() : nullptr;
}

void CMangaBrushControlView::Setup(const CImage32* sizeIcon, const CImage32* rateIcon,
                                   const CImage32* transIcon, const CImage32* unchecked,
                                   const CImage32* checked, CMangaControl* control) {
  icons_ = {sizeIcon, rateIcon, transIcon};
  unchecked_ = unchecked;
  checked_ = checked;
  control_ = control;
  const CBrushInfo* brush = Brush();
  sizeBar_.SetRect(kControlX, kBarTops[0], kBarWidth, kBarHeight);
  // Keys are fractions of the bar's width. With 120 pixels, key 0.5 lies 60 pixels in and stands
  // for size 25, while key 1.5 lies 180 pixels in, past the visible end, and stands for 500.
  for (const auto& [key, value] : kSizeCurve) sizeBar_.AddPoint(key, value);
  // Without a brush the bars start at size 0, minimum width 0 and full opacity.
  sizeBar_.SetValue(brush ? brush->size : 0.0);
  rateBar_.SetRect(kControlX, kBarTops[1], kBarWidth, kBarHeight);
  rateBar_.SetRange(0.0, 1.0, 1.0);
  rateBar_.AddValue(brush ? brush->minR : 0.0);
  transBar_.SetRect(kControlX, kBarTops[2], kBarWidth, kBarHeight);
  transBar_.SetRange(0.0, 1.0, 1.0);
  transBar_.AddValue(brush ? brush->alpha : 1.0);
}

void CMangaBrushControlView::Resize(std::int32_t width, std::int32_t height) {
  // A window collapsed to nothing still gets a surface of one pixel by one.
  surface_->Resize(std::max(1, width), std::max(1, height));
}

// The range alone decides. 0 to 1 is a switch, 0 to 100 a slider, and 0 to 10 gives ten step boxes
// because its span does not exceed 10. A range of 1 to 2 is a single step box, not a switch. The
// span is taken in 64 bits so that extreme limits cannot overflow.
BrushParamControl CMangaBrushControlView::ControlOf(std::int32_t minimum, std::int32_t maximum) {
  if (minimum == 0 && maximum == 1) return BrushParamControl::Switch;
  if (std::int64_t{maximum} - minimum > 10) return BrushParamControl::Slider;
  return BrushParamControl::Steps;
}

// Must stay in line with where DrawParameterRow paints: row 0 starts at 65 and row 2 at 97, one
// pixel below the row's top. A switch takes the size of the unchecked image and has an empty
// rectangle without one.
NRECT CMangaBrushControlView::ControlRect(const CBrushInfo& brush, std::int32_t i) const {
  const std::size_t k = static_cast<std::size_t>(i);
  const std::int32_t top = kRowTop + kRowHeight * i + 1;
  if (ControlOf(brush.property.mins[k], brush.property.maxs[k]) == BrushParamControl::Switch) {
    const CImage32* box = unchecked_;
    return {kControlX, top, box ? box->GetWidth() : 0, box ? box->GetHeight() : 0};
  }
  return {kControlX, top, kSliderWidth, kCaptionHeight};
}

// Writes the captions into the brush itself, and Draw calls it before each painting, so the names
// follow the interface language. Any language other than Japanese and Chinese gets the English
// ones.
void CMangaBrushControlView::TranslateParameterNames(CBrushInfo& brush) const {
  const std::int32_t language = GetUiLanguage();
  if (language == static_cast<std::int32_t>(UiLanguage::Japanese)) return;
  const bool chinese = language == static_cast<std::int32_t>(UiLanguage::Chinese);
  for (const TTypeCaptions& table : kTypeCaptions) {
    if (static_cast<std::int32_t>(table.type) != brush.type) continue;
    // The smaller of the two counts keeps a long table from writing past the brush's slots.
    const std::size_t rows = std::min(table.rows.size(), static_cast<std::size_t>(CBrushProperty::kSlots));
    for (std::size_t i = 0; i < rows; ++i) {
      brush.property.names[i] = chinese ? table.rows[i].chinese : table.rows[i].english;
    }
  }
}

// Shows the tip at canvas scale: a size of 40 at zoom 0.5 gives a radius of 10. The grey disc is
// the full width and the black one over it the minimum width; at a minimum of 0 the black disc is
// not drawn.
void CMangaBrushControlView::DrawPreview(const CBrushInfo& brush, double zoom) {
  preview_.Fill(kWhite);
  const double radius = brush.size * zoom * 0.5;
  const std::uint8_t opacity = ClampByte(SaturateCast(brush.alpha * 255.0));
  DrawDisc(preview_, radius, kDiscColor, opacity);
  DrawDisc(preview_, radius * brush.minR, kBlack, opacity);
  // The star marks a size that differs from the brush's base size; setting the size back to
  // exactly baseSize removes it.
  if (brush.size != brush.baseSize) DrawListText(preview_, font_, u"*", 3, 2, kTextHeight, kChangedMark);
  DrawRectOutline32(preview_, 0, 0, kPreviewSize, kPreviewSize, kBlack, 128);
  // The red hover frame needs a pointer inside the preview. Both coordinates start at -1, which
  // counts as outside, and the window sends -1 again when the pointer leaves.
  if (pointerX_ >= 0 && pointerX_ < kPreviewSize && pointerY_ < kPreviewSize) {
    DrawRectOutline32(preview_, 0, 0, kPreviewSize, kPreviewSize, kHover, 96);
    DrawRectOutline32(preview_, 1, 1, kPreviewSize - 2, kPreviewSize - 2, kHover, 96);
  }
}

void CMangaBrushControlView::DrawParameterRow(const CBrushInfo& brush, std::int32_t i) {
  const CBrushProperty& property = brush.property;
  const std::size_t k = static_cast<std::size_t>(i);
  const std::int32_t y = kRowTop + kRowHeight * i;
  // The caption is drawn in an image of its own so that a long name is cut at 80 pixels. Copied to
  // x 1, it ends before the controls, which begin at 83. The one image is reused for each row,
  // hence the fill first.
  caption_.Fill(kCaptionGround);
  DrawListText(caption_, font_, property.names[k], 3, 1, kTextHeight,
               IsDimmed(property, i) ? kCaptionDimmed : kBlack);
  surface_->CopyImage(1, y + 1, caption_);

  const std::int32_t value = property.values[k];
  const std::int32_t minimum = property.mins[k];
  const std::int32_t maximum = property.maxs[k];
  switch (ControlOf(minimum, maximum)) {
    case BrushParamControl::Switch: {
      // Exactly 1 shows as checked and any other value as unchecked.
      const CImage32* box = value == 1 ? checked_ : unchecked_;
      if (box != nullptr) surface_->CopyImage(kControlX, y + 1, *box);
      return;
    }
    case BrushParamControl::Slider: {
      surface_->FillRect(kControlX, y + 1, kSliderWidth, kCaptionHeight, kWhite);
      // One pixel a unit counted from 0, whatever the minimum; the image bounds stop long values.
      const std::int32_t last = std::min(value, surface_->GetWidth() - kControlX);
      for (std::int32_t row = y + 1; row <= y + kCaptionHeight; ++row) {
        for (std::int32_t c = 0; c <= last; ++c) {
          std::uint32_t color = kFillLight;
          if (c == value) {
            color = kSliderMark;
          } else {
            // The blend deepens with the distance from the left: column 50 uses 50 * 255 / 100 =
            // 127, and from column 100 on the clamp holds it at 255, the full deep colour.
            BlendNormal32(color, kFillDeep,
                          static_cast<std::uint32_t>(ClampByte(std::int64_t{c} * 255 / 100)));
          }
          surface_->SetPixel(kControlX + c, row, color);
        }
      }
      // The frame lies one pixel outside the slider area, so it is drawn after the fill and does
      // not cover the first or last unit.
      DrawRectOutline32(*surface_, kControlX - 1, y, kSliderWidth + 2, kRowHeight, kSliderFrame, 255);
      break;
    }
    case BrushParamControl::Steps: {
      std::uint32_t filled = kFillLight;
      BlendNormal32(filled, kFillDeep, 128);
      // There is one box for each step above the minimum. A range of 1 to 5 with value 3 shows
      // four boxes with the first two filled; at the minimum none is filled.
      const std::int64_t boxes = std::int64_t{maximum} - minimum;
      for (std::int32_t b = 0; b < boxes; ++b) {
        const bool on = std::int64_t{b} < std::int64_t{value} - minimum;
        // Boxes 8 pixels wide at a pitch of 10 leave gaps of 2. The largest step range has ten,
        // ending at 83 + 90 + 8 = 181, before the number at 187.
        surface_->FillRect(kControlX + kStepPitch * b, y + 1, 8, 13, on ? filled : kWhite);
      }
      break;
    }
  }
  // Sliders and step boxes reach this line; a switch has returned already, as its box says enough.
  DrawListText(*surface_, font_, Utf8ToWide(std::to_string(value)), kValueX, y + 3, kTextHeight, kWhite);
}

void CMangaBrushControlView::Draw(double zoom) {
  surface_->Fill(kBackground);
  CBrushInfo* brush = Brush();
  if (brush != nullptr) {
    TranslateParameterNames(*brush);
    DrawPreview(*brush, zoom);
  } else {
    // Clearing the preview keeps the tip of an earlier brush from staying on show when there is
    // none.
    preview_.Fill(kWhite);
  }
  surface_->CopyImage(0, 0, preview_);
  for (std::size_t i = 0; i < icons_.size(); ++i) {
    if (icons_[i] != nullptr) surface_->CopyImage(kIconX, kBarTops[i], *icons_[i]);
  }
  sizeBar_.PaintTo(*surface_);
  rateBar_.PaintTo(*surface_);
  transBar_.PaintTo(*surface_);
  if (brush == nullptr) return;
  const std::int32_t count = ShownParameterCount(*brush);
  for (std::int32_t i = 0; i < count; ++i) DrawParameterRow(*brush, i);
}

// Limits the brush's own count to the slots that exist, because callers index the arrays with it.
// With the parameters hidden it is 0, which stops both the painting of the rows and their response
// to presses.
std::int32_t CMangaBrushControlView::ShownParameterCount(const CBrushInfo& brush) const {
  return parametersShown_ ? std::clamp(brush.property.count, 0, CBrushProperty::kSlots) : 0;
}

void CMangaBrushControlView::MouseDown(std::int32_t x, std::int32_t y, std::int32_t button) {
  mouseDown_ = true;
  sizeBar_.MouseDown(x, y);
  rateBar_.MouseDown(x, y);
  transBar_.MouseDown(x, y);
  // Each bar has decided for itself whether the press started a drag, so the bars must receive the
  // press before these tests.
  if (CBrushInfo* brush = Brush()) {
    // The press takes the bar's value as it is; the move that follows clamps it.
    if (sizeBar_.IsDragging()) brush->size = sizeBar_.GetValue();
    if (rateBar_.IsDragging()) brush->minR = rateBar_.GetValue(0);
    if (transBar_.IsDragging()) brush->alpha = transBar_.GetValue(0);
    CBrushProperty& property = brush->property;
    const std::int32_t count = ShownParameterCount(*brush);
    for (std::int32_t i = 0; i < count; ++i) {
      if (!ControlRect(*brush, i).Contains(x, y)) continue;
      const std::size_t k = static_cast<std::size_t>(i);
      if (ControlOf(property.mins[k], property.maxs[k]) == BrushParamControl::Switch) {
        // A switch flips on the press and starts no drag, so moving on with the button held does
        // not flip it again. Any value other than 0 becomes 0.
        property.values[k] = property.values[k] == 0 ? 1 : 0;
      } else {
        dragParam_ = i;
        paramDrag_ = true;
      }
    }
  }
  // Running the move at once lets a plain click on a slider or a step box set its value without
  // the pointer having to travel.
  MouseMove(x, y, button);
}

void CMangaBrushControlView::MouseMove(std::int32_t x, std::int32_t y, std::int32_t /*button*/) {
  sizeBar_.MouseMove(x, y);
  rateBar_.MouseMove(x, y);
  transBar_.MouseMove(x, y);
  // The position is stored even when there is no brush, since the hover frame of the next painting
  // depends on it.
  pointerX_ = x;
  pointerY_ = y;
  CBrushInfo* brush = Brush();
  if (brush == nullptr) return;
  if (sizeBar_.IsDragging()) brush->SetSize(sizeBar_.GetValue());
  if (rateBar_.IsDragging()) brush->minR = rateBar_.GetValue(0);
  if (transBar_.IsDragging()) brush->alpha = transBar_.GetValue(0);
  // dragParam_ means something only while paramDrag_ is set; at other times it still holds the row
  // of an earlier drag.
  if (!paramDrag_) return;
  CBrushProperty& property = brush->property;
  const std::size_t k = static_cast<std::size_t>(dragParam_);
  // Distance from the control's left edge. For a slider, x 133 gives 50 whatever the minimum; for
  // step boxes, x 103 gives 20 * 0.1 = 2 steps above the minimum, which is 3 for a range starting
  // at 1.
  const double d = x - kControlX;
  if (ControlOf(property.mins[k], property.maxs[k]) == BrushParamControl::Slider) {
    property.values[k] = SaturateCast(d);
  } else {
    property.values[k] = SaturateCast(d * 0.1 + property.mins[k]);
  }
  // A drag goes on beyond the control's ends and there yields values outside the range, so the
  // clamp has to follow the assignment.
  property.ClampValues();
}

// Ends the drags without touching the brush: the press and the moves have already written the
// values.
void CMangaBrushControlView::MouseUp(std::int32_t /*x*/, std::int32_t /*y*/) {
  sizeBar_.MouseUp();
  rateBar_.MouseUp();
  transBar_.MouseUp();
  mouseDown_ = false;
  paramDrag_ = false;
}

}  // namespace zenk
