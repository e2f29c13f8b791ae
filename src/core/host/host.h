#pragma once
// What the core asks of the desktop, as small interfaces. The window layer installs its
// implementations at start-up; until then (and in tests of the core) each has a quiet default:
// no key is down, the clipboard is empty, cursors do not change, message boxes answer `None`, and
// there are no fonts.
#include <cstdint>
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

/// A picture as it travels through the clipboard: `bits` 32 (0xAARRGGBB words), 8 (one byte of ink a
/// pixel, 255 = full ink) or 1 (one byte a pixel, 1 = ink), rows top to bottom without padding.
struct THostPicture {
  std::int32_t bits = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;
  /// Put there by this program, which keeps the depth and the alpha of what it copies.
  bool own = false;
};

/// Text and pictures on the system clipboard. Each put replaces what the clipboard held.
class CHostClipboard {
 public:
  virtual ~CHostClipboard() = default;
  /// The clipboard's text, empty when it holds none.
  virtual std::u16string GetText() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
  /// Puts the picture, marked as the program's own; false when it cannot be had.
  virtual bool PutPicture(const THostPicture& picture) = 0;
  /// The clipboard's picture; false when it holds none. Foreign pictures come as 32-bit unless they
  /// are one- or eight-bit grey.
  virtual bool GetPicture(THostPicture& picture) const = 0;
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
