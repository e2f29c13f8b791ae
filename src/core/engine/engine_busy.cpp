/*
 * Keeps one flag in an unnamed namespace, reached through two functions.
 */
#include "core/engine/engine_busy.h"

namespace zenk {
namespace {
bool g_engineBusy = false;
}  // namespace

bool IsEngineBusy() {
  return g_engineBusy;
}

void SetEngineBusy(bool busy) {
  g_engineBusy = busy;
}

}  // namespace zenk
