/*
 * Stores the active layer's settings in a preset slot picked in a modal dialog, and keeps the
 * presets' menu items in step with what the slots hold. StoreActiveLayerSettings drives the
 * dialog: Prepare fills it from the presets and the layer, ShowModal waits for the answer, and
 * only Ok lets the chosen slot be overwritten.
 */
#include "ui/panels/layer/custom_layer_win.h"

#include <QAction>

#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/lang/message_text.h"
#include "platform/form_registry.h"
#include "platform/qt_text.h"
#include "ui/panels/layer/custom_layer.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

constexpr std::int32_t kBlendNameMessage = 98;

std::u16string_view KindWord(const CMangaLayer& layer) {
  switch (layer.GetKind()) {
    case LayerKind::Bit1:
      return u"1bpp ";
    case LayerKind::Bit8:
      return u"8bpp ";
    case LayerKind::Bit32:
      return u"32bpp ";
    case LayerKind::Vector:
      return u"Vector ";
    case LayerKind::Folder:
      return u"Folder ";
    // A text layer gets no kind word, so its summary starts with the alpha.
    case LayerKind::Text:
      break;
  }
  return u"";
}

}  // namespace

TFormCustomLayer::TFormCustomLayer(QWidget* owner) : CDialog(owner, "TFormCustomLayer") {
  LabelUpdate = Label("LabelUpdate", QStringLiteral("保存先の指定"));
  ComboBox = CDialog::ComboBox("ComboBox");
  ComboBox->setMinimumWidth(160);
  LabelName = Label("LabelName", QStringLiteral("名前"));
  EditName = Edit("EditName");
  AddRow(LabelUpdate, ComboBox);
  AddRow(LabelName, EditName);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  StatusBar = CDialog::StatusBar("StatusBar");
  AddWidget(StatusBar);
  SetMinimumClientSize(260, 111);
  // An empty name would leave the stored slot undefined, so Ok is available only while there is
  // some text.
  connect(EditName, &QLineEdit::textChanged, this,
          [this] { BitBtnOk->setEnabled(!EditName->text().isEmpty()); });
}

void TFormCustomLayer::Prepare(const CCustomLayers& presets, const CMangaLayer& layer) {
  EditName->setText(ToQString(layer.GetName()));
  // Set by hand as well, because textChanged is not emitted when the new text equals the old, as
  // with an unnamed layer on a fresh dialog.
  BitBtnOk->setEnabled(!EditName->text().isEmpty());
  Quietly({ComboBox}, [&] {
    ComboBox->clear();
    for (int i = 0; i < CCustomLayers::kCount; ++i) {
      const CCustomLayer& preset = presets[i];
      ComboBox->addItem(ToQString(preset.IsDefined() ? preset.name : u"Undefined" + IntToWide(i)));
    }
    // With all slots taken this selects slot 0, and Ok then replaces that preset unless the user
    // picks another.
    ComboBox->setCurrentIndex(presets.FirstUndefined());
  });
  StatusBar->showMessage(ToQString(CustomLayerSummary(layer)));
}

void TFormCustomLayer::FormActivate() {
  EditName->setFocus();
  EditName->selectAll();
}

std::u16string CustomLayerSummary(const CMangaLayer& layer) {
  return std::u16string(KindWord(layer)) + TFormLayer::AlphaText(layer.GetAlpha()) + u" [" +
         GetMessageText(kBlendNameMessage + layer.GetBlendMode()) + u"] ...";
}

void StoreActiveLayerSettings(IPanelHost& host, CCustomLayers& presets) {
  const CMangaLayer* layer = ActiveLayerOf(host);
  if (!layer) return;
  auto& dialog = host.Forms().Get<TFormCustomLayer>();
  dialog.Prepare(presets, *layer);
  if (dialog.ShowModal() != ModalResult::Ok) return;
  // The index is -1 when nothing is selected, and the preset operator does not check its argument,
  // hence the test below.
  const int slot = dialog.ComboBox->currentIndex();
  if (slot < 0 || slot >= CCustomLayers::kCount) return;
  presets[slot].StoreFrom(*layer, ToU16(dialog.EditName->text()));
}

void TitleCustomLayerItems(std::span<QAction* const> items, const CCustomLayers& presets) {
  // Stops at the shorter of the two, so a span with fewer items than presets is accepted.
  for (int i = 0; i < CCustomLayers::kCount && i < static_cast<int>(items.size()); ++i) {
    QAction* item = items[static_cast<std::size_t>(i)];
    item->setText(ToQString(presets.ItemCaption(i)));
    item->setEnabled(presets[i].IsDefined());
  }
}

}  // namespace zenk
