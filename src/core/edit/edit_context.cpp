/*
 * Gives edits one place to reach the view, undo history, tool state, keys and progress window, and
 * a guard that shows that window for a scope. These pieces are borrowed pointers, and the
 * accessors that go through one test it first, answering null, false or an empty callback when it
 * is missing. The shape brush alone is owned here.
 */
#include "core/edit/edit_context.h"

#include "core/brush/manga_brush.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tool/manga_control.h"
#include "core/host/host.h"
#include "core/view/manga_view.h"

namespace zenk {

CEditContext::CEditContext(CMangaView* view, CMangaUndo* undo, CMangaControl* control)
    : view_(view), undo_(undo), control_(control) {}

// Defined here because the header only forward-declares CMangaBrush, and unique_ptr needs the
// complete type to delete it.
CEditContext::~CEditContext() = default;

// Created on the first call and then reused, so a later call changes the type of the brush an
// earlier caller still holds.
CMangaBrush* CEditContext::SetupShapeBrush(const CBrushInfo& info) {
  if (shapeBrush_ == nullptr) shapeBrush_ = std::make_unique<CMangaBrush>();
  shapeBrush_->SetType(info.GetType());
  shapeBrush_->SetEraseMode(false);
  return shapeBrush_.get();
}

bool CEditContext::UsesShapeDither() const {
  return control_ != nullptr && control_->brushDither;
}

void CEditContext::BeginEdgeStroke(CMangaEngine& engine, const CBrushInfo& /*brush*/) {
  engine.GetWorkTile8A().FreeTiles();
  engine.GetWorkTile8B().FreeTiles();
}

void CEditContext::ReleaseWorkPlanes(CMangaEngine& engine) {
  engine.GetWorkTile8A().FreeTiles();
  engine.GetWorkTile8B().FreeTiles();
  engine.GetWorkTile32A().FreeTiles();
}

CMangaEngine* CEditContext::GetEngine() const {
  return view_ != nullptr ? view_->GetEngine() : nullptr;
}

namespace {

// An injected table replaces the host's entirely; a key it reports as up is not looked up again in
// the host.
bool KeyDown(const CHostKeys* keys, VirtualKey key) {
  const CHostKeys* table = keys != nullptr ? keys : Host().keys;
  return table != nullptr && table->IsKeyDown(key);
}

}  // namespace

bool CEditContext::IsCtrlDown() const {
  return KeyDown(keys_, VirtualKey::Ctrl);
}

TProgressCallback CEditContext::GetProgressCallback() const {
  return progress_ != nullptr ? progress_->GetProgressCallback() : TProgressCallback();
}

// The pointer is kept from construction, so the window that was shown is also the one hidden, even
// if SetProgress is called in between.
CEditProgressScope::CEditProgressScope(const CEditContext& context, bool cancellable)
    : progress_(context.GetProgress()) {
  if (progress_ != nullptr) progress_->ShowProgress(cancellable);
}

CEditProgressScope::~CEditProgressScope() {
  if (progress_ != nullptr) progress_->HideProgress();
}

TProgressCallback CEditProgressScope::Callback() const {
  return progress_ != nullptr ? progress_->GetProgressCallback() : TProgressCallback();
}

void CEditProgressScope::DisableProgressCancel() {
  if (progress_ != nullptr) progress_->DisableProgressCancel();
}

}  // namespace zenk
