#pragma once
// One comparison of the raster benchmark: our code and a reference on the same pixels, each timed as the
// best of several runs. The ratio printed is the reference's time over ours, so higher is better.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace bench {

struct TMeasure {
  double oursSeconds = 0.0;
  double referenceSeconds = 0.0;
  /// Pixels one run handles, for the Mpx/s figures.
  double pixels = 0.0;
  std::string reference;
  /// Appended to the figures.
  std::string note;
  /// False when the outputs differ by more than the line allows: then the line falls short.
  bool withinTolerance = true;
};

struct TLine {
  const char* name;
  /// The ratio this line must reach.
  double bar;
  std::function<TMeasure()> run;
};

/// The best time of `runs` calls of `body`, each after an untimed `reset`.
inline double BestSeconds(int runs, const std::function<void()>& reset, const std::function<void()>& body) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    reset();
    const auto start = std::chrono::steady_clock::now();
    body();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

/// Deterministic pixel noise shared by the lines (xorshift; not the program's generator).
class TNoise {
 public:
  explicit TNoise(std::uint32_t seed) : state_(seed | 1u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  std::uint32_t state_;
};

// The lines of each group of comparisons.
TMeasure BlendNormal();
TMeasure BlendTranslucent();
TMeasure BlendMultiply();
TMeasure Dab10();
TMeasure Dab50();
TMeasure Dab250();
/// Ours on every core against libmypaint on its one.
TMeasure Dab250Threaded();
/// Starts the reference library of the Gaussian lines; once, before they run.
void InitGaussReference(const char* program);
TMeasure Gauss3();
TMeasure Gauss20();
/// The same two, ours and libvips each on one thread.
TMeasure Gauss3OneThread();
TMeasure Gauss20OneThread();

}  // namespace bench
