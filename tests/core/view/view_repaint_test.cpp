// Whole repaints of the shared page at the zooms an artist works at, held to the pixels the view has
// always shown: below full size the mip level at or above the zoom is composed and then scaled, and any
// change to how that work is split, kept or fused must leave every byte of the screen as it was. At full
// size the view equals the document's export (view_compose_test); the digests here stand for the rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

class CNoWindow : public IViewWindow {
 public:
  void PresentRect(const CImage32&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) override {}
};

std::string Digest(const CImage32& image) {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < image.GetWidth(); ++x) {
      const std::uint32_t p = image.GetPixel(x, y);
      for (int b = 0; b < 4; ++b) {
        hash ^= (p >> (8 * b)) & 0xFF;
        hash *= 1099511628211ull;
      }
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

struct TRepaintCase {
  double zoom;
  double degrees;
  bool mirror;
  bool checker;
  bool cache;
  const char* digest;
};

// Level 0 at 100 %, level 1 at 50 % (no scaling left) and 33 %, level 2 at 18.6 % (the fit of this
// window) and 15.4 % (an A4 page's fit), level 3 at 12.5 %; on the checker and on the paper colour,
// turned and mirrored, and through the screen-tile cache.
constexpr TRepaintCase kCases[] = {
    {1.0, 0, false, true, false, "a39596cb0f6723cd"},   {1.0, 0, false, false, false, "ace3d246600bf8c9"},
    {0.5, 0, false, true, false, "775c25496b0fb87f"},   {0.33, 0, false, true, false, "ee6c68c3770703c9"},
    {0.33, 0, false, false, false, "b72331070c838d69"}, {0.33, 30, true, true, false, "e0d090ffab9afdab"},
    {0.33, 0, false, true, true, "ee6c68c3770703c9"},   {0.186, 0, false, true, false, "431dda432773bfae"},
    {0.154, 0, false, true, false, "9899a56f2b534383"}, {0.154, 0, false, false, false, "e4115d40efec296d"},
    {0.125, 0, false, true, false, "a2aec480a4a1d2a0"},
};

TEST(ViewRepaint, WholeRepaintsKeepTheirPixelsAtEveryZoomOnOneThreadAndOnTheBandWorkers) {
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  frelin_test::BuildSamplePage(engine, 0.25);
  system.SetFastScroll(true);
  CMangaView view;
  view.SetEngine(&engine);
  view.SetClientSize(640, 400);
  CNoWindow window;
  for (const TRepaintCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << ", turned " << c.degrees << ", mirrored "
                                      << c.mirror << ", checker " << c.checker << ", cache " << c.cache);
    engine.SetCheckerBG(c.checker);
    system.SetScrollCache(c.cache);
    view.GetInfo()->SetScroll(0, 0);
    view.GetInfo()->SetZoomClamped(c.zoom);
    view.GetInfo()->SetRotation(c.degrees * std::numbers::pi / 180);
    if (c.mirror != view.GetInfo()->IsMirroredX()) view.GetInfo()->FlipX();
    for (const bool threads : {false, true}) {
      SCOPED_TRACE(threads ? "band workers" : "one thread");
      system.SetMultiThread(threads);
      view.InvalidateAll();
      view.Paint(&window);
      EXPECT_EQ(Digest(*view.GetScreenImage()), c.digest);
      EXPECT_EQ(Digest(*view.GetBackingImage()), c.digest);
    }
  }
}

}  // namespace
}  // namespace zenk
