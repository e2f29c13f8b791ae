#pragma once
// Draws a string one character at a time with a font made from its settings, through the desktop's
// glyph interface: no kerning and no shaping, each character advancing by its own width plus the
// spacing. Text blocks measure and draw their lines with it; panels draw labels with it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/host/glyph_host.h"
#include "core/raster/geom/rect.h"

namespace zenk {

class CTextRender {
 public:
  /// The face used when none is set.
  static constexpr const char16_t* kDefaultFace = u"MS UI Gothic";

  CTextRender() { SetDefaults(); }
  void SetDefaults();

  void SetFont(std::u16string_view face, std::int32_t charset) {
    face_ = face;
    charset_ = charset;
  }
  void SetBold(bool value) { bold_ = value; }
  void SetItalic(bool value) { italic_ = value; }
  void SetUnderline(bool value) { underline_ = value; }
  void SetStrikeOut(bool value) { strikeOut_ = value; }
  void SetAntialias(bool value) { antialias_ = value; }
  void SetTextColor(std::uint32_t color) { textColor_ = color; }
  void SetBkColor(std::uint32_t color) { bkColor_ = color; }
  /// The cell height in pixels.
  void SetHeight(std::int32_t height) { height_ = height; }
  /// Interface labels: the height is the em rather than the cell.
  void SetHeightIsEm(bool value) { heightIsEm_ = value; }
  void SetSpacing(std::int32_t spacing) { spacing_ = spacing; }
  std::uint32_t GetTextColor() const { return textColor_; }

  /// Makes the font; an empty face takes the default face.
  void Select();
  void Deselect();
  bool IsSelected() const { return font_ != nullptr; }

  /// Measures and optionally draws the whole string; the rectangle is the union of the cells, and
  /// (x, y, 1, cell height) for an empty string.
  void DrawString(TGlyphCanvas* canvas, std::u16string_view text, std::int32_t x, std::int32_t y, NRECT& rect,
                  bool draw);

 private:
  std::int32_t Step(TGlyphCanvas* canvas, std::u16string_view text, std::size_t pos, std::int32_t& x,
                    std::int32_t y, NRECT& cell, bool draw);

  std::u16string face_;
  std::int32_t charset_ = 128;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strikeOut_ = false;
  bool antialias_ = false;
  std::uint32_t textColor_ = 0xFF000000;
  std::uint32_t bkColor_ = 0xFFFFFFFF;
  std::int32_t height_ = 10;
  bool heightIsEm_ = false;
  std::int32_t spacing_ = 0;
  std::unique_ptr<CHostFont> font_;
};

/// The cell rectangle union: an empty rectangle takes the other as it is.
NRECT UniteCells(const NRECT& a, const NRECT& b);

}  // namespace zenk
