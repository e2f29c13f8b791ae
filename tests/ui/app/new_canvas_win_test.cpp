/*
 * Checks the new-canvas dialog on two levels. The fixture tests drive a bare form over a shared
 * config and read the canvas it would make; the command tests run the New command in a main window
 * and look at the page that results. There the command blocks while the dialog is up, so the
 * handlers must be queued beforehand and run from a timer inside the dialog's event loop. What is
 * remembered is checked by building a second form or main window on the same config or settings
 * folder after the first one is gone.
 */
#include "ui/app/new_canvas_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/lang/ui_language.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_handlers.h"
#include "ui/app/modal_steps.h"

namespace zenk {
namespace {

class NewCanvas : public ::testing::Test {
 protected:
  std::u16string Folder() const { return Utf8ToWide(dir.File("")) + u"/"; }
  // Each call builds a new form over the same config, so a second call within a test acts as the
  // next start of the program.
  std::unique_ptr<TFormNew> Make() { return std::make_unique<TFormNew>(nullptr, config, Folder()); }
  static void SetDpiText(TFormNew& form, const QString& text) { form.ComboBoxDpi->setEditText(text); }
  // QLineEdit::setText does not emit textEdited, which Qt keeps for edits by the user, so the
  // signal is emitted by hand to make the form react as it does to typing.
  static void TypeWidth(TFormNew& form, const QString& text) {
    form.EditWidth->setText(text);
    emit form.EditWidth->textEdited(text);
  }

  test::TempDir dir;
  CConfigFile config;
};

TEST_F(NewCanvas, AFirstStartOffersTwoThousandSquareAt600DpiIn32Bits) {
  auto form = Make();
  form->Prepare();
  const std::optional<TNewCanvas> canvas = form->ReadCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->width, 2000);
  EXPECT_EQ(canvas->height, 2000);
  EXPECT_EQ(canvas->dpi, 600);
  EXPECT_EQ(canvas->kind, LayerKind::Bit32);
  EXPECT_FALSE(canvas->background);
  EXPECT_EQ(canvas->paper, -1);
  EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("2000 * 2000 pixel"));
  EXPECT_EQ(form->ListBoxStyle->count(), 0);
}

TEST_F(NewCanvas, PresetZeroIsTheProManuscriptAndADpiChangeKeepsItsCentimetres) {
  auto form = Make();
  form->SelectPreset(0);
  EXPECT_EQ(form->EditWidth->text(), QStringLiteral("25.8"));
  EXPECT_EQ(form->EditHeight->text(), QStringLiteral("36.4"));
  std::optional<TNewCanvas> canvas = form->ReadCanvas();
  ASSERT_TRUE(canvas);
  // 25.8 cm x 600 / 2.54 = 6094.49, 36.4 cm = 8598.43.
  EXPECT_EQ(canvas->width, 6094);
  EXPECT_EQ(canvas->height, 8598);
  EXPECT_EQ(canvas->paper, 0);
  EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("6094 * 8598 pixel"));
  // The centimetres stay and the pixels follow: 25.8 x 300 / 2.54 = 3047.24, so 3047. The field is
  // written anew with two decimals, hence "25.80" below.
  SetDpiText(*form, QStringLiteral("300"));
  canvas = form->ReadCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->width, 3047);
  EXPECT_EQ(form->EditWidth->text(), QStringLiteral("25.80"));
  EXPECT_EQ(canvas->paper, -1) << "a size change clears the preset";
}

TEST_F(NewCanvas, ImpossibleSizesAndResolutionsAreKeptInBounds) {
  auto form = Make();
  // A resolution of 0 or less is 600: nothing divides by it.
  SetDpiText(*form, QStringLiteral("0"));
  ASSERT_TRUE(form->Dpi());
  EXPECT_EQ(*form->Dpi(), 600);
  SetDpiText(*form, QStringLiteral("-72"));
  EXPECT_EQ(*form->Dpi(), 600);
  SetDpiText(*form, QStringLiteral("600"));

  // A huge width becomes the largest canvas side, and the preview, whose centimetre grid would be
  // finer than a pixel, draws no grid and comes back at once.
  QElapsedTimer clock;
  clock.start();
  // The signal's handlers run within this call, so the clock covers the work they do.
  TypeWidth(*form, QStringLiteral("100000000"));
  EXPECT_LT(clock.elapsed(), 2000);
  std::optional<TNewCanvas> canvas = form->ReadCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->width, 32760);
  const QImage& preview = form->PreviewImage();
  // Counts the pixels whose blue exceeds their red by more than 8; white, grey and nearly grey
  // pixels have both about equal and add nothing.
  int blue = 0;
  for (int y = 0; y < preview.height(); ++y) {
    for (int x = 0; x < preview.width(); ++x)
      blue += qBlue(preview.pixel(x, y)) > qRed(preview.pixel(x, y)) + 8;
  }
  EXPECT_EQ(blue, 0) << "no grid lines at a step below one pixel";

  // ReadCanvas raises a width of 0 to 1. Confirming the dialog is stricter: the command test below
  // has the same 0 refused with a message.
  TypeWidth(*form, QStringLiteral("0"));
  canvas = form->ReadCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->width, 1);
}

TEST_F(NewCanvas, TextThatIsNotANumberCreatesNothing) {
  auto form = Make();
  SetDpiText(*form, QStringLiteral("abc"));
  EXPECT_FALSE(form->ReadCanvas());
  // The resolution is made readable again, so that the width is the one bad field in the second
  // half. RememberSize then has no size to keep and the list of styles stays empty.
  SetDpiText(*form, QStringLiteral("600"));
  TypeWidth(*form, QStringLiteral("wide"));
  EXPECT_FALSE(form->ReadCanvas());
  form->RememberSize();
  EXPECT_TRUE(form->Styles().Items().empty());
}

// The inner block destroys the first form, so what the second one shows can come only from the
// config. The preset is in centimetres, which is why the list entry has two decimals and the unit
// index is 1.
TEST_F(NewCanvas, UsedSizesAndSettingsReturnAfterARestart) {
  {
    auto form = Make();
    form->SelectPreset(1);
    form->ComboBoxLayer->setCurrentIndex(0);
    form->RememberSize();
    form->SaveSettings();
  }
  auto form = Make();
  form->Prepare();
  ASSERT_EQ(form->ListBoxStyle->count(), 1);
  EXPECT_EQ(form->ListBoxStyle->item(0)->text(), QStringLiteral("21.00 cm * 29.80 cm (600 dpi)"));
  EXPECT_EQ(form->ComboBoxLayer->currentIndex(), 0);
  EXPECT_EQ(form->ComboBoxX->currentIndex(), 1) << "the unit is remembered";
  const std::optional<TNewCanvas> canvas = form->ReadCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->kind, LayerKind::Bit1);
}

TEST_F(NewCanvas, TheTemplatePageWithoutTemplatesSaysWhereTheyComeFromAndCannotBeConfirmed) {
  // The status text is compared in English, so the language is chosen before the form is built.
  SetUiLanguage(1);
  auto form = Make();
  form->show();
  form->PageControl->setCurrentIndex(1);
  EXPECT_EQ(form->ListBoxTemplate->count(), 0);
  EXPECT_FALSE(form->BitBtnOk->isEnabled());
  EXPECT_EQ(form->StatusBar->currentMessage(),
            QStringLiteral("Create new from the .frp file in the template folder"));
  EXPECT_EQ(form->GetTemplatePath(), u"");
  form->hide();
  // The language outlives the form, so it is set again for the tests that follow. The checks above
  // are EXPECTs, which do not return early and so cannot skip this line.
  SetUiLanguage(0);
}

// Sends real key events: the selected text is deleted first, so the typed text replaces the old
// value instead of being added to it, and textEdited comes from the line edit itself.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// One dialog is refused four times and then accepted. The fields are checked in the order width,
// height, resolution: with -5 in both sizes the message names the width, and the height is named
// only once the width is 800.
TEST(NewCanvasCommand, ASizeThatMakesNoPageIsRefusedByNameAndTheDialogKeepsItsLastSettingsAfterAClose) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  QStringList told;
  {
    TMainForm main(startup);
    const auto refused = [&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      ASSERT_NE(box, nullptr) << modal.objectName().toStdString();
      told << box->text();
      box->accept();
    };
    // The click is put off until the step has returned. A refused OK opens a message box with its
    // own event loop, and a click made directly would leave CModalSteps busy during that loop, so
    // the step meant to close the box would never run.
    const auto pressOk = [](QWidget& modal) {
      auto& form = dynamic_cast<TFormNew&>(modal);
      QTimer::singleShot(0, [&form] { QTest::mouseClick(form.BitBtnOk, Qt::LeftButton); });
    };
    // The steps alternate between the dialog and the box that refuses it: five for the dialog,
    // four for the boxes. The reference casts throw std::bad_cast if another kind of window is up.
    frelin_test::CModalSteps steps({
        [&](QWidget& modal) {
          auto& form = dynamic_cast<TFormNew&>(modal);
          TypeInto(form.EditWidth, QStringLiteral("-5"));
          TypeInto(form.EditHeight, QStringLiteral("-5"));
          pressOk(modal);
        },
        refused,
        [&](QWidget& modal) {
          auto& form = dynamic_cast<TFormNew&>(modal);
          EXPECT_EQ(form.focusWidget(), form.EditWidth) << "the field refused takes the focus";
          TypeInto(form.EditWidth, QStringLiteral("0"));
          pressOk(modal);
        },
        refused,
        [&](QWidget& modal) {
          auto& form = dynamic_cast<TFormNew&>(modal);
          TypeInto(form.EditWidth, QStringLiteral("800"));
          pressOk(modal);
        },
        refused,
        [&](QWidget& modal) {
          auto& form = dynamic_cast<TFormNew&>(modal);
          EXPECT_EQ(form.focusWidget(), form.EditHeight);
          TypeInto(form.EditHeight, QStringLiteral("600"));
          form.ComboBoxDpi->setEditText(QStringLiteral("abc"));
          pressOk(modal);
        },
        refused,
        [&](QWidget& modal) {
          auto& form = dynamic_cast<TFormNew&>(modal);
          form.ComboBoxDpi->setEditText(QStringLiteral("300"));
          form.ComboBoxLayer->setCurrentIndex(1);
          pressOk(modal);
        },
    });
    main.RunCommand("ActionFileNew");
    EXPECT_EQ(steps.Left(), 0u);
    // An ASSERT, because the lines below index told up to 3.
    ASSERT_EQ(told.size(), 4);
    // The tests' desktop speaks English.
    EXPECT_EQ(told[0].toStdString(), "Width: enter a number from 1 to 32760 pixel.");
    EXPECT_EQ(told[1], told[0]);
    EXPECT_EQ(told[2].toStdString(), "Height: enter a number from 1 to 32760 pixel.");
    EXPECT_EQ(told[3].toStdString(), "Resolution: enter a number from 1 to 9600.");
    TMDIChild* child = main.GetActiveChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetEngine().GetWidth(), 800);
    EXPECT_EQ(child->GetEngine().GetHeight(), 600);
    EXPECT_EQ(main.Children().size(), 1u) << "the refused sizes made no page";
    // No step is left to answer a question about the unsaved page, so its close is marked as
    // confirmed before the window gets the close event.
    child->MarkCloseConfirmed();
    QCloseEvent close;
    QApplication::sendEvent(&main, &close);
    EXPECT_TRUE(close.isAccepted());
  }
  // The next run's dialog shows the last size, resolution and layer kind, and the one size used.
  CConfigFile config;
  ASSERT_TRUE(config.Load(Utf8ToWide(dir.File("settings/config.xml"))));
  TFormNew form(nullptr, config, Utf8ToWide(dir.File("settings")) + u"/");
  form.Prepare();
  EXPECT_EQ(form.EditWidth->text(), QStringLiteral("800"));
  EXPECT_EQ(form.ComboBoxDpi->currentText(), QStringLiteral("300"));
  EXPECT_EQ(form.ComboBoxLayer->currentIndex(), 1);
  ASSERT_EQ(form.ListBoxStyle->count(), 1);
  EXPECT_EQ(form.ListBoxStyle->item(0)->text(), QStringLiteral("800 pixel * 600 pixel (300 dpi)"));
}

// The main window of one run on the settings folder of `dir`: the New command answered by `steps`,
// then closed as the user closes it, which writes the settings.
struct TNewCanvasRun {
  explicit TNewCanvasRun(test::TempDir& dir) {
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    // The window is built in the body because startup must have its settings folder first.
    main = std::make_unique<TMainForm>(startup);
  }
  // The body runs before the members are destroyed, so the window is still whole when it gets the
  // close event, and modals still polls and would cancel a dialog that came up meanwhile.
  ~TNewCanvasRun() {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    QCloseEvent close;
    QApplication::sendEvent(main.get(), &close);
  }
  // Returns once the dialog is closed. Handlers must be queued with Then before this call, since a
  // dialog that finds none left is rejected.
  CModalHandlers& New() {
    main->RunCommand("ActionFileNew");
    return modals;
  }
  TStartup startup;
  std::unique_ptr<TMainForm> main;
  CModalHandlers modals;
};

// Clicks OK after the calling handler has returned, so that CModalHandlers is no longer busy and
// can pass a refusal box to the next handler. The dialog must still exist when the timer fires.
void PressOk(TFormNew& form) {
  QTimer::singleShot(0, [&form] { QTest::mouseClick(form.BitBtnOk, Qt::LeftButton); });
}

// setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it is
// emitted here as well.
void Choose(QComboBox* units, int index) {
  units->setCurrentIndex(index);
  emit units->activated(index);
}

TEST(NewCanvasCommand, EveryLayerKindChosenComesBackAtTheNextStart) {
  const struct {
    int index;
    // All rounds share one settings folder, so each starts from the kind the last one left. Index
    // 2 is also what a first start offers; coming after 3, it has to replace a remembered value.
    LayerKind kind;
  } kKinds[] = {{0, LayerKind::Bit1}, {1, LayerKind::Bit8}, {3, LayerKind::Vector}, {2, LayerKind::Bit32}};
  test::TempDir dir;
  for (const auto& [index, kind] : kKinds) {
    SCOPED_TRACE(index);
    {
      TNewCanvasRun run(dir);
      run.modals.Then([index = index](QWidget& modal) {
        auto& form = dynamic_cast<TFormNew&>(modal);
        form.ComboBoxLayer->setCurrentIndex(index);
        PressOk(form);
      });
      run.New();
      ASSERT_EQ(run.modals.Left(), 0);
    }
    // The run above has been closed and destroyed by now, so its settings are written before this
    // one reads them.
    TNewCanvasRun next(dir);
    // No combo box entry has this index, so a handler that never ran makes the comparison fail.
    int shown = -1;
    next.modals.Then([&shown](QWidget& modal) {
      auto& form = dynamic_cast<TFormNew&>(modal);
      shown = form.ComboBoxLayer->currentIndex();
      PressOk(form);
    });
    next.New();
    EXPECT_EQ(shown, index);
    // This run pressed OK without touching the layer list, so the page's kind shows that the
    // restored choice is used and not merely displayed.
    TMDIChild* child = next.main->GetActiveChild();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->GetEngine().GetActiveLayer(), nullptr);
    EXPECT_EQ(child->GetEngine().GetActiveLayer()->GetKind(), kind);
  }
}

TEST(NewCanvasCommand, ANumberTypedIntoTheResolutionIsTheNumberTyped) {
  test::TempDir dir;
  TNewCanvasRun run(dir);
  run.main->show();
  QString typed;
  run.modals.Then([&typed](QWidget& modal) {
    auto& form = dynamic_cast<TFormNew&>(modal);
    QLineEdit* edit = form.ComboBoxDpi->lineEdit();
    // Typed as the artist types, into the focused field of the active dialog.
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("3"));
    // Read before OK is pressed, so this is the text as the keys left it. The value 3 lies within
    // the accepted 1 to 9600 and reaches the page unchanged.
    typed = form.ComboBoxDpi->currentText();
    PressOk(form);
  });
  run.New();
  EXPECT_EQ(typed.toStdString(), "3") << "not completed to 350 from the list";
  ASSERT_NE(run.main->GetActiveChild(), nullptr);
  EXPECT_EQ(run.main->GetActiveChild()->GetEngine().GetDpi(), 3);
}

// 1 pixel at 600 dpi is 0.0042 cm: the range offered holds sizes that make a page, and a size refused
// and then cancelled is neither shown again nor kept for the next start.
TEST(NewCanvasCommand, ARefusedSizeIsOfferedAValidRangeAndNeverKept) {
  test::TempDir dir;
  {
    TNewCanvasRun run(dir);
    run.modals.Then([](QWidget& modal) {
      auto& form = dynamic_cast<TFormNew&>(modal);
      Choose(form.ComboBoxX, 1);
      // 2000 pixels at 600 dpi are 2000 x 2.54 / 600 = 8.467 cm, shown with two decimals.
      EXPECT_EQ(form.EditWidth->text().toStdString(), "8.47");
      TypeInto(form.EditWidth, QStringLiteral("0"));
      PressOk(form);
    });
    run.modals.Then([](QWidget& box) { dynamic_cast<QMessageBox&>(box).accept(); });
    run.modals.Then([](QWidget& modal) { dynamic_cast<TFormNew&>(modal).CloseWith(ModalResult::Cancel); });
    run.New();
    ASSERT_EQ(run.modals.Left(), 0);
    ASSERT_EQ(run.modals.texts.size(), 1);
    // The limits are rounded inwards. One pixel is 0.00423 cm, and 0.0042 would be just 0.99
    // pixel, so the lower limit is 0.0043; 32760 pixels are 138.684 cm, so the upper limit is
    // 138.68.
    EXPECT_EQ(run.modals.texts[0].toStdString(), "Width: enter a number from 0.0043 to 138.68 cm.");
    QString width;
    QString status;
    run.modals.Then([&](QWidget& modal) {
      auto& form = dynamic_cast<TFormNew&>(modal);
      width = form.EditWidth->text();
      status = form.StatusBar->currentMessage();
      form.CloseWith(ModalResult::Cancel);
    });
    run.New();
    EXPECT_EQ(width.toStdString(), "8.47");
    // Read back from its text, 8.47 cm would be 2000.79 pixels, which rounds to 2001. The 2000
    // here shows that the size is not rebuilt from the rounded text.
    EXPECT_EQ(status.toStdString(), "2000 * 2000 pixel");
    EXPECT_TRUE(run.main->Children().empty());
  }
  CConfigFile config;
  ASSERT_TRUE(config.Load(Utf8ToWide(dir.File("settings/config.xml"))));
  TFormNew form(nullptr, config, Utf8ToWide(dir.File("settings")) + u"/");
  form.Prepare();
  EXPECT_EQ(form.EditWidth->text().toStdString(), "8.47");
  EXPECT_EQ(form.StatusBar->currentMessage().toStdString(), "2000 * 2000 pixel");
}

// A4 is 21.0 x 29.7 cm, at 600 dpi 4960.63 x 7015.75 pixels: the same whole page from the preset and
// from the size remembered for the next start.
TEST(NewCanvasCommand, APaperPresetMakesTheSamePageAfterARestart) {
  constexpr int kA4 = 9;
  test::TempDir dir;
  // Without a page this gives QSize(), which is -1 x -1 and so differs from any real page.
  const auto pageOf = [](TNewCanvasRun& run) {
    TMDIChild* child = run.main->GetActiveChild();
    return child ? QSize(child->GetEngine().GetWidth(), child->GetEngine().GetHeight()) : QSize();
  };
  {
    TNewCanvasRun run(dir);
    run.modals.Then([](QWidget& modal) {
      auto& form = dynamic_cast<TFormNew&>(modal);
      Choose(form.ComboBoxType, kA4);
      EXPECT_EQ(form.StatusBar->currentMessage().toStdString(), "4961 * 7016 pixel");
      PressOk(form);
    });
    run.New();
    EXPECT_EQ(pageOf(run), QSize(4961, 7016));
  }
  TNewCanvasRun next(dir);
  QString status;
  next.modals.Then([&status](QWidget& modal) {
    auto& form = dynamic_cast<TFormNew&>(modal);
    status = form.StatusBar->currentMessage();
    // Nothing is changed before OK, so the second page is made from the remembered size alone.
    PressOk(form);
  });
  next.New();
  EXPECT_EQ(status.toStdString(), "4961 * 7016 pixel");
  EXPECT_EQ(pageOf(next), QSize(4961, 7016));
}

}  // namespace
}  // namespace zenk
