/*
 * Runs the modal property and halftone edits with a scripted user, then checks the layer, the undo
 * stack and the modified marks. WhileShown must be called before the edit function, which does not
 * return until its dialog closes. The script works on the form from the host's registry, and that
 * has to be the same form the edit function shows. OK gives one undo step, changed or not; Cancel
 * restores the layer and gives none.
 */
#include "ui/panels/layer/layer_property_edit.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "platform/form_registry.h"
#include "support/panel_host.h"
#include "ui/panels/layer/layer_halftone_win.h"
#include "ui/panels/layer/layer_property_win.h"

namespace zenk {
namespace {

// Runs `inside` once the next modal dialog is up, then closes it with `result`.
template <class Dialog>
void WhileShown(Dialog& dialog, ModalResult result, std::function<void()> inside) {
  // The zero timer cannot fire until an event loop runs, which here is the dialog's own. The
  // script and the result are captured by value because WhileShown has returned by then, while the
  // dialog is held by reference and must live on.
  QTimer::singleShot(0, &dialog, [&dialog, result, inside] {
    inside();
    dialog.CloseWith(result);
  });
}

struct TEditFixture {
  TEditFixture() {
    std::int32_t i = 0;
    layer = host.ActiveEngine()->AddLayer8(&i, false);
    index = i;
    layer->SetName(u"Tone");
    layer->SetHalftone(1, 60, true);
    // Written straight into the tile, so RefreshAll has to follow; the pixel gives the screen some
    // grey to work on.
    layer->GetTile8().SetPixel(4, 4, 128);
    layer->RefreshAll();
  }
  TFormLayerProperty& Property() { return host.Forms().Get<TFormLayerProperty>(host); }
  TFormLayerHalftone& Halftone() { return host.Forms().Get<TFormLayerHalftone>(host); }

  CTestPanelHost host;
  CMangaLayer* layer = nullptr;
  std::int32_t index = 0;
};

TEST(LayerPropertyEdit, OkRecordsOneStepEvenWithoutAChangeAndUndoBringsTheOldPropertiesBack) {
  TEditFixture f;
  WhileShown(f.Property(), ModalResult::Ok, [] {});
  EXPECT_TRUE(EditLayerPropertyDialog(f.host, f.index));
  ASSERT_EQ(f.host.ActiveUndo()->GetDepth(), 1);
  EXPECT_EQ(f.host.ActiveUndo()->GetUndoTop()->caption, "Layer Property");
  EXPECT_GT(f.host.modifiedMarks, 0);

  WhileShown(f.Property(), ModalResult::Ok, [&f] {
    f.Property().EditName->setText(QStringLiteral("Screen"));
    f.Property().PaintBoxAlpha->SetValue(128);
    f.Property().ComboBoxHalftoneLine->setEditText(QStringLiteral("45"));
  });
  EditLayerPropertyDialog(f.host, f.index);
  EXPECT_EQ(f.layer->GetName(), u"Screen");
  EXPECT_EQ(f.layer->GetAlpha(), 128);
  EXPECT_EQ(f.layer->GetHalftoneLine(), 45);
  EXPECT_EQ(f.host.ActiveUndo()->GetDepth(), 2);
  // Two OKs but one line: the first left the screen as it was, the second took the ruling from 60
  // to 45.
  ASSERT_EQ(f.host.debugLines.size(), 1u) << "only the rebuilt screen is timed";
  EXPECT_TRUE(f.host.debugLines[0].ends_with(u" [ms]"));

  f.host.ActiveUndo()->ApplyEntry(0, *f.host.ActiveEngine(), nullptr, nullptr);
  // Read through the engine by index, so the check does not depend on undo keeping the same layer
  // object.
  EXPECT_EQ(f.host.ActiveEngine()->GetLayerAt(f.index)->GetName(), u"Tone");
  EXPECT_EQ(f.host.ActiveEngine()->GetLayerAt(f.index)->GetAlpha(), 255);
}

TEST(LayerPropertyEdit, CancelPutsBackWhatThePreviewChanged) {
  TEditFixture f;
  f.layer->SetColor(0xFF000000u);
  WhileShown(f.Property(), ModalResult::Cancel, [&f] {
    // The live preview writes into the layer while the dialog is open.
    f.layer->SetAlpha(10);
    f.layer->SetColor(0xFFFF0000u);
    f.layer->SetBlendMode(3);
  });
  // The values went into the layer past the controls, so Cancel has to restore them from the state
  // before the dialog opened.
  EditLayerPropertyDialog(f.host, f.index);
  EXPECT_EQ(f.layer->GetAlpha(), 255);
  EXPECT_EQ(f.layer->GetColor(), 0xFF000000u);
  EXPECT_EQ(f.layer->GetBlendMode(), 1);
  EXPECT_EQ(f.host.ActiveUndo()->GetDepth(), 0);
  EXPECT_EQ(f.host.modifiedMarks, 0);
}

TEST(LayerPropertyEdit, ATextLayerIsLeftToItsOwnDialog) {
  CTestPanelHost host;
  std::int32_t index = 0;
  host.ActiveEngine()->AddLayer32(&index, false)->SetKind(LayerKind::Text);
  // There is no WhileShown here: if a dialog did open, nothing would close it and the test would
  // hang.
  EXPECT_FALSE(EditLayerPropertyDialog(host, index));
  EXPECT_EQ(host.ActiveUndo()->GetDepth(), 0);
}

TEST(LayerPropertyEdit, TheHalftoneDialogRecordsOneStepAndRebuildsOnlyAChangedScreen) {
  TEditFixture f;
  WhileShown(f.Halftone(), ModalResult::Ok, [] {});
  EditLayerHalftoneDialog(f.host, f.index);
  EXPECT_EQ(f.host.ActiveUndo()->GetDepth(), 1);
  EXPECT_EQ(f.host.ActiveUndo()->GetUndoTop()->caption, "Layer Property (Halftone)");
  EXPECT_EQ(f.layer->GetHalftoneType(), 1);
  EXPECT_EQ(f.layer->GetHalftoneLine(), 60);

  WhileShown(f.Halftone(), ModalResult::Ok, [&f] {
    f.Halftone().ComboBoxHalftoneType->setCurrentIndex(1);
    f.Halftone().ComboBoxHalftoneLine->setEditText(QStringLiteral("30"));
  });
  EditLayerHalftoneDialog(f.host, f.index);
  EXPECT_EQ(f.layer->GetHalftoneType(), 2);
  EXPECT_EQ(f.layer->GetHalftoneLine(), 30);
  EXPECT_EQ(f.host.ActiveUndo()->GetDepth(), 2);

  WhileShown(f.Halftone(), ModalResult::Cancel, [&f] {
    f.Halftone().ComboBoxHalftoneType->setCurrentIndex(2);
    // The preview puts type 3 into the layer, and Cancel must bring back type 2 from the previous
    // OK, not the fixture's type 1.
    f.Halftone().ApplyToLayer();
    EXPECT_EQ(f.layer->GetHalftoneType(), 3) << "previewed";
  });
  EditLayerHalftoneDialog(f.host, f.index);
  EXPECT_EQ(f.layer->GetHalftoneType(), 2);
  EXPECT_EQ(f.layer->GetHalftoneLine(), 30);
  EXPECT_EQ(f.host.ActiveUndo()->GetDepth(), 2);
}

}  // namespace
}  // namespace zenk
