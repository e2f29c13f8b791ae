/*
 * Copies, loads, tests and deletes the files that brushes refer to. For a material, the file is
 * copied under a time-stamped name, its tips are loaded into slots, and a brush is made that
 * stores the copy's bare name. For a script, a trial run and the making of the brush are separate
 * steps, each with a brush record of its own. Deletion joins the stored name to its folder again
 * and depends on the brush list to tell whether the file is still shared.
 */
#include "core/brush/library/brush_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/base/file_read.h"
#include "core/base/file_seek.h"
#include "core/base/file_system.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/pictures/image_import.h"
#include "core/host/wait_cursor.h"

namespace zenk {
namespace {

// The result keeps its dot, as the comparisons with ".frp" and ".bs" expect.
std::u16string LowerExtension(const std::u16string& path) {
  std::u16string ext = ExtractExtension(path);
  LowerCaseWide(ext);
  return ext;
}

// A name that stays inside its folder when joined to it.
bool IsBareFileName(const std::u16string& name) {
  // "tone_123.png" passes, while "../tone.png" and "sub/tone.png" fail on the slash. Both kinds of
  // slash are refused on every platform.
  return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\\") == std::u16string::npos;
}

// Removes a regular file; folders and missing files are left alone, failures ignored.
void RemoveFile(const std::u16string& path) {
  std::error_code error;
  const std::filesystem::path native(NativePath(path));
  // `symlink_status` looks at a link itself and not at its target, so a symbolic link does not
  // count as a regular file and stays.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(native, error))) {
    std::filesystem::remove(native, error);
  }
}

bool LoadDocumentTips(CStrokeMaterialMulti& tips, const std::u16string& path, CMangaAlign* align,
                      CMangaSystem* system) {
  TDocLoadResult result;
  const std::unique_ptr<CMangaEngine> document = LoadFrpDocument(path, align, system, result);
  if (document == nullptr) return false;
  std::int32_t placed = 0;
  const CMangaLayers& layers = document->GetLayers();
  // `i` walks the layers while `placed` counts successes, so a layer that renders nothing leaves
  // no gap: if layers 0, 2 and 3 render, they fill slots 0, 1 and 2.
  for (std::int32_t i = 0; i < layers.GetCount() && placed < CStrokeMaterialMulti::kSlots; ++i) {
    CImage32 image;
    if (layers.GetItem(i)->RenderToImage(image)) tips.SetTip(placed++, image);
  }
  return placed > 0;
}

}  // namespace

std::u16string MaterialCopyName(const std::u16string& path, std::int64_t seconds) {
  const std::u16string file = ExtractFileNamePart(path);
  // Taken from `file`, so the extension is a tail of it and the subtraction below cannot wrap. Two
  // files of the same name copied within one second get the same result.
  const std::u16string ext = ExtractExtension(file);
  return file.substr(0, file.size() - ext.size()) + u"_" + Utf8ToWide(std::to_string(seconds)) + ext;
}

bool CopyWholeFile(const std::u16string& source, const std::u16string& target) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(NativePath(source)), error)) return false;
  // An empty file is a file too: only one that cannot be read fails.
  CFileRead in;
  // For an empty source the load is skipped and `in` stays empty; the write below is then skipped
  // too, and closing yields an empty target.
  if (GetPathFileSize(source) > 0 && !in.Load(source)) return false;
  CFileSeek out;
  if (!out.OpenWrite(target)) return false;
  if (in.GetSize() > 0 && !out.Write(in.GetData(), in.GetSize())) {
    // Gives up the partial output, so that a failed write does not replace the target.
    out.Abandon();
    return false;
  }
  // Closing can still fail, so its result decides whether the copy succeeded.
  return out.Close();
}

TMaterialCopy CopyToBitmapFolder(const std::u16string& path, const std::u16string& bitmapFolder,
                                 std::int64_t seconds) {
  TMaterialCopy copy;
  // Name and path are filled in even when the copy fails; `copied` alone tells whether the file is
  // there.
  copy.name = MaterialCopyName(path, seconds);
  copy.path = bitmapFolder + copy.name;
  copy.copied = CopyWholeFile(path, copy.path);
  return copy;
}

bool IsMaterialTooLarge(const std::u16string& path) {
  if (LowerExtension(path) != u".frp") return false;
  TDocumentInfo info;
  if (!LoadFrpDocumentInfo(path, info)) return false;
  // The limit itself is allowed: 2048 x 2048 passes, 2049 x 10 is too large.
  return info.width > kMaterialDocumentMaxSide || info.height > kMaterialDocumentMaxSide;
}

bool LoadMaterialTips(CStrokeMaterialMulti& tips, const std::u16string& path, CMangaAlign* align,
                      CMangaSystem* system) {
  const CWaitCursor wait = BeginWaitCursor();
  tips.ResetTips();
  const std::u16string ext = LowerExtension(path);
  if (ext == u".frp") return LoadDocumentTips(tips, path, align, system);
  CImage32 image;
  int dpi = 0;
  if (!LoadImageFile(image, path, ext, dpi)) return false;
  tips.SetTip(0, image);
  return true;
}

TFileStamp FileStampOf(const std::u16string& path) {
  std::error_code error;
  const std::filesystem::path native(NativePath(path));
  // The fields are set after both queries have succeeded, so a failure of either returns the
  // default stamp and not a half-filled one.
  TFileStamp stamp;
  const auto size = std::filesystem::file_size(native, error);
  if (error) return stamp;
  const auto time = std::filesystem::last_write_time(native, error);
  if (error) return stamp;
  stamp.size = static_cast<std::int64_t>(size);
  // A raw tick count of the file clock, fit for comparing two stamps but not for reading as
  // seconds since 1970.
  stamp.modified = static_cast<std::int64_t>(time.time_since_epoch().count());
  return stamp;
}

bool IsScriptFileName(const std::u16string& path) {
  return LowerExtension(path) == u".bs";
}

bool TestScriptFile(const std::u16string& path, std::string& error) {
  // The trial uses a brush, stroke and engine of its own, so no listed brush is touched. `info` is
  // declared before the stroke that is given its address and so outlives it.
  CBrushInfo info;
  info.SetTypeProgram();
  info.scriptFile = path;
  CBrushStroke stroke;
  stroke.SetBrushInfo(&info);
  CMangaBrush brush;
  const bool ok = brush.CheckScript(stroke);
  error = brush.GetScriptError();
  return ok;
}

std::u16string BrushNameOfFile(const std::u16string& path) {
  const std::u16string file = ExtractFileNamePart(path);
  return file.substr(0, file.size() - ExtractExtension(file).size());
}

CBrushInfo MakeScriptBrush(const std::u16string& path) {
  CBrushInfo info;
  info.SetTypeProgram();
  // The path has to be in place before the script's settings are loaded. The name is set
  // afterwards, so it comes from the file whatever the load fills in.
  info.scriptFile = path;
  LoadScriptInfo(info, true);
  info.name = BrushNameOfFile(path);
  return info;
}

CBrushInfo MakeBitmapBrush(const std::u16string& userPath, const std::u16string& copyName,
                           CStrokeMaterialMulti* tips) {
  CBrushInfo info;
  info.SetTypeBitmap();
  // The name comes from the user's file, which keeps the time suffix of the copy out of it.
  info.name = BrushNameOfFile(userPath);
  info.materialFile = copyName;
  info.SetMaterial(tips);
  return info;
}

void DeleteBrushFiles(const std::vector<CBrushInfo>& brushes, std::int32_t index,
                      const std::u16string& scriptFolder, const std::u16string& bitmapFolder) {
  if (index < 0 || index >= static_cast<std::int32_t>(brushes.size())) return;
  const CBrushInfo& info = brushes[index];
  if (info.type == static_cast<std::int32_t>(BrushType::Program)) {
    // The count includes the brush itself, so 1 means that no other brush uses the file. Call this
    // while the brush is still in the list: once it is erased, `index` means another brush and the
    // count is one short.
    const auto users = std::count_if(brushes.begin(), brushes.end(),
                                     [&](const CBrushInfo& b) { return b.scriptFile == info.scriptFile; });
    if (users == 1 && IsBareFileName(info.scriptFile)) RemoveFile(scriptFolder + info.scriptFile);
  } else if (info.UsesMaterial()) {
    // The same count for tips: with two brushes on "tone_123.png" it is 2 and the file stays.
    const auto users = std::count_if(brushes.begin(), brushes.end(), [&](const CBrushInfo& b) {
      return b.materialFile == info.materialFile;
    });
    if (users == 1 && IsBareFileName(info.materialFile)) RemoveFile(bitmapFolder + info.materialFile);
  }
}

}  // namespace zenk
