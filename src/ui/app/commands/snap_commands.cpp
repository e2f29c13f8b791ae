// The Snap menu: the guide mode and the shape snap of the one snap guide all documents share.
#include "core/engine/manga_align.h"
#include "core/engine/refresh_mask.h"
#include "ui/app/commands/command_table.h"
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
};

}  // namespace

std::span<const TCommand> SnapCommands() {
  return kCommands;
}

}  // namespace zenk
