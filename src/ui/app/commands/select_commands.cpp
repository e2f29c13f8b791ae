// The Select menu. The selection operations join as they land; until then their items stay disabled.
#include <QAction>

#include "core/edit/select_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/lang/text_catalogue.h"
#include "core/view/view_floating.h"
#include "platform/qt_text.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/transform_panels.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

constexpr std::int32_t kAnts = 1;
constexpr std::int32_t kTint = 2;

// The selection shows as ants, as a tint, or both; never as nothing.
template <std::int32_t Bit>
void ToggleDisplay(TMainForm& main) {
  const std::int32_t display = main.System().GetSelectDisplay() ^ Bit;
  main.System().SetSelectDisplay(display == 0 ? (kAnts | kTint) ^ Bit : display);
  for (TMDIChild* child : main.Children()) child->RefreshView();
}
template <std::int32_t Bit>
bool IsShown(TMainForm& main) {
  return (main.System().GetSelectDisplay() & Bit) != 0;
}

// The selection from the active layer's pixels, replacing or adding.
template <std::uint8_t Add>
void FromLayer(CEditContext* context) {
  EditSelectPixels(context, context->GetEngine()->GetActiveIndex(), Add, context->GetProgressCallback());
}
void ToRect(CEditContext* context) {
  EditSelectToRect(context, context->GetProgressCallback());
}

// The free transform and the mesh lift the active layer's pixels (within the selection) into the
// view's floating content, which the panel of its mode then applies or cancels.
enum class Floating { Transform, Mesh };

CMangaViewFloating* FloatingOf(TMainForm& main) {
  TMDIChild* child = main.GetActiveChild();
  return child ? child->GetView().GetFloating() : nullptr;
}
template <Floating Kind>
bool IsPending(TMainForm& main) {
  const CMangaViewFloating* floating = FloatingOf(main);
  return floating && floating->IsActive() && floating->IsMeshMode() == (Kind == Floating::Mesh);
}
// The transform cannot be applied to a hidden or locked layer, nor drawn into objects or text.
bool CanLiftActiveLayer(TMainForm& main) {
  const CMangaEngine& engine = main.GetActiveChild()->GetEngine();
  const std::int32_t index = engine.GetActiveIndex();
  const CMangaLayer* layer = engine.GetActiveLayer();
  return layer && (layer->IsRaster() || layer->IsFolder()) && engine.IsLayerShown(index) &&
         !engine.IsLayerLocked(index);
}
template <Floating Kind>
bool CanTransform(TMainForm& main) {
  if (!HasIdleDocument(main)) return false;
  if (IsPending<Kind>(main)) return true;
  return !FloatingOf(main)->IsActive() && CanLiftActiveLayer(main);
}
template <Floating Kind>
void Transform(TMainForm& main) {
  TMDIChild& child = *main.GetActiveChild();
  if (IsPending<Kind>(main)) {
    child.TransformPanels().Apply();
    return;
  }
  CMangaViewFloating& floating = *child.GetView().GetFloating();
  if constexpr (Kind == Floating::Mesh) {
    floating.BeginMesh();
  } else {
    floating.BeginTransform();
  }
  // A layer with nothing on it has nothing to transform.
  if (floating.GetRect().w <= 0 || floating.GetRect().h <= 0) floating.End();
  child.GetView().InvalidateAll();
  main.UpdateWindows(Refresh::DocumentRepaint | Refresh::NavigatorImage);
}

constexpr TCommand kCommands[] = {
    {"ActionSelectAll", RunDocumentEdit<EditSelectAll>, HasIdleDocument},
    {"ActionSelectClear", RunDocumentEdit<EditSelectClear>, HasIdleDocument},
    {"ActionSelectInverse", RunDocumentEdit<EditSelectInverse>, HasIdleDocument},
    {"ActionSelectRect", RunDocumentEdit<ToRect>, HasIdleDocument},
    {"SelectConvertItem", RunDocumentEdit<FromLayer<0>>, HasIdleDocument},
    {"SelectConvertAddItem", RunDocumentEdit<FromLayer<1>>, HasIdleDocument},
    {"SelectForeItem", RunDocumentEdit<EditSelectRange>, HasIdleDocument},
    {"ActionSelectTransform", Transform<Floating::Transform>, CanTransform<Floating::Transform>},
    {"ActionSelectMesh", Transform<Floating::Mesh>, CanTransform<Floating::Mesh>},
    {"SelectAntsItem", ToggleDisplay<kAnts>, nullptr, IsShown<kAnts>},
    {"SelectColorItem", ToggleDisplay<kTint>, nullptr, IsShown<kTint>},
};

}  // namespace

std::span<const TCommand> SelectCommands() {
  return kCommands;
}

void RefreshTransformCaptions(TMainForm& main) {
  const auto caption = [&](std::string_view item, bool pending, std::int32_t text) {
    if (QAction* action = FindMenuAction(main, item))
      action->setText(ToQString(UiTextMain(pending ? 27 : text)));
  };
  caption("SelectTransformItem", IsPending<Floating::Transform>(main), 26);
  caption("SelectMeshItem", IsPending<Floating::Mesh>(main), 48);
}

}  // namespace zenk
