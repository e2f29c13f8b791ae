/*
 * Each press stores the virtual key it gave under its physical key, and the release takes it back
 * out, so nothing is recomputed on release.
 */
#include "platform/key_route.h"

#include "platform/qt_keys.h"

namespace zenk {

std::uint64_t CKeyRoute::Physical(const QKeyEvent& event) {
  if (event.nativeScanCode() != 0) return event.nativeScanCode();
  // Bit 32 keeps toolkit keys apart from 32-bit scan codes: key 0x41 becomes 0x100000041.
  return (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(event.key());
}

std::optional<VirtualKey> CKeyRoute::Press(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return std::nullopt;
  const VirtualKey key = VirtualKeyFromEvent(event);
  if (key == VirtualKey::None) return std::nullopt;
  if (!held_.emplace(Physical(event), key).second) return std::nullopt;
  return key;
}

std::optional<VirtualKey> CKeyRoute::Release(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return std::nullopt;
  const auto found = held_.find(Physical(event));
  if (found == held_.end()) return std::nullopt;
  const VirtualKey key = found->second;
  held_.erase(found);
  return key;
}

}  // namespace zenk
