// Undo and Redo from the main window: what a step leaves besides the document's own pixels (the
// progress window of a long step, the marks of a pending cut, the flags that no step records).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <memory>

#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/select_shape.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/tool_state.h"
#include "core/vector/manga_vector.h"
#include "core/view/document_preview.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

// Counts the times a window is shown.
class CShowCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
  int shows = 0;
};

class UndoCommands : public ::testing::Test {
 protected:
  UndoCommands() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(900, 700);
    main->show();
  }
  ~UndoCommands() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
};

TEST_F(UndoCommands, ACanvasTurnUndoesAndRedoesWithTheProgressWindowAndDropsAPendingCut) {
  TMDIChild* child = main->NewDocument(200, 120, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  CMangaLayer& vectors = *engine.AddVectorLayer(&index, false);
  int at = 0;
  ASSERT_NE(vectors.GetVectors().Add(&at), nullptr);
  vectors.GetVectors().SetSelected(at, true);
  engine.SetActiveLayer(index);
  QApplication::processEvents();

  main->RunCommand("ActionEditRotateRight");
  ASSERT_EQ(engine.GetWidth(), 120);
  TFormProgress& window = main->Forms().Get<TFormProgress>();
  CShowCounter counter;
  window.installEventFilter(&counter);
  for (const char* command : {"ActionEditUndo", "ActionEditRedo"}) {
    SCOPED_TRACE(command);
    main->RunCommand("ActionEditCut");
    ASSERT_TRUE(vectors.GetVectors().GetItem(at)->GetProp().cutMark) << "the cut marks its objects";
    const int shows = counter.shows;
    main->RunCommand(command);
    EXPECT_GT(counter.shows, shows) << "the progress window shows while the canvas turns";
    EXPECT_FALSE(window.IsRunning());
    EXPECT_FALSE(vectors.GetVectors().GetItem(at)->GetProp().cutMark) << "the step ends the pending cut";
  }
  EXPECT_EQ(engine.GetWidth(), 120);
}

// The lock and protect-alpha boxes record no step, so the steps that put back a stored copy of a layer
// (or of its properties, or of the whole document) leave them as the artist set them last.
TEST_F(UndoCommands, StepsThatStoreALayerKeepTheLockAndProtectAlphaSetAfterThem) {
  struct TCase {
    const char* name;
    std::vector<const char*> before;  // commands that set the document up
    const char* step;                 // a main-window command, or an item of the layer window's menu
    std::int32_t layer;       // the layer locked after the step, which is still there when it is undone
    bool draftOnTop = false;  // the top layer is a draft before the step
  };
  const TCase cases[] = {
      {"merge down", {"ActionLayerAdd32"}, "ActionLayerMergeDown", 0},
      {"clipping", {"ActionLayerAdd32"}, "ActionLayerClipping", 1},
      {"turn the layer", {"ActionLayerAdd32"}, "EditRotateRightItem", 1},
      {"delete draft (whole document)", {"ActionLayerAdd32"}, "ActionEditDeleteDraft", 0, true},
  };
  auto* layers = main->ToolWindows().Find<TFormLayer>();
  ASSERT_NE(layers, nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMDIChild* child = main->NewDocument(200, 120, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    ASSERT_NE(child, nullptr);
    CMangaEngine& engine = child->GetEngine();
    QApplication::processEvents();
    for (const char* command : c.before) main->RunCommand(command);
    if (c.draftOnTop) engine.GetLayerAt(engine.GetLayers().GetCount() - 1)->SetDraft(true);
    const std::int32_t depth = child->GetUndo().GetDepth();
    if (QAction* item = layers->FindItem(c.step)) {
      emit layers->EditItem->aboutToShow();  // the menu opens
      ASSERT_TRUE(item->isEnabled());
      item->trigger();
    } else {
      main->RunCommand(c.step);
    }
    ASSERT_EQ(child->GetUndo().GetDepth(), depth + 1) << "the step is recorded";
    QApplication::processEvents();
    // The layer's row (top layer first, 40 pixels each), then its two boxes.
    const QPoint row(120, (engine.GetLayers().GetCount() - 1 - c.layer) * 40 + 20);
    QTest::mouseClick(layers->PaintBoxList, Qt::LeftButton, Qt::NoModifier, row);
    ASSERT_EQ(engine.GetActiveIndex(), c.layer);
    layers->CheckBoxLock->click();
    // The protect box is there for 32-bit layers only.
    const bool protect = layers->CheckBoxProtect->isEnabled();
    layers->CheckBoxProtect->click();
    const std::int32_t id = engine.GetLayerAt(c.layer)->GetId();
    ASSERT_TRUE(engine.GetLayerAt(c.layer)->IsLocked());
    ASSERT_EQ(engine.GetLayerAt(c.layer)->IsProtectAlpha(), protect);
    ASSERT_EQ(child->GetUndo().GetDepth(), depth + 1) << "the boxes record nothing";
    for (const char* command : {"ActionEditUndo", "ActionEditRedo"}) {
      SCOPED_TRACE(command);
      main->RunCommand(command);
      const CMangaLayer* layer = engine.GetLayerAt(c.layer);
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(layer->GetId(), id);
      EXPECT_TRUE(layer->IsLocked());
      EXPECT_EQ(layer->IsProtectAlpha(), protect);
    }
    child->MarkCloseConfirmed();
    main->MdiArea().activeSubWindow()->close();
    QApplication::processEvents();
  }
}

TEST_F(UndoCommands, MergeAllKeepsTheColourOfAVectorObject) {
  TMDIChild* child = main->NewDocument(200, 120, 600, LayerKind::Bit8, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  CMangaLayer& vectors = *engine.AddVectorLayer(&index, false);
  CMangaVector* object = vectors.GetVectors().Insert(0);
  ASSERT_NE(object, nullptr);
  object->SetEngine(&engine);
  object->SetRect(40, 30, 60, 50);
  object->SetColor(0xE01010);
  vectors.RefreshAll();
  engine.SetActiveLayer(index);
  QApplication::processEvents();
  main->RunCommand("ActionEditLayerMerge");
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetKind(), LayerKind::Bit32) << "a coloured object needs colour";
  EXPECT_EQ(engine.GetMergedColorAt(70, 55) & 0xFFFFFFu, 0xE01010u);
}

TEST_F(UndoCommands, TheOnionSkinShowsTheActiveFrameWithItsNeighboursTintedOnCanvasNavigatorAndSamples) {
  TMDIChild* child = main->NewDocument(300, 100, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  // Three frames of one top-level layer each, a black block apiece side by side.
  for (std::int32_t frame = 0; frame < 3; ++frame) {
    CMangaLayer* layer = engine.GetLayerAt(frame);
    if (layer == nullptr) {
      std::int32_t index = 0;
      layer = engine.AddLayer32(&index, false);
    }
    ASSERT_NE(layer, nullptr);
    layer->GetTile32().FillRect(20 + 100 * frame, 20, 60, 60, 0xFF000000u);
    layer->RefreshAll();
  }
  engine.SetActiveLayer(1);
  main->RunCommand("ActionViewOnion");
  ASSERT_TRUE(engine.GetAnimation().IsEnabled());
  CMangaView& view = child->GetView();
  view.InvalidateAll();
  child->RepaintView();
  const auto canvas = [&](double x, double y) {
    double sx = 0;
    double sy = 0;
    view.CanvasToScreen(x, y, sx, sy);
    return view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
  };
  CImage32 navigator(300, 100);
  RenderScaledDocument(view, navigator, 1.0, 0xFFFFFFFFu);
  // The frame before is tinted red, the frame after green (both at 64 of 255, a quarter of the way from
  // the paper); the current frame is drawn as it is. The navigator and the sampled colour leave the
  // other frames out.
  const auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  struct TCase {
    double x;
    int tinted;  // the channel shift of the tint, or -1 for the frame itself
  };
  for (const TCase c : {TCase{50, 16}, TCase{150, -1}, TCase{250, 8}}) {
    SCOPED_TRACE(c.x);
    const std::uint32_t shown = canvas(c.x, 50);
    const std::uint32_t merged = c.tinted < 0 ? 0xFF000000u : 0xFFFFFFFFu;
    if (c.tinted < 0) {
      EXPECT_EQ(shown, 0xFF000000u);
    } else {
      for (const int shift : {0, 8, 16}) {
        if (shift == c.tinted) {
          EXPECT_GT(channel(shown, shift), 230);
        } else {
          EXPECT_NEAR(channel(shown, shift), 191, 20) << "a quarter of the way";
        }
      }
    }
    EXPECT_EQ(navigator.GetPixel(static_cast<std::int32_t>(c.x), 50), merged) << "the navigator";
    EXPECT_EQ(engine.GetMergedColorAt(static_cast<std::int32_t>(c.x), 50), merged) << "the sampled colour";
  }
  main->RunCommand("ActionViewOnion");
  view.InvalidateAll();
  child->RepaintView();
  EXPECT_EQ(canvas(50, 50), 0xFF000000u) << "off again, every frame shows";
}

TEST_F(UndoCommands, TheAntsFollowASelectionDraggedWithTheMouse) {
  TMDIChild* child = main->NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFF808080u, -1);
  ASSERT_NE(child, nullptr);
  CMangaView& view = child->GetView();
  EditSelectRect(&child->GetEvent(), 60, 60, 80, 60, 80, 60, SelectMode::Replace);
  main->ToolState().SelectSelectRect();
  child->RefreshView();
  const auto screen = [&](double x, double y) {
    double sx = 0;
    double sy = 0;
    view.CanvasToScreen(x, y, sx, sy);
    return QPoint(static_cast<int>(sx), static_cast<int>(sy));
  };
  // Whether the ants' outline crosses the row through the middle of the selection at canvas column x.
  const auto antsAt = [&](double x) {
    const QPoint at = screen(x, 90);
    for (int dx = -2; dx <= 2; ++dx) {
      // A small outline is set straight on the window, over the painted picture.
      if (child->GetCanvas().FrontImage().pixel(at.x() + dx, at.y()) !=
          view.GetScreenImage()->GetPixel(at.x() + dx, at.y()))
        return true;
    }
    return false;
  };
  child->DrawAnts();
  EXPECT_TRUE(antsAt(60));
  CMangaEvent& event = child->GetEvent();
  const QPoint down = screen(100, 90);
  const QPoint moved = screen(130, 90);
  // The window refreshes as the dispatcher asks after each event; the next tick draws the ants anew.
  main->UpdateWindows(event.MouseDown(nullptr, 1, down.x(), down.y(), 1.0));
  main->UpdateWindows(event.MouseMove(nullptr, 1, moved.x(), moved.y(), 1.0));
  ASSERT_NE(event.GetDragDeltaX(), 0.0);
  child->DrawAnts();
  EXPECT_TRUE(antsAt(60 + event.GetDragDeltaX())) << "the left edge moved with the drag";
  EXPECT_FALSE(antsAt(60));
  event.MouseUp(nullptr, 1, moved.x(), moved.y(), 1.0);
}

TEST_F(UndoCommands, AVectorLayerGetsWorkPlanesOfItsSizeAndKeepsThemThroughACrop) {
  TMDIChild* child = main->NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  engine.AddVectorLayer(&index, false);
  engine.SetActiveLayer(index);
  EXPECT_EQ(engine.GetWorkTile32B().GetWidth(), 300) << "the work planes take the active layer's size";
  EXPECT_EQ(engine.GetWorkTile8C().GetHeight(), 200);
  EditSelectRect(&child->GetEvent(), 20, 30, 100, 80, 100, 80, SelectMode::Replace);
  main->RunCommand("ActionEditCrop");
  ASSERT_EQ(engine.GetWidth(), 100);
  EXPECT_EQ(engine.GetWorkTile32B().GetWidth(), 100);
}

TEST_F(UndoCommands, TheRulersMarkerFollowsThePointer) {
  main->System().SetRulerShow(true);
  TMDIChild* child = main->NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CCanvasWidget& canvas = child->GetCanvas();
  child->RefreshView();
  QApplication::processEvents();
  // The horizontal ruler's marker is a red line at alpha 128 down the pointer's column.
  const auto marked = [&](int x) {
    for (int y = 1; y < 19; ++y) {
      const QColor c = canvas.FrontImage().pixelColor(x, y);
      if (c.red() > 200 && c.green() < 160 && c.blue() < 160) return true;
    }
    return false;
  };
  for (const int x : {120, 170}) {
    SCOPED_TRACE(x);
    QTest::mouseMove(&canvas, QPoint(x, 100));
    QApplication::processEvents();
    EXPECT_TRUE(marked(x));
  }
  EXPECT_FALSE(marked(120)) << "the old marker went with the move";
}

}  // namespace
}  // namespace zenk
