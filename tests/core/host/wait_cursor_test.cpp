/*
 * Checks the wait-cursor guard and the host's default services. WaitCursor installs a recording
 * cursor in the host around each of its tests, so the guard's requests end up in a list that can
 * be compared.
 */
#include "core/host/wait_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/host/host.h"

namespace {

// Records every cursor the guard asks for.
class CRecordingCursor final : public zenk::CHostCursor {
 public:
  zenk::CursorKind SetCursor(zenk::CursorKind cursor) override {
    // Returning the cursor in force before the call lets the caller put it back later.
    const zenk::CursorKind previous = current;
    current = cursor;
    requests.push_back(cursor);
    return previous;
  }
  zenk::CursorKind current = zenk::CursorKind::Default;
  std::vector<zenk::CursorKind> requests;
};

class WaitCursor : public ::testing::Test {
 protected:
  void SetUp() override { zenk::InstallHost(nullptr, nullptr, &cursor, nullptr, nullptr); }
  // The host was given a pointer to a member of this fixture, so it has to be replaced before the
  // fixture is destroyed.
  void TearDown() override { zenk::InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr); }
  CRecordingCursor cursor;
};

TEST_F(WaitCursor, NestedGuardsRestoreTheCursorOnlyWhenTheOuterEnds) {
  {
    auto outer = zenk::BeginWaitCursor();
    {
      auto inner = zenk::BeginWaitCursor();
      EXPECT_EQ(cursor.current, zenk::CursorKind::Wait);
    }
    // The inner guard began under Wait, so ending it must not bring back Default.
    EXPECT_EQ(cursor.current, zenk::CursorKind::Wait);
  }
  EXPECT_EQ(cursor.current, zenk::CursorKind::Default);
}

TEST_F(WaitCursor, EndingEarlyRestoresOnce) {
  {
    auto guard = zenk::BeginWaitCursor();
    guard.End();
    EXPECT_EQ(cursor.current, zenk::CursorKind::Default);
  }
  // Two requests in all: the destructor must not restore again after End.
  const std::vector<zenk::CursorKind> expected{zenk::CursorKind::Wait, zenk::CursorKind::Default};
  EXPECT_EQ(cursor.requests, expected);
}

TEST(Host, DefaultClipboardKeepsTextAndNullRestoresTheDefault) {
  zenk::InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
  zenk::Host().clipboard->SetText(u"線画");
  EXPECT_EQ(zenk::Host().clipboard->GetText(), u"線画");
  EXPECT_FALSE(zenk::Host().keys->IsKeyDown(zenk::VirtualKey::Space));
  EXPECT_EQ(zenk::Host().messages->ShowMessage(u"?", zenk::MsgIcon::Question, zenk::MsgButtons::YesNo),
            zenk::MsgResult::None);
}

}  // namespace
