// The web export's options: the box limit and the square switch, JPEG in colour only, and what OK reads.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "core/project/project_output.h"
#include "ui/app/modal_steps.h"
#include "ui/project/project_web_win.h"

namespace zenk {
namespace {

TEST(ProjectWebDialog, AWideBoxStopsAtFiveThousandTheSquareSwitchCopiesItAndNoNumberIsRefused) {
  TFormProjectWeb form(nullptr);
  form.ComboBoxWidth->setEditText(QStringLiteral("9000"));
  emit form.ComboBoxWidth->lineEdit()->textEdited(QStringLiteral("9000"));
  EXPECT_EQ(form.ComboBoxWidth->currentText(), QStringLiteral("5000"));
  EXPECT_EQ(form.ComboBoxHeight->currentText(), QStringLiteral("5000"));
  form.CheckBoxAspect->setChecked(false);
  form.ComboBoxHeight->setEditText(QStringLiteral("abc"));

  // A height that is no number is refused by name with its range, and the dialog stays for the
  // number typed next.
  TWebExportOption option;
  QString told;
  frelin_test::CModalSteps steps({
      [&form](QWidget&) {
        form.ComboBoxFormat->setCurrentIndex(1);
        emit form.ComboBoxFormat->activated(1);
        EXPECT_FALSE(form.ComboBoxBpp->isEnabled());
        EXPECT_EQ(form.ComboBoxBpp->currentIndex(), 0);
        QTimer::singleShot(0, &form, [&form] { QTest::mouseClick(form.BitBtnOk, Qt::LeftButton); });
      },
      [&told](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        told = box->text();
        box->accept();
      },
      [&form](QWidget& modal) {
        EXPECT_EQ(&modal, &form);
        EXPECT_EQ(form.focusWidget(), form.ComboBoxHeight);
        form.ComboBoxHeight->setEditText(QStringLiteral("0"));
        form.CloseWith(ModalResult::Ok);
      },
  });
  ASSERT_TRUE(form.Ask(1, 8, false, option));
  EXPECT_EQ(steps.Left(), 0u);
  EXPECT_EQ(told.toStdString(), "「高さ」には 1 から 5000 までの数を入力してください");
  EXPECT_EQ(option.boxWidth, 5000);
  EXPECT_EQ(option.boxHeight, 1) << "a number below the range is clamped as the run has it";
  EXPECT_FALSE(option.png);
  EXPECT_FALSE(option.gray);
  EXPECT_FALSE(option.nombre);
  EXPECT_EQ(option.from, 1);
  EXPECT_EQ(option.to, 8);
}

}  // namespace
}  // namespace zenk
