/*
 * A layout that fills lines from left to right and starts a new one when the next item does not
 * fit. Arrange does the work for both measuring and placing, so the height reported for a width
 * comes from the same line breaks that setGeometry later applies. The layout owns its items:
 * takeAt hands one over to the caller, and the destructor deletes the rest.
 */
#include "platform/flow_row.h"

#include <QWidget>

#include <algorithm>

namespace zenk {

CFlowRow::CFlowRow(QWidget* parent) : QLayout(parent) {}

CFlowRow::~CFlowRow() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void CFlowRow::addItem(QLayoutItem* item) {
  items_.append(item);
}

int CFlowRow::count() const {
  return static_cast<int>(items_.size());
}

QLayoutItem* CFlowRow::itemAt(int index) const {
  // Qt walks a layout until it gets null, so an index past the end must give null; the
  // destructor's loop ends on takeAt's null in the same way.
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* CFlowRow::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations CFlowRow::expandingDirections() const {
  return {};
}

bool CFlowRow::hasHeightForWidth() const {
  return true;
}

int CFlowRow::heightForWidth(int width) const {
  // The rectangle's height of 0 does not matter, because Arrange reads only its position and
  // width.
  return Arrange(QRect(0, 0, width, 0), false);
}

QSize CFlowRow::minimumSize() const {
  // The widest single control, so that a line can always hold one.
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize CFlowRow::sizeHint() const {
  // Everything on one line.
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    if (width > 0) width += spacing();
    width += item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins margins = contentsMargins();
  return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void CFlowRow::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int CFlowRow::Arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  // A negative spacing counts as none, so neighbours on a line do not overlap.
  const int gap = std::max(0, spacing());
  int y = area.y();
  QList<QLayoutItem*> line;
  int lineWidth = 0;
  int lineHeight = 0;
  // A line's controls share its height and sit in its middle.
  const auto finish = [&] {
    if (line.isEmpty()) return;
    if (apply) {
      int x = area.x();
      for (QLayoutItem* item : line) {
        const QSize hint = item->sizeHint();
        item->setGeometry(QRect(QPoint(x, y + (lineHeight - hint.height()) / 2), hint));
        x += hint.width() + gap;
      }
    }
    y += lineHeight + gap;
    line.clear();
    lineWidth = 0;
    lineHeight = 0;
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    // With 100 to fill and a gap of 5, items 60 and 30 wide make 95 and share a line; a further 20
    // would make 120 and wraps. The first item on a line is not tested, so one too wide still gets
    // placed.
    if (!line.isEmpty() && lineWidth + gap + hint.width() > area.width()) finish();
    lineWidth += (line.isEmpty() ? 0 : gap) + hint.width();
    lineHeight = std::max(lineHeight, hint.height());
    line.append(item);
  }
  // This has to be read before finish() empties the line.
  const bool any = !line.isEmpty() || y > area.y();
  finish();
  // The last line added a gap that nothing follows.
  return (any ? y - gap : y) - rect.y() + contentsMargins().bottom();
}

}  // namespace zenk
