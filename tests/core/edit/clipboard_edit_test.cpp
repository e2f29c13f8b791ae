/*
 * Checks copy, cut and paste, and the edits that turn a pending move or rotation into a document
 * change. The clipboard is reached through zenk::Host(), outside any document, so one document can
 * paste what another copied, and a test can install its own clipboard and message box. Moves work
 * in two stages: a delta or turn is first left pending on the layer or its objects, then an edit
 * applies it as one undo step. As elsewhere, a return of 0 means nothing was done.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/edit/clipboard_edit.h"
#include "core/engine/manga_layer.h"
#include "core/host/host.h"
#include "core/lang/message_text.h"
#include "core/vector/manga_vector.h"
#include "edit_b_fixture.h"

namespace frelin_test {
namespace {

using zenk::LayerKind;

// Stands in for the message box: it returns a preset answer and remembers the question. The text
// arrives as a view, so it is copied to remain readable after the call.
class CAnswer final : public zenk::CHostMessages {
 public:
  zenk::MsgResult ShowMessage(std::u16string_view text, zenk::MsgIcon, zenk::MsgButtons) override {
    asked = std::u16string(text);
    return answer;
  }
  std::u16string asked;
  zenk::MsgResult answer = zenk::MsgResult::No;
};

/// A clipboard holding a picture of another program: two pixels of one colour.
class CForeignClipboard final : public zenk::CHostClipboard {
 public:
  explicit CForeignClipboard(std::uint32_t colour) {
    picture.bits = 32;
    picture.width = 2;
    picture.height = 1;
    for (int i = 0; i < 2; ++i) {
      // Stores the colour lowest byte first, so 0x40FF0000 becomes 00, 00, FF, 40 and the alpha is
      // the fourth byte of a pixel.
      for (int k = 0; k < 4; ++k) picture.pixels.push_back(static_cast<std::uint8_t>(colour >> (8 * k)));
    }
  }
  std::u16string GetText() const override { return {}; }
  void SetText(std::u16string_view) override {}
  bool PutPicture(const zenk::THostPicture&) override { return false; }
  bool GetPicture(zenk::THostPicture& out) const override {
    out = picture;
    return true;
  }
  zenk::THostPicture picture;
};

TEST(Clipboard, CopyAndPasteReturnToTheirPlaceInTheSameDocumentAndToTheCornerInAnother) {
  for (const LayerKind kind : kRasterKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TEditDocument doc(500, 400, kind);
    doc.Active().SetOffset(-20, 10);
    PutMarkers(doc.Active(), 300, 200, 30, 20);
    SelectRect(doc, 300, 200, 30, 20);
    zenk::EditCopy(&doc.event);
    // Taken after the copy, since only the paste is to be undone.
    const std::string before = doc.Digest();
    EXPECT_EQ(zenk::EditPaste(&doc.event), 0x9A0u);
    ASSERT_EQ(doc.engine.GetLayers().GetCount(), 2);
    // Use this reference only before the Undo below, which takes the pasted layer out of the
    // document again.
    zenk::CMangaLayer& pasted = doc.Active();
    EXPECT_EQ(pasted.GetKind(), kind);
    for (int y = 200; y < 220; y += 7) {
      for (int x = 300; x < 330; x += 5)
        EXPECT_EQ(PixelAt(pasted, x, y), PixelAt(*doc.engine.GetLayerAt(0), x, y));
    }
    EXPECT_EQ(PixelAt(pasted, 299, 200), 0u);
    doc.Undo();
    EXPECT_EQ(doc.Digest(), before);

    // The clipboard still holds the picture from the first document. Here its old place at (300,
    // 200) is not used, so its first pixel lands at (0, 0).
    TEditDocument other(500, 400, kind);
    zenk::EditPaste(&other.event);
    EXPECT_EQ(PixelAt(other.Active(), 0, 0), PixelAt(*doc.engine.GetLayerAt(0), 300, 200));
  }
}

TEST(Clipboard, SoftSelectionsCopyAndCutByTheirValue) {
  TEditDocument doc(200, 100, LayerKind::Bit32);
  doc.Active().GetTile32().FillRect(0, 0, 50, 50, 0xFF336699u);
  SelectRect(doc, 10, 10, 5, 5, 128);
  const std::string before = doc.Digest();
  EXPECT_EQ(zenk::EditCut(&doc.event), 0x121u);
  // Cut splits the opacity between the two sides: 255 - 128 = 127 (0x7F) stays on the layer and
  // 128 goes to the clipboard. The colour bytes are the same as before.
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(12, 12), 0x7F336699u);
  zenk::THostPicture picture;
  ASSERT_TRUE(zenk::Host().clipboard->GetPicture(picture));
  EXPECT_EQ(picture.width, 5);
  // Byte 3 is the alpha of the first pixel.
  EXPECT_EQ(picture.pixels[3], 128);
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
}

TEST(Clipboard, EmptySelectionsCopyAndCutNothing) {
  TEditDocument doc(200, 100, LayerKind::Bit8);
  PutMarkers(doc.Active(), 0, 0, 50, 50);
  // The text is a marker: a picture put on the clipboard by one of the calls below would displace
  // it.
  zenk::Host().clipboard->SetText(u"kept");
  // No selection: cut refuses and leaves the clipboard alone.
  EXPECT_EQ(zenk::EditCut(&doc.event), 0u);
  EXPECT_EQ(zenk::Host().clipboard->GetText(), u"kept");
  // Tiles but no selected pixel (everything subtracted): neither copies a 0 x 0 picture.
  SelectRect(doc, 0, 0, 20, 20).GetMask().FillRect(0, 0, 20, 20, 0);
  EXPECT_EQ(zenk::EditCut(&doc.event), 0u);
  zenk::EditCopy(&doc.event);
  zenk::EditCopyMerged(&doc.event);
  EXPECT_EQ(zenk::Host().clipboard->GetText(), u"kept");
  EXPECT_EQ(doc.Steps(), 0);
}

TEST(Clipboard, ForeignPicturesAskToKeepTheirOpacity) {
  CAnswer answer;
  CForeignClipboard foreign(0x40FF0000u);
  // Both hosts are locals, so the pointers to them must be replaced before this test ends. That
  // happens after the loop, which also keeps the foreign picture out of the last copy and paste.
  zenk::InstallHost(nullptr, &foreign, nullptr, &answer, nullptr);
  for (const auto reply : {zenk::MsgResult::No, zenk::MsgResult::Yes}) {
    TEditDocument doc(50, 50, LayerKind::Bit32);
    answer.answer = reply;
    // Cleared in each round, so a question left over from the first reply cannot satisfy the check
    // in the second.
    answer.asked.clear();
    EXPECT_EQ(zenk::EditPaste(&doc.event), 0x9A0u);
    EXPECT_EQ(answer.asked, zenk::GetMessageText(0));
    // Yes keeps the alpha 0x40 of the picture; No makes the pixel opaque with the same colour.
    EXPECT_EQ(doc.Active().GetTile32().GetPixel(1, 0),
              reply == zenk::MsgResult::Yes ? 0x40FF0000u : 0xFFFF0000u);
  }
  zenk::InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
  // Our own pictures keep their alpha without a question.
  TEditDocument doc(50, 50, LayerKind::Bit32);
  doc.Active().GetTile32().SetPixel(3, 3, 0x40FF0000u);
  zenk::EditCopy(&doc.event);
  zenk::EditPaste(&doc.event);
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(3, 3), 0x40FF0000u);
}

TEST(Clipboard, PastingOnAVectorLayerAddsAnImageObject) {
  TEditDocument doc(100, 80, LayerKind::Bit32);
  std::int32_t index = 0;
  doc.engine.AddVectorLayer(&index, false);
  zenk::CImage8 image(6, 4);
  image.Fill(200);
  const std::string before = doc.Digest();
  // With a vector layer active, the image becomes an object on that layer at the given position
  // and no raster layer is added.
  zenk::PasteImage8AsLayer(&doc.event, image, 7, 9, "Paste (8bpp)");
  ASSERT_EQ(doc.Active().GetVectors().GetCount(), 1);
  const zenk::CMangaVector& object = *doc.Active().GetVectors().GetItem(0);
  EXPECT_EQ(object.GetKind(), zenk::VectorKind::Image);
  // Ties the number 24 to its English text, so that the name check on the next line cannot pass
  // with some other message.
  EXPECT_EQ(zenk::GetMessageTextEN(24), u"Paste");
  EXPECT_EQ(object.GetName(), zenk::GetMessageText(24));
  EXPECT_EQ(object.GetLeft(), 7);
  EXPECT_EQ(object.GetTop(), 9);
  const std::string pasted = doc.Digest();
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
  std::int32_t kind = -1;
  // Applying entry 1 after the undo redoes the paste, and the digest must match the one taken
  // right after it.
  doc.undo.ApplyEntry(1, doc.engine, nullptr, &kind);
  EXPECT_EQ(doc.Digest(), pasted);
}

TEST(Moves, PendingMovesRoundToWholePixels) {
  TEditDocument doc(300, 200, LayerKind::Bit8);
  PutInk(doc.Active(), 50, 50);
  // Both parts round to 0, so there is no move to store and the edit returns 0 without a step.
  doc.Active().SetMoveDelta(0.4, 0.4);
  EXPECT_EQ(zenk::EditMoveAndReset(&doc.event, false), 0u);
  EXPECT_EQ(doc.Steps(), 0);
  const std::string before = doc.Digest();
  // Halves round upwards, not away from zero: 2.5 becomes 3 and -0.5 becomes 0, so the ink goes
  // from (50, 50) to (53, 50).
  doc.Active().SetMoveDelta(2.5, -0.5);
  EXPECT_EQ(zenk::EditMoveAndReset(&doc.event, false), 0x123u);
  EXPECT_TRUE(InkAt(doc.Active(), 53, 50));
  EXPECT_FALSE(InkAt(doc.Active(), 50, 50));
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
}

TEST(Moves, AGroupMovesEveryLayerWithAPendingMoveInOneStep) {
  TEditDocument doc(300, 200, LayerKind::Bit8);
  std::int32_t index = 0;
  doc.engine.AddLayer1(&index, false);
  doc.engine.GetLayerAt(0)->SetGroup(1);
  doc.engine.GetLayerAt(1)->SetGroup(1);
  // The lock does not keep a layer from moving with its group: its ink still goes from (20, 20) to
  // (25, 26).
  doc.engine.GetLayerAt(1)->SetLocked(true);
  PutInk(*doc.engine.GetLayerAt(0), 10, 10);
  PutInk(*doc.engine.GetLayerAt(1), 20, 20);
  const std::string before = doc.Digest();
  doc.engine.GetLayerAt(0)->SetMoveDelta(5, 6);
  doc.engine.GetLayerAt(1)->SetMoveDelta(5, 6);
  EXPECT_EQ(zenk::EditMoveAndReset(&doc.event, false), 0x123u);
  EXPECT_TRUE(InkAt(*doc.engine.GetLayerAt(0), 15, 16));
  EXPECT_TRUE(InkAt(*doc.engine.GetLayerAt(1), 25, 26));
  EXPECT_EQ(doc.Steps(), 1);
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
}

TEST(Moves, CentringMovesTheSelectedObjectsTogether) {
  TEditDocument doc(1000, 700, LayerKind::Bit32);
  std::int32_t index = 0;
  zenk::CMangaLayer& layer = *doc.engine.AddVectorLayer(&index, false);
  for (const double x : {90.0, 290.0}) {
    zenk::CMangaVector* object = layer.GetVectors().Add();
    object->SetEngine(&doc.engine);
    object->SetRect(x, 90, 20, 20);
  }
  layer.GetVectors().SetSelected(0, true);
  layer.GetVectors().SetSelected(1, true);
  const std::string before = doc.Digest();
  // The objects move as one block. Together they span x = 90 to 310 with the middle at 200, so
  // centring on 500 shifts both by 300 and keeps their distance: 90 becomes 390. Vertically the
  // middle goes from 100 to 350, so 90 becomes 340.
  EXPECT_EQ(zenk::EditVectorCentering(&doc.event), 0x123u);
  EXPECT_EQ(layer.GetVectors().GetItem(0)->GetLeft(), 390);
  EXPECT_EQ(layer.GetVectors().GetItem(1)->GetTop(), 340);
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
}

}  // namespace
}  // namespace frelin_test

namespace frelin_test {
namespace {

// Adds a vector layer with two selected triangles, starting at x = 10 and x = 60. The layer
// belongs to the document's engine, so the reference must not outlive doc.
zenk::CMangaLayer& PolygonLayer(TEditDocument& doc) {
  std::int32_t index = 0;
  zenk::CMangaLayer& layer = *doc.engine.AddVectorLayer(&index, false);
  for (const double x : {10.0, 60.0}) {
    zenk::CMangaVector* object = layer.GetVectors().Add();
    object->SetEngine(&doc.engine);
    object->SetPolygon({{x, 10}, {x + 30, 10}, {x + 15, 40}}, false, 0);
  }
  layer.GetVectors().SetSelected(0, true);
  layer.GetVectors().SetSelected(1, true);
  return layer;
}

TEST(Moves, VectorMovesAndTurnsAreOneStepBackToTheObjectsBeforeTheDrag) {
  TEditDocument doc(300, 200, LayerKind::Bit32);
  zenk::CMangaLayer& layer = PolygonLayer(doc);
  layer.GetVectors().GetItem(1)->SetVisible(false);
  const std::string before = doc.Digest();
  // Rounds to (6, -2), which takes the first corner from (10, 10) to (16, 8).
  layer.SetMoveDelta(5.5, -2.4);
  EXPECT_EQ(zenk::EditMoveAndReset(&doc.event, false), 0x123u);
  EXPECT_EQ(layer.GetVectors().GetItem(0)->GetPoints()[0].x, 16);
  EXPECT_EQ(layer.GetVectors().GetItem(0)->GetPoints()[0].y, 8);
  // A hidden selected object stays where it was.
  EXPECT_EQ(layer.GetVectors().GetItem(1)->GetPoints()[0].x, 60);
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
  // Visible objects only, snapped or not: one step back each time.
  layer.GetVectors().GetItem(1)->SetVisible(true);
  layer.GetVectors().SetSelected(0, true);
  layer.GetVectors().SetSelected(1, true);
  const std::string shown = doc.Digest();
  for (const bool snap : {false, true}) {
    // The delta is whole already, so both settings of snap must give 60 - 3 = 57.
    layer.SetMoveDelta(-3, 7);
    EXPECT_EQ(zenk::EditMoveAndReset(&doc.event, snap), 0x123u);
    EXPECT_EQ(layer.GetVectors().GetItem(1)->GetPoints()[0].x, 57);
    doc.Undo();
    EXPECT_EQ(doc.Digest(), shown);
  }

  // The drag turned the objects already; the step holds them as they were before it.
  layer.RotateSelectedVectors(0.5, 50, 30);
  EXPECT_EQ(zenk::EditRotateLayer(&doc.event, 50, 30), 0x123u);
  // The moves before were all undone, so the rotation is the only step left in the history.
  EXPECT_EQ(doc.Steps(), 1);
  EXPECT_EQ(layer.GetVectors().GetItem(0)->GetPendingRotation(), 0);
  doc.Undo();
  const auto& points = layer.GetVectors().GetItem(0)->GetPoints();
  // Coordinates are compared with a small tolerance here, not by digest: turning objects involves
  // sines and cosines, which are not exact in floating point.
  EXPECT_NEAR(points[0].x, 10, 1e-9);
  EXPECT_NEAR(points[2].y, 40, 1e-9);
  // Without a pending turn nothing is recorded.
  EXPECT_EQ(zenk::EditRotateLayer(&doc.event, 50, 30), 0u);
}

}  // namespace
}  // namespace frelin_test
