#pragma once
// The options of every compose call.
#include <cstdint>

namespace zenk {

struct TMangaMergeOption {
  /// The colour a band is filled with before any layer; 0 gives a transparent result.
  std::uint32_t backColor = 0xFFFFFFFFu;
  /// Layer colours become white or black by their luminance.
  std::uint8_t mono = 0;
  /// An 8-bit layer with a halftone screen is drawn from its grey plane, not its screened one.
  std::uint8_t halftoneAsGray = 0;
  /// Every layer colour becomes black (after `mono`).
  std::uint8_t forceBlack = 0;
  std::uint8_t drawDraft = 0;
  std::uint8_t noVectorAA = 0;
  std::uint8_t skipText = 0;
  /// The one folder whose contents are drawn; -1 draws the whole document.
  std::int32_t folderId = -1;
  /// With a folder: only raster layers and folders are drawn, drafts included.
  std::uint8_t rasterOnly = 0;
};

}  // namespace zenk
