#include "platform/guide_lines.h"

#include <QPen>
#include <QPolygon>

#include <cstdlib>

namespace zenk {
namespace {

// One-pixel lines without smoothing, whatever the painter was set to; restored afterwards.
class CGuidePen {
 public:
  explicit CGuidePen(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::NoBrush);
  }
  ~CGuidePen() { painter_.restore(); }
  CGuidePen(const CGuidePen&) = delete;
  CGuidePen& operator=(const CGuidePen&) = delete;

  void Black() { painter_.setPen(QPen(Qt::black, 0)); }
  void White() { painter_.setPen(QPen(Qt::white, 0)); }

 private:
  QPainter& painter_;
};

}  // namespace

void DrawGuideLine(QPainter& painter, int x1, int y1, int x2, int y2) {
  CGuidePen pen(painter);
  pen.Black();
  painter.drawLine(x1, y1, x2, y2);
  const bool wide = std::abs(x1 - x2) > std::abs(y1 - y2);
  const int dx = wide ? 0 : 1;
  const int dy = wide ? 1 : 0;
  pen.White();
  painter.drawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
}

void DrawGuideRect(QPainter& painter, int x, int y, int width, int height) {
  DrawGuideLine(painter, x, y, x + width, y);
  DrawGuideLine(painter, x, y + height, x + width, y + height);
  DrawGuideLine(painter, x, y, x, y + height);
  DrawGuideLine(painter, x + width, y, x + width, y + height);
}

void DrawGuideEllipse(QPainter& painter, int x1, int y1, int x2, int y2) {
  CGuidePen pen(painter);
  const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  pen.Black();
  painter.drawEllipse(box);
  const bool wide = box.width() > box.height();
  pen.White();
  painter.drawEllipse(box.translated(wide ? 0 : 1, wide ? 1 : 0));
}

void DrawGuidePolyline(QPainter& painter, std::span<const QPoint> points) {
  if (points.empty()) return;
  CGuidePen pen(painter);
  QPolygon line(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) line[static_cast<int>(i)] = points[i] + QPoint(1, 1);
  pen.White();
  painter.drawPolyline(line);
  line.translate(-1, -1);
  pen.Black();
  painter.drawPolyline(line);
}

}  // namespace zenk
