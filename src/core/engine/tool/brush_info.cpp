/*
 * Defines how a brush behaves: its type, the parameter slots that type offers, its size and
 * pressure response, and the paint it carries. Choosing a type goes through Begin, which acts only
 * on a real change; the setter then writes that type's slot layout, if it has one, with default
 * values. The Upgrade methods shift values from version-0 records into the current slot order. A
 * TPaintLoad starts between a base colour and a sample, and each mix then pulls it towards new
 * samples and back towards the base; the grey form keeps its state in the red channel.
 */
#include "core/engine/tool/brush_info.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "core/raster/colour/colour_space.h"
#include "core/raster/pixel/luma.h"

namespace zenk {
namespace {

struct TSlotDef {
  const char16_t* name;
  std::int32_t min;
  std::int32_t max;
  std::int32_t def;
};

// The parameter groups of the material types.
std::vector<TSlotDef> RotationTrio(bool on) {
  return {{u"沿って回転", 0, 1, 1}, {u"回転角", 0, 100, 50}, {u"ランダム回転", 0, 100, on ? 100 : 0}};
}
std::vector<TSlotDef> JitterPair(bool on) {
  return {{u"色ジッター", 0, 100, on ? 40 : 0}, {u"色相ジッター", 0, 100, 0}};
}
std::vector<TSlotDef> ScatterTrio(bool on) {
  return {{u"散布強さ", 1, 100, on ? 80 : 20},
          {u"粒子サイズ", 5, 100, on ? 50 : 30},
          {u"粒子ランダム", 0, 100, 20}};
}
std::vector<TSlotDef> MixingPair() {
  return {{u"混ざりやすさ", 0, 100, 70}, {u"色補充", 0, 100, 30}};
}

std::vector<TSlotDef> Join(std::initializer_list<std::vector<TSlotDef>> parts) {
  std::vector<TSlotDef> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The colour-jitter pair depends on the slot just before it ("前景色の適用").
void LinkJitter(CBrushProperty& p, int first) {
  // For a bitmap brush first is 5, so slots 5 and 6 both point to slot 4. This must come after
  // WriteLayout, because SetRange resets each link to -1.
  p.links[first] = first - 1;
  p.links[first + 1] = first - 1;
}

void WriteLayout(CBrushProperty& p, const std::vector<TSlotDef>& slots) {
  p.count = static_cast<std::int32_t>(slots.size());
  for (int i = 0; i < p.count; ++i) {
    p.SetRange(i, slots[i].min, slots[i].max, slots[i].def);
    p.names[i] = slots[i].name;
  }
}

std::uint32_t ChannelOf(std::uint32_t color, int shift) {
  return (color >> shift) & 0xFF;
}
// Drops the fraction and keeps the low eight bits, so 127.9 gives 127. The step through a signed
// type is needed because casting a negative double straight to an unsigned one is undefined.
std::uint32_t Byte(double v) {
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(v)) & 0xFF;
}

}  // namespace

void CBrushProperty::Clear() {
  count = 0;
  for (int i = 0; i < kSlots; ++i) ResetSlot(i);
}

void CBrushProperty::ResetSlot(int i) {
  if (i < 0 || i >= kSlots) return;
  names[i] = u"name";
  values[i] = 50;
  mins[i] = 0;
  maxs[i] = 100;
  defaults[i] = 50;
  links[i] = -1;
}

void CBrushProperty::SetRange(int i, std::int32_t min, std::int32_t max, std::int32_t def) {
  if (i < 0 || i >= kSlots) return;
  mins[i] = min;
  maxs[i] = max;
  defaults[i] = def;
  values[i] = def;
  links[i] = -1;
}

void CBrushProperty::ClampValues() {
  // Covers unused slots too. With a minimum above its maximum this yields the maximum, a case in
  // which std::clamp is undefined.
  for (int i = 0; i < kSlots; ++i) values[i] = std::min(std::max(values[i], mins[i]), maxs[i]);
}

namespace {

// One slot of a version-0 record as the current record reads it: old slot `from` times `factor`, or the
// constant `factor` when `from` is negative.
struct TUpgradeSlot {
  std::int8_t from;
  std::int32_t factor;
};

// Version 0 had no angle slot before the scale and stored the scale in whole units; the watercolour
// records are the same without their last slot.
constexpr TUpgradeSlot kBitmapV0[] = {{0, 1}, {1, 1}, {-1, 50}, {2, 100}, {3, 1}, {4, 1}, {5, 1}};
constexpr TUpgradeSlot kScatterV0[] = {{0, 1},   {1, 1}, {2, 1}, {-1, 0}, {-1, 50},
                                       {3, 100}, {4, 1}, {5, 1}, {6, 1}};

void UpgradeSlots(std::array<std::int32_t, CBrushProperty::kSlots>& values,
                  std::span<const TUpgradeSlot> slots) {
  // Slots move to higher positions, so without this copy the loop would read values it had already
  // replaced. In a bitmap record, slot 2 becomes the constant 50 and an old slot 2 of 1 becomes
  // 100 in slot 3; slots past the table stay as they were.
  const auto old = values;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    values[i] = slots[i].from < 0 ? slots[i].factor : old[slots[i].from] * slots[i].factor;
  }
}

}  // namespace

void CBrushProperty::UpgradeBitmapV0() {
  UpgradeSlots(values, kBitmapV0);
}

void CBrushProperty::UpgradeScatterV0() {
  UpgradeSlots(values, kScatterV0);
}

void CBrushProperty::UpgradeScatterWcV0() {
  // Eight entries match the eight slots that SetTypeScatterWc lays out.
  UpgradeSlots(values, std::span(kScatterV0).first(8));
}

void CBrushProperty::UpgradeBitmapWcV0() {
  UpgradeSlots(values, std::span(kBitmapV0).first(6));
}

void TPaintLoad::Load(std::uint32_t sample, std::uint32_t base, double keep) {
  baseColor = base;
  // How far the load moves from the base towards the sample: an opaque sample with red 200, a base
  // red of 100 and keep 0.5 gives 150, while a fully transparent sample gives the base.
  const double c = (ChannelOf(sample, 24) / 255.0) * keep;
  // The cast to double comes before the subtraction, which would wrap in unsigned arithmetic when
  // the sample's channel is below the base's.
  r = c * (double(ChannelOf(sample, 16)) - ChannelOf(base, 16)) + ChannelOf(base, 16);
  g = c * (double(ChannelOf(sample, 8)) - ChannelOf(base, 8)) + ChannelOf(base, 8);
  b = c * (double(ChannelOf(sample, 0)) - ChannelOf(base, 0)) + ChannelOf(base, 0);
}

void TPaintLoad::Mix(std::uint32_t s1, std::uint32_t s2, std::uint32_t s3, std::uint32_t s4, double ease,
                     double refill) {
  const std::uint32_t samples[4] = {s1, s2, s3, s4};
  double t = 0.0;
  double mr = 0.0, mg = 0.0, mb = 0.0;
  for (const std::uint32_t s : samples) {
    const double a = ChannelOf(s, 24);
    t += a;
    mr += ChannelOf(s, 16) * a;
    mg += ChannelOf(s, 8) * a;
    mb += ChannelOf(s, 0) * a;
  }
  const double u = t / 4;
  // With four fully transparent samples the division would give NaN, which would stay in the load
  // even with a weight of 0.
  if (u != 0.0) {
    mr /= t;
    mg /= t;
    mb /= t;
  } else {
    mr = mg = mb = 0.0;
  }
  // The mean alpha weakens the pull: one opaque sample among three transparent ones gives 0.25, so
  // with ease 1 the load moves a quarter of the way.
  const double v = u / 255;
  r += (mr - r) * ease * v;
  g += (mg - g) * ease * v;
  b += (mb - b) * ease * v;
  // Refill comes after the pickup, so a refill of 1 returns the load to the base colour whatever
  // was picked up.
  r += (ChannelOf(baseColor, 16) - r) * refill;
  g += (ChannelOf(baseColor, 8) - g) * refill;
  b += (ChannelOf(baseColor, 0) - b) * refill;
}

std::uint32_t TPaintLoad::GetColor() const {
  return 0xFF000000u | Byte(r) << 16 | Byte(g) << 8 | Byte(b);
}

void TPaintLoad::LoadGray(std::uint32_t sample, std::uint32_t base, double keep) {
  // Ink runs opposite to brightness. It goes into the red byte of baseColor, where MixGray finds
  // it as the refill target.
  const std::uint32_t baseInk = 255 - ColorLuma(base);
  baseColor = (base & 0xFF00FFFFu) | baseInk << 16;
  r = (double(ChannelOf(sample, 16)) - baseInk) * keep + baseInk;
}

void TPaintLoad::MixGray(std::uint32_t s1, std::uint32_t s2, std::uint32_t s3, std::uint32_t s4, double ease,
                         double refill) {
  const double m =
      (double(ChannelOf(s1, 16)) + ChannelOf(s2, 16) + ChannelOf(s3, 16) + ChannelOf(s4, 16)) * 0.25;
  r += (m - r) * ease;
  r += (ChannelOf(baseColor, 16) - r) * refill;
}

std::uint8_t TPaintLoad::GetGray() const {
  return static_cast<std::uint8_t>(Byte(r));
}

CBrushInfo::CBrushInfo() {
  // Any code other than the pen's, so that the pen setter runs and builds its (empty) layout.
  type = 17;
  SetTypePen();
}

// A member added to the brush is copied only if it is also listed here.
void CBrushInfo::CopyFrom(const CBrushInfo& o) {
  type = o.type;
  material = o.material;
  name = o.name;
  group = o.group;
  size = o.size;
  baseSize = o.baseSize;
  alpha = o.alpha;
  minR = o.minR;
  pressWidth = o.pressWidth;
  pressTrans = o.pressTrans;
  control = o.control;
  softEdge = o.softEdge;
  iriNuki = o.iriNuki;
  cloneOffsetX = o.cloneOffsetX;
  cloneOffsetY = o.cloneOffsetY;
  dotSize = o.dotSize;
  property = o.property;
  particleAccumulator = o.particleAccumulator;
  scriptFile = o.scriptFile;
  useBase = o.useBase;
  materialFile = o.materialFile;
}

bool CBrushInfo::Begin(BrushType code, std::int32_t count) {
  // Choosing the type already set returns false, so the setters keep the current slot values
  // instead of restoring defaults. Slots past count keep their old contents.
  if (type == static_cast<std::int32_t>(code)) return false;
  type = static_cast<std::int32_t>(code);
  property.count = count;
  return true;
}

void CBrushInfo::SetTypePen() {
  Begin(BrushType::Pen, 0);
}
void CBrushInfo::SetTypeErase() {
  Begin(BrushType::Erase, 0);
}
void CBrushInfo::SetTypeAir() {
  Begin(BrushType::Air, 0);
}
void CBrushInfo::SetTypeFinger() {
  Begin(BrushType::Finger, 0);
}
void CBrushInfo::SetTypeProgram() {
  Begin(BrushType::Program, 0);
}

void CBrushInfo::SetTypeWc() {
  if (Begin(BrushType::Wc, 2)) WriteLayout(property, MixingPair());
}

void CBrushInfo::SetTypeEdge() {
  if (Begin(BrushType::Edge, 1)) WriteLayout(property, {{u"ふち幅", 5, 80, 25}});
}

void CBrushInfo::SetTypeBlur() {
  if (Begin(BrushType::Blur, 1)) WriteLayout(property, {{u"ぼかし量", 0, 100, 40}});
}

void CBrushInfo::SetTypePattern() {
  if (Begin(BrushType::Pattern, 1)) WriteLayout(property, {{u"前景色の適用", 0, 1, 0}});
}

void CBrushInfo::SetTypeBitmap() {
  if (!Begin(BrushType::Bitmap, 7)) return;
  WriteLayout(property, Join({{{u"描画間隔", 5, 100, 50}},
                              RotationTrio(false),
                              {{u"前景色の適用", 0, 1, 1}},
                              JitterPair(false)}));
  LinkJitter(property, 5);
}

void CBrushInfo::SetTypeScatter() {
  if (!Begin(BrushType::Scatter, 9)) return;
  WriteLayout(property,
              Join({ScatterTrio(false), RotationTrio(true), {{u"前景色の適用", 0, 1, 1}}, JitterPair(true)}));
  LinkJitter(property, 7);
  pressTrans = true;
}

void CBrushInfo::SetTypeScatterWc() {
  if (!Begin(BrushType::ScatterWc, 8)) return;
  WriteLayout(property, Join({ScatterTrio(true), RotationTrio(true), MixingPair()}));
  pressTrans = true;
}

void CBrushInfo::SetTypeBitmapWc() {
  if (!Begin(BrushType::BitmapWc, 6)) return;
  WriteLayout(property, Join({{{u"描画間隔", 5, 100, 25}}, RotationTrio(false), MixingPair()}));
  pressTrans = true;
}

void CBrushInfo::SetType(std::int32_t code) {
  using Setter = void (CBrushInfo::*)();
  struct TRow {
    std::int32_t code;
    Setter setter;
  };
  static constexpr TRow kSetters[] = {
      {0, &CBrushInfo::SetTypePen},        {1, &CBrushInfo::SetTypeErase},
      {2, &CBrushInfo::SetTypeWc},         {3, &CBrushInfo::SetTypeAir},
      {4, &CBrushInfo::SetTypeEdge},       {5, &CBrushInfo::SetTypeBlur},
      {9, &CBrushInfo::SetTypePattern},    {11, &CBrushInfo::SetTypeProgram},
      {12, &CBrushInfo::SetTypeBitmap},    {13, &CBrushInfo::SetTypeScatter},
      {14, &CBrushInfo::SetTypeScatterWc}, {15, &CBrushInfo::SetTypeFinger},
      {16, &CBrushInfo::SetTypeBitmapWc},
  };
  // A code not in the table, such as 6 or 10, leaves the brush as it is.
  for (const TRow& row : kSetters) {
    if (row.code == code) {
      (this->*row.setter)();
      return;
    }
  }
}

void CBrushInfo::SetBasics(double s, bool width, bool trans, double ratio) {
  size = s;
  baseSize = s;
  pressWidth = width;
  pressTrans = trans;
  minR = ratio;
}

void CBrushInfo::SetSize(double d) {
  size = std::clamp(d, kSizeMin, kSizeMax);
}

void CBrushInfo::ClampSizes() {
  size = std::clamp(size, kSizeMin, kSizeMax);
  baseSize = std::clamp(baseSize, kSizeMin, kSizeMax);
}

void CBrushInfo::SetMinR(double d) {
  minR = std::clamp(d, 0.0, 1.0);
}

double CBrushInfo::ApplyPressureCurve(double p) const {
  // A negative base with a fractional exponent would give NaN. A control of 2 turns a pressure of
  // 0.5 into 0.25.
  return p < 0 ? 0.0 : std::pow(p, control);
}

double CBrushInfo::ScaleByPressure(double base, double p) const {
  if (!pressWidth) return base;
  // Linear from base * minR at no pressure to base at full: base 10, minR 0.2 and p 0.5 give 4 + 2
  // = 6.
  return (1 - minR) * base * p + base * minR;
}

bool CBrushInfo::UsesMaterial() const {
  return type == 9 || type == 12 || type == 13 || type == 14 || type == 16;
}

bool CBrushInfo::MixesColor() const {
  // The types whose layouts end with MixingPair.
  return type == 2 || type == 14 || type == 16;
}

bool CBrushInfo::HasSoftEdgeOption() const {
  return type == 1 || type == 2 || type == 9;
}

bool CBrushInfo::HasSoftTip() const {
  // Types 3, 5 and 15 are soft regardless of the flag; softEdge counts only for types that offer
  // the option.
  return type == 3 || type == 5 || type == 15 || (softEdge && HasSoftEdgeOption());
}

std::uint8_t ColorToInk(std::uint32_t color) {
  return static_cast<std::uint8_t>(255 - ColorAverage(&color));
}

bool IsDarkColor(std::uint32_t color) {
  // An average of 127 is dark, 128 is not.
  return ColorAverage(&color) < 128;
}

}  // namespace zenk
