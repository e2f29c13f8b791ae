/*
 * The list is drawn into an image and hit-tested by the same rule: rows run from the top in
 * reverse list order, less the scroll position. The pointer handlers store the position relative
 * to the list's origin, and `HitRow`, `HitInsert` and `Draw` work from that stored state. A press
 * right of the eye column sets `dragSource_`, moves change the insertion target, and the release
 * reorders the list. No handler redraws, so the owner calls `Draw` after them to show the result.
 */
#include "ui/panels/views/list3d_view.h"

#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

#include "core/base/number_text.h"
#include "core/host/wait_cursor.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/dab/dab.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/scene3d/objects3d_list.h"
#include "core/vector/scene3d/scene3d.h"
#include "core/vector/text/text_render.h"
#include "platform/scroll_bar.h"
#include "ui/panels/views/list_text.h"

namespace zenk {
namespace {

constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kTint = GetUiSkyBlue();

std::u16string Real(double value) {
  return RealToWideMinDecimals(value, 2);
}

// Supplies the closing bracket; the caller writes the opening one.
std::u16string Size3(double x, double y, double z) {
  return Real(x) + u" x " + Real(y) + u" x " + Real(z) + u" cm]";
}

bool IsCamera(const CObject3D& object) {
  return object.GetKind() == Object3DKind::Camera;
}

}  // namespace

// A kind not listed here gets an empty caption, which `DrawListText` skips.
std::u16string CMangaViewList3D::RowCaption(const CObject3D& object) {
  switch (object.GetKind()) {
    case Object3DKind::Camera: {
      const TCameraParams3D& camera = object.GetCameraParams();
      return std::u16string(camera.defaultCamera ? u"*" : u"") + u"Camera [" + Real(camera.angle) + u" deg]";
    }
    case Object3DKind::Box: {
      const TBoxParams3D& box = object.GetBoxParams();
      return u"Box [" + Size3(box.x, box.y, box.z);
    }
    case Object3DKind::Plane: {
      const TPlaneParams3D& plane = object.GetPlaneParams();
      return u"Plane [" + Real(plane.x) + u" x " + Real(plane.z) + u" cm]";
    }
    case Object3DKind::Roof: {
      const TRoofParams3D& roof = object.GetRoofParams();
      return u"Roof [" + Size3(roof.x, roof.y, roof.z);
    }
    case Object3DKind::Stairway: {
      const TStairwayParams3D& stairway = object.GetStairwayParams();
      return u"Stairway [" + Size3(stairway.x, stairway.y, stairway.z);
    }
    case Object3DKind::Model:
      return u"Obj [" + Real(object.GetVertices().GetCount()) + u" vertices]";
    default:
      return {};
  }
}

std::int32_t CMangaViewList3D::ScrollPos() const {
  return scrollBar_ != nullptr ? scrollBar_->value() : 0;
}

std::int32_t CMangaViewList3D::Count() const {
  return list_ != nullptr ? list_->GetCount() : 0;
}

void CMangaViewList3D::Resize(std::int32_t width, std::int32_t height) {
  // At least one pixel each way, even for an empty area. The scroll range depends on the image
  // height, so it is set up after the resize.
  image_.Resize(std::max(width, 1), std::max(height, 1));
  if (list_ != nullptr && scrollBar_ != nullptr) {
    SetupScrollBar(*scrollBar_, Count(), kRowHeight, image_.GetHeight());
    ClampScrollBar(*scrollBar_);
  }
}

std::int32_t CMangaViewList3D::HitRow() const {
  // Tested before the division, which truncates towards zero: a pointer just above the list would
  // otherwise count as row 0. Only the height matters, so the eye column hits rows too.
  if (pointerY_ < 0 || pointerY_ >= image_.GetHeight()) return -1;
  const std::int32_t r = (ScrollPos() + pointerY_) / kRowHeight;
  if (r < 0 || r >= Count()) return -1;
  // With 5 objects, scrolled by 20 and the pointer at 70, the row is 90 / 40 = 2 and the object is
  // 5 - 1 - 2 = 2.
  return Count() - 1 - r;
}

std::int32_t CMangaViewList3D::HitInsert() const {
  // No target while the pointer is on the dragged row or less than half a row from the press, so a
  // click with a slight slip reorders nothing.
  if (HitRow() == dragSource_ || std::abs(pointerY_ - pressY_) < kRowHeight / 2) return -1;
  if (pointerY_ < 0 || pointerY_ >= image_.GetHeight()) return -1;
  // Half a row against the direction of travel makes the target change at a row's middle. With 5
  // objects, unscrolled and pressed at 20 (object 4), a pointer at 50 gives 30 / 40 = 0, still
  // object 4; at 65 it gives 45 / 40 = 1, object 3.
  const std::int32_t shift = pointerY_ < pressY_ ? kRowHeight / 2 : -kRowHeight / 2;
  const std::int32_t r = (ScrollPos() + pointerY_ + shift) / kRowHeight;
  return r >= 0 && r < Count() ? Count() - 1 - r : -1;
}

// Paints one object into `row_` at its own origin; `Draw` sizes `row_` beforehand and places the
// result. `eyeState` is 0 off the eye column, 1 over it and 2 over it with Ctrl.
void CMangaViewList3D::DrawRow(std::int32_t e, std::int32_t eyeState) {
  const CObject3D& object = *list_->GetItem(e);
  const std::int32_t width = row_.GetWidth();
  const bool active = e == list_->GetActiveIndex();
  row_.Fill(kWhite);
  if (active) row_.BlendFillRect(kEyeWidth, 0, width - kEyeWidth, kRowHeight, kTint, 128);
  if (e == hoverRow_ && dragSource_ < 0 && eyeState == 0) {
    row_.BlendFillRect(kEyeWidth, 0, width - kEyeWidth, kRowHeight, kTint, 24);
  }
  DrawRectFrame32(row_, 0, 0, kEyeWidth, kRowHeight, kBlack, 128);
  if (object.GetVisible()) {
    // A camera's dot is faint: it is always shown and cannot be hidden here.
    const std::int32_t k = IsCamera(object) ? 64 : 255;
    TDabParam dot;
    dot.color = kBlack;
    // For a camera this comes to 64 * 64 / 255 = 16, and the white centre below to 24.
    dot.opacity = static_cast<std::uint8_t>(64 * k / 255);
    DrawCircleDab32(row_, 10, 20, 5.0, dot);
    dot.color = kWhite;
    dot.opacity = static_cast<std::uint8_t>(96 * k / 255);
    DrawCircleDab32(row_, 10, 20, 2.5, dot);
  }
  const bool underPointer = e == hoverRow_;
  // The red wash marks the hovered row for a plain click and the other rows for a Ctrl click, the
  // same split that `MouseDown` makes.
  if ((eyeState == 1 && underPointer) || (eyeState == 2 && !underPointer)) {
    row_.BlendFillRect(0, 0, kEyeWidth, kRowHeight, kRed, 12);
  }
  const bool defaultCamera = IsCamera(object) && object.GetCameraParams().defaultCamera;
  DrawListText(row_, RowCaption(object), 28, 5, 12, false);
  DrawListText(row_, (defaultCamera ? u"*" : u"") + object.name, 28, 21, 14, active);
  DrawRectFrame32(row_, 0, 0, width, kRowHeight, kBlack, 255);
  if (!IsCamera(object)) {
    row_.FillRect(width - 16, 24, 12, 12, kGrey);
    row_.FillRect(width - 15, 25, 10, 10, object.GetColor());
  }
}

void CMangaViewList3D::Draw() {
  image_.Fill(kGrey);
  if (list_ == nullptr) return;
  const std::int32_t count = Count();
  const std::int32_t target = HitInsert();
  // `HitInsert` can name a row with no drag under way, so the uses below also depend on
  // `dragSource_`.
  const bool feedback = target != -1 && target != list_->GetActiveIndex();
  std::int32_t eyeState = 0;
  if (pointerX_ >= 0 && pointerX_ < kEyeWidth) eyeState = Has(keys_, ShiftState::Ctrl) ? 2 : 1;
  row_.Resize(image_.GetWidth(), kRowHeight);
  for (std::int32_t r = 0; r < count; ++r) {
    const std::int32_t e = count - 1 - r;
    const std::int32_t top = kRowHeight * r - ScrollPos();
    // The dragged row is drawn even when scrolled out of sight, because `dragImage_` is copied
    // from it.
    if ((top + kRowHeight <= 0 || top >= image_.GetHeight()) && e != dragSource_) continue;
    DrawRow(e, eyeState);
    std::int32_t shift = 0;
    if (feedback && dragSource_ >= 0) {
      // The rows between source and target move 10 pixels to make way. Dragging object 1 to 3 goes
      // up the screen, so objects 1 to 3 shift down; the other direction shifts them up.
      if (dragSource_ < target && e >= dragSource_ && e <= target) shift = 10;
      if (target < dragSource_ && e >= target && e <= dragSource_) shift = -10;
    }
    if (e == dragSource_ && feedback) {
      // The copy is taken at full strength; the row left in place is blended at 64 of 255.
      dragImage_.Resize(row_.GetWidth(), row_.GetHeight());
      dragImage_.CopyImage(0, 0, row_);
      TBltOp32 faded;
      faded.op = OpCode(BlendOp::Normal);
      faded.opacity = 64;
      image_.BltImage(faded, 0, top + shift, row_);
    } else {
      image_.CopyImage(0, top + shift, row_);
    }
  }
  // Last, so that it lies over the rows; 20 is half a row, which centres it on the pointer.
  if (dragSource_ >= 0 && feedback) image_.CopyImage(50 + pointerX_ - pressX_, pointerY_ - 20, dragImage_);
}

std::uint32_t CMangaViewList3D::MouseDown(std::int32_t x, std::int32_t y, std::int32_t button,
                                          ShiftState shift) {
  keys_ = shift;
  pressX_ = x - left_;
  pressY_ = y - top_;
  pointerX_ = pressX_;
  pointerY_ = pressY_;
  pressed_ = true;
  if (pressX_ < 0) return 0;
  // After a double click the next press is swallowed here, so it neither selects nor arms a drag.
  if (doubleClickPending_) {
    doubleClickPending_ = false;
    pressed_ = false;
    return 0;
  }
  const std::int32_t e = HitRow();
  if (e == -1 || button != 1 || list_ == nullptr) return 0;
  CObject3D& object = *list_->GetItem(e);
  if (pressX_ >= kEyeWidth) {
    if (e != list_->GetActiveIndex()) {
      CWaitCursor wait = BeginWaitCursor();
      list_->GetArray().SetActive(e);
      // The scene's camera is loaded only when the selection changes; pressing the active camera
      // again leaves it alone.
      if (IsCamera(object) && scene_ != nullptr) scene_->GetCamera().LoadFrom(object);
    }
    dragSource_ = e;
  } else if (Has(shift, ShiftState::Ctrl)) {
    // Ctrl inverts the other objects rather than hiding them: if all were shown, the first click
    // leaves only this one and the cameras, and the second brings them back.
    for (std::int32_t i = 0; i < Count(); ++i) {
      CObject3D& other = *list_->GetItem(i);
      if (i != e && !IsCamera(other)) other.visible = !other.visible;
    }
  } else if (!IsCamera(object)) {
    object.visible = !object.visible;
  }
  return 0;
}

std::uint32_t CMangaViewList3D::MouseMove(std::int32_t x, std::int32_t y, ShiftState shift) {
  keys_ = shift;
  pointerX_ = x - left_;
  pointerY_ = y - top_;
  hoverRow_ = HitRow();
  return 0;
}

std::uint32_t CMangaViewList3D::MouseUp() {
  // Read before `dragSource_` is cleared, since `HitInsert` compares with it. The release brings
  // no position, so the last move or press counts.
  const std::int32_t target = HitInsert();
  if (list_ != nullptr && target != -1 && dragSource_ != -1 && dragSource_ != target) {
    CWaitCursor wait = BeginWaitCursor();
    list_->GetArray().Move(target, dragSource_);
  }
  dragSource_ = -1;
  pressed_ = false;
  return 0;
}

std::int32_t CMangaViewList3D::DoubleClick() {
  doubleClickPending_ = true;
  if (pointerX_ >= kEyeWidth) return HitRow();
  // The pending flag is spent here, so the press that comes with the double click acts as a click.
  MouseDown(pointerX_ + left_, pointerY_ + top_, 1, keys_);
  return -1;
}

}  // namespace zenk
