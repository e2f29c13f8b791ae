// The document window's save pipeline. Save of an untitled document becomes Save As; a save checks
// that the extension can be written, asks before merging layers or turning objects into pixels,
// probes the folder, backs the old file up when asked to, writes by extension, and only after all of
// that marks the document saved. A failure says why and leaves the old file, the document's path and
// its modified mark as they were.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTemporaryFile>

#include <algorithm>

#include "core/base/file_replace.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/merge_option.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/native/manga_auto_save.h"
#include "core/fileio/pictures/bmp_writer.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/fileio/pictures/tiff_writer.h"
#include "core/fileio/psd/psd_writer.h"
#include "core/lang/shortcut_table.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "core/view/document_preview.h"
#include "platform/file_dialogs.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/dialogs/export_win.h"
#include "ui/app/dialogs/psd_option_win.h"
#include "ui/app/image_rows.h"
#include "ui/app/lock_info.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/save_failure.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

struct TSaveFormatRow {
  std::u16string_view extension;
  SaveFormat format;
};

// Compared with a lower-case extension that includes its dot. Aliases share a format, so code that
// needs to know whether two paths are of one kind compares the SaveFormat, not the extension.
constexpr TSaveFormatRow kSaveFormats[] = {
    {u".frp", SaveFormat::Frp},  {u".frl", SaveFormat::Frl},   {u".png", SaveFormat::Png},
    {u".jpg", SaveFormat::Jpeg}, {u".jpeg", SaveFormat::Jpeg}, {u".bmp", SaveFormat::Bmp},
    {u".tif", SaveFormat::Tiff}, {u".tiff", SaveFormat::Tiff}, {u".psd", SaveFormat::Psd},
};

// The Save As filter, in the order of `kFilterExtensions`.
constexpr std::u16string_view kSaveFilter =
    u"frelin (*.frp)|*.frp|frelin XML (*.frl)|*.frl|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg;*.jpeg|"
    u"BMP (*.bmp)|*.bmp|TIFF (*.tif)|*.tif;*.tiff|Photoshop (*.psd)|*.psd";
// SaveAsIn uses the dialog's filter index directly as an index into this list and clamps it to
// 0..6, so a new format means changing the filter text, this list and that clamp together.
constexpr std::u16string_view kFilterExtensions[] = {u".frp", u".frl", u".png", u".jpg",
                                                     u".bmp", u".tif", u".psd"};

// "Save Text Auto": the strings of the document's text objects, layer by layer from the bottom and
// in each layer's object order, one object after another with a blank line between them, in UTF-8.
// Empty when the document holds no text object.
std::string TextObjectStrings(const CMangaEngine& engine) {
  std::u16string text;
  const auto& layers = engine.GetLayers();
  for (std::int32_t i = 0; i < layers.GetCount(); ++i) {
    const CMangaLayer* layer = layers.GetItem(i);
    if (layer == nullptr || !layer->IsVector()) continue;
    const CMangaVectors& objects = layer->GetVectors();
    for (std::int32_t k = 0; k < objects.GetCount(); ++k) {
      const CMangaVector* object = objects.GetItem(k);
      if (object == nullptr || object->GetProp().kind != VectorKind::Text) continue;
      const CTextBalloon& balloon = object->GetBalloon();
      // Each line below already ends in a line break, so one more before the next object makes the
      // blank line: objects "A" and "B" give "A", an empty line, then "B".
      if (!text.empty()) text += u"\n";
      for (std::int32_t line = 0; line < balloon.GetLineCount(); ++line)
        text += balloon.GetLine(line) + u"\n";
    }
  }
  return WideToUtf8(text);
}

// Writes the text objects' strings beside a saved document as "<name>.txt"; nothing when there are none.
bool WriteTextObjectFile(const CMangaEngine& engine, const std::u16string& documentPath) {
  const std::string bytes = TextObjectStrings(engine);
  // A document without text counts as success, and a text file already there from an earlier save
  // is left as it is.
  if (bytes.empty()) return true;
  const QFileInfo info(ToQString(documentPath));
  // completeBaseName drops only the last suffix, so "page.v2.frp" gets "page.v2.txt".
  const QString path =
      info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
  CFileReplace file;
  if (!file.Begin(ToU16(path))) return false;
  if (!file.Write(bytes.data(), bytes.size())) return false;
  return file.Commit();
}

bool IsNative(SaveFormat format) {
  return format == SaveFormat::Frp || format == SaveFormat::Frl;
}

std::u16string LowerExtension(const std::u16string& path) {
  const QString suffix = QFileInfo(ToQString(path)).suffix().toLower();
  // The suffix is what follows the last dot: "page.final.PSD" gives ".psd", and a name without a
  // suffix gives an empty string, which matches no row of the format table.
  return suffix.isEmpty() ? std::u16string() : u"." + ToU16(suffix);
}

bool HasObjectLayers(const CMangaEngine& engine) {
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    // Only the kind counts, so an empty or hidden object layer also makes AskFlatten ask.
    const LayerKind kind = engine.GetLayerAt(i)->GetKind();
    if (kind == LayerKind::Vector || kind == LayerKind::Text) return true;
  }
  return false;
}

// A single plain 1- or 8-bit layer is all that the document shows: its plane is written as it is.
const CMangaLayer* SinglePlainLayer(const CMangaEngine& engine) {
  if (engine.GetLayers().GetCount() != 1) return nullptr;
  const CMangaLayer* layer = engine.GetLayerAt(0);
  const LayerKind kind = layer->GetKind();
  if (kind != LayerKind::Bit1 && kind != LayerKind::Bit8) return nullptr;
  // The bare plane carries no visibility, opacity or colour, so a layer that uses them has to go
  // through the merge in WriteDocument. The mask leaves out the top byte of the colour: 0xFF000000
  // passes as black, 0xFF0000FF does not.
  if (!layer->IsVisible() || layer->GetAlpha() != 255 || (layer->GetColor() & 0xFFFFFFu) != 0) return nullptr;
  if (kind == LayerKind::Bit8 && layer->GetHalftoneType() != 0) return nullptr;
  return layer;
}

std::int64_t NowSeconds() {
  return QDateTime::currentSecsSinceEpoch();
}

CImage32 Thumbnail(CMangaEngine& engine, std::int32_t maxWidth, std::int32_t maxHeight) {
  // The smaller ratio makes the whole page fit, and the cap of 1.0 below keeps a small page from
  // being enlarged. A page of 2560 x 5120 in a 160 x 160 box has ratios 0.0625 and 0.03125 and
  // becomes 80 x 160. A page of 10000 x 10 would come out 0 high, so each side is held to at least
  // 1.
  const double scale = std::min(static_cast<double>(maxWidth) / std::max(1, engine.GetWidth()),
                                static_cast<double>(maxHeight) / std::max(1, engine.GetHeight()));
  CImage32 image(std::max(1, static_cast<std::int32_t>(engine.GetWidth() * std::min(1.0, scale))),
                 std::max(1, static_cast<std::int32_t>(engine.GetHeight() * std::min(1.0, scale))));
  RenderDocumentImage(engine, image);
  return image;
}

// A layered PSD keeps every layer; a merged one is the picture flattened as the options say, at the
// depth chosen, over the paper.
bool WritePsd(const std::u16string& path, CMangaEngine& engine, const TPsdOptions& options) {
  // Drawn from the document as it stands and passed to the writer in both branches, so the merge
  // options below do not affect the preview.
  const CImage32 thumbnail = Thumbnail(engine, 160, 160);
  TPsdWriteOption write;
  write.compress = options.packBits;
  if (!options.mergeLayers) {
    write.writeLayerColor = !options.forceBlackWhite;
    write.halftoneAsGray = options.ignoreHalftone;
    return WritePsdFile(path, engine, write, &thumbnail, &EncodeJpegQuality90, {});
  }
  TMangaMergeOption merge;
  // A checkered background stands for no paper, so opaque white takes its place.
  merge.backColor = engine.GetCheckerBG() ? 0xFFFFFFFFu : engine.GetBackgroundArgb();
  merge.mono = options.forceBlackWhite ? 1 : 0;
  merge.halftoneAsGray = options.ignoreHalftone ? 1 : 0;
  merge.skipText = options.ignoreText ? 1 : 0;
  // The merged picture goes into a temporary engine that shares the alignment and system objects,
  // which leaves the layers of the open document alone. An early return on a failed resize or
  // merge writes nothing to the path.
  CMangaEngine flat(engine.GetAlign(), engine.GetSystem());
  if (options.bpp == 8) {
    CImageTile8 plane;
    if (!plane.Resize(engine.GetWidth(), engine.GetHeight())) return false;
    if (!engine.GetRaster().MergeToTile8(plane, merge, 0, engine.GetHeight(), {})) return false;
    if (!flat.NewFromTile8(plane)) return false;
  } else {
    CImageTile32 plane;
    if (!plane.Resize(engine.GetWidth(), engine.GetHeight())) return false;
    if (!engine.GetRaster().MergeToTile32(plane, merge, 0, engine.GetHeight(), {})) return false;
    if (!flat.NewFromTile32(plane)) return false;
  }
  // The new engine was built from pixels alone, so the resolution has to be carried over or the
  // PSD would not state the document's.
  flat.SetDpi(engine.GetDpi());
  return WritePsdFile(path, flat, write, &thumbnail, &EncodeJpegQuality90, {});
}

bool FolderIsWritable(const QString& path) {
  // Creating a real file tests the folder itself rather than its permission flags. Qt replaces the
  // XXXXXX with a unique name, and the probe is removed when the object goes out of scope.
  QTemporaryFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/.frelin_probe_XXXXXX"));
  return probe.open();
}

}  // namespace

SaveFormat SaveFormatOf(const std::u16string& path) {
  const std::u16string extension = LowerExtension(path);
  for (const TSaveFormatRow& row : kSaveFormats) {
    if (row.extension == extension) return row.format;
  }
  return SaveFormat::None;
}

bool TMDIChild::Save() {
  // The lifted pixels are not in the layer while a transform is pending.
  if (!ConfirmEndTransform()) return false;
  if (IsUntitled()) return SaveAs();
  // A document can have a path that cannot be written back, such as one opened from a ".rvl" file;
  // it is sent to Save As instead of failing.
  if (SaveFormatOf(path_) == SaveFormat::None) {
    MsgBox(this, UiTextCanvas(1), MsgIcon::Warning, MsgButtons::Ok);
    return SaveAs();
  }
  return SaveToFile(path_);
}

bool TMDIChild::SaveAs() {
  return SaveAsIn({});
}

bool TMDIChild::SaveAsIn(const std::u16string& folder) {
  // Save has asked this already, but the recent-folder menu comes here directly.
  if (!ConfirmEndTransform()) return false;
  TFileDialogSetup setup;
  setup.filter = kSaveFilter;
  const QFileInfo current(ToQString(path_));
  const SaveFormat format = SaveFormatOf(path_);
  setup.filterIndex = 0;
  for (std::size_t i = 0; i < std::size(kFilterExtensions); ++i) {
    // Matching by format rather than by text lets an alias find its filter: a document named
    // "page.jpeg" selects index 3, the ".jpg" entry. A document without a writable format keeps
    // index 0.
    if (format != SaveFormat::None && SaveFormatOf(std::u16string(kFilterExtensions[i])) == format) {
      setup.filterIndex = static_cast<int>(i);
    }
  }
  setup.title = ToQString(ShortcutCommandName(u"FileSaveAs", GetUiLanguage()));
  const std::vector<std::u16string>& recent = main_.RecentFolders().Items();
  setup.folder = !folder.empty()   ? ToQString(folder)
                 : !path_.empty()  ? current.absolutePath()
                 : !recent.empty() ? ToQString(recent.front())
                                   : QDir::homePath();
  setup.fileName = path_.empty() ? QStringLiteral("Untitled") : current.completeBaseName();
  setup.defaultExtension = QStringLiteral("frp");
  QString chosen = SaveFileDialog(this, setup);
  if (chosen.isEmpty()) return false;
  // A typed extension the program knows stands; otherwise the chosen filter's is added.
  std::u16string path = ToU16(chosen);
  if (SaveFormatOf(path) == SaveFormat::None) {
    // The name is extended, not replaced: "page.v2" with the PNG filter becomes "page.v2.png",
    // since ".v2" is no known format.
    const auto index = static_cast<std::size_t>(std::clamp(setup.filterIndex, 0, 6));
    path += kFilterExtensions[index];
    // The dialog returned the name without this extension, so whether the longer name may be
    // overwritten has to be asked here.
    if (QFileInfo::exists(ToQString(path)) && MsgBox(this, UiTextMain(45) + u"\n\n" + path, MsgIcon::Question,
                                                     MsgButtons::OkCancel) != MsgResult::Ok) {
      return false;
    }
  }
  // Over a file that another window shows, here or in another start: asked first.
  if (path != path_) {
    const TLockOwner owner = CLockInfo::ReadLock(path);
    // A lock held by this process is left to IsOpenInAnotherWindow, and a lock whose owner is dead
    // does not count, so a leftover from a crashed run raises no question.
    const bool elsewhere = owner.present && !owner.IsThisProcess() && !owner.IsDead();
    if ((IsOpenInAnotherWindow(path) || elsewhere) &&
        MsgBox(this, UiTextMain(33) + u"\n\n" + path, MsgIcon::Question, MsgButtons::OkCancel) !=
            MsgResult::Ok) {
      return false;
    }
  }
  // The options have to be settled before SaveToFile, because AskFlatten and WriteDocument read
  // them and a merged PSD leads to a different question than a layered one.
  if (!AskSaveOptions(SaveFormatOf(path))) return false;
  return SaveToFile(path);
}

// Returns false when the artist cancels, which ends the save before anything is written. PNG and
// JPEG choices go into the configuration, and PSD choices stay in the option form, where
// AskFlatten and WriteDocument fetch them. A plain Save does not come through here and so reuses
// the last choices. The remaining formats have nothing to ask.
bool TMDIChild::AskSaveOptions(SaveFormat format) {
  CMainConfig& config = main_.Config();
  if (format == SaveFormat::Png || format == SaveFormat::Jpeg) {
    auto& form = main_.Forms().Get<TFormExport>();
    form.Setup({config.pngTransparency, config.jpegQuality},
               format == SaveFormat::Png ? ExportFormat::Png : ExportFormat::Jpeg);
    if (form.ShowModal() != ModalResult::Ok) return false;
    const TExportOptions options = form.Options();
    config.pngTransparency = options.transparency;
    config.jpegQuality = options.jpegQuality;
  } else if (format == SaveFormat::Psd) {
    // One document has no page range; the depth starts at what the document needs.
    auto& form = main_.Forms().Get<TFormPSDOption>();
    form.EnableRange(false);
    form.SetDepth(engine_->GetRequiredBpp());
    if (form.ShowModal() != ModalResult::Ok) return false;
  }
  return true;
}

// Returns true when nothing would be lost or the artist agrees. Three raster layers saved as PNG
// ask, because they merge into one; the same three saved as a layered PSD do not. One vector layer
// among them makes the layered PSD ask too, since its objects become pixels. The native formats
// skip the question.
bool TMDIChild::AskFlatten(SaveFormat format) {
  const bool psdMerged =
      format == SaveFormat::Psd && main_.Forms().Get<TFormPSDOption>().Options().mergeLayers;
  const bool merges = !IsNative(format) && (format != SaveFormat::Psd || psdMerged) &&
                      (engine_->GetLayers().GetCount() > 1 || HasObjectLayers(*engine_));
  const bool rasterises = format == SaveFormat::Psd && !psdMerged && HasObjectLayers(*engine_);
  if (!merges && !rasterises) return true;
  return MsgBox(this, UiTextCanvas(2), MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

bool TMDIChild::SaveToFile(const std::u16string& path) {
  const SaveFormat format = SaveFormatOf(path);
  if (format == SaveFormat::None) {
    MsgBox(this, UiTextCanvas(1), MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  if (IsBusy()) return false;
  if (!AskFlatten(format)) return false;
  const QString target = ToQString(path);
  if (!FolderIsWritable(target)) {
    MsgBox(this, UiTextCanvas(4), MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  CMainConfig& config = main_.Config();
  if (config.autoBackup && IsNative(format) && QFileInfo::exists(target)) {
    const std::u16string& folderName = config.backupFolder;
    // With "." the backup path would be the target itself, and the removal below would delete the
    // old file before it could be copied. With ".." the copy would land in the parent folder.
    const bool nameOk = IsValidFileName(folderName) && folderName != u"." && folderName != u"..";
    const QFileInfo info(target);
    const QString folder = info.absolutePath() + QLatin1Char('/') + ToQString(folderName);
    const QString copy = folder + QLatin1Char('/') + info.fileName();
    // QFile::copy refuses to overwrite, so the previous backup is removed first; one backup is
    // kept for each file name. The chain stops at the first step that fails, and the save is then
    // given up with the old file still in place.
    const bool copied = nameOk && QDir().mkpath(folder) && (!QFile::exists(copy) || QFile::remove(copy)) &&
                        QFile::copy(target, copy);
    if (!copied) {
      MsgBox(this, UiTextCanvas(3), MsgIcon::Warning, MsgButtons::Ok);
      return false;
    }
  }
  if (!WriteDocument(path, format)) {
    // The cause, when the system gave one, and where to go from here.
    const std::u16string cause = SaveFailureCause(CFileReplace::LastError());
    MsgBox(this, cause.empty() ? UiTextMain(46) : UiTextMain(46) + u"\n\n" + cause, MsgIcon::Warning,
           MsgButtons::Ok);
    return false;
  }
  // Saved: from here on the document is this file.
  MarkSaved();
  RemoveAutoSaves();
  autoSave_->MarkClean(undo_.GetEditSerial());
  if (path_ != path) {
    // Runs before SetPath, while path_ still names the old file. Its lock stays when another
    // window shows that file, as that window still needs it.
    if (!path_.empty() && !IsOpenInAnotherWindow(path_)) main_.Locks().Unlock(path_);
    SetPath(path);
  }
  main_.RememberPath(path_);
  UpdateCaption();
  return true;
}

// Takes one of four routes: the native writer, the PSD writer, a direct write of a single plain
// layer at its own depth, or a merge of all layers into one 32-bit picture. The result tells
// SaveToFile whether the document itself was written; trouble with the extra thumbnail or text
// file does not turn a good save into a failed one.
bool TMDIChild::WriteDocument(const std::u16string& path, SaveFormat format) {
  CMainConfig& config = main_.Config();
  if (IsNative(format)) {
    const CImage32 thumbnail = Thumbnail(*engine_, 256, 256);
    TDocSaveOption option;
    option.now = NowSeconds();
    option.thumbnail = &thumbnail;
    // The view's buffers go while the document is written, so that a large save has the memory.
    std::int32_t width = 0;
    std::int32_t height = 0;
    view_->ReleaseBuffers(width, height);
    // The result is held rather than returned at once, so that the view gets its buffers back
    // after a failed write as well.
    const bool written = SaveNativeDocument(*engine_, path, option);
    view_->RestoreBuffers(width, height);
    RefreshView();
    if (written && config.thumbnail) {
      const QFileInfo info(ToQString(path));
      const std::u16string& folderName = config.thumbnailFolderName;
      QString thumbPath;
      // When the folder option is on but its name is not usable, neither branch sets thumbPath and
      // no thumbnail file is written.
      if (config.thumbnailFolder && IsValidFileName(folderName) && folderName != u"." &&
          folderName != u"..") {
        const QString folder = info.absolutePath() + QLatin1Char('/') + ToQString(folderName);
        QDir().mkpath(folder);
        thumbPath = folder + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".png");
      } else if (!config.thumbnailFolder) {
        // The "_t" keeps the thumbnail of "page.frp" apart from a "page.png" that the artist may
        // have saved in the same folder.
        thumbPath =
            info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_t.png");
      }
      if (!thumbPath.isEmpty()) {
        CImageTile32 plane;
        const CImage32 image = Thumbnail(*engine_, config.thumbnailWidth, config.thumbnailHeight);
        if (plane.Resize(image.GetWidth(), image.GetHeight())) {
          CopyImageToPlane(image, plane);
          WritePngRgb32(ToU16(thumbPath), plane, {});
        }
      }
    }
    // The document is on disk by now, so a failed text file brings a warning only and the save
    // still counts.
    if (written && config.textFile && !WriteTextObjectFile(*engine_, path)) {
      MsgBox(this, UiTextCanvas(210), MsgIcon::Warning, MsgButtons::Ok);
    }
    return written;
  }
  if (format == SaveFormat::Psd)
    return WritePsd(path, *engine_, main_.Forms().Get<TFormPSDOption>().Options());
  const int dpi = engine_->GetDpi();
  // JPEG is left out because its writer takes a 32-bit image, which the merge below provides.
  if (const CMangaLayer* layer = SinglePlainLayer(*engine_); layer && format != SaveFormat::Jpeg) {
    // The const comes only from the parameter of SinglePlainLayer; the engine behind engine_ is
    // not const.
    CMangaLayer& plain = const_cast<CMangaLayer&>(*layer);
    const bool oneBit = plain.GetKind() == LayerKind::Bit1;
    switch (format) {
      case SaveFormat::Png:
        return oneBit ? WritePngGray1(path, plain.GetTile1(), {}, dpi)
                      : WritePngGray8(path, plain.GetTile8(), {}, dpi);
      case SaveFormat::Bmp:
        return oneBit ? WriteBmp1(plain.GetTile1(), path, dpi, {})
                      : WriteBmp8(plain.GetTile8(), path, dpi, {});
      case SaveFormat::Tiff:
        return oneBit ? WriteTiff1(plain.GetTile1(), dpi, path, {})
                      : WriteTiff8(plain.GetTile8(), dpi, path, {});
      default:
        break;
    }
  }
  TMangaMergeOption option;
  // Transparent pixels stay transparent where the format keeps them; elsewhere they show the paper.
  const bool keepsAlpha = format == SaveFormat::Png && config.pngTransparency && engine_->GetCheckerBG();
  option.backColor = keepsAlpha                   ? 0u
                     : format == SaveFormat::Jpeg ? 0xFFFFFFFFu
                     : engine_->GetCheckerBG()    ? 0xFFFFFFFFu
                                                  : engine_->GetBackgroundArgb();
  if (format == SaveFormat::Jpeg) {
    CImage32 image(engine_->GetWidth(), engine_->GetHeight());
    // A constructor returns no result, so the width shows whether the image has the size asked
    // for; if it does not, the save fails here instead of merging into it.
    if (image.GetWidth() != engine_->GetWidth()) return false;
    if (!engine_->GetRaster().MergeToImage32(image, option, {})) return false;
    // The clamp comes before the cast to eight bits: a configured 0 becomes 1 and 300 becomes 100,
    // where the bare cast would turn 300 into 44.
    return SaveJpegFile(&image, path, static_cast<std::uint8_t>(std::clamp(config.jpegQuality, 1, 100)), dpi);
  }
  CImageTile32 plane;
  if (!plane.Resize(engine_->GetWidth(), engine_->GetHeight())) return false;
  if (!engine_->GetRaster().MergeToTile32(plane, option, 0, engine_->GetHeight(), {})) return false;
  switch (format) {
    case SaveFormat::Png:
      return keepsAlpha ? WritePngRgba32(path, plane, {}, dpi) : WritePngRgb32(path, plane, {}, dpi);
    case SaveFormat::Bmp:
      return WriteBmp24(plane, path, dpi, {});
    case SaveFormat::Tiff:
      return WriteTiff24(plane, dpi, path, {});
    default:
      return false;
  }
}

bool TMDIChild::ConfirmClose() {
  if (!IsModified()) return true;
  // Brings the document to the front first, so that the artist sees which one the question is
  // about.
  if (SubWindow()) main_.MdiArea().setActiveSubWindow(SubWindow());
  const QString title = windowTitle();
  switch (MsgBox(this, ToQString(UiTextCanvas(5)) + QStringLiteral("\n\n") + title, MsgIcon::Question,
                 MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
      // The window may close only if the save went through; a cancelled Save As or a failed write
      // returns false and keeps it open with its changes.
      return Save();
    case MsgResult::No:
      return true;
    default:
      return false;
  }
}

}  // namespace zenk
