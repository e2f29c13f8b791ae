#include "platform/tool_window.h"

namespace zenk {

CToolWindow::CToolWindow(QWidget* owner, std::string_view formName)
    : TForm<QWidget>(owner, formName, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {}

}  // namespace zenk
