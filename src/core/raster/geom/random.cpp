/*
 * Steps a linear congruential generator whose 32-bit state belongs to the calling thread, and
 * derives uniform and normal draws from it.
 */
#include "core/raster/geom/random.h"

namespace zenk {
namespace {

thread_local std::uint32_t tState = 1;

}  // namespace

int RandomSource::Next() {
  // Unsigned overflow wraps modulo 2^32, which the recurrence relies on.
  tState = tState * 22695477u + 1u;
  return static_cast<int>((tState >> 16) & 0x7FFFu);
}

void RandomSource::Seed(std::uint32_t seed) {
  tState = seed;
  Next();
}

double RandomUnit() {
  return RandomSource::Next() / 32767.0;
}

double RandomNormal(double mean, double sigma) {
  double sum = 0.0;
  // A centred uniform draw has variance of about 1/12, so 48 of them have a standard deviation of
  // about 2, which the factor 0.5 brings to 1.
  for (int i = 0; i < 48; ++i) sum += RandomSource::Next() * (1.0 / 32767.0) - 0.5;
  return mean + sigma * 0.5 * sum;
}

}  // namespace zenk
