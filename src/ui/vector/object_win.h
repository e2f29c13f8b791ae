#pragma once
// The object panel: the tool window that lists the objects of the active vector layer, adds, edits,
// orders and deletes them, and carries the vector clipboard's cut, copy and paste.
#include <memory>
#include <string>
#include <vector>

#include "platform/tool_window.h"

namespace zenk {

class IPanelHost;

class TFormObject final : public CToolWindow {
 public:
  explicit TFormObject(IPanelHost& host);
  ~TFormObject() override;

  // ---- The panel, its list and its commands (object_win.cpp, object_win_commands.cpp)

  void SetDefaultPlacement() override;

  // ---- Object properties and text commands (object_win_edit.cpp)

 private:
  IPanelHost& panelHost_;

  // ---- Panel state

  // ---- Properties and text command state
};

}  // namespace zenk
