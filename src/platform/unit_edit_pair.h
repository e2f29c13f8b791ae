#pragma once
// A width and height entry with a unit list beside each edit (pixel, cm, inch, percent), as the
// new-canvas, canvas-size and page dialogs have it. It keeps the size in pixels and shows it in the
// units chosen; percent is relative to a reference size, the last size set. It never owns the
// controls, and any of them may be missing.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <cstdint>

namespace zenk {

/// Units by their index in the unit lists.
enum class SizeUnit : int { Pixel = 0, Cm = 1, Inch = 2, Percent = 3 };

class TUnitEditPair {
 public:
  /// Takes the four controls and selects the pixel unit in both lists.
  void Bind(QLineEdit* widthEdit, QComboBox* widthUnit, QLineEdit* heightEdit, QComboBox* heightUnit);

  /// Sets each side from a value in its unit; the pixel sizes also become the reference sizes.
  void SetSize(SizeUnit widthUnit, SizeUnit heightUnit, double width, double height, double dpi);
  void SetWidth(SizeUnit unit, double value, double dpi);

  /// Sets a side in pixels and rewrites its edit in its unit; the reference size stays, so a side shown
  /// in percent keeps counting from the size it was set up with.
  void SetWidthPixels(double pixels, double dpi);
  void SetHeightPixels(double pixels, double dpi);

  /// Shows the side in `unit`; the pixel size stays.
  void SetWidthUnit(SizeUnit unit, double dpi);
  void SetHeightUnit(SizeUnit unit, double dpi);

  /// After the user chose another unit in a list: rewrites that edit in the new unit.
  void ShowWidth(double dpi);
  void ShowHeight(double dpi);

  /// Takes what the user typed into pixels; text that is not a number leaves the size as it was.
  void ReadWidth(double dpi);
  void ReadHeight(double dpi);

  /// The resolution changed: a size shown in cm or inch keeps its physical size (so its pixels
  /// change), one in pixels or percent keeps its pixels. Both edits are rewritten.
  void ChangeDpi(double dpi);
  /// Rewrites both edits from the pixel sizes in their units.
  void Refresh(double dpi);

  double Width() const { return width_.pixels; }
  double Height() const { return height_.pixels; }
  SizeUnit WidthUnit() const { return width_.unit; }
  SizeUnit HeightUnit() const { return height_.unit; }

 private:
  struct TSide {
    QPointer<QLineEdit> edit;
    QPointer<QComboBox> units;
    SizeUnit unit = SizeUnit::Pixel;
    double reference = 512.0;
    double pixels = 512.0;
  };
  static void Set(TSide& side, SizeUnit unit, double value, double dpi);
  static void SetUnit(TSide& side, SizeUnit unit, double dpi);
  static void Show(TSide& side, double dpi);
  static void Read(TSide& side, double dpi);
  static void Write(TSide& side, double dpi, bool truncatePixels);
  static void WriteValue(TSide& side, double shown, bool truncatePixels);

  TSide width_;
  TSide height_;
};

/// Whole pixels toward zero, where a value a rounding error short of a whole number counts as it
/// (2.54 cm at 600 dpi is 600 pixels, not 599.99999...).
std::int32_t TruncatePixels(double pixels);
/// `value` in `unit` as pixels at `dpi`; percent is of `reference`.
double UnitToPixels(SizeUnit unit, double value, double dpi, double reference);
/// `pixels` in `unit` at `dpi`; percent is of `reference`.
double PixelsToUnit(SizeUnit unit, double pixels, double dpi, double reference);

}  // namespace zenk
