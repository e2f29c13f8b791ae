#pragma once
// What the project window asks of the main window: the document windows that show its pages.
#include <cstdint>
#include <string>
#include <vector>

namespace zenk {

class CMangaEngine;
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
};

}  // namespace zenk
