#pragma once
// The shell's settings: the settings folder, its two stores ("config.xml" and "label.xml") and the
// "MainWindow" keys that belong to the shell rather than to the engine settings. The keys are one
// table (main_config.cpp): a row adds a setting, read at start-up and written at exit.
#include <cstdint>
#include <string>

#include "core/base/config_file.h"

namespace zenk {

inline constexpr std::string_view kMainSection = "MainWindow";

class CMainConfig {
 public:
  /// The settings folder: "frelin++" under the generic configuration folder, with a trailing "/".
  static std::u16string DefaultFolder();

  /// Makes the folder and its sub-folders ("template", "autosave", "autosave_backup") and loads the
  /// two stores. False when the folder cannot be made: the program cannot keep anything then.
  bool Open(const std::u16string& folder);
  /// Writes the shell's keys into the store and saves both files.
  bool Save();

  const std::u16string& Folder() const { return folder_; }
  std::u16string PathOf(std::u16string_view name) const { return folder_ + std::u16string(name); }
  CConfigFile& Config() { return config_; }
  CConfigFile& Labels() { return labels_; }

  /// Reads the shell's keys from the store (after `Open`); missing keys keep the defaults.
  void ReadKeys();
  void WriteKeys();

  // "MainWindow" keys of the shell, with the defaults that apply when a key is missing.
  std::int32_t langIndex = 0;  // 0 automatic, 1 Japanese, 2 English, 3 Chinese
  bool autoSave = true;
  std::int32_t tailMode = 1;
  bool autoBackup = false;
  std::u16string backupFolder = u"backup";
  bool thumbnail = false;
  bool thumbnailFolder = false;
  std::u16string thumbnailFolderName = u"thumbnail";
  std::int32_t thumbnailWidth = 256;
  std::int32_t thumbnailHeight = 256;
  bool textFile = false;
  bool fullPath = false;
  bool lockFiles = false;
  std::u16string lockUser;
  bool canvasFix = false;
  std::int32_t canvasX = 0;
  std::int32_t canvasY = 0;
  std::int32_t canvasWidth = 0;
  std::int32_t canvasHeight = 0;
  bool pngTransparency = true;
  std::int32_t jpegQuality = 80;
  std::int32_t naviHQ = 1;
  std::int32_t tabletMode = 0;
  bool tabletHQ = true;
  bool mouseCoordinates = false;
  std::int32_t transformFilter = 1;
  std::int32_t meshFilter = 1;
  std::u16string windowGeometry;
  // When a document is due for autosave: this long after its first unsaved change and after the last
  // pointer release (milliseconds).
  std::int32_t autoSaveDelay = 60000;
  std::int32_t autoSaveIdle = 5000;  // the main window's placement, as the toolkit encodes it (base64)

 private:
  std::u16string folder_;
  CConfigFile config_;
  CConfigFile labels_;
};

}  // namespace zenk
