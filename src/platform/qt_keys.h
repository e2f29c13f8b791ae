#pragma once
// The toolkit's keys and modifiers in the program's own terms. Everything that reads the keyboard
// (the key capture window, the shortcuts, the forms' key handlers, the key state) goes through here,
// so a key means the same everywhere.
#include <QKeyEvent>
#include <Qt>

#include "core/host/input_state.h"
#include "core/host/key_codes.h"

namespace zenk {

/// The program's code of a toolkit key. Digits that arrive as their shifted symbols ("!" for
/// Ctrl+Shift+1 on a US layout) give the digit: by the key's scan code where the desktop reports
/// one, otherwise by the US layout's symbols. Punctuation gives the key whose Japanese key cap carries
/// the typed character (":" 0xBA, ";" 0xBB, "@" 0xC0 ...). Keypad digits give the keypad codes.
/// Keys the program has no code for give `VirtualKey::None`.
VirtualKey VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);
VirtualKey VirtualKeyFromEvent(const QKeyEvent& event);

/// The key of the character typed, for punctuation that a layout types with Shift: "@" stays the
/// "@" key even when Shift+2 typed it. Other keys as `VirtualKeyFromQt` without the digit rule.
VirtualKey TypedKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

/// The toolkit key that `key` stands for, for showing a binding in menus: digits, letters and
/// function keys as themselves, punctuation by the character on its Japanese key cap; 0 for none.
int QtKeyOf(VirtualKey key);

/// The held modifiers and buttons as one set.
ShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

/// The button code of one toolkit button: 1 left, 2 right, 4 middle, 0 for any other.
MouseButton MouseButtonFromQt(Qt::MouseButton button);

}  // namespace zenk
