/*
 * Plays whole mouse and key gestures into a bench document's CMangaEvent and checks what comes
 * out: zoom and rotation, status and hint text, refresh masks, undo depth and captions, and layer
 * pixels. Events take view pixels while most expectations are in canvas pixels, so the tests
 * convert with CanvasToClient one way and ScreenToCanvas the other. Tools and options are set up
 * before the press that uses them, and keys go in as events of their own. The fixture holds one
 * document with a clock the test drives; tables whose rows would disturb one another build a fresh
 * document for each row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/base/number_text.h"
#include "core/edit/edit_frame.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/edit/input/manga_event_display.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/edit/select_shape.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/brush_info.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/manga_undo.h"
#include "core/engine/undo/undo_data.h"
#include "core/host/host.h"
#include "core/lang/message_text.h"
#include "core/lang/ui_language.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "core/view/view_event.h"
#include "core/view/view_info.h"
#include "support/bench_doc.h"

namespace zenk {
namespace {

using K = VirtualKey;

// Holds the document and its clock. The clock counts in milliseconds and moves by 10 at each
// reading, so time passes without real waiting and a test can jump ahead by adding to `now`.
class MouseTools : public ::testing::Test {
 protected:
  // The document is built in the initializer list, so the language changes after it exists.
  // Language 1 is what the literal English readouts below are compared in. The first clock reading
  // gives 5010.
  MouseTools() : doc(400, 300, 400, 300, [this] { return now += 10; }) { SetUiLanguage(1); }
  // The language is set by a free function and not on the document, so it would carry over into
  // later tests in the same process. Being in the destructor, the reset also runs when an ASSERT
  // leaves a test body early.
  ~MouseTools() override { SetUiLanguage(0); }
  CMangaEvent& Event() { return *doc.GetEvent(); }
  IViewWindow* Window() { return &doc.GetWindow(); }
  double Zoom() { return doc.GetView()->GetInfo()->GetZoom(); }
  // Gives the canvas point that lies under a view point, through the two references. Asking before
  // and after a gesture for the same view point shows whether the canvas moved beneath it.
  void CanvasUnder(double cx, double cy, double& x, double& y) {
    doc.GetView()->ScreenToCanvas(cx, cy, x, y);
  }

  // Must stay declared before `doc`: members are initialised in declaration order, and the
  // document is handed a function that reads and advances this value.
  std::uint32_t now = 5000;
  CMangaBenchDoc doc;
};

// Dragging down zooms in, one level after 60 view pixels and then every 30.
TEST_F(MouseTools, DragZoomStepsAfter60PixelsThenEvery30) {
  // Space goes down before Ctrl here, and the mode is asserted at once, because the drag below
  // would mean something else if the two keys had not been taken as the zoom gesture.
  Event().KeyDown(Window(), K::Space);
  Event().KeyDown(Window(), K::Ctrl);
  ASSERT_EQ(Event().GetKeyMode(), KeyMode::ZoomIn);
  const double start = Zoom();
  Event().MouseDown(Window(), 1, 200, 200, 1.0);
  double x0 = 0;
  double y0 = 0;
  CanvasUnder(200, 200, x0, y0);
  // 59 pixels below the press is one short of the first step, so the move changes nothing and asks
  // for no refresh. The move to 261 is 61 pixels down and takes the step.
  EXPECT_EQ(Event().MouseMove(Window(), 1, 200, 259, 1.0), 0u);
  EXPECT_EQ(Zoom(), start);
  const std::uint32_t mask = Event().MouseMove(Window(), 1, 200, 261, 1.0);
  // Comparing the masked value with the mask itself asks that the named bits be set and lets other
  // bits be set too. The mask checks further down follow the same pattern.
  EXPECT_EQ(mask & Refresh::ScrollBars, Refresh::ScrollBars);
  const double once = Zoom();
  EXPECT_GT(once, start);
  // 290 is 90 pixels below the press and 29 below the move that stepped, and the zoom still holds.
  // At 292, two pixels on, the second step comes.
  Event().MouseMove(Window(), 1, 200, 290, 1.0);
  EXPECT_EQ(Zoom(), once);
  Event().MouseMove(Window(), 1, 200, 292, 1.0);
  EXPECT_GT(Zoom(), once);
  // The press point stays where it was on the canvas.
  double x1 = 0;
  double y1 = 0;
  // Measured after two steps, so a shift at either one would show here. The tolerance is one
  // canvas pixel on each axis.
  CanvasUnder(200, 200, x1, y1);
  EXPECT_NEAR(x1, x0, 1.0);
  EXPECT_NEAR(y1, y0, 1.0);
  // Without a stepped drag the release in this key mode does zoom, as the click test below shows,
  // so the level is noted just before the release to prove that it stays.
  const double stepped = Zoom();
  Event().MouseUp(Window(), 1, 200, 292, 1.0);
  EXPECT_EQ(Zoom(), stepped) << "a drag that stepped does not zoom again at the release";
}

// A key pressed during a stroke has the release repaint the view once, and no release after it.
TEST_F(MouseTools, AKeyDuringAStrokeRepaintsAtTheReleaseOnce) {
  double cx = 0;
  double cy = 0;
  // The start is a canvas point turned into view pixels; the offsets added to cx afterwards are
  // view pixels.
  doc.CanvasToClient(100, 100, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseMove(Window(), 1, cx + 20, cy, 1.0);
  Event().KeyDown(Window(), K::Shift);
  Event().KeyUp(Window(), K::Shift);
  // Shift is already up again at this point. The flag records that a key came during the stroke,
  // not that one is held, so it has to outlast the KeyUp and wait for the release.
  EXPECT_TRUE(Event().IsKeyDuringStroke());
  Event().MouseMove(Window(), 1, cx + 40, cy, 1.0);
  Event().MouseUp(Window(), 1, cx + 40, cy, 1.0);
  EXPECT_FALSE(Event().IsKeyDuringStroke()) << "the release repainted and cleared the flag";
}

// The settings can turn the drag zoom round: then dragging up zooms in.
TEST_F(MouseTools, AReversedDragZoomZoomsInUpwards) {
  doc.GetSystem()->SetDragZoomReversed(true);
  Event().KeyDown(Window(), K::Space);
  Event().KeyDown(Window(), K::Ctrl);
  const double start = Zoom();
  Event().MouseDown(Window(), 1, 200, 200, 1.0);
  // 139 is 61 pixels above the press, the mirror image of the 61 pixels down that take the first
  // step in the normal direction.
  Event().MouseMove(Window(), 1, 200, 139, 1.0);
  EXPECT_GT(Zoom(), start);
  Event().MouseUp(Window(), 1, 200, 139, 1.0);
}

// A press and release at one point, with no move between, count as a click. The point (100, 80)
// lies well away from the view's centre, so zooming about the centre instead of the pointer would
// show as a shift of the canvas point under it.
TEST_F(MouseTools, SpaceCtrlClickZoomsInAtTheClick) {
  Event().KeyDown(Window(), K::Space);
  Event().KeyDown(Window(), K::Ctrl);
  const double start = Zoom();
  double x0 = 0;
  double y0 = 0;
  CanvasUnder(100, 80, x0, y0);
  Event().MouseDown(Window(), 1, 100, 80, 1.0);
  const std::uint32_t mask = Event().MouseUp(Window(), 1, 100, 80, 1.0);
  EXPECT_GT(Zoom(), start);
  EXPECT_EQ(mask & 0x200014u, 0x200014u);
  double x1 = 0;
  double y1 = 0;
  CanvasUnder(100, 80, x1, y1);
  EXPECT_NEAR(x1, x0, 1.0);
  EXPECT_NEAR(y1, y0, 1.0);
}

TEST_F(MouseTools, TheHandKeepsTheCanvasUnderThePointerAndCtrlStopsIt) {
  doc.GetTool().SelectHand();
  double x0 = 0;
  double y0 = 0;
  CanvasUnder(100, 100, x0, y0);
  Event().MouseDown(Window(), 1, 100, 100, 1.0);
  Event().MouseMove(Window(), 1, 130, 120, 1.0);
  double x1 = 0;
  double y1 = 0;
  // The canvas point first found under (100, 100) must now be under (130, 120), where the pointer
  // went: the hand scrolls by exactly the drag, here 30 across and 20 down.
  CanvasUnder(130, 120, x1, y1);
  EXPECT_NEAR(x1, x0, 1e-6);
  EXPECT_NEAR(y1, y0, 1e-6);
  Event().MouseUp(Window(), 1, 130, 120, 1.0);

  Event().KeyDown(Window(), K::Ctrl);
  // x0 and y0 are taken afresh at the new press point. This time the same view point is read after
  // the move as well, and compared exactly, because with Ctrl held the view may not scroll at all
  // although the pointer went 40 pixels each way.
  CanvasUnder(130, 120, x0, y0);
  Event().MouseDown(Window(), 1, 130, 120, 1.0);
  Event().MouseMove(Window(), 1, 170, 160, 1.0);
  CanvasUnder(130, 120, x1, y1);
  EXPECT_EQ(x1, x0);
  EXPECT_EQ(y1, y0);
}

TEST_F(MouseTools, ADoubleClickResetsTheRotationAndQuietsTheRotateDrag) {
  doc.GetTool().SelectHandRotation();
  doc.GetView()->GetInfo()->SetRotation(0.5);
  EXPECT_EQ(Event().DoubleClick(Window()) & Refresh::NavigatorImage, Refresh::NavigatorImage);
  EXPECT_EQ(doc.GetView()->GetInfo()->GetRotation(), 0.0);
  // The clock gains just 10 ms a reading, so this press and move still fall inside the quiet time
  // after the double click. The pointer goes a long way round the centre, and the rotation has to
  // stay at zero all the same.
  Event().MouseDown(Window(), 1, 300, 150, 1.0);
  Event().MouseMove(Window(), 1, 300, 250, 1.0);
  EXPECT_EQ(doc.GetView()->GetInfo()->GetRotation(), 0.0) << "within 500 ms of the reset";
  // Jumps past the 500 ms without a new press, so the drag begun during the quiet time comes to
  // life again. The next move goes from (300, 250) to (200, 280), which is from 45 to 90 degrees
  // about the centre (200, 150), and so has an angle to turn by.
  now += 600;
  Event().MouseMove(Window(), 1, 200, 280, 1.0);
  EXPECT_NE(doc.GetView()->GetInfo()->GetRotation(), 0.0);
}

// The hand rotation tool takes the angle swept about the view's centre off the view's rotation: a
// quarter turn dragged anticlockwise on the screen turns the view a quarter clockwise.
TEST_F(MouseTools, ARotateDragTurnsTheViewByTheAngleSweptAboutItsCentre) {
  doc.GetTool().SelectHandRotation();
  Event().MouseDown(Window(), 1, 300, 150, 1.0);
  // Six moves of 15 degrees follow a circle of radius 100 about the centre (200, 150). View y
  // grows downwards, so the negative angles climb from (300, 150) to (200, 50). The sweep is -90
  // degrees; taken off a rotation of 0 it gives +90, and the turns of the single moves have to add
  // up to that without drift.
  for (int step = 1; step <= 6; ++step) {
    const double a = -step * std::numbers::pi / 12;
    Event().MouseMove(Window(), 1, 200 + 100 * std::cos(a), 150 + 100 * std::sin(a), 1.0);
  }
  EXPECT_NEAR(doc.GetView()->GetInfo()->GetRotation(), std::numbers::pi / 2, 1e-9);
  Event().MouseUp(Window(), 1, 200, 50, 1.0);
}

TEST_F(MouseTools, RotateViewStepMovesToTheNextMultiple) {
  // One starting angle, in degrees, and the angle a single step must lead to. `step` comes last
  // with a default of 15, so that just the row testing a step of 0 has to name it.
  struct TCase {
    double from;
    bool down;
    bool mirrored;
    double to;
    std::int32_t step = 15;
  };
  // From 20, up gives 30 and down gives 15, the neighbouring multiples of 15. From 30, already a
  // multiple, the step goes a whole 15 further, to 45 or 15. A mirrored view swaps the two
  // directions. With a step of 0 there is no multiple to look for, and the angle moves by one
  // degree, from 20 to 21.
  const TCase cases[] = {{20, false, false, 30},   {20, true, false, 15}, {30, false, false, 45},
                         {30, true, false, 15},    {20, false, true, 15}, {20, true, true, 30},
                         {20, false, false, 21, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.down ? " down" : " up")
                                    << (c.mirrored ? " mirrored" : ""));
    // A new document for each row keeps an earlier row's flip and angle out of this one.
    CMangaBenchDoc fresh(100, 100, 100, 100);
    if (c.mirrored) fresh.GetView()->GetInfo()->FlipX();
    // Set after the flip, so that the row's own angle is what the step starts from. The API works
    // in radians and the table in degrees.
    fresh.GetView()->GetInfo()->SetRotation(c.from * std::numbers::pi / 180);
    // The whole mask is compared here, not single bits: a rotation step asks for this refresh and
    // nothing else.
    EXPECT_EQ(fresh.GetEvent()->RotateViewStep(&fresh.GetWindow(), c.down, c.step), Refresh::NavigatorImage);
    EXPECT_NEAR(fresh.GetView()->GetInfo()->GetRotation() * 180 / std::numbers::pi, c.to, 1e-9);
  }
}

// A Muhenkan tap shorter than 200 ms turns the view back upright; a longer press leaves it turned.
TEST_F(MouseTools, AMuhenkanTapResetsTheRotation) {
  // With 0 added, the clock's own advance of 10 ms a reading keeps the press under the 200 ms
  // limit; 300 puts it over.
  for (const std::uint32_t held : {0u, 300u}) {
    SCOPED_TRACE(held);
    // Set in each pass, because the first one ends with the view turned back to 0.
    doc.GetView()->GetInfo()->SetRotation(30 * std::numbers::pi / 180);
    Event().KeyDown(Window(), K::NonConvert);
    now += held;
    const std::uint32_t mask = Event().KeyUp(Window(), K::NonConvert);
    EXPECT_EQ(mask & Refresh::NavigatorImage, held == 0 ? Refresh::NavigatorImage : 0u);
    EXPECT_NEAR(doc.GetView()->GetInfo()->GetRotation() * 180 / std::numbers::pi, held == 0 ? 0.0 : 30.0,
                1e-9);
  }
}

// With A held the status line names the layers under the pointer, the first marked; over nothing it
// shows an empty pair of brackets.
TEST_F(MouseTools, HoldingANamesTheLayersUnderThePointer) {
  CMangaLayer* layer = doc.GetEngine()->GetActiveLayer();
  layer->SetName(u"Ink");
  // One opaque pixel at (50, 60) is the layer's only ink, so a pointer 100 pixels to the right of
  // it is over nothing.
  layer->GetTile32().SetPixel(50, 60, 0xFF000000u);
  const std::u16string head = GetMessageText(52);
  double cx = 0;
  double cy = 0;
  // The halves aim at the middle of a pixel, so that a small error in the conversion to view
  // pixels and back cannot slip into the neighbouring one.
  doc.CanvasToClient(150.5, 60.5, cx, cy);
  Event().MouseMove(Window(), 0, cx, cy, 1.0);
  // The names are read for the place of the last pointer move, so the move comes first and A after
  // it. For the second place A is let go, the pointer moved and A pressed anew.
  Event().KeyDown(Window(), K::A);
  EXPECT_EQ(Event().GetStatusText(), head + u" [ ]");
  Event().KeyUp(Window(), K::A);
  doc.CanvasToClient(50.5, 60.5, cx, cy);
  Event().MouseMove(Window(), 0, cx, cy, 1.0);
  Event().KeyDown(Window(), K::A);
  // The spacing is part of the expected text: a list with names has a space after its closing
  // bracket, the empty pair has none.
  EXPECT_EQ(Event().GetStatusText(), head + u" [ * Ink] ");
}

// The tool hint under a pointer move: each later rule that applies replaces the earlier ones.
TEST_F(MouseTools, TheToolHintTakesItsLastRuleThatApplies) {
  // A captureless lambda converts to a plain function pointer, so each row brings its own setup
  // and can touch just the document it is given. `appended` is the number of a second message
  // joined to the first, with 0 for none.
  struct TCase {
    const char* name;
    void (*setUp)(CMangaBenchDoc&);
    std::int32_t message;
    std::int32_t appended = 0;
  };
  // Rows that differ in one condition show which rule wins. Turning the view takes the brush from
  // 57 to 54. Turned and locked together give the gradation 59 in place of its plain 71. The ruler
  // keeps 71 on a locked layer, so the lock does not change its hint. The gesture with Space and
  // Ctrl gives two messages in a row.
  const TCase cases[] = {
      {"brush", [](CMangaBenchDoc& d) { d.GetTool().SelectBrush(); }, 57},
      {"move", [](CMangaBenchDoc& d) { d.GetTool().SelectMove(); }, 56},
      {"text", [](CMangaBenchDoc& d) { d.GetTool().SelectText(); }, 60},
      {"selection rectangle", [](CMangaBenchDoc& d) { d.GetTool().SelectSelectRect(); }, 53},
      {"gradation", [](CMangaBenchDoc& d) { d.GetTool().SelectGradient(); }, 71},
      {"ruler", [](CMangaBenchDoc& d) { d.GetTool().SelectRuler(); }, 71},
      {"brush in a turned view",
       [](CMangaBenchDoc& d) {
         d.GetTool().SelectBrush();
         d.GetView()->GetInfo()->SetRotation(0.5);
       },
       54},
      {"gradation on a locked layer in a turned view",
       [](CMangaBenchDoc& d) {
         d.GetTool().SelectGradient();
         d.GetView()->GetInfo()->SetRotation(0.5);
         d.GetEngine()->GetActiveLayer()->SetLocked(true);
       },
       59},
      {"ruler on a locked layer",
       [](CMangaBenchDoc& d) {
         d.GetTool().SelectRuler();
         d.GetEngine()->GetActiveLayer()->SetLocked(true);
       },
       71},
      {"brush with Space and Ctrl",
       [](CMangaBenchDoc& d) {
         d.GetTool().SelectBrush();
         d.GetEvent()->KeyDown(&d.GetWindow(), K::Space);
         d.GetEvent()->KeyDown(&d.GetWindow(), K::Ctrl);
       },
       79, 81},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaBenchDoc fresh(200, 200, 200, 200);
    c.setUp(fresh);
    // The hint is read after this move, which has no button down, so the row's setup has to be
    // complete before it.
    fresh.GetEvent()->MouseMove(&fresh.GetWindow(), 0, 100, 100, 1.0);
    const std::u16string expected =
        GetMessageText(c.message) + (c.appended != 0 ? GetMessageText(c.appended) : u"");
    EXPECT_EQ(fresh.GetEvent()->GetHintText(), expected);
  }
}

TEST_F(MouseTools, TheRulerReadsDistanceAngleAndRange) {
  // The resolution turns pixels into centimetres: 100 / 350 x 2.54 = 0.7257. The readout expects
  // 0.72, so the digits after the second decimal are cut off and not rounded.
  doc.GetEngine()->SetDpi(350);
  doc.GetTool().SelectRuler();
  // Draws one ruler line between two canvas points and returns the status text. The text is taken
  // while the button is still down, before the release can change it.
  auto drag = [this](double x0, double y0, double x1, double y1) {
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(x0, y0, cx, cy);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    doc.CanvasToClient(x1, y1, cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
    const std::u16string text = Event().GetStatusText();
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
    return text;
  };
  EXPECT_EQ(drag(10, 10, 110, 10),
            u"Distance ( 100 pixel / 0.72 cm )  Angle ( 0 deg ) Range ( 10, 10 ) - ( 110, 10 )");
  // The line runs down the canvas, where y grows, and reads 270 degrees: angles are counted
  // anticlockwise from the right, so a line going up would read 90.
  EXPECT_EQ(drag(10, 10, 10, 110),
            u"Distance ( 100 pixel / 0.72 cm )  Angle ( 270 deg ) Range ( 10, 10 ) - ( 10, 110 )");
  // Pressed before the drag begins. The drag is 100 across and 30 down; Shift drops the smaller
  // part, so the end is reported at (100, 0) and the length as 100 rather than about 104.
  Event().KeyDown(Window(), K::Shift);
  EXPECT_EQ(drag(0, 0, 100, 30),
            u"Distance ( 100 pixel / 0.72 cm )  Angle ( 0 deg ) Range ( 0, 0 ) - ( 100, 0 )");
}

TEST_F(MouseTools, ShapeAndPositionReadouts) {
  struct TCase {
    bool selection;
    bool aspect;
    bool centre;
    double x0, y0, x1, y1;
    const char16_t* text;
  };
  // Unconstrained, the readout gives both range and size. With aspect the longer side counts for
  // both: 40 by 10 becomes 40 by 40. With centre the press is the middle and the sides double: 30
  // by 10 becomes 60 by 20. Both together turn 40 by 0 into 80 by 80. The selection rectangle
  // follows the same arithmetic.
  const TCase cases[] = {
      {false, false, false, 10, 20, 110, 70, u"Range ( 10, 20 ) - ( 110, 70 )  Size ( 100, 50 )"},
      {false, true, false, 100, 100, 60, 110, u"Size ( 40, 40 )"},
      {false, false, true, 100, 100, 130, 110, u"Size ( 60, 20 )"},
      {false, true, true, 100, 100, 140, 100, u"Size ( 80, 80 )"},
      {true, true, false, 100, 100, 100, 130, u"Size ( 30, 30 )"},
      {true, false, true, 100, 100, 90, 125, u"Size ( 20, 50 )"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.selection ? "selection" : "fill") << (c.aspect ? ", aspect" : "")
                                    << (c.centre ? ", centre" : ""));
    CMangaControl& control = *doc.GetControl();
    if (c.selection) {
      doc.GetTool().SelectSelectRect();
    } else {
      doc.GetTool().SelectFillRect();
    }
    // The rows share one document, so the four flags are written in each pass and nothing is left
    // from the row before. Just the pair belonging to the chosen tool may be true, which shows
    // that fill and selection tools each read their own flags.
    control.fillAspect = !c.selection && c.aspect;
    control.fillCenter = !c.selection && c.centre;
    control.selectAspect = c.selection && c.aspect;
    control.selectCenter = c.selection && c.centre;
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(c.x0, c.y0, cx, cy);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    doc.CanvasToClient(c.x1, c.y1, cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
    EXPECT_EQ(Event().GetStatusText(), c.text);
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
  }
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(120.7, 45.2, cx, cy);
  // The last row's drag has been released and its selection rectangle tool is still chosen, so
  // this move has no shape to measure and the readout falls back to a position. 120.7 becomes 121
  // and 45.2 becomes 45.
  Event().MouseMove(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(Event().GetStatusText(), u"Position ( 121, 45 )") << "the shape snap rounds to whole pixels";
}

// The eyedropper reads the merged colour and the active layer's own value under the pointer.
TEST_F(MouseTools, TheColourReadoutShowsTheMergedColourAndTheLayersValue) {
  CMangaEngine& engine = *doc.GetEngine();
  std::int32_t grey = 0;
  // The first readout expects this layer's value although nothing here selects it, so adding the
  // layer also makes it the active one.
  engine.AddLayer8(&grey, false)->GetTile8().SetPixel(50, 60, 128);
  // Read as alpha, red, green, blue this is 128, 16, 32, 48, the numbers the second readout must
  // show with the alpha after the slash.
  engine.GetLayerAt(0)->GetTile32().SetPixel(70, 60, 0x80102030u);
  doc.GetTool().SelectEyedropper();
  // Moves the pointer, with no button down, over the middle of a canvas pixel and returns the
  // status text that results.
  const auto readout = [this](double x, double y) {
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(x + 0.5, y + 0.5, cx, cy);
    Event().MouseMove(Window(), 0, cx, cy, 1.0);
    return Event().GetStatusText();
  };
  const std::u16string merged = GetMessageText(48);
  // The merged colour is asked of the engine instead of written out, so the test covers which
  // pixel is read and how it is printed, not how layers are blended.
  std::uint32_t colour = engine.GetMergedColorAt(50, 60);
  const auto rgb = [](std::uint32_t c) {
    return IntToWide((c >> 16) & 0xFF) + u", " + IntToWide((c >> 8) & 0xFF) + u", " + IntToWide(c & 0xFF);
  };
  // The 8-bit layer prints its raw value and its share of 255: 128 / 255 is 50.2 percent, shown as
  // 50.
  EXPECT_EQ(readout(50, 60),
            merged + u" ( " + rgb(colour) + u" )   " + GetMessageText(50) + u" ( 128 / 50% )");
  engine.SetActiveLayer(0);
  colour = engine.GetMergedColorAt(70, 60);
  EXPECT_EQ(readout(70, 60),
            merged + u" ( " + rgb(colour) + u" )   " + GetMessageText(49) + u" ( 16, 32, 48 / 128 )");
}

TEST_F(MouseTools, APressOnTheRightEdgeIsIgnored) {
  // The view is 400 pixels wide, so its columns run from 0 to 399 and x = 400 is the first one
  // outside. The press answers 0 and begins no drag, while 399, the last column, does.
  EXPECT_EQ(Event().MouseDown(Window(), 1, 400, 100, 1.0), 0u);
  EXPECT_FALSE(Event().GetMouseEvent()->IsDragging());
  Event().MouseDown(Window(), 1, 399, 100, 1.0);
  EXPECT_TRUE(Event().GetMouseEvent()->IsDragging());
}

TEST_F(MouseTools, EscEmptiesTheVerticesOfAPolygonBeingEntered) {
  doc.GetTool().SelectFillPolygon();
  // The presses fall at (100, 100), (150, 200) and (150, 200) again. A vertex equal to the one
  // before it is not added, so two remain. The releases at (150, 100) are away from their presses
  // and add no vertex either.
  for (const double x : {100.0, 150.0, 150.0}) {
    Event().MouseDown(Window(), 1, x, x == 150.0 ? 200.0 : 100.0, 1.0);
    Event().MouseUp(Window(), 1, x, 100, 1.0);
  }
  EXPECT_EQ(Event().GetPendingPoints().size(), 2u);
  EXPECT_EQ(Event().KeyDown(Window(), K::Escape), 0u);
  EXPECT_TRUE(Event().GetPendingPoints().empty());
}

// Each tool's drag ends in its editing operation: one undo step, pixels where the drag was.
TEST_F(MouseTools, ToolsEndInTheirEditingOperation) {
  // A drag in canvas coordinates from (x0, y0) to (x1, y1), and a pixel (inX, inY) that the tool
  // must have painted. `select` is a member pointer, so one loop can choose any of the tools.
  struct TCase {
    const char* name;
    void (TMangaToolState::*select)();
    double x0, y0, x1, y1;
    double inX, inY;
  };
  // The probe of the ellipse is the middle of its box. The bucket does not drag at all, yet the
  // flood must get from (200, 200) to (10, 10) on the empty layer. The gradation is dragged along
  // row 20 and still has to cover (100, 100), since it fills the area and not just the line.
  const TCase cases[] = {
      {"fill rectangle", &TMangaToolState::SelectFillRect, 50, 50, 150, 120, 100, 100},
      {"fill ellipse", &TMangaToolState::SelectFillEllipse, 50, 50, 150, 120, 100, 85},
      {"bucket", &TMangaToolState::SelectBucket, 200, 200, 200, 200, 10, 10},
      {"gradation", &TMangaToolState::SelectGradient, 20, 20, 300, 20, 100, 100},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaBenchDoc fresh(400, 300, 400, 300);
    (fresh.GetTool().*c.select)();
    CMangaEvent& event = *fresh.GetEvent();
    double cx = 0;
    double cy = 0;
    fresh.CanvasToClient(c.x0, c.y0, cx, cy);
    event.MouseDown(&fresh.GetWindow(), 1, cx, cy, 1.0);
    fresh.CanvasToClient(c.x1, c.y1, cx, cy);
    event.MouseMove(&fresh.GetWindow(), 1, cx, cy, 1.0);
    event.MouseUp(&fresh.GetWindow(), 1, cx, cy, 1.0);
    EXPECT_EQ(fresh.GetUndo()->GetDepth(), 1);
    const CMangaLayer& layer = *fresh.GetEngine()->GetActiveLayer();
    EXPECT_GT(layer.GetTile32().GetPixel(static_cast<int>(c.inX), static_cast<int>(c.inY)) >> 24, 0u);
  }
}

// With the "Active Layer" reference the layer's panel frames bound the flood as they are drawn on it.
TEST_F(MouseTools, TheBucketOnTheActiveLayerStopsAtItsPanelFrames) {
  doc.GetTool().SelectBucket();
  doc.GetControl()->bucketType = 1;
  CMangaLayerOverlayProp frame;
  // The frame spans x from 60 to 200 and y from 40 to 160. The click at (120, 100) is inside it;
  // the two points tested for staying empty lie beyond opposite corners, so a leak on either side
  // would be found.
  frame.x0 = 60;
  frame.y0 = 40;
  frame.x1 = 200;
  frame.y1 = 160;
  frame.color = 0xFF000000u;
  frame.frameWidth = 3;
  doc.GetEngine()->GetActiveLayer()->GetOverlay().AddFrame(-1, frame, true, true);
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(120, 100, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  // Asserted first, because empty pixels outside the frame would prove nothing if the bucket had
  // not filled at all.
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  const CImageTile32& pixels = doc.GetEngine()->GetActiveLayer()->GetTile32();
  EXPECT_GT(pixels.GetPixel(120, 100) >> 24, 0u) << "inside the frame";
  EXPECT_EQ(pixels.GetPixel(300, 250) >> 24, 0u) << "the frame holds the fill in";
  EXPECT_EQ(pixels.GetPixel(30, 20) >> 24, 0u);
}

TEST_F(MouseTools, ClickedVerticesFillAPolygonAtTheDoubleClick) {
  doc.GetTool().SelectFillPolygon();
  // The triangle holds (120, 100) and leaves out (300, 250), the two points probed at the end.
  const double corners[][2] = {{40, 40}, {200, 50}, {120, 200}};
  for (const auto& p : corners) {
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(p[0], p[1], cx, cy);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
  }
  EXPECT_EQ(Event().GetPendingPoints().size(), 3u);
  // DoubleClick is called without another press, so the polygon is closed with just the three
  // clicked vertices. The fill is the one undo step; the clicks before it record none.
  EXPECT_EQ(Event().DoubleClick(Window()) & 0x13u, 0x13u);
  EXPECT_TRUE(Event().GetPendingPoints().empty());
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_GT(doc.GetEngine()->GetActiveLayer()->GetTile32().GetPixel(120, 100) >> 24, 0u);
  EXPECT_EQ(doc.GetEngine()->GetActiveLayer()->GetTile32().GetPixel(300, 250) >> 24, 0u);
}

TEST_F(MouseTools, ShiftClickDrawsAStraightLineFromTheLastStroke) {
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(40.5, 150.5, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  // Shift goes down after the first click, so that click is a plain dot at x = 40 with an undo
  // step of its own. The press at x = 300 then has a last stroke to start from, and the probes
  // between the two would stay empty if it made a second dot only.
  Event().KeyDown(Window(), K::Shift);
  doc.CanvasToClient(300.5, 150.5, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 2);
  const CMangaLayer& layer = *doc.GetEngine()->GetActiveLayer();
  for (const int x : {60, 120, 200, 280}) EXPECT_GT(layer.GetTile32().GetPixel(x, 150) >> 24, 0u) << x;
}

TEST_F(MouseTools, TheMoveToolMovesTheLayerByTheDrag) {
  CMangaLayer& layer = *doc.GetEngine()->GetActiveLayer();
  layer.GetTile32().FillRect(100, 100, 20, 20, 0xFF000000u);
  doc.GetTool().SelectMove();
  double cx = 0;
  double cy = 0;
  // The press lands on an empty part of the layer: the drag moves the whole layer, wherever it is
  // taken hold of.
  doc.CanvasToClient(50, 50, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  doc.CanvasToClient(80, 40, cx, cy);
  Event().MouseMove(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(Event().GetStatusText(), u"Move Distance ( 30, -10 )");
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  // Fetched anew after the move, so the checks do not depend on the earlier reference.
  CMangaLayer& moved = *doc.GetEngine()->GetActiveLayer();
  // Takes canvas coordinates and subtracts the layer's offset, so the answer is right whether the
  // move shifted the offset or rewrote the pixels.
  auto alphaAt = [&moved](int x, int y) {
    return moved.GetTile32().GetPixel(x - moved.GetOffsetX(), y - moved.GetOffsetY()) >> 24;
  };
  // The square from 100 to 119 lands at 130 to 149 across and 90 to 109 down. (135, 95) lies in
  // the new place alone and (105, 115) in the old one alone, so neither check can pass by overlap.
  EXPECT_GT(alphaAt(135, 95), 0u);
  EXPECT_EQ(alphaAt(105, 115), 0u);
}

// A folder dragged with the move tool moves what lies in it, and undo puts it back.
TEST_F(MouseTools, TheMoveToolMovesAFolderWithItsMembers) {
  CMangaEngine& engine = *doc.GetEngine();
  std::int32_t second = 0;
  engine.AddLayer32(&second, false);
  std::int32_t folderIndex = 0;
  CMangaLayer& folder = *engine.AddFolder(&folderIndex, false);
  engine.GetLayerAt(0)->SetParentId(folder.GetId());
  engine.GetLayerAt(second)->SetParentId(folder.GetId());
  engine.GetLayerAt(0)->GetTile32().FillRect(100, 100, 20, 20, 0xFF000000u);
  engine.GetLayerAt(second)->GetTile32().FillRect(200, 100, 20, 20, 0xFF000000u);
  // The folder itself is the active layer; the two layers with ink are reached just through their
  // parent id.
  engine.SetActiveLayer(folderIndex);
  doc.GetTool().SelectMove();
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(50, 50, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  doc.CanvasToClient(80, 40, cx, cy);
  Event().MouseMove(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  // Both members move in a single undo step, so one ApplyEntry below has to bring both back.
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_EQ(doc.GetUndo()->GetUndoTop()->caption, "Move Layers");
  // Looks the layer up by index at each call, so the same lambda serves after the undo too.
  const auto alphaAt = [&engine](std::int32_t index, int x, int y) {
    const CMangaLayer& layer = *engine.GetLayerAt(index);
    return layer.GetTile32().GetPixel(x - layer.GetOffsetX(), y - layer.GetOffsetY()) >> 24;
  };
  // The squares start at x = 100 and x = 200; moved by (30, -10) they cover (135, 95) and (235,
  // 95), points that were empty before.
  EXPECT_GT(alphaAt(0, 135, 95), 0u);
  EXPECT_GT(alphaAt(second, 235, 95), 0u);
  EXPECT_EQ(alphaAt(0, 105, 115), 0u);
  doc.GetUndo()->ApplyEntry(0, engine, nullptr, nullptr);
  EXPECT_GT(alphaAt(0, 105, 115), 0u);
  EXPECT_GT(alphaAt(second, 205, 115), 0u);
}

// Rotate Layer turns the selected objects by 0.01 radian a view pixel dragged across; undo gives them
// back as they were.
TEST_F(MouseTools, RotateLayerTurnsTheObjectsOnceAndUndoGivesThemBack) {
  CMangaEngine& engine = *doc.GetEngine();
  std::int32_t index = 0;
  engine.AddVectorLayer(&index, false);
  engine.SetActiveLayer(index);
  CMangaLayer& layer = *engine.GetLayerAt(index);
  CMangaVector* line = InsertLayerVector(engine, layer, 0);
  line->SetLine({{100, 150}, {300, 150}}, false, 1.0, 2);
  layer.GetVectors().SetActive(0);
  doc.GetTool().SelectMove();
  // SelectMove comes first, then this field picks the rotating variant of the move tool, the one
  // recorded as "Rotate Layer".
  doc.GetTool().move = 1;
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(200, 100, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  // Both offsets count from the press, so the full turn is 50 x 0.01 = 0.5 radian. Adding the two
  // moves' distances from the press, 30 and 50, would give 0.8 and miss the expected points.
  Event().MouseMove(Window(), 1, cx + 30, cy, 1.0);
  Event().MouseMove(Window(), 1, cx + 50, cy, 1.0);
  Event().MouseUp(Window(), 1, cx + 50, cy, 1.0);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_EQ(doc.GetUndo()->GetUndoTop()->caption, "Rotate Layer");
  // 0.5 radian about the line's centre (200, 150).
  const std::vector<CVector2d>& turned = layer.GetVectors().GetItem(0)->GetPoints();
  ASSERT_EQ(turned.size(), 2u);
  // The right end starts 100 to the right of the centre and should reach about (287.8, 197.9). The
  // tolerance of 0.51 leaves room for a result rounded to whole pixels.
  EXPECT_NEAR(turned[1].x, 200 + 100 * std::cos(0.5), 0.51);
  EXPECT_NEAR(turned[1].y, 150 + 100 * std::sin(0.5), 0.51);
  doc.GetUndo()->ApplyEntry(0, engine, nullptr, nullptr);
  // The points are fetched again through the engine and not read through `turned`, which was taken
  // before the undo.
  const std::vector<CVector2d>& back = engine.GetLayerAt(index)->GetVectors().GetItem(0)->GetPoints();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NEAR(back[0].x, 100, 1e-6);
  EXPECT_NEAR(back[0].y, 150, 1e-6);
  EXPECT_NEAR(back[1].x, 300, 1e-6);
  EXPECT_NEAR(back[1].y, 150, 1e-6);
}

// In a turned view the brush's rectangle and ellipse modes stroke the box dragged on the screen: its
// corners, and the ellipse's ends on the box's middle lines, lie under the screen points.
TEST_F(MouseTools, StrokeShapesInATurnedViewFollowTheScreenBox) {
  struct TCase {
    const char* name;
    std::int32_t mode;
    // Where on the screen box, in fractions of its width and height, the stroke must pass.
    double at[2][2];
  };
  // The rectangle is probed at the two corners where the pointer was neither pressed nor released.
  // A box laid along the canvas axes would pass through the press and release points too, but
  // would have its other corners elsewhere. The ellipse is probed at the middle of the box's top
  // and left sides.
  const TCase cases[] = {
      {"rectangle", 4, {{0.0, 1.0}, {1.0, 0.0}}},
      {"ellipse", 5, {{0.5, 0.0}, {0.0, 0.5}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaBenchDoc fresh(400, 300, 400, 300);
    fresh.GetView()->GetViewEvent()->SetRotation(&fresh.GetWindow(), 30.0 * std::numbers::pi / 180.0, true);
    fresh.GetTool().SelectBrush();
    fresh.GetControl()->strokeShape = c.mode;
    CMangaEvent& event = *fresh.GetEvent();
    double ax = 0;
    double ay = 0;
    // The middle of the canvas area is turned into view pixels, and a box of 120 by 80 view pixels
    // is laid around it. From here the drag stays in view pixels, because the shape is meant to
    // follow the screen.
    fresh.CanvasToClient(200, 150, ax, ay);
    ax -= 60;
    ay -= 40;
    const double bx = ax + 120;
    const double by = ay + 80;
    event.MouseDown(&fresh.GetWindow(), 1, ax, ay, 1.0);
    event.MouseMove(&fresh.GetWindow(), 1, (ax + bx) / 2, (ay + by) / 2, 1.0);
    event.MouseMove(&fresh.GetWindow(), 1, bx, by, 1.0);
    event.MouseUp(&fresh.GetWindow(), 1, bx, by, 1.0);
    ASSERT_EQ(fresh.GetUndo()->GetDepth(), 1);
    const CMangaLayer& layer = *fresh.GetEngine()->GetActiveLayer();
    for (const auto& f : c.at) {
      double x = 0;
      double y = 0;
      fresh.GetView()->ScreenToCanvas(ax + f[0] * (bx - ax), ay + f[1] * (by - ay), x, y);
      std::uint32_t most = 0;
      // Takes the strongest alpha in a 7 by 7 block, since the probe is cut to whole pixels and
      // the stroke may pass slightly beside it.
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          most = std::max(
              most, layer.GetTile32().GetPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy) >> 24);
        }
      }
      EXPECT_GT(most, 0u) << "no ink near " << x << "," << y;
    }
  }
}

// A picked-object tool with no object strokes a straight line from the press to the release.
TEST_F(MouseTools, APickedObjectToolWithoutObjectStrokesALine) {
  // Set directly, with no object picked beforehand, so the tool has nothing to work on and falls
  // back to a stroke.
  doc.GetTool().kind = 10;
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(60.5, 150.5, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  doc.CanvasToClient(300.5, 150.5, cx, cy);
  Event().MouseMove(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_EQ(doc.GetUndo()->GetUndoTop()->caption, "Brush (Shape)");
  // The current brush draws it, in the fore colour, along the whole line and nowhere off it.
  const CImageTile32& ink = doc.GetEngine()->GetActiveLayer()->GetTile32();
  // The line runs from x = 60 to x = 300; the outer probes sit just inside its ends. The colour is
  // compared in full, so a faint or partly covered pixel fails as well. The two empty probes are
  // 20 pixels below the line and 20 beyond its end.
  for (int x : {62, 120, 180, 240, 298}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(ink.GetPixel(x, 150), 0xFF000000u);
  }
  EXPECT_EQ(ink.GetPixel(180, 170) >> 24, 0u);
  EXPECT_EQ(ink.GetPixel(320, 150) >> 24, 0u);
}

// A line stroked by the eraser dithers by the eraser's own option, not the brush's: a dithered erase
// leaves every pixel either kept or gone, a smooth one leaves soft edges.
TEST_F(MouseTools, TheErasersLineDithersByTheErasersOption) {
  struct TCase {
    bool eraseDither;
    bool brushDither;
    bool dithered;
  };
  // Each row switches on just one of the two dither options, so reading the brush's option in
  // place of the eraser's would fail both rows.
  for (const TCase& c : {TCase{true, false, true}, TCase{false, true, false}}) {
    SCOPED_TRACE(c.eraseDither);
    CMangaBenchDoc fresh(400, 300, 400, 300, [this] { return now += 10; });
    CMangaControl& control = *fresh.GetControl();
    control.strokeShape = 1;  // line
    control.brushAA = true;
    control.eraseDither = c.eraseDither;
    control.brushDither = c.brushDither;
    control.GetEraserBrush().SetSize(12);
    fresh.GetTool().SelectEraser();
    // The stroke works with the brush it is given, so the eraser's brush is put in by hand after
    // the tool is chosen.
    control.GetStroke().SetBrushInfo(&control.GetEraserBrush());
    CImageTile32& plane = fresh.GetEngine()->GetActiveLayer()->GetTile32();
    // The layer starts fully opaque. After the erase, alpha 0 means gone, 255 means kept, and a
    // value between can only come from a soft edge.
    plane.FillAll(0xFF2040C0u);
    double cx = 0;
    double cy = 0;
    fresh.CanvasToClient(50, 150, cx, cy);
    fresh.GetEvent()->MouseDown(&fresh.GetWindow(), 1, cx, cy, 1.0);
    fresh.CanvasToClient(350, 150, cx, cy);
    fresh.GetEvent()->MouseMove(&fresh.GetWindow(), 1, cx, cy, 1.0);
    fresh.GetEvent()->MouseUp(&fresh.GetWindow(), 1, cx, cy, 1.0);
    ASSERT_EQ(fresh.GetUndo()->GetDepth(), 1);
    EXPECT_EQ(plane.GetPixel(200, 150) >> 24, 0u) << "erased on the line";
    std::int32_t soft = 0;
    // The brush is 12 wide, so rows 140 to 160 hold both edges of the line at y = 150. Columns 60
    // to 339 leave out the rounded ends near 50 and 350. An antialiased line gives soft pixels
    // along its 280 columns, far over the 100 asked for.
    for (int y = 140; y <= 160; ++y) {
      for (int x = 60; x < 340; ++x) {
        const std::uint32_t alpha = plane.GetPixel(x, y) >> 24;
        soft += alpha != 0 && alpha != 255 ? 1 : 0;
      }
    }
    if (c.dithered) {
      EXPECT_EQ(soft, 0);
    } else {
      EXPECT_GT(soft, 100);
    }
  }
}

// Each pointer move adds its step in view pixels to the pointer velocity, which then decays by 0.7.
TEST_F(MouseTools, PointerMovesFeedTheDecayingVelocity) {
  doc.GetTool().SelectRuler();
  Event().MouseMove(Window(), 0, 100, 100, 1.0);
  // Copied by value, because the velocity changes with the moves that follow. What the first move
  // adds depends on where the pointer was before, so the expected values are built on this copy
  // instead of assuming zero.
  const CVector2<double> start = Event().GetBrushEvent()->GetPointerVelocity();
  Event().MouseMove(Window(), 0, 110, 100, 1.0);
  Event().MouseMove(Window(), 0, 130, 96, 1.0);
  const CVector2<double>& v = Event().GetBrushEvent()->GetPointerVelocity();
  // With a starting velocity of 0, x would go 10 x 0.7 = 7 and then (7 + 20) x 0.7 = 18.9, and y
  // would end at -4 x 0.7 = -2.8.
  EXPECT_NEAR(v.x, ((start.x + 10) * 0.7 + 20) * 0.7, 1e-9);
  EXPECT_NEAR(v.y, ((start.y + 0) * 0.7 - 4) * 0.7, 1e-9);
  EXPECT_NE(v.x, 0.0);
}

// The outline and the Ctrl+Alt size drag belong to the brush the tool paints with: the eraser and the
// stamp have their own, and the brush the brush window chose is left alone.
TEST_F(MouseTools, TheBrushOutlineAndTheSizeDragFollowTheToolsOwnBrush) {
  // `select` chooses the tool and `brush` the getter of the brush that tool should use; both are
  // member pointers, so one body serves the three tools.
  struct TCase {
    const char* name;
    void (TMangaToolState::*select)();
    CBrushInfo& (CMangaControl::*brush)();
  };
  const TCase cases[] = {
      {"brush", &TMangaToolState::SelectBrush, &CMangaControl::GetBrush},
      {"eraser", &TMangaToolState::SelectEraser, &CMangaControl::GetEraserBrush},
      {"stamp", &TMangaToolState::SelectStamp, &CMangaControl::GetStampBrush},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaBenchDoc fresh(500, 700, 640, 480, [this] { return now += 10; });
    fresh.GetSystem()->SetShowBrushSize(true);
    fresh.GetView()->GetInfo()->SetZoomClamped(2.0);
    CMangaControl& control = *fresh.GetControl();
    // The general brush gets size 3 before the tool's own brush gets 40. In the first row the two
    // are the same object, and the 40 has to be the value that stays. For the others an outline
    // taken from the wrong brush would be 3 x 2 + 2 = 8 pixels wide, not 82.
    control.GetBrush().SetSize(3);
    control.GetBrush().baseSize = 3;
    CBrushInfo& own = (control.*c.brush)();
    own.SetSize(40);
    // The stored size that a press without movement returns to. The drag below raises `size` to 45
    // and leaves this at 40.
    own.baseSize = 40;
    (fresh.GetTool().*c.select)();
    control.GetStroke().SetBrushInfo(&own);  // as the brush control window does for the tool
    CMangaEvent& event = *fresh.GetEvent();
    IViewWindow* window = &fresh.GetWindow();
    event.MouseMove(window, 0, 200, 200, 1.0);
    // Diameter zoom x size = 80; the cursor image is two pixels wider.
    EXPECT_EQ(fresh.GetView()->GetCursorImage().GetWidth(), 82);

    event.KeyDown(window, K::Ctrl);
    event.KeyDown(window, K::Alt);
    event.MouseDown(window, 1, 200, 200, 1.0);
    event.MouseMove(window, 1, 240, 200, 1.0);
    event.MouseUp(window, 1, 240, 200, 1.0);
    // 40 view pixels at zoom 2 add 40 x 0.25 / 2 = 5.
    EXPECT_DOUBLE_EQ(own.size, 45.0);
    // In the brush row `own` is the general brush itself, which has just changed, so the check
    // that it kept its 3 applies to the eraser and the stamp.
    if (&own != &control.GetBrush()) {
      EXPECT_DOUBLE_EQ(control.GetBrush().size, 3.0);
    }
    // A press without movement gives the size back its stored value.
    event.KeyDown(window, K::Ctrl);
    // Both keys go down again because the mouse release lets go of keys the desktop does not
    // report as held.
    event.KeyDown(window, K::Alt);
    event.MouseDown(window, 1, 240, 200, 1.0);
    event.MouseUp(window, 1, 240, 200, 1.0);
    EXPECT_DOUBLE_EQ(own.size, 40.0);
    event.KeyUp(window, K::Alt);
    event.KeyUp(window, K::Ctrl);
    EXPECT_EQ(fresh.GetUndo()->GetDepth(), 0) << "a size drag paints nothing";
  }
}

// Once its source has a target, the stamp's cursor also marks its source, at the stamp offset.
TEST_F(MouseTools, TheStampMarksItsSourceAtTheOffset) {
  doc.GetSystem()->SetShowBrushSize(true);
  doc.GetTool().SelectStamp();
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(100, 100, cx, cy);
  // The Alt click sets the source at (100, 100). The plain click at (250, 180) then fixes the
  // offset as source minus target, which gives (-150, -80). The order matters: before the second
  // click there is no offset to mark.
  Event().KeyDown(Window(), K::Alt);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  Event().KeyUp(Window(), K::Alt);
  doc.CanvasToClient(250, 180, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  const CBrushInfo* stamp = &doc.GetControl()->GetStampBrush();
  ASSERT_EQ(stamp->cloneOffsetX, -150);
  ASSERT_EQ(stamp->cloneOffsetY, -80);
  // Hover at (300, 200): the marker ring lies about (150, 120) on the canvas.
  doc.CanvasToClient(300, 200, cx, cy);
  Event().MouseMove(Window(), 0, cx, cy, 1.0);
  // The window's front picture is compared with the view's own screen image. The cursor marks are
  // drawn on the first and not on the second, so differing pixels are the marks.
  const CImage32& shown = doc.GetWindow().GetFront();
  const CImage32& canvas = *doc.GetView()->GetScreenImage();
  // Counts the differing pixels in a square reaching 40 view pixels to each side of a canvas
  // point. Pixels outside the window are skipped, so a point near an edge can be asked for too.
  const auto marked = [&](double x, double y) {
    double sx = 0;
    double sy = 0;
    doc.CanvasToClient(x, y, sx, sy);
    std::int32_t differing = 0;
    for (int dy = -40; dy <= 40; ++dy) {
      for (int dx = -40; dx <= 40; ++dx) {
        const int px = static_cast<int>(sx) + dx;
        const int py = static_cast<int>(sy) + dy;
        if (px < 0 || py < 0 || px >= shown.GetWidth() || py >= shown.GetHeight()) continue;
        differing += shown.GetPixel(px, py) != canvas.GetPixel(px, py) ? 1 : 0;
      }
    }
    return differing;
  };
  EXPECT_GT(marked(300, 200), 0) << "the brush outline at the pointer";
  EXPECT_GT(marked(150, 120), 0) << "the source marker";
}

// What each release or press asks the windows to refresh.
TEST_F(MouseTools, TheGradationAndATextHitAnswerTheirRefreshMasks) {
  doc.GetTool().SelectGradient();
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(20, 20, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  doc.CanvasToClient(300, 20, cx, cy);
  Event().MouseMove(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(Event().MouseUp(Window(), 1, cx, cy, 1.0) & 0x291u, 0x291u);

  CMangaEngine& engine = *doc.GetEngine();
  std::int32_t index = 0;
  engine.AddVectorLayer(&index, false);
  CMangaLayer& layer = *engine.GetLayerAt(index);
  CMangaVector* text = InsertLayerVector(engine, layer, 0);
  // The text is rendered before its bounds are asked for, and the width is asserted, because the
  // middle of an empty box would be no hit.
  text->SetText(u"text");
  text->RenderText(text->GetBalloon());
  text->SetPosition(100, 100);
  // Makes the text's layer inactive, so that the press on the text has to switch to it.
  engine.SetActiveLayer(0);
  doc.GetTool().SelectText();
  const NRECT box = text->GetPixelBounds();
  ASSERT_GT(box.w, 0);
  doc.CanvasToClient(box.x + box.w / 2.0, box.y + box.h / 2.0, cx, cy);
  Event().MouseMove(Window(), 0, cx, cy, 1.0);
  EXPECT_EQ(Event().MouseDown(Window(), 1, cx, cy, 1.0) & 0x980u, 0x980u);
  EXPECT_EQ(engine.GetActiveIndex(), index) << "the text's layer becomes the active one";
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
}

TEST_F(MouseTools, TheEyedropperAndTheAKeyPickFromWhatIsUnderThePointer) {
  CMangaEngine& engine = *doc.GetEngine();
  engine.GetActiveLayer()->GetTile32().FillRect(90, 90, 20, 20, 0xFFFF0000u);
  std::int32_t upper = 0;
  engine.AddLayer32(&upper, false);
  // The active layer has its ink elsewhere and is empty at (100, 100), the point used in both
  // halves of the test. The eyedropper must still find the red of the layer below, and the A click
  // must leave the active layer for that one.
  engine.GetLayerAt(upper)->GetTile32().FillRect(200, 90, 20, 20, 0xFF0000FFu);
  engine.SetActiveLayer(upper);
  double cx = 0;
  double cy = 0;

  doc.GetTool().SelectEyedropper();
  doc.CanvasToClient(100, 100, cx, cy);
  // The refresh is asked for by the press itself, so the colour is picked when the button goes
  // down.
  EXPECT_EQ(Event().MouseDown(Window(), 1, cx, cy, 1.0) & Refresh::ColorBar, Refresh::ColorBar);
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(doc.GetControl()->GetForeColor(), 0xFFFF0000u);

  doc.GetTool().SelectBrush();
  Event().KeyDown(Window(), K::A);
  EXPECT_EQ(Event().GetKeyMode(), KeyMode::LayerPick);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  EXPECT_EQ(engine.GetActiveIndex(), 0) << "the layer with ink under the click";
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  // The squares above were written straight into the tiles, which records no undo step, so a depth
  // of 0 means the clicks recorded nothing.
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0) << "A picks, it does not paint";
}

// The eyedropper reads the merged picture under the pointer in canvas pixels, whatever the zoom, turn and
// mirroring of the view; its two options draw coloured layers black and leave drafts out.
TEST_F(MouseTools, TheEyedropperReadsTheMergedPictureAtAnyZoomWithItsOptions) {
  CMangaEngine& engine = *doc.GetEngine();
  engine.GetActiveLayer()->GetTile32().FillRect(90, 90, 20, 20, 0xFFFF0000u);
  std::int32_t index = 0;
  CMangaLayer* tone = engine.AddLayer8(&index, false);
  tone->SetColor(0xFF0000FFu);
  tone->GetTile8().FillRect(150, 90, 20, 20, 255);
  CMangaLayer* draft = engine.AddLayer32(&index, false);
  draft->SetDraft(true);
  draft->GetTile32().FillRect(200, 90, 20, 20, 0xFF00FF00u);
  engine.SetActiveLayer(0);
  doc.GetTool().SelectEyedropper();
  struct TCase {
    double zoom;
    bool turned;
    double x;
    bool ignoreColour;
    bool ignoreDraft;
    std::uint32_t picked;
  };
  // At 100 the red of the 32-bit layer stays red with the colour option on, while at 160 the same
  // option turns the blue 8-bit layer black. At 210 the draft is green, or white once drafts are
  // left out. At 300 there is no ink, and white is read.
  const TCase kCases[] = {
      {0.25, false, 100, true, false, 0xFFFF0000u}, {1, false, 160, false, false, 0xFF0000FFu},
      {3, true, 160, true, false, 0xFF000000u},     {0.5, true, 210, false, false, 0xFF00FF00u},
      {2, false, 210, false, true, 0xFFFFFFFFu},    {0.25, true, 300, true, true, 0xFFFFFFFFu},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " at " << c.x);
    CMangaViewInfo& info = *doc.GetView()->GetInfo();
    info.SetZoomClamped(c.zoom);
    info.SetRotation(c.turned ? 0.7 : 0);
    // FlipX toggles and the rows share one view, so it is called just when the mirroring differs
    // from what the row wants.
    if (info.IsMirroredX() != c.turned) info.FlipX();
    // At high zoom the point could lie outside the view, where a press is ignored, so it is
    // scrolled to the middle first.
    doc.GetView()->ScrollToCenterOn(c.x, 100);
    doc.GetControl()->spoitIgnoreColor = c.ignoreColour;
    doc.GetControl()->spoitIgnoreDraft = c.ignoreDraft;
    // A grey that no row expects, so a press that picked nothing cannot pass on the colour left by
    // the row before.
    doc.GetControl()->SetForeColor(0xFF808080u);
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(c.x + 0.5, 100.5, cx, cy);
    EXPECT_NE(Event().MouseDown(Window(), 1, cx, cy, 1.0) & Refresh::ColorBar, 0u);
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
    EXPECT_EQ(doc.GetControl()->GetForeColor(), c.picked);
  }
}

// A click with A held over a vector layer makes that layer active and, of its objects, the topmost with
// ink under the click.
TEST_F(MouseTools, TheAKeyPicksTheObjectUnderTheClickOnAVectorLayer) {
  CMangaEngine& engine = *doc.GetEngine();
  std::int32_t vectors = 0;
  CMangaLayer* layer = engine.AddVectorLayer(&vectors, false);
  std::int32_t at = 0;
  // The rectangles run from 100 to 200 and from 150 to 250, so they share the strip from 150 to
  // 200. A click at 170 hits both and must give the upper one, object 1; 120 and 230 each hit one.
  // The last click at 130 goes back to object 0, so an active object does not hold on to the
  // choice.
  for (const double x : {100.0, 150.0}) {
    CMangaVector* object = layer->GetVectors().Add(&at);
    object->SetEngine(&engine);
    object->SetRect(x, 100, 100, 100);
  }
  engine.SetActiveLayer(0);
  doc.GetTool().SelectBrush();
  struct TCase {
    double x;
    std::int32_t object;
  };
  for (const TCase& c : {TCase{120, 0}, TCase{170, 1}, TCase{230, 1}, TCase{130, 0}}) {
    SCOPED_TRACE(c.x);
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(c.x, 150, cx, cy);
    Event().MouseMove(Window(), 0, cx, cy, 1.0);
    // The release lets go of keys the desktop no longer reports held, so each click presses A anew.
    Event().KeyDown(Window(), K::A);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
    EXPECT_EQ(engine.GetActiveIndex(), vectors);
    EXPECT_EQ(layer->GetVectors().GetActiveIndex(), c.object);
  }
}

// On a layer with material pictures the A click also makes the topmost picture under it the active one.
TEST_F(MouseTools, TheAKeyPicksThePictureUnderTheClick) {
  CMangaEngine& engine = *doc.GetEngine();
  std::int32_t upper = 0;
  engine.AddLayer32(&upper, false);
  CMangaLayerOverlay& overlay = engine.GetLayerAt(0)->GetOverlay();
  CImage32 picture(40, 20);
  picture.Fill(0xFF336699u);
  // The places are the pictures' middles: 40 wide, they cover x from 130 to 170 and from 150 to
  // 190. Clicks at 140 and 145 hit the first alone and 180 the second alone, while 160 lies in
  // both and must give the one added later.
  for (const std::int32_t x : {150, 170}) {
    CMangaLayerOverlayProp place;
    place.x = x;
    place.y = 100;
    overlay.AddImage(-1, picture, place, true);
  }
  // The empty upper layer is made active, so the first click also has to change to the layer that
  // holds the pictures.
  engine.SetActiveLayer(upper);
  struct TCase {
    double x;
    std::int32_t item;
  };
  for (const TCase& c : {TCase{140, 0}, TCase{180, 1}, TCase{145, 0}, TCase{160, 1}}) {
    SCOPED_TRACE(c.x);
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(c.x, 100, cx, cy);
    Event().MouseMove(Window(), 0, cx, cy, 1.0);
    Event().KeyDown(Window(), K::A);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
    EXPECT_EQ(engine.GetActiveIndex(), 0);
    EXPECT_EQ(overlay.GetItems().GetActiveIndex(), c.item);
  }
}

// Keys held on the keyboard, as the desktop reports them.
class CHeldKeys final : public CHostKeys {
 public:
  // A key is held exactly when it is in the public set, so a test can press or release one in the
  // middle of a gesture by changing the set.
  bool IsKeyDown(VirtualKey key) const override { return held.contains(key); }
  std::set<VirtualKey> held;
};

// The move tool lifting a selection shows where it will put it down: along one axis while Shift is held.
TEST_F(MouseTools, TheMoveReadoutOfALiftedSelectionKeepsToAnAxisWithShift) {
  CHeldKeys keys;
  InstallHost(&keys, nullptr, nullptr, nullptr, nullptr);
  CMangaLayer& layer = *doc.GetEngine()->GetActiveLayer();
  layer.GetTile32().FillRect(100, 100, 40, 40, 0xFF000000u);
  // The selection covers the same 40 by 40 square as the ink, and the press at (120, 120) falls
  // inside it, which is what makes the drag lift the selection.
  EditSelectRect(doc.GetEvent(), 100, 100, 40, 40, 40, 40, SelectMode::Replace);
  doc.GetTool().SelectMove();
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift" : "no key");
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(120, 120, cx, cy);
    Event().MouseMove(Window(), 0, cx, cy, 1.0);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    ASSERT_TRUE(Event().GetMouseEvent()->IsSelectionMovePending());
    if (shift) {
      // The held state changes before the key event is sent, so code that asks the host during the
      // event already finds Shift down. It goes down after the press, in the middle of the drag.
      keys.held = {K::Shift};
      Event().KeyDown(Window(), K::Shift);
    }
    doc.CanvasToClient(150, 110, cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
    // The drag from (120, 120) to (150, 110) is 30 across and 10 up. Shift keeps the longer part
    // and drops the other.
    EXPECT_EQ(Event().GetStatusText(), shift ? u"Move Distance ( 30, 0 )" : u"Move Distance ( 30, -10 )");
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
    if (shift) {
      keys.held.clear();
      Event().KeyUp(Window(), K::Shift);
    }
    // Selects the same square again after the drop, so the next pass also presses inside a
    // selection at (120, 120).
    EditSelectRect(doc.GetEvent(), 100, 100, 40, 40, 40, 40, SelectMode::Replace);
  }
  // Takes the local key state out of the host before it goes out of scope.
  InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The zoom tools step one level about the view's centre at a click; Space and Ctrl zoom at the pointer.
TEST_F(MouseTools, TheZoomToolsStepOneLevelAtAClick) {
  struct TCase {
    std::int32_t view;
    double zoom;
  };
  // View 3 zooms in and view 4 out, one level each. The two levels are not reciprocals: 1 / 1.5 is
  // about 0.667, and the tolerance of 1e-9 tells that from the 0.665 expected.
  for (const TCase& c : {TCase{3, 1.5}, TCase{4, 0.665}}) {
    CMangaBenchDoc fresh(400, 300, 400, 300);
    fresh.GetTool().kind = 7;
    fresh.GetTool().view = c.view;
    fresh.GetEvent()->MouseDown(&fresh.GetWindow(), 1, 100, 100, 1.0);
    EXPECT_EQ(fresh.GetEvent()->MouseUp(&fresh.GetWindow(), 1, 100, 100, 1.0) & Refresh::ScrollBars,
              Refresh::ScrollBars);
    EXPECT_NEAR(fresh.GetView()->GetInfo()->GetZoom(), c.zoom, 1e-9) << c.view;
  }
}

// The brush's line, rectangle and ellipse modes stroke at the release only what a press without a key
// gesture began: a drag zoom, a size drag or an eyedropper drag records nothing.
TEST_F(MouseTools, ShapeStrokeModesStrokeNothingAfterAKeyGesture) {
  // `keys` are pressed in order before the drag and `steps` is the undo depth it must leave. The
  // row without keys is the control: it proves that the very same drag does stroke.
  struct TGesture {
    const char* name;
    std::vector<VirtualKey> keys;
    std::int32_t steps;
  };
  const TGesture gestures[] = {
      {"no key", {}, 1},
      {"drag zoom", {K::Space, K::Ctrl}, 0},
      {"size drag", {K::Ctrl, K::Alt}, 0},
      {"eyedropper", {K::Alt}, 0},
  };
  for (const bool eraser : {false, true}) {
    for (const std::int32_t mode : {1, 4, 5}) {
      for (const TGesture& g : gestures) {
        SCOPED_TRACE(std::string(g.name) + (eraser ? " eraser" : " brush") + " mode " + std::to_string(mode));
        CMangaBenchDoc fresh(400, 300, 400, 300);
        if (eraser) {
          fresh.GetTool().SelectEraser();
        } else {
          fresh.GetTool().SelectBrush();
        }
        fresh.GetControl()->strokeShape = mode;
        CMangaEvent& event = *fresh.GetEvent();
        for (const VirtualKey key : g.keys) event.KeyDown(&fresh.GetWindow(), key);
        CCanvasPointer(fresh).Drag(100, 80, 146, 196);
        // The keys are let go after the drag has ended, so they are down at both the press and the
        // release.
        for (const VirtualKey key : g.keys) event.KeyUp(&fresh.GetWindow(), key);
        // An assert, since the caption is read from the top undo entry next and needs one to be
        // there.
        ASSERT_EQ(fresh.GetUndo()->GetDepth(), g.steps);
        if (g.steps == 1) {
          EXPECT_EQ(fresh.GetUndo()->GetUndoTop()->caption, "Brush (Shape)");
        }
      }
    }
  }
}

TEST(GuideLines, AreBlackWithAWhiteTwinBesideThem) {
  CImage32 image(20, 20);
  // The grey differs from both line colours, so an untouched pixel can be told from the black line
  // and from its white twin.
  image.Fill(0xFF808080u);
  DrawGuideLineDC(image, 2, 5, 15, 5);
  EXPECT_EQ(image.GetPixel(8, 5), 0xFF000000u);
  EXPECT_EQ(image.GetPixel(8, 6), 0xFFFFFFFFu) << "a line wider than high has its twin below";
  // The second line starts at row 8, clear of rows 5 and 6 where the first line and its twin lie.
  // The pixel to its left must keep the background, as the twin is drawn on one side only.
  DrawGuideLineDC(image, 10, 8, 10, 18);
  EXPECT_EQ(image.GetPixel(10, 12), 0xFF000000u);
  EXPECT_EQ(image.GetPixel(11, 12), 0xFFFFFFFFu) << "else to the right";
  EXPECT_EQ(image.GetPixel(9, 12), 0xFF808080u);
}

}  // namespace
}  // namespace zenk
