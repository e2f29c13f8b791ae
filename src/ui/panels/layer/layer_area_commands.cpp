/*
 * Resizes the active layer, grows or shrinks its drawn area, or evens out its density. Each
 * command first asks through ILayerAreaDialogs and touches the layer only inside RunEdit, so a
 * cancelled dialog leaves neither a change nor an undo step. Stretching records its own snapshot
 * here, while the other commands pass the edit context on to the shared layer edits. Command
 * states are updated after the edit has run.
 */
#include "ui/panels/layer/layer_area_commands.h"

#include <algorithm>

#include "core/base/number_text.h"
#include "core/base/saturate.h"
#include "core/base/text_convert.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/layer_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/message_text.h"
#include "core/raster/geom/units.h"
#include "core/view/manga_view.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

constexpr std::int32_t kExpandTitle = 35;
constexpr std::int32_t kContractTitle = 36;
constexpr std::int32_t kExpandQuestion = 37;

std::u16string ExpandQuestion(std::int32_t width, std::int32_t height) {
  return GetMessageText(kExpandQuestion) + u"\n\n" + IntToWide(width) + u" px * " + IntToWide(height) +
         u" px";
}

void ScaleActiveLayer(IPanelHost& host, std::int32_t w0, std::int32_t h0, std::int32_t w1, std::int32_t h1) {
  host.RunEdit([&](CEditContext& context) -> std::uint32_t {
    CMangaEngine* engine = context.GetEngine();
    CMangaLayer* layer = engine ? engine->GetActiveLayer() : nullptr;
    // Without an undo history the layer is left as it is, since the resize could not be recorded.
    if (!layer || !context.GetUndo()) return 0;
    const CEditProgressScope progress(context, false);
    // The snapshot has to come before Scale, or undoing would bring back the pixels already
    // resized.
    context.GetUndo()->PushLayer(*layer, engine->GetActiveIndex(), "Layer (Resize)");
    // The factors are taken in floating point: 200 to 300 pixels gives 1.5, where integer division
    // would give 1.
    layer->Scale(static_cast<double>(w1) / w0, static_cast<double>(h1) / h0, false, progress.Callback());
    RefreshLayer(context.GetView(), *layer);
    engine->MarkModified();
    return Refresh::DocumentLayout | Refresh::NavigatorLayout | Refresh::LayerList;
  });
  host.UpdateCommandStates();
}

void GrowOrShrinkActiveLayer(IPanelHost& host, ILayerAreaDialogs& dialogs, bool grow) {
  const CMangaEngine* engine = host.ActiveEngine();
  // ActiveLayerOf gives null when there is no engine, so past this check the engine pointer can be
  // used.
  if (!ActiveLayerOf(host)) return;
  std::int32_t amount = 0;
  if (!dialogs.AskAmount(grow ? kExpandTitle : kContractTitle, static_cast<std::int32_t>(engine->GetDpi()),
                         amount)) {
    return;
  }
  // Applied to whatever the dialog answered: 0 or a negative amount becomes 1, and 250 becomes
  // 100.
  amount = std::clamp(amount, 1, 100);
  host.RunEdit([&](CEditContext& context) -> std::uint32_t {
    const CEditProgressScope progress(context, false);
    if (grow) {
      EditLayerExtend(&context, amount, progress.Callback());
    } else {
      EditLayerShrink(&context, amount, progress.Callback());
    }
    return Refresh::LayerPanelLayout | Refresh::DocumentLayout | Refresh::ObjectPanelLayout |
           Refresh::NavigatorLayout;
  });
  host.UpdateCommandStates();
}

}  // namespace

// The cast saturates because a very large double does not fit 32 bits; the canvas limits are
// applied after that. A request of 1000.5 by 0.2 rounds to 1001 by 0 and ends as 1001 by 1.
void StretchedSize(double width, double height, std::int32_t& w, std::int32_t& h) {
  w = SaturateCast<std::int32_t>(RoundHalfAway(width));
  h = SaturateCast<std::int32_t>(RoundHalfAway(height));
  ClampCanvasSize(&w, &h);
}

std::uint8_t HomogenizeDensity(const std::u16string& valueText) {
  std::int32_t value = 255;
  const std::string text = WideToUtf8(valueText);
  if (!text.empty()) {
    try {
      value = StringToInt(text);
    } catch (...) {
      value = 255;
    }
  }
  // The track bar spans 1..255; a typed 0 or 256 would otherwise erase the layer through its low byte.
  return static_cast<std::uint8_t>(std::clamp(value, 1, 255));
}

void EditStretchLayer(IPanelHost& host, ILayerAreaDialogs& dialogs) {
  const CMangaEngine* engine = host.ActiveEngine();
  const CMangaLayer* layer = ActiveLayerOf(host);
  if (!layer) return;
  const std::int32_t w0 = layer->GetWidth();
  const std::int32_t h0 = layer->GetHeight();
  double width = w0;
  double height = h0;
  if (!dialogs.AskLayerSize(w0, h0, static_cast<std::int32_t>(engine->GetDpi()), width, height)) return;
  std::int32_t w1 = 0;
  std::int32_t h1 = 0;
  StretchedSize(width, height, w1, h1);
  // The question depends on the area and not on the sides: 100 x 100 to 200 x 40 shrinks from
  // 10000 to 8000 pixels and goes ahead unasked.
  if (std::int64_t{w1} * h1 > std::int64_t{w0} * h0 &&
      AskUser(ExpandQuestion(w1, h1), MsgButtons::OkCancel) != MsgResult::Ok) {
    return;
  }
  // Compared after rounding, so 100.3 for a 100 pixel side counts as unchanged and an unchanged
  // size makes no undo step.
  if (w1 == w0 && h1 == h0) return;
  ScaleActiveLayer(host, w0, h0, w1, h1);
}

void EditExpandLayer(IPanelHost& host, ILayerAreaDialogs& dialogs) {
  GrowOrShrinkActiveLayer(host, dialogs, true);
}

void EditContractLayer(IPanelHost& host, ILayerAreaDialogs& dialogs) {
  GrowOrShrinkActiveLayer(host, dialogs, false);
}

void EditHomogenizeLayer(IPanelHost& host, ILayerAreaDialogs& dialogs) {
  if (!ActiveLayerOf(host)) return;
  std::u16string text;
  if (!dialogs.AskDensity(host.GetControl().GetForeColor(), text)) return;
  const std::uint8_t density = HomogenizeDensity(text);
  // The density is captured by reference, so the edit has to run before this function returns.
  host.RunEdit([&](CEditContext& context) -> std::uint32_t {
    const CEditProgressScope progress(context, false);
    EditLayerHomogenize(&context, density, progress.Callback());
    return Refresh::DocumentLayout;
  });
  host.UpdateCommandStates();
}

}  // namespace zenk
