/*
 * Asks for a rotation angle and redraws a small preview whenever the angle, direction or filtering
 * changes. Setup shrinks the layer picture once and keeps the result, so each redraw turns only
 * that small image. The preview takes its angle from SignedAngle, the same value callers get, so
 * the two agree on direction.
 */
#include "ui/app/dialogs/rot_win.h"

#include <QPainter>

#include <algorithm>

#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

// Side of the square preview box in pixels.
constexpr int kPreviewSide = 180;

}  // namespace

TFormRot::TFormRot(QWidget* owner) : CDialog(owner, "TFormRot") {
  EditRot = Make<QDoubleSpinBox>("EditRot");
  EditRot->setRange(-360.0, 360.0);
  EditRot->setDecimals(1);
  EditRot->setValue(0.0);
  AddRow(LabelRot = Label("LabelRot"), Row({EditRot, LabelDeg = Label("LabelDeg"), kStretch}));
  AddRow(CheckBoxClock = CheckBox("CheckBoxClock"));
  AddRow(CheckBoxAA = CheckBox("CheckBoxAA"));
  CheckBoxClock->setChecked(true);
  CheckBoxAA->setChecked(true);
  ImagePreview = Label("ImagePreview");
  ImagePreview->setFixedSize(kPreviewSide, kPreviewSide);
  ImagePreview->setAlignment(Qt::AlignCenter);
  ImagePreview->setFrameShape(QFrame::StyledPanel);
  AddWidget(ImagePreview);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  QObject::connect(EditRot, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                   [this] { ShowPreview(); });
  OnChange(CheckBoxClock, &TFormRot::ShowPreview);
  OnChange(CheckBoxAA, &TFormRot::ShowPreview);
}

void TFormRot::Setup(const CImage32& layerPicture) {
  const QImage shown(reinterpret_cast<const uchar*>(layerPicture.GetPixels()), layerPicture.GetWidth(),
                     layerPicture.GetHeight(), layerPicture.GetWidth() * 4, QImage::Format_ARGB32);
  // The preview turns a picture that fits the box in any direction.
  const int side = kPreviewSide * 7 / 10;
  // The side is 180 * 7 / 10 = 126. A 126-pixel square has a diagonal of about 178, so its corners
  // stay inside the 180-pixel box at every angle.
  picture_ = shown.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  ShowPreview();
}

// A clockwise 30 gives -30. A negative entry reverses the direction, so -30 with the clockwise box
// checked gives 30.
double TFormRot::SignedAngle() const {
  return CheckBoxClock->isChecked() ? -EditRot->value() : EditRot->value();
}

void TFormRot::ShowPreview() {
  QImage canvas(kPreviewSide, kPreviewSide, QImage::Format_ARGB32);
  canvas.fill(QColor(0xe0, 0xe0, 0xe0));
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, CheckBoxAA->isChecked());
  // The origin moves to the centre before the rotation, so the picture turns about its own middle.
  painter.translate(kPreviewSide / 2.0, kPreviewSide / 2.0);
  // Screen y grows downward, so a clockwise turn is a positive angle for the painter.
  painter.rotate(-SignedAngle());
  // Until Setup has supplied a picture, only the grey background is drawn.
  if (!picture_.isNull()) {
    // White goes underneath first, so transparent parts of the layer look like paper and not like
    // the grey surround.
    painter.fillRect(
        QRectF(-picture_.width() / 2.0, -picture_.height() / 2.0, picture_.width(), picture_.height()),
        Qt::white);
    painter.drawImage(QPointF(-picture_.width() / 2.0, -picture_.height() / 2.0), picture_);
    painter.setPen(QPen(QColor(0x33, 0x99, 0xff), 1));
    painter.drawRect(
        QRectF(-picture_.width() / 2.0, -picture_.height() / 2.0, picture_.width(), picture_.height()));
  }
  // Painting has to be finished before the canvas is converted to a pixmap.
  painter.end();
  ImagePreview->setPixmap(QPixmap::fromImage(canvas));
}

}  // namespace zenk
