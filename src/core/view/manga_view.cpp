/*
 * Maps points between document and client pixels, sizes the view's images, converts scroll to and
 * from scroll-bar positions and draws the software cursor. Scroll is held in zoomed pixels as the
 * distance of the document centre from the client centre, before rotation and mirroring, and the
 * transforms and bar code rely on that. The screen image holds the finished picture; the cursor
 * and brush preview are drawn on the backing image, which is first refreshed from it.
 * SetClientSize must run before painting, and again after ReleaseBuffers has shrunk the images.
 */
#include "core/view/manga_view.h"

#include <algorithm>
#include <cmath>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/raster/geom/line.h"
#include "core/view/cursor_circle.h"
#include "core/view/view_window.h"

namespace zenk {
namespace {

// Turns (x, y) in place; x is stored last because the line for y still needs its old value. A
// quarter turn takes (1, 0) to (0, 1).
void Rotate(double& x, double& y, double a) {
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double rx = x * c - y * s;
  y = x * s + y * c;
  x = rx;
}

// Casting a double beyond the integer range is undefined, so large values stop at the limits.
// Fractions are cut towards zero: -1.5 becomes -1.
std::int32_t Trunc(double v) {
  return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

CMangaView::CMangaView() = default;

CMangaView::~CMangaView() {
  scrollCache_.Clear();
}

double CMangaView::GetDocumentWidth() const {
  return engine_ != nullptr ? engine_->GetWidth() : 0;
}
double CMangaView::GetDocumentHeight() const {
  return engine_ != nullptr ? engine_->GetHeight() : 0;
}

void CMangaView::SetClientSize(std::int32_t width, std::int32_t height) {
  // A minimised window may report a size of 0; the images keep at least one pixel.
  width = std::max(width, 1);
  height = std::max(height, 1);
  const CMangaSystem* system = engine_ != nullptr ? engine_->GetSystem() : nullptr;
  screenImage_.Resize(width, height);
  const bool fast = system != nullptr && system->IsFastScroll();
  if (fast) {
    // The margin lies on both sides: a client of 800 x 600 gets an image of 1312 x 1112.
    fastScrollImage_.Resize(width + 2 * kFastScrollMargin, height + 2 * kFastScrollMargin);
  } else {
    fastScrollImage_.Resize(1, 1);
  }
  if (system != nullptr && system->IsScrollCache()) {
    const std::int32_t fw = fastScrollImage_.GetWidth();
    const std::int32_t fh = fastScrollImage_.GetHeight();
    // For that 1312 x 1112 image this is (5 + 2) * (4 + 2) * 6 = 252 entries.
    scrollCache_.SetCapacity(fast ? (fw / 256 + 2) * (fh / 256 + 2) * 6 : 24);
  }
  clientWidth_ = width;
  clientHeight_ = height;
  backingImage_.Resize(width, height);
  // The resized fast-scroll image no longer matches the position it was rendered for.
  ForgetScrollPosition();
}

// The client size fields stay as they are; the caller hands the returned size to RestoreBuffers to
// get the images back.
void CMangaView::ReleaseBuffers(std::int32_t& width, std::int32_t& height) {
  width = clientWidth_;
  height = clientHeight_;
  scrollCache_.Clear();
  for (CImage32* image : {&screenImage_, &fastScrollImage_, &backingImage_, &canvasImage_, &composedImage_})
    image->Resize(1, 1);
}

void CMangaView::CanvasToScreen(double x, double y, double& sx, double& sy) const {
  if (!info_.IsRotatedOrMirrored()) {
    info_.CanvasToScreen(x, y, sx, sy);
    return;
  }
  // The order is zoom and scroll, then rotation, then mirroring, all about the centre. With a
  // document 1000 wide, zoom 2, no scroll or rotation and a mirror factor of -1, x = 600 gives
  // 200, then -200, which is 200 on a screen 800 wide.
  const double z = info_.GetZoom();
  double vx = (x - GetDocumentWidth() * 0.5) * z + info_.GetScrollX();
  double vy = (y - GetDocumentHeight() * 0.5) * z + info_.GetScrollY();
  Rotate(vx, vy, -info_.GetRotation());
  const CVector2d mirror = info_.GetMirror();
  vx *= mirror.x;
  vy *= mirror.y;
  sx = screenImage_.GetWidth() * 0.5 + vx;
  sy = screenImage_.GetHeight() * 0.5 + vy;
}

void CMangaView::ScreenToCanvas(double sx, double sy, double& x, double& y) const {
  if (!info_.IsRotatedOrMirrored()) {
    info_.ScreenToCanvas(sx, sy, x, y);
    return;
  }
  // Undoes the steps of CanvasToScreen in reverse order. The mirror factors are multiplied again,
  // not divided, as 1 and -1 are their own inverses. A change to one function needs the same
  // change in the other.
  const CVector2d mirror = info_.GetMirror();
  double vx = (sx - screenImage_.GetWidth() * 0.5) * mirror.x;
  double vy = (sy - screenImage_.GetHeight() * 0.5) * mirror.y;
  Rotate(vx, vy, info_.GetRotation());
  const double z = info_.GetZoom();
  x = GetDocumentWidth() * 0.5 + (vx - info_.GetScrollX()) / z;
  y = GetDocumentHeight() * 0.5 + (vy - info_.GetScrollY()) / z;
}

void CMangaView::GetCenterOnCanvas(double& x, double& y) const {
  ScreenToCanvas(clientWidth_ * 0.5, clientHeight_ * 0.5, x, y);
}

void CMangaView::ScrollToCenterOn(double x, double y) {
  const double z = info_.GetZoom();
  // Zero scroll shows the document centre. To centre x = 300 of a 1000 wide document at zoom 2,
  // the scroll is (500 - 300) * 2 = 400.
  info_.SetScroll((GetDocumentWidth() * 0.5 - x) * z, (GetDocumentHeight() * 0.5 - y) * z);
}

void CMangaView::CenterCanvas() {
  ScrollToCenterOn(GetDocumentWidth() * 0.5, GetDocumentHeight() * 0.5);
}

void CMangaView::ScrollToPlacePoint(double x, double y, std::int32_t sx, std::int32_t sy) {
  // Resets the scroll to zero, so the two additions below start from a known place: the first
  // brings the point to the client centre, the second moves it on to (sx, sy).
  CenterCanvas();
  const double z = info_.GetZoom();
  info_.AddScroll((GetDocumentWidth() * 0.5 - x) * z, (GetDocumentHeight() * 0.5 - y) * z);
  // Scroll is applied before mirroring and rotation, so the wanted client offset has to be
  // unmirrored and turned back before it is added.
  if (info_.IsMirroredX()) sx = clientWidth_ - sx;
  double ux = sx - clientWidth_ * 0.5;
  double uy = sy - clientHeight_ * 0.5;
  Rotate(ux, uy, info_.GetRotation());
  info_.AddScroll(ux, uy);
}

void CMangaView::CanvasToImage(double x, double y, double scale, const NRECT& rect, double& ix, double& iy) {
  ix = scale * x - scale * rect.x;
  iy = scale * y - scale * rect.y;
}

NRECT CMangaView::GetVisibleCanvasRect() const {
  double ox = 0;
  double oy = 0;
  info_.ScreenToCanvas(0, 0, ox, oy);
  const double inverse = 1.0 / info_.GetZoom();
  NRECT r(Trunc(ox), Trunc(oy), Trunc(screenImage_.GetWidth() * inverse),
          Trunc(screenImage_.GetHeight() * inverse));
  // The rectangle so far ignores rotation. It grows about its own centre to the extent of the
  // turned view, so it may include canvas that is not visible.
  if (info_.GetRotation() != 0) {
    double ew = 0;
    double eh = 0;
    GetRotatedRectExtent(r, info_.GetRotation(), ew, eh);
    const double cx = r.x + r.w * 0.5;
    const double cy = r.y + r.h * 0.5;
    r = NRECT(Trunc(cx - ew * 0.5), Trunc(cy - eh * 0.5), Trunc(ew), Trunc(eh));
  }
  // Cuts off what lies before the canvas edge: x = -50 with w = 400 becomes x = 0 with w = 350. A
  // view wholly before the edge ends with a width of zero or less.
  if (r.x < 0) {
    r.w += r.x;
    r.x = 0;
  }
  if (r.y < 0) {
    r.h += r.y;
    r.y = 0;
  }
  r.w = std::min(r.w, static_cast<std::int32_t>(GetDocumentWidth()));
  r.h = std::min(r.h, static_cast<std::int32_t>(GetDocumentHeight()));
  return r;
}

NRECT CMangaView::GetScreenRectOfCanvasRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                            bool rotatedOrMirrored, double scale) const {
  double cx = 0;
  double cy = 0;
  CanvasToScreen(x + w * 0.5, y + h * 0.5, cx, cy);
  if (!rotatedOrMirrored) {
    const std::int32_t a = Trunc(w * scale * 0.5);
    const std::int32_t b = Trunc(h * scale * 0.5);
    // The extra pixel on each side covers what truncation loses.
    return NRECT(Trunc(cx - a - 1), Trunc(cy - b - 1), Trunc(w * scale) + 2, Trunc(h * scale) + 2);
  }
  // A square as wide as the diagonal of the longer side covers the rectangle at any angle: 100 x
  // 60 at scale 1 gives a side of 143.
  const std::int32_t r = Trunc(std::sqrt(2.0) * std::max(w, h) * scale + 2);
  const std::int32_t half = r / 2;  // whole pixels
  return NRECT(Trunc(cx - half), Trunc(cy - half), r, r);
}

std::int64_t CMangaView::GetMemoryUsage() const {
  return screenImage_.GetByteSize() + canvasImage_.GetByteSize() + backingImage_.GetByteSize() +
         cursorImage_.GetByteSize() + fastScrollImage_.GetByteSize() + composedImage_.GetByteSize() +
         filter_.GetMemoryUsage() + scrollCache_.GetMemoryUsage();
}

TViewScrollBars CMangaView::GetScrollBars() const {
  TViewScrollBars bars;
  const double z = info_.GetZoom();
  const std::int32_t cw = clientWidth_;
  const std::int32_t ch = clientHeight_;
  // The range leaves one client size of empty space on both sides of the document. With a width of
  // 1000, zoom 1 and a client of 400, the range is 1800 and zero scroll gives position 700, the
  // middle of the 0 to 1400 travel.
  bars.rangeX = Trunc(GetDocumentWidth() * z + 2.0 * cw);
  bars.rangeY = Trunc(GetDocumentHeight() * z + 2.0 * ch);
  bars.pageX = cw;
  bars.pageY = ch;
  const std::int32_t halfW = cw / 2;  // the client centre in whole pixels
  const std::int32_t halfH = ch / 2;
  bars.positionX = Trunc(cw + GetDocumentWidth() * z * 0.5 - info_.GetScrollX() - halfW);
  bars.positionY = Trunc(ch + GetDocumentHeight() * z * 0.5 - info_.GetScrollY() - halfH);
  return bars;
}

void CMangaView::SetScrollFromBars(std::int32_t positionX, std::int32_t positionY) {
  const double z = info_.GetZoom();
  const std::int32_t cw = clientWidth_;
  const std::int32_t ch = clientHeight_;
  // Halved as integers just as in GetScrollBars; a different rounding would shift the view by half
  // a pixel at odd client sizes.
  const std::int32_t halfW = cw / 2;  // the client centre in whole pixels
  const std::int32_t halfH = ch / 2;
  info_.SetScroll(cw + GetDocumentWidth() * z * 0.5 - positionX - halfW,
                  ch + GetDocumentHeight() * z * 0.5 - positionY - halfH);
}

void CMangaView::SetCursorSize(std::int32_t diameter) {
  if (diameter >= 2 && diameter < 512) {
    cursorShown_ = true;
    // The image is redrawn when the diameter changes, not on each call. Two spare pixels hold the
    // outline: diameter 20 gives a 22 x 22 image.
    if (cursorImage_.GetWidth() != diameter + 2) {
      cursorImage_.Resize(diameter + 2, diameter + 2);
      cursorImage_.Fill(0);
      DrawCursorCircle(cursorImage_, diameter / 2, diameter / 2, diameter * 0.5);
    }
    return;
  }
  cursorShown_ = false;
  // Width 1 matches no diameter plus 2, so showing the cursor again redraws it.
  cursorImage_.Resize(1, 1);
  cursorImage_.Fill(0);
}

void CMangaView::DrawSoftwareCursor(IViewWindow* window, bool partial, bool second, double offsetX,
                                    double offsetY) {
  if (!cursorShown_ || !pointerInside_) return;
  const std::int32_t w = cursorImage_.GetWidth();
  const std::int32_t h = cursorImage_.GetHeight();
  const NRECT placed(event_.GetPointerX() - w / 2, event_.GetPointerY() - h / 2, w, h);
  NRECT changed = placed;
  // Takes in the old place as well, so that the refresh below also wipes the previous cursor.
  if (!cursorRect_.IsEmpty()) {
    const std::int32_t x0 = std::min(cursorRect_.x, placed.x);
    const std::int32_t y0 = std::min(cursorRect_.y, placed.y);
    const std::int32_t x1 = std::max(cursorRect_.x + cursorRect_.w, placed.x + placed.w);
    const std::int32_t y1 = std::max(cursorRect_.y + cursorRect_.h, placed.y + placed.h);
    changed = NRECT(x0, y0, x1 - x0, y1 - y0);
  }
  changed = NRECT(changed.x - 2, changed.y - 2, changed.w + 4, changed.h + 4);
  // The second cursor can lie outside the changed rectangle, and with no remembered place the old
  // cursor cannot be located; both need the whole image.
  if (second || cursorRect_.IsEmpty()) partial = false;
  if (partial) {
    backingImage_.CopyRect(changed.x, changed.y, screenImage_, changed.x, changed.y, changed.w, changed.h);
  } else {
    backingImage_.Assign(screenImage_);
  }
  TBltOp32 over;
  over.op = 6;
  backingImage_.BltImage(over, placed.x, placed.y, cursorImage_);
  if (second) {
    const double z = info_.GetZoom();
    TBltOp32 half = over;
    half.opacity = 128;
    // The brush offset is in canvas pixels: 10 at zoom 2 moves the copy 20 screen pixels.
    backingImage_.BltImage(half, Trunc(offsetX * z + placed.x), Trunc(offsetY * z + placed.y), cursorImage_);
  }
  cursorRect_ = placed;
  if (partial) {
    if (window != nullptr)
      window->PresentRect(backingImage_, changed.x, changed.y, changed.x, changed.y, changed.w, changed.h);
  } else if (window != nullptr) {
    window->PresentRect(backingImage_, 0, 0, 0, 0, backingImage_.GetWidth(), backingImage_.GetHeight());
  }
}

void CMangaView::ShowBrushSizePreview(IViewWindow* window, double size) {
  backingImage_.Assign(screenImage_);
  // Size is a diameter in canvas pixels, so 30 at zoom 2 gives radius 30. Below radius 2 no circle
  // is drawn, but the refreshed picture is still presented.
  const double radius = info_.GetZoom() * size * 0.5;
  if (radius >= 2)
    DrawCursorCircle(backingImage_, backingImage_.GetWidth() / 2, backingImage_.GetHeight() / 2, radius);
  if (window != nullptr)
    window->PresentRect(backingImage_, 0, 0, 0, 0, backingImage_.GetWidth(), backingImage_.GetHeight());
}

}  // namespace zenk
