// The brush window's size candidates: their file, the size steps and the size-list dialog.
#include <QAction>

#include "core/brush/library/brush_sizes.h"
#include "platform/form_registry.h"
#include "ui/brushui/brush_size_list_win.h"
#include "ui/brushui/brush_win.h"
#include "ui/panels/panel_host.h"

namespace zenk {

void TFormBrush::SetDefaultSizes(TBrushSizeList& list) {
  list = DefaultBrushSizes();
}

// The defaults go in before the file is read into the same list. This may be called repeatedly:
// UniqueConnection keeps the menu action from being connected twice, which would open the dialog
// twice.
void TFormBrush::ResetSizes() {
  SetDefaultSizes(sizes_);
  LoadSizeList();
  connect(BrushSizeListItem, &QAction::triggered, this, &TFormBrush::BrushSizeListItemClick,
          Qt::UniqueConnection);
}

std::u16string TFormBrush::GetSizeListPath() const {
  return panelHost_.SettingsPath(u"brush_size.xml");
}

void TFormBrush::LoadSizeList() {
  ReadBrushSizeXml(GetSizeListPath(), sizes_);
}

bool TFormBrush::SaveSizeList() const {
  return WriteBrushSizeXml(GetSizeListPath(), sizes_);
}

void TFormBrush::SizeLarger() {
  StepSize(true);
}

void TFormBrush::SizeSmaller() {
  StepSize(false);
}

// Takes the next candidate above or below the brush's size. Without a selected brush, or without a
// candidate in that direction, nothing changes.
void TFormBrush::StepSize(bool larger) {
  CBrushInfo* brush = GetSelectedBrush();
  if (brush == nullptr) return;
  const std::optional<double> size =
      larger ? LargerBrushSize(sizes_, brush->size) : SmallerBrushSize(sizes_, brush->size);
  if (!size) return;
  brush->size = *size;
  // Clamped before the brush is selected again, so what follows sees the final size.
  brush->ClampSizes();
  SelectCurrentBrush();
  FormResize();
}

void TFormBrush::BrushSizeListItemClick() {
  TFormBrushSizeList& dialog = panelHost_.Forms().Get<TFormBrushSizeList>();
  dialog.SetSizes(sizes_);
  if (dialog.ShowModal() != ModalResult::Ok) return;
  sizes_ = dialog.GetSizes();
  // An emptied list is replaced by the defaults, so stepping still has candidates.
  if (sizes_.empty()) SetDefaultSizes(sizes_);
}

}  // namespace zenk
