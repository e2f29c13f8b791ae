/*
 * Runs edits on the canvas, the draft layers and the selected area against small in-memory
 * documents. A test typically takes a digest, calls the edit, checks its return code and some
 * pixels, then undoes it and expects the same digest again. The edits return 0 when they refuse or
 * are cancelled and a non-zero code when they changed something. Pixels are probed in canvas
 * coordinates, so layers with an offset show whether an edit converts between canvas and layer
 * positions.
 */
#include <gtest/gtest.h>

#include "core/edit/canvas_edit.h"
#include "core/engine/manga_layer.h"
#include "edit_b_fixture.h"

namespace frelin_test {
namespace {

using zenk::LayerKind;

TEST(CanvasEdit, EveryTurnIsOneStepThatUndoesToTheSameDocument) {
  // An oblong canvas and an off-centre marker tell the turns apart. Right sends (x, y) to (7 - 1 -
  // y, x), so (3, 1) lands on (5, 3); Left sends it to (y, 10 - 1 - x), which is (1, 6).
  const struct {
    zenk::CanvasTurn turn;
    int w, h;
    int fromX, fromY;  // where the marker at (3, 1) of a 10 x 7 canvas lands
  } cases[] = {
      {zenk::CanvasTurn::Right, 7, 10, 5, 3},  {zenk::CanvasTurn::Left, 7, 10, 1, 6},
      {zenk::CanvasTurn::Mirror, 10, 7, 6, 1}, {zenk::CanvasTurn::UpsideDown, 10, 7, 3, 5},
      {zenk::CanvasTurn::Half, 10, 7, 6, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.turn));
    TEditDocument doc(10, 7, LayerKind::Bit8);
    PutInk(doc.Active(), 3, 1);
    const std::string before = doc.Digest();
    EXPECT_EQ(zenk::EditRotateCanvas(&doc.event, c.turn), 0xAA0u);
    EXPECT_EQ(doc.engine.GetWidth(), c.w);
    EXPECT_EQ(doc.engine.GetHeight(), c.h);
    EXPECT_TRUE(InkAt(doc.Active(), c.fromX, c.fromY));
    EXPECT_EQ(doc.Steps(), 1);
    doc.Undo();
    EXPECT_EQ(doc.Digest(), before);
  }
}

TEST(CanvasEdit, DeleteDraftKeepsALayerOutsideEveryDraftFolder) {
  TEditDocument doc(40, 30, LayerKind::Bit8);
  for (int i = 0; i < 4; ++i) {
    std::int32_t index = 0;
    doc.engine.AddLayer8(&index, false);
  }
  ASSERT_EQ(doc.engine.GetLayers().GetCount(), 5);
  EXPECT_FALSE(zenk::CanDeleteDraft(doc.engine));
  doc.engine.GetLayerAt(1)->SetDraft(true);
  doc.engine.GetLayerAt(3)->SetDraft(true);
  EXPECT_TRUE(zenk::CanDeleteDraft(doc.engine));
  // Deleting layers 1 and 3 of five leaves the old 0, 2 and 4. Indices shift, so the survivor is
  // recognised by its id: the old layer 2 must turn up at index 1. The active index has to stay
  // within the three that remain.
  const std::int32_t keptId = doc.engine.GetLayerAt(2)->GetId();
  const std::string before = doc.Digest();
  EXPECT_EQ(zenk::EditDeleteDraft(&doc.event), 0xAA0u);
  EXPECT_EQ(doc.engine.GetLayers().GetCount(), 3);
  EXPECT_EQ(doc.engine.GetLayerAt(1)->GetId(), keptId);
  EXPECT_EQ(doc.engine.GetActiveIndex(), 2);
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);

  // Every non-draft layer inside a draft folder: deleting the drafts would leave nothing.
  TEditDocument all(40, 30, LayerKind::Bit8);
  std::int32_t index = 0;
  zenk::CMangaLayer* folder = all.engine.AddFolder(&index, false);
  folder->SetDraft(true);
  // The raster layer is not a draft itself but would go with its parent folder, so the document
  // would end up without layers. The edit refuses and both layers stay.
  all.engine.GetLayerAt(0)->SetParentId(folder->GetId());
  EXPECT_FALSE(zenk::CanDeleteDraft(all.engine));
  EXPECT_EQ(zenk::EditDeleteDraft(&all.event), 0u);
  EXPECT_EQ(all.engine.GetLayers().GetCount(), 2);
}

TEST(CanvasEdit, FillSelectedInksByDepthThroughASoftSelectionOnAMovedLayer) {
  const struct {
    LayerKind kind;
    std::uint32_t colour;
    std::uint32_t full;  // the value of a fully selected pixel
  } cases[] = {
      {LayerKind::Bit8, 0xFFFF0000u, 179},  // 255 - luminance 76
      {LayerKind::Bit1, 0xFFFFFFFFu, 1},    // line art always takes ink
      {LayerKind::Bit32, 0xFF00FF00u, 0xFF00FF00u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TEditDocument doc(300, 200, c.kind);
    doc.Active().SetOffset(130, 7);
    SelectRect(doc, 150, 20, 10, 10);
    // Adds a strip of value 100 right beside the fully selected square, at x = 160 to 169, so that
    // one fill meets both strengths.
    doc.engine.GetActiveSelect()->GetMask().FillRect(160, 20, 10, 10, 100);
    const std::string before = doc.Digest();
    EXPECT_EQ(zenk::EditFillSelected(&doc.event, c.colour), 0x221u);
    EXPECT_EQ(PixelAt(doc.Active(), 150, 20), c.full);
    EXPECT_EQ(PixelAt(doc.Active(), 149, 20), 0u);
    EXPECT_EQ(PixelAt(doc.Active(), 155, 30), 0u);
    // A selection value of 100: part ink on grey, none on line art, alpha 100 on colour.
    const std::uint32_t soft = PixelAt(doc.Active(), 165, 25);
    // In integer arithmetic 179 * 100 / 255 is 70. A one-bit pixel cannot hold part of the ink and
    // stays empty at this value. On a colour layer the selection value goes into the alpha byte,
    // so only that byte is compared.
    const std::uint32_t expected =
        c.kind == LayerKind::Bit8 ? 179u * 100 / 255 : (c.kind == LayerKind::Bit1 ? 0u : 100u);
    EXPECT_EQ(c.kind == LayerKind::Bit32 ? soft >> 24 : soft, expected);
    doc.Undo();
    EXPECT_EQ(doc.Digest(), before);
  }
}

TEST(CanvasEdit, FillSelectedUnderProtectAlphaRecoloursOnlyDrawnPixels) {
  TEditDocument doc(200, 150, LayerKind::Bit32);
  doc.Active().SetProtectAlpha(true);
  doc.Active().GetTile32().SetPixel(10, 10, 0x80102030u);
  zenk::EditFillSelected(&doc.event, 0xFF0000FFu);
  // The colour comes from the fill and the alpha 0x80 from the old pixel. The empty neighbour has
  // alpha 0 and must keep it.
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(10, 10), 0x800000FFu);
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(11, 10) >> 24, 0u);
}

TEST(CanvasEdit, BorderBandsInsideOutsideAndAcrossTheEdge) {
  // The bands have square corners: a width of 3 outside gives 16 * 16 - 100 = 156 pixels, and
  // rounded corners would give fewer. An odd width across the edge splits into 1 pixel inside and
  // 2 outside, so that band lies between a 14 x 14 and an 8 x 8 square, 132 pixels.
  const struct {
    zenk::BorderPosition position;
    int inked;  // of a 10 x 10 selection, width 3
    int insideEdge, outsideEdge;
  } cases[] = {
      {zenk::BorderPosition::Inside, 100 - 4 * 4, 3, 0},
      {zenk::BorderPosition::Outside, 16 * 16 - 100, 0, 3},
      {zenk::BorderPosition::Centre, 14 * 14 - 8 * 8, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    TEditDocument doc(100, 100, LayerKind::Bit8);
    doc.Active().SetOffset(-4, 9);
    SelectRect(doc, 40, 40, 10, 10);
    const std::string before = doc.Digest();
    EXPECT_EQ(zenk::EditFillBorder(&doc.event, 0xFF000000u, c.position, 3, {}), 0x221u);
    int inked = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) inked += InkAt(doc.Active(), x, y);
    }
    EXPECT_EQ(inked, c.inked);
    // Along the row through the middle: the band's reach on each side of the edge at x = 40.
    int in = 0;
    int out = 0;
    // Column 40 is the first selected one, so this counts inwards from the edge and the next loop
    // counts the five columns outside it.
    for (int x = 40; x < 45; ++x) in += InkAt(doc.Active(), x, 45);
    for (int x = 35; x < 40; ++x) out += InkAt(doc.Active(), x, 45);
    EXPECT_EQ(in, c.insideEdge);
    EXPECT_EQ(out, c.outsideEdge);
    doc.Undo();
    EXPECT_EQ(doc.Digest(), before);
  }
}

TEST(CanvasEdit, ClearSelectedErasesBySelectionValueOrTheWholeLayer) {
  TEditDocument doc(200, 150, LayerKind::Bit32);
  PutMarkers(doc.Active(), 0, 0, 50, 50);
  SelectRect(doc, 10, 10, 5, 5, 100);
  const std::string before = doc.Digest();
  EXPECT_EQ(zenk::EditClearSelected(&doc.event), 0x221u);
  // The selection value is taken off the alpha: 255 - 100 = 155. The pixel at (20, 12) lies
  // outside the 5 x 5 selection and keeps 255.
  EXPECT_EQ(PixelAt(doc.Active(), 12, 12) >> 24, 155u);
  EXPECT_EQ(PixelAt(doc.Active(), 20, 12) >> 24, 255u);
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
  // A mask without tiles means no selection, and the clear then takes the whole layer. The layer
  // must give up its tiles as well, not just hold zeroed ones.
  doc.engine.GetActiveSelect()->GetMask().FreeTiles();
  const std::string unselected = doc.Digest();
  zenk::EditClearSelected(&doc.event);
  EXPECT_FALSE(doc.Active().GetTile32().HasAnyTile());
  doc.Undo();
  EXPECT_EQ(doc.Digest(), unselected);
  // Locked layers refuse.
  doc.Active().SetLocked(true);
  EXPECT_EQ(zenk::EditClearSelected(&doc.event), 0u);
}

}  // namespace
}  // namespace frelin_test

namespace frelin_test {
namespace {

TEST(CanvasEdit, ACancelledBorderFillChangesNothing) {
  TEditDocument doc(200, 150, LayerKind::Bit8);
  SelectRect(doc, 40, 40, 30, 30);
  doc.progress.stopAfter = 0;
  const std::string before = doc.Digest();
  WaitForProgressThrottle();
  // The grow is stopped through the progress callback before the band is complete. The edit must
  // then return 0 and write no part of the band.
  EXPECT_EQ(zenk::EditFillBorder(&doc.event, 0xFF000000u, zenk::BorderPosition::Centre, 9,
                                 doc.event.GetProgressCallback()),
            0u);
  EXPECT_EQ(doc.Steps(), 0);
  EXPECT_EQ(doc.Digest(), before);
}

}  // namespace
}  // namespace frelin_test
