/*
 * Keeps unique, non-empty paths with the newest in front, and moves the list to and from one
 * section of the configuration.
 */
#include "ui/app/mru.h"

#include <algorithm>

#include "core/base/config_file.h"

namespace zenk {
namespace {

std::string ItemKey(std::size_t index) {
  return "Item" + std::to_string(index);
}

}  // namespace

void CMRU::Add(const std::u16string& path) {
  if (path.empty()) return;
  Remove(path);
  items_.insert(items_.begin(), path);
  if (items_.size() > capacity_) items_.resize(capacity_);
}

void CMRU::Remove(const std::u16string& path) {
  std::erase(items_, path);
}

void CMRU::Read(const CConfigFile& config) {
  items_.clear();
  std::int32_t count = 0;
  config.GetInt(section_, "Count", count);
  // A stored count of -3 becomes 0, and one above the capacity becomes the capacity, which bounds
  // the loop.
  count = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(capacity_));
  for (std::int32_t i = 0; i < count; ++i) {
    std::u16string path;
    // A missing, empty or repeated item is skipped, so the list can be shorter than the stored
    // count.
    if (config.GetString(section_, ItemKey(static_cast<std::size_t>(i)), path) && !path.empty() &&
        std::find(items_.begin(), items_.end(), path) == items_.end()) {
      items_.push_back(path);
    }
  }
}

void CMRU::Write(CConfigFile& config) const {
  config.SetInt(section_, "Count", static_cast<std::int32_t>(items_.size()));
  for (std::size_t i = 0; i < items_.size(); ++i) config.SetString(section_, ItemKey(i), items_[i]);
}

}  // namespace zenk
