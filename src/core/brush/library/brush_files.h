#pragma once
// The files beside "brush.xml" that brushes depend on: the copies of tip images and packed documents
// in the bitmap folder, which material brushes stamp, and the scripts of script brushes. Folders are
// given with their trailing "/".
#include <cstdint>
#include <string>
#include <vector>

#include "core/engine/tool/brush_info.h"

namespace zenk {

class CMangaAlign;
class CMangaSystem;

/// A packed document may give a material brush no more than this many pixels a side.
inline constexpr std::int32_t kMaterialDocumentMaxSide = 2048;

/// The copy's name in the bitmap folder: the file's base name, "_", the seconds since 1970 and the
/// file's extension as typed ("tone.png" at second 123 gives "tone_123.png").
std::u16string MaterialCopyName(const std::u16string& path, std::int64_t seconds);

/// A copy of a user's file in the bitmap folder.
struct TMaterialCopy {
  std::u16string path;  // folder + name
  std::u16string name;
  bool copied = false;
};

/// Copies `path` into `bitmapFolder` under `MaterialCopyName`, replacing a file of that name.
TMaterialCopy CopyToBitmapFolder(const std::u16string& path, const std::u16string& bitmapFolder,
                                 std::int64_t seconds);

/// Copies a file whole through the safe replacement, replacing `target`; false (target unchanged) when
/// the source cannot be read or the target not written.
bool CopyWholeFile(const std::u16string& source, const std::u16string& target);

/// A packed document (".frp") whose summary reads and that is wider or taller than a material allows.
/// Image files, and documents whose summary cannot be read, are not refused.
bool IsMaterialTooLarge(const std::u16string& path);

/// Loads the tips of a material file into `tips`: each painted raster layer of a packed document in
/// layer order (at most 32), or the picture of an image file in slot 0. Every earlier tip is dropped
/// first, so a file that gives none leaves slot 0 a blank tip rather than another brush's. True when at
/// least one tip was placed. `align` and `system` serve the temporary document.
bool LoadMaterialTips(CStrokeMaterialMulti& tips, const std::u16string& path, CMangaAlign* align,
                      CMangaSystem* system);

/// What tells one version of a file from the next: its size and the time it was last written.
struct TFileStamp {
  std::int64_t size = -1;  // -1: no such file
  std::int64_t modified = 0;
  bool operator==(const TFileStamp&) const = default;
};
TFileStamp FileStampOf(const std::u16string& path);

/// A brush script file: its extension is ".bs" in any case.
bool IsScriptFileName(const std::u16string& path);

/// Loads the script and runs its `main` once, as the brush list does before it takes a script in.
/// False with the script's error text when either fails.
bool TestScriptFile(const std::u16string& path, std::string& error);

/// A script brush for the file: its slots at their defaults, its base-point option, and its size and
/// minimum width from the script (10 and 0 without `default_size`); named after the file.
CBrushInfo MakeScriptBrush(const std::u16string& path);

/// A bitmap brush named after the user's file that stamps the copy `copyName` with `tips`.
CBrushInfo MakeBitmapBrush(const std::u16string& userPath, const std::u16string& copyName,
                           CStrokeMaterialMulti* tips);

/// The file name of `path` without its folder and extension.
std::u16string BrushNameOfFile(const std::u16string& path);

/// Deletes the script or tip file of brush `index` when no other brush of the list uses it. Only a
/// bare file name inside its folder is ever deleted: an empty name, or one holding "/" or "\" (a
/// script kept elsewhere, or a name that would leave the folder), deletes nothing.
void DeleteBrushFiles(const std::vector<CBrushInfo>& brushes, std::int32_t index,
                      const std::u16string& scriptFolder, const std::u16string& bitmapFolder);

}  // namespace zenk
