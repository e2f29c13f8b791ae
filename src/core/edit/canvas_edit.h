#pragma once
// Whole-document and selected-area commands of the menus: turning or flipping the canvas, deleting the
// draft layers, filling the selection or a band along its border, and clearing the selected pixels.
// Each records one undo step under its fixed caption and returns the refresh mask, 0 when refused.
#include <cstdint>

#include "core/engine/manga_engine.h"

namespace zenk {

class CEditContext;

enum class BorderPosition : std::int32_t { Inside = 0, Outside = 1, Centre = 2 };

/// Turns or flips every layer, overlay and selection; quarter turns swap the document's size. 0xAA0.
std::uint32_t EditRotateCanvas(CEditContext* event, CanvasTurn turn);
/// Deletes every draft layer (a draft folder with its members) and makes the top layer active. 0xAA0.
std::uint32_t EditDeleteDraft(CEditContext* event);
/// Offered when some layer is a draft and some layer outside every draft folder is not, so that the
/// command never deletes the whole document.
bool CanDeleteDraft(const CMangaEngine& engine);
/// Fills the selection (or the whole layer without one) with the colour: colour layers by normal
/// blending (keeping alpha under protect alpha), grey layers with 255 - luminance, line art with ink.
std::uint32_t EditFillSelected(CEditContext* event, std::uint32_t colour);
std::uint32_t EditFillSelectedFore(CEditContext* event);
/// Fills a band of `width` pixels inside, outside or across the selection's edge.
std::uint32_t EditFillBorder(CEditContext* event, std::uint32_t colour, BorderPosition position,
                             std::int32_t width, const TProgressCallback& progress);
/// Erases the selected pixels, by their selection value; without a selection, the whole layer.
std::uint32_t EditClearSelected(CEditContext* event);

}  // namespace zenk
