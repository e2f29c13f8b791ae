#pragma once
// Which keys are down right now. The toolkit offers this only for the modifiers, so the other keys
// are followed from the key events the program receives; they count as released when the program
// loses the focus, since their releases then go elsewhere.
#include <QObject>

#include <bitset>

#include "core/host/key_codes.h"

namespace zenk {

class CKeyboardState final : public QObject {
 public:
  /// Starts following the keys; one instance for the application.
  explicit CKeyboardState(QObject* parent = nullptr);
  ~CKeyboardState() override;

  bool IsKeyDown(VirtualKey key) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::bitset<256> down_;
};

}  // namespace zenk
