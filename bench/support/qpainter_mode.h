#pragma once
// The QPainter composition mode that a reference draws a layer with, for the layer's blend mode.
#include <QtGui/QPainter>

#include <cstdint>

namespace zenk {

/// Modes QPainter lacks fall back to source-over.
QPainter::CompositionMode QPainterModeOf(std::int32_t blendMode);

}  // namespace zenk
