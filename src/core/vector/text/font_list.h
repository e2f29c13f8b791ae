#pragma once
// The installed font faces, listed once at start-up by the main window and passed to the readers of
// text elements (which look up a face's character set) and to the text dialogs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zenk {

class CFontList {
 public:
  /// Lists the desktop's faces; with `cjkFirst` the faces keep their CJK character sets, else all are 0.
  void Enumerate(bool cjkFirst);
  std::int32_t GetCount() const { return static_cast<std::int32_t>(names_.size()); }
  /// Empty outside 0..count - 1.
  std::u16string GetName(std::int32_t index) const;
  /// Exact comparison in list order; index -1 when absent.
  bool FindFont(std::u16string_view name, std::int32_t& index) const;
  /// 0 for a face that is not listed.
  std::int32_t GetCharset(std::u16string_view name) const;
  /// Appends unless the name is listed; the first entry of a name decides its character set.
  bool AddFont(std::u16string_view name, std::int32_t charset);

 private:
  std::vector<std::u16string> names_;
  std::vector<std::int32_t> charsets_;
};

}  // namespace zenk
