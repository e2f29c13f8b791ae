#include "platform/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zenk {

QString GetClipboardText() {
  return QGuiApplication::clipboard()->text();
}

void SetClipboardText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

}  // namespace zenk
