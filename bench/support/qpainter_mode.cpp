/*
 * Turns a layer's blend number into a QPainter mode with one stateless switch.
 */
#include "support/qpainter_mode.h"

namespace zenk {

QPainter::CompositionMode QPainterModeOf(std::int32_t blendMode) {
  switch (blendMode) {
    case 2:
      return QPainter::CompositionMode_Multiply;
    case 3:
      return QPainter::CompositionMode_Plus;
    case 5:
      return QPainter::CompositionMode_Overlay;
    case 6:
      return QPainter::CompositionMode_Screen;
    case 7:
      return QPainter::CompositionMode_Lighten;
    case 8:
      return QPainter::CompositionMode_Darken;
    case 9:
      return QPainter::CompositionMode_Difference;
    case 10:
      return QPainter::CompositionMode_ColorDodge;
    case 11:
      return QPainter::CompositionMode_ColorBurn;
    // Takes 0, 1, 4, negative numbers and everything above 11, so a number without a case still
    // draws.
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

}  // namespace zenk
