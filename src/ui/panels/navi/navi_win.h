#pragma once
// The navigator: the active document in small with the rectangle its window shows. A left drag moves
// that view, a right drag zooms it, and the tool bar zooms, turns and mirrors it. The status bar names
// the steps that Undo and Redo would take, or the render time while the view is dragged.
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tool_window.h"
#include "ui/panels/views/navi_view.h"

class QHBoxLayout;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace zenk {

class CImagePanel;
class CMangaEngine;
class IPanelHost;

class TFormNavi final : public CToolWindow {
 public:
  static constexpr int kTimingSamples = 8;
  /// A layer change this old lets the thumbnail follow it.
  static constexpr std::uint32_t kThumbnailDelayMs = 1000;

  explicit TFormNavi(IPanelHost& host);
  ~TFormNavi() override;

  void SetDefaultPlacement() override;
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;

  /// Lays the picture out for the window's size, re-renders the thumbnail and redraws.
  void LayoutView();
  /// Redraws thumbnail and view rectangle (only while shown).
  void DrawView();
  /// The active view's zoom, rotation, scroll, mirror and canvas size, all 0 without a view.
  std::array<double, 8> ViewState() const;
  /// Re-renders a changed document's thumbnail once its active layer has been still for a second.
  void RefreshThumbnail();
  /// The buttons' enabled states and the undo and redo captions.
  void UpdateStatus();
  /// The tool bar is shown exactly while a document is open.
  void UpdateToolbar();
  /// One render time of a view drag; the average of the last eight is shown.
  void AddTiming(std::int32_t ms);
  void ClearTiming();
  /// Writes the view's profiler slots to the developer log (when one is connected) and clears them.
  void LogPerfTimers();

  /// The "NaviHQ" setting: area-averaged thumbnails at every size.
  void SetHighQuality(bool on) { highQuality_ = on; }
  /// Where the developer read-out goes while the log window is shown; empty for nowhere.
  void SetPerfLog(std::function<void(const std::u16string&)> log) { perfLog_ = std::move(log); }

  const CMangaNaviView& View() const { return view_; }
  QStatusBar& StatusBar() const { return *StatusBar_; }

 protected:
  void FormResize() override;
  void FormShow() override;

 private:
  class CStepPanel;

  QToolButton* ToolButton(std::string_view name, std::string_view icon, void (TFormNavi::*handler)());
  void PictureDown(MouseButton button, int x, int y);
  void PictureMove(ShiftState shift, int x, int y);
  void PictureUp();
  void ApplyMask(std::uint32_t mask);
  /// The undo and redo captions share the strip by the widths their texts need; an empty one none.
  void ShareStrip();

  void ToolButtonZoomInMouseDown();
  void ToolButtonZoomOutMouseDown();
  void ToolButtonZoomDefaultMouseDown();
  void ToolButtonLeftMouseDown();
  void ToolButtonRightMouseDown();
  void ToolButtonFlipMouseDown();
  void ToolButtonDefaultMouseDown();

  IPanelHost& panelHost_;
  CMangaNaviView view_;
  QToolBar* ToolBar_ = nullptr;
  QToolButton* ToolButtonZoomIn_ = nullptr;
  QToolButton* ToolButtonZoomOut_ = nullptr;
  QToolButton* ToolButtonZoomDefault_ = nullptr;
  QToolButton* ToolButtonLeft_ = nullptr;
  QToolButton* ToolButtonRight_ = nullptr;
  QToolButton* ToolButtonFlip_ = nullptr;
  QToolButton* ToolButtonDefault_ = nullptr;
  CImagePanel* PaintBoxNavi_ = nullptr;
  QStatusBar* StatusBar_ = nullptr;
  std::array<CStepPanel*, 2> panels_{};
  QHBoxLayout* stepRow_ = nullptr;
  QTimer watch_;
  std::array<std::int32_t, kTimingSamples> timings_{};
  std::int32_t timingIndex_ = 0;
  const CMangaEngine* shownEngine_ = nullptr;
  // The active history's edit serial when the thumbnail was last drawn: an edit, undo or redo that
  // did not go through a stroke still makes the thumbnail out of date.
  std::uint64_t thumbnailSerial_ = 0;
  // Where the view frame was last drawn: zoom, rotation, scroll, mirror and the canvas size. A view
  // changed by any command (a menu zoom, a scroll bar) is drawn again at the next tick.
  std::array<double, 8> framedView_{};
  bool highQuality_ = true;
  std::function<void(const std::u16string&)> perfLog_;
};

}  // namespace zenk
