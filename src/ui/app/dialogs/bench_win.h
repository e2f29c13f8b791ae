#pragma once
// Help > Developer > Benchmark: runs the developer benchmark (dev_bench.h) and lists its lines.
#include <QPlainTextEdit>

#include "platform/dialog.h"

namespace zenk {

class TFormBench final : public CDialog {
 public:
  explicit TFormBench(QWidget* owner);

  /// Runs every measurement, listing each line as it comes.
  void Run();

  QPlainTextEdit* MemoResult;
  QPushButton* ButtonRun;
  QPushButton* BitBtnOk;
};

}  // namespace zenk
