#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/brush_info.h"
#include "core/engine/tool/tool_state.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/host/host.h"
#include "core/lang/ui_language.h"
#include "support/bench_doc.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

using frelin_test::DocumentDigest;

struct TSample {
  double x;
  double y;
  double pressure;
};

// Samples 4 canvas pixels apart along a gentle curve, at positions that are not whole pixels, with the
// pressure rising and falling as a hand does.
std::vector<TSample> CurveSamples(std::int32_t count, double x0, double y0) {
  std::vector<TSample> samples;
  for (std::int32_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / (count - 1);
    samples.push_back(
        {x0 + 0.37 + i * 4.0, y0 + 0.61 + 20.0 * std::sin(t * 3.0), 0.15 + 0.85 * std::sin(t * 3.14159)});
  }
  return samples;
}

// A 400 x 300 canvas seen whole at 100 %, a clock that moves 10 ms a call, and a pen.
class StrokeCapture : public ::testing::Test {
 protected:
  StrokeCapture() : doc(400, 300, 400, 300, [this] { return now += 10; }) {
    SetUiLanguage(1);
    doc.GetControl()->tabletInput = true;
    doc.GetControl()->GetBrush().SetSize(12.0);
    doc.GetControl()->SetForeColor(0xFF000000u);
  }
  ~StrokeCapture() override { SetUiLanguage(0); }

  CMangaEvent& Event() { return *doc.GetEvent(); }
  IViewWindow* Window() { return &doc.GetWindow(); }
  CMangaLayer& Layer() { return *doc.GetEngine()->GetActiveLayer(); }
  std::uint32_t Alpha(double x, double y) {
    const CMangaLayer& layer = Layer();
    return layer.GetTile32().GetPixel(static_cast<std::int32_t>(x) - layer.GetOffsetX(),
                                      static_cast<std::int32_t>(y) - layer.GetOffsetY()) >>
           24;
  }
  void Client(const TSample& s, double& cx, double& cy) { doc.CanvasToClient(s.x, s.y, cx, cy); }

  // One pen sample as the document window hands it over: the tablet first, then the toolkit's mouse event.
  void Pen(const TSample& s) {
    double cx = 0;
    double cy = 0;
    Client(s, cx, cy);
    pen.pressure = s.pressure;
    bool handled = false;
    Event().FilterPenMessage(Window(), cx, cy, handled);
    EXPECT_TRUE(handled);
  }
  // The press packet comes before the toolkit's mouse press and is fed again after it.
  void PenDown(const TSample& s) {
    Pen(s);
    double cx = 0;
    double cy = 0;
    Client(s, cx, cy);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    Pen(s);
  }
  void PenMove(const TSample& s) {
    Pen(s);
    double cx = 0;
    double cy = 0;
    Client(s, cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
  }
  bool PenLift(const TSample& s) {
    double cx = 0;
    double cy = 0;
    Client(s, cx, cy);
    pen.pressure = 0.0;
    bool ended = false;
    Event().HandlePenPacket(Window(), cx, cy, ended);
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
    return ended;
  }
  void MouseStroke(const std::vector<TSample>& samples, std::int32_t button = 1) {
    double cx = 0;
    double cy = 0;
    Client(samples.front(), cx, cy);
    Event().MouseDown(Window(), button, cx, cy, 1.0);
    for (std::size_t i = 1; i < samples.size(); ++i) {
      Client(samples[i], cx, cy);
      Event().MouseMove(Window(), button, cx, cy, 1.0);
    }
    Event().MouseUp(Window(), button, cx, cy, 1.0);
  }
  const std::vector<TStrokePoint>& Points() { return doc.GetControl()->GetStroke().GetPoints(); }

  std::uint32_t now = 1000;
  CMangaBenchDoc doc;
  CBenchTablet pen;
};

TEST_F(StrokeCapture, PenStrokeKeepsEverySampleAtItsSubPixelPositionAndEndsInOneUndoStep) {
  AttachTablet(doc, &pen);
  const std::vector<TSample> samples = CurveSamples(40, 60, 120);
  const std::string before = DocumentDigest(*doc.GetEngine());
  PenDown(samples.front());
  for (std::size_t i = 1; i < samples.size(); ++i) PenMove(samples[i]);

  // Every sample is one point: none dropped by the mouse events, none doubled by the pen's press packet.
  ASSERT_EQ(Points().size(), samples.size());
  // Positions go to the client and back, so they match to rounding, far below a pixel.
  EXPECT_NEAR(Points().front().x, samples.front().x, 1e-9);
  EXPECT_NEAR(Points().front().y, samples.front().y, 1e-9);
  EXPECT_EQ(Points().front().pressure, 0.0) << "the first point of a pen stroke carries no pressure";
  EXPECT_NEAR(Points().back().x, samples.back().x, 1e-9);
  EXPECT_NEAR(Points().back().y, samples.back().y, 1e-9);
  EXPECT_EQ(Points().back().pressure, samples.back().pressure);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);

  EXPECT_TRUE(PenLift(samples.back()));
  EXPECT_FALSE(Event().GetBrushEvent()->IsStroking());
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_EQ(doc.GetUndo()->GetUndoTop()->caption, "Brush");
  EXPECT_TRUE(doc.GetEngine()->IsModified());

  // A second zero packet ends nothing more; a hover packet adds nothing.
  bool ended = true;
  double cx = 0;
  double cy = 0;
  Client(samples.back(), cx, cy);
  pen.pressure = 0.0;
  Event().HandlePenPacket(Window(), cx, cy, ended);
  EXPECT_FALSE(ended);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_TRUE(Points().empty());

  // Ink lies on the path and nowhere far from it; the pressure thickens the middle.
  for (const TSample& s : samples) EXPECT_GT(Alpha(s.x, s.y), 0u) << s.x << ", " << s.y;
  EXPECT_EQ(Alpha(samples[20].x, samples[20].y - 30), 0u);
  EXPECT_EQ(Alpha(10, 10), 0u);

  if (const char* folder = std::getenv("FRELIN_RENDER_DIR")) {
    WritePngRgba32(Utf8ToWide(std::string(folder) + "/pen_stroke.png"), Layer().GetTile32(), {});
  }

  std::int32_t kind = 0;
  doc.GetUndo()->ApplyEntry(0, *doc.GetEngine(), nullptr, &kind);
  EXPECT_EQ(DocumentDigest(*doc.GetEngine()), before);
}

TEST_F(StrokeCapture, AScriptBrushsLastCallDrawsIntoTheSameUndoStep) {
  test::TempDir dir;
  const std::string path = dir.File("far.bs");
  std::ofstream(path, std::ios::binary)
      << "function main(x, y, p) end\n"
         "function last(x, y, p) bs_rect(300, 40, 10, 10, 0, 0, 0, 255) end\n";
  CBrushInfo& info = doc.GetControl()->GetBrush();
  info.SetTypeProgram();
  info.scriptFile = Utf8ToWide(path);
  const std::string before = DocumentDigest(*doc.GetEngine());
  MouseStroke(CurveSamples(12, 40, 200));
  EXPECT_EQ(Alpha(305, 45), 255u);
  EXPECT_EQ(Alpha(200, 45), 0u);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  std::int32_t kind = 0;
  doc.GetUndo()->ApplyEntry(0, *doc.GetEngine(), nullptr, &kind);
  EXPECT_EQ(DocumentDigest(*doc.GetEngine()), before);
}

TEST_F(StrokeCapture, CtrlClickPlacesAScriptBrushsBasePointWhichItsStrokeReads) {
  test::TempDir dir;
  const std::string path = dir.File("base.bs");
  std::ofstream(path, std::ios::binary) << "use_base = true\n"
                                           "function main(x, y, p) end\n"
                                           "function last(x, y, p)\n"
                                           "  local bx, by = bs_base()\n"
                                           "  bs_rect(bx, by, 6, 6, 0, 0, 0, 255)\n"
                                           "end\n";
  CBrushInfo& info = doc.GetControl()->GetBrush();
  info.SetTypeProgram();
  info.scriptFile = Utf8ToWide(path);
  info.useBase = true;
  double cx = 0;
  double cy = 0;
  Client({250.0, 60.0, 1.0}, cx, cy);
  Event().KeyDown(Window(), VirtualKey::Ctrl);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  Event().KeyUp(Window(), VirtualKey::Ctrl);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);
  MouseStroke(CurveSamples(12, 40, 200));
  EXPECT_EQ(Alpha(252, 62), 255u);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);

  // A line dragged in the line stroke mode reads the base point too, a new one placed just before it.
  Client({100.0, 250.0, 1.0}, cx, cy);
  Event().KeyDown(Window(), VirtualKey::Ctrl);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  Event().KeyUp(Window(), VirtualKey::Ctrl);
  doc.GetControl()->strokeShape = 1;
  double ex = 0;
  double ey = 0;
  Client({300.0, 200.0, 1.0}, ex, ey);
  Client({200.0, 150.0, 1.0}, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseMove(Window(), 1, ex, ey, 1.0);
  Event().MouseUp(Window(), 1, ex, ey, 1.0);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 2);
  EXPECT_EQ(Alpha(102, 252), 255u);
}

// A pen brush that fades in and out draws a stroke thin at both ends and full in the middle; the same
// brush without it draws one width throughout. One undo step either way.
TEST_F(StrokeCapture, AFadingPenBrushTapersBothEndsOfTheStroke) {
  for (const bool fades : {true, false}) {
    const double row = fades ? 80.25 : 220.25;
    auto widthAt = [&](double x) {
      std::int32_t w = 0;
      for (double y = row - 20; y <= row + 20; ++y) w += Alpha(x, y) > 0 ? 1 : 0;
      return w;
    };
    SCOPED_TRACE(fades);
    CBrushInfo& brush = doc.GetControl()->GetBrush();
    brush.type = static_cast<std::int32_t>(BrushType::Pen);
    brush.pressWidth = true;
    brush.iriNuki = fades;
    std::vector<TSample> samples;
    for (std::int32_t i = 0; i <= 80; ++i) samples.push_back({40.5 + i * 4.0, row, 1.0});
    const std::int32_t depth = doc.GetUndo()->GetDepth();
    MouseStroke(samples);
    EXPECT_EQ(doc.GetUndo()->GetDepth(), depth + 1);
    const std::int32_t middle = widthAt(200);
    EXPECT_GE(middle, 10);
    for (const double end : {48.0, 352.0}) {
      SCOPED_TRACE(end);
      if (fades) {
        EXPECT_LT(widthAt(end), middle / 2);
      } else {
        EXPECT_GE(widthAt(end), middle - 1);
      }
    }
  }
}

// A stroke of the eraser on a vector layer paints nothing and pushes no step; its release asks for the
// object panel's layout and rows.
TEST_F(StrokeCapture, AStrokeOnAVectorLayerPaintsNothingAndRefreshesTheObjectPanel) {
  CMangaEngine& engine = *doc.GetEngine();
  ASSERT_NE(engine.AddVectorLayer(nullptr, false), nullptr);
  doc.GetTool().SelectEraser();
  const std::string before = DocumentDigest(engine);
  double cx = 0;
  double cy = 0;
  Client({60.0, 100.0, 1.0}, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  for (int i = 1; i <= 20; ++i) {
    Client({60.0 + i * 5, 100.0, 1.0}, cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
  }
  const std::uint32_t mask = Event().MouseUp(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(mask & 0x8080u, 0x8080u);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);
  EXPECT_EQ(DocumentDigest(engine), before);
}

// Holding Z alone turns the brush into an eraser for the stroke: the ink under it goes, one undo step.
TEST_F(StrokeCapture, HoldingZErasesWithTheBrush) {
  Layer().GetTile32().FillAll(0xFF3050A0u);
  doc.GetEngine()->CaptureActiveRect(0, 0, 400, 300);
  std::vector<TSample> samples;
  for (std::int32_t i = 0; i <= 40; ++i) samples.push_back({60.5 + i * 6.0, 150.25, 1.0});
  Event().KeyDown(Window(), VirtualKey::Z);
  MouseStroke(samples);
  Event().KeyUp(Window(), VirtualKey::Z);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_EQ(Alpha(200, 150), 0u);
  EXPECT_EQ(Alpha(200, 120), 255u) << "away from the stroke";
}

TEST_F(StrokeCapture, PressureWidensTheLine) {
  AttachTablet(doc, &pen);
  auto widthAt = [this](double x, double y) {
    std::int32_t w = 0;
    for (std::int32_t dy = -20; dy <= 20; ++dy) w += Alpha(x, y + dy) > 0 ? 1 : 0;
    return w;
  };
  std::vector<TSample> light;
  std::vector<TSample> heavy;
  for (std::int32_t i = 0; i < 30; ++i) {
    light.push_back({40.5 + i * 4.0, 80.25, 0.1});
    heavy.push_back({40.5 + i * 4.0, 200.25, 1.0});
  }
  for (const auto* samples : {&light, &heavy}) {
    PenDown(samples->front());
    for (std::size_t i = 1; i < samples->size(); ++i) PenMove((*samples)[i]);
    PenLift(samples->back());
  }
  EXPECT_GT(widthAt(100, 200.25), widthAt(100, 80.25) + 4);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 2);
}

// The brush's pressure curve shapes the pen's pressure before it sets the width: half pressure draws
// half the size with the exponent 1 and a quarter with the exponent 2.
TEST_F(StrokeCapture, ThePressureCurveShapesTheWidth) {
  AttachTablet(doc, &pen);
  CBrushInfo& brush = doc.GetControl()->GetBrush();
  brush.SetSize(40.0);
  auto widthAt = [this](double x, double y) {
    std::int32_t w = 0;
    for (std::int32_t dy = -30; dy <= 30; ++dy) w += Alpha(x, y + dy) > 0 ? 1 : 0;
    return w;
  };
  const struct {
    double exponent;
    double row;
    std::int32_t width;
  } cases[] = {{1.0, 80.25, 20}, {2.0, 200.25, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exponent);
    brush.control = c.exponent;
    std::vector<TSample> samples;
    for (std::int32_t i = 0; i < 40; ++i) samples.push_back({40.5 + i * 4.0, c.row, 0.5});
    PenDown(samples.front());
    for (std::size_t i = 1; i < samples.size(); ++i) PenMove(samples[i]);
    PenLift(samples.back());
    EXPECT_NEAR(widthAt(120, c.row), c.width, 2);
  }
}

TEST_F(StrokeCapture, MousePointsAreKeptAndInkLandsOnAnOffsetLayer) {
  // A plane that reaches past the page on every side, set off from it.
  Layer().ResizePlanes(480, 320);
  Layer().SetOffset(-37, -11);
  doc.GetEngine()->SetActiveLayer(0);
  const std::vector<TSample> samples = CurveSamples(30, 80, 150);
  double cx = 0;
  double cy = 0;
  Client(samples.front(), cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    Client(samples[i], cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
  }
  ASSERT_EQ(Points().size(), samples.size());
  // Stroke points are layer-relative.
  EXPECT_DOUBLE_EQ(Points().front().x, samples.front().x + 37);
  EXPECT_DOUBLE_EQ(Points().front().y, samples.front().y + 11);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  for (const TSample& s : samples) EXPECT_GT(Alpha(s.x, s.y), 0u) << s.x << ", " << s.y;
  // The view shows the ink where the canvas has it.
  double sx = 0;
  double sy = 0;
  Client(samples[10], sx, sy);
  const std::uint32_t shown =
      doc.GetWindow().GetFront().GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
  EXPECT_LT(shown & 0xFF, 0x80u) << std::hex << shown;
}

TEST_F(StrokeCapture, ATapDrawsAndPushesOneStep) {
  const TSample at{120.5, 90.5, 1.0};
  MouseStroke({at});
  EXPECT_GT(Alpha(at.x, at.y), 0u);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
}

TEST_F(StrokeCapture, TheEraserEndAndTheRightButtonErase) {
  const std::vector<TSample> line = CurveSamples(30, 60, 100);
  MouseStroke(line);
  ASSERT_GT(Alpha(line[15].x, line[15].y), 0u);

  AttachTablet(doc, &pen);
  pen.altitude = -1.0;
  PenDown(line[10]);
  for (std::size_t i = 11; i < 20; ++i) PenMove({line[i].x, line[i].y, 1.0});
  PenLift(line[19]);
  EXPECT_EQ(Alpha(line[15].x, line[15].y), 0u);
  EXPECT_GT(Alpha(line[25].x, line[25].y), 0u);

  pen.inProximity = false;
  pen.altitude = 0.0;
  MouseStroke({line.begin() + 22, line.begin() + 28}, 2);
  EXPECT_EQ(Alpha(line[25].x, line[25].y), 0u);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 3);
}

// With the transparent colour chosen the brush erases; a blur or finger brush erases too, as the eraser.
TEST_F(StrokeCapture, TheTransparentColourErases) {
  for (const std::int32_t type : {0, 5, 15}) {
    SCOPED_TRACE(type);
    Layer().GetTile32().FillRect(0, 0, 400, 300, 0xFFC03020u);
    doc.GetControl()->GetBrush().SetType(type);
    doc.GetControl()->transparentColor = true;
    MouseStroke(CurveSamples(20, 60, 100));
    EXPECT_EQ(Alpha(60.37 + 40, 100.61 + 20.0 * std::sin(10.0 / 19 * 3.0)), 0u);
    EXPECT_EQ(Alpha(60, 250), 255u);
  }
}

TEST_F(StrokeCapture, AMouseMovePaintsNothingWhileThePenDrawsAndPaintsOnceThePenIsGone) {
  AttachTablet(doc, &pen);
  const std::vector<TSample> samples = CurveSamples(10, 60, 60);
  PenDown(samples[0]);
  PenMove(samples[1]);
  const std::size_t count = Points().size();
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(300.5, 250.5, cx, cy);
  Event().MouseMove(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(Points().size(), count);
  PenLift(samples[1]);

  pen.inProximity = false;
  std::vector<TSample> line;
  for (int i = 0; i < 8; ++i) line.push_back({300.5 + i * 4, 250.5, 1.0});
  MouseStroke(line);
  EXPECT_GT(Alpha(310.5, 250.5), 0u);
}

TEST_F(StrokeCapture, HeldKeysBlockTheStrokeWithANotice) {
  Event().KeyDown(Window(), VirtualKey::Space);
  Event().KeyDown(Window(), VirtualKey::Shift);
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(100.5, 100.5, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(Event().GetNoticeText(), u"[Space][Shift] key is being pressed.");
  EXPECT_FALSE(Event().GetBrushEvent()->IsStroking());
  EXPECT_EQ(Alpha(100.5, 100.5), 0u);
}

TEST_F(StrokeCapture, TheMiddleButtonAndTheRightEyedropperNeverPaint) {
  MouseStroke(CurveSamples(10, 60, 60), 4);
  doc.GetSystem()->SetRightSpoit(true);
  MouseStroke(CurveSamples(10, 60, 160), 2);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);
  EXPECT_EQ(Alpha(60.37, 60.61), 0u);
}

// A stroke cut short must not leave paint without an undo step: a reset (tool change, document switch) or a
// release on a layer hidden meanwhile commits what was painted, on the layer it was painted on.
TEST_F(StrokeCapture, AStrokeCutShortStillBecomesOneUndoStep) {
  for (const bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "layer hidden before the release" : "reset in mid-stroke");
    CMangaBenchDoc fresh(200, 200, 200, 200);
    CMangaEvent& event = *fresh.GetEvent();
    const std::string before = DocumentDigest(*fresh.GetEngine());
    double cx = 0;
    double cy = 0;
    fresh.CanvasToClient(50.5, 50.5, cx, cy);
    event.MouseDown(&fresh.GetWindow(), 1, cx, cy, 1.0);
    for (int i = 1; i < 10; ++i) event.MouseMove(&fresh.GetWindow(), 1, cx + i * 5, cy, 1.0);
    ASSERT_TRUE(event.GetBrushEvent()->IsStroking());
    if (hide) {
      fresh.GetEngine()->GetActiveLayer()->SetVisible(false);
      event.MouseUp(&fresh.GetWindow(), 1, cx + 45, cy, 1.0);
    } else {
      event.Reset(true);
    }
    EXPECT_FALSE(event.GetBrushEvent()->IsStroking());
    EXPECT_EQ(fresh.GetUndo()->GetDepth(), 1);
    EXPECT_TRUE(fresh.GetEngine()->IsModified());
    fresh.GetEngine()->GetActiveLayer()->SetVisible(true);
    std::int32_t kind = 0;
    fresh.GetUndo()->ApplyEntry(0, *fresh.GetEngine(), nullptr, &kind);
    EXPECT_EQ(DocumentDigest(*fresh.GetEngine()), before);
  }
}

// A parallel guide at angle 0 bends the stroke onto the horizontal through the press once it has gone
// 15 screen pixels; a stroke shorter than that is straightened at the release.
TEST_F(StrokeCapture, TheParallelGuideStraightensTheStroke) {
  doc.GetAlign()->SetMode(1);
  doc.GetAlign()->angle = 0.0;
  for (const std::int32_t length : {30, 3}) {
    SCOPED_TRACE(length);
    std::vector<TSample> wobbly;
    for (std::int32_t i = 0; i < length; ++i) wobbly.push_back({60.5 + i * 4.0, 150.5 + (i % 3) * 3.0, 1.0});
    MouseStroke(wobbly);
    const double end = wobbly.back().x;
    EXPECT_GT(Alpha(end - 2, 150.5), 0u);
    EXPECT_EQ(Alpha(end - 2, 150.5 + 12), 0u) << "the wobble is gone";
  }
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 2);
}

// Every depth takes a pen stroke as one undo step; line art refuses the brushes that read the layer (wc,
// blur, finger): the layer stays as it was and no undo step is pushed.
TEST_F(StrokeCapture, EveryLayerDepthTakesTheStrokesOfTheBrushesItAllows) {
  struct TCase {
    LayerKind kind;
    std::int32_t type;
    bool paints;
  };
  const TCase cases[] = {{LayerKind::Bit1, 0, true},  {LayerKind::Bit8, 0, true},
                         {LayerKind::Bit32, 0, true}, {LayerKind::Bit1, 2, false},
                         {LayerKind::Bit1, 5, false}, {LayerKind::Bit1, 15, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", brush type " << c.type);
    CMangaBenchDoc fresh(200, 200, 200, 200);
    fresh.GetEngine()->NewCanvas(200, 200, c.kind);
    fresh.GetControl()->GetBrush().SetType(c.type);
    fresh.GetControl()->GetBrush().SetSize(8.0);
    CMangaEvent& event = *fresh.GetEvent();
    const std::string before = DocumentDigest(*fresh.GetEngine());
    double cx = 0;
    double cy = 0;
    fresh.CanvasToClient(40.5, 100.5, cx, cy);
    event.MouseDown(&fresh.GetWindow(), 1, cx, cy, 1.0);
    for (int i = 1; i <= 30; ++i) event.MouseMove(&fresh.GetWindow(), 1, cx + i * 4, cy, 1.0);
    event.MouseUp(&fresh.GetWindow(), 1, cx + 120, cy, 1.0);
    EXPECT_FALSE(event.GetBrushEvent()->IsStroking());
    if (!c.paints) {
      EXPECT_EQ(DocumentDigest(*fresh.GetEngine()), before);
      EXPECT_EQ(fresh.GetUndo()->GetDepth(), 0);
      continue;
    }
    EXPECT_NE(DocumentDigest(*fresh.GetEngine()), before);
    EXPECT_EQ(fresh.GetUndo()->GetDepth(), 1);
    std::int32_t applied = 0;
    fresh.GetUndo()->ApplyEntry(0, *fresh.GetEngine(), nullptr, &applied);
    EXPECT_EQ(DocumentDigest(*fresh.GetEngine()), before);
  }
}

// Opaque edge strokes made with Ctrl held join into one edged shape: where the second crosses the first no
// rim runs through the first one's core. Without Ctrl each stroke has its own rim.
TEST_F(StrokeCapture, EdgeStrokesWithCtrlHeldJoinIntoOneShape) {
  for (const bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl ? "Ctrl held" : "no key");
    CMangaBenchDoc fresh(300, 200, 300, 200);
    CBrushInfo& brush = fresh.GetControl()->GetBrush();
    brush.SetTypeEdge();
    brush.property.values[0] = 50;
    brush.pressTrans = false;
    brush.SetSize(24.0);
    fresh.GetControl()->SetForeColor(0xFF000000u);
    fresh.GetControl()->SetBackColor(0xFFFFFFFFu);
    CMangaEvent& event = *fresh.GetEvent();
    const auto stroke = [&](double x0, double y0, double dx, double dy) {
      if (ctrl) event.KeyDown(&fresh.GetWindow(), VirtualKey::Ctrl);
      double cx = 0;
      double cy = 0;
      fresh.CanvasToClient(x0, y0, cx, cy);
      event.MouseDown(&fresh.GetWindow(), 1, cx, cy, 1.0);
      for (int i = 1; i <= 40; ++i) event.MouseMove(&fresh.GetWindow(), 1, cx + i * dx, cy + i * dy, 1.0);
      event.MouseUp(&fresh.GetWindow(), 1, cx + 40 * dx, cy + 40 * dy, 1.0);
    };
    stroke(50.5, 100.5, 5, 0);
    stroke(150.5, 40.5, 0, 3);
    std::int32_t rim = 0;
    const CImageTile32& plane = fresh.GetEngine()->GetActiveLayer()->GetTile32();
    for (std::int32_t x = 130; x <= 170; ++x) rim += plane.GetPixel(x, 100) == 0xFF000000u ? 1 : 0;
    if (ctrl) {
      EXPECT_EQ(rim, 0) << "one shape, no rim inside it";
    } else {
      EXPECT_GT(rim, 0) << "the second stroke's rim crosses the first one's core";
    }
    EXPECT_EQ(fresh.GetUndo()->GetDepth(), 2);
  }
}

TEST_F(StrokeCapture, TheForeColourInksByTheMeanOfItsChannels) {
  // 0xFF00FF40: (0 + 255 + 64) / 3 = 106, so a grey layer takes ink 255 - 106 = 149 and line art takes
  // ink, though the colour's luminance (157) is light.
  for (const LayerKind kind : {LayerKind::Bit1, LayerKind::Bit8}) {
    SCOPED_TRACE(static_cast<int>(kind));
    CMangaBenchDoc fresh(200, 200, 200, 200);
    fresh.GetEngine()->NewCanvas(200, 200, kind);
    fresh.GetControl()->GetBrush().SetSize(12.0);
    fresh.GetControl()->SetForeColor(0xFF00FF40u);
    CMangaEvent& event = *fresh.GetEvent();
    double cx = 0;
    double cy = 0;
    fresh.CanvasToClient(40.5, 100.5, cx, cy);
    event.MouseDown(&fresh.GetWindow(), 1, cx, cy, 1.0);
    for (int i = 1; i <= 30; ++i) event.MouseMove(&fresh.GetWindow(), 1, cx + i * 4, cy, 1.0);
    event.MouseUp(&fresh.GetWindow(), 1, cx + 120, cy, 1.0);
    const CMangaLayer& layer = *fresh.GetEngine()->GetActiveLayer();
    if (kind == LayerKind::Bit8) {
      EXPECT_EQ(layer.GetTile8().GetPixel(100, 100), 149);
    } else {
      EXPECT_EQ(layer.GetTile1().GetPixel(100, 100), 1);
    }
  }
}

// The stamp tool in its pattern mode, as the tool window leaves it: the chosen pattern, tiled from the
// layer's origin, fills what the stamp covers, at every layer depth.
TEST_F(StrokeCapture, TheStampToolPaintsTheChosenPatternTiledFromTheLayerOrigin) {
  CImage32 pattern32;
  CImage8 pattern8;
  CImage1 pattern1;
  pattern32.Resize(4, 4);
  pattern8.Resize(4, 4);
  pattern1.Resize(4, 4);
  for (std::int32_t y = 0; y < 4; ++y) {
    for (std::int32_t x = 0; x < 4; ++x) {
      pattern32.SetPixel(x, y, 0xFF000040u | static_cast<std::uint32_t>(x * 60) << 16 | (y * 60) << 8);
      pattern8.SetPixel(x, y, static_cast<std::uint8_t>((x * 4 + y) * 15 + 10));
      pattern1.SetPixel(x, y, static_cast<std::uint8_t>((x + y) & 1));
    }
  }
  for (const LayerKind kind : {LayerKind::Bit32, LayerKind::Bit8, LayerKind::Bit1}) {
    SCOPED_TRACE(static_cast<int>(kind));
    CMangaBenchDoc fresh(200, 200, 200, 200);
    fresh.GetEngine()->NewCanvas(200, 200, kind);
    CMangaControl& control = *fresh.GetControl();
    fresh.GetTool().SelectStamp();
    control.GetStampBrush().SetSize(16.0);
    control.stampMode = 1;
    control.stampPattern32 = kind == LayerKind::Bit32 ? &pattern32 : nullptr;
    control.stampPattern8 = kind == LayerKind::Bit8 ? &pattern8 : nullptr;
    control.stampPattern1 = kind == LayerKind::Bit1 ? &pattern1 : nullptr;
    CMangaEvent& event = *fresh.GetEvent();
    double cx = 0;
    double cy = 0;
    fresh.CanvasToClient(40.5, 100.5, cx, cy);
    event.MouseDown(&fresh.GetWindow(), 1, cx, cy, 1.0);
    for (int i = 1; i <= 30; ++i) event.MouseMove(&fresh.GetWindow(), 1, cx + i * 4, cy, 1.0);
    event.MouseUp(&fresh.GetWindow(), 1, cx + 120, cy, 1.0);
    ASSERT_EQ(fresh.GetUndo()->GetDepth(), 1);

    const CMangaLayer& layer = *fresh.GetEngine()->GetActiveLayer();
    auto painted = [&](std::int32_t x, std::int32_t y) -> std::uint32_t {
      if (kind == LayerKind::Bit32) return layer.GetTile32().GetPixel(x, y);
      if (kind == LayerKind::Bit8) return layer.GetTile8().GetPixel(x, y);
      return layer.GetTile1().GetPixel(x, y);
    };
    auto expected = [&](std::int32_t x, std::int32_t y) -> std::uint32_t {
      if (kind == LayerKind::Bit32) return pattern32.GetPixel(x % 4, y % 4);
      if (kind == LayerKind::Bit8) return pattern8.GetPixel(x % 4, y % 4);
      return pattern1.GetPixel(x % 4, y % 4);
    };
    std::int32_t wrong = 0;
    for (std::int32_t y = 97; y <= 103; ++y) {
      for (std::int32_t x = 60; x <= 140; ++x) wrong += painted(x, y) != expected(x, y) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    // Outside the stamp's reach the layer stays empty.
    EXPECT_EQ(painted(100, 140), 0u);
  }
}

// An opaque edge brush held with Ctrl joins its strokes into one edged shape, a line dragged in the line
// stroke mode as well as free-hand strokes before and after it: where a later stroke's rim crosses an
// earlier stroke's core, the core's back colour stays. Without Ctrl each stroke is edged on its own.
TEST_F(StrokeCapture, AnEdgeBrushWithCtrlJoinsAShapeStrokeWithTheStrokesAroundIt) {
  // Ctrl held on the keyboard, as the desktop reports it between the strokes.
  class CHeldCtrl final : public CHostKeys {
   public:
    bool IsKeyDown(VirtualKey key) const override { return held && key == VirtualKey::Ctrl; }
    bool held = false;
  } keys;
  InstallHost(&keys, nullptr, nullptr, nullptr, nullptr);
  CBrushInfo& info = doc.GetControl()->GetBrush();
  info.SetTypeEdge();
  info.SetSize(20.0);  // rim 25 %: the core reaches 7.5 pixels from the centre line, the rim 10
  ASSERT_TRUE(info.IsOpaque());
  doc.GetControl()->SetBackColor(0xFFFFFFFFu);
  auto line = [](double x0, double y0, double x1, double y1) {
    std::vector<TSample> samples;
    for (std::int32_t i = 0; i <= 25; ++i)
      samples.push_back({x0 + (x1 - x0) * i / 25.0, y0 + (y1 - y0) * i / 25.0, 1.0});
    return samples;
  };
  auto pixel = [this](std::int32_t x, std::int32_t y) {
    return Layer().GetTile32().GetPixel(x - Layer().GetOffsetX(), y - Layer().GetOffsetY());
  };
  const struct {
    bool ctrl;
    double y;
    std::uint32_t crossing;
  } cases[] = {{true, 80, 0xFFFFFFFFu}, {false, 220, 0xFF000000u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ctrl ? "Ctrl held" : "no Ctrl");
    keys.held = c.ctrl;
    if (c.ctrl) Event().KeyDown(Window(), VirtualKey::Ctrl);
    doc.GetControl()->strokeShape = 0;
    MouseStroke(line(60, c.y, 340, c.y));
    doc.GetControl()->strokeShape = 1;
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(150, c.y - 50, cx, cy);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    doc.CanvasToClient(150, c.y + 50, cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
    doc.GetControl()->strokeShape = 0;
    MouseStroke(line(100, c.y + 30, 200, c.y + 30));
    keys.held = false;
    if (c.ctrl) Event().KeyUp(Window(), VirtualKey::Ctrl);

    // The line's rim over the first stroke's core, the last stroke's rim over the line's core.
    EXPECT_EQ(pixel(141, static_cast<std::int32_t>(c.y)), c.crossing);
    EXPECT_EQ(pixel(150, static_cast<std::int32_t>(c.y) + 21), c.crossing);
    // Away from the crossings every stroke keeps its own rim and core.
    EXPECT_EQ(pixel(300, static_cast<std::int32_t>(c.y) - 9), 0xFF000000u);
    EXPECT_EQ(pixel(300, static_cast<std::int32_t>(c.y)), 0xFFFFFFFFu);
  }
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 6);
  InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
}

// An ellipse guide placed by a Ctrl drag, as the snap-guide window starts it: a stroke begun at once is
// refused, so is one pressed far from the curve; one pressed on it follows it round the seam, wherever
// the pointer wanders afterwards.
TEST_F(StrokeCapture, AStrokeFollowsAClosedCurveGuideRoundItsSeam) {
  CMangaAlign& align = *doc.GetAlign();
  align.SetMode(static_cast<std::int32_t>(SnapMode::Curve));
  align.incomplete = 1;
  double cx = 0;
  double cy = 0;
  Event().KeyDown(Window(), VirtualKey::Ctrl);
  doc.CanvasToClient(120, 90, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  doc.CanvasToClient(280, 210, cx, cy);
  Event().MouseMove(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  Event().KeyUp(Window(), VirtualKey::Ctrl);
  ASSERT_EQ(align.incomplete, 0);
  ASSERT_EQ(align.curveEllipse, 1);
  ASSERT_EQ(align.curvePoints.size(), 33u);

  // Centre (200, 150), radii 80 and 60; the seam is at the bottom, (200, 210).
  auto on = [](double degrees, double out) {
    const double t = degrees * std::numbers::pi / 180.0;
    return TSample{200.0 + std::sin(t) * (80.0 + out), 150.0 + std::cos(t) * (60.0 + out), 1.0};
  };
  auto stroke = [&](double from, double to, double out) {
    std::vector<TSample> samples;
    for (double a = from; a <= to + 1e-9; a += 3.0) samples.push_back(on(a, out));
    MouseStroke(samples);
  };
  MouseStroke({on(-90, 0)});
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0) << "a tap within 300 ms of finishing the curve";
  now += 400;
  stroke(-90, -40, 150);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0) << "pressed far from the curve";

  // From the left, down through the seam to the right; the samples lie 8 pixels outside the curve.
  stroke(-90, 90, 8);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  for (const double a : {-60.0, -20.0, 0.0, 20.0, 60.0, 85.0}) {
    const TSample p = on(a, 0);
    EXPECT_GT(Alpha(p.x, p.y), 0u) << a << " degrees";
  }
  EXPECT_EQ(Alpha(on(40, 11).x, on(40, 11).y), 0u) << "snapped onto the curve, not along the samples";

  // Pressed on the curve at the top, then the pointer goes 120 pixels outside it: the stroke keeps to
  // the curve.
  std::vector<TSample> wander{on(180, 0)};
  for (double a = 177; a >= 120; a -= 3.0) wander.push_back(on(a, 120));
  MouseStroke(wander);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 2);
  EXPECT_GT(Alpha(on(135, 0).x, on(135, 0).y), 0u);
}

// A stroke pressed within 300 ms of finishing a curve guide is refused whole, however long the drag
// goes on: it paints nothing and records no step, as one pressed away from the curve.
TEST_F(StrokeCapture, AStrokePressedJustAfterACurveGuideRecordsNothing) {
  CMangaAlign& align = *doc.GetAlign();
  align.SetMode(static_cast<std::int32_t>(SnapMode::Curve));
  align.BeginPlacing();
  double cx = 0;
  double cy = 0;
  Event().KeyDown(Window(), VirtualKey::Ctrl);
  doc.CanvasToClient(120, 90, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  doc.CanvasToClient(280, 210, cx, cy);
  Event().MouseMove(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  Event().KeyUp(Window(), VirtualKey::Ctrl);
  ASSERT_EQ(align.curveEllipse, 1);
  const std::string before = DocumentDigest(*doc.GetEngine());
  std::vector<TSample> samples;
  for (double a = -90; a <= 90; a += 3.0) {
    const double t = a * std::numbers::pi / 180.0;
    samples.push_back({200.0 + std::sin(t) * 80.0, 150.0 + std::cos(t) * 60.0, 1.0});
  }
  MouseStroke(samples);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);
  EXPECT_EQ(DocumentDigest(*doc.GetEngine()), before);
  now += 400;
  MouseStroke(samples);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1) << "a moment later the same stroke paints";
  EXPECT_EQ(doc.GetUndo()->GetUndoTop()->caption, "Brush");
}

// Quick hatching: pen strokes of one to four samples, with and without smoothing, leave full ink up to
// the last sample.
// Without the pressure switch every pen point is drawn at full pressure, the first one too.
TEST_F(StrokeCapture, WithoutThePressureSwitchPenPointsCarryFullPressure) {
  AttachTablet(doc, &pen);
  doc.GetControl()->brushPressure = false;
  PenDown({100.5, 100.5, 0.3});
  PenMove({110.5, 100.5, 0.3});
  ASSERT_GE(Points().size(), 2u);
  for (const TStrokePoint& point : Points()) EXPECT_EQ(point.pressure, 1.0);
  PenLift({110.5, 100.5, 0.0});
}

// With the mouse coordinates option the pen packets add no point; the mouse moves do, with the pen's
// pressure.
TEST_F(StrokeCapture, WithMouseCoordinatesTheMouseMovesCarryThePensPressure) {
  AttachTablet(doc, &pen);
  doc.GetControl()->mouseCoordinates = true;
  PenDown({100.5, 100.5, 0.4});
  PenMove({110.5, 100.5, 0.4});
  PenMove({120.5, 100.5, 0.4});
  ASSERT_EQ(Points().size(), 3u);
  for (const TStrokePoint& point : Points()) EXPECT_EQ(point.pressure, 0.4);
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(120.5, 100.5, cx, cy);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
}

// Below zoom 2 a pen position within 3 screen pixels of the last is the mean of it and the two before;
// at zoom 2, or at the tablet's own resolution, it is kept as it came.
TEST_F(StrokeCapture, NearPenPositionsAreAveragedBelowZoomTwo) {
  AttachTablet(doc, &pen);
  struct TCase {
    double zoom;
    bool highQuality;
    double expectedDx;  // screen pixels from the first point to the last
  };
  for (const TCase& c : {TCase{1.0, false, 8.0 / 3}, TCase{2.0, false, 5.0}, TCase{1.0, true, 5.0}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << (c.highQuality ? ", tablet resolution" : ""));
    doc.GetView()->GetInfo()->SetZoomClamped(c.zoom);
    pen.highQuality = c.highQuality;
    double x0 = 0;
    double y0 = 0;
    doc.CanvasToClient(100.5, 100.5, x0, y0);
    auto packet = [&](double dx) {
      pen.pressure = 0.7;
      bool handled = false;
      Event().FilterPenMessage(Window(), x0 + dx, y0, handled);
    };
    packet(0);
    Event().MouseDown(Window(), 1, x0, y0, 1.0);
    packet(0);
    packet(3);
    packet(5);
    ASSERT_GE(Points().size(), 3u);
    const TStrokePoint& first = Points().front();
    const TStrokePoint& last = Points().back();
    EXPECT_NEAR((last.x - first.x) * c.zoom, c.expectedDx, 1e-9);
    pen.pressure = 0.0;
    bool ended = false;
    Event().HandlePenPacket(Window(), x0 + 5, y0, ended);
    Event().MouseUp(Window(), 1, x0 + 5, y0, 1.0);
  }
}

TEST_F(StrokeCapture, AShortPenStrokeInksEverySample) {
  AttachTablet(doc, &pen);
  for (const std::int32_t smoothing : {0, 5}) {
    for (std::int32_t count = 1; count <= 4; ++count) {
      SCOPED_TRACE(testing::Message() << "smoothing " << smoothing << ", " << count << " samples");
      doc.GetControl()->stabilizer = smoothing;
      const double y = 20.5 + 30.0 * (count + 4 * (smoothing != 0 ? 1 : 0));
      std::vector<TSample> samples;
      for (std::int32_t i = 0; i < count; ++i) samples.push_back({40.5 + i * 10.0, y, 0.8});
      PenDown(samples.front());
      for (std::size_t i = 1; i < samples.size(); ++i) PenMove(samples[i]);
      PenLift(samples.back());
      // A pen stroke fades in from its first sample, which carries no pressure; a tap is a dot.
      EXPECT_GE(Alpha(samples[0].x, samples[0].y), count == 1 ? 128u : 1u);
      for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_GE(Alpha(samples[i].x, samples[i].y), 128u) << i;
    }
  }
}

// A circle drawn with the pen at fit zoom closes: its ink reaches the release, which lies on its start.
TEST_F(StrokeCapture, APenCircleAtFitZoomCloses) {
  for (const bool highQuality : {true, false}) {
    SCOPED_TRACE(highQuality ? "tablet resolution" : "screen positions");
    CMangaBenchDoc fit(1200, 900, 400, 300);
    fit.GetView()->GetViewEvent()->SetZoom(&fit.GetWindow(), 1.0 / 3.0);
    fit.GetView()->CenterCanvas();
    fit.GetControl()->tabletInput = true;
    fit.GetControl()->GetBrush().SetSize(12.0);
    fit.GetControl()->stabilizer = 3;
    CBenchTablet tablet;
    tablet.highQuality = highQuality;
    AttachTablet(fit, &tablet);
    CMangaEvent& event = *fit.GetEvent();
    auto packet = [&](double degrees, double pressure) {
      const double t = degrees * std::numbers::pi / 180.0;
      double cx = 0;
      double cy = 0;
      fit.CanvasToClient(600.0 + 300.0 * std::cos(t), 450.0 + 300.0 * std::sin(t), cx, cy);
      tablet.pressure = pressure;
      bool handled = false;
      event.FilterPenMessage(&fit.GetWindow(), cx, cy, handled);
      return std::pair{cx, cy};
    };
    auto [x0, y0] = packet(0, 0.6);
    event.MouseDown(&fit.GetWindow(), 1, x0, y0, 1.0);
    for (double a = 0; a <= 360.0 + 1e-9; a += 2.0) packet(a, 0.6);
    auto [x1, y1] = packet(360, 0.0);
    event.MouseUp(&fit.GetWindow(), 1, x1, y1, 1.0);
    ASSERT_EQ(fit.GetUndo()->GetDepth(), 1);
    // The ink across the line, along the radius: as wide where the circle closes as halfway round.
    const CMangaLayer& layer = *fit.GetEngine()->GetActiveLayer();
    auto width = [&](double degrees) {
      const double t = degrees * std::numbers::pi / 180.0;
      std::int32_t inked = 0;
      for (double r = 280; r <= 320; r += 0.5) {
        const auto x = static_cast<std::int32_t>(600.0 + r * std::cos(t));
        const auto y = static_cast<std::int32_t>(450.0 + r * std::sin(t));
        inked += (layer.GetTile32().GetPixel(x, y) >> 24) >= 128 ? 1 : 0;
      }
      return inked;
    };
    const std::int32_t half = width(180);
    EXPECT_GT(half, 8);
    for (const double a : {350.0, 354.0, 358.0, 359.0}) EXPECT_GE(width(a), half - 2) << a << " degrees";
  }
}

// A mouse circle whose release lands on its first point is no tap: its tail is drawn like any other.
TEST_F(StrokeCapture, AMouseCircleEndingOnItsStartCloses) {
  std::vector<TSample> circle;
  for (double a = 0; a <= 360.0 + 1e-9; a += 6.0) {
    const double t = a * std::numbers::pi / 180.0;
    circle.push_back({std::round(200.0 + 80.0 * std::cos(t)), std::round(150.0 + 80.0 * std::sin(t)), 1.0});
  }
  MouseStroke(circle);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  for (std::size_t i = circle.size() - 4; i < circle.size(); ++i) {
    EXPECT_GE(Alpha(circle[i].x, circle[i].y), 128u) << i;
  }
  EXPECT_GE(Alpha(200.0 + 80.0 * std::cos(-0.05), 150.0 + 80.0 * std::sin(-0.05)), 128u);
}

// The dot tool's size from the tool window gives the side of the squares it sets along the line.
TEST_F(StrokeCapture, TheDotToolDrawsSquaresOfTheChosenDotSize) {
  for (const std::int32_t size : {1, 3}) {
    SCOPED_TRACE(size);
    CMangaBenchDoc fresh(200, 200, 200, 200);
    fresh.GetEngine()->NewCanvas(200, 200, LayerKind::Bit8);
    fresh.GetControl()->SetForeColor(0xFF000000u);
    fresh.GetControl()->dotSize = size;
    fresh.GetTool().SelectDot();
    CMangaEvent& event = *fresh.GetEvent();
    double cx = 0;
    double cy = 0;
    fresh.CanvasToClient(40.5, 100.5, cx, cy);
    event.MouseDown(&fresh.GetWindow(), 1, cx, cy, 1.0);
    for (double x = 44.5; x <= 160.5; x += 4.0) {
      fresh.CanvasToClient(x, 100.5, cx, cy);
      event.MouseMove(&fresh.GetWindow(), 1, cx, cy, 1.0);
    }
    event.MouseUp(&fresh.GetWindow(), 1, cx, cy, 1.0);
    const CImageTile8& plane = fresh.GetEngine()->GetActiveLayer()->GetTile8();
    for (const std::int32_t x : {60, 100, 140}) {
      EXPECT_EQ(plane.GetPixel(x, 99), 0) << x;
      for (std::int32_t y = 100; y < 100 + size; ++y) EXPECT_GT(plane.GetPixel(x, y), 0) << x << "," << y;
      EXPECT_EQ(plane.GetPixel(x, 100 + size), 0) << x;
    }
  }
}

}  // namespace
}  // namespace zenk
