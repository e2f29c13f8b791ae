/*
 * Carries pixels between layers and the clipboard, and turns pending drags of layers, lifted
 * pixels and vector objects into finished edits. Copying and cutting reduce a plane to the
 * selected box and hand it to the clipboard, while the system object keeps the origin, source
 * document and dpi from which a later paste finds its position. The paste functions all end in one
 * template that adds either an object to an active vector layer or a new layer. Moves and turns
 * read the pending values first, then record undo in an order that depends on whether the edit can
 * be reversed by its shift alone.
 */
#include "core/edit/clipboard_edit.h"

#include <cmath>
#include <vector>

#include "core/base/saturate.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/plane_blend.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_compositor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/host.h"
#include "core/host/wait_cursor.h"
#include "core/lang/message_text.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"

namespace zenk {
namespace {

// The masks name the interface parts to refresh after a command. A move also refreshes the object
// list, since it can shift vector objects; a paste refreshes the layer and object panels, since it
// can create either a layer or an object.
constexpr std::uint32_t kCutMask = Refresh::DocumentRepaint | Refresh::NavigatorLayout | Refresh::LayerList;
constexpr std::uint32_t kPasteMask = Refresh::LayerPanelLayout | Refresh::DocumentRepaint |
                                     Refresh::ObjectPanelLayout | Refresh::NavigatorLayout;
constexpr std::uint32_t kMoveMask = kCutMask | Refresh::ObjectList;
constexpr std::int32_t kKeepOpacityMessage = 0;
constexpr std::int32_t kPasteNameMessage = 24;

// Plane pixels into the clipboard's picture and back.
template <class Plane>
THostPicture ToPicture(const Plane& plane) {
  // The buffer holds four bytes a pixel for 32-bit planes and one byte for both 8-bit and 1-bit
  // planes, so 1-bit pixels are not packed. A 3 x 2 picture takes 24 bytes at 32 bits and 6 bytes
  // otherwise.
  THostPicture picture;
  picture.bits = Plane::kIs32 ? 32 : (Plane::kIs8 ? 8 : 1);
  picture.width = plane.GetWidth();
  picture.height = plane.GetHeight();
  const std::size_t size = Plane::kIs32 ? 4 : 1;
  picture.pixels.assign(size * static_cast<std::size_t>(picture.width) * picture.height, 0);
  std::size_t i = 0;
  for (std::int32_t y = 0; y < picture.height; ++y) {
    // The buffer starts zeroed, so a row without tiles is already right. The write position must
    // still advance by the whole row, or every later row would land too early.
    if (!plane.RowHasAnyTile(y)) {
      i += size * static_cast<std::size_t>(picture.width);
      continue;
    }
    for (std::int32_t x = 0; x < picture.width; ++x, i += size) {
      // The lowest byte of the value is stored first; FromPicture puts the bytes together in the
      // same order, so the two must change together.
      const std::uint32_t value = plane.GetPixel(x, y);
      for (std::size_t k = 0; k < size; ++k)
        picture.pixels[i + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
  }
  return picture;
}

// Reverse of ToPicture. The caller picks the image type that matches picture.bits, because the
// byte count comes from the picture and the pixel type from the image. Returns false for an empty
// size, a buffer too short for that size, or a failed resize.
template <class Image>
bool FromPicture(const THostPicture& picture, Image& image) {
  const std::size_t size = picture.bits == 32 ? 4 : 1;
  // The buffer length is tested before any pixel is read, since the loop below indexes it without
  // further checks. Both size tests come before Resize, so a picture refused by them leaves the
  // image as it was.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() < size * static_cast<std::size_t>(picture.width) * picture.height ||
      !image.Resize(picture.width, picture.height)) {
    return false;
  }
  std::size_t i = 0;
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x, i += size) {
      std::uint32_t value = 0;
      for (std::size_t k = 0; k < size; ++k)
        value |= static_cast<std::uint32_t>(picture.pixels[i + k]) << (8 * k);
      if constexpr (std::is_same_v<Image, CImage32>) {
        image.SetPixel(x, y, value);
      } else if constexpr (std::is_same_v<Image, CImage8>) {
        image.SetPixel(x, y, static_cast<std::uint8_t>(value));
      } else {
        // Only the lowest bit of the stored byte counts, so 1 and 255 both set the pixel and 2
        // clears it.
        image.SetPixel(x, y, static_cast<std::uint8_t>(value & 1));
      }
    }
  }
  return true;
}

template <class Plane>
bool PutOnClipboard(const Plane& plane) {
  return Host().clipboard->PutPicture(ToPicture(plane));
}

// The selected part of `source` (placed at (sx, sy) of the cut-out) in a new plane of the box's size;
// the mask is placed at (mx, my) of the cut-out.
template <class Plane>
void CutOut(Plane& out, const Plane& source, std::int32_t sx, std::int32_t sy, const NRECT& box,
            const CImageTile8& mask, std::int32_t mx, std::int32_t my) {
  // The callers pass a fresh plane, so combining with Or amounts to a plain copy, and whatever
  // falls outside the box is dropped. The mask comes second because it works on the pixels already
  // placed, leaving only the selected ones.
  out.Resize(box.w, box.h);
  BlendPlane(out, sx, sy, source, BlendOp::Or);
  BlendMask(out, mx, my, mask, KeepSelectedOp<Plane>());
}

// A mask can hold tiles but not a single selected pixel: that selects nothing to copy.
bool SelectedBox(const CMangaEngine& engine, const CMangaSelect*& select, NRECT& box) {
  // Three outcomes: no selection gives true with a null select and an untouched box, a selection
  // with pixels gives true and its bounds, and an empty one gives false. Callers must therefore
  // test select before they use the box.
  select = GetActiveSelection(engine);
  if (select == nullptr) return true;
  box = select->GetMask().GetPaintedBounds();
  return !box.IsEmpty();
}

// The origin is where the copied picture's top left corner lay on the page. Without a system
// object nothing is stored.
void SetOrigin(CMangaEngine& engine, std::int32_t x, std::int32_t y) {
  if (CMangaSystem* system = engine.GetSystem()) system->SetCopyOrigin(x, y);
}

// Remembers which document the copy came from and its resolution. The engine is kept by address,
// not copied.
void SetSource(CMangaEngine& engine) {
  if (CMangaSystem* system = engine.GetSystem()) {
    system->SetCopySource(&engine);
    system->SetCopyDpi(engine.GetDpi());
  }
}

template <class Plane>
void CopyRasterPlane(CMangaEngine& engine, const CMangaLayer& layer, const Plane& plane,
                     const CMangaSelect* select, const NRECT& box) {
  const std::int32_t ox = layer.GetOffsetX();
  const std::int32_t oy = layer.GetOffsetY();
  if (select != nullptr) {
    Plane cut;
    // The plane sits on the page at the layer's offset and the cut-out starts at the box, so the
    // difference places one in the other. With offset 20 and box.x 100 the plane goes to -80, and
    // its pixel 80 becomes column 0. The mask is already in page coordinates and needs only the
    // box taken off.
    CutOut(cut, plane, ox - box.x, oy - box.y, box, select->GetMask(), -box.x, -box.y);
    PutOnClipboard(cut);
    SetOrigin(engine, box.x, box.y);
    return;
  }
  if (ox < 0 || oy < 0) {
    // The part of the plane left of or above the canvas is not copied when nothing was drawn there.
    const NRECT drawn = plane.GetPaintedBounds();
    Plane part;
    part.Resize(plane.GetWidth() - drawn.x, plane.GetHeight() - drawn.y);
    BlendPlane(part, -drawn.x, -drawn.y, plane, BlendOp::Or);
    PutOnClipboard(part);
  } else {
    PutOnClipboard(plane);
  }
  SetOrigin(engine, 0, 0);
}

// Takes the same area in two coordinate systems: box on the page, for the cut-out and the mask,
// and rect on the plane, for the undo step and for placing the source.
template <class Plane>
void CutPlane(CMangaUndo& undo, CMangaLayer& layer, std::int32_t index, Plane& plane,
              const CMangaSelect& select, const NRECT& box, const NRECT& rect) {
  // The order matters: the undo step needs the pixels before they are erased, and so does the
  // cut-out. Only then does the mask, shifted from page to plane coordinates, remove the selected
  // pixels from the layer.
  PushPlanePixels(undo, plane, rect, index, "Cut");
  Plane cut;
  CutOut(cut, plane, -rect.x, -rect.y, box, select.GetMask(), -box.x, -box.y);
  PutOnClipboard(cut);
  BlendMask(plane, -layer.GetOffsetX(), -layer.GetOffsetY(), select.GetMask(), RemoveSelectedOp<Plane>());
  layer.MarkChanged();
}

// Lets PasteAt choose its branch while compiling, so each instance contains only the calls that
// accept its image type.
template <class Image>
constexpr std::int32_t BitsOf() {
  return std::is_same_v<Image, CImage32> ? 32 : (std::is_same_v<Image, CImage8> ? 8 : 1);
}

// Shared end of all pastes. It returns 0 on every path, success included, so the result does not
// tell a paste from a refusal; EditPaste supplies its own refresh mask.
template <class Image>
std::uint32_t PasteAt(CEditContext* event, const Image& image, std::int32_t x, std::int32_t y,
                      const std::string& caption) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  if (engine == nullptr || event->GetUndo() == nullptr || engine->IsBusy()) return 0;
  const CWaitCursor wait = BeginWaitCursor();
  CMangaLayer* active = engine->GetActiveLayer();
  // An active vector layer receives the picture as an object at its insert position; with any
  // other active layer, or none, a new layer of the image's own depth is added. A locked vector
  // layer refuses the paste.
  if (active != nullptr && active->IsVector()) {
    if (active->IsLocked()) return 0;
    CMangaVector* object = InsertLayerVector(*engine, *active, active->GetVectorInsertIndex());
    if (object == nullptr) return 0;
    if constexpr (BitsOf<Image>() == 32) object->SetImage32(image, VectorKind::Image);
    if constexpr (BitsOf<Image>() == 8) object->SetImage8(image, VectorKind::Image);
    if constexpr (BitsOf<Image>() == 1) object->SetImage1(image, VectorKind::Image);
    object->SetName(GetMessageText(kPasteNameMessage));
    // Only the position is replaced, so the object keeps the width and height it has after taking
    // the image.
    NRECT box = object->GetRect();
    box.x = x;
    box.y = y;
    object->SetBox(box);
    object->GetProp().resolution = engine->GetDpi();
    // Recorded last, when the object already has its image, name, box and resolution. The object
    // is identified by the layer's index and its own index within that layer.
    event->GetUndo()->PushVectorAdd(engine->GetActiveIndex(), active->GetVectors().GetActiveIndex(), caption);
    return 0;
  }
  std::int32_t index = 0;
  CMangaLayer* layer = nullptr;
  if constexpr (BitsOf<Image>() == 32) layer = engine->AddLayer32(&index, true);
  if constexpr (BitsOf<Image>() == 8) layer = engine->AddLayer8(&index, true);
  if constexpr (BitsOf<Image>() == 1) layer = engine->AddLayer1(&index, true);
  if (layer == nullptr) return 0;
  event->GetUndo()->PushLayerInsert(engine->GetActiveIndex(), caption);
  // Grows the planes so that the image's right and bottom edges fit, and never makes them smaller.
  // An image 300 wide pasted at x = 50 into a plane 200 wide asks for 350; into a plane 1000 wide
  // it asks for 1000. This has to run before the blit.
  const auto size = [&](const auto& plane) {
    layer->ResizePlanes(std::max(image.GetWidth() + x, plane.GetWidth()),
                        std::max(image.GetHeight() + y, plane.GetHeight()));
  };
  if constexpr (BitsOf<Image>() == 32) {
    size(layer->GetTile32());
    TBltOp32 op;
    BltImage32Rect(op, layer->GetTile32(), x, y, image, 0, 0, image.GetWidth(), image.GetHeight());
  } else if constexpr (BitsOf<Image>() == 8) {
    size(layer->GetTile8());
    TBltOp8 op;
    BltImage8Rect(op, layer->GetTile8(), x, y, image, 0, 0, image.GetWidth(), image.GetHeight());
  } else {
    size(layer->GetTile1());
    TBltOp8 op;
    BltImage1Rect(op, layer->GetTile1(), x, y, image, 0, 0, image.GetWidth(), image.GetHeight());
  }
  RefreshLayer(event->GetView(), *layer);
  return 0;
}

// Where a paste lands: the copy's origin in the document it came from, else (0, 0).
bool PasteOrigin(CEditContext* event, std::int32_t& x, std::int32_t& y) {
  // Returns false only without an engine, and then leaves x and y alone. Both are zeroed before
  // the system is asked, so a document without one pastes at the page's corner.
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  if (engine == nullptr) return false;
  x = 0;
  y = 0;
  if (const CMangaSystem* system = engine->GetSystem()) system->GetPastePosition(x, y, engine);
  return true;
}

std::int32_t RoundMove(double value) {
  return SaturateCast(std::floor(value + 0.5));
}

// Snapping follows the snap guides of the document and the grid of the settings.
TPointSnapper MakeSnapper(const CMangaEngine& engine) {
  const CMangaAlign* align = engine.GetAlign();
  const CMangaSystem* system = engine.GetSystem();
  // An empty snapper means no snapping. Callers must test it before use, as EditMove and
  // EditRotateLayer do.
  if (align == nullptr || system == nullptr) return {};
  const std::int32_t dpi = engine.GetDpi();
  // The function holds plain pointers to the engine's guides and the system, so it must not
  // outlive them; here it is used only within one command. The outputs start as the input point,
  // so a coordinate that SnapPoint does not write stays where it was.
  return [align, system, dpi](double& x, double& y) {
    double outX = x;
    double outY = y;
    align->SnapPoint(system->GetGrid(), dpi, x, y, outX, outY);
    x = outX;
    y = outY;
  };
}

// The active object is required as well as a selection: EditRotateLayer uses the active object's
// pointer after this check without testing it again.
bool HasSelectedObject(const CMangaLayer& layer) {
  return layer.IsVector() && layer.GetVectors().GetActive() != nullptr &&
         layer.GetVectors().CountSelected() > 0;
}

}  // namespace

void EditCopy(CEditContext* event) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr) return;
  const CWaitCursor wait = BeginWaitCursor();
  const CMangaSelect* select = nullptr;
  NRECT box;
  // A selection with no painted pixel ends the copy here, before the clipboard, origin or source
  // is touched, so the previous copy stays usable.
  if (!SelectedBox(*engine, select, box)) return;
  if (layer->IsText()) {
    PutOnClipboard(layer->GetTile32());
    SetOrigin(*engine, 0, 0);
  } else if (layer->IsFolder()) {
    // A folder has its picture rendered onto a page-sized plane. Render and selection then share
    // page coordinates, which is why both are shifted by the same -box.x and -box.y.
    CImageTile32 render;
    render.Resize(engine->GetWidth(), engine->GetHeight());
    engine->GetRaster().RenderLayerToTile32(render, engine->GetActiveIndex());
    if (select != nullptr) {
      CImageTile32 cut;
      CutOut(cut, render, -box.x, -box.y, box, select->GetMask(), -box.x, -box.y);
      PutOnClipboard(cut);
      SetOrigin(*engine, box.x, box.y);
    } else {
      PutOnClipboard(render);
      SetOrigin(*engine, 0, 0);
    }
  } else if (layer->Is32bpp()) {
    CopyRasterPlane(*engine, *layer, layer->GetTile32(), select, box);
  } else if (layer->Is8bpp()) {
    CopyRasterPlane(*engine, *layer, layer->GetTile8(), select, box);
  } else if (layer->Is1bpp()) {
    CopyRasterPlane(*engine, *layer, layer->GetTile1(), select, box);
  }
  SetSource(*engine);
}

void EditCopyMerged(CEditContext* event) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  if (engine == nullptr || engine->IsBusy()) return;
  const CWaitCursor wait = BeginWaitCursor();
  const CMangaSelect* select = nullptr;
  NRECT box;
  if (!SelectedBox(*engine, select, box)) return;
  TMangaMergeOption option;
  option.backColor = 0;
  CImageTile32 merged;
  merged.Resize(engine->GetWidth(), engine->GetHeight());
  if (select != nullptr) {
    // Only the rows the selection's box covers are merged, which spares the rest of the page. A
    // merge that returns false leaves the clipboard, origin and source as they were.
    if (!engine->GetRaster().MergeToTile32(merged, option, box.y, box.h, {})) return;
    CImageTile32 cut;
    CutOut(cut, merged, -box.x, -box.y, box, select->GetMask(), -box.x, -box.y);
    PutOnClipboard(cut);
    SetOrigin(*engine, box.x, box.y);
  } else {
    if (!engine->GetRaster().MergeToTile32(merged, option, 0, engine->GetHeight(), {})) return;
    PutOnClipboard(merged);
    SetOrigin(*engine, 0, 0);
  }
  SetSource(*engine);
}

// Works on raster planes under a selection; otherwise no pixels are removed and 0 is returned.
std::uint32_t EditCut(CEditContext* event) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr) return 0;
  CMangaEngine& engine = *event->GetEngine();
  const CWaitCursor wait = BeginWaitCursor();
  const CMangaSelect* select = nullptr;
  NRECT box;
  const bool anything = SelectedBox(engine, select, box);
  if (select == nullptr || !anything || layer->IsVector()) {
    SetSource(engine);
    return 0;
  }
  SetOrigin(engine, box.x, box.y);
  // The box is on the page, but the plane is addressed from its own corner. A box at (100, 50) on
  // a layer offset by (20, -10) gives a rect at (80, 60).
  NRECT rect = box;
  rect.x -= layer->GetOffsetX();
  rect.y -= layer->GetOffsetY();
  const std::int32_t index = engine.GetActiveIndex();
  CMangaUndo& undo = *event->GetUndo();
  if (layer->Is32bpp()) CutPlane(undo, *layer, index, layer->GetTile32(), *select, box, rect);
  if (layer->Is8bpp()) CutPlane(undo, *layer, index, layer->GetTile8(), *select, box, rect);
  if (layer->Is1bpp()) CutPlane(undo, *layer, index, layer->GetTile1(), *select, box, rect);
  RefreshLayerNRect(event->GetView(), *layer, rect);
  SetSource(engine);
  return kCutMask;
}

std::uint32_t EditPaste(CEditContext* event) {
  THostPicture picture;
  if (event == nullptr || !Host().clipboard->GetPicture(picture)) return 0;
  if (picture.bits == 32) {
    CImage32 image;
    if (!FromPicture(picture, image)) return 0;
    // Only 32-bit pictures not marked as own raise the question. Any answer other than Yes,
    // including a dismissed message, applies the pixel operation with the mask for the top byte of
    // each pixel.
    if (!picture.own &&
        Host().messages->ShowMessage(GetMessageText(kKeepOpacityMessage), MsgIcon::Information,
                                     MsgButtons::YesNo) != MsgResult::Yes) {
      image.ApplyPixelOp(1, 0xFF000000u);
    }
    PasteImage32(event, image, "Paste (32bpp)");
  } else if (picture.bits == 8) {
    CImage8 image;
    if (!FromPicture(picture, image)) return 0;
    PasteImage8(event, image, "Paste (8bpp)");
  } else if (picture.bits == 1) {
    CImage1 image;
    if (!FromPicture(picture, image)) return 0;
    PasteImage1(event, image, "Paste (1bpp)");
  } else {
    return 0;
  }
  return kPasteMask;
}

// The variants without a position look it up through PasteOrigin and then call the matching
// AsLayer function. Those take the position from the caller and ignore the copy's origin.
std::uint32_t PasteImage32(CEditContext* event, const CImage32& image, const std::string& caption) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  return PasteOrigin(event, x, y) ? PasteImage32AsLayer(event, image, x, y, caption) : 0;
}
std::uint32_t PasteImage8(CEditContext* event, const CImage8& image, const std::string& caption) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  return PasteOrigin(event, x, y) ? PasteImage8AsLayer(event, image, x, y, caption) : 0;
}
std::uint32_t PasteImage1(CEditContext* event, const CImage1& image, const std::string& caption) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  return PasteOrigin(event, x, y) ? PasteImage1AsLayer(event, image, x, y, caption) : 0;
}
std::uint32_t PasteImage32AsLayer(CEditContext* event, const CImage32& image, std::int32_t x, std::int32_t y,
                                  const std::string& caption) {
  return PasteAt(event, image, x, y, caption);
}
std::uint32_t PasteImage8AsLayer(CEditContext* event, const CImage8& image, std::int32_t x, std::int32_t y,
                                 const std::string& caption) {
  return PasteAt(event, image, x, y, caption);
}
std::uint32_t PasteImage1AsLayer(CEditContext* event, const CImage1& image, std::int32_t x, std::int32_t y,
                                 const std::string& caption) {
  return PasteAt(event, image, x, y, caption);
}

void ResetMoveOffsets(CEditContext* event) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  if (engine == nullptr) return;
  // Clears the pending move of every layer, not only the active one, so any value still needed
  // must be read beforehand.
  for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) engine->GetLayerAt(i)->SetMoveDelta(0, 0);
}

// Applies pending moves in one of two ways. An active layer outside any group moves alone; an
// active folder or group member starts group mode, where each layer follows its own pending move.
// Snapping applies only to vector objects in the first way.
std::uint32_t EditMove(CEditContext* event, bool snap) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  CMangaLayer* active = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (active == nullptr || event->GetUndo() == nullptr || engine->IsBusy()) return 0;
  CMangaUndo& undo = *event->GetUndo();
  // Rounded copies are taken now because ResetMoveOffsets below clears the values they come from.
  const std::int32_t dx = RoundMove(active->GetMoveDx());
  const std::int32_t dy = RoundMove(active->GetMoveDy());
  if (active->GetGroup() == -1 && !active->IsFolder()) {
    // A pending move of 0.4 rounds to 0 and returns before the reset, so the fraction stays
    // pending. EditMoveAndReset clears it.
    if (dx == 0 && dy == 0) return 0;
    ResetMoveOffsets(event);
    const std::int32_t index = engine->GetActiveIndex();
    // Tested after the reset on purpose of effect: a hidden or locked layer does not move, but its
    // pending offset is gone too.
    if (!active->IsVisible() || active->IsLocked()) return 0;
    if (active->IsVector()) {
      if (!HasSelectedObject(*active)) return kMoveMask;
      // A snap moves points by more than the shift, which the shift alone cannot take back: the step
      // keeps the layer as it was then.
      const TPointSnapper snapper = snap ? MakeSnapper(*engine) : TPointSnapper();
      if (snapper) undo.PushLayer(*active, index, "Move Vector");
      CMangaVectors& objects = active->GetVectors();
      for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
        CMangaVector& object = *objects.GetItem(i);
        if (!objects.IsSelected(i) || !object.GetProp().visible) continue;
        object.Translate(dx, dy);
        if (snapper) object.Snap(snapper);
      }
      // With no snapping, the shift is enough to undo the move, so it is recorded after the
      // objects have moved. Hidden objects were skipped above and are not part of it.
      if (!snapper) undo.PushVectorMove(*active, index, dx, dy, "Move Vector");
      RefreshVectorLayer(event, *active, nullptr);
    } else if (active->IsRaster() && active->HasMovableContent()) {
      undo.PushMove(*engine, index, dx, dy, "Move Layer");
      active->FitPlane(dx, dy);
      RefreshLayer(event->GetView(), *active);
    } else if (active->IsText()) {
      undo.PushMove(*engine, index, dx, dy, "Move Text");
      active->FitPlane(dx, dy);
      RefreshLayer(event->GetView(), *active);
    }
    return kMoveMask;
  }
  // Group mode: every layer moves by its own pending move, hidden and locked ones too. The step is
  // recorded first, so that it keeps the offsets from before the move.
  std::vector<std::int32_t> moved;
  // The indexes are collected before anything moves, since the undo step needs the full list.
  // Layers whose move rounds to zero in both directions are left out, and an empty list records no
  // step.
  for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) {
    const CMangaLayer& layer = *engine->GetLayerAt(i);
    if (RoundMove(layer.GetMoveDx()) != 0 || RoundMove(layer.GetMoveDy()) != 0) moved.push_back(i);
  }
  if (!moved.empty()) undo.PushMoveList(*engine, moved, dx, dy, "Move Layers");
  for (const std::int32_t i : moved) {
    CMangaLayer& layer = *engine->GetLayerAt(i);
    const std::int32_t mx = RoundMove(layer.GetMoveDx());
    const std::int32_t my = RoundMove(layer.GetMoveDy());
    if (layer.IsVector()) {
      CMangaVectors& objects = layer.GetVectors();
      // In group mode all objects of a vector layer move, whether selected or visible or not,
      // unlike the single layer above.
      for (std::int32_t k = 0; k < objects.GetCount(); ++k) objects.GetItem(k)->Translate(mx, my);
      RefreshVectorLayer(event, layer, nullptr);
    } else if (layer.IsText() || layer.IsRaster()) {
      layer.FitPlane(mx, my);
      if (layer.IsRaster()) RefreshLayer(event->GetView(), layer);
    }
  }
  // The reset must wait until here, because the loop above reads each layer's pending move again.
  ResetMoveOffsets(event);
  if (!moved.empty()) RefreshLayer(event->GetView(), *active);
  return kMoveMask;
}

std::uint32_t EditMoveSelected(CEditContext* event) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr || layer->IsVector()) return 0;
  CMangaEngine& engine = *event->GetEngine();
  CMangaViewFloating& floating = *event->GetView()->GetFloating();
  if (!floating.IsMoving()) return 0;
  const bool axisLock = engine.IsShiftDown();
  // The distances are read while the move is still pending, before the floating pixels are
  // restored or committed. Holding Shift asks for the axis-locked distances, and the same flag
  // goes to GetMovedRect so that both agree.
  const std::int32_t dx = RoundMove(floating.GetMoveX(axisLock));
  const std::int32_t dy = RoundMove(floating.GetMoveY(axisLock));
  // The lifted pixels go back first, so that the undo steps below record the layer as it was
  // before the drag. CommitMove then follows once the step exists.
  floating.RestoreToLayer(*layer);
  CMangaSelect* select = engine.GetActiveSelect();
  // A drag that rounds to nothing still has to be committed to end it, but it records no undo
  // step.
  if (dx == 0 && dy == 0) {
    floating.CommitMove();
    RefreshLayer(event->GetView(), *layer);
    return kMoveMask;
  }
  const bool move = floating.IsCut();
  const std::int32_t index = engine.GetActiveIndex();
  CMangaUndo& undo = *event->GetUndo();
  // Pixels taken past the plane's edge would be lost: a plane that leaves part of the lifted or the
  // target rectangle uncovered grows over the page first, and the step keeps the whole layer.
  NRECT reach = floating.GetRect();
  // Covers both source and target. A lifted rectangle at (10, 10) of 50 x 50 moved by 30 to the
  // right gives (10, 10) with 80 x 50. Clipping to the page then keeps a target beyond the page
  // from making the plane grow.
  reach.Union(NRECT(reach.x + dx, reach.y + dy, reach.w, reach.h));
  NRECT area;
  NRECT::Intersect(area, reach, NRECT(0, 0, engine.GetWidth(), engine.GetHeight()));
  // A cut with a selection records the selection as well, because it moves along with the pixels.
  // Everything else is recorded as a copy.
  if (move && select != nullptr) {
    if (layer->IsRaster() && PlaneMissesArea(*layer, area)) {
      undo.PushLayerFlip(*layer, index, *select, "Move Selected");
      layer->FitPlane(0, 0);
    } else {
      undo.PushMoveSelected(*layer, index, *select, floating.GetMovedRect(*layer, axisLock), "Move Selected");
    }
  } else if (!(layer->IsRaster() && GrowPlaneForEdit(undo, *layer, index, area, "Copy Selected"))) {
    undo.PushCopySelected(*layer, index, floating.GetMovedRect(*layer, axisLock), "Copy Selected");
  }
  floating.CommitMove();
  if (move && select != nullptr && select->GetMask().HasAnyTile()) {
    // The selection travels with the pixels it selected.
    CImageTile8 moved;
    // The mask is both source and target of the shift, so it is copied before its tiles are freed.
    // Adding into the emptied mask then gives just the moved values.
    moved.CopyFrom(select->GetMask());
    select->GetMask().FreeTiles();
    BlendPlane(select->GetMask(), dx, dy, moved, BlendOp::Add);
    select->GetMask().FreeEmptyTiles();
    // The outline is built from the mask, so it has to be rebuilt after the shift and before the
    // region is refreshed.
    select->GetAnts().Build(select->GetMask());
    const NRECT bounds = select->GetMask().GetUsedBounds();
    RefreshSelectionRegion(event->GetView(), *select, bounds.x, bounds.y, bounds.w, bounds.h);
  }
  RefreshLayer(event->GetView(), *layer);
  return kMoveMask;
}

std::uint32_t EditMoveAndReset(CEditContext* event, bool snap) {
  // EditMove has several early returns that leave offsets pending; the reset afterwards clears
  // them whatever the result.
  const std::uint32_t mask = EditMove(event, snap);
  ResetMoveOffsets(event);
  return mask;
}

// Finishes a turn of the selected objects about the given centre. For a layer that is not a vector
// layer it changes nothing and only returns the refresh mask.
std::uint32_t EditRotateLayer(CEditContext* event, double centreX, double centreY) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr) return 0;
  if (!layer->IsVector()) return kMoveMask;
  if (!HasSelectedObject(*layer)) return 0;
  CMangaVectors& objects = layer->GetVectors();
  CMangaVector* active = objects.GetActive();
  // The active object's angle stands for the whole selection. It is read before the loop clears
  // the pending angle of every object, which happens even when the command then returns 0.
  const double angle = active->GetPendingRotation();
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) objects.GetItem(i)->SetPendingRotation(0);
  if (angle == 0) return 0;
  bool points = false;
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
    points = points || (objects.IsSelected(i) && objects.GetItem(i)->GetProp().IsPointKind2());
  }
  if (!points) return 0;
  // The drag already turned the objects; the step must hold them as they were before it, and the
  // snap below moves points by more than the turn.
  const auto turnSelected = [&](double by) {
    for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
      if (objects.IsSelected(i)) objects.GetItem(i)->RotatePoints(by, centreX, centreY);
    }
  };
  // For a drag by an angle a, the objects are turned by -a, saved, and turned by a again. Both
  // turns use the same centre and the same selected objects, so they cancel out apart from
  // rounding.
  turnSelected(-angle);
  event->GetUndo()->PushLayer(*layer, event->GetEngine()->GetActiveIndex(), "Rotate Layer");
  turnSelected(angle);
  const TPointSnapper snapper = MakeSnapper(*event->GetEngine());
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
    objects.GetItem(i)->SetPendingRotation(0);
    if (objects.IsSelected(i) && snapper) objects.GetItem(i)->Snap(snapper);
  }
  RefreshVectorLayer(event, *layer, nullptr);
  return kMoveMask;
}

// Moves the selected objects as one group, so that the average of their centres lands on the page
// centre and their distances to each other stay the same.
std::uint32_t EditVectorCentering(CEditContext* event) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr) return 0;
  if (!HasSelectedObject(*layer)) return kMoveMask;
  CMangaEngine& engine = *event->GetEngine();
  CMangaVectors& objects = layer->GetVectors();
  double sx = 0;
  double sy = 0;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
    if (!objects.IsSelected(i)) continue;
    const CVector2d c = objects.GetItem(i)->GetCenter();
    sx += c.x;
    sy += c.y;
    ++count;
  }
  // The page centre in whole pixels, as the objects' centres are.
  const std::int32_t pageCx = engine.GetWidth() / 2;
  const std::int32_t pageCy = engine.GetHeight() / 2;
  // The check above guarantees a selected object, so count is at least 1. Centres at (100, 200)
  // and (300, 400) average (200, 300); on a 1000 x 800 page, with its centre at (500, 400), both
  // objects move by (300, 100).
  const double dx = pageCx - sx / count;
  const double dy = pageCy - sy / count;
  // Centring moves hidden selected objects too, which a step of the visible ones would leave moved.
  bool hidden = false;
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
    hidden = hidden || (objects.IsSelected(i) && !objects.GetItem(i)->GetProp().visible);
  }
  const std::int32_t index = engine.GetActiveIndex();
  if (hidden) event->GetUndo()->PushLayer(*layer, index, "Vector Centering");
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
    if (objects.IsSelected(i)) objects.GetItem(i)->Translate(SaturateCast(dx), SaturateCast(dy));
  }
  // The recorded shift goes through the same cast as the Translate calls, so undo takes back
  // exactly the whole pixels that were applied.
  if (!hidden)
    event->GetUndo()->PushVectorMove(*layer, index, SaturateCast(dx), SaturateCast(dy), "Vector Centering");
  RefreshVectorLayer(event, *layer, nullptr);
  return kMoveMask;
}

}  // namespace zenk
