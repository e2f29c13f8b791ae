/*
 * Answers the project window's requests without showing anything: questions get fixed or preset
 * replies, and public lists and counters let a test see what was asked. Pages that are opened
 * share one engine, while a created page gets one of its own. The two lists differ: a created
 * document enters open but not opened, so FocusDocument does not find it.
 */
#pragma once
// A main window for project window tests: pages "open" into engines of its own, new page documents
// are written with the document writer, and every request is recorded.
#include <QFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_writer.h"
#include "core/project/project_output.h"
#include "platform/qt_text.h"
#include "ui/project/project_host.h"

namespace zenk::test {

class CTestDocuments final : public IProjectHost {
 public:
  CMangaEngine* OpenPageDocument(const std::u16string& path) override {
    opened.push_back(path);
    open.push_back({path, &engine});
    return &engine;
  }
  bool FocusDocument(const std::u16string& path) override {
    return std::find(opened.begin(), opened.end(), path) != opened.end();
  }
  std::vector<TOpenDocument> OpenDocuments() override { return open; }
  void RepaintDocument(const CMangaEngine&) override { ++repaints; }
  bool AskPsdExportOptions(TPsdExportOption&, std::int32_t, std::int32_t) override { return false; }
  bool AskPrintOptions(TPrintRunOption& option) override {
    option = printOption;
    return true;
  }
  void RunWithProgress(const std::function<void(const TProgressCallback&)>& work) override {
    ++progressRuns;
    // The work runs at once, on the caller's stack, and gets a default-made callback.
    work({});
  }
  bool IsProgressShown() const override { return progressShown; }
  std::u16string TemplateFolder() const override { return templateFolder; }
  CMangaEngine* CreatePageDocument(const TNewPage& page, const std::u16string& path) override {
    // Recorded before anything can fail, so a test sees the request even when null is returned.
    newPages.push_back(page);
    auto made = std::make_unique<CMangaEngine>(nullptr, nullptr);
    if (!made->NewCanvas(page.width, page.height, static_cast<LayerKind>(page.layerKind))) return nullptr;
    made->SetDpi(page.dpi);
    TDocSaveOption option;
    if (!SaveFrpDocument(*made, path, option)) return nullptr;
    made->SetName(path);
    open.push_back({path, made.get()});
    made_.push_back(std::move(made));
    return made_.back().get();
  }
  CMangaEngine* CreatePageFromTemplate(const std::u16string& templatePath,
                                       const std::u16string& path) override {
    // QFile::copy does not overwrite, so an existing target gives null.
    if (!QFile::copy(ToQString(templatePath), ToQString(path))) return nullptr;
    opened.push_back(path);
    return &engine;
  }

  CMangaEngine engine{nullptr, nullptr};
  std::vector<std::u16string> opened;
  std::vector<TOpenDocument> open;
  std::vector<TNewPage> newPages;
  std::u16string templateFolder;
  TPrintRunOption printOption;
  int repaints = 0;
  int progressRuns = 0;
  bool progressShown = false;

 private:
  // Owns the created engines: pointers handed out stay valid for as long as this host lives, even
  // when the vector grows.
  std::vector<std::unique_ptr<CMangaEngine>> made_;
};

}  // namespace zenk::test
