/*
 * Floors the thumbnail width at 1 and gives 1.0 for an empty source.
 */
#include "core/filters/thumbnail_scale.h"

namespace zenk {

double ThumbnailScale(std::int32_t thumbnailWidth, std::int32_t sourceWidth) {
  if (sourceWidth <= 0) return 1.0;
  return static_cast<double>(thumbnailWidth < 1 ? 1 : thumbnailWidth) / sourceWidth;
}

}  // namespace zenk
