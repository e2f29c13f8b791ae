#pragma once
// The scale between a layer or document and its thumbnail in the filter dialogs.
#include <cstdint>

namespace zenk {

/// The thumbnail image's width, which is never below 1, over the source's width. A fitted rectangle
/// of width 0 on a very narrow source would give 0 and a division by zero where the centre is placed.
double ThumbnailScale(std::int32_t thumbnailWidth, std::int32_t sourceWidth);

}  // namespace zenk
