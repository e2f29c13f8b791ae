// The View menu's zoom as the navigator shows it: the frame of the visible part follows every way the
// view changes, a menu command included, without waiting for the next edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QTest>

#include <memory>

#include "core/base/text_convert.h"
#include "core/view/manga_view.h"
#include "platform/tool_window.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/navi/navi_win.h"
#include "ui/panels/tool_windows.h"

namespace zenk {
namespace {

// The bounding box of the navigator's red view frame.
QRect FrameBox(QWidget& picture) {
  const QImage image = picture.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == 0xFFFF0000u) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The main window shown with room for a document window.
class ViewCommands : public ::testing::Test {
 protected:
  ViewCommands() : main(Startup(dir)) {
    main.resize(1200, 800);
    main.show();
  }
  static TStartup Startup(const test::TempDir& folder) {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(folder.File("settings")) + u"/";
    return startup;
  }

  test::TempDir dir;
  TMainForm main;
};

TEST_F(ViewCommands, TheNavigatorFramesTheViewRightAfterAMenuZoom) {
  TMDIChild* child = main.NewDocument(2000, 2000, 600, LayerKind::Bit8, true, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  child->ZoomToFit();
  TFormNavi* navi = main.ToolWindows().Find<TFormNavi>();
  ASSERT_NE(navi, nullptr);
  auto* picture = navi->findChild<QWidget*>(QStringLiteral("PaintBoxNavi"));
  ASSERT_NE(picture, nullptr);
  QTest::qWait(150);
  const QRect fitted = FrameBox(*picture);
  ASSERT_TRUE(fitted.isValid()) << "the whole page is framed";

  main.RunCommand("ViewZoom100Item");
  QTest::qWait(150);
  const QRect zoomed = FrameBox(*picture);
  ASSERT_TRUE(zoomed.isValid());
  // At 100 % the canvas shows less than half the page each way.
  EXPECT_LT(zoomed.width(), fitted.width() / 2);
  EXPECT_LT(zoomed.height(), fitted.height() / 2);
  child->MarkCloseConfirmed();
  main.MdiArea().closeAllSubWindows();
}

// "Adjust Magnification Value at Open": a page larger than its window opens zoomed out to fit it, a page
// that fits opens at 100 %, and with the item off every page opens at 100 %.
TEST_F(ViewCommands, APageOpensZoomedOutToFitOnlyWhenItIsLargerThanItsWindow) {
  struct TCase {
    bool fit;
    std::int32_t side;
    bool fitted;
  };
  const TCase kCases[] = {{true, 3000, true}, {true, 100, false}, {false, 3000, false}};
  for (const TCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.fit ? "fit " : "no fit ") << c.side);
    if (main.System().GetFitZoom() != c.fit) main.RunCommand("ViewOpenFitItem");
    TMDIChild* child = main.NewDocument(c.side, c.side, 600, LayerKind::Bit8, true, 0xFFFFFFFFu, -1);
    ASSERT_NE(child, nullptr);
    const QSize window = child->GetCanvas().DeviceSize();
    ASSERT_LT(100, std::min(window.width(), window.height()));
    ASSERT_GT(3000, std::max(window.width(), window.height()));
    const double zoom = child->GetView().GetInfo()->GetZoom();
    if (c.fitted) {
      EXPECT_NEAR(zoom, std::min(window.width(), window.height()) / 3000.0, 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(zoom, 1.0);
    }
    child->MarkCloseConfirmed();
    main.MdiArea().closeAllSubWindows();
  }
}

}  // namespace
}  // namespace zenk
