/*
 * Keeps face names and character sets in two parallel vectors, appended together in one place so
 * that an index found by name fits both.
 */
#include "core/vector/text/font_list.h"

#include "core/host/glyph_host.h"

namespace zenk {

void CFontList::Enumerate(bool cjkFirst) {
  // Clearing first lets a second call replace the list; old entries would otherwise block a
  // changed character set, since a listed name is refused.
  names_.clear();
  charsets_.clear();
  for (const TFontFace& face : HostGlyphs().ListFaces(cjkFirst)) AddFont(face.name, face.charset);
}

std::u16string CFontList::GetName(std::int32_t index) const {
  return index >= 0 && index < GetCount() ? names_[index] : std::u16string();
}

bool CFontList::FindFont(std::u16string_view name, std::int32_t& index) const {
  for (std::int32_t i = 0; i < GetCount(); ++i) {
    if (names_[i] == name) {
      index = i;
      return true;
    }
  }
  index = -1;
  return false;
}

std::int32_t CFontList::GetCharset(std::u16string_view name) const {
  std::int32_t index = -1;
  return FindFont(name, index) ? charsets_[index] : 0;
}

bool CFontList::AddFont(std::u16string_view name, std::int32_t charset) {
  std::int32_t index = -1;
  if (FindFont(name, index)) return false;
  names_.emplace_back(name);
  charsets_.push_back(charset);
  return true;
}

}  // namespace zenk
