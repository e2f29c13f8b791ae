// The brush window as the main window runs it: made at start-up with the painting brush chosen, the
// Brush commands, a brush edited in the design dialog and painted with, a dropped picture as a brush
// tip, the pattern fill and its preview on the canvas, the list stored at shut-down; and Snap > Save
// through the name dialog.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/base/text_convert.h"
#include "core/brush/library/brush_xml.h"
#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/manga_control.h"
#include "core/view/view_filter.h"
#include "core/view/view_info.h"
#include "platform/image_panel.h"
#include "platform/picture_decoder_qt.h"
#include "support/file_dialog_steps.h"
#include "support/temp_dir.h"
#include "support/test_child.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/brushui/brush_design_win.h"
#include "ui/brushui/brush_list_view.h"
#include "ui/brushui/brush_win.h"
#include "ui/brushui/name_win.h"
#include "ui/brushui/pattern_paste_win.h"
#include "ui/brushui/pattern_view.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

CBrushInfo Named(const char16_t* name) {
  CBrushInfo b;
  b.name = name;
  return b;
}

class BrushWiring : public ::testing::Test {
 protected:
  BrushWiring() { fs::create_directories(Settings()); }
  ~BrushWiring() override {
    if (!main) return;
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }
  fs::path Settings() const { return fs::path(dir.File("settings")); }
  std::u16string BrushXml() const { return Utf8ToWide((Settings() / "brush.xml").generic_string()); }
  void Start() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(Settings().generic_string()) + u"/";
    main = std::make_unique<TMainForm>(startup);
    brushes = main->ToolWindows().Find<TFormBrush>();
  }

  /// A stroke across the canvas at row `y` through the document window's event handler.
  static void Paint(TMDIChild& child, int y, double pressure) {
    CMangaEvent& event = child.GetEvent();
    double x = 0;
    double sy = 0;
    child.GetView().CanvasToScreen(20, y, x, sy);
    event.MouseDown(&child.GetCanvas(), 1, x, sy, pressure);
    for (int i = 1; i <= 16; ++i) {
      child.GetView().CanvasToScreen(20 + i * 10, y, x, sy);
      event.MouseMove(&child.GetCanvas(), 1, x, sy, pressure);
    }
    event.MouseUp(&child.GetCanvas(), 1, x, sy, pressure);
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TFormBrush* brushes = nullptr;
};

TEST_F(BrushWiring, StartUpPaintsWithTheStoredSelectionAndTheCommandsStepThroughTheList) {
  ASSERT_TRUE(WriteBrushXml(BrushXml(), {Named(u"a"), Named(u"b"), Named(u"c")}, {}, 1));
  Start();
  ASSERT_NE(brushes, nullptr);
  CMangaControl& control = main->GetControl();
  EXPECT_EQ(control.GetBrushInfo(), &brushes->Brushes()[1]);
  main->RunCommand("ActionBrushNext");
  EXPECT_EQ(control.GetBrushInfo(), &brushes->Brushes()[2]);
  main->RunCommand("ActionBrushPrev");
  main->RunCommand("ActionBrushPrev");
  EXPECT_EQ(control.GetBrushInfo(), &brushes->Brushes()[0]);
  EXPECT_EQ(brushes->ListView().GetSelected(), 0);
}

TEST_F(BrushWiring, ClosingTheMainWindowStoresTheBrushList) {
  ASSERT_TRUE(WriteBrushXml(BrushXml(), {Named(u"a"), Named(u"b")}, {}, 0));
  Start();
  brushes->Brushes()[1].name = u"renamed";
  brushes->SelectNextBrush();
  QCloseEvent close;
  QApplication::sendEvent(main.get(), &close);
  ASSERT_TRUE(close.isAccepted());

  std::vector<CBrushInfo> read;
  std::vector<CBrushListGroup> groups;
  std::int32_t active = -1;
  ASSERT_TRUE(ReadBrushXml(BrushXml(), read, groups, active));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].name, u"renamed");
  EXPECT_EQ(active, 1);
}

// A script brush that nobody chose during a run still has the values its parameters were given when
// the list is stored and read again.
TEST_F(BrushWiring, AScriptBrushNotChosenKeepsItsParametersThroughARun) {
  fs::create_directories(Settings() / "brush_script");
  std::ofstream(Settings() / "brush_script" / "wide.bs", std::ios::binary)
      << "function param1() return 'Count', 2, 100, 8 end\n"
         "function param2() return 'Angle', 0, 100, 0 end\n"
         "function main(x, y, p) end\n";
  const std::string list =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Root><Brushes>"
      "<Brush type=\"pen\" name=\"pen\" group=\"-1\" R=\"15\" minR=\"0\" control=\"1\" alpha=\"1\" "
      "pressWidth=\"true\" pressTrans=\"false\" iriNuki=\"false\" />"
      "<Brush type=\"program\" name=\"wide\" group=\"-1\" R=\"20\" minR=\"0\" control=\"1\" alpha=\"1\" "
      "pressWidth=\"true\" pressTrans=\"false\" file=\"wide.bs\" option0=\"3\" option1=\"70\" />"
      "</Brushes><Groups /><Active index=\"0\" /><Version ver=\"1\" /></Root>\n";
  std::ofstream(Settings() / "brush.xml", std::ios::binary) << list;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Start();
    QCloseEvent close;
    QApplication::sendEvent(main.get(), &close);
    ASSERT_TRUE(close.isAccepted());
    main.reset();
  }
  Start();
  brushes->SelectNextBrush();
  const CBrushInfo& wide = brushes->Brushes()[1];
  ASSERT_EQ(main->GetControl().GetBrushInfo(), &wide);
  ASSERT_EQ(wide.property.count, 2);
  EXPECT_EQ(wide.property.values[0], 3);
  EXPECT_EQ(wide.property.values[1], 70);
}

// The brush's Properties go through the design dialog as a user works it: the opacity bar, the size
// typed into its box and the pressure boxes all reach the next stroke on the canvas.
TEST_F(BrushWiring, WhatTheDesignDialogSetsReachesTheNextStroke) {
  CBrushInfo pen = Named(u"pen");
  pen.SetTypePen();
  pen.size = pen.baseSize = 6.0;
  pen.alpha = 1.0;
  ASSERT_TRUE(WriteBrushXml(BrushXml(), {pen}, {}, 0));
  Start();
  main->show();
  TMDIChild* child = main->NewDocument(200, 100, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  child->SetZoomTo(1.0);
  const auto inkAt = [&](int x, int y) {
    return child->GetEngine().GetActiveLayer()->GetTile32().GetPixel(x, y) >> 24;
  };

  QString shownOpacity;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TFormBrushDesign*>(QApplication::activeModalWidget());
    if (!dialog) return;
    QTest::mousePress(dialog->PaintBoxAlpha, Qt::LeftButton, {}, QPoint(50, 8));
    QTest::mouseRelease(dialog->PaintBoxAlpha, Qt::LeftButton, {}, QPoint(50, 8));
    shownOpacity = dialog->LabelAlphaValue->text();
    QLineEdit* size = dialog->ComboBoxWidth->lineEdit();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("20"));
    dialog->CheckBoxPressSize->setChecked(true);
    dialog->CheckBoxPressSize->click();
    QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
  });
  brushes->BrushPropertyItem->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(shownOpacity.isEmpty()) << "the design dialog did not open";
  const CBrushInfo& edited = brushes->Brushes()[0];
  EXPECT_EQ(edited.size, 20.0);
  EXPECT_FALSE(edited.pressWidth);
  const double opacity = shownOpacity.chopped(1).toDouble() / 100.0;
  EXPECT_NEAR(edited.alpha, opacity, 1e-9);
  ASSERT_GT(opacity, 0.2);
  ASSERT_LT(opacity, 0.8);

  // A light stroke: with the size no longer following the pressure it is as wide as a full one.
  CMangaEvent& event = child->GetEvent();
  double x = 0;
  double y = 0;
  child->GetView().CanvasToScreen(20, 50, x, y);
  event.MouseDown(&child->GetCanvas(), 1, x, y, 0.3);
  for (int i = 1; i <= 16; ++i) {
    child->GetView().CanvasToScreen(20 + i * 10, 50, x, y);
    event.MouseMove(&child->GetCanvas(), 1, x, y, 0.3);
  }
  event.MouseUp(&child->GetCanvas(), 1, x, y, 0.3);
  EXPECT_NEAR(inkAt(100, 50), opacity * 255.0, 8.0) << "the stroke's opacity";
  EXPECT_GT(inkAt(100, 57), 0u) << "the stroke is 20 pixels wide";
  EXPECT_EQ(inkAt(100, 62), 0u);

  // The pressure curve pressed at its right end: a half-pressure stroke whose size follows the pressure
  // is far narrower than half the size.
  double exponent = 0;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TFormBrushDesign*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->CheckBoxPressSize->click();
    QTest::mousePress(dialog->PaintBoxPress, Qt::LeftButton, {}, QPoint(79, 40));
    QTest::mouseRelease(dialog->PaintBoxPress, Qt::LeftButton, {}, QPoint(79, 40));
    exponent = dialog->GetBrushInfo().control;
    QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
  });
  brushes->BrushPropertyItem->trigger();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(exponent, 3.925);
  child->GetView().CanvasToScreen(20, 80, x, y);
  event.MouseDown(&child->GetCanvas(), 1, x, y, 0.5);
  for (int i = 1; i <= 16; ++i) {
    child->GetView().CanvasToScreen(20 + i * 10, 80, x, y);
    event.MouseMove(&child->GetCanvas(), 1, x, y, 0.5);
  }
  event.MouseUp(&child->GetCanvas(), 1, x, y, 0.5);
  EXPECT_GT(inkAt(100, 80), 0u);
  EXPECT_EQ(inkAt(100, 83), 0u) << "half pressure to the power 3.925 is under a tenth of the size";
}

// A picture another program wrote, dropped on the brush page, becomes the tip of a bitmap brush that
// the next stroke paints with, on a layer of each depth. Sizes as ImageMagick reports them.
TEST_F(BrushWiring, ADroppedPictureOfAnyDepthIsTheTipOfTheNextStroke) {
  const auto pictures = InstallQtPictureDecoder();
  const struct {
    const char* file;
    std::int32_t width;
    std::int32_t height;
  } kPictures[] = {
      {"png-1bit.png", 11, 5},         {"png-grey-alpha.png", 9, 7}, {"jpeg-grey.jpg", 9, 7},
      {"bmp-1bit-colour.bmp", 19, 11}, {"bmp-rle8.bmp", 9, 7},       {"bmp-v5-alpha.bmp", 19, 11},
      {"tiff-fax4.tif", 23, 13},       {"tiff-palette.tif", 23, 13}, {"tiff-grey-alpha.tif", 9, 7},
      {"psd-bitmap.psd", 13, 5},       {"psd-grey.psd", 7, 5},
  };
  for (const auto& picture : kPictures) {
    SCOPED_TRACE(picture.file);
    fs::remove_all(Settings());
    fs::create_directories(Settings());
    ASSERT_TRUE(WriteBrushXml(BrushXml(), {Named(u"pen")}, {}, 0));
    Start();
    main->show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(FRELIN_PICTURES) + "/" + picture.file)});
    QTimer::singleShot(0, [] {
      if (auto* dialog = dynamic_cast<TFormBrushDesign*>(QApplication::activeModalWidget()))
        dialog->CloseWith(ModalResult::Ok);
    });
    QDragEnterEvent enter(QPoint(20, 120), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(brushes, &enter);
    QDropEvent drop(QPointF(20, 120), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(brushes, &drop);
    QApplication::processEvents();
    ASSERT_EQ(brushes->Brushes().size(), 2u);
    const CBrushInfo& tip = brushes->Brushes()[1];
    EXPECT_EQ(tip.type, static_cast<std::int32_t>(BrushType::Bitmap));
    EXPECT_EQ(main->GetControl().GetBrushInfo(), &tip);
    const CImage32& image = brushes->StrokeMaterial().GetFirst().GetColorImage();
    EXPECT_EQ(image.GetWidth(), picture.width);
    EXPECT_EQ(image.GetHeight(), picture.height);
    for (LayerKind kind : {LayerKind::Bit32, LayerKind::Bit8, LayerKind::Bit1}) {
      SCOPED_TRACE(Kind(kind));
      TMDIChild* child = main->NewDocument(200, 100, 600, kind, false, 0xFFFFFFFFu, -1);
      ASSERT_NE(child, nullptr);
      child->SetZoomTo(1.0);
      Paint(*child, 50, 1.0);
      const CMangaLayer& layer = *child->GetEngine().GetActiveLayer();
      int inked = 0;
      for (int y = 40; y < 60; ++y) {
        for (int x = 40; x < 160; ++x) {
          const std::uint32_t ink = kind == LayerKind::Bit32  ? layer.GetTile32().GetPixel(x, y) >> 24
                                    : kind == LayerKind::Bit8 ? layer.GetTile8().GetPixel(x, y)
                                                              : layer.GetTile1().GetPixel(x, y);
          if (ink != 0) ++inked;
        }
      }
      EXPECT_GT(inked, 100);
      EXPECT_EQ(layer.GetTile32().GetPixel(100, 90) >> 24, 0u);
    }
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
    main.reset();
  }
}

// Brush > Add (Bitmap Brush): the chosen picture is copied beside the list; a design dialog that is
// cancelled adds no brush and takes the copy away again, one that is confirmed keeps both.
TEST_F(BrushWiring, ABitmapBrushFromTheMenuKeepsItsCopyOnlyWhenAdded) {
  const auto pictures = InstallQtPictureDecoder();
  ASSERT_TRUE(WriteBrushXml(BrushXml(), {Named(u"pen")}, {}, 0));
  Start();
  main->show();
  const QString picture = QString::fromUtf8(FRELIN_PICTURES) + "/png-1bit.png";
  const auto copies = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Settings() / "brush_bitmap"))
      names.push_back(entry.path().filename().string());
    return names;
  };
  for (const ModalResult answer : {ModalResult::Cancel, ModalResult::Ok}) {
    bool designed = false;
    std::function<void()> answerDialogs;
    answerDialogs = [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* files = dynamic_cast<QFileDialog*>(modal)) {
        frelin_test::ChooseFile(*files, picture);
      } else if (auto* design = dynamic_cast<TFormBrushDesign*>(modal)) {
        designed = true;
        design->CloseWith(answer);
        return;
      }
      QTimer::singleShot(10, answerDialogs);
    };
    QTimer::singleShot(0, answerDialogs);
    brushes->BrushAddBtiampItem->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(designed) << "the design dialog did not open";
    if (answer == ModalResult::Cancel) {
      EXPECT_EQ(brushes->Brushes().size(), 1u);
      EXPECT_TRUE(copies().empty());
    } else {
      ASSERT_EQ(brushes->Brushes().size(), 2u);
      const CBrushInfo& added = brushes->Brushes()[1];
      EXPECT_EQ(added.name, u"png-1bit");
      ASSERT_EQ(copies().size(), 1u);
      EXPECT_EQ(Utf8ToWide(copies()[0]), added.materialFile);
      EXPECT_TRUE(added.materialFile.starts_with(u"png-1bit_"));
      EXPECT_EQ(brushes->StrokeMaterial().GetFirst().GetColorImage().GetWidth(), 11);
    }
  }
}

// While the program runs, the brush list and the settings are written once the artist pauses, and
// only when they changed: an idle program replaces no file, a new brush replaces "brush.xml" alone.
TEST_F(BrushWiring, TheSettingsFilesAreWrittenWhenTheyChangeAndOnlyThen) {
  Start();
  main->show();
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  const auto inode = [&](const char* name) {
    struct stat info {};
    return ::stat((Settings() / name).c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  const auto waitFor = [](const std::function<bool()>& ready) {
    const auto start = std::chrono::steady_clock::now();
    while (!ready() && std::chrono::steady_clock::now() - start < std::chrono::seconds(6)) QTest::qWait(50);
    return ready();
  };
  ASSERT_TRUE(waitFor([&] { return inode("brush.xml") != 0 && inode("config.xml") != 0; }));
  QTest::qWait(300);
  const ino_t list = inode("brush.xml");
  const ino_t config = inode("config.xml");
  const ino_t sizes = inode("brush_size.xml");
  QTest::qWait(2500);
  EXPECT_EQ(inode("brush.xml"), list);
  EXPECT_EQ(inode("config.xml"), config);
  EXPECT_EQ(inode("brush_size.xml"), sizes);

  brushes->BrushCopyItem->trigger();
  EXPECT_TRUE(waitFor([&] { return inode("brush.xml") != list; })) << "the new brush was not written";
  EXPECT_EQ(inode("config.xml"), config);
  std::vector<CBrushInfo> stored;
  std::vector<CBrushListGroup> groups;
  std::int32_t active = 0;
  ASSERT_TRUE(ReadBrushXml(BrushXml(), stored, groups, active));
  EXPECT_EQ(stored.size(), brushes->Brushes().size());
}

// Edit > Pattern fill with a pattern of each depth on a layer of each depth: what the canvas shows
// while the dialog is open, after a change of offset and density through the dialog, is what OK
// writes into the layer.
TEST_F(BrushWiring, ThePatternPreviewOnTheCanvasIsWhatThePasteWrites) {
  const auto pictures = InstallQtPictureDecoder();
  const struct {
    const char* file;
    const char* status;
  } kPatterns[] = {
      {"psd-bitmap.psd", "13 * 5 pixel (1bpp)"},
      {"psd-grey.psd", "7 * 5 pixel (8bpp)"},
      {"png-grey-alpha.png", "9 * 7 pixel (32bpp)"},
  };
  constexpr int kWidth = 160;
  constexpr int kHeight = 120;
  for (const auto& pattern : kPatterns) {
    for (LayerKind kind : {LayerKind::Bit32, LayerKind::Bit8, LayerKind::Bit1}) {
      SCOPED_TRACE(std::string(pattern.file) + " on a layer of kind " + std::to_string(Kind(kind)));
      fs::remove_all(Settings());
      fs::create_directories(Settings() / "pattern" / "--");
      fs::copy_file(fs::path(FRELIN_PICTURES) / pattern.file, Settings() / "pattern" / "--" / pattern.file);
      Start();
      main->show();
      TMDIChild* child = main->NewDocument(kWidth, kHeight, 600, kind, false, 0xFFFFFFFFu, -1);
      ASSERT_NE(child, nullptr);
      child->SetZoomTo(1.0);
      QApplication::processEvents();
      brushes->PatternView().Select(0);
      const auto pixelOf = [kind](const CImageTile32& p32, const CImageTile8& p8, const CImageTile1& p1,
                                  int x, int y) -> std::uint32_t {
        if (kind == LayerKind::Bit32) return p32.GetPixel(x, y);
        if (kind == LayerKind::Bit8) return p8.GetPixel(x, y);
        return p1.GetPixel(x, y);
      };
      std::vector<std::uint32_t> shown;
      QString status;
      QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TFormTextureProperty*>(QApplication::activeModalWidget());
        if (!dialog) return;
        status = dialog->StatusBar->currentMessage();
        dialog->EditFillAlpha->setText(QStringLiteral("60"));
        dialog->EditFillAlphaKeyUp();
        dialog->PaintBoxMouseDown(100, 100);
        dialog->PaintBoxMouseMove(103, 102);
        dialog->PaintBoxMouseUp();
        const CMangaViewFilter& filter = *child->GetView().GetFilter();
        for (int y = 0; y < kHeight; ++y) {
          for (int x = 0; x < kWidth; ++x)
            shown.push_back(pixelOf(filter.GetTile32(), filter.GetTile8(), filter.GetTile1(), x, y));
        }
        dialog->CloseWith(ModalResult::Ok);
      });
      main->RunCommand("ActionEditFillPat");
      QApplication::processEvents();
      ASSERT_FALSE(shown.empty()) << "the paste dialog did not open";
      EXPECT_EQ(status, QString::fromLatin1(pattern.status));
      const CMangaLayer& layer = *child->GetEngine().GetActiveLayer();
      int differ = 0;
      int inked = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const std::uint32_t written = pixelOf(layer.GetTile32(), layer.GetTile8(), layer.GetTile1(), x, y);
          if (written != shown[static_cast<std::size_t>(y * kWidth + x)]) ++differ;
          if (written != 0) ++inked;
        }
      }
      EXPECT_EQ(differ, 0);
      EXPECT_GT(inked, kWidth * kHeight / 32);
      for (TMDIChild* open : main->Children()) open->MarkCloseConfirmed();
      main->MdiArea().closeAllSubWindows();
      main.reset();
    }
  }
}

TEST_F(BrushWiring, SnapSaveKeepsTheGuideInTheDocumentUnderTheGivenName) {
  Start();
  TMDIChild* child = main->NewDocument(200, 160, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaAlign& align = main->Align();
  align.SetMode(static_cast<std::int32_t>(SnapMode::Radial));
  align.centreX = 40;
  align.centreY = 70;
  QString offered;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TFormName*>(QApplication::activeModalWidget());
    if (!dialog) return;
    offered = dialog->EditName->text();
    dialog->EditName->setText(QStringLiteral("Focus"));
    dialog->CloseWith(ModalResult::Ok);
  });
  main->RunCommand("ActionSnapSave");
  QApplication::processEvents();
  EXPECT_FALSE(offered.isEmpty()) << "the guide's kind is offered as its name";
  const std::vector<CSnapData>& snaps = child->GetEngine().GetSnaps();
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snaps[0].name, u"Focus");
  EXPECT_EQ(snaps[0].type, 1);
  EXPECT_EQ(snaps[0].x, 40);
  EXPECT_EQ(snaps[0].y, 70);

  // The Snap menu lists it, and choosing it makes it current again.
  main->UpdateCommandStates();
  const QAction* first = FindMenuAction(*main, "Snap0Item");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->text().endsWith(QStringLiteral("Focus")));
  EXPECT_FALSE(FindMenuAction(*main, "Snap1Item")->isVisible());
  align.SetMode(static_cast<std::int32_t>(SnapMode::Parallel));
  align.centreX = 1;
  main->RunCommand("Snap0Item");
  EXPECT_EQ(align.GetMode(), static_cast<std::int32_t>(SnapMode::Radial));
  EXPECT_EQ(align.centreX, 40);

  // A guide still being placed is not saved.
  align.incomplete = 1;
  main->RunCommand("ActionSnapSave");
  EXPECT_EQ(child->GetEngine().GetSnaps().size(), 1u);
}

// Scripts that try to hold the program up, each the chosen brush of the list the program starts with
// (whose queries and preview run during the start) and then painted with: the start and the stroke
// each end within a bound, wherever the script spends its time.
TEST_F(BrushWiring, AHostileScriptInTheBrushListHoldsUpNeitherTheStartNorAStroke) {
  const TScriptLimits saved = ScriptLimits();
  TScriptLimits limits;
  limits.callMs = 300;
  limits.memoryBytes = std::size_t{64} << 20;
  ScriptLimits() = limits;
  // The program's processor time: a script that holds the program up keeps a thread busy, and a busy
  // machine, which stretches the clock on the wall, does not stretch this.
  const auto timed = [](const auto& work) {
    const auto now = [] {
      timespec at{};
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &at);
      return std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec);
    };
    const auto start = now();
    work();
    return now() - start;
  };
  const auto paintOnce = [&] {
    TMDIChild* child = main->NewDocument(200, 100, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    ASSERT_NE(child, nullptr);
    child->SetZoomTo(1.0);
    CMangaEvent& event = child->GetEvent();
    double x = 0;
    double y = 0;
    child->GetView().CanvasToScreen(20, 50, x, y);
    event.MouseDown(&child->GetCanvas(), 1, x, y, 1.0);
    for (int i = 1; i <= 16; ++i) {
      child->GetView().CanvasToScreen(20 + i * 10, 50, x, y);
      event.MouseMove(&child->GetCanvas(), 1, x, y, 1.0);
    }
    event.MouseUp(&child->GetCanvas(), 1, x, y, 1.0);
  };
  const auto startOn = [&](const std::string& source) {
    fs::remove_all(Settings());
    fs::create_directories(Settings() / "brush_script");
    std::ofstream(Settings() / "brush_script" / "hostile.bs", std::ios::binary) << source;
    CBrushInfo brush = Named(u"hostile");
    brush.SetTypeProgram();
    brush.scriptFile = u"hostile.bs";
    ASSERT_TRUE(WriteBrushXml(BrushXml(), {Named(u"pen"), brush}, {}, 1));
    Start();
    main->show();
    brushes->show();
    QApplication::processEvents();
  };
  const auto stop = [&] {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
    main.reset();
  };
  // What a start and a stroke take with a script that behaves.
  const auto quietStart = timed([&] { startOn("function main(x, y, p) end\n"); });
  const auto quietStroke = timed(paintOnce);
  stop();

  const char* kCases[] = {
      // table.sort with a comparator that raises, one that never agrees with itself, one that sorts again
      "function main(x, y, p) local t = {3, 1, 2} table.sort(t, function(a, b) error('no order', 0) end) end",
      "function main(x, y, p) local t = {} for i = 1, 500 do t[i] = i end "
      "while true do table.sort(t, function(a, b) return math.random() < 0.5 end) end end",
      "local t = {} for i = 1, 100 do t[i] = i end\n"
      "local function order(a, b) table.sort(t, order) return a < b end\n"
      "function main(x, y, p) table.sort(t, order) end",
      // positions far before the start, which make the library walk two thousand million slots
      "function main(x, y, p) table.insert({1}, -2^31 + 2, 0) end",
      "function main(x, y, p) table.remove({1}, -2^31 + 2) end",
      // recursion in the script, through the library and through metatables
      "local function f(n) return f(n + 1) + 1 end function main(x, y, p) f(1) end",
      "local function f(s) return (string.gsub(s, '.', f)) end function main(x, y, p) f('ab') end",
      "local t = setmetatable({}, {__index = function(t, k) return t[k] end}) "
      "function main(x, y, p) return t.x end",
      "local a, b = {}, {} setmetatable(a, {__index = b}) setmetatable(b, {__index = a}) "
      "function main(x, y, p) return a.x end",
      // coroutines inside coroutines, and many of them
      "local function deep() coroutine.wrap(deep)() end function main(x, y, p) deep() end",
      "function main(x, y, p) while true do coroutine.wrap(function() end)() end end",
      // formats of huge width, and huge results
      "function main(x, y, p) string.format('%99999d', 1) end",
      "function main(x, y, p) local s = string.format('%99.99f', -1e308) while true do s = s .. s end end",
      // finalisers and look-ups that loop
      "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end "
      "function main(x, y, p) end",
      "getmetatable('').__index = function() while true do end end "
      "function main(x, y, p) return ('x'):len() end",
      // huge chunks: one string, and a reader that never ends
      "function main(x, y, p) loadstring(string.rep('a = 1 ', 1e7)) end",
      "function main(x, y, p) load(function() return 'a = 1 ' end) end",
      "function main(x, y, p) load(function() return ' ' end) end",
  };
  for (const char* source : kCases) {
    SCOPED_TRACE(source);
    const auto start = timed([&] { startOn(source); });
    EXPECT_LT(start, quietStart + std::chrono::seconds(2)) << "the start waited on the script";
    const auto stroke = timed(paintOnce);
    EXPECT_LT(stroke, quietStroke + std::chrono::seconds(2)) << "the stroke waited on the script";
    stop();
  }
  ScriptLimits() = saved;
}

// The window never waits on a script: with a script that never ends as the chosen brush, the start
// is as quick as a quiet one, the event loop keeps answering while the script runs on its thread, and
// once it is stopped the brush window's preview and the status line say so. A stroke with the stopped
// brush draws nothing, and leaves the page unmodified with no undo step.
TEST_F(BrushWiring, TheWindowNeverWaitsOnAScriptAndAStoppedOneSaysSo) {
  const TScriptLimits saved = ScriptLimits();
  ScriptLimits().callMs = 1000;
  const auto startOn = [&](const std::string& source) -> std::chrono::steady_clock::duration {
    fs::remove_all(Settings());
    fs::create_directories(Settings() / "brush_script");
    std::ofstream(Settings() / "brush_script" / "brush.bs", std::ios::binary) << source;
    CBrushInfo brush = Named(u"script");
    brush.SetTypeProgram();
    brush.scriptFile = u"brush.bs";
    EXPECT_TRUE(WriteBrushXml(BrushXml(), {Named(u"pen"), brush}, {}, 1));
    const auto start = std::chrono::steady_clock::now();
    Start();
    main->show();
    brushes->show();
    QApplication::processEvents();
    return std::chrono::steady_clock::now() - start;
  };
  const auto quiet = startOn("function main(x, y, p) end\n");
  for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
  main.reset();

  const auto hostile =
      startOn("function param1() while true do end end\nfunction main(x, y, p) while true do end end\n");
  EXPECT_LT(hostile, quiet + std::chrono::milliseconds(500)) << "the start waited on the script";
  // The loop answers all the while the script runs, until it is stopped and its preview arrives.
  const std::string said = ScriptStopText(ScriptStop::Time);
  auto longest = std::chrono::steady_clock::duration{};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (brushes->ListView().GetPreviewError().find(said) == std::string::npos &&
         std::chrono::steady_clock::now() < until) {
    const auto before = std::chrono::steady_clock::now();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(5);
    longest = std::max(longest, std::chrono::steady_clock::now() - before);
  }
  EXPECT_LT(longest, std::chrono::milliseconds(250));
  EXPECT_NE(brushes->ListView().GetPreviewError().find(said), std::string::npos);
  EXPECT_FALSE(brushes->ListView().IsPreviewPending());
  const auto* notice = main->findChild<QLabel*>(QStringLiteral("StatusNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->text().toStdString().find(said), std::string::npos) << notice->text().toStdString();

  // A stroke with the stopped brush: nothing drawn, nothing recorded, and said again.
  TMDIChild* child = main->NewDocument(200, 100, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  child->SetZoomTo(1.0);
  const std::int32_t depth = child->GetUndo().GetDepth();
  const bool modified = child->GetEngine().IsModified();
  CMangaEvent& event = child->GetEvent();
  double x = 0;
  double y = 0;
  child->GetView().CanvasToScreen(20, 50, x, y);
  const auto strokeStart = std::chrono::steady_clock::now();
  event.MouseDown(&child->GetCanvas(), 1, x, y, 1.0);
  for (int i = 1; i <= 16; ++i) {
    child->GetView().CanvasToScreen(20 + i * 10, 50, x, y);
    event.MouseMove(&child->GetCanvas(), 1, x, y, 1.0);
  }
  event.MouseUp(&child->GetCanvas(), 1, x, y, 1.0);
  EXPECT_LT(std::chrono::steady_clock::now() - strokeStart, std::chrono::milliseconds(500));
  EXPECT_EQ(child->GetUndo().GetDepth(), depth);
  EXPECT_EQ(child->GetEngine().IsModified(), modified);
  EXPECT_EQ(WideToUtf8(event.GetNoticeText()), said);
  // The script thread ends with the window, before the limits are put back.
  for (TMDIChild* open : main->Children()) open->MarkCloseConfirmed();
  main->MdiArea().closeAllSubWindows();
  main.reset();
  ScriptLimits() = saved;
}

// Run only as the child of the test below: a start that copies the first brush and edits the copy in
// the design dialog (renamed, size 30, taper on), adds a tip brush from a picture, says so and runs
// until it is killed.
constexpr char kCrashSettingsVariable[] = "FRELIN_CRASH_SETTINGS";
constexpr char kCrashReadyVariable[] = "FRELIN_CRASH_READY_FD";

TEST(BrushesAfterACrash, DISABLED_MakesBrushesAndRunsUntilKilled) {
  const char* settings = std::getenv(kCrashSettingsVariable);
  const char* ready = std::getenv(kCrashReadyVariable);
  if (settings == nullptr || ready == nullptr) GTEST_SKIP();
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(settings) + u"/";
  TMainForm main(startup);
  main.show();
  main.activateWindow();
  // The timers start once the window is first active.
  if (!QTest::qWaitForWindowActive(&main)) std::_Exit(5);
  QApplication::processEvents();
  auto* brushes = main.ToolWindows().Find<TFormBrush>();
  if (brushes == nullptr || brushes->Brushes().empty()) std::_Exit(3);
  brushes->ListView().Select(0);
  brushes->SelectCurrentBrush();
  brushes->BrushCopyItem->trigger();
  QTimer::singleShot(0, [] {
    auto* design = dynamic_cast<TFormBrushDesign*>(QApplication::activeModalWidget());
    if (design == nullptr) std::_Exit(4);
    design->EditName->setText(QStringLiteral("Penのコピー inked"));
    design->ComboBoxWidth->setEditText(QStringLiteral("30"));
    emit design->ComboBoxWidth->lineEdit()->textEdited(design->ComboBoxWidth->currentText());
    design->CheckBoxIrinuki->setChecked(true);
    design->CloseWith(ModalResult::Ok);
  });
  brushes->BrushPropertyItem->trigger();
  QTimer::singleShot(0, [] {
    if (auto* design = dynamic_cast<TFormBrushDesign*>(QApplication::activeModalWidget())) {
      design->CloseWith(ModalResult::Ok);
    }
  });
  brushes->AddBitmapFile(Utf8ToWide(std::string(FRELIN_PICTURES) + "/png-grey-alpha.png"));
  QApplication::processEvents();
  const char byte = 1;
  if (::write(std::atoi(ready), &byte, 1) != 1) std::_Exit(2);
  for (;;) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The program killed a while after the brushes were made, with no chance to close: the next start
// lists them as they were, and the tip brush still finds its picture.
TEST(BrushesAfterACrash, ABrushMadeBeforeAKillIsThereAtTheNextStart) {
  test::TempDir dir;
  const std::string settings = dir.File("settings");
  pid_t pid = -1;
  bool made = false;
  {
    frelin_test::CTestChild crashing("crashing", "BrushesAfterACrash.DISABLED_MakesBrushesAndRunsUntilKilled",
                                     {{kCrashSettingsVariable, settings}}, kCrashReadyVariable);
    pid = crashing.Pid();
    made = crashing.WaitReady();
  }
  ASSERT_TRUE(made) << "the first start did not make its brushes";
  // The brushes reach the disk once the artist pauses; the kill comes a good while after that.
  const fs::path list = fs::path(settings) / "brush.xml";
  const auto mentions = [&](const std::string& text) {
    std::ifstream file(list);
    return std::string(std::istreambuf_iterator<char>(file), {}).find(text) != std::string::npos;
  };
  const auto start = std::chrono::steady_clock::now();
  while (!mentions("png-grey-alpha") && std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(pid, SIGKILL);
  ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);

  TStartup startup;
  startup.settingsFolder = Utf8ToWide(settings) + u"/";
  TMainForm next(startup);
  auto* brushes = next.ToolWindows().Find<TFormBrush>();
  ASSERT_NE(brushes, nullptr);
  const CBrushInfo* edited = nullptr;
  const CBrushInfo* tip = nullptr;
  for (const CBrushInfo& brush : brushes->Brushes()) {
    if (brush.name == u"Penのコピー inked") edited = &brush;
    if (brush.name == u"png-grey-alpha") tip = &brush;
  }
  ASSERT_NE(edited, nullptr) << "the edited copy is gone";
  EXPECT_EQ(edited->size, 30.0);
  EXPECT_TRUE(edited->iriNuki);
  ASSERT_NE(tip, nullptr) << "the tip brush is gone";
  EXPECT_EQ(tip->type, static_cast<std::int32_t>(BrushType::Bitmap));
  EXPECT_TRUE(fs::exists(fs::path(settings) / "brush_bitmap" / WideToUtf8(tip->materialFile)));
}

}  // namespace
}  // namespace zenk
