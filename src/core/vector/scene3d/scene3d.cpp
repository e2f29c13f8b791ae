/*
 * Draws the objects of a scene as perspective wireframes with a horizon line and flattened
 * shadows, and finds the object under a point. Vertices run through the object's placement and the
 * view matrix into camera space, where z is depth, then through Project to pixels. Project relies
 * on focal_, diagonal_ and roll_, so SetViewRect has to run first, and the drawing and picking
 * entry points call it themselves. While the active object is drawn, the directions and vanishing
 * points of its four-cornered faces can be collected as guides, which MapGuides later moves to
 * canvas coordinates.
 */
#include "core/vector/scene3d/scene3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/raster/blend/blend_pixel.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/geom/line.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

namespace {

// A tenth of a degree in radians, about 0.001745.
constexpr double kGuideTolerance = 0.1 * std::numbers::pi / 180.0;
// Compared with the difference of two edge lengths, so it is in scene units.
constexpr double kSquareTolerance = 0.1;
constexpr std::uint32_t kMarkerKey = 0xff0000ff;
// Points near the near plane project far outside the image; lines and faces are cut to this margin
// around the image in doubles first, which leaves every ordinary line as it was.
constexpr double kClipMargin = 16384.0;

std::uint32_t Toward(std::uint32_t color, std::uint32_t target, std::uint32_t amount) {
  BlendNormal32(color, target, amount);
  return color;
}

// The clip area in pixels: an image 800 wide accepts x from -16384 to 17184.
struct ScreenBox {
  double x0, y0, x1, y1;
  explicit ScreenBox(const CImage32& image)
      : x0(-kClipMargin),
        y0(-kClipMargin),
        x1(image.GetWidth() + kClipMargin),
        y1(image.GetHeight() + kClipMargin) {}
  bool Holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Liang-Barsky: false when nothing of the segment lies in the box.
bool ClipSegment(const ScreenBox& box, double& ax, double& ay, double& bx, double& by) {
  // NaN would slip through the comparisons below, and infinite ends would give meaningless cut
  // positions.
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return false;
  if (box.Holds(ax, ay) && box.Holds(bx, by)) return true;
  const double dx = bx - ax;
  const double dy = by - ay;
  double t0 = 0, t1 = 1;
  // One entry per side: left, right, top, bottom. A negative p means the segment enters across
  // that side and raises t0, a positive p means it leaves and lowers t1. With x0 = -16384, a level
  // line from x = -20000 to 0 has p = -20000 and q = -3616, so t0 = 0.1808 and the start moves to
  // -16384.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - box.x0, box.x1 - ax, ay - box.y0, box.y1 - ay};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so it is either wholly beyond it or not limited by
    // it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // The new start is held back because the new end is still computed from the old one.
  const double nax = ax + t0 * dx, nay = ay + t0 * dy;
  bx = ax + t1 * dx;
  by = ay + t1 * dy;
  ax = nax;
  ay = nay;
  return true;
}

void DrawLineClipped(CImage32& image, double x0, double y0, double x1, double y1, std::uint32_t color,
                     std::uint8_t opacity) {
  if (ClipSegment(ScreenBox(image), x0, y0, x1, y1)) DrawLine32(image, x0, y0, x1, y1, color, opacity);
}

// Sutherland-Hodgman against the clip box, for faces that reach far outside the image.
PolygonPoints ClipPolygon(const ScreenBox& box, PolygonPoints points) {
  const bool inside =
      std::all_of(points.begin(), points.end(), [&](const CVector2d& p) { return box.Holds(p.x, p.y); });
  if (inside) return points;
  // Each pass cuts the result of the previous one against a single side, so the polygon may gain
  // corners or vanish on the way.
  for (int edge = 0; edge < 4 && !points.empty(); ++edge) {
    const auto in = [&](const CVector2d& p) {
      switch (edge) {
        case 0:
          return p.x >= box.x0;
        case 1:
          return p.x <= box.x1;
        case 2:
          return p.y >= box.y0;
        default:
          return p.y <= box.y1;
      }
    };
    const auto cut = [&](const CVector2d& a, const CVector2d& b) {
      const bool vertical = edge < 2;
      const double bound = edge == 0 ? box.x0 : edge == 1 ? box.x1 : edge == 2 ? box.y0 : box.y1;
      // Called only for edges with one end on each side of the bound, so the divisor is not zero.
      const double t = vertical ? (bound - a.x) / (b.x - a.x) : (bound - a.y) / (b.y - a.y);
      return CVector2d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    };
    PolygonPoints out;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const CVector2d& a = points[i];
      const CVector2d& b = points[(i + 1) % points.size()];
      // Corners inside are kept and every crossing adds a point, which keeps the corners in their
      // order around the outline.
      if (in(a)) {
        out.push_back(a);
        if (!in(b)) out.push_back(cut(a, b));
      } else if (in(b)) {
        out.push_back(cut(a, b));
      }
    }
    points = std::move(out);
  }
  return points;
}

bool AllFinite(const CVector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The face's placed vertices; false when it names a vertex the object does not have.
bool PlaceFace(const CObject3D& object, const CFace3D& face, const CMatrix4& m, CVector3* out) {
  // Callers pass room for four corners, so other counts are refused before anything is written.
  if (face.count != 3 && face.count != 4) return false;
  for (int k = 0; k < face.count; ++k) {
    const CVertex3D* v = object.GetVertices().GetVertex(face.index[k]);
    if (v == nullptr) return false;
    out[k] = m.TransformPoint(v->position);
  }
  return true;
}

}  // namespace

void CScene3D::SetMarkerImage(int i, const CImage32* image) {
  // Only the pointer is kept, so the image must outlive its use here. Null switches that marker
  // off.
  if (i >= 0 && i < 3) markers_[i] = image;
}

void CScene3D::CopySettings(const CScene3D& other) {
  camera.CopyFrom(other.camera);
  culling = other.culling;
  shadowing = other.shadowing;
}

void CScene3D::SetViewRect(const NRECT& rect) {
  view_ = rect;
  const double sum = (rect.w * 0.1) * (rect.w * 0.1) + (rect.h * 0.1) * (rect.h * 0.1);
  // The length of the view's diagonal in pixels, 1000 for 800 by 600. It is the scale that Project
  // applies to both axes.
  diagonal_ = sum > 0 ? 10 * std::sqrt(sum) : 0;
  // The focal factor is the cotangent of half the angle: 90 degrees gives 1, 60 gives about 1.732.
  // An angle outside 0 to 180 leaves the previous factor in place.
  if (camera.angle > 0 && camera.angle < 180) {
    focal_ = std::tan(std::numbers::pi / 2 - camera.angle * 0.5 * std::numbers::pi / 180.0);
  }
  roll_ = camera.rz;
}

CMatrix4 CScene3D::GetViewMatrix() const {
  // The left factor applies first: move the eye to the origin, then undo ry, then rx, the reverse
  // of how the camera was turned. The camera's rz is left out here because Project applies it as
  // roll_.
  return CMatrix4().SetTranslation(-camera.eye.x, -camera.eye.y, -camera.eye.z) *
         CMatrix4().SetRotationY(-camera.ry) * CMatrix4().SetRotationX(-camera.rx);
}

CMatrix4 CScene3D::GetObjectMatrix(const CObject3D& object) const {
  // A billboard takes the camera's yaw in place of its own, so it turns along with the view.
  return object.GetPlacement(object.billboard ? camera.ry : object.ry);
}

CVector2d CScene3D::Project(const CVector3& p) const {
  double px = 0, py = 0;
  if (focal_ != 0 && p.z != 0) {
    px = p.x * focal_ / p.z;
    py = p.y * focal_ / p.z;
  }
  if (roll_ != 0) {
    const double c = std::cos(roll_), s = std::sin(roll_);
    const double rx = px * c - py * s;
    py = px * s + py * c;
    px = rx;
  }
  return {view_.w * 0.5 + view_.x + px * diagonal_, view_.h * 0.5 + view_.y - py * diagonal_};
}

bool CScene3D::ClipToNear(CVector3& a, CVector3& b) const {
  if (a.z < nearZ && b.z < nearZ) return false;
  if (a.z >= nearZ && b.z >= nearZ) return true;
  // Exactly one end lies before the near plane at this point, so p is that end and q.z - p.z is
  // above zero. Only p moves.
  CVector3& p = a.z < b.z ? a : b;
  const CVector3& q = a.z < b.z ? b : a;
  const double t = (nearZ - p.z) / (q.z - p.z);
  p.x += t * (q.x - p.x);
  p.y += t * (q.y - p.y);
  // Assigned rather than interpolated, so rounding cannot leave it just short of the plane.
  p.z = nearZ;
  return true;
}

// The ends are taken by value, so cutting them does not disturb the caller's face, whose corners
// are used again for the next edge and the grid.
void CScene3D::DrawSegment(CImage32& image, CVector3 a, CVector3 b, std::uint32_t color, int width) const {
  if (!AllFinite(a) || !AllFinite(b) || !ClipToNear(a, b)) return;
  const CVector2d pa = Project(a);
  const CVector2d pb = Project(b);
  if (width == 2) {
    DrawDoubleLine(image, pa.x, pa.y, pb.x, pb.y, color, 255);
  } else {
    DrawLineClipped(image, pa.x, pa.y, pb.x, pb.y, color, 255);
  }
}

void CScene3D::DrawDoubleLine(CImage32& image, double x0, double y0, double x1, double y1,
                              std::uint32_t color, std::uint8_t opacity) {
  DrawLineClipped(image, x0, y0, x1, y1, color, opacity);
  // The second line is shifted across the main direction: down for flat lines, right for steep and
  // exactly diagonal ones. A shift along the line would not thicken it.
  if (std::fabs(x0 - x1) > std::fabs(y0 - y1)) {
    DrawLineClipped(image, x0, y0 + 1, x1, y1 + 1, color, opacity);
  } else {
    DrawLineClipped(image, x0 + 1, y0, x1 + 1, y1, color, opacity);
  }
}

void CScene3D::FillFace(CImage32& image, const CVector3* points, int count, std::uint32_t color) const {
  PolygonPoints screen;
  for (int i = 0; i < count; ++i) {
    // One corner before the near plane drops the whole face, unlike DrawSegment, which shortens a
    // line there.
    if (!AllFinite(points[i]) || points[i].z < nearZ) return;
    screen.push_back(Project(points[i]));
  }
  screen = ClipPolygon(ScreenBox(image), std::move(screen));
  if (screen.size() < 3) return;
  PolyFillOption option;
  FillPolygon32(image, screen, color, 255, option);
}

// Joins points on edge a-b to points on edge c-d, so c must lie opposite a, and d opposite b. With
// n = 5, t takes 0.2, 0.4, 0.6 and 0.8, giving four lines and five strips. The points are spaced
// in camera space, so perspective narrows the far strips by itself.
void CScene3D::DrawGridLines(CImage32& image, const CVector3& a, const CVector3& b, const CVector3& c,
                             const CVector3& d, std::uint32_t color, int n) const {
  const std::uint32_t darker = Toward(color, 0xff000000, 32);
  for (int i = 1; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    const CVector3 from(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    const CVector3 to(c.x + (d.x - c.x) * t, c.y + (d.y - c.y) * t, c.z + (d.z - c.z) * t);
    DrawSegment(image, from, to, i % 10 == 0 ? darker : color, 1);
  }
}

void CScene3D::DrawAxisMarker(CImage32& image, const CVector3& a, const CVector3& b, int which) const {
  const CVector3 m((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
  // Written as a negated comparison so that a NaN depth is refused as well.
  if (!(m.z > nearZ) || which < 0 || which > 2 || markers_[which] == nullptr) return;
  const CVector2d p = Project(m);
  // Keeps the casts below within 32-bit range.
  if (!(std::fabs(p.x) < 1e9 && std::fabs(p.y) < 1e9)) return;
  TBltOp32 op;
  op.op = OpCode(BlendOp::NormalSkipKey);
  op.keyColor = kMarkerKey;
  image.BltImage(op, static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y), *markers_[which]);
}

// Returns 0, 1 or 2 for x, y or z. A tie for the largest difference gives 2, so differences of 5,
// 5 and 0 also return 2.
int CScene3D::GetDominantAxis(const CVector3& a, const CVector3& b) {
  const double dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y), dz = std::fabs(a.z - b.z);
  if (dx > dy && dx > dz) return 0;
  if (dy > dx && dy > dz) return 1;
  return 2;
}

int CScene3D::GetThirdAxis(int i, int j) {
  if ((i == 0 && j == 1) || (i == 1 && j == 0)) return 2;
  if ((i == 1 && j == 2) || (i == 2 && j == 1)) return 0;
  return 1;
}

// Counts the turn direction at each corner and reports the majority, ignoring how sharp the turns
// are. With y downwards, (0,0), (10,0), (10,10) runs clockwise, every cross product is positive
// and the result is -1; the opposite order gives 1. Fewer than three points or a balanced count
// give 0.
int ScreenWinding(const std::vector<CVector2d>& points) {
  const std::size_t n = points.size();
  if (n < 3) return 0;
  int sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CVector2d& p0 = points[i];
    const CVector2d& p1 = points[(i + 1) % n];
    const CVector2d& p2 = points[(i + 2) % n];
    const double cross = (p1.x - p0.x) * (p2.y - p1.y) - (p1.y - p0.y) * (p2.x - p1.x);
    sum += cross > 0 ? 1 : cross < 0 ? -1 : 0;
  }
  return sum > 0 ? -1 : sum < 0 ? 1 : 0;
}

void CScene3D::RecordGuides(const CVector3* q) {
  CVector2d p[4];
  for (int k = 0; k < 4; ++k) p[k] = Project(q[k]);
  const auto angle = [](const CVector2d& from, const CVector2d& to) {
    return VectorAngle(to.y - from.y, to.x - from.x);
  };
  const auto record = [&](double a1, double a2, double a3, const CLine& l1, const CLine& l2) {
    // The opposite edge is compared in both directions, since parallel edges may be listed half a
    // turn apart. Near-parallel edges would meet extremely far away, so their direction is stored
    // instead of a point.
    if (std::fabs(a1 - a2) < kGuideTolerance || std::fabs(a1 - a3) < kGuideTolerance) {
      parallelDirections_.push_back(a1);
      return;
    }
    CVector2d point;
    if (IntersectLines(l1, l2, point)) vanishingPoints_.push_back(point);
  };
  // The two pairs of opposite sides: 0-1 with 3-2, then 1-2 with 3-0.
  record(angle(p[0], p[1]), angle(p[2], p[3]), angle(p[3], p[2]), CLine(p[0], p[1]), CLine(p[3], p[2]));
  record(angle(p[1], p[2]), angle(p[3], p[0]), angle(p[0], p[3]), CLine(p[1], p[2]), CLine(p[3], p[0]));
}

// Converts in place, so a second call would shift the guides again. With raster origin 50, scale 2
// and canvas origin 10, x = 250 becomes 110. Parallel directions need no change, because a shift
// and an equal scale on both axes keep angles.
void CScene3D::MapGuides(const CVector2d& rasterOrigin, double scale, const CVector2d& canvasOrigin) {
  if (scale <= 0) return;
  const auto map = [&](double& x, double& y) {
    x = (x - rasterOrigin.x) / scale + canvasOrigin.x;
    y = (y - rasterOrigin.y) / scale + canvasOrigin.y;
  };
  for (TGuideSegment3D& s : guideSegments_) {
    map(s.x0, s.y0);
    map(s.x1, s.y1);
  }
  for (CVector2d& p : vanishingPoints_) map(p.x, p.y);
}

void CScene3D::DrawObject(CImage32& image, const NRECT& rect, const CObject3D& object, bool active) {
  if (objects_ == nullptr || !object.visible || object.GetKind() == Object3DKind::Camera) return;
  SetViewRect(rect);
  const CMatrix4 m = GetObjectMatrix(object) * GetViewMatrix();
  const Object3DKind kind = object.GetKind();
  const bool isModel = kind == Object3DKind::Model;
  const CVertices3D& vertices = object.GetVertices();
  struct Marker {
    bool set = false;
    CVector3 a, b;
  } markers[3];
  std::uint32_t color = object.GetColor();
  if (!active && highlightActive) color = Toward(color, 0xffffffff, 196);

  for (std::int32_t f = 0; f < object.GetMesh().GetCount(); ++f) {
    const CFace3D& face = *object.GetMesh().GetFace(f);
    CVector3 q[4];
    if (!PlaceFace(object, face, m, q)) continue;
    const int n = face.count;
    // Markers are noted before culling, so a face turned away still supplies its marker, and they
    // are drawn after all faces so that lines do not cover them.
    if (active && n == 4) {
      const auto mark = [&](int which, const CVector3& a, const CVector3& b) {
        markers[which] = {true, a, b};
      };
      // The face whose first two edges carry axis markers 0 and 2; the box's second face carries
      // marker 1.
      const bool twoAxisFace = kind == Object3DKind::Plane || (kind == Object3DKind::Box && f == 0) ||
                               ((kind == Object3DKind::Roof || kind == Object3DKind::Stairway) && f == 1);
      if (twoAxisFace) {
        mark(0, q[0], q[1]);
        mark(2, q[1], q[2]);
      } else if (kind == Object3DKind::Box && f == 1) {
        mark(1, q[0], q[1]);
      }
    }
    // Planes and stairways are left out, so their faces show from both sides.
    if (culling && (kind == Object3DKind::Box || kind == Object3DKind::Roof || isModel)) {
      if (ScreenWinding({Project(q[0]), Project(q[1]), Project(q[2])}) == 1) continue;
    }
    for (int j = 0; j < n; ++j) DrawSegment(image, q[j], q[(j + 1) % n], color, isModel ? 1 : 2);
    if (n != 4 || isModel) continue;

    CVector3 e1 = q[0], e2 = q[1];
    e1.Sub(q[1]);
    e2.Sub(q[2]);
    int a = object.divlong, b = object.divshort;
    // The longer edge gets divlong. With edges of 30 and 100, divlong 4 and divshort 2, a becomes
    // 2 and b becomes 4.
    if (e1.Length() < e2.Length()) std::swap(a, b);
    // Equal edges cannot decide which count is which, so the face's normal axis does, taken from
    // the unplaced vertices because rotation would blur the axes. Later assignments win: a 100 by
    // 100 by 20 box uses divlong on its square faces, a 20 by 20 by 100 box divshort.
    if (std::fabs(e1.Length() - e2.Length()) < kSquareTolerance) {
      const CVector3& v0 = vertices.GetVertex(face.index[0])->position;
      const CVector3& v1 = vertices.GetVertex(face.index[1])->position;
      const CVector3& v2 = vertices.GetVertex(face.index[2])->position;
      const int normal = GetThirdAxis(GetDominantAxis(v0, v1), GetDominantAxis(v1, v2));
      a = b = object.divshort;
      if (normal == vertices.GetShortestAxis()) a = b = object.divlong;
      if (normal == vertices.GetLongestAxis()) a = b = object.divshort;
      if (vertices.GetFlatAxis() >= 0) a = b = object.divshort;
    }
    // Corners 3 and 2 are passed in that order so that the grid lines run side by side instead of
    // crossing.
    if (a > 1) DrawGridLines(image, q[0], q[1], q[3], q[2], color, a);
    if (b > 1) DrawGridLines(image, q[1], q[2], q[0], q[3], color, b);
    if (active && collectGuides) RecordGuides(q);
  }
  for (int which = 0; which < 3; ++which) {
    if (markers[which].set) DrawAxisMarker(image, markers[which].a, markers[which].b, which);
  }
}

void CScene3D::DrawShadow(CImage32& shadow, const NRECT& rect, const CObject3D& object, bool active) {
  if (objects_ == nullptr || !object.visible || object.GetKind() == Object3DKind::Camera ||
      object.IsStage()) {
    return;
  }
  SetViewRect(rect);
  // Flattening sits between placement and view, so height is removed in world space before the
  // camera is applied.
  const CMatrix4 m = GetObjectMatrix(object) * CMatrix4().SetFlattenY() * GetViewMatrix();
  std::uint32_t color = 0xff000000;
  if (!active && highlightActive) color = Toward(color, 0xffffffff, 128);
  for (std::int32_t f = 0; f < object.GetMesh().GetCount(); ++f) {
    CVector3 q[4];
    const CFace3D& face = *object.GetMesh().GetFace(f);
    if (PlaceFace(object, face, m, q)) FillFace(shadow, q, face.count, color);
  }
}

void CScene3D::DrawModelFrame(CImage32& image, const NRECT& rect, const CObject3D& model) {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  model.GetVertices().GetExtents(x0, x1, y0, y1, z0, z1);
  const TModelParams3D& p = model.GetModelParams();
  CObject3D frame;
  // The model's scale goes into the box's extents, because placement applies scale only to models.
  frame.SetBoundingBox(x0 * p.scaleX, x1 * p.scaleX, y0 * p.scaleY, y1 * p.scaleY, z0 * p.scaleZ,
                       z1 * p.scaleZ);
  frame.position = model.position;
  frame.rx = model.rx;
  frame.ry = model.ry;
  frame.rz = model.rz;
  frame.billboard = model.billboard;
  frame.SetColor(model.GetColor());
  // Drawn as active, so the frame keeps its full colour and can carry axis markers.
  DrawObject(image, rect, frame, true);
}

void CScene3D::Render(CImage32& image, CImage32& shadow, const NRECT& rect) {
  if (objects_ == nullptr) return;
  SetViewRect(rect);
  // Guides pile up while faces are drawn, so those of the previous rendering are dropped first.
  if (collectGuides) {
    guideSegments_.clear();
    vanishingPoints_.clear();
    parallelDirections_.clear();
  }
  const CMatrix4 view = GetViewMatrix();

  const CVector3 far = view.TransformPoint({FarDistance, 0, FarDistance});
  const double savedRoll = roll_;
  // The horizon's height is measured without roll; the finished line is then turned about the
  // view's centre as a whole.
  roll_ = 0;
  const double hy = Project(far).y;
  roll_ = savedRoll;
  const double height = image.GetHeight();
  // A horizon two or more image heights away is skipped: for 600 rows, it is drawn from -1200 up
  // to but not including 1200.
  if (hy >= -2 * height && hy < 2 * height) {
    const std::int32_t cx = rect.x + rect.w / 2;
    const std::int32_t cy = rect.y + rect.h / 2;
    // The sign is reversed because this turn happens in pixels with y downwards, while Project
    // rolls before flipping y.
    const double c = std::cos(-roll_), s = std::sin(-roll_);
    const auto turn = [&](double x, double y) { return CVector2d(cx + x * c - y * s, cy + x * s + y * c); };
    const CVector2d l = turn(-2.0 * rect.w, hy - cy);
    const CVector2d r = turn(2.0 * rect.w, hy - cy);
    DrawDoubleLine(image, l.x, l.y, r.x, r.y, 0xff000000, 96);
  }

  struct Entry {
    CObject3D* object;
    double key;
  };
  std::vector<Entry> order;
  for (int i = 0; i < objects_->GetCount(); ++i) {
    CObject3D* o = objects_->GetItem(i);
    // The key places the object's position through its own placement and then the view; stored scenes
    // are arranged by this order.
    const double key =
        o->IsStage() ? FarDistance : (GetObjectMatrix(*o) * view).TransformPoint(o->position).z;
    order.push_back({o, key});
  }
  // Orders from far to near, so nearer objects are painted over farther ones. Only strictly
  // smaller keys are swapped, so objects at equal depth keep their list order.
  for (std::size_t pass = 0; pass < order.size(); ++pass) {
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
      if (order[k].key < order[k + 1].key) std::swap(order[k], order[k + 1]);
    }
  }
  const CObject3D* activeObject = objects_->GetActive();
  for (const Entry& e : order) {
    const bool active = e.object == activeObject;
    DrawObject(image, rect, *e.object, active);
    if (active && e.object->GetKind() == Object3DKind::Model && e.object->visible)
      DrawModelFrame(image, rect, *e.object);
    if (shadowing) DrawShadow(shadow, rect, *e.object, active);
  }
}

int CScene3D::Pick(const NRECT& rect, double x, double y) {
  if (objects_ == nullptr) return -1;
  SetViewRect(rect);
  const CMatrix4 view = GetViewMatrix();
  // Faces whose mean depth is FarDistance or more can therefore not be hit.
  double best = FarDistance;
  int result = -1;
  const CVector3 p(x, y, 0);
  for (int i = 0; i < objects_->GetCount(); ++i) {
    const CObject3D& o = *objects_->GetItem(i);
    if (o.GetKind() == Object3DKind::Camera || !o.visible || o.IsStage()) continue;
    const CMatrix4 m = GetObjectMatrix(o) * view;
    for (std::int32_t f = 0; f < o.GetMesh().GetCount(); ++f) {
      const CFace3D& face = *o.GetMesh().GetFace(f);
      CVector3 q[4];
      if (!PlaceFace(o, face, m, q)) continue;
      double depth = 0;
      CVector3 s[4];
      for (int k = 0; k < face.count; ++k) {
        depth += q[k].z;
        const CVector2d sp = Project(q[k]);
        s[k] = {sp.x, sp.y, 0};
      }
      depth /= face.count;
      // Nearer hits replace farther ones whatever the list order, and the negated form also skips
      // a NaN depth.
      if (!(depth < best && depth >= nearZ)) continue;
      int negative = 0, positive = 0;
      for (int k = 0; k < face.count; ++k) {
        const double z = CVector3::CrossAt(p, s[k], s[(k + 1) % face.count]).z;
        negative += z < 0 ? 1 : 0;
        positive += z > 0 ? 1 : 0;
      }
      // The point is inside when it lies on the same side of every edge, whichever way the face
      // winds. For the triangle (0,0), (10,0), (0,10), the point (2,2) gives three equal signs,
      // while (20,20) gives mixed ones. A point exactly on an edge gives zero and misses.
      if (negative == face.count || positive == face.count) {
        result = i;
        best = depth;
      }
    }
  }
  // The stage is skipped in the search and serves as the fallback, so other objects win over it;
  // without a stage the result is -1.
  return result >= 0 ? result : objects_->FindStage();
}

}  // namespace zenk
