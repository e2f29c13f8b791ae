#pragma once
// The aids a view draws over the composed document that belong to no layer: the snap guides and the
// curve-guide editor, the control points of selected vector objects, the outlines, handles and button
// bar of material items, the comic guide with its crop marks, and the two rulers. Grid and snap guides
// are drawn in the pipeline's image space (canvas point p at p * k + image origin); everything else in
// client pixels through the view's transform, so it turns and mirrors with the view.
#include <array>
#include <cstdint>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/manga_vector.h"

namespace zenk {

class CMangaLayer;
class CMangaView;

class CMangaViewAux {
 public:
  static constexpr std::uint32_t kBlack = 0xFF000000u;
  static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  static constexpr std::uint32_t kRed = 0xFFFF0000u;
  static constexpr std::uint32_t kGuideColor = 0xFF4DE2E2u;
  static constexpr std::int32_t kRulerSize = 19;
  static constexpr std::int32_t kIconSize = 30;
  static constexpr std::int32_t kIconCount = 5;

  explicit CMangaViewAux(CMangaView* view);

  // Primitives; all clip to the image.
  /// A 6 x 6 square around the canvas point with a 4 x 4 one inside: black and white, or the reverse.
  void DrawVertexHandle(CImage32& image, double x, double y, bool inverted) const;
  /// Canvas a to b in black, then one pixel further (down for flat lines, right for steep ones) in white.
  void DrawGuideLine(CImage32& image, const CVector2d& a, const CVector2d& b, std::uint8_t alpha = 128) const;
  void DrawGuideCurve(CImage32& image, const std::vector<CVector2d>& points, std::uint8_t alpha = 128) const;
  /// Image pixels: the line in the first colour, then shifted by one pixel in the second.
  static void DrawDoubleLine(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t first,
                             std::uint32_t second, std::uint8_t alpha);

  // Painters.
  void DrawVectorLayerHandles(CImage32& image, const CMangaLayer* layer) const;
  /// The control points of the selected objects; lines between them for the kinds that show them.
  void DrawVectorHandles(CImage32& image, const CMangaVectors& vectors) const;
  /// Only with the object tool and items on the layer; stores the button bar's rectangle.
  void DrawMaterialHandles(CImage32& image, const CMangaLayer* layer);
  void DrawSnapGuides(CImage32& image, const NRECT& rect, bool suppress) const;
  void DrawCurveGuide(CImage32& image, const NRECT& rect, bool suppress) const;
  /// The print frames of the document's comic guide, then its crop marks, on client pixels.
  void DrawComicGuide(CImage32& image) const;
  void DrawCropMarks(CImage32& image) const;
  void DrawGuideRect(CImage32& image, double cx, double cy, double widthCm, double heightCm) const;
  /// A segment turned with the view about the canvas centre; `thick` draws it two pixels wide.
  void DrawGuideSegment(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                        std::uint8_t alpha, bool thick) const;
  /// Redraws both ruler images for the client size.
  void DrawRulers();

  /// The vertex of the active object that an anchor drag holds is drawn inverted; -1 none.
  void SetAnchorHighlight(bool on, std::int32_t index) { highlightVertex_ = on ? index : -1; }
  std::int32_t GetAnchorHighlight() const { return highlightVertex_; }
  void SetMaterialIcon(std::int32_t index, const CImage32& image);
  /// Whether the control points of selected vector objects are drawn; on from construction.
  bool IsShowHandles() const { return showHandles_ != 0; }
  const NRECT& GetButtonBar() const { return buttonBar_; }
  const CImage32& GetRulerH() const { return rulerH_; }
  const CImage32& GetRulerV() const { return rulerV_; }
  CImage32& GetRulerH() { return rulerH_; }
  CImage32& GetRulerV() { return rulerV_; }
  /// The ruler-hide value of the settings: rulers are blank unless it is 0.
  void SetRulerHide(std::int32_t value) { rulerHide_ = value; }
  /// The pictures of the curve-guide editor's four buttons (20 x 20, white until set).
  void SetCurveButton(std::int32_t index, const CImage32& image);

 private:
  CVector2d ToScreen(double x, double y) const;
  CVector2d ToImage(double x, double y) const;
  void DrawRuler(CImage32& image, bool horizontal) const;

  CMangaView* view_;
  NRECT buttonBar_;
  std::uint8_t showHandles_ = 1;
  std::int32_t highlightVertex_ = -1;
  std::array<CImage32, kIconCount> icons_;
  CImage32 rulerH_;
  CImage32 rulerV_;
  std::int32_t rulerHide_ = 0;
  std::array<CImage32, 4> curveButtons_;
};

}  // namespace zenk
