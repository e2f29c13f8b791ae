#pragma once
// The layer panel's drawings: the list's icons as images at their sizes, the buttons' icons and the
// cursors that show what a modified click will do. All are the program's own SVG drawings.
#include <QCursor>
#include <QIcon>

#include <array>
#include <string_view>

#include "core/raster/pixel/image32.h"

namespace zenk {

struct TLayerPanelArt {
  /// By `LayerKindIcon`: colour, grey, mono, vector, mask, inverse mask, text; 11 x 11.
  std::array<CImage32, 7> kinds;
  CImage32 linked;    // 16 x 40
  CImage32 unlinked;  // 16 x 40
  CImage32 draft;     // 12 x 12
  CImage32 lock;      // 9 x 14
  CImage32 clip;      // 9 x 10, on white: the list multiplies it in
  CImage32 folderOpen;
  CImage32 folderClosed;  // 41 x 41
};

TLayerPanelArt LoadLayerPanelArt();
/// The icon of a speed button: "add1", "add8", "add32", "addvector", "addcustom", "addfolder", "remove".
QIcon LayerPanelButtonIcon(std::string_view name);
/// A cursor of the panel by its program name ("CLIP_ENABLE" is the drawing "clip_enable.svg"), hot spot
/// at the arrow's tip.
QCursor LayerPanelCursor(std::string_view name);

}  // namespace zenk
