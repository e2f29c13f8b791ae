// The mouse tools on a layer whose plane leaves the page's left and top uncovered (set off inside the
// page, as a layer read from a file may be): what they draw there is kept, undo gives back the layer
// whole, its place and size included, and the saved document keeps the ink.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/base/text_convert.h"
#include "core/edit/layer_transform.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/manga_undo.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "core/host/key_codes.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "support/bench_doc.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

using frelin_test::StoredDocumentDigest;

// Everything but the selections' shape kinds, which a redone selection step gives back as free form.
frelin_test::TDocumentParts Parts(const CMangaEngine& engine) {
  frelin_test::TDocumentParts parts = frelin_test::DocumentPartDigests(engine, false);
  std::erase_if(parts, [](const auto& part) { return part.first == frelin_test::kSelectionShapes; });
  return parts;
}

constexpr std::int32_t kOffsetX = 40;
constexpr std::int32_t kOffsetY = 30;

bool Inked(const CMangaLayer& layer, std::int32_t x, std::int32_t y) {
  const std::int32_t lx = x - layer.GetOffsetX();
  const std::int32_t ly = y - layer.GetOffsetY();
  if (lx < 0 || ly < 0 || lx >= layer.GetWidth() || ly >= layer.GetHeight()) return false;
  if (layer.Is1bpp()) return layer.GetTile1().GetPixel(lx, ly) != 0;
  if (layer.Is8bpp()) return layer.GetTile8().GetPixel(lx, ly) != 0;
  return (layer.GetTile32().GetPixel(lx, ly) >> 24) != 0;
}

void PutInk(CMangaLayer& layer, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  const std::int32_t lx = x - layer.GetOffsetX();
  const std::int32_t ly = y - layer.GetOffsetY();
  if (layer.Is1bpp()) layer.GetTile1().FillRect(lx, ly, w, h, 1);
  if (layer.Is8bpp()) layer.GetTile8().FillRect(lx, ly, w, h, 200);
  if (layer.Is32bpp()) layer.GetTile32().FillRect(lx, ly, w, h, 0xFF102030u);
}

void SelectByDrag(CMangaBenchDoc& doc, CCanvasPointer& pointer, double x0, double y0, double x1, double y1) {
  doc.GetTool().SelectSelectRect();
  pointer.Drag(x0, y0, x1, y1);
}

struct TCase {
  const char* name;
  std::function<void(CMangaBenchDoc&, CCanvasPointer&)> run;
  // A document pixel off the old plane that the tool inks.
  std::int32_t x;
  std::int32_t y;
  // Steps the case records before the tool's own (a selection made by dragging).
  std::int32_t setupSteps = 0;
};

TEST(ShortPlaneTools, WhatAToolDrawsOffThePlaneIsKeptUndoneWholeAndSaved) {
  const TCase cases[] = {
      {"brush stroke",
       [](CMangaBenchDoc& doc, CCanvasPointer& pointer) {
         doc.GetTool().SelectBrush();
         pointer.Down(4, 100);
         for (int x = 8; x <= 120; x += 4) pointer.Move(x, 100);
         pointer.Up(120, 100);
       },
       10, 100},
      {"gradation",
       [](CMangaBenchDoc& doc, CCanvasPointer& pointer) {
         doc.GetTool().SelectGradient(), pointer.Drag(0, 5, 290, 5);
       },
       0, 5},
      {"bucket on the plane",
       [](CMangaBenchDoc& doc, CCanvasPointer& pointer) {
         doc.GetTool().SelectBucket(), pointer.Drag(150, 100, 150, 100);
       },
       5, 5},
      {"bucket in a selection off the plane",
       [](CMangaBenchDoc& doc, CCanvasPointer& pointer) {
         SelectByDrag(doc, pointer, 0, 0, 30, 20);
         doc.GetTool().SelectBucket();
         pointer.Drag(10, 10, 10, 10);
       },
       12, 12, 1},
      {"gradation in a selection off the plane",
       [](CMangaBenchDoc& doc, CCanvasPointer& pointer) {
         SelectByDrag(doc, pointer, 0, 0, 35, 25);
         doc.GetTool().SelectGradient();
         pointer.Drag(0, 10, 30, 10);
       },
       0, 10, 1},
      {"move of selected pixels",
       [](CMangaBenchDoc& doc, CCanvasPointer& pointer) {
         SelectByDrag(doc, pointer, 60, 60, 80, 80);
         doc.GetTool().SelectMove();
         pointer.Drag(70, 70, 20, 15);
       },
       65 - 50, 65 - 55, 1},
      {"copy of selected pixels",
       [](CMangaBenchDoc& doc, CCanvasPointer& pointer) {
         SelectByDrag(doc, pointer, 60, 60, 80, 80);
         doc.GetTool().SelectMove();
         doc.GetEvent()->KeyDown(&doc.GetWindow(), VirtualKey::Ctrl);
         pointer.Drag(70, 70, 20, 15);
         doc.GetEvent()->KeyUp(&doc.GetWindow(), VirtualKey::Ctrl);
       },
       65 - 50, 65 - 55, 1},
  };
  for (const TCase& c : cases) {
    for (const LayerKind kind : {LayerKind::Bit1, LayerKind::Bit8, LayerKind::Bit32}) {
      SCOPED_TRACE(testing::Message() << c.name << " on kind " << static_cast<int>(kind));
      CMangaBenchDoc doc(300, 200, 300, 200);
      CMangaEngine& engine = *doc.GetEngine();
      engine.NewCanvas(300, 200, kind);
      doc.GetControl()->GetBrush().SetSize(8.0);
      doc.GetControl()->SetForeColor(0xFF000000u);
      CMangaLayer& layer = *engine.GetActiveLayer();
      layer.SetOffset(kOffsetX, kOffsetY);
      PutInk(layer, 60, 60, 20, 20);
      PutInk(layer, 250, 150, 4, 4);
      engine.SetActiveLayer(0);
      CCanvasPointer pointer(doc);
      const frelin_test::TDocumentParts before = Parts(engine);

      c.run(doc, pointer);
      EXPECT_TRUE(Inked(layer, c.x, c.y));
      EXPECT_TRUE(Inked(layer, 251, 151)) << "ink away from the edit stays where it was on the page";
      ASSERT_EQ(doc.GetUndo()->GetDepth(), c.setupSteps + 1);
      const frelin_test::TDocumentParts after = Parts(engine);

      // Save and open: the ink off the old plane is in the file.
      test::TempDir dir;
      const std::u16string path = Utf8ToWide(dir.File("page.frp"));
      ASSERT_TRUE(SaveNativeDocument(engine, path, {1767225600, nullptr}));
      TDocLoadResult result;
      const auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(StoredDocumentDigest(*loaded), StoredDocumentDigest(engine));
      EXPECT_TRUE(Inked(*loaded->GetLayerAt(0), c.x, c.y));

      std::int32_t applied = -1;
      doc.GetUndo()->ApplyEntry(0, engine, nullptr, &applied);
      for (std::int32_t i = 0; i < c.setupSteps; ++i) doc.GetUndo()->ApplyEntry(0, engine, nullptr, &applied);
      EXPECT_EQ(frelin_test::FirstDifference(Parts(engine), before), "");
      EXPECT_EQ(layer.GetOffsetX(), kOffsetX);
      EXPECT_EQ(layer.GetOffsetY(), kOffsetY);
      EXPECT_EQ(layer.GetWidth(), 300);
      EXPECT_EQ(layer.GetHeight(), 200);
      for (std::int32_t i = 0; i <= c.setupSteps; ++i)
        doc.GetUndo()->ApplyEntry(1, engine, nullptr, &applied);
      EXPECT_EQ(frelin_test::FirstDifference(Parts(engine), after), "") << "redo";
    }
  }
}

// A mesh point or a perspective corner dragged off the plane, then applied as the transform panel's
// Apply does: what the warp carries there is kept, and undo gives back the layer's place and size.
TEST(ShortPlaneTools, AWarpDraggedOffThePlaneIsKept) {
  for (const bool mesh : {true, false}) {
    for (const LayerKind kind : {LayerKind::Bit1, LayerKind::Bit8, LayerKind::Bit32}) {
      SCOPED_TRACE(testing::Message()
                   << (mesh ? "mesh" : "perspective") << " on kind " << static_cast<int>(kind));
      CMangaBenchDoc doc(300, 200, 300, 200);
      CMangaEngine& engine = *doc.GetEngine();
      engine.NewCanvas(300, 200, kind);
      CMangaLayer& layer = *engine.GetActiveLayer();
      layer.SetOffset(kOffsetX, kOffsetY);
      PutInk(layer, 50, 40, 60, 40);
      engine.SetActiveLayer(0);
      CCanvasPointer pointer(doc);
      SelectByDrag(doc, pointer, 50, 40, 110, 80);
      const frelin_test::TDocumentParts before = Parts(engine);
      CMangaViewFloating& floating = *doc.GetView()->GetFloating();
      if (mesh) {
        floating.BeginMesh();
        floating.SetMoveLock(true);
        const CVector2d corner = *floating.GetMeshPoint(0, 0);
        pointer.Drag(corner.x, corner.y, 5, 5);
      } else {
        floating.BeginTransform();
        const NRECT r = floating.GetRect();
        doc.GetEvent()->KeyDown(&doc.GetWindow(), VirtualKey::Ctrl);
        pointer.Drag(r.x, r.y, 5, 5);
        doc.GetEvent()->KeyUp(&doc.GetWindow(), VirtualKey::Ctrl);
      }
      ASSERT_TRUE(floating.IsTransformed());
      EditLayerTransform(doc.GetEvent(), 0);
      ASSERT_FALSE(floating.IsActive());
      // The dragged corner pulls ink left of and above the old plane.
      std::int32_t off = 0;
      for (std::int32_t y = 0; y < 200; ++y) {
        for (std::int32_t x = 0; x < (y < kOffsetY ? 300 : kOffsetX); ++x) off += Inked(layer, x, y);
      }
      EXPECT_GT(off, 100);
      EXPECT_TRUE(Inked(layer, 100, 70));
      ASSERT_EQ(doc.GetUndo()->GetDepth(), 2);
      std::int32_t applied = -1;
      doc.GetUndo()->ApplyEntry(0, engine, nullptr, &applied);
      EXPECT_EQ(frelin_test::FirstDifference(Parts(engine), before), "");
      EXPECT_EQ(layer.GetOffsetX(), kOffsetX);
      EXPECT_EQ(layer.GetOffsetY(), kOffsetY);
    }
  }
}

// The stroke after an edit that grew the plane reads the grown plane as its untouched copy: undoing the
// stroke gives back the ink the edit left under it, not the old plane's pixels at the new place.
TEST(ShortPlaneTools, AStrokeAfterAGrowingFillUndoesToWhatTheFillLeft) {
  for (const LayerKind kind : {LayerKind::Bit1, LayerKind::Bit8, LayerKind::Bit32}) {
    SCOPED_TRACE(static_cast<int>(kind));
    CMangaBenchDoc doc(300, 200, 300, 200);
    CMangaEngine& engine = *doc.GetEngine();
    engine.NewCanvas(300, 200, kind);
    doc.GetControl()->GetBrush().SetSize(8.0);
    doc.GetControl()->SetForeColor(0xFF000000u);
    CMangaLayer& layer = *engine.GetActiveLayer();
    layer.SetOffset(kOffsetX, kOffsetY);
    PutInk(layer, 240, 140, 20, 20);
    engine.SetActiveLayer(0);
    CCanvasPointer pointer(doc);
    doc.GetTool().SelectFillRect();
    pointer.Drag(0, 0, 20, 20);
    ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
    const frelin_test::TDocumentParts filled = Parts(engine);
    doc.GetTool().SelectBrush();
    pointer.Down(200, 150);
    for (int x = 204; x <= 280; x += 4) pointer.Move(x, 150);
    pointer.Up(280, 150);
    ASSERT_EQ(doc.GetUndo()->GetDepth(), 2);
    std::int32_t applied = -1;
    doc.GetUndo()->ApplyEntry(0, engine, nullptr, &applied);
    EXPECT_EQ(frelin_test::FirstDifference(Parts(engine), filled), "");
    EXPECT_TRUE(Inked(layer, 250, 150));
  }
}

}  // namespace
}  // namespace zenk
