#pragma once
// The lines of the editing benchmarks, one function a line; main runs them in this order.
namespace zenk::bench {

/// GrowMask8 of a ragged page-wide mask by 100 against the same by 5.
void BenchGrowRadius();
/// A bucket fill of one blank closed panel, reference "Merged", against merging the whole page.
void BenchBucket();
/// DrawAffine32 turning a 4096 x 4096 plane bicubically against libvips's bicubic affine.
void BenchTransform();

}  // namespace zenk::bench
