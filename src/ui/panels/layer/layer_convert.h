#pragma once
// The layer panel's Convert menu: the active layer to another depth, its halftone screen baked into its
// pixels, its transparent parts made opaque, or a colour drawing turned into line art in the fore
// colour. Each asks first, naming the layer, and leaves exactly one undo step.
#include <cstdint>

class QMenu;

namespace zenk {

class IPanelHost;

enum class LayerConversion : std::int32_t { To1bpp, To8bpp, To32bpp, FixHalftone, Opaque, Lineart };

/// Whether the item is offered for the active layer: a document, no floating content, an unlocked
/// layer of a kind the conversion takes.
bool CanConvertLayer(IPanelHost& host, LayerConversion conversion);

/// Asks the conversion's question and, on OK, converts the active layer with one undo step.
void RunLayerConversion(IPanelHost& host, LayerConversion conversion);

/// Wires the six items of `menu` (the panel's "変換" menu, found by objectName; a missing one is
/// added) to their conversions, and enables them each time the menu opens.
void AddLayerConversionItems(QMenu& menu, IPanelHost& host);

}  // namespace zenk
