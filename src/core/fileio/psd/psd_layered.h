#pragma once
// Opens a layered picture file as a document: canvas, resolution, layers with names, blend modes,
// opacity, visibility, protection, clipping and folders, and the active layer; a file without layer
// records becomes one layer holding its merged image. What the engine has no counterpart for (blend
// modes beyond its own, adjustment and fill layers, masks, effects, fill opacity) is left out and
// reported; the layers' own pixels stay. The white paper record this program's writer puts under
// every file is not read back as a layer.
#include <cstdint>
#include <string>

#include "core/base/progress.h"
#include "core/engine/manga_engine.h"

namespace zenk {

/// `reduceDepth` turns one-coloured layers into 8- or 1-bit layers; `linesToAlpha` makes every
/// layer's darkness its alpha in black. False for a refused or broken file: the engine then holds what
/// was read, or an empty canvas of the file's size for colour modes it does not take.
bool ReadPsdLayered(const std::u16string& path, CMangaEngine& engine, bool reduceDepth, bool linesToAlpha,
                    const TProgressCallback& progress, std::uint32_t* dropped = nullptr);

/// What a file used that the import left out, as bits of `ReadPsdLayered`'s `dropped`.
enum PsdDropped : std::uint32_t {
  kPsdDroppedBlendMode = 1,
  kPsdDroppedAdjustment = 2,  // adjustment and fill layers
  kPsdDroppedMask = 4,
  kPsdDroppedEffects = 8,
  kPsdDroppedFillOpacity = 16,
};

/// The blend mode of a file's four-byte key; unknown keys leave the layer's mode and give false.
bool SetBlendModeFromPsdKey(const std::uint8_t* key, CMangaLayer& layer);
/// The key a blend mode is written with.
const char* PsdKeyOfBlendMode(std::int32_t mode);

}  // namespace zenk
