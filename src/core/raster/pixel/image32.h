#pragma once
// A colour image: one 0xAARRGGBB value a pixel, stored as the bytes B, G, R, A with straight alpha (the
// layout of a toolkit's ARGB32 image). The block belongs to the image alone and copies are deep. The
// window image derives from it and supplies its own block through the virtual operations; every pixel
// operation here reaches the pixels through them.
#include <cstdint>

#include "core/base/progress.h"

#include "core/raster/blend/blend_op.h"
#include "core/raster/pixel/image_of.h"
#include "core/raster/pixel/pixel_format.h"

namespace zenk {

template <class T>
struct CVector2;

class CImage32 : public CImageOf<CImage32, std::uint32_t, TBpp32> {
 public:
  /// A 1x1 image on its inline pixel.
  CImage32();
  /// A width x height image; when the block cannot be had it is silently 1x1.
  CImage32(std::int32_t width, std::int32_t height);
  CImage32(const CImage32& other);
  CImage32& operator=(const CImage32& other);
  virtual ~CImage32();

  /// Frees a heap block; an image on its inline pixel is left as it is.
  virtual void Free();
  /// Gives the image a new size with undefined contents; the same size keeps the pixels. A size that
  /// cannot be held leaves a 1x1 image and returns false. Sizes below 1 become 1.
  virtual bool Resize(std::int32_t width, std::int32_t height);
  /// The pixel, or null outside the image.
  virtual std::uint32_t* PixelAt(std::int32_t x, std::int32_t y);
  virtual const std::uint32_t* PixelAt(std::int32_t x, std::int32_t y) const;
  virtual std::uint32_t* PixelAtUnchecked(std::int32_t x, std::int32_t y);
  virtual const std::uint32_t* PixelAtUnchecked(std::int32_t x, std::int32_t y) const;

  std::int64_t GetByteSize() const { return std::int64_t{width_} * 4 * height_; }
  /// The block; rows are contiguous, row y at GetPixels() + y * width.
  std::uint32_t* GetPixels() { return pixels_; }
  const std::uint32_t* GetPixels() const { return pixels_; }

  /// Row y of the image (x and w play no part); null outside.
  std::uint32_t* RowPtr(std::int32_t x, std::int32_t y, std::int32_t w);
  const std::uint32_t* RowPtr(std::int32_t x, std::int32_t y, std::int32_t w) const;

  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t color);
  void SetPixelUnchecked(std::int32_t x, std::int32_t y, std::uint32_t color) {
    *PixelAtUnchecked(x, y) = color;
  }
  std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
  /// The pixel at (x, y) reduced into the image, as a texture repeats.
  std::uint32_t GetPixelWrapped(std::int32_t x, std::int32_t y) const;

  /// Alpha-weighted mean of the 2x2 block at (x, y); unchecked.
  std::uint32_t Average2x2(std::int32_t x, std::int32_t y) const;
  /// The same, or 0 unless the whole block lies inside.
  std::uint32_t Average2x2Checked(std::int32_t x, std::int32_t y) const {
    return Holds2x2(x, y) ? Average2x2(x, y) : 0;
  }

  void Fill(std::uint32_t color);
  void Clear() { Fill(0); }
  bool FillRectOp(const TFillOp32& fill, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  bool FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t color);
  bool BlendFillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t color,
                     std::uint8_t opacity);
  bool BlendFill(std::uint32_t color, std::uint8_t opacity);
  /// Composites the colour over the span x1 .. x2 (inclusive) of row y.
  bool BlendHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, std::uint32_t color,
                  std::uint8_t opacity);
  bool BlendVLine(std::int32_t x, std::int32_t y1, std::int32_t y2, std::uint32_t color,
                  std::uint8_t opacity);
  /// A span with fractional ends.
  bool BlendHLineAA(double x1, double x2, std::int32_t y, std::uint32_t color, std::uint8_t opacity);

  /// Two-colour checkerboard; `cell` is a power of two and squares are cell / 2 wide.
  bool FillChecker(std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell);
  bool FillCheckerOffset(std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell, std::int32_t phaseX,
                         std::int32_t phaseY);
  bool FillCheckerRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t colorA,
                       std::uint32_t colorB, std::int32_t cell, std::int32_t phaseX, std::int32_t phaseY);
  /// Composites the image over a background; the result is opaque.
  bool FlattenOnColor(std::uint32_t color);
  bool FlattenOnColorRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                          std::uint32_t color);
  bool FlattenOnChecker(std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell, std::int32_t phaseX,
                        std::int32_t phaseY);
  bool FlattenOnCheckerRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                            std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell,
                            std::int32_t phaseX, std::int32_t phaseY);
  /// Per-pixel operation: 0 AND, 1 OR, 2 XOR, 3 NOT, 4 over the colour, 5 ink from darkness, 6 grey.
  bool ApplyPixelOp(std::int32_t kind, std::uint32_t value);
  bool ApplyPixelOpRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t kind,
                        std::uint32_t value);

  bool BltRect(const TBltOp32& op, std::int32_t dx, std::int32_t dy, const CImage32& source, std::int32_t sx,
               std::int32_t sy, std::int32_t w, std::int32_t h);
  bool BltImage(const TBltOp32& op, std::int32_t dx, std::int32_t dy, const CImage32& source);
  bool CopyImage(std::int32_t dx, std::int32_t dy, const CImage32& source);
  bool CopyRect(std::int32_t dx, std::int32_t dy, const CImage32& source, std::int32_t sx, std::int32_t sy,
                std::int32_t w, std::int32_t h);
  /// Nearest-sample stretch of a source rectangle onto a destination rectangle.
  bool StretchBltRect(const TBltOp32& op, double dx, double dy, double dw, double dh, const CImage32& source,
                      double sx, double sy, double sw, double sh);
  bool StretchBlt(const TBltOp32& op, double dx, double dy, double dw, double dh, const CImage32& source);
  bool StretchCopy(const CImage32& source);

  bool IsUniformColor(std::uint32_t color) const;
  /// Pixel (0, 0) through `color`, and whether every pixel equals it.
  bool IsUniform(std::uint32_t& color) const;
  bool IsTransparent() const;

  // ---- Geometric transforms; defined in transform/image_transform.cpp ----
  /// Rotate/scale blit of `source` about its point (cx, cy) into the whole destination, 16.16 fixed
  /// point, nearest or bilinear; samples outside the source leave the destination as it was.
  static void RotateScaleBltImage(CImage32& destination, const CImage32& source, double angle, double scale,
                                  std::uint8_t quality, const CVector2<double>* mirror, std::int32_t cx,
                                  std::int32_t cy);
  static void RotateScaleBltRect(CImage32& destination, const CImage32& source, double angle, double scale,
                                 std::uint8_t quality, const CVector2<double>* mirror, std::int32_t x,
                                 std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t cx,
                                 std::int32_t cy);
  /// The same on 16 workers, with identical pixels.
  static void RotateScaleBltImageThreaded(CImage32& destination, const CImage32& source, double angle,
                                          double scale, std::uint8_t quality, const CVector2<double>* mirror,
                                          std::int32_t cx, std::int32_t cy);
  static void RotateScaleBltRectThreaded(CImage32& destination, const CImage32& source, double angle,
                                         double scale, std::uint8_t quality, const CVector2<double>* mirror,
                                         std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                         std::int32_t cx, std::int32_t cy);
  /// Resamples the whole source onto this image's rectangle: 0 nearest, 1 area average, 3 six samples.
  static bool ResampleFromAll(CImage32& destination, const CImage32& source, std::int32_t kind,
                              const TProgressCallback& progress);
  static bool ResampleFrom(CImage32& destination, const CImage32& source, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t kind,
                           const TProgressCallback& progress);
  /// Turns the image a quarter to the right in place (the columns of vertical lettering).
  void RotateCW(const TProgressCallback& progress);

 protected:
  /// For the window image: sets nothing; the subclass provides block and geometry through `SetBlock`
  /// and must hand its block back (`UseInlinePixel`) in its own destructor and `Free`, since this class
  /// frees only blocks it allocated itself.
  struct ExternalBlock {};
  explicit CImage32(ExternalBlock) {}
};

// Per-pixel plots of the line, polygon and dab renderers; each does nothing outside the image.
void PlotNormal32(CImage32& image, std::int32_t x, std::int32_t y, std::uint32_t color, std::uint8_t opacity);
void PlotOver32(CImage32& image, std::int32_t x, std::int32_t y, std::uint32_t color, std::uint8_t opacity);
void PlotNormalOnOpaque32(CImage32& image, std::int32_t x, std::int32_t y, std::uint32_t color,
                          std::uint8_t opacity);

}  // namespace zenk
