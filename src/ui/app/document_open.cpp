// Opening files: the one routine behind the open dialog, dropped files, the command line, the recent
// lists, the hand-over from a second start and autosave recovery. A failed open says why and leaves
// no window, lock or recent entry.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>

#include "core/base/file_system.h"
#include "core/base/folder_lock.h"
#include "core/brush/library/brush_files.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/manga_auto_save.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/fileio/psd/psd_merged.h"
#include "core/lang/text_catalogue.h"
#include "core/vector/manga_vector.h"
#include "core/vector/vector_xml.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/main_form.h"

#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/picture_open.h"
#include "ui/brushui/brush_win.h"
#include "ui/project/project_win.h"
#include "ui/vector/object_win.h"

namespace zenk {
namespace {

std::u16string LowerExtension(const std::u16string& path) {
  const QString suffix = QFileInfo(ToQString(path)).suffix().toLower();
  return suffix.isEmpty() ? std::u16string() : u"." + ToU16(suffix);
}

std::u16string ReadFailure(const std::u16string& path) {
  return UiTextMain(34) + u"\n\n" + path;
}

std::u16string DocumentFailure(const TDocLoadResult& result, const std::u16string& path) {
  switch (result.error) {
    case DocLoadError::MissingXml:
      return UiTextMain(42) + u"\n\n" + path;
    case DocLoadError::MissingBinary:
      return UiTextMain(43) + u"\n\n" + path;
    default:
      return ReadFailure(path);
  }
}

bool IsNativeExtension(const std::u16string& extension) {
  return extension == u".frp" || extension == u".frl" || extension == u".frlbin";
}

}  // namespace

std::unique_ptr<CMangaEngine> TMainForm::LoadVectorFileDocument(const std::u16string& path) {
  // The file holds objects only: a small page at 300 dpi carries its one vector layer.
  auto engine = std::make_unique<CMangaEngine>(&align_, &system_);
  engine->NewCanvas(10, 10, LayerKind::Vector);
  engine->SetDpi(300);
  CMangaLayer* layer = engine->GetActiveLayer();
  if (layer == nullptr) return nullptr;
  CMangaVectors& objects = layer->GetVectors();
  objects.Clear();
  const TFormObject* panel = toolWindows_.Find<TFormObject>();
  const CFontList* fonts = panel != nullptr ? &panel->Fonts() : nullptr;
  bool loaded = false;
  RunWithProgress([&](const TProgressCallback& progress) {
    loaded = LoadVectorFile(objects, engine.get(), path, fonts, progress);
  });
  if (!loaded) return nullptr;
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
    CMangaVector* object = objects.GetItem(i);
    object->MakeThumbSize();
    object->UpdateThumb();
  }
  layer->RefreshAll();
  layer->RenderVectorCache();
  return engine;
}

bool TMainForm::OpenFile(const std::u16string& given, bool remember) {
  if (IsBusy()) return false;
  std::u16string path = ToU16(QDir::cleanPath(QFileInfo(ToQString(given)).absoluteFilePath()));
  std::u16string extension = LowerExtension(path);
  if (extension == u".frlbin") {
    path.resize(path.size() - 3);
    extension = u".frl";
  }
  if (!FileExists(path)) {
    MsgBox(this, UiTextMain(32) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  if (IsScriptFileName(path)) {
    // A brush script becomes a brush of the brush window, not a document.
    TFormBrush* brushes = toolWindows_.Find<TFormBrush>();
    if (brushes == nullptr) return false;
    brushes->AddScriptFile(path);
    return true;
  }
  if (extension == u".frps") {
    TFormProject* project = toolWindows_.Find<TFormProject>();
    if (project == nullptr || !project->OpenProject(path)) return false;
    if (remember) RememberPath(path);
    return true;
  }
  if (IsDocumentOpen(path) && MsgBox(this, UiTextMain(33) + u"\n\n" + path, MsgIcon::Question,
                                     MsgButtons::OkCancel) != MsgResult::Ok) {
    return false;
  }
  // Held by another window of another process, whoever its user: the same artist may have it open twice.
  const TLockOwner owner = CLockInfo::ReadLock(path);
  if (owner.present && !owner.IsThisProcess() && !owner.IsDead() &&
      MsgBox(this, UiTextMain(6) + u"\n\n" + owner.Describe(CLockInfo::LockPathOf(path)), MsgIcon::Question,
             MsgButtons::OkCancel) != MsgResult::Ok) {
    return false;
  }

  std::unique_ptr<CMangaEngine> engine;
  if (IsNativeExtension(extension)) {
    TDocLoadResult result;
    engine = LoadFrpDocument(path, &align_, &system_, result);
    if (!engine) {
      MsgBox(this, DocumentFailure(result, path), MsgIcon::Warning, MsgButtons::Ok);
      return false;
    }
  } else if (extension == u".psd") {
    // What the reader refuses is said before anything is asked.
    if (const PictureProblem refusal = PsdRefusal(path); refusal != PictureProblem::None) {
      MsgBox(this, PictureProblemText(refusal) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
      return false;
    }
    const bool linesToAlpha = IsPsdGreyscale(path) && MsgBox(this, UiTextMain(21), MsgIcon::Question,
                                                             MsgButtons::YesNo) == MsgResult::Yes;
    engine = std::make_unique<CMangaEngine>(&align_, &system_);
    std::uint32_t dropped = 0;
    if (!ReadPsdLayered(path, *engine, true, linesToAlpha, {}, &dropped)) {
      MsgBox(this, ReadFailure(path), MsgIcon::Warning, MsgButtons::Ok);
      return false;
    }
    if (dropped != 0) {
      // One message, so that the artist knows before saving over the file.
      std::u16string list = UiTextMain(67) + u"\n";
      constexpr std::pair<std::uint32_t, std::int32_t> kDropped[] = {{kPsdDroppedBlendMode, 68},
                                                                     {kPsdDroppedAdjustment, 69},
                                                                     {kPsdDroppedMask, 70},
                                                                     {kPsdDroppedEffects, 71},
                                                                     {kPsdDroppedFillOpacity, 72}};
      for (const auto& [bit, text] : kDropped) {
        if ((dropped & bit) != 0) list += u"\n- " + UiTextMain(text);
      }
      MsgBox(this, list + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
    }
  } else if (extension == u".rvl") {
    engine = LoadVectorFileDocument(path);
    if (!engine) {
      MsgBox(this, ReadFailure(path), MsgIcon::Warning, MsgButtons::Ok);
      return false;
    }
  } else if (IsPictureExtension(extension)) {
    TPictureReport report;
    engine = LoadPictureDocument(path, extension, UiTextMain(31), &align_, &system_, &report);
    if (!engine) {
      // The memory warning has been shown already.
      if (report.refusal != PictureProblem::NoMemory) {
        MsgBox(this, PictureProblemText(report.refusal) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
      }
      return false;
    }
    if (report.incomplete) MsgBox(this, UiTextMain(64) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
  } else {
    MsgBox(this, UiTextMain(20) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  TMDIChild* child = AddDocument(std::move(engine));
  child->SetPath(path);
  child->GetEngine().ClearModified();
  child->UpdateCaption();
  if (remember) {
    RememberPath(path);
  } else if (config_.lockFiles) {
    locks_.Lock(path, config_.lockUser);
  }
  return true;
}

void TMainForm::OfferRecovery() {
  // Once a run: what is declined now is gone, and what is taken is open.
  if (recoveryOffered_) return;
  recoveryOffered_ = true;
  // Each folder under "autosave" holds one document's autosave and its backups. A folder is its
  // program's while that program runs (it holds the folder), here or in another start on these
  // settings; only the folders of programs that are gone are offered or removed.
  const QDir root(ToQString(config_.PathOf(u"autosave")));
  std::vector<QString> found;
  for (const QFileInfo& folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time)) {
    const std::u16string path = ToU16(folder.absoluteFilePath() + QLatin1Char('/'));
    if (OwnsAutoSaveFolder(path) || CFolderLock::IsInUse(path)) continue;
    bool any = false;
    for (const std::u16string& file : CMangaAutoSave::RecoveryCandidates(path)) any = any || FileExists(file);
    if (any) found.push_back(folder.absoluteFilePath());
  }
  if (found.empty()) return;
  // The question may stay open for minutes, and another start on these settings may take a folder
  // meanwhile: each one is held before it is opened, removed or put aside, and what another holds is
  // left to it.
  const MsgResult answer = MsgBox(this, UiTextMain(53), MsgIcon::Question, MsgButtons::YesNo);
  for (const QString& folder : found) {
    const std::u16string path = ToU16(folder + QLatin1Char('/'));
    auto hold = std::make_unique<CFolderLock>();
    if (OwnsAutoSaveFolder(path) || !hold->Hold(path)) continue;
    if (answer != MsgResult::Yes) {
      QDir(folder).removeRecursively();
      continue;
    }
    // The autosave, else the newest backup that reads.
    std::unique_ptr<CMangaEngine> engine;
    TDocLoadResult result;
    std::u16string failed;
    for (const std::u16string& file : CMangaAutoSave::RecoveryCandidates(path)) {
      if (!FileExists(file)) continue;
      TDocLoadResult attempt;
      engine = LoadFrpDocument(file, &align_, &system_, attempt);
      if (engine) break;
      if (failed.empty()) {
        failed = file;
        result = attempt;
      }
    }
    if (!engine) {
      // Nothing in it reads: it is reported and kept aside, out of the way of the next start. It stays
      // held while the message is open, so that no other start takes it meanwhile.
      MsgBox(this, DocumentFailure(result, failed), MsgIcon::Warning, MsgButtons::Ok);
      const QString aside = ToQString(config_.PathOf(u"autosave_backup"));
      QDir().mkpath(aside);
      const QString target = aside + QLatin1Char('/') + QFileInfo(folder).fileName();
      if (!QDir().rename(folder, target)) {
        QDir().rename(folder,
                      target + QStringLiteral("_") + QString::number(QDateTime::currentMSecsSinceEpoch()));
      }
      continue;
    }
    // The file it was the autosave of, when it had one.
    const std::u16string source = CMangaAutoSave::ReadSource(path);
    engine->SetName(u"Untitled");
    TMDIChild* child = AddDocument(std::move(engine));
    child->SetRecoveredFrom(path, std::move(hold));
    child->SetPath({});
    child->SetRecoveredSource(source);
    // It holds work that no file has: it stays marked until saved.
    child->SetModified();
  }
}

bool TMainForm::OwnsAutoSaveFolder(const std::u16string& folder) const {
  for (TMDIChild* child : Children()) {
    const QString own =
        QFileInfo(ToQString(child->GetAutoSave().GetPath())).absolutePath() + QLatin1Char('/');
    if (ToU16(own) == folder || child->RecoveredFrom() == folder) return true;
  }
  return false;
}

void TMainForm::RefreshDynamicMenus() {
  const auto fill = [this](std::string_view menuName, const char* itemName,
                           const std::vector<std::u16string>& paths, auto run) {
    QMenu* menu = FindMenu(*this, menuName);
    if (!menu) return;
    menu->clear();
    for (std::size_t i = 0; i < paths.size(); ++i) {
      QAction* item =
          menu->addAction(QStringLiteral("&%1 %2").arg(QString::number((i + 1) % 10), ToQString(paths[i])));
      item->setObjectName(QString::fromLatin1(itemName) + QString::number(i));
      connect(item, &QAction::triggered, this, [run, path = paths[i]] { run(path); });
    }
    menu->setEnabled(!paths.empty());
  };
  fill("FileRecentFileItem", "ReOpenItem", recentFiles_.Items(), [this](const std::u16string& path) {
    if (!OpenFile(path, true)) {
      recentFiles_.Remove(path);
      RefreshDynamicMenus();
    }
  });
  fill("FileRecentFolderItem", "ReOpenFolder", recentFolders_.Items(),
       [this](const std::u16string& folder) { ShowOpenDialog(folder); });
  fill("FileSaveAsFolderItem", "ReSaveFolder", recentFolders_.Items(), [this](const std::u16string& folder) {
    if (TMDIChild* child = GetActiveChild()) child->SaveAsIn(folder);
  });
  for (int i = 0; i < 5; ++i) {
    QAction* item = FindMenuAction(*this, "MDIChildItem" + std::to_string(i));
    if (!item) continue;
    const std::vector<TMDIChild*> children = Children();
    const bool shown = i < static_cast<int>(children.size());
    item->setVisible(shown);
    if (shown) {
      item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(children[i]->windowTitle()));
      item->setChecked(children[i] == GetActiveChild());
    }
  }
}

}  // namespace zenk
