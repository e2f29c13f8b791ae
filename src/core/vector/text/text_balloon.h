#pragma once
// The text block of text layers, text objects and page numbers: its lines and typographic settings,
// laid out and drawn through `CTextRender` into a 32-bit image (colour, anti-aliasing, an outline edge,
// vertical writing, rotation) or a 1-bit image of the plain text. Vertical writing lays the lines out
// across and turns the block clockwise; an "@" face makes its glyphs stand upright.
#include <cstdint>
#include <string>
#include <vector>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

enum class TextUnit : std::int32_t { Point = 0, Pixel = 1 };
enum class TextAlign : std::int32_t { Start = 0, Center = 1, End = 2 };

class CTextBalloon {
 public:
  /// Sizes in points are capped at this many pixels.
  static constexpr double kMaxPointPixels = 512;

  bool GetBold() const { return bold_; }
  void SetBold(bool v) { bold_ = v; }
  bool GetItalic() const { return italic_; }
  void SetItalic(bool v) { italic_ = v; }
  bool GetStrikeOut() const { return strikeOut_; }
  void SetStrikeOut(bool v) { strikeOut_ = v; }
  bool GetUnderline() const { return underline_; }
  void SetUnderline(bool v) { underline_ = v; }
  bool GetColumn() const { return column_; }
  void SetColumn(bool v) { column_ = v; }
  std::int32_t GetUnit() const { return unit_; }
  void SetUnit(std::int32_t v) { unit_ = v; }
  double GetSize() const { return size_; }
  void SetSize(double v) { size_ = v; }
  double GetCharMargin() const { return charMargin_; }
  void SetCharMargin(double v) { charMargin_ = v; }
  double GetLineMargin() const { return lineMargin_; }
  void SetLineMargin(double v) { lineMargin_ = v; }
  std::int32_t GetAlign() const { return align_; }
  void SetAlign(std::int32_t v) { align_ = v; }
  bool GetAntialias() const { return antialias_; }
  void SetAntialias(bool v) { antialias_ = v; }
  std::uint32_t GetColor() const { return color_; }
  void SetColor(std::uint32_t v) { color_ = v; }
  std::uint32_t GetEdgeColor() const { return edgeColor_; }
  void SetEdgeColor(std::uint32_t v) { edgeColor_ = v; }
  std::int32_t GetEdgePixel() const { return edgePixel_; }
  void SetEdgePixel(std::int32_t v) { edgePixel_ = v; }
  double GetRotation() const { return rotation_; }
  void SetRotation(double v) { rotation_ = v; }
  const std::u16string& GetFont() const { return face_; }
  std::int32_t GetCharset() const { return charset_; }
  void SetFont(const std::u16string& face, std::int32_t charset) {
    face_ = face;
    charset_ = charset;
  }

  std::int32_t GetLineCount() const { return static_cast<std::int32_t>(lines_.size()); }
  std::u16string GetLine(std::int32_t i) const;
  std::u16string GetFirstLine() const { return lines_.empty() ? std::u16string() : lines_[0]; }
  bool IsEmpty() const { return lines_.empty(); }
  void AddLine(const std::u16string& line) { lines_.push_back(line); }
  void ClearLines() { lines_.clear(); }
  /// Every setting and the lines.
  void CopyFrom(const CTextBalloon& other) { *this = other; }

  /// A size or margin in pixels at `dpi`.
  double GetPixelSize(double value, double dpi) const;
  /// Lays out and renders; the image is resized to the result.
  void RenderImage32(CImage32& image, double dpi) const;
  void RenderImage1(CImage1& image, double dpi) const;

 private:
  std::u16string face_;
  std::int32_t charset_ = 128;
  bool bold_ = false;
  bool italic_ = false;
  bool strikeOut_ = false;
  bool underline_ = false;
  bool column_ = false;
  std::int32_t unit_ = 0;
  double size_ = 10.0;
  double charMargin_ = 0;
  double lineMargin_ = 0;
  std::int32_t align_ = 0;
  bool antialias_ = true;
  std::uint32_t color_ = 0xFF000000;
  std::uint32_t edgeColor_ = 0xFFFFFFFF;
  std::int32_t edgePixel_ = 0;
  double rotation_ = 0;
  std::vector<std::u16string> lines_;
};

/// A quarter turn clockwise: new pixel (x, y) = old pixel (y, old height - 1 - x).
void RotateImage1CW(CImage1& image);

}  // namespace zenk
