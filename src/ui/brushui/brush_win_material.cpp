#include "ui/brushui/brush_win.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "core/base/background_queue.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"
#include "core/brush/library/brush_files.h"
#include "core/brush/library/factory_brushes.h"
#include "core/host/host.h"
#include "core/host/wait_cursor.h"
#include "platform/file_dialogs.h"
#include "platform/qt_text.h"
#include "ui/panels/panel_host.h"

// The resources of a static library are registered by hand, outside any namespace.
static void RegisterBrushScriptResources() {
  Q_INIT_RESOURCE(brush_scripts);
}

namespace zenk {
namespace {

// Texts of the brush window's catalogue.
constexpr int kScriptFailedText = 12;
constexpr int kScriptFilterText = 15;
constexpr int kMaterialFilterText = 16;
constexpr int kImageTooLargeText = 24;
constexpr int kFileFailedText = 25;

// The source of a built-in script, empty when the program lacks it.
std::string BuiltInScript(std::string_view resource) {
  RegisterBrushScriptResources();
  QFile file(QStringLiteral(":/brush_scripts/") + QString::fromLatin1(resource.data(), resource.size()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::int64_t SecondsSince1970() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Warn(const std::u16string& text) {
  Host().messages->ShowMessage(text, MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace

// ---- The factory set ----

void TFormBrush::CreateFactoryBrushes() {
  AppendFactoryBrushes(brushes_, &TFormBrush::GetText);
  for (const TFactoryScript& script : FactoryScripts()) {
    InstallFactoryScript(script.resource, script.file, GetText(script.nameId));
  }
  for (CBrushInfo& brush : brushes_) brush.SetMaterial(&material_);
}

bool TFormBrush::InstallFactoryScript(std::string_view resource, std::u16string_view file,
                                      const std::u16string& displayName) {
  return zenk::InstallFactoryScript(brushes_, GetScriptFolder(), file, displayName, BuiltInScript(resource));
}

// ---- Material brushes ----

bool TFormBrush::CopyToBitmapFolder(const std::u16string& path, std::u16string& copyPath,
                                    std::u16string& copyName) {
  const TMaterialCopy copy = zenk::CopyToBitmapFolder(path, GetBitmapFolder(), SecondsSince1970());
  copyPath = copy.copied ? copy.path : std::u16string();
  copyName = copy.name;
  // A brush whose tip never reached the folder would paint with nothing: say so and add none.
  if (!copy.copied) Warn(GetText(kFileFailedText) + u"\n\n" + path);
  return copy.copied;
}

bool TFormBrush::AddBitmapBrush(const std::u16string& path, std::u16string& copyPath) {
  copyPath.clear();
  if (IsMaterialTooLarge(path)) {
    Warn(GetText(kImageTooLargeText));
    return false;
  }
  std::u16string copyName;
  if (!CopyToBitmapFolder(path, copyPath, copyName)) return false;
  // A tip that does not load still goes to the design dialog, with a blank tip, to be kept or not.
  LoadBrushMaterial(copyPath);
  return AddBrushWithDialog(MakeBitmapBrush(path, copyName, &material_));
}

void TFormBrush::AddBitmapFile(const std::u16string& path) {
  std::u16string copyPath;
  AddBitmapBrush(path, copyPath);
}

void TFormBrush::AddBitmapBrushFromDialog() {
  TFileDialogSetup setup;
  const std::u16string filter = GetText(kMaterialFilterText);
  setup.filter = filter;
  const QString chosen = OpenFileDialog(this, setup);
  if (chosen.isEmpty()) return;
  std::u16string copyPath;
  if (!AddBitmapBrush(ToU16(chosen), copyPath) && !copyPath.empty()) {
    // The copy belongs to no brush. Another brush may stamp a copy of the same name made within the
    // same second; that one stays.
    const bool used = std::any_of(brushes_.begin(), brushes_.end(), [&](const CBrushInfo& brush) {
      return brush.UsesMaterial() && GetBitmapFolder() + brush.materialFile == copyPath;
    });
    if (!used) QFile::remove(ToQString(copyPath));
  }
}

bool TFormBrush::LoadBrushMaterial(const std::u16string& path) {
  // Stepping the size or reselecting a brush selects the same tips again: they are still loaded.
  const TFileStamp stamp = FileStampOf(path);
  if (stamp.size >= 0 && path == loadedMaterial_.path && stamp.size == loadedMaterial_.size &&
      stamp.modified == loadedMaterial_.modified) {
    return loadedMaterial_.placed;
  }
  const bool placed = LoadMaterialTips(material_, path, &panelHost_.Align(), &panelHost_.System());
  loadedMaterial_ = {path, stamp.size, stamp.modified, placed};
  return placed;
}

// ---- Script brushes ----

void TFormBrush::ShowScriptError(const std::u16string& name, const std::string& error) {
  Warn(GetText(kScriptFailedText) + u"\n\n" + name + u"\n\n" + Utf8ToWide(error));
}

void TFormBrush::AddScriptFile(const std::u16string& path) {
  TestAndAddScript(path, ExtractFileNamePart(path));
}

void TFormBrush::AddScriptBrushFromDialog() {
  TFileDialogSetup setup;
  const std::u16string filter = GetText(kScriptFilterText);
  setup.filter = filter;
  const QString chosen = OpenFileDialog(this, setup);
  if (chosen.isEmpty()) return;
  const std::u16string path = ToU16(chosen);
  TestAndAddScript(path, path);
}

void TFormBrush::TestAndAddScript(const std::u16string& path, const std::u16string& shownName) {
  struct TJob {
    bool works = false;
    std::string error;
    CBrushInfo brush;
  };
  auto job = std::make_shared<TJob>();
  // Each file its own key: a second file added does not take the place of the first.
  scriptQueue_->Post(
      "add" + std::to_string(++scriptsAdded_),
      [job, path] {
        job->works = TestScriptFile(path, job->error);
        if (job->works) job->brush = MakeScriptBrush(path);
      },
      [this, job, shownName] {
        if (!job->works) {
          ShowScriptError(shownName, job->error);
          return;
        }
        AddBrushWithDialog(job->brush);
      });
}

// ---- Removing ----

void TFormBrush::DeleteBrushFiles(int index) {
  zenk::DeleteBrushFiles(brushes_, index, GetScriptFolder(), GetBitmapFolder());
  // A tip file of the same name made later must be read afresh.
  loadedMaterial_ = {};
}

}  // namespace zenk
