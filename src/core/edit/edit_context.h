#pragma once
// What an editing operation reaches through the document's input dispatcher: the view with its
// document, the undo history, the tool state shared by all documents, the held keys and the progress
// window. The dispatcher derives from it; tests and commands without a dispatcher build one directly.
// Every edit takes it first and refuses quietly when a piece it needs is missing.
#include <cstdint>
#include <memory>

#include "core/base/progress.h"

namespace zenk {

class CBrushInfo;
class CHostKeys;
class CMangaBrush;
class CMangaControl;
class CMangaEngine;
class CMangaUndo;
class CMangaView;

/// The progress window as long edits drive it. While it shows, input reaches only the window, and its
/// callback pumps events and answers 0 once Cancel was pressed.
class IEditProgress {
 public:
  virtual ~IEditProgress() = default;
  virtual void ShowProgress(bool cancellable) = 0;
  virtual void DisableProgressCancel() = 0;
  virtual void HideProgress() = 0;
  virtual TProgressCallback GetProgressCallback() = 0;
};

class CEditContext {
 public:
  CEditContext(CMangaView* view, CMangaUndo* undo, CMangaControl* control);
  virtual ~CEditContext();
  CEditContext(const CEditContext&) = delete;
  CEditContext& operator=(const CEditContext&) = delete;

  CMangaView* GetView() const { return view_; }
  /// The view's document; null without a view.
  CMangaEngine* GetEngine() const;
  CMangaUndo* GetUndo() const { return undo_; }
  CMangaControl* GetControl() const { return control_; }
  void SetView(CMangaView* view) { view_ = view; }
  void SetUndo(CMangaUndo* undo) { undo_ = undo; }
  void SetControl(CMangaControl* control) { control_ = control; }

  /// Held keys come from the host's key table unless a table is set here (tests inject one).
  void SetKeys(const CHostKeys* keys) { keys_ = keys; }
  bool IsCtrlDown() const;

  /// The progress window; without one, edits run to their end unreported.
  void SetProgress(IEditProgress* progress) { progress_ = progress; }
  IEditProgress* GetProgress() const { return progress_; }
  TProgressCallback GetProgressCallback() const;

  /// True while the mouse tool drags; the selected-area edits refuse then.
  virtual bool IsDragging() const { return false; }

  /// The brush engine that strokes along shapes, set up for the current tool with the definition's
  /// type; null when the tool does not paint. Without a dispatcher the context keeps its own engine.
  virtual CMangaBrush* SetupShapeBrush(const CBrushInfo& info);
  /// Whether strokes along shapes dither: the brush's option, the eraser's for the eraser tool and a
  /// stamp of type 2 for the stamp tool; the dispatcher knows the tool, the plain context only the brush.
  virtual bool UsesShapeDither() const;
  /// The work planes at the start and the end of a stroke. The dispatcher keeps an opaque edge brush's
  /// two 8-bit planes from one stroke to the next while Ctrl is held, so the strokes join into one edged
  /// shape; the plain context starts every stroke afresh.
  virtual void BeginEdgeStroke(CMangaEngine& engine, const CBrushInfo& brush);
  virtual void ReleaseWorkPlanes(CMangaEngine& engine);

 private:
  CMangaView* view_;
  CMangaUndo* undo_;
  CMangaControl* control_;
  const CHostKeys* keys_ = nullptr;
  IEditProgress* progress_ = nullptr;
  std::unique_ptr<CMangaBrush> shapeBrush_;
};

/// Shows the progress window for the life of the guard (nothing without one).
class CEditProgressScope {
 public:
  CEditProgressScope(const CEditContext& context, bool cancellable);
  ~CEditProgressScope();
  CEditProgressScope(const CEditProgressScope&) = delete;
  CEditProgressScope& operator=(const CEditProgressScope&) = delete;

  TProgressCallback Callback() const;
  void DisableProgressCancel();

 private:
  IEditProgress* progress_;
};

}  // namespace zenk
