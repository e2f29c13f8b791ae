#include "platform/key_state.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt_keys.h"

namespace zenk {

CKeyboardState::CKeyboardState(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

CKeyboardState::~CKeyboardState() {
  if (qApp) qApp->removeEventFilter(this);
}

bool CKeyboardState::IsKeyDown(VirtualKey key) const {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  switch (key) {
    case VirtualKey::Shift:
      return modifiers.testFlag(Qt::ShiftModifier);
    case VirtualKey::Ctrl:
      return modifiers.testFlag(Qt::ControlModifier);
    case VirtualKey::Alt:
      return modifiers.testFlag(Qt::AltModifier);
    default:
      return down_.test(static_cast<std::size_t>(key) & 0xFF);
  }
}

bool CKeyboardState::eventFilter(QObject* watched, QEvent* event) {
  // Key events reach the filter once for every widget they propagate through; only the first,
  // which goes to the focus window's object, is counted, but counting twice would do no harm.
  switch (event->type()) {
    case QEvent::KeyPress: {
      const VirtualKey key = VirtualKeyFromEvent(*static_cast<QKeyEvent*>(event));
      if (key != VirtualKey::None) down_.set(static_cast<std::size_t>(key) & 0xFF);
      break;
    }
    case QEvent::KeyRelease: {
      auto* keyEvent = static_cast<QKeyEvent*>(event);
      // A held key repeats as release and press pairs on some desktops; it is still down.
      if (keyEvent->isAutoRepeat()) break;
      const VirtualKey key = VirtualKeyFromEvent(*keyEvent);
      if (key != VirtualKey::None) down_.reset(static_cast<std::size_t>(key) & 0xFF);
      break;
    }
    case QEvent::ApplicationDeactivate:
      down_.reset();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zenk
