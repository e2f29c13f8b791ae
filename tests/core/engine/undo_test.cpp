/*
 * Checks the promise of CMangaUndo: undo gives back exactly the document before an edit, and redo
 * exactly the one after it. Edits are kept in a table by name, each pushing a step and changing
 * the document as a command would, and a digest of the whole document is compared before and
 * after. Pixel steps take their old pixels from the engine's captures, so an edit has to renew the
 * capture for the next step. Later tests cover the ring of steps, the change counter and the
 * memory budget.
 */
#include "core/engine/undo/manga_undo.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/engine/manga_engine.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

using frelin_test::BuildSamplePage;
using frelin_test::DocumentDigest;

// An edit as a command does it: push the step, then change the document.
using TEdit = std::function<void(CMangaEngine&, CMangaUndo&)>;

// Paints a 90 x 70 rectangle on the active layer in the order pixel edits need: push the old
// pixels, paint, refresh the layer, then capture again. The rectangle is in plane coordinates,
// which differ from canvas coordinates when the layer has an offset.
void PaintActive(CMangaEngine& e, CMangaUndo& u, std::int32_t x, std::int32_t y, std::uint32_t value) {
  CMangaLayer& layer = *e.GetActiveLayer();
  const NRECT rect(x, y, 90, 70);
  switch (layer.GetKind()) {
    case LayerKind::Bit32:
      // The step reads the capture, which still holds the pixels from before the edit.
      u.PushPixels32(e.GetCapture32(), rect, e.GetActiveIndex(), "Brush");
      layer.GetTile32().FillRect(x, y, 90, 70, value);
      break;
    case LayerKind::Bit8:
      u.PushPixels8(e.GetCapture8(), rect, e.GetActiveIndex(), "Brush");
      layer.GetTile8().FillRect(x, y, 90, 70, static_cast<std::uint8_t>(value));
      break;
    default:
      u.PushPixels1(e.GetCapture1(), rect, e.GetActiveIndex(), "Brush");
      for (std::int32_t j = y; j < y + 70; ++j) {
        // The value picks the phase of a one-pixel chequer, so the rectangle gets both set and
        // clear bits.
        for (std::int32_t i = x; i < x + 90; ++i) layer.GetTile1().SetPixel(i, j, (i + j + value) & 1);
      }
      break;
  }
  layer.RefreshRect(x, y, 90, 70);
  // Without this the next pixel step would store pixels from before this edit, and undoing it
  // would take back both.
  e.CaptureActiveRect(x, y, 90, 70);
  e.MarkModified();
}

// Searches from the highest index down and takes only layers outside folders. If none matches, the
// active layer stays as it was.
void ActivateKind(CMangaEngine& e, LayerKind kind) {
  for (std::int32_t i = e.GetLayers().GetCount() - 1; i >= 0; --i) {
    if (e.GetLayerAt(i)->GetKind() == kind && e.GetLayerAt(i)->GetParentId() == -1) {
      e.SetActiveLayer(i);
      return;
    }
  }
}

void MoveLayer(CMangaEngine& e, CMangaUndo& u, std::int32_t index, std::int32_t dx, std::int32_t dy) {
  // The step must see the layer before FitPlane, which can change both the size and the offset of
  // the plane.
  u.PushMove(e, index, dx, dy, "Move");
  e.GetLayerAt(index)->FitPlane(dx, dy);
  // Choosing the same layer again renews its capture. A pixel step after the move reads that
  // capture in the coordinates of the new plane.
  e.SetActiveLayer(e.GetActiveIndex());
}

// The fixed layer numbers rely on the sample page: Move(0, 19) needs at least twenty layers, and
// PushLayer at index 3 needs a 32-bit one. The names are the keys that EditNamed looks up.
const std::pair<const char*, TEdit> kEdits[] = {
    {"pixels 32",
     [](CMangaEngine& e, CMangaUndo& u) {
       ActivateKind(e, LayerKind::Bit32);
       PaintActive(e, u, 100, 40, 0xC0FF8000u);
     }},
    {"pixels 8",
     [](CMangaEngine& e, CMangaUndo& u) {
       ActivateKind(e, LayerKind::Bit8);
       PaintActive(e, u, 30, 130, 77);
     }},
    {"pixels 1",
     [](CMangaEngine& e, CMangaUndo& u) {
       ActivateKind(e, LayerKind::Bit1);
       PaintActive(e, u, 250, 250, 1);
     }},
    {"selection",
     [](CMangaEngine& e, CMangaUndo& u) {
       CMangaSelect& s = *e.GetActiveSelect();
       const NRECT rect(20, 20, 150, 90);
       // The old mask and the old shape kind go into the step together, since the edit changes
       // both.
       u.PushSelection(s.GetMask(), rect, 0, s.GetShapeKind(), "Select");
       s.GetMask().FillRect(20, 20, 150, 90, 255);
       s.SetShapeKind(static_cast<std::int32_t>(SelectShape::FreeForm));
       s.GetAnts().Build(s.GetMask());
     }},
    {"whole layer",
     [](CMangaEngine& e, CMangaUndo& u) {
       u.PushLayer(*e.GetLayerAt(3), 3, "Clear");
       e.GetLayerAt(3)->GetTile32().FreeTiles();
     }},
    {"insert layer",
     [](CMangaEngine& e, CMangaUndo& u) {
       std::int32_t index = 0;
       e.AddLayer8(&index, true);
       // The index is known only after the insertion, so this push follows it. The pixels painted
       // next are not in the layer yet, so the redo matches only if the undo saves the layer as it
       // stands when it is taken out.
       u.PushLayerInsert(index, "New Layer");
       e.GetLayerAt(index)->GetTile8().FillRect(0, 0, 64, 64, 90);
     }},
    {"delete layer",
     [](CMangaEngine& e, CMangaUndo& u) {
       u.PushLayerDelete(*e.GetLayerAt(2), 2, "Delete Layer");
       e.DeleteLayer(2);
     }},
    {"place layer",
     [](CMangaEngine& e, CMangaUndo& u) {
       u.PushLayerPlace(e, 14, 1, "Layer Order");
       e.GetLayers().Move(14, 1);
       e.SetActiveLayer(14);
     }},
    {"order and parents",
     [](CMangaEngine& e, CMangaUndo& u) {
       // Stored before the first move. The parent is then set by id and not by index, because the
       // moves change the indices.
       u.PushLayerOrder(e, "Layer Order");
       e.GetLayers().Move(0, 19);
       e.GetLayers().Move(5, 2);
       e.GetLayerAt(4)->SetParentId(e.GetLayerAt(11)->GetId());
       e.SetActiveLayer(0);
     }},
    {"properties",
     [](CMangaEngine& e, CMangaUndo& u) {
       CMangaLayer& l = *e.GetLayerAt(6);
       // The old properties must be handed over before the setters change them.
       u.PushLayerProp(6, l.GetProp(), "Layer Property");
       l.SetAlpha(12);
       l.SetBlendMode(9);
       l.SetName(u"renamed");
     }},
    {"move off the left edge", [](CMangaEngine& e, CMangaUndo& u) { MoveLayer(e, u, 5, -130, 7); }},
    {"move the active layer",
     [](CMangaEngine& e, CMangaUndo& u) { MoveLayer(e, u, e.GetActiveIndex(), -30, 45); }},
    {"move a list",
     [](CMangaEngine& e, CMangaUndo& u) {
       // The three layers are not neighbours, so the step has to keep the list itself and not just
       // a first and last index.
       const std::vector<std::int32_t> list{1, 16, 18};
       u.PushMoveList(e, list, 45, -300, "Move");
       for (const std::int32_t i : list) e.GetLayerAt(i)->FitPlane(45, -300);
       e.SetActiveLayer(e.GetActiveIndex());
     }},
    {"link groups",
     [](CMangaEngine& e, CMangaUndo& u) {
       u.PushLayerLink(e, "Link");
       e.GetLayerAt(3)->SetGroup(4);
       e.GetLayerAt(9)->SetGroup(4);
     }},
    {"canvas size",
     [](CMangaEngine& e, CMangaUndo& u) {
       u.PushDocument(e, "Canvas Size");
       e.ChangeCanvasSize(-40, 25, e.GetWidth() + 100, e.GetHeight() - 60);
     }},
    {"layer run",
     [](CMangaEngine& e, CMangaUndo& u) {
       // The step covers layers 12 to 14. All three get a new offset but only layer 13 new pixels,
       // so both must be restored for the whole run.
       u.PushDocumentOffset(e, 12, 14, "Offset");
       for (std::int32_t i = 12; i <= 14; ++i) e.GetLayerAt(i)->SetOffset(-128, 0);
       e.GetLayerAt(13)->GetTile32().FillRect(0, 0, 300, 20, 0xFF0000FFu);
     }},
    {"image size",
     [](CMangaEngine& e, CMangaUndo& u) {
       u.PushDocument(e, "Resize");
       e.ResizeCanvas(e.GetWidth() * 3 / 4, e.GetHeight() * 5 / 4);
     }},
    {"canvas turn right",
     [](CMangaEngine& e, CMangaUndo& u) {
       // PushCode is not given the document, so the step can hold no old pixels. Undo has to turn
       // the canvas back: a turn to the left undoes this one, and a mirror undoes itself.
       u.PushCode(40, 0, "Rotate (Right)");
       e.RotateCanvas(CanvasTurn::Right);
     }},
    {"canvas mirror",
     [](CMangaEngine& e, CMangaUndo& u) {
       u.PushCode(40, 3, "Rotate (Mirror)");
       e.RotateCanvas(CanvasTurn::Mirror);
     }},
    {"move selected",
     [](CMangaEngine& e, CMangaUndo& u) {
       ActivateKind(e, LayerKind::Bit8);
       CMangaLayer& l = *e.GetActiveLayer();
       CMangaSelect& s = *e.GetSelects().GetItem(0);
       // The rectangle must hold both the place the pixels leave and the place they reach. It
       // spans x 10 to 209 and y 10 to 159, and the target ends at 159 and 149.
       const NRECT rect(10, 10, 200, 150);
       u.PushMoveSelected(l, e.GetActiveIndex(), s, rect, "Move Selected");
       l.GetTile8().FillRect(10, 10, 60, 60, 0);
       l.GetTile8().FillRect(100, 90, 60, 60, 222);
       s.GetMask().FillRect(100, 90, 60, 60, 255);
       s.SetShapeKind(static_cast<std::int32_t>(SelectShape::FreeForm));
     }},
    {"copy selected",
     [](CMangaEngine& e, CMangaUndo& u) {
       ActivateKind(e, LayerKind::Bit1);
       CMangaLayer& l = *e.GetActiveLayer();
       const NRECT rect(0, 0, 130, 140);
       u.PushCopySelected(l, e.GetActiveIndex(), rect, "Copy Selected");
       // A diagonal with its x wrapped at 130, so that rows 130 to 139 also stay within the stored
       // rectangle.
       for (std::int32_t y = 0; y < 140; ++y) l.GetTile1().SetPixel(y % 130, y, 1);
     }},
    {"flip a layer",
     [](CMangaEngine& e, CMangaUndo& u) {
       ActivateKind(e, LayerKind::Bit8);
       CMangaSelect& s = *e.GetActiveSelect();
       u.PushLayerFlip(*e.GetActiveLayer(), e.GetActiveIndex(), s, "Flip");
       e.GetActiveLayer()->GetTile8().Mirror({});
       s.GetMask().FillRect(0, 0, 30, 30, 255);  // the flip of a selection as the command leaves it
     }},
    {"merge down",
     [](CMangaEngine& e, CMangaUndo& u) {
       e.SetActiveLayer(4);  // screen at 180 onto multiply
       // A merge changes the lower layer and takes the upper one away, so the step is given both
       // beforehand.
       u.PushMergeDown(*e.GetLayerAt(4), 4, *e.GetLayerAt(3), 3, "Merge Down");
       e.MergeDown(4);
     }},
    {"dpi",
     [](CMangaEngine& e, CMangaUndo& u) {
       u.PushValueText(e.GetDpi(), 350, "dpi");
       e.SetDpi(350);
     }},
    {"paper",
     [](CMangaEngine& e, CMangaUndo& u) {
       // One step covers two changes, the checker switch and the colour, so it is pushed before
       // either.
       u.PushBackColor(e, "BG Color");
       e.SetCheckerBG(false);
       e.GetBackgroundColor()[1] = 0x40;
     }},
};

const TEdit& EditNamed(std::string_view name) {
  for (const auto& [n, edit] : kEdits) {
    // With a string_view on one side this compares the text, not the pointers.
    if (n == name) return edit;
  }
  // An unknown name fails the test, and the first edit is returned so that the caller still has a
  // valid reference.
  ADD_FAILURE() << "no edit " << name;
  return kEdits[0].second;
}

// The test framework builds a new fixture for each test, so every test here starts from the same
// sample page and an empty history.
class UndoPromise : public ::testing::Test {
 protected:
  void SetUp() override { BuildSamplePage(engine, 0.06); }
  CMangaEngine engine{nullptr, nullptr};
  CMangaUndo undo;
};

TEST_F(UndoPromise, EveryKindOfStepUndoesAndRedoesExactly) {
  for (const auto& [name, edit] : kEdits) {
    SCOPED_TRACE(name);
    CMangaEngine doc(nullptr, nullptr);
    BuildSamplePage(doc, 0.06);
    CMangaUndo history;
    const std::string before = DocumentDigest(doc);
    edit(doc, history);
    const std::string after = DocumentDigest(doc);
    // If the edit left the digest unchanged, the undo checks below would prove nothing.
    ASSERT_NE(after, before);
    std::int32_t kind = -2;
    history.ApplyEntry(0, doc, nullptr, &kind);
    EXPECT_GE(kind, 0);
    EXPECT_EQ(DocumentDigest(doc), before);
    history.ApplyEntry(1, doc, nullptr, &kind);
    EXPECT_EQ(DocumentDigest(doc), after);
    // And once more: an undone step stays ready to be undone again after its redo.
    history.ApplyEntry(0, doc, nullptr, &kind);
    EXPECT_EQ(DocumentDigest(doc), before);
  }
}

TEST_F(UndoPromise, UndoingAMixedSequenceGivesBackTheFirstDocument) {
  const std::string first = DocumentDigest(engine);
  std::vector<std::string> states{first};
  // Pixel steps before and after moves of the same layer: undoing the move must put the plane back
  // exactly, or the older pixel step lands beside its pixels.
  const char* const sequence[] = {
      "pixels 32",         "move the active layer",
      "pixels 32",         "move a list",
      "pixels 8",          "move the active layer",
      "pixels 32",         "canvas size",
      "pixels 32",         "insert layer",
      "pixels 1",          "order and parents",
      "selection",         "properties",
      "canvas turn right", "pixels 32",
      "canvas mirror",     "merge down",
      "image size",        "pixels 1",
  };

  for (const char* name : sequence) {
    EditNamed(name)(engine, undo);
    states.push_back(DocumentDigest(engine));
  }
  // Comparing after every single step, and stopping at the first difference, names the step that
  // broke the chain.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    undo.ApplyEntry(0, engine, nullptr, nullptr);
    ASSERT_EQ(DocumentDigest(engine), states[i - 1]) << "after undoing step " << i;
  }
  // The sequence is much shorter than the 128 steps the ring keeps, so every step is undone and
  // none has been dropped.
  EXPECT_FALSE(undo.CanUndo());
  for (std::size_t i = 1; i < states.size(); ++i) {
    undo.ApplyEntry(1, engine, nullptr, nullptr);
    ASSERT_EQ(DocumentDigest(engine), states[i]) << "after redoing step " << i;
  }
  EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoPromise, StepsStoreOnlyWhatTheirKindNeeds) {
  CMangaUndo whole;
  whole.PushDocument(engine, "Canvas Size");
  const std::int64_t document = CMangaUndo::GetEntrySize(*whole.GetUndoTop());
  // The rectangle covers x 100 to 189 and crosses one tile border at 128. A 32-bit tile takes 128
  // * 128 * 4 = 65536 bytes, and the limit below adds 1024 for the rest.
  EditNamed("pixels 32")(engine, undo);
  // A 90 x 70 rectangle meets at most four tiles.
  EXPECT_LE(CMangaUndo::GetEntrySize(*undo.GetUndoTop()), 4 * 65536 + 1024);
  EditNamed("whole layer")(engine, undo);
  // One stored layer must cost less than a quarter of the whole document.
  EXPECT_LT(CMangaUndo::GetEntrySize(*undo.GetUndoTop()) * 4, document);
  EditNamed("properties")(engine, undo);
  // A property step counts as 0 bytes, so it does not use up the budget.
  EXPECT_EQ(CMangaUndo::GetEntrySize(*undo.GetUndoTop()), 0);
}

TEST_F(UndoPromise, UndoingACanvasChangeKeepsTheFileIdentity) {
  undo.PushDocument(engine, "Canvas Size");
  engine.ChangeCanvasSize(0, 0, 200, 100);
  engine.SetName(u"/pages/p1.frl");  // saved as, after the step
  engine.IncrementRevision();
  // The step was stored before the name and revision changed. Undo must bring back the old canvas
  // without bringing back the old name or revision.
  undo.ApplyEntry(0, engine, nullptr, nullptr);
  EXPECT_EQ(engine.GetName(), u"/pages/p1.frl");
  EXPECT_EQ(engine.GetRevision(), 1);
  EXPECT_NE(engine.GetWidth(), 200);
}

TEST_F(UndoPromise, CapturesHoldTheRestoredPixelsAfterALayerRunStep) {
  engine.SetActiveLayer(13);
  undo.PushDocumentOffset(engine, 12, 14, "Offset");
  engine.GetLayerAt(13)->GetTile32().FillRect(0, 0, 50, 50, 0xFFFFFFFFu);
  // The capture now holds the white paint, so the comparison below succeeds only if the undo
  // renews it.
  engine.CaptureActiveLayer();
  undo.ApplyEntry(0, engine, nullptr, nullptr);
  EXPECT_EQ(engine.GetCapture32().GetPixel(10, 10), engine.GetLayerAt(13)->GetTile32().GetPixel(10, 10));
}

TEST_F(UndoPromise, CapturesHoldTheRestoredSelectionAfterAMoveOfSelectedPixels) {
  CMangaSelect& s = *engine.GetSelects().GetItem(0);
  s.GetMask().FillRect(0, 0, 40, 40, 255);
  engine.CaptureSelection();
  undo.PushMoveSelected(*engine.GetActiveLayer(), engine.GetActiveIndex(), s, NRECT(0, 0, 100, 100),
                        "Move Selected");
  s.GetMask().FreeTiles();
  s.GetMask().FillRect(50, 50, 40, 40, 255);
  // Captures the moved selection on purpose. Otherwise the capture would still hold the first
  // mask, and the checks would pass even if undo never touched it.
  engine.CaptureSelection();
  undo.ApplyEntry(0, engine, nullptr, nullptr);
  EXPECT_EQ(engine.GetSelectCapture().GetPixel(10, 10), 255);
  EXPECT_EQ(engine.GetSelectCapture().GetPixel(60, 60), 0);
}

TEST(UndoMoves, UndoingAMovePutsThePlaneBackSoOlderStepsLandOnTheirPixels) {
  CMangaEngine e(nullptr, nullptr);
  e.NewCanvas(400, 300, LayerKind::Bit32);
  CMangaUndo u;
  CMangaLayer& layer = *e.GetLayerAt(0);
  layer.GetTile32().FillRect(0, 0, 50, 50, 0xFF204060u);
  layer.RefreshAll();
  e.SetActiveLayer(0);
  std::vector<std::string> states{DocumentDigest(e)};
  // The 50 pixel block now covers canvas x -20 to 29. With the offset at -128 that is plane x 108
  // to 157.
  MoveLayer(e, u, 0, -20, 0);  // off the left edge: the plane grows to offset -128
  ASSERT_EQ(layer.GetOffsetX(), -128);
  states.push_back(DocumentDigest(e));
  // Erase the part left of the canvas and a little more, in plane coordinates.
  u.PushPixels32(e.GetCapture32(), NRECT(100, 0, 40, 50), 0, "Erase");
  // Plane x 100 to 139 is canvas x -28 to 11, so ink remains at canvas x 12 to 29. The next move
  // by 5 puts it at 17 to 34.
  layer.GetTile32().FillRect(100, 0, 40, 50, 0);
  e.CaptureActiveLayer();
  states.push_back(DocumentDigest(e));
  MoveLayer(e, u, 0, 5, 0);  // now inside the canvas: the plane shrinks back to offset 0
  ASSERT_EQ(layer.GetOffsetX(), 0);
  states.push_back(DocumentDigest(e));
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    u.ApplyEntry(0, e, nullptr, nullptr);
    ASSERT_EQ(DocumentDigest(e), states[i - 1]) << "after undoing step " << i;
  }
  // The block is back at its starting corner, in a plane whose offset is 0 again.
  EXPECT_EQ(layer.GetTile32().GetPixel(0, 0), 0xFF204060u);
  for (std::size_t i = 1; i < states.size(); ++i) {
    u.ApplyEntry(1, e, nullptr, nullptr);
    ASSERT_EQ(DocumentDigest(e), states[i]) << "after redoing step " << i;
  }
}

TEST(Undo, RingKeeps128StepsAndWraps) {
  CMangaUndo undo;
  for (int i = 0; i < 130; ++i) undo.PushValueText(600 + i, 601 + i, "dpi");
  EXPECT_EQ(undo.GetDepth(), 128);
  // 130 pushes into 128 places: the head has gone round once and stands at 130 - 128 = 2.
  EXPECT_EQ(undo.GetHead(), 2);
  CMangaEngine engine(nullptr, nullptr);
  engine.Reset(10, 10);
  int undone = 0;
  while (undo.CanUndo()) {
    undo.ApplyEntry(0, engine, nullptr, nullptr);
    ++undone;
  }
  EXPECT_EQ(undone, 128);
  EXPECT_EQ(engine.GetDpi(), 602);  // the two oldest steps (to 600 and 601) are gone
}

TEST(Undo, PushAfterUndoDropsTheRedoSteps) {
  CMangaUndo undo;
  CMangaEngine engine(nullptr, nullptr);
  engine.Reset(10, 10);
  for (int i = 0; i < 5; ++i) undo.PushValueText(600, 300 + i, "dpi");
  undo.ApplyEntry(0, engine, nullptr, nullptr);
  undo.ApplyEntry(0, engine, nullptr, nullptr);
  undo.PushValueText(600, 200, "dpi");
  // Five steps less the two undone ones leave three, and the new push makes four.
  EXPECT_EQ(undo.GetDepth(), 4);
  EXPECT_EQ(undo.GetRedoOffset(), 0);
  EXPECT_FALSE(undo.CanRedo());
}

TEST(Undo, ChangeCounterAndModifiedFlagFollowUndoAndRedo) {
  CMangaUndo undo;
  CMangaEngine engine(nullptr, nullptr);
  engine.Reset(10, 10);
  undo.PushValueText(600, 300, "dpi");
  engine.SetDpi(300);
  // The counter says how far the history is from the saved state: the undo takes it from 0 to -1
  // and the redo back to 0. The document counts as modified after the undo although the flag was
  // cleared.
  undo.ClearChangeCount();  // saved
  engine.ClearModified();
  undo.ApplyEntry(0, engine, nullptr, nullptr);
  EXPECT_EQ(undo.GetChangeCount(), -1);
  EXPECT_TRUE(engine.IsModified());
  undo.ApplyEntry(1, engine, nullptr, nullptr);
  EXPECT_EQ(undo.GetChangeCount(), 0);
  EXPECT_EQ(engine.GetDpi(), 300);
  // Nothing to do: no kind, no mask.
  CMangaUndo empty;
  // Starting from 5 shows that ApplyEntry writes -1 itself when there is nothing to undo.
  std::int32_t kind = 5;
  EXPECT_EQ(empty.ApplyEntry(0, engine, nullptr, &kind), 0u);
  EXPECT_EQ(kind, -1);
}

TEST(Undo, EmptyPixelRectangleRecordsNothing) {
  CMangaUndo undo;
  CImageTile32 plane;
  plane.Resize(10, 10);
  // A default NRECT is empty, so not even an empty step may take a place in the ring.
  undo.PushPixels32(plane, NRECT(), 0, "Brush");
  EXPECT_EQ(undo.GetDepth(), 0);
}

// A step whose stored tiles do not compress: a plane of noise under the whole rectangle.
void PushNoise(CMangaUndo& undo, CImageTile32& plane, std::uint32_t seed) {
  std::uint32_t s = seed;
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < plane.GetWidth(); ++x) {
      s = s * 1664525u + 1013904223u;
      // The added bit keeps each pixel from being 0, so no part of the noise can look like blank
      // canvas.
      plane.SetPixel(x, y, s | 0x01000000u);
    }
  }
  // Pushed after painting, so the step stores the noise itself. The plane is painted over on the
  // next call, with another seed.
  undo.PushPixels32(plane, NRECT(0, 0, plane.GetWidth(), plane.GetHeight()), 0, "Brush");
}

TEST(Undo, BudgetDropsTheOldestStepsButKeepsTheNewest) {
  CImageTile32 plane;
  plane.Resize(256, 256);
  CMangaUndo probe;
  PushNoise(probe, plane, 1);
  const std::int64_t step = CMangaUndo::GetEntrySize(*probe.GetUndoTop());
  // 256 x 256 pixels are four tiles of 65536 bytes. A step larger than that confirms the noise did
  // not compress, which the budgets below depend on.
  ASSERT_GT(step, 4 * 65536);

  struct TCase {
    const char* name;
    // The budget scales with the measured step, so small planes stand for the sizes in the names.
    // At 1.6 steps a second push is over and the oldest goes; at 2.13 two fit and the third push
    // drops one; at 0.64 even one is over, but the newest step is kept.
    double budgetInSteps;  // the budget as a multiple of one step
    int pushes;
    int depth;
  };
  const TCase cases[] = {
      {"two steps of 40 MiB in 64 MiB keep one", 1.6, 2, 1},
      {"every further push keeps one", 1.6, 5, 1},
      {"steps of 30 MiB keep two", 2.13, 3, 2},
      {"a lone step over the budget stays", 0.64, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaUndo undo;
    undo.SetBudget(static_cast<std::int64_t>(step * c.budgetInSteps));
    for (int i = 0; i < c.pushes; ++i) PushNoise(undo, plane, 7 + i);
    EXPECT_EQ(undo.GetDepth(), c.depth);
    // A lone step may be larger than the budget, so the limit is the greater of the budget and one
    // step with an eighth to spare.
    EXPECT_LE(undo.GetMemorySize(), std::max<std::int64_t>(undo.GetBudget(), step + step / 8));
  }
}

}  // namespace
}  // namespace zenk
