/*
 * Turns mouse, wheel and key input into changes of the scene's camera or its active object, then
 * redraws. Draw renders objects into sceneImage_ and shadows into shadow_, lays both centred on
 * window_, adds the rotation bars and presents the result. MouseDown records the press and runs
 * MouseMove at once, so a click is a drag of length zero, and MouseUp ends it. Modifier keys are
 * read from the host at the moment of use, not taken from the event. Resize has to give the images
 * their sizes before drawing or picking is useful.
 */
#include "core/vector/scene3d/scene3d_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/saturate.h"
#include "core/host/host.h"
#include "core/raster/blend/blend_op.h"
#include "core/vector/scene3d/scene3d.h"

namespace zenk {
namespace {

constexpr std::uint32_t kCheckerLight = 0xffe8e8e8;
constexpr std::uint32_t kCheckerDark = 0xffd0d0d0;
// Marks shadow_ pixels that hold no shadow; the final blit skips them.
constexpr std::uint32_t kShadowKey = 0xffff0000;
constexpr std::uint32_t kBlack = 0xff000000;
constexpr std::uint32_t kWhite = 0xffffffff;
// Equal to kShadowKey without conflict, because markers are drawn straight onto window_ and not
// into the keyed layer.
constexpr std::uint32_t kMarker = 0xffff0000;
constexpr std::uint8_t kShadowOpacity = 16;
constexpr std::int32_t kBarLength = 180;
constexpr std::int32_t kBarThickness = 20;
constexpr double kPi = std::numbers::pi;

// A step that holds while the distance is strictly under `below`. Rows must ascend, and the last
// bound of HUGE_VAL takes in all remaining finite distances.
struct TStepRow {
  double below;
  double step;
};

constexpr TStepRow kZoomSteps[] = {{10, 1},   {30, 2},   {100, 5},   {400, 10},
                                   {600, 15}, {800, 20}, {2000, 40}, {HUGE_VAL, 100}};
constexpr TStepRow kPanSteps[] = {{10, 0.1}, {30, 0.25}, {100, 0.5}, {500, 1}, {1000, 2}, {HUGE_VAL, 5}};
constexpr TStepRow kMoveSteps[] = {{300, 0.25}, {1000, 1}, {3000, 2}, {HUGE_VAL, 5}};

template <std::size_t N>
double StepFor(const TStepRow (&table)[N], double distance) {
  // The sign is dropped, so a negative distance is stepped by its size. In kZoomSteps a distance
  // of 9.9 gives 1, while exactly 10 falls to the next row and gives 2.
  const double d = std::fabs(distance);
  for (const TStepRow& row : table) {
    if (d < row.below) return row.step;
  }
  // Reached when no comparison holds, which is the case for an infinite or NaN distance.
  return table[N - 1].step;
}

bool IsHeld(VirtualKey key) {
  return Host().keys->IsKeyDown(key);
}

// Right and bottom edges are outside: a bar at x 10 with width 180 covers 10 to 189.
bool Contains(const NRECT& r, std::int32_t x, std::int32_t y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Limits the angle rather than wrapping it, so dragging past half a turn stays there instead of
// jumping to the other sign.
double ClampAngle(double a) {
  return std::clamp(a, -kPi, kPi);
}

void OutlineRect(CImage32& image, const NRECT& r, std::uint32_t color, std::uint8_t opacity) {
  if (r.w <= 0 || r.h <= 0) return;
  image.BlendHLine(r.x, r.x + r.w - 1, r.y, color, opacity);
  if (r.h > 1) image.BlendHLine(r.x, r.x + r.w - 1, r.y + r.h - 1, color, opacity);
  // The vertical sides leave out the corner rows, and the size tests stop one-pixel rectangles
  // from repeating a line. Otherwise a translucent colour would blend twice on the same pixel and
  // show darker.
  if (r.h > 2) {
    image.BlendVLine(r.x, r.y + 1, r.y + r.h - 2, color, opacity);
    if (r.w > 1) image.BlendVLine(r.x + r.w - 1, r.y + 1, r.y + r.h - 2, color, opacity);
  }
}

/// The angle in whole degrees, stepped to the next multiple of 15 up or down; a value already on a
/// multiple moves a whole step. The remainder keeps the sign of the value.
std::int32_t WholeDegrees(double radians) {
  // A step written back as radians must read as the same whole degree, not one below it.
  // Far beyond a turn the steps still work; the bound keeps the arithmetic below within range.
  const double degrees = std::clamp(radians * 180.0 / kPi, -1e9, 1e9);
  // The small push away from zero absorbs rounding. If 15 degrees came back from radians a hair
  // low and were read as 14, the next step up would give 15 again and the key would seem stuck.
  return SaturateCast(degrees + (degrees < 0 ? -1e-9 : 1e-9));
}

std::int32_t StepDegrees(double radians, bool up) {
  const std::int32_t a = WholeDegrees(radians);
  const std::int32_t rest = a % 15;
  if (up) return rest == 0 ? a + 15 : a + 15 - rest;
  return rest == 0 ? a - 15 : a - rest;
}

}  // namespace

// The pointer is used without null tests throughout, so the scene must exist and outlive the view.
CScene3DView::CScene3DView(CScene3D* scene) : scene_(scene) {}

double CScene3DView::ZoomStep(double distance) {
  return StepFor(kZoomSteps, distance);
}

double CScene3DView::PanStep(double distance) {
  return StepFor(kPanSteps, distance);
}

double CScene3DView::MoveStep(double distance) {
  return StepFor(kMoveSteps, distance);
}

// Ctrl separates orbit from dolly, so the two cannot both hold. Ctrl alone is neither of them, nor
// a plain pointer: it blocks selecting, yet a drag in Move mode still works.
bool CScene3DView::IsOrbitKeys() {
  return (IsHeld(VirtualKey::Space) || IsHeld(VirtualKey::Alt)) && !IsHeld(VirtualKey::Ctrl);
}

bool CScene3DView::IsDollyKeys() {
  return (IsHeld(VirtualKey::Space) || IsHeld(VirtualKey::Alt)) && IsHeld(VirtualKey::Ctrl);
}

bool CScene3DView::IsPlainPointer() {
  return !IsHeld(VirtualKey::Alt) && !IsHeld(VirtualKey::Ctrl) && !IsHeld(VirtualKey::Space);
}

void CScene3DView::SetAspectRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  aspect_ = NRECT(x, y, w, h);
}

NRECT CScene3DView::GetFittedRect(std::int32_t w, std::int32_t h) const {
  NRECT out(0, 0, 0, 0);
  // A degenerate aspect would divide by zero: it fills the whole area instead.
  if (aspect_.w <= 0 || aspect_.h <= 0) return NRECT(0, 0, std::max(1, w), std::max(1, h));
  FitRectToAspect(w, h, aspect_.w, aspect_.h, out);
  // An extreme aspect could round one side down to 0; at least one pixel keeps the images from
  // being empty.
  out.w = std::max(1, out.w);
  out.h = std::max(1, out.h);
  return out;
}

void CScene3DView::Resize(IScene3DWindow* window, std::int32_t w, std::int32_t h) {
  // Only the fitted size is used here, as the position comes from GetSceneLeft and GetSceneTop.
  // The scene and shadow images must keep equal sizes because Draw lays one over the other at the
  // same offset.
  const NRECT fitted = GetFittedRect(w, h);
  sceneImage_.Resize(fitted.w, fitted.h);
  shadow_.Resize(fitted.w, fitted.h);
  window_.Resize(std::max(1, w), std::max(1, h));
  Draw(window);
}

// Each half is rounded on its own, so a 100 wide window and a 51 wide scene give 50 - 25 = 25.
// Drawing and PickAt share this value, which keeps the pointer aligned with the picture.
std::int32_t CScene3DView::GetSceneLeft() const {
  return window_.GetWidth() / 2 - sceneImage_.GetWidth() / 2;
}

std::int32_t CScene3DView::GetSceneTop() const {
  return window_.GetHeight() / 2 - sceneImage_.GetHeight() / 2;
}

// Yaw and pitch hang on the window's right edge, roll on its bottom left. In an 800 x 600 window
// yaw covers x 590 to 769 and y 10 to 29, and pitch starts at x 770 and y 30, so they meet without
// overlapping.
NRECT CScene3DView::GetBarRect(Scene3DBar bar) const {
  const std::int32_t w = window_.GetWidth();
  const std::int32_t h = window_.GetHeight();
  switch (bar) {
    case Scene3DBar::Yaw:
      return NRECT(w - 210, 10, kBarLength, kBarThickness);
    case Scene3DBar::Pitch:
      return NRECT(w - 30, 30, kBarThickness, kBarLength);
    case Scene3DBar::Roll:
      break;
  }
  return NRECT(10, h - 30, kBarLength, kBarThickness);
}

bool CScene3DView::BarHit(Scene3DBar bar, std::int32_t x, std::int32_t y) const {
  return Contains(GetBarRect(bar), x, y);
}

void CScene3DView::Draw(IScene3DWindow* window) {
  CObjects3DList* list = scene_->GetObjects();
  const CObject3D* active = list != nullptr ? list->GetActive() : nullptr;
  // Without an active object nothing is drawn or presented, and window_ keeps its last picture.
  if (active == nullptr) return;

  // The checker remains visible only around the scene, which is copied over it below.
  window_.FillChecker(kCheckerDark, kCheckerLight, 8);
  sceneImage_.Fill(kWhite);
  if (background_ != nullptr) {
    TBltOp32 over;
    over.op = OpCode(BlendOp::NormalAlpha);
    sceneImage_.BltImage(over, 0, 0, *background_);
  }
  // Must be refilled for each frame, or shadows of the previous one would stay.
  shadow_.Fill(kShadowKey);

  // The input handlers change only the camera's angles, distance and target, so the eye has to be
  // brought up to date before rendering.
  scene_->GetCamera().UpdateEye();
  scene_->Render(sceneImage_, shadow_, NRECT(0, 0, sceneImage_.GetWidth(), sceneImage_.GetHeight()));

  const std::int32_t ox = GetSceneLeft();
  const std::int32_t oy = GetSceneTop();
  window_.CopyImage(ox, oy, sceneImage_);
  TBltOp32 shadowOp;
  shadowOp.op = OpCode(BlendOp::NormalSkipKey);
  shadowOp.keyColor = kShadowKey;
  // The opacity applies once to the finished layer rather than per object; 16 of 255 is a tint of
  // about 6 percent.
  shadowOp.opacity = kShadowOpacity;
  window_.BltImage(shadowOp, ox, oy, shadow_);
  OutlineRect(window_, NRECT(ox, oy, sceneImage_.GetWidth(), sceneImage_.GetHeight()), kBlack, 128);

  if (mode_ == Scene3DMode::Rotate && active->IsMovable()) DrawBars(*active);
  Present(window);
}

void CScene3DView::DrawBars(const CObject3D& active) {
  // The sign mirrors the yaw marker because MouseMove stores the negated bar angle in ry; without
  // it the marker would run against the pointer. The vertical pitch bar does not use its sign.
  const struct {
    Scene3DBar bar;
    double angle;
    int sign;
  } bars[] = {
      {Scene3DBar::Yaw, active.ry, -1}, {Scene3DBar::Pitch, active.rx, 1}, {Scene3DBar::Roll, active.rz, 1}};
  const bool yawAllowed = IsYawAllowed(active);
  for (const auto& b : bars) {
    const NRECT r = GetBarRect(b.bar);
    const bool vertical = b.bar == Scene3DBar::Pitch;
    window_.FillRect(r.x, r.y, r.w, r.h, kWhite);
    for (int i = 0; i < 4; ++i) {
      // Ticks fall at 0, 45, 90 and 135 pixels, a quarter turn apart, and the longer one at 90
      // marks angle zero.
      const std::int32_t at = i * kBarLength / 4;
      const std::int32_t len = i == 2 ? 6 : 4;
      if (vertical) {
        window_.BlendHLine(r.x, r.x + len - 1, r.y + at, kBlack, 128);
      } else {
        window_.BlendVLine(r.x + at, r.y, r.y + len - 1, kBlack, 128);
      }
    }
    // An angle of more than half a turn either way keeps its marker at the bar's end.
    const std::int32_t t =
        std::clamp(SaturateCast(b.angle * 180.0 / kPi * kBarLength / 360.0), -kBarLength / 2, kBarLength / 2);
    // The bar's 180 pixels span 360 degrees, so an angle of 90 degrees puts t at 45. A yaw that
    // may not change shows no marker, and its bar is darkened below.
    if (b.bar != Scene3DBar::Yaw || yawAllowed) {
      if (vertical) {
        window_.BlendHLine(r.x, r.x + r.w - 1, r.y + kBarLength / 2 + t, kMarker, 255);
      } else {
        window_.BlendVLine(r.x + kBarLength / 2 + b.sign * t, r.y, r.y + r.h - 1, kMarker, 255);
      }
    }
    OutlineRect(window_, r, kBlack, 255);
    if (b.bar == Scene3DBar::Yaw && !yawAllowed) window_.BlendFillRect(r.x, r.y, r.w, r.h, kBlack, 64);
  }
}

// A null window is allowed: the frame is still composed in window_ but shown nowhere.
void CScene3DView::Present(IScene3DWindow* window) const {
  if (window != nullptr) window->Present(window_);
}

bool CScene3DView::IsYawAllowed(const CObject3D& object) const {
  return IsPitchAllowed(object) && !object.billboard;
}

// The base of all three rules, so outside Rotate mode each axis is refused. Yaw is refused for
// billboards as well.
bool CScene3DView::IsPitchAllowed(const CObject3D& object) const {
  return mode_ == Scene3DMode::Rotate && object.IsMovable();
}

bool CScene3DView::IsRollAllowed(const CObject3D& object) const {
  return IsPitchAllowed(object);
}

// Converts window coordinates to scene image coordinates. A point in the margin comes out negative
// or past the image size and is passed on like that.
int CScene3DView::PickAt(std::int32_t x, std::int32_t y) {
  return scene_->Pick(NRECT(0, 0, sceneImage_.GetWidth(), sceneImage_.GetHeight()), x - GetSceneLeft(),
                      y - GetSceneTop());
}

Scene3DMove CScene3DView::MouseDown(IScene3DWindow* window, std::int32_t x, std::int32_t y,
                                    std::int32_t button) {
  button_ = button;
  lastX_ = x;
  lastY_ = y;
  mouseDown_ = true;
  CObjects3DList* list = scene_->GetObjects();
  CObject3D* active = list != nullptr ? list->GetActive() : nullptr;

  if (mode_ == Scene3DMode::Rotate && active != nullptr) {
    for (const Scene3DBar bar : {Scene3DBar::Yaw, Scene3DBar::Pitch, Scene3DBar::Roll}) {
      if (!BarHit(bar, x, y)) continue;
      // The hold lasts until MouseUp, so the drag goes on after the pointer leaves the bar. Button
      // 2 instead sets the angle to zero and counts as a modification only if it was not zero
      // already.
      if (button == 1) barHeld_[static_cast<int>(bar)] = true;
      if (button == 2) {
        double& angle = bar == Scene3DBar::Yaw     ? active->ry
                        : bar == Scene3DBar::Pitch ? active->rx
                                                   : active->rz;
        if (angle != 0) modified_ = true;
        angle = 0;
      }
    }
  }
  if (mode_ == Scene3DMode::Select && list != nullptr && IsPlainPointer()) {
    int i = PickAt(x, y);
    if (i != list->GetActiveIndex()) {
      // A click on empty space selects the stage; if there is none either, the selection stays as
      // it is.
      if (i < 0) i = list->FindStage();
      if (i >= 0) list->GetArray().SelectOnly(i);
    }
  }
  // The press is recorded by now, so this call moves a grabbed bar's marker to the pointer at once
  // and redraws.
  return MouseMove(window, x, y);
}

Scene3DMove CScene3DView::MouseMove(IScene3DWindow* window, std::int32_t x, std::int32_t y) {
  const std::int32_t dx = x - lastX_;
  const std::int32_t dy = y - lastY_;
  CObjects3DList* list = scene_->GetObjects();
  CObject3D* o = list != nullptr ? list->GetActive() : nullptr;
  if (!mouseDown_ || o == nullptr) return Scene3DMove::None;

  Scene3DMove result = Scene3DMove::None;
  // Measures from the bar's centre at 2 degrees a pixel, the inverse of the scale in DrawBars: 45
  // pixels give 90 degrees, and anything past 90 pixels stays at 180.
  const auto barAngle = [&](Scene3DBar bar) {
    const NRECT r = GetBarRect(bar);
    const std::int32_t along = bar == Scene3DBar::Pitch ? y - (r.y + r.h / 2) : x - (r.x + r.w / 2);
    return ClampAngle(along * kPi / 90.0);
  };
  if (barHeld_[static_cast<int>(Scene3DBar::Yaw)]) {
    if (IsYawAllowed(*o)) {
      o->ry = -barAngle(Scene3DBar::Yaw);
      modified_ = true;
      result = Scene3DMove::Rotated;
    } else {
      result = Scene3DMove::Refused;
    }
  }
  if (barHeld_[static_cast<int>(Scene3DBar::Pitch)]) {
    if (IsPitchAllowed(*o)) {
      o->rx = barAngle(Scene3DBar::Pitch);
      modified_ = true;
      result = Scene3DMove::Rotated;
    } else {
      result = Scene3DMove::Refused;
    }
  }
  if (barHeld_[static_cast<int>(Scene3DBar::Roll)]) {
    if (IsRollAllowed(*o)) {
      o->rz = barAngle(Scene3DBar::Roll);
      modified_ = true;
      result = Scene3DMove::Rotated;
    } else {
      result = Scene3DMove::Refused;
    }
  }

  TCamera3D& camera = scene_->GetCamera();
  // Orbit and dolly keys take precedence over Move mode, so the view can be changed there without
  // shifting the object.
  if (IsOrbitKeys()) {
    if (button_ == 1) {
      // One pixel is 0.01 radian, so a 100 pixel drag turns the camera by about 57 degrees.
      camera.rx -= dy * 0.01;
      camera.ry -= dx * 0.01;
    } else if (button_ == 2) {
      CVector3 right(-1, 0, 0);
      CVector3 up(0, 1, 0);
      // Both axes get the camera's turns in the same order, x then y, so the pan follows the
      // picture's own directions. At distance 50 PanStep gives 0.5, and a 10 pixel drag shifts the
      // target by 5.
      right.RotateX(camera.rx);
      right.RotateY(camera.ry);
      up.RotateX(camera.rx);
      up.RotateY(camera.ry);
      const double s = PanStep(camera.distance);
      right.Scale(dx * s);
      up.Scale(dy * s);
      camera.target.Add(right);
      camera.target.Add(up);
    }
    modified_ = true;
  } else if (IsDollyKeys()) {
    // Only the direction of dy counts, not its size: at distance 50 each mouse event changes the
    // distance by 5 * 0.5 = 2.5.
    const double s = ZoomStep(camera.distance) * 0.5;
    if (dy > 0) camera.distance -= s;
    if (dy < 0) camera.distance += s;
    modified_ = true;
  } else if (mode_ == Scene3DMode::Move && o->GetKind() != Object3DKind::Camera) {
    if (o->IsStage()) {
      result = Scene3DMove::Refused;
    } else {
      const double step = MoveStep(camera.distance);
      if (button_ == 1) {
        const double c = std::cos(camera.ry);
        const double s = std::sin(camera.ry);
        // Turns the drag by the camera's yaw so that the object follows the pointer over the
        // ground. At yaw 0 a drag to the right moves along x; at a quarter turn, dx = 10 becomes
        // mx = 0 and mz = 10.
        const double mx = dx * c - (-dy) * s;
        const double mz = dx * s + (-dy) * c;
        o->Move(mx * step, mz * step);
      } else if (button_ == 2) {
        // Screen y grows downwards, hence the minus: dragging 10 pixels up at step 1 raises the
        // object by 10.
        o->MoveUp(-step * dy);
      }
      result = Scene3DMove::Moved;
      modified_ = true;
    }
  }
  Draw(window);
  // Stored after use, so the next event sees only the movement since this one.
  lastX_ = x;
  lastY_ = y;
  return result;
}

void CScene3DView::MouseUp() {
  mouseDown_ = false;
  barHeld_[0] = barHeld_[1] = barHeld_[2] = false;
}

// Neither redraws nor sets modified_; the callers do both.
void CScene3DView::Zoom(double delta) {
  scene_->GetCamera().distance += delta;
}

void CScene3DView::TurnByKey(VirtualKey key) {
  // Uses the list and the active object untested, which is valid because KeyDown has checked both.
  CObject3D* o = scene_->GetObjects()->GetActive();
  std::int32_t a = WholeDegrees(o->rx);
  std::int32_t b = WholeDegrees(o->ry);
  if (key == VirtualKey::Up || key == VirtualKey::Down) a = StepDegrees(o->rx, key == VirtualKey::Up);
  if (key == VirtualKey::Right || key == VirtualKey::Left) b = StepDegrees(o->ry, key == VirtualKey::Right);
  // Both angles are written back, so the one that was not stepped also loses its fraction of a
  // degree.
  o->rx = a * kPi / 180.0;
  o->ry = b * kPi / 180.0;
}

void CScene3DView::KeyDown(IScene3DWindow* window, VirtualKey key) {
  CObjects3DList* list = scene_->GetObjects();
  if (list == nullptr || list->GetActive() == nullptr) return;
  // Taken from the distance before the change, so steps are not exactly reversible across a table
  // bound: from 30, zooming in by 5 gives 25, and zooming out from there by 2 gives 27.
  const double step = ZoomStep(scene_->GetCamera().distance);
  // Every change made here is work the editor must not drop unasked on closing.
  switch (key) {
    case VirtualKey::PageUp:
    case VirtualKey::Add:
    case VirtualKey::Semicolon:  // the key that carries "+" beside the digits
      Zoom(-step);
      modified_ = true;
      Draw(window);
      return;
    case VirtualKey::PageDown:
    case VirtualKey::Subtract:
    case VirtualKey::Minus:
      Zoom(step);
      modified_ = true;
      Draw(window);
      return;
    case VirtualKey::Left:
    case VirtualKey::Up:
    case VirtualKey::Right:
    case VirtualKey::Down:
      // Outside Rotate mode the arrows change nothing, so there is no redraw and no modified mark.
      if (mode_ != Scene3DMode::Rotate) return;
      TurnByKey(key);
      modified_ = true;
      Draw(window);
      return;
    default:
      return;
  }
}

// Brings the camera nearer, and WheelUp takes it away. Unlike KeyDown, neither asks for an active
// object, so the distance changes even when Draw returns early.
void CScene3DView::WheelDown(IScene3DWindow* window) {
  Zoom(-ZoomStep(scene_->GetCamera().distance));
  Draw(window);
  modified_ = true;
}

void CScene3DView::WheelUp(IScene3DWindow* window) {
  Zoom(ZoomStep(scene_->GetCamera().distance));
  Draw(window);
  modified_ = true;
}

}  // namespace zenk
