#pragma once
// The document window: it owns one document, its undo history, its view and input dispatcher and its
// autosave state. It shows the view in device pixels with two scroll bars and a status bar, hands
// pointer, pen and key input to the dispatcher, and saves the document (document_save.cpp).
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/folder_lock.h"
#include "core/edit/input/text_tool_dialogs.h"
#include "core/engine/layer_kind.h"
#include "core/engine/undo/manga_undo.h"
#include "core/engine/undo/undo_view.h"
#include "core/host/key_codes.h"
#include "platform/key_route.h"

class QMdiSubWindow;
class QScrollBar;
class QStatusBar;
class QLabel;
class QTabletEvent;

namespace zenk {

class CCanvasWidget;
class CMangaAutoSave;
class CMangaEvent;
class CMangaEngine;
class CMangaViewVcl;
class CTransformPanels;
class IEditProgress;
class TMainForm;

/// What a save writes: the native pair, the packed file, or a flat picture.
enum class SaveFormat : std::int32_t { None = 0, Frl, Frp, Png, Jpeg, Bmp, Tiff, Psd };

/// The format that a path's extension (any case) names; None for one the program cannot write.
SaveFormat SaveFormatOf(const std::u16string& path);

class TMDIChild final : public QWidget, public IUndoView {
 public:
  TMDIChild(TMainForm& main, std::unique_ptr<CMangaEngine> engine);
  ~TMDIChild() override;

  CMangaEngine& GetEngine() { return *engine_; }
  CMangaUndo& GetUndo() { return undo_; }
  CMangaViewVcl& GetView() { return *view_; }
  CMangaEvent& GetEvent() { return *event_; }
  CCanvasWidget& GetCanvas() { return *canvas_; }
  /// The bars of the floating content's transform and mesh (transform_panels.h).
  CTransformPanels& TransformPanels() { return *transformPanels_; }
  /// The floating content is being transformed (a panel shows).
  bool HasPendingTransform();
  /// A pending transform is settled before anything reads the layer: a changed one is applied (Yes)
  /// or dropped (No) as the user answers, an unchanged one is dropped. False when the user cancels.
  bool ConfirmEndTransform();
  CMangaAutoSave& GetAutoSave() { return *autoSave_; }
  QMdiSubWindow* SubWindow() const;

  /// The document's file; empty while it is untitled.
  const std::u16string& GetPath() const { return path_; }
  void SetPath(std::u16string path);
  /// A recovered or template document: it has no file of its own, and Save asks where to write.
  bool IsUntitled() const { return path_.empty(); }
  bool IsModified() const;
  void SetModified();
  /// The document now matches its file: unmodified, with the history's change count at 0.
  void MarkSaved();

  /// The autosave folder this document was recovered from; removed once the document is saved or
  /// closed on purpose.
  /// The autosave folder this document was recovered from, held while the document is open.
  void SetRecoveredFrom(std::u16string folder, std::unique_ptr<CFolderLock> hold) {
    recoveredFrom_ = std::move(folder);
    recoveredHold_ = std::move(hold);
  }
  /// The file the recovered work was autosaved from: the caption names it until the work is saved.
  void SetRecoveredSource(std::u16string path) {
    recoveredSource_ = std::move(path);
    UpdateCaption();
  }
  const std::u16string& RecoveredFrom() const { return recoveredFrom_; }
  /// Another window of this program shows the file `path`.
  bool IsOpenInAnotherWindow(const std::u16string& path) const;
  /// Drops this document's autosaves and the one it was recovered from.
  void RemoveAutoSaves();

  /// Autosave's view of the document: since when it has unsaved changes (0 for none) and when the
  /// pointer was last released, on the autosave clock.
  std::uint32_t DirtySince() const { return dirtySince_; }
  void SetDirtySince(std::uint32_t ms) { dirtySince_ = ms; }
  /// Failed autosaves in a row, and the time before which no new pass begins after one.
  int AutoSaveFailures() const { return autoSaveFailures_; }
  void SetAutoSaveFailures(int count) { autoSaveFailures_ = count; }
  std::uint32_t AutoSaveRetryAt() const { return autoSaveRetryAt_; }
  void SetAutoSaveRetryAt(std::uint32_t ms) { autoSaveRetryAt_ = ms; }
  std::uint32_t LastRelease() const { return lastRelease_; }
  /// A press on the canvas is held: its release has not come, and no dialog has opened since.
  bool IsPointerDown() const;

  // View.
  void UpdateCaption();
  void UpdateStatus();
  /// Lays the view out for the window's size and repaints.
  void LayoutView();
  /// Drops the view's caches and repaints (skipped while the document is busy).
  void RefreshView();
  void RepaintView();
  /// A key typed in a tool window, as if typed in this window.
  void ForwardKey(VirtualKey key, bool down);
  void ZoomInStep();
  void ZoomOutStep();
  void SetZoomTo(double zoom);
  /// Zooms so that the whole canvas fits the window, centred; with shrinkOnly only a canvas larger than
  /// the window is zoomed, and out.
  void ZoomToFit(bool shrinkOnly = false);
  /// 0 flip, 2 reset rotation and flip, 3 rotate left, 4 rotate right.
  void ViewCommand(std::int32_t command);

  // Input.
  /// Clears the dispatcher's key sequence (after every command).
  void ResetKeys();
  /// Ends what the dispatcher was doing (another document became active).
  void ResetInput();
  /// Scrolls while a shape or selection drag is held at the window's edge (the tablet timer).
  void AutoScrollDrag();
  /// The pen left while its tip was down: the stroke ends where it was.
  void EndPenStroke();
  /// The marching ants' next phase (the ant timer). While the layer panel's preview stands on the
  /// canvas, a large outline goes over a copy of it so that the preview stays.
  void DrawAnts(bool overLayerPreview = false);
  /// The closing question was asked and answered already.
  void MarkCloseConfirmed() { closing_ = true; }

  // Undo.
  bool CanUndo() const { return undo_.CanUndo() && IsHistoryFree(); }
  bool CanRedo() const { return undo_.CanRedo() && IsHistoryFree(); }
  /// Nothing holds the history: no work under way, no drag on the canvas and no shape half entered.
  bool IsHistoryFree() const;
  /// Undoes (0) or redoes (1) one step; returns the refresh mask.
  std::uint32_t ApplyUndo(int which);
  bool IsBusy() const;

  // Saving (document_save.cpp). Each reports its own failure to the user.
  /// Save: an untitled document, or one whose format cannot be written, goes to Save As.
  bool Save();
  bool SaveAs();
  /// Save As, with the dialog opened in `folder`.
  bool SaveAsIn(const std::u16string& folder);
  /// Writes the document to `path` by its extension and makes it the document's file.
  bool SaveToFile(const std::u16string& path);
  /// "Save before closing?" for a modified document: true when the window may close.
  bool ConfirmClose();

  // IUndoView.
  void InvalidateAll() override;
  void InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
  void Paint() override { RepaintView(); }
  void Render(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
  void CenterCanvas() override;
  TProgressCallback BeginProgress() override;
  void EndProgress() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConnectInput();
  void HandleMouse(QMouseEvent& event);
  void HandleTablet(QTabletEvent& event);
  void HandleWheel(QWheelEvent& event);
  void HandleKey(QKeyEvent& event);
  /// The context menu of the tool at view point `at`, opened at screen point `global`.
  /// A double click of the object tool over an object opens its properties.
  void EditObjectAt(QPointF at);
  /// The press began a gesture of the canvas's own; false for a button the dispatcher has no use for.
  bool BeginPress(std::int32_t button);
  /// The press's part of a click or double-click: the dispatcher's press, and the pen's press sample.
  std::uint32_t PressOnCanvas(const QMouseEvent& event, QPointF at);
  /// A dialog opened since the press took the rest of its gesture: nothing of it acts any more.
  std::uint32_t EndPressInDialog();
  void ShowCanvasMenu(QPointF at, QPoint global);
  /// Passes on what the dispatcher answered: the refresh mask, the status texts and the cursor.
  void Answer(std::uint32_t mask);
  bool WriteDocument(const std::u16string& path, SaveFormat format);
  bool AskFlatten(SaveFormat format);
  /// Save As asks how a picture is written: the export settings for PNG and JPEG, the PSD options.
  bool AskSaveOptions(SaveFormat format);

  TMainForm& main_;
  std::unique_ptr<CMangaEngine> engine_;
  CMangaUndo undo_;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  CCanvasWidget* canvas_ = nullptr;
  CTransformPanels* transformPanels_ = nullptr;
  std::unique_ptr<CMangaViewVcl> view_;
  // Long edits from the canvas (a bucket fill, a grow) report to the progress window through it; it
  // outlives the dispatcher that points to it.
  std::unique_ptr<IEditProgress> editProgress_;
  std::unique_ptr<CMangaEvent> event_;
  std::unique_ptr<ITextToolDialogs> textDialogs_;
  std::unique_ptr<CMangaAutoSave> autoSave_;
  std::u16string path_;
  std::u16string recoveredFrom_;
  bool closed_ = false;  // closed, though its window may not be gone yet
  int autoSaveFailures_ = 0;
  std::uint32_t autoSaveRetryAt_ = 0;
  std::unique_ptr<CFolderLock> recoveredHold_;
  std::u16string recoveredSource_;
  // The button of the press that began the gesture in hand (0 none), and the canvas's count of modal
  // windows at that press. A double-click is one only when the canvas saw its first click, and saw no
  // modal window since its press.
  std::int32_t pressedButton_ = 0;
  std::uint32_t pressModals_ = 0;
  bool firstClickOnCanvas_ = false;
  // Which key each held key's press was given, so that its release names it and repeats go nowhere.
  CKeyRoute keyRoute_;
  // The history's edit serial at the last answer to the pointer, pen or keys.
  std::uint64_t answeredSerial_ = 0;
  QPointF pressAt_;
  bool menuAllowed_ = false;
  bool closing_ = false;
  // Whether the document differs from its file in a way the history cannot take back (a change that
  // left no undo step, a recovered or pasted picture): undoing back to the saved state then leaves it
  // changed. The serial is the history's at the last change seen.
  bool changedOutsideHistory_ = false;
  std::uint64_t serialAtLastChange_ = 0;
  std::int32_t antPhase_ = 0;
  std::uint32_t dirtySince_ = 0;
  std::uint32_t lastRelease_ = 0;
};

}  // namespace zenk
