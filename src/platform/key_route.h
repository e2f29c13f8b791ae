#pragma once
// The keys a document window hands to its input dispatcher. The dispatcher keeps its own record of
// what is down, so a press and its release must name the same key whatever Shift did in between (Shift+2
// is "@" on the press and "2" on the release): the release takes the key its press was given, found by the
// physical key. Auto-repeats are no events for the dispatcher.
#include <QKeyEvent>

#include <cstdint>
#include <map>
#include <optional>

#include "core/host/key_codes.h"

namespace zenk {

class CKeyRoute {
 public:
  /// The key of a press; none for an auto-repeat, a key without a code or a key already down.
  std::optional<VirtualKey> Press(const QKeyEvent& event);
  /// The key of a release: the one its press gave; none for an auto-repeat or a key never pressed.
  std::optional<VirtualKey> Release(const QKeyEvent& event);
  /// Forgets every held key (the window lost the focus; their releases go elsewhere).
  void Clear() { held_.clear(); }
  bool IsEmpty() const { return held_.empty(); }

 private:
  // The physical key: its scan code, or the toolkit's key where the platform gives no scan code.
  static std::uint64_t Physical(const QKeyEvent& event);

  std::map<std::uint64_t, VirtualKey> held_;
};

}  // namespace zenk
