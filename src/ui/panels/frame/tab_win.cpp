/*
 * Shows the Tab flags as check boxes in two columns and hands the edited set back on OK. The boxes
 * appear in their own order but are stored in that of TabFlagRows, so flags and boxes can be
 * copied index by index.
 */
#include "ui/panels/frame/tab_win.h"

#include <QGridLayout>

#include <algorithm>

#include "platform/qt_text.h"

namespace zenk {
namespace {

// The two columns of the box, by check box, with their design captions.
struct TTabBox {
  std::string_view checkBox;
  const char16_t* caption;
  int column;
};
// Names must match the checkBox fields of TabFlagRows one to one: an unknown name would index past
// boxes_, and a row without a box would leave a null pointer there.
constexpr TTabBox kBoxes[] = {
    {"CheckBoxNavi", u"ナビゲータ", 0},
    {"CheckBoxLayer", u"レイヤー", 0},
    {"CheckBoxObject", u"オブジェクト/レイヤー情報", 0},
    {"CheckBoxBrush", u"ブラシ", 0},
    {"CheckBoxBrushControl", u"ブラシコントロール", 0},
    {"CheckBoxProject", u"プロジェクト", 0},
    {"CheckBoxColor", u"カラー", 1},
    {"CheckBoxPalette", u"パレット", 1},
    {"CheckBoxToolbar", u"ツール", 1},
    {"CheckBoxControl", u"ツールオプション", 1},
    {"CheckBoxAlign", u"スナップ", 1},
    {"CheckBoxUndo", u"取り消し・やり直し", 1},
};

}  // namespace

TFormTab::TFormTab(QWidget* owner) : CDialog(owner, "TFormTab") {
  setWindowTitle(QStringLiteral("Tabキー設定"));
  auto* grid = new QGridLayout;
  // The next free grid row of each column.
  int rows[2] = {0, 0};
  for (const TTabBox& box : kBoxes) {
    QCheckBox* check = CheckBox(box.checkBox, QString::fromUtf16(box.caption));
    grid->addWidget(check, rows[box.column]++, box.column);
    const auto& flagRows = TabFlagRows();
    const auto row = std::ranges::find(flagRows, box.checkBox, &TTabFlagRow::checkBox);
    // The project box is sixth here but last in the rows, so it goes to index 11.
    boxes_[static_cast<std::size_t>(row - flagRows.begin())] = check;
  }
  AddWidget(Grouped(GroupBox("GroupBox", QStringLiteral("隠すウィンドウ")), grid));
  BitBtnOk = OkButton();
  BitBtnCancel = CancelButton();
  AddButtons({BitBtnOk, BitBtnCancel});
  // Taken last, when the size hint covers all the boxes and buttons.
  setFixedSize(sizeHint());
}

void TFormTab::SetFlags(const TTabFlags& flags) {
  for (std::size_t i = 0; i < kTabFlagCount; ++i) boxes_[i]->setChecked(flags.on[i]);
}

TTabFlags TFormTab::Flags() const {
  TTabFlags flags;
  for (std::size_t i = 0; i < kTabFlagCount; ++i) flags.on[i] = boxes_[i]->isChecked();
  return flags;
}

bool TFormTab::Edit(TTabFlags& flags) {
  SetFlags(flags);
  if (ShowModal() != ModalResult::Ok) return false;
  flags = Flags();
  return true;
}

void TFormTab::FormActivate() {
  if (BitBtnOk->isEnabled()) BitBtnOk->setFocus();
}

}  // namespace zenk
