#pragma once
// One pattern of the pattern library as the pattern page lists it: its file and the four pictures
// the list draws (thumbnail, tile strip and their 25-pixel forms).
#include <string>

#include "core/raster/pixel/image32.h"

namespace zenk {

class CTextureInfo {
 public:
  static constexpr std::int32_t kSmallSide = 25;

  /// The file name with its extension.
  std::u16string name;
  std::u16string path;
  /// 50 x 50, from the "thumb/" file; 1 x 1 while there is none.
  CImage32 thumbnail;
  /// 256 x 128, from the "loop/" file.
  CImage32 tile;
  CImage32 smallThumbnail;
  CImage32 smallTile;

  /// The 25 x 25 forms: the thumbnail reduced, and the tile strip's top-left 100 x 100 reduced.
  void MakeSmallImages();
};

}  // namespace zenk
