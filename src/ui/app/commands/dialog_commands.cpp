// The commands that open the shell's dialogs: image and canvas size, background colour, grid and
// selection colours, rasterizing, the environment settings, printing, the version box and the debug
// log. Each reads its dialog, calls the core under the progress window where the work is long, and
// passes on the refresh mask.
#include <QPrinter>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "core/edit/canvas_edit.h"
#include "core/edit/edit_context.h"
#include "core/edit/select_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/merge_option.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/message_text.h"
#include "core/lang/text_catalogue.h"
#include "platform/clipboard_image.h"
#include "platform/msg_box.h"
#include "platform/print_document.h"
#include "platform/print_setup.h"
#include "platform/qt_text.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/dialogs/bg_color_win.h"
#include "ui/app/dialogs/canvas_reso_win.h"
#include "ui/app/dialogs/canvas_size_win.h"
#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/dialogs/env_win.h"
#include "ui/app/dialogs/grid_set_win.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/dialogs/rasterize_option_win.h"
#include "ui/app/dialogs/select_border_win.h"
#include "ui/app/dialogs/select_extend_win.h"
#include "ui/app/dialogs/select_mode_win.h"
#include "ui/app/dialogs/version_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/color/palette_win.h"
#include "ui/panels/navi/navi_win.h"
#include "ui/project/print_out_win.h"

namespace zenk {
namespace {

// The upper limit for both sides of a canvas, applied by ClampSide.
constexpr std::int32_t kMaxCanvasSide = 32760;
constexpr std::uint32_t kCanvasChanged = Refresh::LayerPanelLayout | Refresh::DocumentLayout |
                                         Refresh::ObjectPanelLayout | Refresh::NavigatorLayout;
constexpr std::uint32_t kBackgroundChanged = Refresh::DocumentLayout | Refresh::NavigatorLayout;
constexpr std::string_view kMainSection = "MainWindow";
constexpr std::string_view kPaletteSection = "Palette";
// Slot 0 is stored under "__" and slots 1 to 5 under A to E. ReadEnvSettings and WriteEnvSettings
// walk this array by index, so reordering it would attach stored labels to other slots.
constexpr std::array<std::string_view, TEnvSettings::kPaletteLabels> kPaletteKeys = {"__", "A", "B",
                                                                                     "C",  "D", "E"};

TMDIChild& Child(TMainForm& main) {
  // Dereferences without a test, so it needs an active document. The commands that come here are
  // listed in kCommands with HasIdleDocument, which checks for one first.
  return *main.GetActiveChild();
}

std::int32_t ClampSide(std::int32_t side) {
  // Brings 0 or -5 up to 1 and 40000 down to 32760.
  return std::clamp(side, 1, kMaxCanvasSide);
}

/// Asks before a document grows: engine message 37 with the new size.
bool ConfirmEnlarge(TMainForm& main, std::int32_t oldWidth, std::int32_t oldHeight, std::int32_t width,
                    std::int32_t height) {
  // Compares areas, not sides: going from 1000 x 2000 to 2000 x 1000 asks nothing, while 1000 x
  // 2001 does. The products are taken in 64 bits so that large sides cannot overflow.
  if (std::int64_t{width} * height <= std::int64_t{oldWidth} * oldHeight) return true;
  const QString text =
      ToQString(GetMessageText(37)) + QStringLiteral("\n\n%1 px * %2 px").arg(width).arg(height);
  return MsgBox(main.GetActiveChild(), text, MsgIcon::Information, MsgButtons::OkCancel) == MsgResult::Ok;
}

/// Runs `work` with the progress window's callback, the document marked busy meanwhile.
template <class Work>
bool UnderProgress(TMainForm& main, Work work, bool cancellable = false) {
  // Declared before the progress run and so destroyed after it: the document stays busy until the
  // run has ended. The value returned is the one `work` gives.
  TMainForm::CBusyScope busy(main);
  CProgressRun run(main.Forms().Get<TFormProgress>(), cancellable);
  return work(run.Callback());
}

/// The editing operations' view of the active document.
class CChildEdit : public CEditContext {
 public:
  // Takes the view and undo of the child that is active at this moment, so the commands construct
  // it after their dialog has closed and keep it as a local.
  explicit CChildEdit(TMainForm& main)
      : CEditContext(&main.GetActiveChild()->GetView(), &main.GetActiveChild()->GetUndo(),
                     &main.GetControl()) {}
};

// The common end of the two size commands, called once the engine has its new size or resolution,
// since the panels and the view are brought up to date from here.
void CanvasChanged(TMainForm& main) {
  Child(main).SetModified();
  main.UpdateWindows(kCanvasChanged);
  Child(main).RefreshView();
}

// Handles two cases after the dialog: a new resolution alone, which leaves the pixels as they are,
// and a new size, which resamples the document and may change the resolution too. Each records its
// undo step before it touches the engine.
void ImageSize(TMainForm& main) {
  CMangaEngine& engine = Child(main).GetEngine();
  auto& form = main.Forms().Get<TFormCanvasReso>();
  form.Setup(engine.GetWidth(), engine.GetHeight(), engine.GetDpi(), false, &engine);
  if (form.ShowModal() != ModalResult::Ok) return;
  // Clamped before the comparison below, so a request that clamps back to the present size counts
  // as no resize.
  const std::int32_t width = ClampSide(form.ResultWidth());
  const std::int32_t height = ClampSide(form.ResultHeight());
  // A resolution of zero or less is replaced by 600.
  const std::int32_t dpi = form.ResultDpi() > 0 ? form.ResultDpi() : 600;
  const bool resized = width != engine.GetWidth() || height != engine.GetHeight();
  if (!resized) {
    if (dpi == engine.GetDpi()) return;
    // A new resolution alone keeps every pixel; halftones and text follow it.
    Child(main).GetUndo().PushValueText(engine.GetDpi(), dpi, "dpi");
    // Set after the undo step above, which still had to read the old value from the engine, and
    // before the rebuild, which is to work with the new one.
    engine.SetDpi(dpi);
    engine.RebuildHalftonesAndText();
    CanvasChanged(main);
    return;
  }
  // Asked before the undo step is pushed, so a refusal leaves neither a step nor a change.
  if (!ConfirmEnlarge(main, engine.GetWidth(), engine.GetHeight(), width, height)) return;
  // Has to come before the resize, while the engine still holds the old picture.
  Child(main).GetUndo().PushDocument(engine, "Resize");
  UnderProgress(
      main, [&](const TProgressCallback& progress) { return engine.ResizeCanvas(width, height, progress); });
  // Done after the resize, so halftones and text are rebuilt on the canvas at its final size.
  if (dpi != engine.GetDpi()) {
    engine.SetDpi(dpi);
    engine.RebuildHalftonesAndText();
  }
  CanvasChanged(main);
}

void CanvasSize(TMainForm& main) {
  CMangaEngine& engine = Child(main).GetEngine();
  auto& form = main.Forms().Get<TFormCanvasSize>();
  form.Setup(engine.GetWidth(), engine.GetHeight(), engine.GetDpi());
  if (form.ShowModal() != ModalResult::Ok) return;
  const std::int32_t width = ClampSide(form.ResultWidth());
  const std::int32_t height = ClampSide(form.ResultHeight());
  // The resolution plays no part here: with both sides unchanged the command ends without an undo
  // step.
  if (width == engine.GetWidth() && height == engine.GetHeight()) return;
  if (!ConfirmEnlarge(main, engine.GetWidth(), engine.GetHeight(), width, height)) return;
  Child(main).GetUndo().PushDocument(engine, "Resize");
  UnderProgress(main, [&](const TProgressCallback& progress) {
    return engine.ChangeCanvasSizeAnchored(width, height, form.Anchor(), progress);
  });
  CanvasChanged(main);
}

void BackgroundColor(TMainForm& main) {
  CMangaEngine& engine = Child(main).GetEngine();
  auto& form = main.Forms().Get<TFormBgColor>();
  form.Setup(engine.GetBackgroundArgb());
  if (form.ShowModal() != ModalResult::Ok) return;
  const std::uint32_t color = form.Color();
  // Choosing the same colour again ends here, so it neither adds an undo step nor marks the
  // document.
  if (color == engine.GetBackgroundArgb()) return;
  // The step is given the engine, so it has to be pushed before the colour is overwritten through
  // the reference below.
  Child(main).GetUndo().PushBackColor(engine, "BG Color");
  auto& bgra = engine.GetBackgroundColor();
  // Unpacks the number from its low byte upwards into blue, green and red: 0xFF336699 becomes
  // {0x99, 0x66, 0x33, 255}. The alpha is set to 255 whatever the dialog's value holds.
  bgra = {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
          static_cast<std::uint8_t>(color >> 16), 255};
  Child(main).SetModified();
  main.UpdateWindows(kBackgroundChanged);
  Child(main).RefreshView();
}

// Grid, selection colours and environment settings belong to the program and not to one document,
// so a change has to reach every open window. With no documents open the loop does nothing.
void RefreshEveryView(TMainForm& main) {
  for (TMDIChild* child : main.Children()) child->RefreshView();
}

void GridSettings(TMainForm& main) {
  auto& form = main.Forms().Get<TFormGridSet>();
  form.Setup(main.System().GetGrid());
  if (form.ShowModal() != ModalResult::Ok) return;
  // Written into the grid object itself, and not before OK, so cancelling leaves it as it was.
  form.Apply(main.System().GetGrid());
  RefreshEveryView(main);
}

void SelectionColors(TMainForm& main) {
  auto& form = main.Forms().Get<TFormSelectMode>();
  form.Setup(main.System());
  if (form.ShowModal() != ModalResult::Ok) return;
  form.Apply(main.System());
  RefreshEveryView(main);
}

// ---- Selection ----

/// The amount the three selection commands share, asked under the title `titleMessage`.
bool AskSelectAmount(TMainForm& main, std::int32_t titleMessage, std::int32_t& amount) {
  // On cancel the function returns before it writes to `amount`, and the caller stops there.
  auto& form = main.Forms().Get<TFormSelectExtend>();
  form.Setup(titleMessage, Child(main).GetEngine().GetDpi());
  if (form.ShowModal() != ModalResult::Ok) return false;
  amount = form.Amount();
  return true;
}

// The title's message number and the operation are template arguments, so each use in kCommands is
// a plain function that fits TCommand::run: 31 extends, 32 shrinks and 33 blurs the selection.
template <std::int32_t TitleMessage, void (*Operation)(CEditContext*, std::int32_t, const TProgressCallback&)>
void SelectAmountCommand(TMainForm& main) {
  std::int32_t amount = 1;
  if (!AskSelectAmount(main, TitleMessage, amount)) return;
  // Read after the dialog and before the operation, so that FinishDocumentEdit is given the serial
  // from just before the edit.
  const std::uint64_t before = ActiveEditSerial(main);
  CChildEdit edit(main);
  UnderProgress(
      main,
      [&](const TProgressCallback& progress) {
        Operation(&edit, amount, progress);
        // The operation returns nothing, so the work reports true in every case; UnderProgress's
        // result is not used here.
        return true;
      },
      true);
  // The step marks the document as every other recorded edit does.
  FinishDocumentEdit(main, before, Refresh::NavigatorImage);
  Child(main).RepaintView();
}

void DrawBorder(TMainForm& main) {
  auto& form = main.Forms().Get<TFormSelectBorder>();
  if (form.ShowModal() != ModalResult::Ok) return;
  CChildEdit edit(main);
  std::uint32_t mask = 0;
  UnderProgress(
      main,
      [&](const TProgressCallback& progress) {
        // Kind() is cast straight to the enum, so the dialog's choices must keep the same numbers
        // as BorderPosition.
        mask = EditFillBorder(&edit, main.GetControl().GetForeColor(),
                              static_cast<BorderPosition>(form.Kind()), form.BorderWidth(), progress);
        return true;
      },
      true);
  // A mask of 0 leaves the modified mark alone, while the repaint below happens either way.
  if (mask != 0) Child(main).SetModified();
  main.UpdateWindows(mask | Refresh::DocumentRepaint);
  Child(main).RepaintView();
}

// ---- Rasterize ----

/// The merged document, fitted when asked, as a new one-layer engine of the chosen depth.
std::unique_ptr<CMangaEngine> Rasterized(TMainForm& main, const TRasterizeOptions& options) {
  CMangaEngine& source = Child(main).GetEngine();
  TMangaMergeOption merge;
  merge.mono = options.forceBlackWhite ? 1 : 0;
  merge.halftoneAsGray = options.ignoreHalftone ? 1 : 0;
  // The new engine is given the main window's own alignment and system objects, the same for every
  // rasterised picture, so these must outlive it.
  auto engine = std::make_unique<CMangaEngine>(&main.Align(), &main.System());
  const bool made = UnderProgress(main, [&](const TProgressCallback& progress) {
    bool done = false;
    // A depth of 8 takes the one-channel path and any other value the 32-bit one. In both, the &&
    // chain allocates the plane, merges into it and builds the new document from it, stopping at
    // the first step that fails.
    if (options.bpp == 8) {
      merge.backColor = 0;
      CImageTile8 plane;
      done = plane.Resize(source.GetWidth(), source.GetHeight()) &&
             source.GetRaster().MergeToTile8(plane, merge, 0, source.GetHeight(), progress) &&
             engine->NewFromTile8(plane);
    } else {
      // A document shown on a checkerboard is merged over 0, which is fully transparent; otherwise
      // its background colour goes into the result.
      merge.backColor = source.GetCheckerBG() ? 0u : source.GetBackgroundArgb();
      CImageTile32 plane;
      done = plane.Resize(source.GetWidth(), source.GetHeight()) &&
             source.GetRaster().MergeToTile32(plane, merge, 0, source.GetHeight(), progress) &&
             engine->NewFromTile32(plane);
    }
    // Fitting works on the merged copy, so the source document keeps its size.
    if (done && options.resize) {
      std::int32_t width = 0;
      std::int32_t height = 0;
      FitInside(source.GetWidth(), source.GetHeight(), options.fitWidth, options.fitHeight, width, height);
      // ClampSide keeps both fitted sides within 1 to 32760, whatever FitInside works out.
      done = engine->ResizeCanvas(ClampSide(width), ClampSide(height), progress);
    }
    return done;
  });
  // A failure in any step ends here with one message. The unfinished engine is freed with its
  // unique_ptr, and the callers have to test for null.
  if (!made) {
    MsgBox(&main, UiTextCanvas(0), MsgIcon::Warning, MsgButtons::Ok);
    return nullptr;
  }
  // The merged planes carry pixels and no resolution, so it is copied from the source separately.
  engine->SetDpi(source.GetDpi());
  return engine;
}

bool AskRasterize(TMainForm& main, TRasterizeOptions& options) {
  auto& form = main.Forms().Get<TFormRasterizeOption>();
  // Set at each call, so the depth can be chosen even if the form was last left with this box
  // greyed.
  form.ComboBoxBpp->setEnabled(true);
  if (form.ShowModal() != ModalResult::Ok) return false;
  options = form.Options();
  return true;
}

void RasterizeToNewImage(TMainForm& main) {
  TRasterizeOptions options;
  if (!AskRasterize(main, options)) return;
  std::unique_ptr<CMangaEngine> engine = Rasterized(main, options);
  // Ownership of the new document passes to the main window.
  if (engine) main.AddDocument(std::move(engine));
}

void RasterizeToClipboard(TMainForm& main) {
  TRasterizeOptions options;
  if (!AskRasterize(main, options)) return;
  std::unique_ptr<CMangaEngine> engine = Rasterized(main, options);
  // The engine has one layer, so index 0 is the whole picture. After a failure the pointer is null
  // and the command ends quietly, because Rasterized has already shown its message.
  CMangaLayer* layer = engine ? engine->GetLayerAt(0) : nullptr;
  if (!layer) return;
  const bool copied =
      options.bpp == 8 ? CopyTile8ToClipboard(layer->GetTile8()) : CopyTile32ToClipboard(layer->GetTile32());
  if (!copied) MsgBox(&main, UiTextCanvas(0), MsgIcon::Warning, MsgButtons::Ok);
}

// ---- Settings ----

std::u16string DefaultLayerName(std::size_t index) {
  // Counts from 1 for the user: index 0 gives "Undefined 1". Digits are plain ASCII, so widening
  // them one by one to UTF-16 is correct.
  const std::string number = std::to_string(index + 1);
  return u"Undefined " + std::u16string(number.begin(), number.end());
}

// Gathers the dialog's values from the main configuration, its label and config stores and the
// system object. WriteEnvSettings is its mirror: a setting added to one has to be added to the
// other, or it would show a default or lose the user's choice.
TEnvSettings ReadEnvSettings(TMainForm& main) {
  const CMainConfig& config = main.Config();
  const CMangaSystem& system = main.System();
  TEnvSettings settings;
  settings.thumbnail = config.thumbnail;
  settings.thumbnailFolder = config.thumbnailFolder;
  settings.thumbnailFolderName = config.thumbnailFolderName;
  settings.thumbnailWidth = config.thumbnailWidth;
  settings.thumbnailHeight = config.thumbnailHeight;
  settings.textFile = config.textFile;
  settings.autoBackup = config.autoBackup;
  settings.backupFolder = config.backupFolder;
  settings.autoSave = config.autoSave;
  for (std::size_t i = 0; i < kPaletteKeys.size(); ++i) {
    main.Config().Labels().GetString(kPaletteSection, kPaletteKeys[i], settings.paletteLabels[i]);
  }
  for (std::size_t i = 0; i < settings.layerNames.size(); ++i) {
    // The default goes in first, because GetString is handed the same string to fill. The stored
    // keys count from 1, so index 0 belongs to "LayerName1".
    settings.layerNames[i] = DefaultLayerName(i);
    main.Config().Config().GetString(kMainSection, "LayerName" + std::to_string(i + 1),
                                     settings.layerNames[i]);
  }
  settings.frameMarginX = system.GetFrameMarginX();
  settings.frameMarginY = system.GetFrameMarginY();
  settings.frameMarginUnit = system.GetFrameMarginUnit();
  settings.skipGrid = system.GetSkipGrid();
  settings.naviHQ = config.naviHQ != 0;
  settings.fullPath = config.fullPath;
  settings.lockFiles = config.lockFiles;
  settings.lockUser = config.lockUser;
  settings.tailMode = config.tailMode;
  settings.viewRotDeg = system.GetViewRotDeg();
  settings.dragZoomType = system.GetDragZoomType();
  settings.dragZoomDir = system.GetDragZoomDir();
  settings.rightSpoit = system.GetRightSpoit();
  return settings;
}

void WriteEnvSettings(TMainForm& main, const TEnvSettings& settings) {
  CMainConfig& config = main.Config();
  CMangaSystem& system = main.System();
  config.thumbnail = settings.thumbnail;
  config.thumbnailFolder = settings.thumbnailFolder;
  config.thumbnailFolderName = settings.thumbnailFolderName;
  config.thumbnailWidth = settings.thumbnailWidth;
  config.thumbnailHeight = settings.thumbnailHeight;
  config.textFile = settings.textFile;
  config.autoBackup = settings.autoBackup;
  config.backupFolder = settings.backupFolder;
  config.autoSave = settings.autoSave;
  for (std::size_t i = 0; i < kPaletteKeys.size(); ++i) {
    config.Labels().SetString(kPaletteSection, kPaletteKeys[i], settings.paletteLabels[i]);
  }
  for (std::size_t i = 0; i < settings.layerNames.size(); ++i) {
    config.Config().SetString(kMainSection, "LayerName" + std::to_string(i + 1), settings.layerNames[i]);
  }
  system.SetFrameMarginX(settings.frameMarginX);
  system.SetFrameMarginY(settings.frameMarginY);
  system.SetFrameMarginUnit(settings.frameMarginUnit);
  system.SetSkipGrid(settings.skipGrid);
  // Stored as a number but edited as a yes or no, so any nonzero value read earlier comes back as
  // 1.
  config.naviHQ = settings.naviHQ ? 1 : 0;
  config.fullPath = settings.fullPath;
  config.lockFiles = settings.lockFiles;
  config.lockUser = settings.lockUser;
  config.tailMode = settings.tailMode;
  system.SetViewRotDeg(settings.viewRotDeg);
  system.SetDragZoomType(settings.dragZoomType);
  system.SetDragZoomDir(settings.dragZoomDir);
  system.SetRightSpoit(settings.rightSpoit);
}

void Environment(TMainForm& main) {
  auto& form = main.Forms().Get<TFormEnv>();
  form.Setup(ReadEnvSettings(main));
  if (form.ShowModal() != ModalResult::Ok) return;
  // Everything is written back, unchanged values included. It has to come first, since the updates
  // below read the configuration again.
  WriteEnvSettings(main, form.Settings());
  if (TFormPalette* palette = main.ToolWindows().Find<TFormPalette>())
    palette->UpdateSlotLabels(main.Config().Labels());
  // The navigator's picture is made again in the quality now chosen.
  if (TFormNavi* navi = main.ToolWindows().Find<TFormNavi>()) {
    // The quality is set before the layout, so that the picture is made with the new choice.
    navi->SetHighQuality(main.Config().naviHQ != 0);
    navi->LayoutView();
  }
  // The title shows the full path or the name as the setting now says.
  for (TMDIChild* child : main.Children()) child->UpdateCaption();
  RefreshEveryView(main);
}

// ---- Help ----

void Version(TMainForm& main) {
  main.Forms().Get<TFormVersion>().ShowModal();
}

void ToggleDebugLog(TMainForm& main) {
  auto& log = main.Forms().Get<TFormDebugLog>();
  // The log is shown without a modal loop, so it can stay open beside the documents, and the same
  // command hides it.
  log.setVisible(!log.isVisible());
}
bool IsDebugLogShown(TMainForm& main) {
  // Null counts as not shown. The menu asks this to draw its tick, so it looks the form up with
  // Find and not with Get as the toggle does.
  const TFormDebugLog* log = main.Forms().Find<TFormDebugLog>();
  return log && log->isVisible();
}

// File > Print: the print dialog for the active document, then one job a copy at true size.
void PrintActiveDocument(TMainForm& main) {
  TMDIChild* child = main.GetActiveChild();
  if (child == nullptr) return;
  QPrinter& printer = ProgramPrinter();
  TFormPrintOut& dialog = main.Forms().Get<TFormPrintOut>();
  // A false result ends the command before the dialog is shown.
  if (!dialog.Setup(child->GetEngine(), &printer)) return;
  dialog.EnableCopies(true);
  if (dialog.ShowModal() != ModalResult::Ok) return;
  // Checked after the dialog, which was given the printer and may have changed it.
  if (!CheckPrinterReady(printer, &main)) return;
  const std::int32_t copies = std::max(1, dialog.Copies());
  // The loop makes the copies, so the printer's own count is held at 1; with 3 left in both places
  // the user would get 9.
  printer.setCopyCount(1);
  for (std::int32_t copy = 0; copy < copies; ++copy) {
    // The first copy that fails is reported and ends the loop, so one fault does not bring a
    // message for each remaining copy. Copies already printed are not taken back.
    if (!PrintDocument(printer, child->GetEngine(), dialog.Metrics(), dialog.Position())) {
      TellPrintNotStarted(printer, &main);
      break;
    }
  }
}

// A handler that reaches the document through Child needs HasIdleDocument in its row. The grid,
// selection colour, environment, printer setup, version and log rows have no enable rule, so they
// work with no document open.
constexpr TCommand kCommands[] = {
    {"ActionEditResample", ImageSize, HasIdleDocument},
    {"ActionEditResize", CanvasSize, HasIdleDocument},
    {"ActionViewBGColor", BackgroundColor, HasIdleDocument},
    {"ViewGridSetItem", GridSettings},
    {"ActionSelectExpand", SelectAmountCommand<31, EditSelectExtend>, HasIdleDocument},
    {"ActionSelectContract", SelectAmountCommand<32, EditSelectShrink>, HasIdleDocument},
    {"ActionSelectGauss", SelectAmountCommand<33, EditSelectGauss>, HasIdleDocument},
    {"ActionSelectBorder", DrawBorder, HasIdleDocument},
    {"SelectSettingItem", SelectionColors},
    {"ActionFileRasterizeNew", RasterizeToNewImage, HasIdleDocument},
    {"ActionFileRasterizeClip", RasterizeToClipboard, HasIdleDocument},
    {"ActionFileEnv", Environment},
    {"FilePrintSetItem",
     [](TMainForm& main) { main.Forms().Get<TFormPrinterSetup>().EditPrinter(ProgramPrinter()); }},
    {"ActionFilePrint", PrintActiveDocument, HasIdleDocument},
    {"HelpVersionItem", Version},
    {"HelpDebugViewItem", ToggleDebugLog, nullptr, IsDebugLogShown},
};

}  // namespace

std::span<const TCommand> DialogCommands() {
  return kCommands;
}

}  // namespace zenk
