/*
 * Asks for the place and size of a new object through two unit pairs, one for X and Y and one for
 * width and height. Typing reads a field into its pair, a new unit rewrites the field from it, and
 * the position fields are enabled only while the placement list says the position is given.
 */
#include "ui/vector/object_add_win.h"

#include <QFormLayout>

#include "core/lang/ui_language.h"
#include "ui/vector/object_dialog_parts.h"

namespace zenk {

TFormObjectAdd::TFormObjectAdd(QWidget* owner) : CDialog(owner, "TFormObjectAdd") {
  PageControl = Tabs("PageControl");
  auto* fields = new QFormLayout;
  // Three empty items stand in for the ObjectPlacement values until the captions bring their
  // texts. Their order must follow the enum, because Placement casts the index straight to it.
  ComboBoxPos = ComboBox("ComboBoxPos", {QString(), QString(), QString()});
  fields->addRow(LabelPos = Label("LabelPos"), ComboBoxPos);
  // The member pointers come in by reference because they are assigned here; Bind needs all of
  // them set.
  auto unitRow = [&](QLabel*& label, const char* labelName, const QString& text, QLineEdit*& edit,
                     const char* editName, QComboBox*& units, const char* unitsName) {
    label = Label(labelName, text);
    edit = Edit(editName);
    units = ComboBox(unitsName);
    FillObjectUnits(*units);
    fields->addRow(label, Row({edit, units}));
  };
  unitRow(LabelX, "LabelX", QStringLiteral("X"), EditX, "EditX", ComboBoxX, "ComboBoxX");
  unitRow(LabelY, "LabelY", QStringLiteral("Y"), EditY, "EditY", ComboBoxY, "ComboBoxY");
  fields->addRow(LabelSize = Label("LabelSize"));
  unitRow(LabelW, "LabelW", {}, EditW, "EditW", ComboBoxW, "ComboBoxW");
  unitRow(LabelH, "LabelH", {}, EditH, "EditH", ComboBoxH, "ComboBoxH");
  TabSheet = Page(PageControl, "TabSheet", fields);
  AddWidget(PageControl);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  position_.Bind(EditX, ComboBoxX, EditY, ComboBoxY);
  size_.Bind(EditW, ComboBoxW, EditH, ComboBoxH);
  position_.SetSize(SizeUnit::Pixel, SizeUnit::Pixel, 0, 0, dpi_);
  size_.SetSize(SizeUnit::Pixel, SizeUnit::Pixel, 100, 100, dpi_);
  // Chosen before the change handler is connected, so UpdatePositionMode has to be called by hand
  // at the end.
  ComboBoxPos->setCurrentIndex(static_cast<int>(ObjectPlacement::ViewCenter));

  // Every edit by the user counts, typed or pasted; the program's own rewrites do not.
  QObject::connect(EditX, &QLineEdit::textEdited, this, [this] { position_.ReadWidth(dpi_); });
  QObject::connect(EditY, &QLineEdit::textEdited, this, [this] { position_.ReadHeight(dpi_); });
  QObject::connect(EditW, &QLineEdit::textEdited, this, [this] { size_.ReadWidth(dpi_); });
  QObject::connect(EditH, &QLineEdit::textEdited, this, [this] { size_.ReadHeight(dpi_); });
  OnChange(ComboBoxX, [this] { position_.ShowWidth(dpi_); });
  OnChange(ComboBoxY, [this] { position_.ShowHeight(dpi_); });
  OnChange(ComboBoxW, [this] { size_.ShowWidth(dpi_); });
  OnChange(ComboBoxH, [this] { size_.ShowHeight(dpi_); });
  OnChange(ComboBoxPos, &TFormObjectAdd::UpdatePositionMode);
  UpdatePositionMode();
}

void TFormObjectAdd::SetDpi(std::int32_t dpi) {
  dpi_ = dpi >= 1 ? dpi : 600;
  // Both pairs follow dpi_ at once, since the typing and unit handlers convert with it from now
  // on.
  position_.Refresh(dpi_);
  size_.Refresh(dpi_);
}

void TFormObjectAdd::SetKindCaption(const QString& caption) {
  // Stored as well as shown, because applying the captions later rewrites the tab text and
  // FormCaptionsApplied needs the caller's word.
  kindCaption_ = caption;
  PageControl->setTabText(0, caption);
}

void TFormObjectAdd::FormCaptionsApplied() {
  // The design's tab caption must not replace the kind the caller named before the first showing.
  if (!kindCaption_.isEmpty()) PageControl->setTabText(0, kindCaption_);
  // The translated position list starts at its first item; the Japanese design keeps the view centre.
  if (GetUiLanguage() == 0) {
    Quietly({ComboBoxPos},
            [this] { ComboBoxPos->setCurrentIndex(static_cast<int>(ObjectPlacement::ViewCenter)); });
  }
  // The index may have changed without the change handler running, so the enabled states are
  // worked out again.
  UpdatePositionMode();
}

void TFormObjectAdd::UpdatePositionMode() {
  const bool given = Placement() == ObjectPlacement::Designation;
  for (QWidget* control : {static_cast<QWidget*>(EditX), static_cast<QWidget*>(EditY),
                           static_cast<QWidget*>(ComboBoxX), static_cast<QWidget*>(ComboBoxY)}) {
    control->setEnabled(given);
  }
}

void TFormObjectAdd::FormActivate() {
  // With the object centred on the view or canvas the X field is disabled and cannot take the
  // focus.
  if (!EditX->isEnabled()) return;
  EditX->setFocus();
  EditX->selectAll();
}

}  // namespace zenk
