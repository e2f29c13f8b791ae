/*
 * Picks a text by id and language with a linear search, and joins the area lists of the three
 * families into one.
 */
#include "core/lang/text_catalogue.h"

#include <algorithm>
#include <vector>

#include "core/lang/text_areas.h"
#include "core/lang/ui_language.h"

namespace zenk {

std::u16string_view TextIn(const TTextRow& row, std::int32_t language) {
  switch (static_cast<UiLanguage>(language)) {
    case UiLanguage::English:
      return row.en;
    case UiLanguage::Chinese:
      return row.zh;
    case UiLanguage::Japanese:
    default:
      return row.ja;
  }
}

std::u16string LookupText(std::span<const TTextRow> rows, std::int32_t id) {
  const auto found = std::ranges::find(rows, id, &TTextRow::id);
  if (found == rows.end()) return {};
  return std::u16string(TextIn(*found, GetUiLanguage()));
}

std::span<const TTextArea> AllTextAreas() {
  // Built once, on the first call, so the returned span stays valid; the entries are copied, but
  // their rows still point at the families' own tables.
  static const std::vector<TTextArea> areas = [] {
    std::vector<TTextArea> all;
    for (const auto family :
         {detail::MainWindowTextAreas(), detail::PanelTextAreas(), detail::DialogTextAreas()}) {
      all.insert(all.end(), family.begin(), family.end());
    }
    return all;
  }();
  return areas;
}

}  // namespace zenk
