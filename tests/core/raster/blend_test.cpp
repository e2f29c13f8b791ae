/*
 * Pins the exact integer results of the pixel blenders, then of the row blitters and span fills,
 * mostly with values worked out by hand. A blender changes one 0xAARRGGBB destination in place
 * from a source and an opacity. The blitters take an op record, source, source offset,
 * destination, destination offset and count, so the same op code can be checked across 1, 8 and
 * 32-bit rows. Rounding is part of what is checked: nearly every expectation is an equality, so a
 * change that shifts a result by one unit fails here.
 */
#include "core/raster/blend/blend_pixel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/raster/blend/blend_op.h"
#include "core/raster/blend/row_blit.h"

namespace zenk {
namespace {

// The largest product of two bytes is 255 * 255 = 65025, so the loop covers every such product and
// goes on to 65789, the last value whose quotient is 257 (258 * 255 = 65790).
TEST(BlendOperators, Div255IsTheFloorOverTheWholeRange) {
  for (std::uint32_t x = 0; x <= 65789; ++x) ASSERT_EQ(Div255(x), x / 255) << x;
}

// The second pixel meets both ways of having no effect: opacity 0 with an opaque source, then full
// opacity with a source of alpha 0. Neither may disturb a single bit.
TEST(BlendOperators, NormalKeepsTheDestinationAlpha) {
  std::uint32_t d = 0x00000000;
  BlendNormal32(d, 0xFFFF0000, 255);
  EXPECT_EQ(d, 0x00FF0000u);  // red on transparent stays transparent under op 6
  std::uint32_t e = 0x12345678;
  BlendNormal32(e, 0xFFFF0000, 0);
  BlendNormal32(e, 0x00FF0000, 255);
  EXPECT_EQ(e, 0x12345678u);
}

// Over a transparent destination the source colour arrives unmixed and only its alpha is scaled:
// 0x80 * 200 = 25600, and 25600 / 255 floors to 100, giving 0x64102030. Over an opaque destination
// the alpha must stay at 255 and not drop by rounding.
TEST(BlendOperators, UnionNormalOntoTransparentAndOpaque) {
  std::uint32_t d = 0;
  BlendNormalAlpha32(d, 0xFFFF0000, 255);
  EXPECT_EQ(d, 0xFFFF0000u);  // red on transparent becomes opaque under op 28
  std::uint32_t half = 0;
  BlendNormalAlpha32(half, 0x80102030, 200);
  EXPECT_EQ(half, (Div255(0x80 * 200) << 24) | 0x102030u);
  std::uint32_t opaque = 0xFF00FF00;
  BlendNormalAlpha32(opaque, 0x40FF0000, 255);
  EXPECT_EQ(opaque >> 24, 255u);
}

// The arguments are destination first, then source. Dodge by 255 and burn by 0 are the cases where
// the usual formula divides by zero, so their results are fixed: dodge gives 255 except that 0
// stays 0, and burn gives 0 except that 255 stays 255. Screen of 100 and 100 is 255 - floor(24025
// / 255) = 255 - 94 = 161.
TEST(BlendOperators, ChannelResultsAtTheirEdges) {
  struct Case {
    const char* name;
    std::uint32_t (*f)(std::uint32_t, std::uint32_t);
    std::uint32_t d, s, want;
  };
  const Case cases[] = {
      {"overlay at 128 gives the source", OverlayChannel, 128, 77, 77},
      {"overlay at 0", OverlayChannel, 0, 200, 0},
      {"overlay at 255", OverlayChannel, 255, 200, 255},
      {"overlay at 255 over black", OverlayChannel, 255, 0, 254},
      {"dodge by white, 0 stays", DodgeChannel, 0, 255, 0},
      {"dodge by white", DodgeChannel, 3, 255, 255},
      {"burn by black", BurnChannel, 254, 0, 0},
      {"burn by black at white", BurnChannel, 255, 0, 255},
      {"screen", ScreenChannel, 100, 100, 255 - Div255(155 * 155)},
      {"difference", DifferenceChannel, 10, 250, 240},
  };
  for (const auto& c : cases) EXPECT_EQ(c.f(c.d, c.s), c.want) << c.name;
}

// White is the neutral colour of multiply, whether its alpha is 0 or 255. Opaque black at full
// opacity takes the colour to zero yet keeps the destination alpha.
TEST(BlendOperators, MultiplySkipsAWhiteSource) {
  for (std::uint32_t white : {0x00FFFFFFu, 0xFFFFFFFFu}) {
    std::uint32_t d = 0xFF123456;
    BlendMultiply32(d, white, 255);
    EXPECT_EQ(d, 0xFF123456u);
  }
  std::uint32_t d = 0xFF123456;
  BlendMultiply32(d, 0xFF000000, 255);
  EXPECT_EQ(d, 0xFF000000u);
}

// With nothing underneath there is no colour to combine with, so all ten operators must agree: the
// source colour unchanged, with alpha floor(192 * 200 / 255) = 150. A formula run against the
// hidden zero colour would give black for multiply, for example.
TEST(BlendOperators, UnionFamilyOntoTransparentGivesTheSource) {
  void (*const ops[])(std::uint32_t&, std::uint32_t, std::uint32_t) = {
      BlendMultiplyAlpha32, BlendAddAlpha32,    BlendOverlayAlpha32,    BlendScreenAlpha32,
      BlendLightenAlpha32,  BlendDarkenAlpha32, BlendDifferenceAlpha32, BlendDodgeAlpha32,
      BlendBurnAlpha32,     BlendInverseAlpha32};
  for (auto op : ops) {
    std::uint32_t d = 0x00000000;
    op(d, 0xC0A06020, 200);
    EXPECT_EQ(d, (Div255(0xC0 * 200) << 24) | 0xA06020u);
  }
}

// The source acts as an inverse weight per channel: black turns 0x20 into 255 - 32 = 0xDF, while
// white leaves the pixel alone.
TEST(BlendOperators, InverseByBlackInvertsAnOpaqueDestination) {
  std::uint32_t d = 0xFF204080;
  BlendInverseAlpha32(d, 0xFF000000, 255);
  EXPECT_EQ(d, 0xFFDFBF7Fu);
  std::uint32_t w = 0xFF204080;
  BlendInverseAlpha32(w, 0xFFFFFFFF, 255);
  EXPECT_EQ(w, 0xFF204080u);
}

// Colour is weighted by alpha, so the hidden colours of transparent pixels must not leak in. One
// opaque red pixel in four gives alpha floor(255 / 4) = 63 and still pure red; two give floor(510
// / 4) = 127. The grey block floors 765 / 4 to 191.
TEST(BlendOperators, AverageOfBlocks) {
  const std::uint32_t clear[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  EXPECT_EQ(Average2x2Alpha32(clear, 2), 0u);
  const std::uint32_t one[4] = {0xFFFF0000, 0, 0, 0};
  EXPECT_EQ(Average2x2Alpha32(one, 2), 0x3FFF0000u);
  const std::uint32_t two[4] = {0xFFFF0000, 0xFFFF0000, 0x000000FF, 0x0000FF00};
  EXPECT_EQ(Average2x2Alpha32(two, 2), 0x7FFF0000u);
  const std::uint8_t grey[4] = {255, 255, 255, 0};
  EXPECT_EQ(Average2x2_8(grey, 2), 191);
}

// These four codes change the destination even where the source is empty: 0 copies the emptiness,
// 5 removes ink, 19 paints where coverage is absent and 23 erases there. Passing over an empty
// source row is therefore only right for the other codes.
TEST(BlendOperators, OpsThatVisitEmptyRows) {
  for (std::int32_t op = 0; op <= 38; ++op) {
    const bool visitsAll = op == 0 || op == 5 || op == 19 || op == 23;
    EXPECT_EQ(BltOpNeedsSource(op), !visitsAll) << op;
  }
}

TEST(RowBlitters, CoverageAndInkSpecialCases) {
  TBltOp32 op;
  op.op = 6;
  const std::uint8_t full[1] = {255};
  std::uint32_t d = 0xFF808080;
  BltRow8To32(op, full, 0, &d, 0, 1);
  EXPECT_EQ(d, 0xFF000000u);  // colour 0 paints opaque black here

  // Bits are read from the lowest upward, so 0x01 has ink in the first pixel only. Op 0 writes
  // both states: ink as opaque black, no ink as opaque white.
  TBltOp32 ink;
  ink.op = 0;
  std::uint32_t row[2] = {0, 0};
  const std::uint8_t bits[1] = {0x01};
  BltRow1To32(ink, bits, 0, row, 0, 2);
  EXPECT_EQ(row[0], 0xFF000000u);
  EXPECT_EQ(row[1], 0xFFFFFFFFu);
  ink.op = 6;
  ink.color = 0xFFFF0000;
  std::uint32_t clear = 0x00123456;
  BltRow1To32(ink, bits, 0, &clear, 0, 1);
  EXPECT_EQ(clear, 0x00123456u);  // transparent pixels are left alone under op 6
}

// The 8-bit row holds ink, not brightness: opaque black becomes 255, and both white and full
// transparency become 0. The initial 9s show that the zeros are really written.
TEST(RowBlitters, ColourToGreyAndToBits) {
  TBltOp8 op;
  const std::uint32_t src[3] = {0xFFFFFFFF, 0xFF000000, 0x00000000};
  std::uint8_t grey[3] = {9, 9, 9};
  BltRow32To8(op, src, 0, grey, 0, 3);
  EXPECT_EQ(grey[0], 0);
  EXPECT_EQ(grey[1], 255);
  EXPECT_EQ(grey[2], 0);

  op.op = 6;
  const std::uint32_t faint[2] = {0x7F000000, 0xFF000000};
  std::uint8_t bits[1] = {0x00};
  BltRow32To1(op, faint, 0, bits, 0, 2);
  EXPECT_EQ(bits[0], 0x02);  // alpha below 128 leaves the bit

  // Op 2 can only set bits and op 5 can only clear them, so one row starts empty and the other
  // full. Both must end with the same pattern, split between 127 and 128.
  std::uint8_t values[256];
  for (int i = 0; i < 256; ++i) values[i] = static_cast<std::uint8_t>(i);
  std::uint8_t set[32] = {};
  op.op = 2;
  BltRow8To1(op, values, 0, set, 0, 256);
  std::uint8_t cleared[32];
  std::fill(std::begin(cleared), std::end(cleared), 0xFF);
  op.op = 5;
  BltRow8To1(op, values, 0, cleared, 0, 256);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ((set[i >> 3] >> (i & 7)) & 1, i >= 128 ? 1 : 0) << i;
    EXPECT_EQ((cleared[i >> 3] >> (i & 7)) & 1, i >= 128 ? 1 : 0) << i;
  }
}

// The run takes source bits 3 to 15 to destination bits 5 to 17, so it begins and ends inside a
// byte and the two sides are shifted differently. Bits 0 to 4, bits 18 to 23 and the whole last
// byte must survive, which comparing all four bytes checks.
TEST(RowBlitters, BitBlitAtAnOddOffsetLeavesNeighbours) {
  for (std::int32_t code : {0, 1, 2, 3, 4}) {
    const std::uint8_t src[3] = {0xA5, 0x3C, 0xFF};
    std::uint8_t dst[4] = {0x5A, 0xC3, 0x0F, 0xF0};
    std::uint8_t want[4];
    std::copy(std::begin(dst), std::end(dst), want);
    // Bit by bit, from the definitions: copy, and, or, xor, clear where the source has ink.
    for (int i = 0; i < 13; ++i) {
      const int s = (src[(i + 3) >> 3] >> ((i + 3) & 7)) & 1;
      const int x = i + 5;
      int d = (want[x >> 3] >> (x & 7)) & 1;
      // All five results are computed and indexed by the op code, so the order of this list must
      // follow the codes 0 to 4.
      const int r[] = {s, d & s, d | s, d ^ s, d & !s};
      d = r[code];
      want[x >> 3] = static_cast<std::uint8_t>((want[x >> 3] & ~(1 << (x & 7))) | (d << (x & 7)));
    }
    TBltOp8 op;
    op.op = code;
    BltRow1To1(op, src, 3, dst, 5, 13);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dst[i], want[i]) << "op " << code << " byte " << i;
  }
}

// The left border is 255 - floor(0.25 * 255) = 255 - 63 = 192 and the right one floor(0.5 * 255) =
// 127. A span of no length, 3.5 to 3.5, paints nothing.
TEST(SpanFills, AntiAliasedEnds) {
  TFillOp8 fill;
  fill.value = 255;
  std::uint8_t row[8] = {};
  FillRowAA8(fill, row, 8, 2.25, 5.5);
  const std::uint8_t want[8] = {0, 0, 192, 255, 255, 127, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(row[i], want[i]) << i;

  TFillOp32 colour;
  colour.color = 0xFFFF0000;
  std::uint32_t px[6] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
  FillRowAA32(colour, px, 6, 3.5, 3.5);
  for (std::uint32_t p : px) EXPECT_EQ(p, 0xFF00FF00u);
}

// Pixels 99 and 97 are both covered for three quarters, yet give 191 and 192. A run that lies in
// one pixel floors its covered length, while a left border subtracts the floored uncovered part
// from 255.
TEST(SpanFills, RunsEnteringFromOutsideHaveSaneBorderWeights) {
  // From outside on the left: the first pixel is fully inside, not weighted 382.
  TFillOp8 fill;
  fill.value = 255;
  std::uint8_t left[4] = {};
  FillRowAA8(fill, left, 4, -0.5, 2.0);
  EXPECT_EQ(left[0], 255);
  EXPECT_EQ(left[1], 255);
  // Ending past the right edge: the last pixel is full, not a negative weight.
  std::uint8_t right[100] = {};
  FillRowAA8(fill, right, 100, 99.25, 103.1);
  EXPECT_EQ(right[99], 191);  // covered from 99.25 to the edge: floor(0.75 * 255)
  std::uint8_t across[100] = {};
  FillRowAA8(fill, across, 100, 97.25, 103.1);
  EXPECT_EQ(across[97], 192);  // 255 - floor(0.25 * 255)
  EXPECT_EQ(across[99], 255);
  std::uint8_t single[100] = {};
  FillRowAA8(fill, single, 100, 99.5, 100.0);
  EXPECT_EQ(single[99], 127);  // floor(0.5 * 255)
}

// The pixel holding the end coordinate is included: -5 to 2.0 fills pixels 0, 1 and 2, hence 0x07.
// An end of 128.0 would thus reach pixel 128, the first bit of the next byte, unless clipped to
// the width.
TEST(SpanFills, BitSpanIsClippedToTheRow) {
  // 128 pixels wide: 16 bytes, and the byte after them must survive a span reaching the width.
  std::uint8_t row[17] = {};
  row[16] = 0x00;
  TFillOp1 fill;
  fill.value = 1;
  FillRowSpan1(fill, row, 128, 120.0, 128.0);
  EXPECT_EQ(row[15], 0xFF);
  EXPECT_EQ(row[16], 0x00);
  FillRowSpan1(fill, row, 128, -5.0, 2.0);
  EXPECT_EQ(row[0], 0x07);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// Copy ignores the opacity of 10. The erasing codes lower alpha alone and keep the colour bytes:
// 0xC8 - 0x80 = 0x48. Code 11 keeps the destination alpha of 0x80, whereas code 30 over a
// transparent pixel takes its alpha from the opacity.
TEST(RowBlitters, ColourRowSpecialCodes) {
  struct Case {
    const char* name;
    std::int32_t op;
    std::uint8_t opacity;
    std::uint32_t s, d, want;
  };
  const Case cases[] = {
      {"copy", 0, 10, 0x12345678, 0xFFFFFFFF, 0x12345678},
      {"and", 1, 255, 0xF0F0F0F0, 0xFF00FF00, 0xF000F000},
      {"or", 2, 255, 0x0F000000, 0x00FF0000, 0x0FFF0000},
      {"erase fully", 22, 255, 0xFF000000, 0xC8102030, 0x00102030},
      {"erase by half", 22, 255, 0x80000000, 0xC8102030, 0x48102030},
      {"erase outside a clear source", 23, 255, 0x00000000, 0xC8102030, 0x00102030},
      {"erase outside skips an opaque source", 23, 255, 0xFF000000, 0xC8102030, 0xC8102030},
      {"key colour is skipped", 25, 255, 0, 0xFF102030, 0xFF102030},
      {"inverse by black", 11, 255, 0xFF000000, 0x80204080, 0x80DFBF7F},
      {"add skips zero", 7, 255, 0x00000000, 0xFF102030, 0xFF102030},
      {"union over a transparent pixel", 30, 128, 0xFF204060, 0x00FFFFFF, 0x80204060},
  };
  for (const auto& c : cases) {
    TBltOp32 op;
    op.op = c.op;
    op.opacity = c.opacity;
    std::uint32_t d = c.d;
    BltRow32To32(op, &c.s, 0, &d, 0, 1);
    EXPECT_EQ(d, c.want) << c.name << std::hex << " got " << d;
  }
}

TEST(RowBlitters, CoverageRowSpecialCodes) {
  TBltOp32 op;
  op.color = 0xFF0000FF;
  // The pixel is passed by value, so each call starts fresh, but the op record is captured by
  // reference: the palette assigned further down is seen by the later calls.
  auto run = [&](std::int32_t code, std::uint8_t v, std::uint32_t d) {
    op.op = code;
    BltRow8To32(op, &v, 0, &d, 0, 1);
    return d;
  };
  EXPECT_EQ(run(19, 0, 0x00FFFFFF), 0xFF0000FFu);  // colour where coverage is absent
  EXPECT_EQ(run(19, 255, 0x00FFFFFF), 0x00FFFFFFu);
  EXPECT_EQ(run(22, 255, 0xFF123456), 0x00123456u);
  EXPECT_EQ(run(24, 255, 0x00FF10F0), 0x7F808F71u);  // every byte moves 127 toward 128
  EXPECT_EQ(run(26, 200, 0x11223344), 0x11223344u);  // no palette: nothing
  std::uint32_t palette[256] = {};
  palette[7] = 0xFF00FF00;
  op.palette = palette;
  EXPECT_EQ(run(26, 7, 0xFF000000), 0xFF00FF00u);
  EXPECT_EQ(run(28, 128, 0x00000000), 0x800000FFu);  // transparent takes the colour at the coverage
}

// Code 5 takes away the ink the source lacks: 250 - (255 - 55) = 50. Code 27 keeps the larger
// value, code 7 stops 200 + 100 at 255, and code 25 skips a source equal to the key.
TEST(RowBlitters, GreyRowSpecialCodes) {
  TBltOp8 op;
  auto run = [&](std::int32_t code, std::uint8_t opacity, std::uint8_t s, std::uint8_t d) {
    op.op = code;
    op.opacity = opacity;
    BltRow8To8(op, &s, 0, &d, 0, 1);
    return d;
  };
  op.value = 200;
  EXPECT_EQ(run(17, 255, 255, 10), 200);
  EXPECT_EQ(run(17, 255, 0, 10), 10);
  EXPECT_EQ(run(5, 255, 55, 250), 50);
  EXPECT_EQ(run(27, 255, 40, 90), 90);
  EXPECT_EQ(run(7, 255, 200, 100), 255);
  op.key = 33;
  EXPECT_EQ(run(25, 255, 33, 1), 1);

  // Erasing inside a selection on an 8-bit layer lowers the ink by the masked coverage.
  TBltOp8 masked;
  masked.op = 4;
  const std::uint8_t s[2] = {255, 255};
  const std::uint8_t mask[2] = {255, 128};
  std::uint8_t d[2] = {200, 200};
  BltRowMasked8To8(masked, s, 0, d, 0, 2, mask);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[1], 200 - 128);
}

}  // namespace
}  // namespace zenk
