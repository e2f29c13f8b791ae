#pragma once
// The pattern library on disk and the folder the pattern page shows: the folder names, the patterns
// of the current folder with their generated pictures, the view each folder was left in, and the
// changes the Pattern menu makes. A change that fails on the pattern file itself changes neither the
// disk nor the list and says so; the generated pictures are remade at the next listing when lost.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/brush/pattern/texture_info.h"

namespace zenk {

/// How a change of the library went.
enum class PatternChange : std::int32_t {
  Done = 0,
  /// Nothing to act on: no such pattern or folder.
  Nothing = 1,
  /// The target name is taken; nothing changed.
  NameTaken = 2,
  /// The pattern file could not be copied, moved or deleted; nothing changed.
  FileFailed = 3,
  /// The name cannot be a pattern's or folder's name; nothing changed.
  InvalidName = 4,
};

/// Decodes a picture file by its extension (lower case) into a colour image; false when it cannot.
bool DecodePatternImage(CImage32& image, const std::u16string& path);

class CPatternCatalogue {
 public:
  /// The folders whose view (selection and scroll position) is remembered for the run.
  static constexpr std::int32_t kRememberedFolders = 64;
  struct TFolderView {
    std::int32_t selected = 0;
    std::int32_t scroll = 0;
  };

  /// `root` is the library folder ("<settings>/pattern/"), created when missing.
  void SetRoot(std::u16string root);
  const std::u16string& GetRoot() const { return root_; }

  /// Rebuilds the folder names, giving each its "thumb/" and "loop/"; with `createDefaults` an empty
  /// library first gets the folders "--", "A", "B" and "C".
  void ScanFolders(bool createDefaults);
  const std::vector<std::u16string>& GetFolderNames() const { return folders_; }
  std::int32_t GetFolderCount() const { return static_cast<std::int32_t>(folders_.size()); }
  /// The folder's path with its "/", empty out of range.
  std::u16string GetFolderPath(std::int32_t i) const;
  /// Creates `<root>/name/` and, when asked, its two sub-folders. False for an unusable name.
  bool CreatePatternFolder(const std::u16string& name, bool withSubFolders);

  /// Lists folder i, making the generated pictures that are missing. Out of range nothing changes
  /// and the result is false.
  bool LoadFolder(std::int32_t i);
  std::int32_t GetCurrentFolder() const { return current_; }
  const std::vector<CTextureInfo>& GetPatterns() const { return patterns_; }
  std::int32_t GetPatternCount() const { return static_cast<std::int32_t>(patterns_.size()); }

  /// The remembered view of a folder; folders past the remembered ones read as (0, 0).
  TFolderView GetFolderView(std::int32_t folder) const;
  void SetFolderView(std::int32_t folder, TFolderView view);

  /// Copies `source` (already decoded as `image`) into the current folder and appends it.
  PatternChange AddFile(const CImage32& image, const std::u16string& source);
  /// Why pattern i cannot take the base name `base` (its extension stays): InvalidName, NameTaken
  /// (its own name too), Nothing without the pattern, else Done.
  PatternChange CheckRename(std::int32_t i, const std::u16string& base) const;
  /// Renames pattern i and its generated pictures, then lists the folder again.
  PatternChange Rename(std::int32_t i, const std::u16string& base);
  /// Moves pattern i to folder k, drops its generated pictures here, then lists the folder again.
  PatternChange Move(std::int32_t i, std::int32_t k);
  /// Deletes pattern i with its generated pictures and removes it from the list.
  PatternChange Delete(std::int32_t i);
  /// Makes folder `name` (when it is a usable name) and scans the folders again. The folder to show:
  /// the last one of that name, 0 when there is none.
  std::int32_t MakeFolder(const std::u16string& name, PatternChange& result);

  /// The generated pictures' paths of a pattern file in folder path P.
  static std::u16string ThumbPath(const std::u16string& folder, const std::u16string& fileName);
  static std::u16string LoopPath(const std::u16string& folder, const std::u16string& fileName);

 private:
  CTextureInfo MakeRecord(const std::u16string& path) const;

  std::u16string root_;
  std::vector<std::u16string> folders_;
  std::int32_t current_ = -1;
  std::vector<CTextureInfo> patterns_;
  std::array<TFolderView, kRememberedFolders> views_{};
};

}  // namespace zenk
