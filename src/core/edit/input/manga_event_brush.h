#pragma once
// The stroke capture of one document: the painting tools' handler inside the input dispatcher. For each
// point it decides whether painting is allowed, makes the position layer-relative, bends it onto the
// snap guide, feeds it to the shared stroke, has its brush engine paint the new segment into the active
// layer's planes and repaints what changed. The release finishes the smoothing, runs a script's `last`,
// optionally re-renders the stroke tapered, pushes exactly one undo step and marks the document changed.
#include <cstdint>

#include "core/brush/manga_brush.h"
#include "core/engine/tool/stroke.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"

namespace zenk {

class CBrushInfo;
class CBrushStroke;
class CMangaEngine;
class CMangaEvent;
class CMangaLayer;
class IViewWindow;

class CMangaEventBrush {
 public:
  explicit CMangaEventBrush(CMangaEvent* owner) : owner_(owner) { brush_.ShareScriptBudget(&strokeBudget_); }
  CMangaEventBrush(const CMangaEventBrush&) = delete;
  CMangaEventBrush& operator=(const CMangaEventBrush&) = delete;

  /// `point` is in canvas pixels; it is rewritten (layer-relative, snapped) before it is stored.
  void AddPoint(IViewWindow* window, TStrokePoint point, bool force);
  /// `point` carries the release position in client pixels. Returns the refresh mask.
  std::uint32_t EndStroke(IViewWindow* window, TStrokePoint point);
  /// Ends a stroke that is cut short (tool change, document switch): what was painted becomes one undo
  /// step on the document and layer it was painted on, so nothing is left without undo.
  std::uint32_t AbortStroke();

  bool IsStroking() const { return stroking_; }
  void ClearStroking() { stroking_ = false; }
  /// The curve guide's vertex nearest the pointer within 100 client pixels, or -1.
  std::int32_t NearestCurveGuidePoint(double& distance) const;
  /// The definition the current tool paints with: the stroke's, the eraser's or the stamp's.
  CBrushInfo* CurrentDefinition() const;
  bool CanPaintActiveLayer() const;
  bool IsGuideActive() const;
  bool CheckKeys();
  void SetupStroke(CMangaLayer* layer, bool rawPen);
  bool SetupBrush(const TStrokePoint& first);
  void ApplyGuide(IViewWindow* window);
  void ConstrainParallel(double& x, double& y) const;
  void ConstrainCrisscross(double& x, double& y) const;
  void ConstrainPerspective(double& x, double& y) const;
  static void OrientAngle(double dx, double dy, double& angle);

  CMangaBrush& GetBrush() { return brush_; }
  std::int32_t GetBrushCode() const { return brushCode_; }
  bool IsGuideSwitched() const { return guideSwitched_; }
  /// The pointer's recent movement in view pixels: the mouse handler adds each move's step and lets the
  /// sum decay by 0.7 a move.
  CVector2<double>& GetPointerVelocity() { return pointerVelocity_; }

 private:
  struct TTarget;
  bool Admit(bool force) const;
  void FillOptions(TStrokeOptions& options) const;
  void SnapPoint(double& x, double& y);
  void SetTargets(CMangaEngine& engine, CMangaLayer* layer, const CImageTile8* mask);
  void RefreshSegment(IViewWindow* window, CMangaEngine& engine, CMangaLayer* layer, NRECT box);
  void DrawPenTap(IViewWindow* window, double pressure);
  void Reproject();
  /// Mode 7's targets: the 3D object nearest the view's centre and, of its scene, the vanishing point
  /// or guide angle that lies best along the stroke's direction (`CMangaAlign::perspectiveTarget`).
  void ChoosePerspectiveTarget(const CVector2<double>& last);
  std::uint32_t Commit(IViewWindow* window, bool taper, NRECT area);
  void FinishStrokeState();

  CMangaEvent* owner_;
  CMangaBrush brush_;
  // The script time of the stroke, its redraws at the release included.
  TScriptBudget strokeBudget_;
  bool guideSwitched_ = false;
  std::int32_t brushCode_ = 0;
  CVector2<double> strokeDirection_;
  CVector2<double> pointerVelocity_;
  bool stroking_ = false;
  // The layer the stroke paints, so that a stroke cut short commits where it was painted.
  CMangaLayer* strokeLayer_ = nullptr;
  bool strokeOnSelection_ = false;
  // The stroke's first point grew the layer's plane over the page and recorded the layer as its step.
  bool strokeGrewPlane_ = false;
  // The selection mask the stroke keeps to, or null without a selection.
  const CImageTile8* strokeMask_ = nullptr;
  // The definition the stroke held before this stroke put the tool's own there.
  CBrushInfo* savedInfo_ = nullptr;
  std::int32_t curveIndex_ = -1;
  std::int32_t crisscrossAxis_ = 0;
  bool perpendicular_ = false;
  // The chosen target's vanishing point (document pixels) or guide angle (radians).
  CVector2<double> perspectivePoint_;
  double perspectiveAngle_ = 0;
};

}  // namespace zenk
