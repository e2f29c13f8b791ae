// The history, the guides and the previews as the artist reaches them: strokes taken back from the Edit
// menu and the undo window, guides chosen in the snap window and placed or dragged on a zoomed, turned
// canvas, the rulers and the comic guide over it, and the thumbnail a save stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "core/lang/text_catalogue.h"
#include "core/view/manga_view.h"
#include "platform/qt_font_host.h"
#include "platform/qt_text.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/align/align_win.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/undo/undo_win.h"

namespace zenk {
namespace {

class HistoryGuides : public ::testing::Test {
 protected:
  HistoryGuides() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(900, 700);
    main->show();
    child = main->NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    QApplication::processEvents();
  }
  ~HistoryGuides() override {
    for (TMDIChild* each : main->Children()) each->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  CMangaEvent& Event() { return child->GetEvent(); }
  CCanvasWidget& Canvas() { return child->GetCanvas(); }
  void Screen(double x, double y, double& sx, double& sy) { child->GetView().CanvasToScreen(x, y, sx, sy); }
  void Down(double x, double y, std::int32_t button = 1) {
    double sx = 0, sy = 0;
    Screen(x, y, sx, sy);
    Event().MouseMove(&Canvas(), button, sx, sy, 1.0);
    Event().MouseDown(&Canvas(), button, sx, sy, 1.0);
  }
  void Move(double x, double y, std::int32_t button = 1) {
    double sx = 0, sy = 0;
    Screen(x, y, sx, sy);
    Event().MouseMove(&Canvas(), button, sx, sy, 1.0);
  }
  void Up(double x, double y, std::int32_t button = 1) {
    double sx = 0, sy = 0;
    Screen(x, y, sx, sy);
    Event().MouseMove(&Canvas(), button, sx, sy, 1.0);
    Event().MouseUp(&Canvas(), button, sx, sy, 1.0);
    QApplication::processEvents();
  }
  void Stroke(int y) {
    Down(30, y);
    for (int i = 1; i <= 20; ++i) Move(30 + i * 12, y + (i % 3));
    Up(270, y);
  }
  std::vector<std::uint32_t> Pixels() {
    const CMangaLayer& layer = *child->GetEngine().GetLayerAt(0);
    std::vector<std::uint32_t> out;
    out.reserve(300 * 200);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 300; ++x) out.push_back(layer.GetTile32().GetPixel(x, y));
    }
    return out;
  }
  void Turn(double zoom, double degrees) {
    child->SetZoomTo(zoom);
    child->GetView().GetInfo()->SetRotation(degrees * std::numbers::pi / 180.0);
    child->RefreshView();
    QApplication::processEvents();
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TMDIChild* child = nullptr;
};

TEST_F(HistoryGuides, StrokesTakenBackFromTheMenuAndTheUndoWindowReturnPixelForPixel) {
  ASSERT_NE(child, nullptr);
  TFormUndo& window = *main->ToolWindows().Find<TFormUndo>();
  QAction* undoItem = FindMenuAction(*main, "EditUndoItem");
  QAction* redoItem = FindMenuAction(*main, "EditRedoItem");
  ASSERT_NE(undoItem, nullptr);
  ASSERT_NE(redoItem, nullptr);
  child->SetZoomTo(1.0);
  std::vector<std::vector<std::uint32_t>> states{Pixels()};
  for (const int y : {50, 100, 150}) {
    Stroke(y);
    states.push_back(Pixels());
    ASSERT_NE(states.back(), states[states.size() - 2]) << "the stroke painted";
  }
  CMangaUndo& history = child->GetUndo();
  EXPECT_EQ(history.GetDepth(), 3) << "one step a stroke";
  window.UpdateButtons();
  EXPECT_TRUE(window.UndoButton().isEnabled());
  EXPECT_FALSE(window.RedoButton().isEnabled());

  // A stroke under way holds the history in both the window and the Undo command's key.
  Down(40, 180);
  Move(50, 180);
  window.UpdateButtons();
  EXPECT_FALSE(window.UndoButton().isEnabled());
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(history.GetDepth(), 3) << "nothing is undone under the pen";
  Up(60, 180);
  EXPECT_EQ(history.GetDepth(), 4);
  // So does a shape whose points are still being entered one by one.
  Event().GetPendingPoints().push_back({10, 10});
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(history.GetDepth(), 4);
  EXPECT_FALSE(history.CanRedo());
  Event().GetPendingPoints().clear();
  main->RunCommand("ActionEditUndo");
  ASSERT_EQ(Pixels(), states[3]) << "the short stroke is taken back";

  undoItem->trigger();
  EXPECT_EQ(Pixels(), states[2]);
  QTest::mousePress(&window.UndoButton(), Qt::LeftButton);
  EXPECT_EQ(Pixels(), states[1]) << "the window acts on the press";
  QTest::mouseRelease(&window.UndoButton(), Qt::LeftButton);
  EXPECT_EQ(Pixels(), states[1]) << "and not again on the release";
  undoItem->trigger();
  EXPECT_EQ(Pixels(), states[0]);
  EXPECT_FALSE(child->IsModified()) << "back where the document began";
  window.UpdateButtons();
  EXPECT_FALSE(window.UndoButton().isEnabled());
  EXPECT_TRUE(window.RedoButton().isEnabled());

  QTest::mousePress(&window.RedoButton(), Qt::LeftButton);
  QTest::mouseRelease(&window.RedoButton(), Qt::LeftButton);
  EXPECT_EQ(Pixels(), states[1]);
  redoItem->trigger();
  redoItem->trigger();
  EXPECT_EQ(Pixels(), states[3]);
  EXPECT_TRUE(child->IsModified());
  window.UpdateButtons();
  EXPECT_TRUE(window.RedoButton().isEnabled()) << "the short stroke can still come back";
  Stroke(20);
  window.UpdateButtons();
  EXPECT_FALSE(window.RedoButton().isEnabled()) << "a new stroke drops it";
  EXPECT_EQ(history.GetDepth(), 4);
}

// A stroke's undo repaints only the stroke's tiles; on a moved layer in a zoomed, turned view the window
// then shows what a whole repaint would.
TEST_F(HistoryGuides, AnUndoneStrokeOnAMovedLayerLeavesTheWindowAsAWholeRepaintWould) {
  ASSERT_NE(child, nullptr);
  main->System().SetRulerShow(false);
  child->GetEngine().GetLayerAt(0)->SetOffset(37, 23);
  for (const double degrees : {0.0, 30.0}) {
    SCOPED_TRACE(degrees);
    Turn(2.0, degrees);
    Stroke(60);
    Stroke(90);
    main->RunCommand("ActionEditUndo");
    const QImage shown = Canvas().FrontImage().copy();
    child->RefreshView();
    const QImage repainted = Canvas().FrontImage();
    ASSERT_EQ(shown.size(), repainted.size());
    int different = 0;
    for (int row = 0; row < shown.height(); ++row) {
      for (int column = 0; column < shown.width(); ++column)
        different += shown.pixel(column, row) != repainted.pixel(column, row);
    }
    EXPECT_EQ(different, 0);
    main->RunCommand("ActionEditUndo");
  }
}

// With the onion skin on, a stroke on the next frame taken back from the menu leaves no tint behind.
TEST_F(HistoryGuides, AnUndoneStrokeOnANeighbouringFrameLeavesNoOnionTint) {
  ASSERT_NE(child, nullptr);
  main->System().SetRulerShow(false);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  ASSERT_NE(engine.AddLayer32(&index, false), nullptr);
  child->SetZoomTo(1.0);
  engine.SetActiveLayer(1);
  main->RunCommand("ActionViewOnion");
  ASSERT_TRUE(engine.GetAnimation().IsEnabled());
  main->GetControl().SetForeColor(0x000000u);
  Stroke(100);
  ASSERT_GT(engine.GetLayerAt(1)->GetTile32().GetPixel(150, 100) >> 24, 0u);
  engine.SetActiveLayer(0);
  main->UpdateWindows(Refresh::DocumentRepaint);
  const auto shown = [&] {
    child->RefreshView();
    QApplication::processEvents();
    double sx = 0, sy = 0;
    Screen(150.5, 100.5, sx, sy);
    return child->GetView().GetScreenImage()->GetPixel(static_cast<int>(sx), static_cast<int>(sy)) &
           0xFFFFFFu;
  };
  const std::uint32_t blank = [&] {
    double sx = 0, sy = 0;
    Screen(150.5, 20.5, sx, sy);
    child->RefreshView();
    return child->GetView().GetScreenImage()->GetPixel(static_cast<int>(sx), static_cast<int>(sy)) &
           0xFFFFFFu;
  }();
  ASSERT_NE(shown(), blank) << "the next frame's stroke shows tinted behind the current one";
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(engine.GetLayerAt(1)->GetTile32().GetPixel(150, 100) >> 24, 0u);
  EXPECT_EQ(shown(), blank) << "the undone stroke is gone from the tint as well";
  main->RunCommand("ActionEditRedo");
  EXPECT_NE(shown(), blank) << "and comes back with the redo";
}

// The watercolour edge shows on the stroke as it is painted, and an undo takes it back with the pixels.
TEST_F(HistoryGuides, AWatercolourEdgeFollowsTheStrokeAndItsUndo) {
  ASSERT_NE(child, nullptr);
  CMangaLayer& layer = *child->GetEngine().GetLayerAt(0);
  layer.SetEdgeEffect(2);
  child->SetZoomTo(1.0);
  main->GetControl().GetBrush().SetSize(15.0);
  // What the window shows at a canvas point.
  const auto shown = [&](int x, int y) {
    double sx = 0, sy = 0;
    Screen(x + 0.5, y + 0.5, sx, sy);
    return Canvas().FrontImage().pixel(static_cast<int>(sx), static_cast<int>(sy));
  };
  const auto merged = [&] {
    child->RefreshView();
    QApplication::processEvents();
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 200; y += 2) {
      for (int x = 0; x < 300; x += 2) out.push_back(shown(x, y));
    }
    return out;
  };
  const std::vector<std::uint32_t> blank = merged();
  main->GetControl().SetForeColor(0x4080C0u);
  Stroke(100);
  const std::vector<std::uint32_t> first = merged();
  ASSERT_NE(first, blank);
  const CImageTile32& effect = layer.GetEdgeEffectPlane();
  ASSERT_TRUE(effect.HasAnyTile()) << "the stroke reached the edge";
  // The rim of the wash is darker than its middle, on the layer's effect and in the merged picture.
  const auto brightness = [](std::uint32_t c) {
    return ((c >> 16) & 0xFFu) + ((c >> 8) & 0xFFu) + (c & 0xFFu);
  };
  int rim = 0;
  for (int y = 85; y < 100 && rim == 0; ++y) {
    if ((layer.GetTile32().GetPixel(150, y) >> 24) == 0xFFu) rim = y;
  }
  ASSERT_GT(rim, 0);
  EXPECT_LT(brightness(effect.GetPixel(150, rim)), brightness(layer.GetTile32().GetPixel(150, rim)));
  EXPECT_LT(brightness(shown(150, rim)), brightness(shown(150, 100)));
  Down(150, 30);
  for (int y = 40; y <= 170; y += 10) Move(150, y);
  Up(150, 170);
  ASSERT_NE(merged(), first);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(merged(), first) << "the crossing stroke's edge went with it";
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(merged(), blank);
}

TEST_F(HistoryGuides, GuidesChosenInTheSnapWindowArePlacedInCanvasPixelsOnATurnedZoomedView) {
  ASSERT_NE(child, nullptr);
  TFormAlign& window = *main->ToolWindows().Find<TFormAlign>();
  auto* strip = window.findChild<QWidget*>(QStringLiteral("PaintBoxBrush"));
  ASSERT_NE(strip, nullptr);
  CMangaAlign& guide = main->Align();
  Turn(2.0, 30);

  // Radial (the fourth cell): its centre follows the pointer, a click puts it down.
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(3 * TFormAlign::kCell + 4, 9));
  ASSERT_EQ(guide.GetMode(), 4);
  ASSERT_TRUE(window.PlaceButton().isEnabled());
  QTest::mouseClick(&window.PlaceButton(), Qt::LeftButton);
  ASSERT_NE(guide.incomplete, 0);
  Move(120, 80, 0);
  EXPECT_EQ(guide.centreX, 120);
  EXPECT_EQ(guide.centreY, 80);
  Down(120, 80);
  Up(120, 80);
  EXPECT_EQ(guide.incomplete, 0);
  EXPECT_EQ(child->GetUndo().GetDepth(), 0) << "placing a guide paints nothing";

  // Parallel (the first cell): the lines take the direction from the view centre to the pointer on the
  // canvas, whatever the view's turn.
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(4, 9));
  ASSERT_EQ(guide.GetMode(), 1);
  QTest::mouseClick(&window.PlaceButton(), Qt::LeftButton);
  ASSERT_NE(guide.incomplete, 0);
  double middleX = 0;
  double middleY = 0;
  child->GetView().GetCenterOnCanvas(middleX, middleY);
  const double cx = guide.anchorX;
  const double cy = guide.anchorY;
  EXPECT_EQ(cx, std::trunc(middleX));
  EXPECT_EQ(cy, std::trunc(middleY));
  const double a = 20 * std::numbers::pi / 180.0;
  Move(cx + 40 * std::cos(a), cy + 40 * std::sin(a), 0);
  EXPECT_NEAR(guide.angle, a, 0.03);
  Down(cx + 40 * std::cos(a), cy + 40 * std::sin(a));
  Up(cx + 40 * std::cos(a), cy + 40 * std::sin(a));
  EXPECT_EQ(guide.incomplete, 0);
  EXPECT_NEAR(guide.angle, a, 0.03);

  // A curve placed anew keeps nothing of the last one; its points are canvas points, a double-click
  // ends it.
  guide.curvePoints = {{10, 10}, {90, 90}};
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(5 * TFormAlign::kCell + 4, 9));
  ASSERT_EQ(guide.GetMode(), 6);
  guide.hasPivot = 1;
  guide.fixedLength = 1;
  guide.curveEllipse = 1;
  QTest::mouseClick(&window.PlaceButton(), Qt::LeftButton);
  EXPECT_NE(guide.incomplete, 0);
  EXPECT_TRUE(guide.curvePoints.empty());
  EXPECT_EQ(guide.hasPivot, 0);
  EXPECT_EQ(guide.fixedLength, 0);
  EXPECT_EQ(guide.curveEllipse, 0);
  for (const auto& [x, y] : {std::pair{40, 50}, {120, 140}, {200, 60}}) {
    Down(x, y);
    Up(x, y);
  }
  Event().DoubleClick(&Canvas());
  EXPECT_EQ(guide.incomplete, 0);
  ASSERT_GE(guide.curvePoints.size(), 3u);
  EXPECT_NEAR(guide.curvePoints[1].x, 120, 0.6);
  EXPECT_NEAR(guide.curvePoints[1].y, 140, 0.6);
  EXPECT_EQ(child->GetUndo().GetDepth(), 0);
}

// A closed curve guide made by the Ctrl ellipse drag comes back closed when placing a new one is given
// up, by Esc or by a double-click before the curve has three points.
TEST_F(HistoryGuides, GivingUpPlacingACurveBringsTheClosedEllipseBack) {
  ASSERT_NE(child, nullptr);
  TFormAlign& window = *main->ToolWindows().Find<TFormAlign>();
  auto* strip = window.findChild<QWidget*>(QStringLiteral("PaintBoxBrush"));
  ASSERT_NE(strip, nullptr);
  CMangaAlign& guide = main->Align();
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(5 * TFormAlign::kCell + 4, 9));
  ASSERT_EQ(guide.GetMode(), 6);
  QTest::mouseClick(&window.PlaceButton(), Qt::LeftButton);
  ASSERT_NE(guide.incomplete, 0);
  QTest::keyPress(&Canvas(), Qt::Key_Control, Qt::ControlModifier);
  Down(100, 60);
  Move(150, 100);
  Up(200, 140);
  QTest::keyRelease(&Canvas(), Qt::Key_Control, Qt::NoModifier);
  // As the document window hands on the release's answer: the snap window follows the guide.
  main->UpdateWindows(Refresh::SnapGuides);
  ASSERT_EQ(guide.incomplete, 0);
  ASSERT_EQ(guide.curveEllipse, 1);
  const std::vector<CVector2d> ellipse = guide.curvePoints;
  ASSERT_EQ(ellipse.size(), 33u);

  for (const bool byEsc : {true, false}) {
    SCOPED_TRACE(byEsc ? "Esc" : "double-click");
    QTest::mouseClick(&window.PlaceButton(), Qt::LeftButton);
    ASSERT_NE(guide.incomplete, 0);
    EXPECT_EQ(guide.curveEllipse, 0) << "the new curve starts open";
    Down(40, 40);
    Up(40, 40);
    if (byEsc) {
      QTest::keyClick(&Canvas(), Qt::Key_Escape);
    } else {
      Event().DoubleClick(&Canvas());
    }
    QApplication::processEvents();
    EXPECT_EQ(guide.incomplete, 0);
    EXPECT_EQ(guide.curvePoints, ellipse);
    EXPECT_EQ(guide.curveBase, ellipse);
    EXPECT_EQ(guide.curveEllipse, 1);
    main->UpdateWindows(Refresh::SnapGuides);
    EXPECT_TRUE(window.PlaceButton().isEnabled());
  }
  EXPECT_EQ(child->GetUndo().GetDepth(), 0);
}

TEST_F(HistoryGuides, APointOfACurveGuideFollowsTheCtrlDragOnATurnedZoomedView) {
  ASSERT_NE(child, nullptr);
  CMangaAlign& guide = main->Align();
  guide.SetMode(static_cast<std::int32_t>(SnapMode::Curve));
  guide.curvePoints = {{60, 60}, {150, 120}, {240, 60}};
  guide.curveBase = guide.curvePoints;
  guide.incomplete = 0;
  main->ToolWindows().Find<TFormAlign>()->UpdateState();
  Turn(2.0, 30);
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    if (mirrored) {
      child->GetView().GetInfo()->FlipX();
      child->RefreshView();
    }
    const CVector2<double> from = guide.curvePoints[1];
    QTest::keyPress(&Canvas(), Qt::Key_Control, Qt::ControlModifier);
    Down(from.x + 1, from.y + 1);
    ASSERT_EQ(guide.heldPoint, 1);
    Move(from.x + 21, from.y - 19);
    EXPECT_NEAR(guide.curvePoints[1].x, from.x + 20, 0.01);
    EXPECT_NEAR(guide.curvePoints[1].y, from.y - 20, 0.01);
    Up(from.x + 21, from.y - 19);
    QTest::keyRelease(&Canvas(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(guide.heldPoint, -1);
    EXPECT_NEAR(guide.curveBase[1].x, from.x + 20, 0.01);
  }
  EXPECT_EQ(child->GetUndo().GetDepth(), 0);
}

// The curve guide's own panel, pressed with the mouse on a zoomed, turned view: the title bar drags
// the whole curve with the pointer, the close button switches the guide off in the snap window too.
TEST_F(HistoryGuides, TheCurveGuidesPanelDragsTheCurveWithThePointerAndClosesIt) {
  ASSERT_NE(child, nullptr);
  CMangaAlign& guide = main->Align();
  guide.SetMode(static_cast<std::int32_t>(SnapMode::Curve));
  guide.curvePoints = {{100, 60}, {150, 120}, {200, 60}};
  guide.curveBase = guide.curvePoints;
  guide.incomplete = 0;
  TFormAlign& window = *main->ToolWindows().Find<TFormAlign>();
  window.UpdateState();
  Turn(2.0, 30);
  ASSERT_FALSE(guide.viewRect.IsEmpty()) << "the panel is drawn";
  const NRECT title = guide.viewRect;
  const NRECT move = guide.buttonRects[3];
  // Between the third button and the move button.
  const QPoint grip((guide.buttonRects[2].x + guide.buttonRects[2].w + move.x) / 2, title.y + title.h / 2);
  double before[2] = {};
  Screen(guide.curvePoints[1].x, guide.curvePoints[1].y, before[0], before[1]);
  QTest::mousePress(&Canvas(), Qt::LeftButton, {}, grip);
  QTest::mouseMove(&Canvas(), grip + QPoint(15, 10));
  QTest::mouseMove(&Canvas(), grip + QPoint(30, 20));
  QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, grip + QPoint(30, 20));
  double after[2] = {};
  Screen(guide.curvePoints[1].x, guide.curvePoints[1].y, after[0], after[1]);
  EXPECT_NEAR(after[0] - before[0], 30, 0.6);
  EXPECT_NEAR(after[1] - before[1], 20, 0.6);
  EXPECT_EQ(guide.curveBase[1].x, guide.curvePoints[1].x) << "the release keeps the moved curve";
  EXPECT_EQ(child->GetUndo().GetDepth(), 0) << "the drag painted nothing";

  child->RefreshView();
  QApplication::processEvents();
  const NRECT close = guide.buttonRects[0];
  QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, QPoint(close.x + close.w / 2, close.y + close.h / 2));
  QApplication::processEvents();
  EXPECT_EQ(guide.GetMode(), 0);
  EXPECT_EQ(window.windowTitle(), ToQString(UiTextAlign(0)) + QStringLiteral(" off"));
  EXPECT_EQ(child->GetUndo().GetDepth(), 0);
}

// The rulers count centimetres from the page's corner at the view's zoom: labels once a centimetre is
// 12 screen pixels wide, millimetre ticks once it is 50; a mirrored view turns the top ruler black with
// white marks while the left one stays white.
TEST_F(HistoryGuides, TheRulersFollowTheZoomAndTheMirroredView) {
  const decltype(InstallQtGlyphs()) glyphs = InstallQtGlyphs();
  if (!main->System().GetRulerShow()) main->RunCommand("ActionViewRuler");
  ASSERT_TRUE(main->System().GetRulerShow());
  // 2400 pixels at 600 dpi: just over 10 cm.
  child = main->NewDocument(2400, 1600, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  struct TCase {
    double zoom;
    bool mirrored;
    bool labels;
    bool millimetres;
  };
  const TCase cases[] = {
      {1.0 / 32, false, false, false},  // 7.4 px a centimetre
      {1.0 / 8, false, true, false},    // 29.5 px
      {0.25, false, true, true},        // 59.1 px
      {0.25, true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.zoom);
    SCOPED_TRACE(c.mirrored);
    child->SetZoomTo(c.zoom);
    if (child->GetView().GetInfo()->IsMirroredX() != c.mirrored) main->RunCommand("ActionViewFlip");
    ASSERT_EQ(child->GetView().GetInfo()->IsMirroredX(), c.mirrored);
    child->RefreshView();
    QApplication::processEvents();
    const QImage& image = Canvas().FrontImage();
    const double step = 600.0 / 2.54 * child->GetView().GetInfo()->GetZoom();
    double ox = 0;
    double oy = 0;
    Screen(0, 0, ox, oy);
    ASSERT_GT(ox - (c.mirrored ? 2 * step : 0), 20) << "the first centimetres lie beside the corner box";
    const auto along = [&](int millimetres, double origin, int direction) {
      return static_cast<int>(std::floor(direction * millimetres * step * 0.1 + origin));
    };
    const auto x = [&](int millimetres) { return along(millimetres, ox, c.mirrored ? -1 : 1); };
    const auto ink = [&](int px, int py) {
      const int grey = qGray(image.pixel(px, py));
      return c.mirrored ? grey > 160 : grey < 96;
    };
    EXPECT_EQ(qGray(image.pixel(x(5), 2)), c.mirrored ? 0 : 255) << "the top ruler's ground";
    EXPECT_TRUE(ink(x(10), 6)) << "a centimetre tick is 15 long";
    EXPECT_FALSE(ink(x(10), 3));
    EXPECT_EQ(ink(x(5), 17), c.millimetres) << "a half-centimetre tick";
    if (c.millimetres) {
      EXPECT_TRUE(ink(x(5), 10) && !ink(x(5), 8)) << "is 10 long";
    }
    int between = 0;
    for (int px = std::min(x(10), x(20)) + 2; px <= std::max(x(10), x(20)) - 2; ++px) between += ink(px, 17);
    EXPECT_EQ(between > 0, c.millimetres) << "ticks between two centimetres";
    int label = 0;
    for (int py = 1; py < 13; ++py) {
      for (int px = x(10) + 2; px < x(10) + 7; ++px) label += ink(px, py) ? 1 : 0;
    }
    EXPECT_EQ(label > 0, c.labels) << "the label 1 beside the first centimetre";
    // The left ruler keeps its colours.
    EXPECT_EQ(qGray(image.pixel(2, along(7, oy, 1))), 255);
    EXPECT_LT(qGray(image.pixel(17, along(10, oy, 1))), 96);
  }
}

// A spread's comic guide read from its file: two pages meeting at the canvas centre, bleed and crop
// marks on the outer sides only, marks at the top and bottom of the fold, all turning with the view.
TEST_F(HistoryGuides, AComicGuideSpreadFromTheFileTurnsWithTheView) {
  const std::u16string path = Utf8ToWide(dir.File("spread.frp"));
  {
    TMDIChild* source = main->NewDocument(2400, 1800, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    TMangaComicGuide& guide = source->GetEngine().GetComicGuide();
    guide.present = 1;
    guide.visible = 1;
    guide.spread = 1;
    guide.bleed = 0.3;
    guide.innerWidth = 0;
    guide.outerWidth = 4.0;
    guide.outerHeight = 6.0;
    guide.spineWidth = 0;
    ASSERT_TRUE(SaveFrpDocument(source->GetEngine(), path, {}));
    source->MarkCloseConfirmed();
    source->SubWindow()->close();
    QApplication::processEvents();
  }
  ASSERT_TRUE(main->OpenFile(path));
  child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(child->GetEngine().GetComicGuide().spread, 1);
  main->resize(1366, 768);
  child->SubWindow()->showMaximized();
  QApplication::processEvents();
  const double cm = 600 / 2.54 * 0.25;  // screen pixels per centimetre
  // Whether a pixel within one of a canvas point, turned about the centre by the view, is of the kind.
  const auto near = [&](double angle, double dx, double dy, auto kind) {
    double cx = 0;
    double cy = 0;
    Screen(1200, 900, cx, cy);
    const double x = cx + dx * std::cos(angle) - dy * std::sin(angle);
    const double y = cy + dx * std::sin(angle) + dy * std::cos(angle);
    const QImage& image = Canvas().FrontImage();
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) {
        const QColor c =
            image.pixelColor(static_cast<int>(std::ceil(x)) - 1 + i, static_cast<int>(std::ceil(y)) - 1 + j);
        if (kind(c)) return true;
      }
    }
    return false;
  };
  const auto guide = [](const QColor& c) { return c.red() < 170 && c.green() > 190 && c.blue() > 190; };
  const auto black = [](const QColor& c) { return qGray(c.rgb()) < 40; };
  for (const double degrees : {0.0, 90.0}) {
    SCOPED_TRACE(degrees);
    Turn(0.25, degrees);
    const double a = (child->GetView().GetInfo()->IsMirroredX() ? 1 : -1) * degrees * std::numbers::pi / 180;
    // The pages' inner sides meet at the centre; their outer sides and the bleed beyond them.
    EXPECT_TRUE(near(a, 0, 1.5 * cm, guide)) << "the fold";
    EXPECT_TRUE(near(a, -4 * cm, 1.5 * cm, guide)) << "the left page's outer side";
    EXPECT_TRUE(near(a, 4 * cm, 1.5 * cm, guide)) << "the right page's";
    EXPECT_TRUE(near(a, -4.3 * cm, 1.5 * cm, guide)) << "the left bleed";
    EXPECT_TRUE(near(a, 4.3 * cm, 1.5 * cm, guide)) << "the right bleed";
    EXPECT_FALSE(near(a, 0.3 * cm, 1.5 * cm, guide)) << "no bleed at the fold";
    EXPECT_FALSE(near(a, -0.3 * cm, 1.5 * cm, guide));
    // Crop marks, as long as two centimetres here, run out from the bleed frame.
    // Crop marks run out from the bleed frame, here 0.05 of the page's width and height long (52 px).
    EXPECT_TRUE(near(a, 0, -3.3 * cm - 25, black)) << "the mark above the fold";
    EXPECT_TRUE(near(a, 0, 3.3 * cm + 25, black)) << "and below it";
    EXPECT_TRUE(near(a, -4.3 * cm, -3.3 * cm - 25, black)) << "an outer corner";
    EXPECT_TRUE(near(a, 4.3 * cm + 25, 3.3 * cm, black)) << "another";
    EXPECT_TRUE(near(a, -4.3 * cm - 25, 0, black)) << "the outer side's middle";
    EXPECT_FALSE(near(a, 0.3 * cm, -3.3 * cm - 25, black)) << "none beside the fold";
  }
}

// The thumbnail a save stores is the page fitted into 256 x 256 with its own aspect: transparent parts
// white on a checkered page, the paper colour on a coloured one.
TEST_F(HistoryGuides, TheSavedThumbnailIsThePageFittedInto256) {
  struct TCase {
    bool paper;
    std::uint32_t ground;
  };
  for (const TCase c : {TCase{false, 0xFFFFFFFFu}, TCase{true, 0xFFFFE0C0u}}) {
    SCOPED_TRACE(c.paper);
    TMDIChild* page = main->NewDocument(1200, 600, 600, LayerKind::Bit32, c.paper, c.ground, -1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetEngine().GetCheckerBG(), !c.paper);
    CMangaLayer& layer = *page->GetEngine().GetLayerAt(0);
    layer.GetTile32().FillRect(0, 0, 600, 600, 0xFF2040C0u);
    layer.RefreshAll();
    const std::u16string path = Utf8ToWide(dir.File(c.paper ? "paper.frp" : "checker.frp"));
    ASSERT_TRUE(page->SaveToFile(path));
    CImage32 thumbnail;
    ASSERT_TRUE(LoadFrpThumbnail(path, thumbnail));
    ASSERT_EQ(thumbnail.GetWidth(), 256);
    ASSERT_EQ(thumbnail.GetHeight(), 128);
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{100, 120}})
      EXPECT_EQ(thumbnail.GetPixel(x, y), 0xFF2040C0u);
    for (const auto& [x, y] : {std::pair{140, 10}, std::pair{250, 120}})
      EXPECT_EQ(thumbnail.GetPixel(x, y), c.ground);
  }
}

}  // namespace
}  // namespace zenk
