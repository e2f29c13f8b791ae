#include "platform/color_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

namespace {

TEST(ColorDialog, OkWritesTheChosenColourAndCancelKeepsIt) {
  std::uint32_t rgb = 0x123456;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentColor().rgb() & 0xFFFFFF, 0x123456u);  // opens on the colour given
    dialog->setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_TRUE(zenk::ShowColorDialog(nullptr, rgb));
  EXPECT_EQ(rgb, 0xABCDEFu);

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(Qt::black);
    dialog->reject();
  });
  EXPECT_FALSE(zenk::ShowColorDialog(nullptr, rgb));
  EXPECT_EQ(rgb, 0xABCDEFu);
}

}  // namespace
