#include "ui/brushui/pattern_paste_win.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zenk
