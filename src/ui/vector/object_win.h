#pragma once
// The object panel: the tool window that lists the objects of the active vector layer, adds, edits,
// orders and deletes them, and carries the vector clipboard's cut, copy and paste.
#include <memory>
#include <string>
#include <vector>

#include "platform/tool_window.h"
#include "ui/vector/object_commands.h"

namespace zenk {

class IPanelHost;

class TFormObject final : public CToolWindow {
 public:
  explicit TFormObject(IPanelHost& host);
  ~TFormObject() override;

  // ---- The panel, its list and its commands (object_win.cpp, object_win_commands.cpp)

  void SetDefaultPlacement() override;

  // ---- Object properties and text commands (object_win_edit.cpp)

  /// The properties of object `index` of the active layer (-1: none); for a raster layer the dialog of
  /// the information header's row at `headerY` (the list's last pointer row position).
  void EditProperties(std::int32_t index, std::int32_t headerY = -1);
  /// A text object with its top left at canvas point (x, y), through the text dialog.
  void AddTextObject(std::int32_t x, std::int32_t y);
  void PushRecentFont(const std::u16string& face);
  /// The shell's levels and binarisation dialogs that the raster layers' header opens.
  void SetRasterHeaderDialogs(TRasterHeaderDialogs dialogs) { headerDialogs_ = std::move(dialogs); }

 private:
  IPanelHost& panelHost_;

  // ---- Panel state

  // ---- Properties and text command state

  TRasterHeaderDialogs headerDialogs_;
};

}  // namespace zenk
