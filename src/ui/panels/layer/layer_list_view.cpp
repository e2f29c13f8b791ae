/*
 * Draws the layer list into an image and turns mouse input on it into changes of the layers.
 * ListRows fetches the rows from the engine for each operation, with position 0 at the bottom of
 * the list, while screen rows count from the top; a row's position and its layer's engine index
 * are different numbers. Mouse methods store the pointer, and Draw, HitZone and DropRow work from
 * that stored place. A press on a row can arm a drag or start a sweep over the eyes, MouseMove
 * carries on the sweep, and MouseUp performs the drop and clears both. The mouse methods return
 * refresh flags for the caller, and MouseDown leaves clipping, mask and link changes to it through
 * the action.
 */
#include "ui/panels/layer/layer_list_view.h"

#include <algorithm>
#include <string>

#include "core/base/text_convert.h"
#include "core/edit/layer_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/host/host.h"
#include "core/host/wait_cursor.h"
#include "core/lang/message_text.h"
#include "core/raster/dab/dab.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/text/text_render.h"
#include "core/view/manga_view.h"
#include "ui/panels/views/list_text.h"

namespace zenk {
namespace {

constexpr std::uint32_t kBackground = 0xff808080u;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kChecker = 0xffe0e0e0u;
constexpr std::uint32_t kActiveTint = GetUiSkyBlue();
constexpr std::uint32_t kLinkedTint = 0xff80e080u;
constexpr std::uint32_t kDropMarker = GetUiStrongBlue();
constexpr std::uint32_t kIconKey = 0xff0000ffu;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::int32_t kThumbnailCell = 8;
constexpr std::int32_t kTextHeight = CMangaViewLayer::kRowHeight / 3;
// Multiplied before dividing, since 9 / 10 alone is 0 in integers; a text height of 14 would give
// 12.
constexpr std::int32_t kDetailTextHeight = kTextHeight * 9 / 10;
// RowText adds the blend mode to this number, so mode 3 shows message 101. The modes must stay
// below 12, because the mask text sits at 110.
constexpr std::int32_t kFirstBlendMessage = 98;
constexpr std::int32_t kMaskMessage = 110;
constexpr std::int32_t kMaskInverseMessage = 111;

// Hover states of the row under the pointer.
constexpr std::int32_t kHoverNone = 0;
constexpr std::int32_t kHoverEye = 1;
constexpr std::int32_t kHoverOtherEyes = 2;
constexpr std::int32_t kHoverFolder = 3;
constexpr std::int32_t kHoverLink = 4;
// Drop states of a drag.
constexpr std::int32_t kDropNone = 0;
constexpr std::int32_t kDropIntoFolder = 1;
constexpr std::int32_t kDropBetween = 2;

// Widens char by char, which is right only for ASCII; other text needs a real conversion.
std::u16string Ascii(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

std::u16string Number(std::int64_t value) {
  return Ascii(std::to_string(value));
}

void BlitOp(CImage32& target, BlendOp code, std::int32_t x, std::int32_t y, const CImage32& source,
            std::uint8_t opacity = 255) {
  TBltOp32 op;
  op.op = OpCode(code);
  op.opacity = opacity;
  op.keyColor = kIconKey;
  target.BltImage(op, x, y, source);
}

void DrawDisc(CImage32& image, double cx, double cy, double radius, std::uint32_t color,
              std::uint8_t opacity) {
  TDabParam param;
  param.color = color;
  param.opacity = opacity;
  DrawCircleDab32(image, cx, cy, radius, param);
}

}  // namespace

// A null surface is replaced by an empty image of its own, so the other methods use surface_
// without a test.
CMangaViewLayer::CMangaViewLayer(std::unique_ptr<CImage32> surface)
    : surface_(surface ? std::move(surface) : std::make_unique<CImage32>()) {
  // One font a kind of text, made once: the list redraws on every pointer move.
  const std::int32_t heights[] = {kTextHeight, kTextHeight, kDetailTextHeight};
  // The heights table has the same order as the font slots; another font needs another height, or
  // this loop would read past the table.
  for (std::size_t k = 0; k < fonts_.size(); ++k) {
    fonts_[k].SetHeight(heights[k]);
    fonts_[k].SetBold(k == kBoldFont);
    fonts_[k].SetAntialias(true);
  }
}

CMangaViewLayer::~CMangaViewLayer() = default;

// The scroll bar is not owned here. It may be null, and the list then counts as unscrolled.
void CMangaViewLayer::Attach(IListScrollBar* scrollBar, std::int32_t listY) {
  scrollBar_ = scrollBar;
  listY_ = listY;
}

// Only the pointer is kept, so the image must outlive this view. A kind beyond the table is
// ignored.
void CMangaViewLayer::SetKindIcon(const CImage32* image, LayerKindIcon kind) {
  const auto n = static_cast<std::size_t>(kind);
  if (n < kindIcons_.size()) kindIcons_[n] = image;
}

void CMangaViewLayer::SetLinkIcon(const CImage32* image, bool linked) {
  // Slot 0 is the linked icon and slot 1 the unlinked one; DrawRow picks with the same expression,
  // so change both together.
  linkIcons_[linked ? 0 : 1] = image;
}

bool CMangaViewLayer::KeyDown(int key) const {
  // A key source set on this view takes precedence over the host's.
  const CHostKeys* keys = keys_ != nullptr ? keys_ : Host().keys;
  return keys->IsKeyDown(static_cast<VirtualKey>(key));
}

// This test and the three after it name every one of the three modifiers, so at most one of them
// holds for a given key state. MouseDown relies on that to choose a single gesture.
bool CMangaViewLayer::ShiftAlone() const {
  return KeyDown(static_cast<int>(VirtualKey::Shift)) && !KeyDown(static_cast<int>(VirtualKey::Ctrl)) &&
         !KeyDown(static_cast<int>(VirtualKey::Alt));
}

bool CMangaViewLayer::AltAlone() const {
  return KeyDown(static_cast<int>(VirtualKey::Alt)) && !KeyDown(static_cast<int>(VirtualKey::Ctrl)) &&
         !KeyDown(static_cast<int>(VirtualKey::Shift));
}

bool CMangaViewLayer::AltShift() const {
  return KeyDown(static_cast<int>(VirtualKey::Alt)) && KeyDown(static_cast<int>(VirtualKey::Shift)) &&
         !KeyDown(static_cast<int>(VirtualKey::Ctrl));
}

bool CMangaViewLayer::NoModifier() const {
  return !KeyDown(static_cast<int>(VirtualKey::Shift)) && !KeyDown(static_cast<int>(VirtualKey::Ctrl)) &&
         !KeyDown(static_cast<int>(VirtualKey::Alt));
}

// Layers and indices run in parallel, one entry a row. Without a view or an engine both stay
// empty, so callers get a count of 0 and find no row.
CMangaViewLayer::TRows CMangaViewLayer::ListRows(CMangaView* view) const {
  TRows rows;
  if (view != nullptr && view->GetEngine() != nullptr)
    view->GetEngine()->ListPanelRows(rows.layers, rows.indices);
  return rows;
}

std::vector<std::int32_t> CMangaViewLayer::GetRows(CMangaView* view) const {
  return ListRows(view).indices;
}

std::int32_t CMangaViewLayer::ScrollOffset() const {
  return scrollBar_ != nullptr ? scrollBar_->GetPosition() : 0;
}

// Gives a position in the rows, not an engine index, or -1 outside the surface or below the last
// row. With 5 rows and no scrolling, the top screen row gives 5 - 0 - 1 = 4 and the fifth gives 0.
std::int32_t CMangaViewLayer::RowAt(const TRows& rows, std::int32_t y) const {
  if (y < 0 || y >= surface_->GetHeight()) return -1;
  const std::int32_t r = (ScrollOffset() + y) / kRowHeight;
  const std::int32_t n = rows.Count();
  return r < n ? n - r - 1 : -1;
}

std::int32_t CMangaViewLayer::Indentation(const CMangaEngine& engine, std::int32_t index) const {
  bool clipping = false;
  const std::int32_t depth = engine.GetDepth(index, &clipping);
  return kIndent * depth + (clipping ? kClipIndent : 0);
}

std::int32_t CMangaViewLayer::GetLayerAtRow(CMangaView* view, std::int32_t row) const {
  if (view == nullptr || view->GetEngine() == nullptr || row < 0) return 0;
  const TRows rows = ListRows(view);
  return LayerAtPosition(rows, view->GetEngine()->GetLayers().GetCount(), row);
}

// Maps a row position to an engine index. With indices {0, 4} and 5 layers, position 1 gives 4,
// and position 2, the gap above the top row, gives 5, the index for an insert on top.
std::int32_t CMangaViewLayer::LayerAtPosition(const TRows& rows, std::int32_t engineCount,
                                              std::int32_t position) const {
  if (position < 0) return 0;
  if (position < rows.Count()) return rows.indices[static_cast<std::size_t>(position)];
  return engineCount;
}

// -1 comes back only for an empty list or a negative index. A layer that has no row gives the row
// count, one past the last position, so callers must test for that too.
std::int32_t CMangaViewLayer::RowOfLayer(const std::vector<std::int32_t>& rows, std::int32_t index) {
  if (rows.empty() || index < 0) return -1;
  const auto found = std::find(rows.begin(), rows.end(), index);
  return static_cast<std::int32_t>(found - rows.begin());
}

LayerListZone CMangaViewLayer::HitZone(CMangaView* view) const {
  if (view == nullptr || view->GetEngine() == nullptr) return LayerListZone::None;
  const TRows rows = ListRows(view);
  const std::int32_t row = RowAt(rows, mouseY_);
  if (row < 0) return LayerListZone::None;
  const std::int32_t index = rows.indices[static_cast<std::size_t>(row)];
  const std::int32_t c = Indentation(*view->GetEngine(), index);
  // The zones are tested from left to right, so each test needs only its right edge. The bounds
  // must agree with those in Draw and MouseDown, which do their own sums.
  if (mouseX_ < c) return LayerListZone::Indent;
  if (mouseX_ < c + kEyeWidth) return LayerListZone::Eye;
  if (mouseX_ < c + kEyeWidth + kLinkWidth) return LayerListZone::Link;
  if (rows.layers[static_cast<std::size_t>(row)]->IsFolder() &&
      mouseX_ < c + kEyeWidth + kLinkWidth + kFolderZone)
    return LayerListZone::Folder;
  return LayerListZone::Name;
}

CMangaViewLayer::TDrop CMangaViewLayer::DropRow(CMangaView* view, const TRows& rows) {
  TDrop drop;
  if (dragSource_ < 0 || view == nullptr || view->GetEngine() == nullptr) return drop;
  if (mouseY_ < 0 || mouseY_ >= surface_->GetHeight()) return drop;
  const std::int32_t r = (ScrollOffset() + mouseY_) / kRowHeight;
  const std::int32_t inRow = (ScrollOffset() + mouseY_) % kRowHeight;
  const std::int32_t n = rows.Count();
  if (r < 0 || r > n) return drop;
  // e starts as the gap above the row under the pointer, which is where the upper third drops. The
  // other two thirds take one off, which names the row itself. With 5 rows and the pointer on
  // screen row 1, the upper third gives 4 and the rest gives 3; the middle third also asks for the
  // inside of the row if it is a folder.
  std::int32_t e = n - r;
  if (inRow >= kRowHeight / 3) {
    e -= 1;
    if (inRow <= kRowHeight / 3 * 2) {
      e = std::min(e, n - 1);
      drop.intoFolder = e >= 0 && rows.layers[static_cast<std::size_t>(e)]->IsFolder();
    }
  }
  drop.row = e;
  // DrawDropMarker reads this copy, so DropRow must have run in the same Draw before the marker is
  // drawn.
  drop_ = drop;
  return drop;
}

// Judges a move of the source layer to the target index. A bare return of the test refuses the
// drop; the two flags are apart because a move may be allowed and yet change no order.
CMangaViewLayer::TDropTest CMangaViewLayer::CanDrop(const CMangaEngine& engine, std::int32_t target,
                                                    std::int32_t source) const {
  TDropTest test;
  if (target == source) return test;
  // Only vertical travel counts, so a click with a slightly unsteady hand does not move the layer.
  if (std::abs(mouseY_ - pressY_) < kDragThreshold) return test;
  // The gap right above the layer is where it already lies. It is not refused, as the callers
  // still accept it when the drop goes into a folder.
  if (target == source + 1) {
    test.refused = false;
    return test;
  }
  const CMangaLayer* dragged = engine.GetLayerAt(source);
  const CMangaLayer* at = engine.GetLayerAt(target);
  // A folder cannot go among its own members. A target at the root, with parent -1, cannot be one
  // of them, so the search is skipped.
  if (dragged != nullptr && dragged->IsFolder() && at != nullptr && at->GetParentId() != -1) {
    for (const std::int32_t member : engine.GetFolderMembers(source)) {
      if (engine.GetLayerAt(member)->GetId() == at->GetId()) return test;
    }
  }
  test.changes = true;
  test.refused = false;
  return test;
}

void CMangaViewLayer::Resize(CMangaView* view, std::int32_t width, std::int32_t height) {
  // The surface is kept at least one pixel in each direction, even when the panel has no size.
  surface_->Resize(std::max(width, 1), std::max(height, 1));
  if (scrollBar_ != nullptr) {
    scrollBar_->Setup(ListRows(view).Count(), kRowHeight, height);
    // Clamped after Setup, so that the position is held against the new row count and height.
    scrollBar_->Clamp();
  }
}

// Repaints the whole list from the current state. Hover and drop are worked out first, because
// DrawRow needs both, then the visible rows are drawn, and the marker comes last so that no row
// covers it.
void CMangaViewLayer::Draw(CMangaView* view) {
  dropTargetValid_ = false;
  surface_->Fill(kBackground);
  const CMangaEngine* engine = view != nullptr ? view->GetEngine() : nullptr;
  if (engine == nullptr) return;
  const TRows rows = ListRows(view);
  const std::int32_t n = rows.Count();
  const std::int32_t thumbnailSize =
      engine->GetSystem() != nullptr ? engine->GetSystem()->GetThumbnailSize() : kRowHeight;

  std::int32_t hoverState = kHoverNone;
  const std::int32_t hover = RowAt(rows, mouseY_);
  // Worked out again here because the rows may have moved under a resting pointer, for instance
  // after scrolling.
  hoverRow_ = hover;
  if (hover >= 0) {
    const std::int32_t c = Indentation(*engine, rows.indices[static_cast<std::size_t>(hover)]);
    const std::int32_t x = mouseX_;
    if (x >= c && x < c + kEyeWidth) {
      hoverState = KeyDown(static_cast<int>(VirtualKey::Shift)) ? kHoverOtherEyes : kHoverEye;
    } else if (x >= c + kEyeWidth && x < c + kEyeWidth + kLinkWidth) {
      hoverState = kHoverLink;
    } else if (rows.layers[static_cast<std::size_t>(hover)]->IsFolder() && x >= c + kEyeWidth + kLinkWidth &&
               x < c + kEyeWidth + kLinkWidth + kFolderZone) {
      hoverState = kHoverFolder;
    }
  }

  std::int32_t dropState = kDropNone;
  if (dragSource_ >= 0) {
    const TDrop drop = DropRow(view, rows);
    if (drop.row >= 0) {
      const std::int32_t target = LayerAtPosition(rows, engine->GetLayers().GetCount(), drop.row);
      const TDropTest test = CanDrop(*engine, target, dragSource_);
      // Same condition as in MouseUp, so a marker appears only where a drop is accepted.
      if ((test.changes || drop.intoFolder) && !test.refused) {
        dropState = drop.intoFolder ? kDropIntoFolder : kDropBetween;
        dropTargetValid_ = true;
      }
    }
  }

  rowImage_.Resize(surface_->GetWidth(), kRowHeight);
  const std::int32_t scroll = ScrollOffset();
  const std::int32_t first = std::max(scroll / kRowHeight, 0);
  // The row cut by the lower edge is included: a surface two and a half rows high gives last = 2
  // when unscrolled. An empty list gives -1 and the loop does not run.
  const std::int32_t last = std::min((scroll + surface_->GetHeight()) / kRowHeight, n - 1);
  for (std::int32_t r = first; r <= last; ++r) DrawRow(view, rows, r, hoverState, dropState, thumbnailSize);
  if (dropState != kDropNone) DrawDropMarker(rows, dropState);
}

// Composes one row in rowImage_ as if it had no indent and then copies it to the surface, shifted
// right by the indent. Whatever hangs on the right edge therefore subtracts the indent, or the
// shift would push it out of view.
void CMangaViewLayer::DrawRow(CMangaView* view, const TRows& rows, std::int32_t screenRow,
                              std::int32_t hoverState, std::int32_t dropState, std::int32_t thumbnailSize) {
  CMangaEngine& engine = *view->GetEngine();
  const std::int32_t n = rows.Count();
  // The inverse of RowAt: the top screen row is the last position.
  const std::int32_t position = n - 1 - screenRow;
  const CMangaLayer& layer = *rows.layers[static_cast<std::size_t>(position)];
  const std::int32_t index = rows.indices[static_cast<std::size_t>(position)];
  const std::int32_t width = surface_->GetWidth();
  const std::int32_t top = screenRow * kRowHeight - ScrollOffset();
  bool clipping = false;
  const std::int32_t depth = engine.GetDepth(index, &clipping);
  const std::int32_t indent = kIndent * depth + (clipping ? kClipIndent : 0);
  const std::int32_t activeIndex = engine.GetActiveIndex();
  const CMangaLayer* active = engine.GetActiveLayer();
  const bool isActive = index == activeIndex;
  const bool isHover = position == hoverRow_;
  CImage32& row = rowImage_;

  row.Fill(kWhite);
  if (isActive) {
    row.BlendFillRect(kEyeWidth, 0, width - kEyeWidth, kRowHeight,
                      layer.GetGroup() != -1 ? kLinkedTint : kActiveTint, 128);
  } else if (isHover && dragSource_ < 0 && hoverState == kHoverNone) {
    row.BlendFillRect(kEyeWidth, 0, width - kEyeWidth, kRowHeight, kActiveTint, 24);
  }

  if (layer.IsVisible()) {
    DrawDisc(row, kEyeWidth / 2.0, kRowHeight / 2.0, 5.0, kBlack, 64);
    DrawDisc(row, kEyeWidth / 2.0, kRowHeight / 2.0, 2.5, kWhite, 96);
  }
  DrawRectOutline32(row, 0, 0, kEyeWidth, kRowHeight, kBlack, 128);

  // The test for -1 matters, since ungrouped layers all share that value and would otherwise
  // appear linked to one another.
  const bool linked =
      isActive || (active != nullptr && active->GetGroup() != -1 && layer.GetGroup() == active->GetGroup());
  if (const CImage32* icon = linkIcons_[linked ? 0 : 1]) row.CopyImage(kEyeWidth, 0, *icon);
  DrawRectOutline32(row, kEyeWidth - 1, 0, kLinkWidth + 2, kRowHeight, kBlack, 128);

  // With Shift held, every eye but the one under the pointer lights up, matching the press, which
  // switches the other layers.
  if ((hoverState == kHoverEye && isHover) || (hoverState == kHoverOtherEyes && !isHover))
    row.BlendFillRect(0, 0, kEyeWidth, kRowHeight, kActiveTint, 24);
  if (hoverState == kHoverLink && isHover && !isActive && engine.CanLink(index))
    row.BlendFillRect(kEyeWidth, 0, kLinkWidth, kRowHeight, kActiveTint, 24);

  if (layer.IsFolder()) {
    const CImage32& icon = layer.IsFolderOpen() ? folderOpen_ : folderClosed_;
    const std::uint8_t opacity = isHover && hoverState == kHoverFolder ? 196 : 255;
    BlitOp(row, BlendOp::NormalSkipKey, kEyeWidth + kLinkWidth, kRowHeight / 2 - icon.GetHeight() / 2, icon,
           opacity);
  } else {
    CMangaLayer& source = *rows.layers[static_cast<std::size_t>(position)];
    const CImage32& thumb32 = source.GetThumbnail32();
    const std::int32_t w = thumb32.GetWidth();
    const std::int32_t h = thumb32.GetHeight();
    // Centred on x = 58, so a thumbnail 40 wide starts at 38.
    const std::int32_t x = 58 - w / 2;
    const std::int32_t y = kRowHeight / 2 - h / 2;
    // Laid down before the thumbnail, so that the checker shows through its transparent parts.
    row.FillCheckerRect(x, y, w, h, kWhite, kChecker, kThumbnailCell, 0, 0);
    // These layers have one colour for all their pixels, so the 8-bit thumbnail is drawn in that
    // colour.
    if (layer.Is1bpp() || layer.Is8bpp()) {
      TBltOp32 op;
      op.op = OpCode(BlendOp::Normal);
      op.color = layer.GetColor();
      BltImage8To32(op, row, x, y, source.GetThumbnail8());
    } else {
      BlitOp(row, BlendOp::Normal, x, y, thumb32);
    }
    DrawRectOutline32(row, x, y, w, h, kBlack, 128);
  }

  DrawRowText(layer, isActive, thumbnailSize);

  DrawRectOutline32(row, 0, 0, width - indent, kRowHeight, kBlack, 255);
  if ((layer.Is1bpp() || layer.Is8bpp()) && layer.GetColor() != kBlack) {
    // With a width of 200 and an indent of 16 this is 170; the final copy moves it to 186, again
    // 14 from the right edge.
    const std::int32_t x = width - 14 - indent;
    const std::int32_t y = 26;
    row.FillRect(x - 1, y - 1, 12, 12, kBackground);
    row.FillRect(x, y, 10, 10, layer.GetColor());
  }
  if (layer.GetDraft()) row.CopyImage(width - 15 - indent, 2, draftIcon_);
  if (layer.IsLocked()) BlitOp(row, BlendOp::NormalSkipKey, 33, 14, lockIcon_);
  // The dragged row is the active one, because MouseDown activates a layer before it arms the
  // drag.
  if (dragArmed_ && dropState != kDropNone && isActive)
    row.BlendFillRect(0, 0, width, kRowHeight, kWhite, 128);

  surface_->CopyImage(indent, top, row);
  // Drawn on the surface and after the row, because the icon lies in the strip left of the row's
  // own image.
  if (clipping) BlitOp(*surface_, BlendOp::Multiply, kIndent * depth, top + 18, clipIcon_);
}

// Builds the row's text without drawing. For an 8bpp layer "Ink" with 60 lines and alpha 128, the
// plain view gives "Ink (8bpp/60L)" and the detail view "Ink [50% 60L]" with the blend or mask
// text and the size on the second line.
TLayerRowText CMangaViewLayer::RowText(const CMangaLayer& layer, bool detail) {
  TLayerRowText text;
  text.first = layer.GetName();
  if (layer.GetOverlay().HasItems()) text.first += u" @" + Number(layer.GetOverlay().GetItems().GetCount());
  const bool screened = layer.Is8bpp() && layer.GetHalftoneType() != 0;
  if (!detail) {
    // Masking is tested first, so a masking layer shows that instead of its depth.
    if (layer.GetMasking()) {
      text.first += u" (Mask)";
    } else if (layer.Is32bpp()) {
      text.first += u" (32bpp)";
    } else if (layer.Is8bpp()) {
      text.first +=
          screened ? u" (8bpp/" + Number(layer.GetHalftoneLine()) + u"L)" : std::u16string(u" (8bpp)");
    } else if (layer.Is1bpp()) {
      text.first += u" (1bpp)";
    } else if (layer.IsVector()) {
      text.first += u" (Vector)";
    }
    return text;
  }
  // The division drops the fraction: alpha 254 reads 99%, and only 255 reads 100%.
  text.first += u" [" + Number(layer.GetAlpha() * 100 / 255) + u"%";
  if (screened) text.first += u" " + Number(layer.GetHalftoneLine()) + u"L";
  text.first += u"]";
  if (layer.GetMasking()) {
    text.second = GetMessageText(layer.GetMaskingType() == 1 ? kMaskInverseMessage : kMaskMessage);
  } else {
    text.second = GetMessageText(kFirstBlendMessage + layer.GetBlendMode());
  }
  if (layer.IsRaster()) text.second += u" " + Number(layer.GetDataSizeKB()) + u"KB";
  return text;
}

void CMangaViewLayer::DrawRowText(const CMangaLayer& layer, bool active, std::int32_t thumbnailSize) {
  CImage32& row = rowImage_;
  // Uses the system's thumbnail size and not this layer's own width, so the names line up down the
  // list.
  const std::int32_t x = kEyeWidth + kLinkWidth + thumbnailSize + 14;
  const TLayerRowText text = RowText(layer, detailView_);
  if (!detailView_) {
    DrawListText(row, fonts_[active ? kBoldFont : kNameFont], text.first, x, kTextHeight, kTextHeight);
    return;
  }
  DrawListText(row, fonts_[active ? kBoldFont : kNameFont], text.first, x, 6, kTextHeight);
  std::int32_t secondX = x;
  if (!layer.IsFolder()) {
    // Later tests override earlier ones, so a layer that is both vector and text gets the text
    // icon.
    LayerKindIcon kind = LayerKindIcon::Color;
    if (layer.Is8bpp()) kind = LayerKindIcon::Gray;
    if (layer.Is1bpp()) kind = LayerKindIcon::Mono;
    if (layer.IsVector()) kind = LayerKindIcon::Vector;
    if (layer.IsText()) kind = LayerKindIcon::Text;
    if (const CImage32* icon = kindIcons_[static_cast<std::size_t>(kind)]) row.CopyImage(x, 24, *icon);
    // The mask icon goes to the same place as the kind icon and must be drawn after it to be seen.
    if (layer.GetMasking()) {
      const LayerKindIcon mask =
          layer.GetMaskingType() == 1 ? LayerKindIcon::MaskInverse : LayerKindIcon::Mask;
      if (const CImage32* icon = kindIcons_[static_cast<std::size_t>(mask)]) row.CopyImage(x, 24, *icon);
    }
    secondX += 18;
  }
  DrawListText(row, fonts_[kDetailFont], text.second, secondX, 25, kDetailTextHeight);
}

void CMangaViewLayer::DrawDropMarker(const TRows& rows, std::int32_t dropState) {
  CImage32& s = *surface_;
  const std::int32_t w = s.GetWidth();
  // The lower edge of the row at drop_.row, which is also the gap where the layer would go in.
  // With 5 rows, unscrolled, row 5 gives the top of the list and row 3 gives two row heights.
  const std::int32_t y = (rows.Count() - drop_.row) * kRowHeight - ScrollOffset();
  // The frame grows upwards from that edge, around the folder's row, and its inner outlines fade.
  if (dropState == kDropIntoFolder) {
    DrawRectOutline32(s, 0, y - 40, w, 40, kDropMarker, 162);
    DrawRectOutline32(s, 1, y - 39, w - 2, 38, kDropMarker, 162);
    DrawRectOutline32(s, 2, y - 38, w - 4, 36, kDropMarker, 128);
    DrawRectOutline32(s, 3, y - 37, w - 6, 34, kDropMarker, 64);
    DrawRectOutline32(s, 4, y - 36, w - 8, 32, kDropMarker, 48);
    return;
  }
  // A band four pixels high around the gap, with single lines fading out evenly on both sides.
  s.BlendFillRect(0, y - 2, w, 4, kDropMarker, 192);
  s.BlendFillRect(0, y - 3, w, 1, kDropMarker, 128);
  s.BlendFillRect(0, y + 2, w, 1, kDropMarker, 128);
  s.BlendFillRect(0, y - 4, w, 1, kDropMarker, 64);
  s.BlendFillRect(0, y + 3, w, 1, kDropMarker, 64);
  s.BlendFillRect(0, y - 5, w, 1, kDropMarker, 48);
  s.BlendFillRect(0, y + 4, w, 1, kDropMarker, 48);
}

std::uint32_t CMangaViewLayer::MouseDown(CMangaView* view, std::int32_t x, std::int32_t y,
                                         std::int32_t button, TLayerListAction& action) {
  pressX_ = x;
  pressY_ = y;
  mouseX_ = x;
  mouseY_ = y;
  buttonDown_ = true;
  // Cleared before the first return, so that the caller never acts on an earlier press.
  action = TLayerListAction{};
  std::uint32_t result = 0;
  if (KeyDown(static_cast<int>(VirtualKey::Ctrl))) return 0;
  // Swallows the press that comes after an accepted DblClick, which would otherwise change the
  // selection or arm a drag.
  if (doubleClickPending_) {
    doubleClickPending_ = false;
    buttonDown_ = false;
    return 0;
  }
  CMangaEngine* engine = view != nullptr ? view->GetEngine() : nullptr;
  const TRows rows = ListRows(view);
  const std::int32_t position = RowAt(rows, y);
  hoverRow_ = position;
  if (engine == nullptr || position < 0 || button != 1) {
    Draw(view);
    return result;
  }
  CMangaLayer& layer = *rows.layers[static_cast<std::size_t>(position)];
  const std::int32_t i = rows.indices[static_cast<std::size_t>(position)];
  const bool alt = KeyDown(static_cast<int>(VirtualKey::Alt));

  // A layer that already clips passes even with nothing suitable below, so that clipping can be
  // switched off again. Clipping and masking exclude each other, here and in the mask test.
  const bool clippingAllowed = (engine->HasNonClippingBelow(i) || layer.GetClipping()) && !layer.GetMasking();
  if (AltAlone() && clippingAllowed) {
    action = {i, LayerListActionKind::Clipping};
    result |= Refresh::NavigatorLayout;
  }
  // Index 0 is the lowest layer and cannot become a mask, but one that already is can be switched
  // back.
  const bool maskAllowed = (i != 0 || layer.GetMasking()) && !layer.GetClipping();
  if (AltShift() && maskAllowed) {
    action = {i, LayerListActionKind::Mask};
    result |= Refresh::NavigatorLayout;
  }

  const std::int32_t rx = x - Indentation(*engine, i);
  // With Alt held, the eye and link columns count as the rest of the row, so the clipping and mask
  // gestures never switch visibility.
  if (rx < 0 || rx >= kEyeWidth + kLinkWidth || alt) {
    if (layer.IsFolder() && rx - (kEyeWidth + kLinkWidth) < kFolderZone) {
      layer.SetFolderOpen(!layer.IsFolderOpen());
      // Opening or closing changes the number of rows, so the list fetched at the start no longer
      // fits and the hover row is looked up in a new one.
      hoverRow_ = RowAt(ListRows(view), mouseY_);
      result |= Refresh::LayerPanelLayout;
      const CWaitCursor wait = BeginWaitCursor();
      engine->SetActiveLayer(i);
    } else if (ShiftAlone()) {
      action = {i, LayerListActionKind::Link};
      result |= Refresh::LayerList | Refresh::NavigatorLayout | Refresh::ObjectPanelLayout;
    } else if (NoModifier()) {
      if (i != engine->GetActiveIndex()) {
        {
          const CWaitCursor wait = BeginWaitCursor();
          engine->SetActiveLayer(i);
        }
        result |= Refresh::LayerList | Refresh::ObjectPanelLayout;
        if (engine->GetAnimation().IsEnabled()) {
          view->ClearScrollCache();
          result |= Refresh::NavigatorLayout;
        }
      }
      // Every plain press arms a drag, also on the layer already active; the distance test in
      // CanDrop tells a click from a drag.
      dragSource_ = i;
      dragArmed_ = true;
    }
  } else if (rx >= kEyeWidth) {
    action = {i, LayerListActionKind::Link};
    return Refresh::LayerList | Refresh::NavigatorLayout | Refresh::ObjectPanelLayout;
  } else {
    const std::int32_t count = engine->GetLayers().GetCount();
    if (KeyDown(static_cast<int>(VirtualKey::Shift))) {
      // Runs over the engine's layers and not the rows, so layers without a row switch too. Each
      // one is inverted, so a second Shift press restores the mixture.
      for (std::int32_t k = 0; k < count; ++k) {
        if (k != i) engine->GetLayerAt(k)->SetVisible(!engine->GetLayerAt(k)->IsVisible());
      }
    } else {
      // Starts a sweep: the state of every layer before the press is kept, and the pressed one is
      // marked as done so that MouseMove leaves it alone.
      savedVisibility_.assign(static_cast<std::size_t>(count), false);
      painted_.assign(static_cast<std::size_t>(count), false);
      for (std::int32_t k = 0; k < count; ++k)
        savedVisibility_[static_cast<std::size_t>(k)] = engine->GetLayerAt(k)->IsVisible();
      painted_[static_cast<std::size_t>(i)] = true;
      visibilityPainting_ = true;
      layer.SetVisible(!layer.IsVisible());
      engine->MarkModified();
    }
    view->InvalidateAll();
    result |= Refresh::NavigatorLayout;
  }
  result |= Refresh::DocumentRepaint;
  Draw(view);
  return result;
}

// Sweeps visibility on from the pressed eye. Each row reached gets the opposite of its saved
// state, once: layers shown, hidden, shown become hidden, shown, hidden, and passing back over
// them changes nothing. The horizontal place does not matter after the press.
std::uint32_t CMangaViewLayer::MouseMove(CMangaView* view, std::int32_t x, std::int32_t y) {
  mouseX_ = x;
  mouseY_ = y;
  const TRows rows = ListRows(view);
  hoverRow_ = RowAt(rows, y);
  if (!visibilityPainting_ || hoverRow_ < 0 || view == nullptr || view->GetEngine() == nullptr) return 0;
  const std::int32_t index = rows.indices[static_cast<std::size_t>(hoverRow_)];
  const auto k = static_cast<std::size_t>(index);
  // The size test covers a layer added since the press, which has no saved state.
  if (k >= painted_.size() || painted_[k]) return 0;
  rows.layers[static_cast<std::size_t>(hoverRow_)]->SetVisible(!savedVisibility_[k]);
  painted_[k] = true;
  return Refresh::DocumentLayout | Refresh::NavigatorLayout;
}

std::uint32_t CMangaViewLayer::MouseUp(CMangaView* view, CMangaUndo* undo, std::int32_t /*x*/,
                                       std::int32_t /*y*/, std::int32_t /*button*/) {
  std::uint32_t result = 0;
  CMangaEngine* engine = view != nullptr ? view->GetEngine() : nullptr;
  if (engine != nullptr && dragSource_ >= 0) {
    const TRows rows = ListRows(view);
    const TDrop drop = DropRow(view, rows);
    if (drop.row >= 0) {
      const std::int32_t count = engine->GetLayers().GetCount();
      std::int32_t target = LayerAtPosition(rows, count, drop.row);
      const CMangaLayer* at = engine->GetLayerAt(target);
      // With rows for the indices {0, 4}, where 4 is a closed folder holding 1 to 3, a drop in the
      // gap under the folder first gives target 4, right above its members. It becomes 0 + 1 = 1,
      // below them all.
      if (!drop.intoFolder && at != nullptr && at->IsFolder() && !at->IsFolderOpen()) {
        // Nothing goes into a closed folder's hidden members: the gap above the row below instead.
        target = drop.row > 0 ? LayerAtPosition(rows, count, drop.row - 1) + 1 : 0;
      }
      // A drop between rows passes -1, no folder; a drop into one passes the folder's id, as
      // indices shift when layers move.
      const std::int32_t parent = drop.intoFolder && at != nullptr ? at->GetId() : -1;
      const TDropTest test = CanDrop(*engine, target, dragSource_);
      if ((test.changes || drop.intoFolder) && !test.refused)
        result = EditLayerInsert(view, undo, target, dragSource_, parent);
    }
  }
  // Cleared whether or not a drop took place, or the next Draw would still show a drag.
  dragSource_ = -1;
  dragArmed_ = false;
  buttonDown_ = false;
  visibilityPainting_ = false;
  return result;
}

// Returns the engine index of the layer whose name was double-clicked, or -1. It works from the
// pointer and hover row of the last mouse event. On a hit the pending flag stays set for MouseDown
// to consume; otherwise it is taken back, so that the next press counts as usual.
std::int32_t CMangaViewLayer::DblClick(CMangaView* view) {
  doubleClickPending_ = true;
  if (HitZone(view) == LayerListZone::Name && !KeyDown(static_cast<int>(VirtualKey::Alt)))
    return GetLayerAtRow(view, hoverRow_);
  doubleClickPending_ = false;
  buttonDown_ = false;
  return -1;
}

}  // namespace zenk
