#pragma once
// The size-list dialog: the brush size candidates as lines of text, one a line, to edit freely.
#include "core/brush/library/brush_sizes.h"
#include "platform/dialog.h"

class QPlainTextEdit;
class QPushButton;

namespace zenk {

class TFormBrushSizeList final : public CDialog {
 public:
  explicit TFormBrushSizeList(QWidget* owner = nullptr);

  /// One line a candidate, in list order.
  void SetSizes(const TBrushSizeList& sizes);
  /// The lines that are numbers, clamped, in order; other lines (empty ones too) are skipped.
  TBrushSizeList GetSizes() const;

  QPlainTextEdit* Memo = nullptr;
  QPushButton* BitBtnOk = nullptr;
  QPushButton* BitBtnCancel = nullptr;
};

}  // namespace zenk
