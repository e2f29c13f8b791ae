#pragma once
// Writes a document as a layered picture file: every layer with its name, blend mode, opacity,
// visibility, protection, clipping and folder, above a white "BG" paper layer, plus the merged image,
// the resolution, the active layer and a thumbnail. A document of one plain 8-bit layer becomes a grey
// file of that layer alone. The document is left as it was; a failed write leaves the old file.
#include <cstdint>
#include <string>

#include "core/base/progress.h"
#include "core/engine/manga_engine.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

struct TPsdWriteOption {
  /// Channels packed with PackBits rather than raw.
  bool compress = true;
  /// 8- and 1-bit layers in their layer colour rather than black.
  bool writeLayerColor = false;
  /// 8-bit layers with a halftone screen as their grey values rather than as the screened dots.
  bool halftoneAsGray = false;
};

/// Encodes the thumbnail as JPEG into a block from the C allocator.
using TThumbnailEncoder = bool (*)(const CImage32& image, std::uint8_t*& data, std::int64_t& size);

/// `thumbnail` and `encoder` may be null (no thumbnail resource). False for a canvas over 30000 pixels a
/// side, a section that outgrows its 32-bit length, or a failed write.
bool WritePsdFile(const std::u16string& path, CMangaEngine& engine, const TPsdWriteOption& option,
                  const CImage32* thumbnail, TThumbnailEncoder encoder, const TProgressCallback& progress);

/// The thumbnail encoder of the writer's callers: JPEG at quality 90.
bool EncodeJpegQuality90(const CImage32& image, std::uint8_t*& data, std::int64_t& size);

}  // namespace zenk
