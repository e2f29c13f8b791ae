/*
 * Keeps three bars and a blend choice and makes the balance parameter of the 32-bit pass from
 * them. Connect routes the mouse events of each panel to the bar with the same index; a drag
 * refreshes the bars and read-outs, and its release asks for the preview. The bars, panels and
 * read-outs share the index 0 to 2, so their orders must agree. Setting a bar's value here
 * repaints nothing by itself: the code that does so calls PaintBars and UpdateReadouts afterwards.
 */
#include "ui/filters/filter_balance_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

#include "core/lang/text_catalogue.h"
#include "core/raster/draw/gradient.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/filters/filter_preview.h"

namespace zenk {
namespace {

// Panel, bar and gradient share this size, so the panel's mouse coordinates go to the bar
// unchanged. The odd width has a middle pixel, 100, with 100 pixels on either side.
constexpr std::int32_t kBarWidth = 201;
constexpr std::int32_t kBarHeight = 21;
constexpr std::int32_t kMarkerRow = 2;

// Each bar shows the colour it pushes towards at either end.
constexpr std::uint32_t kBarEnds[3][2] = {
    {0xFF00FFFFu, 0xFFFF0000u}, {0xFFFF00FFu, 0xFF00FF00u}, {0xFFFFFF00u, 0xFF0000FFu}};

}  // namespace

TFormFilterBalance::TFormFilterBalance(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterBalance", FilterId::Balance) {
  setWindowTitle(QStringLiteral("カラーバランス"));
  marker_ = MakeBarMarker();
  const auto bar = [this](std::string_view name) {
    auto* panel = Make<CImagePanel>(name);
    panel->setFixedSize(kBarWidth, kBarHeight);
    return panel;
  };
  const auto readOut = [this](std::string_view name) {
    QLineEdit* edit = Edit(name, QStringLiteral("0"));
    // The field only shows the number; GetParam reads the bars, never this text.
    edit->setEnabled(false);
    edit->setAlignment(Qt::AlignRight);
    // The longest value is "-255"; the sample text has one digit more, and 12 pixels are added to
    // it.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000")) + 12);
    return edit;
  };
  panels_ = {PaintBox1 = bar("PaintBox1"), PaintBox2 = bar("PaintBox2"), PaintBox3 = bar("PaintBox3")};
  Edit1 = readOut("Edit1");
  Edit2 = readOut("Edit2");
  Edit3 = readOut("Edit3");
  LabelCyan = Label("LabelCyan", QStringLiteral("シアン"));
  LabelRed = Label("LabelRed", QStringLiteral("レッド"));
  LabelMazenda = Label("LabelMazenda", QStringLiteral("マゼンダ"));
  LabelGreen = Label("LabelGreen", QStringLiteral("グリーン"));
  LabelYellow = Label("LabelYellow", QStringLiteral("イエロー"));
  LabelBlue = Label("LabelBlue", QStringLiteral("ブルー"));
  for (QLabel* right : {LabelRed, LabelGreen, LabelBlue})
    right->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (QLabel* left : {LabelCyan, LabelMazenda, LabelYellow})
    left->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  AddLayout(Row({LabelCyan, PaintBox1, LabelRed, kStretch, Edit1}));
  AddLayout(Row({LabelMazenda, PaintBox2, LabelGreen, kStretch, Edit2}));
  AddLayout(Row({LabelYellow, PaintBox3, LabelBlue, kStretch, Edit3}));
  CheckBox = CDialog::CheckBox("CheckBox", QStringLiteral("多チャンネル操作"));
  ComboBoxType = ComboBox("ComboBoxType");
  ButtonReset = Button("ButtonReset", QStringLiteral("リセット"));
  AddLayout(Row({CheckBox, kStretch, ComboBoxType, ButtonReset}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));

  for (int i = 0; i < 3; ++i) {
    CMultiTrackBar& b = Bar(i);
    b.SetRect(0, 0, kBarWidth, kBarHeight);
    b.SetRange(-255, 255, 255);
    // This one value has index 0, the index that each later GetValue(0) and SetValue(0, 0) refers
    // to, so it must be added before any of them runs.
    b.AddValue(0);
    b.AddHandleImage(marker_, kMarkerRow);
    // Both end points have y 0, so the colour changes along x only, from the first colour of the
    // pair at the left to the second at the right.
    DrawGradient32Simple(b.GetBackImage(), NRECT(0, 0, kBarWidth, kBarHeight), 0, 0, kBarEnds[i][0],
                         kBarWidth, 0, kBarEnds[i][1], 0, 0, 0);
    Connect(panels_[static_cast<std::size_t>(i)], i);
  }
  OnClick(ButtonReset, [this] {
    Reset();
    Preview();
  });
  OnChange(ComboBoxType, [this] { Preview(); });
  // ComboBoxType has no items until this call fills it.
  FormCaptionsApplied();
}

void TFormFilterBalance::FormCaptionsApplied() {
  // The three bars line up whatever the colour names' lengths in the language.
  for (const auto& column : {std::array<QLabel*, 3>{LabelCyan, LabelMazenda, LabelYellow},
                             std::array<QLabel*, 3>{LabelRed, LabelGreen, LabelBlue}}) {
    int width = 0;
    // The widest label sets the width of its column: hints of 30, 48 and 42 give all three labels
    // 48.
    for (QLabel* label : column) width = std::max(width, label->sizeHint().width());
    for (QLabel* label : column) label->setMinimumWidth(width);
  }
  // Clearing and refilling moves the current index, which would otherwise start a preview through
  // the handler connected to this combo.
  Quietly({ComboBoxType}, [&] {
    // Read before clear() loses it. The first fill finds an empty combo, so -1 becomes 0; a later
    // fill keeps the user's row.
    const int chosen = std::max(0, ComboBoxType->currentIndex());
    ComboBoxType->clear();
    for (std::int32_t id = 0; id < 3; ++id) ComboBoxType->addItem(ToQString(UiTextFilterBalance(id)));
    ComboBoxType->setCurrentIndex(chosen);
  });
}

// The handlers hold a reference to the bar. That works because bars_ is a fixed array in the
// dialog, whose elements never move.
void TFormFilterBalance::Connect(CImagePanel* panel, int index) {
  CMultiTrackBar& bar = Bar(index);
  CImagePanel::THandlers& h = panel->Handlers();
  h.mouseDown = [this, &bar](MouseButton button, ShiftState, int x, int y) {
    if (button != MouseButton::Left) return;
    bar.MouseDown(x, y);
    PaintBars();
  };
  h.mouseMove = [this, &bar, index](ShiftState, int x, int y) {
    // Without this test, merely passing the pointer over a panel would set the other two bars to
    // 0.
    if (!bar.IsDragging()) return;
    // One colour pair at a time unless the channels are to combine.
    if (!CheckBox->isChecked()) {
      // Done on a move, not on the press, so a click without a move leaves the other bars alone.
      // With bars at 40, 0 and -20, dragging the middle one sets the outer two to 0.
      for (int other = 0; other < 3; ++other) {
        if (other != index) Bar(other).SetValue(0, 0);
      }
    }
    bar.MouseMove(x, y);
    PaintBars();
    UpdateReadouts();
  };
  h.mouseUp = [this, &bar](MouseButton, ShiftState, int, int) {
    // A release that ends no drag changes nothing, so it costs no preview.
    if (!bar.IsDragging()) return;
    bar.MouseUp();
    PaintBars();
    UpdateReadouts();
    Preview();
  };
}

TBalanceParam TFormFilterBalance::GetParam() const {
  // The row is the BalanceBlend value; the clamp turns the -1 of an empty combo into 0.
  const auto type = static_cast<BalanceBlend>(std::clamp(ComboBoxType->currentIndex(), 0, 2));
  return TBalanceParam::FromBars(bars_[0].GetValue(0), bars_[1].GetValue(0), bars_[2].GetValue(0), type);
}

TFilterPasses TFormFilterBalance::Passes() const {
  const TBalanceParam balance = GetParam();
  TFilterPasses passes;
  passes.bit32 = [balance](const TFilterParam& param, CImageTile32& plane, double) {
    FilterBalance32(param, plane, balance);
  };
  return passes;
}

// Asks for no preview itself; the reset button's handler does that afterwards, while PrepareRun
// does not.
void TFormFilterBalance::Reset() {
  Quietly({ComboBoxType}, [&] { ComboBoxType->setCurrentIndex(0); });
  for (CMultiTrackBar& bar : bars_) bar.SetValue(0, 0);
  UpdateReadouts();
  PaintBars();
}

void TFormFilterBalance::PrepareRun(const TFilterTarget&) {
  Reset();
}

void TFormFilterBalance::FormShow() {
  PaintBars();
}

void TFormFilterBalance::UpdateReadouts() {
  QLineEdit* edits[] = {Edit1, Edit2, Edit3};
  for (int i = 0; i < 3; ++i)
    edits[i]->setText(QString::number(static_cast<std::int32_t>(Bar(i).GetValue(0))));
}

// Repaints all three bars, not just the dragged one, because a drag may have moved the others to
// 0.
void TFormFilterBalance::PaintBars() {
  for (int i = 0; i < 3; ++i) {
    Bar(i).Draw();
    Bar(i).Paint(*panels_[static_cast<std::size_t>(i)]);
  }
}

}  // namespace zenk
