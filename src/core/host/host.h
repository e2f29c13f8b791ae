#pragma once
// What the core asks of the desktop, as small interfaces. The window layer installs its
// implementations at start-up; until then (and in tests of the core) each has a quiet default:
// no key is down, the clipboard is empty, cursors do not change, message boxes answer `None`, and
// there are no fonts.
#include <string>
#include <string_view>
#include <vector>

#include "core/host/cursor_kind.h"
#include "core/host/key_codes.h"
#include "core/host/message_box.h"

namespace zenk {

/// The keyboard's state at the moment of the call.
class CHostKeys {
 public:
  virtual ~CHostKeys() = default;
  virtual bool IsKeyDown(VirtualKey key) const = 0;
};

/// Plain text on the system clipboard.
class CHostClipboard {
 public:
  virtual ~CHostClipboard() = default;
  /// The clipboard's text, empty when it holds none.
  virtual std::u16string GetText() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
};

/// The program-wide cursor. `SetCursor` returns the cursor it replaces.
class CHostCursor {
 public:
  virtual ~CHostCursor() = default;
  virtual CursorKind SetCursor(CursorKind cursor) = 0;
};

/// Questions and warnings to the user, under the program's caption, owned by the active window.
class CHostMessages {
 public:
  virtual ~CHostMessages() = default;
  virtual MsgResult ShowMessage(std::u16string_view text, MsgIcon icon, MsgButtons buttons) = 0;
};

/// The installed font families, by name, sorted.
class CHostFonts {
 public:
  virtual ~CHostFonts() = default;
  virtual std::vector<std::u16string> FamilyNames() const = 0;
};

/// The installed implementations. Never null: a slot that nobody filled holds the quiet default.
struct THost {
  CHostKeys* keys;
  CHostClipboard* clipboard;
  CHostCursor* cursor;
  CHostMessages* messages;
  CHostFonts* fonts;
};

/// The desktop as the core sees it.
const THost& Host();

/// Installs implementations; a null argument restores that slot's default. The caller keeps
/// ownership and must outlive every use (the window layer installs objects that live for the run).
void InstallHost(CHostKeys* keys, CHostClipboard* clipboard, CHostCursor* cursor, CHostMessages* messages,
                 CHostFonts* fonts);

}  // namespace zenk
