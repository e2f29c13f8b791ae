/*
 * Runs the 3D scene editor modally on one vector object and then either commits or rolls back. The
 * object's 3D list and scene settings are copied into the editor's backups before the dialog
 * opens; a result other than Ok copies both back, while Ok goes through RunEdit, where the undo
 * entry, the new scene, the thumbnails and the layer refresh follow in that order.
 */
#include "ui/vector/scene3d/scene3d_edit.h"

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/vector/manga_vector.h"
#include "platform/form_registry.h"
#include "ui/panels/panel_host.h"
#include "ui/vector/scene3d/object3d_win.h"

namespace zenk {

bool EditObject3DScene(IPanelHost& host, std::int32_t objectIndex) {
  CMangaEngine* engine = host.ActiveEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr || !layer->IsVector() || layer->IsLocked()) return false;
  CMangaVector* object = layer->GetVectors().GetItem(objectIndex);
  if (object == nullptr || object->GetKind() != VectorKind::Perspective3D ||
      object->GetObjects3D() == nullptr) {
    return false;
  }
  // Taken now because the undo entry names the object by layer index and object index.
  const std::int32_t layerIndex = engine->GetLayers().GetActiveIndex();

  TFormObject3D& editor = host.Forms().Get<TFormObject3D>();
  editor.SetDocument(engine);
  editor.BeginEdit(*object);
  editor.BackupList().CopyFrom(*object->GetObjects3D());
  editor.BackupScene().CopySettings(object->GetScene3D());
  const ModalResult result = editor.ShowModal();
  // The form comes from the host's registry and is cleared of the engine on both outcomes, before
  // the result is looked at.
  editor.SetDocument(nullptr);
  if (result != ModalResult::Ok) {
    object->GetObjects3D()->CopyFrom(editor.BackupList());
    object->GetScene3D().CopySettings(editor.BackupScene());
    host.UpdateWindows(Refresh::DocumentLayout);
    return false;
  }
  host.RunEdit([&](CEditContext& context) -> std::uint32_t {
    CMangaUndo* undo = context.GetUndo();
    if (undo == nullptr) return 0;
    // Pushed before ApplyTo changes the object, so the entry is made while the old scene is still
    // in place.
    undo->PushVectorEdit(*object, layerIndex, objectIndex, "Vector(3D)");
    editor.ApplyTo(*object);
    object->MakeThumbSize();
    object->UpdateThumb();
    RefreshVectorLayer(&context, *layer, object);
    layer->UpdateThumbnail();
    engine->MarkModified();
    return Refresh::DocumentRepaint | Refresh::LayerPanelLayout | Refresh::ObjectPanelLayout |
           Refresh::NavigatorImage;
  });
  return true;
}

}  // namespace zenk
