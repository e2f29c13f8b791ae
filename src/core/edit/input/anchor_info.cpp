/*
 * Resets an anchor record: hits and drags off, index -1, position zero.
 */
#include "core/edit/input/anchor_info.h"

namespace zenk {

void CAnchorInfo::Clear() {
  vertexHit = false;
  segmentHit = false;
  bodyHit = false;
  for (bool& flag : drag) flag = false;
  handleDrag = false;
  handled = false;
  index = -1;
  x = 0;
  y = 0;
}

}  // namespace zenk
