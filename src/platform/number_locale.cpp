/*
 * Sets only the numeric category of the process-wide C locale.
 */
#include "platform/number_locale.h"

#include <clocale>

namespace zenk {

void UseNeutralNumbers() {
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace zenk
