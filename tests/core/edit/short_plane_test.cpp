// Edits on a layer whose plane leaves part of the page uncovered (set off inside the page, as a layer
// read from a file may be): what they write off the plane is kept, in one step that undo takes back
// whole, the plane's place and size included.
#include <gtest/gtest.h>

#include <functional>

#include "core/edit/canvas_edit.h"
#include "core/edit/layer_flip.h"
#include "core/edit/shape_fill.h"
#include "core/engine/manga_layer.h"
#include "edit_b_fixture.h"

namespace frelin_test {
namespace {

using zenk::LayerKind;

struct TCase {
  const char* name;
  std::function<void(TEditDocument&)> select;
  std::function<void(TEditDocument&)> run;
  // A document pixel off the plane that the edit inks.
  std::int32_t x;
  std::int32_t y;
};

TEST(ShortPlane, EditsWritingOffThePlaneGrowItAndUndoGivesBackTheLayer) {
  const TCase cases[] = {
      {"mirror in a rectangle", [](TEditDocument& doc) { SelectRect(doc, 10, 50, 60, 10); },
       [](TEditDocument& doc) { zenk::EditLayerMirror(&doc.event); }, 10 + 69 - 60, 55},
      {"upside down in a free shape",
       [](TEditDocument& doc) { SelectRect(doc, 50, 10, 20, 50, 255, zenk::SelectShape::FreeForm); },
       [](TEditDocument& doc) { zenk::EditLayerUpsideDown(&doc.event); }, 55, 10 + 59 - 55},
      {"fill of the selection", [](TEditDocument& doc) { SelectRect(doc, 0, 0, 50, 50); },
       [](TEditDocument& doc) { zenk::EditFillSelected(&doc.event, 0xFF000000u); }, 5, 5},
      {"fill without a selection", [](TEditDocument&) {},
       [](TEditDocument& doc) { zenk::EditFillSelected(&doc.event, 0xFF000000u); }, 2, 190},
      {"rectangle shape", [](TEditDocument&) {},
       [](TEditDocument& doc) { zenk::EditFillRect(&doc.event, 0, 0, 20, 20, 20, 20, 0xFF000000u, 255); }, 3,
       3},
  };
  for (const TCase& c : cases) {
    for (const LayerKind kind : kRasterKinds) {
      SCOPED_TRACE(std::string(c.name) + " at kind " + std::to_string(static_cast<int>(kind)));
      TEditDocument doc(300, 200, kind);
      zenk::CMangaLayer& layer = doc.Active();
      layer.SetOffset(40, 30);  // the page's left 40 and top 30 columns and rows lie off the plane
      PutInk(layer, 60, 55);
      PutInk(layer, 55, 55);
      PutInk(layer, 250, 150);
      c.select(doc);
      const std::string before = doc.Digest();
      c.run(doc);
      EXPECT_TRUE(InkAt(layer, c.x, c.y));
      EXPECT_TRUE(InkAt(layer, 250, 150)) << "ink away from the edit stays where it was on the page";
      EXPECT_EQ(doc.Steps(), 1);
      const std::string after = doc.Digest();
      ASSERT_TRUE(doc.Undo());
      EXPECT_EQ(doc.Digest(), before);
      EXPECT_EQ(layer.GetOffsetX(), 40);
      std::int32_t applied = -1;
      doc.undo.ApplyEntry(1, doc.engine, nullptr, &applied);
      EXPECT_EQ(doc.Digest(), after) << "redo";
    }
  }
}

}  // namespace
}  // namespace frelin_test
