/*
 * Lets the user set opacity, resolution, zoom and repeat of an image object beside a small preview
 * on a checkerboard. LoadFrom copies the object's properties into the controls, and ShowPicture
 * renders its scaled image into picture_; DrawPreview composes that with the current opacity into
 * preview_. Dragging the opacity knob redraws only the preview, while letting it go runs
 * ApplyLive, which writes the values through ReadTo into the active object and repaints the
 * document.
 */
#include "ui/vector/object_img_win.h"

#include <QFormLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/number_text.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/vector/manga_vector.h"
#include "ui/vector/object_dialog_parts.h"

namespace zenk {
namespace {

constexpr int kChecker = 6;
constexpr std::uint32_t kCheckerLight = 0xffffffffu;
constexpr std::uint32_t kCheckerDark = 0xffe0e0e0u;

}  // namespace

TFormObjectImg::TFormObjectImg(QWidget* owner)
    : CDialog(owner, "TFormObjectImg"), preview_(kPreviewWidth, kPreviewHeight) {
  PaintBoxPreview = new CPictureBox(this, kPreviewWidth, kPreviewHeight);
  PaintBoxPreview->setObjectName(QStringLiteral("PaintBoxPreview"));
  EditName = Edit("EditName");
  PaintBoxAlpha = new COpacityBar(this);
  PaintBoxAlpha->setObjectName(QStringLiteral("PaintBoxAlpha"));
  LabelAlpha = Label("LabelAlpha", QStringLiteral("100%"));
  // Reserves room for the widest text, so the row keeps its layout as the percentage changes.
  LabelAlpha->setMinimumWidth(LabelAlpha->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
  ComboBoxDpi = ComboBox("ComboBoxDpi", {QStringLiteral("75"), QStringLiteral("150"), QStringLiteral("300"),
                                         QStringLiteral("600")});
  ComboBoxDpi->setEditable(true);
  // An editable combo box completes typed text from its list by default, so typing 7 would turn
  // into 75.
  ComboBoxDpi->setCompleter(nullptr);
  ComboBoxDpi->setCurrentText(QStringLiteral("150"));
  UpDownZoom = SpinBox("UpDownZoom", {1, 10000});
  UpDownZoom->setSingleStep(10);
  UpDownZoom->setValue(100);
  UpDownZoom->setSuffix(QStringLiteral(" %"));
  UpDownRepeatX = SpinBox("UpDownRepeatX", {1, 1024});
  UpDownRepeatY = SpinBox("UpDownRepeatY", {1, 1024});
  StatusBar = TForm::StatusBar("StatusBar");

  auto* fields = new QFormLayout;
  fields->addRow(LabelName = Label("LabelName"), EditName);
  fields->addRow(LabelOpacity = Label("LabelOpacity"), Row({PaintBoxAlpha, LabelAlpha}));
  fields->addRow(LabelReso = Label("LabelReso"),
                 Row({ComboBoxDpi, LabelDpiUnit = Label("LabelDpiUnit", QStringLiteral("dpi")), kStretch}));
  fields->addRow(LabelMul = Label("LabelMul"), UpDownZoom);
  fields->addRow(
      LabelRepeat = Label("LabelRepeat"),
      Row({UpDownRepeatX, Label("LabelRepeatTimes", QStringLiteral("x")), UpDownRepeatY, kStretch}));
  AddLayout(Row({PaintBoxPreview, Column({fields, kStretch})}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar);

  PaintBoxAlpha->OnUserChange([this] { DrawPreview(); });
  PaintBoxAlpha->OnRelease([this] { ApplyLive(); });
  DrawPreview();
}

void TFormObjectImg::LoadFrom(const CMangaVector& object) {
  loading_ = true;
  const TMangaVectorProp& p = object.GetProp();
  Quietly({EditName, ComboBoxDpi, UpDownZoom, UpDownRepeatX, UpDownRepeatY}, [&] {
    EditName->setText(QString::fromStdU16String(p.name));
    PaintBoxAlpha->SetValue(p.alpha);
    // The property is a factor, the box a percentage. Rounding matters: 0.29 * 100 comes out just
    // below 29 in binary, and a plain cast would show 28.
    UpDownZoom->setValue(static_cast<int>(RoundHalfAway(p.zoomX * 100)));
    ComboBoxDpi->setCurrentText(QString::number(p.resolution));
    UpDownRepeatX->setValue(p.repeatX);
    UpDownRepeatY->setValue(p.repeatY);
  });
  loading_ = false;
  DrawPreview();
}

void TFormObjectImg::ShowPicture(CMangaVector& object) {
  const std::int32_t rasterW = object.GetImageWidth();
  const std::int32_t rasterH = object.GetImageHeight();
  const double w = std::max(1, rasterW);
  const double h = std::max(1, rasterH);
  // The smaller ratio fits both sides and keeps the proportions: a raster twice as wide as the
  // preview and equally high gets 0.5. Small rasters are enlarged. The lower bound of 1 avoids a
  // division by zero above, and below it keeps a very thin raster from vanishing.
  const double fit = std::min(kPreviewWidth / w, kPreviewHeight / h);
  const auto pw = std::max(1, static_cast<std::int32_t>(w * fit));
  const auto ph = std::max(1, static_cast<std::int32_t>(h * fit));
  picture_.Resize(pw, ph);
  picture_.Fill(0xffffffffu);
  CImage8 mask(pw, ph);
  mask.Fill(0);
  object.RenderThumb(picture_, mask);
  const std::int32_t depth = object.GetImageBpp();
  if (depth != 32) {
    // Grey and line-art rasters show as ink of the object's colour on white.
    const std::uint32_t ink = object.GetColor();
    for (std::int32_t y = 0; y < ph; ++y) {
      for (std::int32_t x = 0; x < pw; ++x) {
        const std::uint32_t a = mask.GetPixel(x, y);
        // Blends one channel with white by the mask value and leaves it at its place in the pixel:
        // 200 at mask 51 gives (200 * 51 + 255 * 204) / 255 = 244. Mask 0 gives white, 255 the
        // pure ink.
        auto mix = [a](std::uint32_t c, int shift) {
          const std::uint32_t v = (c >> shift) & 0xffu;
          return ((v * a + 255u * (255u - a)) / 255u) << shift;
        };
        // The pixel is made opaque whatever the ink's top byte holds; the object's opacity comes
        // in later, in DrawPreview.
        picture_.SetPixelUnchecked(x, y, 0xff000000u | mix(ink, 16) | mix(ink, 8) | mix(ink, 0));
      }
    }
  }
  StatusBar->showMessage(QString::number(rasterW) + QStringLiteral(" * ") + QString::number(rasterH) +
                         QStringLiteral(" (%1bpp)").arg(depth));
  DrawPreview();
}

void TFormObjectImg::DrawPreview() {
  for (int y = 0; y < kPreviewHeight; ++y) {
    for (int x = 0; x < kPreviewWidth; ++x) {
      // Squares whose column and row numbers add up to an odd number are dark: (6, 0) gives 1 and
      // is dark, (6, 6) gives 2 and is light.
      const bool dark = ((x / kChecker) + (y / kChecker)) % 2 != 0;
      preview_.SetPixelUnchecked(x, y, dark ? kCheckerDark : kCheckerLight);
    }
  }
  // A picture of 1 by 1 counts as none, and only the checkerboard shows.
  if (picture_.GetWidth() > 1 || picture_.GetHeight() > 1) {
    const std::int32_t ox = kPreviewWidth / 2 - picture_.GetWidth() / 2;
    const std::int32_t oy = kPreviewHeight / 2 - picture_.GetHeight() / 2;
    const auto opacity =
        static_cast<std::uint8_t>(std::clamp(static_cast<int>(PaintBoxAlpha->Value()), 0, 255));
    TBltOp32 normal;
    normal.op = static_cast<std::int32_t>(BlendOp::Normal);
    normal.opacity = opacity;
    preview_.BltImage(normal, ox, oy, picture_);
    // The frame starts one pixel outside and is two pixels larger, so it surrounds the picture
    // instead of covering its edge.
    DrawRectFrame32(preview_, ox - 1, oy - 1, picture_.GetWidth() + 2, picture_.GetHeight() + 2, 0xff000000u,
                    128);
  }
  PaintBoxPreview->Show(preview_);
  // Truncated, so 100% appears only with the knob at 255.
  const QString percent = OpacityPercentText(PaintBoxAlpha->Value(), false);
  if (LabelAlpha->text() != percent) LabelAlpha->setText(percent);
}

void TFormObjectImg::ReadTo(TMangaVectorProp& target) const {
  // Clamped before the cast, since a byte would wrap 256 to 0.
  target.alpha = static_cast<std::uint8_t>(std::clamp(static_cast<int>(PaintBoxAlpha->Value()), 0, 255));
  target.zoomX = target.zoomY = UpDownZoom->value() * 0.01;
  target.repeatX = UpDownRepeatX->value();
  target.repeatY = UpDownRepeatY->value();
  try {
    const std::int32_t dpi = StringToInt(ComboBoxDpi->currentText().trimmed().toStdString());
    // A resolution below one would be divided by when the image is drawn: it reads as no number.
    if (dpi >= 1) target.resolution = dpi;
  } catch (const std::exception&) {
    // Not a whole number: the resolution stays.
  }
}

void TFormObjectImg::ApplyLive() {
  const TActiveObject target = FindActiveObject(host_);
  // FindActiveObject accepts a null host and then finds no object, so host_ is dereferenced below
  // only when it is set.
  if (target.object == nullptr) return;
  ReadTo(target.object->GetProp());
  RepaintActiveObject(*host_, target);
  DrawPreview();
}

}  // namespace zenk
