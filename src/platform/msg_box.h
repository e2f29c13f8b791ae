#pragma once
// Every question and warning of the program: a message box under the caption "frelin+", with the
// buttons in the interface language.
#include <QString>
#include <QWidget>

#include <string_view>

#include "core/host/message_box.h"

namespace zenk {

/// The caption of every message box.
inline constexpr std::u16string_view kProgramCaption = u"frelin+";

/// Shows `text` modally over `owner` (the active window when null) and returns the button chosen.
/// Esc and the close box answer the set's last button: Cancel, No for Yes/No, OK for OK alone.
MsgResult MsgBox(QWidget* owner, const QString& text, MsgIcon icon, MsgButtons buttons);
MsgResult MsgBox(QWidget* owner, std::u16string_view text, MsgIcon icon, MsgButtons buttons);

}  // namespace zenk
