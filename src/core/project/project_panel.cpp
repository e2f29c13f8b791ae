// The project window's page panel: one row a pair of facing pages, each page a framed thumbnail with
// its number beside it, the binding marked down the middle.
#include <algorithm>
#include <string>

#include "core/host/glyph_host.h"
#include "core/project/manga_project_view.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/text/text_render.h"

namespace zenk {
namespace {

constexpr std::uint32_t kPanelBack = 0xFF808080u;
constexpr std::uint32_t kRowBack = 0xFFE0E0E0u;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGrey = 0xFFA0A0A0u;
constexpr std::uint32_t kChecker = 0xFFE8E8E8u;
constexpr std::int32_t kLabelHeight = 12;

// Normal blending keeps the panel's own alpha, so an opacity below 255 lets the row behind show
// through, as the drag feedback in Paint needs.
void Blit(CImage32& panel, const CImage32& image, std::int32_t x, std::int32_t y, std::uint8_t opacity) {
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  op.opacity = opacity;
  panel.BltImage(op, x, y, image);
}

// The label's glyph coverage, then the ink through it.
void DrawLabel(CImage32& panel, const std::u16string& text, std::int32_t x, std::int32_t y,
               std::uint32_t ink) {
  CTextRender render;
  render.SetHeight(kLabelHeight);
  NRECT size;
  // Without a canvas this call only measures, because the coverage image cannot be sized before
  // the text width is known.
  render.DrawString(nullptr, text, 0, 0, size, false);
  // The ink may reach past the advance the measure gives.
  CImage8 coverage(std::max(1, size.w + 8), kLabelHeight + 4);
  // Coverage must start at zero, or pixels that no glyph touches would paint ink too.
  coverage.Fill(0);
  TGlyphCanvas canvas{coverage.GetPixels(), coverage.GetWidth(), coverage.GetHeight(), coverage.GetStride()};
  NRECT drawn;
  render.DrawString(&canvas, text, 0, 0, drawn, true);
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  op.color = ink;
  BltImage8To32Rect(op, panel, x, y, coverage, 0, 0, coverage.GetWidth(),
                    std::min(drawn.h, coverage.GetHeight()));
}

// The sign is not counted: -12 gives 2, the same as 12.
std::int32_t DigitCount(std::int32_t number) {
  return static_cast<std::int32_t>(std::to_string(number < 0 ? -number : number).size());
}

}  // namespace

void CMangaProjectView::GetPaintImage(std::int32_t i, CImage32& image) const {
  const CMangaPage* page = GetPage(i);
  // With no page at this index the image is left as it was, so a caller that reuses one image
  // would still hold the previous picture.
  if (page == nullptr) return;
  if (page->IsCreated()) {
    image.CopyFrom(page->thumbnail);
  } else {
    // A placeholder in the paper's shape.
    const std::int32_t box = GetThumbnailBox();
    // A paper side of 0 counts as 1, which keeps the divisions below defined.
    const double w = std::max(1, GetPaperWidthPixels());
    const double h = std::max(1, GetPaperHeightPixels());
    const auto side = [](double v) { return std::max(1, static_cast<std::int32_t>(v)); };
    // The longer side fills the box and the other is truncated, but never below 1. Paper of 2000 x
    // 3000 in a box of 100 gives 66 x 100; square paper takes the second branch and fills the box.
    if (w > h) {
      image.Resize(box, side(box * h / w));
    } else {
      image.Resize(side(box * w / h), box);
    }
    image.FillChecker(0xFFFFFFFFu, kChecker, 8);
  }
  DrawBorder32(image, kBlack, 255);
}

void CMangaProjectView::Paint(CImage32& panel, std::int32_t scroll) {
  const std::int32_t S = thumbnailSize_;
  const std::int32_t B = GetThumbnailBox();
  const std::int32_t P = panel.GetWidth();
  panel.Fill(kPanelBack);
  CImage32 image;
  for (std::int32_t i = 0; i < GetPageCount(); ++i) {
    CMangaPage& page = pages_[static_cast<std::size_t>(i)];
    const std::int32_t number = GetPageNumber(i);
    const std::int32_t row = GetRow(i);
    const std::int32_t y = row * S - scroll;
    const std::int32_t partner = GetPartner(i);
    // Only the first page visited of a pair, or a page without a partner, paints the row. Painting
    // it again for the second page would wipe out the first one's thumbnail.
    if (partner < 0 || partner > i) {
      panel.FillRect(0, y, P, S, kRowBack);
      DrawRectOutline32(panel, 0, y, P, S, kBlack, 255);
    }
    page.thumbnailRect = NRECT();
    const std::int32_t cy = y + S / 2;
    std::int32_t imageHeight = B;
    // Rows wholly outside the panel skip the image work and keep the reset rectangle. With S =
    // 100, a row at y = -99 is still drawn and one at -100 is not.
    if (y + S > 0 && y < panel.GetHeight()) {
      GetPaintImage(i, image);
      const std::int32_t w = image.GetWidth();
      const std::int32_t h = image.GetHeight();
      imageHeight = h;
      const bool left = IsLeftPage(i);
      // Both sides leave three free pixels beside the binding column. With P = 400 and w = 60 the
      // left page covers 137 to 196, the binding is at 200 and a right page starts at 204.
      const std::int32_t x = left ? P / 2 - w - 3 : P / 2 + 4;
      const std::int32_t top = cy - h / 2;
      std::uint8_t opacity = 255;
      if (dragging && i == hovered) opacity = 96;
      // Tested last, so the dragged page gets 128 even while the pointer is over it.
      if (dragging && i == dragSource) opacity = 128;
      Blit(panel, image, x, top, opacity);
      if (i == selected_) {
        DrawRectOutline32(panel, x - 1, top - 1, w + 2, h + 2, kRed, 168);
        DrawRectOutline32(panel, x - 2, top - 2, w + 4, h + 4, kRed, 168);
      } else if (i == hovered && !dragging) {
        panel.BlendFillRect(x, top, w, h, kRed, 24);
      }
      // The page of a spread that does not carry it is darkened, crossed out and given no label.
      const bool covered = IsSpread(i) && !page.spread;
      if (covered) {
        panel.BlendFillRect(x, top, w, h, kBlack, 32);
        for (std::int32_t t = 0; t < 2; ++t) {
          DrawLine32(panel, x + 1 + t, top + 1, x + w - 2 + t, top + h - 2, kRed, 255);
          DrawLine32(panel, x + w - 2 - t, top + 1, x + 1 - t, top + h - 2, kRed, 255);
        }
      }
      // Panel coordinates with the scroll already taken off, so the rectangle is valid only for
      // this scroll position.
      page.thumbnailRect.Set(x, top, w, h);
      if (!covered) {
        // Later tests override earlier ones: a disabled number is grey even where a red case also
        // applies.
        std::uint32_t ink = kBlack;
        if (page.IsCreated() && nombreOn_ && !page.hasComicGuide) ink = kRed;
        if (page.nombrePosition == 3) ink = kRed;
        if (page.nombreDisabled) ink = kGrey;
        // Only left pages use the shift, since their label must end before the image. A two-digit
        // number moves 14 pixels left, or 28 on a spread.
        std::int32_t shift = DigitCount(number) == 1 ? 10 : DigitCount(number) == 2 ? 14 : 18;
        if (page.spread) shift *= 2;
        const std::int32_t labelX = left ? x - shift : x + w + 5;
        DrawLabel(panel, GetPageLabel(i), labelX, top + h - 10, ink);
      }
    }
    // The binding, after the page that ends a row.
    if ((number & 1) != 0) {
      const std::int32_t bindingX = P / 2;  // whole pixels
      // For an image 200 high the marks are centred at cy, cy - 70 and cy + 70, each reaching 3
      // pixels up and down.
      for (const double at : {0.0, -0.35, 0.35}) {
        const double my = cy + at * imageHeight;
        DrawLine32(panel, bindingX, my - 3, bindingX, my + 3, kBlack, 128);
      }
    }
  }
  // The dragged page follows the pointer.
  if (dragging && dragSource >= 0 && hovered != dragSource) {
    GetPaintImage(dragSource, image);
    const std::int32_t x = pointerX - image.GetWidth() / 2;
    const std::int32_t y = pointerY - image.GetHeight() / 2;
    if (hovered < 0) {
      Blit(panel, image, x, y, 128);
    } else {
      panel.BlendFillRect(x + 3, y + 3, image.GetWidth(), image.GetHeight(), kBlack, 96);
      Blit(panel, image, x, y, 255);
    }
  }
}

}  // namespace zenk
