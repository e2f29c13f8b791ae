#pragma once
// The keyboard shortcuts of the main window's commands. They work wherever the user is in the
// program's windows, also in a floating tool window, but never in a modal dialog or an open menu,
// and keys that type or edit (letters, digits, arrows, Del, Ins ...) never fire while a text
// field has the focus. Keys are matched in the program's terms: digits by the key pressed whatever Shift
// makes of it (Ctrl+Shift+1 is not "!"), punctuation by the character typed, so ":" and "@" work
// on layouts that need Shift for them. When two commands have one key, the first bound wins.
#include <QObject>
#include <QPointer>

#include <vector>

#include "core/host/key_codes.h"

class QAction;
class QKeyEvent;
class QWidget;

namespace zenk {

/// A key with its modifiers.
struct TKeyBinding {
  VirtualKey key = VirtualKey::None;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool operator==(const TKeyBinding&) const = default;
};

class CShortcutDispatcher final : public QObject {
 public:
  /// Serves the windows of `mainWindow`: the window itself and every window it owns.
  explicit CShortcutDispatcher(QWidget* mainWindow);
  ~CShortcutDispatcher() override;

  /// Forgets every binding made with `Bind`; the actions' shown shortcuts are cleared too. Fixed
  /// bindings stay.
  void Clear();
  /// A binding of the main window's own design that the user cannot change (Tab hides the tool
  /// windows). It is tried before the others and survives `Clear`.
  void BindFixed(QAction* action, TKeyBinding binding);
  /// Binds `action` to `binding`, after the bindings made before. The action shows the key in its
  /// menus. An empty key binds nothing and clears what the action shows.
  void Bind(QAction* action, TKeyBinding binding);

  /// The action the key event would run, or null; `Dispatch` runs it.
  QAction* Match(const QKeyEvent& event) const;
  /// Runs the action of a key press as the event filter would; true when one ran.
  bool Dispatch(QObject* receiver, const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TBound {
    QPointer<QAction> action;
    TKeyBinding binding;
  };
  QAction* Find(const TKeyBinding& binding) const;
  /// The action a key event runs where it arrives, or null.
  QAction* Resolve(QObject* receiver, const QKeyEvent& event) const;
  bool Serves(QWidget* window) const;

  QPointer<QWidget> mainWindow_;
  std::vector<TBound> fixed_;
  std::vector<TBound> bound_;
};

/// Runs `action`'s command even when the action is disabled: whether it was enabled was decided when
/// a menu last opened, and the command makes its own checks.
void RunAction(QAction& action);

}  // namespace zenk
