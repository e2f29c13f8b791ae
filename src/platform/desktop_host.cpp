/*
 * Adapts the toolkit to the core's host interfaces. One small adapter per interface forwards calls
 * to the platform helpers or straight to Qt, converting between the core's UTF-16 text and QString
 * on the way. Pictures cross as flat byte arrays, row by row, and are copied pixel by pixel into
 * or out of the clipboard code's image planes. The adapters live together in one heap block owned
 * by the host object, which registers their addresses when built and withdraws them when
 * destroyed.
 */
#include "platform/desktop_host.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>

#include "core/host/host.h"
#include "platform/clipboard_image.h"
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

// A picture's pixels into a plane of its depth, for the clipboard's writers.
template <class Plane>
bool PictureToPlane(const THostPicture& picture, Plane& plane) {
  if (!plane.Resize(picture.width, picture.height)) return false;
  // A pixel takes four bytes at 32 bits and one byte at both 8 bits and 1 bit, so a 10 by 4
  // picture needs 160 or 40 bytes. A shorter array is refused here, because the loop indexes it
  // without further checks.
  const std::size_t size = Plane::kIs32 ? 4 : 1;
  if (picture.pixels.size() < size * static_cast<std::size_t>(picture.width) * picture.height) return false;
  std::size_t i = 0;
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x, i += size) {
      typename Plane::Value value = 0;
      if constexpr (Plane::kIs32) {
        // The lowest byte comes first: bytes 11 22 33 44 (hex) give 0x44332211. ImageToPicture
        // writes the same order, so the two must change together.
        value = static_cast<std::uint32_t>(picture.pixels[i]) |
                (static_cast<std::uint32_t>(picture.pixels[i + 1]) << 8) |
                (static_cast<std::uint32_t>(picture.pixels[i + 2]) << 16) |
                (static_cast<std::uint32_t>(picture.pixels[i + 3]) << 24);
      } else {
        value = picture.pixels[i];
      }
      // Zero pixels are skipped, which relies on a freshly resized plane reading as zero.
      if (value != 0) plane.SetPixel(x, y, value);
    }
  }
  return true;
}

template <class Image>
void ImageToPicture(const Image& image, std::int32_t bits, THostPicture& picture) {
  picture.bits = bits;
  picture.width = image.GetWidth();
  picture.height = image.GetHeight();
  const std::size_t size = bits == 32 ? 4 : 1;
  picture.pixels.assign(size * static_cast<std::size_t>(picture.width) * picture.height, 0);
  std::size_t i = 0;
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x, i += size) {
      const std::uint32_t value = image.GetPixel(x, y);
      for (std::size_t k = 0; k < size; ++k)
        picture.pixels[i + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
  }
}

class CQtClipboard final : public CHostClipboard {
 public:
  std::u16string GetText() const override { return ToU16(GetClipboardText()); }
  void SetText(std::u16string_view text) override { SetClipboardText(ToQString(text)); }
  bool PutPicture(const THostPicture& picture) override {
    if (picture.bits == 32) {
      CImageTile32 plane;
      return PictureToPlane(picture, plane) && CopyTile32ToClipboard(plane);
    }
    if (picture.bits == 8) {
      CImageTile8 plane;
      return PictureToPlane(picture, plane) && CopyTile8ToClipboard(plane);
    }
    if (picture.bits == 1) {
      CImageTile1 plane;
      return PictureToPlane(picture, plane) && CopyTile1ToClipboard(plane);
    }
    return false;
  }
  bool GetPicture(THostPicture& picture) const override {
    TClipboardImage image;
    if (!ReadClipboardImage(image)) return false;
    if (image.bits == 32) ImageToPicture(image.image32, 32, picture);
    if (image.bits == 8) ImageToPicture(image.image8, 8, picture);
    if (image.bits == 1) ImageToPicture(image.image1, 1, picture);
    picture.own = IsOwnClipboardImage();
    return picture.bits != 0;
  }
};

// The wait cursor overrides every window's cursor; each change pushes or pops one override.
class CQtCursor final : public CHostCursor {
 public:
  CursorKind SetCursor(CursorKind cursor) override {
    const CursorKind previous = current_;
    if (cursor == previous) return previous;
    // Only Wait touches Qt's override stack. A repeated Wait has already returned above, so a
    // single pop on leaving it balances the single push.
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
    // The interface carries no owner window, so the box is shown without one.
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
  // This body runs before parts_ is destroyed, so the core is given null pointers while the
  // adapters still exist.
  InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
}

std::unique_ptr<CDesktopHost> InstallDesktopHost() {
  // The constructor is private; make_unique could not call it, but this function is a friend and
  // can.
  return std::unique_ptr<CDesktopHost>(new CDesktopHost);
}

}  // namespace zenk
