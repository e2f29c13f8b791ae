#include "core/edit/input/key_sequence.h"

#include <algorithm>

#include "core/base/clock.h"
#include "core/host/host.h"

namespace zenk {

CKeySequence::CKeySequence()
    : snapshots_(std::make_unique<std::array<TSnapshot, kEvents>>()),
      events_(std::make_unique<std::array<TEvent, kEvents>>()) {
  Clear();
}

void CKeySequence::Clear() {
  position_ = 0;
  events_->fill(TEvent{});
  for (TSnapshot& snapshot : *snapshots_) snapshot.fill(0);
}

std::int32_t CKeySequence::SlotBack(std::int32_t n) const {
  return ((position_ - n - 1) % kEvents + kEvents) % kEvents;
}

const CKeySequence::TSnapshot& CKeySequence::Snapshot(std::int32_t n) const {
  return (*snapshots_)[static_cast<std::size_t>(SlotBack(n))];
}

bool CKeySequence::Record(VirtualKey key, bool down) {
  const std::size_t code = static_cast<std::uint16_t>(key) & 0xFF;
  TSnapshot next = Snapshot(0);
  if ((next[code] != 0) == down) return false;
  next[code] = down ? 1 : 0;
  const auto slot = static_cast<std::size_t>(position_);
  (*events_)[slot] = TEvent{static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(down ? 1 : 0),
                            clock_ ? clock_() : GetTimeMs()};
  (*snapshots_)[slot] = next;
  position_ = (position_ + 1) % kEvents;
  return true;
}

bool CKeySequence::RecordKeyDown(VirtualKey key) {
  return Record(key, true);
}

bool CKeySequence::RecordKeyUp(VirtualKey key) {
  return Record(key, false);
}

bool CKeySequence::IsTap(VirtualKey key, std::uint32_t& elapsed) const {
  const auto code = static_cast<std::uint16_t>(static_cast<std::uint16_t>(key) & 0xFF);
  const TEvent& last = (*events_)[static_cast<std::size_t>(SlotBack(0))];
  const TEvent& before = (*events_)[static_cast<std::size_t>(SlotBack(1))];
  if (last.key != code || last.down != 0 || before.key != code || before.down != 1) return false;
  elapsed = last.time - before.time;
  return true;
}

bool CKeySequence::AreKeysDown(std::initializer_list<VirtualKey> keys) const {
  const TSnapshot& now = Snapshot(0);
  std::size_t downCount = 0;
  for (std::size_t code = 0; code < now.size(); ++code) {
    if (now[code] == 0) continue;
    ++downCount;
    const bool listed = std::any_of(keys.begin(), keys.end(), [code](VirtualKey k) {
      return (static_cast<std::uint16_t>(k) & 0xFF) == code;
    });
    if (!listed) return false;
  }
  return downCount == keys.size();
}

bool CKeySequence::IsOnlyKeyDown(VirtualKey key) const {
  return AreKeysDown({key});
}

bool CKeySequence::IsKeyDown(VirtualKey key) const {
  return Snapshot(0)[static_cast<std::uint16_t>(key) & 0xFF] != 0;
}

bool CKeySequence::IsEmpty() const {
  const TSnapshot& now = Snapshot(0);
  return std::all_of(now.begin(), now.end(), [](std::uint8_t v) { return v == 0; });
}

bool CMangaKeyState::IsNoneOrShiftCtrl() const {
  return keys_->IsEmpty() || IsOnlyShift() || IsOnlyCtrl() || IsShiftCtrl();
}

bool CMangaKeyState::IsRotateKeys() const {
  return keys_->IsOnlyKeyDown(VirtualKey::NonConvert) || IsSpaceShift() ||
         keys_->AreKeysDown({VirtualKey::Space, VirtualKey::Alt});
}

bool CMangaKeyState::IsEscHeld() {
  return Host().keys->IsKeyDown(VirtualKey::Escape);
}

namespace {

// The keys that commands and tools react to; a key held outside this list cannot leave a mode on.
constexpr VirtualKey kCommandKeys[] = {
    VirtualKey::Backspace,  VirtualKey::Tab,    VirtualKey::Enter,    VirtualKey::Shift,
    VirtualKey::Ctrl,       VirtualKey::Alt,    VirtualKey::Escape,   VirtualKey::Space,
    VirtualKey::Left,       VirtualKey::Up,     VirtualKey::Right,    VirtualKey::Down,
    VirtualKey::Insert,     VirtualKey::Delete, VirtualKey::Add,      VirtualKey::Subtract,
    VirtualKey::NonConvert, VirtualKey::PageUp, VirtualKey::PageDown, static_cast<VirtualKey>(0x0C),
};

}  // namespace

bool NoCommandKeyDown() {
  const CHostKeys& keys = *Host().keys;
  for (VirtualKey key : kCommandKeys) {
    if (keys.IsKeyDown(key)) return false;
  }
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (keys.IsKeyDown(LetterKey(c))) return false;
  }
  for (int n = 0; n <= 9; ++n) {
    if (keys.IsKeyDown(DigitKey(n))) return false;
  }
  for (int n = 1; n <= 10; ++n) {
    if (keys.IsKeyDown(FunctionKey(n))) return false;
  }
  return true;
}

}  // namespace zenk
