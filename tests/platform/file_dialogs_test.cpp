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

TEST(FileFilters, PatternsComeFromAfterTheBarOnly) {
  // The description names "*.jpg" only; the pattern list decides, and it has "*.jpeg" alone.
  const auto pairs = zenk::ParseFileFilter(u"Brush bitmap (*.jpg)| *.jpeg ;|Trailing description");
  ASSERT_EQ(pairs.size(), 1);
  EXPECT_EQ(pairs[0].description, "Brush bitmap (*.jpg)");
  EXPECT_EQ(pairs[0].patterns, QStringList{"*.jpeg"});
}

}  // namespace

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "support/file_dialog_steps.h"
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

TEST(FileDialogs, TheOpenDialogsFiltersMatchNamesInAnyCase) {
  test::TempDir folder;
  zenk::TFileDialogSetup setup{
      QStringLiteral("Open"),
      u"Pictures|*.bmp;*.png;*.jpeg|JPEG (*.jpg)|*.jpg;*.jpeg|frelin project (*.frps)|*.frps", 0,
      QString::fromStdString(folder.Path().generic_string())};
  QStringList filters;
  OnDialog([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    dialog.reject();
  });
  EXPECT_EQ(zenk::OpenFileDialog(nullptr, setup), QString());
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

TEST(FileDialogs, TheFolderChooserHasItsTitleAndEndsThePathWithASlash) {
  test::TempDir folder;
  const QString path = QString::fromStdString(folder.Path().generic_string());
  const std::int32_t language = zenk::GetUiLanguage();
  zenk::SetUiLanguage(1);
  OnDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select a folder"));
    frelin_test::ChooseFolder(dialog, path);
  });
  EXPECT_EQ(zenk::BrowseForFolder(nullptr), path + "/");
  zenk::SetUiLanguage(0);
  OnDialog([](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("フォルダを選択してください"));
    dialog.reject();
  });
  EXPECT_EQ(zenk::BrowseForFolder(nullptr), QString());
  zenk::SetUiLanguage(language);
}

TEST(FileDialogs, ASavedNameTakesTheDefaultExtensionAndTheChosenFilterIsReported) {
  test::TempDir folder;
  const QString path = QString::fromStdString(folder.Path().generic_string());
  zenk::TFileDialogSetup setup{
      QStringLiteral("Save"), u"PNG (*.png)|*.png|frelin project (*.frps)|*.frps", 1, path, QString(),
      QStringLiteral(".frps")};
  OnDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.selectedNameFilter(), "frelin project (*.frps)");
    frelin_test::TypeFileName(dialog, QStringLiteral("book"));
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(zenk::SaveFileDialog(nullptr, setup), path + "/book.frps");
  EXPECT_EQ(setup.filterIndex, 1);
}

TEST(FileDialogs, ChoosingATypeGivesTheNameItsExtension) {
  test::TempDir folder;
  const QString path = QString::fromStdString(folder.Path().generic_string());
  zenk::TFileDialogSetup setup{QStringLiteral("Save"),
                               u"frelin (*.frp)|*.frp|JPEG (*.jpg)|*.jpg;*.jpeg|PNG (*.png)|*.png",
                               0,
                               path,
                               QStringLiteral("page.frp"),
                               QStringLiteral("frp")};
  QStringList names;
  OnDialog([&](QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(types, nullptr);
    ASSERT_NE(name, nullptr);
    // As the user picks from the list: the combo box's activation.
    types->setCurrentIndex(1);
    emit types->activated(1);
    emit types->textActivated(types->itemText(1));
    names << name->text();
    types->setCurrentIndex(2);
    emit types->activated(2);
    emit types->textActivated(types->itemText(2));
    names << name->text();
    // A name typed without an extension gets the chosen type's.
    name->setText(QStringLiteral("cover"));
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(zenk::SaveFileDialog(nullptr, setup), path + "/cover.png");
  EXPECT_EQ(names, (QStringList{"page.jpg", "page.png"}));
  EXPECT_EQ(setup.filterIndex, 2);
}

}  // namespace
