#pragma once
// The output runs of a project: which pages a run takes, how a page's document is loaded for output,
// the numbered file names, and the PSD and web exports. Every run works on a new engine a page, which
// it frees before the next page: open documents, the project and its pages are left as they are, and
// only one page is in memory at a time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/progress.h"
#include "core/engine/merge_option.h"

namespace zenk {

class CFontList;
class CMangaEngine;
class CMangaProjectView;
class CMangaSystem;

/// The page number with one "0" in front for each of < 10, < 100, < 1000 (7: "0007", -5: "000-5"), and
/// the extension (".frp" for page files).
std::u16string ExportFileName(std::int32_t number, std::u16string_view extension);
/// The names the exports give page `number`: "0007.psd", "0007.png", "0007.jpg".
std::u16string PsdExportName(std::int32_t number);
std::u16string PngExportName(std::int32_t number);
std::u16string JpegExportName(std::int32_t number);
/// `folder` and the file name with one "/" between them.
std::u16string ExportFilePath(std::u16string_view folder, std::u16string_view name);

/// One of the export names above.
using TExportName = std::u16string (*)(std::int32_t number);
/// True when a file named after any page of the project by any of `names` is in `folder`.
bool AnyExportFileExists(const CMangaProjectView& project, std::u16string_view folder,
                         std::initializer_list<TExportName> names);

/// The page indexes of a run over page numbers `from` .. `to`: none when `to` is below `from`; a page
/// whose facing page carries the spread covers nothing of its own; a page without a file only with
/// `includeEmpty`.
std::vector<std::int32_t> OutputPageIndexes(const CMangaProjectView& project, std::int32_t from,
                                            std::int32_t to, bool includeEmpty);
/// Loads page `index` into the empty `engine`: a blank 1-bit page of the project's paper at its dpi when
/// the page has no file, else its ".frp" document. False when the document cannot be read.
bool LoadPageForOutput(CMangaEngine& engine, const CMangaProjectView& project, std::int32_t index);
/// The compositor options of an output run: the document's background, or opaque white behind the
/// checkers; draft layers left out.
TMangaMergeOption OutputMergeOption(const CMangaEngine& engine);

struct TPsdExportOption {
  /// 8-bit grey rather than 32-bit colour.
  bool gray = true;
  bool compress = true;
  /// Layer colours forced to black or white while merging.
  bool monoColors = true;
  bool halftoneAsGray = false;
  bool skipText = false;
  bool includeEmpty = false;
  /// First and last page number.
  std::int32_t from = 0;
  std::int32_t to = -1;
};

struct TWebExportOption {
  /// The box the pages are fitted into, 1 .. 5000 pixels each way.
  std::int32_t boxWidth = 512;
  std::int32_t boxHeight = 512;
  /// Each page with one comic guide cut to its finished frame.
  bool cut = true;
  /// Page numbers placed (when the project numbers its pages).
  bool nombre = false;
  bool halftoneAsGray = true;
  bool monoColors = true;
  bool gray = true;
  /// PNG, else JPEG (always colour, quality 95).
  bool png = true;
  bool includeEmpty = false;
  std::int32_t from = 0;
  std::int32_t to = -1;
};

/// One flattened PSD a page (a spread gives one), with the numbers merged in and a thumbnail without
/// them. Pages that cannot be loaded are skipped, their paths added to `unreadable`; pages that cannot
/// be written are skipped. Returns the number of files written.
std::int32_t ExportProjectPsd(const CMangaProjectView& project, const CFontList& fonts, CMangaSystem& system,
                              std::u16string_view folder, const TPsdExportOption& option,
                              const TProgressCallback& progress,
                              std::vector<std::u16string>* unreadable = nullptr);
/// One PNG or JPEG a page, fitted into the box (a spread cut to its open guide into a box twice as
/// wide); pages that cannot be loaded are skipped as by the PSD export. Returns the number of files
/// written.
std::int32_t ExportProjectWeb(const CMangaProjectView& project, const CFontList& fonts, CMangaSystem& system,
                              std::u16string_view folder, const TWebExportOption& option,
                              const TProgressCallback& progress,
                              std::vector<std::u16string>* unreadable = nullptr);

struct TPrintRunOption {
  bool monoColors = true;
  bool halftoneAsGray = false;
  bool includeEmpty = false;
};

/// Each page of the project, first to last, as an 8-bit grey document with its numbers merged in,
/// handed to `print` (which prints it as one job); a spread gives one. Pages that cannot be loaded are
/// skipped, their paths added to `unreadable`; `print` returning false ends the run. Each page's merge
/// reports to `progress`. Returns the number of pages handed on.
std::int32_t PrintProjectPages(const CMangaProjectView& project, const CFontList& fonts, CMangaSystem& system,
                               const TPrintRunOption& option, const std::function<bool(CMangaEngine&)>& print,
                               const TProgressCallback& progress = {},
                               std::vector<std::u16string>* unreadable = nullptr);

}  // namespace zenk
