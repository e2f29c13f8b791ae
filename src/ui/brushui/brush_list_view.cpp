/*
 * Paints a grouped list of brushes and a sample stroke of the selected one, and turns pointer
 * events into selection, opening of groups and drag moves. Painting, hit testing and the scroll
 * range work from the same freshly built row list, so what is clicked matches what is drawn.
 * Pointer calls only change state and the brush vector; the list image shows it at the next
 * `Paint`. Selecting a brush renders its preview at once, except that a script brush with a queue
 * set is drawn as a job whose answer is taken only if its ticket and size still match. `Init`
 * comes before use, and brush indices held here are positions in the borrowed vector.
 */
#include "ui/brushui/brush_list_view.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "core/base/background_queue.h"
#include "core/base/clock.h"
#include "core/base/int_div.h"
#include "core/base/number_text.h"
#include "core/base/text_convert.h"
#include "core/brush/brush_preview.h"
#include "core/brush/manga_brush.h"
#include "core/engine/tool/brush_info.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "ui/panels/layer/layer_list_view.h"
#include "ui/panels/panel_scale.h"
#include "ui/panels/views/list_text.h"

namespace zenk {
namespace {

constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kChecker = 0xffe8e8e8u;
constexpr std::uint32_t kHeaderFill = 0xffdbdbdbu;
constexpr std::uint32_t kRowLine = 0xff808080u;
constexpr std::uint32_t kSelectTint = 0xff80c4f7u;
constexpr std::uint32_t kDropFrame = 0xff0000ffu;
constexpr std::uint8_t kSelectOpacity = 128;
constexpr std::uint8_t kTargetOpacity = 24;
constexpr std::uint8_t kHeaderHoverOpacity = 12;
constexpr std::uint8_t kDragVeilOpacity = 128;
constexpr std::uint8_t kDimOpacity = 192;

// Pairs a brush type with its swatch colour; a type without an entry is painted white by
// `TypeColor`.
struct TTypeColor {
  BrushType type;
  std::uint32_t color;
};

constexpr TTypeColor kTypeColors[] = {
    {BrushType::Pen, 0xff303030u},      {BrushType::Erase, 0xffffffffu},     {BrushType::Wc, 0xff83e6ffu},
    {BrushType::Air, 0xffd0d0d0u},      {BrushType::Edge, 0xff1bbb00u},      {BrushType::Blur, 0xffffb4feu},
    {BrushType::Pattern, 0xffffac00u},  {BrushType::Program, 0xffff3a3au},   {BrushType::Bitmap, 0xffeee323u},
    {BrushType::Scatter, 0xff3a59f8u},  {BrushType::ScatterWc, 0xffbe22ffu}, {BrushType::Finger, 0xffffe4cfu},
    {BrushType::BitmapWc, 0xffc6ed74u},
};

// The division comes first, so the height is an even number: a row of 20 gives 20 / 3 = 6, times 2
// = 12.
std::int32_t TextHeight() {
  return CMangaBrushListView::GetRowHeight() / 3 * 2;
}

// Draws without a target image, so only the extent in `cells` is produced and its width is read.
std::int32_t TextWidth(CTextRender& font, std::u16string_view text) {
  NRECT cells;
  font.DrawString(nullptr, text, 0, 0, cells, false);
  return cells.w;
}

// Lines no wider than `width`, broken at the last space that fits, or anywhere in text without spaces.
std::vector<std::u16string> WrapText(CTextRender& font, const std::u16string& text, std::int32_t width) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // A line takes at least one character even when that is wider than `width`, so the outer loop
    // moves on also for a zero or negative width.
    std::size_t end = start + 1;
    while (end < text.size() &&
           TextWidth(font, std::u16string_view(text).substr(start, end + 1 - start)) <= width)
      ++end;
    if (end < text.size()) {
      // The search includes the character at `end`, so a space just behind the fitting part lets
      // the whole part stand. With room for five characters, "pen tip" first reaches `end` 5,
      // finds the space at 3 and gives "pen", then "tip". A space at `start` is refused because it
      // would make an empty line.
      const std::size_t space = text.rfind(u' ', end);
      if (space != std::u16string::npos && space > start) end = space;
    }
    lines.push_back(text.substr(start, end - start));
    start = end;
    while (start < text.size() && text[start] == u' ') ++start;
  }
  return lines;
}

}  // namespace

// Null images are replaced here, so `list_` and `preview_` are dereferenced everywhere else
// without a check.
CMangaBrushListView::CMangaBrushListView(std::unique_ptr<CImage32> list, std::unique_ptr<CImage32> preview)
    : previewSeed_(GetTimeMs()),
      list_(list ? std::move(list) : std::make_unique<CImage32>()),
      preview_(preview ? std::move(preview) : std::make_unique<CImage32>()) {
  // Both fonts are made once: the list repaints on every pointer move.
  for (std::size_t k = 0; k < fonts_.size(); ++k) {
    fonts_[k].SetHeight(TextHeight());
    fonts_[k].SetHeightIsEm(true);
    fonts_[k].SetBold(k == kBoldFont);
    fonts_[k].SetAntialias(true);
  }
}

CMangaBrushListView::~CMangaBrushListView() = default;

// Stores the pointers only; the scroll bar gets its range from a later `UpdateScrollBar` or
// `Resize`. A null brush list counts as empty and a null scroll bar as position 0.
void CMangaBrushListView::Init(IListScrollBar* scrollBar, std::int32_t top,
                               std::vector<CBrushInfo>* brushes) {
  scrollBar_ = scrollBar;
  top_ = top;
  brushes_ = brushes;
}

std::int32_t CMangaBrushListView::GetRowHeight() {
  return PanelPixels(20);
}

std::int32_t CMangaBrushListView::GetIndent() {
  return PanelPixels(20);
}

// For a row height of 20 this is 13, and the comparisons ask for more than it, so 14 pixels of
// travel make a drag.
std::int32_t CMangaBrushListView::GetDragThreshold() {
  return static_cast<std::int32_t>(GetRowHeight() * 0.65);
}

// Range checks against this count also protect the uses of `brushes_`, since a null list has no
// valid index.
std::int32_t CMangaBrushListView::BrushCount() const {
  return brushes_ != nullptr ? static_cast<std::int32_t>(brushes_->size()) : 0;
}

bool CMangaBrushListView::GroupValid(std::int32_t group) const {
  return group >= 0 && group < static_cast<std::int32_t>(groups_.size());
}

std::int32_t CMangaBrushListView::GetScrollPos() const {
  return scrollBar_ != nullptr ? scrollBar_->GetPosition() : 0;
}

// Scans the whole list on each call, so the result follows any change of a brush's `group` at
// once, in ascending index order.
std::vector<std::int32_t> CMangaBrushListView::BrushesInGroup(std::int32_t group) const {
  std::vector<std::int32_t> found;
  for (std::int32_t i = 0; i < BrushCount(); ++i)
    if ((*brushes_)[static_cast<std::size_t>(i)].group == group) found.push_back(i);
  return found;
}

std::int32_t CMangaBrushListView::CountInGroup(std::int32_t group) const {
  return static_cast<std::int32_t>(BrushesInGroup(group).size());
}

// With group 0 open and holding brushes 0 and 2, group 1 closed and holding brush 1, and brush 3
// in no group, the rows are header 0, brush 0, brush 2, header 1, brush 3. A brush whose group is
// neither -1 nor an existing group gets no row.
std::vector<CMangaBrushListView::TRow> CMangaBrushListView::Rows() const {
  std::vector<TRow> rows;
  rows.reserve(groups_.size() + static_cast<std::size_t>(BrushCount()));
  for (std::int32_t g = 0; g < static_cast<std::int32_t>(groups_.size()); ++g) {
    rows.push_back({true, g, 0});
    if (!groups_[static_cast<std::size_t>(g)].expand) continue;
    for (const std::int32_t b : BrushesInGroup(g)) rows.push_back({false, b, GetIndent()});
  }
  for (const std::int32_t b : BrushesInGroup(-1)) rows.push_back({false, b, 0});
  return rows;
}

// Same order as `Rows` but without regard to `expand`: for the groups of the example there it
// gives 0, 2, 1, 3.
std::vector<std::int32_t> CMangaBrushListView::DisplayOrder() const {
  std::vector<std::int32_t> order;
  for (std::int32_t g = 0; g < static_cast<std::int32_t>(groups_.size()); ++g)
    for (const std::int32_t b : BrushesInGroup(g)) order.push_back(b);
  for (const std::int32_t b : BrushesInGroup(-1)) order.push_back(b);
  return order;
}

std::int32_t CMangaBrushListView::GetRowCount() const {
  return static_cast<std::int32_t>(Rows().size());
}

// Sizes below 1 are raised to 1. Nothing is repainted here, and the returned result reports no
// change of selection. The preview's old size has to be compared before the image is resized, or a
// change would go unnoticed.
TBrushListResult CMangaBrushListView::Resize(std::int32_t listWidth, std::int32_t listHeight,
                                             std::int32_t previewWidth, std::int32_t previewHeight) {
  list_->Resize(std::max(listWidth, 1), std::max(listHeight, 1));
  // A new size leaves the preview image blank until it is drawn again.
  if (preview_->GetWidth() != std::max(previewWidth, 1) ||
      preview_->GetHeight() != std::max(previewHeight, 1))
    previewDrawn_ = false;
  preview_->Resize(std::max(previewWidth, 1), std::max(previewHeight, 1));
  UpdateScrollBar();
  return {};
}

// Needed after anything that changes the number of rows or the list height. `Setup` goes first so
// that `Clamp` works with the new range, for example after a group was closed.
void CMangaBrushListView::UpdateScrollBar() {
  if (scrollBar_ == nullptr) return;
  scrollBar_->Setup(GetRowCount(), GetRowHeight(), list_->GetHeight());
  scrollBar_->Clamp();
}

// Changes the seed only; the stroke follows it at the next `RenderPreview`.
void CMangaBrushListView::RestampPreview() {
  previewSeed_ = GetTimeMs();
}

void CMangaBrushListView::SetScriptQueue(CBackgroundQueue* queue, std::function<void()> arrived) {
  scriptQueue_ = queue;
  previewArrived_ = std::move(arrived);
}

void CMangaBrushListView::RenderPreview() {
  if (!previewEnabled_) {
    // What the preview holds is of an earlier brush once it is shown again.
    ForgetPreview();
    return;
  }
  CBrushInfo* brush = selected_ >= 0 && selected_ < BrushCount()
                          ? &(*brushes_)[static_cast<std::size_t>(selected_)]
                          : nullptr;
  // Raised for every kind of brush, not just scripts, so that a script stroke still on its way
  // cannot overwrite the preview of the brush chosen after it.
  ++previewTicket_;
  previewPending_ = false;
  if (brush != nullptr && brush->type == static_cast<std::int32_t>(BrushType::Program) &&
      scriptQueue_ != nullptr) {
    // The checkerboard stands until the script's stroke arrives.
    RenderBrushPreview(nullptr, *preview_, previewSeed_, true, 0);
    // Without this, `FinishPreview` would write the previous brush's error over the checkerboard.
    previewError_.clear();
    PostScriptPreview(*brush);
  } else {
    // A script brush also comes here when no queue is set, and is then drawn before the call
    // returns. With nothing selected `brush` is null.
    previewError_ = RenderBrushPreview(brush, *preview_, previewSeed_, true, 0);
  }
  // This marks the preview as drawn even while a script's stroke is still pending;
  // `previewPending_` tells the two states apart.
  FinishPreview();
}

// The image keeps its pixels; only the flags and the ticket change, and the new ticket makes a
// running job's answer stale.
void CMangaBrushListView::ForgetPreview() {
  ++previewTicket_;
  previewPending_ = false;
  previewDrawn_ = false;
}

// The job owns a copy of the brush and an image of its own, so drawing touches neither the brush
// list nor `preview_`, which may change meanwhile. Both closures share the job, which keeps it
// alive until the last of them is gone.
void CMangaBrushListView::PostScriptPreview(const CBrushInfo& brush) {
  struct TJob {
    CBrushInfo info;
    CImage32 image;
    std::string error;
    std::shared_ptr<TScriptBudget> budget;
  };
  auto job = std::make_shared<TJob>();
  job->info = brush;
  job->image.Resize(preview_->GetWidth(), preview_->GetHeight());
  // The first script preview after `Select` spends from the selection's budget; a second one for
  // the same selection, say after a resize, gets a fresh budget and is not cut short by what the
  // first used.
  job->budget =
      selectionPreviewed_ || !selectionBudget_ ? std::make_shared<TScriptBudget>() : selectionBudget_;
  selectionPreviewed_ = true;
  // Ticket and seed are copied now, because the members may have moved on by the time the closures
  // run.
  const std::uint32_t ticket = previewTicket_;
  const std::uint32_t seed = previewSeed_;
  previewPending_ = true;
  scriptQueue_->Post(
      "preview",
      [job, seed] {
        job->error = RenderBrushPreview(&job->info, job->image, seed, true, 0, job->budget.get());
      },
      [this, job, ticket] {
        // A later request, or a new size, makes this answer stale.
        if (ticket != previewTicket_ || job->image.GetWidth() != preview_->GetWidth() ||
            job->image.GetHeight() != preview_->GetHeight())
          return;
        // The sizes were found equal above, so each pixel has its counterpart. Copying into the
        // existing image keeps the object that was handed to the constructor.
        for (std::int32_t y = 0; y < preview_->GetHeight(); ++y) {
          for (std::int32_t x = 0; x < preview_->GetWidth(); ++x)
            preview_->SetPixel(x, y, job->image.GetPixel(x, y));
        }
        // The error must be in place before `FinishPreview` draws it, and the pending flag down
        // before the callback, which may ask for the state.
        previewError_ = job->error;
        previewPending_ = false;
        FinishPreview();
        if (previewArrived_) previewArrived_();
      });
}

// Draws over whatever the image holds, so the stroke or checkerboard has to be there first. The
// frame comes last and lies over the error text.
void CMangaBrushListView::FinishPreview() {
  // A script's error stands over its stroke, in the error colour, broken into lines that fit.
  if (!previewError_.empty()) {
    const std::int32_t margin = PanelPixels(4);
    std::int32_t y = PanelPixels(2);
    for (const std::u16string& line :
         WrapText(fonts_[kPlainFont], Utf8ToWide(previewError_), preview_->GetWidth() - 2 * margin)) {
      DrawListText(*preview_, fonts_[kPlainFont], line, margin, y, TextHeight(), kRed);
      y += TextHeight() + PanelPixels(2);
    }
  }
  DrawRectOutline32(*preview_, 0, 0, preview_->GetWidth(), preview_->GetHeight(), kBlack, 128);
  previewDrawn_ = true;
}

// Clears both indices first, so an index outside the list leaves nothing selected and returns
// before any preview is rendered. Selecting the present brush again is not skipped: it gets a new
// budget and a new preview.
void CMangaBrushListView::Select(std::int32_t index) {
  hoverBrush_ = -1;
  selected_ = -1;
  if (index < 0 || index >= BrushCount()) return;
  hoverBrush_ = index;
  selected_ = index;
  // Must precede `RenderPreview`, which may hand this budget to the script job.
  selectionBudget_ = std::make_shared<TScriptBudget>();
  selectionPreviewed_ = false;
  RenderPreview();
}

// An index outside the list is ignored and the old hover stays; only -1 clears it.
void CMangaBrushListView::SetHoverBrush(std::int32_t index) {
  if (index == -1 || (index >= 0 && index < BrushCount())) hoverBrush_ = index;
}

void CMangaBrushListView::SetHoverIndex(std::int32_t index) {
  if (index == -1 || GroupValid(index)) hoverIndex_ = index;
}

std::int32_t CMangaBrushListView::HitTest(std::int32_t y, bool& header) const {
  header = false;
  // Turns the pointer position into a distance from the top of the content. With `top_` 30, scroll
  // position 40 and rows of 20, y = 75 gives 85, and 85 / 20 = 4 is the fifth row.
  const std::int32_t offset = y - (top_ - GetScrollPos());
  // Tested before the division, which cuts toward zero and would put a pointer just above the list
  // into row 0.
  if (offset < 0) return -1;
  const std::vector<TRow> rows = Rows();
  const std::size_t row = static_cast<std::size_t>(offset / GetRowHeight());
  if (row >= rows.size()) return -1;
  header = rows[row].header;
  return rows[row].index;
}

TBrushListResult CMangaBrushListView::MouseDown(std::int32_t x, std::int32_t y, std::int32_t button) {
  TBrushListResult result;
  // The flag swallows one press and is then spent; that press neither selects nor arms a drag.
  if (skipNextPress_) {
    skipNextPress_ = false;
    return result;
  }
  dragDistance_ = 0;
  lastX_ = x;
  lastY_ = y;
  bool header = false;
  const std::int32_t row = HitTest(y, header);
  if (row == -1) return result;
  if (header) {
    // An empty group has nothing to show, so it stays as it is.
    if (button == 1 && CountInGroup(row) > 0) {
      CBrushListGroup& group = groups_[static_cast<std::size_t>(row)];
      group.expand = !group.expand;
      // Opening or closing a group changes the row count, and with it the scroll range.
      UpdateScrollBar();
    }
    return result;
  }
  // Only the left button selects, and a press on the brush already selected reports no change, so
  // its preview is not rendered again.
  if (button == 1 && row != selected_) {
    result = {true, row};
    Select(row);
  }
  // A press on a brush row merely arms the drag; `MouseUp` decides by the distance travelled
  // whether it was a move.
  dragPending_ = true;
  dragSource_ = row;
  return result;
}

TBrushListResult CMangaBrushListView::MouseMove(std::int32_t x, std::int32_t y, std::int32_t /*button*/) {
  // Adds up the vertical path, not the net shift: 8 pixels down and 8 back count as 16. Sideways
  // movement adds nothing, and travel without a press is wiped by the next `MouseDown`.
  dragDistance_ += std::abs(y - lastY_);
  lastX_ = x;
  lastY_ = y;
  bool header = false;
  const std::int32_t row = HitTest(y, header);
  hoverBrush_ = header ? -1 : row;
  // Holds a group index or a brush index, depending on `hoverOnHeader_`, so the two must be read
  // together.
  hoverIndex_ = row;
  hoverOnHeader_ = header;
  return {};
}

// The drop place is the hover state left by the last `MouseMove`, not the release coordinates. A
// release without enough travel changes no brush and just ends the drag.
TBrushListResult CMangaBrushListView::MouseUp(std::int32_t /*x*/, std::int32_t /*y*/,
                                              std::int32_t /*button*/) {
  TBrushListResult result;
  const std::int32_t source = dragSource_;
  if (dragPending_ && dragDistance_ > GetDragThreshold() && source >= 0 && source < BrushCount()) {
    std::vector<CBrushInfo>& brushes = *brushes_;
    if (hoverOnHeader_ && GroupValid(hoverIndex_)) {
      // A drop on a header changes the group but not the position in the list, so indices stay
      // valid and no change is reported. The group is opened to show the brush in it.
      brushes[static_cast<std::size_t>(source)].group = hoverIndex_;
      groups_[static_cast<std::size_t>(hoverIndex_)].expand = true;
    } else if (hoverBrush_ >= 0 && hoverBrush_ < BrushCount() && hoverBrush_ != source) {
      const std::int32_t target = hoverBrush_;
      // The copy is needed because the shifting below overwrites the source slot. In A B C D,
      // dragging index 1 onto 3 gives A C D B, and dragging 3 onto 1 gives A D B C; either way the
      // brush ends at the target's index.
      CBrushInfo moved = brushes[static_cast<std::size_t>(source)];
      moved.group = brushes[static_cast<std::size_t>(target)].group;
      if (target < source) {
        for (std::int32_t i = source; i > target; --i)
          brushes[static_cast<std::size_t>(i)] = brushes[static_cast<std::size_t>(i - 1)];
      } else {
        for (std::int32_t i = source; i < target; ++i)
          brushes[static_cast<std::size_t>(i)] = brushes[static_cast<std::size_t>(i) + 1];
      }
      brushes[static_cast<std::size_t>(target)] = moved;
      // Reported as a change because the moved brush now has another index, even if it was
      // selected before.
      result = {true, target};
      Select(target);
    }
  }
  dragPending_ = false;
  dragSource_ = -1;
  UpdateScrollBar();
  return result;
}

// Steps through the display order without wrapping, so the first brush has no predecessor. With
// the order 0, 2, 1, 3 and brush 2 selected, the answer is 0.
std::int32_t CMangaBrushListView::GetPrevBrush() const {
  if (BrushCount() < 2) return -1;
  const std::vector<std::int32_t> order = DisplayOrder();
  std::int32_t p = selected_;
  for (std::size_t k = 0; k < order.size(); ++k)
    if (order[k] == selected_) p = static_cast<std::int32_t>(k);
  // A selection that is listed nowhere counts from its own value, as far as the order reaches.
  const std::int32_t q = p - 1;
  return q >= 0 && q < static_cast<std::int32_t>(order.size()) ? order[static_cast<std::size_t>(q)] : -1;
}

std::int32_t CMangaBrushListView::GetNextBrush() const {
  if (BrushCount() < 2) return -1;
  const std::vector<std::int32_t> order = DisplayOrder();
  std::int32_t p = selected_;
  for (std::size_t k = 0; k < order.size(); ++k)
    if (order[k] == selected_) p = static_cast<std::int32_t>(k);
  // With no selection `p` is -1, so the step leads to the first brush in display order.
  const std::int32_t q = p + 1;
  return q >= 0 && q < static_cast<std::int32_t>(order.size()) ? order[static_cast<std::size_t>(q)] : -1;
}

std::uint32_t CMangaBrushListView::TypeColor(std::int32_t type) {
  for (const TTypeColor& entry : kTypeColors)
    if (static_cast<std::int32_t>(entry.type) == type) return entry.color;
  return kWhite;
}

std::u16string CMangaBrushListView::SizeText(double size) {
  // From 100 up the fraction is cut, not rounded: 150.7 reads 150, while 99.9 still takes the
  // branch with a decimal.
  if (std::trunc(size) >= 100.0) return IntToWide(static_cast<std::int32_t>(size));
  return RealToWideMinDecimals(size, 1);
}

std::u16string CMangaBrushListView::NameText(const CBrushInfo& brush) {
  if (brush.type == static_cast<std::int32_t>(BrushType::Program))
    return brush.name + u" [" + brush.scriptFile + u"]";
  if (brush.UsesMaterial()) return brush.name + u" [" + brush.materialFile + u"]";
  return brush.name;
}

std::u16string CMangaBrushListView::GroupText(const CBrushListGroup& group, std::int32_t count) {
  if (count <= 0) return group.name;
  return group.name + u" [" + IntToWide(count) + u"]";
}

void CMangaBrushListView::DrawHeader(std::int32_t group, std::int32_t y) {
  const std::int32_t r = GetRowHeight();
  const std::int32_t width = list_->GetWidth();
  const CBrushListGroup& g = groups_[static_cast<std::size_t>(group)];
  const std::int32_t count = CountInGroup(group);
  list_->FillRect(0, y, width, r, kHeaderFill);
  if (hoverOnHeader_ && hoverIndex_ == group) list_->BlendFillRect(0, y, width, r, kRed, kHeaderHoverOpacity);

  const CVector2d centre(IntDiv(r, 2), y + IntDiv(r, 2));
  const double radius = IntDiv(r, 4);
  // The first corner starts straight up. Half a turn makes the triangle of an open group point
  // down; a quarter turn makes that of a closed group point sideways.
  const double angle = g.expand ? std::numbers::pi : std::numbers::pi / 2;
  PolygonPoints triangle;
  for (int k = 0; k < 3; ++k) {
    CVector2d corner(0.0, -radius);
    corner.Rotate(angle + k * 2.0 * std::numbers::pi / 3.0);
    triangle.push_back(CVector2d(centre.x + corner.x, centre.y + corner.y));
  }
  PolyFillOption option;
  option.antiAlias = true;
  option.fourRows = true;
  // The pale triangle marks an empty group, which `MouseDown` refuses to open or close.
  FillPolygon32(*list_, triangle, kBlack, count > 0 ? 255 : 32, option);

  // One pixel taller than the row, so the bottom edge falls on the top line of the next row and
  // neighbours share a single line.
  DrawRectOutline32(*list_, 0, y, width, r + 1, kRowLine, 255);
  DrawListText(*list_, fonts_[kPlainFont], GroupText(g, count), PanelPixels(24), y + 4, TextHeight(), kBlack);
}

void CMangaBrushListView::DrawBrushRow(std::int32_t brush, std::int32_t x, std::int32_t y, bool selected,
                                       bool target) {
  const std::int32_t r = GetRowHeight();
  const std::int32_t width = list_->GetWidth();
  // When the fill reports false, the rest of the row is skipped.
  if (!list_->FillRect(x, y, width, r, kWhite)) return;
  const CBrushInfo& b = (*brushes_)[static_cast<std::size_t>(brush)];
  const std::int32_t w = width - x;
  if (selected) {
    list_->BlendFillRect(x, y, w, r, kSelectTint, kSelectOpacity);
  } else if (target) {
    list_->BlendFillRect(x, y, w, r, kSelectTint, kTargetOpacity);
  }
  DrawRectOutline32(*list_, x, y, w, r + 1, kRowLine, 255);

  // For a row of 20 the swatch is 14 wide and starts 10 - 7 = 3 pixels in, which leaves 3 on each
  // side.
  const std::int32_t side = static_cast<std::int32_t>(r * 0.7);
  const std::int32_t m = r / 2;
  list_->FillRect(x + m - side / 2, y + m - side / 2, side, side, TypeColor(b.type));
  DrawRectOutline32(*list_, x + m - side / 2, y + m - side / 2, side, side, kBlack, 128);

  CTextRender& font = fonts_[selected ? kBoldFont : kPlainFont];
  DrawListText(*list_, font, SizeText(b.size), x + PanelPixels(22), y + 4, TextHeight(),
               b.size != b.baseSize ? kRed : kBlack);
  DrawListText(*list_, font, NameText(b), x + PanelPixels(54), y + 4, TextHeight(), kBlack);
}

// Drawn after the rows, so the veil pales them and the dragged brush stands out on top. The veil
// already shows when the pointer is off the source row; the drop frame waits for the drag
// threshold.
void CMangaBrushListView::DrawDragFeedback(const std::vector<TRow>& rows) {
  const bool overHeader = hoverOnHeader_ && hoverIndex_ != -1;
  if (!dragPending_ || (hoverBrush_ == -1 && !overHeader)) return;
  if (dragSource_ != hoverBrush_) list_->BlendFill(kWhite, kDragVeilOpacity);
  if (dragDistance_ <= GetDragThreshold() || dragSource_ < 0 || dragSource_ >= BrushCount()) return;
  std::int32_t e = -1;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const bool match = overHeader ? rows[k].header && rows[k].index == hoverIndex_
                                  : !rows[k].header && rows[k].index == hoverBrush_;
    if (match) e = static_cast<std::int32_t>(k);
  }
  if (e < 0) return;
  const std::int32_t r = GetRowHeight();
  // The indent follows the group the brush is in now, not the one it would be dropped into.
  const std::int32_t indent =
      GroupValid((*brushes_)[static_cast<std::size_t>(dragSource_)].group) ? GetIndent() : 0;
  const std::int32_t top = -GetScrollPos() + e * r;
  DrawBrushRow(dragSource_, indent, top, true, false);
  const std::int32_t width = list_->GetWidth();
  DrawRectOutline32(*list_, indent, top, width, r, kDropFrame, 255);
  // A second outline one pixel further in makes the frame two pixels thick.
  DrawRectOutline32(*list_, indent + 1, top + 1, width - 2, r - 2, kDropFrame, 255);
}

void CMangaBrushListView::Paint(bool dimmed) {
  // Stays visible below the last row and to the left of indented brushes, whose fill starts at
  // their indent.
  list_->FillCheckerOffset(kWhite, kChecker, 5, 0, 0);
  const std::vector<TRow> rows = Rows();
  const std::int32_t r = GetRowHeight();
  const std::int32_t height = list_->GetHeight();
  // Image coordinates, so `top_` plays no part here, unlike in `HitTest`.
  std::int32_t y = -GetScrollPos();
  for (const TRow& row : rows) {
    // Rows off the image cost nothing, however long the list.
    if (y + r >= 0 && y < height) {
      if (row.header) {
        DrawHeader(row.index, y);
      } else {
        DrawBrushRow(row.index, row.x, y, row.index == selected_, row.index == hoverBrush_);
      }
    }
    y += r;
  }
  DrawDragFeedback(rows);
  // Comes last so that it pales the drag feedback as well.
  if (dimmed) list_->BlendFill(kWhite, kDimOpacity);
}

}  // namespace zenk
