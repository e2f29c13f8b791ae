#pragma once
// The five buttons of a material item's strip on the canvas (turn, raise, lower, delete, properties):
// our own drawings in resources/icons, rendered for the view at the strip's size.
namespace zenk {

class CMangaView;

void SetMaterialIcons(CMangaView& view);

}  // namespace zenk
