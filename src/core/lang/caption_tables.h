/*
 * Declares one accessor per family of forms, each handing out a read-only span of tables that pair
 * a form's class name with its caption rows.
 */
#pragma once
// The caption table families, each defined in its own file, for `FindCaptionRows` and
// `AllCaptionTables`.
#include <span>
#include <string_view>

#include "core/lang/caption_table.h"

namespace zenk::detail {

// Shared by the filter and layer tables to keep their wording equal. The Japanese differs between
// those two families, so each row spells it out.
inline constexpr std::u16string_view kAntiAliasingEn = u"Anti-aliasing";
inline constexpr std::u16string_view kAntiAliasingZh = u"消除锯齿";

std::span<const TCaptionTable> MainFormCaptionTables();
std::span<const TCaptionTable> ToolWindowCaptionTables();
std::span<const TCaptionTable> DocumentDialogCaptionTables();
std::span<const TCaptionTable> SettingsDialogCaptionTables();
std::span<const TCaptionTable> LayerDialogCaptionTables();
std::span<const TCaptionTable> ObjectDialogCaptionTables();
std::span<const TCaptionTable> BrushDialogCaptionTables();
std::span<const TCaptionTable> ProjectDialogCaptionTables();
std::span<const TCaptionTable> FilterDialogCaptionTables();

}  // namespace zenk::detail
