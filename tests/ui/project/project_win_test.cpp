// The project window over a test host: opening a project file, the panel, pages opened by a double
// click, the spread and insert commands, and a bad file that leaves the open project as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_writer.h"
#include "platform/image_panel.h"
#include "support/panel_host.h"
#include "ui/app/modal_steps.h"
#include "ui/project/project_insert_win.h"
#include "ui/project/project_test_host.h"
#include "ui/project/project_web_win.h"
#include "ui/project/project_win.h"

namespace zenk {
namespace {

using test::CTestDocuments;

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct TProjectWindow {
  TProjectWindow() : window(host, documents) {
    window.Dock().resize(230, 360);
    CMangaEngine page(nullptr, nullptr);
    page.NewCanvas(100, 140, LayerKind::Bit8);
    TDocSaveOption option;
    EXPECT_TRUE(SaveFrpDocument(page, Utf8ToWide(host.settings.File("0001.frp")), option));
    WriteText(
        host.settings.File("book.frps"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Project begin=\"1\" dir=\"0\" nombre=\"false\">\n"
        "  <Page filename=\"0001.frp\" />\n  <Page filename=\"\" />\n  <Page filename=\"\" />\n"
        "  <Page filename=\"\" />\n</Project>\n");
  }
  std::u16string Path(const char* name) { return Utf8ToWide(host.settings.File(name)); }

  CTestPanelHost host{false};
  CTestDocuments documents;
  TFormProject window;
};

TEST(ProjectWindow, OpeningShowsThePagesAndADoubleClickOpensAPageOnce) {
  TProjectWindow t;
  EXPECT_FALSE(t.window.IsFrameShown());
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  QApplication::processEvents();
  EXPECT_TRUE(t.window.IsFrameShown());
  EXPECT_EQ(t.window.GetProject().GetPageCount(), 4);
  t.window.Layout();
  const NRECT one = t.window.GetProject().GetPage(0)->thumbnailRect;
  ASSERT_GT(one.w, 0);
  const QPoint at(one.x + one.w / 2, one.y + one.h / 2);
  QTest::mouseMove(t.window.PaintBox, at);
  QTest::mouseDClick(t.window.PaintBox, Qt::LeftButton, {}, at);
  ASSERT_EQ(t.documents.opened.size(), 1u);
  EXPECT_EQ(t.documents.opened[0], t.Path("0001.frp"));
  // Open already: the window is focused, not opened again.
  QTest::mouseDClick(t.window.PaintBox, Qt::LeftButton, {}, at);
  EXPECT_EQ(t.documents.opened.size(), 1u);
}

TEST(ProjectWindow, TheWebExportRunsUnderTheProgressWindow) {
  TProjectWindow t;
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  const QString folder = QString::fromStdString(t.host.settings.File("web"));
  ASSERT_TRUE(QDir().mkpath(folder));
  frelin_test::CModalSteps steps({
      [&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        dialog.setDirectory(folder);
        dialog.selectFile(folder);
        QMetaObject::invokeMethod(&dialog, "accept");
      },
      [](QWidget& modal) { dynamic_cast<TFormProjectWeb&>(modal).CloseWith(ModalResult::Ok); },
  });
  t.window.FindItem("ManageExportWebItem")->trigger();
  EXPECT_EQ(steps.Left(), 0u);
  EXPECT_EQ(t.documents.progressRuns, 1);
  EXPECT_GT(t.documents.progressReports, 0) << "the page's merge reports to it";
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/0001.png")));
}

TEST(ProjectWindow, ABadFileLeavesTheOpenProjectAndItsPath) {
  TProjectWindow t;
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  WriteText(t.host.settings.File("bad.frps"), "<Project begin=");
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  EXPECT_FALSE(t.window.OpenProject(t.Path("bad.frps")));
  EXPECT_EQ(t.window.GetProject().GetPageCount(), 4);
  EXPECT_EQ(t.window.GetProject().GetProjectPath(), t.Path("book.frps"));
}

TEST(ProjectWindow, InsertAddsBlankPagesBeforeTheSelectionAndWritesTheFile) {
  TProjectWindow t;
  ASSERT_TRUE(t.window.OpenProject(t.Path("book.frps")));
  t.window.GetProject().SetSelectedIndex(0);
  QTimer::singleShot(0, [&t] {
    auto& dialog = t.host.Forms().Get<TFormProjectInsert>();
    dialog.EditNum->setValue(3);
    dialog.CloseWith(ModalResult::Ok);
  });
  t.window.FindItem("PageInsertItem")->trigger();
  EXPECT_EQ(t.window.GetProject().GetPageCount(), 7);
  EXPECT_FALSE(t.window.GetProject().GetPage(0)->IsCreated());
  EXPECT_EQ(t.window.GetProject().GetPage(3)->fileName, u"0001.frp");
  CMangaProjectView reread;
  bool missing = false;
  ASSERT_TRUE(reread.LoadFile(t.Path("book.frps"), missing));
  EXPECT_EQ(reread.GetPageCount(), 7);
}

}  // namespace
}  // namespace zenk
