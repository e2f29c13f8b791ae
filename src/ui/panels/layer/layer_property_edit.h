#pragma once
// The layer property and halftone dialogs as commands: each opens on a layer of the active document,
// lets the dialog change the layer live, and then either records the state from before as one undo
// step and applies the result, or puts the layer back exactly as it was.
#include <cstdint>

namespace zenk {

class IPanelHost;

/// The property dialog on layer `index` (made active first). OK: one "Layer Property" step, also when
/// nothing changed. Text layers have their own dialog: false, and nothing happens.
bool EditLayerPropertyDialog(IPanelHost& host, std::int32_t index);

/// The halftone dialog on layer `index` (made active first). OK: one "Layer Property (Halftone)" step,
/// also when nothing changed; the new screen is built only when type or ruling differ.
void EditLayerHalftoneDialog(IPanelHost& host, std::int32_t index);

}  // namespace zenk
