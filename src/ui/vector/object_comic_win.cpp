/*
 * Edits the sizes of a comic guide. LoadFrom fills the controls from the properties and ReadTo
 * parses them back, the frames in cm and the bleed and offset converted between cm in the
 * properties and mm on the screen. Choosing a template overwrites the controls from a fixed table,
 * while typing a size clears the template choice. Program changes run inside Quietly, so
 * UpdateSpread is called by hand after them.
 */
#include "ui/vector/object_comic_win.h"

#include <QFormLayout>
#include <QGridLayout>

#include <optional>
#include <string>

#include "core/base/number_text.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/geom/units.h"
#include "platform/qt_text.h"
#include "ui/vector/object_dialog_parts.h"

namespace zenk {
namespace {

// Template rows: safe width and height, finish width and height (texts as shown), spread.
struct TComicTemplateRow {
  // Kept as text so that the fields show exactly these digits; ReadTo parses them like typed
  // input.
  const char* innerWidth;
  const char* innerHeight;
  const char* outerWidth;
  const char* outerHeight;
  bool spread;
};
// Row i belongs to item i of the combo box and to GetTemplateName(i), so the order and
// kTemplateCount must change together with the names. Rows 2 and 3 repeat the sizes of 0 and 1
// with the spread flag set.
constexpr TComicTemplateRow kTemplates[TFormObjectComic::kTemplateCount] = {
    {"18.0", "27.0", "22.0", "31.0", false},
    {"15.0", "22.0", "18.2", "25.7", false},
    {"18.0", "27.0", "22.0", "31.0", true},
    {"15.0", "22.0", "18.2", "25.7", true},
};
constexpr int kDefaultBleedMm = 3;

// A stored 18.2 is shown as 18.20 and 18.256 as 18.26, and ReadTo later reads the shown text.
QString Fixed2(double value) {
  return QString::number(value, 'f', 2);
}

}  // namespace

TFormObjectComic::TFormObjectComic(QWidget* owner) : CDialog(owner, "TFormObjectComic") {
  EditName = Edit("EditName", QStringLiteral("Custom"));
  ComboBoxTemplate = ComboBox("ComboBoxTemplate");
  EditInnerWidth = NumberEdit("EditInnerWidth", false, QStringLiteral("10"));
  EditInnerHeight = NumberEdit("EditInnerHeight", false, QStringLiteral("10"));
  EditOuterWidth = NumberEdit("EditOuterWidth", false, QStringLiteral("12"));
  EditOuterHeight = NumberEdit("EditOuterHeight", false, QStringLiteral("12"));
  UpDownCut = SpinBox("UpDownCut", {1, 100});
  UpDownCut->setValue(kDefaultBleedMm);
  UpDownCut->setSuffix(QStringLiteral(" mm"));
  CheckBoxOpen = CheckBox("CheckBoxOpen");
  UpDownOpen = SpinBox("UpDownOpen", {-100, 100});
  LabelOpenMm = Label("LabelOpenMm", QStringLiteral("mm"));
  StatusBar = TForm::StatusBar("StatusBar");

  AddRow(LabelName = Label("LabelName"), EditName);
  AddRow(LabelTemplate = Label("LabelTemplate"), ComboBoxTemplate);
  auto* sizes = new QGridLayout;
  auto cm = [this](const char* name) { return Label(name, QStringLiteral("cm")); };
  sizes->addWidget(LabelInner = Label("LabelInner"), 0, 0);
  sizes->addWidget(LabelInnerWidth = Label("LabelInnerWidth"), 0, 1);
  sizes->addWidget(EditInnerWidth, 0, 2);
  sizes->addWidget(cm("LabelInnerWidthCm"), 0, 3);
  sizes->addWidget(LabelInnerHeight = Label("LabelInnerHeight"), 0, 4);
  sizes->addWidget(EditInnerHeight, 0, 5);
  sizes->addWidget(cm("LabelInnerHeightCm"), 0, 6);
  sizes->addWidget(LabelOuter = Label("LabelOuter"), 1, 0);
  sizes->addWidget(LabelOuterWidth = Label("LabelOuterWidth"), 1, 1);
  sizes->addWidget(EditOuterWidth, 1, 2);
  sizes->addWidget(cm("LabelOuterWidthCm"), 1, 3);
  sizes->addWidget(LabelOuterHeight = Label("LabelOuterHeight"), 1, 4);
  sizes->addWidget(EditOuterHeight, 1, 5);
  sizes->addWidget(cm("LabelOuterHeightCm"), 1, 6);
  AddLayout(sizes);
  auto* more = new QFormLayout;
  more->addRow(LabelBleed = Label("LabelBleed"), UpDownCut);
  more->addRow(CheckBoxOpen);
  more->addRow(LabelOpenOffset = Label("LabelOpenOffset"), Row({UpDownOpen, LabelOpenMm, kStretch}));
  AddLayout(more);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar);

  FillTemplates();
  OnChange(ComboBoxTemplate, &TFormObjectComic::ComboBoxTemplateSelect);
  for (QLineEdit* edit : {EditInnerWidth, EditInnerHeight, EditOuterWidth, EditOuterHeight}) {
    // A size of one's own is no template.
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
      // textEdited comes from the user's typing and not from setText, so LoadFrom and a template
      // choice do not end up here.
      Quietly({ComboBoxTemplate}, [this] { ComboBoxTemplate->setCurrentIndex(-1); });
    });
  }
  OnChange(CheckBoxOpen, &TFormObjectComic::UpdateSpread);
  UpdateSpread();
}

QString TFormObjectComic::GetTemplateName(std::int32_t index) {
  return ToQString(UiTextObjectComic(index));
}

void TFormObjectComic::FillTemplates() {
  Quietly({ComboBoxTemplate}, [this] {
    // clear() loses the choice, and Qt selects the first item added to an empty box. The index is
    // therefore saved first and put back, also when it is -1 for no template.
    const int chosen = ComboBoxTemplate->currentIndex();
    ComboBoxTemplate->clear();
    for (int i = 0; i < kTemplateCount; ++i) ComboBoxTemplate->addItem(GetTemplateName(i));
    ComboBoxTemplate->setCurrentIndex(chosen);
  });
}

void TFormObjectComic::FormCaptionsApplied() {
  // The template names follow the interface language, which is known once the captions are.
  FillTemplates();
}

void TFormObjectComic::LoadFrom(const TMangaVectorProp& source) {
  const TMangaComicTemplate& comic = source.comic;
  Quietly({ComboBoxTemplate, CheckBoxOpen, UpDownCut, UpDownOpen}, [&] {
    // No template is marked even when the sizes equal one of the rows.
    ComboBoxTemplate->setCurrentIndex(-1);
    EditInnerWidth->setText(Fixed2(comic.innerWidth));
    EditInnerHeight->setText(Fixed2(comic.innerHeight));
    EditOuterWidth->setText(Fixed2(comic.outerWidth));
    EditOuterHeight->setText(Fixed2(comic.outerHeight));
    CheckBoxOpen->setChecked(comic.spread);
    // The properties hold cm and the spin box mm, so 0.3 shows as 3. Rounding comes before the
    // cast because a product just below a whole number would otherwise lose a millimetre.
    UpDownCut->setValue(static_cast<int>(RoundHalfAway(comic.bleed * 10)));
    UpDownOpen->setValue(static_cast<int>(RoundHalfAway(comic.spreadOffset * 10)));
  });
  UpdateSpread();
}

void TFormObjectComic::ComboBoxTemplateSelect() {
  const int index = ComboBoxTemplate->currentIndex();
  // An index of -1 means a custom size; there is no row to load and the fields stay as they are.
  if (index < 0 || index >= kTemplateCount) return;
  const TComicTemplateRow& row = kTemplates[index];
  Quietly({CheckBoxOpen, UpDownCut, UpDownOpen}, [&] {
    // A template also replaces the guide's name, sets the bleed back to 3 mm and the offset to 0.
    EditName->setText(GetTemplateName(index));
    EditInnerWidth->setText(QString::fromLatin1(row.innerWidth));
    EditInnerHeight->setText(QString::fromLatin1(row.innerHeight));
    EditOuterWidth->setText(QString::fromLatin1(row.outerWidth));
    EditOuterHeight->setText(QString::fromLatin1(row.outerHeight));
    UpDownCut->setValue(kDefaultBleedMm);
    CheckBoxOpen->setChecked(row.spread);
    UpDownOpen->setValue(0);
  });
  UpdateSpread();
}

// The offset keeps its value while disabled, and ReadTo stores it all the same.
void TFormObjectComic::UpdateSpread() {
  const bool spread = CheckBoxOpen->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(LabelOpenOffset), static_cast<QWidget*>(UpDownOpen),
                           static_cast<QWidget*>(LabelOpenMm)}) {
    control->setEnabled(spread);
  }
}

void TFormObjectComic::ReadTo(TMangaVectorProp& target) const {
  TMangaComicTemplate& comic = target.comic;
  for (auto [edit, field] :
       {std::pair{EditInnerWidth, &comic.innerWidth}, std::pair{EditInnerHeight, &comic.innerHeight},
        std::pair{EditOuterWidth, &comic.outerWidth}, std::pair{EditOuterHeight, &comic.outerHeight}}) {
    // Each field is stored as soon as it is parsed: with "abc" as the inner height the new inner
    // width is kept, while both finish sizes, the spread flag, the bleed and the offset stay old.
    const std::optional<double> value = ParseReal(edit->text());
    if (!value) return;
    *field = *value;
  }
  comic.spread = CheckBoxOpen->isChecked();
  // Millimetres go back to cm: 3 gives 0.3 and an offset of -25 gives -2.5.
  comic.bleed = UpDownCut->value() * 0.1;
  comic.spreadOffset = UpDownOpen->value() * 0.1;
}

}  // namespace zenk
