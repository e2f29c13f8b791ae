// The Snap menu: the guide mode and the shape snap of the one snap guide all documents share.
#include "core/edit/brush_shape.h"
#include "core/edit/edit_context.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/raster/geom/shape.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/main_form.h"

namespace zenk {
namespace {

void Repaint(TMainForm& main) {
  main.UpdateWindows(Refresh::DocumentRepaint | Refresh::SnapGuides);
}

template <SnapMode Mode>
void SetMode(TMainForm& main) {
  main.Align().SetMode(static_cast<std::int32_t>(Mode));
  // Off also drops a guide left half-placed and ends the shape snap, the only way back to free shapes.
  if constexpr (Mode == SnapMode::Off) {
    main.Align().ResetPoints();
    main.Align().SetShapeSnap(static_cast<std::int32_t>(ShapeSnap::Off));
  }
  Repaint(main);
}
template <SnapMode Mode>
bool IsMode(TMainForm& main) {
  return main.Align().GetMode() == static_cast<std::int32_t>(Mode);
}

template <ShapeSnap Snap>
void SetShapeSnap(TMainForm& main) {
  main.Align().SetShapeSnap(static_cast<std::int32_t>(Snap));
  Repaint(main);
}
template <ShapeSnap Snap>
bool IsShapeSnap(TMainForm& main) {
  return main.Align().GetShapeSnap() == static_cast<std::int32_t>(Snap);
}

// Draw Curve strokes the current brush along the curve guide, closed when the guide is, optionally
// fading in and out.
bool HasCurveGuide(TMainForm& main) {
  const CMangaAlign& align = main.Align();
  return HasSettledDocument(main) && align.GetMode() == static_cast<std::int32_t>(SnapMode::Curve) &&
         align.incomplete == 0 && align.curvePoints.size() >= 2;
}
template <bool Taper>
void DrawCurve(CEditContext* context) {
  const CMangaAlign* align = context->GetEngine()->GetAlign();
  if (align == nullptr || align->curvePoints.size() < 2) return;
  CShape points;
  for (const CVector2<double>& point : align->curvePoints) points.GetPoints().push_back(point);
  if (align->curveEllipse != 0) points.GetPoints().push_back(align->curvePoints.front());
  EditBrushShape(context, &points, Taper, true);
}

constexpr TCommand kCommands[] = {
    {"ActionSnapOff", SetMode<SnapMode::Off>, nullptr, IsMode<SnapMode::Off>},
    {"ActionSnapBrushPara", SetMode<SnapMode::Parallel>, nullptr, IsMode<SnapMode::Parallel>},
    {"ActionSnapBrushXY", SetMode<SnapMode::Crisscross>, nullptr, IsMode<SnapMode::Crisscross>},
    {"ActionSnapBrushVanish", SetMode<SnapMode::Vanish>, nullptr, IsMode<SnapMode::Vanish>},
    {"ActionSnapBrushRadial", SetMode<SnapMode::Radial>, nullptr, IsMode<SnapMode::Radial>},
    {"ActionSnapBrushCircle", SetMode<SnapMode::Circle>, nullptr, IsMode<SnapMode::Circle>},
    {"ActionSnapBrushCurve", SetMode<SnapMode::Curve>, nullptr, IsMode<SnapMode::Curve>},
    {"ActionSnapBrush3D", SetMode<SnapMode::Perspective3D>, nullptr, IsMode<SnapMode::Perspective3D>},
    {"ActionSnapShapeGrid", SetShapeSnap<ShapeSnap::Grid>, nullptr, IsShapeSnap<ShapeSnap::Grid>},
    {"ActionSnapShapeCm", SetShapeSnap<ShapeSnap::RulerCm>, nullptr, IsShapeSnap<ShapeSnap::RulerCm>},
    {"ActionSnapShapeMm", SetShapeSnap<ShapeSnap::RulerMm>, nullptr, IsShapeSnap<ShapeSnap::RulerMm>},
    {"ActionSnapDraw", RunDocumentEdit<DrawCurve<false>>, HasCurveGuide},
    {"ActionSnapDrawIri", RunDocumentEdit<DrawCurve<true>>, HasCurveGuide},
};

}  // namespace

std::span<const TCommand> SnapCommands() {
  return kCommands;
}

}  // namespace zenk
