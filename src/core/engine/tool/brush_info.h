#pragma once
// One brush as the user defines it: type, size, opacity, pressure response and up to ten typed
// parameters. The tool state holds the current, eraser and stamp brushes; strokes point to the
// definition they are painted with.
#include <array>
#include <cstdint>
#include <string>

namespace zenk {

class CStrokeMaterialMulti;

/// Brush type codes, as "brush.xml" and the brush engine know them. 6, 7 and 8 are engine codes only.
enum class BrushType : std::int32_t {
  Pen = 0,
  Erase = 1,
  Wc = 2,
  Air = 3,
  Edge = 4,
  Blur = 5,
  CopyStamp = 6,
  DotPen = 7,
  DotErase = 8,
  Pattern = 9,
  Program = 11,
  Bitmap = 12,
  Scatter = 13,
  ScatterWc = 14,
  Finger = 15,
  BitmapWc = 16,
};

/// Ten parameter slots; a slot of range 0..1 is an on/off switch.
struct CBrushProperty {
  static constexpr int kSlots = 10;

  CBrushProperty() { Clear(); }
  void Clear();
  void ResetSlot(int i);
  /// Sets the range and default and puts the value at the default; the link is cleared.
  void SetRange(int i, std::int32_t min, std::int32_t max, std::int32_t def);
  void ClampValues();
  // Values of brush files of version 0 (no rotation-angle slot, random rotation as a switch).
  void UpgradeBitmapV0();
  void UpgradeScatterV0();
  void UpgradeScatterWcV0();
  void UpgradeBitmapWcV0();

  std::int32_t count = 0;
  std::array<std::u16string, kSlots> names;
  std::array<std::int32_t, kSlots> values{};
  std::array<std::int32_t, kSlots> mins{};
  std::array<std::int32_t, kSlots> maxs{};
  std::array<std::int32_t, kSlots> defaults{};
  /// The on/off slot this slot depends on, -1 for none.
  std::array<std::int32_t, kSlots> links{};
};

/// The working colour of the colour-mixing types during a stroke (channels on the 0..255 scale; for 8-bit
/// targets `r` holds the ink and the red byte of `baseColor` the base ink).
struct TPaintLoad {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  std::uint32_t baseColor = 0;

  void Load(std::uint32_t sample, std::uint32_t base, double keep);
  void Mix(std::uint32_t s1, std::uint32_t s2, std::uint32_t s3, std::uint32_t s4, double ease,
           double refill);
  std::uint32_t GetColor() const;
  void LoadGray(std::uint32_t sample, std::uint32_t base, double keep);
  void MixGray(std::uint32_t s1, std::uint32_t s2, std::uint32_t s3, std::uint32_t s4, double ease,
               double refill);
  std::uint8_t GetGray() const;
};

class CBrushInfo {
 public:
  static constexpr double kSizeMin = 1.0;
  static constexpr double kSizeMax = 2000.0;

  CBrushInfo();
  /// Copies everything but the paint load.
  CBrushInfo(const CBrushInfo& other) { CopyFrom(other); }
  CBrushInfo& operator=(const CBrushInfo& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  void CopyFrom(const CBrushInfo& other);

  std::int32_t GetType() const { return type; }
  CStrokeMaterialMulti* GetMaterial() const { return material; }
  void SetMaterial(CStrokeMaterialMulti* m) { material = m; }

  // A setter on a brush of its own type changes nothing, so the user's values stay.
  void SetTypePen();
  void SetTypeErase();
  void SetTypeWc();
  void SetTypeAir();
  void SetTypeEdge();
  void SetTypeBlur();
  void SetTypePattern();
  void SetTypeProgram();
  void SetTypeBitmap();
  void SetTypeScatter();
  void SetTypeScatterWc();
  void SetTypeFinger();
  void SetTypeBitmapWc();
  /// The setter of a named type; engine-only and unknown codes are ignored.
  void SetType(std::int32_t code);

  void SetBasics(double size, bool pressWidth, bool pressTrans, double minR);
  void SetSize(double d);
  void ClampSizes();
  double GetSizeMin() const { return kSizeMin; }
  void SetMinR(double d);
  double GetMinRMin() const { return 0.0; }

  double ApplyPressureCurve(double p) const;
  double ScaleByPressure(double base, double p) const;
  double GetWidthAt(double p) const { return ScaleByPressure(size, p); }

  bool UsesMaterial() const;
  bool MixesColor() const;
  bool HasSoftEdgeOption() const;
  bool HasSoftTip() const;
  bool IsPenOrEdge() const { return type == 0 || type == 4; }
  bool IsBlur() const { return type == 5; }
  bool IsNotScript() const { return type != 11; }
  bool IsOpaque() const { return !pressTrans && alpha == 1.0; }

  std::int32_t type = 0;
  CStrokeMaterialMulti* material = nullptr;
  std::u16string name = u"NONAME";
  std::int32_t group = -1;
  double size = 10.0;
  double baseSize = 10.0;
  double alpha = 1.0;
  double minR = 0.0;
  bool pressWidth = true;
  bool pressTrans = false;
  double control = 1.0;
  bool softEdge = false;
  bool iriNuki = false;
  std::int32_t cloneOffsetX = 0;
  std::int32_t cloneOffsetY = 0;
  std::int32_t dotSize = 1;
  TPaintLoad paintLoad;
  CBrushProperty property;
  double particleAccumulator = 0.0;
  std::u16string scriptFile;
  bool useBase = false;
  std::u16string materialFile;

 private:
  /// Sets the type and the layout of its parameters; false (nothing changed) when it is the type already.
  bool Begin(BrushType code, std::int32_t count);
};

/// 255 - the average of R, G and B: the ink a brush colour lays on an 8-bit layer.
std::uint8_t ColorToInk(std::uint32_t color);
/// Whether a brush colour sets pixels of a 1-bit layer (average below 128).
bool IsDarkColor(std::uint32_t color);

}  // namespace zenk
