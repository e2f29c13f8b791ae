#include "ui/panels/color/palette_prop_win.h"

#include <QTimer>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include "core/base/number_text.h"
#include "platform/qt_text.h"

namespace zenk {

TFormPaletteProp::TFormPaletteProp(QWidget* owner) : CDialog(owner, "TFormPaletteProp") {
  setWindowTitle(QStringLiteral("パレット情報"));
  // No border icons: the dialog closes by its buttons or Esc.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  EditName = Edit("EditName");
  EditName->setMinimumWidth(160);
  EditR = Edit("EditR", QStringLiteral("255"));
  EditG = Edit("EditG", QStringLiteral("255"));
  EditB = Edit("EditB", QStringLiteral("255"));
  AddRow(Label("LabelName", QStringLiteral("名前")), EditName);
  AddRow(Label("LabelR", QStringLiteral("R")), EditR);
  AddRow(Label("LabelG", QStringLiteral("G")), EditG);
  AddRow(Label("LabelB", QStringLiteral("B")), EditB);
  AddButtons({OkButton(), CancelButton()});
}

void TFormPaletteProp::Show(const CMangaPalette& swatch) {
  EditName->setText(ToQString(swatch.name));
  EditR->setText(QString::number((swatch.color >> 16) & 0xff));
  EditG->setText(QString::number((swatch.color >> 8) & 0xff));
  EditB->setText(QString::number(swatch.color & 0xff));
}

void TFormPaletteProp::ApplyTo(CMangaPalette& swatch) const {
  swatch.name = ToU16(EditName->text());
  constexpr int kShifts[] = {16, 8, 0};
  const QLineEdit* edits[] = {EditR, EditG, EditB};
  try {
    for (int i = 0; i < 3; ++i) {
      // An emptied field is no number either: it keeps its component, and so do the ones after it.
      const std::string text = ToUtf8(edits[i]->text());
      if (text.empty()) break;
      const std::uint32_t value = static_cast<std::uint32_t>(StringToInt(text)) & 0xffu;
      swatch.color = (swatch.color & ~(0xffu << kShifts[i])) | (value << kShifts[i]);
    }
  } catch (const boost::bad_lexical_cast&) {
    // The rest keep their values.
  }
}

void TFormPaletteProp::FormShow() {
  // Once the dialog is up, the name is ready to be typed over.
  QTimer::singleShot(0, this, [this] {
    EditName->setFocus();
    EditName->selectAll();
  });
}

}  // namespace zenk
