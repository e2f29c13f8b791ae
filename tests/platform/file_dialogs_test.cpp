#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

bool Matches(const QString& qtFilter, const QString& name) {
  // The patterns of a toolkit filter sit in its last brackets, separated by spaces.
  const qsizetype open = qtFilter.lastIndexOf('(');
  const QStringList patterns = qtFilter.mid(open + 1, qtFilter.size() - open - 2).split(' ');
  for (const QString& pattern : patterns) {
    if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch()) {
      return true;
    }
  }
  return false;
}

TEST(FileFilters, PairsBecomeToolkitFiltersThatIgnoreCase) {
  const QStringList filters =
      zenk::QtFileFilter(
          u"Pictures|*.bmp;*.png;*.jpeg|JPEG (*.jpg)|*.jpg;*.jpeg|frelin project (*.frps)|*.frps")
          .split(";;");
  ASSERT_EQ(filters.size(), 3);
  EXPECT_TRUE(filters[1].startsWith("JPEG (*.jpg) ("));
  struct TCase {
    int filter;
    const char* name;
    bool matches;
  };
  const TCase cases[] = {
      {0, "page.PNG", true}, {0, "page.Bmp", true},  {0, "page.jpg", false}, {1, "scan.JPEG", true},
      {1, "scan.jpg", true}, {2, "book.FRPS", true}, {2, "book.frp", false}, {2, "frps", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Matches(filters[c.filter], c.name), c.matches);
  }
}

TEST(FileFilters, PatternsComeFromAfterTheBarOnly) {
  // The description names "*.jpg" only; the pattern list decides, and it has "*.jpeg" alone.
  const auto pairs = zenk::ParseFileFilter(u"Brush bitmap (*.jpg)| *.jpeg ;|Trailing description");
  ASSERT_EQ(pairs.size(), 1);
  EXPECT_EQ(pairs[0].description, "Brush bitmap (*.jpg)");
  EXPECT_EQ(pairs[0].patterns, QStringList{"*.jpeg"});
  EXPECT_FALSE(Matches(zenk::QtFileFilter(u"Brush bitmap (*.jpg)|*.jpeg"), "a.jpg"));
}

}  // namespace

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "support/temp_dir.h"

namespace {

// Runs `step` on the file dialog once it is open.
void OnDialog(std::function<void(QFileDialog&)> step) {
  QTimer::singleShot(0, [step] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    step(*dialog);
  });
}

TEST(FileDialogs, TheFolderChooserHasItsTitleAndEndsThePathWithASlash) {
  test::TempDir folder;
  const QString path = QString::fromStdString(folder.Path().generic_string());
  OnDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("フォルダを選択してください"));
    dialog.setDirectory(path);
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(zenk::BrowseForFolder(nullptr), path + "/");
  OnDialog([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(zenk::BrowseForFolder(nullptr), QString());
}

TEST(FileDialogs, ASavedNameTakesTheDefaultExtensionAndTheChosenFilterIsReported) {
  test::TempDir folder;
  const QString path = QString::fromStdString(folder.Path().generic_string());
  zenk::TFileDialogSetup setup{
      QStringLiteral("Save"), u"PNG (*.png)|*.png|frelin project (*.frps)|*.frps", 1, path, QString(),
      QStringLiteral(".frps")};
  OnDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.selectedNameFilter(), "frelin project (*.frps)");
    dialog.selectFile("book");
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(zenk::SaveFileDialog(nullptr, setup), path + "/book.frps");
  EXPECT_EQ(setup.filterIndex, 1);
}

}  // namespace
