#include "platform/scroll_bar.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrollBars, ARowListScrollsOnlyWhenTallerThanItsView) {
  QScrollBar bar(Qt::Vertical);
  bar.setRange(0, 1000);
  bar.setValue(300);
  zenk::SetupScrollBar(bar, 5, 40, 300);  // 200 pixels of rows in 300
  EXPECT_FALSE(bar.isEnabled());
  EXPECT_EQ(bar.value(), 0);

  zenk::SetupScrollBar(bar, 20, 40, 300);  // 800 pixels of rows
  EXPECT_TRUE(bar.isEnabled());
  EXPECT_EQ(bar.singleStep(), 13);
  EXPECT_EQ(bar.pageStep(), 301);
  EXPECT_EQ(bar.maximum(), 800 - 301);
  zenk::SetScrollBarPos(bar, 5000);
  EXPECT_EQ(bar.value(), 499);
  zenk::SetupScrollBar(bar, 10, 40, 300);  // rows removed: the position must stay in range
  zenk::ClampScrollBar(bar);
  EXPECT_EQ(bar.value(), 99);
}

}  // namespace
