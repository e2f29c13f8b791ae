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
  CAnchorInfo() { Clear(); }

  /// Resets the hits, drags and index; the mouse tools' own words, handle kind and points stay.
  void Clear();
  bool IsDragging() const { return drag[0] || drag[1] || drag[2] || drag[3]; }
  bool IsDraggingWidthHandle() const { return handleDrag && IsWidthHandle(handleKind); }
  bool IsDraggingHeightHandle() const { return handleDrag && IsHeightHandle(handleKind); }
  bool IsDraggingCornerHandle() const { return handleDrag && IsCornerHandle(handleKind); }
  /// An object or material item is dragged as a whole (the third drag kind).
  bool IsMovingWhole() const { return drag[2]; }

  // Owned and used by the mouse tools.
  std::int32_t toolWords[3] = {0, 0, 0};
  std::int32_t handleKind = -1;
  std::vector<CVector2<double>> points;

  bool vertexHit = false;
  bool segmentHit = false;
  bool bodyHit = false;
  bool drag[4] = {false, false, false, false};
  bool handleDrag = false;
  bool handled = false;
  std::int32_t index = -1;
  double x = 0;
  double y = 0;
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
  /// 0 handle, 1 inside (move), 2 outside (rotate), -1 nothing.
  std::int32_t result = -1;

  void Reset() { *this = TTransformHandle(); }
  bool IsActive() const { return handleDrag || moveDrag || rotateDrag; }
  bool IsWidthHandle() const { return zenk::IsWidthHandle(handle); }
  bool IsHeightHandle() const { return zenk::IsHeightHandle(handle); }
};

}  // namespace zenk
