/*
 * Checks which cursor the event object picks for a tool, the held keys, the layer, the selection
 * and what lies under the pointer. Most cases build a fresh bench document, change its state, send
 * a mouse move and then ask ChooseCursor. The order matters, because the move is sent after the
 * state is set up. Further cases test the anchor state that a handle drag leaves behind, and the
 * table that turns a cursor code into a drawing or a desktop cursor.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/edit/input/anchor_info.h"
#include "core/edit/input/cursor_table.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/tool/tool_state.h"
#include "core/raster/pixel/image32.h"
#include "core/view/view_aux.h"
#include "support/bench_doc.h"

namespace zenk {
namespace {

using K = VirtualKey;
using C = CursorCode;

// A 200 x 200 canvas seen whole; the pointer rests at canvas (50, 50) unless a case moves it.
struct TCursorDoc {
  TCursorDoc() : doc(200, 200, 200, 200) {
    // Done in the body and not in the initializer list, because pen is declared after doc and does
    // not exist until doc has been built.
    AttachTablet(doc, &pen);
    // The pen starts away from the tablet. The eraser-end case changes only its altitude, so the
    // negative altitude alone must be enough to turn the brush into the eraser.
    pen.inProximity = false;
  }
  // Takes canvas coordinates and converts them with the view's current state, so a case that
  // changes the zoom has to do so before it calls this.
  void PointAt(double x, double y) {
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    doc.GetEvent()->MouseMove(&doc.GetWindow(), 1, cx, cy, 1.0);
  }
  // Presses the keys in the given order and does not release them, so they stay held for the rest
  // of the document's life.
  void Keys(std::initializer_list<K> keys) {
    for (const K key : keys) doc.GetEvent()->KeyDown(&doc.GetWindow(), key);
  }
  CMangaLayer& Layer() { return *doc.GetEngine()->GetActiveLayer(); }
  CMangaBenchDoc doc;
  CBenchTablet pen;
};

// The material item of the handle and frame cases: (60, 40)-(140, 120).
CMangaLayerOverlayProp FrameBox() {
  // The middles of the sides follow from these corners: x = 100 for the top and bottom handles, y
  // = 80 for the left and right ones. The handle cases aim at these points.
  CMangaLayerOverlayProp box;
  box.x0 = 60;
  box.y0 = 40;
  box.x1 = 140;
  box.y1 = 120;
  return box;
}

TEST(CursorChoice, TellsWhatAClickWouldDo) {
  struct TCase {
    const char* name;
    // Changes the document after the pointer is already at (50, 50); a case may also move the
    // pointer itself.
    std::function<void(TCursorDoc&)> set;
    C expected;
  };
  const std::vector<TCase> cases = {
      {"brush", [](TCursorDoc&) {}, C::Brush},
      {"brush with the pen's eraser end", [](TCursorDoc& d) { d.pen.altitude = -1.0; }, C::Eraser},
      {"brush with Z", [](TCursorDoc& d) { d.Keys({K::Z}); }, C::BrushStraight},
      {"brush on a vector layer",
       [](TCursorDoc& d) {
         std::int32_t index = 0;
         d.doc.GetEngine()->AddVectorLayer(&index, false);
         // Made active explicitly through the index written above, so the case does not depend on
         // which layer adding leaves active.
         d.doc.GetEngine()->SetActiveLayer(index);
       },
       C::NotAllowed},
      {"brush on a locked layer", [](TCursorDoc& d) { d.Layer().SetLocked(true); }, C::NotAllowed},
      {"brush outside the selection",
       [](TCursorDoc& d) { d.doc.GetEngine()->GetActiveSelect()->GetMask().SetPixel(150, 150, 255); },
       C::BrushDisabled},
      {"brush over a transparent pixel with protected alpha",
       [](TCursorDoc& d) { d.Layer().SetProtectAlpha(true); }, C::BrushDisabled},
      {"brush over a pixel of alpha 1 with protected alpha",
       [](TCursorDoc& d) {
         d.Layer().SetProtectAlpha(true);
         // The pixel lies right under the pointer. An alpha of 1 out of 255 is enough for
         // protected alpha to let the brush paint, so the rule asks for any alpha at all and not
         // for a visible amount.
         d.Layer().GetTile32().SetPixel(50, 50, 0x01000000u);
       },
       C::Brush},
      {"eraser", [](TCursorDoc& d) { d.doc.GetTool().SelectEraser(); }, C::Eraser},
      {"stamp", [](TCursorDoc& d) { d.doc.GetTool().SelectStamp(); }, C::Stamp},
      {"stamp with Alt",
       [](TCursorDoc& d) {
         d.doc.GetTool().SelectStamp();
         d.Keys({K::Alt});
       },
       C::StampGet},
      {"brush with Alt", [](TCursorDoc& d) { d.Keys({K::Alt}); }, C::Eyedropper},
      {"eyedropper", [](TCursorDoc& d) { d.doc.GetTool().SelectEyedropper(); }, C::Eyedropper},
      {"eyedropper outside the canvas",
       [](TCursorDoc& d) {
         d.doc.GetTool().SelectEyedropper();
         // At half zoom the 200-pixel canvas takes only 100 pixels of the window, which leaves
         // room beside it. The zoom has to come before PointAt, which uses it to convert x = -20.
         d.doc.GetView()->GetInfo()->SetZoomClamped(0.5);
         d.PointAt(-20, 50);
       },
       C::NotAllowed},
      {"ruler", [](TCursorDoc& d) { d.doc.GetTool().SelectRuler(); }, C::Ruler},
      {"hand", [](TCursorDoc& d) { d.doc.GetTool().SelectHand(); }, C::HandMove},
      {"hand rotation", [](TCursorDoc& d) { d.doc.GetTool().SelectHandRotation(); }, C::HandRotate},
      {"bucket", [](TCursorDoc& d) { d.doc.GetTool().SelectBucket(); }, C::Bucket},
      {"fill rectangle", [](TCursorDoc& d) { d.doc.GetTool().SelectFillRect(); }, C::Cross},
      {"selection rectangle with Shift",
       [](TCursorDoc& d) {
         d.doc.GetTool().SelectSelectRect();
         d.Keys({K::Shift});
       },
       C::SelectPlus},
      {"automatic selection with Ctrl",
       [](TCursorDoc& d) {
         d.doc.GetTool().SelectSelectAuto();
         d.Keys({K::Ctrl});
       },
       C::SelectWandMinus},
      {"selection rectangle inside the selection",
       [](TCursorDoc& d) {
         d.doc.GetTool().SelectSelectRect();
         // The mask pixel is the one under the pointer: inside a selection the tool offers to move
         // it rather than to start a new one.
         d.doc.GetEngine()->GetActiveSelect()->GetMask().SetPixel(50, 50, 255);
       },
       C::SelectMove},
      {"move tool over a grouped layer",
       [](TCursorDoc& d) {
         d.doc.GetTool().SelectMove();
         // The ink is at (10, 10) and the pointer at (50, 50), so the link cursor does not need
         // ink under the pointer.
         d.Layer().GetTile32().SetPixel(10, 10, 0xFF000000u);
         d.Layer().SetGroup(3);
       },
       C::MoveLink},
      {"move tool over the selection with Ctrl",
       [](TCursorDoc& d) {
         d.doc.GetTool().SelectMove();
         d.Layer().GetTile32().SetPixel(10, 10, 0xFF000000u);
         // This layer has no group, so the selected pixel under the pointer decides, and Ctrl
         // turns the move into a copy.
         d.doc.GetEngine()->GetActiveSelect()->GetMask().SetPixel(50, 50, 255);
         d.Keys({K::Ctrl});
       },
       C::MoveSelectCopy},
      {"A lists the layers", [](TCursorDoc& d) { d.Keys({K::A}); }, C::LayerActive},
      {"Space over any tool",
       [](TCursorDoc& d) {
         // The bucket has a cursor of its own, so the hand can only come from Space.
         d.doc.GetTool().SelectBucket();
         d.Keys({K::Space});
       },
       C::HandMove},
      {"Space and Ctrl",
       [](TCursorDoc& d) {
         d.Keys({K::Space, K::Ctrl});
       },
       C::ZoomIn},
      {"Space, Ctrl and Alt",
       [](TCursorDoc& d) {
         d.Keys({K::Space, K::Ctrl, K::Alt});
       },
       C::ZoomOut},
      {"Ctrl and Alt",
       [](TCursorDoc& d) {
         // The same two keys as in the zoom-out case but without Space, which shows that zooming
         // needs Space.
         d.Keys({K::Ctrl, K::Alt});
       },
       C::Cross},
      {"a busy engine",
       [](TCursorDoc& d) {
         d.Keys({K::Space});
         // Space alone would give the hand, so the case also shows that a busy engine goes before
         // the held keys.
         d.doc.GetEngine()->SetBusy(true);
       },
       C::Busy},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case, as held keys, locks and selections would otherwise leak into
    // the next one.
    TCursorDoc d;
    d.PointAt(50, 50);
    c.set(d);
    // Repeats the move at the place the pointer already has, so that the event sees the state just
    // set. Reading the position back, instead of using (50, 50) again, keeps the point of a case
    // that moved the pointer.
    d.PointAt(d.doc.GetEvent()->GetMouseEvent()->GetCursorX(),
              d.doc.GetEvent()->GetMouseEvent()->GetCursorY());
    EXPECT_EQ(d.doc.GetEvent()->ChooseCursor(), c.expected);
  }
}

// The object tool over a rectangle frame item (60, 40)-(140, 120) on the raster layer: a box handle shows
// the axis it resizes along, the body shows the move, and a handle drag keeps its handle's cursor.
TEST(CursorChoice, MaterialHandlesShowTheirAxis) {
  struct TCase {
    const char* name;
    double x, y;
    bool drag;
    C expected;
  };
  const std::vector<TCase> cases = {
      {"right middle handle", 140, 80, false, C::PathLeftRight},
      {"left middle handle", 60, 80, false, C::PathLeftRight},
      {"top middle handle", 100, 40, false, C::PathUpDown},
      {"bottom-right corner", 140, 120, false, C::PathMove},
      {"inside the item", 90, 70, false, C::Move},
      {"beside the item", 20, 170, false, C::Default},
      {"dragging the bottom handle, pointer gone elsewhere", 20, 170, true, C::PathUpDown},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCursorDoc d;
    d.doc.GetTool().SelectObject();
    d.Layer().GetOverlay().AddFrame(-1, FrameBox(), true, true);
    if (c.drag) {
      // The drag is written straight into the anchor state without a button press. Handle 5 is the
      // bottom one, so the up-down cursor has to appear although the pointer is at (20, 170),
      // outside the item.
      d.doc.GetEvent()->GetAnchorInfo().materialStretch = true;
      d.doc.GetEvent()->GetAnchorInfo().materialHandle = 5;
    }
    d.PointAt(c.x, c.y);
    EXPECT_EQ(d.doc.GetEvent()->ChooseCursor(), c.expected);
  }
}

// The divide-frame tool on a raster layer divides only its frame items: a layer with a rectangle or a
// polygon frame shows the cross, one with only a picture item or no item at all refuses.
TEST(CursorChoice, DivideFrameNeedsAFrameItemOnARasterLayer) {
  // The box and the picture are captured by reference in the table below, so both have to outlive
  // the loop that runs it.
  const CMangaLayerOverlayProp box = FrameBox();
  CImage32 picture;
  ASSERT_TRUE(picture.Resize(8, 8));
  const struct {
    const char* name;
    std::function<void(CMangaLayerOverlay&)> add;
    C expected;
  } kCases[] = {
      {"no item", [](CMangaLayerOverlay&) {}, C::NotAllowed},
      {"a picture item only", [&](CMangaLayerOverlay& o) { o.AddImage(-1, picture, box, true); },
       C::NotAllowed},
      {"a rectangle frame", [&](CMangaLayerOverlay& o) { o.AddFrame(-1, box, true, true); }, C::DivideCross},
      {"a picture under a rectangle frame",
       [&](CMangaLayerOverlay& o) {
         o.AddImage(-1, picture, box, true);
         o.AddFrame(-1, box, true, true);
       },
       C::DivideCross},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TCursorDoc d;
    d.doc.GetTool().SelectDivideFrame();
    // The items are added before the pointer moves to (100, 80), the middle of the box, so that a
    // refusal cannot come from pointing beside the item.
    c.add(d.Layer().GetOverlay());
    d.PointAt(100, 80);
    EXPECT_EQ(d.doc.GetEvent()->ChooseCursor(), c.expected);
  }
}

// The cursor asks the anchor state which way a material handle drag resizes.
TEST(CursorChoice, AHandleDragAnswersOnlyItsOwnAxis) {
  struct TCase {
    std::int32_t handle;
    bool width, height, corner;
  };
  // Handle 5 resizes the height, 3 the width and 4 both at a corner; 8 and -1 belong to none of
  // the three, even during a drag.
  const TCase cases[] = {{5, false, true, false},
                         {3, true, false, false},
                         {4, false, false, true},
                         {8, false, false, false},
                         {-1, false, false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.handle);
    CAnchorInfo anchor;
    anchor.materialHandle = c.handle;
    // The handle number is already set here but the stretch flag is not. The number alone must not
    // count as a drag, or one left over from an earlier drag would go on choosing the cursor.
    EXPECT_FALSE(anchor.IsDraggingWidthHandle() || anchor.IsDraggingHeightHandle() ||
                 anchor.IsDraggingCornerHandle())
        << "no drag, no handle drag";
    anchor.materialStretch = true;
    EXPECT_EQ(anchor.IsDraggingWidthHandle(), c.width);
    EXPECT_EQ(anchor.IsDraggingHeightHandle(), c.height);
    EXPECT_EQ(anchor.IsDraggingCornerHandle(), c.corner);
  }
}

// The curve guide's editor as the view left it: a title bar over (40, 20)-(160, 44) with its four
// buttons, and one round handle.
TEST(CursorChoice, TheCurveGuideEditorShowsWhatAClickDoes) {
  struct TCase {
    const char* name;
    std::int32_t x, y;
    C expected;
  };
  const std::vector<TCase> cases = {
      {"right of the click buttons", 120, 30, C::Move}, {"the close button", 45, 30, C::Default},
      {"the mirror button", 90, 30, C::Default},        {"the turn button", 150, 30, C::Rotate},
      {"a round handle", 175, 95, C::Default},          {"away from the guide", 20, 150, C::BrushDisabled},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCursorDoc d;
    CMangaAlign& align = *d.doc.GetEngine()->GetAlign();
    align.SetMode(static_cast<std::int32_t>(SnapMode::Curve));
    // The rectangles take x, y, width and height, so this one ends at (160, 44). They are filled
    // in by hand because the case does not paint.
    align.viewRect = NRECT(40, 20, 120, 24);
    // The buttons cover x = 42..61, 64..83, 86..105 and 138..157. The point at 120 falls in the
    // gap before the last one and moves the guide; 150 hits the last one and turns it.
    align.buttonRects = {NRECT(42, 22, 20, 20), NRECT(64, 22, 20, 20), NRECT(86, 22, 20, 20),
                         NRECT(138, 22, 20, 20)};
    // The one round handle covers (168, 88) to (183, 103) and so holds the point (175, 95). The
    // other two are empty and must not catch the pointer.
    align.handleRects = {NRECT(168, 88, 16, 16), NRECT(), NRECT()};
    // The points go in as window coordinates, the space the rectangles above are in, so PointAt
    // with its conversion from the canvas is not used.
    d.doc.GetEvent()->MouseMove(&d.doc.GetWindow(), 1, c.x, c.y, 1.0);
    EXPECT_EQ(d.doc.GetEvent()->ChooseCursor(), c.expected);
  }
}

TEST(CursorChoice, NoActiveLayerGivesTheArrow) {
  TCursorDoc d;
  // The reset leaves the engine without an active layer, so the choice must not reach through the
  // layer pointer. Even the hand, which does not draw, falls back to the arrow.
  d.doc.GetEngine()->Reset(200, 200);
  for (const auto select :
       {&TMangaToolState::SelectBrush, &TMangaToolState::SelectMove, &TMangaToolState::SelectHand}) {
    (d.doc.GetTool().*select)();
    EXPECT_EQ(d.doc.GetEvent()->ChooseCursor(), C::Default);
  }
}

std::string Lower(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

// Every code the choice can give has a cursor, and every drawing is a 32 x 32 picture that holds its hot
// spot.
TEST(CursorChoice, EveryCodeHasADrawingOrADesktopCursor) {
  std::int32_t drawings = 0;
  for (std::int32_t code = 0; code <= 62; ++code) {
    const TCursorShape& row = FindCursorShape(static_cast<C>(code));
    // A code without a row comes back with the row of another code. Such gaps are skipped here, so
    // the count after the loop is what notices a drawing that went missing.
    if (row.code != static_cast<C>(code)) continue;
    SCOPED_TRACE(code);
    // A row without a drawing must name a desktop cursor, or there would be nothing to show for
    // its code.
    if (row.drawing.empty()) {
      EXPECT_NE(row.system, SystemCursor::None);
      continue;
    }
    ++drawings;
    EXPECT_GE(row.hotX, 0);
    // The drawing is 32 pixels wide and high, so the hot spot must lie in 0..31; 32 would already
    // be outside the picture.
    EXPECT_LT(row.hotX, 32);
    EXPECT_GE(row.hotY, 0);
    EXPECT_LT(row.hotY, 32);
    // The table's names are lowered to match the file names, which matters where the file system
    // tells upper from lower case.
    const std::filesystem::path file =
        std::filesystem::path(FRELIN_CURSOR_DIR) / (Lower(row.drawing) + ".svg");
    std::ifstream in(file);
    ASSERT_TRUE(in.good()) << file;
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text is compared literally, so a drawing that writes the same box with other spacing or
    // quotes fails too.
    EXPECT_NE(text.find("viewBox=\"0 0 32 32\""), std::string::npos);
  }
  EXPECT_EQ(drawings, 50);
  // The loop above passes over codes without a row, so a few codes the choice gives are looked up
  // by name to prove that they have one.
  for (const C code : {C::Brush, C::NotAllowed, C::Busy, C::HandRotate, C::DivideCross, C::PathMoveVertex}) {
    EXPECT_EQ(FindCursorShape(code).code, code);
  }
}

// The button bar under the active material item takes its own clicks: over it the cursor is the
// plain arrow even with Space held; once another tool hides the bar, Space shows the hand there.
TEST(CursorChoice, TheMaterialButtonBarShowsThePlainArrow) {
  TCursorDoc d;
  d.doc.GetTool().SelectObject();
  d.Layer().GetOverlay().AddFrame(-1, FrameBox(), true, true);
  // Painting is what lays out the button bar, so it has to run before the rectangle is read.
  d.doc.GetView()->Paint(&d.doc.GetWindow());
  const NRECT bar = d.doc.GetView()->GetAux()->GetButtonBar();
  // An empty bar would let the test point at a place that no button covers, so it stops here.
  ASSERT_GT(bar.h, 0);
  double x = 0;
  double y = 0;
  // Aims at the middle of the bar; the half pixel added hits the centre of a pixel and not its
  // edge. The result is in canvas coordinates because PointAt converts them back.
  d.doc.GetView()->ScreenToCanvas(bar.x + bar.w / 2 + 0.5, bar.y + bar.h / 2 + 0.5, x, y);
  // Space stays held through all three checks, so only the place and the tool make the difference.
  d.Keys({K::Space});
  d.PointAt(x, y);
  EXPECT_EQ(d.doc.GetEvent()->ChooseCursor(), C::Default);
  d.PointAt(20, 190);
  EXPECT_EQ(d.doc.GetEvent()->ChooseCursor(), C::HandMove);

  d.doc.GetTool().SelectBrush();
  // The second paint lets the view drop the bar for the new tool; without it the old rectangle
  // could still claim the pointer. The same point must then give the hand.
  d.doc.GetView()->Paint(&d.doc.GetWindow());
  d.PointAt(x, y);
  EXPECT_EQ(d.doc.GetEvent()->ChooseCursor(), C::HandMove);
}

}  // namespace
}  // namespace zenk
