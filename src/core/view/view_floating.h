#pragma once
// Floating content: pixels lifted out of the active layer (or out of every layer of a folder) while a
// selection is moved or a layer is turned, distorted or warped. It keeps the floating pixels with their
// mipmaps, an exact snapshot of the lifted rectangle so that cancelling restores the layer bit for bit,
// and the transform: offset, angle and scale (affine), four free corners (perspective) or a point grid
// (mesh). The view's compositor draws it live; the transform command renders the result.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"
#include "core/raster/transform/tex_mappers.h"

namespace zenk {

class CMangaLayer;
class CMangaSelect;
class CMangaView;

enum class FloatingMode : std::int32_t { Affine = 0, Perspective = 1, Mesh = 2 };

class CMangaViewFloating {
 public:
  explicit CMangaViewFloating(CMangaView* view);
  ~CMangaViewFloating();
  CMangaViewFloating(const CMangaViewFloating&) = delete;
  CMangaViewFloating& operator=(const CMangaViewFloating&) = delete;

  // Starting and ending.
  /// Fills the planes and the rectangle from the layer, limited to the selection when its mask has a
  /// tile; `cut` also removes the pixels from the layer. Resets the transform and the move.
  void Lift(CMangaLayer& layer, CMangaSelect* select, bool cut, bool alignToTwo);
  void BeginMove(bool cut);
  void BeginTransform();
  void BeginMesh();
  /// Writes the snapshot back where it was taken; the tool calls it before it pushes its undo step.
  void RestoreToLayer(CMangaLayer& layer);
  /// Lays the moved pixels down on the active layer (as the preview shows them) and ends.
  void CommitMove();
  void End();

  // Move.
  void AddMove(double dx, double dy) {
    moveX_ += dx;
    moveY_ += dy;
  }
  /// With `axisLock` the smaller axis of the move reads as 0 (equal magnitudes keep both).
  double GetMoveX(bool axisLock) const;
  double GetMoveY(bool axisLock) const;
  /// The layer rectangle a move changes: the hole and the new place, grown by 2.
  NRECT GetMovedRect(const CMangaLayer& layer, bool axisLock) const;

  // Affine.
  double GetOffsetX() const { return offsetX_; }
  double GetOffsetY() const { return offsetY_; }
  double GetAngle() const { return angle_; }
  double GetScaleX() const { return scaleX_; }
  double GetScaleY() const { return scaleY_; }
  void SetOffset(double x, double y) {
    offsetX_ = x;
    offsetY_ = y;
  }
  void SetScale(double sx, double sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  /// Brought into [0, 2 pi) by one turn.
  void SetAngle(double angle);
  void SetMode(FloatingMode mode) { mode_ = mode; }
  /// The quad of the affine transform, into the four corners.
  void UpdateCorners();
  /// The eight handle points, clockwise from the top-left corner.
  void GetOutline(std::vector<CVector2d>& points) const;
  bool IsTransformed() const;

  // Perspective.
  CVector2d* GetCorner(std::int32_t i) { return i >= 0 && i < 4 ? &corners_[i] : nullptr; }
  const std::array<CVector2d, 4>& GetCorners() const { return corners_; }
  void RotateCorners(double cx, double cy, double a);
  void GetCornerCentre(double& x, double& y) const;
  /// The mean diagonal of the quad over the diagonal of the lifted rectangle; 1 when either is 0.
  double PerspectiveScale() const;

  // Mesh.
  void SetMeshSize(std::int32_t nx, std::int32_t ny);
  /// i and j are clamped into the grid.
  CVector2d* GetMeshPoint(std::int32_t i, std::int32_t j);
  const CVector2d& GetMeshPoint(std::int32_t i, std::int32_t j) const;
  std::int32_t GetMeshPointsX() const { return meshX_; }
  std::int32_t GetMeshPointsY() const { return meshY_; }
  void TranslateMesh(double dx, double dy);
  void RotateMesh(double cx, double cy, double a);
  void GetMeshCentre(double& x, double& y) const;
  double MeshScale() const { return 1.0; }
  /// Moves the corners and the mesh points.
  void TranslateAll(double dx, double dy);

  // State and settings.
  bool IsMoving() const { return moving_; }
  bool IsActive() const { return active_; }
  FloatingMode GetMode() const { return mode_; }
  bool IsAffineMode() const { return mode_ == FloatingMode::Affine; }
  bool IsPerspectiveMode() const { return mode_ == FloatingMode::Perspective; }
  bool IsMeshMode() const { return mode_ == FloatingMode::Mesh; }
  bool IsCut() const { return cut_; }
  const NRECT& GetRect() const { return rect_; }
  bool IsKeepAspect() const { return keepAspect_; }
  bool IsMoveLocked() const { return moveLock_; }
  void SetMoveLock(bool lock) { moveLock_ = lock; }
  bool IsPerspectiveCorrection() const { return perspectiveCorrection_; }
  void SetPerspectiveCorrection(bool on) { perspectiveCorrection_ = on; }
  std::vector<CVector2d>& GetHitOutline() { return hitOutline_; }
  std::int32_t GetOriginX() const { return originX_; }
  std::int32_t GetOriginY() const { return originY_; }

  const CImageTile32& GetPixels32() const { return pixels32_; }
  const CImageTile8& GetPixels8() const { return pixels8_; }
  const CImageTile1& GetPixels1() const { return pixels1_; }
  const CMangaMipmap32& GetMip32() const { return mip32_; }
  const CMangaMipmap8& GetMip8() const { return mip8_; }
  const CMangaMipmap1& GetMipmap1() const { return mip1_; }
  /// The child copies of a cut folder.
  std::int32_t GetChildCopyCount() const { return static_cast<std::int32_t>(childCopies_.size()); }

 private:
  void ResetTransform();
  void InitMesh();
  void LiftFolder(CMangaLayer& folder, const CImageTile8* mask, bool cut, const NRECT& layerRect);
  void FreePlanes();

  CMangaView* view_;
  bool moving_ = false;
  bool active_ = false;
  FloatingMode mode_ = FloatingMode::Affine;
  bool keepAspect_ = true;
  bool moveLock_ = false;
  NRECT rect_;
  bool cut_ = false;
  double offsetX_ = 0;
  double offsetY_ = 0;
  double angle_ = 0;
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
  std::vector<CVector2d> hitOutline_;
  bool perspectiveCorrection_ = true;
  std::array<CVector2d, 4> corners_{};
  std::vector<CVector2d> meshPoints_;
  std::int32_t meshX_ = 5;
  std::int32_t meshY_ = 5;
  CImageTile32 saved32_;
  CImageTile8 saved8_;
  CImageTile1 saved1_;
  std::vector<std::unique_ptr<CMangaLayer>> childCopies_;
  CImageTile32 pixels32_;
  CImageTile8 pixels8_;
  CImageTile1 pixels1_;
  CMangaMipmap32 mip32_;
  CMangaMipmap8 mip8_;
  CMangaMipmap1 mip1_;
  std::int32_t originX_ = 0;
  std::int32_t originY_ = 0;
  double moveX_ = 0;
  double moveY_ = 0;
};

/// The perspective corners as a quad of a target that shows canvas `rect` at `scale`, textured by a
/// w x h source (the floating plane at the drawn level).
void BuildPerspectiveQuad(TTexPolygon& polygon, const CMangaViewFloating& floating, double w, double h,
                          double scale, const NRECT& rect, std::int32_t rowOffset);
/// The mesh points as a grid of the same target, u and v spread evenly over the w x h source.
void BuildMeshGrid(TTexMapMesh& grid, const CMangaViewFloating& floating, double w, double h, double scale,
                   const NRECT& rect, std::int32_t rowOffset);

}  // namespace zenk
