// The View menu.
#include "core/engine/manga_animation.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/view/view_info.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

// Runs the View menu on two kinds of state: the active document, reached through Child, and the
// settings in main.System() that all documents share. Child dereferences the active document
// without a test, so the rows whose action uses it carry HasIdleDocument. The rows for shared
// settings have no such test and work with no document open; apart from ViewOpenFitItem they
// refresh every open document after the change.
TMDIChild& Child(TMainForm& main) {
  return *main.GetActiveChild();
}

// The zoom levels of the Zoom submenu are entries 6 to 15 of the zoom table.
template <int Level>
void ZoomToLevel(TMainForm& main) {
  // Level is an index into the zoom table and not a percentage: ViewZoom100Item passes 12.
  TMDIChild& child = Child(main);
  child.SetZoomTo(child.GetView().GetInfo()->GetZoomLevel(Level));
}

// Flips one boolean setting given its getter and setter as member pointers. The two must belong to
// the same setting, as the new value is the negation of what the getter returns.
void ToggleSystem(TMainForm& main, bool (CMangaSystem::*get)() const, void (CMangaSystem::*set)(bool)) {
  CMangaSystem& system = main.System();
  (system.*set)(!(system.*get)());
  // The setting is shared, so the inactive documents need a refresh as well.
  for (TMDIChild* child : main.Children()) child->RefreshView();
}

void ToggleChecker(TMainForm& main) {
  CMangaEngine& engine = Child(main).GetEngine();
  // The undo entry is pushed before the flag changes, while the engine still holds the old
  // background. Pushed afterwards, it would see the new one.
  Child(main).GetUndo().PushBackColor(engine, "BG Color");
  engine.SetCheckerBG(!engine.GetCheckerBG());
  Child(main).SetModified();
  main.UpdateWindows(Refresh::DocumentRepaint | Refresh::NavigatorImage);
  Child(main).RefreshView();
}

// Onion skin shows the neighbouring frames; choosing the active layer again redraws them.
void ToggleOnion(TMainForm& main) {
  CMangaEngine& engine = Child(main).GetEngine();
  // Unlike the checker background, this toggle pushes no undo entry and does not mark the document
  // modified.
  engine.GetAnimation().SetEnabled(!engine.GetAnimation().IsEnabled());
  // This has to follow the change of the flag, so that the redraw works with the new state.
  engine.SetActiveLayer(engine.GetActiveIndex());
  Child(main).RefreshView();
}

bool IsMirrored(TMainForm& main) {
  const TMDIChild* child = main.GetActiveChild();
  // With no document the item is simply unticked. The cast is there to call GetView through a
  // const pointer; the view is only read.
  return child && const_cast<TMDIChild*>(child)->GetView().GetInfo()->IsMirroredX();
}

// The fields of a row are the action name, the function to run, the test that enables it and the
// test that ticks it. A null enabling test is used where no document is needed.
constexpr TCommand kCommands[] = {
    {"ActionViewZoomIn", [](TMainForm& main) { Child(main).ZoomInStep(); }, HasIdleDocument},
    {"ActionViewZoomOut", [](TMainForm& main) { Child(main).ZoomOutStep(); }, HasIdleDocument},
    {"ActionViewFit", [](TMainForm& main) { Child(main).ZoomToFit(); }, HasIdleDocument},
    {"ActionViewConst100", [](TMainForm& main) { Child(main).SetZoomTo(1.0); }, HasIdleDocument},
    {"ViewZoom12Item", ZoomToLevel<6>, HasIdleDocument},
    {"ViewZoom16Item", ZoomToLevel<7>, HasIdleDocument},
    {"ViewZoom25Item", ZoomToLevel<8>, HasIdleDocument},
    {"ViewZoom33Item", ZoomToLevel<9>, HasIdleDocument},
    {"ViewZoom50Item", ZoomToLevel<10>, HasIdleDocument},
    {"ViewZoom66Item", ZoomToLevel<11>, HasIdleDocument},
    {"ViewZoom100Item", ZoomToLevel<12>, HasIdleDocument},
    {"ViewZoom150Item", ZoomToLevel<13>, HasIdleDocument},
    {"ViewZoom200Item", ZoomToLevel<14>, HasIdleDocument},
    {"ViewZoom300Item", ZoomToLevel<15>, HasIdleDocument},
    {"ViewOpenFitItem", [](TMainForm& main) { main.System().SetFitZoom(!main.System().GetFitZoom()); },
     nullptr, [](TMainForm& main) { return main.System().GetFitZoom(); }},
    {"ActionViewLeft", [](TMainForm& main) { Child(main).ViewCommand(3); }, HasIdleDocument},
    {"ActionViewRight", [](TMainForm& main) { Child(main).ViewCommand(4); }, HasIdleDocument},
    {"ActionViewFlipInit", [](TMainForm& main) { Child(main).ViewCommand(2); }, HasIdleDocument},
    {"ActionViewFlip", [](TMainForm& main) { Child(main).ViewCommand(0); }, HasIdleDocument, IsMirrored},
    {"ActionViewRuler",
     [](TMainForm& main) { ToggleSystem(main, &CMangaSystem::GetRulerShow, &CMangaSystem::SetRulerShow); },
     nullptr, [](TMainForm& main) { return main.System().GetRulerShow(); }},
    {"ActionViewGrid",
     [](TMainForm& main) {
       // Taken by reference so that the shared setting itself changes. The flag lives in the grid
       // object and not in CMangaSystem, so ToggleSystem cannot be used for it.
       TMangaGridSetting& grid = main.System().GetGrid();
       grid.SetVisible(!grid.IsVisible());
       for (TMDIChild* child : main.Children()) child->RefreshView();
     },
     nullptr, [](TMainForm& main) { return main.System().GetGrid().IsVisible(); }},
    {"ActionViewPixelGrid",
     [](TMainForm& main) {
       TMangaGridSetting& grid = main.System().GetGrid();
       // A separate flag of the same grid object: the pixel grid and the ordinary grid are
       // switched independently.
       grid.SetGridZoomEnabled(!grid.GetGridZoomEnabled());
       for (TMDIChild* child : main.Children()) child->RefreshView();
     },
     nullptr, [](TMainForm& main) { return main.System().GetGrid().GetGridZoomEnabled(); }},
    {"ViewBrushSizeItem",
     [](TMainForm& main) {
       ToggleSystem(main, &CMangaSystem::GetShowBrushSize, &CMangaSystem::SetShowBrushSize);
     },
     nullptr, [](TMainForm& main) { return main.System().GetShowBrushSize(); }},
    {"ViewLayerPreviewItem",
     [](TMainForm& main) {
       ToggleSystem(main, &CMangaSystem::GetLayerPreview, &CMangaSystem::SetLayerPreview);
     },
     nullptr, [](TMainForm& main) { return main.System().GetLayerPreview(); }},
    {"ActionViewTransBG", ToggleChecker, HasIdleDocument,
     [](TMainForm& main) {
       // The tick is tested apart from the enabling test, so it checks for a document itself.
       return main.GetActiveChild() && main.GetActiveChild()->GetEngine().GetCheckerBG();
     }},
    {"ActionViewOnion", ToggleOnion, HasIdleDocument,
     [](TMainForm& main) {
       return main.GetActiveChild() && main.GetActiveChild()->GetEngine().GetAnimation().IsEnabled();
     }},
    {"ViewMultiThreadItem",
     [](TMainForm& main) {
       ToggleSystem(main, &CMangaSystem::GetMultiThread, &CMangaSystem::SetMultiThread);
     },
     nullptr, [](TMainForm& main) { return main.System().GetMultiThread(); }},
};

}  // namespace

// The span refers to a constant table with static storage, so callers may keep it.
std::span<const TCommand> ViewCommands() {
  return kCommands;
}

}  // namespace zenk
