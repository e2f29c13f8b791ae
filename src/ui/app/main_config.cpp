/*
 * Moves the shell's settings between the fields of CMainConfig and the "MainWindow" section of
 * config.xml, driven by one table that pairs a key with a member pointer. Open must come first, as
 * it sets the folder and loads both stores; ReadKeys then fills the fields, and Save copies them
 * back before writing the files. Saving without ReadKeys would put the defaults over the stored
 * values.
 */
#include "ui/app/main_config.h"

#include <QDir>
#include <QStandardPaths>

#include <variant>

#include "core/base/text_convert.h"
#include "core/base/time_hash.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

using TField = std::variant<bool CMainConfig::*, std::int32_t CMainConfig::*, std::u16string CMainConfig::*>;

// The variant's alternative tells which typed getter and setter a row uses, so a field of a new
// type needs an alternative in TField and a lambda in both ReadKeys and WriteKeys.
struct TKeyRow {
  std::string_view key;
  TField field;
};

// The strings are the stored format: renaming one makes existing files fall back to the default.
// Key and field names differ in places: "ThumbnailInFolder" fills thumbnailFolder, while
// "ThumbnailFolder" fills thumbnailFolderName.
constexpr TKeyRow kKeys[] = {
    {"LangIndex", &CMainConfig::langIndex},
    {"AutoSave", &CMainConfig::autoSave},
    {"TailMode", &CMainConfig::tailMode},
    {"AutoBackup", &CMainConfig::autoBackup},
    {"BackupFolder", &CMainConfig::backupFolder},
    {"Thumbnail", &CMainConfig::thumbnail},
    {"ThumbnailInFolder", &CMainConfig::thumbnailFolder},
    {"ThumbnailFolder", &CMainConfig::thumbnailFolderName},
    {"ThumbnailWidth", &CMainConfig::thumbnailWidth},
    {"ThumbnailHeight", &CMainConfig::thumbnailHeight},
    {"TextFile", &CMainConfig::textFile},
    {"FullPath", &CMainConfig::fullPath},
    {"LockFile", &CMainConfig::lockFiles},
    {"LockUser", &CMainConfig::lockUser},
    {"CanvasFix", &CMainConfig::canvasFix},
    {"CanvasX", &CMainConfig::canvasX},
    {"CanvasY", &CMainConfig::canvasY},
    {"CanvasWidth", &CMainConfig::canvasWidth},
    {"CanvasHeight", &CMainConfig::canvasHeight},
    {"PngTransparency", &CMainConfig::pngTransparency},
    {"JpegQuality", &CMainConfig::jpegQuality},
    {"NaviHQ", &CMainConfig::naviHQ},
    {"TabletMode", &CMainConfig::tabletMode},
    {"TabletHQ", &CMainConfig::tabletHQ},
    {"MouseCoordinates", &CMainConfig::mouseCoordinates},
    {"TransformFilter", &CMainConfig::transformFilter},
    {"MeshFilter", &CMainConfig::meshFilter},
    {"WindowPlacement", &CMainConfig::windowGeometry},
    {"AutoSaveDelay", &CMainConfig::autoSaveDelay},
    {"AutoSaveIdle", &CMainConfig::autoSaveIdle},
};

// Joins the lambdas given to std::visit into one object whose overload is chosen by the member
// pointer's type.
template <class... F>
struct TOverload : F... {
  using F::operator()...;
};
template <class... F>
TOverload(F...) -> TOverload<F...>;

constexpr std::string_view kTimeHashSaltKey = "TimeHashSalt";

}  // namespace

std::u16string CMainConfig::DefaultFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return ToU16(QDir(base).filePath(QStringLiteral("frelin++")) + QLatin1Char('/'));
}

bool CMainConfig::Open(const std::u16string& folder) {
  folder_ = folder;
  // PathOf joins by plain concatenation, so "/cfg" must become "/cfg/" to give "/cfg/config.xml";
  // an empty folder is left empty, as "/" would mean the root.
  if (!folder_.empty() && folder_.back() != u'/') folder_ += u'/';
  QDir dir(ToQString(folder_));
  if (!dir.mkpath(QStringLiteral("."))) return false;
  for (const char* sub : {"template", "autosave", "autosave_backup"}) dir.mkpath(QString::fromLatin1(sub));
  config_.Load(PathOf(u"config.xml"));
  labels_.Load(PathOf(u"label.xml"));
  return true;
}

bool CMainConfig::Save() {
  WriteKeys();
  // Both saves run before the results are joined, so a failed config.xml does not keep label.xml
  // from being written.
  const bool config = config_.Save(PathOf(u"config.xml"));
  const bool labels = labels_.Save(PathOf(u"label.xml"));
  return config && labels;
}

void CMainConfig::ReadKeys() {
  for (const TKeyRow& row : kKeys) {
    std::visit(
        TOverload{
            [&](bool CMainConfig::*field) { config_.GetBool(kMainSection, row.key, this->*field); },
            [&](std::int32_t CMainConfig::*field) { config_.GetInt(kMainSection, row.key, this->*field); },
            [&](std::u16string CMainConfig::*field) {
              config_.GetString(kMainSection, row.key, this->*field);
            },
        },
        row.field);
  }
  // The salt of the documents' time digests is a setting, so that an installation may choose its own.
  std::u16string salt;
  // A missing or empty salt leaves the one in force, and WriteKeys stores that one with the other
  // keys.
  if (config_.GetString(kMainSection, kTimeHashSaltKey, salt) && !salt.empty()) {
    SetTimeHashSalt(WideToUtf8(salt));
  }
}

void CMainConfig::WriteKeys() {
  for (const TKeyRow& row : kKeys) {
    std::visit(
        TOverload{
            [&](bool CMainConfig::*field) { config_.SetBool(kMainSection, row.key, this->*field); },
            [&](std::int32_t CMainConfig::*field) { config_.SetInt(kMainSection, row.key, this->*field); },
            [&](std::u16string CMainConfig::*field) {
              config_.SetString(kMainSection, row.key, this->*field);
            },
        },
        row.field);
  }
  config_.SetString(kMainSection, kTimeHashSaltKey, Utf8ToWide(GetTimeHashSalt()));
}

}  // namespace zenk
