/*
 * Runs the layer commands on small documents and checks the pixels, the layer order and the undo
 * history they leave. The usual path is to build a TEditDocument, paint layers directly, take a
 * Digest, run a command through the document's event, then count Steps, call Undo and compare the
 * Digest again. The commands work on the active layer, so SetActiveLayer comes before them. Drag
 * and drop is called with the view and the undo history instead of the event.
 */
#include "core/edit/layer_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/edit/edit_fixture.h"
#include "core/edit/filter_edit.h"
#include "core/engine/refresh_mask.h"

namespace zenk {
namespace {

using frelin_test::BuildSamplePage;
using frelin_test::TEditDocument;

// A row of the undo table: the name labels a failure, the kind sets the depth of both layers in
// the document, and edit runs the command on the upper one.
struct TLayerCase {
  const char* name;
  LayerKind kind;
  std::function<void(CEditContext*)> edit;
};

// Line art merged onto a grey layer inks it fully where its bits are set, at its own offset, and leaves
// the grey values elsewhere.
TEST(LayerCommands, MergeDownOfLineArtOntoGreySetsFullInkUnderItsBits) {
  TEditDocument doc(300, 200, LayerKind::Bit8);
  CMangaLayer& grey = *doc.engine.GetLayerAt(0);
  grey.GetTile8().FillRect(0, 0, 20, 10, 100);
  std::int32_t index = 0;
  CMangaLayer& lines = *doc.engine.AddLayer1(&index, true);
  lines.GetTile1().FillRect(5, 5, 3, 1, 1);
  lines.FitPlane(-2, 0);  // the ink now lies at document x 3 .. 5
  doc.engine.SetActiveLayer(index);
  ASSERT_TRUE(doc.engine.CanMergeDown());
  EditMergeDown(&doc.event);
  ASSERT_EQ(doc.engine.GetLayers().GetCount(), 1);
  const CImageTile8& merged = doc.engine.GetLayerAt(0)->GetTile8();
  // Document x becomes plane x by subtracting the layer's offset, so these checks hold wherever
  // the merged plane begins. The y values are read directly, which relies on a vertical offset of
  // 0.
  const std::int32_t ox = doc.engine.GetLayerAt(0)->GetOffsetX();
  EXPECT_EQ(merged.GetPixel(3 - ox, 5), 255);
  EXPECT_EQ(merged.GetPixel(5 - ox, 5), 255);
  // Pixel 6 is the first one right of the ink and row 6 the first below it. Both are inside the 20
  // x 10 grey area and keep 100, while x = 30 is outside grey and ink and reads 0.
  EXPECT_EQ(merged.GetPixel(6 - ox, 5), 100);
  EXPECT_EQ(merged.GetPixel(3 - ox, 6), 100);
  EXPECT_EQ(merged.GetPixel(30 - ox, 5), 0);
}

TEST(LayerCommands, EachIsOneStepThatUndoRestores) {
  const std::vector<TLayerCase> cases = {
      {"extend 1-bit", LayerKind::Bit1, [](CEditContext* e) { EditLayerExtend(e, 2, {}); }},
      {"shrink 8-bit", LayerKind::Bit8, [](CEditContext* e) { EditLayerShrink(e, 1, {}); }},
      {"homogenize", LayerKind::Bit8, [](CEditContext* e) { EditLayerHomogenize(e, 128, {}); }},
      {"copy", LayerKind::Bit8, [](CEditContext* e) { EditLayerCopy(e); }},
      {"delete", LayerKind::Bit8, [](CEditContext* e) { EditLayerDelete(e); }},
      {"merge down", LayerKind::Bit8, [](CEditContext* e) { EditMergeDown(e); }},
      {"to 1bpp", LayerKind::Bit8, [](CEditContext* e) { EditLayerTo1bpp(e); }},
      {"to 8bpp", LayerKind::Bit1, [](CEditContext* e) { EditLayerTo8bpp(e, 0); }},
      {"to 32bpp", LayerKind::Bit8, [](CEditContext* e) { EditLayerTo32bpp(e); }},
      {"add folder", LayerKind::Bit8, [](CEditContext* e) { EditLayerAdd(e, LayerAddKind::Folder); }},
      {"add vector", LayerKind::Bit8, [](CEditContext* e) { EditLayerAdd(e, LayerAddKind::Vector); }},
      {"filter", LayerKind::Bit8,
       [](CEditContext* e) {
         // A filter is a pair of calls around a direct pixel write. Begin and End get the same
         // rectangle, and the write between them has to end up in the one undo step.
         const NRECT rect = FilterEditRect(*e->GetEngine());
         BeginFilterEdit(e, "Gauss", rect);
         e->GetEngine()->GetActiveLayer()->GetTile8().FillRect(0, 0, 64, 64, 9);
         EndFilterEdit(e, rect);
       }},
  };
  for (const TLayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TEditDocument doc(300, 200, c.kind);
    std::int32_t index = 0;
    // The second layer has the same depth as the first, which gives merge down a partner below the
    // active layer and leaves a layer behind after delete.
    CMangaLayer* second =
        c.kind == LayerKind::Bit1 ? doc.engine.AddLayer1(&index, true) : doc.engine.AddLayer8(&index, true);
    ASSERT_NE(second, nullptr);
    doc.engine.SetActiveLayer(index);
    // The fills address both planes whatever the kind is, so one setup serves the 1-bit and the
    // 8-bit rows of the table.
    second->GetTile1().FillRect(50, 50, 40, 30, 1);
    second->GetTile8().FillRect(50, 50, 40, 30, 90);
    // A patch of value 1 inside the 90 area gives the grey commands two different ink levels to
    // work on.
    second->GetTile8().FillRect(60, 60, 10, 10, 1);
    doc.engine.GetLayerAt(0)->GetTile8().FillRect(10, 10, 30, 30, 200);
    // The fills above bypass the edit commands, so the active layer is captured after them and
    // before the digest is taken.
    doc.engine.CaptureActiveLayer();
    const auto before = doc.Digest();
    c.edit(&doc.event);
    // Without this check a command that did nothing would pass the undo comparison below.
    EXPECT_NE(doc.Digest(), before);
    EXPECT_EQ(doc.Steps(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Digest(), before);
  }
}

TEST(LayerCommands, FolderCommandsOnThePageAreOneStepEach) {
  for (const bool merge : {false, true}) {
    TEditDocument doc;
    BuildSamplePage(doc.engine, 0.03);
    std::int32_t folder = -1;
    for (std::int32_t i = 0; i < doc.engine.GetLayers().GetCount(); ++i) {
      // Empty folders are skipped because merging or copying should involve members. If several
      // folders qualify, the last one found is used.
      if (doc.engine.GetLayerAt(i)->IsFolder() && !doc.engine.GetFolderMembers(i).empty()) folder = i;
    }
    ASSERT_GE(folder, 0);
    doc.engine.SetActiveLayer(folder);
    const auto before = doc.Digest();
    const std::int32_t count = doc.engine.GetLayers().GetCount();
    merge ? EditMergeFolder(&doc.event) : EditLayerCopy(&doc.event);
    // Copying raises the number of layers and merging lowers it, so the shared check asks just for
    // a difference.
    EXPECT_NE(doc.engine.GetLayers().GetCount(), count);
    EXPECT_EQ(doc.Steps(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Digest(), before);
  }
}

TEST(LayerCommands, HomogenizeMovesInkTowardTheValueByTheMask) {
  TEditDocument doc(200, 100, LayerKind::Bit8);
  CImageTile8& plane = doc.Active().GetTile8();
  plane.SetPixel(10, 10, 1);
  plane.SetPixel(11, 10, 255);
  plane.SetPixel(150, 10, 255);
  doc.engine.GetActiveSelect()->GetMask().FillRect(0, 0, 128, 100, 255);
  // The two fills meet at x = 128 and cover the whole width: full strength on the left, about half
  // on the right, where the pixel at x = 150 lies.
  doc.engine.GetActiveSelect()->GetMask().FillRect(128, 0, 72, 100, 128);
  EditLayerHomogenize(&doc.event, 128, {});
  EXPECT_EQ(plane.GetPixel(10, 10), 128);
  EXPECT_EQ(plane.GetPixel(11, 10), 128);
  // A blank pixel stays blank even under the full mask: the command changes ink, not paper.
  EXPECT_EQ(plane.GetPixel(12, 10), 0);
  // The mask weighs the target against the old value: (128 * 128 + 127 * 255) / 255 = 48769 / 255,
  // which integer division cuts to 191.
  EXPECT_EQ(plane.GetPixel(150, 10), (128 * 128 + 127 * 255) / 255);
}

TEST(LayerCommands, ExtendOfAColourLayerAndACancelledRunStoreNothing) {
  TEditDocument doc(200, 100, LayerKind::Bit32);
  EditLayerExtend(&doc.event, 1, {});
  EXPECT_EQ(doc.Steps(), 0);
  TEditDocument grey(200, 100, LayerKind::Bit8);
  grey.Active().GetTile8().FillRect(10, 10, 10, 10, 255);
  grey.progress.stopAfter = 0;
  const auto before = grey.Digest();
  // Progress reports are throttled. Waiting first lets an early report through, as this short run
  // might otherwise end before the callback could stop it.
  frelin_test::WaitForProgressThrottle();
  EditLayerExtend(&grey.event, 3, grey.event.GetProgressCallback());
  EXPECT_EQ(grey.Steps(), 0);
  EXPECT_EQ(grey.Digest(), before);
}

TEST(LayerCommands, DragAndDropPlacesLayersAndKeepsFoldersOutOfThemselves) {
  // The gap is counted in the order before the move, and gap 0 is below the bottom layer. Taking
  // layer 2 out lowers what is above it by one, so gap 5 becomes index 4. Moving layer 5 down to
  // gap 2 shifts nothing below the gap, so it lands at 2.
  struct Case {
    std::int32_t source;
    std::int32_t gap;
    std::int32_t landsAt;
  };
  for (const Case& c : {Case{2, 5, 4}, Case{5, 2, 2}}) {
    TEditDocument doc(64, 64, LayerKind::Bit8);
    std::int32_t index = 0;
    for (int i = 0; i < 5; ++i) doc.engine.AddLayer8(&index, false);
    // The layer is followed by its id, since the move changes indices.
    const std::int32_t id = doc.engine.GetLayerAt(c.source)->GetId();
    doc.engine.SetActiveLayer(c.source);
    EditLayerInsert(&doc.view, &doc.undo, c.gap, c.source, -1);
    EXPECT_EQ(doc.engine.GetLayerAt(c.landsAt)->GetId(), id);
    EXPECT_EQ(doc.engine.GetActiveIndex(), c.landsAt);
  }

  TEditDocument doc(64, 64, LayerKind::Bit8);
  std::int32_t folder = 0;
  std::int32_t member = 0;
  doc.engine.AddFolder(&folder, false);
  doc.engine.SetActiveLayer(folder);
  doc.engine.AddLayer8(&member, true);
  // Members lie below their folder, so the index from AddFolder may be out of date once the member
  // is in. The folder is looked up again as the layer just above the member.
  folder = doc.engine.FindLayerIndex(doc.engine.GetLayerAt(member)) + 1;
  ASSERT_TRUE(doc.engine.GetLayerAt(folder)->IsFolder());
  doc.engine.SetActiveLayer(folder);
  const auto before = doc.Digest();
  // The gap just above the member is inside the folder being dragged. The drop is refused with no
  // change and no step, yet the refresh bits still come back.
  const std::uint32_t mask = EditLayerInsert(&doc.view, &doc.undo, member + 1, folder, -1);
  EXPECT_EQ(mask, Refresh::LayerPanelLayout | Refresh::DocumentRepaint | Refresh::NavigatorLayout);
  EXPECT_EQ(doc.Digest(), before);
  EXPECT_EQ(doc.Steps(), 0);
  // Dropped below everything the folder moves with its member and stays at top level.
  EditLayerInsert(&doc.view, &doc.undo, 0, folder, -1);
  EXPECT_TRUE(doc.engine.GetLayerAt(1)->IsFolder());
  EXPECT_EQ(doc.engine.GetLayerAt(0)->GetParentId(), doc.engine.GetLayerAt(1)->GetId());
  EXPECT_EQ(doc.engine.GetLayerAt(1)->GetParentId(), -1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Digest(), before);
}

TEST(LayerCommands, ALayerAddedBelowAClippingLayerJoinsItsGroup) {
  TEditDocument doc(64, 64, LayerKind::Bit8);
  std::int32_t index = 0;
  doc.engine.AddLayer8(&index, false)->SetClipping(true);
  doc.engine.SetActiveLayer(0);
  // The new layer lands at index 1, between layer 0 and the clipping layer, and takes on clipping
  // itself.
  EditLayerAdd(&doc.event, LayerAddKind::Bit32);
  EXPECT_EQ(doc.engine.GetActiveIndex(), 1);
  EXPECT_TRUE(doc.Active().Is32bpp());
  EXPECT_TRUE(doc.Active().GetClipping());
}

}  // namespace
}  // namespace zenk
