/*
 * Tests keyboard handling from the recorded events up to what the editor does with them. A key
 * sequence records presses and releases, key-state predicates read it, and the document's event
 * object turns the keys that are down into a mode such as hand, rotate or zoom. Separate tests
 * cover the check for held command keys, which asks the installed host, and the table of key
 * names. Those on modes send KeyDown and KeyUp to a small document and also watch its present
 * count to see when the view is painted.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/edit/input/key_sequence.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/edit/input/readouts.h"
#include "core/engine/tool/tool_state.h"
#include "core/host/host.h"
#include "support/bench_doc.h"

namespace zenk {
namespace {

using K = VirtualKey;

TEST(KeySequence, RecordsPressAndReleaseOnceAndKeepsTheLast64) {
  CKeySequence keys;
  std::uint32_t now = 0;
  // The clock reads a local variable, so the test decides the time of each event.
  keys.SetClock([&now] { return now; });
  EXPECT_TRUE(keys.RecordKeyDown(K::A));
  EXPECT_FALSE(keys.RecordKeyDown(K::A)) << "an auto-repeat is not an event";
  EXPECT_FALSE(keys.RecordKeyUp(K::B)) << "a release of a key that is not down";
  EXPECT_TRUE(keys.RecordKeyUp(K::A));
  EXPECT_FALSE(keys.IsKeyDown(K::A));
  // Two events have been recorded by now, yet the sequence counts as empty, because no key is down
  // any more.
  EXPECT_TRUE(keys.IsEmpty());

  // 64 more events overwrite the ring; the tap is read from the last two wherever they lie.
  for (int i = 0; i < 31; ++i) {
    keys.RecordKeyDown(K::Q);
    keys.RecordKeyUp(K::Q);
  }
  now = 1000;
  keys.RecordKeyDown(K::NonConvert);
  now = 1150;
  keys.RecordKeyUp(K::NonConvert);
  std::uint32_t elapsed = 0;
  ASSERT_TRUE(keys.IsTap(K::NonConvert, elapsed));
  EXPECT_EQ(elapsed, 150u);
  // Q was pressed and released many times, but its pair is no longer the latest.
  EXPECT_FALSE(keys.IsTap(K::Q, elapsed));
}

TEST(KeySequence, PredicatesMeanExactlyTheseKeys) {
  CKeySequence keys;
  // Reads the sequence through a pointer, so each check below sees the keys as they are at that
  // moment; the sequence has to outlive it.
  const CMangaKeyState state(&keys);
  keys.RecordKeyDown(K::Space);
  keys.RecordKeyDown(K::Ctrl);
  EXPECT_TRUE(state.IsSpaceCtrl());
  EXPECT_FALSE(state.IsSpaceCtrlAlt());
  EXPECT_FALSE(state.IsOnlySpace());
  // One key too many makes each of the Space predicates false, even though Space and Ctrl are
  // still down.
  keys.RecordKeyDown(K::Shift);
  EXPECT_FALSE(state.IsSpaceCtrl());
  EXPECT_FALSE(state.IsSpaceCtrlAlt());
  EXPECT_FALSE(state.IsOnlySpace());
  EXPECT_FALSE(state.IsNoneOrShiftCtrl());
  keys.RecordKeyUp(K::Space);
  EXPECT_TRUE(state.IsShiftCtrl());
  EXPECT_TRUE(state.IsNoneOrShiftCtrl());
  EXPECT_FALSE(state.IsNotShiftCtrl());
}

// Keys held on the keyboard, as the desktop reports them.
class CHeldKeys final : public CHostKeys {
 public:
  bool IsKeyDown(VirtualKey key) const override { return held.contains(key); }
  std::set<VirtualKey> held;
};

TEST(KeySequence, OnlyTheCommandKeysCountAsHeld) {
  CHeldKeys keys;
  // The host gets a pointer to a local object. It must be taken out again before the test returns,
  // and the checks are EXPECT rather than ASSERT so that a failure still reaches that line.
  InstallHost(&keys, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(NoCommandKeyDown());
  keys.held = {K::F11};
  EXPECT_TRUE(NoCommandKeyDown()) << "F11 runs no command";
  for (const K key : {K::A, K::Digit7, K::Escape, K::F10, K::Left, K::Add, K::NonConvert, K::Space}) {
    // The assignment replaces the whole set, so exactly one key is held in each round.
    keys.held = {key};
    EXPECT_FALSE(NoCommandKeyDown()) << static_cast<int>(key);
  }
  InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST(KeyModes, FollowTheKeysThatAreDown) {
  struct TCase {
    const char* name;
    std::vector<K> keys;
    bool stamp;
    KeyMode mode;
  };
  // The mode follows the full combination, not the first key: Space alone is the hand, Ctrl added
  // makes it zoom in, and Alt on top of that zoom out. Alt alone depends on the tool, giving the
  // stamp source with the stamp and the eyedropper otherwise.
  const TCase cases[] = {
      {"Space", {K::Space}, false, KeyMode::Hand},
      {"Space+Shift", {K::Space, K::Shift}, false, KeyMode::Rotate},
      {"Space+Alt", {K::Space, K::Alt}, false, KeyMode::Rotate},
      {"Muhenkan", {K::NonConvert}, false, KeyMode::Rotate},
      {"Ctrl+Alt", {K::Ctrl, K::Alt}, false, KeyMode::BrushSize},
      {"Space+Ctrl", {K::Space, K::Ctrl}, false, KeyMode::ZoomIn},
      {"Space+Ctrl+Alt", {K::Space, K::Ctrl, K::Alt}, false, KeyMode::ZoomOut},
      {"Alt", {K::Alt}, false, KeyMode::Eyedropper},
      {"Alt with the stamp", {K::Alt}, true, KeyMode::StampSource},
      {"Shift", {K::Shift}, false, KeyMode::StraightLine},
      {"A", {K::A}, false, KeyMode::LayerPick},
      {"Z", {K::Z}, false, KeyMode::None},
      {"Shift+Ctrl", {K::Shift, K::Ctrl}, false, KeyMode::None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case keeps the selected tool and the held keys from carrying over.
    CMangaBenchDoc doc(64, 64, 64, 64);
    if (c.stamp) doc.GetTool().SelectStamp();
    CMangaEvent& event = *doc.GetEvent();
    // Keys go down one by one, so Space+Ctrl+Alt passes through the hand and zoom-in modes first;
    // only the mode after the last key is checked.
    for (const K key : c.keys) event.KeyDown(&doc.GetWindow(), key);
    EXPECT_EQ(event.GetKeyMode(), c.mode);
    for (const K key : c.keys) event.KeyUp(&doc.GetWindow(), key);
    EXPECT_EQ(event.GetKeyMode(), KeyMode::None);
  }
}

// Space readies the pan with one quick paint, however long it is held and repeated; its release paints
// the view fully again.
TEST(KeyModes, AHeldSpacePaintsOnceAndItsReleaseRepaints) {
  CMangaBenchDoc doc(64, 64, 64, 64);
  CMangaEvent& event = *doc.GetEvent();
  const std::int64_t before = doc.GetWindow().GetPresentCount();
  event.KeyDown(&doc.GetWindow(), K::Space);
  const std::int64_t prepared = doc.GetWindow().GetPresentCount();
  EXPECT_GT(prepared, before);
  // A repeat returns 0, meaning nothing to refresh, and the count below must equal the one taken
  // after the first press.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(event.KeyDown(&doc.GetWindow(), K::Space), 0u);
  EXPECT_EQ(doc.GetWindow().GetPresentCount(), prepared) << "auto-repeats paint nothing";
  event.KeyUp(&doc.GetWindow(), K::Space);
  EXPECT_GT(doc.GetWindow().GetPresentCount(), prepared);
  EXPECT_FALSE(event.IsSpacePrepared());
}

TEST(KeyModes, SpaceGivesTheTemporaryHandUntilReleased) {
  CMangaBenchDoc doc(64, 64, 64, 64);
  CMangaEvent& event = *doc.GetEvent();
  event.KeyDown(&doc.GetWindow(), K::Space);
  EXPECT_TRUE(event.GetMouseEvent()->IsTempHand());
  EXPECT_TRUE(event.IsSpacePrepared());
  // Adding Shift replaces the temporary hand with the temporary rotation; the two are not active
  // together.
  event.KeyDown(&doc.GetWindow(), K::Shift);
  EXPECT_FALSE(event.GetMouseEvent()->IsTempHand());
  EXPECT_TRUE(event.GetMouseEvent()->IsTempRotate());
  // Clears the held keys without any KeyUp, and the temporary tool must end with them.
  event.ResetKeys();
  EXPECT_FALSE(event.GetMouseEvent()->IsTempRotate());
  EXPECT_EQ(event.GetKeyMode(), KeyMode::None);
}

// Every code of the key-name table, the ranges and the single entries, and the codes without a name.
TEST(KeyNames, EveryCodeHasItsTableName) {
  std::map<std::uint16_t, std::u16string> names;
  // Gives consecutive codes to the texts, starting at from: the call for 0x10 names 0x10 Shift,
  // 0x11 Ctrl, 0x12 Alt and 0x13 Pause. A text left out or added would shift the names after it.
  const auto range = [&names](std::uint16_t from, std::initializer_list<const char16_t*> texts) {
    for (const char16_t* text : texts) names[from++] = text;
  };
  for (std::uint16_t c = 0; c < 10; ++c) names[0x30 + c] = std::u16string(1, u'0' + c);
  for (std::uint16_t c = 0; c < 26; ++c) names[0x41 + c] = std::u16string(1, u'A' + c);
  for (std::uint16_t c = 0; c < 10; ++c) names[0x60 + c] = u"Num" + std::u16string(1, u'0' + c);
  for (std::uint16_t c = 0; c < 24; ++c) {
    // The name is plain ASCII, so copying it character by character into UTF-16 is enough. The 24
    // names cover 0x70 to 0x87.
    const std::string text = "F" + std::to_string(c + 1);
    names[0x70 + c] = std::u16string(text.begin(), text.end());
  }
  range(0x03, {u"Break"});
  range(0x08, {u"BackSpace", u"Tab"});
  range(0x0D, {u"Enter"});
  range(0x10, {u"Shift", u"Ctrl", u"Alt", u"Pause"});
  range(0x1B, {u"Esc", u"変換", u"無変換"});
  range(0x20, {u"Space", u"PageUp", u"PageDown", u"End", u"Gine", u"Left", u"Up", u"Right", u"Down"});
  range(0x2A, {u"Print", u"Execute", u"Snapshot", u"Insert", u"Delete", u"Help"});
  range(0x5B, {u"Windows(Left)", u"Windows(Right)", u"Application"});
  range(0x5F, {u"Sleep"});
  range(0x6A, {u"*", u"+", u",", u"-", u".", u"/"});
  range(0x90, {u"NumLock", u"ScrollLock"});
  // 24 names, from 0xA0 to 0xB7; 0xB8 is the first code after them without one.
  range(0xA0, {u"Shift(L)",        u"Shift(R)",      u"Ctrl(L)",        u"Ctrl(R)",
               u"Alt(L)",          u"Alt(R)",        u"Browser Back",   u"Browser Forward",
               u"Browser Refresh", u"Browser Stop",  u"Browser Search", u"Browser Favorite",
               u"Browser Home",    u"Volume Mute",   u"Volume Down",    u"Volume Up",
               u"Media Next",      u"Media Prev",    u"Media Stop",     u"Media Play/Stop",
               u"Launch Mail",     u"Launch Select", u"App1",           u"App2"});
  // Runs past 0xFF to 0x1FF, so codes beyond one byte are also checked to give an empty name.
  for (std::uint16_t code = 0; code < 0x200; ++code) {
    const auto found = names.find(code);
    EXPECT_EQ(GetKeyName(code), found != names.end() ? found->second : u"") << std::hex << code;
  }
}

// Fixed samples that don't rely on the map built above: 0x65 is five past 0x60, hence Num5, and
// 0x7B eleven past F1, hence F12. 0x0C lies in the gap just before Enter.
TEST(KeyNames, NameTheKeysOfNotices) {
  EXPECT_EQ(GetKeyName(0x20), u"Space");
  EXPECT_EQ(GetKeyName(0x1D), u"無変換");
  EXPECT_EQ(GetKeyName(0x24), u"Gine");
  EXPECT_EQ(GetKeyName(0x41), u"A");
  EXPECT_EQ(GetKeyName(0x65), u"Num5");
  EXPECT_EQ(GetKeyName(0x7B), u"F12");
  EXPECT_EQ(GetKeyName(0x6B), u"+");
  EXPECT_EQ(GetKeyName(0x0C), u"");
  EXPECT_EQ(GetKeyName(0xB8), u"");
}

}  // namespace
}  // namespace zenk
