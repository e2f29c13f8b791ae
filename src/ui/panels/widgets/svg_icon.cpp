/*
 * Makes an icon whose engine renders one parsed SVG at whatever size is asked. DrawingIcon parses
 * the file and gives the renderer to the engine; actualSize and paint both go through pixmap, the
 * one place that renders and caches.
 */
#include "ui/panels/widgets/svg_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace zenk {
namespace {

// The toolkit's icon of a drawing file reads the file twice, once to check it and once more for each
// size it draws; this one keeps the drawing read once.
class CDrawingIconEngine final : public QIconEngine {
 public:
  explicit CDrawingIconEngine(std::shared_ptr<QSvgRenderer> drawing) : drawing_(std::move(drawing)) {}

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // Asking for the size renders and caches the pixmap, so a later request for the same size and
    // mode finds it ready.
    const QPixmap drawn = pixmap(size, mode, state);
    return drawn.isNull() ? QSize() : drawn.size();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
    // The on/off state is left out of the key because it does not change the look.
    const auto key = std::make_tuple(size.width(), size.height(), static_cast<int>(mode));
    if (const auto found = drawn_.find(key); found != drawn_.end()) return found->second;
    QSize fitted = drawing_->defaultSize();
    // Fits the drawing inside the request without distorting it: a 100 x 50 drawing asked for at
    // 32 x 32 becomes 32 x 16.
    if (!fitted.isNull()) fitted.scale(size, Qt::KeepAspectRatio);
    // Catches a drawing without a size and a request with a zero side; an image of that size would
    // be null and could not be painted on.
    if (fitted.isEmpty()) return {};
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    drawing_->render(&painter);
    painter.end();
    QPixmap result = QPixmap::fromImage(image);
    if (mode != QIcon::Normal) {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      const QPixmap made = QApplication::style()->generatedIconPixmap(mode, result, &option);
      // When the style makes no pixmap for this mode, the normal look stays.
      if (!made.isNull()) result = made;
    }
    drawn_.emplace(key, result);
    return result;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    // Rendered in device pixels to stay sharp: a 16 x 16 rectangle at ratio 2 asks for 32 x 32.
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, drawn);
  }

  // The copy shares the parsed renderer but starts with an empty cache.
  QIconEngine* clone() const override { return new CDrawingIconEngine(drawing_); }

  QString key() const override { return QStringLiteral("frelin-drawing"); }

 private:
  std::shared_ptr<QSvgRenderer> drawing_;
  std::map<std::tuple<int, int, int>, QPixmap> drawn_;
};

}  // namespace

QIcon DrawingIcon(const QString& path) {
  auto drawing = std::make_shared<QSvgRenderer>(path);
  if (!drawing->isValid()) return {};
  // QIcon takes ownership of the engine.
  return QIcon(new CDrawingIconEngine(std::move(drawing)));
}

}  // namespace zenk
