// The object tool on a frame item of a raster layer, as the document window takes the mouse: a box
// handle shows the axis it resizes along, keeps it while dragged wherever the pointer goes, resizes the
// item along that axis only and lets go at the release.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>

#include <filesystem>

#include "core/base/text_convert.h"
#include "core/edit/input/cursor_table.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/view/manga_view.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_cursors.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/document_window_fixture.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

class MaterialHandles : public CDocumentWindowTest {
 protected:
  MaterialHandles() : CDocumentWindowTest(400, 300) {}
  void Mouse(QEvent::Type type, double x, double y) {
    SendMouse(type, LocalAt(x, y), Qt::LeftButton,
              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
  }
  void Hover(double x, double y) { SendMouse(QEvent::MouseMove, LocalAt(x, y), Qt::NoButton, Qt::NoButton); }
};

TEST_F(MaterialHandles, AHandleDraggedResizesAlongItsAxisAndKeepsItsCursor) {
  struct TCase {
    const char* name;
    double x, y;  // the handle of the box (100, 80)-(220, 200)
    CursorCode cursor;
    double x0, y0, x1, y1;  // the box after a drag by (+30, +20)
  };
  const TCase kCases[] = {
      {"bottom middle", 160, 200, CursorCode::PathUpDown, 100, 80, 220, 220},
      {"right middle", 220, 140, CursorCode::PathLeftRight, 100, 80, 250, 200},
      {"top-left corner", 100, 80, CursorCode::PathMove, 130, 100, 220, 200},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CMangaLayerOverlay& overlay = child->GetEngine().GetActiveLayer()->GetOverlay();
    while (overlay.GetItems().GetCount() > 0) overlay.GetItems().Delete(0);
    CMangaLayerOverlayProp box;
    box.x0 = 100;
    box.y0 = 80;
    box.x1 = 220;
    box.y1 = 200;
    ASSERT_NE(overlay.AddFrame(-1, box, true, true), nullptr);
    main->RunCommand("ActionToolObject");
    ASSERT_TRUE(main->ToolState().IsObjectTool());
    const std::int32_t depth = child->GetUndo().GetDepth();

    Hover(c.x, c.y);
    EXPECT_EQ(CursorImage(), Expected(c.cursor)) << "over the handle";
    Mouse(QEvent::MouseButtonPress, c.x, c.y);
    EXPECT_TRUE(child->GetEvent().GetAnchorInfo().IsDragging());
    // Past the item and far from any handle, the drag keeps the handle's axis.
    Mouse(QEvent::MouseMove, c.x + 15, c.y + 10);
    Mouse(QEvent::MouseMove, c.x + 30, c.y + 20);
    EXPECT_EQ(CursorImage(), Expected(c.cursor)) << "while dragged";
    Mouse(QEvent::MouseButtonRelease, c.x + 30, c.y + 20);
    EXPECT_FALSE(child->GetEvent().GetAnchorInfo().IsDragging()) << "let go at the release";

    const CMangaLayerOverlayData* item = overlay.GetItems().GetActive();
    ASSERT_NE(item, nullptr);
    const CMangaLayerOverlayProp& now = item->GetProp();
    EXPECT_NEAR(now.x0, c.x0, 1.0);
    EXPECT_NEAR(now.y0, c.y0, 1.0);
    EXPECT_NEAR(now.x1, c.x1, 1.0);
    EXPECT_NEAR(now.y1, c.y1, 1.0);
    EXPECT_EQ(child->GetUndo().GetDepth(), depth + 1);
    Hover(30, 30);
    EXPECT_EQ(CursorImage(), Expected(CursorCode::Default)) << "away from the item";
  }
}

}  // namespace
}  // namespace zenk
