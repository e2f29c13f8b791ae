#pragma once
// The key binding table on the main window's actions: each command's binding goes to the action the
// table names for it ("FileNew" to ActionFileNew, "FileNewClip" to ActionFileClipboard).
#include <QAction>
#include <QWidget>

#include "core/lang/shortcut_table.h"
#include "platform/shortcut_dispatcher.h"

namespace zenk {

/// The key of one command's binding; none for an unbound command, for flags without a key and for a
/// key text that names no key (such texts stay in the table and the file, but bind nothing).
TKeyBinding KeyBindingOf(const CShortcutPattern& pattern);

/// Binds `action` to the key of `command`'s binding, or to nothing when it has none (an unbound
/// command's action loses any key it had).
void ApplyShortcutToAction(QAction& action, const CShortcutPattern& command, CShortcutDispatcher& dispatcher);

/// Replaces the dispatcher's bindings with those of `table`, in table order, on the actions of
/// `mainWindow` found by their objectName. A command whose action is missing binds nothing.
void ApplyShortcutsToActions(const CFrelinShortcut& table, QWidget& mainWindow,
                             CShortcutDispatcher& dispatcher);

}  // namespace zenk
