#pragma once
// What the project window asks of the main window: the document windows that show its pages.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/progress.h"

namespace zenk {

class CMangaEngine;
struct TPrintRunOption;
struct TPsdExportOption;

class IProjectHost {
 public:
  struct TOpenDocument {
    std::u16string path;
    CMangaEngine* engine = nullptr;
  };

  virtual ~IProjectHost() = default;
  /// Opens a page's document in a new window without adding it to the recent lists; its engine, or
  /// null when it could not be opened (the user has been told why).
  virtual CMangaEngine* OpenPageDocument(const std::u16string& path) = 0;
  /// Brings the window that shows `path` to the front; false when none does.
  virtual bool FocusDocument(const std::u16string& path) = 0;
  virtual std::vector<TOpenDocument> OpenDocuments() = 0;
  /// Lays out and repaints the window of `engine` after its page numbers changed.
  virtual void RepaintDocument(const CMangaEngine& engine) = 0;
  /// The PSD options of a project export over page numbers first .. last; false when cancelled.
  virtual bool AskPsdExportOptions(TPsdExportOption& option, std::int32_t first, std::int32_t last) = 0;
  /// How a project print merges its pages (8-bit grey); false when cancelled.
  virtual bool AskPrintOptions(TPrintRunOption& option) = 0;
  /// Runs `work` under the progress window, without Cancel, handing it the window's callback; the
  /// documents wait meanwhile.
  virtual void RunWithProgress(const std::function<void(const TProgressCallback&)>& work) = 0;
  /// True while the progress window shows.
  virtual bool IsProgressShown() const = 0;

  /// The folder of page templates, ending with "/".
  virtual std::u16string TemplateFolder() const = 0;
  /// A new page document: size in pixels, dpi, layer kind (0 1-bit, 1 8-bit, 2 32-bit, 3 vector) and
  /// paper type (0..3 give that comic guide).
  struct TNewPage {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::int32_t dpi = 600;
    std::int32_t layerKind = 0;
    std::int32_t paperType = -1;
  };
  /// Makes the page document in a new window and saves it to `path`; its engine, or null when it could
  /// not be made or saved (the user has been told why).
  virtual CMangaEngine* CreatePageDocument(const TNewPage& page, const std::u16string& path) = 0;
  /// Opens `templatePath` in a new window (not into the recent lists) and saves it as `path`; null when
  /// either failed.
  virtual CMangaEngine* CreatePageFromTemplate(const std::u16string& templatePath,
                                               const std::u16string& path) = 0;
};

}  // namespace zenk
