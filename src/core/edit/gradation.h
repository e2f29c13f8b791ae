#pragma once
// "Gradation" paints a linear or circular gradient dragged from a start to an end point over the
// active raster layer or the selection's tiles, and "Fill (Texture)" fills them with a pattern. The
// mix value m runs from 0 at the start (fore colour) to 255 at the end or radius (back colour). The
// gradient is rendered into a copy of the layer's plane that the layer takes over only when rendering
// finished, so a cancelled run changes nothing.
//
// Positions along a linear gradient are exact fractions of the drag and squared distances are 64-bit,
// so a drag across a whole 600 dpi page ends exactly at the end point.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CDither;
class CEditContext;
struct TTextureFillParam;

enum class GradShape : std::int32_t { Linear = 0, Circle = 1, Circle2 = 2 };
enum class GradWrap : std::int32_t { Clamp = 0, Repeat = 1, Mirror = 2 };
enum class GradColours : std::int32_t { ForeBack = 0, Fore = 1 };

/// The mix value of a gradient at a pixel.
class CGradientMix {
 public:
  CGradientMix(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, GradShape shape,
               GradWrap wrap);
  /// False for a gradient of no length.
  bool IsValid() const { return lengthSquared_ != 0; }
  std::int32_t At(std::int32_t x, std::int32_t y) const;

 private:
  std::int32_t x0_;
  std::int32_t y0_;
  GradShape shape_;
  GradWrap wrap_;
  std::int64_t lengthSquared_;
  double length_;
  std::int64_t dx_ = 0;
  std::int64_t dy_ = 0;
};

/// Document coordinates of the drag; `progress` may ask to stop, which leaves the layer as it was.
void EditGradation(CEditContext* event, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   const TProgressCallback& progress);

// The renderers take the points and rect in layer coordinates and the mask (may be null) in document
// coordinates, read at (x + offsetX, y + offsetY). The alpha arguments are not used. False when the
// progress callback asked to stop.
bool RenderGradient32(CImageTile32& destination, const CImageTile8* mask, const NRECT* rect, std::int32_t x0,
                      std::int32_t y0, std::uint32_t fore, std::uint8_t foreAlpha, std::int32_t x1,
                      std::int32_t y1, std::uint32_t back, std::uint8_t backAlpha, std::int32_t offsetX,
                      std::int32_t offsetY, GradShape shape, GradWrap wrap, GradColours colours,
                      bool protectAlpha, const TProgressCallback& progress);
bool RenderGradient8(CImageTile8& destination, const CImageTile8* mask, const NRECT* rect, std::int32_t x0,
                     std::int32_t y0, std::uint8_t fore, std::uint8_t foreAlpha, std::int32_t x1,
                     std::int32_t y1, std::uint8_t back, std::uint8_t backAlpha, std::int32_t offsetX,
                     std::int32_t offsetY, GradShape shape, GradWrap wrap, GradColours colours,
                     bool protectAlpha, const TProgressCallback& progress);
/// Pixels whose mask value is below 128 stay. "Fore Color" only adds ink.
bool RenderGradient1(CImageTile1& destination, const CImageTile8* mask, const NRECT* rect, std::int32_t x0,
                     std::int32_t y0, std::uint8_t foreInk, std::int32_t x1, std::int32_t y1,
                     std::uint8_t backInk, std::int32_t offsetX, std::int32_t offsetY, GradShape shape,
                     GradWrap wrap, GradColours colours, const CDither& dither,
                     const TProgressCallback& progress);

/// The normal blend keeping the pixel's alpha, only into existing tiles.
void PlotNormal32Existing(CImageTile32& plane, std::int32_t x, std::int32_t y, std::uint32_t colour,
                          std::uint8_t opacity);
/// The normal blend of a value, only into existing tiles.
void PlotBlendExisting8(CImageTile8& plane, std::int32_t x, std::int32_t y, std::uint8_t value,
                        std::uint8_t opacity);

/// Fills the selection's tiles, or the whole layer without a selection, with exactly one of the three
/// patterns; the layer's offset goes into the parameters.
void EditFillTexture(CEditContext* event, const CImageTile32* pattern32, const CImageTile8* pattern8,
                     const CImageTile1* pattern1, TTextureFillParam* param);

}  // namespace zenk
