#pragma once
// The document window's view: a canvas view whose scroll-bar hooks drive the window's two bars. The
// bars count device pixels, as the view does.
#include <QScrollBar>

#include "core/view/manga_view.h"

namespace zenk {

class CMangaViewVcl final : public CMangaView {
 public:
  CMangaViewVcl(QScrollBar* horizontal, QScrollBar* vertical)
      : horizontal_(horizontal), vertical_(vertical) {}

  /// Range, page and position of both bars from the view's zoom and scroll.
  void UpdateScrollRanges() override;
  void UpdateScrollPositions() override { UpdateScrollRanges(); }
  /// The scroll from the bars' thumbs.
  void ScrollFromBars() override;

 private:
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  bool updating_ = false;
};

}  // namespace zenk
