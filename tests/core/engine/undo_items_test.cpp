// The undo promise for the steps of vector objects and material items.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

using frelin_test::BuildSamplePage;
using frelin_test::DocumentDigest;
using frelin_test::PageContent;

using TEdit = std::function<void(CMangaEngine&, CMangaUndo&)>;

// Returns the index of the nth vector layer, counted from 0, or -1. The && matters: nth drops only
// on vector layers, so with nth = 1 the first one is passed over and the second is returned.
std::int32_t VectorLayerIndex(const CMangaEngine& e, int nth = 0) {
  for (std::int32_t i = 0; i < e.GetLayers().GetCount(); ++i) {
    if (e.GetLayerAt(i)->IsVector() && nth-- == 0) return i;
  }
  return -1;
}

// The layer must exist, because the index goes on without a check for -1.
CMangaVectors& Objects(CMangaEngine& e, int nth = 0) {
  return e.GetLayerAt(VectorLayerIndex(e, nth))->GetVectors();
}

// The material items sit on the first 8-bit layer.
std::int32_t ItemLayer(const CMangaEngine& e) {
  for (std::int32_t i = 0; i < e.GetLayers().GetCount(); ++i) {
    if (e.GetLayerAt(i)->Is8bpp()) return i;
  }
  return -1;
}

CMangaLayerOverlay& Items(CMangaEngine& e) {
  return e.GetLayerAt(ItemLayer(e))->GetOverlay();
}

// Gives the position of the first item of that kind, or -1. Edits look items up afresh because
// earlier steps in a sequence may have reordered them.
std::int32_t FindItem(CMangaEngine& e, OverlayKind kind) {
  const auto& items = Items(e).GetItems();
  for (int i = 0; i < items.GetCount(); ++i) {
    if (items.GetItem(i)->GetKind() == kind) return i;
  }
  return -1;
}

// The page with its lettering, a second, empty vector layer and three material items.
void BuildDocument(CMangaEngine& e) {
  BuildSamplePage(e, 0.06, 1, PageContent::WithLettering);
  // This empty layer is Objects(e, 1), the place where the cut and paste edit puts its object.
  e.AddVectorLayer(nullptr, false);
  CMangaLayerOverlay& items = Items(e);
  // The two halves differ in colour and in alpha, 0xFF against 0xC0, so a picture restored wrongly
  // or turned round shows in the digest.
  CImage32 picture(30, 20);
  picture.Fill(0xC0208040u);
  picture.FillRect(0, 0, 15, 20, 0xFF802010u);
  CMangaLayerOverlayProp placed;
  placed.x = 120;
  placed.y = 140;
  placed.scaleX = 1.5;
  placed.angle = 0.2;
  items.AddImage(-1, picture, placed, false);
  CMangaLayerOverlayProp rect;
  rect.x0 = 40;
  rect.y0 = 30;
  rect.x1 = 300;
  rect.y1 = 200;
  rect.frameWidth = 5;
  items.AddFrame(-1, rect, true, false);
  CMangaLayerOverlayProp polygon;
  polygon.points = {{30, 250}, {330, 260}, {300, 480}, {40, 470}};
  polygon.frameWidth = 3;
  polygon.color = 0xFF0000FFu;
  items.AddFrame(-1, polygon, false, true);
}

void SelectObjects(CMangaVectors& objects, std::initializer_list<int> indices) {
  objects.ClearSelection();
  for (const int i : indices) objects.SetSelected(i, true);
}

// Each entry makes one change and pushes one step for it. Pushes that are handed an object or its
// old properties come before the change; add and order hand over indices and come after it. The
// sequence test runs the entries on one document from top to bottom, so an entry must not need
// something that an earlier one deleted.
const std::pair<const char*, TEdit> kItemEdits[] = {
    {"vector edit",
     [](CMangaEngine& e, CMangaUndo& u) {
       CMangaVector& object = *Objects(e).GetItem(2);
       u.PushVectorEdit(object, VectorLayerIndex(e), 2, "Edit");
       object.Translate(7, -3);
       object.SetColor(0x336699);
     }},
    {"vector add",
     [](CMangaEngine& e, CMangaUndo& u) {
       CMangaVector* object = Objects(e).Insert(1);
       object->SetEngine(&e);
       object->SetEllipse(30, 40, 50, 60);
       u.PushVectorAdd(VectorLayerIndex(e), 1, "Add");
     }},
    {"vector delete",
     [](CMangaEngine& e, CMangaUndo& u) {
       // The step takes the object by reference, so it is pushed while the object is still in the
       // list.
       u.PushVectorDelete(*Objects(e).GetItem(1), VectorLayerIndex(e), 1, "Delete");
       Objects(e).Delete(1);
     }},
    {"vector prop",
     [](CMangaEngine& e, CMangaUndo& u) {
       CMangaVector& object = *Objects(e).GetItem(3);
       // The old properties are handed over before SetProp replaces them; the copy edited below
       // does not touch the object until then.
       u.PushVectorProp(object.GetProp(), VectorLayerIndex(e), 3, "Property");
       TMangaVectorProp prop = object.GetProp();
       prop.color = 0xFFAA0000u;
       prop.lineWidth = 9;
       object.SetProp(prop);
     }},
    {"vector order",
     [](CMangaEngine& e, CMangaUndo& u) {
       Objects(e).Move(0, 3);
       u.PushVectorInsert(VectorLayerIndex(e), 0, 3, "Order");
     }},
    {"vector move",
     [](CMangaEngine& e, CMangaUndo& u) {
       CMangaVectors& objects = Objects(e);
       // The push is given the layer and a distance but no object numbers, so the selection marks
       // which objects moved.
       SelectObjects(objects, {0, 2});
       objects.GetItem(0)->Translate(12, -7);
       objects.GetItem(2)->Translate(12, -7);
       // The objects moved by 12 and -7 while the step gets 12.4 and -7.6. Undo has to cut the
       // fractions towards zero; rounding would move them back by 8 and miss the old place.
       u.PushVectorMove(*e.GetLayerAt(VectorLayerIndex(e)), VectorLayerIndex(e), 12.4, -7.6, "Move");
     }},
    {"vector cut and paste",
     [](CMangaEngine& e, CMangaUndo& u) {
       const std::int32_t a = VectorLayerIndex(e);
       const std::int32_t b = VectorLayerIndex(e, 1);
       // Both layers go into the step before either changes. The paste then copies object 0, so it
       // has to come before the Delete.
       u.PushVectorCutPaste(*e.GetLayerAt(a), *e.GetLayerAt(b), a, b, "Cut");
       CMangaVector* pasted = Objects(e, 1).Insert(0);
       pasted->CopyFrom(*Objects(e).GetItem(0), &e);
       Objects(e).Delete(0);
     }},
    {"material placement",
     [](CMangaEngine& e, CMangaUndo& u) {
       const std::int32_t i = FindItem(e, OverlayKind::Image);
       // PushAnchorEdit gets no item number, so the item has to be selected first.
       Items(e).SelectItem(i);
       u.PushAnchorEdit(*e.GetLayerAt(ItemLayer(e)), ItemLayer(e), "Move Material");
       // This is a reference into the list, so the assignments change the item itself. The step
       // must already hold the old placement, and Compose follows once the new one is complete.
       CMangaLayerOverlayProp& p = Items(e).GetItems().GetItem(i)->GetProp();
       p.x = 200;
       p.y = 90;
       p.scaleX = 0.7;
       p.scaleY = 2.0;
       p.angle = -0.4;
       Items(e).Compose();
     }},
    {"frame placement",
     [](CMangaEngine& e, CMangaUndo& u) {
       const std::int32_t i = FindItem(e, OverlayKind::FrameRect);
       Items(e).SelectItem(i);
       u.PushAnchorEdit(*e.GetLayerAt(ItemLayer(e)), ItemLayer(e), "Move Material");
       Items(e).GetItems().GetItem(i)->SetRect(10, 10, 90, 120, 2);
       Items(e).Compose();
     }},
    {"material order",
     [](CMangaEngine& e, CMangaUndo& u) {
       Items(e).GetItems().Move(2, 0);
       // The new place comes first here and the old one second: Move(2, 0) is recorded as 0, 2.
       // The vector order step takes its two numbers in the same order as Move.
       u.PushMaterialEdit(*e.GetLayerAt(ItemLayer(e)), ItemLayer(e), 0, 2, "Raise Material");
       Items(e).SelectItem(2);
       Items(e).Compose();
     }},
    {"material delete",
     [](CMangaEngine& e, CMangaUndo& u) {
       const std::int32_t i = FindItem(e, OverlayKind::Image);
       Items(e).SelectItem(i);
       // As with placement, the selection names the item, and the push comes before Delete removes
       // it.
       u.PushMaterialDelete(*e.GetLayerAt(ItemLayer(e)), ItemLayer(e), "Delete Material");
       Items(e).GetItems().Delete(i);
       Items(e).Compose();
     }},
    {"frame delete",
     [](CMangaEngine& e, CMangaUndo& u) {
       const std::int32_t i = FindItem(e, OverlayKind::Polygon);
       Items(e).SelectItem(i);
       u.PushMaterialDelete(*e.GetLayerAt(ItemLayer(e)), ItemLayer(e), "Delete Material");
       Items(e).GetItems().Delete(i);
       Items(e).Compose();
     }},
};

TEST(UndoItems, EveryKindUndoesAndRedoesExactly) {
  for (const auto& [name, edit] : kItemEdits) {
    SCOPED_TRACE(name);
    // A fresh document for each entry keeps a failure in one edit from spoiling the next.
    CMangaEngine doc(nullptr, nullptr);
    BuildDocument(doc);
    CMangaUndo history;
    const std::string before = DocumentDigest(doc);
    edit(doc, history);
    const std::string after = DocumentDigest(doc);
    // An edit that changed nothing would let the comparisons below pass without testing anything.
    ASSERT_NE(after, before);
    // No step is expected to report -2, so the check after the undo also shows that ApplyEntry
    // wrote the kind.
    std::int32_t kind = -2;
    history.ApplyEntry(0, doc, nullptr, &kind);
    EXPECT_GE(kind, 26);
    EXPECT_EQ(DocumentDigest(doc), before);
    history.ApplyEntry(1, doc, nullptr, &kind);
    EXPECT_EQ(DocumentDigest(doc), after);
    // The second undo shows that the redo left the step with the old state still in it.
    history.ApplyEntry(0, doc, nullptr, &kind);
    EXPECT_EQ(DocumentDigest(doc), before);
  }
}

TEST(UndoItems, UndoingEverythingGivesTheFirstDocumentAndRedoingTheLast) {
  CMangaEngine doc(nullptr, nullptr);
  BuildDocument(doc);
  CMangaUndo history;
  // states[0] is the untouched document and states[i] the one after i edits, so undoing step i
  // must give states[i - 1].
  std::vector<std::string> states{DocumentDigest(doc)};
  for (const auto& [name, edit] : kItemEdits) {
    edit(doc, history);
    states.push_back(DocumentDigest(doc));
  }
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    history.ApplyEntry(0, doc, nullptr, nullptr);
    ASSERT_EQ(DocumentDigest(doc), states[i - 1]) << "after undoing step " << i;
  }
  for (std::size_t i = 1; i < states.size(); ++i) {
    history.ApplyEntry(1, doc, nullptr, nullptr);
    ASSERT_EQ(DocumentDigest(doc), states[i]) << "after redoing step " << i;
  }
}

TEST(UndoItems, DeletingALayerWithItemsUndoesWithItsItems) {
  CMangaEngine doc(nullptr, nullptr);
  BuildDocument(doc);
  CMangaUndo history;
  const std::string before = DocumentDigest(doc);
  const std::int32_t index = ItemLayer(doc);
  history.PushLayerDelete(*doc.GetLayerAt(index), index, "Delete Layer");
  doc.DeleteLayer(index);
  history.ApplyEntry(0, doc, nullptr, nullptr);
  EXPECT_EQ(DocumentDigest(doc), before);
  // The composed picture of the items must be back too, not just the list of items.
  EXPECT_TRUE(Items(doc).GetImage().HasAnyTile());
}

}  // namespace
}  // namespace zenk
