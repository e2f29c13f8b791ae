#pragma once
// The input dispatcher's own record of the keyboard: the last 64 key events, each with the down-state
// of all 256 keys after it, so that a tool sees one consistent key state for a whole event. Only the
// key events the document window forwards change it; `NoCommandKeyDown` and `IsEscHeld` ask the desktop.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/host/key_codes.h"

namespace zenk {

class CKeySequence {
 public:
  static constexpr std::int32_t kEvents = 64;
  static constexpr std::int32_t kKeys = 256;
  using TSnapshot = std::array<std::uint8_t, kKeys>;
  /// The millisecond clock the events are stamped with; the program's clock unless a test injects one.
  using TClock = std::function<std::uint32_t()>;

  struct TEvent {
    std::uint16_t key = 0;
    std::uint8_t down = 0;
    std::uint32_t time = 0;
  };

  CKeySequence();

  void Clear();
  /// Snapshot `n` back from the newest (0 the newest).
  const TSnapshot& Snapshot(std::int32_t n) const;
  /// False, and nothing recorded, when the key is already down (an auto-repeat).
  bool RecordKeyDown(VirtualKey key);
  /// False, and nothing recorded, when the key is not down.
  bool RecordKeyUp(VirtualKey key);
  /// The newest event is the key's release and the one before its press; `elapsed` is the time between.
  bool IsTap(VirtualKey key, std::uint32_t& elapsed) const;
  /// Exactly these keys are down (the list has no duplicates).
  bool AreKeysDown(std::initializer_list<VirtualKey> keys) const;
  bool IsOnlyKeyDown(VirtualKey key) const;
  bool IsKeyDown(VirtualKey key) const;
  bool IsEmpty() const;
  void SetClock(TClock clock) { clock_ = std::move(clock); }

 private:
  bool Record(VirtualKey key, bool down);
  std::int32_t SlotBack(std::int32_t n) const;

  std::int32_t position_ = 0;
  std::unique_ptr<std::array<TSnapshot, kEvents>> snapshots_;
  std::unique_ptr<std::array<TEvent, kEvents>> events_;
  TClock clock_;
};

/// The key combinations the key modes, the cursor choice and the tools ask about; all look at the newest
/// snapshot of the sequence. "Only" and the pairs mean exactly those keys and no other.
class CMangaKeyState {
 public:
  explicit CMangaKeyState(const CKeySequence* keys) : keys_(keys) {}

  bool IsNoneOrShiftCtrl() const;
  bool IsNotShiftCtrl() const { return !(IsOnlyShift() || IsOnlyCtrl() || IsShiftCtrl()); }
  bool IsOnlyShift() const { return keys_->IsOnlyKeyDown(VirtualKey::Shift); }
  bool IsOnlyCtrl() const { return keys_->IsOnlyKeyDown(VirtualKey::Ctrl); }
  bool IsOnlyAlt() const { return keys_->IsOnlyKeyDown(VirtualKey::Alt); }
  bool IsOnlySpace() const { return keys_->IsOnlyKeyDown(VirtualKey::Space); }
  bool IsOnlyA() const { return keys_->IsOnlyKeyDown(VirtualKey::A); }
  bool IsOnlyZ() const { return keys_->IsOnlyKeyDown(VirtualKey::Z); }
  bool IsShiftCtrl() const { return keys_->AreKeysDown({VirtualKey::Shift, VirtualKey::Ctrl}); }
  bool IsAltCtrl() const { return keys_->AreKeysDown({VirtualKey::Alt, VirtualKey::Ctrl}); }
  bool IsSpaceCtrl() const { return keys_->AreKeysDown({VirtualKey::Space, VirtualKey::Ctrl}); }
  bool IsSpaceShift() const { return keys_->AreKeysDown({VirtualKey::Space, VirtualKey::Shift}); }
  bool IsSpaceCtrlAlt() const {
    return keys_->AreKeysDown({VirtualKey::Space, VirtualKey::Ctrl, VirtualKey::Alt});
  }
  /// Muhenkan alone, Space and Shift, or Space and Alt.
  bool IsRotateKeys() const;
  /// Esc held on the keyboard now, whatever the sequence says.
  static bool IsEscHeld();

 private:
  const CKeySequence* keys_;
};

/// None of the keys that commands or tools use is held on the keyboard now (letters, digits, the
/// modifiers, Space, Esc, arrows, editing keys, F1 to F10 ...).
bool NoCommandKeyDown();

}  // namespace zenk
