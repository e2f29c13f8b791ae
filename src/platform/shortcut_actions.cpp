/*
 * Carries the shortcut table over to the dispatcher: each command's key text becomes a key
 * binding, and its action is looked up by name in the main window.
 */
#include "platform/shortcut_actions.h"

#include <QAction>

#include "core/lang/key_text.h"
#include "platform/qt_text.h"

namespace zenk {

TKeyBinding KeyBindingOf(const CShortcutPattern& pattern) {
  const auto key = KeyCodeOf(pattern.key);
  // Without a key the modifiers are dropped too.
  if (!key) return {};
  return {*key, pattern.ctrl, pattern.shift, pattern.alt};
}

void ApplyShortcutToAction(QAction& action, const CShortcutPattern& command,
                           CShortcutDispatcher& dispatcher) {
  dispatcher.Bind(&action, KeyBindingOf(command));
}

void ApplyShortcutsToActions(const CFrelinShortcut& table, QWidget& mainWindow,
                             CShortcutDispatcher& dispatcher) {
  // Skipped commands never reach `Bind`, so earlier bindings must go first.
  dispatcher.Clear();
  for (std::size_t i = 0; i < table.Count(); ++i) {
    const CShortcutPattern& command = table.At(i);
    auto* action = mainWindow.findChild<QAction*>(Utf8ToQString(ShortcutActionName(command.id)));
    if (action) ApplyShortcutToAction(*action, command, dispatcher);
  }
}

}  // namespace zenk
