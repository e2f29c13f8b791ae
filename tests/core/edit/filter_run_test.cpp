// The filter frame: guards, the repeat caption, the apply as one undo step through the selection, and
// previews that never touch the layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "core/edit/filter_run.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/gauss.h"
#include "core/view/view_filter.h"
#include "core/view/view_floating.h"
#include "edit_fixture.h"

namespace {

using frelin_test::TEditDocument;
using zenk::FilterId;
using zenk::LayerKind;

// Blurs with the real filter, so that the frame is seen with a pass that reads the mask.
zenk::TFilterPasses GaussPasses(double strength) {
  // Only the 32-bit and 8-bit passes are set. The 1-bit pass stays empty, which the case of a kind
  // without pass relies on. The strength is multiplied by the scale the frame hands in, so the
  // blur follows the size of the plane it is given.
  zenk::TFilterPasses passes;
  passes.bit32 = [strength](const zenk::TFilterParam& p, zenk::CImageTile32& plane, double scale) {
    zenk::FilterGauss32(p, plane, strength * scale);
  };
  passes.bit8 = [strength](const zenk::TFilterParam& p, zenk::CImageTile8& plane, double scale) {
    zenk::FilterGauss8(p, plane, strength * scale);
  };
  return passes;
}

// Draws a solid 40 x 40 block at plane (100, 60), at the layer's own depth. Its borders against
// the empty plane give a blur something to change; on an evenly filled plane the digest could stay
// the same.
void PaintBlock(zenk::CMangaLayer& layer) {
  if (layer.Is32bpp()) layer.GetTile32().FillRect(100, 60, 40, 40, 0xFF204080u);
  if (layer.Is8bpp()) layer.GetTile8().FillRect(100, 60, 40, 40, 255);
  if (layer.Is1bpp()) layer.GetTile1().FillRect(100, 60, 40, 40, 1);
}

TEST(FilterFrame, RetryCaptionCutsOnlyAnAcceleratorOfOneLetter) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"ガウスぼかし(&G)...", u"ガウスぼかし..."},
      {u"モノクロ化 / 輝度(&M)", u"モノクロ化 / 輝度"},
      {u"雲模様", u"雲模様"},
      {u"Blur (&Gauss)", u"Blur (&Gauss)"},
      {u"(&", u"(&"},
  };
  // The cut takes the bracketed accelerator alone and keeps what follows, so the dots after (&G)
  // survive. A longer word in the brackets and an opening that is never closed come back whole.
  for (const auto& c : cases) EXPECT_EQ(zenk::RetryCaption(c.in), c.out);
}

TEST(FilterFrame, TableHoldsEachIdOnceWithItsRunArgument) {
  std::set<std::string_view> actions;
  for (std::int32_t id = 1; id <= 19; ++id) {
    const zenk::TFilterInfo* info = zenk::FindFilter(static_cast<FilterId>(id));
    // Has to be an ASSERT, because the next lines read through the pointer.
    ASSERT_NE(info, nullptr) << id;
    EXPECT_EQ(info->id, static_cast<FilterId>(id));
    // The insert reports false for an action that is already in the set, so two rows with the same
    // action fail here.
    EXPECT_TRUE(actions.insert(info->action).second) << "one row per action: " << info->action;
  }
  EXPECT_EQ(zenk::FindFilter(FilterId::None), nullptr);
  // These rows pin values that cannot be worked out from the id: an argument of -1, an undo
  // caption that names another filter than the id does, and an argument that tells one variant of
  // an action apart.
  EXPECT_EQ(zenk::FindFilter(FilterId::Level)->argument, -1);
  EXPECT_EQ(zenk::FindFilter(FilterId::Sand)->undoCaption, "Filter (Cloud)");
  EXPECT_EQ(zenk::FindFilter(FilterId::MonoRgb)->argument, 1);
}

// Each case sets up one obstacle on a fresh document. The long operation is not a state of the
// document but an argument of the guard, so its setup does nothing and the flag carries the case.
TEST(FilterFrame, GuardsStopEveryFilterOnLockedLayersFloatingContentAndLongOperations) {
  const struct {
    const char* name;
    void (*setup)(TEditDocument&);
    bool longOperation;
  } cases[] = {
      {"locked layer", [](TEditDocument& d) { d.Active().SetLocked(true); }, false},
      {"busy engine", [](TEditDocument& d) { d.engine.SetBusy(true); }, false},
      {"long operation", [](TEditDocument&) {}, true},
      {"floating content",
       [](TEditDocument& d) {
         // The block is painted before the transform begins, so that the layer is not empty when
         // its content starts to float.
         PaintBlock(d.Active());
         d.view.GetFloating()->BeginTransform();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEditDocument doc;
    // Filters must be open before the setup runs; otherwise the refusal below could have another
    // cause than the case.
    ASSERT_TRUE(zenk::CanRunFilters(&doc.event, false));
    c.setup(doc);
    EXPECT_FALSE(zenk::CanRunFilters(&doc.event, c.longOperation));
    // The menu has to agree with the guard for all 19 ids, whatever the kind of layer would allow.
    for (std::int32_t id = 1; id <= 19; ++id) {
      EXPECT_FALSE(zenk::IsFilterEntryEnabled(&doc.event, c.longOperation, static_cast<FilterId>(id)));
    }
  }
  EXPECT_FALSE(zenk::CanRunFilters(nullptr, false));
}

TEST(FilterFrame, MenuEntriesFollowTheLayerKind) {
  const struct {
    LayerKind kind;
    FilterId id;
    bool enabled;
  } cases[] = {
      {LayerKind::Bit32, FilterId::Hsv, true},  {LayerKind::Bit8, FilterId::Hsv, false},
      {LayerKind::Bit8, FilterId::Gauss, true}, {LayerKind::Bit1, FilterId::Gauss, false},
      {LayerKind::Bit1, FilterId::Noise, true}, {LayerKind::Bit1, FilterId::Uni, true},
      {LayerKind::Bit8, FilterId::Level, true}, {LayerKind::Bit1, FilterId::Cloud, false},
  };
  // The document is unlocked and idle, so the answer depends on the layer kind and the filter
  // alone: Gauss is open on 8 bits and closed on 1 bit, while Noise stays open on 1 bit.
  for (const auto& c : cases) {
    TEditDocument doc(300, 200, c.kind);
    EXPECT_EQ(zenk::IsFilterEntryEnabled(&doc.event, false, c.id), c.enabled)
        << static_cast<int>(c.kind) << " " << static_cast<int>(c.id);
  }
}

TEST(FilterFrame, ArgbNeedsASelectionWithoutOutline) {
  TEditDocument doc;
  // With nothing selected the entry is open.
  EXPECT_TRUE(zenk::IsFilterEntryEnabled(&doc.event, false, FilterId::Argb));
  zenk::CMangaSelect& select = *doc.engine.GetActiveSelect();
  select.GetMask().FillRect(10, 10, 50, 50, 255);
  // The mask is filled directly, so the test adds an outline segment by hand. Hsv stays open under
  // the same selection, which shows that the limit belongs to Argb and not to the common guard.
  select.GetAnts().AddSegment(10, 10, false);
  EXPECT_FALSE(zenk::IsFilterEntryEnabled(&doc.event, false, FilterId::Argb));
  EXPECT_TRUE(zenk::IsFilterEntryEnabled(&doc.event, false, FilterId::Hsv));
}

TEST(FilterFrame, ApplyIsOneUndoStepUnderOneProgressShowingWithoutCancel) {
  for (const LayerKind kind : {LayerKind::Bit32, LayerKind::Bit8}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TEditDocument doc(300, 200, kind);
    PaintBlock(doc.Active());
    const std::string before = doc.Digest();
    // The return value tells whether a filter ran; the step count below shows that the whole run
    // is a single entry in the history.
    ASSERT_TRUE(zenk::ApplyFilter(&doc.event, FilterId::Gauss, GaussPasses(4.0)));
    EXPECT_NE(doc.Digest(), before);
    EXPECT_EQ(doc.Steps(), 1);
    EXPECT_TRUE(doc.progress.shown);
    EXPECT_TRUE(doc.progress.hidden);
    // Read after the run, this is the last state the frame left: the progress was either shown
    // without cancel or had it switched off later.
    EXPECT_FALSE(doc.progress.cancellable);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Digest(), before);
  }
}

TEST(FilterFrame, AKindWithoutPassRecordsNothingButFlashesTheProgress) {
  TEditDocument doc(300, 200, LayerKind::Bit1);
  PaintBlock(doc.Active());
  const std::string before = doc.Digest();
  // GaussPasses has no 1-bit pass, so the apply reports false and leaves no undo step, yet the
  // progress is still shown and hidden as a pair.
  EXPECT_FALSE(zenk::ApplyFilter(&doc.event, FilterId::Gauss, GaussPasses(4.0)));
  EXPECT_EQ(doc.Digest(), before);
  EXPECT_EQ(doc.Steps(), 0);
  EXPECT_TRUE(doc.progress.shown && doc.progress.hidden);
}

TEST(FilterFrame, OnAnOffsetLayerOnlyPixelsUnderTheSelectionChangeAndUndoIsExact) {
  TEditDocument doc;
  zenk::CMangaLayer& layer = doc.Active();
  layer.GetTile32().FillRect(0, 0, 300, 200, 0xFF000000u);
  // White overwrites the left half of the black plane, so the edge lies between plane columns 149
  // and 150.
  layer.GetTile32().FillRect(0, 0, 150, 200, 0xFFFFFFFFu);
  // The offset is set after painting and moves the plane without changing its pixels: plane x is
  // document x minus 30.
  layer.SetOffset(30, 0);
  // Document columns 160..199 are selected: plane columns 130..169, across the plane's black-white edge.
  doc.engine.GetActiveSelect()->GetMask().FillRect(160, 0, 40, 200, 255);
  const std::string before = doc.Digest();
  ASSERT_TRUE(zenk::ApplyFilter(&doc.event, FilterId::Gauss, GaussPasses(4.0)));
  const zenk::CImageTile32& plane = layer.GetTile32();
  // Columns 129 and 170 are the first ones outside the selection on either side. If the mask were
  // read in plane coordinates, without the offset, the filtered range would be 160..199 and column
  // 170 would lie inside it.
  EXPECT_EQ(plane.GetPixel(129, 100), 0xFFFFFFFFu);
  EXPECT_EQ(plane.GetPixel(170, 100), 0xFF000000u);
  // Column 149 is the last white one before the edge and lies inside the selection, so the blur
  // must mix it with black.
  const std::uint32_t edge = plane.GetPixel(149, 100);
  EXPECT_NE(edge, 0xFFFFFFFFu);
  EXPECT_NE(edge, 0xFF000000u);
  EXPECT_EQ(doc.Steps(), 1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Digest(), before);
}

TEST(FilterFrame, PreviewThenCancelLeavesTheDocumentAsItWas) {
  TEditDocument doc;
  PaintBlock(doc.Active());
  const std::string before = doc.Digest();
  {
    // The capture lasts as long as this object: its constructor opens it and the end of the block
    // releases it, which is how a cancel looks to the view.
    zenk::CFilterCapture capture(&doc.view);
    EXPECT_TRUE(doc.view.GetFilter()->IsCaptured());
    zenk::PreviewFilter(&doc.view, nullptr, GaussPasses(4.0));
    // Checked while the capture is still open, so a preview that wrote to the layer and was put
    // back afterwards would fail too.
    EXPECT_EQ(doc.Digest(), before);
  }
  EXPECT_FALSE(doc.view.GetFilter()->IsCaptured());
  EXPECT_EQ(doc.Digest(), before);
  EXPECT_EQ(doc.Steps(), 0);
}

}  // namespace
