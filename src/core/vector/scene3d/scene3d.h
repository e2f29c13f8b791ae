#pragma once
// A 3D perspective scene: the camera, the object list it shows (not owned), and the software wireframe
// renderer with flat ground shadows, perspective guides of the active object and picking. Rendering
// writes the projection state and the guide lists into the scene, so one scene is never drawn from two
// threads at once.
#include <cstdint>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"
#include "core/vector/scene3d/objects3d_list.h"

namespace zenk {

class CImage32;

struct TGuideSegment3D {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double reserved = 0;
};

class CScene3D {
 public:
  static constexpr double FarDistance = 999999999.9;

  void SetObjects(CObjects3DList* objects) { objects_ = objects; }
  CObjects3DList* GetObjects() const { return objects_; }
  /// Marker images 0, 1, 2 for the x, y and z axes; not owned.
  void SetMarkerImage(int i, const CImage32* image);
  bool GetCulling() const { return culling; }
  void SetCulling(bool value) { culling = value; }
  bool GetShadowing() const { return shadowing; }
  void SetShadowing(bool value) { shadowing = value; }
  void SetCollectGuides(bool value) { collectGuides = value; }
  void SetHighlightActive(bool value) { highlightActive = value; }
  TCamera3D& GetCamera() { return camera; }
  const TCamera3D& GetCamera() const { return camera; }
  /// The camera, culling and shadowing of another scene.
  void CopySettings(const CScene3D& other);

  void SetViewRect(const NRECT& rect);
  CMatrix4 GetViewMatrix() const;
  CMatrix4 GetObjectMatrix(const CObject3D& object) const;
  CVector2d Project(const CVector3& p) const;
  /// False when both ends lie nearer than the near plane; else moves the nearer end onto it.
  bool ClipToNear(CVector3& a, CVector3& b) const;

  void DrawSegment(CImage32& image, CVector3 a, CVector3 b, std::uint32_t color, int width) const;
  static void DrawDoubleLine(CImage32& image, double x0, double y0, double x1, double y1, std::uint32_t color,
                             std::uint8_t opacity);
  void FillFace(CImage32& image, const CVector3* points, int count, std::uint32_t color) const;
  void DrawGridLines(CImage32& image, const CVector3& a, const CVector3& b, const CVector3& c,
                     const CVector3& d, std::uint32_t color, int n) const;
  void DrawAxisMarker(CImage32& image, const CVector3& a, const CVector3& b, int which) const;
  void DrawObject(CImage32& image, const NRECT& rect, const CObject3D& object, bool active);
  void DrawShadow(CImage32& shadow, const NRECT& rect, const CObject3D& object, bool active);
  void Render(CImage32& image, CImage32& shadow, const NRECT& rect);
  /// The object under view point (x, y): the nearest face that holds it, else the stage, else -1.
  int Pick(const NRECT& rect, double x, double y);

  static int GetDominantAxis(const CVector3& a, const CVector3& b);
  static int GetThirdAxis(int i, int j);

  const std::vector<TGuideSegment3D>& GetGuideSegments() const { return guideSegments_; }
  const std::vector<CVector2d>& GetVanishingPoints() const { return vanishingPoints_; }
  const std::vector<double>& GetParallelDirections() const { return parallelDirections_; }
  /// Takes the guides the last render recorded in raster pixels to canvas coordinates:
  /// p = (p - rasterOrigin) / scale + canvasOrigin. Directions are angles and stay as they are.
  void MapGuides(const CVector2d& rasterOrigin, double scale, const CVector2d& canvasOrigin);

  TCamera3D camera;
  bool collectGuides = true;
  bool highlightActive = false;
  double nearZ = 2.0;
  bool culling = false;
  bool shadowing = true;

 private:
  void RecordGuides(const CVector3* q);
  void DrawModelFrame(CImage32& image, const NRECT& rect, const CObject3D& model);

  CObjects3DList* objects_ = nullptr;
  const CImage32* markers_[3] = {nullptr, nullptr, nullptr};
  std::vector<TGuideSegment3D> guideSegments_;
  std::vector<CVector2d> vanishingPoints_;
  std::vector<double> parallelDirections_;
  NRECT view_ = NRECT(0, 0, 640, 480);
  double diagonal_ = 0;
  double focal_ = 1.0;
  double roll_ = 0;
};

/// -1, 0 or 1; 1 means the points turn counter-clockwise on the screen (y down): a back face.
int ScreenWinding(const std::vector<CVector2d>& points);

}  // namespace zenk
