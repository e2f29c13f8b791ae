/*
 * Checks that the material commands move or delete the selected item of a layer's overlay as one
 * undo step. Up and Down swap places in the item list and so change which item is drawn on top,
 * while a command that has nothing to do stores no step.
 */
#include "core/edit/material_commands.h"

#include <gtest/gtest.h>

#include "core/engine/layer_overlay.h"
#include "edit_fixture.h"

namespace zenk {
namespace {

using frelin_test::TEditDocument;

// Three rectangle frames a layer, told apart by their colour, the middle one selected.
struct TMaterialDocument : TEditDocument {
  TMaterialDocument() : TEditDocument(200, 160, LayerKind::Bit32) {
    // The three frames share one rectangle and differ in colour, so the last item hides the
    // others. Shown reads (11, 11), which lies on the 4-pixel frame line, and so reports the
    // colour of the topmost item.
    for (std::uint32_t colour : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}) {
      CMangaLayerOverlayProp rect;
      rect.x0 = 10;
      rect.y0 = 10;
      rect.x1 = 150;
      rect.y1 = 120;
      rect.frameWidth = 4;
      rect.color = colour;
      Items().AddFrame(-1, rect, true, false);
    }
    Items().SelectItem(1);
    Items().Compose();
  }
  CMangaLayerOverlay& Items() { return engine.GetActiveLayer()->GetOverlay(); }
  std::uint32_t ColourAt(int i) { return Items().GetItems().GetItem(i)->GetProp().color; }
  std::uint32_t Shown() { return Items().GetImage().GetPixel(11, 11); }
};

TEST(MaterialCommands, UpAndDownMoveTheSelectedItemOnePlaceAndUndoRestoresTheOrder) {
  TMaterialDocument doc;
  const std::string before = doc.Digest();
  EXPECT_EQ(doc.Shown(), 0xFFFF0000u);
  EditMaterialUp(&doc.event, "Upper");
  EXPECT_EQ(doc.ColourAt(2), 0xFF00FF00u);
  EXPECT_EQ(doc.Items().GetItems().GetActiveIndex(), 2);
  EXPECT_EQ(doc.Shown(), 0xFF00FF00u);
  EXPECT_EQ(doc.undo.GetUndoTop()->caption, "Upper");
  // The item is already on top, so the second call changes nothing and the count stays at 1.
  EditMaterialUp(&doc.event, "Upper");
  EXPECT_EQ(doc.Steps(), 1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Digest(), before);

  doc.Items().SelectItem(0);
  // Item 0 has no place below it, so the order stays as it was.
  EditMaterialDown(&doc.event, "Lower");
  EXPECT_EQ(doc.ColourAt(0), 0xFF0000FFu);
  doc.Items().SelectItem(1);
  EditMaterialDown(&doc.event, "Lower");
  EXPECT_EQ(doc.ColourAt(0), 0xFF00FF00u);
  EXPECT_EQ(doc.Items().GetItems().GetActiveIndex(), 0);
}

TEST(MaterialCommands, DeleteTakesTheSelectedItemAsOneStep) {
  TMaterialDocument doc;
  const std::string before = doc.Digest();
  EditMaterialDelete(&doc.event, "ignored");
  ASSERT_EQ(doc.Items().GetItems().GetCount(), 2);
  // The former item 2 closes the gap and becomes item 1.
  EXPECT_EQ(doc.ColourAt(1), 0xFFFF0000u);
  // Delete uses its own caption and not the text it is given, unlike Up and Down.
  EXPECT_EQ(doc.undo.GetUndoTop()->caption, "Delete Material");
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Digest(), before);

  TEditDocument empty(64, 64, LayerKind::Bit8);
  EditMaterialDelete(&empty.event, "");
  EditMaterialUp(&empty.event, "");
  EXPECT_EQ(empty.Steps(), 0);
}

}  // namespace
}  // namespace zenk
