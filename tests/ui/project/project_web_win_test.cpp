// The web export's options: the box limit and the square switch, JPEG in colour only, and what OK reads.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "core/project/project_output.h"
#include "ui/project/project_web_win.h"

namespace zenk {
namespace {

TEST(ProjectWebDialog, AWideBoxStopsAtFiveThousandAndTheSquareSwitchCopiesIt) {
  TFormProjectWeb form(nullptr);
  form.ComboBoxWidth->setEditText(QStringLiteral("9000"));
  emit form.ComboBoxWidth->lineEdit()->textEdited(QStringLiteral("9000"));
  EXPECT_EQ(form.ComboBoxWidth->currentText(), QStringLiteral("5000"));
  EXPECT_EQ(form.ComboBoxHeight->currentText(), QStringLiteral("5000"));
  form.CheckBoxAspect->setChecked(false);
  form.ComboBoxHeight->setEditText(QStringLiteral("abc"));

  TWebExportOption option;
  QTimer::singleShot(0, &form, [&form] {
    form.ComboBoxFormat->setCurrentIndex(1);
    emit form.ComboBoxFormat->activated(1);
    EXPECT_FALSE(form.ComboBoxBpp->isEnabled());
    EXPECT_EQ(form.ComboBoxBpp->currentIndex(), 0);
    form.CloseWith(ModalResult::Ok);
  });
  ASSERT_TRUE(form.Ask(1, 8, false, option));
  EXPECT_EQ(option.boxWidth, 5000);
  EXPECT_EQ(option.boxHeight, 1);  // no number counts as one pixel
  EXPECT_FALSE(option.png);
  EXPECT_FALSE(option.gray);
  EXPECT_FALSE(option.nombre);
  EXPECT_EQ(option.from, 1);
  EXPECT_EQ(option.to, 8);
}

}  // namespace
}  // namespace zenk
