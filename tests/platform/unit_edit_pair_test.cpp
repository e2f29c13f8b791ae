/*
 * Checks a width and height pair of edit fields with unit boxes. Sizes are kept in pixels, while
 * the texts show them rounded in the chosen unit.
 */
#include "platform/unit_edit_pair.h"

#include <gtest/gtest.h>

namespace {

using zenk::SizeUnit;
using zenk::TUnitEditPair;

class UnitPair : public ::testing::Test {
 protected:
  void SetUp() override {
    // The entries stand in the order of the SizeUnit values, because the tests cast a unit to a
    // box index.
    for (QComboBox* units : {&widthUnits, &heightUnits}) units->addItems({"pixel", "cm", "inch", "%"});
    // Starts away from pixels, so the test can see that Bind resets it.
    widthUnits.setCurrentIndex(2);
    pair.Bind(&width, &widthUnits, &height, &heightUnits);
  }
  QLineEdit width, height;
  QComboBox widthUnits, heightUnits;
  TUnitEditPair pair;
};

TEST_F(UnitPair, ValuesConvertBetweenTheUnits) {
  EXPECT_EQ(widthUnits.currentIndex(), 0);  // binding selects pixels
  pair.SetSize(SizeUnit::Cm, SizeUnit::Pixel, 25.7, 4299.5, 600);
  EXPECT_EQ(width.text(), "25.7");
  EXPECT_EQ(height.text(), "4300");  // whole pixels, halves away from zero
  EXPECT_NEAR(pair.Width(), 25.7 / 2.54 * 600, 0.01);

  struct TCase {
    SizeUnit unit;
    const char* shown;
  };
  // 2480 pixels at 300 dpi.
  pair.SetWidth(SizeUnit::Pixel, 2480, 300);
  for (const TCase& c : {TCase{SizeUnit::Inch, "8.27"}, TCase{SizeUnit::Cm, "21.00"},
                         TCase{SizeUnit::Percent, "100"}, TCase{SizeUnit::Pixel, "2480"}}) {
    // 2480 / 300 is 8.267 inches, shown as 8.27. Reading that text back would give 2481 pixels, so
    // showing must not alter the kept width.
    widthUnits.setCurrentIndex(static_cast<int>(c.unit));
    pair.ShowWidth(300);
    EXPECT_EQ(width.text(), c.shown);
    EXPECT_NEAR(pair.Width(), 2480, 1e-6);
  }
}

TEST_F(UnitPair, TypedTextIsReadInItsUnitAndGarbageKeepsTheSize) {
  pair.SetWidth(SizeUnit::Pixel, 800, 350);
  widthUnits.setCurrentIndex(static_cast<int>(SizeUnit::Percent));
  pair.ShowWidth(350);
  width.setText("50");
  pair.ReadWidth(350);
  // 50 percent of the 800 pixels set above.
  EXPECT_NEAR(pair.Width(), 400, 1e-9);
  for (const char* text : {"abc", "12px", ""}) {
    width.setText(text);
    pair.ReadWidth(350);
    EXPECT_NEAR(pair.Width(), 400, 1e-9) << text;
  }
}

TEST_F(UnitPair, ANewResolutionKeepsPhysicalSizesInCmAndInchAndPixelsOtherwise) {
  pair.SetSize(SizeUnit::Inch, SizeUnit::Pixel, 2, 1000, 300);
  // 2 inches grow from 600 to 1200 pixels, while the height given in pixels stays 1000.
  pair.ChangeDpi(600);
  EXPECT_NEAR(pair.Width(), 1200, 1e-9);
  EXPECT_EQ(width.text(), "2");
  EXPECT_NEAR(pair.Height(), 1000, 1e-9);
  EXPECT_EQ(height.text(), "1000");
}

}  // namespace
