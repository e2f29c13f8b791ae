/*
 * Words the cause of a failed write from its errno value: full disk, quota and file-size limit
 * share one text, permission errors another.
 */
#include "ui/app/save_failure.h"

#include <cerrno>

#include "core/lang/text_catalogue.h"

namespace zenk {

std::u16string SaveFailureCause(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return UiTextMain(56) + u"\n" + UiTextMain(59);
    case EACCES:
    case EPERM:
      return UiTextMain(57) + u"\n" + UiTextMain(59);
    case EROFS:
      return UiTextMain(58) + u"\n" + UiTextMain(59);
    default:
      return {};
  }
}

}  // namespace zenk
