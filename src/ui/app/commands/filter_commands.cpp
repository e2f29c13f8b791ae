// The Filter commands: each filter action records itself as the last filter and runs the filter's
// dialog on the active document; the repeat entry runs the last one again, its dialog reopening with
// the values it kept. The guards of the filter frame hold for keys and the repeat alike; only the
// menu items also follow the active layer's kind.
#include <QAction>

#include <array>
#include <cstdint>

#include "core/base/clock.h"
#include "core/edit/edit_frame.h"
#include "core/edit/filter_run.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/filters/argb_mono.h"
#include "core/filters/cloud.h"
#include "core/lang/text_catalogue.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/filters/filter_dialog.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/filter_level_win.h"

namespace zenk {
namespace {

// The menu item of a filter's action, whose caption the repeat entry takes.
std::string_view ItemOf(FilterId id) {
  const TFilterInfo* info = FindFilter(id);
  if (info == nullptr) return {};
  for (const TMenuRow& row : MainMenuRows()) {
    if (row.action == info->action) return row.item;
  }
  return {};
}

bool CanRun(TMainForm& main) {
  TMDIChild* child = main.GetActiveChild();
  return child != nullptr && CanRunFilters(&child->GetEvent(), main.IsBusy() || child->IsBusy());
}

template <FilterId Id>
bool InMenu(TMainForm& main) {
  TMDIChild* child = main.GetActiveChild();
  return child != nullptr && IsFilterEntryEnabled(&child->GetEvent(), main.IsBusy() || child->IsBusy(), Id);
}

// Cloud and sand over a large area ask first: the size of the layer, or of the selection's bounds.
bool ConfirmCloudArea(TMainForm& main, const CEditContext& event) {
  const CMangaEngine* engine = event.GetEngine();
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr) return false;
  std::int32_t width = layer->GetWidth();
  std::int32_t height = layer->GetHeight();
  if (const CMangaSelect* select = GetActiveSelection(*engine)) {
    const NRECT bounds = select->GetMask().GetPaintedBounds();
    width = bounds.w;
    height = bounds.h;
  }
  if (!IsLargeCloudArea(width, height)) return true;
  const QString text = ToQString(UiTextMain(44)) + QStringLiteral("\n\n") + QString::number(width) +
                       QStringLiteral(" * ") + QString::number(height) + QStringLiteral(" pixel");
  return MsgBox(&main, text, MsgIcon::Information, MsgButtons::OkCancel) == MsgResult::Ok;
}

// The filters that run at once, without a dialog.
TFilterPasses PassesWithoutDialog(FilterId id, const CMangaControl& control) {
  TFilterPasses passes;
  if (id == FilterId::Cloud || id == FilterId::Sand) {
    // Each run draws a new texture.
    TCloudParam cloud;
    cloud.seed = static_cast<std::int32_t>(GetTimeMs());
    id == FilterId::Cloud ? cloud.SetCloud() : cloud.SetSand();
    const std::uint32_t fore = control.GetForeColor();
    const std::uint32_t back = control.GetBackColor();
    const std::uint8_t foreValue = control.GetForeDensity();
    const std::uint8_t backValue = control.GetBackDensity();
    passes.bit32 = [=](const TFilterParam& p, CImageTile32& plane, double) {
      const CEngineBusyGuard busy;
      DrawCloud32(p, plane, fore, back, cloud);
    };
    passes.bit8 = [=](const TFilterParam& p, CImageTile8& plane, double) {
      const CEngineBusyGuard busy;
      DrawCloud8(p, plane, foreValue, backValue, cloud);
    };
  }
  if (id == FilterId::MonoY)
    passes.bit32 = [](const TFilterParam& p, CImageTile32& plane, double) { FilterMonoLuma32(p, plane); };
  if (id == FilterId::MonoRgb)
    passes.bit32 = [](const TFilterParam& p, CImageTile32& plane, double) { FilterMonoAverage32(p, plane); };
  return passes;
}

// The run function of `id`: returns at once where the frame's guards say no.
void RunFilter(TMainForm& main, FilterId id) {
  TMDIChild* child = main.GetActiveChild();
  if (child == nullptr || !CanRun(main)) return;
  CFilterDialog* dialog = FilterDialogFor(main.Forms(), id);
  bool applied = false;
  if (dialog != nullptr) {
    applied = dialog->Run({&child->GetEvent(), &child->GetView(), &child->GetCanvas()});
  } else if (const TFilterPasses passes = PassesWithoutDialog(id, *child->GetEvent().GetControl());
             passes.bit32) {
    const bool cloud = id == FilterId::Cloud || id == FilterId::Sand;
    if (!cloud || ConfirmCloudArea(main, child->GetEvent()))
      applied = ApplyFilter(&child->GetEvent(), id, passes);
  }
  if (applied) {
    child->SetModified();
    main.UpdateWindows(Refresh::LayerList | Refresh::NavigatorLayout);
  }
  child->RefreshView();
}

void ShowRetryCaption(TMainForm& main, FilterId id) {
  QAction* retry = FindMenuAction(main, "FilterRetryItem");
  const std::string_view item = ItemOf(id);
  QAction* entry = item.empty() ? nullptr : FindMenuAction(main, item);
  if (retry == nullptr || entry == nullptr) return;
  retry->setText(QString::fromStdU16String(RetryCaption(entry->text().toStdU16String())));
}

template <FilterId Id>
void RunFilterAction(TMainForm& main) {
  // Cancel keeps it too: the repeat entry then offers the filter again.
  main.LastFilter() = static_cast<std::int32_t>(Id);
  ShowRetryCaption(main, Id);
  RunFilter(main, Id);
  main.UpdateWindows(Refresh::DocumentRepaint | Refresh::NavigatorImage);
}

void RunRetry(TMainForm& main) {
  if (main.GetActiveChild() == nullptr) return;
  RunFilter(main, static_cast<FilterId>(main.LastFilter()));
}

bool CanRetry(TMainForm& main) {
  return main.LastFilter() != 0 && CanRun(main);
}

bool RetryInMenu(TMainForm& main) {
  TMDIChild* child = main.GetActiveChild();
  return child != nullptr && IsFilterEntryEnabled(&child->GetEvent(), main.IsBusy() || child->IsBusy(),
                                                  static_cast<FilterId>(main.LastFilter()));
}

template <FilterId Id>
constexpr TCommand FilterRow(std::string_view action) {
  return {action, &RunFilterAction<Id>, &CanRun, nullptr, &InMenu<Id>};
}

constexpr std::array kCommands = {
    TCommand{"ActionFilterRetry", &RunRetry, &CanRetry, nullptr, &RetryInMenu},
    FilterRow<FilterId::Level>("ActionFilterColorLevel"),
    FilterRow<FilterId::ToneCurve>("ActionFilterColorTonecurve"),
    FilterRow<FilterId::Channel>("ActionFilterColorChannel"),
    FilterRow<FilterId::Hsv>("ActionFilterColorHSV"),
    FilterRow<FilterId::Argb>("ActionFilterColorARGB"),
    FilterRow<FilterId::Balance>("ActionFilterColorBalance"),
    FilterRow<FilterId::MonoY>("ActionFilterColorMonoY"),
    FilterRow<FilterId::MonoRgb>("ActionFilterColorMonoRGB"),
    FilterRow<FilterId::Poster>("ActionFilterColorPoster"),
    FilterRow<FilterId::Gauss>("ActionFilterBlurGauss"),
    FilterRow<FilterId::Motion>("ActionFilterBlurMotion"),
    FilterRow<FilterId::Radial>("ActionFilterBlurRadial"),
    FilterRow<FilterId::Mosaic>("ActionFilterPixelMosaic"),
    FilterRow<FilterId::Noise>("ActionFilterPixelNoise"),
    FilterRow<FilterId::Concent>("ActionFilterDrawConcent"),
    FilterRow<FilterId::Ryusen>("ActionFilterDrawRyusen"),
    FilterRow<FilterId::Uni>("ActionFilterDrawUni"),
    FilterRow<FilterId::Cloud>("ActionFilterDrawCloud"),
    FilterRow<FilterId::Sand>("ActionFilterDrawSand"),
};

}  // namespace

void RunFilterLevel(TMainForm& main, std::int32_t choice) {
  // Not a filter action: the last filter and the repeat entry stay as they were.
  if (auto* levels = dynamic_cast<TFormFilterLevel*>(FilterDialogFor(main.Forms(), FilterId::Level)))
    levels->SetHistogramChoice(choice);
  RunFilter(main, FilterId::Level);
}

std::span<const TCommand> FilterCommands() {
  return kCommands;
}

}  // namespace zenk
