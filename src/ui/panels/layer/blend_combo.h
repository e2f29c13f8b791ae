#pragma once
// The blend-mode list of a layer as the layer panel and the layer property dialog show it: a folder's
// list starts with "through" (item i is blend mode i), every other layer's with "normal" (item i is
// blend mode i + 1).
#include <cstdint>

class QComboBox;

namespace zenk {

class CMangaLayer;

/// Refills `combo` for the layer's kind and selects its mode, without running its handlers.
void FillBlendCombo(QComboBox& combo, const CMangaLayer& layer);
/// The blend mode of item `index` of the list made for a folder or another layer.
std::int32_t ComboIndexToBlend(std::int32_t index, bool folder);

}  // namespace zenk
