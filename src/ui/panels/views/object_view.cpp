/*
 * Draws the object list into an off-screen image and turns pointer events into edits of the active
 * layer's vector list. Draw asks ActiveVectors which page applies: a vector list goes through
 * DrawObjects and DrawRow, and other layers go through DrawLayerInfo and DrawPreview. The mouse
 * methods store the pointer and the drag state in members, HitRow and HitInsert turn these into
 * object indices, and the next Draw reads the same members for its feedback. A move of an object
 * spans MouseDown, which arms dragSource_, MouseMove, which redraws, and MouseUp, which commits.
 */
#include "ui/panels/views/object_view.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "core/base/int_div.h"
#include "core/base/text_convert.h"
#include "core/engine/layer_thumbnail.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/wait_cursor.h"
#include "core/lang/message_text.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/dab/dab.h"
#include "core/raster/draw/histogram.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/screen/dither.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/manga_vector.h"
#include "core/vector/text/text_render.h"
#include "core/view/manga_view.h"
#include "platform/scroll_bar.h"
#include "ui/panels/layer/halftone_ramp.h"
#include "ui/panels/views/list_text.h"

namespace zenk {
namespace {

constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kTint = GetUiSkyBlue();

/// A vector kind's icon slot and the engine message of its caption.
struct TKindRow {
  VectorKind kind;
  // Used by DrawRow to index icons_ without a range check, so it must stay below kIconSlots.
  int icon;
  std::int32_t caption;
  // Lets DrawRow append " (AA)" to the object's name when GetAA is true.
  bool aaSuffix;
};

// The order is free because FindKind searches by kind. A new kind needs a row here, and a new icon
// slot also needs a larger kIconSlots.
constexpr TKindRow kKinds[] = {
    {VectorKind::Rect, 1, 11, true},           {VectorKind::Polygon, 2, 14, true},
    {VectorKind::Ellipse, 3, 13, true},        {VectorKind::Frame, 6, 19, true},
    {VectorKind::FrameRect, 10, 20, true},     {VectorKind::Image, 4, 18, false},
    {VectorKind::Text, 0, 40, true},           {VectorKind::Stroke, 5, 17, true},
    {VectorKind::Line, 7, 15, true},           {VectorKind::ComicGuide, 8, 21, false},
    {VectorKind::Perspective3D, 9, 22, false},
};
constexpr std::int32_t kMessageRectRound = 12;
constexpr std::int32_t kMessageTextAA = 41;
constexpr std::int32_t kMessageWidth = 38;
constexpr std::int32_t kMessageVertex = 39;
constexpr std::int32_t kMessageBinarization = 42;

// Returns null for a kind without a row; DrawRow then leaves out the icon, the caption and the
// name.
const TKindRow* FindKind(VectorKind kind) {
  for (const TKindRow& row : kKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

std::u16string Number(std::int64_t value) {
  return Utf8ToWide(std::to_string(value));
}

// "Width 3 px 12 Vertex" and the like, after the kind's name.
std::u16string KindCaption(const CMangaVector& object, const TKindRow& row) {
  // The pieces are joined so that the closing bracket comes with the vertex word. A Line of width
  // 3 with 2 points gives its name, " [", the width word, " 3 px ", "2", then the vertex word and
  // "]".
  const TMangaVectorProp& prop = object.GetProp();
  std::u16string width = GetMessageText(kMessageWidth);
  width.append(u" ").append(Number(prop.lineWidth)).append(u" px ");
  std::u16string vertex(u" ");
  vertex.append(GetMessageText(kMessageVertex)).append(u"]");
  const auto points = static_cast<std::int64_t>(object.GetPoints().size());
  switch (object.GetKind()) {
    case VectorKind::Rect:
      return GetMessageText(prop.round ? kMessageRectRound : row.caption);
    case VectorKind::Polygon:
      return GetMessageText(row.caption) + u" [" + Number(points) + vertex;
    case VectorKind::Frame:
    case VectorKind::Line:
      return GetMessageText(row.caption) + u" [" + width + Number(points) + vertex;
    // A stroke keeps the points counted here in GetStrokePoints, so the count taken from GetPoints
    // above is not used for it.
    case VectorKind::Stroke:
      return GetMessageText(row.caption) + u" [" + width +
             Number(static_cast<std::int64_t>(object.GetStrokePoints().size())) + vertex;
    case VectorKind::FrameRect:
      return GetMessageText(row.caption) + u" [" + width + u"]";
    case VectorKind::Image:
      return GetMessageText(row.caption) + u" [" + Number(object.GetImageBpp()) + u"bpp]";
    case VectorKind::Text:
      return GetMessageText(prop.antialias ? kMessageTextAA : row.caption);
    default:
      return GetMessageText(row.caption);
  }
}

// The excluded kinds get no colour square at the right end of their row.
bool HasSwatch(VectorKind kind) {
  return kind != VectorKind::Image && kind != VectorKind::ComicGuide && kind != VectorKind::Perspective3D;
}

// The colour matters when an 8-bit mask is painted through BltImage8To32; blits of 32-bit pictures
// leave it at 0.
TBltOp32 NormalOp(std::uint8_t opacity, std::uint32_t color = 0) {
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  op.opacity = opacity;
  op.color = color;
  return op;
}

// Ctrl+click: the object's selection flips; an object that became selected becomes the active one.
void ToggleSelected(CMangaVectors& list, std::int32_t b) {
  if (list.IsSelected(b)) {
    list.SetSelected(b, false);
  } else {
    list.MakeActive(b);
  }
  list.FixActive();
}

// Shift+click: every object from the active one to `b` is selected, and `b` becomes active.
void SelectRange(CMangaVectors& list, std::int32_t b) {
  // Both ends are read before the loop because MakeActive moves the active index. With object 5
  // active and b = 2 the loop runs 2 to 5 and would leave 5 active, so b is made active once more
  // at the end.
  const std::int32_t from = std::min(list.GetActiveIndex(), b);
  const std::int32_t to = std::max(list.GetActiveIndex(), b);
  for (std::int32_t i = from; i <= to; ++i) list.MakeActive(i);
  list.MakeActive(b);
  list.FixActive();
}

// Takes at most 256 values and leaves the remaining bins at zero, so an empty histogram draws as
// an empty chart.
void CopyBins(const std::vector<std::uint32_t>& from, HistogramBins& to) {
  std::fill(std::begin(to), std::end(to), 0u);
  std::copy_n(from.begin(), std::min<std::size_t>(from.size(), 256), std::begin(to));
}

}  // namespace

CMangaViewObject::CMangaViewObject() = default;
CMangaViewObject::~CMangaViewObject() = default;

void CMangaViewObject::SetIcon(int slot, const CImage32* icon) {
  // Keeps the caller's pointer, so the image must outlive its use in DrawRow. Null empties the
  // slot, and DrawRow skips an empty slot.
  if (slot >= 0 && slot < kIconSlots) icons_[static_cast<std::size_t>(slot)] = icon;
}

std::int32_t CMangaViewObject::GetScrollPos() const {
  // The value is in pixels, not rows: HitRow adds it to the pointer's y and DrawObjects subtracts
  // it from each row's top.
  return scrollBar_ != nullptr ? scrollBar_->value() : 0;
}

// Null stands for no document, no active layer or a layer that is not a vector layer. The callers
// use this to choose between the object list and the layer information.
CMangaVectors* CMangaViewObject::ActiveVectors(CMangaView* view) {
  if (view == nullptr || view->GetEngine() == nullptr) return nullptr;
  CMangaLayer* layer = view->GetEngine()->GetActiveLayer();
  return layer != nullptr && layer->IsVector() ? &layer->GetVectors() : nullptr;
}

void CMangaViewObject::Resize(CMangaView* view, std::int32_t width, std::int32_t height) {
  list_.Resize(std::max(width, 1), std::max(height, 1));
  CMangaVectors* list = ActiveVectors(view);
  if (scrollBar_ != nullptr) {
    // The range is set before the position, since a Qt scroll bar clamps its value to the current
    // range. A raster layer counts as 0 rows.
    SetupScrollBar(*scrollBar_, list != nullptr ? list->GetCount() : 0, kRowHeight, list_.GetHeight());
    if (view != nullptr && view->GetEngine() != nullptr && view->GetEngine()->GetActiveLayer() != nullptr) {
      SetScrollBarPos(*scrollBar_, view->GetEngine()->GetActiveLayer()->GetObjectListScroll());
    }
  }
  Draw(view);
}

std::int32_t CMangaViewObject::HitRow(std::int32_t count) const {
  // The negative case must go before the division, which rounds toward zero: y = -1 unscrolled
  // would otherwise land in row 0. The pointer's x is not tested here.
  if (pointerY_ < 0 || pointerY_ >= list_.GetHeight()) return -1;
  const std::int32_t r = (GetScrollPos() + pointerY_) / kRowHeight;
  if (r < 0 || r >= count) return -1;
  // Rows run from the top while the highest index is the topmost object, hence the reversal. With
  // 5 objects, a scroll of 30 and y = 55, (30 + 55) / 40 is row 2, which is object 5 - 1 - 2 = 2.
  return count - 1 - r;
}

std::int32_t CMangaViewObject::HitInsert(std::int32_t count) const {
  // No target while the pointer is over the dragged row or less than 20 pixels from the press, so
  // a slightly shaky click does not reorder. Without a drag this can still return an index, so
  // callers must check dragSource_ too.
  if (HitRow(count) == dragSource_ || std::abs(pointerY_ - pressY_) < kRowHeight / 2) return -1;
  if (pointerY_ < 0 || pointerY_ >= list_.GetHeight()) return -1;
  // Half a row of travel past the press: the row goes where its middle now lies.
  const std::int32_t shift = pointerY_ < pressY_ ? kRowHeight / 2 : -kRowHeight / 2;
  // Example with 5 objects, unscrolled: a press at y = 60 takes object 3. Dragged down to 90, (90
  // - 20) / 40 is row 1, still object 3, so nothing moves; at 130 it is row 2, object 2.
  const std::int32_t r = (GetScrollPos() + pointerY_ + shift) / kRowHeight;
  return r >= 0 && r < count ? count - 1 - r : -1;
}

void CMangaViewObject::Draw(CMangaView* view) {
  // Reset first, so that the early returns below report an empty list.
  shown_ = ObjectListShows::Nothing;
  list_.Fill(kGrey);
  if (view == nullptr || view->GetEngine() == nullptr) return;
  CMangaEngine& engine = *view->GetEngine();
  if (CMangaVectors* list = ActiveVectors(view)) {
    DrawObjects(*list);
    shown_ = ObjectListShows::VectorObjects;
    return;
  }
  const CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr) return;
  // Folders and text layers have no information page: the area stays grey.
  DrawLayerInfo(*layer, engine.GetSystem()->GetDither());
  shown_ = ObjectListShows::LayerInformation;
}

void CMangaViewObject::DrawObjects(CMangaVectors& list) {
  const std::int32_t count = list.GetCount();
  // The feedback needs a target other than the active object, which is normally the dragged one
  // because a plain press makes it active.
  const std::int32_t target = HitInsert(count);
  const bool feedback = target != -1 && target != list.GetActiveIndex();
  std::int32_t eyeState = 0;
  // 0 means that the pointer is outside the eye column, 1 inside it, 2 inside it with Shift held.
  // DrawRow uses this to mark the rows that a press would flip.
  if (pointerX_ >= 0 && pointerX_ < kEyeWidth) eyeState = Has(keys_, ShiftState::Shift) ? 2 : 1;
  // One buffer serves every row: DrawRow repaints it completely and it is copied into the list
  // before the next row is drawn.
  row_.Resize(list_.GetWidth(), kRowHeight);
  for (std::int32_t r = 0; r < count; ++r) {
    const std::int32_t b = count - 1 - r;
    const std::int32_t top = kRowHeight * r - GetScrollPos();
    const bool outside = top + kRowHeight <= 0 || top >= list_.GetHeight();
    // The dragged row is rendered even when it is scrolled out of sight, because its picture is
    // needed for dragImage_.
    if (outside && b != dragSource_) continue;
    DrawRow(list, b, eyeState);
    std::int32_t shift = 0;
    if (feedback && dragSource_ >= 0) {
      // Rows between source and target lean 10 pixels toward the gap that the dragged row leaves.
      // Moving object 1 to 3 shifts objects 1 to 3 down; moving 3 to 1 shifts them up.
      if (dragSource_ < target && b >= dragSource_ && b <= target) shift = 10;
      if (target < dragSource_ && b >= target && b <= dragSource_) shift = -10;
    }
    if (b == dragSource_ && feedback) {
      // The full picture is saved for the floating copy, and the row itself stays in the list as a
      // faint ghost at opacity 64.
      dragImage_.Resize(row_.GetWidth(), row_.GetHeight());
      dragImage_.CopyImage(0, 0, row_);
      list_.BltImage(NormalOp(64), 0, top + shift, row_);
    } else {
      list_.CopyImage(0, top + shift, row_);
    }
  }
  // Drawn after the loop so that it lies over the other rows. The 20 is half a row height, which
  // centres the copy vertically on the pointer; sideways it follows the travel since the press.
  if (dragSource_ >= 0 && feedback) list_.CopyImage(50 + pointerX_ - pressX_, pointerY_ - 20, dragImage_);
}

// Paints one object into row_ in row coordinates, back to front: tints, eye column, thumbnail,
// icon and texts, frame, colour square. Later steps cover earlier ones, so the order matters.
void CMangaViewObject::DrawRow(CMangaVectors& list, std::int32_t b, std::int32_t eyeState) {
  const CMangaVector& object = *list.GetItem(b);
  const std::int32_t width = row_.GetWidth();
  const bool active = b == list.GetActiveIndex();
  row_.Fill(kWhite);
  // The tints add up: a row that is both selected and active gets 64 and then 128, so it looks
  // stronger than one that is merely selected.
  if (list.IsSelected(b)) row_.BlendFillRect(kEyeWidth, 0, width - kEyeWidth, kRowHeight, kTint, 64);
  if (active) row_.BlendFillRect(kEyeWidth, 0, width - kEyeWidth, kRowHeight, kTint, 128);
  if (b == hoverRow_ && dragSource_ < 0 && eyeState == 0) {
    row_.BlendFillRect(kEyeWidth, 0, width - kEyeWidth, kRowHeight, kTint, 24);
  }
  DrawRectFrame32(row_, 0, 0, kEyeWidth, kRowHeight, kBlack, 128);
  if (object.GetProp().visible) {
    TDabParam dot;
    dot.color = kBlack;
    dot.opacity = 64;
    DrawCircleDab32(row_, 10, 20, 5.0, dot);
    dot.color = kWhite;
    dot.opacity = 96;
    DrawCircleDab32(row_, 10, 20, 2.5, dot);
  }
  const bool underPointer = b == hoverRow_;
  // Mirrors MouseDown: a plain press flips the row under the pointer, a press with Shift flips all
  // the others.
  if ((eyeState == 1 && underPointer) || (eyeState == 2 && !underPointer)) {
    row_.BlendFillRect(0, 0, kEyeWidth, kRowHeight, kRed, 12);
  }
  // The thumbnail centred at (42, 20) over a checkerboard.
  const bool colour = object.GetThumbBpp() == 32;
  const std::int32_t tw = colour ? object.GetThumbImage().GetWidth() : object.GetThumbMask().GetWidth();
  const std::int32_t th = colour ? object.GetThumbImage().GetHeight() : object.GetThumbMask().GetHeight();
  // A thumbnail of at most 1 x 1 counts as absent and gets neither checkerboard nor frame.
  if (tw > 1 || th > 1) {
    const std::int32_t tx = 42 - tw / 2;
    const std::int32_t ty = 20 - th / 2;
    row_.FillCheckerRect(tx, ty, tw, th, kWhite, 0xFFE0E0E0u, 8, 0, 0);
    if (colour) {
      row_.BltImage(NormalOp(255), tx, ty, object.GetThumbImage());
    } else {
      // The 8-bit thumbnail is a mask without colour of its own, so it is painted in the object's
      // colour.
      BltImage8To32(NormalOp(255, object.GetColor()), row_, tx, ty, object.GetThumbMask());
    }
    DrawRectFrame32(row_, tx, ty, tw, th, kBlack, 128);
  }
  if (const TKindRow* kind = FindKind(object.GetKind())) {
    if (const CImage32* icon = icons_[static_cast<std::size_t>(kind->icon)]) row_.CopyImage(72, 4, *icon);
    DrawListText(row_, KindCaption(object, *kind), 87, 4, 10, false, kBlack);
    std::u16string name = object.GetName();
    if (kind->aaSuffix && object.GetAA()) name += u" (AA)";
    DrawListText(row_, name, 72, 20, 12, active, kBlack);
  }
  DrawRectFrame32(row_, 0, 0, width, kRowHeight, kBlack, 255);
  if (HasSwatch(object.GetKind())) {
    const std::int32_t x0 = width - 13;
    const std::int32_t y0 = 27;
    // A text with a balloon edge gets a second square in the edge colour, 3 pixels up and left. It
    // is drawn first so that the text colour's square overlaps it.
    if (object.GetKind() == VectorKind::Text && object.GetBalloon().GetEdgePixel() > 0) {
      row_.FillRect(x0 - 4, y0 - 4, 10, 10, kGrey);
      row_.FillRect(x0 - 3, y0 - 3, 8, 8, object.GetBalloon().GetEdgeColor() | 0xFF000000u);
    }
    row_.FillRect(x0 - 1, y0 - 1, 10, 10, kGrey);
    row_.FillRect(x0, y0, 8, 8, object.GetColor());
  }
}

void CMangaViewObject::DrawHotFrame(std::int32_t section) {
  // The section number is used unchecked; callers compare the hot section with 0 or 1 before
  // calling. Section 1 starts at y = 70.
  const std::int32_t w = list_.GetWidth();
  const std::int32_t top = section * kSectionHeight;
  DrawRectFrame32(list_, 0, top, w, kSectionHeight, kRed, 96);
  DrawRectFrame32(list_, 1, top + 1, w - 2, kSectionHeight - 2, kRed, 96);
}

void CMangaViewObject::DrawDitherSection(std::int32_t width, const CDither& dither) {
  CImage32 section(std::max(1, width - 2), kSectionHeight - 2);
  section.Fill(kWhite);
  std::u16string text = GetMessageText(kMessageBinarization);
  if (dither.GetMode() == 0) text += u" (" + Number(dither.GetLines()) + u"L)";
  DrawListText(section, text, 5, 5, 12, false, kBlack);
  CImage32 strip(std::max(1, width - 10), 40);
  strip.Fill(kWhite);
  // A double keeps i / span from being an integer division, which would give 0 across the strip.
  // For width 202 the span is 200, so column 100 tests level 127.
  const double span = std::max(1, width - 2);
  for (std::int32_t j = 0; j < strip.GetHeight(); ++j) {
    for (std::int32_t i = 0; i < strip.GetWidth(); ++i) {
      if (dither.IsDot(i, j, static_cast<std::int32_t>(i / span * 255))) strip.SetPixel(i, j, kBlack);
    }
  }
  DrawRectFrame32(strip, 0, 0, strip.GetWidth(), strip.GetHeight(), kBlack, 128);
  section.CopyImage(4, 24, strip);
  list_.CopyImage(0, 0, section);
}

void CMangaViewObject::DrawGreyHistogramSection(const CMangaLayer& layer, std::int32_t width) {
  HistogramBins bins;
  CopyBins(layer.GetHistogram(), bins);
  // The chart is drawn 256 pixels wide, one per bin, and then stretched to the panel. The centre
  // line, frame and title are drawn on the list afterwards so that the stretching does not distort
  // them.
  CImage32 chart(256, kSectionHeight);
  DrawHistogram(bins, chart, 1.0, 0xFFA0A0A0u, 0, 255);
  CImage32 stretched(std::max(1, width - 2), kSectionHeight - 2);
  stretched.StretchCopy(chart);
  list_.CopyImage(1, 1, stretched);
  DrawLine32(list_, IntDiv(width, 2), 0, IntDiv(width, 2), 35, kBlue, 32);
  DrawRectFrame32(list_, 0, 0, width, kSectionHeight, kBlack, 128);
  DrawListText(list_, u"Histogram", 3, 3, 11, false, kBlack);
}

void CMangaViewObject::DrawLayerInfo(const CMangaLayer& layer, const CDither& dither) {
  const std::int32_t w = list_.GetWidth();
  // The preview follows the last section: y = 75 after one section, 145 after two. The 8-bit and
  // 32-bit cases move it down. In hot_, index 0 belongs to 32-bit, 1 to 8-bit and 2 to 1-bit
  // layers.
  std::int32_t previewTop = kSectionHeight + kPreviewGap;
  switch (layer.GetKind()) {
    case LayerKind::Bit1:
      DrawDitherSection(w, dither);
      if (hot_[2] == 0) DrawHotFrame(0);
      break;
    case LayerKind::Bit8: {
      DrawGreyHistogramSection(layer, w);
      if (hot_[1] == 0) DrawHotFrame(0);
      DrawHalftoneRamp(list_, 0, kSectionHeight, w, kSectionHeight, layer);
      std::u16string text = u"Halftone";
      const std::int32_t type = layer.GetHalftoneType();
      if (type >= 1 && type <= 3) {
        static constexpr const char16_t* kTypes[] = {u" / Circle (", u" / XLine (", u" / YLine ("};
        text += kTypes[type - 1] + Number(layer.GetHalftoneLine()) + u"L)";
        // A nearly opaque white band keeps the caption readable over the ramp.
        list_.BlendFillRect(0, kSectionHeight, w, 16, kWhite, 220);
      } else {
        text += u" / None";
      }
      DrawListText(list_, text, 3, kSectionHeight + 3, 11, false, kBlack);
      DrawRectFrame32(list_, 0, kSectionHeight, w, kSectionHeight, kBlack, 128);
      if (hot_[1] == 1) DrawHotFrame(1);
      previewTop = 2 * kSectionHeight + kPreviewGap;
      break;
    }
    case LayerKind::Bit32: {
      DrawGreyHistogramSection(layer, w);
      if (hot_[0] == 0) DrawHotFrame(0);
      HistogramBins red;
      HistogramBins green;
      HistogramBins blue;
      CopyBins(layer.GetHistogramRGB(0), red);
      CopyBins(layer.GetHistogramRGB(1), green);
      CopyBins(layer.GetHistogramRGB(2), blue);
      CImage32 chart(256, kSectionHeight);
      DrawHistogramRGB(red, green, blue, chart, 1.0, 0, 255);
      CImage32 stretched(std::max(1, w - 2), kSectionHeight - 2);
      stretched.StretchCopy(chart);
      list_.CopyImage(1, kSectionHeight + 1, stretched);
      DrawLine32(list_, IntDiv(w, 2), kSectionHeight, IntDiv(w, 2), kSectionHeight + 35, kBlue, 32);
      DrawRectFrame32(list_, 0, kSectionHeight, w, kSectionHeight, kBlack, 128);
      DrawListText(list_, u"Histogram (RGB)", 3, kSectionHeight + 3, 11, false, kWhite);
      if (hot_[0] == 1) DrawHotFrame(1);
      previewTop = 2 * kSectionHeight + kPreviewGap;
      break;
    }
    default:
      // Leaves before DrawPreview, so other kinds get no preview either.
      return;
  }
  DrawPreview(layer, previewTop);
}

void CMangaViewObject::DrawPreview(const CMangaLayer& layer, std::int32_t top) {
  const std::int32_t w = list_.GetWidth();
  const std::int32_t limitH = static_cast<std::int32_t>(w * 1.5);
  // The cast serves the mipmap getters alone; the layer's own content is not edited here.
  CMangaLayer& source = const_cast<CMangaLayer&>(layer);
  auto previewHeight = [&](std::int32_t levelW, std::int32_t levelH) {
    // Keeps the level's proportions at the full list width: a 400 x 600 level in a list 200 wide
    // becomes 300 high. limitH guides the choice of level but does not cap this height.
    return std::max(1, static_cast<std::int32_t>(static_cast<double>(levelH) * w / std::max(1, levelW)));
  };
  auto place = [&](const CImage32& picture) {
    list_.FillCheckerRect(0, top, picture.GetWidth(), picture.GetHeight(), 0xFFF8F8F8u, 0xFFE8E8E8u, 8, 0, 0);
    list_.BltImage(NormalOp(255), 0, top, picture);
  };
  auto placeCoverage = [&](const CImage8& coverage) {
    list_.FillCheckerRect(0, top, coverage.GetWidth(), coverage.GetHeight(), 0xFFF8F8F8u, 0xFFE8E8E8u, 8, 0,
                          0);
    // Coverage has no colour, so it is painted black over the checkerboard, which shows through
    // where coverage is low.
    BltImage8To32(NormalOp(255, kBlack), list_, 0, top, coverage);
  };
  switch (layer.GetKind()) {
    case LayerKind::Bit32: {
      const std::int32_t level = source.GetMipmap32().FindLevelForSize(w, limitH);
      const CImageTile32* plane = level >= 0 ? source.GetMipmap32().GetLevel(level) : nullptr;
      if (plane == nullptr) return;
      CImage32 picture(w, previewHeight(plane->GetWidth(), plane->GetHeight()));
      picture.Fill(0);  // missing tiles are left unwritten by the resampling
      ResampleTile32(picture, *plane, 1);
      place(picture);
      break;
    }
    case LayerKind::Bit8: {
      const std::int32_t level = source.GetMipmap8().FindLevelForSize(w, limitH);
      const CImageTile8* plane = level >= 0 ? source.GetMipmap8().GetLevel(level) : nullptr;
      if (plane == nullptr) return;
      CImage8 coverage(w, previewHeight(plane->GetWidth(), plane->GetHeight()));
      coverage.Fill(0);
      ResampleTile8(coverage, *plane, 1);
      placeCoverage(coverage);
      break;
    }
    case LayerKind::Bit1: {
      const std::int32_t level = source.GetMipmap().FindLevelForSize(w, limitH);
      // Level 0 is left to the branch below, which reads the 1-bit plane itself.
      const CImageTile8* reduced = level > 0 ? source.GetMipmap().GetLevel(level) : nullptr;
      if (reduced != nullptr) {
        CImage8 coverage(w, previewHeight(reduced->GetWidth(), reduced->GetHeight()));
        coverage.Fill(0);
        ResampleTile8(coverage, *reduced, 1);
        placeCoverage(coverage);
      } else {
        // Level 0, or none small enough: the full-resolution plane, averaged when reducing.
        const CImageTile1& plane = layer.GetTile1();
        CImage8 coverage(w, previewHeight(plane.GetWidth(), plane.GetHeight()));
        coverage.Fill(0);
        // A plane 4000 wide in a list 200 wide is averaged (1); a plane no wider than the list
        // takes the nearest pixel (0).
        ResampleTile1(coverage, plane, w < plane.GetWidth() ? 1 : 0);
        placeCoverage(coverage);
      }
      break;
    }
    default:
      break;
  }
}

// Pixels over missing tiles are not written, so the destination must be filled beforehand, as
// DrawPreview does. The 8-bit and 1-bit variants below work the same way.
bool ResampleTile32(CImage32& destination, const CImageTile32& source, std::int32_t quality) {
  return ResampleRectFromTile32(destination, source, 0, 0, destination.GetWidth(), destination.GetHeight(),
                                quality, {});
}
bool ResampleTile8(CImage8& destination, const CImageTile8& source, std::int32_t quality) {
  return ResampleRectFromTile8(destination, source, 0, 0, destination.GetWidth(), destination.GetHeight(),
                               quality, {});
}
bool ResampleTile1(CImage8& destination, const CImageTile1& source, std::int32_t quality) {
  return ResampleRectFromTile1(destination, source, 0, 0, destination.GetWidth(), destination.GetHeight(),
                               quality, {});
}

void CMangaViewObject::RefreshAfterVisibility(CMangaView& view) {
  CWaitCursor wait = BeginWaitCursor();
  // Needs a document with an active layer, which callers ensure by first getting a list from
  // ActiveVectors. The vector cache is rendered before the view is invalidated, so that the
  // repaint finds the new visibility.
  CMangaEngine& engine = *view.GetEngine();
  engine.GetActiveLayer()->RenderVectorCache();
  view.InvalidateAll();
  engine.MarkModified();
}

std::uint32_t CMangaViewObject::MouseDown(CMangaView* view, std::int32_t x, std::int32_t y,
                                          ShiftState shift) {
  keys_ = shift;
  pressX_ = x;
  pressY_ = y;
  pointerX_ = x;
  pointerY_ = y;
  pressed_ = true;
  // The first press after DoubleClick has set the flag is swallowed: it clears the flag and
  // changes neither selection nor visibility.
  if (doubleClickPending_) {
    doubleClickPending_ = false;
    pressed_ = false;
    return 0;
  }
  CMangaVectors* list = ActiveVectors(view);
  if (list == nullptr) return 0;
  std::uint32_t mask = 0;
  const std::int32_t count = list->GetCount();
  const std::int32_t b = HitRow(count);
  if (b != -1) {
    if (x < kEyeWidth) {
      if (Has(shift, ShiftState::Shift)) {
        for (std::int32_t i = 0; i < count; ++i) {
          // Shift flips every object except the pressed one and starts no painting drag.
          if (i != b) list->GetItem(i)->SetVisible(!list->GetItem(i)->GetProp().visible);
        }
      } else {
        // The states at the press are kept so that a drag sets each row to the opposite of what it
        // was then. visited_ limits this to one flip per object, even when the pointer comes back
        // to a row.
        visibleAtPress_.assign(static_cast<std::size_t>(count), false);
        visited_.assign(static_cast<std::size_t>(count), false);
        for (std::int32_t i = 0; i < count; ++i) visibleAtPress_[i] = list->GetItem(i)->GetProp().visible;
        visited_[static_cast<std::size_t>(b)] = true;
        paintingVisibility_ = true;
        list->GetItem(b)->SetVisible(!visibleAtPress_[static_cast<std::size_t>(b)]);
      }
      RefreshAfterVisibility(*view);
      mask = Refresh::NavigatorImage | Refresh::DocumentRepaint;
    } else if (Has(shift, ShiftState::Ctrl)) {
      ToggleSelected(*list, b);
      mask = Refresh::DocumentRepaint;
    } else if (Has(shift, ShiftState::Shift)) {
      SelectRange(*list, b);
      mask = Refresh::DocumentRepaint;
    } else {
      // The count lets a click on the already active row through when several objects are
      // selected; a click on a sole active object changes nothing.
      if (b != list->GetActiveIndex() || list->CountSelected() >= 2) list->SetActive(b);
      // On a locked layer the row can still be activated, but no drag is armed, so MouseUp cannot
      // reorder.
      if (!view->GetEngine()->GetActiveLayer()->IsLocked()) {
        dragSource_ = b;
      }
      mask = Refresh::DocumentRepaint;
    }
  }
  Draw(view);
  return mask;
}

std::uint32_t CMangaViewObject::MouseMove(CMangaView* view, std::int32_t x, std::int32_t y,
                                          ShiftState shift) {
  keys_ = shift;
  pointerX_ = x;
  pointerY_ = y;
  hoverRow_ = -1;
  // Cleared on every move, so the highlight disappears when the pointer leaves a section or the
  // layer kind changes.
  hot_.fill(-1);
  std::uint32_t mask = 0;
  if (CMangaVectors* list = ActiveVectors(view)) {
    const std::int32_t count = list->GetCount();
    hoverRow_ = HitRow(count);
    // visited_ was sized at the press; the size test guards against an index beyond it if the list
    // has grown since.
    if (paintingVisibility_ && hoverRow_ != -1 && static_cast<std::size_t>(hoverRow_) < visited_.size() &&
        !visited_[static_cast<std::size_t>(hoverRow_)]) {
      visited_[static_cast<std::size_t>(hoverRow_)] = true;
      list->GetItem(hoverRow_)->SetVisible(!visibleAtPress_[static_cast<std::size_t>(hoverRow_)]);
      RefreshAfterVisibility(*view);
      mask = Refresh::NavigatorLayout | Refresh::DocumentRepaint;
    }
  } else if (view != nullptr && view->GetEngine() != nullptr && x >= 0 && x < list_.GetWidth()) {
    const CMangaLayer* layer = view->GetEngine()->GetActiveLayer();
    const std::int32_t section = y >= 0 && y < kSectionHeight                    ? 0
                                 : y >= kSectionHeight && y < 2 * kSectionHeight ? 1
                                                                                 : -1;
    if (layer != nullptr) {
      switch (layer->GetKind()) {
        case LayerKind::Bit32:
          hot_[0] = section;
          break;
        case LayerKind::Bit8:
          hot_[1] = section;
          break;
        case LayerKind::Bit1:
          // A 1-bit layer has a single section, so the second band does not count as hot.
          hot_[2] = section == 0 ? 0 : -1;
          break;
        default:
          break;
      }
    }
  }
  Draw(view);
  return mask;
}

std::uint32_t CMangaViewObject::MouseUp(CMangaView* view, CMangaUndo& undo) {
  pressed_ = false;
  CMangaVectors* list = ActiveVectors(view);
  if (list == nullptr) return 0;
  std::uint32_t mask = 0;
  const std::int32_t target = HitInsert(list->GetCount());
  if (target != -1 && dragSource_ != -1 && dragSource_ != target) {
    CMangaEngine& engine = *view->GetEngine();
    // The undo step is pushed before Move, while the list still has its old order, and takes the
    // same target and source.
    undo.PushVectorInsert(engine.GetActiveIndex(), target, dragSource_, "Vector (Insert)");
    list->Move(target, dragSource_);
    // The order is a document change: closing must ask to save it.
    engine.MarkModified();
    engine.GetActiveLayer()->RefreshAll();
    // Cleared before Draw: the pointer still stands at the drop point, and the list would
    // otherwise be painted with the ghost row and the floating copy.
    dragSource_ = -1;
    Draw(view);
    view->InvalidateAll();
    mask = Refresh::LayerPanelLayout | Refresh::DocumentRepaint | Refresh::ObjectPanelLayout |
           Refresh::NavigatorLayout;
  }
  // A press that ends without a reorder finishes here too, so a later move neither drags the row
  // nor goes on painting visibility.
  dragSource_ = -1;
  paintingVisibility_ = false;
  return mask;
}

// Takes no position of its own: it relies on the pointer stored by the last MouseDown or
// MouseMove.
std::int32_t CMangaViewObject::DoubleClick(CMangaView* view) {
  doubleClickPending_ = true;
  if (pointerX_ < kEyeWidth) {
    MouseDown(view, pointerX_, pointerY_, keys_);
    return -1;
  }
  CMangaVectors* list = ActiveVectors(view);
  return list != nullptr ? HitRow(list->GetCount()) : -1;
}

}  // namespace zenk
