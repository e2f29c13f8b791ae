/*
 * Puts three questions of the layer panel to modal forms: each method takes its form from the
 * shared registry, sets it up, shows it and copies the answer out only after OK, so a cancelled
 * question returns false and leaves the caller's variables as they were.
 */
#include "ui/app/layer_area_dialogs.h"

#include "platform/form_registry.h"
#include "platform/qt_text.h"
#include "ui/app/dialogs/canvas_reso_win.h"
#include "ui/app/dialogs/homo_win.h"
#include "ui/app/dialogs/select_extend_win.h"

namespace zenk {

bool CShellAreaDialogs::AskLayerSize(std::int32_t width, std::int32_t height, std::int32_t dpi,
                                     double& newWidth, double& newHeight) {
  auto& dialog = forms_.Get<TFormCanvasReso>();
  dialog.Setup(width, height, dpi, true);
  if (dialog.ShowModal() != ModalResult::Ok) return false;
  newWidth = dialog.ResultWidth();
  newHeight = dialog.ResultHeight();
  return true;
}

bool CShellAreaDialogs::AskAmount(std::int32_t titleMessage, std::int32_t dpi, std::int32_t& amount) {
  auto& dialog = forms_.Get<TFormSelectExtend>();
  dialog.Setup(titleMessage, dpi);
  if (dialog.ShowModal() != ModalResult::Ok) return false;
  amount = dialog.Amount();
  return true;
}

bool CShellAreaDialogs::AskDensity(std::uint32_t foreColor, std::u16string& valueText) {
  auto& dialog = forms_.Get<TFormHomo>();
  dialog.Preset(foreColor);
  if (dialog.ShowModal() != ModalResult::Ok) return false;
  // cleanText drops a spin box's prefix and suffix; the answer stays text and is not parsed here.
  valueText = ToU16(dialog.EditValue->cleanText());
  return true;
}

}  // namespace zenk
