/*
 * Fills a fixed set of slots from the front, and turns each picture into a tile plane with mipmap
 * levels built from it.
 */
#include "core/engine/manga_overlay.h"

namespace zenk {

void COverlayImage::SetImage(const CImage32& image) {
  plane_.AssignImage(image);
  mipmap_.SetSource(&plane_);
  // The levels are resized first because the new image may differ in size.
  mipmap_.ResizeLevels();
  mipmap_.BuildLevels();
}

COverlayImage* CMangaEngineOverlay::Add() {
  if (count_ >= kMaxImages) return nullptr;
  images_[count_] = std::make_unique<COverlayImage>();
  return images_[count_++].get();
}

COverlayImage* CMangaEngineOverlay::AddImage(const CImage32& image) {
  COverlayImage* overlay = Add();
  if (overlay != nullptr) overlay->SetImage(image);
  return overlay;
}

void CMangaEngineOverlay::Clear() {
  for (auto& image : images_) image.reset();
  count_ = 0;
}

}  // namespace zenk
