#include "ui/panels/tool_windows.h"

#include <QByteArray>
#include <QMainWindow>

#include <algorithm>
#include <string>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"

namespace zenk {
namespace {

// The arrangement of the windows docked at the main window's sides, as the toolkit encodes it.
constexpr std::string_view kMainSection = "MainWindow";
constexpr std::string_view kDockKey = "ToolWindowDocks";

QMainWindow* MainWindowOf(const std::vector<CToolWindow*>& windows) {
  return windows.empty() ? nullptr : qobject_cast<QMainWindow*>(windows.front()->Dock().parentWidget());
}

}  // namespace

void CToolWindows::Add(CToolWindow* window) {
  windows_.emplace_back(window);
}

std::vector<CToolWindow*> CToolWindows::All() const {
  std::vector<CToolWindow*> all;
  for (const QPointer<CToolWindow>& window : windows_) {
    if (window) all.push_back(window.data());
  }
  return all;
}

CToolWindow* CToolWindows::FindSection(std::string_view section) const {
  for (CToolWindow* window : All()) {
    if (window->Section() == section) return window;
  }
  return nullptr;
}

void CToolWindows::ToolChanged() const {
  for (CToolWindow* window : All()) window->ToolChanged();
}

void CToolWindows::UpdateFromMask(std::uint32_t mask) const {
  for (CToolWindow* window : All()) window->UpdateFromMask(mask);
}

void CToolWindows::ActiveDocumentChanged() const {
  for (CToolWindow* window : All()) window->ActiveDocumentChanged();
}

void CToolWindows::LoadSettings(const CConfigFile& config) {
  tabFlags_.Read(config);
  const std::vector<CToolWindow*> windows = All();
  std::u16string docks;
  if (QMainWindow* main = MainWindowOf(windows); main && config.GetString(kMainSection, kDockKey, docks)) {
    main->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(WideToUtf8(docks))));
  }
  for (CToolWindow* window : windows) window->LoadSettings(config);
}

void CToolWindows::SaveSettings(CConfigFile& config) const {
  const std::vector<CToolWindow*> windows = All();
  for (CToolWindow* window : windows) window->SaveSettings(config);
  if (QMainWindow* main = MainWindowOf(windows)) {
    config.SetString(kMainSection, kDockKey, Utf8ToWide(main->saveState().toBase64().toStdString()));
  }
  tabFlags_.Write(config);
}

QRect CToolWindows::UncoveredPart(const QRect& area, int minWidth) const {
  int right = area.right();
  for (CToolWindow* window : All()) {
    if (!window->IsFrameShown() || !window->IsFloating()) continue;
    const QRect frame = window->FrameGeometry();
    if (frame.intersects(area)) right = std::min(right, frame.left() - 1);
  }
  if (right - area.left() + 1 < minWidth) return area;
  return QRect(area.topLeft(), QPoint(right, area.bottom()));
}

void CToolWindows::ToggleHidden() {
  for (CToolWindow* window : All()) {
    if (!window->TakesPartInTabKey()) continue;
    if (hidden_) {
      window->ShowFrame(window->RememberedVisible());
    } else if (tabFlags_.HidesSection(window->Section())) {
      window->ShowFrame(false);
    }
  }
  hidden_ = !hidden_;
}

void CToolWindows::ResetPlacement() const {
  for (CToolWindow* window : All()) window->SetDefaultPlacement();
}

}  // namespace zenk
