#pragma once
// Scroll bars of lists that the program draws itself (layers, brushes, pages): the content is a
// number of rows of one height.
#include <QScrollBar>

namespace zenk {

/// Sets `bar` for `count` rows of `itemPixels` each in a view `visibleHeight` high. When the rows are
/// taller than the view the bar is enabled, a small step is a third of a row and a page is the view;
/// otherwise it goes back to 0 and is disabled.
void SetupScrollBar(QScrollBar& bar, int count, int itemPixels, int visibleHeight);

/// Keeps the position within the range after the content shrank.
void ClampScrollBar(QScrollBar& bar);

/// Moves an enabled bar to `position`, kept within the range.
void SetScrollBarPos(QScrollBar& bar, int position);

}  // namespace zenk
