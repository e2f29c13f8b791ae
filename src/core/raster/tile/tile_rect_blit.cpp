/*
 * Clips the source and destination rectangles together, then carries each remaining row through
 * buffers: read the source row, read the destination row, let a depth-specific row function
 * combine them, write the result back. The public functions differ only in the row function they
 * pass to the shared walk. The destination row is read first because the row function works on its
 * existing contents.
 */
#include "core/raster/tile/tile_rect_blit.h"

#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"

namespace zenk {
namespace {

template <class Destination, class Source, class Row>
bool WalkRect(const TBltOp8& op, Destination& destination, std::int32_t dx, std::int32_t dy,
              const Source& source, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h,
              Row&& blitRow) {
  TBlitRect r{sx, sy, w, h, dx, dy};
  if (!ClipBlitRect({source.GetWidth(), source.GetHeight()},
                    {destination.GetWidth(), destination.GetHeight()}, r)) {
    return false;
  }
  // A negative slot selects the planes' own row buffers. Calls that run at the same time on one
  // plane need different slots, or they would overwrite each other's rows.
  const bool slot = op.workerSlot >= 0;
  std::uint8_t* sourceRow = slot ? source.GetWorkerRow(op.workerSlot) : source.GetRowBuffer();
  std::uint8_t* destinationRow = slot ? destination.GetWorkerRow(op.workerSlot) : destination.GetRowBuffer();
  const bool skipEmpty = BltOpNeedsSource(op.op);
  for (std::int32_t row = 0; row < r.h; ++row) {
    const std::int32_t srcY = r.sy + row;
    // Only an operation that needs the source may skip an empty source row; any other still has to
    // run over the destination.
    if (skipEmpty && !source.RowHasData(r.sx, srcY, r.w)) continue;
    const std::uint8_t* from = source.ReadRowInto(sourceRow, r.sx, srcY, r.w);
    std::uint8_t* to = destination.ReadRowInto(destinationRow, r.dx, r.dy + row, r.w);
    // A row without a pointer on either side is passed over, and the call still returns true.
    if (from == nullptr || to == nullptr) continue;
    blitRow(from, to, r);
    // Writes back from the pointer the read returned, which need not be the buffer handed to it.
    destination.WriteRowFrom(to, r.dx, r.dy + row, r.w);
  }
  return true;
}

}  // namespace

bool BltTile8ToTileRect(const TBltOp8& op, CImageTile1& destination, std::int32_t dx, std::int32_t dy,
                        const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                        std::int32_t h) {
  return WalkRect(op, destination, dx, dy, source, sx, sy, w, h,
                  [&](const std::uint8_t* from, std::uint8_t* to, const TBlitRect& r) {
                    BltRow8To1(op, from, r.sx, to, r.dx, r.w);
                  });
}

bool BltTile1ToTileRect(const TBltOp8& op, CImageTile1& destination, std::int32_t dx, std::int32_t dy,
                        const CImageTile1& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                        std::int32_t h) {
  return WalkRect(op, destination, dx, dy, source, sx, sy, w, h,
                  [&](const std::uint8_t* from, std::uint8_t* to, const TBlitRect& r) {
                    BltRow1To1(op, from, r.sx, to, r.dx, r.w);
                  });
}

bool BltTile32ToTile8Rect(const TBltOp8& op, CImageTile8& destination, std::int32_t dx, std::int32_t dy,
                          const CImageTile32& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                          std::int32_t h) {
  return WalkRect(op, destination, dx, dy, source, sx, sy, w, h,
                  [&](const std::uint8_t* from, std::uint8_t* to, const TBlitRect& r) {
                    BltRow32To8(op, reinterpret_cast<const std::uint32_t*>(from), r.sx, to, r.dx, r.w);
                  });
}

}  // namespace zenk
