/*
 * Gathers the caption tables of the window families into one ordered list, built on first request,
 * and looks up forms and texts in it. Dialog tables arrive grouped by family and are re-sorted
 * into the translation order; the main window's tables go before them and the tool windows' after.
 * Lookups return views, so no caption text is copied.
 */
#include "core/lang/caption_table.h"

#include <algorithm>
#include <vector>

#include "core/lang/caption_tables.h"
#include "core/lang/ui_language.h"

namespace zenk {
namespace {

// The dialogs in the order in which they are translated, after the main window.
constexpr std::string_view kDialogOrder[] = {
    "TFormBgColor",
    "TFormBrushDesign",
    "TFormBrushSizeList",
    "TFormCustomLayer",
    "TFormCanvasReso",
    "TFormCanvasSize",
    "TFormDither",
    "TFormEnv",
    "TFormExport",
    "TFormGridSet",
    "TFormHomo",
    "TFormKomaDiv",
    "TFormLayerHalftone",
    "TFormLayerProperty",
    "TFormMove",
    "TFormMoveItem",
    "TFormName",
    "TFormNew",
    "TFormNewProject",
    "TFormObject3D",
    "TFormObject3DProperty",
    "TFormObjectAdd",
    "TFormObjectAddPolygon",
    "TFormObjectComic",
    "TFormObjectImg",
    "TFormObjectProperty",
    "TFormObjectText",
    "TFormPageAdd",
    "TFormPaletteProp",
    "TFormPrintOut",
    "TFormProgress",
    "TFormProjectDelete",
    "TFormProjectExport",
    "TFormProjectInsert",
    "TFormProjectWeb",
    "TFormPSDOption",
    "TFormRasterizeOption",
    "TFormRot",
    "TFormSelectBorder",
    "TFormSelectExtend",
    "TFormSelectMode",
    "TFormShortcut",
    "TFormShortcutInput",
    "TFormTab",
    "TFormTextureName",
    "TFormTextureProperty",
    "TFormZoom",
    "TFormFilterARGB",
    "TFormFilterBalance",
    "TFormFilterChannel",
    "TFormFilterConcent",
    "TFormFilterGauss",
    "TFormFilterHSV",
    "TFormFilterLevel",
    "TFormFilterMosaic",
    "TFormFilterMotion",
    "TFormFilterNoise",
    "TFormFilterPoster",
    "TFormFilterRadial",
    "TFormFilterRyusen",
    "TFormFilterTonecurve",
    "TFormFilterUni",
};

// Copies only the table headers; their rows stay where the family functions keep them.
std::vector<TCaptionTable> CollectTables() {
  std::vector<TCaptionTable> dialogs;
  for (const auto family : {detail::DocumentDialogCaptionTables(), detail::SettingsDialogCaptionTables(),
                            detail::LayerDialogCaptionTables(), detail::ObjectDialogCaptionTables(),
                            detail::BrushDialogCaptionTables(), detail::ProjectDialogCaptionTables(),
                            detail::FilterDialogCaptionTables()}) {
    dialogs.insert(dialogs.end(), family.begin(), family.end());
  }
  // The rank is the form's index in kDialogOrder: TFormBgColor is 0, TFormBrushDesign 1. A form
  // not listed gets the array's length and so lands after every listed one.
  const auto rank = [](const TCaptionTable& table) {
    return std::ranges::find(kDialogOrder, table.form) - std::begin(kDialogOrder);
  };
  // Stable, so forms of equal rank, such as unlisted ones, keep their family order.
  std::ranges::stable_sort(dialogs, {}, rank);

  std::vector<TCaptionTable> all;
  const auto main = detail::MainFormCaptionTables();
  const auto tools = detail::ToolWindowCaptionTables();
  all.insert(all.end(), main.begin(), main.end());
  all.insert(all.end(), dialogs.begin(), dialogs.end());
  all.insert(all.end(), tools.begin(), tools.end());
  return all;
}

}  // namespace

std::span<const TCaptionTable> AllCaptionTables() {
  // Never changed after it is built, so the spans handed out stay valid for the run.
  static const std::vector<TCaptionTable> tables = CollectTables();
  return tables;
}

std::span<const TCaptionRow> FindCaptionRows(std::string_view form) {
  const auto tables = AllCaptionTables();
  // A linear search in list order; the first table with the name wins.
  const auto found = std::ranges::find(tables, form, &TCaptionTable::form);
  if (found == tables.end()) return {};
  return found->rows;
}

// Returns a view of the row's own text; an empty translation comes back empty, without falling
// back to the Japanese.
std::u16string_view CaptionText(const TCaptionRow& row, std::int32_t language) {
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

}  // namespace zenk
