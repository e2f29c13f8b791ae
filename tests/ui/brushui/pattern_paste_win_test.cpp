#include "ui/brushui/pattern_paste_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <numbers>

#include "platform/image_panel.h"
#include "ui/panels/tool_options/up_down.h"

namespace zenk {
namespace {

TEST(PatternPasteDialog, MapsTheStripsToZoomAndAngle) {
  const struct { int x, zoom; } zooms[] = {{90, 100}, {0, 5}, {179, 396}, {45, 50}, {200, 400}};
  for (const auto& c : zooms) EXPECT_EQ(TFormTextureProperty::ZoomFromBarX(c.x, 90), c.zoom) << c.x;
  EXPECT_EQ(TFormTextureProperty::ZoomToBarX(100, 90), 90);
  EXPECT_EQ(TFormTextureProperty::ZoomToBarX(1000, 90), 360);  // beyond the strip's end
  EXPECT_EQ(TFormTextureProperty::AngleFromBarX(0, 90), -180);
  EXPECT_EQ(TFormTextureProperty::AngleFromBarX(135, 90), 90);
  EXPECT_EQ(TFormTextureProperty::AngleFromBarX(400, 90), 180);
  EXPECT_EQ(TFormTextureProperty::AngleToBarX(-90, 90), 45);
}

TEST(PatternPasteDialog, TakesTypedValuesAndRoundsTheDensity) {
  TFormTextureProperty dialog(nullptr);
  const struct {
    QString typed;
    int opacity;
  } densities[] = {{"50", 128}, {"1", 3}, {"100", 255}, {"0", 0}, {"abc", 0}};
  for (const auto& c : densities) {
    dialog.EditFillAlpha->setText(c.typed);
    dialog.EditFillAlphaKeyUp();
    EXPECT_EQ(dialog.GetOpacity(), c.opacity) << c.typed.toStdString();
  }
  dialog.ComboBoxZoom->setCurrentText(QStringLiteral("1000"));
  dialog.ComboBoxZoomSelect();
  EXPECT_DOUBLE_EQ(dialog.GetZoom(), 10.0);
  dialog.ComboBoxZoom->setCurrentText(QStringLiteral("x"));
  dialog.ComboBoxZoomSelect();
  EXPECT_DOUBLE_EQ(dialog.GetZoom(), 10.0);
  dialog.EditDeg->setText(QStringLiteral("400"));
  dialog.EditDegKeyUp();
  EXPECT_EQ(dialog.GetSettings().angle, 180);
}

TEST(PatternPasteDialog, TheDraggedPatternFollowsThePointerAtAnyZoomAndAngle) {
  TFormTextureProperty dialog(nullptr);
  int previews = 0;
  dialog.SetCanvas([&](bool) { ++previews; }, [] { return 2.0; });
  dialog.ComboBoxZoom->setCurrentText(QStringLiteral("50"));
  dialog.ComboBoxZoomSelect();
  dialog.PaintBoxMouseDown(100, 100);
  dialog.PaintBoxMouseMove(110, 100);
  dialog.PaintBoxMouseUp();
  EXPECT_DOUBLE_EQ(dialog.GetSettings().offsetX, -10.0);
  EXPECT_EQ(dialog.LabelX->text(), QStringLiteral("X : 10"));
  EXPECT_GE(previews, 2);

  dialog.ButtonResetClick();
  dialog.EditDeg->setText(QStringLiteral("90"));
  dialog.EditDegKeyUp();
  dialog.PaintBoxMouseDown(100, 100);
  dialog.PaintBoxMouseMove(110, 100);
  dialog.PaintBoxMouseUp();
  EXPECT_NEAR(dialog.GetSettings().offsetX, 0.0, 1e-9);
  EXPECT_NEAR(dialog.GetSettings().offsetY, 5.0, 1e-9);
}

TEST(PatternPasteDialog, ANewPatternResetsDensityHueAndZoomButKeepsAngleAndOffset) {
  TFormTextureProperty dialog(nullptr);
  dialog.SetCanvas([](bool) {}, [] { return 1.0; });
  dialog.EditFillAlpha->setText(QStringLiteral("40"));
  dialog.EditFillAlphaKeyUp();
  dialog.ComboBoxZoom->setCurrentText(QStringLiteral("200"));
  dialog.ComboBoxZoomSelect();
  dialog.EditDeg->setText(QStringLiteral("30"));
  dialog.EditDegKeyUp();
  dialog.PaintBoxMouseDown(0, 0);
  dialog.PaintBoxMouseMove(-7, 0);
  dialog.PaintBoxMouseUp();
  const TPatternPasteSettings before = dialog.GetSettings();
  dialog.ResetForNewPattern();
  const TPatternPasteSettings after = dialog.GetSettings();
  EXPECT_EQ(after.opacity, 255);
  EXPECT_DOUBLE_EQ(after.zoom, 1.0);
  EXPECT_EQ(after.angle, 30);
  EXPECT_DOUBLE_EQ(after.offsetX, before.offsetX);
  EXPECT_EQ(dialog.UpDownFillAlpha->Position(), 100);
}

// A press, a move with the button held and a release on one of the dialog's strips, as the pointer
// gives them.
void DragOn(QWidget* strip, QPoint from, QPoint to) {
  QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(strip->mapToGlobal(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(strip, &move);
  QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, to);
}

// Every strip and bar of the dialog, dragged with the pointer, and the typed boxes, typed into.
TEST(PatternPasteDialog, TheStripsAndBoxesTakeThePointerAndTheKeys) {
  TFormTextureProperty dialog(nullptr);
  int quick = 0;
  int full = 0;
  dialog.SetCanvas([&](bool q) { ++(q ? quick : full); }, [] { return 1.0; });
  dialog.show();
  QApplication::processEvents();

  // Density: the middle of the 100-pixel bar is 50 %, shown in the up-down at the release.
  DragOn(dialog.PaintBoxFillAlpha, QPoint(90, 10), QPoint(50, 10));
  EXPECT_EQ(dialog.GetOpacity(), 128);
  EXPECT_EQ(dialog.UpDownFillAlpha->Position(), 50);
  EXPECT_GT(quick, 0);
  EXPECT_GT(full, 0);
  // Hue: a quarter of the bar is 90 degrees, shown in its label.
  DragOn(dialog.PaintBoxColor, QPoint(0, 10), QPoint(25, 10));
  EXPECT_DOUBLE_EQ(dialog.GetSettings().hueShift, 90.0);
  EXPECT_EQ(dialog.LabelColor->text(), QStringLiteral("90"));
  // Zoom: dragged past the strip's end gives 400 %, written into the box.
  DragOn(dialog.PaintBoxZoom, QPoint(90, 9), QPoint(400, 9));
  EXPECT_DOUBLE_EQ(dialog.GetZoom(), 4.0);
  EXPECT_EQ(dialog.ComboBoxZoom->currentText(), QStringLiteral("400"));
  // Angle: three quarters of the strip is 90 degrees, written into the up-down.
  DragOn(dialog.PaintBoxDeg, QPoint(90, 10), QPoint(135, 10));
  EXPECT_EQ(dialog.GetSettings().angle, 90);
  EXPECT_EQ(dialog.UpDownDeg->Position(), 90);

  // Typed: the angle box, the density box and the zoom box.
  dialog.EditDeg->selectAll();
  QTest::keyClicks(dialog.EditDeg, QStringLiteral("-45"));
  EXPECT_EQ(dialog.GetSettings().angle, -45);
  dialog.EditFillAlpha->selectAll();
  QTest::keyClicks(dialog.EditFillAlpha, QStringLiteral("20"));
  EXPECT_EQ(dialog.GetOpacity(), 51);
  dialog.ComboBoxZoom->lineEdit()->selectAll();
  QTest::keyClicks(dialog.ComboBoxZoom->lineEdit(), QStringLiteral("150"));
  EXPECT_DOUBLE_EQ(dialog.GetZoom(), 1.5);

  // The pattern box: a drag of 10 to the right at -45 degrees moves the offset along the turned axes.
  DragOn(dialog.PaintBox, QPoint(100, 100), QPoint(110, 100));
  EXPECT_NEAR(dialog.GetSettings().offsetX, -10 * std::cos(std::numbers::pi / 4) / 1.5, 1e-9);
  EXPECT_NEAR(dialog.GetSettings().offsetY, -10 * std::sin(std::numbers::pi / 4) / 1.5, 1e-9);

  // Reset puts everything back.
  QTest::mouseClick(dialog.ButtonReset, Qt::LeftButton);
  const TPatternPasteSettings reset = dialog.GetSettings();
  EXPECT_EQ(reset.opacity, 255);
  EXPECT_DOUBLE_EQ(reset.hueShift, 0.0);
  EXPECT_DOUBLE_EQ(reset.zoom, 1.0);
  EXPECT_EQ(reset.angle, 0);
  EXPECT_DOUBLE_EQ(reset.offsetX, 0.0);
  EXPECT_EQ(dialog.ComboBoxZoom->currentText(), QStringLiteral("100"));
}

}  // namespace
}  // namespace zenk
