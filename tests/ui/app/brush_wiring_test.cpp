// The brush window as the main window runs it: made at start-up with the painting brush chosen, the
// Brush commands, the list stored at shut-down; and Snap > Save through the name dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

#include <filesystem>

#include "core/base/text_convert.h"
#include "core/brush/library/brush_xml.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tool/manga_control.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/brushui/brush_list_view.h"
#include "ui/brushui/brush_win.h"
#include "ui/brushui/name_win.h"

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

}  // namespace
}  // namespace zenk
