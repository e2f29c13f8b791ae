#pragma once
// One page of a project: the link to its page document with what the panel shows of it, and the
// page's own page-number overrides.
#include <cstdint>
#include <string>

#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/vector_prop.h"

namespace zenk {

class CMangaPage {
 public:
  CMangaPage();

  /// Back to an uncreated page with default overrides. The source thumbnail stays.
  void Clear();
  void ClearNombreAdjust() {
    nombreAdjustX = 0;
    nombreAdjustY = 0;
  }
  bool IsCreated() const { return !fileName.empty(); }

  std::u16string fileName;   // relative to the project folder; empty for an uncreated page
  NRECT thumbnailRect;       // where the panel last drew the thumbnail
  CImage32 thumbnail;        // fitted into the panel's thumbnail box
  CImage32 sourceThumbnail;  // as read from the page file
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::int32_t dpi = 600;
  bool spread = false;  // the page file covers this page and its partner
  bool nombreDisabled = false;
  std::int32_t nombrePosition = -1;  // NombrePosition; -1 takes the project's
  std::int32_t nombreAdjustX = 0;    // millimetres, added to the project's
  std::int32_t nombreAdjustY = 0;
  bool hasComicGuide = false;  // exactly one comic guide in the page file
  TMangaComicTemplate comic;
};

}  // namespace zenk
