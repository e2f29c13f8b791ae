/*
 * Packs one layer into a copy of its record and a tile stream for the plane its kind uses, and
 * restores it from these. Pack fills at most one of the three packers, and Unpack picks the packer
 * by the kind that the record copy has just given the target. UnpackOnto wraps Unpack for a layer
 * that stays in the document.
 */
#include "core/engine/undo/layer_packed.h"

namespace zenk {

CMangaLayerPacked::~CMangaLayerPacked() = default;

void CMangaLayerPacked::Clear() {
  copy_.reset();
  packer32_.reset();
  packer8_.reset();
  packer1_.reset();
  width_ = 0;
  height_ = 0;
}

void CMangaLayerPacked::Pack(const CMangaLayer& layer, CMangaEngine* engine) {
  // A second Pack must not leave the packer of another kind behind, as GetMemorySize adds up
  // whichever packers exist.
  Clear();
  copy_ = std::make_unique<CMangaLayer>();
  copy_->Copy(layer, engine);
  // A layer copy leaves the items out; the snapshot keeps them, or undoing a delete would lose them.
  if (layer.GetOverlay().HasItems()) copy_->GetOverlay().CopyFrom(layer.GetOverlay());
  switch (layer.GetKind()) {
    case LayerKind::Bit1: {
      packer1_ = std::make_unique<CTilePacker1>(mode_);
      const NRECT bounds = layer.GetTile1().GetTileBounds();
      packer1_->Pack1(layer.GetTile1(), &bounds);
      width_ = layer.GetTile1().GetWidth();
      height_ = layer.GetTile1().GetHeight();
      break;
    }
    case LayerKind::Bit8: {
      packer8_ = std::make_unique<CTilePacker8>(mode_);
      const NRECT bounds = layer.GetTile8().GetUsedBounds();
      packer8_->Pack8(layer.GetTile8(), &bounds);
      width_ = layer.GetTile8().GetWidth();
      height_ = layer.GetTile8().GetHeight();
      break;
    }
    case LayerKind::Bit32:
    case LayerKind::Text: {
      packer32_ = std::make_unique<CTilePacker32>(mode_);
      const NRECT bounds = layer.GetTile32().GetUsedBounds();
      packer32_->Pack32(layer.GetTile32(), &bounds);
      width_ = layer.GetTile32().GetWidth();
      height_ = layer.GetTile32().GetHeight();
      break;
    }
    default:
      // Vector layers and folders have no plane; their stored size is all there is.
      width_ = layer.GetWidth();
      height_ = layer.GetHeight();
      break;
  }
}

void CMangaLayerPacked::Unpack(CMangaLayer& target, CMangaEngine* engine) const {
  if (!copy_) return;
  target.Copy(*copy_, engine);
  // The plane gets its packed size before the tiles are written into it.
  target.Resize(width_, height_);
  if (copy_->GetOverlay().HasItems()) {
    target.GetOverlay().CopyFrom(copy_->GetOverlay());
  } else {
    // Items the target gained since the snapshot must go, or they would survive the step.
    target.GetOverlay().Clear();
  }
  target.FitOverlayToDocument();
  // The kind is read after Copy, so it is the packed layer's kind and matches the packer that Pack
  // filled.
  switch (target.GetKind()) {
    case LayerKind::Bit1:
      if (packer1_) packer1_->Unpack1(target.GetTile1());
      break;
    case LayerKind::Bit8:
      if (packer8_) packer8_->Unpack8(target.GetTile8());
      break;
    case LayerKind::Bit32:
    case LayerKind::Text:
      if (packer32_) packer32_->Unpack32(target.GetTile32());
      break;
    default:
      break;
  }
  target.RefreshAll();
}

void CMangaLayerPacked::UnpackOnto(CMangaLayer& target, CMangaEngine* engine) const {
  if (!copy_) return;
  // The flags are read first, because Unpack overwrites the whole property record with the packed
  // one.
  const TLayerFlags flags = TLayerFlags::Of(target.GetProp());
  Unpack(target, engine);
  flags.ApplyTo(target.GetProp());
}

std::int64_t CMangaLayerPacked::GetMemorySize() const {
  std::int64_t bytes = 0;
  if (packer32_) bytes += packer32_->GetMemorySize();
  if (packer8_) bytes += packer8_->GetMemorySize();
  if (packer1_) bytes += packer1_->GetMemorySize();
  if (copy_) bytes += copy_->GetMemorySize();
  return bytes;
}

}  // namespace zenk
