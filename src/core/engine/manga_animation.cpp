/*
 * Maps layer-list indices to onion-skin frames and renders the two neighbouring frames as ink
 * planes. Update finds the frame of a layer, and BuildFrame turns each neighbour's number back
 * into a list index, then renders that entry or empties the plane. Each plane's mipmap is rebuilt
 * right after the plane changes, so the two stay in step.
 */
#include "core/engine/manga_animation.h"

#include "core/engine/manga_engine.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {

CMangaEngineAnimation::CMangaEngineAnimation(CMangaEngine* engine) : engine_(engine) {
  prevMipmap_.SetSource(&prev_);
  nextMipmap_.SetSource(&next_);
}

std::int32_t CMangaEngineAnimation::GetFrameOfLayer(std::int32_t index) const {
  const CMangaLayers& layers = engine_->GetLayers();
  if (index < 0 || index >= layers.GetCount()) return -1;
  std::int32_t frame = 0;
  // Children come before their folder in the list and so share its frame: with a child at 0, its
  // folder at 1 and a plain layer at 2, the frames are 0, 0 and 1.
  for (std::int32_t i = 0; i < index; ++i) frame += layers.GetItem(i)->GetParentId() == -1 ? 1 : 0;
  return frame;
}

std::int32_t CMangaEngineAnimation::GetLayerOfFrame(std::int32_t frame) const {
  if (frame < 0) return -1;
  const CMangaLayers& layers = engine_->GetLayers();
  std::int32_t seen = 0;
  for (std::int32_t i = 0; i < layers.GetCount(); ++i) {
    if (layers.GetItem(i)->GetParentId() != -1) continue;
    if (seen++ == frame) return i;
  }
  return -1;
}

std::vector<std::int32_t> CMangaEngineAnimation::GetFrameList() const {
  std::vector<std::int32_t> frames;
  for (std::int32_t i = 0; i < engine_->GetLayers().GetCount(); ++i) {
    const std::int32_t top = engine_->GetFrameIndex(i);
    // Only adjacent repeats are dropped, which suffices as long as the entries of one frame lie
    // together.
    if (frames.empty() || frames.back() != top) frames.push_back(top);
  }
  return frames;
}

void CMangaEngineAnimation::Update(std::int32_t index) {
  const std::int32_t f = GetFrameOfLayer(index);
  // For the first frame this asks for -1, which has no layer, so the plane is emptied; the last
  // frame's successor ends the same way.
  BuildFrame(f - 1, prev_, prevMipmap_);
  BuildFrame(f + 1, next_, nextMipmap_);
}

void CMangaEngineAnimation::BuildFrame(std::int32_t frame, CImageTile8& plane, CMangaMipmap8& mipmap) {
  const std::int32_t entry = GetLayerOfFrame(frame);
  if (entry < 0) {
    ClearFrame(plane, mipmap);
  } else {
    RenderFrame(entry, plane, mipmap);
  }
}

void CMangaEngineAnimation::RenderFrame(std::int32_t layer, CImageTile8& plane, CMangaMipmap8& mipmap) {
  CImageTile32 rendered;
  engine_->GetRaster().RenderLayerToTile32(rendered, layer);
  plane.Resize(rendered.GetWidth(), rendered.GetHeight());
  // The ink is the inverted luminance, weighed by the rendered alpha.
  TBltOp8 ink;
  ink.op = 6;
  BltTile32ToTile8(ink, plane, 0, 0, rendered);
  // Empty tiles go before the mipmap levels are built from the plane.
  plane.FreeEmptyTiles();
  mipmap.SetSource(&plane);
  mipmap.ResizeLevels();
  mipmap.BuildLevels();
}

void CMangaEngineAnimation::ClearFrame(CImageTile8& plane, CMangaMipmap8& mipmap) {
  plane.FreeTiles();
  mipmap.SetSource(&plane);
  mipmap.ResizeLevels();
  mipmap.BuildLevels();
}

}  // namespace zenk
