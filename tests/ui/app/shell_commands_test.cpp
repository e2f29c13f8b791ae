// The Edit and Select commands that reshape a document (crop, merge, free and mesh transform), the
// progress window of canvas edits and the save options, through the real main and document windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "core/base/text_convert.h"
#include "core/edit/edit_context.h"
#include "core/edit/input/bench_doc.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/select_shape.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/lang/shortcut_table.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "core/view/view_draw.h"
#include "core/view/view_floating.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_menu.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/dev_bench.h"
#include "ui/app/dialogs/koma_div_win.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/dialogs/psd_option_win.h"
#include "ui/app/dialogs/test_win.h"
#include "ui/app/main_config.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"
#include "ui/app/onion_export.h"
#include "ui/app/transform_panels.h"
#include "ui/app/view_bars.h"
#include "ui/lang/shortcut_win.h"

namespace zenk {
namespace {

using Answers = frelin_test::CModalAnswers;

// Fixture that builds a real main window over a private settings folder for each test, so that
// options, tool state and guides set by one test do not reach the next. Commands are driven by
// name through RunCommand, as the menus do, and the results are read back from the engine, the
// undo depth and the widgets. Enabled and checked states of menu items are read after
// UpdateCommandStates has recomputed them.
class ShellCommands : public ::testing::Test {
 protected:
  ShellCommands() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(900, 700);
    main->show();
  }
  // The children are marked as confirmed before the windows close, because many tests leave their
  // document modified and nobody is there to answer a question about saving. Marking after
  // closeAllSubWindows would be too late.
  ~ShellCommands() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  // A 32-bit document with a filled 40 x 30 block at (50, 60) and an 8-bit layer with a dot above it.
  TMDIChild& BlockDocument() {
    // The document is 200 wide and 160 high at 600 dpi. Tests rely on these numbers for the
    // coordinates they probe, so a change here has to be followed through them.
    TMDIChild* child = main->NewDocument(200, 160, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    EXPECT_NE(child, nullptr);
    CMangaEngine& engine = child->GetEngine();
    CImageTile32& plane = engine.GetActiveLayer()->GetTile32();
    // The loops fill x from 50 to 89 and y from 60 to 89, so (49, 59) is the nearest blank pixel
    // diagonally off the corner. The colour is opaque, with red 0x20, green 0x40 and blue 0xC0.
    for (int y = 60; y < 90; ++y) {
      for (int x = 50; x < 90; ++x) plane.SetPixel(x, y, 0xFF2040C0u);
    }
    std::int32_t index = 0;
    // The dot sits at (10, 10), well away from the block, so that a probe there tells the upper
    // layer from the lower one.
    engine.AddLayer8(&index, false)->GetTile8().SetPixel(10, 10, 255);
    // The pixels above were written straight into the planes and not through an edit, so the
    // layers are refreshed by hand before the view draws them.
    for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) engine.GetLayerAt(i)->RefreshAll();
    // The block's layer is index 0. It is made active last because Pixel() and the edit commands
    // work on the active layer, whatever adding the second layer did to that choice.
    engine.SetActiveLayer(0);
    QApplication::processEvents();
    return *child;
  }
  // Reads the plane of the active layer, which must be a 32-bit one. The coordinates are those of
  // the plane, and they match the document's only while the layer has no offset.
  static std::uint32_t Pixel(TMDIChild& child, int x, int y) {
    return child.GetEngine().GetActiveLayer()->GetTile32().GetPixel(x, y);
  }
  // Reads the caption from the live menu action, so a test sees it change when a command changes
  // its meaning.
  QString ItemText(std::string_view item) { return FindMenuAction(*main, item)->text(); }

  // Declared before the main window and therefore destroyed after it: the settings folder still
  // exists while the window goes down.
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
};

TEST_F(ShellCommands, AShortcutEditorFirstClosedByItsCloseBoxKeepsTheCommandNames) {
  // The names of the Part's telling row "FileNew" in Japanese, English and Chinese.
  const QString kNewNames[] = {QStringLiteral("新規作成"), QStringLiteral("New"), QStringLiteral("新建")};
  // The clamp keeps the index inside the three names: a language number of 3 or more reads the
  // last one, a negative one the first.
  const QString expected = kNewNames[std::clamp(GetUiLanguage(), 0, 2)];
  // The editor is opened twice because the first closing is what is under test: the second opening
  // must still find the names, and so must the table afterwards.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    QString firstRow;
    // The timer is queued before the command because RunCommand stays inside the modal editor
    // until it closes. The timer fires in that inner event loop, reads the first row and closes
    // the editor by close() and not by a button. If another window is the modal one, firstRow
    // stays empty and the comparison fails.
    QTimer::singleShot(0, [&firstRow] {
      auto* editor = dynamic_cast<TFormShortcut*>(QApplication::activeModalWidget());
      if (editor == nullptr) return;
      firstRow = editor->ListView->topLevelItem(0)->text(0);
      editor->close();
    });
    main->RunCommand("ActionFileShortcut");
    EXPECT_EQ(firstRow, expected);
  }
  const CFrelinShortcut& table = main->Shortcuts();
  const CShortcutPattern* command = nullptr;
  // The null test in the loop condition ends the search at the first match, and command stays null
  // when the id is not in the table.
  for (std::size_t i = 0; i < table.Count() && command == nullptr; ++i) {
    if (table.At(i).id == u"FileNew") command = &table.At(i);
  }
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->name, ToU16(expected));
  EXPECT_EQ(command->category, UiTextShortcutCategory(0)) << "the clash line names the category";
}

TEST_F(ShellCommands, CropCutsTheDocumentToTheSelectionAsOneStep) {
  TMDIChild& child = BlockDocument();
  main->UpdateCommandStates();
  EXPECT_FALSE(FindMenuAction(*main, "EditCropItem")->isEnabled()) << "nothing selected, nothing to crop";
  // The arguments are the position (40, 50) and the size 70 x 45, so the selection leaves a blank
  // margin of ten pixels to the left of the block and above it.
  EditSelectRect(&child.GetEvent(), 40, 50, 70, 45, 70, 45, SelectMode::Replace);
  // The digest and the depth are taken after selecting, so that only the crop is measured: one
  // more step, and one undo that leads back to exactly this state.
  const std::string before = frelin_test::DocumentDigest(child.GetEngine());
  const std::int32_t depth = child.GetUndo().GetDepth();
  main->RunCommand("ActionEditCrop");
  EXPECT_EQ(child.GetEngine().GetWidth(), 70);
  EXPECT_EQ(child.GetEngine().GetHeight(), 45);
  // The crop moves the selection's corner to the origin, so the block's first pixel goes from (50,
  // 60) to (50 - 40, 60 - 50) = (10, 10). The pixel at (9, 9) was (49, 59) and has to stay
  // transparent.
  EXPECT_EQ(Pixel(child, 10, 10), 0xFF2040C0u) << "the block's corner moved with the crop";
  EXPECT_EQ(Pixel(child, 9, 9) >> 24, 0u);
  EXPECT_EQ(child.GetUndo().GetDepth(), depth + 1);
  EXPECT_TRUE(child.IsModified());
  EXPECT_TRUE(main->System().IsAntsEnabled()) << "the ants come back after the crop";
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(frelin_test::DocumentDigest(child.GetEngine()), before);
}

TEST_F(ShellCommands, MergeLayerLeavesOneLayerThatLooksTheSame) {
  TMDIChild& child = BlockDocument();
  CMangaEngine& engine = child.GetEngine();
  std::int32_t index = 0;
  // An empty folder joins the block and the dot, so the merge also has to take away a layer that
  // holds no pixels of its own.
  engine.AddFolder(&index, false);
  ASSERT_EQ(engine.GetLayers().GetCount(), 3);
  TMangaMergeOption look;
  CImageTile32 expected;
  ASSERT_TRUE(expected.Resize(engine.GetWidth(), engine.GetHeight()));
  // The reference picture is composed by the raster before the merge, over rows 0 to the full
  // height. The same call with the same options after the merge makes the two pictures comparable.
  ASSERT_TRUE(engine.GetRaster().MergeToTile32(expected, look, 0, engine.GetHeight(), {}));
  const std::string before = frelin_test::DocumentDigest(engine);

  main->RunCommand("ActionEditLayerMerge");
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetKind(), LayerKind::Bit32);
  CImageTile32 merged;
  ASSERT_TRUE(merged.Resize(engine.GetWidth(), engine.GetHeight()));
  ASSERT_TRUE(engine.GetRaster().MergeToTile32(merged, look, 0, engine.GetHeight(), {}));
  // The probes are a point in the block, the dot of the 8-bit layer, an empty place and the blank
  // pixel just off the block's corner.
  for (const auto& [x, y] : {std::pair{60, 70}, {10, 10}, {150, 150}, {49, 59}}) {
    EXPECT_EQ(merged.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
  }
  main->UpdateCommandStates();
  EXPECT_FALSE(FindMenuAction(*main, "EditLayerMergeItem")->isEnabled()) << "one layer is merged already";
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(frelin_test::DocumentDigest(engine), before);
}

// A clip group whose last member is a folder composed on its own, with a clip group inside a
// pass-through folder above it, as the canvas, Merge Layer and a picture export show it. The base is red
// at half opacity over the top half; the clipping layer blue over x < 50; the clipping folder holds
// green over 25 <= x < 75. Composed on its own, the folder's green is clipped to the base like any
// clipping layer and the group goes onto the page once, at the base's half opacity; as a pass-through
// folder it starts a group of its own, so the blue group ends below it and the green is drawn as it is.
// The lower half is a base and a clipping layer inside a pass-through folder: yellow, magenta over x >= 50.
TEST_F(ShellCommands, ClipGroupsThroughFoldersShowOnceOnTheCanvasInTheMergeAndInTheExport) {
  constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;
  constexpr std::uint32_t kYellow = 0xFFFFFF00u, kMagenta = 0xFFFF00FFu;
  struct TProbe {
    int x, y;
    std::uint32_t composedOnItsOwn, passThrough;  // straight alpha over a transparent page
  };
  // The upper probes stand in the four bands made by the edges at x = 25, 50 and 75: blue over
  // red, green over blue, green over red, and red alone. At (40, 25) the folder composed on its
  // own gives green at the base's alpha, 0x8000FF00, while the pass-through one gives opaque
  // green. The lower two lie on either side of x = 50, and the folder's mode does not change them.
  const TProbe probes[] = {{10, 25, 0x800000FFu, 0x800000FFu}, {40, 25, 0x8000FF00u, kGreen},
                           {60, 25, 0x8000FF00u, kGreen},      {90, 25, 0x80FF0000u, 0x80FF0000u},
                           {10, 75, kYellow, kYellow},         {90, 75, kMagenta, kMagenta}};
  // Compares the four bytes, alpha included, with a tolerance of one, since blending in 8 bits may
  // round either way. An alpha of 0x7F passes for 0x80, while 0x7E does not.
  const auto near = [](std::uint32_t seen, std::uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int a = static_cast<int>((seen >> shift) & 0xFF),
                b = static_cast<int>((expected >> shift) & 0xFF);
      if (std::abs(a - b) > 1) return false;
    }
    return true;
  };
  // The canvas and the picture show the page over its white paper.
  const auto overWhite = [](std::uint32_t c) {
    // Straight alpha over white, rounded to the nearest value. For 0x800000FF the alpha is 128 /
    // 255, so red and green become 255 * 127 / 255 = 127, blue stays 255, and the result is
    // 0xFF7F7FFF.
    const double a = (c >> 24) / 255.0;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const double v = ((c >> shift) & 0xFF) * a + 255 * (1 - a);
      out |= static_cast<std::uint32_t>(v + 0.5) << shift;
    }
    return out;
  };
  // Nothing but the page is wanted in the canvas picture that the probes read, so the ruler is
  // turned off before the documents are made.
  main->System().SetRulerShow(false);
  for (const BlendMode folderMode : {BlendMode::Normal, BlendMode::Through}) {
    const bool own = folderMode == BlendMode::Normal;
    SCOPED_TRACE(own ? "composed on its own" : "pass-through");
    TMDIChild* child = main->NewDocument(100, 100, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    ASSERT_NE(child, nullptr);
    // At a zoom of 1.0 one document pixel takes one canvas pixel, so the view does not blend
    // neighbouring colours into a probe.
    child->SetZoomTo(1.0);
    CMangaEngine& engine = child->GetEngine();
    // Without the checker pattern the transparent parts show plain paper, which is what overWhite
    // computes.
    engine.SetCheckerBG(false);
    std::int32_t index = 0;
    CMangaLayer& base = *engine.GetActiveLayer();
    base.GetTile32().FillRect(0, 0, 100, 50, kRed);
    // 128 is 0x80, the alpha of the half-opaque colours in the probe table.
    base.SetAlpha(128);
    CMangaLayer& clipped = *engine.AddLayer32(&index, false);
    clipped.GetTile32().FillRect(0, 0, 50, 50, kBlue);
    clipped.SetClipping(true);
    CMangaLayer& member = *engine.AddLayer32(&index, false);
    // FillRect takes a position and a size: 25 and a width of 50 cover x from 25 to 74.
    member.GetTile32().FillRect(25, 0, 50, 50, kGreen);
    CMangaLayer& folder = *engine.AddFolder(&index, false);
    // The mode under test goes to this folder alone. The second folder keeps the mode that
    // AddFolder gave it in both passes.
    folder.SetBlendMode(static_cast<std::int32_t>(folderMode));
    folder.SetClipping(true);
    // A layer belongs to a folder through the folder's id, so the folder has to exist before its
    // members can be put into it. The members were added first and so lie below it.
    member.SetParentId(folder.GetId());
    CMangaLayer& lowerBase = *engine.AddLayer32(&index, false);
    lowerBase.GetTile32().FillRect(0, 50, 100, 50, kYellow);
    CMangaLayer& lowerClipped = *engine.AddLayer32(&index, false);
    lowerClipped.GetTile32().FillRect(50, 50, 50, 50, kMagenta);
    lowerClipped.SetClipping(true);
    CMangaLayer& group = *engine.AddFolder(&index, false);
    lowerBase.SetParentId(group.GetId());
    lowerClipped.SetParentId(group.GetId());
    for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) engine.GetLayerAt(i)->RefreshAll();

    child->RefreshView();
    // The deep copy keeps the canvas as it was before the merge, since later repaints could change
    // the front image.
    const QImage canvas = child->GetCanvas().FrontImage().copy();
    const std::string png = dir.File(own ? "own.png" : "through.png");
    {
      // The answer is prepared for the save alone; the block ends its scope before the merge runs.
      Answers answers({QMessageBox::YesRole});
      ASSERT_TRUE(child->SaveToFile(Utf8ToWide(png)));
    }
    const QImage exported = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(exported.size(), QSize(100, 100));
    // The merge comes last because it replaces the layers by one. The canvas picture and the
    // exported file must already have been taken from the unmerged document.
    main->RunCommand("ActionEditLayerMerge");
    ASSERT_EQ(engine.GetLayers().GetCount(), 1);
    const CImageTile32& merged = engine.GetLayerAt(0)->GetTile32();
    for (const TProbe& p : probes) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      const std::uint32_t expected = own ? p.composedOnItsOwn : p.passThrough;
      double sx = 0, sy = 0;
      // The middle of the pixel is converted, not its corner: after the cast to int, a tiny error
      // in the view's arithmetic then cannot slip to the neighbouring pixel.
      child->GetView().CanvasToScreen(p.x + 0.5, p.y + 0.5, sx, sy);
      const std::uint32_t shown = canvas.pixel(static_cast<int>(sx), static_cast<int>(sy));
      EXPECT_TRUE(near(shown, overWhite(expected))) << std::hex << shown << " on the canvas";
      const std::uint32_t file = exported.pixel(p.x, p.y);
      EXPECT_TRUE(near(file, overWhite(expected))) << std::hex << file << " in the picture";
      // The merged layer keeps its transparency, so it is compared with the expected colour itself
      // and not with its look over white.
      EXPECT_TRUE(near(merged.GetPixel(p.x, p.y), expected)) << std::hex << merged.GetPixel(p.x, p.y);
    }
  }
}

TEST_F(ShellCommands, MergeLayerOfGreyLayersGivesAGreyLayer) {
  TMDIChild* child = main->NewDocument(64, 64, 600, LayerKind::Bit8, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  engine.GetActiveLayer()->GetTile8().SetPixel(5, 5, 200);
  std::int32_t index = 0;
  // The second layer is 1-bit, the other kind of colourless layer. Its set pixel has only on and
  // off and must come out as 255 in the merged 8-bit layer, while the value 200 below is kept as
  // it is and an untouched pixel stays 0.
  engine.AddLayer1(&index, false)->GetTile1().SetPixel(7, 7, 1);
  main->RunCommand("ActionEditLayerMerge");
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  ASSERT_EQ(engine.GetLayerAt(0)->GetKind(), LayerKind::Bit8);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile8().GetPixel(5, 5), 200);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile8().GetPixel(7, 7), 255);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile8().GetPixel(20, 20), 0);
}

// In a document window as narrow as the one a 1366 x 768 screen leaves beside the tool windows, the
// transform and mesh panels show every caption whole: the help line on as many lines as it needs,
// no control narrower than its text.
TEST_F(ShellCommands, TheTransformPanelsKeepTheirCaptionsWholeInANarrowWindow) {
  TMDIChild& child = BlockDocument();
  CTransformPanels& panels = child.TransformPanels();
  auto* window = qobject_cast<QMdiSubWindow*>(child.parentWidget());
  ASSERT_NE(window, nullptr);
  window->resize(490, 480);
  const auto whole = [](QWidget* panel) {
    // The resize and the showing of a panel reach the layout as events, so they are processed
    // before any size is read.
    QApplication::processEvents();
    for (QWidget* control : panel->findChildren<QWidget*>()) {
      // Visibility is asked relative to the panel, so a control hidden on purpose is left out
      // whatever the state of the windows around it.
      if (!control->isVisibleTo(panel)) continue;
      const QString name = control->objectName();
      // A label that wraps may be narrower than its text on one line, so its height is checked
      // against what the text needs at the present width.
      if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && label->wordWrap()) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name.toStdString();
        continue;
      }
      if (qobject_cast<QCheckBox*>(control) || qobject_cast<QLabel*>(control) ||
          qobject_cast<QComboBox*>(control) || qobject_cast<QPushButton*>(control)) {
        // For the other controls the size hint is the width that shows the whole caption. The
        // second check also catches a control that is wide enough but is pushed out past the
        // panel's right edge.
        EXPECT_GE(control->width(), control->sizeHint().width()) << name.toStdString();
        EXPECT_LE(control->geometry().right(), panel->width()) << name.toStdString();
      }
    }
  };
  main->RunCommand("ActionSelectTransform");
  ASSERT_TRUE(panels.PanelTransform->isVisibleTo(&child));
  whole(panels.PanelTransform);
  // The first transform is cancelled before the mesh is started, since the mesh command is not
  // available while another transform is pending.
  panels.ButtonCancel->click();
  main->RunCommand("ActionSelectMesh");
  ASSERT_TRUE(panels.PanelMesh->isVisibleTo(&child));
  whole(panels.PanelMesh);
  panels.ButtonCancel2->click();
}

TEST_F(ShellCommands, TheFreeTransformShowsItsPanelAndAppliesOrCancels) {
  TMDIChild& child = BlockDocument();
  CMangaViewFloating& floating = *child.GetView().GetFloating();
  CTransformPanels& panels = child.TransformPanels();
  const std::string before = frelin_test::DocumentDigest(child.GetEngine());
  EXPECT_EQ(ItemText("SelectTransformItem"), ToQString(UiTextMain(26)));

  // The same command starts the transform when none is pending and applies it when one is. That is
  // why the item's caption changes between texts 26 and 27.
  main->RunCommand("ActionSelectTransform");
  ASSERT_TRUE(floating.IsActive());
  EXPECT_TRUE(panels.PanelTransform->isVisibleTo(&child));
  EXPECT_FALSE(panels.PanelMesh->isVisibleTo(&child));
  EXPECT_FALSE(panels.ButtonApply->isEnabled()) << "nothing turned yet";
  EXPECT_EQ(ItemText("SelectTransformItem"), ToQString(UiTextMain(27)));
  main->UpdateCommandStates();
  EXPECT_FALSE(FindMenuAction(*main, "SelectMeshItem")->isEnabled()) << "one transform at a time";
  // The layer lacks the lifted pixels meanwhile: nothing else may edit it or step the history.
  for (const char* item : {"EditUndoItem", "EditFillItem", "EditLayerMergeItem", "FileSerialItem"}) {
    EXPECT_FALSE(FindMenuAction(*main, item)->isEnabled()) << item;
  }

  // Cancel gives the layer its pixels back bit for bit and records nothing.
  const std::int32_t depth = child.GetUndo().GetDepth();
  // One click turns by 15 degrees, which is enough to give Apply something to do.
  panels.ButtonRotRight->click();
  EXPECT_TRUE(panels.ButtonApply->isEnabled());
  panels.ButtonCancel->click();
  EXPECT_FALSE(floating.IsActive());
  // The container of both panels is hidden too, not just the transform's own panel.
  EXPECT_FALSE(panels.isVisibleTo(&child));
  EXPECT_EQ(frelin_test::DocumentDigest(child.GetEngine()), before);
  EXPECT_EQ(child.GetUndo().GetDepth(), depth);

  // A quarter turn about the block's middle (70, 75), applied by the menu item, which reads "Apply
  // Transform" while it is pending: the 40 x 30 block stands 30 x 40.
  main->RunCommand("ActionSelectTransform");
  // Six clicks of 15 degrees make the quarter turn.
  for (int i = 0; i < 6; ++i) panels.ButtonRotRight->click();
  main->RunCommand("ActionSelectTransform");
  EXPECT_FALSE(floating.IsActive());
  EXPECT_EQ(child.GetUndo().GetDepth(), depth + 1);
  // The turned block covers x from 55 to 84 and y from 55 to 94. (70, 57) was above the block and
  // now holds ink, and (52, 75) was inside it and is now empty; the centre alone would not tell a
  // turn from no change.
  EXPECT_EQ(Pixel(child, 70, 75), 0xFF2040C0u);
  EXPECT_EQ(Pixel(child, 70, 57), 0xFF2040C0u);
  EXPECT_EQ(Pixel(child, 52, 75) >> 24, 0u);
  EXPECT_EQ(ItemText("SelectTransformItem"), ToQString(UiTextMain(26)));
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(frelin_test::DocumentDigest(child.GetEngine()), before);
}

TEST_F(ShellCommands, TheMeshPanelSetsTheGridAndTheTransformRefusesLayersItCannotChange) {
  TMDIChild& child = BlockDocument();
  CMangaViewFloating& floating = *child.GetView().GetFloating();
  CTransformPanels& panels = child.TransformPanels();
  main->RunCommand("ActionSelectMesh");
  ASSERT_TRUE(floating.IsMeshMode());
  EXPECT_TRUE(panels.PanelMesh->isVisibleTo(&child));
  EXPECT_EQ(panels.ComboBoxMeshX->currentText(), QStringLiteral("4")) << "four divisions at first";
  panels.ComboBoxMeshX->setCurrentIndex(1);
  // QComboBox emits activated only for a choice made by the user, so the test emits it after
  // setting the index. Without it the panel would show the new value and the mesh would keep its
  // old one.
  emit panels.ComboBoxMeshX->activated(1);
  // A grid has one point more than it has divisions: the chosen two give 3 points across, and the
  // untouched four give 5 down.
  EXPECT_EQ(floating.GetMeshPointsX(), 3);
  EXPECT_EQ(floating.GetMeshPointsY(), 5);
  EXPECT_EQ(ItemText("SelectMeshItem"), ToQString(UiTextMain(27)));
  panels.ButtonCancel2->click();
  EXPECT_FALSE(floating.IsActive());

  // Hidden, locked or object layers cannot take a transform.
  CMangaEngine& engine = child.GetEngine();
  std::int32_t index = 0;
  engine.AddVectorLayer(&index, false);
  main->RunCommand("ActionSelectTransform");
  EXPECT_FALSE(floating.IsActive());
  // Layer 0 is a raster layer that took the mesh a moment ago. Hiding it is the only change, so
  // the refusal that follows comes from its visibility.
  engine.SetActiveLayer(0);
  engine.GetLayerAt(0)->SetVisible(false);
  main->RunCommand("ActionSelectMesh");
  EXPECT_FALSE(floating.IsActive());
}

// A layer set off inside the page leaves the page's left and top off its plane: a quarter turn that carries
// ink there keeps it, at every depth, and undo gives back the layer's place and size.
TEST_F(ShellCommands, AnAppliedTurnKeepsWhatLandsOffAnOffsetPlane) {
  for (const LayerKind kind : {LayerKind::Bit1, LayerKind::Bit8, LayerKind::Bit32}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TMDIChild* child = main->NewDocument(300, 200, 600, kind, false, 0xFFFFFFFFu, -1);
    ASSERT_NE(child, nullptr);
    QApplication::processEvents();
    CMangaEngine& engine = child->GetEngine();
    CMangaLayer& layer = *engine.GetActiveLayer();
    layer.SetOffset(40, 30);
    // A bar over document (45..144, 60..63), which a quarter turn about its middle stands upright
    // over rows 12 to 111.
    if (layer.Is1bpp()) layer.GetTile1().FillRect(5, 30, 100, 4, 1);
    if (layer.Is8bpp()) layer.GetTile8().FillRect(5, 30, 100, 4, 255);
    if (layer.Is32bpp()) layer.GetTile32().FillRect(5, 30, 100, 4, 0xFF000000u);
    engine.SetActiveLayer(0);
    const std::string before = frelin_test::DocumentDigest(engine);
    main->RunCommand("ActionSelectTransform");
    CTransformPanels& panels = child->TransformPanels();
    // Filter 0 samples the nearest pixel, so the turned bar has hard edges and the simple tests
    // for ink below are clear at every depth.
    panels.ComboBoxFilter->setCurrentIndex(0);
    emit panels.ComboBoxFilter->activated(0);
    for (int i = 0; i < 6; ++i) panels.ButtonRotRight->click();
    panels.ButtonApply->click();
    ASSERT_FALSE(child->GetView().GetFloating()->IsActive());
    // Takes document coordinates and subtracts the layer's present offset, because applying the
    // transform may have moved and enlarged the plane. A point outside the plane counts as blank.
    const auto inked = [&](int x, int y) {
      const int lx = x - layer.GetOffsetX();
      const int ly = y - layer.GetOffsetY();
      if (lx < 0 || ly < 0 || lx >= layer.GetWidth() || ly >= layer.GetHeight()) return false;
      if (layer.Is1bpp()) return layer.GetTile1().GetPixel(lx, ly) != 0;
      if (layer.Is8bpp()) return layer.GetTile8().GetPixel(lx, ly) != 0;
      return (layer.GetTile32().GetPixel(lx, ly) >> 24) != 0;
    };
    // The plane began at row 30, so document row 15 would be plane row -15. There can be ink here
    // only if the plane was extended upwards when the turn was applied.
    EXPECT_TRUE(inked(95, 15)) << "above the old plane";
    EXPECT_TRUE(inked(95, 100));
    EXPECT_FALSE(inked(50, 61)) << "the bar's old place is cleared";
    main->RunCommand("ActionEditUndo");
    EXPECT_EQ(frelin_test::DocumentDigest(engine), before);
    EXPECT_EQ(layer.GetOffsetX(), 40);
    EXPECT_EQ(layer.GetOffsetY(), 30);
  }
}

// The filter chosen in the panel is the one the applied turn samples with: nearest pixels leave the block's
// edges hard, the smooth filters blend them, each in its own way.
TEST_F(ShellCommands, TheAppliedTurnSamplesWithTheFilterChosenInThePanel) {
  std::vector<std::string> digests;
  for (const int filter : {0, 1, 2}) {
    SCOPED_TRACE(filter);
    // Each filter gets a new document with the same content, so that the digests differ through
    // the sampling alone.
    TMDIChild& child = BlockDocument();
    main->RunCommand("ActionSelectTransform");
    CTransformPanels& panels = child.TransformPanels();
    panels.ComboBoxFilter->setCurrentIndex(filter);
    emit panels.ComboBoxFilter->activated(filter);
    // A single click gives a slant of 15 degrees, which makes the edges run across pixels. A
    // quarter turn would carry pixels onto pixels and leave the filters little to blend.
    panels.ButtonRotRight->click();
    panels.ButtonApply->click();
    ASSERT_FALSE(child.GetView().GetFloating()->IsActive());
    int soft = 0;
    // Counts half-transparent pixels in an area that holds the whole turned block: about the
    // middle (70, 75) it reaches some 23 pixels sideways and 20 up and down, and the area leaves
    // room around that.
    for (int y = 40; y < 110; ++y) {
      for (int x = 30; x < 110; ++x) {
        const std::uint32_t alpha = Pixel(child, x, y) >> 24;
        if (alpha > 0 && alpha < 255) ++soft;
      }
    }
    if (filter == 0) {
      EXPECT_EQ(soft, 0);
    } else {
      EXPECT_GT(soft, 40);
    }
    digests.push_back(frelin_test::DocumentDigest(child.GetEngine()));
  }
  // Both smooth filters blend the edges, so the count cannot tell them apart. Only the digests
  // show that the panel's choice reached the sampling.
  EXPECT_NE(digests[1], digests[2]);
}

// The filter chosen for a transform ("TransformFilter", "MeshFilter") is where the next transform of any
// window begins, and what the view samples with.
TEST_F(ShellCommands, ATransformBeginsWithTheFilterLastChosenInAnyWindow) {
  TMDIChild& first = BlockDocument();
  TMDIChild& second = BlockDocument();
  // The free transform and the mesh have their own filter box and their own setting. Pointers to
  // members let one sequence of steps run for both.
  struct TCase {
    const char* command;
    QComboBox* CTransformPanels::*box;
    std::int32_t CMainConfig::*setting;
  };
  const TCase kCases[] = {
      {"ActionSelectTransform", &CTransformPanels::ComboBoxFilter, &CMainConfig::transformFilter},
      {"ActionSelectMesh", &CTransformPanels::ComboBoxFilter2, &CMainConfig::meshFilter}};
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.command);
    // RunCommand works on the active document, so the window is activated before each command.
    main->MdiArea().setActiveSubWindow(first.SubWindow());
    main->RunCommand(c.command);
    ASSERT_TRUE(first.GetView().GetFloating()->IsActive());
    QComboBox* chosen = first.TransformPanels().*c.box;
    chosen->setCurrentIndex(2);
    emit chosen->activated(2);
    // The setting is stored at the moment of choosing, so cancelling the transform afterwards does
    // not take it back.
    EXPECT_EQ(main->Config().*c.setting, 2);
    // Both Cancel buttons are pressed so that the loop need not know which panel belongs to the
    // command. Only one transform is pending, so a single one of them has work to do.
    first.TransformPanels().ButtonCancel->click();
    first.TransformPanels().ButtonCancel2->click();

    main->MdiArea().setActiveSubWindow(second.SubWindow());
    main->RunCommand(c.command);
    ASSERT_TRUE(second.GetView().GetFloating()->IsActive());
    EXPECT_EQ((second.TransformPanels().*c.box)->currentIndex(), 2);
    // The box showing the filter is not enough: the view has to sample with it too, or the preview
    // would differ from the choice shown.
    EXPECT_EQ(second.GetView().GetDraw()->GetFilter(), 2);
    second.TransformPanels().ButtonCancel->click();
    second.TransformPanels().ButtonCancel2->click();
  }
}

TEST_F(ShellCommands, APendingTransformIsSettledBeforeSavingAsTheUserAnswers) {
  TMDIChild& child = BlockDocument();
  // The document gets a path beforehand so that Save has a file to write to and need not ask for a
  // name. The count of questions below depends on that.
  child.SetPath(Utf8ToWide(dir.File("page.frp")));
  const std::string before = frelin_test::DocumentDigest(child.GetEngine());
  main->RunCommand("ActionSelectTransform");
  child.TransformPanels().ButtonRotRight->click();
  {
    Answers answers({QMessageBox::RejectRole});
    // False tells the caller to stop what it was about to do, because the transform is still
    // pending.
    EXPECT_FALSE(main->ConfirmEndTransform());
    EXPECT_TRUE(child.HasPendingTransform()) << "Cancel keeps the transform";
  }
  {
    // No drops it: the layer is as it was, and the save goes on with it.
    Answers answers({QMessageBox::NoRole});
    EXPECT_TRUE(child.Save());
    // The one question is the one about the pending transform.
    EXPECT_EQ(answers.Texts().size(), 1);
  }
  EXPECT_FALSE(child.HasPendingTransform());
  EXPECT_EQ(frelin_test::DocumentDigest(child.GetEngine()), before);
}

TEST_F(ShellCommands, DrawCurveStrokesTheCurveGuideAndFadesItWhenAsked) {
  // Draws the guide on a new document and returns it, so the plain and the faded stroke never
  // share a layer. The snap is first turned off to see the menu item disabled, then set to the
  // curve, which the command needs.
  const auto drawn = [&](std::string_view action) {
    TMDIChild* child = main->NewDocument(200, 100, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    main->GetControl().GetBrush().SetSize(9.0);
    CMangaAlign& align = main->Align();
    align.SetMode(static_cast<std::int32_t>(SnapMode::Off));
    // The guide passes through its middle point, which is why ink is expected at (100, 60).
    align.curvePoints = {{20, 20}, {100, 60}, {180, 20}};
    main->UpdateCommandStates();
    EXPECT_FALSE(FindMenuAction(*main, "SnapDrawItem")->isEnabled()) << "no curve guide shown";
    align.SetMode(static_cast<std::int32_t>(SnapMode::Curve));
    const std::int32_t depth = child->GetUndo().GetDepth();
    main->RunCommand(action);
    EXPECT_EQ(child->GetUndo().GetDepth(), depth + 1) << action;
    return child;
  };
  TMDIChild* plain = drawn("ActionSnapDraw");
  TMDIChild* faded = drawn("ActionSnapDrawIri");
  const auto ink = [](TMDIChild* child, int x, int y) {
    // The ink is the alpha of the layer, so the blank page counts as 0 whatever colour the paper
    // has.
    return child->GetEngine().GetActiveLayer()->GetTile32().GetPixel(x, y) >> 24;
  };
  EXPECT_GT(ink(plain, 100, 60), 128u) << "the stroke passes the middle point";
  EXPECT_GT(ink(faded, 100, 60), 128u);
  EXPECT_GT(ink(plain, 21, 20), 128u) << "full pressure from the first point";
  // The sample lies one pixel after the first point. Both strokes use the same size and the same
  // curve, so less ink here comes from the fade at the start.
  EXPECT_LT(ink(faded, 21, 20), ink(plain, 21, 20)) << "the faded stroke starts thin";
  main->Align().SetMode(0);
}

// Draw Curve on a layer set off inside the page: the part of the curve left of and above the plane is
// drawn, and undo gives back the layer's place and size.
TEST_F(ShellCommands, DrawCurveKeepsTheStrokeOffAnOffsetPlane) {
  for (const LayerKind kind : {LayerKind::Bit1, LayerKind::Bit8, LayerKind::Bit32}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TMDIChild* child = main->NewDocument(200, 100, 600, kind, false, 0xFFFFFFFFu, -1);
    ASSERT_NE(child, nullptr);
    main->GetControl().GetBrush().SetSize(9.0);
    main->GetControl().SetForeColor(0xFF000000u);
    CMangaEngine& engine = child->GetEngine();
    CMangaLayer& layer = *engine.GetActiveLayer();
    layer.SetOffset(40, 30);
    engine.SetActiveLayer(0);
    const std::string before = frelin_test::DocumentDigest(engine);
    CMangaAlign& align = main->Align();
    align.curvePoints = {{20, 20}, {100, 60}, {180, 20}};
    align.SetMode(static_cast<std::int32_t>(SnapMode::Curve));
    main->RunCommand("ActionSnapDraw");
    align.SetMode(0);
    // The document is new and the layer was set up directly, so the stroke is its first and only
    // step.
    ASSERT_EQ(child->GetUndo().GetDepth(), 1);
    // With the old offset of (40, 30) the document point (21, 20) would be plane point (-19, -10).
    // Both values turn out non-negative only if drawing has extended the plane to the left and
    // upwards.
    const int lx = 21 - layer.GetOffsetX();
    const int ly = 20 - layer.GetOffsetY();
    ASSERT_TRUE(lx >= 0 && ly >= 0) << "the plane reaches the curve's start";
    // The three depths are brought to one scale from 0 to 255, so that a single threshold serves
    // them; a set 1-bit pixel counts as 255.
    std::uint32_t ink = 0;
    if (layer.Is1bpp()) ink = layer.GetTile1().GetPixel(lx, ly) != 0 ? 255 : 0;
    if (layer.Is8bpp()) ink = layer.GetTile8().GetPixel(lx, ly);
    if (layer.Is32bpp()) ink = layer.GetTile32().GetPixel(lx, ly) >> 24;
    EXPECT_GT(ink, 128u);
    main->RunCommand("ActionEditUndo");
    EXPECT_EQ(frelin_test::DocumentDigest(engine), before);
    EXPECT_EQ(layer.GetOffsetX(), 40);
  }
}

TEST_F(ShellCommands, TheCanvasMenuFollowsTheToolAndWorksAtTheClickedPoint) {
  TMDIChild& child = BlockDocument();
  // The actions are named after the number of their text, so one number finds both the item and
  // its caption. An item that the menu does not offer gives null.
  const auto item = [](QMenu& menu, int text) {
    return menu.findChild<QAction*>(QStringLiteral("CanvasMenu%1").arg(text));
  };
  CMangaAlign& align = main->Align();
  main->ToolState().kind = 0;  // a painting tool: the guides' menu
  {
    const auto menu = BuildCanvasMenu(*main, child, 33.7, 44.2);
    ASSERT_NE(item(*menu, 16), nullptr);
    EXPECT_EQ(item(*menu, 21), nullptr) << "no shape snap for a brush";
    EXPECT_EQ(item(*menu, 16)->text(), ToQString(UiTextCanvas(16)));
    item(*menu, 16)->trigger();
    EXPECT_EQ(align.GetMode(), static_cast<std::int32_t>(SnapMode::Curve));
    item(*menu, 19)->trigger();
    // The clicked point (33.7, 44.2) is cut to whole pixels, not rounded: 33.7 becomes 33.
    EXPECT_EQ(align.centreX, 33);
    EXPECT_EQ(align.centreY, 44);
    EXPECT_FALSE(item(*menu, 27)->isEnabled()) << "no frame under the point";
  }
  {
    // The menu is built again because it takes its check marks from the guides when it is built.
    const auto menu = BuildCanvasMenu(*main, child, 10, 10);
    EXPECT_TRUE(item(*menu, 16)->isChecked());
  }
  main->ToolState().kind = 1;  // a shape tool: the shape snap's menu
  {
    const auto menu = BuildCanvasMenu(*main, child, 10, 10);
    ASSERT_NE(item(*menu, 21), nullptr);
    EXPECT_EQ(item(*menu, 16), nullptr);
    // For a shape tool the choice goes to the shape snap, which is kept apart from the guide mode
    // set above.
    item(*menu, 21)->trigger();
    EXPECT_EQ(align.GetShapeSnap(), static_cast<std::int32_t>(ShapeSnap::Grid));
  }
  // A Frame Rect under the point is divided there, as one undo step.
  std::int32_t index = 0;
  CMangaLayer& layer = *child.GetEngine().AddVectorLayer(&index, false);
  CMangaVector* frame = layer.GetVectors().Add();
  frame->SetEngine(&child.GetEngine());
  // The frame covers the whole page, so the point (100, 80) used below lies in its middle. The
  // layer and the frame are built directly, and the undo depth is read only afterwards.
  frame->SetFrameRect(0, 0, 200, 160, 1);
  const std::int32_t depth = child.GetUndo().GetDepth();
  {
    const auto menu = BuildCanvasMenu(*main, child, 100, 80);
    ASSERT_TRUE(item(*menu, 28)->isEnabled());
    item(*menu, 28)->trigger();
  }
  EXPECT_EQ(layer.GetVectors().GetCount(), 2);
  EXPECT_EQ(child.GetUndo().GetDepth(), depth + 1);
  // The material strip's menu offers the division of the item's frame.
  const auto material = BuildMaterialMenu(*main, child);
  ASSERT_NE(item(*material, 29), nullptr);
  EXPECT_EQ(material->actions().size(), 1);
  align.SetMode(0);
  align.SetShapeSnap(0);
  main->ToolState().kind = 0;
}

// The canvas menu's grid division asks its dialog and cuts the Frame Rect under the point into the rows
// and columns typed there, with the gaps in the unit chosen there; Cancel cuts nothing.
TEST_F(ShellCommands, TheDivisionDialogCutsTheFrameUnderThePointIntoItsGrid) {
  TMDIChild& child = BlockDocument();
  std::int32_t index = 0;
  CMangaLayer& layer = *child.GetEngine().AddVectorLayer(&index, false);
  child.GetEngine().SetActiveLayer(index);
  CMangaVector* frame = layer.GetVectors().Add();
  frame->SetEngine(&child.GetEngine());
  frame->SetFrameRect(0, 0, 300, 200, 1);
  // The form is fetched before the command opens it. The container hands out the same instance, so
  // the timer can fill in the dialog that the command shows.
  auto& form = main->Forms().Get<TFormKomaDiv>(main->System());
  const auto divide = [&](bool ok) {
    // The timer is queued before the item is triggered, because trigger() returns only when the
    // dialog has closed. Once inside the dialog's loop, pending events are processed first and the
    // fields set afterwards, so what the dialog does while opening cannot overwrite them.
    QTimer::singleShot(0, &form, [&form, ok] {
      QApplication::processEvents();
      form.UpDownRow->setValue(2);
      form.UpDownColumn->setValue(3);
      form.EditFrameMarginX->setValue(10);
      form.EditFrameMarginY->setValue(10);
      form.ComboBoxFrameMarginUnit->setCurrentIndex(1);  // pixels
      QTest::mouseClick(ok ? form.BitBtnOk : form.BitBtnCancel, Qt::LeftButton);
    });
    const auto menu = BuildCanvasMenu(*main, child, 150, 100);
    QAction* item = menu->findChild<QAction*>(QStringLiteral("CanvasMenu29"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
  };
  const std::int32_t depth = child.GetUndo().GetDepth();
  // Cancel is tried with the same values typed in, so the frame stays whole because of the button
  // and not for want of a grid.
  divide(false);
  EXPECT_EQ(layer.GetVectors().GetCount(), 1);
  EXPECT_EQ(child.GetUndo().GetDepth(), depth);
  divide(true);
  ASSERT_EQ(layer.GetVectors().GetCount(), 6);
  EXPECT_EQ(child.GetUndo().GetDepth(), depth + 1);
  EXPECT_EQ(child.GetUndo().GetUndoTop()->caption, "Div Frame (Vector)");
  std::vector<NRECT> cells;
  for (std::int32_t i = 0; i < 6; ++i) cells.push_back(layer.GetVectors().GetItem(i)->GetRect());
  // Sorted by row and then by column, so that the check does not depend on the order in which the
  // cells were added to the layer.
  std::sort(cells.begin(), cells.end(),
            [](const NRECT& a, const NRECT& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
  // Cells of 93 x 95 at x = 0, 103, 206 and y = 0, 105: the grid ends a pixel short of the right edge.
  const std::vector<NRECT> expected = {{0, 0, 93, 95},   {103, 0, 93, 95},   {206, 0, 93, 95},
                                       {0, 105, 93, 95}, {103, 105, 93, 95}, {206, 105, 93, 95}};
  // Across, (300 - 2 * 10) / 3 is 93.3 and is cut to 93, so the columns step by 93 + 10 = 103 and
  // end at 299. Down, (200 - 10) / 2 is exactly 95, so the rows step by 105 and end at 200.
  EXPECT_EQ(cells, expected);
  EXPECT_TRUE(child.IsModified());
}

TEST_F(ShellCommands, TheViewTestTurnsTheScrollShortcutsOffWhileTicked) {
  BlockDocument();
  // The starting state is checked first, since the command is a toggle and would otherwise prove
  // nothing.
  ASSERT_TRUE(main->System().IsFastScroll());
  // This command goes by the name of its menu item, and the same name finds the action whose check
  // mark is read below. One run switches both the fast scroll and the scroll cache.
  main->RunCommand("HelpDevViewItem");
  EXPECT_FALSE(main->System().IsFastScroll());
  EXPECT_FALSE(main->System().IsScrollCache());
  main->UpdateCommandStates();
  EXPECT_TRUE(FindMenuAction(*main, "HelpDevViewItem")->isChecked());
  main->RunCommand("HelpDevViewItem");
  EXPECT_TRUE(main->System().IsFastScroll());
  EXPECT_TRUE(main->System().IsScrollCache());
}

TEST_F(ShellCommands, ExportLayersWritesEachFrameAloneOverThePaper) {
  EXPECT_EQ(OnionFrameName(u"/a/page", 7), u"/a/page_0007.png");
  // The number is padded to four digits, and a longer one is written in full and not cut.
  EXPECT_EQ(OnionFrameName(u"/a/page", 12345), u"/a/page_12345.png");
  TMDIChild& child = BlockDocument();
  CMangaEngine& engine = child.GetEngine();
  engine.GetLayerAt(0)->SetVisible(false);  // a hidden frame is written as it is: blank
  engine.SetCheckerBG(false);
  const std::string before = frelin_test::DocumentDigest(engine);
  const std::u16string stem = Utf8ToWide(dir.File("frame"));
  // The return value is the number of files written, one for each of the two layers. Files are
  // numbered from 1, so layer 0 becomes frame 1.
  ASSERT_EQ(WriteOnionFrames(engine, stem, {}), 2);
  EXPECT_EQ(frelin_test::DocumentDigest(engine), before) << "every layer keeps its visibility";
  const QImage first(ToQString(OnionFrameName(stem, 1)));
  const QImage second(ToQString(OnionFrameName(stem, 2)));
  ASSERT_EQ(first.size(), QSize(200, 160));
  // PNG stores dots per metre: 600 / 0.0254 is 23622.05, kept as 23622.
  EXPECT_EQ(first.dotsPerMeterX(), 23622) << "the frames keep the page's 600 dpi";
  EXPECT_EQ(first.pixel(60, 70), qRgb(255, 255, 255)) << "the hidden block stays out";
  EXPECT_EQ(second.pixel(60, 70), qRgb(255, 255, 255)) << "only the dot's frame";
  // Full ink on an 8-bit layer shows dark on the white paper. The limit leaves room for the exact
  // shade.
  EXPECT_LT(qGray(second.pixel(10, 10)), 64);
  // The frames are written a second time under the same names, so the pictures are loaded from
  // disk again below. Now the block appears in frame 1, and the dot still stays out of it.
  engine.GetLayerAt(0)->SetVisible(true);
  ASSERT_EQ(WriteOnionFrames(engine, stem, {}), 2);
  EXPECT_EQ(QImage(ToQString(OnionFrameName(stem, 1))).pixel(60, 70), qRgb(0x20, 0x40, 0xC0));
  EXPECT_EQ(QImage(ToQString(OnionFrameName(stem, 1))).pixel(10, 10), qRgb(255, 255, 255));
}

// Needs no main window, so it does not use the fixture. The callback must report as many lines as
// the returned list holds, and a line counts only if its run was valid and took a measurable time.
TEST(DeveloperMenu, TheBenchmarkMeasuresEveryRunAndEachRunDidItsWork) {
  std::vector<std::string> reported;
  const std::vector<TBenchLine> lines =
      RunDeveloperBenchmark([&](const TBenchLine& line) { reported.push_back(line.name); });
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(reported.size(), 7u);
  for (const TBenchLine& line : lines) {
    EXPECT_TRUE(line.valid) << line.name;
    EXPECT_GT(line.milliseconds, 0.0) << line.name;
  }
  // Times are shown with two decimals, so 1.234 becomes 1.23. An invalid line reads "failed" and
  // its time is left out.
  EXPECT_EQ(FormatBenchLine({"circle", 1.234, true}), "circle: 1.23 ms");
  EXPECT_EQ(FormatBenchLine({"view", 0.0, false}), "view: failed");
}

TEST_F(ShellCommands, TheTestWindowDrawsWithTheCurrentBrushOnItsOwnPage) {
  main->GetControl().GetBrush().SetTypePen();
  main->GetControl().GetBrush().SetSize(12.0);
  TFormTest& form = main->Forms().Get<TFormTest>(main->GetControl());
  // The brush is set before Reset, and the reference to the document is taken after it, so that
  // the test draws on the page Reset has prepared.
  form.Reset();
  CMangaBenchDoc& doc = form.Document();
  EXPECT_TRUE(doc.GetSystem()->GetMultiThread());
  EXPECT_EQ(doc.GetEngine()->GetWidth(), 500);
  EXPECT_EQ(doc.GetEngine()->GetHeight(), 700);
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  // The handlers of the paint box take widget coordinates, so the ends of the stroke are converted
  // from the page first.
  doc.CanvasToClient(100, 300, x0, y0);
  doc.CanvasToClient(400, 300, x1, y1);
  CImagePanel::THandlers& on = form.PaintBox->Handlers();
  on.mouseDown(MouseButton::Left, ShiftState::None, int(x0), int(y0));
  // Ten equal moves along one row; the tenth ends at x1 and the fifth lies halfway, at page x =
  // 250, where the ink is checked. Press, moves and release together make one undo step.
  for (int i = 1; i <= 10; ++i) on.mouseMove(ShiftState::None, int(x0 + (x1 - x0) * i / 10), int(y0));
  on.mouseUp(MouseButton::Left, ShiftState::None, int(x1), int(y1));
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_GT(doc.GetEngine()->GetActiveLayer()->GetTile32().GetPixel(250, 300) >> 24, 128u);
  EXPECT_TRUE(form.LabelStatus->text().endsWith(QStringLiteral(" ms")));
  form.Reset();
  // The document is fetched again from the form after Reset, not through the older reference.
  EXPECT_EQ(form.Document().GetUndo()->GetDepth(), 0) << "Reset starts on a blank page";
}

TEST_F(ShellCommands, CanvasEditsReportToTheProgressWindow) {
  TMDIChild& child = BlockDocument();
  IEditProgress* progress = child.GetEvent().GetProgress();
  ASSERT_NE(progress, nullptr);
  TFormProgress& window = main->Forms().Get<TFormProgress>();
  {
    // The progress window runs for as long as this scope lives. The inner block ends the scope, so
    // the check after it sees the window stopped.
    const CEditProgressScope scope(child.GetEvent(), true);
    EXPECT_TRUE(window.IsRunning());
    EXPECT_TRUE(static_cast<bool>(scope.Callback()));
  }
  EXPECT_FALSE(window.IsRunning());
}

// A gradation dragged on the canvas runs under the progress window; its Cancel stops it and the layer
// keeps every pixel, with no step in the history.
TEST_F(ShellCommands, CancellingAGradationOnTheCanvasLeavesTheLayerAsItWas) {
  TMDIChild& child = BlockDocument();
  const std::string before = frelin_test::DocumentDigest(child.GetEngine());
  const std::int32_t depth = child.GetUndo().GetDepth();
  TFormProgress& window = main->Forms().Get<TFormProgress>();
  // The window lets only its own timers run while the edit goes on: this one presses Cancel at the
  // first report.
  QTimer press(&window);
  // Single shot, so the timer presses Cancel once and cannot disturb the second drag.
  press.setSingleShot(true);
  QObject::connect(&press, &QTimer::timeout, [&] { QTest::mouseClick(window.BitBtnCancel, Qt::LeftButton); });
  main->ToolState().SelectGradient();
  CMangaEvent& event = child.GetEvent();
  // The points are document positions converted through the view, since the event handler takes
  // screen positions. The second move reaches the end point before the button is released there.
  const auto drag = [&] {
    double x = 0;
    double y = 0;
    child.GetView().CanvasToScreen(20, 80, x, y);
    event.MouseDown(&child.GetCanvas(), 1, x, y, 1.0);
    child.GetView().CanvasToScreen(100, 80, x, y);
    event.MouseMove(&child.GetCanvas(), 1, x, y, 1.0);
    child.GetView().CanvasToScreen(180, 80, x, y);
    event.MouseMove(&child.GetCanvas(), 1, x, y, 1.0);
    event.MouseUp(&child.GetCanvas(), 1, x, y, 1.0);
  };
  // Past the shared report throttle, so that the first report reaches the window.
  QTest::qWait(150);
  // Started after the wait and directly before the drag: qWait runs the event loop, and a timer
  // started earlier would fire there, before there is an edit to cancel.
  press.start(0);
  drag();
  // A single-shot timer becomes inactive when it fires, so this proves that the press took place
  // while the drag was being worked on.
  EXPECT_FALSE(press.isActive()) << "Cancel was pressed";
  EXPECT_FALSE(window.IsRunning());
  EXPECT_EQ(frelin_test::DocumentDigest(child.GetEngine()), before);
  EXPECT_EQ(child.GetUndo().GetDepth(), depth);
  // Left alone, the same drag paints its gradation as one step.
  QTest::qWait(150);
  // The timer has already fired, so nothing cancels this drag. It shows that the first one left
  // the layer unchanged because of Cancel and not because the drag paints nothing.
  drag();
  EXPECT_NE(frelin_test::DocumentDigest(child.GetEngine()), before);
  EXPECT_EQ(child.GetUndo().GetDepth(), depth + 1);
}

// The crop reports over the layers and selections it cuts.
TEST_F(ShellCommands, CropToTheSelectionReportsItsProgress) {
  TMDIChild& child = BlockDocument();
  EditSelectRect(&child.GetEvent(), 40, 50, 60, 50, 60, 50, SelectMode::Replace);
  TFormProgress& window = main->Forms().Get<TFormProgress>();
  // Counted after the selection is made and before the crop, so the total includes that selection
  // and matches what the crop goes through.
  const std::int32_t steps =
      child.GetEngine().GetLayers().GetCount() + child.GetEngine().GetSelects().GetCount();
  // Cleared so that the text checked at the end can only come from this crop.
  window.LabelStatus->clear();
  // Past the shared report throttle, so the first report passes: step 0 of the layers and selections.
  QTest::qWait(150);
  main->RunCommand("ActionEditCrop");
  EXPECT_EQ(child.GetEngine().GetWidth(), 60);
  EXPECT_EQ(child.GetEngine().GetHeight(), 50);
  // The label still shows step 0 because the later reports of so short a crop fall within the
  // throttle.
  EXPECT_EQ(window.LabelStatus->text(), QStringLiteral("0 / %1").arg(steps));
}

TEST_F(ShellCommands, APsdIsWrittenMergedOrLayeredAsItsOptionsSay) {
  TMDIChild& child = BlockDocument();
  TFormPSDOption& options = main->Forms().Get<TFormPSDOption>();
  // Saves the document under one setting of the merge option, opens the file again and returns its
  // layer count and its colour at (60, 70), a point in the block.
  const auto layersOf = [&](const char* name, bool merge) {
    options.CheckBoxCombine->setChecked(merge);
    const std::u16string path = Utf8ToWide(dir.File(name));
    {
      // The inner block ends this set of answers before the next one is made, so the questions of
      // the save and those of the opening are answered separately.
      Answers answers({QMessageBox::YesRole});
      EXPECT_TRUE(child.SaveToFile(path));
    }
    Answers answers({QMessageBox::AcceptRole, QMessageBox::AcceptRole});
    EXPECT_TRUE(main->OpenFile(path, false));
    TMDIChild* opened = main->GetActiveChild();
    const std::int32_t count = opened->GetEngine().GetLayers().GetCount();
    const std::uint32_t ink = opened->GetEngine().GetMergedColorAt(60, 70);
    // The opened copy is closed without a question, and the source document is made active again
    // so that the second call starts from the same state as the first.
    opened->MarkCloseConfirmed();
    opened->SubWindow()->close();
    main->MdiArea().setActiveSubWindow(child.SubWindow());
    return std::pair{count, ink};
  };
  const auto [layered, layeredInk] = layersOf("layers.psd", false);
  const auto [merged, mergedInk] = layersOf("merged.psd", true);
  // The two counts are compared with each other and not with fixed numbers, so the check rests on
  // the one layer by which the files must differ.
  EXPECT_EQ(layered, merged + 1) << "two layers kept, or one picture";
  // The alpha is masked off, because only the colour of the block has to survive the round trip.
  EXPECT_EQ(layeredInk & 0xFFFFFFu, 0x2040C0u);
  EXPECT_EQ(mergedInk & 0xFFFFFFu, 0x2040C0u);
}

}  // namespace
}  // namespace zenk
