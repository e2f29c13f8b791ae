#pragma once
// A layer's material items: pasted images that move, scale and turn freely without resampling the layer,
// and comic panel frames drawn as rectangle or polygon outlines. The items stay objects of their own and
// are composed into one document-sized 32-bit plane with its mipmap chain, which the compositors draw
// over the layer's content.
#include <cstdint>
#include <vector>

#include "core/raster/container/class_array.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class OverlayKind : std::int32_t { Image = 0, FrameRect = 1, Polygon = 2 };

/// Placement (image items) and geometry (frames) of one item. Image pixel (u, v) of a w x h item shows
/// at R(angle) ((u - w/2) scaleX, (v - h/2) scaleY) + (x, y).
struct CMangaLayerOverlayProp {
  double x = 0;
  double y = 0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double angle = 0;
  double x0 = 0;
  double y0 = 0;
  double x1 = 100.0;
  double y1 = 100.0;
  std::vector<CVector2d> points;
  std::uint32_t color = 0xFF000000u;
  std::int32_t frameWidth = 1;

  void SetPolygon(const std::vector<CVector2d>& vertices, std::int32_t width) {
    points = vertices;
    frameWidth = width;
  }
  bool operator==(const CMangaLayerOverlayProp&) const = default;
};

class CMangaLayerOverlayData {
 public:
  CMangaLayerOverlayData() { mipmap_.SetSource(&image_); }
  CMangaLayerOverlayData(const CMangaLayerOverlayData&) = delete;
  CMangaLayerOverlayData& operator=(const CMangaLayerOverlayData&) = delete;

  OverlayKind GetKind() const { return kind_; }
  void SetKind(OverlayKind kind) { kind_ = kind; }
  bool IsImage() const { return kind_ == OverlayKind::Image; }
  bool IsFrameRect() const { return kind_ == OverlayKind::FrameRect; }
  bool IsPolygon() const { return kind_ == OverlayKind::Polygon; }
  CImageTile32& GetImage() { return image_; }
  const CImageTile32& GetImage() const { return image_; }
  CMangaMipmap32& GetMipmap() { return mipmap_; }
  const CMangaMipmap32& GetMipmap() const { return mipmap_; }
  CMangaLayerOverlayProp& GetProp() { return prop_; }
  const CMangaLayerOverlayProp& GetProp() const { return prop_; }

  /// Image and rectangle: the four corners clockwise from the top-left; a polygon gives four (0, 0).
  void GetCorners(CVector2d corners[4]) const;
  /// The eight handles of an image or rectangle, clockwise from the top-left; none for a polygon.
  std::vector<CVector2d> GetOutline() const;
  CVector2d GetCentroid() const;
  /// The corner or vertex with the largest y, the first on ties.
  CVector2d GetBottomPoint() const;
  bool Contains(double x, double y) const;
  /// The image pixel under a document point; 0 outside and for a scale of 0.
  std::uint32_t GetPixelAt(double x, double y) const;
  void GetScaleToPoint(double x, double y, double& sx, double& sy) const;
  void SetRect(double x0, double y0, double x1, double y1, std::int32_t frameWidth);
  void SetPolygon(const std::vector<CVector2d>& points, std::int32_t frameWidth);
  bool IsIdentityTransform() const { return prop_.scaleX == 1 && prop_.scaleY == 1 && prop_.angle == 0; }
  /// Orders a rectangle's corners and rounds every coordinate half away from zero.
  void RoundFrame();
  std::int64_t GetMemorySize() const { return image_.GetTileBytes() + mipmap_.GetLevelBytes(); }

 private:
  CImageTile32 image_;
  CMangaMipmap32 mipmap_;
  OverlayKind kind_ = OverlayKind::Image;
  CMangaLayerOverlayProp prop_;
};

class CMangaLayerOverlay {
 public:
  static constexpr int kMaxItems = 1024;
  using Items = class_array_sel<CMangaLayerOverlayData, kMaxItems>;

  CMangaLayerOverlay() { mipmap_.SetSource(&image_); }
  CMangaLayerOverlay(const CMangaLayerOverlay&) = delete;
  CMangaLayerOverlay& operator=(const CMangaLayerOverlay&) = delete;

  CImageTile32& GetImage() { return image_; }
  const CImageTile32& GetImage() const { return image_; }
  const CMangaMipmap32& GetMipmap() const { return mipmap_; }
  Items& GetItems() { return items_; }
  const Items& GetItems() const { return items_; }
  bool HasItems() const { return items_.GetCount() > 0; }
  bool HasFrames() const;

  /// Null (and nothing changed) when 1024 items are held. The new item becomes the only selected one.
  CMangaLayerOverlayData* AddImage(std::int32_t index, const CImage32& image,
                                   const CMangaLayerOverlayProp& prop, bool compose);
  CMangaLayerOverlayData* AddImageFromPlane(const CImageTile32& plane, const CMangaLayerOverlayProp& prop,
                                            bool compose);
  CMangaLayerOverlayData* AddFrame(std::int32_t index, const CMangaLayerOverlayProp& prop, bool rectangle,
                                   bool compose);
  void SelectItem(std::int32_t index);
  /// The topmost item containing the point; -1 and false when none does.
  bool HitTest(double x, double y, std::int32_t& index) const;
  std::uint32_t PickImagePixel(double x, double y, std::int32_t& index) const;
  void Clear() { items_.Clear(); }
  void ClearAndCompose() {
    Clear();
    Compose();
  }
  void CopyFrom(const CMangaLayerOverlay& other);
  /// Sizes the composed plane (emptied) without composing.
  void Resize(std::int32_t w, std::int32_t h);
  void Crop(double dx, double dy, std::int32_t w, std::int32_t h);
  void Scale(double sx, double sy);
  void Compose();
  /// Draws only the image items into the one reduced level of `scale`, for interactive drags.
  void RenderPreviewLevel(double scale);
  void ToGrey();
  std::int64_t GetMemorySize() const;

 private:
  void DrawImageItem(const CMangaLayerOverlayData& item);
  void DrawFrameItem(const CMangaLayerOverlayData& item);

  CImageTile32 image_;
  CMangaMipmap32 mipmap_;
  Items items_;
};

/// The source level of a scaled image item: level 0 above 0.5, else the first k with s > 2^-(k+1), else 7.
std::int32_t SelectOverlayLevel(double scale, double& levelScale);

}  // namespace zenk
