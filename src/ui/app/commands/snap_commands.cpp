// The Snap menu: the guide mode and the shape snap of the one snap guide all documents share, and the
// guides a document keeps.
#include <QAction>
#include <QRegularExpression>

#include <string>

#include "core/edit/brush_shape.h"
#include "core/edit/edit_context.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/fileio/native/document_format.h"
#include "core/raster/geom/shape.h"
#include "platform/form_registry.h"
#include "platform/qt_text.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/brushui/name_win.h"

namespace zenk {
namespace {

// Changes the shared guide, main.Align(), and moves guides between it and the active document's
// saved list. SetMode, SetShapeSnap and RecallSnap alter the shared guide and then call Repaint,
// so the documents and the drawn guides follow. SaveSnap goes the other way: it copies the guide
// into the document's list and marks the document modified. RefreshSnapItems shows that list in
// the numbered menu items, and DrawCurve turns a curve guide into a brush stroke.
void Repaint(TMainForm& main) {
  main.UpdateWindows(Refresh::DocumentRepaint | Refresh::SnapGuides);
}

template <SnapMode Mode>
void SetMode(TMainForm& main) {
  // For modes other than Off this is the whole change: the shape snap stays as it was, so a guide
  // mode and a shape snap can be on together.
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
  // This sets the value and does not toggle it: choosing the ticked item again leaves it on, and
  // SetMode<SnapMode::Off> turns it off.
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
  // A curve still being placed, or one with a single point, gives no line to stroke, so the
  // command stays disabled.
  return HasSettledDocument(main) && align.GetMode() == static_cast<std::int32_t>(SnapMode::Curve) &&
         align.incomplete == 0 && align.curvePoints.size() >= 2;
}
template <bool Taper>
void DrawCurve(CEditContext* context) {
  const CMangaAlign* align = context->GetEngine()->GetAlign();
  // The edit receives just the context, so it reads the guide through the engine and tests it
  // again here.
  if (align == nullptr || align->curvePoints.size() < 2) return;
  CShape points;
  // The points are copied, so closing the curve below does not add a point to the guide itself.
  for (const CVector2<double>& point : align->curvePoints) points.GetPoints().push_back(point);
  // A closed guide does not repeat its first point, so it is added here: A, B, C is stroked as A,
  // B, C, A. Without it the last side would be left open.
  if (align->curveEllipse != 0) points.GetPoints().push_back(align->curvePoints.front());
  EditBrushShape(context, &points, Taper, true);
}

// The guides a document can keep, with the menu item whose text names a new one.
struct TSavableSnap {
  SnapMode mode;
  std::string_view item;
};
// Off, Crisscross and Perspective3D have no row, so SavableSnap finds nothing for them and Save is
// disabled.
constexpr TSavableSnap kSavableSnaps[] = {
    {SnapMode::Parallel, "SnapBrushParaItem"}, {SnapMode::Vanish, "SnapBrushVanishItem"},
    {SnapMode::Radial, "SnapBrushRadialItem"}, {SnapMode::Circle, "SnapBrushCircleItem"},
    {SnapMode::Curve, "SnapBrushCurveItem"},
};

// Returns the row of the current mode, or null if the guide cannot be kept: it is half-placed, its
// mode has no row, or it is a curve with fewer than two points. The pointer is into the constant
// table and stays valid.
const TSavableSnap* SavableSnap(const CMangaAlign& align) {
  if (align.incomplete != 0) return nullptr;
  for (const TSavableSnap& snap : kSavableSnaps) {
    if (align.GetMode() != static_cast<std::int32_t>(snap.mode)) continue;
    if (snap.mode == SnapMode::Curve && align.curvePoints.size() < 2) return nullptr;
    return &snap;
  }
  return nullptr;
}

bool CanSaveSnap(TMainForm& main) {
  return HasIdleDocument(main) && SavableSnap(main.Align()) != nullptr;
}

// Snap > Save keeps the current guide in the document under a name the user gives; the document
// holds the last ten.
void SaveSnap(TMainForm& main) {
  const TSavableSnap* snap = SavableSnap(main.Align());
  CMangaEngine* engine = main.ActiveEngine();
  if (snap == nullptr || engine == nullptr) return;
  TFormName& form = main.Forms().Get<TFormName>();
  // The guide's own name, as the menu shows it, without its mnemonic.
  QString name;
  // The bracketed form goes first: "Circle(&C)" becomes "Circle", and "&Circle" is left to the
  // second step. In the reverse order the ampersand would be gone, the pattern would no longer
  // match and "(C)" would remain. The text is a copy, so the menu item keeps its mnemonic.
  if (const QAction* item = FindMenuAction(main, snap->item))
    name = item->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
  form.EditName->setText(name);
  // Cancel leaves before the document's list is touched.
  if (form.ShowModal() != ModalResult::Ok) return;
  CSnapData record;
  main.Align().CopyToSnapData(record);
  record.name = ToU16(form.EditName->text());
  // The oldest guide is at the front. In a full list it is erased to make room, so the others move
  // down one place: what Snap1Item recalled is then recalled by Snap0Item.
  std::vector<CSnapData>& snaps = engine->GetSnaps();
  while (static_cast<std::int32_t>(snaps.size()) >= kMaxSavedSnaps) snaps.erase(snaps.begin());
  snaps.push_back(std::move(record));
  main.MarkActiveModified();
  // The list may have grown, and HasSavedSnap depends on its length.
  main.UpdateCommandStates();
}

// Snap0Item .. Snap9Item make a guide the document keeps current again.
template <int Index>
bool HasSavedSnap(TMainForm& main) {
  const CMangaEngine* engine = main.ActiveEngine();
  // With three guides saved, indexes 0 to 2 pass and 3 to 9 stay disabled.
  return HasIdleDocument(main) && engine != nullptr && Index < static_cast<int>(engine->GetSnaps().size());
}
template <int Index>
void RecallSnap(TMainForm& main) {
  const CMangaEngine* engine = main.ActiveEngine();
  if (engine == nullptr || Index >= static_cast<int>(engine->GetSnaps().size())) return;
  // The saved record is read through a const engine and copied into the shared guide, so recalling
  // leaves the document's list unchanged.
  main.Align().CopyFromSnapData(engine->GetSnaps()[static_cast<std::size_t>(Index)]);
  Repaint(main);
  main.UpdateCommandStates();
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
    {"ActionSnapSave", SaveSnap, CanSaveSnap},
    {"Snap0Item", RecallSnap<0>, HasSavedSnap<0>},
    {"Snap1Item", RecallSnap<1>, HasSavedSnap<1>},
    {"Snap2Item", RecallSnap<2>, HasSavedSnap<2>},
    {"Snap3Item", RecallSnap<3>, HasSavedSnap<3>},
    {"Snap4Item", RecallSnap<4>, HasSavedSnap<4>},
    {"Snap5Item", RecallSnap<5>, HasSavedSnap<5>},
    {"Snap6Item", RecallSnap<6>, HasSavedSnap<6>},
    {"Snap7Item", RecallSnap<7>, HasSavedSnap<7>},
    {"Snap8Item", RecallSnap<8>, HasSavedSnap<8>},
    {"Snap9Item", RecallSnap<9>, HasSavedSnap<9>},
    {"ActionSnapDraw", RunDocumentEdit<DrawCurve<false>>, HasCurveGuide},
    {"ActionSnapDrawIri", RunDocumentEdit<DrawCurve<true>>, HasCurveGuide},
};

}  // namespace

std::span<const TCommand> SnapCommands() {
  return kCommands;
}

void RefreshSnapItems(TMainForm& main) {
  const CMangaEngine* engine = main.ActiveEngine();
  // With no active document the count is zero, which hides all the items.
  const int count = engine != nullptr ? static_cast<int>(engine->GetSnaps().size()) : 0;
  for (int i = 0; i < kMaxSavedSnaps; ++i) {
    QAction* item = FindMenuAction(main, "Snap" + std::to_string(i) + "Item");
    if (item == nullptr) continue;
    item->setVisible(i < count);
    if (i < count) {
      const QString name = ToQString(engine->GetSnaps()[static_cast<std::size_t>(i)].name);
      // Index 2 with the name "Street" gives "&2 Street", so the digit is the item's mnemonic. The
      // name is filled in last, so a "%1" inside it is not taken for a placeholder.
      item->setText(QStringLiteral("&%1 %2").arg(i).arg(name));
    }
  }
}

}  // namespace zenk
