/*
 * Keeps one set of desktop services for the core. Host reads it and InstallHost rewrites all five
 * slots, falling back to the quiet objects in Defaults, so callers can use a slot without a null
 * check.
 */
#include "core/host/host.h"

namespace zenk {
namespace {

class CQuietKeys final : public CHostKeys {
 public:
  bool IsKeyDown(VirtualKey) const override { return false; }
};

// Without a desktop the clipboard still behaves as one: what is set can be read back.
class CMemoryClipboard final : public CHostClipboard {
 public:
  std::u16string GetText() const override { return text_; }
  void SetText(std::u16string_view text) override {
    text_ = text;
    // Text and picture exclude each other, so each put clears the other kind.
    picture_ = THostPicture();
  }
  bool PutPicture(const THostPicture& picture) override {
    text_.clear();
    picture_ = picture;
    // Set after the copy, which would otherwise overwrite it with the caller's flag.
    picture_.own = true;
    return true;
  }
  bool GetPicture(THostPicture& picture) const override {
    if (picture_.bits == 0) return false;
    picture = picture_;
    return true;
  }

 private:
  std::u16string text_;
  THostPicture picture_;
};

class CQuietCursor final : public CHostCursor {
 public:
  // Remembers the cursor although none is shown, so nested wait cursors get the right one back.
  CursorKind SetCursor(CursorKind cursor) override {
    const CursorKind previous = current_;
    current_ = cursor;
    return previous;
  }

 private:
  CursorKind current_ = CursorKind::Default;
};

class CQuietMessages final : public CHostMessages {
 public:
  MsgResult ShowMessage(std::u16string_view, MsgIcon, MsgButtons) override { return MsgResult::None; }
};

class CNoFonts final : public CHostFonts {
 public:
  std::vector<std::u16string> FamilyNames() const override { return {}; }
};

struct TDefaults {
  CQuietKeys keys;
  CMemoryClipboard clipboard;
  CQuietCursor cursor;
  CQuietMessages messages;
  CNoFonts fonts;
};

// Built on first use, so Host also works while other files' statics are still being initialised.
TDefaults& Defaults() {
  static TDefaults defaults;
  return defaults;
}

THost& Current() {
  static THost host{&Defaults().keys, &Defaults().clipboard, &Defaults().cursor, &Defaults().messages,
                    &Defaults().fonts};
  return host;
}

}  // namespace

const THost& Host() {
  return Current();
}

void InstallHost(CHostKeys* keys, CHostClipboard* clipboard, CHostCursor* cursor, CHostMessages* messages,
                 CHostFonts* fonts) {
  // Each call sets all five slots: a null resets its slot, it does not keep the earlier
  // implementation.
  THost& host = Current();
  host.keys = keys ? keys : &Defaults().keys;
  host.clipboard = clipboard ? clipboard : &Defaults().clipboard;
  host.cursor = cursor ? cursor : &Defaults().cursor;
  host.messages = messages ? messages : &Defaults().messages;
  host.fonts = fonts ? fonts : &Defaults().fonts;
}

}  // namespace zenk
