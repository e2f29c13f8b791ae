/*
 * Lets the user remap tones with handles on an input and an output bar, beside a histogram of the
 * active layer. PrepareRun counts the histograms and resets the handles before the dialog shows.
 * Mouse events on a panel go to its bar and then through HandlesMoved, which refreshes the
 * read-outs, the drawings and the canvas preview at once. The handle values in the two bars are
 * the only source of the parameters; the edits merely display them.
 */
#include "ui/filters/filter_level_win.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/levels_gamma.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/draw/gradient.h"
#include "core/raster/draw/histogram.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/filters/filter_preview.h"

namespace zenk {
namespace {

constexpr std::int32_t kBarWidth = 256;
constexpr std::int32_t kBarHeight = 21;
constexpr std::int32_t kHistogramHeight = 100;
constexpr std::int32_t kMarkerRow = 2;
constexpr std::uint32_t kBarColour = 0xFF000000u;
// Handle indexes follow the order in which the constructor adds the values to each bar, so the two
// must change together.
enum Handle : std::int32_t { Low = 0, Middle = 1, High = 2 };
enum OutputHandle : std::int32_t { OutLow = 0, OutHigh = 1 };
enum TextId : std::int32_t { TextDefault = 0, TextRgb = 1, TextGamma = 2 };

CImagePanel* Panel(CImagePanel* panel, std::int32_t w, std::int32_t h) {
  panel->setFixedSize(w, h);
  return panel;
}

}  // namespace

TFormFilterLevel::TFormFilterLevel(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterLevel", FilterId::Level) {
  setWindowTitle(QStringLiteral("レベル補正"));
  marker_ = MakeBarMarker();
  PaintBox1 = Panel(Make<CImagePanel>("PaintBox1"), kBarWidth, kBarHeight);
  PaintBox2 = Panel(Make<CImagePanel>("PaintBox2"), kBarWidth, kBarHeight);
  PaintBox3 = Panel(Make<CImagePanel>("PaintBox3"), kBarWidth, kHistogramHeight);
  LabelInput = Label("LabelInput", QStringLiteral("入力"));
  LabelOutput = Label("LabelOutput", QStringLiteral("出力"));
  LabelHistogram = Label("LabelHistogram", QStringLiteral("ヒストグラム表示"));
  LabelGamma = Label("LabelGamma");
  ComboBoxHist = ComboBox("ComboBoxHist");
  const auto readOut = [this](std::string_view name, const char* text) {
    // The edits are disabled because they only mirror the handles; nothing reads their text back.
    QLineEdit* edit = Edit(name, QString::fromLatin1(text));
    edit->setEnabled(false);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    edit->setAlignment(Qt::AlignRight);
    return edit;
  };
  EditLow = readOut("EditLow", "0");
  EditMid = readOut("EditMid", "128");
  EditHigh = readOut("EditHigh", "255");
  EditLow2 = readOut("EditLow2", "0");
  EditHigh2 = readOut("EditHigh2", "255");

  AddLayout(Row({LabelHistogram, ComboBoxHist, kStretch}));
  AddWidget(PaintBox3);
  AddLayout(Row({LabelInput, kStretch, LabelGamma}));
  AddWidget(PaintBox1);
  AddLayout(Row({EditLow, kStretch, EditMid, kStretch, EditHigh}));
  AddWidget(LabelOutput);
  AddWidget(PaintBox2);
  AddLayout(Row({EditLow2, kStretch, EditHigh2}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  // The bar is as wide as its panel, so mouse coordinates from the panel can be passed on
  // unchanged.
  input_.SetRect(0, 0, kBarWidth, kBarHeight);
  input_.SetRange(0, 255, 255);
  for (const double v : {0.0, 128.0, 255.0}) {
    input_.AddValue(v);
    input_.AddHandleImage(marker_, kMarkerRow);
  }
  output_.SetRect(0, 0, kBarWidth, kBarHeight);
  output_.SetRange(0, 255, 255);
  output_.SetKeepOrder(false);
  for (const double v : {0.0, 255.0}) {
    output_.AddValue(v);
    output_.AddHandleImage(marker_, kMarkerRow);
  }
  // Drawn once into the bar's back image: black at the left end to white at the right, matching
  // output values 0 to 255.
  DrawGradient32Simple(output_.GetBackImage(), NRECT(0, 0, kBarWidth, kBarHeight), 0, 0, 0xFF000000u,
                       kBarWidth, 0, 0xFFFFFFFFu, 0, 0, 0);
  histogramImage_.Resize(kBarWidth, kHistogramHeight);

  // Both panels share these handlers. `bar` refers to a member of the dialog, so the reference
  // stays valid after the constructor returns.
  const auto connect = [this](CImagePanel* panel, CMultiTrackBar& bar) {
    CImagePanel::THandlers& h = panel->Handlers();
    h.mouseDown = [this, &bar](MouseButton button, ShiftState, int x, int y) {
      if (button != MouseButton::Left) return;
      bar.MouseDown(x, y);
      // Must come before HandlesMoved, so that the read-outs and preview already use the
      // re-centred middle handle. For the output bar it changes nothing, since it looks only at a
      // drag on the input bar.
      KeepMiddleCentred();
      HandlesMoved();
    };
    h.mouseMove = [this, &bar](ShiftState, int x, int y) {
      // The bar receives every move, but the costly redraw and preview run only during a drag.
      bar.MouseMove(x, y);
      KeepMiddleCentred();
      if (bar.IsDragging()) HandlesMoved();
    };
    h.mouseUp = [this, &bar](MouseButton, ShiftState, int, int) {
      // Asked before the bar is told of the release, so that a release without a drag causes no
      // preview.
      if (!bar.IsDragging()) return;
      bar.MouseUp();
      HandlesMoved();
    };
  };
  connect(PaintBox1, input_);
  connect(PaintBox2, output_);
  OnChange(ComboBoxHist, &TFormFilterLevel::DrawAll);
  // Fills the combo box and the read-outs, so it has to follow the creation of the widgets and the
  // adding of the handle values.
  FormCaptionsApplied();
}

void TFormFilterLevel::FormCaptionsApplied() {
  Quietly({ComboBoxHist}, [&] {
    // The index is saved because clear() loses it. It is -1 while the list is still empty, which
    // becomes 0, the plain histogram.
    const int chosen = std::max(0, ComboBoxHist->currentIndex());
    ComboBoxHist->clear();
    ComboBoxHist->addItem(ToQString(UiTextFilterLevel(TextDefault)));
    ComboBoxHist->addItem(ToQString(UiTextFilterLevel(TextRgb)));
    ComboBoxHist->setCurrentIndex(chosen);
  });
  ShowReadOuts();
}

void TFormFilterLevel::SetHistogramChoice(std::int32_t choice) {
  // Any other value, -1 included, leaves the choice alone. The change is made quietly because
  // FormShow draws the histogram anyway.
  if (choice == 0 || choice == 1) Quietly({ComboBoxHist}, [&] { ComboBoxHist->setCurrentIndex(choice); });
}

double TFormFilterLevel::GetGamma() const {
  return LevelsGamma(input_.GetValue(Low), input_.GetValue(Middle), input_.GetValue(High));
}

TLevelsParam TFormFilterLevel::GetLevels() const {
  TLevelsParam levels;
  // Handle values are cut to integers for the record, whereas the gamma below is computed from the
  // uncut ones.
  levels.inputLow = static_cast<std::int32_t>(input_.GetValue(Low));
  levels.inputMiddle = static_cast<std::int32_t>(input_.GetValue(Middle));
  levels.inputHigh = static_cast<std::int32_t>(input_.GetValue(High));
  // Read by handle index, not by position: if the handles have crossed, outputLow is larger than
  // outputHigh and is passed on that way.
  levels.outputLow = static_cast<std::int32_t>(output_.GetValue(OutLow));
  levels.outputHigh = static_cast<std::int32_t>(output_.GetValue(OutHigh));
  levels.gamma = GetGamma();
  return levels;
}

TFilterPasses TFormFilterLevel::Passes() const {
  const TLevelsParam levels = GetLevels();
  TFilterPasses passes;
  // The levels are copied into the pass, and the scale is ignored because a tone mapping has no
  // length in pixels.
  passes.bit32 = [levels](const TFilterParam& param, CImageTile32& plane, double) {
    // One record serves all three colour channels.
    FilterLevels32(param, plane, levels, levels, levels);
  };
  passes.bit8 = [levels](const TFilterParam& param, CImageTile8& plane, double) {
    FilterLevels8(param, plane, levels);
  };
  return passes;
}

void TFormFilterLevel::PrepareRun(const TFilterTarget& target) {
  CountHistograms(target);
  ResetHandles();
}

void TFormFilterLevel::FormShow() {
  DrawAll();
}

void TFormFilterLevel::CountHistograms(const TFilterTarget& target) {
  // Cleared first, so that a missing engine or layer leaves empty histograms instead of those of
  // the previous run.
  histograms_.Clear();
  CMangaLayer* layer =
      target.view->GetEngine() != nullptr ? target.view->GetEngine()->GetActiveLayer() : nullptr;
  if (layer == nullptr) return;
  if (layer->Is32bpp()) CountLevelsHistograms32(layer->GetTile32(), &layer->GetMipmap32(), histograms_);
  if (layer->Is8bpp()) CountLevelsHistograms8(layer->GetTile8(), &layer->GetMipmap8(), histograms_);
}

void TFormFilterLevel::ResetHandles() {
  // Set without regard to order, since the old positions may conflict with the new ones: if the
  // last run left high at 10, middle goes to 128 before high is back at 255.
  input_.SetValueUnordered(Low, 0);
  input_.SetValueUnordered(Middle, 128);
  input_.SetValueUnordered(High, 255);
  output_.SetValueUnordered(OutLow, 0);
  output_.SetValueUnordered(OutHigh, 255);
  ShowReadOuts();
}

void TFormFilterLevel::KeepMiddleCentred() {
  // Moving low or high puts the gamma back to 1.
  if (input_.IsDragging() && input_.GetActiveHandle() != Middle) input_.CenterValue(Middle);
}

void TFormFilterLevel::HandlesMoved() {
  ShowReadOuts();
  DrawAll();
  Preview();
}

void TFormFilterLevel::ShowReadOuts() {
  const auto show = [](QLineEdit* edit, double v) {
    edit->setText(QString::number(static_cast<std::int32_t>(v)));
  };
  show(EditLow, input_.GetValue(Low));
  show(EditMid, input_.GetValue(Middle));
  show(EditHigh, input_.GetValue(High));
  show(EditLow2, output_.GetValue(OutLow));
  show(EditHigh2, output_.GetValue(OutHigh));
  LabelGamma->setText(ToQString(UiTextFilterLevel(TextGamma)) + QStringLiteral(": ") +
                      QString::number(GetGamma(), 'f', 2));
}

void TFormFilterLevel::DrawAll() {
  const auto low = static_cast<std::int32_t>(input_.GetValue(Low));
  // The upper bound is one past the handle: a handle at 255 gives 256, the full width of the
  // histogram.
  const auto high = static_cast<std::int32_t>(input_.GetValue(High) + 1);
  if (ComboBoxHist->currentIndex() == 1) {
    DrawHistogramRGB(histograms_.red, histograms_.green, histograms_.blue, histogramImage_, 1.0, low, high);
  } else {
    DrawHistogram(histograms_.plain, histogramImage_, 1.0, kBarColour, low, high);
  }
  // The histogram is painted along with both bars, because moving the input handles changes its
  // low and high bounds too.
  histogramImage_.DrawToWindowAt(*PaintBox3, 0, 0);
  input_.Paint(*PaintBox1);
  output_.Paint(*PaintBox2);
}

}  // namespace zenk
