// The editing commands as the main window's Edit, Select and Layer menus run them, on layers with an
// offset, with and without a selection, each with its undo step and caption.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>

#include <memory>

#include "core/base/text_convert.h"
#include "core/edit/select_shape.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/undo/manga_undo.h"
#include "core/vector/manga_vector.h"
#include "support/temp_dir.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/dialogs/select_extend_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

// Runs editing commands by name, or through the layer panel's menu actions, and then reads pixels,
// masks, object rectangles and undo captions straight from the engine. A test opens a 300 x 200
// document, usually selects a rectangle in document coordinates, runs a command, and steps through
// undo and in places redo. Layer planes have their own coordinates: a layer pixel is the document
// pixel minus the layer offset. Most checks therefore convert between the two, and a command that
// mixed them up would touch the wrong pixel.
class EditMenu : public ::testing::Test {
 protected:
  EditMenu() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(900, 700);
    main->show();
  }
  // Every document is marked before the windows are told to close, since the tests leave modified
  // documents behind. The body runs while the main window still exists; the members go afterwards.
  ~EditMenu() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  TMDIChild& Open(LayerKind kind) {
    TMDIChild* made = main->NewDocument(300, 200, 600, kind, false, 0xFFFFFFFFu, -1);
    EXPECT_NE(made, nullptr);
    // Lets the events queued by opening the window run before a test touches the document.
    QApplication::processEvents();
    return *made;
  }
  // A rectangle selection made as the selection tool makes it.
  void SelectRect(double x, double y, double w, double h) {
    CDocumentEdit edit(*main);
    EditSelectRect(&edit, x, y, w, h, w, h, SelectMode::Replace);
  }
  // Returns a copy of the caption of the step on top of the undo stack, or an empty string when
  // there is none, so a command that recorded nothing fails the comparison instead of crashing.
  std::string Caption(TMDIChild& child) {
    const TUndoData* top = child.GetUndo().GetUndoTop();
    return top != nullptr ? top->caption : std::string();
  }

  // Declared before the window so that the settings folder outlives it; members are destroyed in
  // reverse order.
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
};

TEST_F(EditMenu, FillAndClearOfTheSelectionFollowTheLayerOffsetAndUndo) {
  TMDIChild& child = Open(LayerKind::Bit8);
  CMangaEngine& engine = child.GetEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  // With this offset the selection of document columns 50 to 79 and rows 40 to 59 covers layer
  // columns 70 to 99 and rows 30 to 49.
  layer.SetOffset(-20, 10);
  main->GetControl().SetForeColor(0xFF0000);
  SelectRect(50, 40, 30, 20);
  main->RunCommand("ActionEditFill");
  EXPECT_EQ(Caption(child), "Fill (Selected)");
  // Document pixel (60, 50) is layer pixel (80, 40); pure red inks 255 - 76.
  EXPECT_EQ(layer.GetTile8().GetPixel(80, 40), 179);
  EXPECT_EQ(layer.GetTile8().GetPixel(60, 50), 0) << "the document position, not the layer's";
  // Layer column 69 is document column 49, one short of the selection's left edge.
  EXPECT_EQ(layer.GetTile8().GetPixel(69, 40), 0) << "left of the selection";
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(layer.GetTile8().GetPixel(80, 40), 0);
  main->RunCommand("ActionEditRedo");
  EXPECT_EQ(layer.GetTile8().GetPixel(80, 40), 179);

  // The selection is still in place after the undo and redo, so the clear acts on the same area
  // that was filled.
  main->RunCommand("ActionEditClear");
  EXPECT_EQ(Caption(child), "Clear (Selected)");
  EXPECT_EQ(layer.GetTile8().GetPixel(80, 40), 0);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(layer.GetTile8().GetPixel(80, 40), 179);
}

TEST_F(EditMenu, SelectCommandsRecordTheMaskUnderTheirCaptions) {
  TMDIChild& child = Open(LayerKind::Bit32);
  CMangaSelect& select = *child.GetEngine().GetActiveSelect();
  main->RunCommand("ActionSelectInverse");
  EXPECT_EQ(Caption(child), "Select (Inverse)");
  EXPECT_EQ(select.GetMask().GetPixel(150, 100), 255) << "the inverse of nothing is everything";
  EXPECT_EQ(select.GetShapeKind(), 2);
  main->RunCommand("ActionSelectClear");
  EXPECT_EQ(Caption(child), "Select (Clear)");
  EXPECT_FALSE(select.GetMask().HasAnyTile());
  main->RunCommand("ActionSelectAll");
  EXPECT_EQ(Caption(child), "Select (All)");
  EXPECT_EQ(select.GetShapeKind(), 3);
  // Undoing the select-all must bring back the cleared state in both parts, the mask tiles and the
  // shape kind.
  main->RunCommand("ActionEditUndo");
  EXPECT_FALSE(select.GetMask().HasAnyTile());
  EXPECT_EQ(select.GetShapeKind(), 0);
}

TEST_F(EditMenu, TheLayerPanelFlipsTheSelectedObjectsOfAVectorLayer) {
  TMDIChild& child = Open(LayerKind::Bit32);
  CMangaEngine& engine = child.GetEngine();
  std::int32_t index = 0;
  CMangaLayer& vectors = *engine.AddVectorLayer(&index, false);
  CMangaVector* object = vectors.GetVectors().Insert(0);
  ASSERT_NE(object, nullptr);
  object->SetEngine(&engine);
  object->SetRect(10, 20, 40, 30);
  vectors.GetVectors().SetSelected(0, true);
  // The new layer is made active by the index that AddVectorLayer wrote, so the panel's command
  // acts on it rather than on the page's first layer.
  engine.SetActiveLayer(index);
  QApplication::processEvents();
  TFormLayer* panel = main->ToolWindows().Find<TFormLayer>();
  ASSERT_NE(panel, nullptr);
  QAction* mirror = panel->FindItem("EditRotateMirrorItem");
  ASSERT_NE(mirror, nullptr);
  // The menu is never opened here, so its signal is sent by hand before the item's state is read.
  emit panel->EditItem->aboutToShow();
  ASSERT_TRUE(mirror->isEnabled()) << "mirror offered on a vector layer";
  mirror->trigger();
  EXPECT_EQ(Caption(child), "Layer Edit (Mirror)");
  // With no area selected the mirror runs about the page: the object spans 10 to 50 of 300, so its
  // left edge moves to 250.
  EXPECT_EQ(object->GetRect().x, 300 - 10 - 40);
  main->RunCommand("ActionEditUndo");
  // The object is fetched from the list again, so the check holds even if undo put another object
  // in its place.
  EXPECT_EQ(vectors.GetVectors().GetItem(0)->GetRect().x, 10);
}

TEST_F(EditMenu, TheLayerPanelsMirrorKeepsInkMirroredOffAnOffsetPlane) {
  TMDIChild& child = Open(LayerKind::Bit8);
  CMangaLayer& layer = *child.GetEngine().GetActiveLayer();
  layer.SetOffset(40, 30);                 // the page's left 40 columns lie off the plane
  layer.GetTile8().SetPixel(20, 25, 200);  // document pixel (60, 55)
  SelectRect(10, 50, 60, 10);
  TFormLayer* panel = main->ToolWindows().Find<TFormLayer>();
  ASSERT_NE(panel, nullptr);
  QAction* mirror = panel->FindItem("EditRotateMirrorItem");
  ASSERT_NE(mirror, nullptr);
  emit panel->EditItem->aboutToShow();
  mirror->trigger();
  // By the old offset the mirrored pixel would be at layer column 19 - 40 = -21, outside the
  // plane. The checks below use the layer's current offset, so they hold however the plane was
  // extended.
  EXPECT_EQ(Caption(child), "Layer Edit (Mirror)");
  // (60, 55) mirrors about the selection to (10 + 69 - 60, 55), left of where the plane began.
  EXPECT_EQ(layer.GetTile8().GetPixel(19 - layer.GetOffsetX(), 55 - layer.GetOffsetY()), 200);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(layer.GetOffsetX(), 40);
  EXPECT_EQ(layer.GetOffsetY(), 30);
  EXPECT_EQ(layer.GetTile8().GetPixel(20, 25), 200);
  main->RunCommand("ActionEditRedo");
  EXPECT_EQ(layer.GetTile8().GetPixel(19 - layer.GetOffsetX(), 55 - layer.GetOffsetY()), 200);
}

TEST_F(EditMenu, CutAndPasteKeepTheSelectionsPlaceInTheDocument) {
  TMDIChild& child = Open(LayerKind::Bit32);
  CMangaEngine& engine = child.GetEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  layer.SetOffset(-20, 10);
  layer.GetTile32().SetPixel(80, 40, 0xFFFF0000u);  // document pixel (60, 50)
  SelectRect(50, 40, 30, 20);
  main->RunCommand("ActionEditCut");
  EXPECT_EQ(Caption(child), "Cut");
  // Only the alpha byte is compared; the colour left under a fully transparent pixel does not
  // matter.
  EXPECT_EQ(layer.GetTile32().GetPixel(80, 40) >> 24, 0u);
  const std::int32_t count = engine.GetLayers().GetCount();
  main->RunCommand("ActionEditPaste");
  EXPECT_EQ(Caption(child), "Paste (32bpp)");
  ASSERT_EQ(engine.GetLayers().GetCount(), count + 1);
  const CMangaLayer& pasted = *engine.GetActiveLayer();
  // The pasted layer may have an offset of its own, so document pixel (60, 50) is converted with
  // that offset and not with the source layer's.
  EXPECT_EQ(pasted.GetTile32().GetPixel(60 - pasted.GetOffsetX(), 50 - pasted.GetOffsetY()), 0xFFFF0000u);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(engine.GetLayers().GetCount(), count);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(layer.GetTile32().GetPixel(80, 40), 0xFFFF0000u);
}

TEST_F(EditMenu, TheGrowDialogGrowsTheSelectionAsOneStepAndMarksTheDocument) {
  TMDIChild& child = Open(LayerKind::Bit8);
  SelectRect(50, 40, 30, 20);
  // Making the selection may itself mark the document, so the flag is cleared to let the later
  // check speak for the grow command alone.
  child.GetEngine().ClearModified();
  // Queued before the command because a modal dialog holds RunCommand until it closes; the timer
  // fires inside the dialog's own event loop.
  QTimer::singleShot(0, main.get(), [] {
    auto* form = dynamic_cast<TFormSelectExtend*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->UpDownPixel->setValue(3);
    form->CloseWith(ModalResult::Ok);
  });
  main->RunCommand("ActionSelectExpand");
  QApplication::processEvents();
  const CImageTile8& mask = child.GetEngine().GetActiveSelect()->GetMask();
  EXPECT_EQ(Caption(child), "Select (Extend)");
  // Growing by 3 moves the corner (50, 40) to (47, 37). That the corner itself is selected shows
  // square growth, as it lies about 4.2 pixels from the old one.
  EXPECT_EQ(mask.GetPixel(47, 37), 255);
  EXPECT_EQ(mask.GetPixel(46, 37), 0);
  EXPECT_TRUE(child.IsModified());
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(mask.GetPixel(47, 37), 0);
}

}  // namespace
}  // namespace zenk
