/*
 * Runs the commands that add a text object and edit objects, text layers and raster headers. They
 * check the active document, show a modal dialog that may preview on the live object, and look the
 * target up again afterwards. On OK the undo step is pushed before the dialog's values are
 * written, and where a preview has altered the object, the saved state is used for that step. On
 * Cancel the saved state returns and the modified mark is cleared if it was not set before.
 * EditObjectPropertiesCommand picks the editor by layer type and object kind.
 */
#include "ui/vector/object_commands.h"

#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <string>

#include "core/base/int_div.h"
#include "core/edit/edit_frame.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/wait_cursor.h"
#include "core/lang/message_text.h"
#include "core/view/manga_view.h"
#include "platform/form_registry.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/tool_windows.h"
#include "ui/vector/object_comic_win.h"
#include "ui/vector/object_img_win.h"
#include "ui/vector/object_property_win.h"
#include "ui/vector/scene3d/scene3d_edit.h"
#include "ui/vector/text_win.h"

namespace zenk {
namespace {

// Engine messages of these commands.
enum MessageId : std::int32_t {
  // The values go to GetMessageText as they stand, so they must match the numbers of its texts.
  kEditing = 2,
  kMissingFont = 30,
  kLayerLocked = 59,
  kEditTextObject = 93,
  kAddTextObject = 94,
  kEditTextObjects = 95,
};

// The information header of a raster layer is drawn in rows of this height.
constexpr std::int32_t kHeaderRowHeight = 70;

TFormObjectText& TextDialog(IPanelHost& host) {
  // The recent fonts live in this dialog, so PushRecentFont and the editors depend on getting the
  // same instance from the registry.
  return host.Forms().Get<TFormObjectText>(host);
}

void WarnLocked(QWidget* owner) {
  MsgBox(owner, GetMessageText(kLayerLocked), MsgIcon::Warning, MsgButtons::Ok);
}

// A face that this desktop lacks would be replaced on editing; the user decides.
bool AcceptMissingFont(IPanelHost& host, QWidget* owner, const std::u16string& face) {
  std::int32_t index = -1;
  if (TextDialog(host).Fonts().FindFont(face, index)) return true;
  // Only OK lets the editing go on; on Cancel the callers leave before their dialog opens and
  // nothing has been changed on the object.
  return MsgBox(owner, GetMessageText(kMissingFont) + u"\n\n" + face, MsgIcon::Warning,
                MsgButtons::OkCancel) == MsgResult::Ok;
}

bool TextAntiAliasOption(IPanelHost& host) {
  const TFormControl* options = host.ToolWindows().Find<TFormControl>();
  // Without a tool options window text counts as anti-aliased.
  return options == nullptr || options->IsTextAntiAliased();
}

std::int32_t ShowText(TFormObjectText& dialog) {
  // The timer runs for the modal loop alone. It is stopped before the callers restore or rewrite
  // the object, so no tick falls in between.
  dialog.Timer->start();
  const ModalResult result = dialog.ShowModal();
  dialog.Timer->stop();
  return result == ModalResult::Ok ? 1 : 0;
}

// `object` is null when no single object stands for the change, as after editing several texts or
// after a failed insertion.
void RefreshAfterEdit(IPanelHost& host, CMangaLayer& layer, CMangaVector* object) {
  RefreshVectorLayer(host.ActiveInput(), layer, object);
  host.UpdateWindows(Refresh::ObjectList | Refresh::ObjectRows | Refresh::ObjectPanelLayout |
                     Refresh::DocumentRepaint | Refresh::DocumentLayout | Refresh::NavigatorImage |
                     Refresh::NavigatorLayout | Refresh::LayerList);
  host.UpdateCommandStates();
}

bool IsActiveModified(IPanelHost& host) {
  const CMangaEngine* engine = host.ActiveEngine();
  return engine != nullptr && engine->IsModified();
}

/// After Cancel: the document shows the object as it was before the dialog's previews, and keeps the
/// modified mark it had then (`wasModified`), since nothing was changed.
void UndoPreview(IPanelHost& host, CMangaLayer& layer, CMangaVector* object, bool wasModified) {
  RefreshVectorLayer(host.ActiveInput(), layer, object);
  // The mark is cleared only if it was off before the dialog; a document with earlier unsaved
  // changes stays modified.
  if (CMangaEngine* engine = host.ActiveEngine(); engine != nullptr && !wasModified) engine->ClearModified();
  host.UpdateWindows(Refresh::DocumentRepaint | Refresh::DocumentLayout | Refresh::ObjectRows |
                     Refresh::NavigatorImage);
}

/// Shows an object's dialog, which previews its values on the object meanwhile. The object when the
/// user accepts; on cancel it gets back the properties from `before` and the answer is null, as it is
/// when the object is gone.
CMangaVector* ShowOnObject(IPanelHost& host, CMangaLayer& layer, std::int32_t index, CDialog& dialog,
                           const TMangaVectorProp& before) {
  // Read before the dialog opens, because its previews may set the mark.
  const bool wasModified = IsActiveModified(host);
  const bool accepted = dialog.ShowModal() == ModalResult::Ok;
  // The object is fetched again by its index, since a pointer from before the modal loop may no
  // longer be valid.
  CMangaVector* target = layer.GetVectors().GetItem(index);
  if (target == nullptr) return nullptr;
  if (!accepted) {
    // Both callers pass the dialog's own `prop` as `before`, by reference. A dialog that wrote its
    // new values into `prop` would make Cancel restore the wrong state.
    target->SetProp(before);
    UndoPreview(host, layer, target, wasModified);
    return nullptr;
  }
  return target;
}

void MarkModified(IPanelHost& host) {
  host.ActiveEngine()->MarkModified();
  host.MarkActiveModified();
}

// An object whose centre lies outside the view comes to the view's centre before its editor opens.
void BringIntoView(IPanelHost& host, const CMangaVector& object) {
  CMangaView* view = host.ActiveView();
  if (view == nullptr) return;
  const NRECT bounds = object.GetPixelBounds();
  const double cx = bounds.x + IntDiv(bounds.w, 2);
  const double cy = bounds.y + IntDiv(bounds.h, 2);
  double sx = 0;
  double sy = 0;
  view->CanvasToScreen(cx, cy, sx, sy);
  const CImage32* screen = view->GetScreenImage();
  // The left and top edges count as inside, the width and height as outside: on a screen 800 wide
  // a centre at 799 stays and one at 800 scrolls. An object that is only partly visible is not
  // moved while its centre is in view.
  if (sx >= 0 && sx < screen->GetWidth() && sy >= 0 && sy < screen->GetHeight()) return;
  const CWaitCursor wait;
  view->ScrollToCenterOn(cx, cy);
  view->InvalidateAll();
  host.UpdateWindows(Refresh::DocumentLayout | Refresh::ScrollBars | Refresh::NavigatorLayout);
}

// ---- Text objects ----

void EditTextObjects(IPanelHost& host, QWidget* owner, CMangaLayer& layer, std::int32_t layerIndex,
                     std::int32_t index, bool several) {
  // The calling command has already found an object at `index`, so the pointer is used without a
  // test.
  CMangaVector& object = *layer.GetVectors().GetItem(index);
  if (!AcceptMissingFont(host, owner, object.GetBalloon().GetFont())) return;
  TFormObjectText& dialog = TextDialog(host);
  // What the live preview may change: the block and the raster with its depth, and the box.
  const std::int32_t savedX = object.GetLeft();
  const std::int32_t savedY = object.GetTop();
  {
    const CWaitCursor wait;
    dialog.FillFontList();
    dialog.LoadFromObject(object);
    // This copy from before any preview serves both the undo step and Cancel, so it must be taken
    // before the dialog is shown.
    dialog.WorkObject.CopyFrom(object, host.ActiveEngine());
    // One text cannot stand for several objects, so with a multiple selection the preview starts
    // off and the memo is hidden.
    dialog.CheckBoxPreview->setChecked(!several);
    dialog.SpeedButton->setEnabled(HasRecentFont(dialog.RecentFonts()));
    dialog.SetMemoShown(!several);
    dialog.SetTitle(ToQString(GetMessageText(several ? kEditTextObjects : kEditTextObject)));
  }
  const bool wasModified = IsActiveModified(host);
  const bool accepted = ShowText(dialog) == 1;
  const CWaitCursor wait;
  CMangaVector* target = layer.GetVectors().GetItem(index);
  if (target == nullptr) return;
  const CMangaVector& saved = dialog.WorkObject;
  if (accepted) {
    if (several) {
      // One step takes the whole layer before the loop, so a single undo brings back all the
      // changed objects.
      host.ActiveUndo()->PushLayer(layer, layerIndex, "Vector Property");
      CMangaVectors& objects = layer.GetVectors();
      for (std::int32_t k = 0; k < objects.GetCount(); ++k) {
        CMangaVector* each = objects.GetItem(k);
        // The selection may mix kinds; only its text objects are changed.
        if (!objects.IsSelected(k) || each->GetKind() != VectorKind::Text) continue;
        // The flag goes with the memo: false here, where it is hidden, and true for a single
        // object, whose text is shown.
        dialog.ApplyToObject(*each, false);
        each->RenderText(each->GetBalloon());
      }
    } else {
      // The step holds the object from before the preview.
      target->CopyFrom(saved, host.ActiveEngine());
      // The order is restore, push, apply: pushed earlier the step would hold the previewed state,
      // pushed later the new one.
      host.ActiveUndo()->PushVectorEdit(*target, layerIndex, index, "Vector Property");
      dialog.ApplyToObject(*target, true);
      target->RenderText(target->GetBalloon());
    }
    MarkModified(host);
    RefreshAfterEdit(host, layer, several ? nullptr : target);
    PushRecentFont(host, ToU16(dialog.ComboBoxFont->currentText()));
    return;
  }
  if (several) return;
  target->CopyFrom(saved, host.ActiveEngine());
  // The preview may have left a raster of another depth, so the saved tiles go back through the
  // setter for their own depth: 8 bits, 1 bit, and 32 for anything else.
  switch (saved.GetImageBpp()) {
    case 8:
      target->SetImageTiles8(VectorKind::Text, saved.GetTile8());
      break;
    case 1:
      target->SetImageTiles1(VectorKind::Text, saved.GetTile1());
      break;
    default:
      target->SetImageTiles32(VectorKind::Text, saved.GetTile32());
      break;
  }
  target->SetPosition(savedX, savedY);
  UndoPreview(host, layer, target, wasModified);
}

// ---- The other kinds: their dialogs preview on the object's properties ----

void EditImageObject(IPanelHost& host, CMangaLayer& layer, std::int32_t layerIndex, std::int32_t index) {
  CMangaVector& object = *layer.GetVectors().GetItem(index);
  auto& dialog = host.Forms().Get<TFormObjectImg>();
  dialog.SetHost(&host);
  dialog.LoadFrom(object);
  // These are the properties from before the dialog, which both outcomes below start from.
  dialog.prop = object.GetProp();
  dialog.ShowPicture(object);
  const bool wasModified = IsActiveModified(host);
  const bool accepted = dialog.ShowModal() == ModalResult::Ok;
  CMangaVector* target = layer.GetVectors().GetItem(index);
  if (target == nullptr) return;
  // Written back for either answer. Cancel then has little left to do, and on OK the undo step
  // that follows records the object without the previewed values.
  target->SetProp(dialog.prop);
  if (!accepted) {
    UndoPreview(host, layer, target, wasModified);
    return;
  }
  host.ActiveUndo()->PushVectorEdit(*target, layerIndex, index, "Vector Property");
  target->SetName(ToU16(dialog.EditName->text()));
  dialog.ReadTo(target->GetProp());
  MarkModified(host);
  RefreshAfterEdit(host, layer, target);
}

void EditComicGuide(IPanelHost& host, CMangaLayer& layer, std::int32_t layerIndex, std::int32_t index) {
  CMangaVector& object = *layer.GetVectors().GetItem(index);
  auto& dialog = host.Forms().Get<TFormObjectComic>();
  dialog.LoadFrom(object.GetProp());
  dialog.prop = object.GetProp();
  dialog.EditName->setText(ToQString(object.GetName()));
  // `dialog.prop` is the copy that ShowOnObject restores on Cancel, so it has to be filled before
  // this call.
  CMangaVector* target = ShowOnObject(host, layer, index, dialog, dialog.prop);
  if (target == nullptr) return;
  host.ActiveUndo()->PushVectorEdit(*target, layerIndex, index, "Comic Template");
  // The name belongs to the object and not to the properties that ReadTo fills, so it is set
  // apart, after the undo step.
  target->SetName(ToU16(dialog.EditName->text()));
  dialog.ReadTo(target->GetProp());
  target->MakeThumbSize();
  target->UpdateThumb();
  MarkModified(host);
  RefreshAfterEdit(host, layer, target);
}

void EditShapeObject(IPanelHost& host, CMangaLayer& layer, std::int32_t layerIndex, std::int32_t index) {
  CMangaVector& object = *layer.GetVectors().GetItem(index);
  auto& dialog = host.Forms().Get<TFormObjectProperty>();
  dialog.SetHost(&host);
  dialog.LoadFrom(object, host.ActiveEngine()->GetDpi());
  dialog.prop = object.GetProp();
  CMangaVector* target = ShowOnObject(host, layer, index, dialog, dialog.prop);
  if (target == nullptr) return;
  // The properties from before the dialog, though it showed its values on the object meanwhile.
  host.ActiveUndo()->PushVectorProp(dialog.prop, layerIndex, index, "Vector Property");
  target->SetName(ToU16(dialog.EditName->text()));
  dialog.ReadTo(target->GetProp());
  target->UpdateThumb();
  MarkModified(host);
  RefreshAfterEdit(host, layer, target);
}

void EditRasterHeader(const CMangaLayer& layer, std::int32_t layerIndex, std::int32_t headerY,
                      const TRasterHeaderDialogs& header) {
  if (headerY < 0) return;
  // Rows are 70 high: 0 to 69 is row 0, 70 to 139 is row 1, and from 140 on no branch answers. A
  // negative position has already returned, so the division never sees one.
  const std::int32_t row = headerY / kHeaderRowHeight;
  if (layer.Is1bpp()) {
    if (row == 0 && header.binarise) header.binarise();
  } else if (layer.Is32bpp()) {
    // Both rows of a 32-bit layer open the levels, and the row number tells the callback which of
    // the two was meant. An empty callback is skipped.
    if (row <= 1 && header.levels) header.levels(row);
  } else if (layer.Is8bpp()) {
    if (row == 0 && header.levels) header.levels(0);
    if (row == 1 && header.halftone) header.halftone(layerIndex);
  }
}

}  // namespace

void PushRecentFont(IPanelHost& host, const std::u16string& face) {
  PushRecentFontEntry(TextDialog(host).RecentFonts(), face);
}

void AddTextObjectCommand(IPanelHost& host, QWidget* owner, std::int32_t x, std::int32_t y) {
  CMangaEngine* engine = host.ActiveEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  // Without an open document, an active vector layer and an undo list the command does nothing and
  // says nothing; a locked layer gets a warning.
  if (layer == nullptr || !layer->IsVector() || host.ActiveUndo() == nullptr) return;
  if (layer->IsLocked()) {
    WarnLocked(owner);
    return;
  }
  const std::int32_t layerIndex = engine->GetActiveIndex();
  CMangaVectors& objects = layer->GetVectors();
  TFormObjectText& dialog = TextDialog(host);
  const std::int32_t previousActive = objects.GetActiveIndex();
  std::int32_t at = -1;
  {
    const CWaitCursor wait;
    dialog.CheckBoxAA->setChecked(TextAntiAliasOption(host));
    dialog.SetMemoShown(true);
    dialog.SetTitle(ToQString(GetMessageText(kAddTextObject)));
    dialog.Memo->clear();
    dialog.FillFontList();
    dialog.DetectVertical();
    dialog.TextColor = host.GetControl().GetForeColor();
    dialog.EdgeColor = host.GetControl().GetBackColor();
    dialog.SpeedButton->setEnabled(HasRecentFont(dialog.RecentFonts()));
    dialog.CheckBoxPreview->setChecked(true);
    dialog.PreviewPending = false;
    // The live preview draws into a stand-in object, the active and only selected one meanwhile.
    at = layer->GetVectorInsertIndex();
    CMangaVector* preview = InsertLayerVector(*engine, *layer, at);
    if (preview == nullptr) return;
    at = objects.GetActiveIndex();
    preview->SetAA(dialog.CheckBoxAA->isChecked());
    preview->SetText(GetMessageText(kEditing));
    preview->RenderText(preview->GetBalloon());
    preview->SetPosition(x, y);
    dialog.WorkObject.CopyFrom(*preview, engine);
  }
  host.UpdateWindows(Refresh::ObjectList | Refresh::ObjectPanelLayout);
  // The stand-in object and its previews are no change to the document.
  const bool wasModified = engine->IsModified();
  const bool accepted = ShowText(dialog) == 1;
  const CWaitCursor wait;
  // The dialog may have closed the document meanwhile.
  layer = host.ActiveEngine() == engine ? engine->GetLayerAt(layerIndex) : nullptr;
  if (layer == nullptr) return;
  layer->GetVectors().Delete(at);
  // -1 means that no object was active before. This comes ahead of the next GetVectorInsertIndex,
  // so the place of the new object is worked out with the earlier object active again.
  if (previousActive != -1) layer->GetVectors().SetActive(previousActive);
  if (!accepted) {
    UndoPreview(host, *layer, nullptr, wasModified);
    host.UpdateWindows(Refresh::ObjectList | Refresh::LayerList | Refresh::NavigatorLayout);
    host.UpdateCommandStates();
    return;
  }
  CMangaVector* object = InsertLayerVector(*engine, *layer, layer->GetVectorInsertIndex());
  if (object == nullptr) {
    RefreshAfterEdit(host, *layer, nullptr);
    return;
  }
  // Pushed after the insertion, because the step needs the index of the new object.
  host.ActiveUndo()->PushVectorAdd(layerIndex, layer->GetVectors().GetActiveIndex(), "Vector (Add Text)");
  // Only the memo's first paragraph is passed here: of "Hello" and "World" on two lines it is
  // "Hello". ApplyToObject must come after it.
  object->SetText(ToU16(dialog.Memo->document()->firstBlock().text()));
  object->SetEngine(engine);
  dialog.ApplyToObject(*object, true);
  object->RenderText(object->GetBalloon());
  object->SetPosition(x, y);
  MarkModified(host);
  RefreshAfterEdit(host, *layer, object);
  PushRecentFont(host, ToU16(dialog.ComboBoxFont->currentText()));
}

void EditObjectPropertiesCommand(IPanelHost& host, QWidget* owner, std::int32_t index, std::int32_t headerY,
                                 const TRasterHeaderDialogs& header) {
  CMangaEngine* engine = host.ActiveEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr || host.ActiveUndo() == nullptr) return;
  const std::int32_t layerIndex = engine->GetActiveIndex();
  if (!layer->IsVector()) {
    if (layer->IsLocked()) {
      WarnLocked(owner);
      return;
    }
    // On a raster layer `index` plays no part; the height of the click in the header chooses the
    // dialog.
    EditRasterHeader(*layer, layerIndex, headerY, header);
    host.UpdateWindows(Refresh::LayerList);
    return;
  }
  // -1 stands for no object, which ends the command without a message, even on a locked layer.
  if (index == -1) return;
  if (layer->IsLocked()) {
    WarnLocked(owner);
    return;
  }
  CMangaVectors& objects = layer->GetVectors();
  CMangaVector* object = objects.GetItem(index);
  if (object == nullptr) return;
  // The dialogs preview on the active object and Cancel restores the object at `index`: they must be
  // one. An object already selected keeps the others with it; any other becomes the only one.
  if (objects.GetActiveIndex() != index) {
    if (objects.IsSelected(index)) {
      objects.MakeActive(index);
    } else {
      objects.SetActive(index);
    }
    host.UpdateWindows(Refresh::ObjectList | Refresh::DocumentRepaint);
  }
  // Counted after the activation above, since SetActive may just have reduced the selection to one
  // object.
  const bool several = objects.CountSelected() > 1;
  // With several objects selected the view stays where it is.
  if (!several) BringIntoView(host, *object);
  switch (object->GetKind()) {
    case VectorKind::Text:
      EditTextObjects(host, owner, *layer, layerIndex, index, several);
      break;
    case VectorKind::Image:
      EditImageObject(host, *layer, layerIndex, index);
      break;
    case VectorKind::ComicGuide:
      EditComicGuide(host, *layer, layerIndex, index);
      break;
    case VectorKind::Perspective3D:
      EditObject3DScene(host, index);
      break;
    default:
      EditShapeObject(host, *layer, layerIndex, index);
      break;
  }
  // Runs after Cancel too, since the editors do not report which answer was given.
  host.UpdateWindows(Refresh::LayerList);
}

// False means that there is no document, no undo list or no text layer at `index`. A declined
// font, Cancel and a layer that vanished meanwhile all return true, as the command did take the
// layer on.
bool EditTextLayerCommand(IPanelHost& host, QWidget* owner, std::int32_t index) {
  CMangaEngine* engine = host.ActiveEngine();
  if (engine == nullptr || host.ActiveUndo() == nullptr) return false;
  CMangaLayer* layer = engine->GetLayerAt(index);
  if (layer == nullptr || !layer->IsText()) return false;
  // The layer becomes active before the font question, so it stays active even when the user
  // declines.
  if (engine->GetActiveIndex() != index) engine->SetActiveLayer(index);
  if (!AcceptMissingFont(host, owner, layer->GetTextBalloon().GetFont())) return true;
  TFormObjectText& dialog = TextDialog(host);
  // The whole layer as it was, for Cancel and for the undo step.
  auto saved = std::make_unique<CMangaLayer>();
  {
    const CWaitCursor wait;
    dialog.FillFontList();
    dialog.LoadFromTextLayer(*layer);
    dialog.CheckBoxPreview->setEnabled(true);
    dialog.CheckBoxPreview->setChecked(true);
    dialog.SpeedButton->setEnabled(HasRecentFont(dialog.RecentFonts()));
    dialog.SetMemoShown(true);
    dialog.SetTitle(ToQString(GetMessageText(kEditTextObject)));
    saved->CopyWithPlanes(*layer, engine);
  }
  const bool wasModified = engine->IsModified();
  const bool accepted = ShowText(dialog) == 1;
  // The layer pointer from before the dialog is not reused: the engine must still be the active
  // one and must still have a layer at this index.
  layer = host.ActiveEngine() == engine ? engine->GetLayerAt(index) : nullptr;
  if (layer == nullptr) return true;
  const CWaitCursor wait;
  // The saved layer returns for either answer. For Cancel that is the whole restoration; for OK it
  // makes the undo step hold the text from before the preview, and the dialog's values are applied
  // on top.
  layer->CopyWithPlanes(*saved, engine);
  if (accepted) {
    host.ActiveUndo()->PushLayer(*layer, index, "Edit Text");
    dialog.ApplyToTextLayer(*layer, true);
    layer->RenderTextBalloon(layer->GetTextBalloon());
    MarkModified(host);
  } else if (!wasModified) {
    // Only a document that was unmodified before the dialog loses the mark its previews may have
    // set.
    engine->ClearModified();
  }
  // Repainted after Cancel as well, because the view may still show the last preview.
  if (CMangaView* view = host.ActiveView()) view->InvalidateAll();
  host.UpdateWindows(Refresh::DocumentRepaint | Refresh::DocumentLayout | Refresh::LayerList |
                     Refresh::LayerPanelLayout | Refresh::NavigatorImage);
  host.UpdateCommandStates();
  return true;
}

}  // namespace zenk
