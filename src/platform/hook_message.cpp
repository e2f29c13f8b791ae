#include "platform/hook_message.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace zenk {

CHookMessage::~CHookMessage() {
  for (const THooked& hook : hooked_) {
    if (hook.control) hook.control->removeEventFilter(this);
  }
}

void CHookMessage::Hook(QWidget* owner, QWidget* control, std::uint32_t mask) {
  if (!control) return;
  std::erase_if(hooked_, [&](const THooked& hook) { return !hook.control || hook.control == control; });
  control->removeEventFilter(this);
  if (mask == 0 || !owner) return;
  hooked_.push_back({control, owner, mask});
  control->installEventFilter(this);
}

bool CHookMessage::eventFilter(QObject* watched, QEvent* event) {
  const auto hook = std::find_if(hooked_.begin(), hooked_.end(),
                                 [&](const THooked& entry) { return entry.control == watched; });
  if (hook == hooked_.end() || !hook->owner) return QObject::eventFilter(watched, event);
  const auto wants = [&](HookMask bit) { return (hook->mask & static_cast<std::uint32_t>(bit)) != 0; };
  QWidget* owner = hook->owner;
  switch (event->type()) {
    case QEvent::Wheel: {
      if (!wants(HookMask::Wheel)) break;
      auto* wheel = static_cast<QWheelEvent*>(event);
      const QPointF position = hook->control->mapTo(owner, wheel->position().toPoint());
      QWheelEvent copy(position, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                       wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
      QCoreApplication::sendEvent(owner, &copy);
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      if (!wants(event->type() == QEvent::KeyPress ? HookMask::KeyDown : HookMask::KeyUp)) break;
      auto* key = static_cast<QKeyEvent*>(event);
      QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                     key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                     key->count());
      QCoreApplication::sendEvent(owner, &copy);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zenk
