#pragma once
// What the object tool has under the pointer and what it drags (`CAnchorInfo`), and the handle the
// floating-content transform works with (`TTransformHandle`). The mouse tools fill both; the cursor
// choice, the move read-out and the dispatcher's repaint rule ask them.
//
// Box handles are numbered clockwise from the top-left corner: 0 top-left, 1 top, 2 top-right, 3 right,
// 4 bottom-right, 5 bottom, 6 bottom-left, 7 left.
#include <cstdint>
#include <vector>

#include "core/raster/geom/vector2.h"

namespace zenk {

/// Handles 3 and 7 resize horizontally, 1 and 5 vertically, the corners both ways.
constexpr bool IsWidthHandle(std::int32_t handle) {
  return handle == 3 || handle == 7;
}
constexpr bool IsHeightHandle(std::int32_t handle) {
  return handle == 1 || handle == 5;
}
constexpr bool IsCornerHandle(std::int32_t handle) {
  return handle == 0 || handle == 2 || handle == 4 || handle == 6;
}

class CAnchorInfo {
 public:
  /// Forgets every hit, drag and saved point (at the end of each release and when the tool changes).
  void Clear() { *this = CAnchorInfo(); }
  /// A drag of this press runs: an anchor, a line or stroke transform, an object move or a material
  /// handle.
  bool IsDragging() const { return anchorDrag || transformDrag || moveObjects || materialStretch; }
  /// An object (or text) is dragged as a whole.
  bool IsMovingWhole() const { return moveObjects; }
  bool HasAnchor() const { return anchorHit && objectIndex >= 0; }
  /// A material item is being resized by a box handle of that kind.
  bool IsDraggingWidthHandle() const { return materialStretch && IsWidthHandle(materialHandle); }
  bool IsDraggingHeightHandle() const { return materialStretch && IsHeightHandle(materialHandle); }
  bool IsDraggingCornerHandle() const { return materialStretch && IsCornerHandle(materialHandle); }

  /// The layer and object of the hit, and the handle, vertex or stroke point; -1 none.
  std::int32_t layerIndex = -1;
  std::int32_t objectIndex = -1;
  std::int32_t handleIndex = -1;
  /// The hit handle of the active material item, -1 none.
  std::int32_t materialHandle = -1;
  /// The line's or stroke's points when its transform drag began.
  std::vector<CVector2<double>> savedPoints;

  bool anchorHit = false;
  /// Over the active object's outline, where an anchor can be inserted.
  bool edgeHit = false;
  /// Over a selected object's body: a press moves the selected objects.
  bool bodyHit = false;
  bool anchorDrag = false;
  bool transformDrag = false;
  bool moveObjects = false;
  bool materialStretch = false;
  /// This press already recorded its undo step.
  bool undoPushed = false;
  /// The outline segment (from its first vertex) and the canvas point where an anchor would go.
  std::int32_t edgeSegment = -1;
  double edgePointX = 0;
  double edgePointY = 0;
  /// The held object's frame rectangle at the press.
  double rectLeft = 0;
  double rectTop = 0;
  double rectRight = 0;
  double rectBottom = 0;
  /// The held vertex at the press, and the next one for an edge handle.
  CVector2<std::int32_t> vertexA;
  CVector2<std::int32_t> vertexB;
};

/// What the pointer last hit on the floating content, and which of its drags runs.
struct TTransformHandle {
  /// The hit handle, -1 none.
  std::int32_t handle = -1;
  /// The view-client point of the hit.
  std::int32_t hitX = 0;
  std::int32_t hitY = 0;
  bool handleDrag = false;
  bool moveDrag = false;
  bool rotateDrag = false;

  void Reset() { *this = TTransformHandle(); }
  bool IsActive() const { return handleDrag || moveDrag || rotateDrag; }
  bool IsWidthHandle() const { return zenk::IsWidthHandle(handle); }
  bool IsHeightHandle() const { return zenk::IsHeightHandle(handle); }
};

}  // namespace zenk
