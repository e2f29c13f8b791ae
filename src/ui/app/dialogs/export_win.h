#pragma once
// The export settings asked before a PNG or JPEG is written: whether a PNG keeps transparency, and
// the JPEG quality. Only the control of the format being written is enabled.
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include <cstdint>

#include "platform/dialog.h"
#include "ui/panels/widgets/track_bar_panel.h"

namespace zenk {

/// The picture format an export dialog is asked for.
enum class ExportFormat { Png, Jpeg };

struct TExportOptions {
  bool transparency = true;       // PNG: keep alpha; else merged onto the background colour
  std::int32_t jpegQuality = 80;  // 1..100, "JpegQuality"
};

class TFormExport final : public CDialog {
 public:
  explicit TFormExport(QWidget* owner);

  void Setup(const TExportOptions& options, ExportFormat format);
  TExportOptions Options() const;

  QCheckBox* CheckBoxAlpha;
  QLabel* LabelJpeg;
  QSpinBox* EditJpeg;
  CTrackBarPanel* TrackBarJpeg;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
};

}  // namespace zenk
