#pragma once
// What the tool windows ask of the main window beyond their frame: the state all documents share,
// the active document, and the way an edit runs on it. TMainForm is the one implementation; tests
// give a window a small host of their own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/number_text.h"
#include "core/base/progress.h"
#include "platform/tool_window.h"

namespace zenk {

class CEditContext;
class ILayerAreaDialogs;
class CFormRegistry;
class CMangaAlign;
class CMangaControl;
class CMangaEngine;
class CMangaEvent;
class CMangaSystem;
class CMangaUndo;
class CMangaView;
class CToolWindows;
class IViewWindow;
struct TMangaToolState;

class IPanelHost : public IToolWindowHost {
 public:
  // What all documents share.
  virtual CMangaSystem& System() = 0;
  virtual TMangaToolState& ToolState() = 0;
  virtual CMangaControl& GetControl() = 0;
  virtual CMangaAlign& Align() = 0;
  virtual CFormRegistry& Forms() = 0;
  virtual CToolWindows& ToolWindows() = 0;
  /// A file of the settings folder ("palette/", "brush/" ...).
  virtual std::u16string SettingsPath(std::u16string_view name) const = 0;

  // The active document: each is null while no document is open.
  virtual CMangaEngine* ActiveEngine() = 0;
  virtual CMangaUndo* ActiveUndo() = 0;
  virtual CMangaView* ActiveView() = 0;
  /// The document's input dispatcher; it is also its edit context with the held keys.
  virtual CMangaEvent* ActiveInput() = 0;
  /// The canvas window the active view presents to (the layer panel's hover preview draws there).
  virtual IViewWindow* ActiveViewWindow() = 0;
  /// Adds the picture at `path` to the active document as a new layer above the active one, as one
  /// undo step; says why when the file cannot be read. False when nothing was added.
  virtual bool AddImageLayer(const std::u16string& path) = 0;

  /// Runs `edit` on the active document with the progress window, marks the document modified when
  /// its history moved, and redraws what the returned mask names. Nothing without a document.
  virtual void RunEdit(const std::function<std::uint32_t(CEditContext&)>& edit) = 0;
  /// Runs `work` under the progress window without Cancel, handing it the window's callback; the
  /// documents wait meanwhile.
  virtual void RunWithProgress(const std::function<void(const TProgressCallback&)>& work) = 0;
  /// A change that went past the edit operations (a property set directly): the modified mark.
  virtual void MarkActiveModified() = 0;
  /// Redraws the windows the mask names.
  virtual void UpdateWindows(std::uint32_t mask) = 0;
  /// Runs the main window's command of `action` as its menu item would.
  virtual void RunCommand(std::string_view action) = 0;
  /// Refreshes the enabled and checked states of the commands.
  virtual void UpdateCommandStates() = 0;
  /// Settles a pending free or mesh transform of the active document (applied or discarded as the
  /// user answers); false when the user cancels, and whatever asked should stop.
  virtual bool ConfirmEndTransform() { return true; }
  /// Preset layer name `number` (1 to 14) of the main settings, which the layer property dialog
  /// offers; "Undefined " and the number where none is set.
  virtual std::u16string PresetLayerName(int number) { return u"Undefined " + IntToWide(number); }
  /// The shell's size dialogs for the layer panel's Stretch, Expand, Contract and Homogenization;
  /// null where there are none.
  virtual ILayerAreaDialogs* LayerAreaDialogs() { return nullptr; }
  /// A notice in the main window's status line.
  virtual void ShowStatusNotice(std::u16string_view /*text*/) {}
  /// A timing line for the developer log window, while it exists.
  virtual void AddDebugLine(std::u16string_view /*line*/) {}
};

}  // namespace zenk
