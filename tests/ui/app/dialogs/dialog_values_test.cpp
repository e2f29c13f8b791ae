// Each dialog on the offscreen platform: values in, values out, limits, and what it refuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <array>

#include "core/engine/manga_system.h"
#include "core/lang/ui_language.h"
#include "core/raster/screen/dither.h"
#include "ui/app/dialogs/bg_color_win.h"
#include "ui/app/dialogs/canvas_reso_win.h"
#include "ui/app/dialogs/canvas_size_win.h"
#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/dialogs/dither_win.h"
#include "ui/app/dialogs/env_win.h"
#include "ui/app/dialogs/export_win.h"
#include "ui/app/dialogs/grid_set_win.h"
#include "ui/app/dialogs/homo_win.h"
#include "ui/app/dialogs/koma_div_win.h"
#include "ui/app/dialogs/psd_option_win.h"
#include "ui/app/dialogs/rasterize_option_win.h"
#include "ui/app/dialogs/rot_win.h"
#include "ui/app/dialogs/select_border_win.h"
#include "ui/app/dialogs/select_extend_win.h"
#include "ui/app/dialogs/select_mode_win.h"
#include "ui/app/dialogs/version_win.h"

namespace zenk {
namespace {

// Covers the dialogs by writing straight into their public widgets and reading the outcome back
// through result accessors, through Apply on a settings object, or from the widgets themselves.
// Most tests never show the dialog, because setValue, setChecked and click act on hidden widgets
// too; the folder name test runs a real modal loop and answers it with timers. Out of range
// numbers are put in on purpose, so many expected values are the limit and not the number written.
// Type replaces the content of a line edit in the size dialogs.
void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  // setText emits textChanged but not textEdited, so the linked side follows here only if the
  // dialog reacts to the former.
  edit->setText(text);
}

TEST(CanvasResoDialog, KeepsProportionsAndTakesEveryUnit) {
  TFormCanvasReso form(nullptr);
  form.Setup(2000, 1000, 600, false);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("画像解像度の変更"));
  EXPECT_EQ(form.EditWidth->text(), QStringLiteral("2000"));
  // With the aspect kept, the height follows the opening ratio: 1000 * 1000 / 2000 = 500.
  Type(form.EditWidth, QStringLiteral("1000"));
  EXPECT_EQ(form.ResultWidth(), 1000);
  EXPECT_EQ(form.ResultHeight(), 500);
  EXPECT_EQ(form.EditHeight->text(), QStringLiteral("500"));

  // The link between the sides has to go first, or the new width would pull the height away from
  // 500.
  form.CheckBoxAspect->setChecked(false);
  form.ComboBoxWidthUnit->setCurrentIndex(static_cast<int>(SizeUnit::Cm));
  // 2.54 cm is one inch, so the width is 600 pixels at 600 dpi and 300 once the resolution drops
  // to 300.
  Type(form.EditWidth, QStringLiteral("2.54"));
  EXPECT_EQ(form.ResultWidth(), 600);
  EXPECT_EQ(form.ResultHeight(), 500);
  // A side in cm keeps its length when the resolution changes; one in pixels keeps its pixels.
  form.EditDpi->setValue(300);
  EXPECT_EQ(form.ResultWidth(), 300);
  EXPECT_EQ(form.ResultHeight(), 500);

  form.ComboBoxHeightUnit->setCurrentIndex(static_cast<int>(SizeUnit::Percent));
  Type(form.EditHeight, QStringLiteral("50"));
  EXPECT_EQ(form.ResultHeight(), 500);  // of the 1000 it was opened with
  // Text that is no number leaves the last good result in place.
  Type(form.EditHeight, QStringLiteral("abc"));
  EXPECT_EQ(form.ResultHeight(), 500);
  // Zero percent would be no pixels at all; a side never falls below 1.
  Type(form.EditHeight, QStringLiteral("0"));
  EXPECT_EQ(form.ResultHeight(), 1);
}

TEST(CanvasResoDialog, LayerModeTitleDpiAndUnitsKeptBetweenShowings) {
  TFormCanvasReso form(nullptr);
  // The unit is picked before Setup, which has to keep it and convert the new width into it.
  form.ComboBoxWidthUnit->setCurrentIndex(static_cast<int>(SizeUnit::Inch));
  form.EditWidth->setText(form.EditWidth->text());  // the list change alone rewrites the edit
  // A resolution of 0 is taken as 600, so 1200 pixels show as 1200 / 600 = 2 inches.
  form.Setup(1200, 600, 0, true);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("レイヤーの拡大縮小"));
  EXPECT_EQ(form.ResultDpi(), 600);
  EXPECT_FALSE(form.EditDpi->isEnabled());
  EXPECT_EQ(form.ComboBoxWidthUnit->currentIndex(), static_cast<int>(SizeUnit::Inch));
  EXPECT_EQ(form.EditWidth->text(), QStringLiteral("2"));
  EXPECT_EQ(form.ResultWidth(), 1200);
  // setValue works on a disabled spin box, so this still reaches the lower limit of 1.
  form.EditDpi->setValue(0);
  EXPECT_EQ(form.EditDpi->value(), 1);
}

TEST(CanvasSizeDialog, AnchorStaysAndSizesFollowTheAspect) {
  TFormCanvasSize form(nullptr);
  form.Setup(400, 300, 600);
  EXPECT_EQ(form.Anchor(), 4);
  form.ButtonAnchor[8]->click();
  EXPECT_EQ(form.Anchor(), 8);
  form.CheckBoxAspect->setChecked(true);
  // The ratio is that of the opening size: 800 * 300 / 400 = 600.
  Type(form.EditWidth, QStringLiteral("800"));
  EXPECT_EQ(form.ResultWidth(), 800);
  EXPECT_EQ(form.ResultHeight(), 600);
  // A second Setup replaces the sizes but leaves the anchor the user picked.
  form.Setup(100, 100, 600);
  EXPECT_EQ(form.Anchor(), 8);
  EXPECT_EQ(form.ResultWidth(), 100);
  EXPECT_TRUE(form.ButtonAnchor[8]->isChecked());
}

TEST(BgColorDialog, ShowsAndReturnsTheColour) {
  TFormBgColor form(nullptr);
  for (std::uint32_t colour : {0xffffffffu, 0xff000000u, 0xffff0000u}) {
    form.Setup(colour);
    EXPECT_EQ(form.Color(), colour);
  }
  form.Setup(0x00336699u);  // alpha is not the picker's business
  EXPECT_EQ(form.Color() >> 24, 0xffu);
}

TEST(GridSetDialog, OkSetsThePitchOfTheShownPage) {
  TFormGridSet form(nullptr);
  TMangaGridSetting grid;
  // Setting a pixel pitch also makes pixels the grid's unit, and Setup opens the page that belongs
  // to the unit.
  grid.SetPixelPitch(40, 50);
  form.Setup(grid);
  EXPECT_EQ(form.PageControl->currentWidget(), form.TabSheetPixel);
  form.EditWidth->setValue(2);  // below the least pitch
  EXPECT_EQ(form.EditWidth->value(), 5);
  form.EditZoom->setValue(12);
  // Apply takes the clamped 5 for x, while y keeps the 50 that Setup loaded, as nobody touched it.
  form.Apply(grid);
  EXPECT_EQ(grid.GetUnit(), 0);
  EXPECT_EQ(grid.GetPixelX(), 5);
  EXPECT_EQ(grid.GetPixelY(), 50);
  EXPECT_EQ(grid.GetGridZoom(), 12);

  // The page in front decides both the unit and which pitch Apply writes. The reset below does
  // change the pixel edits to 100, yet the grid keeps its 5 because the centimetre page is shown.
  form.PageControl->setCurrentWidget(form.TabSheetCm);
  form.EditWidth2->setValue(2.5);
  form.ButtonResetPixel->click();
  form.Apply(grid);
  EXPECT_EQ(grid.GetUnit(), 1);
  EXPECT_DOUBLE_EQ(grid.GetCmX(), 2.5);
  EXPECT_EQ(grid.GetPixelX(), 5);  // the pixel page was not the one shown
  form.ButtonResetCm->click();
  EXPECT_DOUBLE_EQ(form.EditWidth2->value(), 1.0);
  EXPECT_EQ(form.EditWidth->value(), 100);
}

TEST(RotDialog, AngleSignFollowsTheDirection) {
  TFormRot form(nullptr);
  form.Setup(CImage32(64, 32));
  EXPECT_DOUBLE_EQ(form.SignedAngle(), 0.0);
  // The clockwise box starts out checked, and clockwise turns are negative: 30 becomes -30 until
  // the box is cleared.
  form.EditRot->setValue(30);
  EXPECT_DOUBLE_EQ(form.SignedAngle(), -30.0);
  form.CheckBoxClock->setChecked(false);
  EXPECT_DOUBLE_EQ(form.SignedAngle(), 30.0);
  form.EditRot->setValue(400);
  EXPECT_DOUBLE_EQ(form.EditRot->value(), 360.0);
  EXPECT_FALSE(form.ImagePreview->pixmap().isNull());
}

TEST(DitherDialog, RulingOnlyForHalftoneAndAppliedOnlyWhenChanged) {
  TFormDither form(nullptr);
  EXPECT_EQ(form.ComboBoxStyle->count(), 5);
  EXPECT_EQ(form.ComboBoxLine->count(), 8);
  // 44 is not a ruling the list offers, so the dialog settles on 40. The ruling can still be read
  // while its list is disabled.
  form.Setup(2, 44);
  EXPECT_FALSE(form.ComboBoxLine->isEnabled());
  EXPECT_EQ(form.Lines(), 40);
  form.ComboBoxStyle->setCurrentIndex(0);
  EXPECT_TRUE(form.ComboBoxLine->isEnabled());

  CDither dither;
  // Loading the dither's own values means there is nothing to change: the call reports false
  // unless its last argument forces it.
  form.Setup(dither.GetMode(), dither.GetLines());
  EXPECT_FALSE(ApplyDitherDialog(form, dither, dither.GetResolution(), false));
  EXPECT_TRUE(ApplyDitherDialog(form, dither, dither.GetResolution(), true));
  form.ComboBoxStyle->setCurrentIndex(3);
  form.ComboBoxLine->setCurrentIndex(0);
  // Mode, ruling and resolution all arrive together; the first entry of the ruling list stands for
  // 80 lines.
  EXPECT_TRUE(ApplyDitherDialog(form, dither, 350, false));
  EXPECT_EQ(dither.GetMode(), 3);
  EXPECT_EQ(dither.GetLines(), 80);
  EXPECT_EQ(dither.GetResolution(), 350);
}

TEST(ExportDialog, EnablesTheFormatsControlAndKeepsItsValues) {
  TFormExport form(nullptr);
  form.Setup({false, 55}, ExportFormat::Jpeg);
  EXPECT_FALSE(form.CheckBoxAlpha->isEnabled());
  EXPECT_TRUE(form.EditJpeg->isEnabled());
  EXPECT_DOUBLE_EQ(form.TrackBarJpeg->Value(), 55.0);
  form.EditJpeg->setValue(0);
  EXPECT_EQ(form.Options().jpegQuality, 1);
  // The options go through a second Setup for another format. Transparency was off while its box
  // was disabled for JPEG, and it has to come back still off.
  form.Setup(form.Options(), ExportFormat::Png);
  EXPECT_TRUE(form.CheckBoxAlpha->isEnabled());
  EXPECT_FALSE(form.EditJpeg->isEnabled());
  EXPECT_FALSE(form.Options().transparency);
}

TEST(PsdOptionDialog, DefaultsDepthAndRange) {
  TFormPSDOption form(nullptr);
  TPsdOptions options = form.Options();
  EXPECT_EQ(options.bpp, 32);
  EXPECT_TRUE(options.packBits);
  EXPECT_TRUE(options.mergeLayers);
  EXPECT_FALSE(form.GroupBoxRange->isEnabled());
  form.SetDepth(8);
  EXPECT_EQ(form.Options().bpp, 8);
  // A project numbered from 998: the up-downs span its page numbers, not 1 .. the page count.
  form.SetupProjectRun(998, 1000);
  options = form.Options();
  EXPECT_EQ(options.firstPage, 998);
  EXPECT_EQ(options.lastPage, 1000);
  form.UpDownBegin->setValue(999);
  // The 2 lies below the run's first page and below the chosen begin page, 999. The last page is
  // never less than the first, so it reads 999.
  form.UpDownTo->setValue(2);
  EXPECT_EQ(form.Options().lastPage, 999);
  form.UpDownBegin->setValue(5000);
  EXPECT_EQ(form.Options().firstPage, 1000);
}

// A layered file keeps every layer as it is: the depth and the text choice are offered with the merge.
TEST(PsdOptionDialog, DepthAndTextOnlyWithTheMerge) {
  TFormPSDOption form(nullptr);
  const auto offered = [&form] {
    return std::array{form.LabelDepth->isEnabled(), form.ComboBoxBpp->isEnabled(),
                      form.CheckBoxIgnoreText->isEnabled()};
  };
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(offered(), (std::array{true, true, true}));
  form.CheckBoxCombine->click();
  EXPECT_FALSE(form.Options().mergeLayers);
  EXPECT_EQ(offered(), (std::array{false, false, false}));
  EXPECT_TRUE(form.CheckBoxHalftone->isEnabled()) << "the halftone choice acts on layers too";
  form.CheckBoxCombine->click();
  EXPECT_EQ(offered(), (std::array{true, true, true}));
}

TEST(RasterizeOptionDialog, FitSizeOnlyWithResize) {
  TFormRasterizeOption form(nullptr);
  EXPECT_FALSE(form.GroupBox->isEnabled());
  form.CheckBoxResize->setChecked(true);
  EXPECT_TRUE(form.GroupBox->isEnabled());
  form.ComboBoxBpp->setCurrentIndex(1);
  EXPECT_EQ(form.Options().bpp, 8);
  EXPECT_TRUE(form.Options().resize);
  std::int32_t w = 0;
  std::int32_t h = 0;
  // The height is the tighter side: 6094 * 1000 / 8598 = 708.77, which rounds to 709, where
  // cutting off would give 708.
  FitInside(6094, 8598, 1000, 1000, w, h);
  EXPECT_EQ(h, 1000);
  EXPECT_EQ(w, 709);
  // A zero side in the picture or in the box must neither divide by zero nor give an empty size.
  FitInside(10, 0, 0, 50, w, h);
  EXPECT_GE(w, 1);
  EXPECT_GE(h, 1);
}

TEST(SelectExtendDialog, OneToHundredPixelsWithMillimetres) {
  TFormSelectExtend form(nullptr);
  EXPECT_EQ(form.Amount(), 1);
  form.Setup(31, 600);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("選択領域の拡張"));
  // 60 pixels at 600 dpi are a tenth of an inch, 2.54 mm.
  form.UpDownPixel->setValue(60);
  EXPECT_EQ(form.LabelMm->text(), QStringLiteral("= 2.54 mm"));
  form.UpDownPixel->setValue(1000);
  EXPECT_EQ(form.Amount(), 100);
  // The amount stays at the clamped 100 through this Setup: 100 / 600 * 25.4 = 4.23.
  form.Setup(32, 0);  // a resolution of 0 counts as 600
  EXPECT_EQ(form.LabelMm->text(), QStringLiteral("= 4.23 mm"));
}

TEST(SelectBorderDialog, KindsFromTheCatalogue) {
  // Captions are taken from the catalogue while the dialog is built, so the language matters only
  // around the constructor. It is put back at once, because it is global and later tests expect
  // language 0.
  SetUiLanguage(1);
  TFormSelectBorder form(nullptr);
  SetUiLanguage(0);
  EXPECT_EQ(form.RadioKind[2]->text(), QStringLiteral("Boundary Line"));
  EXPECT_EQ(form.Kind(), 0);
  form.RadioKind[1]->click();
  EXPECT_EQ(form.Kind(), 1);
  EXPECT_EQ(form.BorderWidth(), 1);
  form.UpDownWidth->setValue(0);
  EXPECT_EQ(form.BorderWidth(), 1);
}

TEST(SelectModeDialog, RoundTripsTheFourSettings) {
  CMangaSystem system;
  TFormSelectMode form(nullptr);
  // A fresh system supplies the defaults checked next; the new values reach it only through Apply.
  form.Setup(system);
  EXPECT_EQ(form.SelectColor(), 0xff0000ffu);
  EXPECT_EQ(form.SelectAlpha(), 96);
  form.SetColors(0xff123456u, 0xff00ff00u);
  // 300 is past the end of the bar and is stored as 255.
  form.TrackBarTrans->SetValue(300);
  form.TrackBarQuickTrans->SetValue(10);
  form.Apply(system);
  EXPECT_EQ(system.GetSelectColorValue(), 0xff123456u);
  EXPECT_EQ(system.GetSelectColorAlpha(), 255);
  EXPECT_EQ(system.GetQuickMaskColor(), 0xff00ff00u);
  EXPECT_EQ(system.GetQuickMaskAlpha(), 10);
}

TEST(HomoDialog, PresetFromTheForeColour) {
  TFormHomo form(nullptr);
  form.Preset(0xff000000u);
  EXPECT_EQ(form.Value(), 255);
  // White gives the bottom of the range, which is 1 and not 0.
  form.Preset(0xffffffffu);
  EXPECT_EQ(form.Value(), 1);
  form.EditValue->setValue(128);
  EXPECT_DOUBLE_EQ(form.TrackBarValue->Value(), 128.0);
}

TEST(KomaDivDialog, LoadsTheSettingsOnFirstShowAndOnInitialize) {
  CMangaSystem system;
  system.SetFrameMarginX(9);
  system.SetFrameMarginUnit(1);
  TFormKomaDiv form(nullptr, system);
  // Rows and columns have their defaults before the first show, whereas the margins are loaded by
  // it.
  EXPECT_EQ(form.Rows(), 2);
  EXPECT_EQ(form.Columns(), 1);
  form.show();
  EXPECT_EQ(form.MarginX(), 9);
  EXPECT_EQ(form.MarginUnit(), 1);
  form.EditFrameMarginX->setValue(3);
  form.UpDownRow->setValue(0);
  EXPECT_EQ(form.Rows(), 1);
  form.hide();
  form.show();
  EXPECT_EQ(form.MarginX(), 3);  // a second showing keeps what was typed
  // The typed 3 was never written to the system, so initializing reads 9 from there again.
  form.ButtonInit->click();
  EXPECT_EQ(form.MarginX(), 9);
}

TEST(EnvDialog, RoundTripsItsSettings) {
  TFormEnv form(nullptr);
  TEnvSettings settings;
  settings.thumbnail = true;
  settings.thumbnailFolder = true;
  settings.thumbnailFolderName = u"thumbs";
  settings.paletteLabels[3] = u"Skin";
  settings.layerNames[13] = u"Ink";
  settings.tailMode = 0;
  settings.dragZoomDir = 1;
  settings.lockFiles = true;
  settings.lockUser = u"yuki";
  form.Setup(settings);
  const TEnvSettings back = form.Settings();
  EXPECT_EQ(back.thumbnailFolderName, u"thumbs");
  EXPECT_EQ(back.paletteLabels[3], u"Skin");
  EXPECT_EQ(back.layerNames[13], u"Ink");
  EXPECT_EQ(back.tailMode, 0);
  EXPECT_EQ(back.dragZoomDir, 1);
  EXPECT_EQ(back.lockUser, u"yuki");
  EXPECT_TRUE(form.EditFolder->isEnabled());
  // Settings must be read anew after the click, since back is a copy taken before it.
  form.ButtonLabelInit->click();
  EXPECT_TRUE(form.Settings().paletteLabels[3].empty());
}

TEST(EnvDialog, RefusesAFolderNameThatCannotBeAFolder) {
  // Only the first entry spells out std::pair; the braced ones after it take their type from that
  // one.
  for (const auto& [name, accepted] :
       {std::pair{u"..", false}, {u".", false}, {u"a/b", false}, {u"", false}, {u"thumbs", true}}) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    EXPECT_EQ(IsUsableFolderName(name), accepted);
    TFormEnv form(nullptr);
    TEnvSettings settings;
    settings.autoBackup = true;
    settings.backupFolder = name;
    form.Setup(settings);
    bool warned = false;
    // ShowModal blocks, so everything that happens during it is scheduled beforehand. The inner
    // timer is armed before OK is clicked because a warning box runs its own loop inside that
    // click, and only a timer already pending can answer it.
    QTimer::singleShot(20, &form, [&] {
      // Whatever warning the click raises is answered at once.
      QTimer::singleShot(20, &form, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          warned = true;
          box->reject();
        }
      });
      form.BitBtnOk->click();
    });
    // A refused name leaves the dialog open, and without this late Cancel ShowModal would not
    // return. An accepted name has closed it by then.
    QTimer::singleShot(300, &form, [&] {
      if (form.isVisible()) form.CloseWith(ModalResult::Cancel);
    });
    const ModalResult result = form.ShowModal();
    EXPECT_EQ(result == ModalResult::Ok, accepted);
    EXPECT_EQ(warned, !accepted);
  }
}

TEST(DebugLogDialog, KeepsLinesOnlyWhileShown) {
  TFormDebugLog form(nullptr);
  // A line added while the window is hidden is dropped, not kept for later: after show only the
  // second line appears.
  form.AddLine(std::string_view("[AutoSave] Begin..."));
  EXPECT_TRUE(form.MemoLog->toPlainText().isEmpty());
  form.show();
  form.AddLine(std::u16string_view(u"SC: 12"));
  EXPECT_EQ(form.MemoLog->toPlainText(), QStringLiteral("SC: 12"));
}

TEST(VersionBox, NamesTheProgramAndItsVersion) {
  TFormVersion form(nullptr);
  EXPECT_EQ(form.LabelName->text(), QStringLiteral("frelin+"));
  EXPECT_TRUE(form.LabelVersion->text().contains(ProgramVersion()));
  // Needed beside the check above, since every string contains the empty one.
  EXPECT_FALSE(ProgramVersion().isEmpty());
}

}  // namespace
}  // namespace zenk
