/*
 * Runs a throwaway drawing document inside a dialog and times each pointer event on it. The
 * panel's handlers pass mouse events to the document through Timed, which measures the call,
 * writes the milliseconds to the status line and calls Present. Present copies the document's
 * front buffer into shown_ and hands that to the panel. Reset has to run before the first event,
 * as the constructor sees to, because the handlers use doc_ without a check.
 */
#include "ui/app/dialogs/test_win.h"

#include <chrono>
#include <cstring>

#include "core/edit/input/bench_doc.h"
#include "platform/image_panel.h"

namespace zenk {
namespace {

constexpr std::int32_t kWidth = 500;
constexpr std::int32_t kHeight = 700;
constexpr std::int32_t kClientWidth = 520;
constexpr std::int32_t kClientHeight = 720;

std::int32_t ButtonCode(MouseButton button) {
  return static_cast<std::int32_t>(button);
}

}  // namespace

TFormTest::TFormTest(QWidget* owner, CMangaControl& brushes)
    : CDialog(owner, "TFormTest"), brushes_(brushes) {
  setWindowTitle(QStringLiteral("Test"));
  PaintBox = new CImagePanel(this);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  PaintBox->setFixedSize(kClientWidth, kClientHeight);
  AddWidget(PaintBox);
  AddWidget(LabelStatus = Label("LabelStatus"));
  ButtonReset = Button("ButtonReset", QStringLiteral("Reset"));
  AddButtons({ButtonReset, BitBtnOk = OkButton()});
  OnClick(ButtonReset, &TFormTest::Reset);
  CImagePanel::THandlers& on = PaintBox->Handlers();
  on.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    // Kept until the release, because the move handler is given no button and passes this one on;
    // 0 means that none is held.
    button_ = ButtonCode(button);
    Timed([&] { doc_->GetEvent()->MouseDown(&doc_->GetWindow(), button_, x, y, 1.0); });
  };
  on.mouseMove = [this](ShiftState, int x, int y) {
    Timed([&] { doc_->GetEvent()->MouseMove(&doc_->GetWindow(), button_, x, y, 1.0); });
  };
  on.mouseUp = [this](MouseButton button, ShiftState, int x, int y) {
    if (ButtonCode(button) != button_) return;
    Timed([&] { doc_->GetEvent()->MouseUp(&doc_->GetWindow(), button_, x, y, 1.0); });
    button_ = 0;
  };
  Reset();
}

// Defined here, where CMangaBenchDoc is a complete type, because the unique_ptr cannot delete the
// class that the header only declares.
TFormTest::~TFormTest() = default;

void TFormTest::Reset() {
  doc_ = std::make_unique<CMangaBenchDoc>(kWidth, kHeight, kClientWidth, kClientHeight);
  doc_->GetSystem()->SetMultiThread(true);
  doc_->GetEngine()->SetCheckerBG(false);
  doc_->GetControl()->GetBrush().CopyFrom(brushes_.GetBrushInfo() ? *brushes_.GetBrushInfo()
                                                                  : brushes_.GetBrush());
  doc_->GetControl()->SetForeColor(brushes_.GetForeColor());
  doc_->GetControl()->SetBackColor(brushes_.GetBackColor());
  doc_->GetView()->InvalidateAll();
  doc_->GetView()->Paint(&doc_->GetWindow());
  LabelStatus->setText(QStringLiteral("%1 x %2").arg(kWidth).arg(kHeight));
  Present();
}

template <class Call>
void TFormTest::Timed(Call call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  // The clock is read before Present, so copying the picture to the panel does not count.
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  LabelStatus->setText(QStringLiteral("%1 ms").arg(ms, 0, 'f', 2));
  Present();
}

void TFormTest::Present() {
  const CImage32& front = doc_->GetWindow().GetFront();
  if (front.GetWidth() <= 1) return;
  // The panel reads the pixels on every repaint, so it gets a copy that stays.
  shown_ = QImage(front.GetWidth(), front.GetHeight(), QImage::Format_RGB32);
  for (std::int32_t y = 0; y < front.GetHeight(); ++y) {
    // The source rows lie end to end, so row 2 of a buffer 520 pixels wide starts at pixel 1040,
    // while scanLine gives the start of the image's own row.
    std::memcpy(shown_.scanLine(y), front.GetPixels() + std::int64_t{y} * front.GetWidth(),
                sizeof(std::uint32_t) * static_cast<std::size_t>(front.GetWidth()));
  }
  PaintBox->SetImage(shown_);
}

}  // namespace zenk
