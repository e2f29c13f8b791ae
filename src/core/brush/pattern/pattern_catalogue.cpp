/*
 * Keeps the list of library folders and the patterns of one current folder in step with the disk.
 * The root is set first, then the folders are scanned, then one of them is loaded; adding,
 * renaming, moving and deleting all work on that loaded list. Each change touches the pattern file
 * first and the generated pictures and the list only after that succeeded. Thumbnails and loop
 * tiles are made when a listing finds them missing, so losing one costs only the time to make it
 * again.
 */
#include "core/brush/pattern/pattern_catalogue.h"

#include <utility>

#include "core/base/file_system.h"
#include "core/base/path_text.h"
#include "core/brush/pattern/pattern_files.h"
#include "core/brush/pattern/pattern_tile.h"
#include "core/fileio/pictures/image_import.h"

namespace zenk {
namespace {

// Loads a generated picture, or makes it from the pattern (decoded once, on first need) and writes it.
// A picture that cannot be written stays empty; the next listing tries again.
template <class Make>
void LoadOrMake(CImage32& out, const std::u16string& file, const std::u16string& pattern, CImage32& decoded,
                int& decodeState, Make make) {
  // An existing picture is taken as it is, without comparing it with the pattern. That is why a
  // rename clears a leftover under the new name, and why moves and deletions remove the old
  // pictures.
  if (FileExists(file)) {
    DecodePatternImage(out, file);
    return;
  }
  // The state is 0 before the first try, 1 after a good decode and -1 after a failed one. Both
  // pictures of a pattern share it, so the file is decoded at most once, and a failure is not
  // repeated for the second picture.
  if (decodeState == 0) decodeState = DecodePatternImage(decoded, pattern) ? 1 : -1;
  if (decodeState < 0) return;
  CImage32 made;
  if (make(decoded, made) && WritePngImage32(file, made, nullptr)) out = made;
}

// Generated pictures belong to the library: a stale one under the new name gives way.
void MoveGenerated(const std::u16string& from, const std::u16string& to) {
  // The move refuses an existing target, so the stale picture has to go first. A move that fails
  // is ignored, since the next listing makes the picture anew.
  if (FileExists(to)) RemoveFile(to);
  MoveFileNoReplace(from, to);
}

}  // namespace

// Decodes into a local picture first, so `image` keeps its content when the file cannot be read.
bool DecodePatternImage(CImage32& image, const std::u16string& path) {
  std::u16string ext = ExtractExtension(path);
  LowerCaseWide(ext);
  int dpi = 0;
  CImage32 decoded;
  if (!LoadImageFile(decoded, path, ext, dpi)) return false;
  image = decoded;
  return true;
}

// Paths are built by plain joining, so a non-empty root must end in "/". Only the last folder of
// the path is created; its parent has to exist. The folder list is not refreshed here.
void CPatternCatalogue::SetRoot(std::u16string root) {
  root_ = std::move(root);
  if (!root_.empty() && root_.back() != u'/') root_ += u'/';
  CreateFolderIfMissing(root_);
}

void CPatternCatalogue::ScanFolders(bool createDefaults) {
  folders_ = ListPatternFolderNames(root_);
  for (const std::u16string& name : folders_) CreatePatternFolder(name, true);
  // The second scan runs with false, so it cannot recurse again even if none of the default
  // folders could be created.
  if (createDefaults && folders_.empty()) {
    for (std::u16string_view name : kDefaultPatternFolders) CreatePatternFolder(std::u16string(name), true);
    ScanFolders(false);
  }
}

std::u16string CPatternCatalogue::GetFolderPath(std::int32_t i) const {
  if (i < 0 || i >= GetFolderCount()) return {};
  return root_ + folders_[static_cast<std::size_t>(i)] + u"/";
}

// The result is read back from the disk, so a folder that already existed counts as success.
bool CPatternCatalogue::CreatePatternFolder(const std::u16string& name, bool withSubFolders) {
  if (!IsValidPatternFolderName(name)) return false;
  const std::u16string folder = root_ + name + u"/";
  CreateFolderIfMissing(folder);
  if (withSubFolders) {
    CreateFolderIfMissing(folder + std::u16string(kPatternThumbFolder));
    CreateFolderIfMissing(folder + std::u16string(kPatternLoopFolder));
  }
  return FileExists(folder);
}

// `folder` must end in "/", because the parts are only joined.
std::u16string CPatternCatalogue::ThumbPath(const std::u16string& folder, const std::u16string& fileName) {
  return folder + std::u16string(kPatternThumbFolder) + PatternThumbFileName(fileName);
}

std::u16string CPatternCatalogue::LoopPath(const std::u16string& folder, const std::u16string& fileName) {
  return folder + std::u16string(kPatternLoopFolder) + PatternThumbFileName(fileName);
}

// When both generated pictures exist, the pattern file itself is not decoded at all. The small
// images come last because both pictures have to be in the record by then.
CTextureInfo CPatternCatalogue::MakeRecord(const std::u16string& path) const {
  CTextureInfo record;
  record.name = ExtractFileNamePart(path);
  record.path = path;
  const std::u16string folder = ExtractFolderPart(path);
  CImage32 decoded;
  int decodeState = 0;
  LoadOrMake(record.thumbnail, ThumbPath(folder, record.name), path, decoded, decodeState,
             MakePatternThumbnail);
  LoadOrMake(record.tile, LoopPath(folder, record.name), path, decoded, decodeState, MakePatternTileImage);
  record.MakeSmallImages();
  return record;
}

bool CPatternCatalogue::LoadFolder(std::int32_t i) {
  const std::u16string folder = GetFolderPath(i);
  if (folder.empty()) return false;
  // The new list is built apart and then swapped in together with the index. References into the
  // old list are invalid afterwards.
  std::vector<CTextureInfo> patterns;
  for (const std::u16string& path : ListPatternFiles(folder)) patterns.push_back(MakeRecord(path));
  patterns_ = std::move(patterns);
  current_ = i;
  return true;
}

// Views are kept by position in the folder list, not by name.
CPatternCatalogue::TFolderView CPatternCatalogue::GetFolderView(std::int32_t folder) const {
  if (folder < 0 || folder >= kRememberedFolders) return {};
  return views_[static_cast<std::size_t>(folder)];
}

void CPatternCatalogue::SetFolderView(std::int32_t folder, TFolderView view) {
  if (folder >= 0 && folder < kRememberedFolders) views_[static_cast<std::size_t>(folder)] = view;
}

// `image` has to be the decoded `source`, since the generated pictures are made from it without
// reading the file again. The record goes to the end of the list; the next listing puts it in name
// order.
PatternChange CPatternCatalogue::AddFile(const CImage32& image, const std::u16string& source) {
  const std::u16string folder = GetFolderPath(current_);
  if (folder.empty()) return PatternChange::Nothing;
  const std::u16string name = ExtractFileNamePart(source);
  const std::u16string target = folder + name;
  // Has to come before the copy, which would overwrite a file of that name. It also catches a
  // source that already lies in this folder.
  if (FileExists(target)) return PatternChange::NameTaken;
  if (!CopyFileReplacing(source, target)) return PatternChange::FileFailed;
  CTextureInfo record;
  record.name = name;
  record.path = target;
  CImage32 made;
  if (MakePatternThumbnail(image, made)) {
    // The record keeps the picture even if writing it fails; a later listing then finds no file
    // and makes it again.
    WritePngImage32(ThumbPath(folder, name), made, nullptr);
    record.thumbnail = made;
  }
  if (MakePatternTileImage(image, made)) {
    WritePngImage32(LoopPath(folder, name), made, nullptr);
    record.tile = made;
  }
  record.MakeSmallImages();
  patterns_.push_back(std::move(record));
  return PatternChange::Done;
}

// The name is judged before the index, so an unusable name gives InvalidName even for a pattern
// that does not exist. For "cat.png" the base "dog" is tested as "dog.png".
PatternChange CPatternCatalogue::CheckRename(std::int32_t i, const std::u16string& base) const {
  if (!IsValidFileName(base)) return PatternChange::InvalidName;
  if (i < 0 || i >= GetPatternCount()) return PatternChange::Nothing;
  const std::u16string& path = patterns_[static_cast<std::size_t>(i)].path;
  if (FileExists(ExtractFolderPart(path) + base + ExtractExtension(path))) return PatternChange::NameTaken;
  return PatternChange::Done;
}

PatternChange CPatternCatalogue::Rename(std::int32_t i, const std::u16string& base) {
  const PatternChange check = CheckRename(i, base);
  if (check != PatternChange::Done) return check;
  // Refers into `patterns_`, which `LoadFolder` replaces, so it must not be used after that call.
  const CTextureInfo& pattern = patterns_[static_cast<std::size_t>(i)];
  const std::u16string folder = ExtractFolderPart(pattern.path);
  const std::u16string newName = base + ExtractExtension(pattern.path);
  // Refuses a target that appeared after the check above, so no other pattern is overwritten.
  if (!MoveFileNoReplace(pattern.path, folder + newName)) return PatternChange::FileFailed;
  MoveGenerated(ThumbPath(folder, pattern.name), ThumbPath(folder, newName));
  MoveGenerated(LoopPath(folder, pattern.name), LoopPath(folder, newName));
  // The list is sorted by name again, so index i may now mean another pattern.
  LoadFolder(current_);
  return PatternChange::Done;
}

PatternChange CPatternCatalogue::Move(std::int32_t i, std::int32_t k) {
  const std::u16string destination = GetFolderPath(k);
  if (i < 0 || i >= GetPatternCount() || destination.empty()) return PatternChange::Nothing;
  const CTextureInfo& pattern = patterns_[static_cast<std::size_t>(i)];
  const std::u16string folder = ExtractFolderPart(pattern.path);
  // Moving a pattern to the folder it is already in ends here too, because it finds its own file.
  if (FileExists(destination + pattern.name)) return PatternChange::NameTaken;
  if (!MoveFileNoReplace(pattern.path, destination + pattern.name)) return PatternChange::FileFailed;
  // The destination makes its own pictures when it is listed.
  RemoveFile(ThumbPath(folder, pattern.name));
  RemoveFile(LoopPath(folder, pattern.name));
  LoadFolder(current_);
  return PatternChange::Done;
}

PatternChange CPatternCatalogue::Delete(std::int32_t i) {
  if (i < 0 || i >= GetPatternCount()) return PatternChange::Nothing;
  const CTextureInfo& pattern = patterns_[static_cast<std::size_t>(i)];
  // If the pattern file stays, its pictures and its list entry stay as well.
  if (!RemoveFile(pattern.path)) return PatternChange::FileFailed;
  const std::u16string folder = ExtractFolderPart(pattern.path);
  RemoveFile(ThumbPath(folder, pattern.name));
  RemoveFile(LoopPath(folder, pattern.name));
  // The remaining patterns keep their order, so the entry is taken out without listing the folder
  // again.
  patterns_.erase(patterns_.begin() + i);
  return PatternChange::Done;
}

// The scan runs even when the folder could not be made. The current index is not adjusted: with
// "A" and "C" listed and 1 current, making "B" turns index 1 into "B", so the caller loads the
// returned folder next.
std::int32_t CPatternCatalogue::MakeFolder(const std::u16string& name, PatternChange& result) {
  result = CreatePatternFolder(name, true) ? PatternChange::Done : PatternChange::InvalidName;
  ScanFolders(false);
  std::int32_t shown = 0;
  for (std::int32_t k = 0; k < GetFolderCount(); ++k) {
    if (folders_[static_cast<std::size_t>(k)] == name) shown = k;
  }
  return shown;
}

}  // namespace zenk
