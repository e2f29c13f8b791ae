#pragma once
// Plain text on the system clipboard.
#include <QString>

namespace zenk {

/// True when the clipboard holds text.
bool IsClipboardTextAvailable();
/// The clipboard's text; empty when it holds none.
QString GetClipboardText();
void SetClipboardText(const QString& text);

}  // namespace zenk
