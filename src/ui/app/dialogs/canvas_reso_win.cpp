/*
 * Edits a width and height in selectable units together with a resolution, and hands back whole
 * pixels. The TUnitEditPair member holds the size behind the two fields, and the edit handlers
 * read a field into it and write the other side when proportions are locked. Setup and the
 * handlers write to fields that themselves report changes, so they all share the updating_ flag to
 * keep from calling each other. Setup also fixes the proportions and draws the optional preview.
 */
#include "ui/app/dialogs/canvas_reso_win.h"

#include <algorithm>
#include <cmath>

#include "core/engine/manga_engine.h"
#include "core/lang/message_text.h"
#include "core/raster/pixel/image32.h"
#include "core/view/document_preview.h"
#include "platform/qt_text.h"
#include "ui/app/dialogs/size_units.h"

namespace zenk {
namespace {

constexpr int kPreviewSide = 160;
constexpr int kMaxDpi = 9600;

// Rounds first and clamps before the cast, because converting a double outside the integer range
// is undefined. A size of 0.3 rounds to 0 and comes back as 1.
std::int32_t WholePixels(double pixels) {
  return static_cast<std::int32_t>(std::clamp(std::round(pixels), 1.0, 2147483647.0));
}

}  // namespace

TFormCanvasReso::TFormCanvasReso(QWidget* owner) : CDialog(owner, "TFormCanvasReso") {
  EditWidth = Edit("EditWidth");
  EditHeight = Edit("EditHeight");
  // Looping over the addresses of the members lets one body create both boxes and still choose the
  // name by comparing addresses.
  for (QComboBox** units : {&ComboBoxWidthUnit, &ComboBoxHeightUnit}) {
    *units = ComboBox(units == &ComboBoxWidthUnit ? "ComboBoxWidthUnit" : "ComboBoxHeightUnit");
    FillSizeUnits(**units);
  }
  EditDpi = SpinBox("EditDpi", {1, kMaxDpi});
  EditDpi->setValue(600);
  ImagePreview = Label("ImagePreview");
  ImagePreview->setMinimumSize(kPreviewSide, kPreviewSide);
  ImagePreview->setAlignment(Qt::AlignCenter);
  ImagePreview->setFrameShape(QFrame::StyledPanel);

  auto* fields = new QFormLayout;
  fields->addRow(LabelWidth = Label("LabelWidth"), Row({EditWidth, ComboBoxWidthUnit}));
  fields->addRow(LabelHeight = Label("LabelHeight"), Row({EditHeight, ComboBoxHeightUnit}));
  fields->addRow(LabelReso = Label("LabelReso"), Row({EditDpi, LabelDpiUnit = Label("LabelDpiUnit", "dpi")}));
  fields->addRow(CheckBoxAspect = CheckBox("CheckBoxAspect"));
  CheckBoxAspect->setChecked(true);
  AddLayout(Row({Column({fields, kStretch}), ImagePreview}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  // The pair needs all four widgets, and Setup at the end of the constructor needs the pair, so
  // this order must stay.
  pair_.Bind(EditWidth, ComboBoxWidthUnit, EditHeight, ComboBoxHeightUnit);
  OnChange(EditWidth, &TFormCanvasReso::WidthEdited);
  OnChange(EditHeight, &TFormCanvasReso::HeightEdited);
  OnChange(EditDpi, &TFormCanvasReso::DpiChanged);
  OnChange(ComboBoxWidthUnit, &TFormCanvasReso::UnitChanged);
  OnChange(ComboBoxHeightUnit, &TFormCanvasReso::UnitChanged);
  Setup(2000, 2000, 600, false);
}

void TFormCanvasReso::Setup(std::int32_t width, std::int32_t height, std::int32_t dpi, bool layerMode,
                            CMangaEngine* preview) {
  // Filling the fields sets off the change handlers, which would otherwise work on a half-written
  // size.
  updating_ = true;
  layerMode_ = layerMode;
  setWindowTitle(ToQString(GetMessageText(layerMode ? 8 : 7)));
  // A resolution of 0 shows as 600, and one of 12000 is cut to 9600, the limit of the spin box.
  const std::int32_t shownDpi = dpi > 0 ? std::min(dpi, kMaxDpi) : 600;
  EditDpi->setValue(shownDpi);
  // At least 1, since the edit handlers divide by these.
  aspectWidth_ = std::max(1, width);
  aspectHeight_ = std::max(1, height);
  // The units chosen last time stay; the values are the new size in them.
  const SizeUnit widthUnit = pair_.WidthUnit();
  const SizeUnit heightUnit = pair_.HeightUnit();
  pair_.SetSize(SizeUnit::Pixel, SizeUnit::Pixel, aspectWidth_, aspectHeight_, shownDpi);
  pair_.SetWidthUnit(widthUnit, shownDpi);
  pair_.SetHeightUnit(heightUnit, shownDpi);
  // Resolution belongs to the document; a layer has none of its own.
  EditDpi->setEnabled(!layerMode);
  ImagePreview->clear();
  if (preview) {
    // Shrinks to fit but never enlarges: 4000 x 2000 gives 160 / 4000 = 0.04, so a document of
    // that size is drawn at 160 x 80.
    const double scale = std::min(1.0, kPreviewSide / std::max(aspectWidth_, aspectHeight_));
    // A very long, thin document could shrink to 0 on one side, so each side is held at 1 or more.
    CImage32 image(std::max(1, static_cast<int>(preview->GetWidth() * scale)),
                   std::max(1, static_cast<int>(preview->GetHeight() * scale)));
    RenderDocumentImage(*preview, image);
    const QImage shown(reinterpret_cast<const uchar*>(image.GetPixels()), image.GetWidth(), image.GetHeight(),
                       image.GetWidth() * 4, QImage::Format_ARGB32);
    // The QImage only borrows the pixels of the local image, so it is copied before that image
    // goes out of scope.
    ImagePreview->setPixmap(QPixmap::fromImage(shown.copy()));
  }
  updating_ = false;
}

std::int32_t TFormCanvasReso::ResultWidth() const {
  return WholePixels(pair_.Width());
}

std::int32_t TFormCanvasReso::ResultHeight() const {
  return WholePixels(pair_.Height());
}

void TFormCanvasReso::WidthEdited() {
  if (updating_) return;
  updating_ = true;
  pair_.ReadWidth(EditDpi->value());
  if (CheckBoxAspect->isChecked()) {
    // Works from the size given to Setup, not from the last values, so rounding does not add up
    // over many edits. Opened at 3000 x 2000, a width of 1500 gives 1500 * 2000 / 3000 = 1000.
    pair_.SetHeightPixels(pair_.Width() * aspectHeight_ / aspectWidth_, EditDpi->value());
  }
  updating_ = false;
}

void TFormCanvasReso::HeightEdited() {
  if (updating_) return;
  updating_ = true;
  pair_.ReadHeight(EditDpi->value());
  if (CheckBoxAspect->isChecked()) {
    // The same rule turned round: opened at 3000 x 2000, a height of 1000 gives a width of 1500.
    pair_.SetWidthPixels(pair_.Height() * aspectWidth_ / aspectHeight_, EditDpi->value());
  }
  updating_ = false;
}

// The stored proportions are in pixels, so a new resolution leaves them alone.
void TFormCanvasReso::DpiChanged() {
  if (updating_) return;
  updating_ = true;
  pair_.ChangeDpi(EditDpi->value());
  updating_ = false;
}

// Serves both unit boxes, so both fields are written again whichever one changed. Nothing is read
// from the text here, as it still stands in the former unit.
void TFormCanvasReso::UnitChanged() {
  if (updating_) return;
  updating_ = true;
  pair_.ShowWidth(EditDpi->value());
  pair_.ShowHeight(EditDpi->value());
  updating_ = false;
}

}  // namespace zenk
