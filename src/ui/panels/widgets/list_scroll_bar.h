#pragma once
// The toolkit's scroll bar as the drawn lists (layers, brushes, patterns) see it: the position is the
// scroll offset in pixels and the content is rows of one height. A disabled bar reads 0.
#include "ui/panels/layer/layer_list_view.h"

class QScrollBar;

namespace zenk {

class CListScrollBar final : public IListScrollBar {
 public:
  explicit CListScrollBar(QScrollBar& bar) : bar_(bar) {}
  int GetPosition() const override;
  bool IsEnabled() const override;
  void Setup(int count, int rowPixels, int visibleHeight) override;
  void Clamp() override;
  void SetPosition(int position) override;

 private:
  QScrollBar& bar_;
};

}  // namespace zenk
