#pragma once
// The text tool's dialogs for one document window: a click adds a text object, a double-click edits
// the text object or text layer under the pointer, each through the text dialog and its commands.
#include <QPointer>
#include <QWidget>

#include "core/edit/input/text_tool_dialogs.h"

namespace zenk {

class IPanelHost;

class CTextToolDialogs final : public ITextToolDialogs {
 public:
  /// `owner` is the document window, which carries the warnings.
  CTextToolDialogs(IPanelHost& host, QWidget* owner) : host_(host), owner_(owner) {}

  bool AddTextObject(std::int32_t x, std::int32_t y) override;
  bool EditTextObject(std::int32_t index) override;
  bool EditTextLayer(std::int32_t index) override;

 private:
  IPanelHost& host_;
  QPointer<QWidget> owner_;
};

}  // namespace zenk
