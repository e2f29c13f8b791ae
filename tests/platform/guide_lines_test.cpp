#include "platform/guide_lines.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

constexpr QRgb kGrey = 0xFF808080u;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

QImage Canvas() {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(kGrey);
  return image;
}

TEST(GuideLines, AWideLineHasItsWhiteTwinBelowAndATallOneToTheRight) {
  QImage image = Canvas();
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);  // guides are crisp whatever the painter says
    zenk::DrawGuideLine(painter, 5, 10, 30, 12);
    zenk::DrawGuideLine(painter, 20, 20, 21, 35);
  }
  EXPECT_EQ(image.pixel(5, 10), kBlack);
  EXPECT_EQ(image.pixel(5, 11), kWhite);
  EXPECT_EQ(image.pixel(5, 9), kGrey);
  EXPECT_EQ(image.pixel(20, 20), kBlack);
  EXPECT_EQ(image.pixel(21, 20), kWhite);
  EXPECT_EQ(image.pixel(19, 20), kGrey);
}

TEST(GuideLines, RectanglesAndPolylinesKeepBothTones) {
  QImage image = Canvas();
  {
    QPainter painter(&image);
    zenk::DrawGuideRect(painter, 4, 4, 20, 10);
    const std::vector<QPoint> points{{2, 30}, {30, 30}, {30, 38}};
    zenk::DrawGuidePolyline(painter, points);
    zenk::DrawGuideEllipse(painter, 30, 2, 38, 20);
  }
  EXPECT_EQ(image.pixel(10, 4), kBlack);  // top
  EXPECT_EQ(image.pixel(10, 5), kWhite);
  EXPECT_EQ(image.pixel(4, 9), kBlack);  // left side
  EXPECT_EQ(image.pixel(5, 9), kWhite);
  EXPECT_EQ(image.pixel(10, 30), kBlack);  // the polyline is black over its white shadow
  EXPECT_EQ(image.pixel(10, 31), kWhite);
  // A tall ellipse: its left edge is black with the white twin beside it; the inside stays.
  EXPECT_EQ(image.pixel(30, 11), kBlack);
  EXPECT_EQ(image.pixel(31, 11), kWhite);
  EXPECT_EQ(image.pixel(34, 11), kGrey);
}

}  // namespace
