#pragma once
// The codes the input dispatcher hands out: its temporary key modes, which the mouse tools, the
// read-outs and the cursor choice read, and the cursor codes the document window turns into cursors.
// Both keep their numbers, which the tools and the cursor table rely on.
#include <cstdint>

namespace zenk {

enum class KeyMode : std::int32_t {
  None = 0,
  Hand = 1,           // Space: pan the view
  Rotate = 2,         // Muhenkan, Space+Shift or Space+Alt: turn the view
  BrushSize = 3,      // Ctrl+Alt: drag the brush size
  ZoomIn = 6,         // Space+Ctrl
  ZoomOut = 7,        // Space+Ctrl+Alt
  Eyedropper = 8,     // Alt alone
  StampSource = 9,    // Alt alone with the stamp tool
  StraightLine = 10,  // Shift alone, with the pointer in the view
  LayerPick = 11,     // A
};

enum class CursorCode : std::int32_t {
  Default = 0,
  Brush = 1,
  Move = 2,
  HandMove = 3,
  Rotate = 4,
  ZoomIn = 6,
  ZoomOut = 7,
  Cross = 8,
  Eraser = 10,
  Select = 12,
  SelectPlus = 13,
  SelectMinus = 14,
  SelectWand = 15,
  SelectWandPlus = 16,
  SelectWandMinus = 17,
  Bucket = 18,
  Eyedropper = 19,
  Ruler = 20,
  NotAllowed = 21,
  Stamp = 22,
  StampGet = 23,
  MoveLink = 26,
  BrushDisabled = 27,
  SelectMove = 28,
  BrushRuler = 29,
  Gradation = 30,
  BrushStraight = 32,
  MoveSelect = 33,
  MoveSelectCopy = 34,
  LayerActive = 35,
  Busy = 36,
  SelectLasso = 37,
  SelectLassoPlus = 38,
  SelectLassoMinus = 39,
  SelectPolygon = 40,
  SelectPolygonPlus = 41,
  SelectPolygonMinus = 42,
  SelectEllipse = 43,
  SelectEllipsePlus = 44,
  SelectEllipseMinus = 45,
  Path = 46,
  PathMove = 47,
  PathPlus = 48,
  PathMinus = 49,
  PathWidth = 50,
  PathMoveVertex = 52,
  PathPlusVertex = 53,
  PathMinusVertex = 54,
  PathLeftRight = 55,
  PathUpDown = 56,
  TextBeam = 57,
  StampTexture = 58,
  HandRotate = 59,
  DivideCross = 62,
};

/// Mouse buttons as the dispatcher and the mouse tools number them.
inline constexpr std::int32_t kButtonLeft = 1;
inline constexpr std::int32_t kButtonRight = 2;
inline constexpr std::int32_t kButtonMiddle = 4;

}  // namespace zenk
