#pragma once
// Export Layers (onion skin): every frame of the onion skin, that is every top-level layer or folder
// with all it holds, becomes one numbered picture, bottom frame first, each showing that frame alone
// as the document would show it: over the paper, or transparent where the document shows the checker.
#include <cstdint>
#include <string>

#include "core/base/progress.h"

namespace zenk {

class CMangaEngine;

/// `stem` + "_" + the number in four digits or more + ".png"; numbers start at 1.
std::u16string OnionFrameName(const std::u16string& stem, std::int32_t number);

/// Writes the frames; returns how many were written. It stops at the first write that fails, or when
/// the progress callback answers 0; the document is left as it was in every case.
std::int32_t WriteOnionFrames(CMangaEngine& engine, const std::u16string& stem,
                              const TProgressCallback& progress);

}  // namespace zenk
