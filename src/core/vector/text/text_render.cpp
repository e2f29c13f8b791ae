/*
 * Walks a string by code point, giving each character a cell and optionally drawing it, and
 * returns the union of the cells. The host font is opened at the start of each string and released
 * at its end, so changed settings take effect at the next string. If no font could be opened,
 * nothing is drawn, advances count as 0 and the set height stands in for the cell height.
 */
#include "core/vector/text/text_render.h"

#include <algorithm>

namespace zenk {

void CTextRender::SetDefaults() {
  face_ = kDefaultFace;
  charset_ = 128;
  bold_ = italic_ = underline_ = strikeOut_ = antialias_ = false;
  textColor_ = 0xFF000000;
  bkColor_ = 0xFFFFFFFF;
  height_ = 10;
  heightIsEm_ = false;
  spacing_ = 0;
  font_.reset();
}

void CTextRender::Select() {
  TFontRequest request;
  request.face = face_.empty() ? std::u16string(kDefaultFace) : face_;
  request.charset = charset_;
  request.height = height_;
  request.heightIsEm = heightIsEm_;
  request.bold = bold_;
  request.italic = italic_;
  request.underline = underline_;
  request.strikeOut = strikeOut_;
  request.antialias = antialias_;
  font_ = HostGlyphs().OpenFont(request);
}

void CTextRender::Deselect() {
  font_.reset();
}

NRECT UniteCells(const NRECT& a, const NRECT& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const std::int32_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const std::int32_t x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Joins a surrogate pair and reports two units: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
// 0x1F600. An unpaired surrogate comes back as it is with one unit, so the caller still moves on.
char32_t CodePointAt(std::u16string_view text, std::size_t pos, std::int32_t& units) {
  const char16_t first = text[pos];
  units = 1;
  if (first >= 0xD800 && first <= 0xDBFF && pos + 1 < text.size()) {
    const char16_t second = text[pos + 1];
    if (second >= 0xDC00 && second <= 0xDFFF) {
      units = 2;
      return 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (second - 0xDC00);
    }
  }
  return first;
}

}  // namespace

std::int32_t CTextRender::Step(TGlyphCanvas* canvas, std::u16string_view text, std::size_t pos,
                               std::int32_t& x, std::int32_t y, NRECT& cell, bool draw) {
  std::int32_t units = 1;
  const char32_t ch = CodePointAt(text, pos, units);
  const std::int32_t advance = font_ != nullptr ? std::max(0, font_->Advance(ch)) : 0;
  const std::int32_t height = font_ != nullptr ? font_->CellHeight() : height_;
  cell = {x, y, advance, height};
  if (draw && font_ != nullptr && canvas != nullptr) font_->DrawChar(*canvas, ch, x, y);
  // Positive spacing widens the cell, negative spacing only pulls the next character closer. With
  // an advance of 10, spacing 3 gives a cell of 13, while -3 keeps 10 and steps 7.
  if (spacing_ >= 0) cell.w += spacing_;
  x += advance + spacing_;
  return units;
}

void CTextRender::DrawString(TGlyphCanvas* canvas, std::u16string_view text, std::int32_t x, std::int32_t y,
                             NRECT& rect, bool draw) {
  rect = NRECT();
  Select();
  if (text.empty()) {
    // Width 1 rather than 0 keeps a blank line's height, since the cell union ignores empty
    // rectangles.
    rect = {x, y, 1, font_ != nullptr ? font_->CellHeight() : height_};
  }
  for (std::size_t pos = 0; pos < text.size();) {
    NRECT cell;
    pos += static_cast<std::size_t>(Step(canvas, text, pos, x, y, cell, draw));
    rect = UniteCells(rect, cell);
  }
  Deselect();
}

}  // namespace zenk
