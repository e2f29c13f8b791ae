#include "core/edit/input/cursor_table.h"

#include <algorithm>

namespace zenk {
namespace {

constexpr TCursorShape kCursorShapes[] = {
    {CursorCode::Default, "", 0, 0, SystemCursor::Arrow},
    {CursorCode::Brush, "brush", 3, 29, SystemCursor::None},
    {CursorCode::Move, "move", 16, 16, SystemCursor::None},
    {CursorCode::HandMove, "handmove", 16, 16, SystemCursor::None},
    {CursorCode::Rotate, "rot", 16, 16, SystemCursor::None},
    {CursorCode::ZoomIn, "zoomin", 13, 13, SystemCursor::None},
    {CursorCode::ZoomOut, "zoomout", 13, 13, SystemCursor::None},
    {CursorCode::Cross, "mycross", 16, 16, SystemCursor::None},
    {CursorCode::Eraser, "eraser", 5, 23, SystemCursor::None},
    {CursorCode::Select, "select", 3, 3, SystemCursor::None},
    {CursorCode::SelectPlus, "selectplus", 3, 3, SystemCursor::None},
    {CursorCode::SelectMinus, "selectminus", 3, 3, SystemCursor::None},
    {CursorCode::SelectWand, "selectwand", 3, 29, SystemCursor::None},
    {CursorCode::SelectWandPlus, "selectwandplus", 3, 29, SystemCursor::None},
    {CursorCode::SelectWandMinus, "selectwandminus", 3, 29, SystemCursor::None},
    {CursorCode::Bucket, "bucket", 27, 23, SystemCursor::None},
    {CursorCode::Eyedropper, "spoit", 3, 29, SystemCursor::None},
    {CursorCode::Ruler, "ruler", 2, 24, SystemCursor::None},
    {CursorCode::NotAllowed, "", 0, 0, SystemCursor::NotAllowed},
    {CursorCode::Stamp, "stamp", 3, 3, SystemCursor::None},
    {CursorCode::StampGet, "stampget", 3, 3, SystemCursor::None},
    {CursorCode::MoveLink, "movelink", 16, 16, SystemCursor::None},
    {CursorCode::BrushDisabled, "brushdis", 3, 29, SystemCursor::None},
    {CursorCode::SelectMove, "selectmove", 3, 3, SystemCursor::None},
    {CursorCode::BrushRuler, "brushruler", 3, 29, SystemCursor::None},
    {CursorCode::Gradation, "gradation", 3, 3, SystemCursor::None},
    {CursorCode::BrushStraight, "brushstr", 3, 29, SystemCursor::None},
    {CursorCode::MoveSelect, "moveselect", 16, 16, SystemCursor::None},
    {CursorCode::MoveSelectCopy, "moveselectcopy", 16, 16, SystemCursor::None},
    {CursorCode::LayerActive, "layeractive", 3, 3, SystemCursor::None},
    {CursorCode::Busy, "", 0, 0, SystemCursor::Busy},
    {CursorCode::SelectLasso, "selectrope", 3, 3, SystemCursor::None},
    {CursorCode::SelectLassoPlus, "selectropeplus", 3, 3, SystemCursor::None},
    {CursorCode::SelectLassoMinus, "selectropeminus", 3, 3, SystemCursor::None},
    {CursorCode::SelectPolygon, "selectpolygon", 3, 3, SystemCursor::None},
    {CursorCode::SelectPolygonPlus, "selectpolygonplus", 3, 3, SystemCursor::None},
    {CursorCode::SelectPolygonMinus, "selectpolygonminus", 3, 3, SystemCursor::None},
    {CursorCode::SelectEllipse, "selectellipse", 3, 3, SystemCursor::None},
    {CursorCode::SelectEllipsePlus, "selectellipseplus", 3, 3, SystemCursor::None},
    {CursorCode::SelectEllipseMinus, "selectellipseminus", 3, 3, SystemCursor::None},
    {CursorCode::Path, "path", 4, 4, SystemCursor::None},
    {CursorCode::PathMove, "pathmove", 4, 4, SystemCursor::None},
    {CursorCode::PathPlus, "pathplus", 4, 4, SystemCursor::None},
    {CursorCode::PathMinus, "pathminus", 4, 4, SystemCursor::None},
    {CursorCode::PathWidth, "pathwidth", 4, 4, SystemCursor::None},
    {CursorCode::PathMoveVertex, "pathmove2", 4, 4, SystemCursor::None},
    {CursorCode::PathPlusVertex, "pathplus2", 4, 4, SystemCursor::None},
    {CursorCode::PathMinusVertex, "pathminus2", 4, 4, SystemCursor::None},
    {CursorCode::PathLeftRight, "pathlr", 16, 16, SystemCursor::None},
    {CursorCode::PathUpDown, "pathud", 16, 16, SystemCursor::None},
    {CursorCode::TextBeam, "", 0, 0, SystemCursor::TextBeam},
    {CursorCode::StampTexture, "stamptex", 3, 3, SystemCursor::None},
    {CursorCode::HandRotate, "handrot", 16, 16, SystemCursor::None},
    {CursorCode::DivideCross, "mycross", 16, 16, SystemCursor::None},
};

}  // namespace

std::span<const TCursorShape> CursorShapes() {
  return kCursorShapes;
}

const TCursorShape& FindCursorShape(CursorCode code) {
  const auto* found = std::find_if(std::begin(kCursorShapes), std::end(kCursorShapes),
                                   [code](const TCursorShape& row) { return row.code == code; });
  return found != std::end(kCursorShapes) ? *found : kCursorShapes[0];
}

}  // namespace zenk
