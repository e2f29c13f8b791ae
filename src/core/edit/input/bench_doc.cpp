/*
 * Builds a complete document that needs no real window and keeps what its view presents in an
 * in-memory front image. The constructor creates the parts in dependency order, passes raw
 * pointers from one to the next and ends with a first paint into that image. Presented blocks and
 * single pixels then land in the same buffer.
 */
#include "core/edit/input/bench_doc.h"

#include <algorithm>
#include <cstring>

#include "core/engine/tool/tool_state.h"

namespace zenk {

void CBenchWindow::PresentRect(const CImage32& image, std::int32_t x, std::int32_t y, std::int32_t sx,
                               std::int32_t sy, std::int32_t w, std::int32_t h) {
  // A change of image size discards the old front content, so until further presents arrive
  // everything outside the presented block is 0.
  if (front_.GetWidth() != image.GetWidth() || front_.GetHeight() != image.GetHeight()) {
    front_.Resize(image.GetWidth(), image.GetHeight());
    front_.Fill(0);
  }
  // Clip the block to both images, then copy it row by row.
  const std::int32_t left = std::max({0, -x, -sx});
  const std::int32_t top = std::max({0, -y, -sy});
  // The limits are offsets inside the block: x = -5 gives left = 5, so copying starts at front
  // column 0 and source column sx + 5.
  const std::int32_t right = std::min({w, front_.GetWidth() - x, image.GetWidth() - sx});
  const std::int32_t bottom = std::min({h, front_.GetHeight() - y, image.GetHeight() - sy});
  for (std::int32_t row = top; row < bottom && left < right; ++row) {
    std::memcpy(front_.PixelAt(x + left, y + row), image.PixelAt(sx + left, sy + row),
                sizeof(std::uint32_t) * static_cast<std::size_t>(right - left));
  }
  ++presents_;
}

void CBenchWindow::DrawPixels(const std::vector<TWindowPixel>& pixels) {
  for (const TWindowPixel& p : pixels) front_.SetPixel(p.x, p.y, p.color);
}

CMangaBenchDoc::CMangaBenchDoc(std::int32_t width, std::int32_t height, std::int32_t clientWidth,
                               std::int32_t clientHeight, CMangaEvent::TClock clock)
    : align_(std::make_unique<CMangaAlign>()),
      control_(std::make_unique<CMangaControl>()),
      system_(std::make_unique<CMangaSystem>()),
      undo_(std::make_unique<CMangaUndo>()) {
  // Declaration order matters for these raw pointers: engine_, view_ and event_ are declared after
  // the parts they are given, so they are destroyed before them.
  engine_ = std::make_unique<CMangaEngine>(align_.get(), system_.get());
  engine_->NewCanvas(width, height, LayerKind::Bit32);
  view_ = std::make_unique<CMangaView>();
  view_->SetEngine(engine_.get());
  view_->SetClientSize(clientWidth, clientHeight);
  view_->CenterCanvas();
  event_ = std::make_unique<CMangaEvent>(std::move(clock));
  event_->Attach(view_.get(), &tool_, undo_.get(), control_.get(), nullptr);
  system_->GetGrid().SetVisible(false);
  system_->SetRulerShow(false);
  // As a window does when it is first shown: later paints refresh only what changed.
  view_->Paint(&window_);
}

CMangaBenchDoc::~CMangaBenchDoc() = default;

void CMangaBenchDoc::CanvasToClient(double x, double y, double& cx, double& cy) const {
  view_->CanvasToScreen(x, y, cx, cy);
}

}  // namespace zenk
