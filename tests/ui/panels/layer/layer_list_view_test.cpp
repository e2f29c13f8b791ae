// The layer list without a window: visibility painting, drops, the Alt/Shift actions and the row texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/host.h"
#include "support/bench_doc.h"
#include "ui/panels/layer/layer_list_view.h"

namespace zenk {
namespace {

// A key is down exactly when a test has put it in held, so modifiers are set before the press that
// reads them.
class CHeldKeys final : public CHostKeys {
 public:
  bool IsKeyDown(VirtualKey key) const override { return held.count(key) != 0; }
  std::set<VirtualKey> held;
};

// A bar as the panel's: enabled while the rows overflow, the position kept in the range.
class CRowScrollBar final : public IListScrollBar {
 public:
  int GetPosition() const override { return position; }
  bool IsEnabled() const override { return enabled; }
  void Setup(int count, int rowPixels, int visibleHeight) override {
    // Three rows of 40 px in 80 px give 120 - 80 = 40 and an enabled bar. Eight rows in 400 px
    // give 0, so the bar is disabled and the position returns to 0. A position above a smaller but
    // still positive maximum stays until Clamp.
    maximum = std::max(count * rowPixels - visibleHeight, 0);
    enabled = maximum > 0;
    if (!enabled) position = 0;
  }
  void Clamp() override { position = std::clamp(position, 0, maximum); }
  void SetPosition(int value) override {
    if (enabled) position = std::clamp(value, 0, maximum);
  }
  int position = 0;
  int maximum = 0;
  bool enabled = false;
};

// Points inside three columns of a 200 px wide row. The zone that opens and closes a folder lies
// between link and name; its test presses at x 50.
constexpr int kEyeX = 10;
constexpr int kLinkX = 28;
constexpr int kNameX = 120;

// A 500 x 700 document with `count` top-level 32-bit layers, listed in a 200 x 400 surface (ten rows).
struct TList {
  explicit TList(int count) {
    // Starts at 1 because the bench document already has one layer.
    for (int k = 1; k < count; ++k) {
      std::int32_t index = 0;
      Engine().AddLayer32(&index, false);
    }
    list.Attach(&bar, 0);
    list.SetKeys(&keys);
    // Resize comes last, once layers, bar and keys are in place. Code that adds layers later calls
    // it again, as TFolderList does.
    list.Resize(doc.GetView(), 200, 400);
  }
  CMangaEngine& Engine() { return *doc.GetEngine(); }
  CMangaView* View() { return doc.GetView(); }
  int Count() { return Engine().GetLayers().GetCount(); }
  // The middle of a layer's row while every row shows, top layer first.
  int RowY(int index, int within = 20) {
    const std::vector<std::int32_t> rows = list.GetRows(View());
    const int position = CMangaViewLayer::RowOfLayer(rows, index);
    // Rows are listed bottom first but drawn top first, hence the mirroring. With four layers,
    // layer 1 is at position 1, so its middle is at (4 - 1 - 1) * 40 + 20 = 100.
    return (static_cast<int>(rows.size()) - 1 - position) * CMangaViewLayer::kRowHeight + within -
           bar.GetPosition();
  }
  std::uint32_t Press(int x, int y, int button = 1) {
    TLayerListAction ignored;
    return list.MouseDown(View(), x, y, button, ignored);
  }
  // The release is sent at 0, 0 wherever the drag ended, so a drop follows the last MouseMove and
  // not these coordinates.
  std::uint32_t Release() { return list.MouseUp(View(), doc.GetUndo(), 0, 0, 1); }
  std::vector<bool> Visibility() {
    std::vector<bool> shown;
    for (int k = 0; k < Count(); ++k) shown.push_back(Engine().GetLayerAt(k)->IsVisible());
    return shown;
  }
  std::int32_t IdAt(int index) { return Engine().GetLayerAt(index)->GetId(); }

  CMangaBenchDoc doc;
  CHeldKeys keys;
  CRowScrollBar bar;
  CMangaViewLayer list;
};

TEST(LayerListView, AnEyeDragInvertsEveryCrossedLayerOnceAndMarksTheDocument) {
  TList t(8);
  t.Engine().ClearModified();
  // The press inverts layer 7 and the moves invert 6 down to 2; the return to 4, 6 and 3 must not
  // flip them back. The moves run at the name's x, so a drag begun on an eye keeps painting
  // outside the eye column.
  t.Press(kEyeX, t.RowY(7));
  for (const int index : {6, 5, 4, 3, 2, 4, 6, 3}) t.list.MouseMove(t.View(), kNameX, t.RowY(index));
  t.Release();
  const std::vector<bool> expected = {true, true, false, false, false, false, false, false};
  EXPECT_EQ(t.Visibility(), expected);
  EXPECT_TRUE(t.Engine().IsModified());
  EXPECT_FALSE(t.doc.GetUndo()->CanUndo());
  // After the release a move paints nothing more.
  t.list.MouseMove(t.View(), kEyeX, t.RowY(0));
  EXPECT_TRUE(t.Engine().GetLayerAt(0)->IsVisible());
}

TEST(LayerListView, ShiftOnAnEyeInvertsEveryOtherLayerAndLeavesTheModifiedMarkAlone) {
  TList t(4);
  t.Engine().ClearModified();
  t.keys.held = {VirtualKey::Shift};
  // Layer 1, whose eye is pressed, keeps its state while 0, 2 and 3 are hidden.
  t.Press(kEyeX, t.RowY(1));
  t.Release();
  const std::vector<bool> expected = {false, true, false, false};
  EXPECT_EQ(t.Visibility(), expected);
  EXPECT_FALSE(t.Engine().IsModified());
}

TEST(LayerListView, DropsMoveOnlyWhenTheyChangeTheOrder) {
  struct TCase {
    const char* name;
    int rowOf;   // the row the pointer ends on
    int within;  // pixels below that row's top
    int moved;   // where the dragged layer lands; -1 nothing moves
  };
  // The drag starts at y 100 in the row of layer 1. The first case ends at 45, five pixels into
  // layer 2's row, and lands at index 2. The second ends at 70, below the top third of that row,
  // which is the place the layer already has, so nothing moves and no undo step appears.
  const TCase cases[] = {
      {"top third of the row above: one up", 2, 5, 2},
      {"lower two thirds of the row above", 2, 30, -1},
      {"its own row", 1, 30, -1},
      {"top third of the top row", 3, 3, 3},
      {"lower third of the bottom row: below it", 0, 35, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TList t(4);
    const std::int32_t id = t.IdAt(1);
    t.Press(kNameX, t.RowY(1));
    EXPECT_EQ(t.list.GetDragSource(), 1);
    EXPECT_EQ(t.Engine().GetActiveIndex(), 1);
    // Validity is read after a Draw and with the button still down, because the release ends the
    // drag and sets its source back to -1.
    t.list.MouseMove(t.View(), kNameX, t.RowY(c.rowOf, c.within));
    t.list.Draw(t.View());
    EXPECT_EQ(t.list.IsDropTargetValid(), c.moved >= 0);
    t.Release();
    if (c.moved < 0) {
      EXPECT_EQ(t.IdAt(1), id);
      EXPECT_FALSE(t.doc.GetUndo()->CanUndo());
    } else {
      EXPECT_EQ(t.IdAt(c.moved), id);
      ASSERT_TRUE(t.doc.GetUndo()->CanUndo());
      EXPECT_EQ(t.doc.GetUndo()->GetUndoTop()->caption, "Layer (Insert)");
    }
    EXPECT_EQ(t.list.GetDragSource(), -1);
  }
}

TEST(LayerListView, ADragShorterThanHalfARowMovesNothing) {
  TList t(3);
  const std::int32_t id = t.IdAt(0);
  t.Press(kNameX, t.RowY(0, 35));
  // The press is at y 115 and the pointer stops at 96, a move of 19 px, one less than half of a 40
  // px row.
  t.list.MouseMove(t.View(), kNameX, t.RowY(0, 35) - 19);  // the top third of layer 1's row... not yet
  t.Release();
  EXPECT_EQ(t.IdAt(0), id);
  EXPECT_FALSE(t.doc.GetUndo()->CanUndo());
}

// Layers 0 and 1 at top level, then a folder (index 3) holding layer 2.
struct TFolderList : TList {
  TFolderList() : TList(2) {
    std::int32_t index = 0;
    Engine().AddFolder(&index, false);
    Engine().SetActiveLayer(index);
    std::int32_t member = 0;
    // With the folder active and true as the second argument, the new layer becomes the folder's
    // child. It takes index 2 and pushes the folder to 3.
    Engine().AddLayer32(&member, true);
    list.Resize(View(), 200, 400);
  }
  int FolderIndex() {
    for (int k = 0; k < Count(); ++k) {
      if (Engine().GetLayerAt(k)->IsFolder()) return k;
    }
    return -1;
  }
};

TEST(LayerListView, TheMiddleThirdOfAFolderRowDropsIntoTheFolderAndUndoRestores) {
  TFolderList t;
  const int folder = t.FolderIndex();
  ASSERT_EQ(folder, 3);
  ASSERT_EQ(t.Engine().GetLayerAt(2)->GetParentId(), t.IdAt(3));
  const std::int32_t id = t.IdAt(0);
  t.Press(kNameX, t.RowY(0));
  // The pointer is 20 px into the 40 px row, inside the middle third, which runs from about 13 to
  // 27.
  t.list.MouseMove(t.View(), kNameX, t.RowY(folder, 20));
  t.list.Draw(t.View());
  EXPECT_TRUE(t.list.IsDropTargetValid());
  // The five outlines stand on the folder row's left edge in the marker's blue.
  const std::uint32_t edge = t.list.GetSurface().GetPixel(0, t.RowY(folder, 20));
  // Pixels are ARGB, so the low byte is blue and bits 16 to 23 are red.
  EXPECT_GT(edge & 0xff, (edge >> 16) & 0xff);
  t.Release();
  // The drop shifts indices, so the layer is found again by the id taken before it.
  const int moved = t.Engine().FindLayerIndex(t.Engine().FindLayerById(id));
  EXPECT_EQ(t.Engine().GetLayerAt(moved)->GetParentId(), t.Engine().GetLayerAt(t.FolderIndex())->GetId());
  int kind = 0;
  t.doc.GetUndo()->ApplyEntry(0, t.Engine(), nullptr, &kind);
  EXPECT_EQ(t.IdAt(0), id);
  EXPECT_EQ(t.Engine().GetLayerAt(0)->GetParentId(), -1);
}

TEST(LayerListView, AFolderIsNotDroppedIntoItself) {
  TFolderList t;
  t.Press(kNameX, t.RowY(3));
  EXPECT_EQ(t.list.GetDragSource(), 3);
  // The pointer goes from y 20 to 75, more than half a row, onto the row of the folder's own
  // member, where a drop would put the folder inside itself.
  t.list.MouseMove(t.View(), kNameX, t.RowY(2, 35));
  t.list.Draw(t.View());
  EXPECT_FALSE(t.list.IsDropTargetValid());
  t.Release();
  EXPECT_TRUE(t.Engine().GetLayerAt(3)->IsFolder());
  EXPECT_FALSE(t.doc.GetUndo()->CanUndo());
}

TEST(LayerListView, TheFolderZoneOpensAndClosesAndReLaysOutTheList) {
  TFolderList t;
  t.Engine().SetActiveLayer(0);
  const std::uint32_t mask = t.Press(50, t.RowY(3));
  t.Release();
  EXPECT_FALSE(t.Engine().GetLayerAt(3)->IsFolderOpen());
  // Bit 0x800 must be in the returned mask when the press closes a folder; the same press makes
  // the folder active. With the member hidden, three of the four layers still have rows.
  EXPECT_NE(mask & 0x800u, 0u);
  EXPECT_EQ(t.Engine().GetActiveIndex(), 3);
  EXPECT_EQ(t.list.GetRows(t.View()).size(), 3u);
}

TEST(LayerListView, AltAndShiftClicksReportTheActionsTheLayerAllows) {
  struct TCase {
    const char* name;
    std::set<VirtualKey> keys;
    int layer;
    int x;
    LayerListActionKind expected;
  };
  const TCase cases[] = {
      {"Alt on a layer with one below clips", {VirtualKey::Alt}, 1, kNameX, LayerListActionKind::Clipping},
      {"Alt on the bottom layer has nothing to clip to",
       {VirtualKey::Alt},
       0,
       kNameX,
       LayerListActionKind::None},
      {"Alt+Shift masks", {VirtualKey::Alt, VirtualKey::Shift}, 1, kNameX, LayerListActionKind::Mask},
      {"Alt+Shift on the bottom layer offers no mask",
       {VirtualKey::Alt, VirtualKey::Shift},
       0,
       kNameX,
       LayerListActionKind::None},
      {"Shift on a name links", {VirtualKey::Shift}, 1, kNameX, LayerListActionKind::Link},
      {"a click in the link column links", {}, 1, kLinkX, LayerListActionKind::Link},
      {"a plain click only selects", {}, 1, kNameX, LayerListActionKind::None},
      {"Ctrl is the panel's", {VirtualKey::Ctrl}, 1, kNameX, LayerListActionKind::None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TList t(3);
    t.keys.held = c.keys;
    TLayerListAction action;
    t.list.MouseDown(t.View(), c.x, t.RowY(c.layer), 1, action);
    t.Release();
    EXPECT_EQ(action.action, c.expected);
    if (c.expected != LayerListActionKind::None) {
      EXPECT_EQ(action.layer, c.layer);
    }
  }
  // A layer with only clipping layers below it offers no clipping.
  TList t(3);
  // Layer 0 lies below layer 1 but is itself clipped, so Alt finds nothing to clip to, unlike the
  // first case above.
  t.Engine().GetLayerAt(0)->SetClipping(true);
  t.keys.held = {VirtualKey::Alt};
  TLayerListAction action;
  t.list.MouseDown(t.View(), kNameX, t.RowY(1), 1, action);
  EXPECT_EQ(action.action, LayerListActionKind::None);
}

TEST(LayerListView, RowsMapToLayersFromTheBottom) {
  TList t(3);
  const std::vector<std::int32_t> rows = t.list.GetRows(t.View());
  // Row -1 and a null view both give layer 0, while row 3 of three gives 3, one past the last
  // index. RowOfLayer likewise returns the row count for a layer that is not listed, so a result
  // can be out of range without being negative.
  EXPECT_EQ(t.list.GetLayerAtRow(t.View(), -1), 0);
  EXPECT_EQ(t.list.GetLayerAtRow(t.View(), 2), 2);
  EXPECT_EQ(t.list.GetLayerAtRow(t.View(), 3), 3);
  EXPECT_EQ(t.list.GetLayerAtRow(nullptr, 1), 0);
  EXPECT_EQ(CMangaViewLayer::RowOfLayer(rows, -1), -1);
  EXPECT_EQ(CMangaViewLayer::RowOfLayer({}, 0), -1);
  EXPECT_EQ(CMangaViewLayer::RowOfLayer(rows, 7), 3);
  // Below the last row there is no hover row; the surface's top row is the top layer.
  t.list.MouseMove(t.View(), kNameX, 3 * 40 + 5);
  EXPECT_EQ(t.list.GetHoverRow(), -1);
  EXPECT_EQ(t.list.HitZone(t.View()), LayerListZone::None);
  t.list.MouseMove(t.View(), kNameX, 5);
  EXPECT_EQ(t.list.GetHoverRow(), 2);
  EXPECT_EQ(t.list.HitZone(t.View()), LayerListZone::Name);
  t.list.MouseMove(t.View(), kLinkX, 5);
  EXPECT_EQ(t.list.HitZone(t.View()), LayerListZone::Link);
}

TEST(LayerListView, ADoubleClickOnANameGivesItsLayerAndEatsTheSecondPress) {
  TList t(3);
  t.list.MouseMove(t.View(), kNameX, t.RowY(1));
  // DblClick takes no coordinates and works on the last MouseMove. On the name it returns the
  // layer and voids the next press; on the eye it returns -1, and the press after it selects as
  // usual.
  EXPECT_EQ(t.list.DblClick(t.View()), 1);
  t.Engine().SetActiveLayer(0);
  t.Press(kNameX, t.RowY(1));
  EXPECT_EQ(t.Engine().GetActiveIndex(), 0);  // the eaten press selects nothing
  t.Release();
  t.list.MouseMove(t.View(), kEyeX, t.RowY(1));
  EXPECT_EQ(t.list.DblClick(t.View()), -1);
  t.Press(kNameX, t.RowY(1));
  EXPECT_EQ(t.Engine().GetActiveIndex(), 1);
}

TEST(LayerListView, RowTextsTagKindsScreensAndOpacity) {
  CMangaBenchDoc doc;
  CMangaEngine& engine = *doc.GetEngine();
  std::int32_t index = 0;
  CMangaLayer& grey = *engine.AddLayer8(&index, false);
  grey.SetName(u"Tone");
  EXPECT_EQ(CMangaViewLayer::RowText(grey, false).first, u"Tone (8bpp)");
  grey.SetHalftone(1, 60);
  EXPECT_EQ(CMangaViewLayer::RowText(grey, false).first, u"Tone (8bpp/60L)");
  // 128 of 255 is 50.2 percent, shown as 50. With true as the argument, opacity and ruling stand
  // in brackets and the 8bpp tag is gone.
  grey.SetAlpha(128);
  EXPECT_EQ(CMangaViewLayer::RowText(grey, true).first, u"Tone [50% 60L]");
  grey.SetMasking(true);
  // The mask tag replaces both depth and ruling, although the screen is still set.
  EXPECT_EQ(CMangaViewLayer::RowText(grey, false).first, u"Tone (Mask)");
  CMangaLayer& folder = *engine.AddFolder(&index, false);
  folder.SetName(u"F");
  EXPECT_EQ(CMangaViewLayer::RowText(folder, false).first, u"F");
  EXPECT_EQ(CMangaViewLayer::RowText(folder, true).first, u"F [100%]");
}

TEST(LayerListView, TheActiveRowOfALinkGroupIsTintedGreen) {
  TList t(3);
  t.Engine().SetActiveLayer(1);
  t.list.Draw(t.View());
  // Both samples come from the same spot near the row's right end, so the link made between the
  // two draws is what changes the colour.
  const std::uint32_t blue = t.list.GetSurface().GetPixel(190, t.RowY(1, 3));
  t.Engine().ToggleLink(2);
  ASSERT_NE(t.Engine().GetLayerAt(1)->GetGroup(), -1);
  t.list.Draw(t.View());
  const std::uint32_t green = t.list.GetSurface().GetPixel(190, t.RowY(1, 3));
  EXPECT_GT(blue & 0xff, (blue >> 8) & 0xff);
  EXPECT_GT((green >> 8) & 0xff, green & 0xff);
}

TEST(LayerListView, WithoutADocumentTheListIsEmpty) {
  CRowScrollBar bar;
  CMangaViewLayer list;
  list.Attach(&bar, 0);
  // Neither a view nor keys are given. Drawing still fills the surface with plain grey, and both
  // mouse calls return an empty mask.
  list.Resize(nullptr, 100, 80);
  list.Draw(nullptr);
  EXPECT_EQ(list.GetSurface().GetPixel(50, 40), 0xff808080u);
  TLayerListAction action;
  EXPECT_EQ(list.MouseDown(nullptr, 10, 10, 1, action), 0u);
  EXPECT_EQ(list.MouseUp(nullptr, nullptr, 10, 10, 1), 0u);
  EXPECT_FALSE(bar.enabled);
}

}  // namespace
}  // namespace zenk
