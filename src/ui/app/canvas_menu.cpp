/*
 * Builds the context menus from constant tables of rows. AddRows turns each row into an action
 * that keeps its own copy of the clicked point and passes it to the row's handler. The guide
 * handlers write to the alignment object held by the main window and then ask for a redraw, while
 * the frame handlers edit through the child's event and compare undo serials to learn whether
 * anything changed. Ticks and greying are worked out during building, so a menu shows the state of
 * that moment and has to be built anew for each opening.
 */
#include "ui/app/canvas_menu.h"

#include <QAction>
#include <QMenu>

#include <cmath>
#include <cstdint>
#include <span>

#include "core/edit/input/manga_event.h"
#include "core/edit/object_pick.h"
#include "core/edit/panel_divide.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/tool_state.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "platform/dialog.h"
#include "platform/qt_text.h"
#include "ui/app/dialogs/koma_div_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

// What an item works on: the windows and the clicked canvas point.
struct TMenuPoint {
  // Held by reference and copied into each item's handler, so both windows must outlive the menu.
  TMainForm& main;
  TMDIChild& child;
  double x;
  double y;
  // Truncation is towards zero: 12.7 gives 12 and -0.7 gives 0.
  std::int32_t X() const { return static_cast<std::int32_t>(std::trunc(x)); }
  std::int32_t Y() const { return static_cast<std::int32_t>(std::trunc(y)); }
};

struct TMenuItemRow {
  std::int32_t text;  // UiTextCanvas id
  void (*run)(const TMenuPoint& at);
  // Null makes a plain item without a tick.
  bool (*checked)(const TMenuPoint& at) = nullptr;
  // Null leaves the item enabled at all times.
  bool (*enabled)(const TMenuPoint& at) = nullptr;
  bool separatorBefore = false;
};

void GuidesChanged(const TMenuPoint& at) {
  at.main.UpdateWindows(Refresh::DocumentRepaint | Refresh::SnapGuides);
}

template <SnapMode Mode>
void SetMode(const TMenuPoint& at) {
  at.main.Align().SetMode(static_cast<std::int32_t>(Mode));
  at.main.Align().incomplete = 0;
  GuidesChanged(at);
}
template <SnapMode Mode>
bool IsMode(const TMenuPoint& at) {
  return at.main.Align().GetMode() == static_cast<std::int32_t>(Mode);
}

// A new parallel guide through the point: its angle follows the next drag.
void SetParallelSnapCentre(const TMenuPoint& at) {
  CMangaAlign& align = at.main.Align();
  align.SetMode(static_cast<std::int32_t>(SnapMode::Parallel));
  align.BeginPlacing();
  align.anchorX = at.X();
  align.anchorY = at.Y();
  GuidesChanged(at);
}
void SetCentre(const TMenuPoint& at) {
  at.main.Align().centreX = at.X();
  at.main.Align().centreY = at.Y();
  GuidesChanged(at);
}
bool IsCurve(const TMenuPoint& at) {
  // Curve mode alone is not enough: with no point or a single one, the pivot and fixed length
  // items stay grey.
  return IsMode<SnapMode::Curve>(at) && at.main.Align().curvePoints.size() >= 2;
}
void SetPivot(const TMenuPoint& at) {
  CMangaAlign& align = at.main.Align();
  align.hasPivot = 1;
  // The pivot is given the fractional click point, unlike the anchor and the centre, which are
  // given truncated pixels.
  align.pivotX = at.x;
  align.pivotY = at.y;
  GuidesChanged(at);
}
bool HasPivot(const TMenuPoint& at) {
  // The flag by itself does not enable the item: outside Curve mode it stays grey even while a
  // pivot is set.
  return IsCurve(at) && at.main.Align().hasPivot != 0;
}
void ClearPivot(const TMenuPoint& at) {
  at.main.Align().hasPivot = 0;
  GuidesChanged(at);
}
void ToggleFixedLength(const TMenuPoint& at) {
  CMangaAlign& align = at.main.Align();
  align.fixedLength = align.fixedLength != 0 ? 0 : 1;
  GuidesChanged(at);
}
bool IsFixedLength(const TMenuPoint& at) {
  return at.main.Align().fixedLength != 0;
}

template <ShapeSnap Snap>
void SetShapeSnap(const TMenuPoint& at) {
  at.main.Align().SetShapeSnap(static_cast<std::int32_t>(Snap));
  GuidesChanged(at);
}
template <ShapeSnap Snap>
bool IsShapeSnap(const TMenuPoint& at) {
  return at.main.Align().GetShapeSnap() == static_cast<std::int32_t>(Snap);
}

// The frame items work on the Frame Rect of the active vector layer under the point.
bool HasFrame(const TMenuPoint& at) {
  std::int32_t index = -1;
  // The busy test comes first, so no search runs on a busy document. The index is needed for the
  // call but dropped; what counts is whether a frame was hit.
  return !at.child.IsBusy() && FindFrameRectAt(&at.child.GetEvent(), at.X(), at.Y(), &index);
}
void FrameEdited(const TMenuPoint& at, std::uint64_t before, std::uint32_t mask) {
  // The serial moves when an undo step is recorded, so a division that recorded nothing does not
  // mark the document modified. The windows are refreshed in both cases.
  if (at.child.GetUndo().GetEditSerial() != before) at.child.SetModified();
  at.main.UpdateWindows(mask | Refresh::DocumentLayout | Refresh::ObjectList | Refresh::LayerList |
                        Refresh::NavigatorLayout);
}
template <bool Rows>
void DivideFrame(const TMenuPoint& at) {
  const std::uint64_t before = at.child.GetUndo().GetEditSerial();
  std::uint32_t mask = 0;
  {
    // The inner block destroys the wait object as soon as the edit is done, before the windows are
    // refreshed.
    const CWaitCursor wait = BeginWaitCursor();
    mask = EditDivFrame(&at.child.GetEvent(), at.X(), at.Y(), Rows);
  }
  FrameEdited(at, before, mask);
}
void DivideFrameByDialog(const TMenuPoint& at) {
  auto& form = at.main.Forms().Get<TFormKomaDiv>(at.main.System());
  if (form.ShowModal() != ModalResult::Ok) return;
  // Read after the dialog has closed, so the comparison in FrameEdited covers the division alone.
  const std::uint64_t before = at.child.GetUndo().GetEditSerial();
  std::uint32_t mask = 0;
  {
    const CWaitCursor wait = BeginWaitCursor();
    mask = EditDivFrameByKind(&at.child.GetEvent(), at.X(), at.Y(), form.Rows(), form.Columns(),
                              form.MarginX(), form.MarginY(), form.MarginUnit());
  }
  FrameEdited(at, before, mask);
}

// The active material frame of a raster layer, split into the dialog's rows and columns with the
// Divide tool's gaps.
void DivideMaterialByDialog(const TMenuPoint& at) {
  auto& form = at.main.Forms().Get<TFormKomaDiv>(at.main.System());
  if (form.ShowModal() != ModalResult::Ok) return;
  const std::uint64_t before = at.child.GetUndo().GetEditSerial();
  std::uint32_t mask = 0;
  {
    const CWaitCursor wait = BeginWaitCursor();
    // No point is passed here, which is why BuildMaterialMenu can leave the coordinates at zero.
    mask = EditDivFrameMaterial(&at.child.GetEvent(), form.Rows(), form.Columns());
  }
  FrameEdited(at, before, mask);
}

constexpr TMenuItemRow kGuideRows[] = {
    {10, SetMode<SnapMode::Off>, IsMode<SnapMode::Off>},
    {11, SetMode<SnapMode::Parallel>, IsMode<SnapMode::Parallel>},
    {12, SetMode<SnapMode::Crisscross>, IsMode<SnapMode::Crisscross>},
    {13, SetMode<SnapMode::Vanish>, IsMode<SnapMode::Vanish>},
    {14, SetMode<SnapMode::Radial>, IsMode<SnapMode::Radial>},
    {15, SetMode<SnapMode::Circle>, IsMode<SnapMode::Circle>},
    {16, SetMode<SnapMode::Curve>, IsMode<SnapMode::Curve>},
    {17, SetMode<SnapMode::Perspective3D>, IsMode<SnapMode::Perspective3D>},
    {18, SetParallelSnapCentre, nullptr, nullptr, true},
    {19, SetCentre},
    {24, SetPivot, nullptr, IsCurve, true},
    {25, ClearPivot, nullptr, HasPivot},
    {26, ToggleFixedLength, IsFixedLength, IsCurve},
};

constexpr TMenuItemRow kShapeSnapRows[] = {
    {20, SetShapeSnap<ShapeSnap::Off>, IsShapeSnap<ShapeSnap::Off>},
    {21, SetShapeSnap<ShapeSnap::Grid>, IsShapeSnap<ShapeSnap::Grid>},
    {22, SetShapeSnap<ShapeSnap::RulerCm>, IsShapeSnap<ShapeSnap::RulerCm>},
    {23, SetShapeSnap<ShapeSnap::RulerMm>, IsShapeSnap<ShapeSnap::RulerMm>},
};

constexpr TMenuItemRow kFrameRows[] = {
    {27, DivideFrame<true>, nullptr, HasFrame, true},
    {28, DivideFrame<false>, nullptr, HasFrame},
    {29, DivideFrameByDialog, nullptr, HasFrame},
};

// Text 29 is used in kFrameRows too, so the item is named "CanvasMenu29" in either menu. Without
// an enable rule it can always be chosen.
constexpr TMenuItemRow kMaterialRows[] = {
    {29, DivideMaterialByDialog},
};

// The shape tools snap shapes; the painting tools and the selection pen follow the guides.
bool UsesShapeSnap(const TMangaToolState& tool) {
  // Tested first, so the selection pen gets the guides' menu even if one of the tests below would
  // match it as well.
  if (tool.IsSelectPen()) return false;
  return tool.IsFillTool() || tool.IsObjectTool() || tool.IsDivideFrameTool() || tool.IsSelectTool() ||
         tool.IsMoveTool() || tool.IsTextTool() || tool.IsGradientTool();
}

void AddRows(QMenu& menu, std::span<const TMenuItemRow> rows, const TMenuPoint& at) {
  for (const TMenuItemRow& row : rows) {
    if (row.separatorBefore) menu.addSeparator();
    QAction* item = menu.addAction(ToQString(UiTextCanvas(row.text)));
    item->setObjectName(QStringLiteral("CanvasMenu%1").arg(row.text));
    if (row.checked) {
      item->setCheckable(true);
      // setChecked emits toggled and not triggered, so showing the current state does not run the
      // handler.
      item->setChecked(row.checked(at));
    }
    item->setEnabled(!row.enabled || row.enabled(at));
    const auto run = row.run;
    // The point is captured by copy because the handler runs after the builder has returned. With
    // the menu as context, the connection ends when the menu is destroyed.
    QObject::connect(item, &QAction::triggered, &menu, [run, at] { run(at); });
  }
}

}  // namespace

std::unique_ptr<QMenu> BuildCanvasMenu(TMainForm& main, TMDIChild& child, double x, double y) {
  auto menu = std::make_unique<QMenu>();
  menu->setObjectName(QStringLiteral("CanvasMenu"));
  const TMenuPoint at{main, child, x, y};
  AddRows(*menu,
          UsesShapeSnap(main.ToolState()) ? std::span<const TMenuItemRow>(kShapeSnapRows)
                                          : std::span<const TMenuItemRow>(kGuideRows),
          at);
  // The first frame row asks for a separator, which sets the group off from whichever snap rows
  // came before it.
  AddRows(*menu, kFrameRows, at);
  return menu;
}

std::unique_ptr<QMenu> BuildMaterialMenu(TMainForm& main, TMDIChild& child) {
  auto menu = std::make_unique<QMenu>();
  menu->setObjectName(QStringLiteral("MaterialMenu"));
  AddRows(*menu, kMaterialRows, {main, child, 0, 0});
  return menu;
}

}  // namespace zenk
