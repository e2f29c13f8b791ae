// The File menu.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>

#include "core/engine/manga_engine.h"
#include "core/fileio/pictures/image_import.h"
#include "core/lang/shortcut_table.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "platform/clipboard_image.h"
#include "platform/file_dialogs.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "platform/shortcut_actions.h"
#include "platform/tablet.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/new_canvas_win.h"
#include "ui/app/onion_export.h"
#include "ui/app/open_preview.h"
#include "ui/lang/shortcut_win.h"
#include "ui/project/project_win.h"

namespace zenk {
namespace {

TFormNew& NewCanvasForm(TMainForm& main) {
  return main.Forms().Get<TFormNew>(main.Config().Config(), main.Config().Folder());
}

// Leaves by one of two ways: the template page opens a file and detaches it from its path, while
// the size page reads the canvas settings and makes an empty document. Cancelling the form does
// neither.
void FileNew(TMainForm& main) {
  TFormNew& form = NewCanvasForm(main);
  form.Prepare();
  if (form.ShowModal() != ModalResult::Ok) return;
  if (!form.IsSizePage()) {
    const std::u16string path = form.GetTemplatePath();
    if (path.empty() || !main.OpenFile(path, false)) return;
    // A template opens untitled, so that Save never writes over it.
    if (TMDIChild* child = main.GetActiveChild()) {
      // The lock is released first because it is looked up by the path that the next call empties.
      main.Locks().Unlock(child->GetPath());
      child->SetPath({});
    }
    return;
  }
  const std::optional<TNewCanvas> canvas = form.ReadCanvas();
  // Settings that cannot be read end the command before the size is remembered, so only values
  // that led to a new document are kept for next time.
  if (!canvas) return;
  form.RememberSize();
  main.NewDocument(canvas->width, canvas->height, canvas->dpi, canvas->kind, canvas->background,
                   canvas->color, canvas->paper);
}

// The picture's depth picks the constructor call: 1 and 8 bits have their own, and anything else
// goes through the 32-bit one. The engine belongs to this function until AddDocument takes it
// over, so the early return on failure also frees it.
void FileNewClip(TMainForm& main) {
  TClipboardImage picture;
  if (!ReadClipboardImage(picture)) return;
  auto engine = std::make_unique<CMangaEngine>(&main.Align(), &main.System());
  bool made = false;
  if (picture.bits == 1) {
    made = engine->NewFromImage1(picture.image1);
  } else if (picture.bits == 8) {
    made = engine->NewFromImage8(picture.image8);
  } else {
    made = engine->NewFromImage32(picture.image32);
  }
  if (!made) {
    MsgBox(&main, UiTextCanvas(0), MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  engine->GetActiveLayer()->SetName(UiTextMain(18));
  engine->SetName(u"Untitled");
  TMDIChild* child = main.AddDocument(std::move(engine));
  // The picture has not been saved as a document yet, so it starts out marked as modified.
  child->SetModified();
}

// Only asks whether an image is offered, without decoding it. FileNewClip still checks its own
// read, as the clipboard can change between the two.
bool HasClipboardImage(TMainForm&) {
  const QClipboard* clipboard = QApplication::clipboard();
  return clipboard && clipboard->mimeData() && clipboard->mimeData()->hasImage();
}

void FileOpen(TMainForm& main) {
  main.ShowOpenDialog();
}

void FileClose(TMainForm& main) {
  // Closing the sub-window sends it a close event, which may be refused, so the document can still
  // be open afterwards.
  if (TMDIChild* child = main.GetActiveChild()) child->SubWindow()->close();
}

// Save and Save As use the active child without a null test and depend on HasIdleDocument in the
// command table.
void FileSave(TMainForm& main) {
  main.GetActiveChild()->Save();
}
void FileSaveAs(TMainForm& main) {
  main.GetActiveChild()->SaveAs();
}
void FileQuit(TMainForm& main) {
  main.close();
}

void FileShortcut(TMainForm& main) {
  CFrelinShortcut& table = main.Shortcuts();
  // The actions are updated only when the editor reports true; otherwise the menu keeps its
  // present shortcuts.
  if (EditShortcuts(main.Forms().Get<TFormShortcut>(table), table)) {
    ApplyShortcutsToActions(table, main, main.Dispatcher());
  }
}

// The pen is read again with the mapping and precision the menu now says.
void ReopenTablet(TMainForm& main) {
  main.Tablet().Reopen(main.Config().tabletMode, main.Config().tabletHQ);
}

void TabletMode(TMainForm& main, std::int32_t mode) {
  // The setting is stored before the reopen because ReopenTablet takes both mode and precision
  // from the configuration.
  main.Config().tabletMode = mode;
  ReopenTablet(main);
}

void TabletHighQuality(TMainForm& main) {
  main.Config().tabletHQ = !main.Config().tabletHQ;
  ReopenTablet(main);
}

// Stroke points come from the pointer's messages instead of the pen's samples while this is on.
void TabletMouseCoordinates(TMainForm& main) {
  main.Config().mouseCoordinates = !main.Config().mouseCoordinates;
  // The control holds its own copy of the flag, so both are set together. Unlike the mode and
  // precision, this does not reopen the tablet.
  main.GetControl().mouseCoordinates = main.Config().mouseCoordinates;
}

// Export Layers: the file chosen names the pictures, which get the frame numbers after its name.
void ExportLayers(TMainForm& main) {
  TMDIChild& child = *main.GetActiveChild();
  TFileDialogSetup setup;
  setup.filter = u"PNG (*.png)|*.png";
  // The dialog title reuses the menu entry's text, with the ampersands that mark its access key
  // removed.
  setup.title = FindMenuAction(main, "FileSerialItem")->text().remove(QLatin1Char('&'));
  const QFileInfo document(ToQString(child.GetPath()));
  if (!child.IsUntitled()) setup.folder = document.absolutePath();
  setup.fileName = child.IsUntitled() ? QStringLiteral("Untitled") : document.completeBaseName();
  setup.defaultExtension = QStringLiteral("png");
  // The numbered files are checked below; the chosen name itself is never written.
  setup.overwritePrompt = false;
  const QString chosen = SaveFileDialog(&main, setup);
  if (chosen.isEmpty()) return;
  const QFileInfo picked(chosen);
  // Only a png ending is dropped, in either letter case. "shot.v1.PNG" gives the stem "shot.v1",
  // and a typed "shot.v1" keeps its whole name, because "v1" is not a picture suffix to remove.
  const std::u16string stem = ToU16(picked.absolutePath() + QLatin1Char('/') +
                                    (picked.suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0
                                         ? picked.completeBaseName()
                                         : picked.fileName()));
  CMangaEngine& engine = child.GetEngine();
  const auto frames = static_cast<std::int32_t>(engine.GetAnimation().GetFrameList().size());
  // The question is asked once, for the first numbered file found, and OK covers all the others.
  // If files 2 and 4 of 5 exist, only 2 is named; refusing leaves before anything is written.
  for (std::int32_t n = 1; n <= frames; ++n) {
    const std::u16string path = OnionFrameName(stem, n);
    if (!QFileInfo::exists(ToQString(path))) continue;
    if (MsgBox(&main, UiTextMain(45) + u"\n\n" + path, MsgIcon::Question, MsgButtons::OkCancel) !=
        MsgResult::Ok) {
      return;
    }
    break;
  }
  TMainForm::CBusyScope busy(main);
  CProgressRun run(main.Forms().Get<TFormProgress>(), true);
  const std::int32_t written = WriteOnionFrames(engine, stem, run.Callback());
  // Fewer pictures than frames means a failure only if the user did not cancel, so a cancelled run
  // ends without the warning.
  if (written < frames && !run.Cancelled()) MsgBox(&main, UiTextMain(46), MsgIcon::Warning, MsgButtons::Ok);
}

// New Project: the project window makes the project and shows it; the file joins the recent lists.
void FileNewProject(TMainForm& main) {
  TFormProject* project = main.ToolWindows().Find<TFormProject>();
  // Without a project window, or when no project was made, the recent lists stay as they are.
  if (project == nullptr || !project->CreateProject()) return;
  main.RememberPath(project->GetProject().GetProjectPath());
}

// The optional third entry enables the command and the fourth gives its check mark. Rows with a
// check mark but no condition pass nullptr to hold the third place. The lambdas capture nothing
// and read the configuration at each call, so the marks follow the current settings.
constexpr TCommand kCommands[] = {
    {"ActionFileNew", FileNew},
    {"ActionFileProject", FileNewProject},
    {"ActionFileClipboard", FileNewClip, HasClipboardImage},
    {"ActionFileOpen", FileOpen},
    {"ActionFileClose", FileClose, HasIdleDocument},
    {"ActionFileSave", FileSave, HasIdleDocument},
    {"ActionFileSaveAs", FileSaveAs, HasIdleDocument},
    {"ActionFileShortcut", FileShortcut},
    {"FileSerialItem", ExportLayers, HasSettledDocument},
    {"FileTabletMode0Item", [](TMainForm& main) { TabletMode(main, 0); }, nullptr,
     [](TMainForm& main) { return main.Config().tabletMode == 0; }},
    {"FileTabletMode1Item", [](TMainForm& main) { TabletMode(main, 1); }, nullptr,
     [](TMainForm& main) { return main.Config().tabletMode == 1; }},
    {"FileTabletInitItem", ReopenTablet},
    {"FileTabletHighItem", TabletHighQuality, nullptr,
     [](TMainForm& main) { return main.Config().tabletHQ; }},
    {"FileTabletMouseItem", TabletMouseCoordinates, nullptr,
     [](TMainForm& main) { return main.Config().mouseCoordinates; }},
    {"FileQuitItem", FileQuit},
};

}  // namespace

std::span<const TCommand> FileCommands() {
  return kCommands;
}

void TMainForm::ShowOpenDialog(const std::u16string& folder) {
  // The filter alternates a label and its patterns, separated by bars, so an added format needs
  // both halves. Patterns within one entry are separated by semicolons.
  const std::u16string filter = u"frelin (*.frp;*.frl;*.frps)|*.frp;*.frl;*.frps|" + UiTextMain(41) +
                                u" (*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff;*.psd)|"
                                u"*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff;*.psd|RVL (*.rvl)|*.rvl|* (*.*)|*.*";
  TFileDialogSetup setup;
  setup.title = ToQString(ShortcutCommandName(u"FileOpen", GetUiLanguage()));
  setup.filter = filter;
  setup.folder = ToQString(folder);
  setup.preview = OpenDialogPreview;
  const QString chosen = OpenFileDialog(this, setup);
  // A cancelled dialog gives an empty name, and nothing is opened.
  if (!chosen.isEmpty()) OpenFile(ToU16(chosen), true);
}

}  // namespace zenk
