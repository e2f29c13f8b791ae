#include <gtest/gtest.h>

#include <QKeyEvent>

#include "platform/key_route.h"

namespace zenk {
namespace {

QKeyEvent Key(QEvent::Type type, int key, quint32 scanCode, bool repeat = false,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return QKeyEvent(type, key, modifiers, scanCode, 0, 0, QString(), repeat);
}

TEST(KeyRoute, AReleaseNamesTheKeyOfItsPress) {
  CKeyRoute route;
  // Digit 2 pressed, then Shift held: on a Japanese layout the key now reads as a double quote.
  EXPECT_EQ(route.Press(Key(QEvent::KeyPress, Qt::Key_2, 11)), VirtualKey::Digit2);
  EXPECT_EQ(route.Release(Key(QEvent::KeyRelease, Qt::Key_QuoteDbl, 11, false, Qt::ShiftModifier)),
            VirtualKey::Digit2);
  EXPECT_TRUE(route.IsEmpty());
}

TEST(KeyRoute, RepeatsAndUnknownReleasesAreNoEvents) {
  CKeyRoute route;
  EXPECT_EQ(route.Press(Key(QEvent::KeyPress, Qt::Key_Space, 65)), VirtualKey::Space);
  EXPECT_EQ(route.Press(Key(QEvent::KeyPress, Qt::Key_Space, 65, true)), std::nullopt);
  EXPECT_EQ(route.Release(Key(QEvent::KeyRelease, Qt::Key_Space, 65, true)), std::nullopt);
  EXPECT_EQ(route.Release(Key(QEvent::KeyRelease, Qt::Key_A, 38)), std::nullopt);
  EXPECT_FALSE(route.IsEmpty());
  route.Clear();
  EXPECT_EQ(route.Release(Key(QEvent::KeyRelease, Qt::Key_Space, 65)), std::nullopt);
  // Without a scan code the toolkit's key stands in for the physical one.
  EXPECT_EQ(route.Press(Key(QEvent::KeyPress, Qt::Key_Shift, 0)), VirtualKey::Shift);
  EXPECT_EQ(route.Release(Key(QEvent::KeyRelease, Qt::Key_Shift, 0)), VirtualKey::Shift);
}

}  // namespace
}  // namespace zenk
