/*
 * Wraps the tile blitters behind two overloaded names, so that code templated on the plane type
 * can blend at any depth without knowing the record or blitter involved. Each overload fills a
 * local operation record, with the op translated by OpCode, and passes it on with the plane,
 * offset and source.
 */
#include "core/edit/plane_blend.h"

#include "core/raster/tile/tile_blit.h"

namespace zenk {

void BlendMask(CImageTile32& plane, std::int32_t dx, std::int32_t dy, const CImageTile8& mask, BlendOp op,
               std::uint32_t color) {
  TBltOp32 record;
  record.op = OpCode(op);
  record.color = color;
  BltToTile32(record, plane, dx, dy, mask);
}

void BlendMask(CImageTile8& plane, std::int32_t dx, std::int32_t dy, const CImageTile8& mask, BlendOp op,
               std::uint8_t value) {
  TBltOp8 record;
  record.op = OpCode(op);
  record.value = value;
  BltPlaneEx(record, plane, dx, dy, mask);
}

void BlendMask(CImageTile1& plane, std::int32_t dx, std::int32_t dy, const CImageTile8& mask, BlendOp op) {
  // One-bit planes share the 8-bit record; its value is not set here, as this overload has no
  // paint parameter.
  TBltOp8 record;
  record.op = OpCode(op);
  BltTile8ToTile(record, plane, dx, dy, mask);
}

void BlendPlane(CImageTile32& plane, std::int32_t dx, std::int32_t dy, const CImageTile32& source,
                BlendOp op) {
  TBltOp32 record;
  record.op = OpCode(op);
  BlitTile32(record, plane, dx, dy, source);
}

void BlendPlane(CImageTile8& plane, std::int32_t dx, std::int32_t dy, const CImageTile8& source, BlendOp op) {
  TBltOp8 record;
  record.op = OpCode(op);
  plane.BltPlane(record, dx, dy, source);
}

void BlendPlane(CImageTile1& plane, std::int32_t dx, std::int32_t dy, const CImageTile1& source, BlendOp op) {
  TBltOp8 record;
  record.op = OpCode(op);
  BltTile1ToTile(record, plane, dx, dy, source);
}

}  // namespace zenk
