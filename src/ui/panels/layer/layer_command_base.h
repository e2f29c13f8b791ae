#pragma once
// What the layer panel's dialog commands share: the active document's pieces as the commands reach
// them, the guard against floating content, the questions they ask and the refreshes they end with.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/host/message_box.h"

namespace zenk {

class CMangaEngine;
class CMangaLayer;
class IPanelHost;

/// The active layer of the active document, or null.
CMangaLayer* ActiveLayerOf(IPanelHost& host);
/// Content lifted onto the canvas for a move or a transform: the layer commands wait for it.
bool IsFloatingActive(IPanelHost& host);
/// Asks through the desktop's message boxes, under the active window.
MsgResult AskUser(std::u16string_view text, MsgButtons buttons);
/// A text of the layer panel's catalogue with "%0" replaced by the layer's name.
std::u16string LayerQuestion(std::int32_t id, const CMangaLayer& layer);
/// After the layer list or a layer's kind changed: the panel, the document window, the object panel
/// and the navigator are laid out again, and the undo commands follow the history.
void RelayoutAll(IPanelHost& host);

}  // namespace zenk
