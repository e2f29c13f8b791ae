/*
 * Builds chunk names from layer and item positions, so that "layer2material0" is the first
 * material item of the layer at index 2.
 */
#include "core/fileio/native/document_format.h"

namespace zenk {

std::string LayerChunkName(std::int32_t index) {
  return "layer" + std::to_string(index);
}

std::string VectorChunkPrefix(std::int32_t layerIndex) {
  return LayerChunkName(layerIndex) + "vector";
}

std::string MaterialChunkName(std::int32_t layerIndex, std::int32_t item) {
  return LayerChunkName(layerIndex) + "material" + std::to_string(item);
}

}  // namespace zenk
