#pragma once
// The developer's log: timing lines of the views, autosave and the panels. Lines arrive only while
// the window is shown, so a hidden log costs nothing.
#include <QPlainTextEdit>
#include <QString>

#include <string_view>

#include "platform/dialog.h"

namespace zenk {

class TFormDebugLog final : public CDialog {
 public:
  explicit TFormDebugLog(QWidget* owner);

  /// Appends `text` as one line while the window is visible; otherwise nothing.
  void AddLine(const QString& text);
  void AddLine(std::u16string_view text);
  void AddLine(std::string_view utf8);

  QPlainTextEdit* MemoLog;
  QPushButton* ButtonClear;
  QPushButton* ButtonClose;
};

}  // namespace zenk
