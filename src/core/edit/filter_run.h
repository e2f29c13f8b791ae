#pragma once
// The frame every image filter runs in: the table of the nineteen filters, the guards that decide when
// the Filter menu and the filter commands may run, the apply sequence (one undo step of the active
// layer under the progress window, through the selection) and the canvas preview on the planes the
// view captured. A filter brings only its per-depth passes; length parameters are multiplied by the
// scale the passes receive (1 on the layer, the mip level's factor in a preview).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CEditContext;
class CMangaView;
class IViewWindow;

/// The last-filter ids; the numbers are the ones the repeat entry keeps.
enum class FilterId : std::int32_t {
  None = 0,
  Level = 1,
  ToneCurve = 2,
  Channel = 3,
  Argb = 4,
  Hsv = 5,
  Balance = 6,
  MonoY = 7,
  MonoRgb = 8,
  Poster = 9,
  Gauss = 10,
  Motion = 11,
  Radial = 12,
  Mosaic = 13,
  Noise = 14,
  Concent = 15,
  Ryusen = 16,
  Uni = 17,
  Cloud = 18,
  Sand = 19,
};

/// Layer kinds a filter's menu entry is enabled for.
namespace FilterKinds {
inline constexpr std::uint8_t Bit32 = 1;
inline constexpr std::uint8_t Bit8 = 2;
inline constexpr std::uint8_t Bit1 = 4;
}  // namespace FilterKinds

struct TFilterInfo {
  FilterId id;
  /// The main window's action, as the key binding table names it.
  std::string_view action;
  /// The run function's argument (levels' histogram choice, the monochrome and cloud variants).
  std::int32_t argument;
  std::string_view undoCaption;
  std::uint8_t kinds;
  /// Enabled only while the active selection has no outline (ARGB conversion).
  bool needsNoOutline = false;
};

/// The row of `id`, or null for None and unknown ids.
const TFilterInfo* FindFilter(FilterId id);

/// Whether any filter may run now: false without a document or active layer, while a long operation
/// runs (`longOperation`, or the engine is busy), while floating content exists, or on a locked layer.
/// Every run function, Retry's too, returns at once when this is false, whatever started it.
bool CanRunFilters(const CEditContext* event, bool longOperation);
/// The state of the filter's menu entry: `CanRunFilters` and the active layer's kind in the filter's
/// kinds (and, for ARGB conversion, no selection outline).
bool IsFilterEntryEnabled(const CEditContext* event, bool longOperation, FilterId id);
/// The repeat entry's caption from the filter entry's: "(&G)" is cut when its ")" stands exactly
/// three characters after the first "("; other captions stay as they are.
std::u16string RetryCaption(std::u16string caption);

/// A filter's work on one plane; `scale` multiplies its length parameters.
template <class Plane>
using TFilterPass = std::function<void(const TFilterParam& param, Plane& plane, double scale)>;

/// The passes of one filter, one a depth it handles; a depth without one is left alone.
struct TFilterPasses {
  TFilterPass<CImageTile32> bit32;
  TFilterPass<CImageTile8> bit8;
  TFilterPass<CImageTile1> bit1;
  /// For a filter that changes more than its rectangle (whole mosaic cells): what it may change.
  std::function<NRECT(const NRECT& rect)> changedRect;
};

/// The apply sequence: with the selection as mask, shows the progress window once without Cancel and,
/// when the active layer's depth has a pass, records one undo step under the filter's caption around
/// it. Returns whether the layer was filtered.
bool ApplyFilter(CEditContext* event, FilterId id, const TFilterPasses& passes);

/// The canvas preview: captures the layer again, runs the pass of its depth on the captured planes
/// over the visible part (cut to the selection) at the view's mip level and repaints through `window`.
void PreviewFilter(CMangaView* view, IViewWindow* window, const TFilterPasses& passes);

/// Holds the view's preview capture for a filter's run, from before its dialog opens until after the
/// apply or the cancel.
class CFilterCapture {
 public:
  explicit CFilterCapture(CMangaView* view);
  ~CFilterCapture();
  CFilterCapture(const CFilterCapture&) = delete;
  CFilterCapture& operator=(const CFilterCapture&) = delete;

 private:
  CMangaView* view_;
};

}  // namespace zenk
