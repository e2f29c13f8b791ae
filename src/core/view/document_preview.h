#pragma once
// The document drawn outside a window's paint: the whole document fitted into an image (thumbnails,
// printing, page export, dialogs), all layers at a power-of-two scale (also the navigator's source),
// and the hover preview of one layer over a view.
#include <cstdint>

namespace zenk {

class CImage32;
class CMangaEngine;
class CMangaView;
class IViewWindow;

/// Fills the image, at its present size, with the whole document. The engine's navigator image is
/// left as it was; its navigator source and scale follow the image size.
void RenderDocumentImage(CMangaEngine& engine, CImage32& image);
/// Composes every layer of the view's document at `scale` (a power of two from 1/32 to 1) into an image
/// of the scaled document size; `background` shows where the document is transparent.
void RenderScaledDocument(CMangaView& view, CImage32& image, double scale, std::uint32_t background);
/// Draws layer `index`, centred and framed (red when it is the active layer), over the view's picture
/// on its backing image and presents that.
void ShowLayerPreview(IViewWindow* window, CMangaView& view, std::int32_t index);

}  // namespace zenk
