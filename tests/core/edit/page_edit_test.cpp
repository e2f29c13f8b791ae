/*
 * Runs a range of edits on the generated sample page and checks that each one leaves a single undo
 * step and that undoing it brings back the same document digest. A table gives each edit the layer
 * kind it works on and a selection or none; the loop builds a fresh page for every row, makes a
 * fitting layer active, selects, edits and undoes. The order matters: the digest to return to is
 * taken after the selection is made, so the selection belongs to the state that undo must give
 * back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/edit/canvas_edit.h"
#include "core/edit/clipboard_edit.h"
#include "core/edit/layer_flip.h"
#include "core/edit/layer_transform.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "edit_b_fixture.h"

namespace frelin_test {
namespace {

// The page at 6 % of its size keeps every kind of layer, the folder and the clip group.
constexpr double kScale = 0.06;

// Makes the first layer of the given kind active; false when the page has none.
bool ActivateKind(TEditDocument& doc, zenk::LayerKind kind) {
  for (std::int32_t i = 0; i < doc.engine.GetLayers().GetCount(); ++i) {
    const zenk::CMangaLayer& layer = *doc.engine.GetLayerAt(i);
    // Hidden and locked layers are passed over, so the page may hold the kind and the result still
    // be false.
    if (layer.GetKind() == kind && doc.engine.IsLayerShown(i) && !doc.engine.IsLayerLocked(i)) {
      doc.engine.SetActiveLayer(i);
      return true;
    }
  }
  return false;
}

TEST(PageEdits, EveryEditOfThePageIsOneStepThatUndoesToTheSameDocument) {
  using zenk::LayerKind;
  const struct {
    const char* name;
    LayerKind kind;
    zenk::NRECT selection;  // none when empty; value 140 where given
    std::function<std::uint32_t(TEditDocument&)> edit;
  } edits[] = {
      {"turn right",
       LayerKind::Bit8,
       {},
       [](TEditDocument& d) { return zenk::EditRotateCanvas(&d.event, zenk::CanvasTurn::Right); }},
      {"mirror a grey layer",
       LayerKind::Bit8,
       {},
       [](TEditDocument& d) { return zenk::EditLayerMirror(&d.event); }},
      {"turn line art upside down in a soft selection", LayerKind::Bit1, zenk::NRECT(50, 60, 200, 300),
       [](TEditDocument& d) { return zenk::EditLayerUpsideDown(&d.event); }},
      {"fill a border", LayerKind::Bit32, zenk::NRECT(100, 100, 250, 180),
       [](TEditDocument& d) {
         return zenk::EditFillBorder(&d.event, 0xFF203040u, zenk::BorderPosition::Centre, 7, {});
       }},
      {"cut", LayerKind::Bit32, zenk::NRECT(30, 40, 300, 200),
       [](TEditDocument& d) { return zenk::EditCut(&d.event); }},
      {"turn a layer bicubically",
       LayerKind::Bit32,
       {},
       [](TEditDocument& d) {
         zenk::CMangaViewFloating& floating = *d.view.GetFloating();
         floating.BeginTransform();
         floating.SetAngle(0.7);
         floating.SetScale(0.4, 0.45);
         return zenk::EditLayerTransform(&d.event, 2);
       }},
      {"bend a grey layer",
       LayerKind::Bit8,
       {},
       [](TEditDocument& d) {
         zenk::CMangaViewFloating& floating = *d.view.GetFloating();
         floating.BeginMesh();
         // Moving one mesh point and leaving the others in place bends the layer instead of
         // shifting it whole.
         floating.GetMeshPoint(2, 2)->Translate(40, -25);
         return zenk::EditLayerTransform(&d.event, 1);
       }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    TEditDocument doc(10, 10);
    BuildSamplePage(doc.engine, kScale);
    ASSERT_TRUE(ActivateKind(doc, e.kind));
    // A strength of 140 out of 255 makes the selected area only partly selected, so the edits also
    // have to blend.
    if (!e.selection.IsEmpty())
      SelectRect(doc, e.selection.x, e.selection.y, e.selection.w, e.selection.h, 140);
    const std::string before = doc.Digest();
    ASSERT_NE(e.edit(doc), 0u);
    EXPECT_EQ(doc.Steps(), 1);
    // Without this check an edit that reported success but changed nothing would pass the undo
    // comparison below.
    ASSERT_NE(doc.Digest(), before);
    doc.Undo();
    EXPECT_EQ(doc.Digest(), before);
  }
}

}  // namespace
}  // namespace frelin_test
