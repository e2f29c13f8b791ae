/*
 * Looks up the active layer and any floating content through the panel host, puts questions to the
 * user, and requests the wide refresh that follows a structural change.
 */
#include "ui/panels/layer/layer_command_base.h"

#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/host/host.h"
#include "core/lang/message_text.h"
#include "core/lang/text_catalogue.h"
#include "core/view/manga_view.h"
#include "ui/panels/panel_host.h"

namespace zenk {

CMangaLayer* ActiveLayerOf(IPanelHost& host) {
  CMangaEngine* engine = host.ActiveEngine();
  return engine ? engine->GetActiveLayer() : nullptr;
}

bool IsFloatingActive(IPanelHost& host) {
  const CMangaView* view = host.ActiveView();
  // No view counts as no floating content, so a caller that needs a document has to test for one
  // itself.
  return view && view->GetFloating()->IsActive();
}

MsgResult AskUser(std::u16string_view text, MsgButtons buttons) {
  return Host().messages->ShowMessage(text, MsgIcon::Information, buttons);
}

std::u16string LayerQuestion(std::int32_t id, const CMangaLayer& layer) {
  // The name must be set before ApplyMessageArgs, which fills the text from the stored arguments.
  SetMessageArg(0, layer.GetName());
  std::u16string text = UiTextLayer(id);
  ApplyMessageArgs(text);
  return text;
}

void RelayoutAll(IPanelHost& host) {
  host.UpdateWindows(Refresh::LayerPanelLayout | Refresh::DocumentLayout | Refresh::ObjectPanelLayout |
                     Refresh::NavigatorLayout);
  host.UpdateCommandStates();
}

}  // namespace zenk
