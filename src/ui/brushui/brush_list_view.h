#pragma once
// The model and painter of the brush window's brush page. It knows no toolkit: the window gives it
// the list's scroll bar (as `IListScrollBar`), the brush list it owns and the pointer in list
// coordinates; the view paints the rows into one image and the selected brush's sample stroke into
// another, and answers a press or release with whether the selected brush changed.
//
// Rows: for each group its header and, while the group is open, its brushes in list order, indented;
// then the brushes of no group. A brush's position in the list is its identity, so the selection and
// the hover state are plain indices that the window re-selects after it changes the list.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/brush/library/brush_list_group.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/text/text_render.h"

namespace zenk {

class CBackgroundQueue;
class CBrushInfo;
class IListScrollBar;
struct TScriptBudget;

/// What a press or release asks of the window: make brush `index` the painting brush when `changed`.
struct TBrushListResult {
  bool changed = false;
  std::int32_t index = 0;
};

class CMangaBrushListView {
 public:
  /// `list` and `preview` are the images the view paints into (the window passes ones the toolkit
  /// shows without a copy); null makes plain images.
  explicit CMangaBrushListView(std::unique_ptr<CImage32> list = nullptr,
                               std::unique_ptr<CImage32> preview = nullptr);
  ~CMangaBrushListView();
  CMangaBrushListView(const CMangaBrushListView&) = delete;
  CMangaBrushListView& operator=(const CMangaBrushListView&) = delete;

  /// The scroll bar and the brush list are borrowed and must outlive the view. `top` is where the list
  /// starts in the coordinates the pointer comes in.
  void Init(IListScrollBar* scrollBar, std::int32_t top, std::vector<CBrushInfo>* brushes);
  void SetTop(std::int32_t y) { top_ = y; }
  void SetPreviewEnabled(bool enabled) { previewEnabled_ = enabled; }
  bool IsPreviewEnabled() const { return previewEnabled_; }

  /// Sizes the list and preview images and re-ranges the scroll bar.
  TBrushListResult Resize(std::int32_t listWidth, std::int32_t listHeight, std::int32_t previewWidth,
                          std::int32_t previewHeight);
  void UpdateScrollBar();
  /// Paints the rows that meet the list image; `dimmed` pales the whole list (tools that paint with
  /// a brush of their own).
  void Paint(bool dimmed);
  /// The sample stroke of the selected brush into the preview image, with the preview seed. A brush
  /// script's stroke is drawn on `queue`'s thread, when one is set: the preview is blank until it
  /// arrives, and then `arrived` is called.
  void RenderPreview();
  void SetScriptQueue(CBackgroundQueue* queue, std::function<void()> arrived);
  /// The script time of the selection: its first preview and the brush's queries spend from it
  /// together; later previews (a new size) have their own.
  const std::shared_ptr<TScriptBudget>& GetSelectionBudget() const { return selectionBudget_; }
  /// A script preview is on its way.
  bool IsPreviewPending() const { return previewPending_; }
  /// Leaves the preview to be drawn later (for a window not on the screen); a script's stroke on its
  /// way is dropped.
  void ForgetPreview();
  /// Whether the preview image holds a sample stroke drawn at its present size.
  bool IsPreviewDrawn() const { return previewDrawn_; }
  /// A new seed for the sample stroke (the random parts of a brush change once, not on each redraw).
  void RestampPreview();
  /// The error text of a brush script from the last preview; empty when it ran.
  const std::string& GetPreviewError() const { return previewError_; }

  /// Selects brush `index` and renders its preview; any index outside the list clears the selection.
  void Select(std::int32_t index);
  void SetHoverBrush(std::int32_t index);
  void SetHoverIndex(std::int32_t index);
  /// The row under y: a group index with `header` set, a brush index, or -1 below the rows.
  std::int32_t HitTest(std::int32_t y, bool& header) const;

  /// Buttons 1 left, 2 right.
  TBrushListResult MouseDown(std::int32_t x, std::int32_t y, std::int32_t button);
  TBrushListResult MouseMove(std::int32_t x, std::int32_t y, std::int32_t button);
  TBrushListResult MouseUp(std::int32_t x, std::int32_t y, std::int32_t button);
  /// The second press of a double click is not a press of its own.
  void SkipNextPress() { skipNextPress_ = true; }

  /// The neighbours of the selected brush in display order (collapsed groups included), -1 for none.
  std::int32_t GetPrevBrush() const;
  std::int32_t GetNextBrush() const;
  /// The brushes of `group` (-1: of none) in list order.
  std::vector<std::int32_t> BrushesInGroup(std::int32_t group) const;

  std::int32_t GetRowCount() const;
  std::int32_t GetContentHeight() const { return GetRowCount() * GetRowHeight(); }
  static std::int32_t GetRowHeight();
  static std::int32_t GetIndent();
  /// Vertical pointer travel beyond which a press becomes a drag.
  static std::int32_t GetDragThreshold();
  std::int32_t GetScrollPos() const;
  std::int32_t GetSelected() const { return selected_; }
  std::vector<CBrushListGroup>& GetGroups() { return groups_; }
  const std::vector<CBrushListGroup>& GetGroups() const { return groups_; }
  std::int32_t GetWidth() const { return list_->GetWidth(); }
  std::int32_t GetHeight() const { return list_->GetHeight(); }
  const CImage32& GetListImage() const { return *list_; }
  const CImage32& GetPreviewImage() const { return *preview_; }
  bool IsDragPending() const { return dragPending_; }
  std::int32_t GetDragSource() const { return dragSource_; }
  std::int32_t GetHoverBrush() const { return hoverBrush_; }
  std::int32_t GetHoverIndex() const { return hoverIndex_; }
  bool IsGroupHeaderHit() const { return hoverOnHeader_; }

  /// The swatch colour of a brush type; white for a code without one.
  static std::uint32_t TypeColor(std::int32_t type);
  /// The size as a row shows it: one decimal at most, none when whole, no decimals from 100 up.
  static std::u16string SizeText(double size);
  /// The name as a row shows it, with the script or tip file of the types that have one.
  static std::u16string NameText(const CBrushInfo& brush);
  /// A header's text: the name, and the brush count in brackets when the group has brushes.
  static std::u16string GroupText(const CBrushListGroup& group, std::int32_t count);

 private:
  struct TRow {
    bool header = false;
    std::int32_t index = -1;  // group index for a header, else brush index
    std::int32_t x = 0;
  };

  std::int32_t BrushCount() const;
  std::vector<TRow> Rows() const;
  std::vector<std::int32_t> DisplayOrder() const;
  std::int32_t CountInGroup(std::int32_t group) const;
  bool GroupValid(std::int32_t group) const;
  void DrawHeader(std::int32_t group, std::int32_t y);
  void DrawBrushRow(std::int32_t brush, std::int32_t x, std::int32_t y, bool selected, bool target);
  void DrawDragFeedback(const std::vector<TRow>& rows);
  void PostScriptPreview(const CBrushInfo& brush);
  void FinishPreview();

  static constexpr std::size_t kPlainFont = 0;
  static constexpr std::size_t kBoldFont = 1;

  IListScrollBar* scrollBar_ = nullptr;
  std::int32_t top_ = 0;
  bool previewEnabled_ = true;
  bool previewDrawn_ = false;
  std::uint32_t previewSeed_ = 0;
  std::vector<CBrushInfo>* brushes_ = nullptr;
  std::vector<CBrushListGroup> groups_;
  std::unique_ptr<CImage32> list_;
  std::unique_ptr<CImage32> preview_;
  std::array<CTextRender, 2> fonts_;
  std::string previewError_;
  CBackgroundQueue* scriptQueue_ = nullptr;
  std::function<void()> previewArrived_;
  std::shared_ptr<TScriptBudget> selectionBudget_;
  bool selectionPreviewed_ = false;
  // Only the answer to the latest request is shown.
  std::uint32_t previewTicket_ = 0;
  bool previewPending_ = false;
  std::int32_t lastX_ = 0;
  std::int32_t lastY_ = 0;
  bool dragPending_ = false;
  std::int32_t dragSource_ = -1;
  bool skipNextPress_ = false;
  std::int32_t dragDistance_ = 0;
  std::int32_t hoverBrush_ = -1;
  std::int32_t hoverIndex_ = -1;
  bool hoverOnHeader_ = false;
  std::int32_t selected_ = -1;
};

}  // namespace zenk
