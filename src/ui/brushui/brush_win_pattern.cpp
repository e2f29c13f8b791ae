#include "ui/brushui/brush_win.h"

namespace zenk {

TStampPattern TFormBrush::LoadPatternForPaste() {
  return {};
}

}  // namespace zenk
