#pragma once
// The toolbar: the 26 tools as icons in two columns above an empty status line. `SelectTool` is the
// one way the current tool changes (clicks, the main window's tool commands, start-up, the pen's
// eraser end); the windows that follow the tool hear of it through their `ToolChanged`.
#include <array>
#include <cstdint>
#include <string>

#include "core/engine/tool/tool_state.h"
#include "core/raster/pixel/image32.h"
#include "platform/image_view.h"
#include "platform/tool_window.h"
#include "ui/panels/toolbar/tool_table.h"

class QStatusBar;

namespace zenk {

class CImagePanel;
class IPanelHost;

class TFormToolbar final : public CToolWindow {
 public:
  static constexpr std::int32_t kColumns = 2;
  static constexpr std::int32_t kCell = 24;

  explicit TFormToolbar(IPanelHost& host);
  ~TFormToolbar() override;

  /// Selects tool `index` (0..25; others do nothing). With `remember` the tool record is also kept as
  /// the saved record, the tool that the pen's tip returns to.
  void SelectTool(std::int32_t index, bool remember);
  /// The index of the tool that the current tool record names.
  std::int32_t GetCurrentToolIndex() const;
  /// Selects the current tool again, remembered (refresh bit 0x20000, the pen's tip coming back).
  void ReselectTool();
  /// Selects the current tool again without touching the saved record (the pen's eraser end).
  void ReselectToolKeepSaved();
  /// The last tool record chosen with remember set.
  const TMangaToolState& SavedTool() const { return savedTool_; }

  /// Draws the icons, the hover and the selection frame, and shows them.
  void Redraw();
  /// Names the current tool in the tool options window's "LabelTool".
  void UpdateToolLabel();
  /// The name of tool `index` in the interface language.
  static std::u16string GetToolName(std::int32_t index);
  /// The current tool's icon on white with a faint frame (24 x 22), which the tool options window shows.
  const CImage32& CurrentToolImage() const { return currentImage_; }

  /// The tool under (x, y) of the drawing surface, or -1.
  static std::int32_t HitTest(std::int32_t x, std::int32_t y);
  std::int32_t HoverIndex() const { return hover_; }
  /// The drawing surface as last drawn.
  const CImageViewWin32& Surface() const { return surface_; }
  CImagePanel& Panel() const { return *panel_; }

  void SetDefaultPlacement() override;
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;

 protected:
  void changeEvent(QEvent* event) override;
  QRect ListArea() const override;
  void PointerLeftList() override;

 private:
  // Takes the desktop's window colour as the ground and draws the icons for it.
  void FollowSystemColours();
  void UpdateSize();
  void SetToolIcon(std::int32_t index);
  // Leaving the selection pen tidies the selection's mask and outline.
  void FollowSelectPenMode(bool wasOn);
  void MouseDown(std::int32_t button, std::int32_t x, std::int32_t y);
  void MouseMove(std::int32_t x, std::int32_t y);

  IPanelHost& host_;
  CImagePanel* panel_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  CImageViewWin32 surface_;
  std::array<CImage32, kToolCount> icons_;
  CImage32 currentImage_;
  TMangaToolState savedTool_;
  std::int32_t hover_ = -1;
};

}  // namespace zenk
