#pragma once
// The property dialog of image objects: name, opacity, resolution, magnification and repetition,
// with the object's picture over a checkerboard. Releasing the opacity knob shows every value on the
// active object at once; the caller restores its copy on Cancel and records the step on OK.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>

#include <cstdint>

#include "core/raster/pixel/image32.h"
#include "core/vector/vector_prop.h"
#include "platform/dialog.h"

namespace zenk {

class COpacityBar;
class CMangaVector;
class CPictureBox;
class IPanelHost;

class TFormObjectImg final : public CDialog {
 public:
  static constexpr int kPreviewWidth = 160;
  static constexpr int kPreviewHeight = 120;

  explicit TFormObjectImg(QWidget* owner);

  void SetHost(IPanelHost* host) { host_ = host; }
  void LoadFrom(const CMangaVector& object);
  /// Fits the object's raster into the preview and names its size and depth in the status line.
  void ShowPicture(CMangaVector& object);
  void ReadTo(TMangaVectorProp& target) const;
  void DrawPreview();
  const CImage32& PreviewImage() const { return preview_; }

  TMangaVectorProp prop;

  CPictureBox* PaintBoxPreview;
  QLabel* LabelName;
  QLineEdit* EditName;
  QLabel* LabelOpacity;
  COpacityBar* PaintBoxAlpha;
  QLabel* LabelAlpha;
  QLabel* LabelReso;
  QComboBox* ComboBoxDpi;
  QLabel* LabelDpiUnit;
  QLabel* LabelMul;
  /// The magnification in percent: the edit and its up-down are one spin box.
  QSpinBox* UpDownZoom;
  QLabel* LabelRepeat;
  QSpinBox* UpDownRepeatX;
  QSpinBox* UpDownRepeatY;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  void ApplyLive();

  IPanelHost* host_ = nullptr;
  CImage32 preview_;
  CImage32 picture_;
  bool loading_ = false;
};

}  // namespace zenk
