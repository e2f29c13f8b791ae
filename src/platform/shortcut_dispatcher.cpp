#include "platform/shortcut_dispatcher.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "platform/qt_keys.h"

namespace zenk {
namespace {

bool IsPunctuation(VirtualKey key) {
  return !IsDigitKey(key) && !IsLetterKey(key) && !IsFunctionKey(key) && static_cast<int>(key) >= 0xBA;
}

bool IsTextField(const QWidget& widget) {
  if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)) return true;
  if (const auto* edit = qobject_cast<const QTextEdit*>(&widget)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget)) return !edit->isReadOnly();
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->isEditable();
  return false;
}

// Whether the focused control takes the key itself, as it tells the toolkit before shortcuts run
// (a text field takes Ctrl+C and Ctrl+Z). Asked of the control directly, past every filter.
bool ControlWantsKey(QWidget& control, const QKeyEvent& event) {
  QKeyEvent probe(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.nativeScanCode(),
                  event.nativeVirtualKey(), event.nativeModifiers(), event.text(), event.isAutoRepeat(),
                  event.count());
  probe.ignore();
  static_cast<QObject&>(control).event(&probe);
  return probe.isAccepted();
}

QKeySequence ShownSequence(const TKeyBinding& binding) {
  const int key = QtKeyOf(binding.key);
  if (key == 0) return {};
  int modifiers = 0;
  if (binding.ctrl) modifiers |= Qt::ControlModifier;
  if (binding.shift) modifiers |= Qt::ShiftModifier;
  if (binding.alt) modifiers |= Qt::AltModifier;
  return QKeySequence(key | modifiers);
}

}  // namespace

void RunAction(QAction& action) {
  if (action.isEnabled()) {
    action.trigger();
    return;
  }
  action.setEnabled(true);
  action.trigger();
  action.setEnabled(false);
}

CShortcutDispatcher::CShortcutDispatcher(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
  qApp->installEventFilter(this);
}

CShortcutDispatcher::~CShortcutDispatcher() {
  if (qApp) qApp->removeEventFilter(this);
}

void CShortcutDispatcher::Clear() {
  for (const TBound& bound : bound_) {
    if (bound.action) bound.action->setShortcut({});
  }
  bound_.clear();
}

void CShortcutDispatcher::Bind(QAction* action, TKeyBinding binding) {
  if (!action) return;
  // The shortcut shows in menus; it may fire only there, from the open menu itself. Everywhere
  // else this dispatcher runs it.
  action->setShortcutContext(Qt::WidgetShortcut);
  action->setShortcut(ShownSequence(binding));
  if (binding.key == VirtualKey::None) return;
  bound_.push_back({action, binding});
}

void CShortcutDispatcher::BindFixed(QAction* action, TKeyBinding binding) {
  if (!action || binding.key == VirtualKey::None) return;
  action->setShortcutContext(Qt::WidgetShortcut);
  action->setShortcut(ShownSequence(binding));
  fixed_.push_back({action, binding});
}

QAction* CShortcutDispatcher::Find(const TKeyBinding& binding) const {
  for (const auto* list : {&fixed_, &bound_}) {
    for (const TBound& bound : *list) {
      if (bound.action && bound.binding == binding) return bound.action;
    }
  }
  return nullptr;
}

QAction* CShortcutDispatcher::Match(const QKeyEvent& event) const {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  // The key pressed first (Ctrl+Shift+2 is a digit even where it types "@"), then the character
  // typed, and that character without the Shift it may have taken (":" and "@" on a US layout).
  const VirtualKey pressed = VirtualKeyFromEvent(event);
  const VirtualKey typed = TypedKeyFromQt(event.key(), modifiers);
  const TKeyBinding candidates[] = {
      {pressed, ctrl, shift, alt},
      {typed, ctrl, shift, alt},
      {typed, ctrl, false, alt},
  };
  for (const TKeyBinding& candidate : candidates) {
    if (candidate.key == VirtualKey::None) continue;
    if (!candidate.shift && shift && !IsPunctuation(candidate.key)) continue;
    if (QAction* action = Find(candidate)) return action;
  }
  return nullptr;
}

bool CShortcutDispatcher::Serves(QWidget* window) const {
  for (QWidget* w = window; w; w = w->parentWidget()) {
    if (w == mainWindow_) return true;
  }
  return false;
}

QAction* CShortcutDispatcher::Resolve(QObject* receiver, const QKeyEvent& event) const {
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return nullptr;
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget || !Serves(widget->window())) return nullptr;
  QAction* action = Match(event);
  if (!action) return nullptr;
  if (IsTextField(*widget)) {
    // Without Ctrl or Alt a key types, moves the caret or edits; function keys do none of that.
    const bool plain =
        !event.modifiers().testFlag(Qt::ControlModifier) && !event.modifiers().testFlag(Qt::AltModifier);
    if ((plain && !IsFunctionKey(VirtualKeyFromEvent(event))) || ControlWantsKey(*widget, event)) {
      return nullptr;
    }
  }
  return action;
}

bool CShortcutDispatcher::Dispatch(QObject* receiver, const QKeyEvent& event) {
  QAction* action = Resolve(receiver, event);
  if (!action) return false;
  RunAction(*action);
  return true;
}

bool CShortcutDispatcher::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
    return QObject::eventFilter(watched, event);
  // A key travels from the focused control up through its parents; it is looked at where it starts.
  auto* widget = qobject_cast<QWidget*>(watched);
  QWidget* focus = QApplication::focusWidget();
  if (!widget || (focus && widget != focus && widget->isAncestorOf(focus))) return false;
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    // A key this dispatcher runs is kept from the toolkit's own shortcut matching, which would take
    // it where an action also sits on a focused widget, or drop it as ambiguous.
    if (!Resolve(watched, *keyEvent)) return false;
    keyEvent->accept();
    return true;
  }
  return Dispatch(watched, *keyEvent);
}

}  // namespace zenk
