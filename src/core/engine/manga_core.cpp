#include "core/engine/manga_core.h"

#include <atomic>
#include <random>

#include "core/host/host.h"

namespace zenk {
namespace {

// Serials start at a random value each run, so that a reference a document left on the clipboard in an
// earlier run names nothing in this one; within a run they only grow.
std::uint64_t NextDocumentSerial() {
  static std::atomic<std::uint64_t> counter{std::random_device{}() & 0x3FFFFFFFu};
  return ++counter;
}

}  // namespace

CMangaCore::CMangaCore(CMangaAlign* align, CMangaSystem* system)
    : align_(align),
      system_(system),
      serial_(NextDocumentSerial()),
      naviImage_(std::make_unique<CImage32>()),
      naviSource_(std::make_unique<CImage32>()) {}

CMangaCore::~CMangaCore() = default;

void CMangaCore::CopyHeader(const CMangaCore& source) {
  modified_ = source.modified_;
  name_ = source.name_;
  comicGuide_ = source.comicGuide_;
  createTime_ = source.createTime_;
  revision_ = source.revision_;
  width_ = source.width_;
  height_ = source.height_;
  dpi_ = source.dpi_;
  checkerBG_ = source.checkerBG_;
  background_ = source.background_;
}

std::int32_t CMangaCore::SetDpi(std::int32_t dpi) {
  dpi_ = dpi <= 0 ? 600 : dpi;
  return dpi_;
}

std::uint32_t CMangaCore::GetBackgroundArgb() const {
  return 0xFF000000u | static_cast<std::uint32_t>(background_[2]) << 16 |
         static_cast<std::uint32_t>(background_[1]) << 8 | background_[0];
}

void CMangaCore::RecordModifierKeys() {
  shiftDown_ = Host().keys->IsKeyDown(VirtualKey::Shift) ? 1 : 0;
  ctrlDown_ = Host().keys->IsKeyDown(VirtualKey::Ctrl) ? 1 : 0;
}

std::int64_t CMangaCore::GetWorkPlaneBytes() const {
  return work8A_.GetTileBytes() + work8B_.GetTileBytes() + work32A_.GetTileBytes() +
         capture32_.GetTileBytes() + capture8_.GetTileBytes() + capture1_.GetTileBytes();
}

void CMangaCore::FreeWorkPlanes() {
  work8A_.FreeTiles();
  work8B_.FreeTiles();
  work32A_.FreeTiles();
  work32B_.FreeTiles();
  work8C_.FreeTiles();
}

}  // namespace zenk
