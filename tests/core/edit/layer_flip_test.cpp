/*
 * Checks that mirroring and turning a layer upside down move the right pixels and can be undone.
 * Without a selection the layer's whole plane is flipped, with a rectangle just the box, and with
 * a free-form selection the selected ink together with the mask itself. The fixture helpers read
 * and write in document coordinates, so the layers get an offset to make a mix-up with plane
 * coordinates show.
 */
#include <gtest/gtest.h>

#include "core/edit/layer_flip.h"
#include "core/engine/manga_layer.h"
#include "core/vector/manga_vector.h"
#include "edit_b_fixture.h"

namespace frelin_test {
namespace {

using zenk::LayerKind;

TEST(LayerFlip, WholeLayerAndRectangleSelectionAtEveryDepthOnAMovedLayer) {
  for (const LayerKind kind : kRasterKinds) {
    for (const bool withSelection : {false, true}) {
      SCOPED_TRACE(static_cast<int>(kind) * 10 + withSelection);
      TEditDocument doc(300, 200, kind);
      zenk::CMangaLayer& layer = doc.Active();
      layer.SetOffset(37, -5);
      PutMarkers(layer, 60, 40, 50, 30);
      // The sum stands in for a switch on the kind; it relies on the planes a layer does not use
      // having width 0.
      const int W = layer.GetTile1().GetWidth() + layer.GetTile8().GetWidth() + layer.GetTile32().GetWidth();
      if (withSelection) SelectRect(doc, 70, 45, 20, 10);
      const std::string before = doc.Digest();
      std::uint32_t was[300][200];
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) was[x][y] = PixelAt(layer, x, y);
      }
      EXPECT_EQ(zenk::EditLayerMirror(&doc.event), 0x121u);
      for (int y = 40; y < 70; ++y) {
        for (int x = 50; x < 120; ++x) {
          // Document x mirrors about the selection box, or about the plane's centre in layer space.
          const bool inside = x >= 70 && x < 90 && y >= 45 && y < 55;
          // In the box, x = 70 reads from 89. For the whole layer, plane column x - 37 comes from
          // W - 1 - (x - 37), and adding the offset again gives 2 * 37 + W - 1 - x. With W = 300,
          // x = 100 reads from 273.
          const int from = withSelection ? (inside ? 70 + 89 - x : x) : 2 * 37 + W - 1 - x;
          // A source outside the stored 300 columns was never painted, so it counts as blank
          // instead of being read past the array.
          ASSERT_EQ(PixelAt(layer, x, y), from >= 0 && from < 300 ? was[from][y] : 0u) << x << "," << y;
        }
      }
      EXPECT_EQ(doc.Steps(), 1);
      doc.Undo();
      EXPECT_EQ(doc.Digest(), before);
    }
  }
}

TEST(LayerFlip, AFreeFormSelectionMovesOnlyTheSelectedInkAndFlipsTheSelection) {
  for (const LayerKind kind : kRasterKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TEditDocument doc(200, 100, kind);
    zenk::CMangaLayer& layer = doc.Active();
    layer.SetOffset(3, 2);
    // An L-shaped selection: box (20, 20) to (60, 40), without its top-right quarter.
    zenk::CMangaSelect& select = SelectRect(doc, 20, 20, 40, 20, 255, zenk::SelectShape::FreeForm);
    select.GetMask().FillRect(40, 20, 20, 10, 0);
    PutInk(layer, 22, 35);  // selected: lands at 20 + 59 - 22 = 57
    PutInk(layer, 50, 25);  // not selected: stays
    const std::string before = doc.Digest();
    zenk::EditLayerMirror(&doc.event);
    EXPECT_FALSE(InkAt(layer, 22, 35));
    EXPECT_TRUE(InkAt(layer, 57, 35));
    // After the mirror this pixel lies inside the turned selection, so it is checked before the
    // second flip can take it along.
    EXPECT_TRUE(InkAt(layer, 50, 25));
    // The selection turned with it: the missing quarter is now top-left, then bottom-left.
    EXPECT_EQ(select.GetMask().GetPixel(25, 25), 0);
    EXPECT_EQ(select.GetMask().GetPixel(55, 25), 255);
    zenk::EditLayerUpsideDown(&doc.event);
    EXPECT_EQ(select.GetMask().GetPixel(25, 35), 0);
    EXPECT_EQ(select.GetMask().GetPixel(25, 25), 255);
    // The second flip mirrors y in the same box: row 35 goes to 20 + 39 - 35 = 24.
    EXPECT_TRUE(InkAt(layer, 57, 20 + 39 - 35));
    EXPECT_EQ(doc.Steps(), 2);
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.Digest(), before);
  }
}

TEST(LayerFlip, NarrowRectanglesAndEmptySelectionsChangeNothing) {
  TEditDocument doc(100, 100, LayerKind::Bit8);
  PutMarkers(doc.Active(), 0, 0, 100, 100);
  // A box one pixel wide is its own mirror image, so the digest must not change.
  SelectRect(doc, 10, 10, 1, 30);
  const std::string before = doc.Digest();
  zenk::EditLayerMirror(&doc.event);
  EXPECT_EQ(doc.Digest(), before);
  // A mask with tiles but no pixel selects nothing: no flip and no step.
  SelectRect(doc, 10, 10, 20, 20).GetMask().FillRect(10, 10, 20, 20, 0);
  // The count is taken here so that the check below covers the empty selection alone, whatever the
  // narrow flip recorded.
  const std::int32_t steps = doc.Steps();
  EXPECT_EQ(zenk::EditLayerMirror(&doc.event), 0u);
  EXPECT_EQ(doc.Steps(), steps);
}

}  // namespace
}  // namespace frelin_test
