#pragma once
// The list of a 3D scene's reference objects beside the scene view of the 3D perspective editor: the
// camera, boxes, planes, roofs, stairways and imported models in 40-pixel rows, the last object first.
// The eye column shows and hides objects (cameras stay shown), a press selects an object (a camera also
// becomes the scene's camera) and arms a drag that reorders the list, and a double click names the
// object under the pointer. The editor owns it, places it at an origin in its window, forwards the
// pointer in window coordinates and shows the list image; whether a reorder is undoable is the
// editor's choice: the list itself records nothing.
#include <cstdint>
#include <string>

#include "core/host/input_state.h"
#include "platform/image_view.h"

class QScrollBar;

namespace zenk {

class CObject3D;
class CObjects3DList;
class CScene3D;

class CMangaViewList3D {
 public:
  static constexpr std::int32_t kRowHeight = 40;
  static constexpr std::int32_t kEyeWidth = 20;

  /// The editor's scroll bar (not owned; none reads as scrolled to 0) and the list's top in the editor.
  void SetScrollBar(QScrollBar* bar, std::int32_t top) {
    scrollBar_ = bar;
    top_ = top;
  }
  void SetLeft(std::int32_t left) { left_ = left; }
  std::int32_t GetTop() const { return top_; }
  std::int32_t GetLeft() const { return left_; }
  void SetList(CObjects3DList* list, CScene3D* scene) {
    list_ = list;
    scene_ = scene;
  }

  void Resize(std::int32_t width, std::int32_t height);
  void Draw();
  const CImageViewWin32& GetImage() const { return image_; }

  // Pointer in editor-window coordinates; button code 1 is the left button. Each returns 0.
  std::uint32_t MouseDown(std::int32_t x, std::int32_t y, std::int32_t button, ShiftState shift);
  std::uint32_t MouseMove(std::int32_t x, std::int32_t y, ShiftState shift);
  std::uint32_t MouseUp();
  /// The object under the pointer, or -1 (a double click in the eye column acts as a second click).
  std::int32_t DoubleClick();

  std::int32_t HitRow() const;
  std::int32_t HitInsert() const;
  std::int32_t GetDragIndex() const { return dragSource_; }
  /// The button is down in the list (from a press to its release).
  bool IsDragging() const { return pressed_; }

  /// A row's caption: the kind and its sizes ("Box [100 x 50.5 x 20 cm]"); the default camera's is
  /// marked with "*".
  static std::u16string RowCaption(const CObject3D& object);

 private:
  std::int32_t ScrollPos() const;
  std::int32_t Count() const;
  void DrawRow(std::int32_t e, std::int32_t eyeState);

  QScrollBar* scrollBar_ = nullptr;
  CObjects3DList* list_ = nullptr;
  CScene3D* scene_ = nullptr;
  std::int32_t top_ = 0;
  std::int32_t left_ = 0;
  CImageViewWin32 image_;
  CImageViewWin32 dragImage_;
  CImage32 row_;
  ShiftState keys_ = ShiftState::None;
  std::int32_t pointerX_ = -1;
  std::int32_t pointerY_ = -1;
  std::int32_t pressX_ = 0;
  std::int32_t pressY_ = 0;
  std::int32_t dragSource_ = -1;
  std::int32_t hoverRow_ = -1;
  bool pressed_ = false;
  bool doubleClickPending_ = false;
};

}  // namespace zenk
