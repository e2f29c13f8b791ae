#pragma once
// The tool windows of the main window in the order they are made, which is the order they depend on
// one another when placed. The main window passes refreshes, document changes and settings through
// this list; windows find each other here.
#include <QPointer>

#include <cstdint>
#include <vector>

#include "platform/tool_window.h"

namespace zenk {

class CConfigFile;

class CToolWindows {
 public:
  /// Adds a window made by the main window (which owns it through its dock).
  void Add(CToolWindow* window);
  std::vector<CToolWindow*> All() const;
  /// The window of class `Window`, or null when it was not made.
  template <class Window>
  Window* Find() const {
    for (const QPointer<CToolWindow>& window : windows_) {
      if (auto* found = dynamic_cast<Window*>(window.data())) return found;
    }
    return nullptr;
  }

  void UpdateFromMask(std::uint32_t mask) const;
  void ActiveDocumentChanged() const;
  /// Reads each window's section in order; a window without "Left" takes its default placement.
  void LoadSettings(const CConfigFile& config) const;
  void SaveSettings(CConfigFile& config) const;
  /// The window-position reset: every window back to its default place, in order.
  void ResetPlacement() const;

 private:
  std::vector<QPointer<CToolWindow>> windows_;
};

}  // namespace zenk
