// The cursor choice: a fixed cascade over the tool, the keys, the active layer and the pointer, in which
// a later rule overrides an earlier one. The code tells what a click would do now.
#include <cmath>

#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/edit/input/pen_tablet.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/raster/colour/colour_space.h"
#include "core/view/manga_view.h"
#include "core/view/view_aux.h"

namespace zenk {
namespace {

using C = CursorCode;

// The kinds from which object mode 2 offers to remove a vertex. Any other kind, such as FrameRect,
// shows NotAllowed there.
bool IsPointKind(VectorKind kind) {
  return kind == VectorKind::Polygon || kind == VectorKind::Frame || kind == VectorKind::Stroke ||
         kind == VectorKind::Line;
}

}  // namespace

// Keeps one running answer in c that each block may overwrite, so the order of the blocks is their
// priority. A brush on an editable raster layer starts as Brush, Alt turns it into Eyedropper, and
// a busy engine turns that into Busy. The method changes no state; it reads hits, zones and keys
// stored in members, so these must be up to date before the call.
CursorCode CMangaEvent::ChooseCursor() const {
  const CMangaLayer* layer = GetActiveLayer();
  // The system, the snap guides and the tablet are not covered by this check, which is why they
  // are tested for null where they are used.
  if (layer == nullptr || toolState_ == nullptr || GetControl() == nullptr || GetView() == nullptr)
    return C::Default;
  const TMangaToolState& tool = *toolState_;
  const CMangaSystem* system = GetSystem();
  const CMangaEngine& engine = *GetEngine();
  const CMangaAlign* align = engine.GetAlign();
  const CMangaKeyState& keys = keyState_;
  const bool selectPenMode = system != nullptr && system->IsSelectPenMode();
  const bool selectPenErases = system != nullptr && system->GetSelectPenErase() == 1;
  const bool rotated = GetView()->GetInfo()->IsRotatedOrMirrored();
  const bool vector = layer->IsVector();
  const bool folderOrText = layer->IsFolder() || layer->IsText();
  const std::int32_t guideMode = align != nullptr ? align->GetMode() : 0;
  // A guide still being placed switches off both the painting refinements and the curve guide
  // rules further down.
  const bool placingGuide = align != nullptr && align->incomplete != 0;

  C c = C::Default;
  bool paint = false;
  if (tool.IsBrush() || tool.IsDot()) {
    paint = true;
    // A negative altitude from an open tablet shows the eraser; zero, a positive altitude or no
    // tablet keeps the brush.
    c = tablet_ != nullptr && tablet_->IsOpen() && tablet_->GetAltitude() < 0 ? C::Eraser : C::Brush;
  }
  if (tool.IsEraser()) {
    paint = true;
    c = C::Eraser;
  }
  if (tool.IsStamp()) {
    paint = true;
    c = C::Stamp;
    if (keys.IsOnlyAlt()) c = C::StampGet;
    // Set after the Alt test, so in stamp mode 1 holding Alt still shows StampTexture.
    if (GetControl()->stampMode == 1) c = C::StampTexture;
  }
  // The select pen counts as painting, so the right-button and guide rules below reach it. The
  // rules on layer kind, selection and protected alpha skip it through selectPenMode.
  if (selectPenMode) {
    paint = true;
    c = selectPenErases ? C::Eraser : C::Brush;
  }
  if (tool.IsPaintTool() || selectPenMode) {
    if (keys.IsOnlyZ()) c = C::BrushStraight;
    if (!selectPenMode && (vector || folderOrText)) c = C::NotAllowed;
  }
  if (paint && !placingGuide) {
    // With a guide switched on, the next rule replaces this Eraser by BrushRuler.
    if (mouseEvent_->IsDragging() && mouseEvent_->GetButton() == kButtonRight && c != C::NotAllowed)
      c = C::Eraser;
    if (guideMode != 0 && c != C::NotAllowed) c = C::BrushRuler;
    if (!selectPenMode) {
      if (keyMode_ == KeyMode::StraightLine && c != C::NotAllowed)
        c = vector ? C::NotAllowed : C::BrushStraight;
      if (!GetControl()->IsInputModeDefault()) c = vector ? C::NotAllowed : C::BrushStraight;
      // Just the value 0 disables the brush; a partly selected pixel still counts as paintable.
      if (SelectionValueAtPointer() == 0) c = C::BrushDisabled;
      if (layer->Is32bpp() && layer->IsProtectAlpha()) {
        // The layer's pixels are addressed from its own origin: a cursor at 120 on a layer with
        // offset 20 reads column 100. The top byte of the pixel is its alpha, so 0x00FFFFFF gives
        // 0 and disables the brush, while 0x01FFFFFF gives 1 and does not.
        const auto x = static_cast<std::int32_t>(mouseEvent_->GetCursorX()) - layer->GetOffsetX();
        const auto y = static_cast<std::int32_t>(mouseEvent_->GetCursorY()) - layer->GetOffsetY();
        if ((layer->GetTile32().GetPixel(x, y) >> 24) == 0) c = C::BrushDisabled;
      }
    }
    // Comes last in the block so that a layer that cannot be painted shows NotAllowed even where
    // the selection or alpha test chose BrushDisabled.
    if (!brushEvent_->CanPaintActiveLayer()) c = C::NotAllowed;
  }
  if (tool.IsHand() || mouseEvent_->IsTempHand()) {
    c = C::HandMove;
  } else if (tool.IsHandRotation() || mouseEvent_->IsTempRotate()) {
    c = C::HandRotate;
  } else if (tool.IsViewMode3()) {
    c = C::ZoomIn;
  } else if (tool.IsViewMode4()) {
    c = C::ZoomOut;
  } else if (tool.IsRuler()) {
    c = C::Ruler;
  } else if (tool.IsEyedropper()) {
    c = IsPointerInCanvas() ? C::Eyedropper : C::NotAllowed;
  }
  if (tool.IsMoveMode0()) {
    c = C::NotAllowed;
    if (engine.HasMovableContent()) c = layer->GetGroup() != -1 || layer->IsFolder() ? C::MoveLink : C::Move;
    // Runs whatever the line above decided, so on a non-vector layer a pointer inside the
    // selection shows a selection move instead of a layer move.
    if (!vector && IsPointerInSelection()) c = keys.IsOnlyCtrl() ? C::MoveSelectCopy : C::MoveSelect;
  } else if (tool.IsMoveMode1()) {
    c = vector && !layer->IsLocked() && layer->HasSelectedPointObject() ? C::Rotate : C::NotAllowed;
  }
  if (tool.IsFillTool()) {
    if (tool.IsBucket()) {
      c = C::Bucket;
      // Reads the merged picture in canvas coordinates, without the layer offset, so black lines
      // on other layers are protected too. Ctrl lifts the protection.
      if (GetControl()->bucketProtect && !keys.IsOnlyCtrl() &&
          IsBlackRgb(engine.GetMergedColorAt(static_cast<std::int32_t>(mouseEvent_->GetCursorX()),
                                             static_cast<std::int32_t>(mouseEvent_->GetCursorY())))) {
        c = C::NotAllowed;
      }
      if (vector) c = C::NotAllowed;
    } else {
      c = C::Cross;
    }
    // Applies to the bucket and the other fill tools alike, hence its place after both branches.
    if (!CanFillHere() || folderOrText) c = C::NotAllowed;
  }
  if (tool.IsGradientTool()) c = vector || folderOrText ? C::NotAllowed : C::Gradation;
  bool textObjectHit = false;
  if (tool.IsTextTool()) {
    c = vector ? C::TextBeam : C::NotAllowed;
    std::int32_t index = -1;
    if (FindTextObjectAt(index, false)) {
      c = rotated ? C::NotAllowed : C::Move;
      textObjectHit = true;
    }
    if (FindTextLayerAt(index)) c = rotated ? C::NotAllowed : C::Move;
  }
  if (!tool.IsStamp()) {
    if ((tool.IsPaintTool() || tool.IsFillTool()) && keys.IsOnlyAlt()) c = C::Eyedropper;
  }
  if (tool.IsObjectTool()) {
    if (vector) {
      c = C::Path;
      const CMangaVector* object = layer->GetVectors().GetActive();
      const VectorKind kind = object != nullptr ? object->GetKind() : VectorKind::None;
      const bool box = object != nullptr && object->GetProp().IsBoxKind();
      // The first hit among edge, anchor and body decides. Without an active object all three are
      // skipped, and Shift or Ctrl chooses between PathPlus and PathMinus.
      if (object != nullptr && anchorInfo_.edgeHit) {
        if (tool.IsObjectMode1() || keys.IsOnlyShift()) c = C::PathPlusVertex;
        if (box) c = C::NotAllowed;
      } else if (object != nullptr && anchorInfo_.anchorHit) {
        // Later lines win here as well. For a stroke's vertex in object mode 2 with Alt and Ctrl
        // held, c goes from PathMoveVertex to PathMinusVertex and ends as PathWidth.
        c = C::PathMoveVertex;
        if (tool.IsObjectMode2()) c = IsPointKind(kind) ? C::PathMinusVertex : C::NotAllowed;
        if (tool.IsObjectMode3())
          c = kind == VectorKind::Stroke || kind == VectorKind::Line ? C::PathMoveVertex : C::NotAllowed;
        if (keys.IsOnlyCtrl()) c = box ? C::NotAllowed : C::PathMinusVertex;
        if (keys.IsAltCtrl() && kind == VectorKind::Stroke) c = C::PathWidth;
        if ((tool.IsObjectMode1() || tool.IsObjectMode2() || tool.IsObjectMode3()) && box) c = C::NotAllowed;
        if (kind == VectorKind::Text || kind == VectorKind::Image) c = C::NotAllowed;
      } else if (object != nullptr && anchorInfo_.bodyHit) {
        c = C::Move;
      } else {
        if (keys.IsOnlyShift()) c = C::PathPlus;
        if (keys.IsOnlyCtrl()) c = C::PathMinus;
      }
      // A rotated or mirrored view refuses every vector object action, whatever was hit.
      if (rotated) c = C::NotAllowed;
    } else {
      c = C::NotAllowed;
    }
    // Overlay items on a raster layer replace the refusal set just above for layers that are not
    // vector.
    if (layer->IsRaster() && layer->GetOverlay().HasItems()) {
      c = OverlayItemAtPointer() >= 0 ? C::Move : C::Default;
      if (const CMangaLayerOverlayData* item = layer->GetOverlay().GetItems().GetActive()) {
        // A box handle resizes along its own axis; polygon vertices and midpoints move freely.
        const auto handleCursor = [item](std::int32_t handle) {
          if (item->IsPolygon() || IsCornerHandle(handle)) return C::PathMove;
          if (IsHeightHandle(handle)) return C::PathUpDown;
          return IsWidthHandle(handle) ? C::PathLeftRight : C::PathMove;
        };
        const std::int32_t handle =
            HitTestMaterialHandle(mouseEvent_->GetClientX(), mouseEvent_->GetClientY());
        if (handle >= 0) c = handleCursor(handle);
        // During a drag the pointer can leave the handle it started on, so the drag state
        // overrides the hit test and keeps the cursor steady.
        if (anchorInfo_.IsDraggingCornerHandle()) c = C::PathMove;
        if (anchorInfo_.IsDraggingHeightHandle()) c = C::PathUpDown;
        if (anchorInfo_.IsDraggingWidthHandle()) c = C::PathLeftRight;
        if (item->IsPolygon() && anchorInfo_.materialStretch) c = C::PathMove;
      }
    }
  }
  if (tool.IsDivideFrameTool()) {
    c = C::DivideCross;
    // A vector layer needs a frame as its active object; any other layer needs frames in its
    // overlay.
    if (vector) {
      const CMangaVector* object = layer->GetVectors().GetActive();
      const bool frame = object != nullptr && (object->GetKind() == VectorKind::Frame ||
                                               object->GetKind() == VectorKind::FrameRect);
      if (!frame) c = C::NotAllowed;
    } else if (!layer->GetOverlay().HasFrames()) {
      c = C::NotAllowed;
    }
  }
  if (tool.IsSelectTool() && !tool.IsSelectPen()) {
    // Shift gives 1 for the plus shapes and Ctrl gives 2 for the minus shapes. Any other key state
    // gives 0, the plain shape.
    const std::int32_t variant = keys.IsOnlyShift() ? 1 : keys.IsOnlyCtrl() ? 2 : 0;
    auto pick = [variant](C plain, C plus, C minus) {
      return variant == 1 ? plus : variant == 2 ? minus : plain;
    };
    if (tool.IsSelectRect()) c = pick(C::Select, C::SelectPlus, C::SelectMinus);
    if (tool.IsSelectEllipse()) c = pick(C::SelectEllipse, C::SelectEllipsePlus, C::SelectEllipseMinus);
    if (tool.IsSelectPolygon()) c = pick(C::SelectPolygon, C::SelectPolygonPlus, C::SelectPolygonMinus);
    if (tool.IsLasso()) c = pick(C::SelectLasso, C::SelectLassoPlus, C::SelectLassoMinus);
    if (tool.IsSelectAuto()) {
      c = pick(C::SelectWand, C::SelectWandPlus, C::SelectWandMinus);
      if (!IsPointerInCanvas()) c = C::NotAllowed;
    }
    // With Shift or Ctrl held the plus or minus shape stays, because a selection can also be
    // extended or reduced from a point inside it.
    if (!selectPenMode && keys.IsNotShiftCtrl() && IsPointerInSelection()) c = C::SelectMove;
  }
  // Over a text object the text tool's choice stands even if the active layer cannot be edited.
  if (!textObjectHit) {
    const bool edits = tool.IsPaintTool() || tool.IsFillTool() || tool.IsGradientTool() ||
                       tool.IsTextTool() || tool.IsMoveTool() || tool.IsObjectTool();
    if (edits && !CanEditActiveLayer()) c = C::NotAllowed;
  }
  // Floating content takes over from the tool: each case assigns c, so nothing chosen above
  // survives. A mesh with its move locked refuses moving and turning, while zone 0 still shows a
  // handle cursor.
  if (HasFloatingContent()) {
    const CMangaViewFloating& floating = *GetView()->GetFloating();
    const bool fixedMesh = floating.IsMeshMode() && floating.IsMoveLocked();
    switch (transformZone_) {
      case 0:
        c = C::PathMove;
        if (floating.IsAffineMode() && transformHandle_.IsHeightHandle()) c = C::PathUpDown;
        if (floating.IsAffineMode() && transformHandle_.IsWidthHandle()) c = C::PathLeftRight;
        break;
      case 1:
        c = fixedMesh ? C::NotAllowed : C::Move;
        break;
      case 2:
        c = fixedMesh ? C::NotAllowed : C::Rotate;
        break;
      default:
        c = C::NotAllowed;
        break;
    }
  }
  // The object tool is left out because Alt with Ctrl already means PathWidth over a stroke's
  // vertex.
  if (!tool.IsObjectTool() && keys.IsAltCtrl()) c = C::Cross;
  if (keys.IsOnlyA()) c = C::LayerActive;
  if (!tool.IsStamp() && keys.IsOnlyAlt()) c = C::Eyedropper;
  // The uses of align below have no null check of their own. They rely on Curve differing from 0,
  // the mode assumed when there is no align.
  if (!placingGuide && guideMode == static_cast<std::int32_t>(SnapMode::Curve)) {
    double distance = 0;
    // A negative index means that no guide point was found for the stroke; the distance itself is
    // not used.
    if (paint && brushEvent_->NearestCurveGuidePoint(distance) < 0) c = C::BrushDisabled;
    // The guide editor's title bar: right of its three click buttons a drag moves the guide, the fourth
    // button turns and scales it; the round handles stretch it.
    const auto px = static_cast<std::int32_t>(std::trunc(mouseEvent_->GetClientX()));
    const auto py = static_cast<std::int32_t>(std::trunc(mouseEvent_->GetClientY()));
    if (!align->viewRect.IsEmpty() && align->viewRect.Contains(px, py)) {
      const NRECT& third = align->buttonRects[2];
      // With x = 40 and w = 16 the Move area starts at 56.
      if (px >= third.x + third.w) c = C::Move;
      for (std::size_t b = 0; b < 3; ++b) {
        if (align->buttonRects[b].Contains(px, py)) c = C::Default;
      }
      // Tested after the Move rule, which would otherwise claim this button when it lies to the
      // right of the third.
      if (align->buttonRects[3].Contains(px, py)) c = C::Rotate;
    }
    for (const NRECT& handle : align->handleRects) {
      if (handle.Contains(px, py)) c = C::Default;
    }
    // A curve point under the pointer wins over the title bar and the round handles; -1 means
    // there is none.
    if (FindCurveGuidePoint() != -1) c = C::PathMoveVertex;
  }
  // These key rules follow the tool blocks, so panning, turning and zooming stay available even
  // where the tool itself is refused.
  if (keys.IsOnlySpace()) c = C::HandMove;
  if (keys.IsRotateKeys()) c = C::HandRotate;
  if (keys.IsSpaceCtrl()) c = C::ZoomIn;
  if (keys.IsSpaceCtrlAlt()) c = C::ZoomOut;
  // The material items' button bar takes clicks of its own.
  const NRECT& bar = GetView()->GetAux()->GetButtonBar();
  if (bar.h > 0 && bar.Contains(static_cast<std::int32_t>(std::trunc(mouseEvent_->GetClientX())),
                                static_cast<std::int32_t>(std::trunc(mouseEvent_->GetClientY())))) {
    c = C::Default;
  }
  // Overrides the Eraser that a right-button drag gets above. As soon as points are pending, the
  // earlier choice stands.
  if (system != nullptr && system->GetRightSpoit() && mouseEvent_->IsDragging() &&
      mouseEvent_->GetButton() == kButtonRight && pendingPoints_.empty()) {
    c = C::Eyedropper;
  }
  // Must stay the last rule, since a busy engine outranks every tool and key.
  if (engine.IsBusy()) c = C::Busy;
  return c;
}

}  // namespace zenk
