// Every cursor of the table that names a drawing shows that drawing, with its hot spot.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>

#include "core/edit/input/cursor_table.h"
#include "ui/app/canvas_cursors.h"

// The drawings are compiled into the program's library, which registers them itself.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
}

namespace zenk {
namespace {

TEST(CanvasCursors, EveryDrawingOfTheTableIsFoundAndKeepsItsHotSpot) {
  InitResources();
  std::int32_t drawings = 0;
  for (std::int32_t code = 0; code < 256; ++code) {
    const TCursorShape& shape = FindCursorShape(static_cast<CursorCode>(code));
    if (static_cast<std::int32_t>(shape.code) != code || shape.drawing.empty()) continue;
    ++drawings;
    SCOPED_TRACE(std::string(shape.drawing));
    const QCursor& cursor = CanvasCursor(shape.code, 1.0);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_FALSE(cursor.pixmap().isNull());
    EXPECT_EQ(cursor.hotSpot(), QPoint(shape.hotX, shape.hotY));
  }
  EXPECT_GT(drawings, 40);
}

}  // namespace
}  // namespace zenk
