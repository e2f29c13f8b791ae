#pragma once
// What text rendering asks of the desktop's font system: the installed faces, and fonts that measure and
// draw one character at a time into a coverage buffer. A face whose name starts with "@" is the vertical
// form of a CJK family: its full-width characters are drawn turned a quarter counter-clockwise about the
// em centre in their vertical forms, so that they stand upright once the block is turned clockwise.
// Without a desktop there are no faces and no fonts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zenk {

/// An 8-bit coverage buffer that glyphs are drawn into (255 = full ink); the buffer is the caller's.
struct TGlyphCanvas {
  std::uint8_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
};

struct TFontRequest {
  std::u16string face;
  std::int32_t charset = 0;
  /// Pixels: the cell height (ascent + descent), or the em when `heightIsEm` is set (interface labels).
  std::int32_t height = 10;
  bool heightIsEm = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  /// Grey edges; without it every drawn pixel is 0 or 255.
  bool antialias = false;
};

struct TFontFace {
  std::u16string name;
  /// The face's character set: 128 Japanese, 134 simplified Chinese, 136 traditional Chinese,
  /// 129 Korean, 0 otherwise.
  std::int32_t charset = 0;
};

class CHostFont {
 public:
  virtual ~CHostFont() = default;
  /// Ascent + descent in pixels.
  virtual std::int32_t CellHeight() const = 0;
  /// The advance of one character in whole pixels; 0 when the font cannot tell.
  virtual std::int32_t Advance(char32_t ch) const = 0;
  /// Draws the character with its cell's top-left at (x, y), merging coverage by maximum.
  virtual void DrawChar(TGlyphCanvas& canvas, char32_t ch, std::int32_t x, std::int32_t y) const = 0;
};

class CHostGlyphs {
 public:
  virtual ~CHostGlyphs() = default;
  /// Every face, the "@" forms included; with `cjkCharsetsFirst` clear every character set is 0.
  virtual std::vector<TFontFace> ListFaces(bool cjkCharsetsFirst) const = 0;
  /// A font for the request; null for an empty face. A missing family falls back to a Japanese one.
  virtual std::unique_ptr<CHostFont> OpenFont(const TFontRequest& request) const = 0;
};

namespace glyph_host_detail {

class CNoGlyphs final : public CHostGlyphs {
 public:
  std::vector<TFontFace> ListFaces(bool) const override { return {}; }
  std::unique_ptr<CHostFont> OpenFont(const TFontRequest&) const override { return nullptr; }
};

inline const CHostGlyphs* const& Slot(const CHostGlyphs* replacement, bool replace) {
  static const CNoGlyphs none;
  static const CHostGlyphs* current = &none;
  if (replace) current = replacement != nullptr ? replacement : &none;
  return current;
}

}  // namespace glyph_host_detail

/// The installed font system; never null.
inline const CHostGlyphs& HostGlyphs() {
  return *glyph_host_detail::Slot(nullptr, false);
}
/// Installs an implementation (null restores the empty default); the caller keeps ownership.
inline void InstallHostGlyphs(const CHostGlyphs* glyphs) {
  glyph_host_detail::Slot(glyphs, true);
}

}  // namespace zenk
