/*
 * Turns a brush image into a colour copy and an 8-bit ink mask, halves both repeatedly into
 * pyramids, and picks which tip a stamp gets. `SetImage` runs in a fixed order: copy the pixels,
 * size and build the colour levels, derive the mask, then do the same for the mask levels.
 * Selection in turn or at random goes through `GetAt`, which relies on slot 0 being filled.
 */
#include "core/brush/material/stroke_material.h"

#include <algorithm>
#include <type_traits>

#include "core/raster/blend/blend_pixel.h"
#include "core/raster/geom/random.h"
#include "core/raster/pixel/luma.h"

namespace zenk {

namespace {

// Takes only whole 2 x 2 blocks, so a 5 x 3 image fills a 2 x 1 level from x = 0 and 2, dropping
// the last column and row. A side of 1 has no whole block, so that level and those after it stay
// 0.
template <class Image>
void HalveInto(const Image& from, Image& to) {
  to.Clear();
  for (std::int32_t y = 0; y + 1 < from.GetHeight(); y += 2) {
    for (std::int32_t x = 0; x + 1 < from.GetWidth(); x += 2) {
      const auto mean = from.Average2x2(x, y);
      // The level was just cleared, so a zero mean needs no write.
      if (mean != 0) to.SetPixel(x / 2, y / 2, mean);
    }
  }
}

}  // namespace

template <class Image, int Levels>
void CMipmap<Image, Levels>::SetSource(const Image* source) {
  // Only the pointer is kept, so the image must outlive its use here. Call this again when the
  // image changes size, since `Build` doesn't resize the levels.
  source_ = source;
  std::int32_t w = source != nullptr ? source->GetWidth() : 1;
  std::int32_t h = source != nullptr ? source->GetHeight() : 1;
  for (Image& level : levels_) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    level.Resize(w, h);
    level.Clear();
  }
}

template <class Image, int Levels>
bool CMipmap<Image, Levels>::Build() {
  if (source_ == nullptr) return false;
  const Image* from = source_;
  for (Image& level : levels_) {
    HalveInto(*from, level);
    from = &level;
  }
  return true;
}

template <class Image, int Levels>
const Image* CMipmap<Image, Levels>::GetLevel(std::int32_t k) const {
  if (k == 0) return source_;
  if (k < 1 || k > Levels) return nullptr;
  return &levels_[k - 1];
}

// The template bodies live in this file, so another image type or level count needs its own line
// here to link.
template class CMipmap<CImage32, 7>;
template class CMipmap<CImage8, 7>;

CStrokeMaterial::CStrokeMaterial() {
  colorMips.SetSource(&colorImage);
  colorMips.Build();
  maskImage.Clear();
  maskMips.SetSource(&maskImage);
  maskMips.Build();
}

void CStrokeMaterial::SetImage(const CImage32& image) {
  hasTranslucency = false;
  colorImage.Assign(image);
  colorMips.SetSource(&colorImage);
  colorMips.Build();
  maskImage.Resize(colorImage.GetWidth(), colorImage.GetHeight());
  for (std::int32_t y = 0; y < colorImage.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < colorImage.GetWidth(); ++x) {
      const std::uint32_t p = colorImage.GetPixel(x, y);
      // Alpha is the top byte, so any value below 0xFF000000 has alpha under 255.
      if (p < 0xFF000000u) hasTranslucency = true;
      std::uint32_t onWhite = 0xFFFFFFFFu;
      // Over white, a clear pixel gives mask 0 and opaque black gives 255.
      BlendNormalAlpha32(onWhite, p, 255);
      maskImage.SetPixel(x, y, static_cast<std::uint8_t>(255 - ColorLuma(onWhite)));
    }
  }
  maskMips.SetSource(&maskImage);
  maskMips.Build();
}

CStrokeMaterialMulti::CStrokeMaterialMulti() {
  tips_[0] = std::make_unique<CStrokeMaterial>();
}

// The old tip is destroyed here, which ends references to it from the getters.
void CStrokeMaterialMulti::SetTip(std::int32_t index, const CImage32& image) {
  if (index < 0 || index >= kSlots) return;
  auto tip = std::make_unique<CStrokeMaterial>();
  tip->SetImage(image);
  tips_[index] = std::move(tip);
}

void CStrokeMaterialMulti::ClearTips() {
  for (std::int32_t i = 1; i < kSlots; ++i) tips_[i].reset();
}

void CStrokeMaterialMulti::ResetTips() {
  ClearTips();
  tips_[0] = std::make_unique<CStrokeMaterial>();
}

std::int32_t CStrokeMaterialMulti::Count() const {
  return static_cast<std::int32_t>(
      std::count_if(tips_.begin(), tips_.end(), [](const auto& t) { return t != nullptr; }));
}

double CStrokeMaterialMulti::GetRelativeSize(std::int32_t index) const {
  if (index < 0 || index >= kSlots || !tips_[index]) return 1.0;
  auto side = [](const CStrokeMaterial& tip) {
    return std::max(tip.GetColorImage().GetWidth(), tip.GetColorImage().GetHeight());
  };
  // Starting at 1 keeps the divisor above zero. With tips of 64 x 32 and 128 x 16, the first gets
  // 64 / 128 = 0.5.
  std::int32_t largest = 1;
  for (const auto& tip : tips_) {
    if (tip) largest = std::max(largest, side(*tip));
  }
  return static_cast<double>(side(*tips_[index])) / largest;
}

CStrokeMaterial& CStrokeMaterialMulti::GetAt(std::int32_t index, double& scale) {
  if (index < 0 || index >= kSlots) index = 0;
  // Must follow the range check, and precede the scale so that it belongs to the tip returned.
  if (!tips_[index]) index = 0;
  scale = GetRelativeSize(index);
  return *tips_[index];
}

CStrokeMaterial& CStrokeMaterialMulti::GetRandom(double& scale) {
  return GetAt(RandomSource::Next() % Count(), scale);
}

CStrokeMaterial& CStrokeMaterialMulti::GetInTurn(double& scale) {
  CStrokeMaterial& tip = GetAt(turn_ % Count(), scale);
  // Wrapping to 0 avoids signed overflow and keeps the remainder above from going negative.
  turn_ = turn_ == INT32_MAX ? 0 : turn_ + 1;
  return tip;
}

}  // namespace zenk
