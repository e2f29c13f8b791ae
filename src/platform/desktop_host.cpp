#include "platform/desktop_host.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>

#include "core/host/host.h"
#include "platform/clipboard_text.h"
#include "platform/key_state.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

class CQtKeys final : public CHostKeys {
 public:
  bool IsKeyDown(VirtualKey key) const override { return state_.IsKeyDown(key); }

 private:
  CKeyboardState state_;
};

class CQtClipboard final : public CHostClipboard {
 public:
  std::u16string GetText() const override { return ToU16(GetClipboardText()); }
  void SetText(std::u16string_view text) override { SetClipboardText(ToQString(text)); }
};

// The wait cursor overrides every window's cursor; each change pushes or pops one override.
class CQtCursor final : public CHostCursor {
 public:
  CursorKind SetCursor(CursorKind cursor) override {
    const CursorKind previous = current_;
    if (cursor == previous) return previous;
    if (previous == CursorKind::Wait) QApplication::restoreOverrideCursor();
    if (cursor == CursorKind::Wait) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    current_ = cursor;
    return previous;
  }

 private:
  CursorKind current_ = CursorKind::Default;
};

class CQtMessages final : public CHostMessages {
 public:
  MsgResult ShowMessage(std::u16string_view text, MsgIcon icon, MsgButtons buttons) override {
    return MsgBox(nullptr, text, icon, buttons);
  }
};

class CQtFonts final : public CHostFonts {
 public:
  std::vector<std::u16string> FamilyNames() const override {
    std::vector<std::u16string> names;
    for (const QString& family : QFontDatabase::families()) names.push_back(ToU16(family));
    return names;
  }
};

}  // namespace

struct CDesktopHost::TParts {
  CQtKeys keys;
  CQtClipboard clipboard;
  CQtCursor cursor;
  CQtMessages messages;
  CQtFonts fonts;
};

CDesktopHost::CDesktopHost() : parts_(std::make_unique<TParts>()) {
  InstallHost(&parts_->keys, &parts_->clipboard, &parts_->cursor, &parts_->messages, &parts_->fonts);
}

CDesktopHost::~CDesktopHost() {
  InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
}

std::unique_ptr<CDesktopHost> InstallDesktopHost() {
  return std::unique_ptr<CDesktopHost>(new CDesktopHost);
}

}  // namespace zenk
