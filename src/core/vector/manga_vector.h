#pragma once
// One object of a vector layer: a shape, a comic panel frame, a placed image, a text block, a pen
// stroke, a comic guide or a 3D perspective scene. The object owns its geometry, rasters, text block and
// scene; the canvas is a back-pointer to the document for its size and resolution. The outline, frame
// rings, handle points and 3D fields are caches of the last drawing, so one object is never drawn from
// two threads at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/raster/container/class_array.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/shape.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"
#include "core/vector/scene3d/scene3d.h"
#include "core/vector/text/text_balloon.h"
#include "core/vector/vector_canvas.h"
#include "core/vector/vector_prop.h"

namespace zenk {

struct CStrokePoint {
  double x = 0;
  double y = 0;
  double pressure = 1.0;
};

/// Moves a document point onto the nearest snap guide, as the document's guides decide.
using TPointSnapper = std::function<void(double& x, double& y)>;

/// How a caller asks for an object to be drawn into a 32-bit image.
struct TVectorDrawParam {
  double originX = 0;
  double originY = 0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  /// 0 each object's own flag, 1 all anti-aliased, 2 none.
  std::int32_t antialiasMode = 0;
  bool handles = false;
  double moveX = 0;
  double moveY = 0;
  /// Final output: the comic guide's blue frames and 3D objects are left out.
  bool final = false;
  bool skipText = false;
  bool frameGuides = false;
  std::int32_t marginX = 0;
  std::int32_t marginY = 0;
  std::int32_t selectedVertex = -1;
};

void InitVectorDrawParam(TVectorDrawParam& param);
/// Replaces each point p by ((p.x + preX) * scaleX + originX, (p.y + preY) * scaleY + originY).
void TransformPoints(std::vector<CVector2d>& points, double originX, double originY, double preX, double preY,
                     double scaleX, double scaleY);

class CMangaVector {
 public:
  static constexpr int kHandleCount = 8;
  static constexpr int kThumbSize = 40;

  CMangaVector();
  ~CMangaVector();
  CMangaVector(const CMangaVector&) = delete;
  CMangaVector& operator=(const CMangaVector&) = delete;

  void SetEngine(const CVectorCanvas* canvas) { canvas_ = canvas; }
  const CVectorCanvas* GetEngine() const { return canvas_; }
  /// An exact copy of the source for the given canvas; drawing caches are not copied.
  void CopyFrom(const CMangaVector& source, const CVectorCanvas* canvas);

  void SetRect(double x, double y, double w, double h);
  void SetEllipse(double x, double y, double w, double h);
  void SetFrameRect(double x, double y, double w, double h, double width);
  void SetPolygon(const std::vector<CVector2d>& points, bool round, double roundRate);
  void SetLine(const std::vector<CVector2d>& points, bool round, double roundRate, double width);
  void SetFrame(const std::vector<CVector2d>& points, double width);
  void SetStroke(const std::vector<CStrokePoint>& points, double width, double minWidthRatio, bool pressure);
  void SetImageTiles32(VectorKind kind, const CImageTile32& plane);
  void SetImageTiles8(VectorKind kind, const CImageTile8& plane);
  void SetImageTiles1(VectorKind kind, const CImageTile1& plane);
  void SetImage32(const CImage32& image, VectorKind kind);
  void SetImage8(const CImage8& image, VectorKind kind);
  void SetImage1(const CImage1& image, VectorKind kind);
  /// Rebuilds the reductions of the used raster plane and the thumbnail.
  void RefreshRaster();
  void SetText(const std::u16string& name);
  void SetComicGuide(const std::u16string& name);
  void Set3D(const std::u16string& name);
  /// Renders the block into the object's raster at the document resolution; the box keeps its origin.
  void RenderText(const CTextBalloon& balloon);

  VectorKind GetKind() const { return prop_.kind; }
  TMangaVectorProp& GetProp() { return prop_; }
  const TMangaVectorProp& GetProp() const { return prop_; }
  /// Every property but the kind.
  void SetProp(const TMangaVectorProp& prop);
  std::u16string GetName() const { return prop_.name; }
  std::uint32_t GetColor() const { return prop_.color; }
  std::uint8_t GetAlpha() const { return prop_.alpha; }
  bool GetAA() const { return prop_.antialias; }
  /// The colour is always opaque; the object's opacity is its alpha.
  void SetColor(std::uint32_t color) { prop_.color = color | 0xff000000u; }
  void SetAA(bool value) { prop_.antialias = value; }
  void SetName(const std::u16string& name) { prop_.name = name; }
  void SetVisible(bool value) { prop_.visible = value; }
  /// Keeps the low byte.
  void SetAlpha(std::int32_t alpha) { prop_.alpha = static_cast<std::uint8_t>(alpha & 0xff); }
  bool IsNotComicGuide() const { return prop_.IsNotComicGuide(); }
  CTextBalloon& GetBalloon() { return balloon_; }
  const CTextBalloon& GetBalloon() const { return balloon_; }
  const NRECT& GetRect() const { return box_; }
  void SetBox(const NRECT& box) { box_ = box; }
  std::int32_t GetLeft() const { return box_.x; }
  std::int32_t GetTop() const { return box_.y; }
  std::vector<CVector2d>& GetPoints() { return points_; }
  const std::vector<CVector2d>& GetPoints() const { return points_; }
  std::vector<CStrokePoint>& GetStrokePoints() { return strokePoints_; }
  const std::vector<CStrokePoint>& GetStrokePoints() const { return strokePoints_; }
  std::int32_t GetImageBpp() const { return rasterDepth_; }
  /// The raster's size in its own pixels at its depth (images and text), whatever the box says.
  std::int32_t GetImageWidth() const;
  std::int32_t GetImageHeight() const;
  void SetImageBpp(std::int32_t depth) { rasterDepth_ = depth; }
  CImageTile32& GetTile32() { return tile32_; }
  CImageTile8& GetTile8() { return tile8_; }
  CImageTile1& GetTile1() { return tile1_; }
  const CImageTile32& GetTile32() const { return tile32_; }
  const CImageTile8& GetTile8() const { return tile8_; }
  const CImageTile1& GetTile1() const { return tile1_; }
  const CMangaMipmap32& GetMipmap32() const { return mip32_; }
  const CMangaMipmap8& GetMipmap8() const { return mip8_; }
  const CMangaMipmap1& GetMipmap1() const { return mip1_; }
  CObjects3DList* GetObjects3D() const { return objects3D_.get(); }
  CScene3D& GetScene3D() { return scene_; }
  const CImage32& GetThumbImage() const { return thumb_; }
  const CImage8& GetThumbMask() const { return thumbMask_; }
  double GetRotation() const { return rotation_; }
  void SetRotation(double r) { rotation_ = r; }
  double GetPendingRotation() const { return pendingRotation_; }
  void SetPendingRotation(double r) { pendingRotation_ = r; }
  std::int32_t GetLastDrawTime() const { return lastDrawTime_; }
  const NRECT& GetLast3DArea() const { return last3DArea_; }
  /// Where the last 3D drawing put the box: its canvas position (with the move offset) and the raster
  /// position of the scene's view inside its picture.
  const CVector2d& GetLast3DOrigin() const { return origin3D_; }
  const CVector2d& GetLast3DClipOffset() const { return clip3D_; }
  const std::vector<CVector2d>& GetOutline() const { return outline_; }
  const std::vector<CVector2d>& GetHandlePoints() const { return handlePoints_; }

  bool SetPosition(std::int32_t x, std::int32_t y);
  void Translate(std::int32_t dx, std::int32_t dy);
  void RotatePoints(double angle, double cx, double cy);
  void Scale(double sx, double sy, bool aboutMinimum);
  /// Snaps the box origin (truncated) of box kinds and every point of polygons, frames and lines;
  /// strokes are left as drawn.
  void Snap(const TPointSnapper& snap);
  CVector2d GetHandlePoint(int i) const;
  static constexpr int GetHandleCount() { return kHandleCount; }
  NRECT GetHandleRect() const;
  std::vector<CVector2d> GetHandlesWithMidpoints() const;
  NRECT GetPixelBounds() const;
  CVector2d GetCenter() const;

  void CanvasRotateRight();
  void CanvasRotateLeft();
  void CanvasMirror();
  void CanvasUpsideDown();
  void CanvasRotate180();

  std::int32_t GetThumbBpp() const;
  void MakeThumbSize();
  void RenderThumb(CImage32& picture, CImage8& mask);
  void UpdateThumb() { RenderThumb(thumb_, thumbMask_); }

  /// Rebuilds the outline and frame rings (and the handle points when asked) for the target.
  void BuildOutline(const CImage32& target, const TVectorDrawParam& param);
  /// Draws the object; false only when a 3D object's box misses the target.
  bool Render(CImage32& target, const TVectorDrawParam& param);

 private:
  double DocumentDpi() const;
  std::int32_t CanvasWidth() const;
  std::int32_t CanvasHeight() const;
  /// Document dpi / image dpi: how many document pixels one raster pixel covers.
  double ImageRatio() const;
  void StrokeOutline(const CImage32& target, const TVectorDrawParam& param);
  void DrawRaster(CImage32& target, const TVectorDrawParam& param, double x, double y);
  void DrawFrameGuides(CImage32& target, const TVectorDrawParam& param, bool fillAA);
  void DrawComicGuide(CImage32& target, const TVectorDrawParam& param) const;
  bool Draw3D(CImage32& target, const TVectorDrawParam& param);
  void TransformBox(int turn, bool mirror, bool upsideDown);
  void RebuildMipmaps();

  const CVectorCanvas* canvas_ = nullptr;
  TMangaVectorProp prop_;
  std::int32_t rasterDepth_ = 32;
  CImageTile32 tile32_;
  CImageTile8 tile8_;
  CImageTile1 tile1_;
  CMangaMipmap32 mip32_;
  CMangaMipmap8 mip8_;
  CMangaMipmap1 mip1_;
  CTextBalloon balloon_;
  std::unique_ptr<CObjects3DList> objects3D_;
  CScene3D scene_;
  NRECT last3DArea_;
  CVector2d origin3D_;
  CVector2d clip3D_;
  NRECT box_;
  std::vector<CVector2d> points_;
  std::vector<CStrokePoint> strokePoints_;
  CImage32 thumb_;
  CImage8 thumbMask_;
  std::vector<CVector2d> handlePoints_;
  std::vector<CVector2d> outline_;
  CShape2 frameRings_;
  std::int32_t lastDrawTime_ = 0;
  double rotation_ = 0;
  double pendingRotation_ = 0;
};

/// The objects of one vector layer: at most 1024, an active index and selection flags.
using CMangaVectors = class_array_sel<CMangaVector, 1024>;

}  // namespace zenk
