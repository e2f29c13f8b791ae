/*
 * Supplies the shared pieces of the object dialogs: reading typed numbers, wording an opacity, a
 * few widgets, and the link to the document. The widgets know nothing of objects and only call the
 * handler they were given, if there is one. A dialog that changes the document gets its target
 * from FindActiveObject, writes to that object, then passes the same target to
 * RepaintActiveObject.
 */
#include "ui/vector/object_dialog_parts.h"

#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <string>

#include "core/base/number_text.h"
#include "core/edit/edit_frame.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image32.h"
#include "ui/panels/panel_host.h"

namespace zenk {

std::optional<double> ParseReal(const QString& text) {
  const std::string narrow = text.trimmed().toStdString();
  if (narrow.empty()) return std::nullopt;
  try {
    const double value = StringToDouble(narrow);
    // Stops infinity and not-a-number, which a conversion can yield without throwing. Zero and
    // negative numbers pass, so a caller that needs a range must check it.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void FillObjectUnits(QComboBox& units) {
  units.clear();
  units.addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
  units.setCurrentIndex(0);
}

COpacityBar::COpacityBar(QWidget* parent) : CTrackBarPanel(parent) {
  SetSingle(0, 255, 0);
}

void COpacityBar::mouseReleaseEvent(QMouseEvent* event) {
  CTrackBarPanel::mouseReleaseEvent(event);
  if (released_) released_();
}

QString OpacityPercentText(double knob, bool roundHalfAway) {
  // A knob of 127 gives 49.8, which shows as 50 when rounded and 49 when truncated.
  const double percent = knob * 100.0 / 255.0;
  const auto shown = static_cast<int>(roundHalfAway ? RoundHalfAway(percent) : std::trunc(percent));
  return QString::number(shown) + QStringLiteral("%");
}

CPictureBox::CPictureBox(QWidget* parent, int width, int height) : QLabel(parent) {
  setFixedSize(width, height);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::StyledPanel);
}

void CPictureBox::Show(const CImage32& image) {
  const QImage shown(reinterpret_cast<const uchar*>(image.GetPixels()), image.GetWidth(), image.GetHeight(),
                     image.GetWidth() * 4, QImage::Format_ARGB32);
  // The QImage above only borrows the pixels of `image`; the deep copy keeps the pixmap
  // independent of that buffer once it changes or is freed.
  setPixmap(QPixmap::fromImage(shown.copy()));
}

void CPictureBox::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (pressed_ && event->button() == Qt::LeftButton) pressed_();
}

CStepButtons::CStepButtons(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {up_, down_}) {
    button->setFixedSize(16, 11);
    // A held button goes on emitting clicked, so one long press makes many steps.
    button->setAutoRepeat(true);
    column->addWidget(button);
  }
  // step_ is looked up at each click, so OnStep may be called after construction.
  QObject::connect(up_, &QToolButton::clicked, this, [this] {
    if (step_) step_(1);
  });
  QObject::connect(down_, &QToolButton::clicked, this, [this] {
    if (step_) step_(-1);
  });
}

TActiveObject FindActiveObject(IPanelHost* host) {
  TActiveObject found;
  CMangaEngine* engine = host != nullptr ? host->ActiveEngine() : nullptr;
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  // Objects are asked for only on a vector layer; each early return leaves both pointers null and
  // both indices at -1.
  if (layer == nullptr || !layer->IsVector()) return found;
  CMangaVector* object = layer->GetVectors().GetActive();
  if (object == nullptr) return found;
  found.layer = layer;
  found.object = object;
  found.layerIndex = engine->GetLayers().GetActiveIndex();
  found.objectIndex = layer->GetVectors().GetActiveIndex();
  return found;
}

void RepaintActiveObject(IPanelHost& host, const TActiveObject& target) {
  if (target.layer == nullptr) return;
  // The layer is refreshed before the windows are told to redraw, so that they pick up the changed
  // object.
  RefreshVectorLayer(host.ActiveInput(), *target.layer, target.object);
  host.UpdateWindows(Refresh::DocumentRepaint | Refresh::ObjectRows | Refresh::NavigatorImage);
}

}  // namespace zenk
