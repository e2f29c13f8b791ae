#pragma once
// The program's one pseudo-random generator. Each thread has its own state, so seeding on the interface
// thread does not seed the workers; a filter that seeds with a kept seed redraws the same pattern.
#include <cstdint>

namespace zenk {

class RandomSource {
 public:
  /// The largest value `Next` returns.
  static constexpr int kMax = 32767;

  /// Advances this thread's state (state * 22695477 + 1) and returns bits 16..30 of it.
  static int Next();
  /// Sets this thread's state and discards one value.
  static void Seed(std::uint32_t seed);
};

/// Next() / 32767: a double in [0, 1].
double RandomUnit();
/// Approximately normal: mean + sigma * 0.5 * the sum of 48 centred uniform draws.
double RandomNormal(double mean, double sigma);

}  // namespace zenk
