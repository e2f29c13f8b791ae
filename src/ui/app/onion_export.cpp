/*
 * Merges the document once for each entry of the animation's frame list and writes every result as
 * a numbered PNG. CFrameSolo hides the other entries only while the merge runs, so visibility is
 * already restored when the file is written. A failed step or a progress answer of 0 ends the run
 * with the count so far.
 */
#include "ui/app/onion_export.h"

#include <vector>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/merge_option.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {
namespace {

// Shows only one frame's entry for its life, and gives every entry its own visibility back.
class CFrameSolo {
 public:
  CFrameSolo(CMangaEngine& engine, const std::vector<std::int32_t>& entries, std::int32_t shown)
      : engine_(engine), entries_(entries) {
    for (const std::int32_t entry : entries_) {
      CMangaLayer* layer = engine_.GetLayerAt(entry);
      // The state is recorded before it changes, in entry order, which the destructor relies on.
      // The shown entry is not switched on, so one that is hidden in the document stays hidden.
      visible_.push_back(layer->IsVisible());
      if (entry != shown) layer->SetVisible(false);
    }
  }
  ~CFrameSolo() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      engine_.GetLayerAt(entries_[i])->SetVisible(visible_[i]);
  }
  CFrameSolo(const CFrameSolo&) = delete;
  CFrameSolo& operator=(const CFrameSolo&) = delete;

 private:
  CMangaEngine& engine_;
  // Only a reference is held, so the list must outlive this object.
  const std::vector<std::int32_t>& entries_;
  std::vector<bool> visible_;
};

}  // namespace

std::u16string OnionFrameName(const std::u16string& stem, std::int32_t number) {
  std::u16string digits;
  // The digits are ASCII, so widening each character is exact; 7 gives "_0007.png", while 12345
  // keeps five digits.
  for (const char c : std::to_string(number)) digits.push_back(static_cast<char16_t>(c));
  while (digits.size() < 4) digits.insert(digits.begin(), u'0');
  return stem + u"_" + digits + u".png";
}

std::int32_t WriteOnionFrames(CMangaEngine& engine, const std::u16string& stem,
                              const TProgressCallback& progress) {
  if (engine.IsBusy()) return 0;
  const std::vector<std::int32_t> entries = engine.GetAnimation().GetFrameList();
  const bool transparent = engine.GetCheckerBG();
  TMangaMergeOption option;
  // A back colour of 0 has zero alpha, which the RGBA writer chosen below can keep.
  option.backColor = transparent ? 0u : engine.GetBackgroundArgb();
  CImageTile32 plane;
  std::int32_t written = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!plane.Resize(engine.GetWidth(), engine.GetHeight())) return written;
    bool merged = false;
    {
      const CFrameSolo solo(engine, entries, entries[i]);
      merged = engine.GetRaster().MergeToTile32(plane, option, 0, engine.GetHeight(), {});
    }
    const std::u16string path = OnionFrameName(stem, static_cast<std::int32_t>(i) + 1);
    const int dpi = engine.GetDpi();
    if (!merged ||
        !(transparent ? WritePngRgba32(path, plane, {}, dpi) : WritePngRgb32(path, plane, {}, dpi))) {
      return written;
    }
    ++written;
    if (ReportProgressCount(progress, written, static_cast<std::int32_t>(entries.size())) == 0)
      return written;
  }
  return written;
}

}  // namespace zenk
