#include "ui/app/new_canvas_win.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/lang/ui_language.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

class NewCanvas : public ::testing::Test {
 protected:
  std::u16string Folder() const { return Utf8ToWide(dir.File("")) + u"/"; }
  std::unique_ptr<TFormNew> Make() { return std::make_unique<TFormNew>(nullptr, config, Folder()); }
  static void SetDpiText(TFormNew& form, const QString& text) { form.ComboBoxDpi->setEditText(text); }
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
  TypeWidth(*form, QStringLiteral("100000000"));
  EXPECT_LT(clock.elapsed(), 2000);
  std::optional<TNewCanvas> canvas = form->ReadCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->width, 32760);
  const QImage& preview = form->PreviewImage();
  int blue = 0;
  for (int y = 0; y < preview.height(); ++y) {
    for (int x = 0; x < preview.width(); ++x)
      blue += qBlue(preview.pixel(x, y)) > qRed(preview.pixel(x, y)) + 8;
  }
  EXPECT_EQ(blue, 0) << "no grid lines at a step below one pixel";

  TypeWidth(*form, QStringLiteral("0"));
  canvas = form->ReadCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->width, 1);
}

TEST_F(NewCanvas, TextThatIsNotANumberCreatesNothing) {
  auto form = Make();
  SetDpiText(*form, QStringLiteral("abc"));
  EXPECT_FALSE(form->ReadCanvas());
  SetDpiText(*form, QStringLiteral("600"));
  TypeWidth(*form, QStringLiteral("wide"));
  EXPECT_FALSE(form->ReadCanvas());
  form->RememberSize();
  EXPECT_TRUE(form->Styles().Items().empty());
}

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
  SetUiLanguage(0);
}

}  // namespace
}  // namespace zenk
