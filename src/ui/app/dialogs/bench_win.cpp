/*
 * Shows a read-only list and a Run button that carries out the developer benchmark on the dialog's
 * own thread. Each finished line is appended through a callback, which also lets the window redraw
 * between measurements.
 */
#include "ui/app/dialogs/bench_win.h"

#include <QCoreApplication>

#include "core/host/wait_cursor.h"
#include "ui/app/dev_bench.h"

namespace zenk {

TFormBench::TFormBench(QWidget* owner) : CDialog(owner, "TFormBench") {
  setWindowTitle(QStringLiteral("Benchmark"));
  MemoResult = new QPlainTextEdit(this);
  MemoResult->setObjectName(QStringLiteral("MemoResult"));
  MemoResult->setReadOnly(true);
  MemoResult->setMinimumSize(420, 200);
  AddWidget(MemoResult);
  ButtonRun = Button("ButtonRun", QStringLiteral("Run"));
  AddButtons({ButtonRun, BitBtnOk = OkButton()});
  OnClick(ButtonRun, &TFormBench::Run);
}

void TFormBench::Run() {
  const CWaitCursor wait = BeginWaitCursor();
  // The button stays off while the callback pumps events, and comes back on only after the last
  // line.
  ButtonRun->setEnabled(false);
  MemoResult->clear();
  RunDeveloperBenchmark([this](const TBenchLine& line) {
    MemoResult->appendPlainText(QString::fromStdString(FormatBenchLine(line)));
    // Only the list is drawn; input waits until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  ButtonRun->setEnabled(true);
}

}  // namespace zenk
