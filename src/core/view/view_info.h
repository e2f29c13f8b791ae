#pragma once
// The zoom, scroll, rotation and mirroring of one view, and the zoom steps over the settings' zoom
// table. Scroll is the screen-space offset of the canvas centre from the client centre, before the
// rotation and mirroring are applied; (0, 0) centres the canvas.
#include <cstdint>
#include <vector>

#include "core/raster/geom/vector2.h"

namespace zenk {

class CMangaView;

class CMangaViewInfo {
 public:
  explicit CMangaViewInfo(CMangaView* view) : view_(view) {}

  double GetZoom() const { return zoom_; }
  double GetRotation() const { return rotation_; }
  double GetScrollX() const { return scrollX_; }
  double GetScrollY() const { return scrollY_; }
  /// (mirrorX, mirrorY), each +1 or -1.
  CVector2d GetMirror() const { return CVector2d(mirrorX_, mirrorY_); }

  /// Any value between the first and the last zoom-table entry is kept; others are clamped.
  void SetZoomClamped(double z);
  void ZoomIn();
  void ZoomOut();
  /// The largest table entry at or below `z` (the first entry when none is), its index, and whether it
  /// equals `z`.
  double FindZoomLevel(double z, std::int32_t& index, bool& exact) const;
  /// The table entry at `index`, clamped into the table.
  double GetZoomLevel(std::int32_t index) const;

  void SetScroll(double x, double y);
  void AddScroll(double dx, double dy);
  /// Moves the picture with a pointer drag of (dx, dy) client pixels whatever the rotation and mirroring.
  void PanByScreenDelta(double dx, double dy);
  /// Below 100 % the scroll is truncated to whole pixels so that the mip level stays pixel-aligned.
  void SnapScrollToPixels();
  /// Stores the angle in radians, brought into [0, 2 pi) by one turn at most.
  void SetRotation(double a);
  void FlipX() { mirrorX_ = -mirrorX_; }
  bool IsRotatedOrMirrored() const { return rotation_ != 0 || mirrorX_ != 1 || mirrorY_ != 1; }
  bool IsMirroredX() const { return mirrorX_ != 1; }

  /// The transforms without rotation and mirroring.
  void CanvasToScreen(double x, double y, double& ox, double& oy) const;
  void ScreenToCanvas(double x, double y, double& ox, double& oy) const;

 private:
  const std::vector<double>& Table() const;

  CMangaView* view_;
  double zoom_ = 1.0;
  double scrollX_ = 0;
  double scrollY_ = 0;
  double rotation_ = 0;
  // The horizontal flip negates mirrorX; every transform also applies mirrorY, which stays 1.
  double mirrorX_ = 1.0;
  double mirrorY_ = 1.0;
};

}  // namespace zenk
