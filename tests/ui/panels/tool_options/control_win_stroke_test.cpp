// The options as the tools see them: what the window sets changes what a drag through the document's
// input draws.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "ui/panels/tool_options/control_win_fixture.h"

namespace zenk::test {
namespace {

// Draws on a test document through its input object and checks the alpha left on the active layer,
// so an option counts once it changes the pixels. A test selects a tool, drags, reads single
// pixels or the ink count, clears the layer, changes an option in the window and repeats the same
// drag. The mouse results go back to the host so that the windows follow. Time comes from a
// counter that moves 10 on at each reading, and the constructor body can hand it over because the
// counter is initialised by then.
class ControlWindowStrokes : public ControlWindowTest {
 public:
  ControlWindowStrokes() {
    Renew(true, [this] { return now += 10; });
  }
  CMangaBenchDoc& Doc() { return *host->document; }
  CMangaLayer& Layer() { return *Doc().GetEngine()->GetActiveLayer(); }
  std::uint32_t AlphaAt(int x, int y) { return Layer().GetTile32().GetPixel(x, y) >> 24; }
  // Counts only x 0 to 399 and y 200 to 499, so a drag has to stay inside that area.
  std::int64_t InkedPixels() {
    std::int64_t count = 0;
    for (int y = 200; y < 500; ++y) {
      for (int x = 0; x < 400; ++x) count += AlphaAt(x, y) != 0 ? 1 : 0;
    }
    return count;
  }
  /// A drag along the canvas points, moving 2 pixels an event as a hand does, passed on as the
  /// document window does.
  void Drag(std::initializer_list<std::pair<double, double>> corners) {
    CMangaEvent& input = *Doc().GetEvent();
    IViewWindow* window = &Doc().GetWindow();
    double cx = 0;
    double cy = 0;
    const auto [x0, y0] = *corners.begin();
    Doc().CanvasToClient(x0, y0, cx, cy);
    host->UpdateWindows(input.MouseDown(window, 1, cx, cy, 1.0));
    double px = x0;
    double py = y0;
    for (const auto& [x, y] : corners) {
      // The first corner is the press point itself, so its distance is 0 and the minimum of 1
      // gives one move on the spot.
      const int steps = std::max(1, static_cast<int>(std::hypot(x - px, y - py) / 2.0));
      for (int i = 1; i <= steps; ++i) {
        Doc().CanvasToClient(px + (x - px) * i / steps, py + (y - py) * i / steps, cx, cy);
        host->UpdateWindows(input.MouseMove(window, 1, cx, cy, 1.0));
      }
      px = x;
      py = y;
    }
    host->UpdateWindows(input.MouseUp(window, 1, cx, cy, 1.0));
  }
  void Clear() { Layer().GetTile32().FreeTiles(); }

  std::uint32_t now = 5000;
};

TEST_F(ControlWindowStrokes, TheOpacityBarSetsTheOpacityOfTheFilledShape) {
  Select(&TMangaToolState::SelectFillRect);
  Drag({{50.5, 250.5}, {120.5, 320.5}});
  EXPECT_EQ(AlphaAt(80, 280), 255u);
  Clear();
  Type(Find<QLineEdit>("EditFillAlpha"), "50");
  Drag({{50.5, 250.5}, {120.5, 320.5}});
  EXPECT_EQ(AlphaAt(80, 280), 128u) << "50 % of 255";
  EXPECT_EQ(AlphaAt(140, 340), 0u);
}

TEST_F(ControlWindowStrokes, TheStrokeShapeTurnsADragIntoAStraightLine) {
  Select(&TMangaToolState::SelectBrush);
  Control().GetBrush().SetSize(6.0);
  Drag({{50.5, 350.5}, {100.5, 250.5}, {150.5, 350.5}});
  EXPECT_GT(AlphaAt(100, 252), 0u) << "freehand passes the middle point";
  // This point lies between the two legs of the freehand stroke, on the straight line from press
  // to release.
  EXPECT_EQ(AlphaAt(100, 350), 0u);
  Clear();
  Choose("ComboBoxBrushType", 1);
  Drag({{50.5, 350.5}, {100.5, 250.5}, {150.5, 350.5}});
  EXPECT_EQ(AlphaAt(100, 252), 0u);
  EXPECT_GT(AlphaAt(100, 350), 0u) << "the line goes from press to release";
}

TEST_F(ControlWindowStrokes, TheDotSizeWidensTheDotBrushsLine) {
  Select(&TMangaToolState::SelectDot);
  form->SyncToolState();
  Drag({{40.5, 300.5}, {200.5, 300.5}});
  const std::int64_t thin = InkedPixels();
  ASSERT_GT(thin, 100);
  Clear();
  Type(Find<QLineEdit>("EditDot"), "3");
  form->SyncToolState();
  Drag({{40.5, 300.5}, {200.5, 300.5}});
  EXPECT_GE(InkedPixels(), 2 * thin);
}

}  // namespace
}  // namespace zenk::test
