/*
 * These tests open real modal message boxes and answer them from inside their own event loop.
 * ShowAndPress queues a callback, lets MsgBox block, and hands back the result together with the
 * caption and button texts it saw on the way. The first test switches the interface language
 * between calls and checks texts and answers; the second opens boxes over owners at two screen
 * corners and checks where they land.
 */
#include "platform/msg_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/lang/ui_language.h"

namespace {

using zenk::MsgButtons;
using zenk::MsgIcon;
using zenk::MsgResult;

// Shows a box, records it, and presses the button with the text `press` (Esc when empty).
MsgResult ShowAndPress(MsgButtons buttons, const QString& press, QStringList& texts, QString& caption) {
  // Queued before MsgBox blocks, so the callback fires once the box's modal loop runs and
  // activeModalWidget() can find it.
  QTimer::singleShot(0, [&, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    texts.clear();
    const QList<QAbstractButton*> all = box->buttons();
    for (QAbstractButton* b : all) texts << b->text();
    if (press.isEmpty()) return QTest::keyClick(box, Qt::Key_Escape);
    for (QAbstractButton* b : all) {
      if (b->text() == press) return b->click();
    }
    ADD_FAILURE() << "no button " << press.toStdString();
    // Closes the box after a failed search; otherwise MsgBox would never return and the run would
    // hang.
    box->reject();
  });
  return zenk::MsgBox(nullptr, QStringLiteral("?"), MsgIcon::Question, buttons);
}

TEST(MsgBox, ButtonsSpeakTheInterfaceLanguageAndAnswerByCode) {
  zenk::SetUiLanguage(0);
  QStringList texts;
  QString caption;
  EXPECT_EQ(ShowAndPress(MsgButtons::YesNoCancel, "いいえ(&N)", texts, caption), MsgResult::No);
  EXPECT_EQ(caption, "frelin+");
  EXPECT_TRUE(texts.contains("はい(&Y)") && texts.contains("いいえ(&N)") && texts.contains("キャンセル"));

  zenk::SetUiLanguage(1);
  EXPECT_EQ(ShowAndPress(MsgButtons::RetryCancel, "&Retry", texts, caption), MsgResult::Retry);
  EXPECT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts.contains("&Retry") && texts.contains("Cancel"));
  EXPECT_EQ(ShowAndPress(MsgButtons::OkCancel, "", texts, caption), MsgResult::Cancel);
  EXPECT_EQ(ShowAndPress(MsgButtons::Ok, "OK", texts, caption), MsgResult::Ok);
  // With no Cancel button on the box, Esc has to answer No.
  EXPECT_EQ(ShowAndPress(MsgButtons::YesNo, "", texts, caption), MsgResult::No);

  zenk::SetUiLanguage(2);
  EXPECT_EQ(ShowAndPress(MsgButtons::YesNo, "是(&Y)", texts, caption), MsgResult::Yes);
  EXPECT_TRUE(texts.contains("是(&Y)") && texts.contains("否(&N)"));
  // The language outlives the test, so it goes back to 0 for whatever runs next.
  zenk::SetUiLanguage(0);
}

}  // namespace

namespace {

TEST(MsgBox, AnOwnerAtTheScreensEdgeStillGetsTheWholeBoxOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // A narrow window at the left edge, as the project window stands, and one at the bottom right.
  for (const QPoint corner : {area.topLeft(), area.bottomRight() - QPoint(160, 120)}) {
    QWidget owner;
    // On an 800 x 600 area at the origin the second corner is (639, 479), so the owner spans x 639
    // to 798 and a wider box centred on it would overrun the right edge.
    owner.setGeometry(QRect(corner, QSize(160, 120)));
    owner.show();
    QRect shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown = box->frameGeometry();
      box->accept();
    });
    zenk::MsgBox(&owner, QStringLiteral("A question long enough to be wider than its owner is, by far."),
                 MsgIcon::Warning, MsgButtons::OkCancel);
    // If the callback found no box, `shown` is still a null rectangle, which QRect::contains
    // rejects, so the check cannot pass by accident.
    EXPECT_TRUE(area.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
  }
}

}  // namespace
