#pragma once
// A small saved document for the native format's tests: the shared page at a small scale, with every
// header and layer property set away from its default, a plane reaching past the canvas, a folder, a
// vector layer with an object of each kind, a text layer, material items and a saved snap guide of each
// type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/manga_engine.h"
#include "core/raster/pixel/image32.h"

namespace frelin_test {

std::unique_ptr<zenk::CMangaEngine> MakeNativeTestDocument();
/// Adds, at the top, a vector layer with an object of every kind that has a stored form and a text
/// layer whose raster was painted rather than rendered.
void AddVectorAndTextLayers(zenk::CMangaEngine& engine);
void AddSnapGuides(zenk::CMangaEngine& engine);
/// An image item placed, scaled and turned, a rectangle frame and a polygon frame.
void AddMaterialItems(zenk::CMangaLayer& layer);
/// A 40 x 30 picture of a gradient.
zenk::CImage32 MakeTestThumbnail();
std::vector<std::uint8_t> ReadBytes(const std::string& path);
/// False when the file could not be written whole.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace frelin_test
