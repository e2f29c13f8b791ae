/*
 * Derives the small list pictures from the full-size ones, which must be filled in first.
 */
#include "core/brush/pattern/texture_info.h"

namespace zenk {
namespace {

constexpr std::int32_t kSmallTileSource = 100;

void Reduce(CImage32& out, const CImage32& source) {
  if (out.Resize(CTextureInfo::kSmallSide, CTextureInfo::kSmallSide)) {
    out.Fill(0);
    CImage32::ResampleFromAll(out, source, 1, nullptr);
  }
}

}  // namespace

void CTextureInfo::MakeSmallImages() {
  Reduce(smallThumbnail, thumbnail);
  // Cutting out 100 x 100 first makes the reduction exactly 4 to 1.
  CImage32 corner(kSmallTileSource, kSmallTileSource);
  corner.Fill(0);
  corner.CopyImage(0, 0, tile);
  Reduce(smallTile, corner);
}

}  // namespace zenk
