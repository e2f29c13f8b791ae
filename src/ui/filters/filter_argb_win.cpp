/*
 * Turns the rows chosen in four combo boxes into the per-channel choice that the 32-bit pass runs
 * with. A change by the user goes through ChoiceChanged, which refreshes the reset button and then
 * asks for a preview. Passes reads the boxes when it is called and gives the pass its own copy, so
 * later changes do not reach a pass already handed out.
 */
#include "ui/filters/filter_argb_win.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace zenk {
namespace {

// The sources in the order of `ArgbSource`; the same texts in every language.
constexpr const char* kSources[] = {
    "A",       "R",       "G", "B",   "255 - A",         "255 - R",
    "255 - G", "255 - B", "0", "255", "(R + G + B) / 3", "255 - (R + G + B) / 3"};

// The row number is the enum value. An empty combo reports -1, which the clamp turns into 0, the
// first source; row 11 is the last.
ArgbSource SourceOf(const QComboBox* combo) {
  return static_cast<ArgbSource>(
      std::clamp(combo->currentIndex(), 0, static_cast<int>(std::size(kSources)) - 1));
}

}  // namespace

TFormFilterARGB::TFormFilterARGB(QWidget* owner) : CFilterDialog(owner, "TFormFilterARGB", FilterId::Argb) {
  setWindowTitle(QStringLiteral("ARGB変換"));
  QComboBox** combos[] = {&ComboBoxA, &ComboBoxR, &ComboBoxG, &ComboBoxB};
  const char* names[] = {"ComboBoxA", "ComboBoxR", "ComboBoxG", "ComboBoxB"};
  for (int i = 0; i < 4; ++i) {
    *combos[i] = ComboBox(names[i]);
    // Filled before it is connected: the first item added moves the current index from -1 to 0,
    // and ChoiceChanged would then use boxes and a button that do not exist yet.
    FillChoices(*combos[i]);
    OnChange(*combos[i], &TFormFilterARGB::ChoiceChanged);
  }
  AddRow(LabelA = Label("LabelA", QStringLiteral("A = ")), ComboBoxA);
  AddRow(LabelR = Label("LabelR", QStringLiteral("R = ")), ComboBoxR);
  AddRow(LabelG = Label("LabelG", QStringLiteral("G = ")), ComboBoxG);
  AddRow(LabelB = Label("LabelB", QStringLiteral("B =")), ComboBoxB);
  AddLayout(Row({kStretch, ButtonReset = Button("ButtonReset", QStringLiteral("リセット"))}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnClick(ButtonReset, [this] {
    Reset();
    Preview();
  });
  // Needs all four boxes and ButtonReset, since it also sets the button's first state.
  Reset();
}

void TFormFilterARGB::FillChoices(QComboBox* combo) {
  for (const char* source : kSources) combo->addItem(QString::fromLatin1(source));
  combo->setMaxVisibleItems(static_cast<int>(std::size(kSources)));
}

TArgbChoice TFormFilterARGB::GetChoice() const {
  TArgbChoice choice;
  choice.a = SourceOf(ComboBoxA);
  choice.r = SourceOf(ComboBoxR);
  choice.g = SourceOf(ComboBoxG);
  choice.b = SourceOf(ComboBoxB);
  return choice;
}

TFilterPasses TFormFilterARGB::Passes() const {
  const TArgbChoice choice = GetChoice();
  TFilterPasses passes;
  passes.bit32 = [choice](const TFilterParam& param, CImageTile32& plane, double) {
    FilterArgb32(param, plane, choice);
  };
  return passes;
}

void TFormFilterARGB::Reset() {
  Quietly({ComboBoxA, ComboBoxR, ComboBoxG, ComboBoxB}, [&] {
    ComboBoxA->setCurrentIndex(static_cast<int>(ArgbSource::A));
    ComboBoxR->setCurrentIndex(static_cast<int>(ArgbSource::R));
    ComboBoxG->setCurrentIndex(static_cast<int>(ArgbSource::G));
    ComboBoxB->setCurrentIndex(static_cast<int>(ArgbSource::B));
  });
  UpdateResetButton();
}

void TFormFilterARGB::PrepareRun(const TFilterTarget&) {
  Reset();
}

// The identity is a default TArgbChoice, so its defaults must match the four values Reset selects;
// otherwise the button would stay enabled right after a reset.
void TFormFilterARGB::UpdateResetButton() {
  const TArgbChoice choice = GetChoice();
  const TArgbChoice identity;
  ButtonReset->setEnabled(choice.a != identity.a || choice.r != identity.r || choice.g != identity.g ||
                          choice.b != identity.b);
}

void TFormFilterARGB::ChoiceChanged() {
  UpdateResetButton();
  Preview();
}

}  // namespace zenk
