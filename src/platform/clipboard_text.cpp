/*
 * Thin calls onto the application's QClipboard for plain text; each one fetches the clipboard
 * anew, so the application object must already exist.
 */
#include "platform/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zenk {

bool IsClipboardTextAvailable() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

QString GetClipboardText() {
  return QGuiApplication::clipboard()->text();
}

void SetClipboardText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

}  // namespace zenk
