/*
 * Draws the rubber-band previews of a drag or a half-finished path over the picture on screen.
 * Each drawing method refills `overlay_` from the view's screen image, turns the gesture into
 * client pixels, draws black and white guide lines into that overlay and presents it. The refill
 * wipes the preceding preview, so nothing has to be erased. `Begin` has to succeed before the view
 * is used or `Present` is called, since it holds the null check on the view.
 */
#include "core/edit/input/manga_event_display.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/catmull_rom.h"
#include "core/raster/geom/shape.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Guide ends may lie outside the image, so the end pixel is written only where `PixelAt` returns
// one.
void Line(CImage32& image, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
          std::uint32_t c) {
  DrawLine32(image, x1, y1, x2, y2, c, 255);
  // The line's own end pixel, which the walk leaves out.
  if (std::uint32_t* p = image.PixelAt(x2, y2)) *p = c;
}

// The corners may come in any order, because the radii use absolute differences. The outline
// starts at the rightmost point and closes itself, as the last step reaches the full turn.
void Ellipse(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t c) {
  const double cx = (x1 + x2) / 2.0;
  const double cy = (y1 + y2) / 2.0;
  const double rx = std::fabs(x2 - x1) / 2.0;
  const double ry = std::fabs(y2 - y1) / 2.0;
  // The chord count follows the size: a 100 by 60 box has radii 50 and 30 and gets 160 chords,
  // each under two pixels on average. The floor of 16 keeps tiny ellipses round and the cap bounds
  // the work for huge ones.
  const int steps = std::clamp(static_cast<int>((rx + ry) * 2.0), 16, 4096);
  double px = cx + rx;
  double py = cy;
  for (int i = 1; i <= steps; ++i) {
    const double t = 2.0 * std::numbers::pi * i / steps;
    const double nx = cx + rx * std::cos(t);
    const double ny = cy + ry * std::sin(t);
    Line(image, static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), static_cast<std::int32_t>(nx),
         static_cast<std::int32_t>(ny), c);
    // The unrounded point is carried on, so truncation does not add up and each chord starts on
    // the pixel where the last one ended.
    px = nx;
    py = ny;
  }
}

}  // namespace

// The white companion lies one pixel across the line's main direction, which keeps the guide
// visible on dark and light pictures. From (0,0) to (10,3) it runs from (0,1) to (10,4). Shifted
// along the line instead, it would cover the black. Equal extents take the sideways shift.
void DrawGuideLineDC(CImage32& image, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Line(image, x1, y1, x2, y2, kBlack);
  if (std::abs(x1 - x2) > std::abs(y1 - y2)) {
    Line(image, x1, y1 + 1, x2, y2 + 1, kWhite);
  } else {
    Line(image, x1 + 1, y1, x2 + 1, y2, kWhite);
  }
}

// Width and height may be negative, as each edge is computed from the signed sums.
void DrawGuideRectDC(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height) {
  DrawGuideLineDC(image, x, y, x + width, y);
  DrawGuideLineDC(image, x, y + height, x + width, y + height);
  DrawGuideLineDC(image, x, y, x, y + height);
  DrawGuideLineDC(image, x + width, y, x + width, y + height);
}

// The white shift is chosen once from the whole box. Choosing it for each chord would break the
// white outline where the direction changes.
void DrawGuideEllipseDC(CImage32& image, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Ellipse(image, x1, y1, x2, y2, kBlack);
  if (std::abs(x2 - x1) > std::abs(y2 - y1)) {
    Ellipse(image, x1, y1 + 1, x2, y2 + 1, kWhite);
  } else {
    Ellipse(image, x1 + 1, y1, x2 + 1, y2, kWhite);
  }
}

// The whole white pass comes first, so that no white segment covers black at a joint. Fewer than
// two points draw nothing, and an open path stays open.
void DrawGuidePolylineDC(CImage32& image, std::span<const CVector2<double>> points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    Line(image, static_cast<std::int32_t>(points[i - 1].x) + 1,
         static_cast<std::int32_t>(points[i - 1].y) + 1, static_cast<std::int32_t>(points[i].x) + 1,
         static_cast<std::int32_t>(points[i].y) + 1, kWhite);
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    Line(image, static_cast<std::int32_t>(points[i - 1].x), static_cast<std::int32_t>(points[i - 1].y),
         static_cast<std::int32_t>(points[i].x), static_cast<std::int32_t>(points[i].y), kBlack);
  }
}

bool CMangaEventDisplay::Begin() {
  CMangaView* view = owner_->GetView();
  if (view == nullptr) return false;
  overlay_.Assign(*view->GetScreenImage());
  return true;
}

void CMangaEventDisplay::Present(IViewWindow* window) {
  owner_->GetView()->PresentImage(window, overlay_);
}

namespace {

struct TClientPoint {
  std::int32_t x;
  std::int32_t y;
};

// The casts drop the fraction toward zero.
TClientPoint ToClient(const CMangaView& view, double x, double y) {
  double sx = 0;
  double sy = 0;
  view.CanvasToScreen(x, y, sx, sy);
  return {static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)};
}

}  // namespace

void CMangaEventDisplay::DrawLineToPointer(IViewWindow* window) {
  if (!Begin()) return;
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  const CMangaView& view = *owner_->GetView();
  const TClientPoint a = ToClient(view, mouse.GetStrokeX(), mouse.GetStrokeY());
  const TClientPoint b = ToClient(view, mouse.GetCursorX(), mouse.GetCursorY());
  DrawGuideLineDC(overlay_, a.x, a.y, b.x, b.y);
  Present(window);
}

namespace {

// The start and the extent of a dragged box in client pixels, with the aspect and centre options.
void DragBox(const CMangaEvent& event, TClientPoint& start, std::int32_t& dx, std::int32_t& dy) {
  const CMangaEventMouse& mouse = *event.GetMouseEvent();
  const CMangaView& view = *event.GetView();
  const TMangaToolState& tool = *event.GetToolState();
  const CMangaControl& control = *event.GetControl();
  TClientPoint end{};
  // Object tools use the exact pointer positions. The others drop the fraction while still in
  // canvas coordinates, so the box corners stay on whole canvas pixels even when the view is
  // zoomed in.
  if (tool.IsObjectTool()) {
    start = ToClient(view, mouse.GetDownX(), mouse.GetDownY());
    end = ToClient(view, mouse.GetCursorX(), mouse.GetCursorY());
  } else {
    start = ToClient(view, std::trunc(mouse.GetDragStartX()), std::trunc(mouse.GetDragStartY()));
    end = ToClient(view, std::trunc(mouse.GetWorkX()), std::trunc(mouse.GetWorkY()));
  }
  dx = end.x - start.x;
  dy = end.y - start.y;
  const bool aspect = tool.IsFillTool() ? control.fillAspect : tool.IsSelectTool() && control.selectAspect;
  const bool centre = tool.IsFillTool() ? control.fillCenter : tool.IsSelectTool() && control.selectCenter;
  if (aspect) {
    // The larger extent wins and each direction keeps its sign: (30,-50) becomes (50,-50). A zero
    // extent counts as negative.
    const std::int32_t m = std::max(std::abs(dx), std::abs(dy));
    dx = dx > 0 ? m : -m;
    dy = dy > 0 ? m : -m;
  }
  if (centre) {
    // This follows the aspect step so that both options combine, and the start moves before the
    // extents double. A start of (100,100) with extents (30,20) becomes (70,80) with (60,40).
    start.x -= dx;
    start.y -= dy;
    dx *= 2;
    dy *= 2;
  }
}

}  // namespace

void CMangaEventDisplay::DrawDragRect(IViewWindow* window) {
  // `Begin` stands last so that the screen image is not fetched when no box will be drawn.
  if (!owner_->CanFillHere() || owner_->GetMouseEvent()->GetDragState() || !Begin()) return;
  TClientPoint start{};
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  DragBox(*owner_, start, dx, dy);
  const TMangaToolState& tool = *owner_->GetToolState();
  const CMangaControl& control = *owner_->GetControl();
  const bool round = (tool.IsFillRect() && control.fillRound) || (tool.IsSelectRect() && control.selectRound);
  if (round) {
    const double rate = tool.IsFillRect() ? control.fillRoundRatio : control.selectRoundRatio;
    CShape shape;
    // The shape wants a centre and positive sizes, while the drag may run backwards: start 100
    // with extent -40 gives centre 80 and width 40.
    shape.SetRoundRectRotated(start.x + dx / 2.0, start.y + dy / 2.0, std::abs(dx), std::abs(dy), 0.0, rate);
    shape.Close();
    DrawGuidePolylineDC(overlay_, shape.GetPoints());
  } else {
    DrawGuideRectDC(overlay_, start.x, start.y, dx, dy);
  }
  Present(window);
}

void CMangaEventDisplay::DrawDragEllipse(IViewWindow* window) {
  if (!owner_->CanFillHere() || owner_->GetMouseEvent()->GetDragState() || !Begin()) return;
  TClientPoint start{};
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  DragBox(*owner_, start, dx, dy);
  // Opposite corners are passed here, not extents as for the rectangle.
  DrawGuideEllipseDC(overlay_, start.x, start.y, start.x + dx, start.y + dy);
  Present(window);
}

void CMangaEventDisplay::DrawPendingPolyline(IViewWindow* window, bool close) {
  if (owner_->GetMouseEvent()->GetDragState() || !Begin()) return;
  const CMangaView& view = *owner_->GetView();
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  std::vector<CVector2<double>> points;
  for (const CVector2<double>& p : owner_->GetPendingPoints()) {
    const TClientPoint c = ToClient(view, p.x, p.y);
    points.emplace_back(c.x, c.y);
  }
  // Tested before the pointer is added, since the pointer alone makes no path. Nothing is
  // presented in that case.
  if (points.empty()) return;
  // The pointer is used without `ToClient`, unlike the pending points, which are stored in canvas
  // coordinates.
  points.emplace_back(std::trunc(mouse.GetScreenX()), std::trunc(mouse.GetScreenY()));
  if (close) points.push_back(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    DrawGuideLineDC(overlay_, static_cast<std::int32_t>(points[i - 1].x),
                    static_cast<std::int32_t>(points[i - 1].y), static_cast<std::int32_t>(points[i].x),
                    static_cast<std::int32_t>(points[i].y));
  }
  Present(window);
}

void CMangaEventDisplay::DrawDragLine(IViewWindow* window) {
  if (!Begin()) return;
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  const TMangaToolState& tool = *owner_->GetToolState();
  auto sx = static_cast<std::int32_t>(mouse.GetDragStartScreenX());
  auto sy = static_cast<std::int32_t>(mouse.GetDragStartScreenY());
  auto ex = static_cast<std::int32_t>(mouse.GetScreenX());
  auto ey = static_cast<std::int32_t>(mouse.GetScreenY());
  const bool shift = owner_->GetKeySequence().IsKeyDown(VirtualKey::Shift);
  // The divide tool locks the axis unless Shift is held; the others only while it is.
  const bool lock = tool.IsDivideFrameTool() ? !shift : shift;
  if (lock && tool.IsGradientRulerOrDivide()) {
    // The longer extent decides the axis: a drag of (120,35) becomes horizontal, and a tie becomes
    // vertical.
    if (std::abs(ex - sx) > std::abs(ey - sy)) {
      ey = sy;
    } else {
      ex = sx;
    }
  }
  DrawGuideLineDC(overlay_, sx, sy, ex, ey);
  Present(window);
}

// Positions keep their fractions until the curve is flattened, so the spline is not bent by
// rounded control points. The pointer serves as the last control point, which makes the curve
// follow it.
void CMangaEventDisplay::DrawPendingCurve(IViewWindow* window) {
  if (!Begin()) return;
  const CMangaView& view = *owner_->GetView();
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  std::vector<CVector2d> points;
  for (const CVector2<double>& p : owner_->GetPendingPoints()) {
    double sx = 0;
    double sy = 0;
    view.CanvasToScreen(p.x, p.y, sx, sy);
    points.emplace_back(sx, sy);
  }
  points.emplace_back(mouse.GetClientX(), mouse.GetClientY());
  std::vector<CVector2d> flat;
  FlattenCatmullRom(points, flat);
  for (std::size_t i = 1; i < flat.size(); ++i) {
    DrawGuideLineDC(overlay_, static_cast<std::int32_t>(flat[i - 1].x),
                    static_cast<std::int32_t>(flat[i - 1].y), static_cast<std::int32_t>(flat[i].x),
                    static_cast<std::int32_t>(flat[i].y));
  }
  Present(window);
}

}  // namespace zenk
