#include "ui/app/auto_save_clock.h"

#include <QElapsedTimer>

namespace zenk {

std::uint32_t AutoSaveClock() {
  static const QElapsedTimer clock = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  // Never 0, which the driver reads as "not yet".
  return static_cast<std::uint32_t>(clock.elapsed()) + 1;
}

}  // namespace zenk
