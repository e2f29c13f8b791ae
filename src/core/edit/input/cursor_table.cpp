/*
 * Finds the shape that belongs to a cursor code in one constant table. The search compares codes
 * row by row, so the order of the rows does not matter except for the first, which also answers
 * for a code without a row. Callers get a reference into the table, which lives as long as the
 * program, so there is nothing to free.
 */
#include "core/edit/input/cursor_table.h"

#include <algorithm>

namespace zenk {
namespace {

// The Default row must stay first, because the lookup falls back to index 0. A row either names a
// shape and has SystemCursor::None, or selects a system cursor with both numbers at 0. Names
// cannot be derived from the codes or mapped back to them: Eyedropper uses SPOIT, and Cross and
// DivideCross share MYCROSS. A new code needs a row here, or it silently shows the arrow.
constexpr TCursorShape kCursorShapes[] = {
    {CursorCode::Default, "", 0, 0, SystemCursor::Arrow},
    {CursorCode::Brush, "BRUSH", 3, 29, SystemCursor::None},
    {CursorCode::Move, "MOVE", 16, 16, SystemCursor::None},
    {CursorCode::HandMove, "HANDMOVE", 16, 16, SystemCursor::None},
    {CursorCode::Rotate, "ROT", 16, 16, SystemCursor::None},
    {CursorCode::ZoomIn, "ZOOMIN", 13, 13, SystemCursor::None},
    {CursorCode::ZoomOut, "ZOOMOUT", 13, 13, SystemCursor::None},
    {CursorCode::Cross, "MYCROSS", 16, 16, SystemCursor::None},
    {CursorCode::Eraser, "ERASER", 5, 23, SystemCursor::None},
    {CursorCode::Select, "SELECT", 3, 3, SystemCursor::None},
    {CursorCode::SelectPlus, "SELECTPLUS", 3, 3, SystemCursor::None},
    {CursorCode::SelectMinus, "SELECTMINUS", 3, 3, SystemCursor::None},
    {CursorCode::SelectWand, "SELECTWAND", 3, 29, SystemCursor::None},
    {CursorCode::SelectWandPlus, "SELECTWANDPLUS", 3, 29, SystemCursor::None},
    {CursorCode::SelectWandMinus, "SELECTWANDMINUS", 3, 29, SystemCursor::None},
    {CursorCode::Bucket, "BUCKET", 27, 23, SystemCursor::None},
    {CursorCode::Eyedropper, "SPOIT", 3, 29, SystemCursor::None},
    {CursorCode::Ruler, "RULER", 2, 24, SystemCursor::None},
    {CursorCode::NotAllowed, "", 0, 0, SystemCursor::NotAllowed},
    {CursorCode::Stamp, "STAMP", 3, 3, SystemCursor::None},
    {CursorCode::StampGet, "STAMPGET", 3, 3, SystemCursor::None},
    {CursorCode::MoveLink, "MOVELINK", 16, 16, SystemCursor::None},
    {CursorCode::BrushDisabled, "BRUSHDIS", 3, 29, SystemCursor::None},
    {CursorCode::SelectMove, "SELECTMOVE", 3, 3, SystemCursor::None},
    {CursorCode::BrushRuler, "BRUSHRULER", 3, 29, SystemCursor::None},
    {CursorCode::Gradation, "GRADATION", 3, 3, SystemCursor::None},
    {CursorCode::BrushStraight, "BRUSHSTR", 3, 29, SystemCursor::None},
    {CursorCode::MoveSelect, "MOVESELECT", 16, 16, SystemCursor::None},
    {CursorCode::MoveSelectCopy, "MOVESELECTCOPY", 16, 16, SystemCursor::None},
    {CursorCode::LayerActive, "LAYERACTIVE", 3, 3, SystemCursor::None},
    {CursorCode::Busy, "", 0, 0, SystemCursor::Busy},
    {CursorCode::SelectLasso, "SELECTROPE", 3, 3, SystemCursor::None},
    {CursorCode::SelectLassoPlus, "SELECTROPEPLUS", 3, 3, SystemCursor::None},
    {CursorCode::SelectLassoMinus, "SELECTROPEMINUS", 3, 3, SystemCursor::None},
    {CursorCode::SelectPolygon, "SELECTPOLYGON", 3, 3, SystemCursor::None},
    {CursorCode::SelectPolygonPlus, "SELECTPOLYGONPLUS", 3, 3, SystemCursor::None},
    {CursorCode::SelectPolygonMinus, "SELECTPOLYGONMINUS", 3, 3, SystemCursor::None},
    {CursorCode::SelectEllipse, "SELECTELLIPSE", 3, 3, SystemCursor::None},
    {CursorCode::SelectEllipsePlus, "SELECTELLIPSEPLUS", 3, 3, SystemCursor::None},
    {CursorCode::SelectEllipseMinus, "SELECTELLIPSEMINUS", 3, 3, SystemCursor::None},
    {CursorCode::Path, "PATH", 4, 4, SystemCursor::None},
    {CursorCode::PathMove, "PATHMOVE", 4, 4, SystemCursor::None},
    {CursorCode::PathPlus, "PATHPLUS", 4, 4, SystemCursor::None},
    {CursorCode::PathMinus, "PATHMINUS", 4, 4, SystemCursor::None},
    {CursorCode::PathWidth, "PATHWIDTH", 4, 4, SystemCursor::None},
    {CursorCode::PathMoveVertex, "PATHMOVE2", 4, 4, SystemCursor::None},
    {CursorCode::PathPlusVertex, "PATHPLUS2", 4, 4, SystemCursor::None},
    {CursorCode::PathMinusVertex, "PATHMINUS2", 4, 4, SystemCursor::None},
    {CursorCode::PathLeftRight, "PATHLR", 16, 16, SystemCursor::None},
    {CursorCode::PathUpDown, "PATHUD", 16, 16, SystemCursor::None},
    {CursorCode::TextBeam, "", 0, 0, SystemCursor::TextBeam},
    {CursorCode::StampTexture, "STAMPTEX", 3, 3, SystemCursor::None},
    {CursorCode::HandRotate, "HANDROT", 16, 16, SystemCursor::None},
    {CursorCode::DivideCross, "MYCROSS", 16, 16, SystemCursor::None},
};

}  // namespace

// Always returns a valid row, so callers need no failure check. TextBeam, for example, yields the
// row with SystemCursor::TextBeam, and a code missing from the table yields the Default row with
// the arrow.
const TCursorShape& FindCursorShape(CursorCode code) {
  // If two rows had the same code, the earlier one would be used and the later one never reached.
  const auto* found = std::find_if(std::begin(kCursorShapes), std::end(kCursorShapes),
                                   [code](const TCursorShape& row) { return row.code == code; });
  // The end pointer lies past the last row and must not be dereferenced, so it is tested first.
  return found != std::end(kCursorShapes) ? *found : kCursorShapes[0];
}

}  // namespace zenk
