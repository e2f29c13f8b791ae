#pragma once
// The base of the floating tool windows (layers, colour, brushes ...): a window of the main window
// that stays above it and has no task-bar entry of its own.
#include <QWidget>

#include <string_view>

#include "platform/form.h"

namespace zenk {

class CToolWindow : public TForm<QWidget> {
 protected:
  CToolWindow(QWidget* owner, std::string_view formName);
};

}  // namespace zenk
