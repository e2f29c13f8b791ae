// The project settings dialog: the default paper's pixel size, units and resolution, and what OK takes
// into a project.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>

#include "core/project/manga_project_view.h"
#include "ui/project/new_project_win.h"

namespace zenk {
namespace {

TEST(NewProjectDialog, TheDefaultPaperIsAPageOf6094By8598AtSixHundredDpi) {
  TFormNewProject form(nullptr);
  form.ResetPaper();
  EXPECT_EQ(form.StatusBar->currentMessage(), QStringLiteral("6094 * 8598 pixel"));
  EXPECT_EQ(form.ComboBoxType->currentIndex(), 0);
  // Half the resolution with sizes in cm: the same paper, half the pixels.
  form.ComboBoxDpi->setEditText(QStringLiteral("300"));
  emit form.ComboBoxDpi->lineEdit()->textEdited(QStringLiteral("300"));
  EXPECT_EQ(form.StatusBar->currentMessage(), QStringLiteral("3047 * 4299 pixel"));
  EXPECT_EQ(form.EditWidth->text().toDouble(), 25.8);
  EXPECT_EQ(form.ComboBoxType->currentIndex(), -1);
}

TEST(NewProjectDialog, OkTakesTheFieldsAndABadPageCountKeepsTheCountWithBlankPages) {
  TFormNewProject form(nullptr);
  form.ResetPaper();
  form.ComboBoxPageNum->setEditText(QStringLiteral("12"));
  form.ComboBoxPageBegin->setEditText(QStringLiteral("3"));
  form.ComboBoxFeed->setCurrentIndex(1);
  CMangaProjectView project;
  form.StoreToProject(true, project);
  EXPECT_EQ(project.GetPageCount(), 12);
  EXPECT_EQ(project.GetBegin(), 3);
  EXPECT_EQ(project.GetDir(), 1);
  EXPECT_EQ(project.GetPaperWidth(), 25.8);
  EXPECT_EQ(project.GetUnitX(), 1);
  EXPECT_EQ(project.GetDpi(), 600);

  project.GetPage(0)->fileName = u"0001.frp";
  form.ComboBoxPageNum->setEditText(QStringLiteral("many"));
  form.ComboBoxPageBegin->setEditText(QStringLiteral("9"));
  form.StoreToProject(true, project);
  EXPECT_EQ(project.GetPageCount(), 12);
  EXPECT_FALSE(project.GetPage(0)->IsCreated());
  EXPECT_EQ(project.GetBegin(), 3);
  // Properties never change the page list.
  form.ComboBoxPageNum->setEditText(QStringLiteral("2"));
  form.StoreToProject(false, project);
  EXPECT_EQ(project.GetPageCount(), 12);
  EXPECT_EQ(project.GetBegin(), 9);
}

}  // namespace
}  // namespace zenk
