// The object panel's commands: the Object and Select menus, the halftone popup and the vector
// clipboard. Each command that changes a document records one undo step there.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QThread>

#include <cmath>

#include "core/base/int_div.h"
#include "core/base/path_text.h"
#include "core/base/saturate.h"
#include "core/edit/clipboard_edit.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/shape_fill.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/fileio/pictures/image_import.h"
#include "core/host/wait_cursor.h"
#include "core/lang/message_text.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/geom/shape.h"
#include "core/vector/manga_vector.h"
#include "core/vector/vector_xml.h"
#include "core/view/manga_view.h"
#include "platform/clipboard_image.h"
#include "platform/clipboard_record.h"
#include "platform/file_dialogs.h"
#include "platform/form_registry.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/panels/panel_host.h"
#include "ui/vector/move_win.h"
#include "ui/vector/object_add_polygon_win.h"
#include "ui/vector/object_add_win.h"
#include "ui/vector/object_comic_win.h"
#include "ui/vector/object_transform_commands.h"
#include "ui/vector/object_win.h"
#include "ui/vector/scene3d/object3d_win.h"
#include "ui/vector/zoom_win.h"

namespace zenk {
namespace {

// Engine messages naming the kinds on the add dialogs.
constexpr std::int32_t kRectMessage = 11;
// These numbers index the engine's message catalogue. AddShape uses them twice, as the dialog's
// caption and to choose which fill edit runs, so a changed value has to stay distinct from the
// others.
constexpr std::int32_t kEllipseMessage = 13;
constexpr std::int32_t kPolygonMessage = 14;
constexpr std::int32_t kFrameMessage = 19;
constexpr std::int32_t kFrameRectMessage = 20;
constexpr std::int32_t k3DMessage = 22;
// Looked up with GetUiText, whereas kFailedToSave goes through UiTextMain. The two numbers belong
// to different lookups and can't be swapped between them.
constexpr std::int32_t kFailedToOpen = 5;
// A new 3D object without a selection to cover.
constexpr std::int32_t kNew3DWidth = 640;
constexpr std::int32_t kNew3DHeight = 480;
constexpr std::int32_t kFailedToSave = 46;

// One filter serves both the open and the save dialog, so export offers the same extension that
// import looks for.
constexpr std::u16string_view kVectorFileFilter = u"RVL (*.rvl)|*.rvl";

// The refresh masks below tell the panel host which windows to bring up to date. An edit run
// through RunEdit returns its mask from the lambda, while the other commands pass theirs to
// UpdateWindows. This one follows a new rectangle or ellipse.
constexpr std::uint32_t kAfterAddShape = Refresh::ObjectRows | Refresh::ObjectPanelLayout |
                                         Refresh::NavigatorImage | Refresh::LayerList |
                                         Refresh::DocumentLayout;
// Used after adding a frame or polygon, after a conversion and after a paste.
constexpr std::uint32_t kAfterObjectChange = Refresh::ObjectRows | Refresh::LayerPanelLayout |
                                             Refresh::ObjectPanelLayout | Refresh::NavigatorLayout |
                                             Refresh::DocumentLayout;
constexpr std::uint32_t kAfterTransform = Refresh::DocumentLayout | Refresh::NavigatorLayout |
                                          Refresh::LayerPanelLayout | Refresh::ObjectPanelLayout;
constexpr std::uint32_t kAfterDelete =
    Refresh::ObjectRows | Refresh::ObjectPanelLayout | Refresh::LayerList | Refresh::DocumentLayout;
// Selecting touches no pixels, so the mask asks for layouts and leaves out the layer list and the
// navigator.
constexpr std::uint32_t kAfterSelect = Refresh::DocumentLayout | Refresh::ObjectPanelLayout;

// The picture open dialog's filter: every picture first, then each format.
std::u16string GetPictureFilter() {
  // The string alternates a label and its patterns, parted by bars, and patterns within a pair are
  // parted by semicolons. The translated text is the first label, so a new format has to add both
  // halves or the later pairs shift.
  return UiTextMain(41) +
         u"|*.bmp;*.png;*.jpeg;*.jpg;*.tif;*.tiff|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|JPEG "
         u"(*.jpg)|*.jpg;*.jpeg"
         u"|TIFF (*.tif)|*.tif;*.tiff";
}

// Counts over the whole document, including locked and hidden layers, because the menu uses the
// total to hold a document to one comic guide. Null and non-vector layers are passed over.
std::int32_t CountComicGuides(const CMangaEngine& engine) {
  std::int32_t count = 0;
  const CMangaLayers& layers = engine.GetLayers();
  for (int i = 0; i < layers.GetCount(); ++i) {
    const CMangaLayer* layer = layers.GetItem(i);
    if (layer == nullptr || !layer->IsVector()) continue;
    for (int k = 0; k < layer->GetVectors().GetCount(); ++k) {
      count += layer->GetVectors().GetItem(k)->GetKind() == VectorKind::ComicGuide ? 1 : 0;
    }
  }
  return count;
}

// Drops the fraction toward zero, so 10.8 gives 10 and -2.7 gives -2, unlike a floor, which would
// give -3.
std::int32_t Trunc(double value) {
  return SaturateCast(std::trunc(value));
}

}  // namespace

// Binds menu items to their handlers by name. A name here must match an item that FindItem knows,
// since the result goes straight into connect.
void TFormObject::ConnectItems() {
  const auto on = [this](std::string_view name, void (TFormObject::*handler)()) {
    // The handler is captured by value because the connection outlives this function. Passing the
    // form as context drops the connection when the form is destroyed.
    connect(FindItem(name), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  on("ObjectAddRectItem", &TFormObject::ObjectAddRectItemClick);
  on("ObjectAddEllipseItem", &TFormObject::ObjectAddEllipseItemClick);
  on("ObjectAddPolygonItem", &TFormObject::ObjectAddPolygonItemClick);
  on("ObjectAddFrameItem", &TFormObject::ObjectAddFrameItemClick);
  on("ObjectAddFrameRectItem", &TFormObject::ObjectAddFrameRectItemClick);
  on("ObjectAddTextItem", &TFormObject::ObjectAddTextItemClick);
  on("ObjectAddImageItem", &TFormObject::ObjectAddImageItemClick);
  on("ObjectAddComicItem", &TFormObject::ObjectAddComicItemClick);
  on("ObjectAdd3DItem", &TFormObject::ObjectAdd3DItemClick);
  on("ObjectCopyItem", &TFormObject::ObjectCopyItemClick);
  on("ObjectMoveItem", &TFormObject::ObjectMoveItemClick);
  on("ObjectCenterItem", &TFormObject::ObjectCenterItemClick);
  on("ObjectMirrorItem", &TFormObject::ObjectMirrorItemClick);
  on("ObjectUpsideItem", &TFormObject::ObjectUpsideItemClick);
  on("ObjectStretchItem", &TFormObject::ObjectStretchItemClick);
  on("ObjectStretchFixedItem", &TFormObject::ObjectStretchFixedItemClick);
  on("ObjectConvertPolygonItem", &TFormObject::ObjectConvertPolygonItemClick);
  on("ObjectConvertFrameItem", &TFormObject::ObjectConvertFrameItemClick);
  on("ObjectConvertFrameRectItem", &TFormObject::ObjectConvertFrameRectItemClick);
  on("ObjectConvertImageItem", &TFormObject::ObjectConvertImageItemClick);
  on("ObjectImportFileItem", &TFormObject::ObjectImportFileItemClick);
  on("ObjectExportItem", &TFormObject::ExportVectorFile);
  on("ObjectPropertyItem", &TFormObject::ObjectPropertyItemClick);
  on("ObjectDeleteItem", &TFormObject::ObjectDeleteItemClick);
  on("SelectAllItem", &TFormObject::SelectAllItemClick);
  on("SelectInverseItem", &TFormObject::SelectInverseItemClick);
}

// ---- Menu state ----

void TFormObject::ObjectItemClick() {
  // These items are switched off first, so the early return below leaves them off when there is no
  // document or the active layer isn't a vector layer. The code after it then turns on what the
  // selection permits.
  constexpr std::string_view kGated[] = {
      "ObjectAddItem",
      "ObjectCopyItem",
      "ObjectPropertyItem",
      "ObjectDeleteItem",
      "ObjectImportItem",
      "ObjectExportItem",
      "ObjectTransformItem",
      "ObjectConvertItem",
      "ObjectConvertPolygonItem",
      "ObjectConvertFrameItem",
      "ObjectConvertFrameRectItem",
      "ObjectConvertImageItem",
  };
  for (const std::string_view name : kGated) FindItem(name)->setEnabled(false);
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaLayer* layer = ActiveLayer();
  if (engine == nullptr || layer == nullptr || !layer->IsVector()) return;
  const CMangaVectors& list = layer->GetVectors();
  const bool unlocked = !layer->IsLocked();
  const bool has = list.GetCount() > 0;
  const bool one = list.CountSelected() == 1;
  const auto enable = [this](std::string_view name, bool on) { FindItem(name)->setEnabled(on); };
  enable("ObjectAddItem", unlocked);
  // Copying duplicates the active object alone, hence the demand for exactly one selected.
  enable("ObjectCopyItem", has && unlocked && one);
  // Delete is offered even with nothing selected; ObjectDeleteItemClick then returns without
  // recording an undo step.
  enable("ObjectDeleteItem", has && unlocked);
  // Import clears the layer's list before filling it, so the menu offers it on an empty layer and
  // existing objects aren't replaced.
  enable("ObjectImportItem", unlocked && !has);
  enable("ObjectImportFileItem", unlocked && !has);
  // Export reads the objects without changing them, so a locked layer may still be exported.
  enable("ObjectExportItem", has);
  enable("ObjectTransformItem", has && unlocked);
  bool properties = has && unlocked;
  if (properties) {
    VectorKind kind = VectorKind::None;
    // With several objects selected the properties stay available if the layer reports their kind
    // as Text. The kind is read after the call has returned true, so a failed query can't match by
    // chance.
    properties = one || (layer->GetSelectedVectorKind(kind) && kind == VectorKind::Text);
  }
  enable("ObjectPropertyItem", properties);
  // A document with one guide on any vector layer disables this item, even when the active layer
  // has none.
  enable("ObjectAddComicItem", CountComicGuides(*engine) == 0);

  const CMangaVector* active = list.GetActive();
  // With no active object the kind falls back to None, which fails the kind tests below. That is
  // also what keeps active->GetPoints() from being reached with a null pointer.
  const VectorKind kind = active != nullptr ? active->GetKind() : VectorKind::None;
  enable("ObjectConvertItem", one && active != nullptr);
  enable("ObjectConvertPolygonItem", one && kind == VectorKind::Frame);
  enable("ObjectConvertFrameItem", one && (kind == VectorKind::Polygon || kind == VectorKind::FrameRect));
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  // A frame qualifies when its points form an upright rectangle. The four numbers are outputs the
  // test needs but the menu ignores; the command itself computes them again.
  enable("ObjectConvertFrameRectItem",
         one && kind == VectorKind::Frame && IsAxisRectangle(active->GetPoints(), x, y, w, h));
  enable("ObjectConvertImageItem", one && (kind == VectorKind::Image || kind == VectorKind::Text));
  if (active != nullptr) {
    for (const std::string_view name : {"ObjectMoveItem", "ObjectCenterItem", "ObjectMirrorItem",
                                        "ObjectUpsideItem", "ObjectStretchItem", "ObjectStretchFixedItem"}) {
      // A comic guide can't be moved, centred, flipped or stretched from this menu.
      enable(name, active->IsNotComicGuide());
    }
  }
}

// Both items go off when everything is selected. With 1 of 3 objects selected the counts differ
// and both are on; with 3 of 3, or an empty list giving 0 of 0, they are equal and both stay off.
void TFormObject::SelectItemClick() {
  FindItem("SelectAllItem")->setEnabled(false);
  FindItem("SelectInverseItem")->setEnabled(false);
  const CMangaVectors* list = GetActiveVectors();
  if (list == nullptr) return;
  const bool some = list->CountSelected() != list->GetCount();
  FindItem("SelectAllItem")->setEnabled(some);
  FindItem("SelectInverseItem")->setEnabled(some);
}

// ---- Helpers ----

CMangaVector* TFormObject::SingleSelected() const {
  // A non-null result also proves that the active layer exists, is a vector layer and is unlocked.
  // The convert commands rely on this and dereference their own layer pointer after checking just
  // the object.
  CMangaLayer* layer = ActiveLayer();
  if (layer == nullptr || !layer->IsVector() || layer->IsLocked()) return nullptr;
  CMangaVectors& list = layer->GetVectors();
  return list.CountSelected() == 1 ? list.GetActive() : nullptr;
}

// The vector cache is rendered before the view is invalidated, so the repaint that follows finds
// the new picture. Callers finish changing the object before they come here.
void TFormObject::RefreshAfterEdit(CMangaLayer& layer) {
  layer.RenderVectorCache();
  if (CMangaView* view = panelHost_.ActiveView()) view->InvalidateAll();
  panelHost_.UpdateWindows(Refresh::DocumentRepaint | Refresh::NavigatorLayout | Refresh::LayerList |
                           Refresh::ObjectPanelLayout);
}

void TFormObject::AfterTransform() {
  panelHost_.UpdateWindows(kAfterTransform);
}

// Adds a blank object to the layer and records the addition for undo. The caller fills in the
// object, marks the document modified and refreshes. A null result means no undo step was pushed,
// so the caller can simply return.
CMangaVector* TFormObject::InsertObject(CMangaLayer& layer, std::int32_t layerIndex, const char* caption) {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaUndo* undo = panelHost_.ActiveUndo();
  if (engine == nullptr || undo == nullptr) return nullptr;
  const std::int32_t at = layer.GetVectorInsertIndex();
  CMangaVector* object = InsertLayerVector(*engine, layer, at);
  if (object == nullptr) return nullptr;
  // Pushed after the insertion because the active index then names the new object, which is the
  // one undo has to remove.
  undo->PushVectorAdd(layerIndex, layer.GetVectors().GetActiveIndex(), caption);
  return object;
}

// Gives the canvas point under the middle of the view, held within the canvas. On a canvas 1000
// wide, a middle that maps to 1240.7 is cut to 1240 and then clamped to 1000. Without a document
// or view both results are 0.
void TFormObject::ClientCenterOnCanvas(std::int32_t& x, std::int32_t& y) const {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaView* view = panelHost_.ActiveView();
  x = 0;
  y = 0;
  if (engine == nullptr || view == nullptr) return;
  double cx = 0;
  double cy = 0;
  view->ScreenToCanvas(IntDiv(view->GetClientWidth(), 2), IntDiv(view->GetClientHeight(), 2), cx, cy);
  x = ClampInt(Trunc(cx), 0, engine->GetWidth());
  y = ClampInt(Trunc(cy), 0, engine->GetHeight());
}

// ---- Adding objects ----

void TFormObject::AddShape(std::int32_t message, bool frame) {
  // Shared by the rectangle, ellipse, frame and frame rectangle commands. The dialog gives size
  // and placement, and the edit is chosen by the frame flag first and the message second.
  // Cancelling leaves the document untouched.
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaView* view = panelHost_.ActiveView();
  if (engine == nullptr || view == nullptr) return;
  TFormObjectAdd& form = panelHost_.Forms().Get<TFormObjectAdd>();
  form.SetKindCaption(ToQString(GetMessageText(message)));
  form.SetDpi(engine->GetDpi());
  if (form.ShowModal() != ModalResult::Ok) return;
  std::int32_t x = form.ResultX();
  std::int32_t y = form.ResultY();
  const std::int32_t w = form.ResultW();
  const std::int32_t h = form.ResultH();
  // For the two centred placements the typed position is replaced by one worked out from the size;
  // otherwise the dialog's own x and y stand.
  if (form.Placement() == ObjectPlacement::ViewCenter) {
    double cx = 0;
    double cy = 0;
    view->GetCenterOnCanvas(cx, cy);
    // The fraction is cut after subtracting half the size: a centre of 500.6 and a width of 100
    // give 450.6, then 450. The result isn't clamped, so a shape may start outside the canvas.
    x = Trunc(cx - IntDiv(w, 2));
    y = Trunc(cy - IntDiv(h, 2));
  } else if (form.Placement() == ObjectPlacement::CanvasCenter) {
    // Each half is rounded on its own: a canvas of 1000 and a width of 301 give 500 - 150 = 350. A
    // shape wider than the canvas gets a negative start, such as 500 - 700 = -200 for a width of
    // 1400.
    x = engine->GetWidth() / 2 - w / 2;
    y = engine->GetHeight() / 2 - h / 2;
  }
  const std::uint32_t colour = panelHost_.GetControl().GetForeColor();
  const std::uint8_t opacity = panelHost_.GetControl().fillOpacity;
  // The wait cursor lasts as long as this object does, so it starts after the dialog has closed
  // and covers the whole edit.
  const CWaitCursor wait = BeginWaitCursor();
  panelHost_.RunEdit([&](CEditContext& context) -> std::uint32_t {
    // A free frame is handed over as four corners running from the top left through the top right.
    // The closing point isn't repeated.
    if (frame) {
      CShape shape;
      shape.GetPoints() = {{static_cast<double>(x), static_cast<double>(y)},
                           {static_cast<double>(x + w), static_cast<double>(y)},
                           {static_cast<double>(x + w), static_cast<double>(y + h)},
                           {static_cast<double>(x), static_cast<double>(y + h)}};
      EditFillFrame(&context, &shape, colour, opacity);
      return kAfterObjectChange;
    }
    // Message numbers without a case of their own fall to the frame rectangle, which is how
    // kFrameRectMessage gets there. A new shape needs its own case.
    switch (message) {
      case kRectMessage:
        EditFillRect(&context, x, y, w, h, w, h, colour, opacity);
        return kAfterAddShape;
      case kEllipseMessage:
        EditFillEllipse(&context, x, y, w, h, w, h, colour, opacity);
        return kAfterAddShape;
      default:
        EditFillRectFrame(&context, x, y, w, h, w, h, colour, opacity);
        return kAfterObjectChange;
    }
  });
}

void TFormObject::ObjectAddRectItemClick() {
  AddShape(kRectMessage, false);
}
void TFormObject::ObjectAddEllipseItemClick() {
  AddShape(kEllipseMessage, false);
}
// The true flag sends this to the point-based frame; the frame rectangle below passes false and
// becomes a box with its own kind.
void TFormObject::ObjectAddFrameItemClick() {
  AddShape(kFrameMessage, true);
}
void TFormObject::ObjectAddFrameRectItemClick() {
  AddShape(kFrameRectMessage, false);
}

void TFormObject::ObjectAddPolygonItemClick() {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  if (engine == nullptr) return;
  TFormObjectAddPolygon& form = panelHost_.Forms().Get<TFormObjectAddPolygon>();
  form.setWindowTitle(ToQString(GetMessageText(kPolygonMessage)));
  form.SetDpi(engine->GetDpi());
  form.SetFill(panelHost_.GetControl().GetForeColor(), panelHost_.GetControl().fillAA);
  if (form.ShowModal() != ModalResult::Ok) return;
  TGearParams params;
  // The form may refuse its values even after OK; the command then ends before any edit begins.
  if (!form.GetParams(params)) return;
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  // The star's centre is clamped to the canvas, but its points may still reach beyond the edge by
  // up to the radius.
  ClientCenterOnCanvas(cx, cy);
  const std::uint32_t colour = panelHost_.GetControl().GetForeColor();
  const std::uint8_t opacity = panelHost_.GetControl().fillOpacity;
  const CWaitCursor wait = BeginWaitCursor();
  panelHost_.RunEdit([&](CEditContext& context) -> std::uint32_t {
    CShape shape;
    shape.SetStar(cx, cy, params.radius, params.roundness, params.corners);
    EditFillPolygon(&context, &shape, colour, opacity);
    return kAfterObjectChange;
  });
}

void TFormObject::ObjectAddTextItemClick() {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaView* view = panelHost_.ActiveView();
  if (engine == nullptr || view == nullptr || GetActiveVectors() == nullptr) return;
  double cx = 0;
  double cy = 0;
  view->GetCenterOnCanvas(cx, cy);
  // The view's centre can lie off the canvas when the page is scrolled aside, so the text position
  // is clamped to the canvas before the object is created.
  AddTextObject(ClampInt(Trunc(cx), 0, engine->GetWidth()), ClampInt(Trunc(cy), 0, engine->GetHeight()));
}

void TFormObject::ObjectPropertyItemClick() {
  if (const CMangaVectors* list = GetActiveVectors()) EditProperties(list->GetActiveIndex());
}

void TFormObject::ObjectAddImageItemClick() {
  if (ActiveLayer() == nullptr) return;
  const std::u16string filter = GetPictureFilter();
  TFileDialogSetup setup;
  setup.filter = filter;
  const QString path = OpenFileDialog(this, setup);
  // An empty path means that the dialog gave no file. The layer's kind and lock are checked in
  // AddImageObject, which can thus be called with a path from elsewhere too.
  if (!path.isEmpty()) AddImageObject(ToU16(path));
}

// Loads the picture completely before inserting anything, so a file that can't be read leaves
// neither an empty object nor an undo step behind. Returns true once the object is in place.
bool TFormObject::AddImageObject(const std::u16string& path) {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  if (engine == nullptr || layer == nullptr || !layer->IsVector() || layer->IsLocked()) return false;
  CImage32 picture;
  std::u16string ext = ExtractExtension(path);
  // The extension is lowered so that a name ending in PNG is handled like one ending in png.
  LowerCaseWide(ext);
  int dpi = 0;
  bool loaded = false;
  {
    // The inner block ends the wait cursor before the failure message can appear.
    const CWaitCursor wait = BeginWaitCursor();
    loaded = LoadImageFile(picture, path, ext, dpi);
  }
  if (!loaded) {
    MsgBox(this, GetUiText(kFailedToOpen) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  CMangaVector* object = InsertObject(*layer, index, "Vector (Add)");
  if (object == nullptr) return false;
  object->SetImage32(picture, VectorKind::Image);
  object->SetName(ExtractFileNamePart(path));
  // One picture pixel to one canvas pixel.
  object->GetProp().resolution = engine->GetDpi();
  // The thumbnail is sized and drawn last, after the picture and resolution are set, since it has
  // to show the finished object.
  object->MakeThumbSize();
  object->UpdateThumb();
  panelHost_.MarkActiveModified();
  RefreshAfterEdit(*layer);
  return true;
}

void TFormObject::ObjectAddComicItemClick() {
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  if (layer == nullptr || !layer->IsVector()) return;
  TFormObjectComic& form = panelHost_.Forms().Get<TFormObjectComic>();
  // The name is put back to this text at each opening, so an earlier entry doesn't carry over.
  form.EditName->setText(QStringLiteral("Custom"));
  if (form.ShowModal() != ModalResult::Ok) return;
  CMangaVector* object = InsertObject(*layer, index, "Vector (Add Template)");
  if (object == nullptr) return;
  object->SetComicGuide(ToU16(form.EditName->text()));
  object->SetEngine(panelHost_.ActiveEngine());
  // The form writes its values straight into the new object's properties, so this must come before
  // the thumbnail is made.
  form.ReadTo(object->GetProp());
  object->MakeThumbSize();
  object->UpdateThumb();
  panelHost_.MarkActiveModified();
  RefreshAfterEdit(*layer);
}

// Runs the 3D editor first and inserts the object after OK, so cancelling changes nothing. The
// same box serves the editor and the finished object, which keeps their proportions alike.
void TFormObject::ObjectAdd3DItemClick() {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  if (engine == nullptr || layer == nullptr || !layer->IsVector() || layer->IsLocked()) return;
  NRECT box;
  // With an active selection the object covers the bounds of its painted area. No selection, or
  // one with nothing painted, leaves the box empty and the default size is used.
  if (CMangaSelect* select = engine->GetActiveSelect()) box = select->GetMask().GetPaintedBounds();
  if (box.IsEmpty()) {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    ClientCenterOnCanvas(cx, cy);
    // The box is given as position and size. Around a centre of (1000, 700) it starts at (680,
    // 460) and measures 640 by 480; near a canvas edge it may begin at a negative position.
    box = NRECT(cx - kNew3DWidth / 2, cy - kNew3DHeight / 2, kNew3DWidth, kNew3DHeight);
  }
  TFormObject3D& editor = panelHost_.Forms().Get<TFormObject3D>();
  editor.SetObjectRect(box);
  editor.SetDocument(engine);
  editor.BeginNew();
  const ModalResult result = editor.ShowModal();
  // The document is taken away again whether the editor was accepted or cancelled, so the form
  // doesn't keep a pointer to a document that may be closed later.
  editor.SetDocument(nullptr);
  if (result != ModalResult::Ok) return;
  CMangaVector* object = InsertObject(*layer, index, "Vector (3D)");
  if (object == nullptr) return;
  object->Set3D(GetMessageText(k3DMessage));
  object->SetEngine(engine);
  object->SetBox(box);
  editor.ApplyTo(*object);
  object->MakeThumbSize();
  object->UpdateThumb();
  layer->UpdateThumbnail();
  panelHost_.MarkActiveModified();
  RefreshAfterEdit(*layer);
}

void TFormObject::ObjectCopyItemClick() {
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaUndo* undo = panelHost_.ActiveUndo();
  if (layer == nullptr || !layer->IsVector() || layer->IsLocked() || undo == nullptr) return;
  CMangaVectors& list = layer->GetVectors();
  // The source is taken first: inserting makes the new object the active one.
  const CMangaVector* source = list.GetActive();
  if (source == nullptr) return;
  // The copy goes directly after its source: with index 2 active it lands at 3. The index is taken
  // before the insertion, which changes the active one.
  const std::int32_t at = list.GetActiveIndex() + 1;
  CMangaVector* copy = InsertLayerVector(*engine, *layer, at);
  if (copy == nullptr) return;
  undo->PushVectorAdd(index, list.GetActiveIndex(), "Vector (Copy)");
  // The source is read after the insertion, so inserting must leave existing objects at their
  // addresses.
  copy->CopyFrom(*source, engine);
  panelHost_.MarkActiveModified();
  RefreshAfterEdit(*layer);
}

// ---- Moves and transforms ----

void TFormObject::ObjectMoveItemClick() {
  // The zenk:: prefix selects the free function. Without it the name would resolve to this member,
  // whose parameters don't fit.
  zenk::ObjectMoveItemClick(panelHost_, panelHost_.Forms().Get<TFormMove>());
  AfterTransform();
}

void TFormObject::ObjectCenterItemClick() {
  panelHost_.RunEdit([](CEditContext& context) { return EditVectorCentering(&context); });
  AfterTransform();
}

// Applies one member function of CMangaVector to each selected object, so mirror and upside-down
// differ in the pointer and caption they pass. Besides the lock, it refuses a hidden layer.
void TFormObject::FlipSelectedObjects(const std::string& caption, void (CMangaVector::*flip)()) {
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  if (layer == nullptr || !layer->IsVector() || layer->IsLocked() || !layer->IsVisible()) return;
  panelHost_.RunEdit([&](CEditContext& context) -> std::uint32_t {
    // One record of the whole layer, taken before the first flip, lets a single undo restore all
    // the flipped objects together.
    context.GetUndo()->PushLayer(*layer, index, caption);
    CMangaVectors& list = layer->GetVectors();
    for (int i = 0; i < list.GetCount(); ++i) {
      if (list.IsSelected(i)) (list.GetItem(i)->*flip)();
    }
    layer->RefreshAll();
    if (CMangaView* view = context.GetView()) view->InvalidateAll();
    return Refresh::DocumentRepaint;
  });
  AfterTransform();
}

void TFormObject::ObjectMirrorItemClick() {
  FlipSelectedObjects("Vector Mirror", &CMangaVector::CanvasMirror);
}

void TFormObject::ObjectUpsideItemClick() {
  FlipSelectedObjects("Vector UpsideDown", &CMangaVector::CanvasUpsideDown);
}

void TFormObject::ObjectStretchItemClick() {
  zenk::ObjectStretchItemClick(panelHost_, panelHost_.Forms().Get<TFormZoom>());
  panelHost_.UpdateWindows(Refresh::DocumentLayout);
}

void TFormObject::ObjectStretchFixedItemClick() {
  zenk::ObjectStretchFixedItemClick(panelHost_, panelHost_.Forms().Get<TFormZoom>());
  panelHost_.UpdateWindows(Refresh::DocumentLayout);
}

// ---- Conversions ----

void TFormObject::ConvertObject(CMangaLayer& layer, std::int32_t index, CMangaVector& object,
                                bool resizeThumb, const std::function<void(CMangaVector&)>& convert) {
  // Recorded before convert runs, while the object still has its old kind and points.
  panelHost_.ActiveUndo()->PushVectorEdit(object, index, layer.GetVectors().GetActiveIndex(),
                                          "Vector Convert");
  convert(object);
  // The object's thumbnail is brought up to date before the layer's, and the cache before the view
  // is invalidated, so that each later step works from the new shape.
  if (resizeThumb) object.MakeThumbSize();
  object.UpdateThumb();
  layer.UpdateThumbnail();
  panelHost_.MarkActiveModified();
  layer.RenderVectorCache();
  if (CMangaView* view = panelHost_.ActiveView()) view->InvalidateAll();
  panelHost_.UpdateWindows(kAfterObjectChange);
}

void TFormObject::ObjectConvertPolygonItemClick() {
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  CMangaVector* object = SingleSelected();
  if (object == nullptr) return;
  // A polygon keeps the thumbnail's size: its points are the object's own.
  ConvertObject(*layer, index, *object, false, [](CMangaVector& o) {
    // The points are copied out first because SetPolygon replaces the very list that GetPoints
    // reads from.
    const std::vector<CVector2d> points = o.GetPoints();
    o.SetPolygon(points, false, 1.0);
  });
}

void TFormObject::ObjectConvertFrameItemClick() {
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  CMangaVector* object = SingleSelected();
  if (object == nullptr) return;
  // A polygon becoming a frame takes the width currently set in the tool control. A frame
  // rectangle keeps its own line width instead.
  const double frameWidth = panelHost_.GetControl().fillWidth;
  ConvertObject(*layer, index, *object, true, [frameWidth](CMangaVector& o) {
    if (o.GetKind() == VectorKind::Polygon) {
      const std::vector<CVector2d> points = o.GetPoints();
      o.SetFrame(points, frameWidth);
    } else if (o.GetKind() == VectorKind::FrameRect) {
      const NRECT box = o.GetRect();
      const double x = box.x;
      const double y = box.y;
      const double w = box.w;
      const double h = box.h;
      // The box becomes corner points: position (10, 20) and size 100 by 50 give (10, 20), (110,
      // 20), (110, 70) and (10, 70). The kinds other than these two pass through unchanged.
      o.SetFrame({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, o.GetProp().lineWidth);
    }
  });
}

void TFormObject::ObjectConvertFrameRectItemClick() {
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  CMangaVector* object = SingleSelected();
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  // IsAxisRectangle both tests the points and fills in x, y, w and h, so the values are meaningful
  // past this check and not before. A slanted or irregular frame is left as it is.
  if (object == nullptr || object->GetKind() != VectorKind::Frame ||
      !IsAxisRectangle(object->GetPoints(), x, y, w, h)) {
    return;
  }
  ConvertObject(*layer, index, *object, true, [&](CMangaVector& o) {
    // A frame rectangle takes whole numbers, so fractions are lost: x 10.6 and w 99.8 become 10
    // and 99, and the right edge moves from 110.4 to 109.
    o.SetFrameRect(Trunc(x), Trunc(y), Trunc(w), Trunc(h), o.GetProp().lineWidth);
  });
}

// Unlike the other conversions this one puts the object's picture on the clipboard and leaves the
// object alone. It therefore records no undo step and works on a locked layer as well.
void TFormObject::ObjectConvertImageItemClick() {
  const CMangaLayer* layer = ActiveLayer();
  if (layer == nullptr || !layer->IsVector() || layer->GetVectors().CountSelected() != 1) return;
  const CMangaVector* object = layer->GetVectors().GetActive();
  if (object == nullptr || (object->GetKind() != VectorKind::Image && object->GetKind() != VectorKind::Text))
    return;
  const CWaitCursor wait = BeginWaitCursor();
  // The tile matching the stored depth is copied, so a 1-bit or 8-bit picture isn't widened to 32
  // bits first.
  switch (object->GetImageBpp()) {
    case 1:
      CopyTile1ToClipboard(object->GetTile1());
      break;
    case 8:
      CopyTile8ToClipboard(object->GetTile8());
      break;
    default:
      CopyTile32ToClipboard(object->GetTile32());
      break;
  }
}

// ---- The vector file ----

void TFormObject::ObjectImportFileItemClick() {
  const CMangaLayer* layer = ActiveLayer();
  if (layer == nullptr || !layer->IsVector() || layer->IsLocked()) return;
  TFileDialogSetup setup;
  setup.filter = kVectorFileFilter;
  const QString path = OpenFileDialog(this, setup);
  if (!path.isEmpty()) ImportVectorFile(ToU16(path));
}

// Replaces the active layer's objects with those of the file. It checks the document and the lock
// itself, but not whether the layer is empty; that rule lives in the menu state.
bool TFormObject::ImportVectorFile(const std::u16string& path) {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaUndo* undo = panelHost_.ActiveUndo();
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  if (engine == nullptr || undo == nullptr || layer == nullptr || !layer->IsVector() || layer->IsLocked()) {
    return false;
  }
  // The file is read whole before the layer changes, so that a bad file costs nothing.
  auto read = std::make_unique<CMangaVectors>();
  bool loaded = false;
  {
    const CWaitCursor wait = BeginWaitCursor();
    loaded = LoadVectorFile(*read, engine, path, &fonts_, {});
  }
  if (!loaded) {
    MsgBox(this, GetUiText(kFailedToOpen) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  {
    const CWaitCursor wait = BeginWaitCursor();
    // The layer is recorded while it still holds its old objects; after Clear there would be
    // nothing left to restore.
    undo->PushLayer(*layer, index, "Vector (Import)");
    CMangaVectors& list = layer->GetVectors();
    list.Clear();
    for (int i = 0; i < read->GetCount(); ++i) {
      CMangaVector* object = list.Add();
      // If no further object can be added, the ones copied so far are kept and the import still
      // finishes as a success.
      if (object == nullptr) break;
      // The objects are copied, not moved across, because the list that was read is destroyed when
      // this function returns.
      object->CopyFrom(*read->GetItem(i), engine);
      object->MakeThumbSize();
      object->UpdateThumb();
    }
    layer->RefreshAll();
    layer->RenderVectorCache();
    layer->MarkChanged();
  }
  panelHost_.MarkActiveModified();
  if (CMangaView* view = panelHost_.ActiveView()) view->InvalidateAll();
  panelHost_.UpdateWindows(Refresh::DocumentRepaint | Refresh::LayerPanelLayout | Refresh::NavigatorLayout |
                           Refresh::ObjectPanelLayout);
  return true;
}

void TFormObject::ExportVectorFile() {
  const CMangaVectors* list = GetActiveVectors();
  // A layer without objects ends here, before the dialog, so no empty file is written.
  if (list == nullptr || list->GetCount() == 0) return;
  TFileDialogSetup setup;
  setup.filter = kVectorFileFilter;
  setup.filterIndex = 0;
  setup.defaultExtension = QStringLiteral("rvl");
  setup.overwritePrompt = true;
  const QString path = SaveFileDialog(this, setup);
  if (!path.isEmpty()) WriteVectorFile(ToU16(path));
}

// Writes the canvas size along with the objects. Returns false without a message when there is no
// document or vector layer, and with one when the write itself fails.
bool TFormObject::WriteVectorFile(const std::u16string& path) {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  const CMangaVectors* list = GetActiveVectors();
  if (engine == nullptr || list == nullptr) return false;
  bool saved = false;
  {
    const CWaitCursor wait = BeginWaitCursor();
    saved = SaveVectorFile(engine->GetWidth(), engine->GetHeight(), *list, path);
  }
  if (!saved) MsgBox(this, UiTextMain(kFailedToSave) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
  return saved;
}

// ---- Delete and selection ----

void TFormObject::ObjectDeleteItemClick() {
  CMangaUndo* undo = panelHost_.ActiveUndo();
  std::int32_t index = 0;
  CMangaLayer* layer = ActiveLayer(&index);
  // The lock holds here too: the main window's clear runs this command without the menu's state.
  if (undo == nullptr || layer == nullptr || !layer->IsVector() || layer->IsLocked()) return;
  CMangaVectors& list = layer->GetVectors();
  if (list.GetCount() == 0 || list.CountSelected() == 0) return;
  // A single object is recorded on its own, which keeps the undo step small; several are covered
  // by a record of the whole layer. In both branches the record comes first, as the deletion
  // removes what it has to read.
  if (list.CountSelected() == 1) {
    undo->PushVectorDelete(*list.GetActive(), index, list.GetActiveIndex(), "Vector (Delete)");
    list.DeleteActive();
  } else {
    undo->PushLayer(*layer, index, "Vector (Deletes)");
    layer->DeleteSelectedVectors();
  }
  layer->RefreshAll();
  layer->MarkChanged();
  if (CMangaView* view = panelHost_.ActiveView()) view->InvalidateAll();
  panelHost_.MarkActiveModified();
  panelHost_.UpdateWindows(kAfterDelete);
}

void TFormObject::SelectAllItemClick() {
  CMangaVectors* list = GetActiveVectors();
  if (list == nullptr) return;
  // Selecting records no undo step and doesn't mark the document modified. The active object is
  // adjusted afterwards because other commands take it as the selected one when the count is 1.
  list->SelectAll();
  list->FixActive();
  panelHost_.UpdateWindows(kAfterSelect);
}

void TFormObject::SelectInverseItemClick() {
  CMangaVectors* list = GetActiveVectors();
  if (list == nullptr) return;
  list->InvertSelection();
  list->FixActive();
  panelHost_.UpdateWindows(kAfterSelect);
}

// Changes the dither of the whole system, not of one document, and so records no undo step. The
// screen is built from the document's resolution, or from 600 when none is open, and the list is
// redrawn to show it.
void TFormObject::SetHalftoneLines(std::int32_t lines) {
  const CWaitCursor wait = BeginWaitCursor();
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CDither& dither = panelHost_.System().GetDither();
  dither.SetScreen(lines, engine != nullptr ? engine->GetDpi() : 600);
  dither.SetMode(0);
  RedrawList();
}

// ---- The vector clipboard ----

void TFormObject::SetOpenDocuments(std::function<std::vector<TOpenDocument>()> documents) {
  // Replaces any earlier provider. An empty function brings back the fallback in OpenDocuments.
  openDocuments_ = std::move(documents);
}

// Without a provider the list holds the active document alone, with an empty refresh callback, or
// nothing when no document is open. Users of the list must test the callback before calling it.
std::vector<TFormObject::TOpenDocument> TFormObject::OpenDocuments() const {
  if (openDocuments_) return openDocuments_();
  std::vector<TOpenDocument> open;
  if (panelHost_.ActiveEngine() != nullptr) {
    open.push_back({{panelHost_.ActiveEngine(), panelHost_.ActiveUndo()}, {}});
  }
  return open;
}

// Strips the refresh callbacks and keeps the order, since the clipboard functions need just the
// engine and undo of each document.
std::vector<TVectorClipDocument> TFormObject::ClipDocuments(const std::vector<TOpenDocument>& documents) {
  std::vector<TVectorClipDocument> clips;
  clips.reserve(documents.size());
  for (const TOpenDocument& document : documents) clips.push_back(document.clip);
  return clips;
}

// The pause blocks the calling thread for a tenth of a second, so the wait cursor is set before
// it.
void TFormObject::CopyVectors() {
  const CWaitCursor wait = BeginWaitCursor();
  // The pause lets the desktop's clipboard owner finish with the last record first.
  QThread::msleep(100);
  CopyVectorsToClipboard(VectorClipKind::Copy);
}

void TFormObject::CutVectors() {
  const CWaitCursor wait = BeginWaitCursor();
  QThread::msleep(100);
  CopyVectorsToClipboard(VectorClipKind::Cut);
}

void TFormObject::CopyVectorsToClipboard(VectorClipKind kind) {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  TVectorClipRecord record;
  // When no record can be built, the function returns with the clipboard and the cut marks as they
  // were.
  if (engine == nullptr || !BuildVectorRecord(*engine, kind, record)) return;
  const std::vector<std::uint8_t> payload = EncodeVectorPayload(record);
  ClipboardHeader header;
  header.kind = static_cast<std::int32_t>(kind);
  ClipboardPutPrivate(header, payload, true);
  // The marks are worked out again from what the clipboard now holds, so this has to follow the
  // put.
  MarkCutVectors();
}

namespace {

// The clipboard's vector record, without looking for its objects.
bool ReadRecord(TVectorClipRecord& record) {
  // A record of length 0 counts as none, which is different from a payload that fails to decode,
  // though both give false.
  ClipboardHeader header;
  std::vector<std::uint8_t> payload;
  if (!ClipboardGetPrivate(header, payload) || header.length == 0) return false;
  return DecodeVectorPayload(header.kind, header.length, payload, record);
}

}  // namespace

// Tests that a record is present and decodes, without checking that its objects still exist. A
// paste can therefore still find nothing and clear the clipboard.
bool TFormObject::CanPasteVectors() const {
  TVectorClipRecord record;
  return ReadRecord(record);
}

// Reads the record and finds its objects among the open documents. The caller's record is filled
// after both steps succeed, by way of a local copy; on false neither output should be used.
bool TFormObject::ReadVectorClipboard(TVectorClipRecord& record, TVectorClipSource& source) const {
  TVectorClipRecord read;
  if (!ReadRecord(read)) return false;
  const std::vector<TVectorClipDocument> documents = ClipDocuments(OpenDocuments());
  if (!ResolveVectorPaste(read, documents, source)) return false;
  record = std::move(read);
  return true;
}

void TFormObject::ClearVectorClipboard() {
  ClipboardHeader header;
  std::vector<std::uint8_t> payload;
  if (!ClipboardGetPrivate(header, payload)) return;
  // A private record of another kind is left in place, so this empties the clipboard of vector
  // records and nothing else.
  if (header.kind != static_cast<std::int32_t>(VectorClipKind::Copy) &&
      header.kind != static_cast<std::int32_t>(VectorClipKind::Cut)) {
    return;
  }
  header.Init();
  ClipboardPutPrivate(header, {}, false);
}

void TFormObject::MarkCutVectors() {
  const std::vector<TVectorClipDocument> documents = ClipDocuments(OpenDocuments());
  TVectorClipRecord record;
  const bool read = ReadRecord(record);
  // Null stands for a clipboard with no readable vector record. The prefix again picks the free
  // function over this member.
  zenk::MarkCutVectors(documents, read ? &record : nullptr);
  RedrawList();
}

// Pastes into the active layer, from the same document or another open one. A copy can be pasted
// repeatedly, while a cut is used up by its first paste.
void TFormObject::PasteVectors() {
  const CWaitCursor wait = BeginWaitCursor();
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaUndo* undo = panelHost_.ActiveUndo();
  if (engine == nullptr || undo == nullptr || GetActiveVectors() == nullptr) return;
  TVectorClipRecord record;
  TVectorClipSource source;
  // A record that can't be read or whose objects are gone is cleared, and the marks are redone to
  // match. The document isn't marked modified, since nothing was pasted.
  if (!ReadVectorClipboard(record, source)) {
    ClearVectorClipboard();
    MarkCutVectors();
    return;
  }
  PasteVectorObjects({engine, undo}, source, record.kind);
  if (record.kind == VectorClipKind::Cut) {
    // A cut also concerns the document it came from. When that isn't the active one, its own
    // callback refreshes it, because the updates at the end of this function address the active
    // document.
    if (source.document.engine != engine) {
      for (const TOpenDocument& document : OpenDocuments()) {
        if (document.clip.engine == source.document.engine && document.refresh) document.refresh();
      }
    }
    // A cut pastes once.
    ClearVectorClipboard();
    // Runs after the clearing, because the marks are derived from the clipboard's content; in the
    // other order the used record would still be found.
    MarkCutVectors();
  }
  panelHost_.MarkActiveModified();
  if (CMangaView* view = panelHost_.ActiveView()) view->InvalidateAll();
  panelHost_.UpdateWindows(kAfterObjectChange);
}

}  // namespace zenk
