#pragma once
// Puts a window's caption table on its controls: captions, hints, list items and column headers in
// the interface language, each row's control found by its objectName. A form applies its table once,
// before it is first shown, so a window never appears in the design language by mistake.
#include <QWidget>

#include <span>
#include <string_view>

#include "core/lang/caption_table.h"

namespace zenk {

/// Applies `rows` in `language` to `form` and the controls and actions inside it. List refills
/// block the lists' signals, select the first item and so call no handler. Rows whose control is
/// missing are skipped.
void ApplyCaptionRows(QWidget& form, std::span<const TCaptionRow> rows, int language);

/// The table of `formName` in the interface language; nothing when no table names the form.
void ApplyFormCaptions(QWidget& form, std::string_view formName);

}  // namespace zenk
