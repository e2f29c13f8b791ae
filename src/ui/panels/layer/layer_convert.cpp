/*
 * Offers six conversions of the active layer in a menu and carries out the chosen one.
 * AddLayerConversionItems ties each item to RunLayerConversion and lets CanConvertLayer decide,
 * each time the menu opens, which items are enabled. A run asks for confirmation, and Convert then
 * works inside RunEdit: changes of bit depth go to the shared layer edits, while the other three
 * go through RecordLayerPass. The panels are laid out again at the end.
 */
#include "ui/panels/layer/layer_convert.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/edit/edit_context.h"
#include "core/edit/layer_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/wait_cursor.h"
#include "core/view/manga_view.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

// The six items in menu order, each by the objectName its caption row names.
struct TLayerConversionItem {
  std::string_view item;
  LayerConversion conversion;
};

constexpr TLayerConversionItem kItems[] = {
    {"Convert1bppItem", LayerConversion::To1bpp},   {"Convert8bppItem", LayerConversion::To8bpp},
    {"Convert32bppItem", LayerConversion::To32bpp}, {"ConvertHalftoneItem", LayerConversion::FixHalftone},
    {"ConvertAlphaItem", LayerConversion::Opaque},  {"ConvertBrightItem", LayerConversion::Lineart},
};

// The question of each conversion in the layer panel's catalogue.
std::int32_t QuestionOf(LayerConversion conversion) {
  // Number 2 is left out because it is the follow-up question about colour; FixHalftone leaves the
  // switch and gets 6.
  switch (conversion) {
    case LayerConversion::To1bpp:
      return 0;
    case LayerConversion::To8bpp:
      return 1;
    case LayerConversion::To32bpp:
      return 3;
    case LayerConversion::Opaque:
      return 4;
    case LayerConversion::Lineart:
      return 5;
    case LayerConversion::FixHalftone:
      break;
  }
  return 6;
}
constexpr std::int32_t kApplyColorQuestion = 2;

// A depth conversion does not list its own target, so a layer already at that depth is refused.
// Fixing a halftone also needs a screen to fix.
bool AcceptsKind(const CMangaLayer& layer, LayerConversion conversion) {
  switch (conversion) {
    case LayerConversion::To1bpp:
      return layer.Is8bpp() || layer.Is32bpp();
    case LayerConversion::To8bpp:
      return layer.Is1bpp() || layer.Is32bpp();
    case LayerConversion::To32bpp:
      return layer.Is1bpp() || layer.Is8bpp() || layer.IsText();
    case LayerConversion::FixHalftone:
      return layer.Is8bpp() && layer.GetHalftoneType() != 0;
    case LayerConversion::Opaque:
    case LayerConversion::Lineart:
      return layer.Is32bpp();
  }
  return false;
}

// A 1-bit layer in another colour than opaque black may turn its colour into the 8-bit layer's ink.
std::uint8_t AskApplyColor(const CMangaLayer& layer) {
  if (!layer.Is1bpp() || layer.GetColor() == 0xFF000000u) return 0;
  // Only No gives 0; any other answer applies the colour. A layer in 0xFFFF0000 gets as far as
  // this question, one in 0xFF000000 does not.
  return AskUser(LayerQuestion(kApplyColorQuestion, layer), MsgButtons::YesNo) == MsgResult::No ? 0 : 1;
}

// The engine's whole-layer passes, recorded as one snapshot of the layer taken before any pixel moves.
template <class Work>
std::uint32_t RecordLayerPass(CEditContext& context, const char* caption, Work work) {
  CMangaEngine* engine = context.GetEngine();
  CMangaUndo* undo = context.GetUndo();
  CMangaLayer* layer = engine ? engine->GetActiveLayer() : nullptr;
  if (!layer || !undo) return 0;
  // The wait cursor and the progress scope last until the function returns, so they cover the
  // snapshot as well as the pass.
  const CWaitCursor wait;
  const CEditProgressScope progress(context, false);
  undo->PushLayer(*layer, engine->GetActiveIndex(), caption);
  work(*engine, progress.Callback());
  engine->MarkModified();
  // The view is invalidated directly and 0 is returned, so no refresh is requested through the
  // edit's result; RunLayerConversion lays out the panels afterwards.
  if (CMangaView* view = context.GetView()) view->InvalidateAll();
  return 0;
}

void Convert(IPanelHost& host, LayerConversion conversion, std::uint8_t applyColor) {
  // The top byte is forced to opaque, so 0x00336699 becomes 0xFF336699. Only the line-art pass
  // uses this colour.
  const std::uint32_t fore = host.GetControl().GetForeColor() | 0xFF000000u;
  host.RunEdit([&](CEditContext& context) -> std::uint32_t {
    switch (conversion) {
      case LayerConversion::To1bpp:
        EditLayerTo1bpp(&context);
        return 0;
      case LayerConversion::To8bpp:
        EditLayerTo8bpp(&context, applyColor);
        return 0;
      case LayerConversion::To32bpp:
        EditLayerTo32bpp(&context);
        return 0;
      case LayerConversion::FixHalftone:
        return RecordLayerPass(
            context, "Layer (fix)",
            [](CMangaEngine& engine, const TProgressCallback& progress) { engine.FixHalftone(progress); });
      case LayerConversion::Opaque:
        return RecordLayerPass(context, "Layer (Opaque)",
                               [](CMangaEngine& engine, const TProgressCallback& progress) {
                                 engine.FlattenTransparency(progress);
                               });
      case LayerConversion::Lineart:
        return RecordLayerPass(context, "Layer (Lineart)",
                               [fore](CMangaEngine& engine, const TProgressCallback& progress) {
                                 engine.ConvertToLineArt(fore, progress);
                               });
    }
    return 0;
  });
}

}  // namespace

bool CanConvertLayer(IPanelHost& host, LayerConversion conversion) {
  const CMangaLayer* layer = ActiveLayerOf(host);
  // The null test must stay first, since the later terms read the layer.
  return layer && !IsFloatingActive(host) && !layer->IsLocked() && AcceptsKind(*layer, conversion);
}

// The menu arrives here through an item that CanConvertLayer enabled; another caller has to make
// that check first, as only a missing layer is tested here.
void RunLayerConversion(IPanelHost& host, LayerConversion conversion) {
  const CMangaLayer* layer = ActiveLayerOf(host);
  if (!layer) return;
  if (AskUser(LayerQuestion(QuestionOf(conversion), *layer), MsgButtons::OkCancel) != MsgResult::Ok) return;
  // Asked after the conversion is confirmed and only for 8-bit; answering No drops the colour but
  // does not stop the conversion.
  const std::uint8_t applyColor = conversion == LayerConversion::To8bpp ? AskApplyColor(*layer) : 0;
  Convert(host, conversion, applyColor);
  host.MarkActiveModified();
  RelayoutAll(host);
}

// Call it once for a menu: a second call would find the same items and connect them again, and one
// click would then run the conversion twice. The host is captured by reference and must outlive
// the menu's connections.
void AddLayerConversionItems(QMenu& menu, IPanelHost& host) {
  std::vector<std::pair<QAction*, LayerConversion>> items;
  for (const TLayerConversionItem& row : kItems) {
    const QString name = QString::fromUtf8(row.item.data(), static_cast<qsizetype>(row.item.size()));
    QAction* action = nullptr;
    // An item that already carries the name is reused, which keeps its place and caption. The scan
    // runs to the end, so the last match wins.
    for (QAction* existing : menu.actions()) {
      if (existing->objectName() == name) action = existing;
    }
    if (!action) {
      action = menu.addAction(QString());
      action->setObjectName(name);
    }
    const LayerConversion conversion = row.conversion;
    QObject::connect(action, &QAction::triggered, &menu,
                     [&host, conversion] { RunLayerConversion(host, conversion); });
    items.emplace_back(action, conversion);
  }
  // The list is copied into the handler because the local one is gone by the time the menu opens.
  // Enabling at that moment makes the items follow whichever layer is active then.
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [items, &host] {
    for (const auto& [action, conversion] : items) action->setEnabled(CanConvertLayer(host, conversion));
  });
}

}  // namespace zenk
