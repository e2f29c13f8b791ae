#pragma once
// The brush window: the tool window from which the painting tools take their brush. One form, two
// pages: the brush list (grouped, with a preview of the selected brush above it) and the pattern
// library, shown by the active tool. The window owns the brush list that the tool state points into,
// the stroke material set of the current material brush and the brush size candidates.
#include <memory>
#include <string>
#include <vector>

#include "platform/tool_window.h"
#include "ui/panels/tool_options/stamp_pattern_source.h"

namespace zenk {

class IPanelHost;

class TFormBrush final : public CToolWindow, public IStampPatternSource {
 public:
  explicit TFormBrush(IPanelHost& host);
  ~TFormBrush() override;

  // ---- The window, the brush page and the list commands (brush_win.cpp, brush_win_commands.cpp)

  void SetDefaultPlacement() override;

  // ---- Brush tips, scripts and the factory set (brush_win_material.cpp)

  // ---- Brush sizes (brush_win_sizes.cpp)

  // ---- The pattern page (brush_win_pattern.cpp)

  TStampPattern LoadPatternForPaste() override;

 private:
  IPanelHost& panelHost_;

  // ---- Window and brush page state

  // ---- Brush tip and script state

  // ---- Brush size state

  // ---- Pattern page state
};

}  // namespace zenk
