/*
 * Exercises the brush window's pattern page on real picture files in a test host's settings
 * folder, from listing, dropping and pasting to renaming, deleting and switching folders. Page
 * writes the library, builds the window on it and shows the pattern page. Modal steps are scripted
 * ahead: WhenShown queues what happens in a dialog and CModalAnswers holds the replies to message
 * boxes, so both are set up before the call that opens them. Results are read from the catalogue,
 * the disk, the undo stack and the pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/brush/pattern/pattern_tile.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"
#include "platform/image_panel.h"
#include "platform/picture_decoder_qt.h"
#include "platform/qt_text.h"
#include "support/panel_host.h"
#include "support/temp_dir.h"
#include "ui/app/modal_answers.h"
#include "ui/brushui/brush_win.h"
#include "ui/brushui/name_win.h"
#include "ui/brushui/pattern_name_win.h"
#include "ui/brushui/pattern_paste_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

// Returns void because ASSERT_TRUE needs that. A failed write leaves only this helper, and the
// calling test goes on.
void WritePicture(const std::u16string& path, std::int32_t w, std::int32_t h, std::uint32_t colour) {
  CImage32 image(w, h);
  image.Fill(colour);
  ASSERT_TRUE(WritePngImage32(path, image, nullptr));
}

// Runs `answer` once the dialog is up, then closes it with `close`.
void WhenShown(CDialog& dialog, std::function<void()> answer, ModalResult close) {
  // `answer` and `close` are copied because this function returns before the timer fires. Whatever
  // `answer` itself captured by reference must still live when the dialog is shown. With the
  // dialog as context object, the call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, &dialog, [&dialog, answer, close] {
    QApplication::processEvents();
    if (answer) answer();
    dialog.CloseWith(close);
  });
}

// The order of the members matters: they are built as declared, so `host` comes first, then
// `library`, whose initializer writes the pictures, then `form`, which lists them as it is made.
// With `library` below `form`, the window would be built before the pictures existed.
struct Page {
  Page() : form(host) {
    fs::create_directories(fs::path(WideToUtf8(host.SettingsPath(u"pattern/--"))));
    // Colours are 0xAARRGGBB: this one is opaque red, the next opaque blue.
    WritePicture(host.SettingsPath(u"pattern/--/red.png"), 16, 16, 0xFFFF0000u);
    WritePicture(host.SettingsPath(u"pattern/--/blue.png"), 16, 16, 0xFF0000FFu);
    form.SetPage(TFormBrush::kPatternPage);
    form.resize(240, 400);
    form.show();
    QApplication::processEvents();
  }
  // Folder 0 is "--". Callers append file names directly, so the path has to end with a separator.
  std::u16string Folder() { return form.GetPatternFolderPath(0); }
  // Looks a pattern up by its file name, extension included, and gives -1 when it is not listed.
  // Tests select through this so as not to depend on the listing order.
  int IndexOf(const std::u16string& name) {
    const auto& patterns = form.PatternCatalogue().GetPatterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      if (patterns[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  CMangaLayer& Layer() { return *host.ActiveEngine()->GetActiveLayer(); }
  // The window lists the library as it is made, so the library comes first.
  static bool MakeLibrary(CTestPanelHost& host) {
    fs::create_directories(fs::path(WideToUtf8(host.SettingsPath(u"pattern/--"))));
    WritePicture(host.SettingsPath(u"pattern/--/red.png"), 16, 16, 0xFFFF0000u);
    WritePicture(host.SettingsPath(u"pattern/--/blue.png"), 16, 16, 0xFF0000FFu);
    return true;
  }
  CTestPanelHost host;
  bool library = MakeLibrary(host);
  TFormBrush form;
};

TEST(PatternPage, ListsAnExistingLibraryWithoutAddingTheDefaultFolders) {
  Page page;
  ASSERT_EQ(page.form.ComboBoxPattern->count(), 1);
  EXPECT_EQ(page.form.ComboBoxPattern->itemText(0), QStringLiteral("--"));
  EXPECT_EQ(page.form.PatternCatalogue().GetPatternCount(), 2);
  EXPECT_EQ(page.form.PatternView().GetSelected(), 0);
  // The thumbnail's name keeps the extension as part of the stem, red.png becoming red_png.png, so
  // pictures that differ only in extension get separate thumbnails.
  EXPECT_TRUE(fs::exists(WideToUtf8(page.Folder() + u"thumb/red_png.png")));
}

TEST(PatternPage, SeveralDroppedPicturesAreCountedOffUnderTheProgressWindow) {
  Page page;
  test::TempDir outside;
  std::vector<std::u16string> files;
  // The sources lie outside the library, so a higher pattern count means that the drop brought
  // them in.
  for (const char* name : {"green.png", "grey.png", "white.png"}) {
    files.push_back(Utf8ToWide(outside.File(name)));
    WritePicture(files.back(), 8, 8, 0xFF00FF00u);
  }
  const auto drop = [&page](std::initializer_list<std::u16string> paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::u16string& path : paths) urls << QUrl::fromLocalFile(ToQString(path));
    data.setUrls(urls);
    // The desktop enters with the drag before it drops.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page.form, &enter);
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page.form, &event);
  };
  // Two files in one drop run the progress window once, not once per file, and take the count from
  // 2 to 4.
  drop({files[0], files[1]});
  EXPECT_EQ(page.host.progressRuns, 1);
  EXPECT_EQ(page.form.PatternCatalogue().GetPatternCount(), 4);
  drop({files[2]});
  EXPECT_EQ(page.host.progressRuns, 1) << "one file goes under the wait cursor";
  EXPECT_EQ(page.form.PatternCatalogue().GetPatternCount(), 5);
}

TEST(PatternPage, PastesTheSelectedPatternAsOneStep) {
  Page page;
  page.form.PatternView().Select(page.IndexOf(u"red.png"));
  auto& dialog = page.form.PasteDialog();
  // Starts as the opposite of what is expected, so the test fails if the dialog never comes up.
  bool okEnabled = false;
  QString status;
  WhenShown(
      dialog,
      [&] {
        okEnabled = dialog.BitBtnOk->isEnabled();
        status = dialog.StatusBar->currentMessage();
      },
      ModalResult::Ok);
  page.form.PastePattern();
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(status, QStringLiteral("16 * 16 pixel (32bpp)"));
  const TUndoData* top = page.host.ActiveUndo()->GetUndoTop();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->caption, "Fill (Texture)");
  // This pixel lies far beyond a single 16 x 16 copy, so red here shows that the pattern was
  // repeated across the layer.
  EXPECT_EQ(page.Layer().GetTile32().GetPixel(250, 350), 0xFFFF0000u);
  // The canvas shows the layer again, not a preview.
  EXPECT_FALSE(page.host.ActiveView()->GetFilter()->IsCaptured());
}

TEST(PatternPage, AnUndecodablePatternCannotBePasted) {
  Page page;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the folder is read again.
  std::ofstream(WideToUtf8(page.Folder() + u"dots.tga")) << "not a picture";
  page.form.LoadPatternFolder(page.form.ComboBoxPattern->currentIndex());
  // A pattern that loaded before must not stand in for the broken one.
  page.form.PatternView().Select(page.IndexOf(u"red.png"));
  page.form.LoadPatternForPaste();
  page.form.PatternView().Select(page.IndexOf(u"dots.tga"));
  auto& dialog = page.form.PasteDialog();
  bool okEnabled = true;
  // The dialog is closed with Ok although its button is disabled, so the paste itself has to
  // refuse and leave the undo stack empty.
  WhenShown(
      dialog, [&] { okEnabled = dialog.BitBtnOk->isEnabled(); }, ModalResult::Ok);
  page.form.PastePattern();
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(page.host.ActiveUndo()->GetUndoTop(), nullptr);
  // Each depth has its own pointer, and all three must be null; an image left from red.png would
  // show up here.
  const TStampPattern stamp = page.form.LoadPatternForPaste();
  EXPECT_EQ(stamp.image32, nullptr);
  EXPECT_EQ(stamp.image8, nullptr);
  EXPECT_EQ(stamp.image1, nullptr);
}

TEST(PatternPage, ALargeAreaAsksFirstAndDecliningChangesNothing) {
  Page page;
  page.host.document = std::make_unique<CMangaBenchDoc>(2048, 2048);
  page.form.PatternView().Select(page.IndexOf(u"red.png"));
  auto& dialog = page.form.PasteDialog();
  // The refusal is meant for the message box, while the paste dialog itself is confirmed with Ok.
  // Only the answer to the question stops the paste.
  frelin_test::CModalAnswers answers({QMessageBox::RejectRole});
  WhenShown(dialog, nullptr, ModalResult::Ok);
  page.form.PastePattern();
  ASSERT_EQ(answers.Texts().size(), 1);
  EXPECT_TRUE(answers.Texts()[0].contains(QStringLiteral("2048 * 2048 pixel")));
  EXPECT_EQ(page.host.ActiveUndo()->GetUndoTop(), nullptr);
  EXPECT_FALSE(page.host.ActiveView()->GetFilter()->IsCaptured());
}

TEST(PatternPage, TheRenameDialogChecksEveryChangeOfTheName) {
  Page page;
  auto& dialog = page.host.Forms().Get<TFormTextureName>();
  const int red = page.IndexOf(u"red.png");
  // The callback receives the base name without ".png" and asks the catalogue whether the pattern
  // at index `red` may take it.
  dialog.Prepare(u"red", u".png", [&](const std::u16string& base) {
    return page.form.PatternCatalogue().CheckRename(red, base);
  });
  EXPECT_FALSE(dialog.BitBtnOk->isEnabled());  // its own name is taken
  // Only "stripes" is free. "blue" collides with blue.png in the same folder, and "../up" would
  // lead out of it.
  const struct {
    QString typed;
    bool ok;
  } cases[] = {{"stripes", true}, {"what?", false}, {"", false}, {"blue", false}, {"../up", false}};
  for (const auto& c : cases) {
    dialog.EditName->setText(c.typed);
    EXPECT_EQ(dialog.BitBtnOk->isEnabled(), c.ok) << c.typed.toStdString();
    // The status bar and the button go together: a message stands there exactly when OK is off.
    EXPECT_EQ(dialog.StatusBar->currentMessage().isEmpty(), c.ok) << c.typed.toStdString();
  }
}

TEST(PatternPage, ARenamedPatternIsLoadedAfreshForThePaste) {
  Page page;
  page.form.PatternView().Select(page.IndexOf(u"red.png"));
  // Loaded once up front, so that an image remembered under the name red.png would exist and could
  // be wrongly reused at the end.
  TStampPattern stamp = page.form.LoadPatternForPaste();
  ASSERT_NE(stamp.image32, nullptr);
  EXPECT_EQ(stamp.image32->GetPixel(0, 0), 0xFFFF0000u);
  // Delete red, then give blue red's name: the paste must take blue's pixels.
  frelin_test::CModalAnswers answers({QMessageBox::AcceptRole});
  page.form.PatternDeleteItemClick();
  EXPECT_FALSE(fs::exists(WideToUtf8(page.Folder() + u"red.png")));
  ASSERT_EQ(page.form.PatternCatalogue().GetPatternCount(), 1);
  page.form.PatternView().Select(0);
  // The page opens this same instance from the host's forms, which is why the answer can be
  // attached before the rename starts.
  auto& dialog = page.host.Forms().Get<TFormTextureName>();
  // Only the base name is typed; the extension is kept, so blue.png ends up as red.png.
  WhenShown(
      dialog, [&] { dialog.EditName->setText(QStringLiteral("red")); }, ModalResult::Ok);
  page.form.PatternNameItemClick();
  ASSERT_EQ(page.form.PatternCatalogue().GetPatterns()[0].name, u"red.png");
  page.form.PatternView().Select(0);
  stamp = page.form.LoadPatternForPaste();
  ASSERT_NE(stamp.image32, nullptr);
  EXPECT_EQ(stamp.image32->GetPixel(0, 0), 0xFF0000FFu);
}

TEST(PatternPage, ANewFolderNameThatLeavesTheLibraryMakesNothing) {
  Page page;
  auto& dialog = page.host.Forms().Get<TFormName>();
  // One reply for the one message box expected: the refusal of the first name. The second name
  // must bring up none.
  frelin_test::CModalAnswers answers({QMessageBox::AcceptRole});
  WhenShown(
      dialog, [&] { dialog.EditName->setText(QStringLiteral("../escaped")); }, ModalResult::Ok);
  page.form.PatternFolderCreateItemClick();
  // Taken from the pattern folder, "../escaped" resolves to this place in the settings folder,
  // where a name let through would have made its directory.
  EXPECT_FALSE(fs::exists(WideToUtf8(page.host.SettingsPath(u"escaped"))));
  EXPECT_EQ(page.form.ComboBoxPattern->count(), 1);
  EXPECT_EQ(answers.Texts().size(), 1);

  // The first answer was spent on the first run of the dialog, so the second run needs its own.
  WhenShown(
      dialog, [&] { dialog.EditName->setText(QStringLiteral("Screens")); }, ModalResult::Ok);
  page.form.PatternFolderCreateItemClick();
  ASSERT_EQ(page.form.ComboBoxPattern->count(), 2);
  EXPECT_EQ(page.form.ComboBoxPattern->currentText(), QStringLiteral("Screens"));
  EXPECT_EQ(page.form.PatternCatalogue().GetPatternCount(), 0);
}

TEST(PatternPage, AFolderKeepsItsSelectionWhileAnotherIsShown) {
  Page page;
  WhenShown(
      page.host.Forms().Get<TFormName>(),
      [&] { page.host.Forms().Get<TFormName>().EditName->setText(QStringLiteral("B")); }, ModalResult::Ok);
  page.form.PatternFolderCreateItemClick();
  // Creating a folder leaves it current, so the test first goes back to "--".
  page.form.ComboBoxPattern->setCurrentIndex(0);
  // An index set from code does not count as a user's choice for QComboBox, so the select handler
  // is called by hand after each change.
  page.form.ComboBoxPatternSelect();
  // Index 1 and not 0, because a freshly listed library already selects 0 and the last check would
  // then prove nothing.
  page.form.PatternView().Select(1);
  page.form.StorePatternFolderView();
  page.form.ComboBoxPattern->setCurrentIndex(1);
  page.form.ComboBoxPatternSelect();
  // "B" holds no patterns, so nothing is selected. The 1 read at the end must therefore come from
  // what was stored for the first folder.
  EXPECT_EQ(page.form.PatternView().GetSelected(), -1);
  page.form.ComboBoxPattern->setCurrentIndex(0);
  page.form.ComboBoxPatternSelect();
  EXPECT_EQ(page.form.PatternView().GetSelected(), 1);
}

// A 24-bit picture as paint programs write it, rows bottom up and padded to four bytes, blue first,
// put in the folder and listed when the folder is chosen again: its tile repeats it upright.
TEST(PatternPage, ABitmapPatternIsListedWithItsRowsUpright) {
  // Installed before the window lists anything, and kept in a variable declared ahead of `page`,
  // so it is destroyed after the window.
  const auto pictures = InstallQtPictureDecoder();
  Page page;
  // File header (78 bytes, pixels at 54), then the 3 x 2 picture's header, 24 bits a pixel.
  const std::vector<std::uint8_t> header = {
      'B', 'M', 78, 0, 0, 0, 0, 0,  0, 0, 54, 0,    0,    0, 40, 0,    0,    0, 3, 0, 0, 0, 2, 0, 0, 0, 1,
      0,   24,  0,  0, 0, 0, 0, 24, 0, 0, 0,  0x13, 0x0B, 0, 0,  0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The bottom row first: white, black, grey; then the top row: red, green, blue; each padded to 12.
  const std::vector<std::uint8_t> rows = {0xFF, 0xFF, 0xFF, 0, 0,    0, 0x80, 0x80, 0x80, 0, 0, 0,
                                          0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0,    0,    0, 0, 0};
  std::ofstream file(fs::path(WideToUtf8(page.Folder() + u"rgb.bmp")), std::ios::binary);
  for (const auto* part : {&header, &rows})
    file.write(reinterpret_cast<const char*>(part->data()), static_cast<std::streamsize>(part->size()));
  // Closed by hand because `file` is still in scope when the folder is read again, and buffered
  // bytes might not have reached the disk.
  file.close();
  page.form.ComboBoxPattern->setCurrentIndex(0);
  page.form.ComboBoxPatternSelect();
  const int i = page.IndexOf(u"rgb.bmp");
  ASSERT_GE(i, 0);
  EXPECT_TRUE(fs::exists(WideToUtf8(page.Folder() + u"loop/rgb_bmp.png")));
  const CImage32& tile = page.form.PatternCatalogue().GetPatterns()[static_cast<std::size_t>(i)].tile;
  ASSERT_EQ(tile.GetWidth(), 256);
  const std::uint32_t expected[2][3] = {{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu},
                                        {0xFFFFFFFFu, 0xFF000000u, 0xFF808080u}};
  // Covers two periods each way: columns 0 to 5 run through the three pixels twice, rows 0 to 3
  // through the two rows twice. Row 0 must be the one stored last in the file.
  for (std::int32_t y = 0; y < 4; ++y) {
    for (std::int32_t x = 0; x < 6; ++x)
      EXPECT_EQ(tile.GetPixel(x, y), expected[y % 2][x % 3]) << x << ", " << y;
  }
  // Near the right edge, 127 % 2 is 1 and 254 % 3 is 2, which picks the grey pixel: the repeat
  // runs on without a shift.
  EXPECT_EQ(tile.GetPixel(254, 127), expected[1][254 % 3]);
}

// The wheel over the pattern list zooms the canvas, as over every tool window, and leaves the list where
// it was.
TEST(PatternPage, TheWheelOverTheListGoesToTheCanvas) {
  Page page;
  // Together with red and blue these make thirty. They are written after the window listed the
  // folder, so it has to be chosen again before they count.
  for (int i = 0; i < 28; ++i) {
    WritePicture(page.Folder() + u"p" + Utf8ToWide(std::to_string(i)) + u".png", 8, 8, 0xFF00FF00u);
  }
  page.form.ComboBoxPattern->setCurrentIndex(0);
  page.form.ComboBoxPatternSelect();
  QScrollBar* bar = page.form.ScrollBarPattern;
  ASSERT_TRUE(bar->isEnabled()) << "thirty patterns overflow the list";
  QWidget* list = page.form.PaintBoxPatternList;
  const QPoint at(20, 20);
  // An angle delta of -120 is one notch towards the user, which would normally scroll a list down.
  QWheelEvent wheel(QPointF(at), QPointF(list->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list, &wheel);
  // The bar starts at 0 and scrolling down would raise it, so 0 means that the list did not move;
  // the host must have received the notch exactly once.
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(page.host.wheel, (std::vector<int>{-120}));
}

}  // namespace
}  // namespace zenk
