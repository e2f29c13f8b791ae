/*
 * Builds the out-of-memory warning and shows it through the host.
 */
#include "core/fileio/pictures/memory_message.h"

#include <string>

#include "core/host/host.h"

namespace zenk {

void ShowMemoryMessage(std::int64_t width, std::int64_t height) {
  // Whole division drops the rest: 1000 x 1000 pixels show as 3 MB.
  const std::string megabytes = std::to_string(width * height * 4 / 1048576);
  std::u16string text = u"Not enough memory\n\n";
  text.append(megabytes.begin(), megabytes.end());
  text += u" MB";
  Host().messages->ShowMessage(text, MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace zenk
