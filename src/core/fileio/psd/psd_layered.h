#pragma once
// Opens a layered picture file as a document: canvas, resolution, layers with names, blend modes,
// opacity, visibility, protection, clipping and folders, and the active layer; a file without layer
// records becomes one layer holding its merged image. Masks, effects, adjustment and text layers and
// unknown blocks are dropped; their layers' pixels stay.
#include <cstdint>
#include <string>

#include "core/base/progress.h"
#include "core/engine/manga_engine.h"

namespace zenk {

/// `reduceDepth` turns one-coloured layers into 8- or 1-bit layers; `linesToAlpha` makes every
/// layer's darkness its alpha in black. False for a refused or broken file: the engine then holds what
/// was read, or an empty canvas of the file's size for colour modes it does not take.
bool ReadPsdLayered(const std::u16string& path, CMangaEngine& engine, bool reduceDepth, bool linesToAlpha,
                    const TProgressCallback& progress);

/// The blend mode of a file's four-byte key; unknown keys leave the layer's mode.
void SetBlendModeFromPsdKey(const std::uint8_t* key, CMangaLayer& layer);
/// The key a blend mode is written with.
const char* PsdKeyOfBlendMode(std::int32_t mode);

}  // namespace zenk
