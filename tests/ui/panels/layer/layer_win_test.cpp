// The layer panel on a headless document: pointer routing with modifiers, the property strip, the
// menus' enable tests, deleting, importing and the colour popup.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <fstream>
#include <set>
#include <string>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/fileio/native/document_writer.h"
#include "core/host/host.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "platform/image_panel.h"
#include "support/layer_panel_peer.h"
#include "support/panel_host.h"
#include "ui/panels/layer/layer_area_commands.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/widgets/track_bar_panel.h"

namespace zenk {
namespace {

// Stands in for the keyboard. The tests send mouse events with Qt::NoModifier and put the
// modifiers in `held`, so a modifier reaches the panel through this object and not through the
// event.
class CHeldKeys final : public CHostKeys {
 public:
  bool IsKeyDown(VirtualKey key) const override { return held.count(key) != 0; }
  std::set<VirtualKey> held;
};

// Answers the panel's questions in order and keeps their texts.
class CAnswers final : public CHostMessages {
 public:
  // Installs itself as the message host and passes null for the other four parts. The destructor
  // clears all five again, so keep no more than one of these alive at a time.
  explicit CAnswers(std::deque<MsgResult> answers) : answers_(std::move(answers)) {
    InstallHost(nullptr, nullptr, nullptr, this, nullptr);
  }
  ~CAnswers() override { InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr); }
  MsgResult ShowMessage(std::u16string_view text, MsgIcon, MsgButtons) override {
    texts.emplace_back(text);
    // A question beyond the scripted answers is declined, but its text has already been recorded,
    // so a test that checks the size of `texts` still notices it.
    if (answers_.empty()) return MsgResult::Cancel;
    const MsgResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::vector<std::u16string> texts;

 private:
  std::deque<MsgResult> answers_;
};

// A panel over a document of `count` top-level 32-bit layers, listed without scrolling.
struct TPanel {
  // The document starts with one layer, so the loop begins at 1 and adds count - 1 more: the
  // default of 3 adds two. The layers are added through the engine rather than the panel, which
  // leaves the undo history empty, and tests rely on that when they expect a depth of 1.
  explicit TPanel(int count = 3, bool withDocument = true) : host(withDocument), panel(host) {
    for (int k = 1; withDocument && k < count; ++k) {
      std::int32_t index = 0;
      Engine().AddLayer32(&index, false);
    }
    host.windows.Add(&panel);
    TFormLayerTestPeer::SetKeys(panel, &keys);
    // The preview waits for time since the last press: the test's own clock, so that a slow machine
    // cannot let it pass.
    panel.SetClock([this] { return now; });
    panel.Dock().show();
    // Leaves 40 pixels for each row and 300 for the rest of the panel, so three layers give a
    // height of 420. Row() depends on this, since it does not take a scroll offset into account.
    panel.Dock().resize(260, 40 * count + 300);
    panel.show();
    // Lets the pending show and resize events run first, so that the panel meets its document at
    // its final size.
    QApplication::processEvents();
    panel.ActiveDocumentChanged();
  }
  // This and Undo() dereference the host's pointer unchecked, and Count(), Row() and Click() go
  // through it, so use them only on a panel built with a document.
  CMangaEngine& Engine() { return *host.ActiveEngine(); }
  CMangaUndo& Undo() { return *host.ActiveUndo(); }
  int Count() { return Engine().GetLayers().GetCount(); }
  // An empty history gives an empty string, so a caption check fails with a readable message and
  // does not dereference a step that isn't there.
  std::string TopCaption() { return Undo().CanUndo() ? Undo().GetUndoTop()->caption : std::string(); }
  // A point in the row of layer `index` (all rows shown, top layer first).
  QPoint Row(int index, int x = 120) { return {x, (Count() - 1 - index) * 40 + 20}; }
  // The keys are held before the first move, because the pointer's move already looks at them, and
  // released afterwards so that they do not leak into the next action. With three layers Row(1) is
  // y = (3 - 1 - 1) * 40 + 20 = 60, the middle of the second row.
  void Click(QPoint at, std::set<VirtualKey> held = {}) {
    keys.held = std::move(held);
    QTest::mouseMove(panel.PaintBoxList, at);
    QTest::mouseClick(panel.PaintBoxList, Qt::LeftButton, Qt::NoModifier, at);
    keys.held.clear();
  }
  // The name must belong to an existing item, as the result of FindItem is dereferenced. Menu
  // items are brought up to date when their menu opens, so pop the menu up before asking.
  bool Enabled(std::string_view item) { return panel.FindItem(item)->isEnabled(); }

  // The order of these members matters: the panel refers to the host, the keys and the clock
  // value, so it is declared last, built after them and destroyed before them.
  CTestPanelHost host;
  CHeldKeys keys;
  std::uint32_t now = 100000;
  TFormLayer panel;
};

TEST(LayerPanel, AFreshStartPlacesThePanelAtTheMainWindowsRightEdgeWithTheDetailView) {
  CTestPanelHost host;
  host.main.setGeometry(20, 20, 700, 550);  // within the test screen, so nothing is moved onto it
  TFormLayer panel(host);
  // A config without entries plays the first start, so the values checked below are the panel's
  // defaults.
  CConfigFile empty;
  panel.LoadSettings(empty);
  QApplication::processEvents();
  const QRect frame = panel.FrameGeometry();
  EXPECT_EQ(frame.size(), QSize(230, 280));
  // 232 is the panel's width of 230 plus a gap of 2 pixels to the main window's right edge. For a
  // frame from x = 20 that is 700 wide, the panel starts at 488.
  EXPECT_EQ(frame.left(), host.main.frameGeometry().left() + host.main.frameGeometry().width() - 232);
  EXPECT_TRUE(panel.ListView().IsDetailView());
  EXPECT_TRUE(panel.RememberedVisible());
  CConfigFile saved;
  panel.ToggleDetailView();
  panel.SaveSettings(saved);
  // Starts at the opposite of the expected value, so only a value really read from the saved
  // config can turn it to false.
  bool detail = true;
  ASSERT_TRUE(saved.GetBool("LayerWindow", "DetailView", detail));
  EXPECT_FALSE(detail);
}

TEST(LayerPanel, ModifiedClicksLeaveOneStepEachAndMarkTheDocument) {
  struct TCase {
    const char* name;
    std::set<VirtualKey> keys;
    int x;
    const char* caption;
  };
  const TCase cases[] = {
      {"Alt clips", {VirtualKey::Alt}, 120, "Clipping"},
      {"Alt+Shift masks", {VirtualKey::Alt, VirtualKey::Shift}, 120, "Mask"},
      {"Shift links", {VirtualKey::Shift}, 120, "Link"},
      {"the link column links", {}, 28, "Link"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new panel, so the depth of 1 below counts that case's click and nothing
    // else.
    TPanel t;
    // Makes the bottom layer active, so the click on layer 1 hits an inactive layer. A link needs
    // two different layers; the last part of the test covers the active layer itself.
    t.Engine().SetActiveLayer(0);
    t.Click(t.Row(1, c.x), c.keys);
    EXPECT_EQ(t.TopCaption(), c.caption);
    EXPECT_EQ(t.Undo().GetDepth(), 1);
    EXPECT_GE(t.host.modifiedMarks, 1);
  }
  TPanel t;
  t.Engine().SetActiveLayer(1);
  // Shift on the layer that is already active has no partner to link with: no step is recorded and
  // the group stays at -1.
  t.Click(t.Row(1), {VirtualKey::Shift});
  EXPECT_FALSE(t.Undo().CanUndo());
  EXPECT_EQ(t.Engine().GetLayerAt(1)->GetGroup(), -1);
}

TEST(LayerPanel, CtrlClickSelectsTheDrawnPixelsOfTheLayerUnderThePointer) {
  TPanel t;
  // Row(2) is the top layer. The test has drawn nothing on it, and the click still leaves its
  // step.
  t.Click(t.Row(2), {VirtualKey::Ctrl});
  EXPECT_EQ(t.TopCaption(), "Select Pixels");
  EXPECT_EQ(t.Undo().GetDepth(), 1);
}

TEST(LayerPanel, TheButtonAsksBeforeDeletingAndTheMenuDoesNot) {
  TPanel t;
  // The answers are used in order: the first click on the button is cancelled and keeps all three
  // layers, the second is confirmed and leaves two.
  CAnswers answers({MsgResult::Cancel, MsgResult::Ok});
  // Refreshes the button's enabled state first, because click() on a disabled button does nothing.
  t.panel.UpdateControls();
  ASSERT_TRUE(t.panel.SpeedButtonRemove->isEnabled());
  t.panel.SpeedButtonRemove->click();
  EXPECT_EQ(t.Count(), 3);
  ASSERT_EQ(answers.texts.size(), 1u);
  t.panel.SpeedButtonRemove->click();
  EXPECT_EQ(t.Count(), 2);
  EXPECT_EQ(t.TopCaption(), "Layer (Delete)");
  // Opening the menu runs its enable tests. Without this the item could still carry an old
  // disabled state, and trigger() on a disabled action has no effect.
  t.panel.LayerItem->popup(QPoint(0, 0));
  t.panel.LayerItem->hide();
  t.panel.FindItem("LayerDeleteItem")->trigger();
  EXPECT_EQ(t.Count(), 1);
  // Still the two questions from the button, so the menu's delete asked nothing.
  EXPECT_EQ(answers.texts.size(), 2u);
  // The last layer stays.
  t.panel.DeleteActiveLayer(false);
  EXPECT_EQ(t.Count(), 1);
}

TEST(LayerPanel, AFullDocumentOffersNoAddAndNoRasterize) {
  TPanel t(3);
  std::int32_t index = 0;
  t.Engine().AddVectorLayer(&index, false);
  t.Engine().SetActiveLayer(index);
  t.panel.LayerItem->popup(QPoint(0, 0));
  EXPECT_TRUE(t.Enabled("LayerAdd32Item"));
  EXPECT_TRUE(t.Enabled("LayerRasterItem"));
  t.panel.LayerItem->hide();
  while (t.Engine().CanAddLayer()) t.Engine().AddLayer1(&index, false);
  // `index` was overwritten by the layers added in the loop, so the vector layer is named by its
  // position, 3, above the three raster layers. The same layer offered rasterizing before the
  // document was filled, so only the layer limit can have disabled the item.
  t.Engine().SetActiveLayer(3);
  t.panel.LayerItem->popup(QPoint(0, 0));
  for (const char* item :
       {"LayerAdd1Item", "LayerAdd8Item", "LayerAdd32Item", "LayerAddVectorItem", "LayerAddFolderItem",
        "LayerAddCustomItem", "LayerAddFileItem", "LayerRasterItem"}) {
    SCOPED_TRACE(item);
    EXPECT_FALSE(t.Enabled(item));
  }
  t.panel.LayerItem->hide();
  t.panel.UpdateControls();
  EXPECT_FALSE(t.panel.SpeedButtonAdd8->isEnabled());
  // Calls the command directly, past the disabled button: the limit has to hold in the command as
  // well as in the controls.
  t.panel.AddLayer(LayerAddKind::Bit8);
  EXPECT_EQ(t.Count(), CMangaEngine::kMaxLayers);
}

TEST(LayerPanel, RasterizingANestedFolderAddsItsPictureBesideItAsOneStep) {
  // The bottom layer, a red pixel in a folder that lies in an outer folder.
  TPanel t(1);
  std::int32_t index = 0;
  CMangaLayer* drawn = t.Engine().AddLayer32(&index, false);
  CMangaLayer* inner = t.Engine().AddFolder(&index, false);
  // Kept aside because adding the outer folder writes its own position into `index`.
  const std::int32_t innerIndex = index;
  CMangaLayer* outer = t.Engine().AddFolder(&index, false);
  // Nesting is stored as the parent's id, not its position, so inserting a layer does not break
  // the link. The outer folder holds the inner one, which holds the drawn layer.
  drawn->SetParentId(inner->GetId());
  inner->SetParentId(outer->GetId());
  drawn->GetTile32().SetPixel(5, 7, 0xffff0000u);
  t.Engine().SetActiveLayer(innerIndex);
  // The layers were changed behind the panel's back through the engine, so the panel is told to
  // take the document in anew.
  t.panel.ActiveDocumentChanged();
  t.panel.LayerItem->popup(QPoint(0, 0));
  ASSERT_TRUE(t.Enabled("LayerRasterItem"));
  t.panel.FindItem("LayerRasterItem")->trigger();
  t.panel.LayerItem->hide();
  // The bottom layer, the drawn layer and two folders make four, and the new picture is the fifth.
  // It also becomes the active layer, which is how the next line finds it.
  ASSERT_EQ(t.Count(), 5);
  const CMangaLayer& made = *t.Engine().GetActiveLayer();
  EXPECT_TRUE(made.Is32bpp());
  EXPECT_EQ(made.GetParentId(), outer->GetId()) << "beside the folder, in the folder's own parent";
  EXPECT_EQ(made.GetTile32().GetPixel(5, 7), 0xffff0000u);
  // The neighbouring pixel is fully transparent, so the picture holds the folder's own content and
  // no page background.
  EXPECT_EQ(made.GetTile32().GetPixel(6, 7), 0u);
  EXPECT_EQ(t.TopCaption(), "Layer (Rasterize)");
  EXPECT_TRUE(inner->IsFolder()) << "the folder stays";
  // The source layer keeps its pixel: rasterizing a folder adds a layer and uses nothing up.
  EXPECT_EQ(drawn->GetTile32().GetPixel(5, 7), 0xffff0000u);
  EXPECT_EQ(t.Undo().GetDepth(), 1) << "one step";
  // A raster layer has nothing to rasterize.
  t.Engine().SetActiveLayer(0);
  t.panel.LayerItem->popup(QPoint(0, 0));
  EXPECT_FALSE(t.Enabled("LayerRasterItem"));
  t.panel.LayerItem->hide();
}

TEST(LayerPanel, MergeDownOntoALayerItCannotTakeDoesNothing) {
  TPanel t(1);
  std::int32_t index = 0;
  t.Engine().AddVectorLayer(&index, false);
  t.Engine().AddLayer32(&index, false);
  // The active 32-bit layer lies directly on the vector layer, which is a target that merging down
  // does not accept.
  t.Engine().SetActiveLayer(index);
  ASSERT_FALSE(t.Engine().CanMergeDown());
  EXPECT_FALSE(t.panel.CanMergeDown());
  // The command is called although the query said no, because it must refuse by itself and leave
  // neither a changed layer nor an undo step.
  t.panel.MergeDown();
  EXPECT_EQ(t.Count(), 3);
  EXPECT_FALSE(t.Undo().CanUndo());
}

TEST(LayerPanel, MaskTogglesByType) {
  TPanel t;
  t.Engine().SetActiveLayer(1);
  CMangaLayer& layer = *t.Engine().GetLayerAt(1);
  // The argument is the mask type. Asking for type 0 on an unmasked layer switches the mask on,
  // asking for type 1 then changes the type and keeps the mask, and asking for type 1 again
  // switches it off. Each of the three calls is its own undo step.
  t.panel.ToggleMask(0);
  EXPECT_TRUE(layer.GetMasking());
  EXPECT_EQ(layer.GetMaskingType(), 0);
  t.panel.ToggleMask(1);
  EXPECT_TRUE(layer.GetMasking());
  EXPECT_EQ(layer.GetMaskingType(), 1);
  t.panel.ToggleMask(1);
  EXPECT_FALSE(layer.GetMasking());
  EXPECT_EQ(t.Undo().GetDepth(), 3);
  EXPECT_EQ(t.TopCaption(), "Mask");
  EXPECT_GE(t.host.modifiedMarks, 3);
  // The bottom layer has nothing to mask.
  t.Engine().SetActiveLayer(0);
  t.panel.ToggleMask(0);
  EXPECT_FALSE(t.Engine().GetLayerAt(0)->GetMasking());
}

TEST(LayerPanel, AnOpacityDragCommitsOnReleaseAsOneStepEvenWhenUnchanged) {
  TPanel t;
  CMangaLayer& layer = *t.Engine().GetActiveLayer();
  CTrackBarPanel& bar = *t.panel.PaintBoxAlpha;
  const int y = bar.height() / 2;
  const int x = bar.width() / 2;
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  QTest::mouseMove(&bar, QPoint(x + 1, y));
  EXPECT_EQ(layer.GetAlpha(), 255);  // nothing changes while dragging
  EXPECT_FALSE(t.Undo().CanUndo());
  // The new value is committed here, at the release position. The presses and moves before it
  // leave both the layer and the history untouched.
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y));
  EXPECT_LT(layer.GetAlpha(), 255);
  EXPECT_EQ(t.TopCaption(), "Layer Property (Opacity)");
  // The percentage is cut off, not rounded, by the integer division: an alpha of 127 gives 12700 /
  // 255 and shows as 49%.
  EXPECT_EQ(t.panel.LabelAlphaValue->text(), QString::number(layer.GetAlpha() * 100 / 255) + "%");
  const int alpha = layer.GetAlpha();
  // Presses and releases at the point where the last drag ended, so the alpha comes out the same.
  // A second step is recorded all the same.
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y));
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y));
  EXPECT_EQ(layer.GetAlpha(), alpha);
  EXPECT_EQ(t.Undo().GetDepth(), 2);
}

TEST(LayerPanel, TheBlendBoxMapsItsItemsByLayerKind) {
  TPanel t;
  t.panel.UpdateControls();
  ASSERT_EQ(t.panel.ComboBoxMode->count(), 11);
  // Emits the signal that a user's choice would send; setting the current index from code does not
  // emit activated(). For this raster layer item 1 stands for blend mode 2, so an item's position
  // must not be used as the mode.
  t.panel.ComboBoxMode->activated(1);
  EXPECT_EQ(t.Engine().GetActiveLayer()->GetBlendMode(), 2);
  EXPECT_EQ(t.TopCaption(), "Layer Property (Blend)");
  std::int32_t index = 0;
  t.Engine().AddFolder(&index, false);
  t.Engine().SetActiveLayer(index);
  // Refills the box for the folder, whose list is one item longer. Here item 1 is mode 1, the mode
  // that the raster list passes over.
  t.panel.UpdateControls();
  ASSERT_EQ(t.panel.ComboBoxMode->count(), 12);
  t.panel.ComboBoxMode->activated(1);
  EXPECT_EQ(t.Engine().GetActiveLayer()->GetBlendMode(), 1);
  t.panel.ComboBoxMode->activated(0);
  EXPECT_EQ(t.Engine().GetActiveLayer()->GetBlendMode(), 0);
}

TEST(LayerPanel, TheStripFollowsTheActiveLayerAndIsEmptyWithoutADocument) {
  TPanel t;
  CMangaLayer& layer = *t.Engine().GetActiveLayer();
  layer.SetAlpha(128);
  layer.SetLocked(true);
  t.panel.UpdateControls();
  // 128 * 100 / 255 is 50 in integer division.
  EXPECT_EQ(t.panel.LabelAlphaValue->text(), "50%");
  EXPECT_TRUE(t.panel.CheckBoxLock->isChecked());
  EXPECT_TRUE(t.panel.CheckBoxProtect->isEnabled());
  EXPECT_FALSE(t.panel.SpeedButtonRemove->isEnabled());  // a locked layer is not deleted
  t.panel.ToggleLock(false);
  EXPECT_FALSE(layer.IsLocked());
  // Unlocking is not an undoable step, unlike the clipping change that follows.
  EXPECT_FALSE(t.Undo().CanUndo());
  t.panel.ToggleClipping();
  EXPECT_TRUE(layer.GetClipping());
  EXPECT_EQ(t.TopCaption(), "Clipping");

  TPanel none(0, false);
  none.panel.UpdateControls();
  EXPECT_FALSE(none.panel.ComboBoxMode->isEnabled());
  EXPECT_FALSE(none.panel.CheckBoxLock->isEnabled());
  EXPECT_FALSE(none.panel.SpeedButtonAdd1->isEnabled());
  EXPECT_FALSE(none.panel.LabelAlphaValue->isVisible());
  // These two calls have no expectation of their own: without a document they must return quietly,
  // and getting past them is the check.
  none.panel.AddLayer(LayerAddKind::Bit1);
  none.panel.ToggleClipping();
  none.panel.LayerItem->popup(QPoint(0, 0));
  EXPECT_FALSE(none.Enabled("LayerAdd1Item"));
  none.panel.LayerItem->hide();
}

// The size dialogs, answered OK with a value that would change the layer.
class CAreaDialogsOk final : public ILayerAreaDialogs {
 public:
  // Half of the layer's 500 pixels would be 250, so a stretch that went through would show up in
  // the width check at the end of the test.
  bool AskLayerSize(std::int32_t width, std::int32_t height, std::int32_t, double& w, double& h) override {
    w = width / 2.0;
    h = height / 2.0;
    return true;
  }
  // Three pixels are enough to show on the test's drawing, which starts at x = 40 and is one pixel
  // high: expanding would ink x = 37, and contracting would wipe the line out.
  bool AskAmount(std::int32_t, std::int32_t, std::int32_t& amount) override {
    amount = 3;
    return true;
  }
  bool AskDensity(std::uint32_t, std::u16string& text) override {
    text = u"100";
    return true;
  }
};

TEST(LayerPanel, TheAreaCommandsOfTheEditMenuLeaveALockedOrBusyLayerAlone) {
  struct TCase {
    const char* name;
    void (*block)(TPanel&);
  };
  const TCase kCases[] = {
      {"locked layer", [](TPanel& t) { t.Engine().GetActiveLayer()->SetLocked(true); }},
      {"floating content", [](TPanel& t) { t.host.ActiveView()->GetFloating()->BeginTransform(); }},
      {"busy engine", [](TPanel& t) { t.Engine().SetBusy(true); }},
  };
  const char* const kItems[] = {"EditStretchItem", "EditExpandItem", "EditContractItem", "EditHomogenItem"};
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The block stays in force on its document, so every case needs a panel of its own.
    TPanel t(1);
    CAreaDialogsOk dialogs;
    t.host.areaDialogs = &dialogs;
    std::int32_t index = 0;
    CMangaLayer& layer = *t.Engine().AddLayer8(&index, false);
    t.Engine().SetActiveLayer(index);
    // Draws a line from x = 40 to 59 at y = 50 with the value 40. The checks at x = 50 and x = 37
    // below look inside it and just outside its left end.
    for (std::int32_t x = 40; x < 60; ++x) layer.GetTile8().SetPixel(x, 50, 40);
    t.panel.EditItem->popup(QPoint(0, 0));
    // Shows that the items are available before the block is applied, so that their being disabled
    // afterwards can only come from the block.
    for (const char* item : kItems) EXPECT_TRUE(t.Enabled(item)) << item << " on a free layer";
    t.panel.EditItem->hide();

    c.block(t);
    const std::uint8_t inked = layer.GetTile8().GetPixel(50, 50);
    // The menu is opened a second time so that its enable tests see the blocked state.
    t.panel.EditItem->popup(QPoint(0, 0));
    for (const char* item : kItems) {
      EXPECT_FALSE(t.Enabled(item)) << item;
      t.panel.FindItem(item)->trigger();
    }
    t.panel.EditItem->hide();
    EXPECT_FALSE(t.Undo().CanUndo());
    EXPECT_EQ(layer.GetTile8().GetPixel(50, 50), inked);
    // x = 37 is the outermost pixel that an expansion by 3 would reach from x = 40.
    EXPECT_EQ(layer.GetTile8().GetPixel(37, 50), 0);
    EXPECT_EQ(layer.GetWidth(), 500);
  }
}

TEST(LayerPanel, TheMemoryLineRoundsTheUndoPartBelowTenMegabytes) {
  struct TCase {
    std::uint64_t undo;
    std::uint64_t total;
    const char16_t* line;
  };
  // A megabyte is 1048576 bytes, so 3407872 reads as 3.25. The third case separates the two rules:
  // 10475274 bytes are about 9.98999998MB, which the undo part rounds to 9.99 while the total
  // drops its fraction and shows 9. From ten megabytes the undo part has no decimals, and zero
  // shows none either.
  const TCase cases[] = {
      {0, 0, u"Undo 0MB / Total 0MB"},
      {3407872, 125829120, u"Undo 3.25MB / Total 120MB"},
      {10475274, 10475274, u"Undo 9.99MB / Total 9MB"},
      {10485760, 10485760, u"Undo 10MB / Total 10MB"},
  };
  for (const TCase& c : cases) EXPECT_EQ(TFormLayer::MemoryText(c.undo, c.total), c.line);
}

TEST(LayerPanel, TheColourPopupBelowTheLastRowOffersNothing) {
  TPanel t(2);
  std::int32_t index = 0;
  t.Engine().AddLayer8(&index, false);
  // Makes the lowest row an 8-bit one too. If a click below the list were taken for the nearest
  // row, the item would be enabled and the test would notice.
  t.Engine().GetLayerAt(0)->SetKind(LayerKind::Bit8);
  // Three rows end at y = 120, and this point is y = 135, in the empty space under them.
  QTest::mouseMove(t.panel.PaintBoxList, QPoint(120, t.Count() * 40 + 15));
  QTest::mouseClick(t.panel.PaintBoxList, Qt::RightButton, Qt::NoModifier, QPoint(120, t.Count() * 40 + 15));
  EXPECT_FALSE(t.Enabled("PopupFore2Layer"));
  // Forces the item on, because a disabled action would swallow the trigger. This way the handler
  // itself has to find that no layer was hit.
  t.panel.FindItem("PopupFore2Layer")->setEnabled(true);
  t.panel.FindItem("PopupFore2Layer")->trigger();
  t.panel.PopupMenu->hide();
  EXPECT_FALSE(t.Undo().CanUndo());
  // Over the 8-bit row both items are offered and act on that row.
  QTest::mouseMove(t.panel.PaintBoxList, t.Row(index));
  QTest::mouseClick(t.panel.PaintBoxList, Qt::RightButton, Qt::NoModifier, t.Row(index));
  EXPECT_TRUE(t.Enabled("PopupFore2Layer"));
  // Set only now, after the menu has opened: the item takes the foreground colour that is current
  // when it is triggered.
  t.host.GetControl().SetForeColor(0xff123456u);
  t.panel.FindItem("PopupFore2Layer")->trigger();
  t.panel.PopupMenu->hide();
  EXPECT_EQ(t.Engine().GetLayerAt(index)->GetColor(), 0xff123456u);
  EXPECT_EQ(t.TopCaption(), "LayerColor");
  EXPECT_GE(t.host.modifiedMarks, 1);
}

TEST(LayerPanel, ARefusedImportLeavesTheDocumentAndItsHistoryAlone) {
  TPanel t;
  CAnswers answers({MsgResult::Ok});
  const std::string broken = t.host.settings.File("broken.frp");
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before the import opens it.
  std::ofstream(broken) << "not a document";
  t.panel.ImportFile(Utf8ToWide(broken));
  EXPECT_EQ(t.Count(), 3);
  EXPECT_FALSE(t.Undo().CanUndo());
  // The refusal is reported exactly once.
  EXPECT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(t.host.modifiedMarks, 0);
}

TEST(LayerPanel, ADocumentsLayersImportAsOneStep) {
  TPanel t;
  CMangaBenchDoc other;
  std::int32_t index = 0;
  other.GetEngine()->AddLayer8(&index, false);
  const std::string path = t.host.settings.File("other.frp");
  ASSERT_TRUE(SaveFrpDocument(*other.GetEngine(), Utf8ToWide(path), {}));
  t.panel.ImportFile(Utf8ToWide(path));
  // The other document has its initial layer and the added 8-bit one, so 3 + 2 layers. Both arrive
  // in a single undo step.
  EXPECT_EQ(t.Count(), 5);
  EXPECT_EQ(t.TopCaption(), "Import Layers");
  EXPECT_EQ(t.Undo().GetDepth(), 1);
  // Any other file goes to the main window as a picture.
  t.panel.ImportFile(u"/pictures/page.png");
  ASSERT_EQ(t.host.imageLayers.size(), 1u);
  EXPECT_EQ(t.host.imageLayers[0], u"/pictures/page.png");
}

TEST(LayerPanel, ResizingAfterAddingRangesTheScrollBar) {
  TPanel t(2);
  // Two rows need 80 pixels. With a lower list the bar would rightly be enabled and the next check
  // would mean nothing.
  ASSERT_GE(t.panel.PaintBoxList->height(), 80) << t.panel.PaintBoxList->height();
  EXPECT_FALSE(t.panel.ScrollBarY->isEnabled());
  // Brings the list to 22 rows, or 880 pixels, far more than the panel's height of 380.
  for (int k = 0; k < 20; ++k) t.panel.AddLayer(LayerAddKind::Bit1);
  EXPECT_TRUE(t.panel.ScrollBarY->isEnabled());
  t.Engine().SetActiveLayer(0);
  t.panel.ScrollToActive();
  // Layer 0 is the bottom row, so showing it takes the bar to its end; the top layer below takes
  // it back to 0.
  EXPECT_EQ(t.panel.ScrollBarY->value(), t.panel.ScrollBarY->maximum());
  t.Engine().SetActiveLayer(t.Count() - 1);
  t.panel.ScrollToActive();
  EXPECT_EQ(t.panel.ScrollBarY->value(), 0);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

TEST(LayerPanel, TheListShowsItsDrawingsOnTheRowsWhite) {
  TPanel t(2);
  t.Engine().SetActiveLayer(0);
  t.panel.RedrawList();
  const CImage32& surface = t.panel.ListView().GetSurface();
  // The link column of the inactive top row: the drawing's white, not a hole.
  const std::uint32_t link = surface.GetPixel(21, 2);
  // Setting the alpha bits on the read pixel leaves only the colour to be compared, and a hole of
  // value 0 would come out black. The point y = 2 lies in the top row and y = 42, used next, is
  // the same spot one 40-pixel row lower.
  EXPECT_EQ(link | 0xff000000u, 0xffffffffu) << std::hex << link;
  // The active row's: the drawing of a link over the white.
  const std::uint32_t linked = surface.GetPixel(21, 42);
  EXPECT_EQ(linked | 0xff000000u, 0xffffffffu) << std::hex << linked;
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

TEST(LayerPanel, RestingOnANameShowsItsPreviewAndTheEyeColumnTakesItAway) {
  TPanel t(3);
  t.host.System().SetLayerPreview(true);
  // Taken before the pointer moves, so that the later comparison shows that the document window
  // was really presented again for the preview.
  const std::int64_t before = t.host.document->GetWindow().GetPresentCount();
  QTest::mouseMove(t.panel.PaintBoxList, t.Row(1));
  EXPECT_EQ(t.panel.PreviewIndex(), 1);
  EXPECT_GT(t.host.document->GetWindow().GetPresentCount(), before);
  // x = 10 is in the eye column of the same row, so it is the column and not a change of row that
  // ends the preview.
  QTest::mouseMove(t.panel.PaintBoxList, t.Row(1, 10));
  EXPECT_FALSE(t.panel.IsPreviewing());
  // Right after a press the preview waits 400 ms.
  t.Click(t.Row(2, 28));
  // One millisecond short of the wait. The next step of 1 makes it exactly 400, which is already
  // enough for the preview.
  t.now += 399;
  QTest::mouseMove(t.panel.PaintBoxList, t.Row(0));
  EXPECT_FALSE(t.panel.IsPreviewing());
  t.now += 1;
  QTest::mouseMove(t.panel.PaintBoxList, t.Row(1));
  EXPECT_EQ(t.panel.PreviewIndex(), 1);
  QTest::mouseMove(t.panel.PaintBoxList, t.Row(1, 10));
  // Without the option there is none.
  t.host.System().SetLayerPreview(false);
  QTest::mouseMove(t.panel.PaintBoxList, t.Row(2));
  EXPECT_FALSE(t.panel.IsPreviewing());
  t.host.System().SetLayerPreview(true);
  QTest::mouseMove(t.panel.PaintBoxList, t.Row(0));
  EXPECT_EQ(t.panel.PreviewIndex(), 0);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

TEST(LayerPanel, ALayerDraggedOntoTheMiddleOfAFolderRowGoesIntoItAsOneStep) {
  // From the layer right below the folder (which keeps its place and only joins the folder) and
  // from one further down.
  for (const std::int32_t source : {1, 0}) {
    SCOPED_TRACE(source);
    // Two layers and a folder added on top: the folder is active and open.
    TPanel t(2);
    t.panel.AddLayer(LayerAddKind::Folder);
    ASSERT_EQ(t.Count(), 3);
    const std::int32_t folder = 2;
    ASSERT_TRUE(t.Engine().GetLayerAt(folder)->IsFolder());
    ASSERT_EQ(t.TopCaption(), "Layer Add (Folder)");
    // Adding the folder through the panel left a step of its own, so the drag is measured against
    // this depth and not against zero.
    const std::int32_t depth = t.Undo().GetDepth();
    // The layer is followed by its id, because the drop may move it to another position: from 0 it
    // ends up at 1.
    const std::int32_t id = t.Engine().GetLayerAt(source)->GetId();
    // The press on the layer, a drag in steps with the button held, the release over the middle of
    // the folder's row.
    const QPoint from = t.Row(source);
    const QPoint onto = t.Row(folder);
    QTest::mouseMove(t.panel.PaintBoxList, from);
    QTest::mousePress(t.panel.PaintBoxList, Qt::LeftButton, Qt::NoModifier, from);
    // Moves in four equal steps. From layer 0 the pointer goes from y = 100 through 80, 60 and 40
    // to 20, the middle of the folder's row.
    for (int k = 1; k <= 4; ++k) {
      const QPoint at = from + (onto - from) * k / 4;
      // Built by hand so that the event carries the left button as held, which makes the move part
      // of a drag.
      QMouseEvent move(QEvent::MouseMove, at, t.panel.PaintBoxList->mapToGlobal(at), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(t.panel.PaintBoxList, &move);
    }
    // Must be checked before the release, which drops the layer and ends the drag.
    EXPECT_TRUE(t.panel.ListView().IsDropTargetValid()) << "the folder is outlined as the target";
    QTest::mouseRelease(t.panel.PaintBoxList, Qt::LeftButton, Qt::NoModifier, onto);
    const CMangaLayer& top = *t.Engine().GetLayerAt(t.Count() - 1);
    ASSERT_TRUE(top.IsFolder());
    const CMangaLayer& below = *t.Engine().GetLayerAt(t.Count() - 2);
    EXPECT_EQ(below.GetId(), id) << "the layer lies right below the folder";
    EXPECT_EQ(below.GetParentId(), top.GetId()) << "and is in it";
    EXPECT_EQ(t.TopCaption(), "Layer (Insert)");
    EXPECT_EQ(t.Undo().GetDepth(), depth + 1) << "one step";
  }
}

TEST(LayerPanel, ADragHeldBelowTheListScrollsItHalfARowATick) {
  TPanel t(2);
  for (int k = 0; k < 20; ++k) t.panel.AddLayer(LayerAddKind::Bit1);
  QScrollBar& bar = *t.panel.ScrollBarY;
  ASSERT_TRUE(bar.isEnabled());
  QTest::mousePress(t.panel.PaintBoxList, Qt::LeftButton, Qt::NoModifier, QPoint(120, 20));
  ASSERT_GE(t.panel.ListView().GetDragSource(), 0);
  QTest::mouseMove(t.panel.PaintBoxList, QPoint(120, t.panel.PaintBoxList->height() + 10));
  // The tick is called directly, so the test does not depend on a timer. Each call moves the bar
  // by 20, half of a 40-pixel row, for as long as the pointer stays outside the list: down when it
  // is below, up when it is above.
  t.panel.AutoScrollDrag();
  EXPECT_EQ(bar.value(), 20);
  t.panel.AutoScrollDrag();
  EXPECT_EQ(bar.value(), 40);
  QTest::mouseMove(t.panel.PaintBoxList, QPoint(120, -5));
  t.panel.AutoScrollDrag();
  EXPECT_EQ(bar.value(), 20);
  QTest::mouseRelease(t.panel.PaintBoxList, Qt::LeftButton, Qt::NoModifier, QPoint(120, -5));
  // After the release there is no drag left, so a further tick leaves the bar alone.
  t.panel.AutoScrollDrag();
  EXPECT_EQ(bar.value(), 20);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

TEST(LayerPanel, TheCursorTellsWhatAModifiedClickWouldDo) {
  TPanel t(2);
  std::int32_t vector = 0;
  t.Engine().AddVectorLayer(&vector, false);
  // Layer 0 is both the active and the bottom layer, so Shift has nothing to link it to and Alt
  // has nothing below to clip to. The vector layer is on top at position 2.
  t.Engine().SetActiveLayer(0);
  struct TCase {
    const char* name;
    std::set<VirtualKey> keys;
    int layer;
    bool forbidden;
    bool drawn;  // one of the panel's own drawings
  };
  const TCase cases[] = {
      {"Ctrl over a vector layer", {VirtualKey::Ctrl}, 2, true, false},
      {"Ctrl over a raster layer", {VirtualKey::Ctrl}, 1, false, true},
      {"Shift over the active layer", {VirtualKey::Shift}, 0, true, false},
      {"Shift over another layer", {VirtualKey::Shift}, 1, false, true},
      {"Alt over the bottom layer", {VirtualKey::Alt}, 0, true, false},
      {"Alt over a layer with one below", {VirtualKey::Alt}, 1, false, true},
      {"Alt+Shift over the bottom layer", {VirtualKey::Alt, VirtualKey::Shift}, 0, true, false},
      {"no key", {}, 1, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The keys are set before the moves because the cursor is chosen while the pointer moves. The
    // first move enters the row at another x, so the second is a real change of position.
    t.keys.held = c.keys;
    QTest::mouseMove(t.panel.PaintBoxList, t.Row(c.layer, 60));
    QTest::mouseMove(t.panel.PaintBoxList, t.Row(c.layer));
    const QCursor cursor = t.panel.PaintBoxList->cursor();
    EXPECT_EQ(cursor.shape() == Qt::ForbiddenCursor, c.forbidden);
    EXPECT_EQ(cursor.shape() == Qt::BitmapCursor, c.drawn);
  }
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// Accepts (or rejects) the next modal dialog once it shows.
void AnswerNextDialog(bool accept) {
  // Call this before opening the dialog: a modal dialog blocks its caller, but its own event loop
  // keeps the timer running. Each call answers one dialog, and the timer keeps polling until one
  // shows.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, accept] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      accept ? dialog->accept() : dialog->reject();
      // Deferred, because the timer is still inside its own timeout signal here.
      poll->deleteLater();
    }
  });
  poll->start(10);
}

TEST(LayerPanel, ADoubleClickOnANameOpensItsPropertiesUnlessCtrlOrAltIsHeld) {
  TPanel t(2);
  for (const VirtualKey key : {VirtualKey::Ctrl, VirtualKey::Alt}) {
    // The key is set before the call, which must return without a dialog. If one opened, nothing
    // would be there to answer it and the test would hang.
    t.keys.held = {key};
    t.panel.EditLayerProperty(1);  // no dialog shows, so none is answered
    EXPECT_FALSE(t.Undo().CanUndo());
  }
  t.keys.held.clear();
  AnswerNextDialog(true);
  // The surface turns a double click into press, release, double click, press, release.
  t.Click(t.Row(0));
  // Calls the surface's handler directly, after the first click and before the second press, and
  // the properties dialog opens and is accepted from here.
  t.panel.PaintBoxList->Handlers().doubleClick();
  QTest::mousePress(t.panel.PaintBoxList, Qt::LeftButton, Qt::NoModifier, t.Row(0));
  QTest::mouseRelease(t.panel.PaintBoxList, Qt::LeftButton, Qt::NoModifier, t.Row(0));
  EXPECT_EQ(t.TopCaption(), "Layer Property");
  // Accepting the dialog records one step even though no property was edited, and the clicks add
  // none.
  EXPECT_EQ(t.Undo().GetDepth(), 1);
  // The double click's second press changed nothing more: no drag, no other layer.
  EXPECT_EQ(t.panel.ListView().GetDragSource(), -1);
  AnswerNextDialog(false);
  t.panel.ShowProperty();
  // The rejected dialog adds nothing, so the single step from the accepted one remains.
  EXPECT_EQ(t.Undo().GetDepth(), 1);
}

}  // namespace
}  // namespace zenk
