#pragma once
// Sends a control's wheel and key messages to its form instead, for forms that steer with the keys
// and the wheel whatever control has the focus (a list that would otherwise scroll itself).
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace zenk {

/// Which messages `CHookMessage::Hook` redirects; the numbers are those the callers pass.
enum class HookMask : std::uint32_t { Wheel = 1, KeyDown = 2, KeyUp = 4 };

class CHookMessage final : public QObject {
 public:
  explicit CHookMessage(QObject* parent = nullptr) : QObject(parent) {}
  /// Gives every hooked control its messages back.
  ~CHookMessage() override;

  /// From now on the events of `control` named by `mask` (a sum of `HookMask` values) go to `owner`
  /// (its keyPressEvent, keyReleaseEvent and wheelEvent, so a form's handlers see them) and not to
  /// the control. Wheel positions are given in the owner's coordinates. Hooking a control again
  /// replaces its mask; a mask of 0 releases it.
  void Hook(QWidget* owner, QWidget* control, std::uint32_t mask);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct THooked {
    QPointer<QWidget> control;
    QPointer<QWidget> owner;
    std::uint32_t mask;
  };
  std::vector<THooked> hooked_;
};

}  // namespace zenk
