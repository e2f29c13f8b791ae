#pragma once
// A most-recent-first list of paths (recent files, recent folders), kept in a section of "config.xml"
// as the keys "Count" and "Item0", "Item1" ...
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zenk {

class CConfigFile;

class CMRU {
 public:
  CMRU(std::string_view section, std::size_t capacity) : section_(section), capacity_(capacity) {}

  /// Puts `path` first; an equal entry moves up instead of appearing twice; the oldest drops off.
  void Add(const std::u16string& path);
  void Remove(const std::u16string& path);
  const std::vector<std::u16string>& Items() const { return items_; }
  std::size_t Capacity() const { return capacity_; }

  void Read(const CConfigFile& config);
  void Write(CConfigFile& config) const;

 private:
  std::string section_;
  std::size_t capacity_;
  std::vector<std::u16string> items_;
};

}  // namespace zenk
