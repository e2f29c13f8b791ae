#pragma once
// The tool windows of the main window in the order they are made, which is the order they depend on
// one another when placed. The main window passes refreshes, document changes and settings through
// this list; windows find each other here.
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/tool_window.h"
#include "ui/panels/frame/tab_flags.h"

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

  /// The window of `section` ("LayerWindow"), or null when it was not made.
  CToolWindow* FindSection(std::string_view section) const;

  void UpdateFromMask(std::uint32_t mask) const;
  /// The toolbar changed the current tool: every window that follows it updates.
  void ToolChanged() const;
  void ActiveDocumentChanged() const;
  /// Reads the Tab flags and the docked arrangement, then each window's section in order; a window
  /// without "Left" takes its default placement.
  void LoadSettings(const CConfigFile& config);
  /// Writes each window's section, the docked arrangement and the Tab flags.
  void SaveSettings(CConfigFile& config) const;
  /// The window-position reset: every window back to its default place, in order.
  void ResetPlacement() const;
  /// The windows that took their default places are moved, or else shrunk, as little as needed so that
  /// none covers one placed before it (on a small screen the default places overlap). Windows placed
  /// from the settings stay where they are.
  void SettleDefaultPlaces() const;
  /// The widest full-height part of `area` (screen coordinates) that no shown floating window covers,
  /// where a new document is not hidden; `area` itself when that part is narrower than `minWidth`.
  QRect UncoveredPart(const QRect& area, int minWidth) const;

  /// Which windows the Tab key hides.
  TTabFlags& TabFlags() { return tabFlags_; }
  const TTabFlags& TabFlags() const { return tabFlags_; }
  /// The Tab key. Not hidden: hides each window whose flag is on. Hidden: shows or hides every window
  /// as its remembered visibility says, whatever the flags, so exactly the windows that were open come
  /// back. Either way the hidden state flips; the remembered flags never change.
  void ToggleHidden();
  bool IsHidden() const { return hidden_; }

 private:
  std::vector<QPointer<CToolWindow>> windows_;
  TTabFlags tabFlags_;
  bool hidden_ = false;
};

}  // namespace zenk
