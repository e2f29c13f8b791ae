/*
 * Holds the tool record's operations that need more than a single comparison. Sub-kind writes are
 * routed by the current kind, and the input questions combine the record with the shape mode in
 * CMangaControl.
 */
#include "core/engine/tool/tool_state.h"

#include "core/engine/tool/manga_control.h"

namespace zenk {

void TMangaToolState::CopyFrom(const TMangaToolState& other) {
  const bool keep = accumulate;
  *this = other;
  accumulate = keep;
}

// The kind must be set first, since it chooses the field that receives the value.
void TMangaToolState::SetSubKind(std::int32_t value) {
  switch (kind) {
    case 0:
      paint = value;
      break;
    case 1:
      fill = value;
      break;
    case 3:
      object = value;
      break;
    case 5:
      select = value;
      break;
    case 6:
      move = value;
      break;
    case 7:
      view = value;
      break;
    default:
      break;
  }
}

// Shapes 2 and 3 are polyline and polygon.
bool TMangaToolState::UsesClickVertices(const CMangaControl& control) const {
  return IsFillPolygon() || IsFillLine() || IsFillFrame() || IsSelectPolygon() ||
         (IsPaintTool() && (control.strokeShape == 2 || control.strokeShape == 3));
}

bool TMangaToolState::UsesCurveInput(const CMangaControl& control) const {
  return IsPaintTool() && control.strokeShape == 6;
}

bool TMangaToolState::IsDocumentEditTool() const {
  return kind == 0 || kind == 1 || kind == 3 || kind == 6 || kind == 8 || kind == 9;
}

bool TMangaToolState::IsShapeSnapTool() const {
  // Tested first because the selection pen has kind 5, which the list below accepts.
  if (IsSelectPen()) return false;
  return kind == 1 || kind == 5 || kind == 9 || kind == 8 || kind == 6 || kind == 3 || kind == 4;
}

}  // namespace zenk
