/*
 * Runs the move and stretch dialogs and applies their result to the active vector layer. Both
 * commands prepare the form, wait for OK and then do the work inside the host's RunEdit. Without a
 * document, or on Cancel, they return before anything changes.
 */
#include "ui/vector/object_transform_commands.h"

#include "core/edit/clipboard_edit.h"
#include "core/edit/edit_context.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/text_catalogue.h"
#include "core/view/manga_view.h"
#include "platform/qt_text.h"
#include "ui/panels/panel_host.h"
#include "ui/vector/move_win.h"
#include "ui/vector/zoom_win.h"

namespace zenk {
namespace {

constexpr std::uint32_t kAfterMove =
    Refresh::DocumentLayout | Refresh::LayerPanelLayout | Refresh::NavigatorLayout;
constexpr std::uint32_t kAfterStretch =
    Refresh::LayerPanelLayout | Refresh::ObjectPanelLayout | Refresh::NavigatorLayout;

}  // namespace

void ObjectMoveItemClick(IPanelHost& host, TFormMove& form) {
  CMangaEngine* engine = host.ActiveEngine();
  if (engine == nullptr) return;
  form.Prepare(engine->GetDpi());
  if (form.ShowModal() != ModalResult::Ok) return;
  CMangaLayer* layer = engine->GetActiveLayer();
  if (layer == nullptr) return;
  // The distance is left on the layer first, because the edit below receives only the context and
  // no distance of its own.
  layer->SetMoveDelta(form.ResultDx(), form.ResultDy());
  host.RunEdit([](CEditContext& context) { return EditMoveAndReset(&context, false); });
  host.UpdateWindows(kAfterMove);
}

void StretchObjects(IPanelHost& host, TFormZoom& form, bool fixedPosition) {
  CMangaEngine* engine = host.ActiveEngine();
  if (engine == nullptr) return;
  form.Prepare(ToQString(UiTextObject(fixedPosition ? 4 : 3)));
  if (form.ShowModal() != ModalResult::Ok) return;
  double sx = 0;
  double sy = 0;
  if (!form.GetPercent(sx, sy)) return;
  host.RunEdit([&](CEditContext& context) -> std::uint32_t {
    CMangaLayer* layer = engine->GetActiveLayer();
    CMangaUndo* undo = context.GetUndo();
    // Returning 0 asks for no refresh, and nothing has been recorded at this point.
    if (layer == nullptr || !layer->IsVector() || undo == nullptr) return 0;
    // The undo copy has to be taken before ScaleVectors changes the objects.
    undo->PushLayer(*layer, engine->GetLayers().GetActiveIndex(), "Transform Vector");
    // Percent to factor: 150 becomes 1.5.
    layer->ScaleVectors(sx * 0.01, sy * 0.01, true, fixedPosition);
    layer->RefreshAll();
    engine->MarkModified();
    if (CMangaView* view = context.GetView()) view->InvalidateAll();
    return kAfterStretch;
  });
}

}  // namespace zenk
