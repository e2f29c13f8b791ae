/*
 * Checks the view's software cursor: the diameters for which it is shown, the ring that
 * DrawCircleOutline plots, and where the finished cursor image lands. The last test paints before
 * it draws, because the cursor goes on the backing image while the screen image has to stay free
 * of it.
 */
#include <gtest/gtest.h>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/cursor_circle.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

TEST(SoftwareCursor, ShownForDiametersTwoTo511) {
  CMangaView view;
  for (auto [diameter, shown] :
       {std::pair{1, false}, std::pair{2, true}, std::pair{511, true}, std::pair{512, false}}) {
    SCOPED_TRACE(diameter);
    view.SetCursorSize(diameter);
    EXPECT_EQ(view.IsCursorShown(), shown);
    EXPECT_EQ(view.GetCursorImage().GetWidth(), shown ? diameter + 2 : 1);
  }
}

TEST(SoftwareCursor, OutlineNeverBlendsAPixelTwice) {
  for (std::int32_t radius : {5, 12, 40, 200}) {
    SCOPED_TRACE(radius);
    // The ring spans 1 to 2 * radius + 1 on both axes, which leaves a blank border round it.
    CImage32 image(2 * radius + 4, 2 * radius + 4);
    image.Fill(0);
    // Half-opaque ink betrays a pixel plotted twice: 128 blended over 128 would give an alpha of
    // about 192.
    DrawCircleOutline(image, radius + 1, radius + 1, radius, 0xFF000000u, 128);
    std::int32_t plotted = 0;
    for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
      for (std::int32_t x = 0; x < image.GetWidth(); ++x) {
        const std::uint32_t a = image.GetPixel(x, y) >> 24;
        if (a == 0) continue;
        ++plotted;
        EXPECT_EQ(a, 128u) << x << ", " << y;
      }
    }
    // A closed ring of about 2 pi r pixels.
    EXPECT_GT(plotted, 5 * radius);
    EXPECT_LT(plotted, 9 * radius);
  }
}

TEST(SoftwareCursor, DrawsOnTheBackingImageAtThePointer) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(200, 200, LayerKind::Bit32);
  CMangaView view;
  view.SetEngine(&engine);
  view.SetClientSize(200, 200);
  view.Paint(nullptr);
  view.SetCursorSize(20);
  view.GetViewEvent()->SetPointerPos(100, 100);
  view.DrawSoftwareCursor(nullptr, false, false, 0, 0);
  // The 22-pixel cursor image lies at (89, 89); its black ring's left end is its column 0, row 10.
  EXPECT_EQ(view.GetBackingImage()->GetPixel(89, 99), 0xFF000000u);
  EXPECT_NE(view.GetScreenImage()->GetPixel(89, 99), 0xFF000000u);
  view.SetPointerInside(false);
  // The old ring has to go first; with the pointer outside, the next call adds no new one.
  view.RefreshBacking();
  view.DrawSoftwareCursor(nullptr, false, false, 0, 0);
  EXPECT_NE(view.GetBackingImage()->GetPixel(89, 99), 0xFF000000u);
}

}  // namespace
}  // namespace zenk
