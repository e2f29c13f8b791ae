/*
 * Turns a cursor code and a screen scale into a QCursor. A miss in the map fetches the code's
 * table entry, which becomes a desktop shape or a drawing rasterised for that scale, and the
 * result then stays for the life of the program.
 */
#include "ui/app/canvas_cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>
#include <utility>

#include "core/edit/input/cursor_table.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

constexpr int kCursorSide = 32;

Qt::CursorShape SystemShape(SystemCursor cursor) {
  switch (cursor) {
    case SystemCursor::NotAllowed:
      return Qt::ForbiddenCursor;
    case SystemCursor::Busy:
      return Qt::WaitCursor;
    case SystemCursor::TextBeam:
      return Qt::IBeamCursor;
    case SystemCursor::None:
      return Qt::BlankCursor;
    default:
      return Qt::ArrowCursor;
  }
}

QCursor MakeCursor(const TCursorShape& shape, qreal ratio) {
  if (shape.drawing.empty()) return QCursor(SystemShape(shape.system));
  // The table names each drawing as its resource, in capitals; the files are in small letters.
  QSvgRenderer drawing(QStringLiteral(":/cursors/") + Utf8ToQString(shape.drawing).toLower() +
                       QStringLiteral(".svg"));
  if (!drawing.isValid()) return QCursor(Qt::CrossCursor);
  // At ratio 1.25 the pixmap is 40 pixels a side, and setting the ratio below makes it show as 32.
  const int side = qRound(kCursorSide * ratio);
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    drawing.render(&painter);
  }
  pixmap.setDevicePixelRatio(ratio);
  return QCursor(pixmap, shape.hotX, shape.hotY);
}

}  // namespace

const QCursor& CanvasCursor(CursorCode code, qreal devicePixelRatio) {
  static std::map<std::pair<std::int32_t, int>, QCursor> made;
  // Rounding to hundredths lets 1.25 and 1.251 share key 125; map nodes do not move, so returned
  // references stay valid.
  const auto key = std::make_pair(static_cast<std::int32_t>(code), qRound(devicePixelRatio * 100));
  auto found = made.find(key);
  if (found == made.end())
    found = made.emplace(key, MakeCursor(FindCursorShape(code), devicePixelRatio)).first;
  return found->second;
}

}  // namespace zenk
