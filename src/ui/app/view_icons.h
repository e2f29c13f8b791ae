#pragma once
// The pictures a document's view draws in its own controls: the buttons of the material strip and of
// the curve guide's panel, drawn from the program's icons.
namespace zenk {

class CMangaView;

void SetViewIcons(CMangaView& view);

}  // namespace zenk
