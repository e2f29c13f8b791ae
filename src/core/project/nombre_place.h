#pragma once
// Page numbers: each page's number rendered as a text block and placed, as the document's overlay
// images, at the bottom of its comic-guide frame (centred, at the outer or inner corner) or, hidden,
// at the inner edge halfway up.
#include <cstdint>

#include "core/raster/pixel/image32.h"

namespace zenk {

class CFontList;
class CMangaEngine;
class CMangaPage;
class CMangaProjectView;

/// Offset of a `w` x `h` number image's top-left corner from the centre of the frame of `record`,
/// numbered as page `index`, at `dpi`.
struct TNombreOffset {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
TNombreOffset ComputeNombreOffset(const CMangaProjectView& project, const CMangaPage& record,
                                  std::int32_t index, std::int32_t dpi, std::int32_t w, std::int32_t h);

/// Renders page `index`'s number with `record`'s settings into `image`; false (image untouched,
/// offsets 0) when the record has no comic guide or its number is switched off.
bool RenderNombre(const CMangaProjectView& project, const CMangaPage& record, const CFontList& fonts,
                  std::int32_t dpi, CImage32& image, TNombreOffset& offset, std::int32_t index);

/// Replaces the document's overlays by the number of page `index`, or both numbers of a spread.
void PlaceNombre(const CMangaProjectView& project, const CMangaPage& record, const CFontList& fonts,
                 CMangaEngine& engine, std::int32_t index);
void ClearNombre(CMangaEngine& engine);

/// For a document that is a page of the project: places its numbers when the project numbers its
/// pages, else removes them. False, with the document untouched, for any other document.
bool RefreshPageNumbers(const CMangaProjectView& project, const CFontList& fonts, CMangaEngine& engine);

}  // namespace zenk
