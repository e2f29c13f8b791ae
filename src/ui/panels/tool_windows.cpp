#include "ui/panels/tool_windows.h"

namespace zenk {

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

void CToolWindows::UpdateFromMask(std::uint32_t mask) const {
  for (CToolWindow* window : All()) window->UpdateFromMask(mask);
}

void CToolWindows::ActiveDocumentChanged() const {
  for (CToolWindow* window : All()) window->ActiveDocumentChanged();
}

void CToolWindows::LoadSettings(const CConfigFile& config) const {
  for (CToolWindow* window : All()) window->LoadSettings(config);
}

void CToolWindows::SaveSettings(CConfigFile& config) const {
  for (CToolWindow* window : All()) window->SaveSettings(config);
}

void CToolWindows::ResetPlacement() const {
  for (CToolWindow* window : All()) window->SetDefaultPlacement();
}

}  // namespace zenk
