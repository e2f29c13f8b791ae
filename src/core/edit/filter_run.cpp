/*
 * Decides whether a filter may run, then sends its passes to the plane that matches the active
 * layer's depth. An apply works on the layer itself at scale 1: it fixes the mask and rectangle,
 * lets the plane grow if needed, records undo, runs the pass and refreshes. A preview runs the
 * same passes on the planes the view captured, so the layer's own pixels stay as they are. Both
 * paths meet in RunPass, and the capture is let go when the CFilterCapture around them is
 * destroyed.
 */
#include "core/edit/filter_run.h"

#include <algorithm>
#include <array>

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/filter_edit.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/view/manga_view.h"
#include "core/view/view_filter.h"
#include "core/view/view_floating.h"

namespace zenk {
namespace {

using namespace FilterKinds;
constexpr std::uint8_t kColour = Bit32 | Bit8;
constexpr std::uint8_t kAll = Bit32 | Bit8 | Bit1;

// Rows are found by id, so their order is free, but the count must match them: a larger one would
// leave a zeroed row whose id equals None, and FindFilter would return it instead of null.
constexpr std::array<TFilterInfo, 19> kFilters = {{
    {FilterId::Level, "ActionFilterColorLevel", -1, "Filter (Level)", kColour},
    {FilterId::ToneCurve, "ActionFilterColorTonecurve", 0, "Filter (Tonecurve)", kColour},
    {FilterId::Channel, "ActionFilterColorChannel", 0, "Filter (Channel)", Bit32},
    {FilterId::Argb, "ActionFilterColorARGB", 0, "Filter (ARGB)", Bit32, true},
    {FilterId::Hsv, "ActionFilterColorHSV", 0, "Filter (HSV)", Bit32},
    {FilterId::Balance, "ActionFilterColorBalance", 0, "Filter (Balance)", Bit32},
    {FilterId::MonoY, "ActionFilterColorMonoY", 0, "Filter (Mono/Y)", Bit32},
    {FilterId::MonoRgb, "ActionFilterColorMonoRGB", 1, "Filter (Mono/RGB)", Bit32},
    {FilterId::Poster, "ActionFilterColorPoster", 0, "Filter (Poster)", kColour},
    {FilterId::Gauss, "ActionFilterBlurGauss", 0, "Filter (Gauss)", kColour},
    {FilterId::Motion, "ActionFilterBlurMotion", 0, "Filter (MotionBlur)", kColour},
    {FilterId::Radial, "ActionFilterBlurRadial", 0, "Filter (RadialBlur)", kColour},
    {FilterId::Mosaic, "ActionFilterPixelMosaic", 0, "Filter (Mosaic)", kColour},
    {FilterId::Noise, "ActionFilterPixelNoise", 0, "Filter (Noise)", kAll},
    {FilterId::Concent, "ActionFilterDrawConcent", 0, "Filter (Line)", kAll},
    {FilterId::Ryusen, "ActionFilterDrawRyusen", 0, "Filter (Line)", kAll},
    {FilterId::Uni, "ActionFilterDrawUni", 0, "Filter (Uni)", kAll},
    {FilterId::Cloud, "ActionFilterDrawCloud", 0, "Filter (Cloud)", kColour},
    {FilterId::Sand, "ActionFilterDrawSand", 1, "Filter (Cloud)", kColour},
}};

// A layer of another kind gives 0, which shares no bit with any row's kinds, so its menu entries
// stay disabled and no pass is chosen.
std::uint8_t KindBit(const CMangaLayer& layer) {
  if (layer.Is32bpp()) return Bit32;
  if (layer.Is8bpp()) return Bit8;
  if (layer.Is1bpp()) return Bit1;
  return 0;
}

// Runs the pass of the layer's depth on the matching plane; false when the depth has none.
template <class Get32, class Get8, class Get1>
bool RunPass(const TFilterPasses& passes, std::uint8_t kind, const TFilterParam& param, double scale,
             Get32 plane32, Get8 plane8, Get1 plane1) {
  // The planes come as getters so that only the one of the matching depth is ever asked for; the
  // layer need not have the other two.
  if (kind == Bit32 && passes.bit32) {
    passes.bit32(param, plane32(), scale);
    return true;
  }
  if (kind == Bit8 && passes.bit8) {
    passes.bit8(param, plane8(), scale);
    return true;
  }
  if (kind == Bit1 && passes.bit1) {
    passes.bit1(param, plane1(), scale);
    return true;
  }
  return false;
}

}  // namespace

const TFilterInfo* FindFilter(FilterId id) {
  const auto found =
      std::find_if(kFilters.begin(), kFilters.end(), [id](const TFilterInfo& info) { return info.id == id; });
  return found == kFilters.end() ? nullptr : &*found;
}

bool CanRunFilters(const CEditContext* event, bool longOperation) {
  if (longOperation || event == nullptr || event->GetView() == nullptr) return false;
  const CMangaEngine* engine = event->GetEngine();
  if (engine == nullptr || engine->IsBusy()) return false;
  const CMangaLayer* layer = engine->GetActiveLayer();
  if (layer == nullptr || layer->IsLocked()) return false;
  return !event->GetView()->GetFloating()->IsActive();
}

bool IsFilterEntryEnabled(const CEditContext* event, bool longOperation, FilterId id) {
  const TFilterInfo* info = FindFilter(id);
  if (info == nullptr || !CanRunFilters(event, longOperation)) return false;
  const CMangaEngine& engine = *event->GetEngine();
  if ((info->kinds & KindBit(*engine.GetActiveLayer())) == 0) return false;
  if (info->needsNoOutline) {
    // This looks at the drawn outline, not at the mask's tiles as GetActiveSelection does; a
    // selection without outline segments leaves the entry enabled.
    const CMangaSelect* select = engine.GetActiveSelect();
    if (select != nullptr && !select->GetAnts().GetSegments().empty()) return false;
  }
  return true;
}

std::u16string RetryCaption(std::u16string caption) {
  const std::size_t open = caption.find(u'(');
  // In "Level(&L)..." the "(" is at 5 and the ")" at 8, so four characters go and "Level..."
  // remains. The size test comes first to keep the index inside the string; the two characters
  // between the brackets are not checked.
  if (open != std::u16string::npos && open + 3 < caption.size() && caption[open + 3] == u')') {
    caption.erase(open, 4);
  }
  return caption;
}

bool ApplyFilter(CEditContext* event, FilterId id, const TFilterPasses& passes) {
  const TFilterInfo* info = FindFilter(id);
  if (info == nullptr || event == nullptr || event->GetEngine() == nullptr) return false;
  CMangaEngine& engine = *event->GetEngine();
  CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr) return false;
  const CMangaSelect* select = GetActiveSelection(engine);
  // One showing for the whole apply, without Cancel: the filters never stop early.
  CEditProgressScope progress(*event, false);

  TFilterParam param;
  param.progress = progress.Callback();
  param.mask = select != nullptr ? &select->GetMask() : nullptr;
  param.maskOffsetX = layer->GetOffsetX();
  param.maskOffsetY = layer->GetOffsetY();
  param.rect = FilterEditRect(engine);

  const std::uint8_t kind = KindBit(*layer);
  // Tested before anything is recorded or grown, so that a depth without a pass leaves no undo
  // step behind.
  const bool handled =
      (kind == Bit32 && passes.bit32) || (kind == Bit8 && passes.bit8) || (kind == Bit1 && passes.bit1);
  if (!handled) return false;
  // A plane that leaves part of the filtered area uncovered grows over the page first, recorded with
  // the layer, so that what the filter puts there is kept.
  const std::string caption(info->undoCaption);
  const NRECT area = select != nullptr ? select->GetMask().GetPaintedBounds()
                                       : NRECT(0, 0, engine.GetWidth(), engine.GetHeight());
  const bool grown = event->GetUndo() != nullptr &&
                     GrowPlaneForEdit(*event->GetUndo(), *layer, engine.GetActiveIndex(), area, caption);
  // Growing may move the plane's origin and change its size, so the offsets and the rectangle read
  // above no longer fit and are taken again.
  if (grown) {
    param.maskOffsetX = layer->GetOffsetX();
    param.maskOffsetY = layer->GetOffsetY();
    param.rect = FilterEditRect(engine);
  }
  NRECT changed = param.rect;
  // A filter that works in whole cells can reach past its rectangle: with cells of 16, columns 10
  // to 49 widen to 0 to 63. The undo step must hold all of that, cut to the plane.
  if (passes.changedRect) {
    NRECT::Intersect(changed, passes.changedRect(param.rect),
                     NRECT(0, 0, layer->GetWidth(), layer->GetHeight()));
  }
  // A grown layer has already been recorded whole; a second push would make the user undo twice
  // for one filter.
  if (!grown) BeginFilterEdit(event, caption, changed);
  RunPass(
      passes, kind, param, 1.0, [&]() -> CImageTile32& { return layer->GetTile32(); },
      [&]() -> CImageTile8& { return layer->GetTile8(); },
      [&]() -> CImageTile1& { return layer->GetTile1(); });
  EndFilterEdit(event, changed);
  return true;
}

void PreviewFilter(CMangaView* view, IViewWindow* window, const TFilterPasses& passes) {
  if (view == nullptr || view->GetEngine() == nullptr) return;
  const CMangaLayer* layer = view->GetEngine()->GetActiveLayer();
  if (layer == nullptr) return;
  CMangaViewFilter& filter = *view->GetFilter();
  // Each preview starts again from the layer's own pixels.
  filter.Capture();
  const CMangaSelect* select = GetActiveSelection(*view->GetEngine());
  TFilterParam param;
  param.rect = filter.GetSourceRectInSelection();
  // The mask must be the one scaled to the captured level, since the passes read it with offsets
  // of that same level.
  param.mask = select != nullptr ? filter.GetMaskLevel() : nullptr;
  filter.GetLayerOffsetAtLevel(param.maskOffsetX, param.maskOffsetY);
  // A 1-bit layer shown below full size is captured as its 8-bit mip level.
  std::uint8_t kind = KindBit(*layer);
  // The kind has to follow the captured plane, not the layer: at half size the 1-bit plane is not
  // the one to draw on, and the filter's 8-bit pass shows the result instead.
  if (kind == Bit1 && filter.GetScale() != 1.0) kind = Bit8;
  RunPass(
      passes, kind, param, filter.GetScale(), [&]() -> CImageTile32& { return *filter.GetTile32(); },
      [&]() -> CImageTile8& { return *filter.GetTile8(); },
      [&]() -> CImageTile1& { return *filter.GetTile1(); });
  view->InvalidateAndPaint(window);
}

CFilterCapture::CFilterCapture(CMangaView* view) : view_(view) {
  if (view_ != nullptr && view_->GetEngine() != nullptr) view_->GetFilter()->Capture();
}

// Also drops what PreviewFilter captured in the meantime, so the object must outlive the last
// preview.
CFilterCapture::~CFilterCapture() {
  if (view_ != nullptr) view_->GetFilter()->Release();
}

}  // namespace zenk
