#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

std::uint64_t Digest(const CImage32& image) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < image.GetWidth(); ++x) {
      h = (h ^ image.GetPixel(x, y)) * 1099511628211ull;
    }
  }
  return h;
}

// Every level of every chain of the document made whole: the view then reads levels that nobody made
// part by part.
void MakeEveryLevelWhole(CMangaEngine& engine) {
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    for (std::int32_t k = 1; k <= 7; ++k) {
      layer.GetMipmap32().GetLevel(k);
      layer.GetMipmap8().GetLevel(k);
      layer.GetMipmap().GetLevel(k);
      layer.GetEffectMipmap().GetLevel(k);
    }
  }
}

struct TLevelsStep {
  double zoom;
  double scrollX;
  double scrollY;
};

// Zooms of every mip level the view draws (0 to 6), each at places that show different parts of a
// level: its corner, its middle, past its edge.
constexpr TLevelsStep kSteps[] = {
    {0.33, 0, 0},     {0.33, 500, 700},  {0.2, 0, 0},     {0.33, -300, 1400}, {0.45, 200, 200},
    {0.1, 0, 0},      {0.1, 300, -200},  {0.05, 0, 0},    {0.03, 0, 0},       {0.015, 0, 0},
    {0.5, 900, 1800}, {0.26, 1200, 300}, {1.0, 400, 400}, {0.7, 0, 0},        {0.33, 1500, 2400},
};

// The edits between the rounds: a dab on the colour layer that the view showed, a band across the grey
// layer, a whole-layer change of the line art, each refreshed as the brush and the commands refresh.
void EditPage(CMangaEngine& engine, int round) {
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    const std::int32_t d = 37 * round;
    if (layer.GetKind() == LayerKind::Bit32) {
      layer.GetTile32().FillRect(300 + d, 400 + d, 40, 30, 0xC0306090u + static_cast<std::uint32_t>(round));
      layer.RefreshRect(300 + d, 400 + d, 40, 30);
    } else if (layer.GetKind() == LayerKind::Bit8) {
      layer.GetTile8().FillRect(0, 900 + d, layer.GetWidth(), 50, static_cast<std::uint8_t>(90 + round));
      layer.RefreshRectFast(0, 900 + d, layer.GetWidth(), 50);
    } else if (layer.GetKind() == LayerKind::Bit1) {
      layer.GetTile1().FillRect(700 + d, 100, 300, 1200, 1);
      layer.RefreshAll();
    }
  }
}

// One view over the page painted at every step, the pixels of the screen after each.
std::vector<std::uint64_t> PaintSteps(bool wholeLevels, bool multiThread, bool cache) {
  CMangaSystem system;
  system.SetMultiThread(multiThread);
  system.SetScrollCache(cache);
  CMangaEngine engine(nullptr, &system);
  frelin_test::BuildSamplePage(engine, 0.3);
  CMangaView view;
  CNoWindow window;
  view.SetEngine(&engine);
  view.SetClientSize(400, 300);
  std::vector<std::uint64_t> digests;
  for (int round = 0; round < 3; ++round) {
    for (const TLevelsStep& step : kSteps) {
      if (wholeLevels) MakeEveryLevelWhole(engine);
      view.GetInfo()->SetZoomClamped(step.zoom);
      view.GetInfo()->SetScroll(step.scrollX, step.scrollY);
      view.InvalidateAll();
      view.Paint(&window);
      digests.push_back(Digest(*view.GetScreenImage()));
    }
    EditPage(engine, round);
  }
  return digests;
}

// The screens of the sequence as the program showed them while it made every level whole at once,
// before it made levels part by part.
// NOLINTNEXTLINE(cert-err58-cpp)
const std::vector<std::uint64_t> kRecorded = {
    0x11c581a3adcf922eull, 0x0d47b2fbca00306cull, 0x3f9936a10f1bc7feull, 0xec97b1080d4cf015ull,
    0xb9eef65e158ed4b9ull, 0x516d7d3803fbae45ull, 0x8b8487ecca5a5722ull, 0x70615529e64f0596ull,
    0x8aa3d76f6d72a018ull, 0x0df534c908441acbull, 0x4442d57affe403bbull, 0x88564605c593c2f1ull,
    0x2def620bf37b392full, 0x202ea20cc5fd59a5ull, 0x1138a94d8cb00f34ull, 0xf6cfd0652df63067ull,
    0x0d47b2fbca00306cull, 0x62d0da004c1acce9ull, 0xec97b1080d4cf015ull, 0x9bda06a27a261d21ull,
    0xf02d36a1d2ab004dull, 0x8b8487ecca5a5722ull, 0x6b6fe90db0d01dabull, 0x29e3d0bb97792b13ull,
    0x9ab99434915067baull, 0x4442d57affe403bbull, 0x88564605c593c2f1ull, 0xb94690c88812e6a6ull,
    0xe0cb9d57103289b6ull, 0x1138a94d8cb00f34ull, 0x8ce1b5c7806d8da3ull, 0x0d47b2fbca00306cull,
    0xa27579e572b7193bull, 0xec97b1080d4cf015ull, 0xbe1163d2c68e9b54ull, 0xb186662bd6ed3826ull,
    0x8b8487ecca5a5722ull, 0xb002da81269ea6bdull, 0x55e48ff107796515ull, 0xb2c5f177e29b97feull,
    0x4442d57affe403bbull, 0x88564605c593c2f1ull, 0x058a5ad33965e50eull, 0xa6d129f8b425ba7eull,
    0x1138a94d8cb00f34ull,
};

TEST(ViewLevels, EveryZoomAndPlaceShowsThePixelsOfWholeLevels) {
  const std::vector<std::uint64_t> whole = PaintSteps(true, false, false);
  if (std::getenv("FRELIN_PRINT_LEVEL_DIGESTS") != nullptr) {
    for (const std::uint64_t d : whole) std::printf("0x%016llxull,\n", static_cast<unsigned long long>(d));
  }
  ASSERT_EQ(whole.size(), std::size(kSteps) * 3);
  // The places differ, so the screens do.
  EXPECT_NE(whole[0], whole[1]);
  EXPECT_NE(whole[5], whole[6]);
  if (!kRecorded.empty()) {
    EXPECT_EQ(whole, kRecorded);
  }
  for (bool multiThread : {false, true}) {
    for (bool cache : {false, true}) {
      SCOPED_TRACE(std::string(multiThread ? "on the workers" : "on one thread") +
                   (cache ? ", through the scroll cache" : ""));
      const std::vector<std::uint64_t> parts = PaintSteps(false, multiThread, cache);
      ASSERT_EQ(parts.size(), whole.size());
      for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i], whole[i])
            << "step " << i % std::size(kSteps) << " of round " << i / std::size(kSteps);
    }
  }
}

// What the view made is counted where memory is told (the read-outs and the undo budget), and only
// what it made.
TEST(ViewLevels, ALevelMadeForAViewIsCountedAsItIsHeld) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  frelin_test::BuildSamplePage(engine, 0.3);
  CMangaLayer* colour = nullptr;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount() && colour == nullptr; ++i) {
    if (engine.GetLayerAt(i)->GetKind() == LayerKind::Bit32) colour = engine.GetLayerAt(i);
  }
  ASSERT_NE(colour, nullptr);
  colour->RefreshAll();
  const std::int64_t before = colour->GetMemorySize();
  const std::int64_t levelsBefore = colour->GetMipmap32().GetLevelBytes();
  CMangaView view;
  CNoWindow window;
  view.SetEngine(&engine);
  view.SetClientSize(400, 300);
  view.GetInfo()->SetZoomClamped(0.33);
  view.InvalidateAll();
  view.Paint(&window);
  const std::int64_t shown = colour->GetMipmap32().GetLevelBytes() - levelsBefore;
  // A part of the first level, not all of it.
  EXPECT_GT(shown, 0);
  // Beside the level the layer holds the view's small group buffers.
  const std::int64_t buffers = colour->GetMemorySize() - before - shown;
  EXPECT_GE(buffers, 0);
  EXPECT_LT(buffers, 4096);
  colour->GetMipmap32().GetLevel(1);
  const std::int64_t whole = colour->GetMipmap32().GetLevelBytes() - levelsBefore;
  EXPECT_LT(shown, whole / 2);
  EXPECT_EQ(colour->GetMemorySize() - before - buffers, whole);
}

}  // namespace
}  // namespace zenk
