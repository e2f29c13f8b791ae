/*
 * Shows a running text log in a non-modal window; both string-view overloads convert to QString
 * and end in the one AddLine that tests visibility and appends.
 */
#include "ui/app/dialogs/debug_log_win.h"

#include "platform/qt_text.h"
#include "platform/toolkit_texts.h"

namespace zenk {
namespace {

constexpr int kMaxLines = 5000;

}  // namespace

TFormDebugLog::TFormDebugLog(QWidget* owner) : CDialog(owner, "TFormDebugLog") {
  setModal(false);
  setWindowTitle(QStringLiteral("Debug Log"));
  MemoLog = Make<QPlainTextEdit>("MemoLog");
  MemoLog->setReadOnly(true);
  MemoLog->setMaximumBlockCount(kMaxLines);
  MemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoLog->setFont(QFont(QStringLiteral("monospace")));
  MemoLog->setMinimumSize(480, 320);
  AddWidget(MemoLog);
  AddButtons({ButtonClear = Button("ButtonClear", QStringLiteral("Clear")),
              ButtonClose = Button("ButtonClose", StandardButtonText(StandardButton::Ok))});
  OnClick(ButtonClear, [this] { MemoLog->clear(); });
  // Hiding leaves the text in place, so earlier lines are still there at the next showing.
  OnClick(ButtonClose, [this] { hide(); });
}

void TFormDebugLog::AddLine(const QString& text) {
  if (!isVisible()) return;
  MemoLog->appendPlainText(text);
}

void TFormDebugLog::AddLine(std::u16string_view text) {
  AddLine(ToQString(text));
}

void TFormDebugLog::AddLine(std::string_view utf8) {
  AddLine(Utf8ToQString(utf8));
}

}  // namespace zenk
