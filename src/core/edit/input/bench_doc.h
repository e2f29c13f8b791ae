#pragma once
// The headless document that tests, benchmarks and the developer menu's benchmark and test windows
// drive with pointer and pen events: an engine with a new 32-bit canvas, a view on it, the painting
// state, snap guides, settings, undo history and the input dispatcher attached to them all, with no
// window of its own. `Window` collects what the view presents, the front image a document window would
// show.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/edit/input/manga_event.h"
#include "core/edit/input/pen_tablet.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/pixel/image32.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"

namespace zenk {

/// A window that keeps a copy of everything presented to it.
class CBenchWindow final : public IViewWindow {
 public:
  void PresentRect(const CImage32& image, std::int32_t x, std::int32_t y, std::int32_t sx, std::int32_t sy,
                   std::int32_t w, std::int32_t h) override;
  void DrawPixels(const std::vector<TWindowPixel>& pixels) override;
  const CImage32& GetFront() const { return front_; }
  std::int64_t GetPresentCount() const { return presents_; }

 private:
  CImage32 front_;
  std::int64_t presents_ = 0;
};

/// A pen whose samples the caller sets, as the window layer's tablet does from the toolkit's events.
class CBenchTablet final : public IPenTablet {
 public:
  bool IsOpen() const override { return open; }
  bool IsInProximity() const override { return inProximity; }
  double GetPressure() const override { return pressure; }
  double GetRawPressure() const override { return pressure; }
  double GetAltitude() const override { return altitude; }
  double GetAzimuth() const override { return 0.0; }
  double GetTwist() const override { return 0.0; }
  std::int32_t GetMode() const override { return 0; }
  bool IsHighQuality() const override { return highQuality; }

  bool open = true;
  bool inProximity = true;
  bool highQuality = true;
  double pressure = 0.0;
  double altitude = 0.0;
};

class CMangaBenchDoc {
 public:
  /// A `width` x `height` canvas shown in a `clientWidth` x `clientHeight` view at 100 %, centred; the
  /// input keeps the time of `clock`, or the program's clock when it is empty.
  explicit CMangaBenchDoc(std::int32_t width = 500, std::int32_t height = 700, std::int32_t clientWidth = 640,
                          std::int32_t clientHeight = 480, CMangaEvent::TClock clock = {});
  ~CMangaBenchDoc();
  CMangaBenchDoc(const CMangaBenchDoc&) = delete;
  CMangaBenchDoc& operator=(const CMangaBenchDoc&) = delete;

  CMangaEngine* GetEngine() const { return engine_.get(); }
  CMangaView* GetView() const { return view_.get(); }
  CMangaControl* GetControl() const { return control_.get(); }
  CMangaAlign* GetAlign() const { return align_.get(); }
  CMangaEvent* GetEvent() const { return event_.get(); }
  CMangaSystem* GetSystem() const { return system_.get(); }
  CMangaUndo* GetUndo() const { return undo_.get(); }
  TMangaToolState& GetTool() { return tool_; }
  CBenchWindow& GetWindow() { return window_; }
  /// The canvas point's position in the view's client pixels.
  void CanvasToClient(double x, double y, double& cx, double& cy) const;

 private:
  // The tool record is the document's own, so that documents of one test process do not share a tool.
  TMangaToolState tool_;
  std::unique_ptr<CMangaAlign> align_;
  std::unique_ptr<CMangaControl> control_;
  std::unique_ptr<CMangaSystem> system_;
  std::unique_ptr<CMangaUndo> undo_;
  std::unique_ptr<CMangaEngine> engine_;
  std::unique_ptr<CMangaView> view_;
  std::unique_ptr<CMangaEvent> event_;
  CBenchWindow window_;
};

}  // namespace zenk
