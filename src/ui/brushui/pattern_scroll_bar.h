#pragma once
// The pattern list's scroll bar as the pattern view sees it: the position is the scroll offset in
// pixels, and the content is rows of one height.
#include <QScrollBar>

#include "platform/scroll_bar.h"
#include "ui/panels/layer/layer_list_view.h"

namespace zenk {

class CPatternScrollBar final : public IListScrollBar {
 public:
  explicit CPatternScrollBar(QScrollBar& bar) : bar_(bar) {}
  int GetPosition() const override { return bar_.isEnabled() ? bar_.value() : 0; }
  bool IsEnabled() const override { return bar_.isEnabled(); }
  void Setup(int count, int rowPixels, int visibleHeight) override {
    SetupScrollBar(bar_, count, rowPixels, visibleHeight);
  }
  void Clamp() override { ClampScrollBar(bar_); }
  void SetPosition(int position) override { SetScrollBarPos(bar_, position); }

 private:
  QScrollBar& bar_;
};

}  // namespace zenk
