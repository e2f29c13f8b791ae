/*
 * Builds the status texts that a tool shows for the current event, names keys, and draws a cross
 * into an image. The read-out functions take the mouse, tool, control, layer and view state from
 * one event and return a fresh string, keeping nothing between calls. Coordinates become whole
 * pixels through Trunc or RoundHalfUp and share the form that Pair gives them, while the wording
 * comes from numbered messages. An empty string means there is nothing to show. The mouse
 * read-outs dereference the mouse event directly, so the event passed in must carry one.
 */
#include "core/edit/input/readouts.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/base/number_text.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/lang/message_text.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/colour/colour_space.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image32.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"

namespace zenk {
namespace {

// Cuts toward zero, so 12.9 becomes 12 and -0.5 becomes 0. The value must fit 32 bits, because the
// cast is undefined outside that range.
std::int32_t Trunc(double v) {
  return static_cast<std::int32_t>(v);
}

// Rounds halves upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2. The move read-out
// uses this for its distances, where Trunc would show a move of 1.9 as 1.
std::int32_t RoundHalfUp(double v) {
  return static_cast<std::int32_t>(std::floor(v + 0.5));
}

std::u16string Pair(std::int32_t a, std::int32_t b) {
  return u"( " + IntToWide(a) + u", " + IntToWide(b) + u" )";
}

// The fill and select tools each have their own flag in the control, and the tool decides which
// one counts. Other tools, or an event without tool state or control, answer false and so get the
// plain read-out.
bool FillAspect(const CMangaEvent& event) {
  const TMangaToolState* tool = event.GetToolState();
  const CMangaControl* control = event.GetControl();
  if (tool == nullptr || control == nullptr) return false;
  return tool->IsFillTool() ? control->fillAspect : tool->IsSelectTool() && control->selectAspect;
}

// Picks its flag by the same rule as FillAspect. The two are independent, so a drag may be both
// square and centred.
bool FillCenter(const CMangaEvent& event) {
  const TMangaToolState* tool = event.GetToolState();
  const CMangaControl* control = event.GetControl();
  if (tool == nullptr || control == nullptr) return false;
  return tool->IsFillTool() ? control->fillCenter : tool->IsSelectTool() && control->selectCenter;
}

}  // namespace

std::u16string MakePositionReadout(const CMangaEvent& event) {
  const CMangaEventMouse& mouse = *event.GetMouseEvent();
  return GetMessageText(23) + u" " + Pair(Trunc(mouse.GetWorkX()), Trunc(mouse.GetWorkY()));
}

// Has two forms. A plain drag shows both corners and the size; a square or centred drag shows the
// size alone, since the raw start and pointer positions are then no longer the corners of the
// shape.
std::u16string MakeShapeReadout(const CMangaEvent& event) {
  const CMangaEventMouse& mouse = *event.GetMouseEvent();
  const bool aspect = FillAspect(event);
  const bool center = FillCenter(event);
  if (aspect || center) {
    double dx = mouse.GetWorkX() - mouse.GetDragStartX();
    double dy = mouse.GetWorkY() - mouse.GetDragStartY();
    // The longer side wins. From (100, 100) to (130, 90) the differences 30 and -10 become 30 and
    // -30. A difference of exactly 0 takes the negative sign, which does not show because the
    // result is printed without sign.
    if (aspect) {
      const double m = std::max(std::fabs(dx), std::fabs(dy));
      dx = dx > 0 ? m : -m;
      dy = dy > 0 ? m : -m;
    }
    // The drag start is the centre here, so the pointer marks only half of the extent. This comes
    // after the aspect step, and the 30 by 30 of the example above is shown as 60, 60.
    if (center) {
      dx *= 2;
      dy *= 2;
    }
    return GetMessageText(26) + u" " + Pair(std::abs(Trunc(dx)), std::abs(Trunc(dy)));
  }
  // The ends are cut to whole pixels before the subtraction, so the size always agrees with the
  // printed corners: 10.6 to 20.4 shows 10, 20 and a size of 10, although the real distance is
  // 9.8.
  const std::int32_t sx = Trunc(mouse.GetDragStartX());
  const std::int32_t sy = Trunc(mouse.GetDragStartY());
  const std::int32_t ex = Trunc(mouse.GetWorkX());
  const std::int32_t ey = Trunc(mouse.GetWorkY());
  return GetMessageText(25) + u" " + Pair(sx, sy) + u" - " + Pair(ex, ey) + u"  " + GetMessageText(26) +
         u" " + Pair(std::abs(ex - sx), std::abs(ey - sy));
}

// Works on whole-pixel ends, so length, angle and printed coordinates all describe the same line.
// The Shift lock must come first, as everything after it uses the adjusted end.
std::u16string MakeRulerReadout(const CMangaEvent& event) {
  const CMangaEventMouse& mouse = *event.GetMouseEvent();
  const std::int32_t a = Trunc(mouse.GetDragStartX());
  const std::int32_t c = Trunc(mouse.GetDragStartY());
  std::int32_t ex = Trunc(mouse.GetWorkX());
  std::int32_t ey = Trunc(mouse.GetWorkY());
  if (event.GetKeySequence().IsKeyDown(VirtualKey::Shift)) {
    // Shift keeps the axis with the larger distance and resets the other to the start. An exact
    // diagonal falls to the else branch and becomes vertical.
    if (std::abs(c - ey) < std::abs(a - ex)) {
      ey = c;
    } else {
      ex = a;
    }
  }
  const double d = std::hypot(static_cast<double>(a - ex), static_cast<double>(c - ey));
  const CMangaEngine* engine = event.GetEngine();
  // Without an engine the length is still shown, converted at 600 dpi.
  const std::int32_t dpi = engine != nullptr ? engine->GetDpi() : 600;
  // Centimetres are cut, not rounded, to two decimals: 2.549 becomes 2.54.
  const double cm = std::trunc(PixelsToCm(d, dpi) * 100.0) / 100.0;
  const std::int32_t dx = ex - a;
  // Stays 0 when both ends are the same pixel, so a ruler without length reads 0 degrees.
  double angle = 0.0;
  // A vertical line is settled by the order of the two y values alone, and atan2 is left to the
  // lines with a horizontal part.
  if (dx != 0) {
    angle = std::atan2(static_cast<double>(ey - c), static_cast<double>(dx));
  } else if (c < ey) {
    angle = std::numbers::pi / 2;
  } else if (ey < c) {
    angle = -std::numbers::pi / 2;
  }
  // Canvas y grows downward, so the sign is turned to make angles count counter-clockwise, and the
  // loops bring the result into 0 up to but not including 360 degrees. A line straight down has
  // angle pi/2, becomes -pi/2 and is shown as 270. From (0, 0) to (30, -40) the length is 50 and
  // the angle about 53.13.
  double shown = -angle;
  while (shown < 0) shown += 2 * std::numbers::pi;
  while (shown >= 2 * std::numbers::pi) shown -= 2 * std::numbers::pi;
  const double degrees = shown * 180.0 / std::numbers::pi;
  return GetMessageText(45) + u" ( " + IntToWide(Trunc(d)) + u" pixel / " + RealToWideMinDecimals(cm, 2) +
         u" cm )" + u"  " + GetMessageText(46) + u" ( " + RealToWideMinDecimals(degrees, 2) + u" " +
         GetMessageText(47) + u" )" + u" " + GetMessageText(44) + u" " + Pair(a, c) + u" - " + Pair(ex, ey);
}

// Shows the merged colour first and then the active layer's own value in the form its depth calls
// for. Without an engine the text is empty; without an active layer, or with one of no pixel depth
// tested here, only the merged part is returned.
std::u16string MakeColorReadout(const CMangaEvent& event) {
  CMangaEngine* engine = event.GetEngine();
  if (engine == nullptr) return {};
  const CMangaEventMouse& mouse = *event.GetMouseEvent();
  const std::int32_t x = Trunc(mouse.GetCursorX());
  const std::int32_t y = Trunc(mouse.GetCursorY());
  // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, which the
  // shifts below take apart.
  const std::uint32_t merged = engine->GetMergedColorAt(x, y);
  std::u16string text = GetMessageText(48) + u" ( " + IntToWide((merged >> 16) & 0xFF) + u", " +
                        IntToWide((merged >> 8) & 0xFF) + u", " + IntToWide(merged & 0xFF) + u" )   ";
  const CMangaLayer* layer = engine->GetActiveLayer();
  if (layer == nullptr) return text;
  // Layer planes have their own origin, so the canvas point is moved by the layer offset: x 120 on
  // a layer at offset 20 reads plane column 100.
  const std::int32_t lx = x - layer->GetOffsetX();
  const std::int32_t ly = y - layer->GetOffsetY();
  if (layer->Is32bpp()) {
    const std::uint32_t p = layer->GetTile32().GetPixel(lx, ly);
    text += GetMessageText(49) + u" ( " + IntToWide((p >> 16) & 0xFF) + u", " + IntToWide((p >> 8) & 0xFF) +
            u", " + IntToWide(p & 0xFF) + u" / " + IntToWide(p >> 24) + u" )";
  } else if (layer->Is8bpp()) {
    const std::int32_t v = layer->GetTile8().GetPixel(lx, ly);
    // The percentage is an integer division that cuts down: 128 shows 50, 254 shows 99, and only
    // 255 reaches 100.
    text += GetMessageText(50) + u" ( " + IntToWide(v) + u" / " + IntToWide(v * 100 / 255) + u"% )";
  } else if (layer->Is1bpp()) {
    text += GetMessageText(51) + (layer->GetTile1().GetPixel(lx, ly) != 0 ? u" ( 1 )" : u" ( 0 )");
  }
  return text;
}

// Four sources can supply the distance and each later one overwrites the earlier, so the order of
// the blocks is their priority. The plain pointer drag comes first as the fallback. The flag, not
// the distance, decides whether there is a text, so a drag that has returned to its start still
// shows 0, 0.
std::u16string MakeMoveReadout(const CMangaEvent& event) {
  const CMangaEventMouse& mouse = *event.GetMouseEvent();
  bool moving = false;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  if (mouse.GetDragState()) {
    dx = RoundHalfUp(mouse.GetCursorX() - mouse.GetDownX());
    dy = RoundHalfUp(mouse.GetCursorY() - mouse.GetDownY());
    moving = true;
  }
  // This pointer is null without a view or without a floating part, and the last block below
  // relies on testing it again.
  const CMangaViewFloating* floating = event.GetView() != nullptr ? event.GetView()->GetFloating() : nullptr;
  // While a floating part is active its own offset replaces the pointer distance.
  if (floating != nullptr && floating->IsActive()) {
    dx = RoundHalfUp(floating->GetOffsetX());
    dy = RoundHalfUp(floating->GetOffsetY());
    moving = true;
  }
  const CMangaLayer* layer = event.GetActiveLayer();
  if (layer != nullptr && mouse.IsMovingContent()) {
    dx = RoundHalfUp(layer->GetMoveDx());
    dy = RoundHalfUp(layer->GetMoveDy());
    moving = true;
  }
  if (layer != nullptr && !layer->IsVector() && mouse.IsSelectionMovePending() && floating != nullptr) {
    // The lifted selection goes where it will be put down: along one axis while Shift is held.
    const bool axisLock = event.GetEngine() != nullptr && event.GetEngine()->IsShiftDown();
    dx = RoundHalfUp(floating->GetMoveX(axisLock));
    dy = RoundHalfUp(floating->GetMoveY(axisLock));
    moving = true;
  }
  if (!moving) return {};
  return GetMessageText(43) + u" " + Pair(dx, dy);
}

// Later conditions replace the hint chosen by earlier ones, so the sequence of the tests is the
// priority list. Moving a test changes which message wins. A locked layer beats the tool hints,
// and floating content clears them all at the end.
std::u16string MakeToolHint(const CMangaEvent& event) {
  const TMangaToolState* tool = event.GetToolState();
  const CMangaControl* control = event.GetControl();
  const CMangaLayer* layer = event.GetActiveLayer();
  const CMangaView* view = event.GetView();
  if (tool == nullptr) return {};
  std::u16string hint;
  // Replaces the whole text instead of adding to it.
  auto set = [&hint](std::int32_t id) { hint = GetMessageText(id); };
  if (tool->IsSelectTool() && !tool->IsSelectPen()) set(53);
  if (layer != nullptr && layer->IsVector()) {
    const CMangaVectors& objects = layer->GetVectors();
    const CMangaVector* active = objects.GetActive();
    // The mode hints need an active object that is also selected; being active alone is not
    // enough.
    if (tool->IsObjectTool() && active != nullptr && objects.IsSelected(objects.GetActiveIndex())) {
      const bool pointKind = active->GetProp().IsPointKind();
      const VectorKind kind = active->GetKind();
      if (tool->IsObjectMode0() && pointKind) set(72);
      if (tool->IsObjectMode1() && pointKind) set(73);
      if (tool->IsObjectMode2() && pointKind) set(74);
      if (tool->IsObjectMode3() && (kind == VectorKind::Stroke || kind == VectorKind::Line)) set(75);
    }
    if (tool->IsDivideFrameTool()) set(78);
    if (tool->IsMoveTool()) set(69);
  } else {
    // Reached for raster layers and also with no active layer at all, which is why the frame test
    // below checks the layer again.
    if (tool->IsTextTool()) set(60);
    if (tool->IsDivideFrameTool() && layer != nullptr && layer->GetOverlay().HasFrames()) set(78);
    if (event.GetMouseEvent()->IsBrushSizeDrag()) {
      set(55);
    } else if (tool->IsMoveTool()) {
      set(56);
    } else if (tool->IsBrush()) {
      set(57);
    } else if (tool->IsStamp() && control != nullptr && control->stampMode == 0) {
      set(58);
    }
  }
  const CMangaKeyState& keys = event.GetKeyState();
  if (keys.IsSpaceCtrl() || keys.IsSpaceCtrlAlt()) {
    set(keys.IsSpaceCtrl() ? 79 : 80);
    // The zoom direction is appended to the message just set, so this must stay after it. A
    // missing system counts as the default direction and gives message 81.
    const CMangaSystem* system = event.GetSystem();
    hint += GetMessageText(system != nullptr && system->GetDragZoomDir() == 1 ? 82 : 81);
  }
  const bool turned = view != nullptr && view->GetInfo()->IsRotatedOrMirrored();
  if (tool->IsObjectTool() && turned) set(77);
  // An incomplete snap asks for its next step. For a curve that is message 63 while it has no
  // points; once points exist the hint is emptied instead. A finished curve that is not an ellipse
  // gets 65.
  if (const CMangaAlign* align = event.GetEngine() != nullptr ? event.GetEngine()->GetAlign() : nullptr) {
    const auto mode = static_cast<SnapMode>(align->GetMode());
    if (align->incomplete != 0) {
      if (mode == SnapMode::Vanish) set(62);
      if (mode == SnapMode::Curve && align->curvePoints.empty()) set(63);
      if (mode == SnapMode::Curve && !align->curvePoints.empty()) hint.clear();
      if (mode == SnapMode::Parallel) set(64);
    } else if (mode == SnapMode::Curve && align->curveEllipse == 0) {
      set(65);
    }
  }
  if (tool->IsGradientTool() || tool->IsRuler()) set(71);
  const CBrushInfo* brush = control != nullptr ? control->GetBrushInfo() : nullptr;
  if (tool->IsBrush() && brush != nullptr && brush->GetType() == 4) set(brush->IsOpaque() ? 66 : 67);
  if (tool->IsBucket() && control != nullptr && control->bucketProtect && event.GetEngine() != nullptr) {
    const CMangaEventMouse& mouse = *event.GetMouseEvent();
    // With bucket protection on, the hint appears when the merged pixel under the pointer is
    // black, the same sample that the colour read-out uses.
    if (IsBlackRgb(
            event.GetEngine()->GetMergedColorAt(Trunc(mouse.GetCursorX()), Trunc(mouse.GetCursorY())))) {
      set(70);
    }
  }
  if (tool->IsBrush() && brush != nullptr && brush->GetType() == 11 && brush->useBase) set(68);
  if (view != nullptr && view->GetInfo()->GetRotation() != 0) set(54);
  // Gathers the tools that would change the layer, so that a tool which only looks or selects does
  // not bring up the locked-layer hint.
  const bool edits = tool->IsPaintTool() || tool->IsFillTool() || tool->IsGradientTool() ||
                     tool->IsTextTool() || tool->IsObjectTool() || tool->IsDocumentEditTool();
  if (layer != nullptr && layer->IsLocked() && edits) set(59);
  if (event.HasFloatingContent()) hint.clear();
  return hint;
}

namespace {

// The name is a view of a string literal, which lives as long as the program, so a row owns
// nothing.
struct TKeyNameRow {
  std::uint16_t code;
  std::u16string_view name;
};

// Names that are not a digit, a letter, a numeric-pad digit or a function key.
constexpr TKeyNameRow kKeyNames[] = {
    {0x03, u"Break"},
    {0x08, u"BackSpace"},
    {0x09, u"Tab"},
    {0x0D, u"Enter"},
    {0x10, u"Shift"},
    {0x11, u"Ctrl"},
    {0x12, u"Alt"},
    {0x13, u"Pause"},
    {0x1B, u"Esc"},
    {0x1C, u"変換"},
    {0x1D, u"無変換"},
    {0x20, u"Space"},
    {0x21, u"PageUp"},
    {0x22, u"PageDown"},
    {0x23, u"End"},
    {0x24, u"Gine"},
    {0x25, u"Left"},
    {0x26, u"Up"},
    {0x27, u"Right"},
    {0x28, u"Down"},
    {0x2A, u"Print"},
    {0x2B, u"Execute"},
    {0x2C, u"Snapshot"},
    {0x2D, u"Insert"},
    {0x2E, u"Delete"},
    {0x2F, u"Help"},
    {0x5B, u"Windows(Left)"},
    {0x5C, u"Windows(Right)"},
    {0x5D, u"Application"},
    {0x5F, u"Sleep"},
    {0x6A, u"*"},
    {0x6B, u"+"},
    {0x6C, u","},
    {0x6D, u"-"},
    {0x6E, u"."},
    {0x6F, u"/"},
    {0x90, u"NumLock"},
    {0x91, u"ScrollLock"},
    {0xA0, u"Shift(L)"},
    {0xA1, u"Shift(R)"},
    {0xA2, u"Ctrl(L)"},
    {0xA3, u"Ctrl(R)"},
    {0xA4, u"Alt(L)"},
    {0xA5, u"Alt(R)"},
    {0xA6, u"Browser Back"},
    {0xA7, u"Browser Forward"},
    {0xA8, u"Browser Refresh"},
    {0xA9, u"Browser Stop"},
    {0xAA, u"Browser Search"},
    {0xAB, u"Browser Favorite"},
    {0xAC, u"Browser Home"},
    {0xAD, u"Volume Mute"},
    {0xAE, u"Volume Down"},
    {0xAF, u"Volume Up"},
    {0xB0, u"Media Next"},
    {0xB1, u"Media Prev"},
    {0xB2, u"Media Stop"},
    {0xB3, u"Media Play/Stop"},
    {0xB4, u"Launch Mail"},
    {0xB5, u"Launch Select"},
    {0xB6, u"App1"},
    {0xB7, u"App2"},
};

}  // namespace

// Codes are Windows virtual-key codes. Regular ranges are computed and the rest is looked up row
// by row, so the order of the table does not matter. A name added above 0xB7 would also need the
// limit on the next line raised.
std::u16string GetKeyName(std::uint16_t code) {
  if (code > 0xB7) return {};
  // Digit and letter key codes equal their character codes, so 0x41 is simply the letter A.
  if (code >= 0x30 && code <= 0x39) return std::u16string(1, static_cast<char16_t>(code));
  if (code >= 0x41 && code <= 0x5A) return std::u16string(1, static_cast<char16_t>(code));
  if (code >= 0x60 && code <= 0x69)
    return u"Num" + std::u16string(1, static_cast<char16_t>(u'0' + code - 0x60));
  // Covers F1 to F24: 0x70 gives 1 and 0x87 gives 24.
  if (code >= 0x70 && code <= 0x87) return u"F" + IntToWide(code - 0x70 + 1);
  for (const TKeyNameRow& row : kKeyNames) {
    if (row.code == code) return std::u16string(row.name);
  }
  return {};
}

// Clips each of the four lines on its own, so with x at -1 the red column is left out but its
// white twin still appears in column 0. The vertical lines come last and blend over the horizontal
// ones where they cross.
void DrawCrossLinesOn(CImage32& image, std::int32_t x, std::int32_t y) {
  constexpr std::uint32_t kRed = 0xFFFF0000u;
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  constexpr std::uint32_t kHalf = 128;
  auto plot = [&image](std::int32_t px, std::int32_t py, std::uint32_t color) {
    std::uint32_t* p = image.PixelAt(px, py);
    if (p != nullptr) BlendNormal32(*p, color, kHalf);
  };
  if (y >= 0 && y < image.GetHeight()) {
    for (std::int32_t i = 0; i < image.GetWidth(); ++i) plot(i, y, kRed);
  }
  if (y + 1 >= 0 && y + 1 < image.GetHeight()) {
    for (std::int32_t i = 0; i < image.GetWidth(); ++i) plot(i, y + 1, kWhite);
  }
  if (x >= 0 && x < image.GetWidth()) {
    for (std::int32_t j = 0; j < image.GetHeight(); ++j) plot(x, j, kRed);
  }
  if (x + 1 >= 0 && x + 1 < image.GetWidth()) {
    for (std::int32_t j = 0; j < image.GetHeight(); ++j) plot(x + 1, j, kWhite);
  }
}

}  // namespace zenk
