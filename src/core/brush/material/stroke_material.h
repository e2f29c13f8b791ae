#pragma once
// Brush tips of the material brushes: each tip in colour and as an ink mask, each with a pyramid of
// seven halved levels so that a stamp can shrink a tip by choosing a level first, and a work image of
// each depth that the stamps overwrite with the turned and scaled tip. A brush's tips (up to 32) sit in
// one `CStrokeMaterialMulti`, which hands them out in turn or at random with a factor that keeps their
// relative sizes.
#include <array>
#include <cstdint>
#include <memory>

#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

/// Seven halved levels of an image (not owned) for the 32-bit and 8-bit tips. Level k measures
/// max(1, trunc(w / 2^k)) x max(1, trunc(h / 2^k)).
template <class Image, int Levels>
class CMipmap {
 public:
  static constexpr int kLevels = Levels;

  CMipmap() = default;
  CMipmap(const CMipmap&) = delete;
  CMipmap& operator=(const CMipmap&) = delete;

  /// Stores the source and sizes every level, cleared to 0.
  void SetSource(const Image* source);
  /// Level k + 1 from level k for k = 0 .. 6: the mean of each whole 2 x 2 block (alpha-weighted for
  /// colour); a block on the far edge of an odd-sized level is left 0. False without a source.
  bool Build();
  /// 0 the source, 1 .. 7 a level, otherwise null.
  const Image* GetLevel(std::int32_t k) const;

 private:
  const Image* source_ = nullptr;
  std::array<Image, Levels> levels_;
};

class CStrokeMaterial {
 public:
  CStrokeMaterial();
  CStrokeMaterial(const CStrokeMaterial&) = delete;
  CStrokeMaterial& operator=(const CStrokeMaterial&) = delete;

  /// Rebuilds the tip from an image: its colour copy, its ink mask (255 - luma over white) and both
  /// pyramids.
  void SetImage(const CImage32& image);

  const CImage32& GetColorImage() const { return colorImage; }
  const CImage8& GetMaskImage() const { return maskImage; }
  const CMipmap<CImage32, 7>& GetColorMips() const { return colorMips; }
  const CMipmap<CImage8, 7>& GetMaskMips() const { return maskMips; }
  CImage32& GetColorWork() { return colorWork; }
  CImage8& GetMaskWork() { return maskWork; }
  /// Some pixel of the tip has alpha below 255.
  bool HasTranslucency() const { return hasTranslucency; }

 private:
  CImage32 colorImage;
  CMipmap<CImage32, 7> colorMips;
  CImage32 colorWork;
  CImage8 maskImage;
  CMipmap<CImage8, 7> maskMips;
  CImage8 maskWork;
  bool hasTranslucency = false;
};

/// The tips of one brush; slot 0 is never empty.
class CStrokeMaterialMulti {
 public:
  static constexpr std::int32_t kSlots = 32;

  CStrokeMaterialMulti();
  CStrokeMaterialMulti(const CStrokeMaterialMulti&) = delete;
  CStrokeMaterialMulti& operator=(const CStrokeMaterialMulti&) = delete;

  /// Replaces the tip of a slot; indexes outside 0 .. 31 are ignored.
  void SetTip(std::int32_t index, const CImage32& image);
  /// Empties slots 1 .. 31.
  void ClearTips();
  /// Empties every slot and gives slot 0 a new blank tip, as after construction.
  void ResetTips();
  std::int32_t Count() const;
  CStrokeMaterial& GetFirst() { return *tips_[0]; }
  /// The tip's larger side over the largest larger side of all tips; 1 for an empty or foreign slot.
  double GetRelativeSize(std::int32_t index) const;
  /// An index outside 0 .. 31 becomes 0; an empty slot gives slot 0's tip with its relative size.
  CStrokeMaterial& GetAt(std::int32_t index, double& scale);
  /// A tip drawn from the program's random generator.
  CStrokeMaterial& GetRandom(double& scale);
  /// The tips in slot order, counting on across strokes and brushes.
  CStrokeMaterial& GetInTurn(double& scale);

 private:
  std::array<std::unique_ptr<CStrokeMaterial>, kSlots> tips_;
  std::int32_t turn_ = 0;
};

}  // namespace zenk
