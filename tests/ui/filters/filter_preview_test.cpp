// The canvas while a filter dialog is open: what the view shows is what OK then writes, at every zoom,
// also under a selection on a moved layer, where the preview reads the selection at the display level.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/edit/edit_context.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/pixel/image32.h"
#include "core/view/manga_view.h"
#include "core/view/view_filter.h"
#include "platform/image_panel.h"
#include "ui/filters/filter_concent_win.h"
#include "ui/filters/filter_gauss_win.h"
#include "ui/filters/filter_mosaic_win.h"
#include "ui/filters/filter_motion_win.h"
#include "ui/filters/filter_poster_win.h"
#include "ui/filters/filter_ryusen_win.h"
#include "ui/filters/filter_uni_win.h"

namespace zenk {
namespace {

// A painted drawing set up as in the program: an engine with one layer, a view onto it, and the
// undo, control and event objects that a filter dialog's Run is given. Each test takes a copy of
// the view's pixels with Shown before the dialog opens, another from a timer while Run is still
// inside the dialog, and, where OK is pressed, a third after Run returns. It then compares the
// copies pixel by pixel.
struct TCanvas {
  TCanvas(LayerKind kind, double zoom, bool offsetAndSelection) {
    engine.NewCanvas(320, 240, kind);
    engine.SetCheckerBG(false);
    CMangaLayer& layer = *engine.GetActiveLayer();
    // Blocks of 16 pixels in steps of tone, whole at every level the zooms below reach.
    for (std::int32_t by = 0; by < 15; ++by) {
      for (std::int32_t bx = 0; bx < 20; ++bx) {
        // The two steps differ, so neighbouring blocks differ both across and down: block (1, 0)
        // is 13, block (0, 1) is 7. The last block, (19, 14), gives 247 + 98 = 345 and wraps to
        // 89, which keeps the tone within a byte.
        const auto tone = static_cast<std::uint32_t>((bx * 13 + by * 7) % 256);
        if (kind == LayerKind::Bit32) {
          layer.GetTile32().FillRect(bx * 16, by * 16, 16, 16,
                                     0xFF000000u | tone << 16 | (255 - tone) << 8 | tone / 2);
        } else {
          layer.GetTile8().FillRect(bx * 16, by * 16, 16, 16, static_cast<std::uint8_t>(tone));
        }
      }
    }
    if (offsetAndSelection) {
      // The offset and the selection are multiples of 16, so their edges fall on whole pixels at
      // the smallest zoom used: at 0.25 the offset 32, 16 becomes 8, 4 and the selection 64, 48,
      // 128, 96 becomes 16, 12, 32, 24.
      layer.SetOffset(32, 16);
      CMangaSelect& select = *engine.GetActiveSelect();
      select.GetMask().FillRect(64, 48, 128, 96, 255);
      select.RefreshAll();
    }
    layer.RefreshAll();
    view.SetEngine(&engine);
    view.GetInfo()->SetZoomClamped(zoom);
    // At zoom 3 the 200 x 150 view shows about 67 x 50 canvas pixels around the centre, at 1 a
    // part of the page, and at 0.5 and 0.25 the whole page (160 x 120 and 80 x 60) with a margin
    // around it. The zoom and the size are set before the view is centred.
    view.SetClientSize(200, 150);
    view.ScrollToCenterOn(160, 120);
  }
  // Repaints the whole view and returns its pixels row by row. The result is a copy, so a picture
  // taken earlier stays as it was when the view is painted again; the tests rely on this when they
  // compare before, preview and applied.
  std::vector<std::uint32_t> Shown() {
    view.InvalidateAll();
    view.Paint(nullptr);
    const CImage32& screen = *view.GetScreenImage();
    return {screen.GetPixels(), screen.GetPixels() + screen.GetWidth() * screen.GetHeight()};
  }
  // The order of the members matters: the engine takes the address of the system, and the event
  // those of the view, undo and control, so these are declared first. Destruction runs backwards,
  // so the view goes before the engine it was given.
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
  CMangaUndo undo;
  CMangaControl control;
  CEditContext event{&view, &undo, &control};
};

TEST(FilterPreview, TheCanvasShowsWhatOkWritesAtEveryZoom) {
  const LayerKind kinds[] = {LayerKind::Bit32, LayerKind::Bit8};
  const double zooms[] = {3.0, 1.0, 0.5, 0.25};
  for (const LayerKind kind : kinds) {
    for (const double zoom : zooms) {
      for (const bool offsetAndSelection : {false, true}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " zoom " << zoom << " moved "
                                        << offsetAndSelection);
        TCanvas canvas(kind, zoom, offsetAndSelection);
        const auto before = canvas.Shown();
        TFormFilterPoster form(nullptr);
        std::vector<std::uint32_t> preview;
        // Run does not return until the dialog closes, so the work on the open dialog is queued
        // beforehand and runs from the dialog's own event loop. The locals captured by reference
        // are still alive then, because Run has not yet returned.
        QTimer::singleShot(0, &form, [&] {
          form.EditStep->setValue(3);
          // Nothing waits between the new value and the picture: the preview has to be in place
          // once setValue returns, or it would equal the picture taken before and the EXPECT_NE
          // below would fail.
          preview = canvas.Shown();
          form.CloseWith(ModalResult::Ok);
        });
        ASSERT_TRUE(form.Run({&canvas.event, &canvas.view, nullptr}));
        const auto applied = canvas.Shown();
        ASSERT_EQ(preview.size(), applied.size());
        // Without this, a filter that changed nothing in both the preview and the result would
        // pass the comparison below.
        EXPECT_NE(preview, before);
        std::int32_t differing = 0;
        for (std::size_t i = 0; i < applied.size(); ++i) differing += preview[i] != applied[i];
        EXPECT_EQ(differing, 0);
      }
    }
  }
}

// The filters that reach over neighbouring pixels run on the display level with their sizes scaled to it:
// a shrunk view shows the applied result but for the rounding of the reduced levels.
TEST(FilterPreview, BlursAndMosaicShowWhatOkWritesAtReducedZooms) {
  // One filter under test. The set function gets the base class and casts it down without a check,
  // so it may only be given a dialog that the make function of the same entry built.
  struct TFamily {
    const char* name;
    std::function<std::unique_ptr<CFilterDialog>()> make;
    std::function<void(CFilterDialog&)> set;
  };
  const TFamily families[] = {
      {"gauss", [] { return std::make_unique<TFormFilterGauss>(nullptr); },
       [](CFilterDialog& d) { static_cast<TFormFilterGauss&>(d).TrackBarValue->setValue(80); }},
      {"motion", [] { return std::make_unique<TFormFilterMotion>(nullptr); },
       [](CFilterDialog& d) {
         // Its canvas preview is off until the user asks for it.
         auto& motion = static_cast<TFormFilterMotion&>(d);
         motion.CheckBoxPreview->setChecked(true);
         motion.TrackBarStrength->setValue(24);
       }},
      {"mosaic", [] { return std::make_unique<TFormFilterMosaic>(nullptr); },
       [](CFilterDialog& d) { static_cast<TFormFilterMosaic&>(d).EditX->setValue(24); }},
  };
  for (const TFamily& family : families) {
    for (const LayerKind kind : {LayerKind::Bit32, LayerKind::Bit8}) {
      for (const double zoom : {1.0, 0.5, 0.25}) {
        SCOPED_TRACE(testing::Message()
                     << family.name << " kind " << static_cast<int>(kind) << " zoom " << zoom);
        TCanvas canvas(kind, zoom, false);
        const auto before = canvas.Shown();
        std::unique_ptr<CFilterDialog> form = family.make();
        std::vector<std::uint32_t> preview;
        // The callback runs inside the dialog's event loop, and qWait keeps handling events while
        // it waits, so a preview started by a timer can still arrive. A plain sleep would block
        // it.
        QTimer::singleShot(0, form.get(), [&] {
          family.set(*form);
          // The preview follows once the setting has rested.
          QTest::qWait(800);
          preview = canvas.Shown();
          form->CloseWith(ModalResult::Ok);
        });
        ASSERT_TRUE(form->Run({&canvas.event, &canvas.view, nullptr}));
        const auto applied = canvas.Shown();
        ASSERT_EQ(preview.size(), applied.size());
        std::int64_t sum = 0;
        std::int32_t changed = 0;
        for (std::size_t i = 0; i < applied.size(); ++i) {
          changed += before[i] != applied[i];
          // Compares the three low bytes and leaves out the top one. The bytes become int before
          // the subtraction, since an unsigned difference such as 3 - 5 would wrap to a huge
          // number.
          for (int shift = 0; shift < 24; shift += 8) {
            sum += std::abs(static_cast<int>((preview[i] >> shift) & 0xFF) -
                            static_cast<int>((applied[i] >> shift) & 0xFF));
          }
        }
        // The view has 200 x 150 = 30000 pixels, so more than 3000 must change. At zoom 0.25 the
        // page fills just 80 x 60 = 4800 of them, which means well over half of the page there.
        EXPECT_GT(changed, static_cast<std::int32_t>(applied.size() / 10)) << "the filter shows";
        // The average runs over the channels of the whole view, margin included: 3 x 30000 = 90000
        // values, so the differences may add up to just under 180000.
        const double mean = static_cast<double>(sum) / (3.0 * applied.size());
        EXPECT_LT(mean, 2.0);
      }
    }
  }
}

// The line filters draw only inside the selection when applied; their preview keeps to it as well.
template <class Form>
void ExpectLinesPreviewedOnlyInTheSelection() {
  // An ASSERT that fails in here leaves this function but not the test that called it, so the next
  // filter is still tried.
  for (const LayerKind kind : {LayerKind::Bit32, LayerKind::Bit8}) {
    for (const double zoom : {1.0, 0.5}) {
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " zoom " << zoom);
      TCanvas canvas(kind, zoom, true);
      const auto before = canvas.Shown();
      Form form(nullptr);
      std::vector<std::uint32_t> preview;
      QTimer::singleShot(0, &form, [&] {
        form.TrackBarDensity->setValue(100);
        preview = canvas.Shown();
        form.CloseWith(ModalResult::Ok);
      });
      ASSERT_TRUE(form.Run({&canvas.event, &canvas.view, nullptr}));
      const auto applied = canvas.Shown();
      ASSERT_EQ(preview.size(), before.size());
      // The selection is (64, 48, 128, 96) of the canvas; two pixels of margin for the soft level.
      std::int32_t changedOutside = 0;
      std::int32_t previewedInside = 0;
      std::int32_t appliedInside = 0;
      const std::int32_t width = canvas.view.GetClientWidth();
      // The pixels are stored row by row, so i % width is the column and i / width the row. The
      // added 0.5 takes the middle of the screen pixel: at zoom 0.5 one pixel covers two canvas
      // pixels each way, and its corner would lie on the edge between two areas. At zoom 1 the
      // view starts near canvas point (60, 45), so the first pixel maps to about (60.5, 45.5).
      for (std::size_t i = 0; i < before.size(); ++i) {
        double x = 0;
        double y = 0;
        canvas.view.ScreenToCanvas(static_cast<double>(i % width) + 0.5, static_cast<double>(i / width) + 0.5,
                                   x, y);
        const bool inside = x >= 64 && x < 192 && y >= 48 && y < 144;
        // Not the opposite of inside: a point such as x = 63 lies in the margin and counts for
        // neither.
        const bool outside = x < 62 || x >= 194 || y < 46 || y >= 146;
        if (outside) changedOutside += (preview[i] != before[i]) + (applied[i] != before[i]);
        if (inside) previewedInside += preview[i] != before[i];
        if (inside) appliedInside += applied[i] != before[i];
      }
      EXPECT_EQ(changedOutside, 0);
      // The selection covers 128 x 96 = 12288 screen pixels at zoom 1 and 64 x 48 = 3072 at 0.5,
      // so 100 is a low bar that asks for visible lines without fixing how many there are.
      EXPECT_GT(previewedInside, 100);
      EXPECT_GT(appliedInside, 100);
    }
  }
}

TEST(FilterPreview, LineFiltersPreviewOnlyInsideTheSelection) {
  ExpectLinesPreviewedOnlyInTheSelection<TFormFilterConcent>();
  ExpectLinesPreviewedOnlyInTheSelection<TFormFilterRyusen>();
  ExpectLinesPreviewedOnlyInTheSelection<TFormFilterUni>();
}

// A small selection whose bounds miss whole tiles of the layer, with the centre dragged to the page's
// corner so that lines cross those tiles too: the canvas shows them only inside the selection.
TEST(FilterPreview, LinesCrossingUnselectedTilesStayOffTheCanvas) {
  TCanvas canvas(LayerKind::Bit8, 1.0, false);
  // The layer is not moved here and the selection is the test's own, reaching to (240, 180). At
  // zoom 1 the view shows roughly x 60 to 260 and y 45 to 195, so the selection and a border
  // around it are on screen.
  canvas.engine.GetActiveSelect()->GetMask().FillRect(200, 150, 40, 30, 255);
  canvas.engine.GetActiveSelect()->RefreshAll();
  const auto before = canvas.Shown();
  TFormFilterConcent form(nullptr);
  std::vector<std::uint32_t> preview;
  QTimer::singleShot(0, &form, [&] {
    form.TrackBarDensity->setValue(100);
    // The thumbnail's top-left corner is the page's origin.
    QTest::mousePress(form.PaintBox, Qt::LeftButton, {}, QPoint(20, 20));
    // The move and the release name the same point, so letting go does not shift the centre again.
    QTest::mouseMove(form.PaintBox, QPoint(0, 71));
    QTest::mouseRelease(form.PaintBox, Qt::LeftButton, {}, QPoint(0, 71));
    // Asks for the preview directly after the drag, so that the picture taken next shows the lines
    // from the new centre.
    form.UpdatePreview(false);
    preview = canvas.Shown();
    // Closed with Cancel, as this test compares just the preview with the picture before; the
    // result of Run is not looked at.
    form.CloseWith(ModalResult::Cancel);
  });
  form.Run({&canvas.event, &canvas.view, nullptr});
  // Proves that the drag moved the centre to the left edge. Had the mouse events missed, the lines
  // could start elsewhere and the counts below would say nothing about the distant tiles.
  EXPECT_LT(form.CentreX(), 1.0);
  std::int32_t changedOutside = 0;
  std::int32_t changedInside = 0;
  const std::int32_t width = canvas.view.GetClientWidth();
  for (std::size_t i = 0; i < before.size(); ++i) {
    double x = 0;
    double y = 0;
    canvas.view.ScreenToCanvas(static_cast<double>(i % width) + 0.5, static_cast<double>(i / width) + 0.5, x,
                               y);
    const bool inside = x >= 200 && x < 240 && y >= 150 && y < 180;
    const bool outside = x < 198 || x >= 242 || y < 148 || y >= 182;
    if (outside) changedOutside += preview[i] != before[i];
    if (inside) changedInside += preview[i] != before[i];
  }
  EXPECT_EQ(changedOutside, 0);
  // The selection holds 40 x 30 = 1200 pixels at this zoom. Some of them must change, or a preview
  // that drew nothing would pass the check above.
  EXPECT_GT(changedInside, 50);
}

}  // namespace
}  // namespace zenk
