// The 60 functions a brush script calls: the stroke's state, a few numeric helpers, pixels, and shapes
// built and filled. Each is bound to its brush by an upvalue. A function with n arguments reads the n
// values on top of the stack (missing ones read as 0); numbers that are not finite draw nothing.
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/clock.h"
#include "core/base/saturate.h"
#include "core/brush/manga_brush.h"
#include "core/brush/script/brush_script.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/geom/random.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/units.h"

namespace zenk {

namespace {

// Gives Lua scripts their drawing interface: each entry takes its arguments off the Lua stack,
// works on the brush bound to it and returns the number of results it pushed. The readers near the
// top settle how a script number becomes a coordinate, a colour channel or an opacity, and the
// entries rely on them. State is kept in the brush: the stroke values that the host sets before
// calling the script, and a polygon and a Bezier path that grow over several calls. Fill draws
// both shapes and empties them. The table at the end pairs script names with functions, and the
// registration loop makes them globals of one Lua state.
CMangaBrush& Brush(lua_State* L) {
  return *static_cast<CMangaBrush*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Argument k (0-based) of a function that takes n, counted from the top of the stack.
double Number(lua_State* L, int n, int k) {
  // With n = 2 and five values on the stack, argument 0 is at index 4, so extra leading values are
  // ignored. With n = 3 and two values, argument 0 gets index 0 and reads as 0, while the values
  // given become arguments 1 and 2. As the count runs from the top, arguments must be read before
  // any result is pushed.
  const int index = lua_gettop(L) - n + 1 + k;
  if (index < 1) return 0;
  return lua_tonumber(L, index);
}

std::int32_t Integer(lua_State* L, int n, int k) {
  // Truncation is toward zero, so -2.7 becomes -2; values beyond the int32 range stop at its ends.
  return SaturateCast<std::int32_t>(std::trunc(Number(L, n, k)));
}

// The low 8 bits of a colour argument.
std::uint32_t Channel(lua_State* L, int n, int k) {
  // Channels wrap where Opacity clamps: 256 gives 0, 300 gives 44 and -1 gives 255.
  return static_cast<std::uint32_t>(SaturateCast<std::int64_t>(std::trunc(Number(L, n, k))) & 0xFF);
}

std::uint32_t ColourArgs(lua_State* L, int n, int k) {
  // Takes three arguments in a row starting at k. The pixel itself is opaque; a shape's opacity
  // travels separately to the drawing call.
  return MakePixel(255, Channel(L, n, k), Channel(L, n, k + 1), Channel(L, n, k + 2));
}

std::uint8_t Opacity(lua_State* L, int n, int k) {
  // Out-of-range values stick to the ends: 300 gives 255 and -5 gives 0.
  return static_cast<std::uint8_t>(std::clamp(Integer(L, n, k), 0, 255));
}

bool AllFinite(lua_State* L, int n, std::initializer_list<int> ks) {
  // Only the listed positions are tested. Callers list the geometry and leave out colour and
  // opacity, which go through the saturating conversions instead.
  return std::all_of(ks.begin(), ks.end(), [&](int k) { return std::isfinite(Number(L, n, k)); });
}

int PushNumbers(lua_State* L, std::initializer_list<double> values) {
  // The list is complete before the first push, so values computed from Number inside the braces
  // still see the arguments at their places. The size returned tells Lua how many results there
  // are.
  for (const double v : values) lua_pushnumber(L, v);
  return static_cast<int>(values.size());
}

int PushRgb(lua_State* L, std::uint32_t c) {
  return PushNumbers(
      L, {static_cast<double>(PixelR(c)), static_cast<double>(PixelG(c)), static_cast<double>(PixelB(c))});
}

// Drawing can take long in a few calls: each checks the call's time first.
void CheckBudget(lua_State* L) {
  ScriptOf(L).CheckBudget(L);
}

// Shapes live outside Lua's heap: keep them within the limit or raise.
void CheckPointCount(lua_State* L, std::size_t count) {
  // The count is the size after the planned addition, so exactly the limit is still allowed.
  // luaL_error does not return, which is why callers check before they change the shape.
  if (count > ScriptLimits().maxShapePoints)
    luaL_error(L, "shape too large (more than %d points)", static_cast<int>(ScriptLimits().maxShapePoints));
}

// Lua calls a plain C function with no slot argument, so the slot is fixed at compile time, one
// instance per table row. Slots count from 0: bs_param1 reads slot 0.
template <int Slot>
int Param(lua_State* L) {
  lua_pushnumber(L, Brush(L).GetScriptValues().scriptParams[Slot]);
  return 1;
}

int SetMode(lua_State* L) {
  // The mode stays in the brush until the next BeginScriptStroke sets it back to 0.
  Brush(L).SetScriptMode(Integer(L, 1, 0));
  return 0;
}
int Preview(lua_State* L) {
  lua_pushboolean(L, Brush(L).IsScriptPreview());
  return 1;
}
int Lang(lua_State* L) {
  const std::string language = GetScriptLanguage();
  // A language that was never set reads as "en", so a script always gets a non-empty string.
  lua_pushstring(L, language.empty() ? "en" : language.c_str());
  return 1;
}
int CanvasWidth(lua_State* L) {
  return PushNumbers(L, {static_cast<double>(Brush(L).GetCanvasWidth())});
}
int CanvasHeight(lua_State* L) {
  return PushNumbers(L, {static_cast<double>(Brush(L).GetCanvasHeight())});
}
int CanvasDpi(lua_State* L) {
  return PushNumbers(L, {static_cast<double>(Brush(L).GetCanvasDpi())});
}
int CanvasAngle(lua_State* L) {
  return PushNumbers(L, {Brush(L).GetCanvasAngle()});
}
int Width(lua_State* L) {
  // The answer depends on when the script asks. Its top level sees the 1.0 set by
  // BeginScriptStroke, `main` sees twice the dab's radius, and `last` sees the brush's width at
  // 1.0.
  return PushNumbers(L, {Brush(L).GetScriptValues().scriptWidth});
}
int WidthMax(lua_State* L) {
  return PushNumbers(L, {Brush(L).GetScriptValues().scriptWidthMax});
}
int WidthMin(lua_State* L) {
  return PushNumbers(L, {Brush(L).GetScriptValues().scriptWidthMin});
}
int Opaque(lua_State* L) {
  // Registered under two names, bs_opaque and bs_opacity. In `main` and `last` it is the brush's
  // alpha held to 0..1, not a 0..255 value as the drawing functions take.
  return PushNumbers(L, {Brush(L).GetScriptValues().scriptOpacity});
}
int Distance(lua_State* L) {
  const double x = Number(L, 2, 0);
  const double y = Number(L, 2, 1);
  const double sum = x * x + y * y;
  // The test also catches NaN, which compares false and so gives 0. For 3 and 4 the result is 5.
  return PushNumbers(L, {sum > 0 ? std::sqrt(sum) : 0.0});
}
int Grand(lua_State* L) {
  return PushNumbers(L, {RandomNormal(Number(L, 2, 0), Number(L, 2, 1))});
}
int Atan(lua_State* L) {
  // The arguments are handed over in reverse: the script's second value goes first. Scripts depend
  // on this order.
  return PushNumbers(L, {VectorAngle(Number(L, 2, 1), Number(L, 2, 0))});
}
int Rotate(lua_State* L) {
  const double x = Number(L, 3, 0);
  const double y = Number(L, 3, 1);
  const double a = Number(L, 3, 2);
  // The angle is in radians: (1, 0) turned by pi/2 gives (0, 1), apart from rounding.
  return PushNumbers(L, {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)});
}
int Ms(lua_State* L) {
  return PushNumbers(L, {static_cast<double>(GetTimeMs())});
}
int Count(lua_State* L) {
  return PushNumbers(L, {static_cast<double>(GetScriptStrokeCount())});
}
int Base(lua_State* L) {
  const CMangaBrush& brush = Brush(L);
  const CVector2d& base = brush.GetBasePoint();
  // (-1, -1) is passed on as it is. Taking the offset off it would turn the marker into an
  // ordinary-looking point that scripts could not recognise.
  if (base.x == -1 && base.y == -1) return PushNumbers(L, {-1, -1});
  // Moves the base point into the script's coordinates: base (120, 80) with offset (20, 10) reads
  // as (100, 70).
  return PushNumbers(
      L, {base.x - brush.GetScriptValues().scriptOffsetX, base.y - brush.GetScriptValues().scriptOffsetY});
}
int Fore(lua_State* L) {
  return PushRgb(L, Brush(L).GetScriptValues().scriptFore);
}
int Back(lua_State* L) {
  return PushRgb(L, Brush(L).GetScriptValues().scriptBack);
}
int ForeBack(lua_State* L) {
  const auto& values = Brush(L).GetScriptValues();
  // The ratio is scaled to 0..255 and then wraps: 0.5 gives 127 and 1 gives 255, but 2 gives 510,
  // whose low byte is 254.
  const auto alpha =
      static_cast<std::uint32_t>(SaturateCast<std::int64_t>(std::trunc(Number(L, 1, 0) * 255)) & 0xFF);
  // The blend writes into its first argument, so it works on a copy and the stroke's background
  // colour stays unchanged.
  std::uint32_t c = values.scriptBack;
  BlendNormal32(c, values.scriptFore, alpha);
  return PushRgb(L, c);
}
int PixelGet(lua_State* L) {
  const std::uint32_t c = Brush(L).GetPixel(Integer(L, 2, 0), Integer(L, 2, 1));
  return PushNumbers(L, {static_cast<double>(PixelR(c)), static_cast<double>(PixelG(c)),
                         static_cast<double>(PixelB(c)), static_cast<double>(PixelA(c))});
}
int PixelGetAlpha(lua_State* L) {
  return PushNumbers(L, {static_cast<double>(Brush(L).GetPixelAlpha(Integer(L, 2, 0), Integer(L, 2, 1)))});
}
int PixelSet(lua_State* L) {
  CheckBudget(L);
  if (!AllFinite(L, 6, {0, 1})) return 0;
  Brush(L).SetPixel(Integer(L, 6, 0), Integer(L, 6, 1), static_cast<std::uint8_t>(Channel(L, 6, 2)),
                    static_cast<std::uint8_t>(Channel(L, 6, 3)), static_cast<std::uint8_t>(Channel(L, 6, 4)),
                    Opacity(L, 6, 5));
  return 0;
}
int Rect(lua_State* L) {
  CheckBudget(L);
  if (!AllFinite(L, 8, {0, 1, 2, 3})) return 0;
  // The ends are kept to a range no layer reaches, so that a huge rectangle still covers the layer.
  static constexpr double kFar = 1 << 29;
  // Both ends lie within 2^29 of zero, so their difference is at most 2^30 and the casts to int32
  // below cannot overflow.
  auto end = [](double v) { return std::clamp(std::trunc(v), -kFar, kFar); };
  const double x0 = end(Number(L, 8, 0));
  const double y0 = end(Number(L, 8, 1));
  // Position and size are truncated separately before they are added, so the width does not depend
  // on the position's fraction. For x = 1.6 and w = 2.6 the end is 1 + 2 = 3 and the width 2;
  // truncating the sum 4.2 would give 3.
  const double x1 = end(std::trunc(Number(L, 8, 0)) + std::trunc(Number(L, 8, 2)));
  const double y1 = end(std::trunc(Number(L, 8, 1)) + std::trunc(Number(L, 8, 3)));
  Brush(L).FillRect(static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                    static_cast<std::int32_t>(x1 - x0), static_cast<std::int32_t>(y1 - y0),
                    ColourArgs(L, 8, 4), Opacity(L, 8, 7));
  return 0;
}
int Ellipse(lua_State* L) {
  CheckBudget(L);
  if (!AllFinite(L, 9, {0, 1, 2, 3, 4})) return 0;
  const double x = Number(L, 9, 0);
  const double y = Number(L, 9, 1);
  const double w = Number(L, 9, 2);
  const double h = Number(L, 9, 3);
  const std::uint32_t c = ColourArgs(L, 9, 5);
  const std::uint8_t a = Opacity(L, 9, 8);
  CMangaBrush& brush = Brush(L);
  // Equal axes make the rotation irrelevant, so circles up to 2000 wide go to the dab routine with
  // half the width as radius. Larger circles take the outline path below.
  if (w == h && w <= 2000) {
    brush.DrawCircleDab(x, y, w / 2, c, a, true, 1.0);
    return 0;
  }
  // An ellipse as wide as a page still needs only a bounded outline.
  if (std::fabs(w) > 1e6 || std::fabs(h) > 1e6) return 0;
  CShape shape;
  shape.SetEllipseRotated(x, y, w, h, Number(L, 9, 4));
  brush.FillPolygon(shape.GetPoints(), c, a);
  return 0;
}
int Air(lua_State* L) {
  CheckBudget(L);
  if (!AllFinite(L, 8, {0, 1, 2, 3})) return 0;
  // Uses the same dab routine as the circle case of Ellipse, but with the flag off and the
  // script's fourth value in place of the fixed 1.0. The third value is a diameter, hence the
  // halving.
  Brush(L).DrawCircleDab(Number(L, 8, 0), Number(L, 8, 1), Number(L, 8, 2) / 2, ColourArgs(L, 8, 4),
                         Opacity(L, 8, 7), false, Number(L, 8, 3));
  return 0;
}
int Dir(lua_State* L) {
  // A normalised vector that StampProgram refreshes before each `main`. CallScriptLast does not
  // set it, so `last` still reads the value of the latest dab.
  const CVector2d& d = Brush(L).GetScriptValues().direction;
  return PushNumbers(L, {d.x, d.y});
}
int Normal(lua_State* L) {
  // The direction turned a quarter: direction (1, 0) has normal (0, 1).
  const CVector2d& d = Brush(L).GetScriptValues().normal;
  return PushNumbers(L, {d.x, d.y});
}

// ---- The point polygon ----
int PolygonAdd(lua_State* L) {
  if (!AllFinite(L, 2, {0, 1})) return 0;
  auto& points = Brush(L).GetScriptPolygon().GetPoints();
  // The polygon belongs to the brush and keeps its points between calls until it is cleared or
  // filled, so the limit applies to the whole shape.
  CheckPointCount(L, points.size() + 1);
  points.emplace_back(Number(L, 2, 0), Number(L, 2, 1));
  return 0;
}
int PolygonMove(lua_State* L) {
  if (!AllFinite(L, 2, {0, 1})) return 0;
  Brush(L).GetScriptPolygon().Transform(Number(L, 2, 0), Number(L, 2, 1), 1, 1);
  return 0;
}
int PolygonMoveCenter(lua_State* L) {
  CShape& shape = Brush(L).GetScriptPolygon();
  double cx = 0, cy = 0;
  // When no centroid can be had, the shape stays where it is.
  if (shape.GetCentroid(cx, cy)) shape.Transform(-cx, -cy, 1, 1);
  return 0;
}
int PolygonRotate(lua_State* L) {
  if (!AllFinite(L, 1, {0})) return 0;
  Brush(L).GetScriptPolygon().Rotate(Number(L, 1, 0));
  return 0;
}
int PolygonMul(lua_State* L) {
  if (!AllFinite(L, 2, {0, 1})) return 0;
  Brush(L).GetScriptPolygon().Transform(0, 0, Number(L, 2, 0), Number(L, 2, 1));
  return 0;
}
// The box of the points, collected one by one; no points give the cleared box (0, 0, -1, -1).
int Region(lua_State* L, const std::vector<CVector2d>& points) {
  DRECT box;
  for (const CVector2d& p : points) box.AddPoint(p.x, p.y);
  return PushNumbers(L, {box.x, box.y, box.w, box.h});
}
int PolygonRegion(lua_State* L) {
  return Region(L, Brush(L).GetScriptPolygon().GetPoints());
}
int PolygonClear(lua_State* L) {
  Brush(L).GetScriptPolygon().GetPoints().clear();
  return 0;
}

// ---- The Bezier path ----
void CheckSegmentCount(lua_State* L, const CBezierPath& path) {
  // Each segment counts as four points, with one more segment added for the one about to come: a
  // path of 10 segments is checked as 44 points.
  CheckPointCount(L, static_cast<std::size_t>(path.GetSegmentCount() + 1) * 4);
}
int BezierBegin(lua_State* L) {
  if (!AllFinite(L, 2, {0, 1})) return 0;
  CBezierPath& path = Brush(L).GetScriptPath();
  // Starting anew drops the old segments, so no count check is needed. A start point that is not
  // finite returns earlier and leaves the old path in place.
  path.Clear();
  path.SetCurrentPoint(Number(L, 2, 0), Number(L, 2, 1));
  return 0;
}
int BezierM(lua_State* L) {
  if (!AllFinite(L, 2, {0, 1})) return 0;
  CBezierPath& path = Brush(L).GetScriptPath();
  CheckSegmentCount(L, path);
  // Unlike bs_bezier_begin, this keeps the segments built so far.
  path.MoveTo(Number(L, 2, 0), Number(L, 2, 1));
  return 0;
}
int BezierC(lua_State* L) {
  if (!AllFinite(L, 6, {0, 1, 2, 3, 4, 5})) return 0;
  CBezierPath& path = Brush(L).GetScriptPath();
  CheckSegmentCount(L, path);
  path.CurveTo(Number(L, 6, 0), Number(L, 6, 1), Number(L, 6, 2), Number(L, 6, 3), Number(L, 6, 4),
               Number(L, 6, 5));
  return 0;
}
int BezierV(lua_State* L) {
  if (!AllFinite(L, 4, {0, 1, 2, 3})) return 0;
  CBezierPath& path = Brush(L).GetScriptPath();
  CheckSegmentCount(L, path);
  path.CurveToV(Number(L, 4, 0), Number(L, 4, 1), Number(L, 4, 2), Number(L, 4, 3));
  return 0;
}
int BezierY(lua_State* L) {
  if (!AllFinite(L, 4, {0, 1, 2, 3})) return 0;
  CBezierPath& path = Brush(L).GetScriptPath();
  CheckSegmentCount(L, path);
  path.CurveToY(Number(L, 4, 0), Number(L, 4, 1), Number(L, 4, 2), Number(L, 4, 3));
  return 0;
}
int BezierL(lua_State* L) {
  if (!AllFinite(L, 2, {0, 1})) return 0;
  CBezierPath& path = Brush(L).GetScriptPath();
  CheckSegmentCount(L, path);
  path.LineTo(Number(L, 2, 0), Number(L, 2, 1));
  return 0;
}
int BezierMove(lua_State* L) {
  if (!AllFinite(L, 2, {0, 1})) return 0;
  Brush(L).GetScriptPath().Translate(Number(L, 2, 0), Number(L, 2, 1));
  return 0;
}
int BezierMoveCenter(lua_State* L) {
  Brush(L).GetScriptPath().MoveCenterToOrigin();
  return 0;
}
int BezierRotate(lua_State* L) {
  if (!AllFinite(L, 1, {0})) return 0;
  Brush(L).GetScriptPath().Rotate(Number(L, 1, 0));
  return 0;
}
int BezierMul(lua_State* L) {
  if (!AllFinite(L, 2, {0, 1})) return 0;
  Brush(L).GetScriptPath().Scale(Number(L, 2, 0), Number(L, 2, 1));
  return 0;
}
int BezierRegion(lua_State* L) {
  const CBezierPath& path = Brush(L).GetScriptPath();
  std::vector<CVector2d> points;
  for (int i = 0; i < path.GetSegmentCount(); ++i) {
    const CBezier& x = *path.GetSegmentX(i);
    const CBezier& y = *path.GetSegmentY(i);
    // The box is taken over the control points, not the curve. It encloses the curve, since a
    // Bezier curve stays within the hull of its points, but can be larger: with y values 0, 10,
    // 10, 0 the curve peaks at 7.5 while the box reaches 10.
    points.insert(points.end(), {{x.p0, y.p0}, {x.p1, y.p1}, {x.p2, y.p2}, {x.p3, y.p3}});
  }
  return Region(L, points);
}
int BezierClear(lua_State* L) {
  Brush(L).GetScriptPath().Clear();
  return 0;
}

// Draws the polygon first and the path over it, in the same colour and opacity. Both are used up,
// so a second call without new points draws nothing.
int Fill(lua_State* L) {
  CheckBudget(L);
  CMangaBrush& brush = Brush(L);
  const std::uint32_t c = ColourArgs(L, 4, 0);
  const std::uint8_t a = Opacity(L, 4, 3);
  CShape& polygon = brush.GetScriptPolygon();
  if (!polygon.IsEmpty()) brush.FillPolygon(polygon.GetPoints(), c, a);
  polygon.GetPoints().clear();
  CBezierPath& path = brush.GetScriptPath();
  if (path.GetSegmentCount() > 0) {
    // Flattening asks for a point every ten pixels of a segment: a huge curve could ask for billions.
    std::int64_t samples = 0;
    // Adds one to each segment's sample count, with negative counts taken as 0: counts of 10, 0
    // and -1 come to 13. The sum is 64-bit because many large int counts could overflow 32 bits.
    for (int i = 0; i < path.GetSegmentCount(); ++i)
      samples += std::int64_t{std::max(path.GetSampleCount(i), 0)} + 1;
    if (samples > static_cast<std::int64_t>(ScriptLimits().maxShapePoints)) {
      // The path must be cleared before the error is raised, since luaL_error never reaches the
      // clear at the end and the next bs_fill would fail on the same path again. The point vectors
      // are created only after this check, so the jump out skips no destructor of theirs.
      path.Clear();
      return luaL_error(L, "path too long to fill (more than %d points)",
                        static_cast<int>(ScriptLimits().maxShapePoints));
    }
    // Subpaths are handed over together in one call, not filled one after another, so the fill
    // sees them as one set.
    if (path.HasSubpaths()) {
      std::vector<std::vector<CVector2d>> polygons;
      path.FlattenSubpaths(polygons);
      brush.FillPolygonSet(polygons, c, a);
    } else {
      std::vector<CVector2d> points;
      path.Flatten(points);
      brush.FillPolygon(points, c, a);
    }
  }
  path.Clear();
  return 0;
}

struct TScriptFunction {
  const char* name;
  lua_CFunction function;
};

// In registration order.
constexpr TScriptFunction kFunctions[] = {
    {"bs_param1", Param<0>},
    {"bs_param2", Param<1>},
    {"bs_param3", Param<2>},
    {"bs_param4", Param<3>},
    {"bs_param5", Param<4>},
    {"bs_param6", Param<5>},
    {"bs_param7", Param<6>},
    {"bs_param8", Param<7>},
    {"bs_param9", Param<8>},
    {"bs_param10", Param<9>},
    {"bs_setmode", SetMode},
    {"bs_preview", Preview},
    {"bs_lang", Lang},
    {"bs_canvas_width", CanvasWidth},
    {"bs_canvas_height", CanvasHeight},
    {"bs_canvas_dpi", CanvasDpi},
    {"bs_canvas_angle", CanvasAngle},
    {"bs_width", Width},
    {"bs_width_max", WidthMax},
    {"bs_width_min", WidthMin},
    {"bs_opaque", Opaque},
    {"bs_opacity", Opaque},
    {"bs_distance", Distance},
    {"bs_grand", Grand},
    {"bs_atan", Atan},
    {"bs_rotate", Rotate},
    {"bs_ms", Ms},
    {"bs_count", Count},
    {"bs_base", Base},
    {"bs_fore", Fore},
    {"bs_bg", Back},
    {"bs_forebg", ForeBack},
    {"bs_pixel_get", PixelGet},
    {"bs_pixel_get_alpha", PixelGetAlpha},
    {"bs_pixel_set", PixelSet},
    {"bs_rect", Rect},
    {"bs_ellipse", Ellipse},
    {"bs_air", Air},
    {"bs_dir", Dir},
    {"bs_normal", Normal},
    {"bs_polygon", PolygonAdd},
    {"bs_polygon_move", PolygonMove},
    {"bs_polygon_move_center", PolygonMoveCenter},
    {"bs_polygon_rotate", PolygonRotate},
    {"bs_polygon_mul", PolygonMul},
    {"bs_polygon_region", PolygonRegion},
    {"bs_polygon_clear", PolygonClear},
    {"bs_bezier_begin", BezierBegin},
    {"bs_bezier_m", BezierM},
    {"bs_bezier_c", BezierC},
    {"bs_bezier_v", BezierV},
    {"bs_bezier_y", BezierY},
    {"bs_bezier_l", BezierL},
    {"bs_bezier_move", BezierMove},
    {"bs_bezier_move_center", BezierMoveCenter},
    {"bs_bezier_rotate", BezierRotate},
    {"bs_bezier_mul", BezierMul},
    {"bs_bezier_region", BezierRegion},
    {"bs_bezier_clear", BezierClear},
    {"bs_fill", Fill},
};
// Stops the build when a row is lost or added by accident; a deliberate change to the table must
// change this number too.
static_assert(std::size(kFunctions) == 60);

}  // namespace

void RegisterBrushScriptFunctions(lua_State* L, CMangaBrush& brush) {
  for (const TScriptFunction& f : kFunctions) {
    // Only the address is stored, and Lua neither owns nor frees it, so the brush must outlive the
    // state. It is pushed as a CMangaBrush pointer because Brush casts it back to exactly that
    // type.
    lua_pushlightuserdata(L, &brush);
    // The closure takes the pointer off the stack as its upvalue 1, the index Brush reads.
    // lua_setglobal then pops the closure, so each round leaves the stack as it found it.
    lua_pushcclosure(L, f.function, 1);
    lua_setglobal(L, f.name);
  }
}

}  // namespace zenk
