/*
 * Draws documents through the view and checks the picture pixel by pixel against the engine's own
 * row composition, or against a second way of drawing the same thing. The first group calls the
 * view's draw object directly, whole or in bands, at full size and from mip levels. The later
 * group runs real paints, which also pass through the scroll cache, the screen image and the
 * backing image. Layers are refreshed after their tiles are written and before they are drawn. A
 * view that has already painted must also be told of the change, by an invalidation, before it
 * paints again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_overlay.h"
#include "core/engine/manga_system.h"
#include "core/raster/geom/rect.h"
#include "core/vector/manga_vector.h"
#include "core/view/document_preview.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

// Counts what the view hands to its window.
class CRecordingWindow : public IViewWindow {
 public:
  // Only the first coordinate pair and the size are kept. The image and the second pair are
  // dropped, so tests judge pixels from the view's screen image and use this list just for the
  // number and place of the calls.
  void PresentRect(const CImage32&, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
                   std::int32_t w, std::int32_t h) override {
    rects.emplace_back(x, y, w, h);
  }
  std::vector<NRECT> rects;
};

// Sizes are compared first, so the loops stay inside both images; a size mismatch returns false
// with no message of its own. The first differing pixel is reported as a test failure before the
// return, so this helper suits expectations of equality only: a test that wanted two images to
// differ would fail on that report.
bool SamePixels(const CImage32& a, const CImage32& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  for (std::int32_t y = 0; y < a.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < a.GetWidth(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
        ADD_FAILURE() << "first difference at " << x << ", " << y << ": " << std::hex << a.GetPixel(x, y)
                      << " against " << b.GetPixel(x, y);
        return false;
      }
    }
  }
  return true;
}

// The small page has every feature of the shared page: folders, a clip group, masks, blend modes,
// 1-, 8- and 32-bit layers.
class ViewCompose : public ::testing::Test {
 protected:
  void SetUp() override {
    frelin_test::BuildSamplePage(engine, 0.08);
    // The export has no checker; compare the layers on the paper colour.
    engine.SetCheckerBG(false);
    view.SetEngine(&engine);
  }
  // Builds the reference picture one canvas row at a time: each row is composed into an image one
  // pixel high and copied to its place in a full-size image, from which the wanted rows are cut.
  // The whole page is composed even for a few rows, so callers fetch the result once and keep it.
  CImage32 EngineRows(std::int32_t top, std::int32_t height) {
    TMangaMergeOption option;
    option.backColor = engine.GetBackgroundArgb();
    option.drawDraft = 1;
    CImage32 out(engine.GetWidth(), height);
    CImage32 whole(engine.GetWidth(), engine.GetHeight());
    for (std::int32_t y = 0; y < engine.GetHeight(); ++y) {
      CImage32 row(engine.GetWidth(), 1);
      engine.GetRaster().Compose(row, option, y, 0);
      whole.CopyImage(0, y, row);
    }
    out.CopyRect(0, 0, whole, 0, top, engine.GetWidth(), height);
    return out;
  }
  NRECT WholeCanvas() const { return NRECT(0, 0, engine.GetWidth(), engine.GetHeight()); }

  // The engine is constructed with the address of the system, so the system has to be declared
  // first; it is then also destroyed after the engine.
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
};

TEST_F(ViewCompose, AtFullSizeTheViewShowsWhatTheDocumentExports) {
  // Guards the comparison below: a sample page that failed to build would give two empty pictures
  // that agree.
  ASSERT_GT(engine.GetLayers().GetCount(), 10);
  CImage32 direct(engine.GetWidth(), engine.GetHeight());
  view.GetDraw()->RenderRect(direct, true, WholeCanvas(), 0, 1.0, false, -1, 0);
  EXPECT_TRUE(SamePixels(direct, EngineRows(0, engine.GetHeight())));
}

TEST_F(ViewCompose, BandsEqualOneDirectRender) {
  // 13 rows are one run, which one worker takes while the others find none; 100 rows end in a short run.
  for (const bool checker : {false, true}) {
    engine.SetCheckerBG(checker);
    for (const int threads : {0, 1}) {
      for (std::int32_t height : {13, 100, engine.GetHeight()}) {
        SCOPED_TRACE(::testing::Message()
                     << "checker " << checker << ", threads " << threads << ", height " << height);
        // The images are 40 columns narrower than the canvas, so starting at column 40 they end
        // exactly at its right edge. At the full canvas height, starting at row 70 puts the last
        // 70 rows below the canvas, and there too the bands and the direct render must agree.
        const NRECT rect(40, 70, engine.GetWidth(), height);
        CImage32 direct(engine.GetWidth() - 40, height);
        CImage32 banded(engine.GetWidth() - 40, height);
        view.GetDraw()->RenderRect(direct, true, rect, 0, 1.0, false, -1, 0);
        view.GetDraw()->RenderBands(banded, rect, 0, 1.0, false, threads);
        EXPECT_TRUE(SamePixels(direct, banded));
      }
    }
  }
}

TEST_F(ViewCompose, BandsEqualDirectAtEveryMipLevel) {
  for (const int threads : {0, 1}) {
    for (std::int32_t level = 1; level <= 3; ++level) {
      SCOPED_TRACE(::testing::Message() << "threads " << threads << ", level " << level);
      // Each level halves the size, so level 3 draws at 1 / 8 = 0.125. The shifts in the image
      // sizes drop any remainder, which leaves a partial last column or row of the canvas out of
      // the picture.
      const double scale = 1.0 / (1 << level);
      CImage32 direct(engine.GetWidth() >> level, engine.GetHeight() >> level);
      CImage32 banded(direct.GetWidth(), direct.GetHeight());
      view.GetDraw()->RenderRect(direct, true, WholeCanvas(), level, scale, false, -1, 0);
      view.GetDraw()->RenderBands(banded, WholeCanvas(), level, scale, false, threads);
      EXPECT_TRUE(SamePixels(direct, banded));
      // Two blank images would also be equal, so the picture has to hold more than one colour.
      EXPECT_FALSE(direct.IsUniformColor(direct.GetPixel(0, 0)));
    }
  }
}

TEST_F(ViewCompose, MaskLayerInAPassThroughFolderLooksAsExported) {
  CMangaEngine doc(nullptr, &system);
  doc.NewCanvas(64, 32, LayerKind::Bit32);
  doc.SetCheckerBG(false);
  doc.GetLayerAt(0)->GetTile32().FillRect(0, 0, 64, 32, 0xFF0000FFu);
  std::int32_t index = 0;
  CMangaLayer* mask = doc.AddLayer32(&index, false);
  mask->GetTile32().FillRect(0, 0, 64, 32, 0xFF000000u);
  mask->SetMasking(true);
  CMangaLayer* folder = doc.AddFolder(&index, false);
  folder->SetBlendMode(0);
  folder->SetAlpha(128);
  // Both the painted layer and the mask become children of the folder, which is named by its id
  // and not by its index. With blend mode 0 the folder passes its children through, here at half
  // strength (128).
  doc.GetLayerAt(0)->SetParentId(folder->GetId());
  doc.GetLayerAt(1)->SetParentId(folder->GetId());
  for (std::int32_t i = 0; i < doc.GetLayers().GetCount(); ++i) doc.GetLayerAt(i)->RefreshAll();
  view.SetEngine(&doc);
  CImage32 shown(64, 32);
  view.GetDraw()->RenderRect(shown, true, NRECT(0, 0, 64, 32), 0, 1.0, false, -1, 0);
  TMangaMergeOption option;
  CImage32 exported(64, 1);
  // Canvas row 5 is composed into an image one row high, so it is read back at row 0 and compared
  // with row 5 of the view's picture.
  doc.GetRaster().Compose(exported, option, 5, 0);
  EXPECT_EQ(shown.GetPixel(10, 5), exported.GetPixel(10, 0));
}

// Clip groups that end at a folder border, a clip on a pass-through folder (which shows nothing of its
// own to clip to), and a folder whose children are all hidden: the canvas at full size and from a mip
// level, the navigator and the export agree on what shows.
TEST_F(ViewCompose, ClipGroupsEndAtFolderBordersInEveryRenderer) {
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    CMangaEngine doc(nullptr, &system);
    doc.NewCanvas(64, 32, LayerKind::Bit32);
    doc.SetCheckerBG(false);
    doc.GetLayerAt(0)->GetTile32().FillRect(0, 0, 64, 32, 0xFFFF0000u);
    std::int32_t index = 0;
    // Variants 0 and 2 build the same layers and differ only in the folder's blend mode: 0 passes
    // through, 1 is normal. The border must end the clip group in both.
    if (variant == 0 || variant == 2) {
      // 1: clipping member of 2, with no base below it inside the folder.
      CMangaLayer* clip = doc.AddLayer32(&index, false);
      clip->GetTile32().FillRect(0, 0, 64, 32, 0xFF0000FFu);
      clip->SetClipping(true);
      CMangaLayer* folder = doc.AddFolder(&index, false);
      folder->SetBlendMode(variant == 0 ? 0 : 1);
      clip->SetParentId(folder->GetId());
    } else if (variant == 1) {
      // 1: a member of pass-through folder 2; 3: clipped to the folder.
      CMangaLayer* member = doc.AddLayer32(&index, false);
      member->GetTile32().FillRect(0, 0, 64, 32, 0xFF00FF00u);
      CMangaLayer* folder = doc.AddFolder(&index, false);
      folder->SetBlendMode(0);
      member->SetParentId(folder->GetId());
      CMangaLayer* clip = doc.AddLayer32(&index, false);
      clip->GetTile32().FillRect(0, 0, 64, 32, 0xFF0000FFu);
      clip->SetClipping(true);
    } else {
      // 1: the only child of normal folder 2, hidden.
      CMangaLayer* member = doc.AddLayer32(&index, false);
      member->GetTile32().FillRect(0, 0, 64, 32, 0xFF00FF00u);
      member->SetVisible(false);
      CMangaLayer* folder = doc.AddFolder(&index, false);
      folder->SetBlendMode(1);
      member->SetParentId(folder->GetId());
    }
    for (std::int32_t i = 0; i < doc.GetLayers().GetCount(); ++i) doc.GetLayerAt(i)->RefreshAll();
    // Blue, the clipping layer's colour, is never expected. In variants 0 and 2 the red layer lies
    // outside the folder and does not count as a base, so red stays. In variant 1 the green member
    // shows through its folder while the clip above finds nothing to clip to. In variant 3 the
    // hidden green adds nothing and red stays.
    const std::uint32_t expected = variant == 1 ? 0xFF00FF00u : 0xFFFF0000u;
    view.SetEngine(&doc);
    CImage32 shown(64, 32);
    view.GetDraw()->RenderRect(shown, true, NRECT(0, 0, 64, 32), 0, 1.0, false, -1, 0);
    EXPECT_EQ(shown.GetPixel(10, 5), expected);
    // The 64 x 32 canvas at level 1 fills 32 x 16, so pixel (5, 3) stands for the canvas around
    // (10, 6). The fills cover the whole canvas, so the exact point does not matter.
    CImage32 half(32, 16);
    view.GetDraw()->RenderRect(half, true, NRECT(0, 0, 64, 32), 1, 0.5, false, -1, 0);
    EXPECT_EQ(half.GetPixel(5, 3), expected);
    CImage32 preview(64, 32);
    // The preview takes its document from the view, so it depends on the SetEngine call above.
    RenderScaledDocument(view, preview, 1.0, doc.GetBackgroundArgb());
    EXPECT_EQ(preview.GetPixel(10, 5), expected);
    TMangaMergeOption option;
    CImage32 exported(64, 1);
    doc.GetRaster().Compose(exported, option, 5, 0);
    EXPECT_EQ(exported.GetPixel(10, 0), expected);
  }
}

TEST_F(ViewCompose, CheckerStaysOnTheCanvasOrigin) {
  CMangaEngine doc(nullptr, &system);
  doc.NewCanvas(64, 64, LayerKind::Bit32);
  doc.SetCheckerBG(true);
  view.SetEngine(&doc);
  CImage32 image(32, 32);
  // Canvas (8, 0) is in the second square of the first row: dark.
  view.GetDraw()->RenderRect(image, true, NRECT(4, 0, 32, 32), 0, 1.0, false, -1, 0);
  EXPECT_EQ(image.GetPixel(0, 0), 0xFFF8F8F8u);
  EXPECT_EQ(image.GetPixel(4, 0), 0xFFE8E8E8u);
  // The rectangle starts at canvas x = 4, so image (4, 8) is canvas (8, 8): one square right and
  // one down, light again. A pattern that started at the rectangle's corner would swap the colours
  // of this point and the one before it.
  EXPECT_EQ(image.GetPixel(4, 8), 0xFFF8F8F8u);
}

class ViewPaint : public ViewCompose {
 protected:
  void SetUp() override {
    ViewCompose::SetUp();
    // The cache is switched on before the view is sized, because it gets its slots when the client
    // size is set.
    system.SetScrollCache(true);
    view.SetClientSize(300, 260);
  }
  CRecordingWindow window;
};

TEST_F(ViewPaint, WholePaintAtFullSizeShowsTheCanvasPixels) {
  view.Paint(&window);
  ASSERT_EQ(window.rects.size(), 1u);
  const CImage32 rows = EngineRows(0, engine.GetHeight());
  // The points are canvas pixels and must lie inside the 300 x 260 window as the view first places
  // the page; otherwise the converted position would fall outside the screen image.
  for (auto [cx, cy] : {std::pair{200, 300}, std::pair{250, 420}, std::pair{300, 380}}) {
    double sx = 0;
    double sy = 0;
    view.CanvasToScreen(cx, cy, sx, sy);
    EXPECT_EQ(view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)),
              rows.GetPixel(cx, cy));
  }
  EXPECT_TRUE(SamePixels(*view.GetBackingImage(), *view.GetScreenImage()));
}

TEST(ViewPaintVectors, VectorLayersShowFromTheirViewRasterAsExported) {
  CMangaSystem system;
  // The grid is drawn by the view over the canvas, so it is hidden to keep its lines off the
  // compared pixels.
  system.GetGrid().SetVisible(false);
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(300, 240, LayerKind::Bit32);
  engine.SetCheckerBG(false);
  CMangaLayer* vector = engine.AddVectorLayer(nullptr, false);
  ASSERT_NE(vector, nullptr);
  CMangaVector* object = vector->GetVectors().Insert(0);
  ASSERT_NE(object, nullptr);
  object->SetEngine(&engine);
  object->SetRect(40, 50, 120, 90);
  object->SetColor(0x3060C0);
  CMangaView view;
  view.SetEngine(&engine);
  view.SetClientSize(300, 240);
  // No window is needed here: the paint still fills the view's screen image, which the checks
  // read.
  view.Paint(nullptr);
  TMangaMergeOption option;
  option.backColor = engine.GetBackgroundArgb();
  CImage32 row(engine.GetWidth(), 1);
  for (auto [x, y] : {std::pair{100, 90}, std::pair{20, 20}, std::pair{150, 130}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    engine.GetRaster().Compose(row, option, y, 0);
    double sx = 0;
    double sy = 0;
    view.CanvasToScreen(x, y, sx, sy);
    EXPECT_EQ(view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)),
              row.GetPixel(x, 0));
  }
  // The row still holds y = 130 from the last turn of the loop, and (150, 130) lies inside the
  // rectangle, which spans 40 to 160 across and 50 to 140 down. This proves the object was drawn
  // at all, so the last point in the list has to stay inside it.
  EXPECT_NE(row.GetPixel(150, 0), engine.GetBackgroundArgb());
}

// A page number is an engine overlay: the view shows it over the layers where the export puts it, at
// full size and from the overlay's own mip level when zoomed out.
TEST(ViewPaintOverlays, PageOverlaysShowOverTheLayersAsExported) {
  CMangaSystem system;
  system.GetGrid().SetVisible(false);
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(320, 240, LayerKind::Bit32);
  engine.SetCheckerBG(false);
  CImage32 number(24, 16);
  number.Fill(0xFFC03020u);
  COverlayImage* placed = engine.GetOverlay().AddImage(number);
  ASSERT_NE(placed, nullptr);
  placed->SetPosition(200, 120);
  TMangaMergeOption option;
  option.backColor = engine.GetBackgroundArgb();
  CImage32 row(engine.GetWidth(), 1);
  engine.GetRaster().Compose(row, option, 128, 0);
  ASSERT_EQ(row.GetPixel(210, 0), 0xFFC03020u) << "the export draws the overlay";
  for (const double zoom : {1.0, 0.5}) {
    SCOPED_TRACE(zoom);
    // A new view for each zoom starts with no picture from the other one. The canvas is centred
    // after the size and zoom are set, since its place in the window depends on both.
    CMangaView view;
    view.SetEngine(&engine);
    view.SetClientSize(320, 240);
    view.GetInfo()->SetZoomClamped(zoom);
    view.CenterCanvas();
    view.Paint(nullptr);
    // Expected colours come from the one exported row, so both points must keep y = 128. The first
    // is on the overlay, as asserted above; the second must match whatever the export has beside
    // it.
    for (auto [x, y, expected] :
         {std::tuple{210, 128, row.GetPixel(210, 0)}, std::tuple{190, 128, row.GetPixel(190, 0)}}) {
      double sx = 0;
      double sy = 0;
      view.CanvasToScreen(x, y, sx, sy);
      EXPECT_EQ(view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)),
                expected)
          << x << ", " << y;
    }
  }
}

TEST(ViewPaintPixels, EveryTurnAndMirrorShowsThePixelThatScreenToCanvasNames) {
  // Each canvas pixel has its own colour; even sizes put screen pixel centres on canvas pixel centres.
  CMangaSystem system;
  system.GetGrid().SetVisible(false);
  // The rulers run along the window's edges and would cover much of a window only 20 x 16 pixels
  // in size.
  system.SetRulerShow(false);
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(10, 8, LayerKind::Bit32);
  engine.SetCheckerBG(false);
  // Column goes to green and row to blue, in steps of 20: pixel (3, 2) is 0xFF003C28. The largest
  // values are 180 and 140, so neither spills into the next channel.
  const auto colourOf = [](std::int32_t x, std::int32_t y) { return 0xFF000000u | (x * 20) << 8 | (y * 20); };
  for (std::int32_t y = 0; y < 8; ++y) {
    for (std::int32_t x = 0; x < 10; ++x)
      engine.GetLayerAt(0)->GetTile32().FillRect(x, y, 1, 1, colourOf(x, y));
  }
  engine.GetLayerAt(0)->RefreshAll();
  CMangaView view;
  view.SetEngine(&engine);
  view.SetClientSize(20, 16);
  for (std::int32_t quarter = 0; quarter < 4; ++quarter) {
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE(testing::Message() << quarter * 90 << (mirrored ? " mirrored" : ""));
      view.GetInfo()->SetRotation(quarter * std::numbers::pi / 2);
      // FlipX toggles, and the view keeps its state from one turn of the loops to the next, so it
      // is called only when the current state differs from the wanted one.
      if (mirrored != view.GetInfo()->IsMirroredX()) view.GetInfo()->FlipX();
      view.Paint(nullptr);
      for (std::int32_t sy = 0; sy < 16; ++sy) {
        for (std::int32_t sx = 0; sx < 20; ++sx) {
          double x = 0;
          double y = 0;
          // The pixel's centre is converted, not its corner. Centres land half a pixel from the
          // canvas pixel borders, so small rounding errors in the rotation cannot tip them into a
          // neighbour.
          view.ScreenToCanvas(sx + 0.5, sy + 0.5, x, y);
          // Tested on the doubles before the casts, which round towards zero: x = -0.5 would
          // otherwise become column 0 and pass for canvas.
          const bool inside = x > 0 && y > 0 && x < 10 && y < 8;
          const std::uint32_t expected =
              inside ? colourOf(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y))
                     : CMangaView::kBackgroundGrey;
          ASSERT_EQ(view.GetScreenImage()->GetPixel(sx, sy), expected) << sx << ", " << sy;
        }
      }
    }
  }
}

TEST_F(ViewPaint, PartialPaintsEqualAWholeOne) {
  view.Paint(&window);
  const CImage32 whole = *view.GetScreenImage();
  // Wipes the first picture, so that a piece the partial paints miss cannot pass on leftover
  // pixels. The copy in whole is separate and keeps the reference.
  view.GetScreenImage()->Fill(0);
  TViewPaintOptions options;
  const NRECT visible = view.GetVisibleCanvasRect();
  // The steps start at the visible rectangle's corner and the last pieces may reach past its far
  // edges: a width of 150 takes pieces at 0, 64 and 128.
  for (std::int32_t y = visible.y; y < visible.y + visible.h; y += 64) {
    for (std::int32_t x = visible.x; x < visible.x + visible.w; x += 64)
      view.Render(&window, x, y, 64, 64, options);
  }
  EXPECT_TRUE(SamePixels(whole, *view.GetScreenImage()));
}

TEST_F(ViewPaint, CacheServesARepeatedPaintAndForgetsAnEditedTile) {
  for (bool multiThread : {false, true}) {
    SCOPED_TRACE(multiThread);
    system.SetMultiThread(multiThread);
    view.InvalidateAll();
    view.Paint(&window);
    const CImage32 first = *view.GetScreenImage();
    // The first paint filled the cache and nothing has changed since, so each lookup of this one
    // must hit.
    view.Paint(&window);
    EXPECT_EQ(view.GetScrollCache()->GetHitPercent(), 100);
    EXPECT_TRUE(SamePixels(first, *view.GetScreenImage()));
    const std::u16string line = view.GetScrollCache()->GetUsageLine();
    EXPECT_EQ(line.substr(0, 12), u"SC: 100 % , ");
    EXPECT_TRUE(line.ends_with(u"/" + IntToWide(view.GetScrollCache()->GetCapacity()) + u" [units]"));

    CMangaLayer* paint = engine.AddLayer32(nullptr, false);
    ASSERT_NE(paint, nullptr);
    paint->GetTile32().FillRect(240, 330, 20, 20, 0xFF00FF00u);
    paint->RefreshAll();
    // The view is told only of the 20 x 20 block that changed. Without this call the next paint
    // would be served the old tiles and the green would not show.
    view.InvalidateRect(240, 330, 20, 20);
    view.Paint(&window);
    EXPECT_LT(view.GetScrollCache()->GetHitPercent(), 100);
    double sx = 0;
    double sy = 0;
    view.CanvasToScreen(250, 340, sx, sy);
    EXPECT_EQ(view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)),
              0xFF00FF00u);
    // Takes the green layer away again, so the second pass starts from the same page. The cache
    // still holds tiles with the green in them, hence the invalidation that follows.
    engine.DeleteLayer(engine.FindLayerIndex(paint));
    view.InvalidateAll();
  }
}

TEST_F(ViewPaint, ScrolledAwayShowsGreyOnScreenAndBacking) {
  view.GetInfo()->SetScroll(100000, 0);
  // The rulers would break the check for one uniform colour, so they are off for the first half.
  system.SetRulerShow(false);
  view.Paint(&window);
  EXPECT_TRUE(view.GetScreenImage()->IsUniformColor(CMangaView::kBackgroundGrey));
  EXPECT_TRUE(view.GetBackingImage()->IsUniformColor(CMangaView::kBackgroundGrey));
  // With the rulers on they stay along the edges of the grey.
  system.SetRulerShow(true);
  view.Paint(&window);
  const CImage32& screen = *view.GetScreenImage();
  // Down the middle column, row 5 is the top ruler's white and row 19 its black line, while the
  // centre of the window is still grey. The backing image must carry the ruler as well.
  EXPECT_EQ(screen.GetPixel(screen.GetWidth() / 2, 5), 0xFFFFFFFFu);
  EXPECT_EQ(screen.GetPixel(screen.GetWidth() / 2, 19), 0xFF000000u);
  EXPECT_EQ(screen.GetPixel(screen.GetWidth() / 2, screen.GetHeight() / 2), CMangaView::kBackgroundGrey);
  EXPECT_EQ(view.GetBackingImage()->GetPixel(screen.GetWidth() / 2, 19), 0xFF000000u);
}

TEST_F(ViewPaint, ShortPanCopiesTheFastScrollImage) {
  system.SetFastScroll(true);
  // The base SetUp sized the view before fast scrolling was on, so it is sized again, to the same
  // values, with the setting in force.
  view.SetClientSize(300, 260);
  TViewPaintOptions options;
  options.interactive = true;
  view.PaintWithOptions(&window, options);
  const CImage32 before = *view.GetScreenImage();
  view.GetInfo()->AddScroll(-255, 0);
  view.GetScrollCache()->Clear();
  view.PaintWithOptions(&window, options);
  // A copy: nothing was composed, so the cache saw no lookups.
  EXPECT_TRUE(view.GetScrollCache()->GetJobs().empty() || view.GetScrollCache()->GetHitPercent() == 0);
  // A scroll of -255 moves the picture 255 pixels left, so what stood at column 275 is now at 275
  // - 255 = 20. Both columns must lie inside the 300-pixel width, which limits how far the test
  // can pan.
  EXPECT_EQ(view.GetScreenImage()->GetPixel(20, 100), before.GetPixel(275, 100));
}

}  // namespace
}  // namespace zenk
