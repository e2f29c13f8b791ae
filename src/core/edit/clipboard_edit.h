#pragma once
// Copy, copy merged, cut and paste of pixels through the system clipboard, and the commands that end
// the move tool's drags: moving a layer, a text layer, selected vector objects or a group of layers,
// turning selected vector objects, and centring them on the canvas. Paste remembers where a copy came
// from, so that pasting into the same document puts the pixels back where they were.
#include <cstdint>
#include <string>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

class CEditContext;

/// Puts the selected pixels of the active layer (all of it without a selection) on the clipboard.
void EditCopy(CEditContext* event);
/// Puts the selected part of the composed document on the clipboard.
void EditCopyMerged(CEditContext* event);
/// Copies the selected pixels and erases them from the layer; 0x121, or 0 without a selection.
std::uint32_t EditCut(CEditContext* event);
/// Pastes the clipboard's picture as a new layer of its depth (an image object on a vector layer).
/// Foreign colour pictures ask whether to keep their opacity. 0x9A0, or 0 without a usable picture.
std::uint32_t EditPaste(CEditContext* event);

/// At the paste position: the copy's origin in the document it came from, else (0, 0).
std::uint32_t PasteImage32(CEditContext* event, const CImage32& image, const std::string& caption);
std::uint32_t PasteImage8(CEditContext* event, const CImage8& image, const std::string& caption);
std::uint32_t PasteImage1(CEditContext* event, const CImage1& image, const std::string& caption);
std::uint32_t PasteImage32AsLayer(CEditContext* event, const CImage32& image, std::int32_t x, std::int32_t y,
                                  const std::string& caption);
std::uint32_t PasteImage8AsLayer(CEditContext* event, const CImage8& image, std::int32_t x, std::int32_t y,
                                 const std::string& caption);
std::uint32_t PasteImage1AsLayer(CEditContext* event, const CImage1& image, std::int32_t x, std::int32_t y,
                                 const std::string& caption);

/// Commits the pending moves the move tool left on the layers, rounded to whole pixels; with `snap`
/// moved vector objects snap to the guides and grid. 0x123, or 0 when refused.
std::uint32_t EditMove(CEditContext* event, bool snap);
/// `EditMove`, then every pending move is cleared.
std::uint32_t EditMoveAndReset(CEditContext* event, bool snap);
/// Lays the lifted pixels down where the move tool dragged them: "Move Selected" takes them (and the
/// selection) along, "Copy Selected" leaves a copy. 0x123, or 0 when refused.
std::uint32_t EditMoveSelected(CEditContext* event);
/// Ends a rotate drag of the object tool: snaps the turned objects and records the turn.
std::uint32_t EditRotateLayer(CEditContext* event, double centreX, double centreY);
/// Moves the selected vector objects so that their mean centre lies on the canvas centre.
std::uint32_t EditVectorCentering(CEditContext* event);

/// Clears the pending move of every layer.
void ResetMoveOffsets(CEditContext* event);

}  // namespace zenk
