#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <vector>

#include "core/lang/caption_table.h"
#include "core/lang/ui_language.h"
#include "platform/caption_applier.h"
#include "platform/tool_window.h"
#include "support/caption_check.h"
#include "support/tool_window_host.h"

namespace {

using zenk::CaptionProperty;
using zenk::ShiftState;
using zenk::TCaptionRow;
using zenk::VirtualKey;

// The navigator: a tool window whose caption table holds only its title.
class CNavigator final : public zenk::CToolWindow {
 public:
  explicit CNavigator(zenk::IToolWindowHost& host)
      : CToolWindow(host, "TFormNavi", "NaviWindow", zenk::ToolFrame::Sizeable) {}
  void SetDefaultPlacement() override {}
};

// A dialog that records the handlers the toolkit's events turn into.
class CRecordingDialog final : public zenk::CDialog {
 public:
  explicit CRecordingDialog(zenk::KeyPreview preview) : CRecordingDialog(nullptr, preview) {}
  CRecordingDialog(QWidget* owner, zenk::KeyPreview preview) : CDialog(owner, "TFormRecording") {
    AddRow(LabelAmount = Label("LabelAmount", "量"), EditAmount = SpinBox("EditAmount", {1, 100}));
    AddRow(ComboBoxUnit = ComboBox("ComboBoxUnit", {"px"}));
    AddWidget(PageControl = Tabs("PageControl"));
    TabSize = Page(PageControl, "TabSize", Column({Label("LabelWidth")}), "サイズ");
    AddWidget(StatusBarInfo = StatusBar("StatusBarInfo"));
    AddButtons({ButtonApply = Button("ButtonApply"), OkButton(), CancelButton()});
    OnChange(ComboBoxUnit, &CRecordingDialog::UnitChanged);
    OnClick(ButtonApply, [this] { events.push_back("apply"); });
    SetKeyPreview(preview);
  }
  QLabel* LabelAmount;
  QSpinBox* EditAmount;
  QComboBox* ComboBoxUnit;
  QPushButton* ButtonApply;
  QTabWidget* PageControl;
  QWidget* TabSize;
  QStatusBar* StatusBarInfo;
  std::vector<std::string> events;
  std::vector<VirtualKey> keysDown;
  std::vector<VirtualKey> keysUp;

 protected:
  void FormShow() override { events.push_back("show"); }
  void FormHide() override { events.push_back("hide"); }
  bool FormKeyDown(VirtualKey key, ShiftState) override {
    keysDown.push_back(key);
    return key != VirtualKey::Enter && key != VirtualKey::Escape;
  }
  bool FormKeyUp(VirtualKey key, ShiftState) override {
    keysUp.push_back(key);
    return true;
  }

 private:
  void UnitChanged() { events.push_back("unit"); }
};

class Forms : public ::testing::Test {
 protected:
  void TearDown() override { zenk::SetUiLanguage(0); }
};

// A tool window that is shown but never activated must not stay in the design language.
TEST_F(Forms, TheCaptionTableIsAppliedOnceBeforeTheFirstShowing) {
  for (const auto& [language, title] :
       {std::pair{1, "Navigator"}, std::pair{2, "导航器"}, std::pair{0, "ナビゲータ"}}) {
    SCOPED_TRACE(language);
    zenk::SetUiLanguage(language);
    zenk::CTestToolHost host;
    CNavigator navigator(host);
    EXPECT_FALSE(navigator.CaptionsApplied());
    navigator.show();
    EXPECT_EQ(navigator.windowTitle(), QString::fromUtf8(title));
    EXPECT_EQ(navigator.objectName(), "TFormNavi");
    // Once applied, a text the window sets itself stays through later showings.
    navigator.setWindowTitle("Navigator - page 3");
    navigator.hide();
    navigator.show();
    EXPECT_EQ(navigator.windowTitle(), "Navigator - page 3");
  }
}

TEST_F(Forms, RowsReachTheirControlsAndRefillsCallNoHandler) {
  CRecordingDialog dialog(zenk::KeyPreview::Off);
  const TCaptionRow rows[] = {
      {"", CaptionProperty::Caption, u"記録", u"Recording", u"记录"},
      {"LabelAmount", CaptionProperty::Caption, u"量", u"Amount", u"数量"},
      {"EditAmount", CaptionProperty::Hint, u"1〜100", u"1 to 100", u"1到100"},
      {"ComboBoxUnit", CaptionProperty::Items, u"ピクセル", u"pixel", u"像素"},
      {"ComboBoxUnit", CaptionProperty::Items, u"インチ", u"inch", u"英寸"},
      {"TabSize", CaptionProperty::Caption, u"サイズ", u"Size", u"尺寸"},
      {"StatusBarInfo", CaptionProperty::SimpleText, u"準備", u"Ready", u"就绪"},
  };
  dialog.ComboBoxUnit->setCurrentIndex(0);
  zenk::ApplyCaptionRows(dialog, rows, 2);
  EXPECT_EQ(dialog.windowTitle(), "记录");
  EXPECT_EQ(dialog.LabelAmount->text(), "数量");
  EXPECT_EQ(dialog.EditAmount->toolTip(), "1到100");
  ASSERT_EQ(dialog.ComboBoxUnit->count(), 2);
  EXPECT_EQ(dialog.ComboBoxUnit->itemText(1), "英寸");
  EXPECT_EQ(dialog.ComboBoxUnit->currentIndex(), 0);
  EXPECT_EQ(dialog.PageControl->tabText(0), "尺寸");
  EXPECT_EQ(dialog.StatusBarInfo->currentMessage(), "就绪");
  EXPECT_TRUE(dialog.events.empty());
  EXPECT_TRUE(frelin_test::MissingCaptionTargets(dialog, rows).isEmpty());

  const TCaptionRow wrong[] = {
      {"LabelMissing", CaptionProperty::Caption, u"", u"", u""},
      {"EditAmount", CaptionProperty::Items, u"", u"", u""},
      {"StatusBar", CaptionProperty::SimpleText, u"", u"", u""},
  };
  EXPECT_EQ(frelin_test::MissingCaptionTargets(dialog, wrong),
            (QStringList{"LabelMissing", "EditAmount", "StatusBar"}));
}

TEST_F(Forms, CaptionRowsReachTheControlThatFindChildFinds) {
  // One name twice: deep under the first child and directly under the form; and a widget and an
  // action of one name. A row must land where a look-up by name lands.
  QWidget form;
  auto* panel = new QWidget(&form);
  auto* inner = new QWidget(panel);
  auto* deep = new QLabel(inner);
  deep->setObjectName("LabelTwice");
  auto* near = new QLabel(&form);
  near->setObjectName("LabelTwice");
  auto* action = new QAction(&form);
  action->setObjectName("ButtonShared");
  auto* button = new QPushButton(panel);
  button->setObjectName("ButtonShared");
  auto* onlyAction = new QAction(panel);
  onlyAction->setObjectName("ActionAlone");
  const TCaptionRow rows[] = {
      {"LabelTwice", CaptionProperty::Caption, u"", u"twice", u""},
      {"ButtonShared", CaptionProperty::Caption, u"", u"shared", u""},
      {"ActionAlone", CaptionProperty::Caption, u"", u"alone", u""},
  };
  zenk::ApplyCaptionRows(form, rows, 1);
  auto* found = form.findChild<QLabel*>("LabelTwice");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->text(), "twice");
  EXPECT_EQ((found == near ? deep : near)->text(), "");
  EXPECT_EQ(button->text(), "shared");
  EXPECT_EQ(action->text(), "");
  EXPECT_EQ(onlyAction->text(), "alone");
}

TEST_F(Forms, OkAndCancelSpeakTheInterfaceLanguageAndCloseWithTheirResults) {
  zenk::SetUiLanguage(2);
  CRecordingDialog dialog(zenk::KeyPreview::Off);
  auto* ok = dialog.findChild<QPushButton*>("BitBtnOk");
  auto* cancel = dialog.findChild<QPushButton*>("BitBtnCancel");
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->text(), "确定");
  EXPECT_EQ(cancel->text(), "取消");
  EXPECT_TRUE(ok->isDefault());
  dialog.show();
  cancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"show", "hide"}));
}

// A window manager shortens a title that does not fit beside the frame's icon and buttons.
TEST_F(Forms, ANarrowDialogIsShownWideEnoughForItsWholeTitle) {
  struct CNarrow final : zenk::CDialog {
    CNarrow() : CDialog(nullptr, "TFormNarrow") { AddButtons({OkButton()}); }
  } dialog;
  const QString title = QStringLiteral("输出项目为 Web 格式 (プロジェクトをウェブ出力)");
  dialog.setWindowTitle(title);
  QFont bold = dialog.font();
  bold.setBold(true);
  const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
  ASSERT_LT(dialog.sizeHint().width(), titleWidth) << "the dialog's own content is narrower than its title";
  int shown = 0;
  QTimer::singleShot(0, [&] {
    shown = dialog.width();
    dialog.CloseWith(zenk::ModalResult::Ok);
  });
  EXPECT_EQ(dialog.ShowModal(), zenk::ModalResult::Ok);
  EXPECT_GE(shown, titleWidth + 100) << "room for the title and the icon and three buttons beside it";
}

TEST_F(Forms, KeyPreviewSeesKeysBeforeTheFocusedControl) {
  CRecordingDialog dialog(zenk::KeyPreview::Preview);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  dialog.EditAmount->setFocus();
  dialog.EditAmount->setValue(5);
  QTest::keyClick(dialog.EditAmount, Qt::Key_Up);
  EXPECT_EQ(dialog.EditAmount->value(), 5);  // the form took the arrow
  EXPECT_EQ(dialog.keysDown, (std::vector<VirtualKey>{VirtualKey::Up}));
  EXPECT_EQ(dialog.keysUp, (std::vector<VirtualKey>{VirtualKey::Up}));

  // A handler that leaves Enter lets it reach the default button.
  QTest::keyClick(dialog.EditAmount, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(Forms, KeyCaptureGoesAheadOfMnemonicsAndAutoRepeatReleasesNeverArrive) {
  CRecordingDialog dialog(zenk::KeyPreview::Capture);
  dialog.ButtonApply->setText("&Apply");
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  dialog.ButtonApply->setFocus();
  QTest::keyClick(dialog.ButtonApply, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"show"}));
  // The event helpers press and release Alt around the key, as a keyboard does.
  EXPECT_EQ(dialog.keysDown, (std::vector<VirtualKey>{VirtualKey::Alt, VirtualKey::A}));
  EXPECT_EQ(dialog.keysUp, (std::vector<VirtualKey>{VirtualKey::A, VirtualKey::Alt}));

  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(dialog.ButtonApply, &repeatRelease);
  EXPECT_EQ(dialog.keysUp.size(), 2u);
}

}  // namespace

#include "platform/form_registry.h"

namespace {

TEST_F(Forms, TheRegistryMakesEachFormOnceAndItKeepsItsValues) {
  zenk::CFormRegistry forms(nullptr);
  EXPECT_EQ(forms.Find<CRecordingDialog>(), nullptr);
  CRecordingDialog& first = forms.Get<CRecordingDialog>(zenk::KeyPreview::Off);
  first.EditAmount->setValue(42);
  first.show();
  first.hide();
  CRecordingDialog& again = forms.Get<CRecordingDialog>(zenk::KeyPreview::Capture);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(forms.Find<CRecordingDialog>(), &first);
  EXPECT_EQ(again.EditAmount->value(), 42);
}

}  // namespace
