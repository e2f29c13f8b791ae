/*
 * Collects a star's diameter, roundness and corner count and redraws a small picture of it on a
 * checkerboard. The unit pair holds the diameter, GetParams turns the controls into numbers, and
 * DrawPreview uses those same numbers for the picture. SetDpi and SetFill bring in the resolution
 * and the colour.
 */
#include "ui/vector/object_add_polygon_win.h"

#include <QFormLayout>

#include "core/raster/draw/polygon_fill.h"
#include "core/raster/geom/shape.h"
#include "core/raster/pixel/image32.h"
#include "ui/vector/object_dialog_parts.h"

namespace zenk {
namespace {

constexpr int kChecker = 5;
constexpr std::uint32_t kCheckerLight = 0xffffffffu;
constexpr std::uint32_t kCheckerDark = 0xffe8e8e8u;

}  // namespace

TFormObjectAddPolygon::TFormObjectAddPolygon(QWidget* owner)
    : CDialog(owner, "TFormObjectAddPolygon"),
      preview_(std::make_unique<CImage32>(kPreviewSide, kPreviewSide)) {
  PageControl = Tabs("PageControl");
  PaintBox = new CPictureBox(this, kPreviewSide, kPreviewSide);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  EditR = Edit("EditR");
  ComboBox = TForm::ComboBox("ComboBox");
  FillObjectUnits(*ComboBox);
  TrackBar = TForm::TrackBar("TrackBar", {1, 100});
  TrackBar->setValue(50);
  TrackBar->setTickInterval(10);
  TrackBar->setTickPosition(QSlider::TicksBelow);
  LabelPer = Label("LabelPer", QStringLiteral("50%"));
  // Room for the widest text keeps the row from shifting as the slider goes from 50% to 100%.
  LabelPer->setMinimumWidth(LabelPer->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
  UpDown = SpinBox("UpDown", {3, 200});
  UpDown->setValue(5);

  auto* fields = new QFormLayout;
  fields->addRow(LabelDia = Label("LabelDia"), Row({EditR, ComboBox}));
  fields->addRow(LabelRound = Label("LabelRound"), Row({TrackBar, LabelPer}));
  fields->addRow(LabelVertex = Label("LabelVertex"), UpDown);
  TabSheetGear = Page(PageControl, "TabSheetGear", Row({PaintBox, Column({fields, kStretch})}));
  AddWidget(PageControl);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  // Only the width half of the pair is in use; the height has no controls, hence the null
  // pointers.
  diameter_.Bind(EditR, ComboBox, nullptr, nullptr);
  diameter_.SetWidth(SizeUnit::Pixel, 100, dpi_);
  QObject::connect(EditR, &QLineEdit::textEdited, this, [this] {
    diameter_.ReadWidth(dpi_);
    DrawPreview();
  });
  OnChange(ComboBox, [this] { diameter_.ShowWidth(dpi_); });
  OnChange(TrackBar, &TFormObjectAddPolygon::TrackBarChange);
  OnChange(UpDown, &TFormObjectAddPolygon::DrawPreview);
  DrawPreview();
}

void TFormObjectAddPolygon::FormShow() {
  // A tab page asks for less room than its polished controls need: it gets their size.
  TabSheetGear->setMinimumSize(TabSheetGear->sizeHint());
  adjustSize();
}

void TFormObjectAddPolygon::SetDpi(std::int32_t dpi) {
  dpi_ = dpi >= 1 ? dpi : 600;
  diameter_.Refresh(dpi_);
}

void TFormObjectAddPolygon::SetFill(std::uint32_t color, bool antialias) {
  // The alpha byte is forced to opaque, so 0x00336699 becomes 0xff336699.
  color_ = color | 0xff000000u;
  antialias_ = antialias;
  DrawPreview();
}

bool TFormObjectAddPolygon::GetParams(TGearParams& params) const {
  // The field holds a diameter but the result is a radius: 100 pixels give 50, and a slider at 50
  // gives roundness 0.5.
  params.radius = diameter_.Width() / 2.0;
  params.roundness = TrackBar->value() * 0.01;
  params.corners = UpDown->value();
  return params.corners >= UpDown->minimum() && params.corners <= UpDown->maximum();
}

void TFormObjectAddPolygon::TrackBarChange() {
  LabelPer->setText(QString::number(TrackBar->value()) + QStringLiteral("%"));
  DrawPreview();
}

void TFormObjectAddPolygon::DrawPreview() {
  CImage32& image = *preview_;
  for (int y = 0; y < kPreviewSide; ++y) {
    for (int x = 0; x < kPreviewSide; ++x) {
      // Cells are 5 pixels wide: x 7, y 3 gives 1 + 0, odd and dark; x 7, y 8 gives 1 + 1, even
      // and light. Painting every pixel also wipes out the star of the previous call.
      const bool dark = ((x / kChecker) + (y / kChecker)) % 2 != 0;
      image.SetPixelUnchecked(x, y, dark ? kCheckerDark : kCheckerLight);
    }
  }
  TGearParams params;
  if (GetParams(params)) {
    CShape star;
    // The outer radius is fixed at 45, which leaves 5 pixels free around the centre of a 100-pixel
    // square. The entered diameter therefore does not change the picture.
    star.SetStar(kPreviewSide / 2.0, kPreviewSide / 2.0, 45, params.roundness, params.corners);
    PolyFillOption option;
    option.antiAlias = antialias_;
    option.fourRows = antialias_;
    FillPolygon32(image, star.GetPoints(), color_, 255, option);
  }
  PaintBox->Show(image);
}

}  // namespace zenk
