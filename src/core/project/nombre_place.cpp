/*
 * Turns page numbers into small text images and hands them to a document's overlay.
 * RefreshPageNumbers finds which project page the document is, then either calls PlaceNombre or
 * clears the overlay. PlaceNombre calls RenderNombre once for a single page and twice for a
 * spread, and RenderNombre asks ComputeNombreOffset where the image goes. Offsets are measured
 * from the centre of a page's frame until PlaceNombre adds the document's centre. The project and
 * its pages are only read.
 */
#include "core/project/nombre_place.h"

#include <cmath>
#include <string>

#include "core/base/number_text.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_overlay.h"
#include "core/project/manga_project_view.h"
#include "core/raster/geom/units.h"
#include "core/vector/text/font_list.h"
#include "core/vector/text/text_balloon.h"

namespace zenk {
namespace {

constexpr std::uint32_t kEdgeColour = 0xFFFFFFFF;

// Drops the fraction and saturates, since casting a double that does not fit is undefined in C++.
// The negated test catches NaN together with the low values: NaN gives 0, -3e9 gives the smallest
// 32-bit value.
std::int32_t Truncate(double value) {
  if (!(value > -2147483648.0)) return value != value ? 0 : -2147483647 - 1;
  if (value >= 2147483647.0) return 2147483647;
  return static_cast<std::int32_t>(value);
}

// The page's own position wins unless it is Project, which defers to the shared setting.
std::int32_t PositionOf(const CMangaProjectView& project, const CMangaPage& record) {
  return record.nombrePosition != static_cast<std::int32_t>(NombrePosition::Project)
             ? record.nombrePosition
             : project.GetNombreInfo().position;
}

}  // namespace

TNombreOffset ComputeNombreOffset(const CMangaProjectView& project, const CMangaPage& record,
                                  std::int32_t index, std::int32_t dpi, std::int32_t w, std::int32_t h) {
  const CMangaNombreInfo& info = project.GetNombreInfo();
  const double frameW = CmToPixels(record.comic.outerWidth, dpi);
  const double frameH = CmToPixels(record.comic.outerHeight, dpi);
  const bool left = project.IsLeftPage(index);
  // Adjustments are in tenths of a centimetre, so 5 means 0.5 cm. The project's and the page's own
  // values add up.
  const double ax = CmToPixels(info.adjustX * 0.1, dpi) + CmToPixels(record.nombreAdjustX * 0.1, dpi);
  const double ay = CmToPixels(info.adjustY * 0.1, dpi) + CmToPixels(record.nombreAdjustY * 0.1, dpi);
  // The inner edge is the right side of a left page and the left side of a right page. With a
  // frame 1000 wide and an image 100 wide, x is 400 on a left page and -500 on a right one.
  const double insideX = left ? frameW / 2 - w : -frameW / 2;
  const double bottomY = frameH / 2 - h;
  const std::int32_t halfW = w / 2;  // half the image in whole pixels
  double x = 0.0;
  double y = 0.0;
  switch (static_cast<NombrePosition>(PositionOf(project, record))) {
    case NombrePosition::Outside:
      x = left ? -frameW / 2 : frameW / 2 - w;
      y = bottomY;
      break;
    case NombrePosition::Inside:
      x = insideX;
      y = bottomY;
      break;
    case NombrePosition::Hidden:
      // Halfway up the inner edge, by half the image's width; no adjustment moves it.
      return {Truncate(insideX), -halfW};
    // The centred position, and also the fallback for a stored value that matches no case.
    default:
      x = -halfW;
      y = bottomY;
      break;
  }
  // The sign flip keeps facing pages mirrored: a positive x adjustment moves either number towards
  // its inner edge. A positive y moves the number up, as y grows downwards here.
  x += left ? ax : -ax;
  y -= ay;
  return {Truncate(x), Truncate(y)};
}

bool RenderNombre(const CMangaProjectView& project, const CMangaPage& record, const CFontList& fonts,
                  std::int32_t dpi, CImage32& image, TNombreOffset& offset, std::int32_t index) {
  // Reset first, so that each false return leaves a zero offset.
  offset = {};
  if (!record.hasComicGuide || record.nombreDisabled) return false;
  const CMangaNombreInfo& info = project.GetNombreInfo();
  std::int32_t face = 0;
  // An unknown font falls back to entry 0 of the list; with an empty list the stored name is used
  // as it is.
  if (!fonts.FindFont(info.font, face)) face = 0;
  const std::u16string faceName = fonts.GetCount() > 0 ? fonts.GetName(face) : info.font;

  CTextBalloon text;
  text.SetFont(faceName, fonts.GetCharset(faceName));
  text.SetUnit(static_cast<std::int32_t>(TextUnit::Point));
  text.SetSize(info.size);
  text.SetAntialias(false);
  text.ClearLines();
  text.AddLine(IntToWide(project.GetPageNumber(index)));
  if (info.edgeEnabled && info.edgePixel >= 1) {
    text.SetEdgePixel(info.edgePixel);
    text.SetEdgeColor(kEdgeColour);
  }
  CImage32 rendered;
  text.RenderImage32(rendered, dpi);
  if (rendered.GetWidth() < 1 || rendered.GetHeight() < 1) return false;
  offset = ComputeNombreOffset(project, record, index, dpi, rendered.GetWidth(), rendered.GetHeight());
  image = rendered;  // images copy their pixels
  return true;
}

void PlaceNombre(const CMangaProjectView& project, const CMangaPage& record, const CFontList& fonts,
                 CMangaEngine& engine, std::int32_t index) {
  CMangaEngineOverlay& overlay = engine.GetOverlay();
  // Cleared before the early returns below, so a page that gets no number does not keep an old
  // one.
  overlay.Clear();
  if (!record.hasComicGuide) return;
  const std::int32_t dpi = engine.GetDpi() > 0 ? engine.GetDpi() : 600;
  const std::int32_t centreX = engine.GetWidth() / 2;
  const std::int32_t centreY = engine.GetHeight() / 2;
  // Both halves of a spread go through here with the same record, so the partner's number takes
  // its frame, position and adjustments from the flagged page; only the index differs.
  const auto place = [&](std::int32_t pageIndex, std::int32_t shift) {
    CImage32 image;
    TNombreOffset offset;
    if (!RenderNombre(project, record, fonts, dpi, image, offset, pageIndex)) return;
    COverlayImage* placed = overlay.AddImage(image);
    if (placed != nullptr) placed->SetPosition(centreX + offset.x + shift, centreY + offset.y);
  };
  if (!record.spread) {
    place(index, 0);
    return;
  }
  const std::int32_t partner = project.GetPartner(index);
  if (partner < 0) return;
  // Each half of a spread has its own frame, centred half an outer width and the open offset away
  // from the document's centre.
  const std::int32_t half = Truncate(CmToPixels(record.comic.outerWidth * 0.5, dpi)) +
                            Truncate(CmToPixels(record.comic.spreadOffset, dpi));
  const bool left = project.IsLeftPage(index);
  // With a half of 2000, the left page's number moves 2000 pixels left and the right page's 2000
  // right, whichever of the two carries the flag.
  place(index, left ? -half : half);
  place(partner, left ? half : -half);
}

void ClearNombre(CMangaEngine& engine) {
  engine.GetOverlay().Clear();
}

bool RefreshPageNumbers(const CMangaProjectView& project, const CFontList& fonts, CMangaEngine& engine) {
  // A document that matches no page gives -1, which the null check below turns into false before
  // the overlay is touched.
  const std::int32_t index = project.FindPageByPath(engine.GetName());
  const CMangaPage* page = project.GetPage(index);
  if (page == nullptr) return false;
  if (project.GetNombre()) {
    PlaceNombre(project, *page, fonts, engine, index);
  } else {
    ClearNombre(engine);
  }
  return true;
}

}  // namespace zenk
