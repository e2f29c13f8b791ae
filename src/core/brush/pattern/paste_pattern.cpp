/*
 * Reads a pattern picture at one of three depths, repeats it into a tile plane and builds a mipmap
 * chain from that plane. A load first asks the depth detection, which itself reads 1-bit and 8-bit
 * files; everything else goes through the colour decoder. The pictures of the other depths are
 * then dropped and the plane is rebuilt. From then on the stored depth decides which picture,
 * plane and chain the size, preview and fill methods read, so it has to change together with them.
 */
#include "core/brush/pattern/paste_pattern.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "core/base/number_text.h"
#include "core/base/path_text.h"
#include "core/brush/pattern/pattern_catalogue.h"
#include "core/brush/pattern/pattern_tile.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/fileio/pictures/bmp_reader.h"
#include "core/fileio/psd/psd_merged.h"
#include "core/host/wait_cursor.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/screen/dither.h"
#include "core/raster/tile/tile_blit.h"
#include "core/view/manga_view.h"
#include "core/view/view_filter.h"
#include "core/view/view_info.h"

namespace zenk {
namespace {

// A pattern this large on both sides is laid into its plane once; anything smaller is repeated.
constexpr std::int32_t kFullTileSide = 128;
// Belongs with the factor 4 in `DrawBoxPreview`: two halvings of a pattern four times the box's
// size still cover the box. Change the two together.
constexpr std::int32_t kBoxPreviewLevel = 2;
constexpr std::uint32_t kCheckerLight = 0xFFFFFFFFu;
constexpr std::uint32_t kCheckerDark = 0xFFE8E8E8u;

// The factor 2.0 makes the whole product floating point: 90 degrees gives 90 * 2 * pi / 360, which
// is pi / 2.
double ToRadians(std::int32_t degrees) {
  return degrees * 2.0 * std::numbers::pi / 360.0;
}

// A selection whose mask has no used bounds counts as no selection, both for the paste area and
// for the preview's mask.
bool HasAnyTile(const CImageTile8& mask) {
  return !mask.GetUsedBounds().IsEmpty();
}

// The fallback is static, so the returned reference stays valid after the call when the engine has
// no system.
const CDither& EngineDither(const CMangaEngine& engine) {
  static const CDither fallback;
  return engine.GetSystem() != nullptr ? engine.GetSystem()->GetDither() : fallback;
}

// The image laid `n` x `n` times into the plane, or as it is when n is 1.
template <class Plane, class Image, class Blit>
void RepeatInto(Plane& plane, const Image& image, std::int32_t n, Blit blit) {
  const std::int32_t w = image.GetWidth();
  const std::int32_t h = image.GetHeight();
  // The plane is a whole number of pattern copies on each axis, so its right and bottom edges
  // continue at the left and top ones and a fill can wrap. A 32 x 32 picture with n = 8 gives a
  // 256 x 256 plane.
  plane.Resize(w * n, h * n);
  plane.FreeTiles();
  for (std::int32_t row = 0; row < n; ++row) {
    for (std::int32_t column = 0; column < n; ++column) blit(plane, w * column, h * row, image);
  }
}

}  // namespace

// Fills only the picture whose depth it returns. The header is probed before any pixels are read,
// and a compressed or coloured BMP, or a read that fails after a good probe, falls through to 32.
// So 32 means "not read yet": the caller still has to decode the file and may find that it cannot.
std::int32_t DetectPatternDepth(const std::u16string& path, CImage1& image1, CImage8& image8) {
  std::u16string ext = ExtractExtension(path);
  LowerCaseWide(ext);
  int dpi = 0;
  if (ext == u".bmp") {
    int bpp = 0;
    bool compressed = false;
    bool coloured = false;
    if (ProbeBmpFile(path, bpp, compressed, coloured) && !compressed) {
      if (bpp == 1 && ReadBmpToImage1(image1, path, dpi, nullptr)) return 1;
      if (bpp == 8 && !coloured && ReadBmpToImage8(image8, path, dpi, nullptr)) return 8;
    }
  } else if (ext == u".psd") {
    int bpp = 0;
    if (ProbePsdFile(path, bpp)) {
      if (bpp == 1 && ReadPsdMerged8(path, nullptr, &image1)) return 1;
      if (bpp == 8 && ReadPsdMerged8(path, &image8, nullptr)) return 8;
    }
  }
  return 32;
}

// The result is 0 x 0 when there is neither a usable selection nor an active layer.
void GetPasteArea(const CMangaEngine& engine, std::int32_t& width, std::int32_t& height) {
  width = 0;
  height = 0;
  if (const CMangaSelect* select = engine.GetActiveSelect();
      select != nullptr && HasAnyTile(select->GetMask())) {
    const NRECT bounds = select->GetMask().GetPaintedBounds();
    width = bounds.w;
    height = bounds.h;
    return;
  }
  if (const CMangaLayer* layer = engine.GetActiveLayer(); layer != nullptr) {
    width = layer->GetWidth();
    height = layer->GetHeight();
  }
}

// The doublings build on each other and need both sides to be small. 100 x 100 stays at 4 (a 400
// pixel plane), 48 x 48 gets 8 (384) and 16 x 16 gets 16 (256). 128 x 64 gets 4, since one side
// alone reaching 128 is not enough for 1.
std::int32_t PatternRepeatCount(std::int32_t width, std::int32_t height) {
  if (width >= kFullTileSide && height >= kFullTileSide) return 1;
  std::int32_t n = 4;
  if (width < 64 && height < 64) n *= 2;
  if (width < 32 && height < 32) n *= 2;
  return n;
}

// Only the 32-bit plane is prepared, matching the initial value of `depth_`; the two other
// pictures are blank and have no plane content yet.
CPastePattern::CPastePattern() {
  image32_.Resize(32, 32);
  image32_.Fill(0xFF000000u);
  // Two white squares on the diagonal over black; the other two quarters keep the black fill.
  image32_.FillRect(0, 0, 16, 16, 0xFFFFFFFFu);
  image32_.FillRect(16, 16, 16, 16, 0xFFFFFFFFu);
  image8_.Resize(32, 32);
  image8_.Fill(0);
  image1_.Resize(32, 32);
  image1_.Fill(0);
  PreparePatternPlane(32);
}

// Releases the 1-bit data once another depth is in use. The picture is left at 1 x 1 and not at
// zero size, so its dimensions say nothing about whether a pattern is loaded; only `depth_` does.
void CPastePattern::ClearPattern1() {
  image1_.Resize(1, 1);
  plane1_.FreeTiles();
  mipmap1_.FreeLevels();
}

void CPastePattern::ClearPattern8() {
  image8_.Resize(1, 1);
  plane8_.FreeTiles();
  mipmap8_.FreeLevels();
}

void CPastePattern::ClearPattern32() {
  image32_.Resize(1, 1);
  plane32_.FreeTiles();
  mipmap32_.FreeLevels();
}

// Must run after each change of a picture, since fills read the plane and its reductions and not
// the picture. The plane is filled before the chain is built from it, and the chain is given a
// pointer to the member plane. Any depth other than 1 or 8 takes the colour branch.
void CPastePattern::PreparePatternPlane(std::int32_t depth) {
  if (depth == 1) {
    RepeatInto(plane1_, image1_, PatternRepeatCount(image1_.GetWidth(), image1_.GetHeight()),
               [](CImageTile1& plane, std::int32_t x, std::int32_t y, const CImage1& image) {
                 BltImage1(plane, x, y, image);
               });
    mipmap1_.SetSource(&plane1_);
    mipmap1_.BuildAll();
  } else if (depth == 8) {
    RepeatInto(plane8_, image8_, PatternRepeatCount(image8_.GetWidth(), image8_.GetHeight()),
               [](CImageTile8& plane, std::int32_t x, std::int32_t y, const CImage8& image) {
                 BltImage8(plane, x, y, image);
               });
    mipmap8_.SetSource(&plane8_);
    mipmap8_.BuildLevels();
  } else {
    RepeatInto(plane32_, image32_, PatternRepeatCount(image32_.GetWidth(), image32_.GetHeight()),
               [](CImageTile32& plane, std::int32_t x, std::int32_t y, const CImage32& image) {
                 BltImage32(plane, x, y, image);
               });
    mipmap32_.SetSource(&plane32_);
    mipmap32_.BuildLevels();
  }
}

// True means that the pattern changed, not that it can be used: a file that fails to decode also
// returns true, and the caller learns of it from `IsUsable`. An empty path equals the initial
// `loadedPath_`, so at the start it returns false and keeps the checkerboard.
bool CPastePattern::Load(const std::u16string& path) {
  if (path == loadedPath_) return false;
  // Recorded before decoding, so a broken file is not tried again on every call; `ForgetPath` or
  // another path allows a new attempt.
  loadedPath_ = path;
  // For depths 1 and 8 the picture is already in place after this call, so only the other two
  // depths are cleared. At 32 the colour decoder still has to run.
  const std::int32_t depth = DetectPatternDepth(path, image1_, image8_);
  if (depth == 1) {
    ClearPattern8();
    ClearPattern32();
  } else if (depth == 8) {
    ClearPattern1();
    ClearPattern32();
  } else if (!DecodePatternImage(image32_, path)) {
    // Pasting whatever was loaded before under this pattern's name would be a silent wrong result.
    ClearPattern1();
    ClearPattern8();
    ClearPattern32();
    depth_ = 0;
    return true;
  } else {
    ClearPattern1();
    ClearPattern8();
  }
  depth_ = depth;
  PreparePatternPlane(depth);
  return true;
}

// Measures one copy of the pattern, not the repeated plane: a 32 x 32 picture reports 32 although
// its plane is 256 wide.
std::int32_t CPastePattern::GetWidth() const {
  switch (depth_) {
    case 1:
      return image1_.GetWidth();
    case 8:
      return image8_.GetWidth();
    case 32:
      return image32_.GetWidth();
    default:
      return 0;
  }
}

std::int32_t CPastePattern::GetHeight() const {
  switch (depth_) {
    case 1:
      return image1_.GetHeight();
    case 8:
      return image8_.GetHeight();
    case 32:
      return image32_.GetHeight();
    default:
      return 0;
  }
}

std::u16string CPastePattern::StatusText() const {
  static constexpr struct {
    std::int32_t depth;
    std::u16string_view unit;
  } kUnits[] = {{1, u" pixel (1bpp)"}, {8, u" pixel (8bpp)"}, {32, u" pixel (32bpp)"}};
  for (const auto& row : kUnits) {
    if (row.depth == depth_)
      return IntToWide(GetWidth()) + u" * " + IntToWide(GetHeight()) + std::u16string(row.unit);
  }
  return {};
}

void CPastePattern::DrawBoxPreview(CImage32& box) const {
  // Squares of 4 pixels.
  box.FillChecker(kCheckerLight, kCheckerDark, 8);
  if (!IsUsable()) return;
  // Both axes have to reach four times the box, or the reduction would leave part of it uncovered.
  // For a 64 x 64 box the pattern must be at least 256 x 256; 256 x 200 is repeated at its own
  // size instead.
  const bool large = GetWidth() >= 4 * box.GetWidth() && GetHeight() >= 4 * box.GetHeight();
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  op.color = 0xFF000000u;
  if (depth_ == 1) {
    // The reductions of a 1-bit pattern are 8-bit planes. A missing level falls back to repeating
    // the picture, as it does for the other depths.
    if (const CImageTile8* level = mipmap1_.GetLevel(kBoxPreviewLevel); large && level != nullptr) {
      BltToImage32(op, box, 0, 0, *level);
    } else {
      TileImage1(box, image1_);
    }
  } else if (depth_ == 8) {
    if (const CImageTile8* level = mipmap8_.GetLevel(kBoxPreviewLevel); large && level != nullptr) {
      BltToImage32(op, box, 0, 0, *level);
    } else {
      TileImage8(box, image8_);
    }
  } else if (const CImageTile32* level = mipmap32_.GetLevel(kBoxPreviewLevel); large && level != nullptr) {
    BltToImage32(op, box, 0, 0, *level);
  } else {
    TileImage32(box, image32_);
  }
}

// The caller has to check the returned level: all its planes are null without a pattern or when no
// reduction suits the zoom. The pointers refer to this object's planes and do not outlive the next
// load.
TPatternLevel CPastePattern::MakePasteFill(const TPatternPasteSettings& settings,
                                           TTextureFillParam& param) const {
  param = TTextureFillParam();
  param.opacity = settings.opacity;
  param.hueShift = settings.hueShift;
  param.zoom = settings.zoom;
  param.angle = ToRadians(settings.angle);
  param.protectAlpha = settings.protectAlpha;
  param.offsetX = static_cast<std::int32_t>(settings.offsetX);
  param.offsetY = static_cast<std::int32_t>(settings.offsetY);
  TPatternLevel level;
  // Keeps the zoom and offset as set, because they apply to the unreduced plane.
  if (depth_ == 1) {
    level.plane1 = &plane1_;
    return level;
  }
  if (depth_ != 8 && depth_ != 32) return level;
  double levelScale = 1.0;
  double residual = 1.0;
  const std::int32_t k = SelectMipmapLevel(settings.zoom, levelScale, residual);
  if (k < 0) return level;
  // What the reduction has already done is taken out of the zoom, and the offset is brought into
  // the level's pixels. With a level at a quarter of the size (`levelScale` 0.25), a zoom of 0.3
  // becomes 1.2 and an offset of 40 becomes 10. The casts drop fractions towards zero.
  param.zoom = settings.zoom / levelScale;
  param.offsetX = static_cast<std::int32_t>(levelScale * settings.offsetX);
  param.offsetY = static_cast<std::int32_t>(levelScale * settings.offsetY);
  // With nothing left to scale and no rotation, level pixels fall on target pixels and need no
  // interpolation.
  param.bilinear = residual != 1.0 || settings.angle != 0;
  if (depth_ == 8) {
    level.plane8 = mipmap8_.GetLevel(k);
  } else {
    level.plane32 = mipmap32_.GetLevel(k);
  }
  return level;
}

bool CPastePattern::DrawCanvasPreview(CMangaView& view, const TPatternPasteSettings& settings, bool quick,
                                      bool limitToSelection) const {
  CMangaEngine* engine = view.GetEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr || !IsUsable()) return false;
  CMangaViewFilter& filter = *view.GetFilter();
  // Comes before the rectangle and the planes are fetched, so each preview is drawn over what the
  // layer shows now and not over the preview before it.
  filter.Capture();
  const NRECT rect = filter.GetSourceRect();
  const CMangaSelect* select = engine->GetActiveSelect();
  // Without a usable selection no mask is passed; an empty mask would let nothing through.
  const CImageTile8* mask = limitToSelection && select != nullptr && HasAnyTile(select->GetMask())
                                ? filter.GetMaskLevel()
                                : nullptr;
  const double z = view.GetInfo()->GetZoom();
  double s = 1.0;
  double residual = 1.0;
  // Here the level follows the view's zoom, while `MakePasteFill` follows the pattern's. The
  // pattern's own zoom and offset therefore stay unscaled in `param`, and `scale` carries the
  // view's reduction.
  const std::int32_t level = SelectMipmapLevel(z, s, residual);
  if (level < 0) return false;

  TTextureFillParam param;
  param.opacity = settings.opacity;
  // The layer's offset is brought to the reduced view: 100 pixels at a scale of 0.5 become 50.
  param.maskOffsetX = static_cast<std::int32_t>(layer->GetOffsetX() * s);
  param.maskOffsetY = static_cast<std::int32_t>(layer->GetOffsetY() * s);
  param.offsetX = static_cast<std::int32_t>(settings.offsetX);
  param.offsetY = static_cast<std::int32_t>(settings.offsetY);
  param.scale = s;
  param.hueShift = settings.hueShift;
  param.zoom = settings.zoom;
  param.protectAlpha = layer->IsProtectAlpha();
  param.angle = ToRadians(settings.angle);
  param.bilinear = !quick;

  // A reduced 1-bit layer shows its 8-bit level.
  TTextureTarget target;
  if (layer->Is32bpp()) {
    target.plane32 = filter.GetTile32();
  } else if (layer->Is8bpp() || (layer->Is1bpp() && z <= 0.5)) {
    target.plane8 = filter.GetTile8();
  } else if (layer->Is1bpp()) {
    target.plane1 = filter.GetTile1();
  } else {
    return false;
  }
  const CDither& dither = EngineDither(*engine);
  if (depth_ == 32) {
    const CImageTile32* p = mipmap32_.GetLevel(level);
    if (p == nullptr) return false;
    // A big pattern is hue-shifted pixel by pixel as it is drawn, which takes a while.
    std::optional<CWaitCursor> wait;
    // The optional lives to the end of this branch, so the wait cursor stays up during the fill
    // below and is not shown at all for a quick one.
    if (HasHueShiftedBigPattern(*p, param)) wait.emplace();
    // The size passed is that of the whole repeated plane at the view's scale, kept as a fraction.
    // A plane 300 wide at 0.125 measures 37.5, which a level's whole-pixel width cannot express;
    // rounding it would shift the repeats.
    FillTexture32(target, rect, mask, *p, plane32_.GetWidth() * s, plane32_.GetHeight() * s, param, dither);
  } else if (depth_ == 8) {
    const CImageTile8* p = mipmap8_.GetLevel(level);
    if (p == nullptr) return false;
    FillTexture8(target, rect, mask, *p, plane8_.GetWidth() * s, plane8_.GetHeight() * s, param, dither);
  } else if (const CImageTile8* m = mipmap1_.GetLevel(level); m != nullptr) {
    // The reductions of a 1-bit pattern are coverage: they go to a grey or colour plane.
    TTextureTarget grey;
    grey.plane32 = layer->Is32bpp() ? filter.GetTile32() : nullptr;
    grey.plane8 = layer->Is32bpp() ? nullptr : filter.GetTile8();
    FillTexture8(grey, rect, mask, *m, plane1_.GetWidth() * s, plane1_.GetHeight() * s, param, dither);
  } else {
    // Without an 8-bit level the full-size 1-bit plane is drawn straight into the layer's own kind
    // of plane, and no dither is needed.
    FillTexture1(target, rect, mask, plane1_, plane1_.GetWidth() * s, plane1_.GetHeight() * s, param);
  }
  return true;
}

}  // namespace zenk
