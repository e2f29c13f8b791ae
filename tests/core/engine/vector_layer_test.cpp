/*
 * Checks the vector and text layers of a page by comparing pixels and document digests with
 * results obtained another way. The fixture builds a 300 by 600 page with an empty layer 0, four
 * vector objects on layer 1 and a text block on layer 2; the tests then merge, cache, edit,
 * duplicate or undo it. Expected pictures come from drawing objects and text outside the layers,
 * or from a merge taken before the change. GoogleTest builds the fixture afresh for each test, but
 * within a test an undo step can replace the layers its pointers refer to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "platform/qt_font_host.h"
#include "support/page_fixture.h"
#include "support/text_layer.h"

namespace zenk {
namespace {

using frelin_test::DocumentDigest;

constexpr std::int32_t kWidth = 300;
constexpr std::int32_t kHeight = 600;  // three bands of 256 rows
constexpr std::int32_t kTextX = 40;
constexpr std::int32_t kTextY = 230;  // across the first band boundary

// With a back colour of 0, pixels that no layer paints keep alpha 0, which is what lets CountInk
// and the direct drawings be compared with a merge.
TMangaMergeOption Transparent() {
  TMangaMergeOption option;
  option.backColor = 0;
  return option;
}

// The image takes the engine's current size, so this also works after a canvas operation has
// changed it. EXPECT is used because the fatal ASSERT macros do not compile in a function that
// returns a value.
CImage32 Merge(CMangaEngine& engine, const TMangaMergeOption& option) {
  CImage32 image;
  image.Resize(engine.GetWidth(), engine.GetHeight());
  EXPECT_TRUE(engine.GetRaster().MergeToImage32(image, option, {}));
  return image;
}

// Ink is a pixel whose alpha byte is not zero; a black but opaque pixel counts, a coloured but
// transparent one does not.
std::int64_t CountInk(const CImage32& image) {
  std::int64_t n = 0;
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < image.GetWidth(); ++x) n += (image.GetPixel(x, y) >> 24) != 0 ? 1 : 0;
  }
  return n;
}

// A page of one empty 32-bit layer, a vector layer of a few shapes crossing the band boundaries (one of
// them hidden) and a text layer above it.
class VectorLayers : public ::testing::Test {
 protected:
  // The order of these calls fixes the indexes the tests use: layers 0 (bitmap), 1 (vector) and 2
  // (text), and objects 0 (rectangle), 1 (ellipse), 2 (line) and 3 (hidden rectangle). The
  // rectangle spans rows 200 to 300 and so crosses row 256, the ellipse spans 400 to 570 and
  // crosses 512, and the line crosses both.
  void SetUp() override {
    glyphs_ = InstallQtGlyphs();
    engine.NewCanvas(kWidth, kHeight, LayerKind::Bit32);
    engine.SetDpi(300);
    vector = engine.AddVectorLayer(nullptr, false);
    ASSERT_NE(vector, nullptr);
    AddObject([](CMangaVector& v) {
      v.SetRect(20, 200, 120, 100);
      v.SetColor(0x3060C0);
      v.SetAlpha(200);
    });
    AddObject([](CMangaVector& v) {
      v.SetEllipse(100, 400, 150, 170);
      v.SetColor(0xC03020);
      v.SetAA(true);
    });
    AddObject([](CMangaVector& v) {
      v.SetLine({{10, 20}, {280, 590}, {290, 30}}, false, 0, 6);
      v.SetColor(0x101010);
      v.SetAA(true);
    });
    AddObject([](CMangaVector& v) {
      v.SetRect(0, 0, 50, 50);
      v.SetColor(0x00FF00);
      v.SetVisible(false);
    });

    CTextBalloon balloon;
    balloon.SetFont(u"Noto Sans CJK JP", 128);
    balloon.SetUnit(1);
    balloon.SetSize(48);
    balloon.SetColor(0xFF204080u);
    balloon.AddLine(u"Abc");
    balloon.AddLine(u"あい");
    text = AddTextLayer(engine, nullptr, false, balloon);
    ASSERT_NE(text, nullptr);
    text->SetTextOffset(kTextX, kTextY);
  }

  // Inserting at the current count appends, so an object's index is its place in the order of
  // calls. The engine is attached before `setup` runs, so the shape is configured on an object
  // that already knows its canvas. A failed ASSERT leaves only this helper, but GoogleTest skips
  // the test body if it happened during SetUp.
  template <class Setup>
  void AddObject(Setup setup) {
    CMangaVector* object = vector->GetVectors().Insert(vector->GetVectors().GetCount());
    ASSERT_NE(object, nullptr);
    object->SetEngine(&engine);
    setup(*object);
  }

  // What the page must show: the visible objects drawn straight onto a clear image with the
  // rasteriser, then the text block laid out on its own and placed at its offset.
  CImage32 DrawDirectly() {
    // The objects are first drawn together on an image of their own and then blended onto the page
    // as one picture, as a layer would be. The loop tests `visible` itself, and the text goes on
    // last because its layer is on top.
    CImage32 objects;
    objects.Resize(kWidth, kHeight);
    objects.Fill(0);
    TVectorDrawParam param;
    param.final = true;
    for (int i = 0; i < vector->GetVectors().GetCount(); ++i) {
      CMangaVector& object = *vector->GetVectors().GetItem(i);
      if (object.GetProp().visible) object.Render(objects, param);
    }
    CImage32 expected;
    expected.Resize(kWidth, kHeight);
    expected.Fill(0);
    TBltOp32 normal;
    normal.op = 28;
    expected.BltImage(normal, 0, 0, objects);
    CImage32 lettering;
    // The 300 must match the SetDpi call in SetUp, otherwise the block would be laid out at
    // another size than the text layer's.
    text->GetTextBalloon().RenderImage32(lettering, 300);
    expected.BltImage(normal, kTextX, kTextY, lettering);
    return expected;
  }

  // Declared before the engine so that it is destroyed after it: members go in reverse order, and
  // the glyph source outlives the layers that use it.
  std::unique_ptr<CQtGlyphs> glyphs_;
  CMangaEngine engine{nullptr, nullptr};
  CMangaLayer* vector = nullptr;
  CMangaLayer* text = nullptr;
};

// Compares whole 32-bit values, including the colour bits of transparent pixels. `differ++` runs
// for each mismatch but only the first five are printed: with 12 wrong pixels the log shows five
// positions and then the total of 12. The sizes are checked first because the loops use the
// coordinates of `actual` for both images.
void ExpectSamePixels(const CImage32& actual, const CImage32& expected) {
  ASSERT_EQ(actual.GetWidth(), expected.GetWidth());
  ASSERT_EQ(actual.GetHeight(), expected.GetHeight());
  std::int64_t differ = 0;
  for (std::int32_t y = 0; y < actual.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < actual.GetWidth(); ++x) {
      if (actual.GetPixel(x, y) != expected.GetPixel(x, y) && differ++ < 5) {
        ADD_FAILURE() << "at (" << x << ", " << y << ") " << std::hex << actual.GetPixel(x, y) << " not "
                      << expected.GetPixel(x, y);
      }
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(VectorLayers, ObjectsAndEngineShareTheCanvas) {
  const CVectorCanvas& canvas = engine;
  EXPECT_EQ(canvas.GetCanvasWidth(), kWidth);
  EXPECT_EQ(canvas.GetCanvasHeight(), kHeight);
  EXPECT_EQ(canvas.GetCanvasDpi(), 300.0);
  EXPECT_TRUE(vector->IsVector());
  EXPECT_EQ(vector->GetWidth(), kWidth);
  EXPECT_EQ(vector->GetHeight(), kHeight);
  EXPECT_TRUE(vector->HasVisibleVector());
  EXPECT_TRUE(text->IsText());
  EXPECT_EQ(text->GetTextBalloon().GetLineCount(), 2);
  // The text layer's plane is its laid-out block, not the canvas.
  CImage32 lettering;
  text->GetTextBalloon().RenderImage32(lettering, 300);
  EXPECT_EQ(text->GetWidth(), lettering.GetWidth());
  EXPECT_EQ(text->GetHeight(), lettering.GetHeight());
  EXPECT_GT(text->GetTile32().CountTiles(), 0);
}

TEST_F(VectorLayers, ComposeLikeTheObjectsDrawnDirectly) {
  const CImage32 expected = DrawDirectly();
  // Every shape, and the text, left ink: the comparison is not between two empty pictures.
  ASSERT_GT(CountInk(expected), 20000);
  // (25, 25) lies in the hidden square and about 11 pixels away from the 6-wide line that starts
  // at (10, 20), so ink here could only come from the hidden object.
  EXPECT_EQ(expected.GetPixel(25, 25) >> 24, 0u) << "the hidden object is drawn";
  ExpectSamePixels(Merge(engine, Transparent()), expected);

  // Without the text layer only the shapes remain.
  TMangaMergeOption noText = Transparent();
  noText.skipText = 1;
  const std::int64_t shapes = CountInk(Merge(engine, noText));
  EXPECT_GT(shapes, 0);
  EXPECT_LT(shapes, CountInk(expected));
}

TEST_F(VectorLayers, RasterisingInBandsGivesTheDirectDrawing) {
  text->SetVisible(false);
  CImage32 objects;
  objects.Resize(kWidth, kHeight);
  objects.Fill(0);
  vector->RenderVectors(objects);
  CImageTile32 plane;
  plane.Resize(kWidth, kHeight);
  vector->RasterizeVectors(plane, {});
  std::int64_t differ = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      // Tiles of transparent pixels are freed, whatever colour bits they held.
      const auto visible = [](std::uint32_t p) { return (p >> 24) != 0 ? p : 0u; };
      // The comparison yields 0 or 1, so the sum is the number of differing pixels.
      differ += visible(plane.GetPixel(x, y)) != visible(objects.GetPixel(x, y));
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(CountInk(objects), 10000);
  // Fully transparent tiles are not kept: no shape reaches the second tile of the top row.
  EXPECT_EQ(plane.GetTile(1, 0), nullptr);
}

TEST_F(VectorLayers, ThumbnailsComeFromTheCacheAtTheNavigatorScale) {
  // The cache gets its size before it is rendered; at half scale it is 150 by 300, and the
  // thumbnails below are averaged from it, not from the full-size objects.
  engine.ResizeVectorCache(kWidth / 2, kHeight / 2);
  vector->RenderVectorCache();
  ASSERT_EQ(vector->GetVectorCacheImage().GetWidth(), kWidth / 2);
  ASSERT_GT(CountInk(vector->GetVectorCacheImage()), 0);
  // The area average of the whole cache, into the layer's own thumbnail and into a preview alike.
  CImage32 expected(40, 80);
  expected.Fill(0);
  ASSERT_TRUE(CImage32::ResampleFromAll(expected, vector->GetVectorCacheImage(), 1, {}));
  ASSERT_GT(CountInk(expected), 0);
  CImage32 preview(40, 80);
  CImage8 coverage(40, 80);
  preview.Fill(0);
  vector->RenderThumbnail(preview, coverage);
  ExpectSamePixels(preview, expected);
  CImage32 own(vector->GetThumbnail32().GetWidth(), vector->GetThumbnail32().GetHeight());
  own.Fill(0);
  ASSERT_TRUE(CImage32::ResampleFromAll(own, vector->GetVectorCacheImage(), 1, {}));
  ExpectSamePixels(vector->GetThumbnail32(), own);
}

TEST_F(VectorLayers, SelectionHelpersAnswerForTheSelectedObjects) {
  vector->SelectVectors({0, 1});
  VectorKind kind = VectorKind::Line;
  EXPECT_FALSE(vector->GetSelectedVectorKind(kind)) << "a rectangle and an ellipse";
  // A new selection replaces the old one: if the ellipse were still selected, the kinds would be
  // mixed and the call would return false. The hidden object 3 counts like a visible one. `kind`
  // starts as Line, so reading Rect shows that it was written.
  vector->SelectVectors({0, 3});
  EXPECT_TRUE(vector->GetSelectedVectorKind(kind));
  EXPECT_EQ(kind, VectorKind::Rect);
  // One past the highest selected index, 3 + 1 = 4, which here is also the end of the list.
  EXPECT_EQ(vector->GetVectorInsertIndex(), 4);
  double x = -1;
  double y = -1;
  // Rectangles have a box, not point handles.
  EXPECT_EQ(vector->GetSelectedVectorCenter(x, y), 0);
  // `x` was -1 before the call, so the outputs are reset even when no point was found.
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(vector->HasSelectedPointObject());
  EXPECT_TRUE(vector->HasMovableContent()) << "the visible rectangle";
  vector->SetLocked(true);
  EXPECT_FALSE(vector->HasMovableContent());
  vector->SetLocked(false);

  const CMangaVector* ellipse = vector->GetVectors().GetItem(1);
  vector->DeleteSelectedVectors();
  ASSERT_EQ(vector->GetVectors().GetCount(), 2);
  // Deleting objects 0 and 3 moves the ellipse from index 1 to 0 but keeps the same object, so its
  // pointer still matches; the line moves from 2 to 1.
  EXPECT_EQ(vector->GetVectors().GetItem(0), ellipse);
  vector->SelectVectors({1});
  ASSERT_EQ(vector->GetVectors().GetItem(1)->GetKind(), VectorKind::Line);
  EXPECT_TRUE(vector->HasSelectedPointObject());
  EXPECT_EQ(vector->GetSelectedVectorCenter(x, y), 1);
  // The line's points have x values of 10, 280 and 290, so a centre must lie strictly between the
  // outer two.
  EXPECT_GT(x, 10);
  EXPECT_LT(x, 290);
  // Each call on a vector layer advances its counter, so two calls give 1 and 2; a text layer
  // answers 0.
  EXPECT_EQ(vector->NextVectorNumber(), 1);
  EXPECT_EQ(vector->NextVectorNumber(), 2);
  EXPECT_EQ(text->NextVectorNumber(), 0);
}

TEST_F(VectorLayers, ScreenGuidesAreLeftOutOfTheFinalPicture) {
  // At the fixture's 300 dpi the frame would be about 1181 pixels wide and fall outside the
  // 300-pixel page.
  engine.SetDpi(30);  // a 10 cm guide frame is 118 pixels here
  vector->GetVectors().Clear();
  AddObject([](CMangaVector& v) { v.SetComicGuide(u"Guide"); });
  text->SetVisible(false);
  const CImage32 final = Merge(engine, Transparent());
  TMangaMergeOption screen = Transparent();
  screen.noVectorAA = 1;
  const CImage32 guides = Merge(engine, screen);
  std::int64_t blueOnly = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      const std::uint32_t g = guides.GetPixel(x, y);
      // Only pixels that differ between the two merges belong to the guides, so the colour test
      // skips the rest. The count after the loops keeps the test from passing when no guide was
      // drawn.
      if (g == final.GetPixel(x, y)) continue;
      ++blueOnly;
      EXPECT_GT(g & 0xFF, (g >> 16) & 0xFF) << "not a blue guide at " << x << ", " << y;
    }
  }
  EXPECT_GT(blueOnly, 100);
}

TEST_F(VectorLayers, ADuplicateHoldsItsOwnCopyOfTheObjects) {
  // An active index and a selection are set first so that the copy has something other than a
  // fresh list's state to reproduce.
  vector->GetVectors().SetActive(1);
  vector->GetVectors().SetSelected(2, true);
  const CImage32 whole = Merge(engine, Transparent());

  // DuplicateLayer works on the active layer, so the source has to be activated first.
  engine.SetActiveLayer(engine.FindLayerIndex(vector));
  CMangaLayer* copy = engine.DuplicateLayer(nullptr);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->IsVector());
  const CMangaVectors& mine = copy->GetVectors();
  const CMangaVectors& theirs = vector->GetVectors();
  ASSERT_EQ(mine.GetCount(), theirs.GetCount());
  EXPECT_EQ(mine.GetActiveIndex(), 1);
  for (int i = 0; i < mine.GetCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(mine.GetItem(i), theirs.GetItem(i));
    EXPECT_EQ(mine.GetItem(i)->GetEngine(), &engine);
    EXPECT_EQ(mine.GetItem(i)->GetKind(), theirs.GetItem(i)->GetKind());
    EXPECT_EQ(mine.GetItem(i)->GetPoints(), theirs.GetItem(i)->GetPoints());
    EXPECT_EQ(mine.IsSelected(i), theirs.IsSelected(i));
  }

  // The copy alone shows what the original showed; moving its objects leaves the original alone.
  vector->SetVisible(false);
  ExpectSamePixels(Merge(engine, Transparent()), whole);
  copy->GetVectors().GetItem(0)->Translate(5, 0);
  EXPECT_EQ(vector->GetVectors().GetItem(0)->GetRect().x, 20);

  // The index is looked up again here because inserting the first copy may have moved the text
  // layer.
  engine.SetActiveLayer(engine.FindLayerIndex(text));
  CMangaLayer* lettering = engine.DuplicateLayer(nullptr);
  ASSERT_NE(lettering, nullptr);
  EXPECT_EQ(lettering->GetTextBalloon().GetLine(1), u"あい");
  EXPECT_EQ(lettering->GetTextOffsetX(), kTextX);
  EXPECT_EQ(lettering->GetTextOffsetY(), kTextY);
  EXPECT_EQ(lettering->GetTile32().GetPaintedBounds(), text->GetTile32().GetPaintedBounds());
}

TEST_F(VectorLayers, AWholeDocumentStepKeepsObjectsAndText) {
  const std::string before = DocumentDigest(engine);
  const CImage32 picture = Merge(engine, Transparent());

  // An edit of the objects and the text alone must show in the digest.
  CMangaUndo undo;
  // The step is pushed before the edit, since it has to hold the state that undo returns to.
  undo.PushDocument(engine, "Canvas Size");
  vector->GetVectors().GetItem(1)->Translate(0, 7);
  text->GetTextBalloon().AddLine(u"!");
  EXPECT_NE(DocumentDigest(engine), before);
  undo.ApplyEntry(0, engine, nullptr, nullptr);
  EXPECT_EQ(DocumentDigest(engine), before);
  ExpectSamePixels(Merge(engine, Transparent()), picture);
  // The step rebuilt the layer list.
  vector = engine.GetLayerAt(1);
  text = engine.GetLayerAt(2);
  ASSERT_TRUE(vector->IsVector());
  ASSERT_TRUE(text->IsText());
  EXPECT_EQ(vector->GetVectors().GetItem(1)->GetEngine(), &engine);
}

// Canvas operations take the objects along, and their undo steps give the document back.
TEST_F(VectorLayers, CanvasOperationsMoveTheObjectsAndUndoExactly) {
  struct TCase {
    const char* name;
    std::function<void(CMangaEngine&, CMangaUndo&)> edit;
    std::int32_t x, y;  // where the centre (80, 250) of the blue rectangle lands
  };
  const TCase cases[] = {
      {"canvas size",
       [](CMangaEngine& e, CMangaUndo& u) {
         u.PushDocument(e, "Canvas Size");
         // The offset is subtracted from positions: 80 - (-40) = 120 and 250 - 25 = 225.
         e.ChangeCanvasSize(-40, 25, kWidth + 100, kHeight - 60);
       },
       120, 225},
      {"image size",
       [](CMangaEngine& e, CMangaUndo& u) {
         u.PushDocument(e, "Resize");
         // Three quarters of (80, 250) is (60, 187.5), and the table names the pixel row 187.
         e.ResizeCanvas(kWidth * 3 / 4, kHeight * 3 / 4);
       },
       60, 187},
      {"turn right",
       [](CMangaEngine& e, CMangaUndo& u) {
         // Unlike PushDocument, PushCode is not given the engine, so the step can hold no picture
         // of the page and undo has to turn the canvas back. A right turn takes (x, y) to (height
         // - y, x), here (350, 80).
         u.PushCode(40, 0, "Rotate (Right)");
         e.RotateCanvas(CanvasTurn::Right);
       },
       kHeight - 250, 80},
      {"mirror",
       [](CMangaEngine& e, CMangaUndo& u) {
         u.PushCode(40, 3, "Rotate (Mirror)");
         e.RotateCanvas(CanvasTurn::Mirror);
       },
       kWidth - 80, 250},
  };
  TMangaMergeOption shapesOnly = Transparent();
  // The text block starts at (40, 230) and could cover the sampled point, so it is left out. The
  // mask drops the alpha byte, because the rectangle is translucent and only its colour is
  // compared.
  shapesOnly.skipText = 1;
  ASSERT_EQ(Merge(engine, shapesOnly).GetPixel(80, 250) & 0xFFFFFFu, 0x3060C0u);
  const std::string before = DocumentDigest(engine);
  const CImage32 picture = Merge(engine, Transparent());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new history for each case makes its step entry 0. Because each undo must restore `before`
    // exactly, the next case starts from the same page; the loop goes through the engine only, as
    // the fixture's layer pointers may be stale by then.
    CMangaUndo undo;
    c.edit(engine, undo);
    EXPECT_NE(DocumentDigest(engine), before);
    EXPECT_EQ(Merge(engine, shapesOnly).GetPixel(c.x, c.y) & 0xFFFFFFu, 0x3060C0u);
    undo.ApplyEntry(0, engine, nullptr, nullptr);
    EXPECT_EQ(DocumentDigest(engine), before);
    ExpectSamePixels(Merge(engine, Transparent()), picture);
  }
}

}  // namespace
}  // namespace zenk
