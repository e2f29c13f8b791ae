// The panels' benchmark lines: name, ratio (the small document's time over the large one's, so 1 means
// the view's work does not grow with the document), bar, verdict, figures.
#include <QGuiApplication>

#include <cstdio>
#include <string>

#include "core/engine/manga_engine.h"
#include "platform/qt_font_host.h"
#include "support/bench_doc.h"
#include "support/bench_timing.h"
#include "ui/panels/layer/layer_list_view.h"

namespace {

using zenk::CMangaBenchDoc;
using zenk::CMangaViewLayer;

constexpr std::int32_t kPanelWidth = 213;
constexpr std::int32_t kPanelHeight = 200;
constexpr int kRedraws = 200;

// A scroll bar held half-way down the list.
class CMiddleScroll final : public zenk::IListScrollBar {
 public:
  int GetPosition() const override { return position_; }
  bool IsEnabled() const override { return maximum_ > 0; }
  void Setup(int count, int rowPixels, int visibleHeight) override {
    maximum_ = std::max(count * rowPixels - visibleHeight - 1, 0);
    position_ = maximum_ / 2;
  }
  void Clamp() override { position_ = std::min(position_, maximum_); }
  void SetPosition(int position) override { position_ = std::clamp(position, 0, maximum_); }

 private:
  int position_ = 0;
  int maximum_ = 0;
};

// The time of one redraw of the list of a document with `layers` layers of every raster kind.
double RedrawSeconds(int layers) {
  CMangaBenchDoc doc(600, 800);
  zenk::CMangaEngine& engine = *doc.GetEngine();
  for (int k = 1; k < layers; ++k) {
    std::int32_t index = 0;
    if (k % 3 == 0) engine.AddLayer8(&index, false);
    if (k % 3 == 1) engine.AddLayer1(&index, false);
    if (k % 3 == 2) engine.AddLayer32(&index, false);
  }
  CMiddleScroll scroll;
  CMangaViewLayer list;
  list.Attach(&scroll, 0);
  list.Resize(doc.GetView(), kPanelWidth, kPanelHeight);
  list.Draw(doc.GetView());
  return zenk::BestSeconds(
             [&] {
               for (int k = 0; k < kRedraws; ++k) list.Draw(doc.GetView());
             },
             5) /
         kRedraws;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const auto glyphs = zenk::InstallQtGlyphs();
  const double small = RedrawSeconds(20);
  const double large = RedrawSeconds(1024);
  char figures[160];
  std::snprintf(figures, sizeof figures, "  %.1f us with 20 layers, %.1f us with 1024", small * 1e6,
                large * 1e6);
  zenk::PrintBenchLine("layer-list", small / large, 0.5, figures);
  return 0;
}
