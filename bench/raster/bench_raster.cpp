// scripts/bench raster: the raster core beside its references, one line a comparison.
#include <QGuiApplication>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

#include "raster/bench_line.h"

namespace {

// One row adds one comparison.
const bench::TLine kLines[] = {
    {"blend-normal", 1.0, bench::BlendNormal},
    {"blend-translucent", 1.0, bench::BlendTranslucent},
    {"blend-multiply", 5.0, bench::BlendMultiply},
    {"dab-10", 1.0, bench::Dab10},
    {"dab-50", 2.0, bench::Dab50},
    {"dab-250", 4.0, bench::Dab250},
    {"dab-250-threads", 4.0, bench::Dab250Threaded},
    {"gauss-3", 1.0, bench::Gauss3},
    {"gauss-20", 3.0, bench::Gauss20},
    {"gauss-3-one", 1.0, bench::Gauss3OneThread},
    {"gauss-20-one", 3.0, bench::Gauss20OneThread},
};

}  // namespace

int main(int argc, char** argv) {
  // QPainter spreads large images over the global pool; every line compares one thread with one thread.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  bench::InitGaussReference(argv[0]);
  const char* only = argc > 1 ? argv[1] : nullptr;
  for (const auto& line : kLines) {
    if (only != nullptr && std::string(only) != line.name) continue;
    const bench::TMeasure m = line.run();
    const double ratio = m.referenceSeconds / m.oursSeconds;
    std::printf("%-17s %5.2f  bar %4.2f  %-5s %6.0f Mpx/s against %s %.0f Mpx/s%s\n", line.name, ratio,
                line.bar, ratio >= line.bar && m.withinTolerance ? "ok" : "short",
                m.pixels / m.oursSeconds / 1e6, m.reference.c_str(), m.pixels / m.referenceSeconds / 1e6,
                m.note.c_str());
    std::fflush(stdout);
  }
  return 0;
}
