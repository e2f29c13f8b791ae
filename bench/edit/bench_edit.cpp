// The editing operations' benchmark lines: name, ratio (higher is better), bar, verdict, figures.
#include <initializer_list>

#include "bench_edit.h"

int main() {
  using namespace zenk::bench;
  const auto lines = {BenchGrowRadius, BenchTransform, BenchBucket};
  for (const auto line : lines) line();
  return 0;
}
