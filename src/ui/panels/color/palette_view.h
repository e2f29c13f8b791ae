#pragma once
// The swatch grid of the palette window: lays one palette out in square cells from the top-left, hit
// tests the pointer, draws the cells with their hover, selection and drag marks, and turns presses
// into picks and reorders. It knows no window: the scroll bar is an interface, the surface an image.
#include <cstdint>

#include "core/raster/pixel/image32.h"
#include "ui/panels/color/palette_file.h"

namespace zenk {

class CMangaPaletteView {
 public:
  /// The vertical scroll bar beside the grid.
  class IScroll {
   public:
    virtual ~IScroll() = default;
    virtual std::int32_t Position() const = 0;
    /// Ranges the bar for `count` rows of `itemPixels` in a view `visible` high and keeps its
    /// position inside the new range.
    virtual void Setup(std::int32_t count, std::int32_t itemPixels, std::int32_t visible) = 0;
  };

  /// What a press or release asks of the window.
  struct TAction {
    enum Kind : std::int32_t { None = 0, PickFore = 1, PickBack = 2 };
    Kind kind = None;
    std::int32_t index = -1;   // the swatch to make the fore colour
    std::int32_t second = -1;  // the swatch to make the back colour
  };

  /// Press kinds: the right button, and every other.
  static constexpr std::int32_t kLeft = 1;
  static constexpr std::int32_t kRight = 2;

  /// The scroll bar, the grid's top in the window and the palette shown; lays out at once.
  void Init(IScroll* scroll, std::int32_t listTop, TPaletteList* palette);
  static std::int32_t GetCellSize();
  /// Sizes the surface and re-ranges the scroll bar.
  void Resize(std::int32_t w, std::int32_t h);
  /// Counts columns and rows for the palette as it is now; re-ranges the scroll bar when the rows
  /// changed. Every change of the palette's length calls it.
  void Layout();
  /// Draws the grid onto the surface.
  void Draw();
  const CImage32& GetSurface() const { return surface_; }

  /// The swatch under (x, y) in window coordinates, or -1.
  std::int32_t HitTest(std::int32_t x, std::int32_t y) const;
  TAction MouseDown(std::int32_t x, std::int32_t y, std::int32_t kind);
  TAction MouseMove(std::int32_t x, std::int32_t y, std::int32_t kind);
  TAction MouseUp(std::int32_t x, std::int32_t y, std::int32_t kind);
  /// The press that follows a double click selects nothing.
  void SkipNextPress() { skipNextPress_ = true; }
  bool IsPressed() const { return pressed_; }

  void ClearMarks() { hover_ = selected_ = -1; }
  /// -1 or a swatch index; anything else is ignored.
  void SetHover(std::int32_t index);
  /// A swatch index; anything else is ignored.
  void SetSelected(std::int32_t index);
  /// Selects the first swatch of exactly `color` (all 32 bits); nothing changes when none has it.
  void SelectColor(std::uint32_t color);
  void DeleteSelected();
  bool HasSelection() const { return IsValid(selected_); }
  const CMangaPalette* GetSelectedSwatch() const;
  std::int32_t GetSelected() const { return selected_; }
  std::int32_t GetHover() const { return hover_; }
  bool IsLocked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }

  std::int32_t GetColumns() const { return columns_; }
  std::int32_t GetRows() const { return rows_; }
  std::int32_t Count() const { return palette_ ? static_cast<std::int32_t>(palette_->size()) : 0; }
  bool IsValid(std::int32_t index) const { return index >= 0 && index < Count(); }

 private:
  std::int32_t ScrollPosition() const { return scroll_ ? scroll_->Position() : 0; }
  void CellOrigin(std::int32_t index, std::int32_t& x, std::int32_t& y) const;
  void DrawSwatch(std::int32_t x, std::int32_t y, std::uint32_t color);
  void MoveSwatch(std::int32_t from, std::int32_t to);

  IScroll* scroll_ = nullptr;
  std::int32_t listTop_ = 0;
  bool locked_ = false;
  TPaletteList* palette_ = nullptr;
  CImage32 surface_;
  std::int32_t pressKind_ = kLeft;
  std::int32_t pointerX_ = 0;
  std::int32_t pointerY_ = 0;
  bool pressed_ = false;
  std::int32_t pressedIndex_ = -1;
  bool skipNextPress_ = false;
  std::int32_t hover_ = -1;
  std::int32_t selected_ = -1;
  std::int32_t columns_ = 0;
  std::int32_t rows_ = -1;
};

}  // namespace zenk
