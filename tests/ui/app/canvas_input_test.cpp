// The document window's pen, key and view-turn input as the main window runs it: the navigator's and
// the View menu's turns, key releases of held keys, and the pen hovering over the canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"
#include "core/view/view_event.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/navi/navi_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

class CanvasInput : public ::testing::Test {
 protected:
  CanvasInput() {
    fs::create_directories(dir.File("settings"));
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(fs::path(dir.File("settings")).generic_string()) + u"/";
    main = std::make_unique<TMainForm>(startup);
    child = main->NewDocument(400, 300, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  }
  ~CanvasInput() override {
    for (TMDIChild* c : main->Children()) c->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }
  double Degrees() { return child->GetView().GetInfo()->GetRotation() * 180.0 / std::numbers::pi; }
  void TurnTo(double degrees) {
    child->GetView().GetViewEvent()->SetRotation(&child->GetCanvas(), degrees * std::numbers::pi / 180.0, true);
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TMDIChild* child = nullptr;
};

// The turn lands on the next multiple of the step ("ViewRotDeg"); in a mirrored view the buttons swap.
TEST_F(CanvasInput, TheViewTurnsToTheNextMultipleOfTheRotationStep) {
  ASSERT_NE(child, nullptr);
  auto* navi = main->ToolWindows().Find<TFormNavi>();
  ASSERT_NE(navi, nullptr);
  struct TCase {
    const char* how;
    std::int32_t step;
    double from;
    bool mirrored;
    double to;
  };
  const TCase kCases[] = {
      {"ActionViewRight", 30, 20, false, 30}, {"ActionViewLeft", 30, 20, false, 0},
      {"ActionViewRight", 15, 20, false, 30}, {"ActionViewLeft", 15, 20, false, 15},
      {"ActionViewRight", 15, 30, false, 45}, {"ActionViewLeft", 15, 30, false, 15},
      {"ActionViewRight", 15, 20, true, 15},  {"ToolButtonRight", 30, 20, false, 30},
      {"ToolButtonLeft", 15, 30, false, 15},  {"ToolButtonLeft", 15, 20, true, 30},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.how << " step " << c.step << " from " << c.from
                                    << (c.mirrored ? " mirrored" : ""));
    main->System().SetViewRotDeg(c.step);
    if (child->GetView().GetInfo()->IsMirroredX() != c.mirrored) main->RunCommand("ActionViewFlip");
    TurnTo(c.from);
    if (std::string(c.how).starts_with("Action")) {
      main->RunCommand(c.how);
    } else {
      auto* button = navi->findChild<QToolButton*>(c.how);
      ASSERT_NE(button, nullptr);
      QTest::mousePress(button, Qt::LeftButton);
      QTest::mouseRelease(button, Qt::LeftButton);
    }
    EXPECT_NEAR(Degrees(), c.to, 1e-9);
  }
}

}  // namespace
}  // namespace zenk
