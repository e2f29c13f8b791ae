/*
 * Builds a document window around its engine and keeps view, history, caption and autosave in step
 * with it. Scroll bar moves and resizes go to the view, which then repaints onto the canvas; zoom
 * steps go through the input dispatcher and refresh the scroll ranges afterwards. SetModified,
 * MarkSaved and ApplyUndo share the history's edit serial and a flag, which together decide
 * whether undoing can bring the document back to its saved state. The constructor's order matters:
 * the view needs the scroll bars and the engine, and the dispatcher needs the view. Closing asks
 * first, then releases the file's lock and deletes the autosaves.
 */
#include "ui/app/mdi_child.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/edit/edit_context.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/fileio/native/manga_auto_save.h"
#include "core/lang/text_catalogue.h"
#include "core/view/view_event.h"
#include "core/view/view_floating.h"
#include "core/view/view_info.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/transform_panels.h"
#include "ui/app/view_bars.h"
#include "ui/app/view_icons.h"

namespace zenk {
namespace {

// Each document autosaves into a folder of its own, named after the moment it was opened.
std::u16string NewAutoSaveFolder(CMainConfig& config) {
  // The process id keeps two running programs apart, and the counter separates documents opened
  // within the same millisecond.
  static int serial = 0;
  const QString name = QStringLiteral("doc_%1_%2_%3")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QDateTime::currentMSecsSinceEpoch())
                           .arg(++serial);
  return config.PathOf(u"autosave/") + ToU16(name) + u"/";
}

}  // namespace

TMDIChild::TMDIChild(TMainForm& main, std::unique_ptr<CMangaEngine> engine)
    : QWidget(nullptr), main_(main), engine_(std::move(engine)) {
  setObjectName(QStringLiteral("TMDIChild"));
  // Qt deletes the window after an accepted close, not during it, so for a while a closed window
  // can still be found; closed_ marks it for that time.
  setAttribute(Qt::WA_DeleteOnClose);
  canvas_ = new CCanvasWidget(this);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  horizontal_->setObjectName(QStringLiteral("ScrollBarX"));
  vertical_ = new QScrollBar(Qt::Vertical, this);
  vertical_->setObjectName(QStringLiteral("ScrollBarY"));
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  statusBar_->setSizeGripEnabled(false);
  statusLabel_ = new QLabel(statusBar_);
  statusBar_->addWidget(statusLabel_, 1);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // Row 0 stays free for the transform panels, which are added at the end of the constructor; the
  // canvas in row 1 takes the spare height.
  grid->addWidget(canvas_, 1, 0);
  grid->addWidget(vertical_, 1, 1);
  grid->addWidget(horizontal_, 2, 0);
  grid->addWidget(statusBar_, 3, 0, 1, 2);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(0, 1);
  statusBar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  view_ = std::make_unique<CMangaViewVcl>(horizontal_, vertical_);
  view_->SetEngine(engine_.get());
  SetViewIcons(*view_);
  autoSave_ = std::make_unique<CMangaAutoSave>(NewAutoSaveFolder(main_.Config()),
                                               [&main] { return main.AutoSaveTime(); });

  const auto scrolled = [this] {
    view_->ScrollFromBars();
    RepaintView();
  };
  connect(horizontal_, &QScrollBar::valueChanged, this, scrolled);
  connect(vertical_, &QScrollBar::valueChanged, this, scrolled);
  canvas_->onResize = [this] { LayoutView(); };
  canvas_->onEnterLeave = [this](bool inside) { view_->SetPointerInside(inside); };
  // Creates event_, which the zoom steps, ViewCommand and IsHistoryFree use without a null check,
  // so none of them may run before this.
  ConnectInput();
  transformPanels_ = new CTransformPanels(main_, *this);
  grid->addWidget(transformPanels_, 0, 0, 1, 2);
  MarkSaved();
}

// Defined here because the header only forward-declares types that its unique_ptr members delete.
// Members go in reverse order of declaration: the dispatcher before the view, the view before the
// engine. The scroll bars the view was given are Qt children, deleted by the base class after
// that.
TMDIChild::~TMDIChild() = default;

// Null while the window has no parent or its parent is not an MDI subwindow; the constructor
// starts it without one.
QMdiSubWindow* TMDIChild::SubWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TMDIChild::SetPath(std::u16string path) {
  path_ = std::move(path);
  if (!path_.empty()) recoveredSource_.clear();
  autoSave_->SetSource(path_.empty() ? recoveredSource_ : path_);
  engine_->SetName(path_.empty() ? u"Untitled" : path_);
  UpdateCaption();
}

bool TMDIChild::IsModified() const {
  return engine_->IsModified();
}

void TMDIChild::SetModified() {
  // An unmoved serial means that the change left no undo step, so undoing cannot take it back.
  // With 7 recorded, a change that pushes a step arrives with 8 and leaves the flag alone; a
  // second call still at 8 sets it. Call this once per change, after its step is pushed.
  if (undo_.GetEditSerial() == serialAtLastChange_) changedOutsideHistory_ = true;
  serialAtLastChange_ = undo_.GetEditSerial();
  engine_->SetModified();
  UpdateCaption();
}

void TMDIChild::MarkSaved() {
  engine_->ClearModified();
  // Makes the present point of the history the one that ApplyUndo recognises as saved, by its
  // change count of 0.
  undo_.ClearChangeCount();
  changedOutsideHistory_ = false;
  serialAtLastChange_ = undo_.GetEditSerial();
  UpdateCaption();
}

bool TMDIChild::HasPendingTransform() {
  return view_->GetFloating()->IsActive();
}

bool TMDIChild::ConfirmEndTransform() {
  if (!HasPendingTransform()) return true;
  if (!view_->GetFloating()->IsTransformed()) {
    transformPanels_->Cancel();
    return true;
  }
  switch (MsgBox(this, UiTextMain(28), MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
      transformPanels_->Apply();
      // A layer locked or hidden meanwhile cannot take the transform; it gets its pixels back.
      if (HasPendingTransform()) transformPanels_->Cancel();
      return true;
    case MsgResult::No:
      transformPanels_->Cancel();
      return true;
    // Cancel, or any answer but Yes and No, leaves the transform pending, and the caller must stop
    // what it was about to do.
    default:
      return false;
  }
}

bool TMDIChild::IsBusy() const {
  return engine_->IsBusy() || main_.IsBusy();
}

void TMDIChild::UpdateCaption() {
  QString name;
  if (path_.empty() && !recoveredSource_.empty()) {
    // Recovered work: it has no file yet, so Save asks for one, but the caption says where it came from.
    name = QStringLiteral("Untitled - %1 (%2)")
               .arg(QFileInfo(ToQString(recoveredSource_)).fileName(), ToQString(UiTextMain(63)));
  } else if (path_.empty()) {
    name = QStringLiteral("Untitled");
  } else {
    name = main_.Config().fullPath ? ToQString(path_) : QFileInfo(ToQString(path_)).fileName();
  }
  const double zoom = view_ ? view_->GetInfo()->GetZoom() : 1.0;
  // Four significant digits: a zoom of 1.0 gives 100, and 0.33333 gives 33.33.
  QString title = QStringLiteral("%1 (%2%)").arg(name).arg(QString::number(zoom * 100.0, 'g', 4));
  if (view_ && view_->GetInfo()->IsMirroredX()) title += ToQString(UiTextCanvas(6));
  if (IsModified()) title += QStringLiteral(" *");
  title += QStringLiteral("  [%1 x %2]").arg(engine_->GetWidth()).arg(engine_->GetHeight());
  setWindowTitle(title);
}

void TMDIChild::UpdateStatus() {
  // The dispatcher's status text goes to this same label, so the page size shows only until the
  // next answer to input.
  statusLabel_->setText(QStringLiteral("%1 x %2 pixel, %3 dpi")
                            .arg(engine_->GetWidth())
                            .arg(engine_->GetHeight())
                            .arg(engine_->GetDpi()));
}

void TMDIChild::LayoutView() {
  const QSize size = canvas_->DeviceSize();
  // Device pixels, not Qt's logical ones. The view gets its new size before the scroll ranges are
  // worked out.
  view_->GetViewEvent()->Resize(size.width(), size.height());
  view_->UpdateScrollRanges();
  RepaintView();
}

void TMDIChild::RefreshView() {
  if (engine_->IsBusy()) return;
  view_->InvalidateAll();
  RepaintView();
}

void TMDIChild::RepaintView() {
  // While the engine works its pixels are not painted, but the caption and status still update.
  if (!engine_->IsBusy()) {
    view_->Paint(canvas_);
    main_.AddDebugLine(view_->GetScrollCache()->GetUsageLine());
  }
  UpdateCaption();
  UpdateStatus();
}

void TMDIChild::ZoomInStep() {
  event_->ZoomIn(canvas_);
  view_->UpdateScrollRanges();
  UpdateCaption();
}

void TMDIChild::ZoomOutStep() {
  event_->ZoomOut(canvas_);
  view_->UpdateScrollRanges();
  UpdateCaption();
}

void TMDIChild::SetZoomTo(double zoom) {
  event_->SetZoom(canvas_, zoom);
  view_->UpdateScrollRanges();
  UpdateCaption();
}

void TMDIChild::ZoomToFit(bool shrinkOnly) {
  const QSize size = canvas_->DeviceSize();
  // The smaller ratio makes both sides fit: a 2000 x 1000 page in a 1000 x 800 window gives 0.5
  // and 0.8, so the zoom is 0.5. The lower bound of 1 keeps an empty page from dividing by zero.
  const double zx = static_cast<double>(size.width()) / std::max(1, engine_->GetWidth());
  const double zy = static_cast<double>(size.height()) / std::max(1, engine_->GetHeight());
  // A page that fits the window as it is keeps its zoom.
  if (shrinkOnly && std::min(zx, zy) >= 1.0) return;
  view_->GetInfo()->SetScroll(0, 0);
  SetZoomTo(std::min(zx, zy));
}

void TMDIChild::ViewCommand(std::int32_t command) {
  CMangaViewEvent& event = *view_->GetViewEvent();
  // Left and Right turn to the next multiple of the rotation step, the other way in a mirrored view.
  const std::int32_t step = main_.System().GetViewRotDeg();
  switch (command) {
    case 0:
      event.FlipHorizontal(canvas_);
      break;
    case 2:
      // The flip is a toggle, so it runs only on a mirrored view; otherwise a reset would mirror a
      // plain one.
      if (view_->GetInfo()->IsMirroredX()) event.FlipHorizontal(canvas_);
      event.ResetRotation(canvas_);
      break;
    case 3:
      event_->RotateViewStep(canvas_, true, step);
      break;
    case 4:
      event_->RotateViewStep(canvas_, false, step);
      break;
    default:
      return;
  }
  UpdateCaption();
}

bool TMDIChild::IsHistoryFree() const {
  return !IsBusy() && !event_->IsDragging() && event_->GetPendingPoints().empty();
}

std::uint32_t TMDIChild::ApplyUndo(int which) {
  if (which == 0 ? !CanUndo() : !CanRedo()) return 0;
  // The window passes itself as the undo view, so the step can invalidate, repaint and show
  // progress through the IUndoView methods below.
  const std::uint32_t mask = undo_.ApplyEntry(which, *engine_, this, nullptr);
  // Back at the saved state the document is its file again.
  if (undo_.GetChangeCount() == 0 && !changedOutsideHistory_) {
    engine_->ClearModified();
  } else {
    engine_->SetModified();
  }
  // Read after the step is applied, so that the next SetModified compares with the history as it
  // stands now and not as it was before the undo.
  serialAtLastChange_ = undo_.GetEditSerial();
  UpdateCaption();
  return mask | Refresh::DocumentRepaint;
}

TProgressCallback TMDIChild::BeginProgress() {
  // Without a progress window the callback returned is empty, and EndProgress does nothing.
  if (!editProgress_) return {};
  editProgress_->ShowProgress(false);
  return editProgress_->GetProgressCallback();
}

void TMDIChild::EndProgress() {
  if (editProgress_) editProgress_->HideProgress();
}

void TMDIChild::InvalidateAll() {
  view_->InvalidateAll();
}

void TMDIChild::InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  view_->InvalidateRect(x, y, w, h);
}

void TMDIChild::Render(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  TViewPaintOptions options;
  view_->Render(canvas_, x, y, w, h, options);
}

void TMDIChild::CenterCanvas() {
  view_->CenterCanvas();
}

bool TMDIChild::IsOpenInAnotherWindow(const std::u16string& path) const {
  for (const TMDIChild* child : main_.Children()) {
    // Paths are compared as exact strings. A window already closed but not yet deleted does not
    // count; otherwise, when two windows of one file close in turn, the second could still find
    // the first and leave the file locked.
    if (child != this && !child->closed_ && child->GetPath() == path) return true;
  }
  return false;
}

void TMDIChild::RemoveAutoSaves() {
  autoSave_->Cancel();
  // absolutePath cuts at the last slash, so the autosave path has to end in a slash or a file
  // name; without either, the parent folder would be deleted.
  QDir(QFileInfo(ToQString(autoSave_->GetPath())).absolutePath()).removeRecursively();
  // QDir takes an empty string as the current directory, so the check keeps the recursive delete
  // away from it. The hold on the folder is dropped only after the folder has been removed.
  if (!recoveredFrom_.empty()) QDir(ToQString(recoveredFrom_)).removeRecursively();
  recoveredFrom_.clear();
  recoveredHold_.reset();
}

void TMDIChild::closeEvent(QCloseEvent* event) {
  // closing_ is already set when the question was answered elsewhere, through MarkCloseConfirmed,
  // and it is not asked again. A refusal leaves lock, autosaves and window as they were.
  if (!closing_ && !ConfirmClose()) {
    event->ignore();
    return;
  }
  closing_ = true;
  closed_ = true;
  // The lock belongs to the file, not to the window: it stays while another open window shows the
  // same path.
  if (!path_.empty() && !IsOpenInAnotherWindow(path_)) main_.Locks().Unlock(path_);
  // A document closed on purpose leaves nothing to recover.
  autoSave_->Cancel();
  RemoveAutoSaves();
  event->accept();
}

}  // namespace zenk
