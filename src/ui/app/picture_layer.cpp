// A picture file added to the active document as a layer (files dropped on the layer panel).
#include <QFileInfo>

#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/lang/text_catalogue.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/picture_open.h"

namespace zenk {

// Loads the file as a separate document, then copies that document's layer 0 in above the active
// layer. It returns false silently when no layer can be added, and shows a message when the
// picture cannot be read.
bool TMainForm::AddImageLayer(const std::u16string& path) {
  TMDIChild* child = GetActiveChild();
  if (child == nullptr || IsBusy()) return false;
  CMangaEngine& engine = child->GetEngine();
  if (!engine.CanAddLayer()) return false;
  const QString suffix = QFileInfo(ToQString(path)).suffix().toLower();
  const std::u16string extension = suffix.isEmpty() ? std::u16string() : u"." + ToU16(suffix);
  std::unique_ptr<CMangaEngine> picture;
  TPictureReport report;
  // Covers an extension that is not taken, where LoadPictureDocument never runs to fill the
  // report.
  report.refusal = PictureProblem::Unreadable;
  if (IsPictureExtension(extension)) {
    picture = LoadPictureDocument(path, extension, ToU16(QFileInfo(ToQString(path)).completeBaseName()),
                                  &align_, &system_, &report);
  }
  if (!picture || picture->GetLayerAt(0) == nullptr) {
    MsgBox(this, PictureProblemText(report.refusal) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  // Index and parent are read before the insertion, while the old active layer is still the active
  // one.
  const std::int32_t below = engine.GetActiveIndex();
  const CMangaLayer* active = engine.GetActiveLayer();
  const std::int32_t parent = active != nullptr ? active->GetParentId() : -1;
  CMangaLayer* layer = engine.InsertLayerCopy(below, *picture->GetLayerAt(0));
  if (layer == nullptr) return false;
  // The copy carries the picture document's id; in this document it needs one of its own.
  layer->SetId(engine.GetNextLayerId());
  // The new layer joins the old active layer's parent, or gets -1 when there was no active layer.
  layer->SetParentId(parent);
  layer->SetGroup(-1);
  // With active index 2 the picture becomes layer 3, and the undo entry names the same index.
  engine.SetActiveLayer(below + 1);
  child->GetUndo().PushLayerInsert(below + 1, "Layer Add");
  engine.MarkModified();
  child->SetModified();
  UpdateWindows(Refresh::LayerPanelLayout | Refresh::DocumentLayout | Refresh::ObjectPanelLayout |
                Refresh::NavigatorLayout);
  return true;
}

}  // namespace zenk
