#pragma once
// The saved canvas sizes of the new canvas dialog, most recently used first, kept in "style.xml".
#include <cstdint>
#include <string>
#include <vector>

namespace zenk {

/// One saved size: width and height in their units (0 pixel, 1 cm, 2 inch) and the dpi.
struct TMangaStyle {
  double width = 512.0;
  double height = 512.0;
  std::int32_t widthUnit = 0;
  std::int32_t heightUnit = 0;
  std::int32_t dpi = 600;

  /// Sizes within 0.01 of each other, with the same units and dpi.
  bool Equals(const TMangaStyle& other) const;
};

class CMangaStyles {
 public:
  static constexpr std::size_t kMaxStyles = 32;

  /// Puts `style` first. An equal entry moves up and takes the new values (false); otherwise the list
  /// grows to at most 32, the oldest dropping off (true).
  bool Add(const TMangaStyle& style);
  void RemoveAt(std::size_t index);
  const std::vector<TMangaStyle>& Items() const { return items_; }

  /// Appends every "Style" of the file; a file that cannot be read, or has another root, changes
  /// nothing. Reading keeps duplicates and any count.
  bool ReadXml(const std::u16string& path);
  bool WriteXml(const std::u16string& path) const;

 private:
  std::vector<TMangaStyle> items_;
};

}  // namespace zenk
