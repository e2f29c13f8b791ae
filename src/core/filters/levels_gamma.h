#pragma once
// The gamma of the levels filter, derived from where the middle handle stands between low and high.
namespace zenk {

/// With a = low, b = high + 1 and c = (middle - a) / (b - a): exactly 1 within one level of the centre,
/// else 2c on the left half (0 .. 1) and (c - 0.5) * 8 + 1 on the right half (1 .. 5).
double LevelsGamma(double low, double middle, double high);

}  // namespace zenk
