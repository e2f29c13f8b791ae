#pragma once
// The whole-image fills and copies of a paint, split by rows over the workers: at screen size they are
// the part of a paint that no layer pays for. The bytes are those of the plain image operations.
#include <cstdint>

namespace zenk {

class CImage32;

/// As `CImage32::CopyImage`.
void CopyImageRows(CImage32& destination, std::int32_t dx, std::int32_t dy, const CImage32& source);
/// As `CImage32::Assign`: the source's size and pixels.
void AssignRows(CImage32& destination, const CImage32& source);
/// As `CImage32::Fill`.
void FillRows(CImage32& image, std::uint32_t color);
/// As `CImage32::Fill` with the colour followed by `CImage32::CopyImage` of the source at (dx, dy), with
/// each pixel written once; `threads` 1 keeps it on the calling thread.
void FillAroundAndCopyRows(CImage32& destination, std::uint32_t color, std::int32_t dx, std::int32_t dy,
                           const CImage32& source, int threads = 0);
/// The same without the copy: the colour everywhere but the `width` x `height` rectangle at (dx, dy),
/// which keeps its pixels.
void FillAroundRows(CImage32& destination, std::uint32_t color, std::int32_t dx, std::int32_t dy,
                    std::int32_t width, std::int32_t height, int threads = 0);

}  // namespace zenk
