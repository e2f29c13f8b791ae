/*
 * Starts the stroke on the pen and sets up eraser and stamp.
 */
#include "core/engine/tool/manga_control.h"

namespace zenk {

CMangaControl::CMangaControl() {
  stroke_.SetBrushInfo(&pen_);
  eraser_.SetTypeErase();
  eraser_.minR = 0.0;
  stamp_.SetTypePattern();
  stamp_.size = 30.0;
}

}  // namespace zenk
