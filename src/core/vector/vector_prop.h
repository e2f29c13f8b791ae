/*
 * Describes one vector object by plain values and answers which groups its kind belongs to. The
 * kind value steers the rest: the group tests compare it with short lists, and the groups overlap,
 * so a FrameRect is at once a box, a rectangular shape and something with a line width. The
 * defaults live in the member initialisers, because a reset assigns a newly made value.
 */
#pragma once
// The properties that every vector object shares, its kind codes and kind groups, and the comic-guide
// record with its two presets. Lengths of the guide are centimetres.
#include <cstdint>
#include <string>

namespace zenk {

enum class VectorKind : std::int32_t {
  None = 0,
  Rect = 1,
  Polygon = 2,
  Ellipse = 3,
  Frame = 5,
  FrameRect = 6,
  Image = 11,
  Text = 12,
  Stroke = 20,
  Line = 21,
  ComicGuide = 30,
  Perspective3D = 31,
};

// Preset B fills this struct by position, so the member order matters: 15.0 lands in innerWidth,
// 25.7 in outerHeight and 0.3 in bleed. Moving or inserting a field needs the same change there.
struct TMangaComicTemplate {
  double innerWidth = 18.0;
  double innerHeight = 27.0;
  double outerWidth = 22.0;
  double outerHeight = 31.0;
  double bleed = 0.3;
  bool spread = false;
  double spreadOffset = 0.0;

  /// "Pro Manga": the default of every object.
  void SetComicGuidePresetA() { *this = TMangaComicTemplate(); }
  /// "Doujin Manga".
  void SetComicGuidePresetB() { *this = {15.0, 22.0, 18.2, 25.7, 0.3, false, 0.0}; }
};

struct TMangaVectorProp {
  VectorKind kind = VectorKind::None;
  bool visible = true;
  std::u16string name;
  std::uint32_t color = 0xff000000;
  std::uint8_t alpha = 255;
  bool antialias = false;
  bool evenOdd = false;
  std::int32_t lineWidth = 1;
  bool round = false;
  double roundRate = 1.0;
  double minWidthRatio = 0.0;
  bool pressure = true;
  std::int32_t resolution = 600;
  double zoomX = 1.0;
  double zoomY = 1.0;
  std::int32_t repeatX = 1;
  std::int32_t repeatY = 1;
  TMangaComicTemplate comic;
  bool cutMark = false;

  // Replaces the whole value, so the kind falls back to None and the name is emptied as well.
  void SetDefaults() { *this = TMangaVectorProp(); }
  bool Is(VectorKind k) const { return kind == k; }
  bool IsPointKind() const {
    return IsAny({VectorKind::Polygon, VectorKind::Frame, VectorKind::Stroke, VectorKind::Line});
  }
  bool IsPointKind2() const { return IsPointKind(); }
  bool IsBoxKind() const {
    return IsAny({VectorKind::Rect, VectorKind::Ellipse, VectorKind::FrameRect, VectorKind::Image,
                  VectorKind::Text, VectorKind::Perspective3D});
  }
  bool IsRectShapeKind() const {
    return IsAny({VectorKind::Rect, VectorKind::Ellipse, VectorKind::FrameRect});
  }
  // The point kinds without Stroke, whose points carry a pressure and are kept in a list of their
  // own.
  bool IsPolyKind() const { return IsAny({VectorKind::Polygon, VectorKind::Frame, VectorKind::Line}); }
  bool IsStroke() const { return kind == VectorKind::Stroke; }
  bool HasLineWidth() const {
    return IsAny({VectorKind::Frame, VectorKind::FrameRect, VectorKind::Stroke, VectorKind::Line});
  }
  bool IsRoundable() const { return IsAny({VectorKind::Rect, VectorKind::Polygon}); }
  bool IsFrameable() const {
    return IsAny({VectorKind::Rect, VectorKind::Ellipse, VectorKind::FrameRect, VectorKind::Perspective3D});
  }
  bool IsNotComicGuide() const { return kind != VectorKind::ComicGuide; }

 private:
  bool IsAny(std::initializer_list<VectorKind> kinds) const {
    for (VectorKind k : kinds) {
      if (k == kind) return true;
    }
    return false;
  }
};

}  // namespace zenk
