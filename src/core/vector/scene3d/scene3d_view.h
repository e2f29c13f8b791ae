#pragma once
// The interactive view of the 3D scene editor: it renders a scene into an image of the 3D object's
// aspect, centres it on a checkerboard the size of the view area, lets the ground shadows show through
// faintly and, in rotate mode, draws three bars that turn the active object. Pointer drags and keys
// move the camera and the active object. The view knows no toolkit: it paints into its own window
// image and hands it to an `IScene3DWindow` to show; the held keys come from the host.
#include <cstdint>

#include "core/host/key_codes.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

class CObject3D;
class CScene3D;

/// Where the view shows its window image.
class IScene3DWindow {
 public:
  virtual ~IScene3DWindow() = default;
  virtual void Present(const CImage32& image) = 0;
};

/// What a pointer move did.
enum class Scene3DMove : std::int32_t { None = 0, Rotated = 1, Moved = 2, Refused = 3 };

/// The view's pointer mode.
enum class Scene3DMode : std::int32_t { Select = 0, Move = 1, Rotate = 2 };

/// One of the three rotation bars.
enum class Scene3DBar : std::int32_t { Yaw = 0, Pitch = 1, Roll = 2 };

class CScene3DView {
 public:
  /// The scene is not owned and must outlive the view.
  explicit CScene3DView(CScene3D* scene);

  /// Camera steps by the camera's distance (its absolute value).
  static double ZoomStep(double distance);
  static double PanStep(double distance);
  static double MoveStep(double distance);

  /// Space or Alt held without Ctrl: the left drag turns the camera, the right drag pans it.
  static bool IsOrbitKeys();
  /// Space or Alt held with Ctrl: an up or down drag moves the camera nearer or farther.
  static bool IsDollyKeys();
  /// None of Alt, Ctrl and Space held.
  static bool IsPlainPointer();

  /// Only w and h count: the aspect of the rendered scene.
  void SetAspectRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  const NRECT& GetAspectRect() const { return aspect_; }
  /// The document picture under the scene, or null; not owned.
  void SetBackground(const CImage32* image) { background_ = image; }
  const CImage32& GetWindowImage() const { return window_; }
  const CImage32& GetSceneImage() const { return sceneImage_; }
  bool IsModified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  Scene3DMode GetMode() const { return mode_; }
  void SetMode(Scene3DMode mode) { mode_ = mode; }

  /// The largest rectangle at (0, 0) inside w x h with the aspect rectangle's proportions.
  NRECT GetFittedRect(std::int32_t w, std::int32_t h) const;
  /// The scene image to the fitted size, the window image to w x h, then `Draw`.
  void Resize(IScene3DWindow* window, std::int32_t w, std::int32_t h);
  /// Paints the window image (nothing without an active object) and shows it when a window is given.
  void Draw(IScene3DWindow* window);
  void Present(IScene3DWindow* window) const;
  /// Where the scene image lies in the window image.
  std::int32_t GetSceneLeft() const;
  std::int32_t GetSceneTop() const;
  /// A bar's rectangle in window-image coordinates.
  NRECT GetBarRect(Scene3DBar bar) const;

  /// `button` 1 left, 2 right, 4 middle.
  Scene3DMove MouseDown(IScene3DWindow* window, std::int32_t x, std::int32_t y, std::int32_t button);
  Scene3DMove MouseMove(IScene3DWindow* window, std::int32_t x, std::int32_t y);
  void MouseUp();
  bool IsMouseDown() const { return mouseDown_; }
  void KeyDown(IScene3DWindow* window, VirtualKey key);
  void WheelDown(IScene3DWindow* window);
  void WheelUp(IScene3DWindow* window);
  /// The object under (x, y) in window coordinates, or -1.
  int PickAt(std::int32_t x, std::int32_t y);

  bool IsYawAllowed(const CObject3D& object) const;
  bool IsPitchAllowed(const CObject3D& object) const;
  bool IsRollAllowed(const CObject3D& object) const;

 private:
  bool BarHit(Scene3DBar bar, std::int32_t x, std::int32_t y) const;
  void DrawBars(const CObject3D& active);
  void Zoom(double delta);
  void TurnByKey(VirtualKey key);

  CScene3D* scene_;
  CImage32 window_;
  CImage32 sceneImage_;
  CImage32 shadow_;
  const CImage32* background_ = nullptr;
  NRECT aspect_{0, 0, 640, 480};
  bool modified_ = false;
  bool mouseDown_ = false;
  std::int32_t lastX_ = 0;
  std::int32_t lastY_ = 0;
  std::int32_t button_ = 1;
  bool barHeld_[3] = {false, false, false};
  Scene3DMode mode_ = Scene3DMode::Select;
};

}  // namespace zenk
