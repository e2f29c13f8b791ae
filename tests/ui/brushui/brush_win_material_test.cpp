// The brush window's tips, scripts and factory set over the panel test host: the built-in scripts
// written from the program's resources, tips loaded for the painting brush, and the refusals that
// leave the list as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/base/text_convert.h"
#include "core/brush/library/factory_brushes.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/manga_control.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/host/host.h"
#include "core/lang/ui_language.h"
#include "support/panel_host.h"
#include "ui/brushui/brush_design_win.h"
#include "ui/brushui/brush_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that line ends are compared byte for byte; a file that can't be opened
// gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers the window's warnings and keeps their texts.
class CWarnings final : public CHostMessages {
 public:
  // Registers itself as the host's message handler for as long as it lives. The destructor takes
  // it out again, so the host keeps no pointer to a dead object.
  CWarnings() { InstallHost(nullptr, nullptr, nullptr, this, nullptr); }
  ~CWarnings() override { InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr); }
  MsgResult ShowMessage(std::u16string_view text, MsgIcon, MsgButtons) override {
    texts.emplace_back(text);
    return MsgResult::Ok;
  }
  std::vector<std::u16string> texts;
};

// Runs the brush window over a temporary settings folder. Tests that need files in place before
// the start write them first and then call Make; the others call Make at once and use the folders
// it creates.
class BrushTips : public ::testing::Test {
 protected:
  // Language 1 gives the English brush names and warnings that the tests compare with.
  BrushTips() { SetUiLanguage(1); }
  /// The window, on a first start unless the settings folder holds a brush list.
  void Make() {
    window = new TFormBrush(host);
    host.windows.Add(window);
    QApplication::processEvents();
  }
  ~BrushTips() override {
    // Both languages are global to the process, so they are set back for the tests that follow.
    SetUiLanguage(0);
    SetScriptLanguage("en");
  }
  /// Closes the brush design dialog with OK or Cancel once it shows, while `action` runs.
  void AnsweringDesign(bool ok, const std::function<void()>& action) {
    // The timer is set before `action` because the dialog's own event loop holds `action` until it
    // closes; the timer fires inside that loop. With no dialog open the cast gives null and
    // nothing happens.
    QTimer::singleShot(0, [ok] {
      if (auto* dialog = dynamic_cast<TFormBrushDesign*>(QApplication::activeModalWidget())) {
        dialog->CloseWith(ok ? ModalResult::Ok : ModalResult::Cancel);
      }
    });
    action();
    // Runs the timer now if no dialog did, so that it can't close a dialog of a later call.
    QApplication::processEvents();
  }
  // A script is tried on the script thread: the design dialog comes with the answer, which is awaited.
  void AnsweringDesignForScript(bool ok, const std::function<void()>& action) {
    // A single shot would fire before the script thread has answered, so the timer keeps looking
    // every 10 ms until the dialog is up.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [ok] {
      if (auto* dialog = dynamic_cast<TFormBrushDesign*>(QApplication::activeModalWidget())) {
        dialog->CloseWith(ok ? ModalResult::Ok : ModalResult::Cancel);
      }
    });
    poll.start();
    const std::size_t count = window->Brushes().size();
    action();
    // The wait ends when the list changes its length and fails after five seconds, so this helper
    // suits only calls that end up adding or removing a brush.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Brushes().size() != count; }, 5000));
  }
  fs::path Settings(const char* name) const { return host.settings.Path() / name; }
  std::u16string Wide(const fs::path& path) const { return Utf8ToWide(path.generic_string()); }
  void WritePng(const fs::path& path, std::int32_t w, std::int32_t h) {
    CImageTile32 plane;
    plane.Resize(w, h);
    // One opaque black pixel in the middle gives the picture some content; the tests tell pictures
    // apart by their width.
    plane.SetPixel(w / 2, h / 2, 0xFF000000u);
    ASSERT_TRUE(WritePngRgba32(Wide(path), plane, {}));
  }

  CTestPanelHost host;
  TFormBrush* window = nullptr;
};

TEST_F(BrushTips, AFirstStartListsNineteenBrushesAndWritesTheBuiltInScripts) {
  fs::create_directories(Settings("brush_script"));
  // Planted before the window exists: the start has to write the built-in script over this edited
  // one, which the comparison below checks.
  std::ofstream(Settings("brush_script") / "osage.bs") << "-- edited";
  Make();
  const std::vector<CBrushInfo>& brushes = window->Brushes();
  ASSERT_EQ(brushes.size(), 19u);
  EXPECT_EQ(brushes[0].name, u"Pen");
  EXPECT_EQ(brushes[8].name, u"Eraser");
  EXPECT_EQ(brushes[13].name, u"Osage");
  EXPECT_EQ(brushes[13].size, 20.0);
  EXPECT_EQ(brushes[13].minR, 0.5);
  EXPECT_EQ(brushes[12].size, 10.0);
  // The brushes don't own a tip set; they all point at the one the window holds.
  for (const CBrushInfo& brush : brushes) EXPECT_EQ(brush.GetMaterial(), &window->StrokeMaterial());
  for (const TFactoryScript& script : FactoryScripts()) {
    SCOPED_TRACE(WideToUtf8(script.file));
    const std::string written = ReadAll(Settings("brush_script") / WideToUtf8(script.file));
    EXPECT_EQ(written, ReadAll(fs::path(FRELIN_BRUSH_SCRIPTS) / WideToUtf8(script.file)));
  }
  EXPECT_FALSE(fs::exists(Settings("brush_script") / "seaweed.bs"));

  // Appending the set again (as after a list that was read but held no complete brush) adds it whole.
  window->CreateFactoryBrushes();
  EXPECT_EQ(window->Brushes().size(), 38u);
  // The second set follows the first, so its Osage sits 19 places further on, at 32.
  EXPECT_EQ(window->Brushes()[19 + 13].name, u"Osage");
}

TEST_F(BrushTips, AScriptFolderThatTakesNoFileLeavesTheNineBrushes) {
  // A plain file of that name keeps the folder from being created. The ten brushes that need a
  // script file are then left out, and 19 - 10 = 9 remain.
  std::ofstream(Settings("brush_script")) << "a file in the folder's place";
  Make();
  EXPECT_EQ(window->Brushes().size(), 9u);
}

TEST_F(BrushTips, TipsAreReadOnceAndAFailedLoadLeavesABlankTip) {
  Make();
  WritePng(Settings("brush_bitmap") / "dot.png", 40, 30);
  CStrokeMaterialMulti& tips = window->StrokeMaterial();
  const std::u16string path = window->GetBitmapFolder() + u"dot.png";
  ASSERT_TRUE(window->LoadBrushMaterial(path));
  EXPECT_EQ(tips.GetFirst().GetColorImage().GetWidth(), 40);

  // Selecting the brush again reads nothing: a tip put there meanwhile stays.
  tips.SetTip(0, CImage32(7, 7));
  // Success is reported although nothing was read; the width of 7 shows that the planted tip is
  // still there.
  EXPECT_TRUE(window->LoadBrushMaterial(path));
  EXPECT_EQ(tips.GetFirst().GetColorImage().GetWidth(), 7);
  // A file written anew is read anew.
  WritePng(Settings("brush_bitmap") / "dot.png", 12, 30);
  EXPECT_TRUE(window->LoadBrushMaterial(path));
  EXPECT_EQ(tips.GetFirst().GetColorImage().GetWidth(), 12);

  EXPECT_FALSE(window->LoadBrushMaterial(window->GetBitmapFolder() + u"missing.png"));
  // One tip is still held after the failure, so GetFirst stays usable, but it is no longer the 12
  // pixel picture of the last load.
  EXPECT_EQ(tips.Count(), 1);
  EXPECT_NE(tips.GetFirst().GetColorImage().GetWidth(), 12);
}

TEST_F(BrushTips, ADroppedPictureBecomesATipBrushAndKeepsItsCopy) {
  Make();
  const std::size_t count = window->Brushes().size();
  WritePng(Settings("tone.png"), 40, 30);
  AnsweringDesign(true, [&] { window->AddBitmapFile(Wide(Settings("tone.png"))); });
  ASSERT_EQ(window->Brushes().size(), count + 1);
  // Refers into the window's vector, so it holds only until the list grows again.
  const CBrushInfo& added = window->Brushes().back();
  EXPECT_EQ(added.type, 12);
  EXPECT_EQ(added.name, u"tone");
  // Searching backwards from position 0 tests for a prefix: the copy is named after the picture,
  // with more text behind the underscore.
  EXPECT_EQ(added.materialFile.rfind(u"tone_", 0), 0u);
  EXPECT_TRUE(fs::exists(Settings("brush_bitmap") / WideToUtf8(added.materialFile)));
  EXPECT_EQ(host.GetControl().GetBrushInfo(), &added);
  EXPECT_EQ(window->StrokeMaterial().GetFirst().GetColorImage().GetWidth(), 40);

  // Cancelled after a drop: no brush, but the copy stays in the folder.
  fs::remove_all(Settings("brush_bitmap"));
  // The folder starts out empty for the second drop, so a file found in it afterwards can only be
  // that drop's copy.
  fs::create_directories(Settings("brush_bitmap"));
  AnsweringDesign(false, [&] { window->AddBitmapFile(Wide(Settings("tone.png"))); });
  EXPECT_EQ(window->Brushes().size(), count + 1);
  EXPECT_FALSE(fs::is_empty(Settings("brush_bitmap")));
}

TEST_F(BrushTips, AWorkingScriptBecomesAScriptBrushWithItsParameters) {
  Make();
  const std::size_t count = window->Brushes().size();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // window reads it. Of param1's values the last, 30, becomes the brush's value, and the first
  // value of default_size, 24, its size.
  std::ofstream(Settings("spread.bs")) << "function param1() return 'spread', 0, 100, 30 end\n"
                                          "function default_size() return 24, 0.25 end\n"
                                          "function main(x, y, p) end\n";
  AnsweringDesignForScript(true, [&] { window->AddScriptFile(Wide(Settings("spread.bs"))); });
  ASSERT_EQ(window->Brushes().size(), count + 1);
  const CBrushInfo& added = window->Brushes().back();
  EXPECT_EQ(added.type, 11);
  EXPECT_EQ(added.name, u"spread");
  EXPECT_EQ(added.property.count, 1);
  EXPECT_EQ(added.property.values[0], 30);
  EXPECT_EQ(added.size, 24.0);
  // The design dialog keeps a copy in the script folder and the brush names it bare.
  EXPECT_EQ(added.scriptFile.rfind(u"spread", 0), 0u);
  EXPECT_EQ(added.scriptFile.find(u'/'), std::u16string::npos);
  EXPECT_TRUE(fs::exists(Settings("brush_script") / WideToUtf8(added.scriptFile)));
}

TEST_F(BrushTips, RefusedMaterialsAddNothingAndSayWhy) {
  Make();
  const std::size_t count = window->Brushes().size();
  CWarnings warnings;
  CMangaEngine engine(&host.Align(), &host.System());
  // A size of 2048 by 3000 is enough to be refused as a tip.
  engine.Reset(2048, 3000);
  std::int32_t index = 0;
  engine.AddLayer32(&index, false)->GetTile32().SetPixel(5, 5, 0xFF000000u);
  ASSERT_TRUE(SaveFrpDocument(engine, Wide(Settings("tall.frp")), {}));
  // Filled beforehand so that the check below can see the refused call clear it.
  std::u16string copy = u"untouched";
  EXPECT_FALSE(window->AddBitmapBrush(Wide(Settings("tall.frp")), copy));
  EXPECT_EQ(copy, u"");
  ASSERT_EQ(warnings.texts.size(), 1u);
  EXPECT_EQ(warnings.texts[0], u"Image size is too large");
  // The picture is refused before anything is copied into the folder.
  EXPECT_TRUE(fs::is_empty(Settings("brush_bitmap")));
  EXPECT_EQ(window->Brushes().size(), count);

  // A copy that fails names the file and adds no brush that would paint with nothing.
  EXPECT_FALSE(window->AddBitmapBrush(Wide(Settings("gone.png")), copy));
  ASSERT_EQ(warnings.texts.size(), 2u);
  EXPECT_NE(warnings.texts[1].find(Wide(Settings("gone.png"))), std::u16string::npos);
  EXPECT_EQ(window->Brushes().size(), count);
}

TEST_F(BrushTips, ABrokenScriptIsRefusedWithItsError) {
  Make();
  const std::size_t count = window->Brushes().size();
  CWarnings warnings;
  const fs::path script = Settings("broken.bs");
  std::ofstream(script) << "function main(x, y, p) error('the nib broke') end\n";
  window->AddScriptFile(Wide(script));
  // AddScriptFile returns before the script thread has answered, so the test waits for the warning
  // before it looks at the list.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !warnings.texts.empty(); }, 5000));
  EXPECT_EQ(window->Brushes().size(), count);
  ASSERT_EQ(warnings.texts.size(), 1u);
  const std::u16string& text = warnings.texts[0];
  // The message starts with a fixed sentence and the bare file name without its folder; the
  // script's own error text follows.
  EXPECT_EQ(text.rfind(u"The script does not perform properly.\n\nbroken.bs\n\n", 0), 0u) << WideToUtf8(text);
  EXPECT_NE(text.find(u"the nib broke"), std::u16string::npos);
}

TEST_F(BrushTips, DeletingABrushTakesItsOwnFileOnly) {
  Make();
  std::ofstream(Settings("brush_bitmap") / "leaf_1.png") << "tip";
  std::ofstream(Settings("brush.txt")) << "kept";
  std::vector<CBrushInfo>& brushes = window->Brushes();
  brushes.resize(2);
  brushes[0].SetTypeBitmap();
  brushes[0].materialFile = u"leaf_1.png";
  brushes[1].SetTypeBitmap();
  // From the tip folder this leads one level up, to the brush.txt written above. The file exists,
  // so it survives only if names that leave the folder are not deleted.
  brushes[1].materialFile = u"../brush.txt";
  window->DeleteBrushFiles(1);
  EXPECT_TRUE(fs::exists(Settings("brush.txt")));
  window->DeleteBrushFiles(0);
  EXPECT_FALSE(fs::exists(Settings("brush_bitmap") / "leaf_1.png"));
}

}  // namespace
}  // namespace zenk
