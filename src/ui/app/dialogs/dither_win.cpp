/*
 * Lets the user choose a screening style and a ruling and carries the choice to a CDither. Setup
 * selects the entries, StyleChanged enables the ruling for style 0 alone, and ApplyDitherDialog
 * writes to the screen on a difference or when forced. The index in the style list is itself the
 * mode value.
 */
#include "ui/app/dialogs/dither_win.h"

#include <array>
#include <cstdlib>

#include "core/lang/text_catalogue.h"
#include "core/raster/screen/dither.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

constexpr std::array<int, 8> kRulings = {80, 70, 60, 50, 40, 30, 20, 10};
constexpr int kStyleCount = 5;
constexpr int kHalftone = 0;

}  // namespace

TFormDither::TFormDither(QWidget* owner) : CDialog(owner, "TFormDither") {
  ComboBoxStyle = ComboBox("ComboBoxStyle");
  ComboBoxLine = ComboBox("ComboBoxLine");
  for (int lines : kRulings) ComboBoxLine->addItem(QString::number(lines), lines);
  AddRow(LabelStyle = Label("LabelStyle"), ComboBoxStyle);
  AddRow(LabelLine = Label("LabelLine"), ComboBoxLine);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = TForm<QDialog>::StatusBar("StatusBar"));
  // The style list needs its entries before Setup selects one; in an empty list the index would
  // stay -1.
  FormCaptionsApplied();
  OnChange(ComboBoxStyle, &TFormDither::StyleChanged);
  Setup(0, 60);
}

// The style names come from the catalogue in the interface language.
void TFormDither::FormCaptionsApplied() {
  const int chosen = std::max(0, ComboBoxStyle->currentIndex());
  Quietly({ComboBoxStyle}, [&] {
    ComboBoxStyle->clear();
    for (int i = 0; i < kStyleCount; ++i) ComboBoxStyle->addItem(ToQString(UiTextDither(i)));
    ComboBoxStyle->setCurrentIndex(chosen);
  });
}

void TFormDither::Setup(std::int32_t mode, std::int32_t lines) {
  ComboBoxStyle->setCurrentIndex(mode >= 0 && mode < kStyleCount ? mode : 0);
  // The strict comparison keeps the earlier, larger ruling on a tie: 65 is 5 away from both 70 and
  // 60, and 70 is chosen.
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(kRulings.size()); ++i) {
    if (std::abs(kRulings[static_cast<std::size_t>(i)] - lines) <
        std::abs(kRulings[static_cast<std::size_t>(nearest)] - lines)) {
      nearest = i;
    }
  }
  ComboBoxLine->setCurrentIndex(nearest);
  // Called directly, because selecting the index that is already current emits no change signal.
  StyleChanged();
}

std::int32_t TFormDither::Lines() const {
  return ComboBoxLine->currentData().toInt();
}

void TFormDither::StyleChanged() {
  ComboBoxLine->setEnabled(ComboBoxStyle->currentIndex() == kHalftone);
}

bool ApplyDitherDialog(const TFormDither& dialog, CDither& dither, std::int32_t dpi, bool force) {
  const bool changed = dialog.Mode() != dither.GetMode() || dialog.Lines() != dither.GetLines() ||
                       dpi != dither.GetResolution();
  if (!force && !changed) return false;
  dither.SetScreen(dialog.Lines(), dpi);
  dither.SetMode(dialog.Mode());
  return true;
}

}  // namespace zenk
