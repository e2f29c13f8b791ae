// The project benchmark line: name, ratio, bar, verdict, figures. An export holds one page at a time,
// so its peak memory must not grow with the number of pages.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/fileio/native/document_writer.h"
#include "core/project/manga_project_view.h"
#include "core/project/project_output.h"
#include "core/vector/text/font_list.h"
#include "support/bench_folder.h"
#include "support/bench_timing.h"
#include "support/page_fixture.h"

namespace {

using namespace zenk;

constexpr double kPageScale = 0.35;

// Exports `pages` copies of the page in a child process; its peak resident size in kilobytes, or -1.
long PeakExportKb(const std::filesystem::path& folder, std::int32_t pages) {
  const pid_t child = fork();
  if (child == 0) {
    CMangaProjectView project;
    project.SetProjectPath(Utf8ToWide((folder / "book.frps").string()));
    project.SetNombre(false);
    project.SetPageCount(pages);
    for (std::int32_t i = 0; i < pages; ++i) project.GetPage(i)->fileName = u"page.frp";
    const std::filesystem::path out = folder / ("out" + std::to_string(pages));
    std::filesystem::create_directory(out);
    CFontList fonts;
    CMangaSystem system;
    TPsdExportOption option;
    option.from = project.GetBegin();
    option.to = project.GetBegin() + pages - 1;
    const std::int32_t written =
        ExportProjectPsd(project, fonts, system, Utf8ToWide(out.string()), option, {});
    _exit(written == pages ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  const CBenchFolder folder("project");
  // The page is made in a child of its own, so that the exports start from a small process.
  const pid_t maker = fork();
  if (maker == 0) {
    CMangaEngine page(nullptr, nullptr);
    frelin_test::BuildSamplePage(page, kPageScale);
    TDocSaveOption save;
    _exit(SaveFrpDocument(page, Utf8ToWide(folder.File("page.frp")), save) ? 0 : 1);
  }
  int made = 0;
  if (maker < 0 || waitpid(maker, &made, 0) != maker || !WIFEXITED(made) || WEXITSTATUS(made) != 0) {
    std::fprintf(stderr, "cannot write the page\n");
    return 1;
  }
  const long small = PeakExportKb(folder.Path(), 2);
  const long large = PeakExportKb(folder.Path(), 20);
  if (small <= 0 || large <= 0) {
    std::fprintf(stderr, "an export failed\n");
    return 1;
  }
  const double ratio = static_cast<double>(small) / static_cast<double>(large);
  PrintBenchLine("export-memory", ratio, 0.8,
                 std::to_string(small / 1024) + " MB for 2 pages against " + std::to_string(large / 1024) +
                     " MB for 20");
  return ratio >= 0.8 ? 0 : 1;
}
