// The brush page's list and group commands: copy, delete, and the groups' add, rename, delete and move.
// They change the window's list and the view's groups only; the disk sees them at shut-down.
#include <QAction>
#include <QMenu>

#include <utility>

#include "core/host/host.h"
#include "core/lang/message_text.h"
#include "platform/form_registry.h"
#include "platform/qt_text.h"
#include "ui/brushui/brush_design_win.h"
#include "ui/brushui/brush_list_view.h"
#include "ui/brushui/brush_win.h"
#include "ui/brushui/name_win.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

constexpr int kDeleteQuestion = 10;
constexpr int kDefaultGroupName = 23;
constexpr int kCopyOfName = 4;
constexpr int kCopyOfMarker = 5;

/// Asks for a name in the shared name dialog, starting from `preset`; false when cancelled.
bool AskName(IPanelHost& host, const std::u16string& preset, std::u16string& name) {
  TFormName& form = host.Forms().Get<TFormName>();
  form.EditName->setText(ToQString(preset));
  if (form.ShowModal() != ModalResult::Ok) return false;
  name = ToU16(form.EditName->text());
  return true;
}

}  // namespace

void TFormBrush::BrushItemClick() {
  const std::int32_t selected = listView_->GetSelected();
  const std::int32_t count = static_cast<std::int32_t>(brushes_.size());
  BrushDeleteItem->setEnabled(selected >= 0 && selected < count);
  BrushCopyItem->setEnabled(selected != -1);
  BrushPropertyItem->setEnabled(selected != -1);
  BrushPrevItem->setEnabled(listView_->GetPrevBrush() != -1);
  BrushNextItem->setEnabled(listView_->GetNextBrush() != -1);
}

TFormBrushDesign& TFormBrush::DesignDialog() {
  TFormBrushDesign& form = panelHost_.Forms().Get<TFormBrushDesign>();
  form.SetLibrary({GetScriptFolder(), GetBitmapFolder(), &material_});
  return form;
}

bool TFormBrush::AddBrushWithDialog(const CBrushInfo& brush) {
  TFormBrushDesign& form = DesignDialog();
  form.LoadBrush(brush);
  form.SetDefaultsForType(brush.type);
  if (form.ShowModal() != ModalResult::Ok) {
    // The dialog's sample strokes painted with the tool state's brush; it goes back to the selected one.
    SelectCurrentBrush();
    return false;
  }
  CBrushInfo added;
  added.SetType(form.GetBrushInfo().type);
  if (!form.StoreBrush(added)) {
    SelectCurrentBrush();
    return false;
  }
  // A new brush belongs to no group, whatever the brush it was designed from.
  added.group = -1;
  added.SetMaterial(&material_);
  brushes_.push_back(std::move(added));
  listView_->Select(static_cast<std::int32_t>(brushes_.size()) - 1);
  scriptInfoOf_ = {};
  SelectCurrentBrush();
  listView_->RenderPreview();
  FormResize();
  return true;
}

bool TFormBrush::EditCurrentBrush() {
  CBrushInfo* brush = GetSelectedBrush();
  if (brush == nullptr) return false;
  listView_->RestampPreview();
  TFormBrushDesign& form = DesignDialog();
  form.LoadBrush(*brush);
  if (form.ShowModal() != ModalResult::Ok || !form.StoreBrush(*brush)) {
    SelectCurrentBrush();
    return false;
  }
  brush->SetMaterial(&material_);
  scriptInfoOf_ = {};
  SelectCurrentBrush();
  listView_->RenderPreview();
  DrawViews();
  return true;
}

void TFormBrush::CopyCurrentBrush() {
  CBrushInfo* source = GetSelectedBrush();
  if (source == nullptr) return;
  CBrushInfo copy(*source);
  // A copy of a copy keeps its name rather than growing a second "Copy of".
  if (copy.name.find(GetMessageText(kCopyOfMarker)) == std::u16string::npos) {
    SetMessageArg(0, copy.name);
    copy.name = GetMessageText(kCopyOfName);
  }
  brushes_.push_back(std::move(copy));
  listView_->Select(static_cast<std::int32_t>(brushes_.size()) - 1);
  // The append may have moved every brush: the tool state points into the list again.
  scriptInfoOf_ = {};
  SelectCurrentBrush();
  FormResize();
}

void TFormBrush::DeleteCurrentBrush() {
  const std::int32_t index = listView_->GetSelected();
  if (index < 0 || index >= static_cast<std::int32_t>(brushes_.size())) return;
  const std::u16string question =
      GetText(kDeleteQuestion) + u"\n\n" + brushes_[static_cast<std::size_t>(index)].name;
  if (zenk::Host().messages->ShowMessage(question, MsgIcon::Information, MsgButtons::OkCancel) !=
      MsgResult::Ok)
    return;
  DeleteBrushFiles(index);
  brushes_.erase(brushes_.begin() + index);
  const std::int32_t count = static_cast<std::int32_t>(brushes_.size());
  listView_->Select(index < count ? index : count - 1);
  scriptInfoOf_ = {};
  SelectCurrentBrush();
  FormResize();
}

void TFormBrush::AddGroup() {
  std::u16string name;
  if (!AskName(panelHost_, GetText(kDefaultGroupName), name)) return;
  listView_->GetGroups().push_back({true, name});
  FormResize();
}

void TFormBrush::PrepareGroupPopup() {
  const std::int32_t group = listView_->GetHoverIndex();
  const bool header = listView_->IsGroupHeaderHit() && group >= 0;
  const std::int32_t groups = static_cast<std::int32_t>(listView_->GetGroups().size());
  DeleteGroupItem->setEnabled(header && listView_->BrushesInGroup(group).empty());
  RenameGroupItem->setEnabled(header);
  UpperGroupItem->setEnabled(header && groups > 1 && group > 0);
  LowerGroupItem->setEnabled(header && groups > 1 && group < groups - 1);
  const bool any = DeleteGroupItem->isEnabled() || RenameGroupItem->isEnabled() ||
                   UpperGroupItem->isEnabled() || LowerGroupItem->isEnabled();
  popupGroup_ = any ? group : -1;
}

void TFormBrush::RenameGroup() {
  std::vector<CBrushListGroup>& groups = listView_->GetGroups();
  if (popupGroup_ < 0 || popupGroup_ >= static_cast<std::int32_t>(groups.size())) return;
  std::u16string name;
  if (!AskName(panelHost_, groups[static_cast<std::size_t>(popupGroup_)].name, name)) return;
  groups[static_cast<std::size_t>(popupGroup_)].name = name;
  FormResize();
}

void TFormBrush::DeleteGroup() {
  std::vector<CBrushListGroup>& groups = listView_->GetGroups();
  const std::int32_t group = popupGroup_;
  if (group < 0 || group >= static_cast<std::int32_t>(groups.size())) return;
  // The popup offers this only for an empty group; a brush of it would otherwise be listed nowhere.
  if (!listView_->BrushesInGroup(group).empty()) return;
  for (CBrushInfo& brush : brushes_)
    if (brush.group >= group) --brush.group;
  groups.erase(groups.begin() + group);
  popupGroup_ = -1;
  FormResize();
}

void TFormBrush::MoveGroup(int target, int dt, int dc) {
  std::vector<CBrushListGroup>& groups = listView_->GetGroups();
  const int count = static_cast<int>(groups.size());
  const int group = popupGroup_;
  if (target < 0 || target >= count || group < 0 || group >= count) return;
  for (CBrushInfo& brush : brushes_) {
    if (brush.group == target) {
      brush.group = target + dt;
    } else if (brush.group == group) {
      brush.group = group + dc;
    }
  }
  std::swap(groups[static_cast<std::size_t>(target)], groups[static_cast<std::size_t>(group)]);
  FormResize();
}

}  // namespace zenk
