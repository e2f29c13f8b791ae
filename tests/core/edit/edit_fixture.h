#pragma once
// A small document with everything an edit reaches: view, undo history, tool state, held keys and a
// progress window that can be told to cancel.
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>

#include "core/edit/edit_context.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/host.h"
#include "core/view/manga_view.h"
#include "support/page_fixture.h"

namespace frelin_test {

class CTestKeys : public zenk::CHostKeys {
 public:
  bool IsKeyDown(zenk::VirtualKey key) const override { return held.count(key) != 0; }
  std::set<zenk::VirtualKey> held;
};

/// Progress reports pass at most every 100 ms, whoever sends them: a test that cancels waits that
/// long first, so that the edit's first report reaches its callback.
inline void WaitForProgressThrottle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(110));
}

/// Answers "stop" from the given report on (never when negative).
class CTestProgress : public zenk::IEditProgress {
 public:
  void ShowProgress(bool cancellable) override {
    shown = true;
    this->cancellable = cancellable;
  }
  void DisableProgressCancel() override { cancellable = false; }
  void HideProgress() override { hidden = true; }
  zenk::TProgressCallback GetProgressCallback() override {
    return [this](zenk::TProgressInfo) { return stopAfter >= 0 && ++reports > stopAfter ? 0 : 1; };
  }
  bool shown = false;
  bool hidden = false;
  bool cancellable = false;
  int reports = 0;
  int stopAfter = -1;
};

struct TEditDocument {
  explicit TEditDocument(std::int32_t w = 300, std::int32_t h = 200,
                         zenk::LayerKind kind = zenk::LayerKind::Bit32) {
    engine.NewCanvas(w, h, kind);
    view.SetEngine(&engine);
    event.SetKeys(&keys);
    event.SetProgress(&progress);
  }
  std::string Digest() const { return DocumentDigest(engine); }
  /// Undoes one step; false when there was none.
  bool Undo() {
    if (!undo.CanUndo()) return false;
    std::int32_t kind = -1;
    undo.ApplyEntry(0, engine, nullptr, &kind);
    return kind >= 0;
  }
  /// The steps that can be undone.
  std::int32_t Steps() const { return undo.GetDepth() + undo.GetRedoOffset(); }
  zenk::CMangaLayer& Active() { return *engine.GetActiveLayer(); }

  zenk::CMangaSystem system;
  zenk::CMangaEngine engine{nullptr, &system};
  zenk::CMangaView view;
  zenk::CMangaUndo undo;
  zenk::CMangaControl control;
  CTestKeys keys;
  CTestProgress progress;
  zenk::CEditContext event{&view, &undo, &control};
};

/// The kinds of raster layer every pixel edit is tried on.
inline constexpr zenk::LayerKind kRasterKinds[] = {zenk::LayerKind::Bit1, zenk::LayerKind::Bit8,
                                                   zenk::LayerKind::Bit32};

/// Whether the layer has ink at document pixel (x, y), whatever its depth.
inline bool InkAt(const zenk::CMangaLayer& layer, std::int32_t x, std::int32_t y) {
  const std::int32_t lx = x - layer.GetOffsetX();
  const std::int32_t ly = y - layer.GetOffsetY();
  if (layer.Is1bpp()) return layer.GetTile1().GetPixel(lx, ly) != 0;
  if (layer.Is8bpp()) return layer.GetTile8().GetPixel(lx, ly) != 0;
  return (layer.GetTile32().GetPixel(lx, ly) >> 24) != 0;
}

/// Draws full ink at document pixel (x, y) of a raster layer.
inline void PutInk(zenk::CMangaLayer& layer, std::int32_t x, std::int32_t y) {
  const std::int32_t lx = x - layer.GetOffsetX();
  const std::int32_t ly = y - layer.GetOffsetY();
  if (layer.Is1bpp()) layer.GetTile1().SetPixel(lx, ly, 1);
  if (layer.Is8bpp()) layer.GetTile8().SetPixel(lx, ly, 255);
  if (layer.Is32bpp()) layer.GetTile32().SetPixel(lx, ly, 0xFF000000u);
}

}  // namespace frelin_test
