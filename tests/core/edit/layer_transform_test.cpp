/*
 * Checks how a floating transform is written back into layers. BeginTransform or BeginMove starts
 * the floating state, the setters shape it, and EditLayerTransform or EditMoveSelected applies it
 * as an undo step, so the calls must come in that order. The tests work out by hand where source
 * pixels should land and compare them with a snapshot taken before the edit.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/edit/clipboard_edit.h"
#include "core/edit/layer_transform.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "edit_b_fixture.h"

namespace frelin_test {
namespace {

using zenk::LayerKind;
constexpr double kPi = 3.14159265358979323846;

using TPixels = std::map<std::pair<int, int>, std::uint32_t>;

// Keys are document positions (x, y), so a test can walk the old pixels and compute where each one
// went. The right and bottom ends are exclusive.
TPixels Snapshot(const zenk::CMangaLayer& layer, int x, int y, int w, int h) {
  TPixels out;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) out[{i, j}] = PixelAt(layer, i, j);
  }
  return out;
}

TEST(LayerTransform, AQuarterTurnMovesEveryPixelAtEveryDepthOnAMovedLayer) {
  for (const LayerKind kind : kRasterKinds) {
    for (const int filter : {0, 2}) {
      SCOPED_TRACE(static_cast<int>(kind) * 10 + filter);
      TEditDocument doc(200, 160, kind);
      zenk::CMangaLayer& layer = doc.Active();
      layer.SetOffset(3, -2);
      // The markers cover x 41 to 70 and y 51 to 66. One spare pixel on each side gives a box from
      // (40, 50) to (72, 68), whose edges are already even.
      PutMarkers(layer, 41, 51, 30, 16);
      const TPixels was = Snapshot(layer, 41, 51, 30, 16);
      const std::string before = doc.Digest();
      zenk::CMangaViewFloating& floating = *doc.view.GetFloating();
      floating.BeginTransform();
      // Lifted with a pixel to spare, to even coordinates: (40, 50) to (72, 68), centre (56, 59).
      ASSERT_EQ(floating.GetRect(), zenk::NRECT(40, 50, 32, 18));
      floating.SetAngle(kPi / 2);
      EXPECT_EQ(zenk::EditLayerTransform(&doc.event, filter), 0x123u);
      EXPECT_FALSE(floating.IsActive());
      // Turning +x toward +y about (56, 59): pixel (x, y) lands on (56 - (y - 59) - 1, 59 + (x - 56)).
      // Bicubic samples of an exact turn land on pixel centres and give back the pixel itself.
      for (const auto& [at, value] : was) {
        // The - 1 is there because a pixel is a cell and not a point: the cell from y to y + 1
        // turns into one that ends at 56 - (y - 59). The first marker (41, 51) lands on (63, 44).
        const int x = 56 - (at.second - 59) - 1;
        const int y = 59 + (at.first - 56);
        ASSERT_EQ(PixelAt(layer, x, y), value) << at.first << "," << at.second;
      }
      // The turned markers cover x 48 to 63, so (45, 55), which held a marker before, must now be
      // blank.
      EXPECT_EQ(PixelAt(layer, 45, 55), 0u);
      EXPECT_EQ(doc.Steps(), 1);
      doc.Undo();
      EXPECT_EQ(doc.Digest(), before);
    }
  }
}

TEST(LayerTransform, AMoveByPartsOfAPixelRoundsToWholePixels) {
  // The offset (2.5, -0.5) moves by floor(2.5 + 0.5) = 3 right and floor(-0.5 + 0.5) = 0 down.
  for (const LayerKind kind : kRasterKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TEditDocument doc(100, 100, kind);
    zenk::CMangaLayer& layer = doc.Active();
    PutMarkers(layer, 21, 31, 10, 8);
    const TPixels was = Snapshot(layer, 21, 31, 10, 8);
    zenk::CMangaViewFloating& floating = *doc.view.GetFloating();
    floating.BeginTransform();
    floating.SetOffset(2.5, -0.5);
    EXPECT_EQ(zenk::EditLayerTransform(&doc.event, 0), 0x123u);
    for (const auto& [at, value] : was) {
      ASSERT_EQ(PixelAt(layer, at.first + 3, at.second), value) << at.first << "," << at.second;
    }
    // The moved block starts at x = 24, so the old corner is not covered again and shows that the
    // source was cleared.
    EXPECT_EQ(PixelAt(layer, 21, 31), 0u);
  }
}

TEST(LayerTransform, TheIdentityRecordsNothingAndLockedLayersRefuse) {
  TEditDocument doc(100, 100, LayerKind::Bit8);
  PutMarkers(doc.Active(), 10, 10, 20, 20);
  const std::string before = doc.Digest();
  zenk::CMangaViewFloating& floating = *doc.view.GetFloating();
  floating.BeginTransform();
  // With nothing changed the commit returns 0 and stores no step, but it still ends the floating
  // state. That is why BeginTransform is called again below.
  EXPECT_EQ(zenk::EditLayerTransform(&doc.event, 1), 0u);
  EXPECT_FALSE(floating.IsActive());
  EXPECT_EQ(doc.Steps(), 0);
  EXPECT_EQ(doc.Digest(), before);
  floating.BeginTransform();
  floating.SetAngle(1);
  // The lock is set after the lift, so it is the commit that meets it. It returns 0 and, unlike
  // the identity, leaves the floating state active.
  doc.Active().SetLocked(true);
  EXPECT_EQ(zenk::EditLayerTransform(&doc.event, 1), 0u);
  EXPECT_TRUE(floating.IsActive());
}

TEST(LayerTransform, PerspectivePutsTheSourceCentreWhereTheDiagonalsCross) {
  TEditDocument doc(300, 300, LayerKind::Bit32);
  // The fill covers 21 to 82 on both axes. With the spare pixel it is lifted as a 64 x 64 box at
  // (20, 20), whose centre (52, 52) is the middle of the small patch.
  doc.Active().GetTile32().FillRect(21, 21, 62, 62, 0xFF0000FFu);
  doc.Active().GetTile32().FillRect(50, 50, 4, 4, 0xFFFF0000u);  // the centre of the lifted (20, 20, 64, 64)
  zenk::CMangaViewFloating& floating = *doc.view.GetFloating();
  floating.BeginTransform();
  ASSERT_EQ(floating.GetRect(), zenk::NRECT(20, 20, 64, 64));
  floating.SetMode(zenk::FloatingMode::Perspective);
  // The corners run clockwise on screen from the top left. The top edge is 160 wide and the bottom
  // edge 80, so the bottom is the far side.
  const zenk::CVector2d corners[4] = {{100, 100}, {260, 100}, {220, 200}, {140, 200}};
  for (int i = 0; i < 4; ++i) *floating.GetCorner(i) = corners[i];
  EXPECT_EQ(zenk::EditLayerTransform(&doc.event, 0), 0x123u);
  // The diagonals (100, 100)-(220, 200) and (260, 100)-(140, 200) cross at (180, 166.67): nearer the
  // short far edge than the middle height of 150, as a receding plane shows it.
  EXPECT_EQ(PixelAt(doc.Active(), 180, 166), 0xFFFF0000u);
  // A plain stretch would put the patch here, at half the height. The surrounding colour shows
  // that the perspective division took place.
  EXPECT_EQ(PixelAt(doc.Active(), 180, 150), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(doc.Active(), 30, 30), 0u);
}

TEST(LayerTransform, AFolderMovesItsMembersButNotALockedOne) {
  TEditDocument doc(200, 150, LayerKind::Bit8);
  std::int32_t index = 0;
  zenk::CMangaLayer& second = *doc.engine.AddLayer1(&index, false);
  zenk::CMangaLayer& folder = *doc.engine.AddFolder(&index, false);
  // Membership is set through the parent id. The folder is layer 2, above its two members, and
  // holds the active position when the transform starts.
  doc.engine.GetLayerAt(0)->SetParentId(folder.GetId());
  second.SetParentId(folder.GetId());
  second.SetLocked(true);
  PutInk(*doc.engine.GetLayerAt(0), 30, 30);
  PutInk(second, 31, 31);
  doc.engine.SetActiveLayer(2);
  const std::string before = doc.Digest();
  zenk::CMangaViewFloating& floating = *doc.view.GetFloating();
  floating.BeginTransform();
  floating.SetOffset(10, 0);
  // A locked member does not make the whole command refuse: the result is the same as for a normal
  // commit, and the lock just keeps that member's pixels in place.
  EXPECT_EQ(zenk::EditLayerTransform(&doc.event, 1), 0x123u);
  EXPECT_TRUE(InkAt(*doc.engine.GetLayerAt(0), 40, 30));
  EXPECT_FALSE(InkAt(*doc.engine.GetLayerAt(0), 30, 30));
  EXPECT_TRUE(InkAt(second, 31, 31));
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
}

TEST(LayerTransform, MovingSelectedPixelsTakesTheSelectionAlongAndCopyingLeavesIt) {
  for (const bool cut : {true, false}) {
    SCOPED_TRACE(cut);
    TEditDocument doc(200, 150, LayerKind::Bit8);
    PutMarkers(doc.Active(), 20, 20, 10, 10);
    SelectRect(doc, 20, 20, 10, 10);
    const TPixels was = Snapshot(doc.Active(), 20, 20, 10, 10);
    const std::string before = doc.Digest();
    zenk::CMangaViewFloating& floating = *doc.view.GetFloating();
    floating.BeginMove(cut);
    // The move is rounded to whole pixels, 12.4 to 12 and 2.6 to 3, which are the distances used
    // in the loop below.
    floating.AddMove(12.4, 2.6);
    EXPECT_EQ(zenk::EditMoveSelected(&doc.event), 0x123u);
    for (const auto& [at, value] : was) ASSERT_EQ(PixelAt(doc.Active(), at.first + 12, at.second + 3), value);
    // The block lands on x 32 to 41 and y 23 to 32, clear of (21, 21). That pixel is therefore
    // blank after a cut and still inked after a copy.
    EXPECT_EQ(PixelAt(doc.Active(), 21, 21) != 0, !cut);
    const zenk::CImageTile8& mask = doc.engine.GetActiveSelect()->GetMask();
    // (35, 25) lies in the moved block and (21, 21) in the old one, so the two checks tell whether
    // the mask went along or stayed.
    EXPECT_EQ(mask.GetPixel(35, 25), cut ? 255 : 0);
    EXPECT_EQ(mask.GetPixel(21, 21), cut ? 0 : 255);
    EXPECT_EQ(doc.undo.GetUndoTop()->caption, cut ? "Move Selected" : "Copy Selected");
    doc.Undo();
    EXPECT_EQ(doc.Digest(), before);
  }
}

}  // namespace
}  // namespace frelin_test
