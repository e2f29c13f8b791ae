/*
 * Hands the text tool's requests to the object and text layer commands, turning down an add
 * without an active vector layer and an object edit without an active engine.
 */
#include "ui/vector/text_win_tool.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "ui/panels/panel_host.h"
#include "ui/vector/object_commands.h"

namespace zenk {

// True means only that the command was run, since its outcome is not looked at here.
bool CTextToolDialogs::AddTextObject(std::int32_t x, std::int32_t y) {
  const CMangaEngine* engine = host_.ActiveEngine();
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr || !layer->IsVector()) return false;
  AddTextObjectCommand(host_, owner_, x, y);
  return true;
}

bool CTextToolDialogs::EditTextObject(std::int32_t index) {
  if (host_.ActiveEngine() == nullptr) return false;
  EditObjectPropertiesCommand(host_, owner_, index, -1, {});
  return true;
}

bool CTextToolDialogs::EditTextLayer(std::int32_t index) {
  return EditTextLayerCommand(host_, owner_, index);
}

}  // namespace zenk
