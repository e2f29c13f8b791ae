#pragma once
// A main window for panel tests: the frame's host of tool_window_host.h plus one headless document
// (or none), the shared tool state and a settings folder of its own. Edits run straight on the
// document's edit context; what the panels hand on (refresh masks, commands, modified marks) is kept.
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "platform/form_registry.h"
#include "support/bench_doc.h"
#include "support/temp_dir.h"
#include "support/tool_window_host.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"

namespace zenk {

class CTestPanelHost final : public CTestToolHost, public IPanelHost {
 public:
  /// With `withDocument` a 500 x 700 canvas is open, its input keeping the time of `clock` when given.
  explicit CTestPanelHost(bool withDocument = true, CMangaEvent::TClock clock = {}) {
    if (withDocument) document = std::make_unique<CMangaBenchDoc>(500, 700, 640, 480, std::move(clock));
  }

  // IToolWindowHost, answered by the recording main window.
  QMainWindow& MainWindow() override { return CTestToolHost::MainWindow(); }
  int MinToolWindowTop(int y) const override { return CTestToolHost::MinToolWindowTop(y); }
  int MainStatusBarHeight() const override { return CTestToolHost::MainStatusBarHeight(); }
  void KeyDownToChild(VirtualKey key, ShiftState shift) override {
    CTestToolHost::KeyDownToChild(key, shift);
  }
  void KeyUpToChild(VirtualKey key, ShiftState shift) override { CTestToolHost::KeyUpToChild(key, shift); }
  void WheelToChild(int delta, ShiftState shift) override { CTestToolHost::WheelToChild(delta, shift); }

  CMangaSystem& System() override { return document ? *document->GetSystem() : system; }
  TMangaToolState& ToolState() override { return document ? document->GetTool() : tool; }
  CMangaControl& GetControl() override { return document ? *document->GetControl() : control; }
  CMangaAlign& Align() override { return document ? *document->GetAlign() : align; }
  CFormRegistry& Forms() override { return forms; }
  CToolWindows& ToolWindows() override { return windows; }
  std::u16string SettingsPath(std::u16string_view name) const override {
    return Utf8ToWide(settings.File("")) + std::u16string(name);
  }

  CMangaEngine* ActiveEngine() override { return document ? document->GetEngine() : nullptr; }
  CMangaUndo* ActiveUndo() override { return document ? document->GetUndo() : nullptr; }
  CMangaView* ActiveView() override { return document ? document->GetView() : nullptr; }
  CMangaEvent* ActiveInput() override { return document ? document->GetEvent() : nullptr; }
  IViewWindow* ActiveViewWindow() override { return document ? &document->GetWindow() : nullptr; }
  bool AddImageLayer(const std::u16string& path) override {
    imageLayers.push_back(path);
    return false;
  }
  void RunEdit(const std::function<std::uint32_t(CEditContext&)>& edit) override {
    if (!document) return;
    const std::uint32_t mask = edit(*document->GetEvent());
    ++modifiedMarks;
    UpdateWindows(mask);
  }
  void RunWithProgress(const std::function<void(const TProgressCallback&)>& work) override {
    ++progressRuns;
    work({});
  }
  void MarkActiveModified() override { ++modifiedMarks; }
  void UpdateWindows(std::uint32_t mask) override {
    masks.push_back(mask);
    windows.UpdateFromMask(mask);
  }
  void RunCommand(std::string_view action) override { commands.emplace_back(action); }
  void UpdateCommandStates() override { ++commandStateUpdates; }
  ILayerAreaDialogs* LayerAreaDialogs() override { return areaDialogs; }
  void AddDebugLine(std::u16string_view line) override { debugLines.emplace_back(line); }

  std::unique_ptr<CMangaBenchDoc> document;
  CMangaSystem system;
  TMangaToolState tool;
  CMangaControl control;
  CMangaAlign align;
  CFormRegistry forms{&main};
  CToolWindows windows;
  test::TempDir settings;
  std::vector<std::uint32_t> masks;
  std::vector<std::string> commands;
  std::vector<std::u16string> imageLayers;
  int modifiedMarks = 0;
  /// Runs under the progress window.
  int progressRuns = 0;
  int commandStateUpdates = 0;
  /// The size dialogs the layer commands get; none unless a test sets them.
  ILayerAreaDialogs* areaDialogs = nullptr;
  std::vector<std::u16string> debugLines;
};

}  // namespace zenk
