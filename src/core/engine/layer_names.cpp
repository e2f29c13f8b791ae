/*
 * Builds layer names from the localized message texts: new layers get a number appended, and a
 * copy's name is passed in as message argument 0.
 */
#include "core/engine/layer_names.h"

#include "core/lang/message_text.h"

namespace zenk {
namespace {

constexpr std::int32_t kMsgCopyOf = 4;      // "Copy of %0"
constexpr std::int32_t kMsgCopyMarker = 5;  // "Copy of"
constexpr std::int32_t kMsgLayer = 28;      // "Layer"
constexpr std::int32_t kMsgFolder = 29;     // "Folder"

std::u16string Decimal(std::int64_t v) {
  const std::string digits = std::to_string(v);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string NewLayerName(bool folder, std::int32_t id) {
  return GetMessageText(folder ? kMsgFolder : kMsgLayer) + Decimal(std::int64_t{id} + 1);
}

std::u16string CopyLayerName(const std::u16string& name) {
  if (name.find(GetMessageText(kMsgCopyMarker)) != std::u16string::npos) return name;
  // The argument has to be set before the text is fetched, because it fills %0.
  SetMessageArg(0, name);
  return GetMessageText(kMsgCopyOf);
}

}  // namespace zenk
