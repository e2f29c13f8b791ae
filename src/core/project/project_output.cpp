/*
 * Turns project pages into PSD files, PNG or JPEG files fitted to a box, or flat documents handed
 * to a print callback. Each run gets its pages from OutputPageIndexes, loads them one at a time
 * into a fresh engine, places the numbers if wanted, merges the layers with options that start
 * from OutputMergeOption, and then writes or prints. A page that fails is skipped and the run goes
 * on. The project is only read, and the returned count tells how many pages were written or handed
 * to the callback.
 */
#include "core/project/project_output.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/file_system.h"
#include "core/base/number_text.h"
#include "core/base/path_text.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/fileio/psd/psd_writer.h"
#include "core/project/manga_project_view.h"
#include "core/project/nombre_place.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/units.h"
#include "core/raster/tile/tile_blit.h"
#include "core/view/document_preview.h"

namespace zenk {
namespace {

constexpr std::int32_t kPsdThumbnailBox = 112;
// Limits each side of the requested box. An open guide doubles the width afterwards, so the box
// really used can be up to 10000 wide.
constexpr std::int32_t kWebBoxLimit = 5000;
constexpr std::uint8_t kWebJpegQuality = 95;

// The page's document in a new engine with its numbers placed, or null when it cannot be loaded.
// The page's document for an output run, with its numbers when asked; a page that cannot be read adds
// its path to `unreadable` (when given), so that every run names the pages it left out the same way.
std::unique_ptr<CMangaEngine> LoadForOutput(const CMangaProjectView& project, const CFontList& fonts,
                                            CMangaSystem& system, std::int32_t index, bool numbers,
                                            std::vector<std::u16string>* unreadable) {
  auto engine = std::make_unique<CMangaEngine>(nullptr, &system);
  if (!LoadPageForOutput(*engine, project, index)) {
    if (unreadable != nullptr) unreadable->push_back(project.GetPagePath(index));
    return nullptr;
  }
  const CMangaPage* page = project.GetPage(index);
  // Both switches must be on: the run's `numbers` and the project's own numbering.
  if (numbers && project.GetNombre() && page != nullptr) PlaceNombre(project, *page, fonts, *engine, index);
  return engine;
}

// The plane type chooses the output: CImageTile8 merges to 8-bit pixels, the other type to 32-bit
// ones. The plane is sized to the document first, and the row range 0 to height covers the whole
// page.
template <class Plane>
bool MergePage(CMangaEngine& engine, Plane& plane, const TMangaMergeOption& option,
               const TProgressCallback& progress) {
  if (!plane.Resize(engine.GetWidth(), engine.GetHeight())) return false;
  if constexpr (std::is_same_v<Plane, CImageTile8>) {
    return engine.GetRaster().MergeToTile8(plane, option, 0, engine.GetHeight(), progress);
  } else {
    return engine.GetRaster().MergeToTile32(plane, option, 0, engine.GetHeight(), progress);
  }
}

// Flattens the page into one plane, builds a second document from it and writes that one, so the
// file holds the merged picture and not the page's own layers. The thumbnail comes from the caller
// because it is drawn before the merge.
template <class Plane>
bool WritePsdPage(CMangaEngine& page, const CImage32& thumbnail, const TMangaMergeOption& merge,
                  const TPsdWriteOption& psd, const std::u16string& path, const TProgressCallback& progress) {
  Plane plane;
  if (!MergePage(page, plane, merge, progress)) return false;
  CMangaEngine flat(nullptr, page.GetSystem());
  bool made = false;
  if constexpr (std::is_same_v<Plane, CImageTile8>) {
    made = flat.NewFromTile8(plane);
  } else {
    made = flat.NewFromTile32(plane);
  }
  if (!made) return false;
  // The plane carries pixels but no resolution, so the page's dpi has to be handed over
  // separately.
  flat.SetDpi(page.GetDpi());
  return WritePsdFile(path, flat, psd, &thumbnail, &EncodeJpegQuality90, progress);
}

// The page merged whole into `merged`, or cut to the finished frame of its one comic guide taken from
// the page's centre into `frame`; the plane that holds the result, null on failure. `boxFactor` becomes 2
// for an open (two-page) guide.
template <class Plane>
const Plane* MergeWebPage(CMangaEngine& engine, const CMangaPage& page, bool cut,
                          const TMangaMergeOption& merge, const TProgressCallback& progress, Plane& merged,
                          Plane& frame, std::int32_t& boxFactor) {
  // Set before any return, so that an uncut page leaves the caller's box at its normal width.
  boxFactor = 1;
  if (!MergePage(engine, merged, merge, progress)) return nullptr;
  // The result points at one of the caller's two planes, so both must live as long as the returned
  // pointer is used. A page without a comic guide stays whole even when a cut was asked for.
  if (!cut || !page.hasComicGuide) return &merged;
  const std::int32_t dpi = engine.GetDpi();
  const TMangaComicTemplate& guide = page.comic;
  std::int32_t frameW = static_cast<std::int32_t>(CmToPixels(guide.outerWidth, dpi));
  const std::int32_t frameH = std::max(1, static_cast<std::int32_t>(CmToPixels(guide.outerHeight, dpi)));
  if (guide.spread) {
    // An open guide spans two outer widths with the bleed counted once: 18 cm and a bleed of 0.5
    // cm give 36.5 cm.
    frameW = static_cast<std::int32_t>(CmToPixels(2 * guide.outerWidth + guide.bleed, dpi));
    boxFactor = 2;
  }
  frameW = std::max(1, frameW);
  if (!frame.Resize(frameW, frameH)) return nullptr;
  // Lays the page's centre on the frame's centre. A page 3000 wide in a frame 2000 wide is copied
  // to x = 1000 - 1500 = -500, which cuts 500 columns from each side.
  frame.CopyPlane(frameW / 2 - engine.GetWidth() / 2, frameH / 2 - engine.GetHeight() / 2, merged);
  return &frame;
}

// The image takes the plane's size and pixels; where the plane has no tile it is 0.
bool CopyFromTile32(CImage32& image, const CImageTile32& plane) {
  if (!image.Resize(plane.GetWidth(), plane.GetHeight())) return false;
  image.Clear();
  TBltOp32 copy;
  copy.op = OpCode(BlendOp::Copy);
  return BltToImage32(copy, image, 0, 0, plane);
}

template <class Plane>
bool FitToBox(const Plane& source, std::int32_t boxW, std::int32_t boxH, Plane& out) {
  NRECT fit;
  FitRectToAspect(boxW, boxH, source.GetWidth(), source.GetHeight(), fit);
  // A very long, thin page can shrink to a side of 0 in the box, so each side is held at 1 or
  // more.
  return out.Resize(std::max(1, fit.w), std::max(1, fit.h)) && out.ResampleFrom(source, 1, {});
}

// The resolution of a page scaled for the web, so that it prints at the page's size.
template <class Plane>
int ScaledDpi(std::int32_t dpi, const Plane& picture, const Plane& scaled) {
  // A result of 0 means that the resolution is not known. Otherwise the dpi shrinks with the
  // width: 600 dpi at 4000 pixels, scaled to 1000 pixels, gives 150. The lower bound of 1 keeps a
  // strong reduction from rounding down to that 0.
  if (dpi <= 0 || picture.GetWidth() <= 0) return 0;
  return std::max(
      1, static_cast<int>(std::lround(static_cast<double>(dpi) * scaled.GetWidth() / picture.GetWidth())));
}

}  // namespace

std::u16string ExportFileName(std::int32_t number, std::u16string_view extension) {
  std::u16string name;
  // Adds one zero for each limit the number lies below: 7 becomes 0007 and 123 becomes 0123, while
  // 12345 gets none.
  for (const std::int32_t limit : {10, 100, 1000}) {
    if (number < limit) name += u'0';
  }
  return name + IntToWide(number) + std::u16string(extension);
}

// This and the two functions below share one signature, so that callers can pass them around as
// values; ExportProjectWeb picks between the PNG and JPEG ones with a condition.
std::u16string PsdExportName(std::int32_t number) {
  return ExportFileName(number, u".psd");
}
std::u16string PngExportName(std::int32_t number) {
  return ExportFileName(number, u".png");
}
std::u16string JpegExportName(std::int32_t number) {
  return ExportFileName(number, u".jpg");
}

std::u16string ExportFilePath(std::u16string_view folder, std::u16string_view name) {
  std::u16string path(folder);
  // An empty folder gets no slash, which would otherwise turn the bare file name into a path from
  // the root.
  if (!path.empty() && path.back() != u'/') path += u'/';
  return path + std::u16string(name);
}

bool AnyExportFileExists(const CMangaProjectView& project, std::u16string_view folder,
                         std::initializer_list<TExportName> names) {
  // Looks at the numbers of all pages and not at an output range, so true means only that some
  // page's name is already taken in the folder.
  for (std::int32_t i = 0; i < project.GetPageCount(); ++i) {
    for (const TExportName name : names) {
      if (FileExists(ExportFilePath(folder, name(project.GetPageNumber(i))))) return true;
    }
  }
  return false;
}

// `from` and `to` are page numbers and both are included. Subtracting the project's first number
// gives the index: with a book that begins at 3, page 5 has index 2. Numbers outside the project
// are passed over, and a `from` above `to` gives an empty list.
std::vector<std::int32_t> OutputPageIndexes(const CMangaProjectView& project, std::int32_t from,
                                            std::int32_t to, bool includeEmpty) {
  std::vector<std::int32_t> indexes;
  // Counted in 64 bits because the distance between two 32-bit numbers may not fit in 32, as with
  // -1 and 2147483647.
  for (std::int64_t k = 0; k <= std::int64_t{to} - from; ++k) {
    const auto index = static_cast<std::int32_t>(from - project.GetBegin() + k);
    const CMangaPage* page = project.GetPage(index);
    if (page == nullptr) continue;
    const CMangaPage* partner = project.GetPage(project.GetPartner(index));
    // The flagged partner's document stands for both halves of the spread, so the page beneath it
    // is not output on its own.
    if (partner != nullptr && partner->spread) continue;
    if (!page->IsCreated() && !includeEmpty) continue;
    indexes.push_back(index);
  }
  return indexes;
}

// An uncreated page succeeds with a blank canvas. False means an index without a page, a canvas
// that could not be made, a file name with another extension or a document that failed to load.
bool LoadPageForOutput(CMangaEngine& engine, const CMangaProjectView& project, std::int32_t index) {
  const CMangaPage* page = project.GetPage(index);
  if (page == nullptr) return false;
  if (!page->IsCreated()) {
    // A blank page of the project's paper, at the project's resolution so that its print size holds.
    std::int32_t w = project.GetPaperWidthPixels();
    std::int32_t h = project.GetPaperHeightPixels();
    // The paper size is bounded only to 32760 pixels, so it is brought within the canvas limits
    // before the canvas is made.
    ClampCanvasSize(&w, &h);
    if (!engine.NewCanvas(w, h, LayerKind::Bit1)) return false;
    engine.SetDpi(project.GetDpi());
    return true;
  }
  // A name that is not a packed document is no page document: nothing is output for it.
  std::u16string extension = ExtractExtension(page->fileName);
  // Lowered first so that ".FRP" is accepted as well.
  LowerCaseWide(extension);
  if (extension != u".frp") return false;
  TDocLoadResult result;
  return LoadFrpDocument(project.GetPagePath(index), engine, TMangaLoadInfo(), result);
}

TMangaMergeOption OutputMergeOption(const CMangaEngine& engine) {
  TMangaMergeOption option;
  // The checkerboard is a display aid, so such a document is merged onto opaque white; otherwise
  // its own background colour is used. Callers add their run's choices to the returned options.
  option.backColor = engine.GetCheckerBG() ? 0xFFFFFFFFu : engine.GetBackgroundArgb();
  option.drawDraft = 0;
  return option;
}

std::int32_t ExportProjectPsd(const CMangaProjectView& project, const CFontList& fonts, CMangaSystem& system,
                              std::u16string_view folder, const TPsdExportOption& option,
                              const TProgressCallback& progress, std::vector<std::u16string>* unreadable) {
  TPsdWriteOption psd;
  psd.compress = option.compress;
  std::int32_t written = 0;
  for (const std::int32_t index : OutputPageIndexes(project, option.from, option.to, option.includeEmpty)) {
    // The thumbnail shows the page as drawn, before its numbers are placed.
    std::unique_ptr<CMangaEngine> engine = LoadForOutput(project, fonts, system, index, false, unreadable);
    if (engine == nullptr) continue;
    NRECT fit;
    FitRectToAspect(kPsdThumbnailBox, kPsdThumbnailBox, engine->GetWidth(), engine->GetHeight(), fit);
    CImage32 thumbnail;
    thumbnail.Resize(std::max(1, fit.w), std::max(1, fit.h));
    RenderDocumentImage(*engine, thumbnail);
    const CMangaPage* page = project.GetPage(index);
    // LoadForOutput was told to leave the numbers out, so they are added here. This must stay
    // ahead of WritePsdPage, which merges the page, or the written picture could not contain them.
    if (project.GetNombre()) PlaceNombre(project, *page, fonts, *engine, index);
    TMangaMergeOption merge = OutputMergeOption(*engine);
    merge.mono = option.monoColors ? 1 : 0;
    merge.halftoneAsGray = option.halftoneAsGray ? 1 : 0;
    merge.skipText = option.skipText ? 1 : 0;
    const std::u16string path = ExportFilePath(folder, PsdExportName(project.GetPageNumber(index)));
    const bool ok = option.gray ? WritePsdPage<CImageTile8>(*engine, thumbnail, merge, psd, path, progress)
                                : WritePsdPage<CImageTile32>(*engine, thumbnail, merge, psd, path, progress);
    // A page that fails to merge or write is just not counted; `unreadable` names only the pages
    // that could not be loaded.
    written += ok ? 1 : 0;
  }
  return written;
}

std::int32_t ExportProjectWeb(const CMangaProjectView& project, const CFontList& fonts, CMangaSystem& system,
                              std::u16string_view folder, const TWebExportOption& option,
                              const TProgressCallback& progress, std::vector<std::u16string>* unreadable) {
  // A requested side of 0 becomes 1 and one of 9000 becomes 5000.
  const std::int32_t boxW = std::clamp(option.boxWidth, 1, kWebBoxLimit);
  const std::int32_t boxH = std::clamp(option.boxHeight, 1, kWebBoxLimit);
  // JPEG pages are always in colour.
  const bool gray = option.png && option.gray;
  std::int32_t written = 0;
  for (const std::int32_t index : OutputPageIndexes(project, option.from, option.to, option.includeEmpty)) {
    std::unique_ptr<CMangaEngine> engine =
        LoadForOutput(project, fonts, system, index, option.nombre, unreadable);
    if (engine == nullptr) continue;
    // The list holds only indexes that have a page, so the pointer is not null here.
    const CMangaPage& page = *project.GetPage(index);
    TMangaMergeOption merge = OutputMergeOption(*engine);
    merge.mono = option.monoColors ? 1 : 0;
    merge.halftoneAsGray = option.halftoneAsGray ? 1 : 0;
    const std::u16string path =
        ExportFilePath(folder, (option.png ? PngExportName : JpegExportName)(project.GetPageNumber(index)));
    std::int32_t factor = 1;
    bool ok = false;
    if (gray) {
      CImageTile8 merged;
      CImageTile8 frame;
      CImageTile8 scaled;
      const CImageTile8* picture =
          MergeWebPage(*engine, page, option.cut, merge, progress, merged, frame, factor);
      // The order of the chain matters: the null test guards the dereference, and FitToBox must
      // fill `scaled` before ScaledDpi reads its width. Only the box's width is multiplied, so an
      // open guide in an 800 x 1200 box gets 1600 x 1200, room for two pages side by side.
      ok = picture != nullptr && FitToBox(*picture, boxW * factor, boxH, scaled) &&
           WritePngGray8(path, scaled, {}, ScaledDpi(engine->GetDpi(), *picture, scaled));
    } else {
      CImageTile32 merged;
      CImageTile32 frame;
      CImageTile32 scaled;
      const CImageTile32* picture =
          MergeWebPage(*engine, page, option.cut, merge, progress, merged, frame, factor);
      ok = picture != nullptr && FitToBox(*picture, boxW * factor, boxH, scaled);
      // Worked out only after success, since `picture` may be null otherwise.
      const int dpi = ok ? ScaledDpi(engine->GetDpi(), *picture, scaled) : 0;
      if (ok && option.png) {
        ok = WritePngRgba32(path, scaled, {}, dpi);
      } else if (ok) {
        CImage32 image;
        // The JPEG writer takes a plain image and not a tiled plane, hence the copy.
        ok = CopyFromTile32(image, scaled) && SaveJpegFile(&image, path, kWebJpegQuality, dpi);
      }
    }
    written += ok ? 1 : 0;
  }
  return written;
}

std::int32_t PrintProjectPages(const CMangaProjectView& project, const CFontList& fonts, CMangaSystem& system,
                               const TPrintRunOption& option, const std::function<bool(CMangaEngine&)>& print,
                               const TProgressCallback& progress, std::vector<std::u16string>* unreadable) {
  std::int32_t printed = 0;
  const std::int32_t first = project.GetBegin();
  // The last page's number: a book of 10 pages that begins at 3 ends at 12. Without pages this is
  // one less than `first`, and the loop gets nothing.
  const std::int32_t last = first + project.GetPageCount() - 1;
  for (const std::int32_t index : OutputPageIndexes(project, first, last, option.includeEmpty)) {
    std::unique_ptr<CMangaEngine> engine = LoadForOutput(project, fonts, system, index, true, unreadable);
    if (engine == nullptr) continue;
    TMangaMergeOption merge = OutputMergeOption(*engine);
    merge.mono = option.monoColors ? 1 : 0;
    merge.halftoneAsGray = option.halftoneAsGray ? 1 : 0;
    CImageTile8 plane;
    if (!MergePage(*engine, plane, merge, progress)) continue;
    const std::int32_t dpi = engine->GetDpi();
    // Frees the page's document before the flat one is built, so that both are not held in memory
    // together. Its dpi has to be read before this line.
    engine.reset();
    CMangaEngine flat(nullptr, &system);
    if (!flat.NewFromTile8(plane)) continue;
    flat.SetDpi(dpi);
    // Counted before the callback answers, so the total includes the page at which a false result
    // stops the run.
    ++printed;
    if (!print(flat)) break;
  }
  return printed;
}

}  // namespace zenk
