// The vector kernels must give exactly the bytes of the plain per-pixel forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "core/raster/blend/row_blit.h"
#include "core/raster/blend/row_blit_scalar.h"
#include "core/raster/blend/row_kernels.h"
#include "hwy/targets.h"

namespace zenk {
namespace {

constexpr std::uint8_t kEdges[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};
constexpr std::uint8_t kOpacities[] = {0, 1, 2, 127, 128, 200, 254, 255};
// Every code of the colour rows, kernels or not: a code without one must still come out right.
constexpr std::int32_t kColourCodes[] = {0,  1,  2,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                         22, 23, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
constexpr std::int32_t kCoverageCodes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 19, 22,
                                           23, 24, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
constexpr std::int32_t kInkCodes[] = {0,  2,  3,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                      22, 23, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};

// Random pixels, with every byte drawn from the edge values half of the time.
std::vector<std::uint32_t> Pixels(std::mt19937& rng, std::size_t n) {
  std::vector<std::uint32_t> out(n);
  for (auto& p : out) {
    std::uint32_t v = 0;
    for (int b = 0; b < 4; ++b) {
      const std::uint32_t byte = (rng() & 1) ? kEdges[rng() % std::size(kEdges)] : rng() & 0xFF;
      v |= byte << (8 * b);
    }
    p = v;
  }
  return out;
}

std::vector<std::uint8_t> Bytes(std::mt19937& rng, std::size_t n) {
  std::vector<std::uint8_t> out(n);
  for (auto& b : out) b = (rng() & 1) ? kEdges[rng() % std::size(kEdges)] : static_cast<std::uint8_t>(rng());
  return out;
}

// Runs `body` once for every instruction set this machine supports, so each compiled kernel is held to
// the plain form, not only the one the dispatcher picks here.
template <class Body>
void ForEachTarget(Body body) {
  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    SCOPED_TRACE(hwy::TargetName(target));
    hwy::SetSupportedTargetsForTest(target);
    body();
  }
  hwy::SetSupportedTargetsForTest(0);
}

// Rows of odd lengths so the kernels' tails are exercised as well.
constexpr std::int32_t kCount = 1021;

TEST(RowKernels, ColourRowsMatchThePlainForm) {
  ForEachTarget([&] {
    std::mt19937 rng(7);
    for (std::int32_t code : kColourCodes) {
      for (std::uint8_t opacity : kOpacities) {
        SCOPED_TRACE(::testing::Message() << "op " << code << " opacity " << int(opacity));
        const auto src = Pixels(rng, kCount);
        auto expected = Pixels(rng, kCount);
        // Opaque destinations take their own fast paths; give them a share of the rows.
        for (std::size_t i = 0; i < expected.size(); i += 3) expected[i] |= 0xFF000000u;
        auto got = expected;
        TBltOp32 op;
        op.op = code;
        op.opacity = opacity;
        scalar::BltRow32To32(op, src.data(), 0, expected.data(), 0, kCount);
        BltRow32To32(op, src.data(), 0, got.data(), 0, kCount);
        for (std::int32_t i = 0; i < kCount; ++i) {
          ASSERT_EQ(got[i], expected[i]) << "pixel " << i << std::hex << " src " << src[i];
        }
      }
    }
  });
}

// Every colour code and opacity over rows whose pixels `shape` adjusts, source and destination.
template <class Shape>
void ExpectShapedRowsMatch(std::uint32_t seed, Shape shape) {
  ForEachTarget([&] {
    std::mt19937 rng(seed);
    for (std::int32_t code : kColourCodes) {
      for (std::uint8_t opacity : kOpacities) {
        auto src = Pixels(rng, kCount);
        auto expected = Pixels(rng, kCount);
        shape(src, expected);
        auto got = expected;
        TBltOp32 op;
        op.op = code;
        op.opacity = opacity;
        scalar::BltRow32To32(op, src.data(), 0, expected.data(), 0, kCount);
        BltRow32To32(op, src.data(), 0, got.data(), 0, kCount);
        ASSERT_EQ(got, expected) << "op " << code << " opacity " << int(opacity);
      }
    }
  });
}

TEST(RowKernels, AllOpaqueRowsMatchThePlainForm) {
  ExpectShapedRowsMatch(11, [](std::vector<std::uint32_t>&, std::vector<std::uint32_t>& dst) {
    for (auto& p : dst) p |= 0xFF000000u;
  });
}

// Empty group buffers: every destination clear, with colour bits left in some, and sources that are
// clear in places.
TEST(RowKernels, AllClearRowsMatchThePlainForm) {
  ExpectShapedRowsMatch(13, [](std::vector<std::uint32_t>& src, std::vector<std::uint32_t>& dst) {
    for (std::size_t i = 0; i < src.size(); i += 5) src[i] &= 0x00FFFFFFu;
    for (std::size_t i = 0; i < dst.size(); ++i) dst[i] &= i % 2 == 0 ? 0u : 0x00FFFFFFu;
  });
}

TEST(RowKernels, CoverageRowsMatchThePlainForm) {
  ForEachTarget([&] {
    std::mt19937 rng(3);
    const std::uint32_t colours[] = {0, 0xFF000000u, 0xFFFFFFFFu, 0x80FF8000u, 0x00123456u, 0x01FEFEFEu};
    for (std::int32_t code : kCoverageCodes) {
      for (std::uint32_t colour : colours) {
        for (std::uint8_t opacity : kOpacities) {
          const auto src = Bytes(rng, kCount);
          auto expected = Pixels(rng, kCount);
          for (std::size_t p = 0; p < expected.size(); p += 3) expected[p] |= 0xFF000000u;
          for (std::size_t p = 1; p < expected.size(); p += 5) expected[p] &= 0x00FFFFFFu;
          auto got = expected;
          TBltOp32 op;
          op.op = code;
          op.opacity = opacity;
          op.color = colour;
          scalar::BltRow8To32(op, src.data(), 0, expected.data(), 0, kCount);
          BltRow8To32(op, src.data(), 0, got.data(), 0, kCount);
          ASSERT_EQ(got, expected) << "op " << code << " colour " << std::hex << colour << " opacity "
                                   << int(opacity);
        }
      }
    }
  });
}

TEST(RowKernels, InkRowsMatchThePlainForm) {
  ForEachTarget([&] {
    std::mt19937 rng(13);
    const std::uint32_t colours[] = {0, 0xFF000000u, 0xFFFFFFFFu, 0x80FF8000u, 0x00123456u, 0xFF3080C0u};
    for (std::int32_t code : kInkCodes) {
      for (std::uint32_t colour : colours) {
        for (std::uint8_t opacity : kOpacities) {
          // Bit rows read from odd offsets, sized exactly to the bits used.
          const std::int32_t sx = static_cast<std::int32_t>(rng() % 13);
          const auto bits = Bytes(rng, static_cast<std::size_t>((sx + kCount + 7) / 8));
          auto expected = Pixels(rng, kCount);
          for (std::size_t i = 0; i < expected.size(); i += 4) expected[i] &= 0x00FFFFFFu;
          auto got = expected;
          TBltOp32 op;
          op.op = code;
          op.opacity = opacity;
          op.color = colour;
          scalar::BltRow1To32(op, bits.data(), sx, expected.data(), 0, kCount);
          BltRow1To32(op, bits.data(), sx, got.data(), 0, kCount);
          ASSERT_EQ(got, expected) << "op " << code << " colour " << std::hex << colour << std::dec
                                   << " opacity " << int(opacity) << " sx " << sx;
        }
      }
    }
  });
}

TEST(RowKernels, GreyRowsMatchThePlainForm) {
  ForEachTarget([&] {
    std::mt19937 rng(5);
    for (std::uint8_t opacity : kOpacities) {
      const auto src = Bytes(rng, kCount);
      auto expected = Bytes(rng, kCount);
      auto got = expected;
      TBltOp8 op;
      op.op = 6;
      op.opacity = opacity;
      scalar::BltRow8To8(op, src.data(), 0, expected.data(), 0, kCount);
      BltRow8To8(op, src.data(), 0, got.data(), 0, kCount);
      ASSERT_EQ(got, expected) << "opacity " << int(opacity);
    }
  });
}

TEST(RowKernels, ReductionsMatchThePlainForm) {
  ForEachTarget([&] {
    std::mt19937 rng(9);
    for (int round = 0; round < 20; ++round) {
      const auto top = Pixels(rng, 2 * kCount);
      const auto bottom = Pixels(rng, 2 * kCount);
      std::vector<std::uint32_t> expected(kCount), got(kCount);
      scalar::ReduceRow32(top.data(), bottom.data(), expected.data(), kCount);
      ReduceRow32(top.data(), bottom.data(), got.data(), kCount);
      ASSERT_EQ(got, expected);

      const auto top8 = Bytes(rng, 2 * kCount);
      const auto bottom8 = Bytes(rng, 2 * kCount);
      std::vector<std::uint8_t> expected8(kCount), got8(kCount);
      scalar::ReduceRow8(top8.data(), bottom8.data(), expected8.data(), kCount);
      ReduceRow8(top8.data(), bottom8.data(), got8.data(), kCount);
      ASSERT_EQ(got8, expected8);
    }
  });
}

TEST(RowKernels, FlatteningMatchesThePlainForm) {
  // Half-covered red over the light checker square: red (255 * 128 + 248 * 127 + 1) reduced is 251,
  // green and blue (248 * 127 + 1) reduced are 123; a clear pixel takes the square, an opaque one stays.
  const std::vector<std::uint32_t> under = {0xFFF8F8F8u, 0xFFE8E8E8u, 0xFFF8F8F8u};
  const std::vector<std::uint32_t> worked = {0x80FF0000u, 0x00123456u, 0xFF102030u};
  const std::vector<std::uint32_t> flat = {0xFFFB7B7Bu, 0xFFE8E8E8u, 0xFF102030u};
  auto plain = worked;
  scalar::FlattenRow32(under.data(), plain.data(), 3);
  EXPECT_EQ(plain, flat);
  ForEachTarget([&] {
    std::mt19937 rng(13);
    for (int round = 0; round < 20; ++round) {
      const auto background = Pixels(rng, kCount);
      const auto row = Pixels(rng, kCount);
      auto expected = row;
      auto got = row;
      scalar::FlattenRow32(background.data(), expected.data(), kCount);
      FlattenRow32(background.data(), got.data(), kCount);
      ASSERT_EQ(got, expected);
    }
  });
}

TEST(RowKernels, ScaledRowsMatchThePlainForm) {
  // Steps from one source pixel to just under two, from every kind of start, over rows that end right
  // after the last sample's neighbour; flat areas take the shortcut of four equal pixels.
  ForEachTarget([&] {
    std::mt19937 rng(21);
    for (int round = 0; round < 40; ++round) {
      const std::int64_t step = round == 0 ? 65536 : round == 1 ? 131071 : 65536 + rng() % 65536;
      const std::int64_t u = rng() % (64 * 65536);
      const std::uint32_t fy = round < 4 ? round * 85 : rng() % 256;
      const std::int32_t count = 1 + static_cast<std::int32_t>(rng() % kCount);
      const auto width = static_cast<std::int32_t>(((u + (count - 1) * step) >> 16) + 2);
      auto top = Pixels(rng, static_cast<std::size_t>(width));
      auto bottom = Pixels(rng, static_cast<std::size_t>(width));
      if (round % 3 == 0) std::fill(bottom.begin(), bottom.begin() + width / 2, top[0]);
      if (round % 3 == 0) std::fill(top.begin(), top.begin() + width / 2, top[0]);
      std::vector<std::uint32_t> expected(count, 0x12345678u), got(count, 0x12345678u);
      scalar::ScaleRowBilinear32(top.data(), bottom.data(), u, step, fy, expected.data(), count);
      ScaleRowBilinear32(top.data(), bottom.data(), width, u, step, fy, got.data(), count);
      ASSERT_EQ(got, expected) << "step " << step << " start " << u << " count " << count;
    }
  });
}

TEST(RowKernels, ReductionOfOneColourUnderMixedAlphasIsThatColour) {
  // Every channel mean is then a whole number, the case a quotient through a reciprocal gets wrong.
  ForEachTarget([&] {
    std::mt19937 rng(11);
    std::vector<std::uint32_t> top(2 * kCount), bottom(2 * kCount), expected(kCount), got(kCount);
    for (std::uint32_t c = 0; c < 256; ++c) {
      const std::uint32_t colour = c << 16 | (255 - c) << 8 | (c * 7 & 0xFF);
      for (auto* row : {&top, &bottom}) {
        for (auto& p : *row) p = (rng() % 256) << 24 | colour;
      }
      scalar::ReduceRow32(top.data(), bottom.data(), expected.data(), kCount);
      ReduceRow32(top.data(), bottom.data(), got.data(), kCount);
      ASSERT_EQ(got, expected) << "colour " << c;
      for (std::int32_t i = 0; i < kCount; ++i) {
        if (got[i] != 0) {
          ASSERT_EQ(got[i] & 0xFFFFFFu, colour) << "colour " << c << " at " << i;
        }
      }
    }
  });
}

// Op 28 over colour rows as the row blitter's table defines it, written out here: skip a clear source,
// a transparent destination takes the source at alpha Div255(sA * o), an opaque source at full opacity
// replaces, an opaque destination mixes by Div255(sA * o), and everything else is the over-composite
// floor((wd * d.c + S * s.c) / U) with alpha Div255(U).
std::uint32_t NormalUnionByTheTable(std::uint32_t d, std::uint32_t s, std::uint32_t o) {
  const auto div255 = [](std::uint32_t x) { return x / 255; };
  const auto channel = [](std::uint32_t p, int shift) { return (p >> shift) & 0xFF; };
  const std::uint32_t sa = s >> 24;
  const std::uint32_t da = d >> 24;
  if (sa == 0) return d;
  if (da == 0) return o == 255 ? s : (s & 0x00FFFFFFu) | (div255(sa * o) << 24);
  if (sa == 255 && o == 255) return s;
  const std::uint32_t as = div255(sa * o);
  std::uint32_t out = 0;
  if (da == 255) {
    for (int shift = 0; shift < 24; shift += 8) {
      out |= div255(channel(d, shift) * (255 - as) + channel(s, shift) * as) << shift;
    }
    return out | 0xFF000000u;
  }
  const std::uint32_t sw = sa * o;
  const std::uint32_t wd = (255 - as) * da;
  const std::uint32_t u = sw + wd;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= ((wd * channel(d, shift) + sw * channel(s, shift)) / u) << shift;
  }
  return out | (div255(u) << 24);
}

TEST(RowKernels, NormalUnionOverEveryAlphaPair) {
  // Every pair of source and destination alpha, four pixels each with random colours, at opacities
  // that take each path: the kernel, the plain form and the table must agree on every byte.
  std::mt19937 rng(17);
  std::vector<std::uint32_t> src, dst;
  for (std::uint32_t sa = 0; sa < 256; ++sa) {
    for (std::uint32_t da = 0; da < 256; ++da) {
      for (int k = 0; k < 4; ++k) {
        src.push_back(sa << 24 | (rng() & 0x00FFFFFFu));
        dst.push_back(da << 24 | (rng() & 0x00FFFFFFu));
      }
    }
  }
  const auto count = static_cast<std::int32_t>(src.size());
  for (std::uint8_t opacity : {0, 1, 128, 200, 254, 255}) {
    SCOPED_TRACE(::testing::Message() << "opacity " << int(opacity));
    std::vector<std::uint32_t> table(dst.size());
    for (std::size_t i = 0; i < dst.size(); ++i) table[i] = NormalUnionByTheTable(dst[i], src[i], opacity);
    TBltOp32 op;
    op.op = 28;
    op.opacity = opacity;
    auto plain = dst;
    scalar::BltRow32To32(op, src.data(), 0, plain.data(), 0, count);
    ASSERT_EQ(plain, table);
    ForEachTarget([&] {
      auto got = dst;
      BltRow32To32(op, src.data(), 0, got.data(), 0, count);
      for (std::int32_t i = 0; i < count; ++i) {
        ASSERT_EQ(got[i], table[i]) << "pixel " << i << std::hex << " src " << src[i] << " dst " << dst[i];
      }
    });
  }
}

TEST(RowKernels, NormalUnionOverEveryAlphaPairAtEveryOpacity) {
  // Every source alpha, destination alpha and opacity, 16.7 million cases, twice: once with the
  // destination alpha changing from pixel to pixel, so that vectors mix opaque, clear and other
  // destinations, and once with it the same along each run, so that whole vectors take the opaque
  // and clear paths. Blue steps up by the whole range and green down by it, the quotients nearest a
  // whole number over the largest divisors; red runs through the other pairs.
  std::vector<std::uint32_t> src, dst;
  for (int order = 0; order < 2; ++order) {
    for (std::uint32_t outer = 0; outer < 256; ++outer) {
      for (std::uint32_t inner = 0; inner < 256; ++inner) {
        const std::uint32_t sa = order == 0 ? outer : inner;
        const std::uint32_t da = order == 0 ? inner : outer;
        const std::uint32_t red = (sa * 7 + da * 13) & 0xFF;
        src.push_back(sa << 24 | red << 16 | 0x00FFu);
        dst.push_back(da << 24 | (255 - red) << 16 | 0xFF00u);
      }
    }
  }
  const auto count = static_cast<std::int32_t>(src.size());
  std::vector<std::uint32_t> table(dst.size());
  for (std::uint32_t opacity = 0; opacity < 256; ++opacity) {
    for (std::size_t i = 0; i < dst.size(); ++i) table[i] = NormalUnionByTheTable(dst[i], src[i], opacity);
    TBltOp32 op;
    op.op = 28;
    op.opacity = static_cast<std::uint8_t>(opacity);
    ForEachTarget([&] {
      auto got = dst;
      BltRow32To32(op, src.data(), 0, got.data(), 0, count);
      if (got != table) {
        const auto at = std::mismatch(got.begin(), got.end(), table.begin()).first - got.begin();
        FAIL() << "opacity " << opacity << std::hex << " src " << src[at] << " dst " << dst[at] << " gives "
               << got[at] << " not " << table[at];
      }
    });
  }
}

TEST(RowKernels, NormalUnionOverOpaquePixelsForEveryChannelPairAndWeight) {
  // Over an opaque destination op 28 only mixes: every destination and source byte under every weight
  // As (the source alpha at full opacity), with each pair in each channel's place.
  std::vector<std::uint32_t> src(65536), dst(65536), table(65536);
  for (std::uint32_t sa = 0; sa < 256; ++sa) {
    for (std::uint32_t p = 0; p < 65536; ++p) {
      const std::uint32_t dc = p >> 8, sc = p & 0xFF;
      src[p] = sa << 24 | sc << 16 | dc << 8 | sc;
      dst[p] = 0xFF000000u | dc << 16 | sc << 8 | dc;
      table[p] = NormalUnionByTheTable(dst[p], src[p], 255);
    }
    TBltOp32 op;
    op.op = 28;
    ForEachTarget([&] {
      auto got = dst;
      BltRow32To32(op, src.data(), 0, got.data(), 0, 65536);
      if (got != table) {
        const auto at = std::mismatch(got.begin(), got.end(), table.begin()).first - got.begin();
        FAIL() << std::hex << "src " << src[at] << " dst " << dst[at] << " gives " << got[at] << " not "
               << table[at];
      }
    });
  }
}

// One pixel for every pair of source and destination alpha, whose channels run through every pair of
// destination and source value: each channel's pair is the pixel's number times an odd factor, mod
// 65536, so every pair comes once. The largest steps of the over-composite, a colour 255 apart under
// a divisor near 65279, are among them.
void EveryColourPairRows(std::vector<std::uint32_t>& src, std::vector<std::uint32_t>& dst) {
  constexpr std::uint32_t kFactors[] = {40503, 52679, 30011};
  for (std::uint32_t p = 0; p < 65536; ++p) {
    std::uint32_t s = (p >> 8) << 24;
    std::uint32_t d = (p & 0xFF) << 24;
    for (int c = 0; c < 3; ++c) {
      const std::uint32_t pair = (p * kFactors[c] + 977 * c) & 0xFFFF;
      d |= (pair & 0xFF) << (8 * c);
      s |= (pair >> 8) << (8 * c);
    }
    src.push_back(s);
    dst.push_back(d);
  }
}

TEST(RowKernels, UnionCodesOverEveryColourPair) {
  std::vector<std::uint32_t> src, dst;
  EveryColourPairRows(src, dst);
  const auto count = static_cast<std::int32_t>(src.size());
  for (std::uint8_t opacity : {1, 200, 255}) {
    SCOPED_TRACE(::testing::Message() << "opacity " << int(opacity));
    std::vector<std::uint32_t> table(dst.size());
    for (std::size_t i = 0; i < dst.size(); ++i) table[i] = NormalUnionByTheTable(dst[i], src[i], opacity);
    ForEachTarget([&] {
      for (std::int32_t code = 28; code <= 38; ++code) {
        TBltOp32 op;
        op.op = code;
        op.opacity = opacity;
        std::vector<std::uint32_t> expected = table;
        if (code != 28) {
          expected = dst;
          scalar::BltRow32To32(op, src.data(), 0, expected.data(), 0, count);
        }
        auto got = dst;
        BltRow32To32(op, src.data(), 0, got.data(), 0, count);
        for (std::int32_t i = 0; i < count; ++i) {
          ASSERT_EQ(got[i], expected[i])
              << "op " << code << " pixel " << i << std::hex << " src " << src[i] << " dst " << dst[i];
        }
      }
    });
  }
}

TEST(RowKernels, UnionCoverageOverEveryDestination) {
  // The op 28 and 29 coverage rows the repaint lays tones with: one colour, every destination of the
  // rows above, coverage running through every value.
  std::vector<std::uint32_t> src, dst;
  EveryColourPairRows(src, dst);
  std::vector<std::uint8_t> coverage(src.size());
  for (std::size_t i = 0; i < coverage.size(); ++i)
    coverage[i] = static_cast<std::uint8_t>(i * 37 + (i >> 8));
  const auto count = static_cast<std::int32_t>(src.size());
  ForEachTarget([&] {
    for (std::uint32_t colour : {0xFF000000u, 0x80FF8000u, 0xC0123456u, 0x01FEFEFEu}) {
      for (std::int32_t code : {28, 29}) {
        for (std::uint8_t opacity : {1, 200, 255}) {
          TBltOp32 op;
          op.op = code;
          op.opacity = opacity;
          op.color = colour;
          auto expected = dst;
          auto got = dst;
          scalar::BltRow8To32(op, coverage.data(), 0, expected.data(), 0, count);
          BltRow8To32(op, coverage.data(), 0, got.data(), 0, count);
          ASSERT_EQ(got, expected) << "op " << code << " colour " << std::hex << colour << std::dec
                                   << " opacity " << int(opacity);
        }
      }
    }
  });
}

TEST(RowKernels, NormalUnionWorkedValues) {
  struct Case {
    std::uint32_t dst, src;
    std::uint8_t opacity;
    std::uint32_t expected;
  };
  // Half-covered blue under half-covered red: S = 32640, As = 128, wd = 16256, U = 48896, so red
  // floor(32640 * 255 / U) = 170, blue floor((16256 * 255 + 32640 * 64) / U) = 127, alpha 191.
  const Case cases[] = {
      {0x800000FFu, 0x80FF0040u, 255, 0xBFAA007Fu},
      // Onto a transparent pixel: the source colour at alpha Div255(128 * 200) = 100.
      {0x00123456u, 0x80FF0040u, 200, 0x64FF0040u},
      // Onto an opaque pixel the colour mixes by As = 128 and the alpha stays 255: blue
      // Div255(255 * 127 + 64 * 128) = 159.
      {0xFF0000FFu, 0x80FF0040u, 255, 0xFF80009Fu},
      // Equal colours stay as they are; S = 11088, As = 43, U = 11088 + 212 * 64 = 24656, alpha 96.
      {0x40336699u, 0x90336699u, 77, 0x60336699u},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(NormalUnionByTheTable(c.dst, c.src, c.opacity), c.expected) << std::hex << c.src;
    std::vector<std::uint32_t> src(64, c.src), got(64, c.dst);
    TBltOp32 op;
    op.op = 28;
    op.opacity = c.opacity;
    ForEachTarget([&] {
      std::fill(got.begin(), got.end(), c.dst);
      BltRow32To32(op, src.data(), 0, got.data(), 0, 64);
      for (std::uint32_t p : got) ASSERT_EQ(p, c.expected) << std::hex << c.src << " over " << c.dst;
    });
  }
}

// The 2x2 colour reduction as the mipmap levels define it, written out: A the sum of the four alphas,
// 0 when A is 0, else each channel floor(sum of c * a / A) and alpha A >> 2.
std::uint32_t ReductionByTheFormula(const std::uint32_t (&q)[4]) {
  std::uint32_t a = 0;
  for (std::uint32_t p : q) a += p >> 24;
  if (a == 0) return 0;
  std::uint32_t out = (a >> 2) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    std::uint32_t sum = 0;
    for (std::uint32_t p : q) sum += ((p >> shift) & 0xFF) * (p >> 24);
    out |= (sum / a) << shift;
  }
  return out;
}

TEST(RowKernels, ReductionMatchesTheFormulaForEveryAlphaSumAndChannelSum) {
  // A quotient depends only on the alpha sum A and the channel sum S <= 255 * A. Every A up to 766 is
  // reached with one alpha of 1 beside three that add up to the rest, and then every S is: the others'
  // channels are filled greedily and the pixel of alpha 1 takes what remains (at most 255). Above 766
  // one alpha is A - 765 beside three opaque pixels, and every S = (A - 765) * c + 255 * k is reached.
  // Each block carries three sums, one in each channel, and the pixels turn about within their block.
  ForEachTarget([&] {
    std::vector<std::uint32_t> top, bottom, got, sums;
    std::vector<std::array<std::uint32_t, 4>> channels;
    for (std::uint32_t a = 1; a <= 1020; ++a) {
      std::uint32_t alpha[4];
      sums.clear();
      channels.clear();
      if (a <= 766) {
        alpha[0] = 1;
        std::uint32_t rest = a - 1;
        for (int i = 1; i < 4; ++i) {
          alpha[i] = std::min<std::uint32_t>(255, rest);
          rest -= alpha[i];
        }
        for (std::uint32_t s = 0; s <= 255 * a; ++s) {
          // Pixels 1..3 greedily, pixel 0 (alpha 1) the remainder.
          std::array<std::uint32_t, 4> c{};
          std::uint32_t left = s;
          for (int i = 1; i < 4; ++i) {
            c[i] = alpha[i] == 0 ? 0 : std::min<std::uint32_t>(255, left / alpha[i]);
            left -= c[i] * alpha[i];
          }
          c[0] = left;
          sums.push_back(s);
          channels.push_back(c);
        }
      } else {
        alpha[0] = a - 765;
        alpha[1] = alpha[2] = alpha[3] = 255;
        for (std::uint32_t c0 = 0; c0 < 256; ++c0) {
          for (std::uint32_t k = 0; k <= 765; ++k) {
            sums.push_back(alpha[0] * c0 + 255 * k);
            channels.push_back({c0, std::min<std::uint32_t>(255, k),
                                std::min<std::uint32_t>(255, k - std::min<std::uint32_t>(255, k)),
                                k > 510 ? k - 510 : 0});
          }
        }
      }
      while (sums.size() % 3 != 0) {
        sums.push_back(0);
        channels.push_back({});
      }
      const std::size_t n = sums.size() / 3;
      top.assign(2 * n, 0);
      bottom.assign(2 * n, 0);
      got.assign(n, 0);
      for (std::size_t j = 0; j < n; ++j) {
        std::uint32_t* at[4] = {&top[2 * j], &top[2 * j + 1], &bottom[2 * j], &bottom[2 * j + 1]};
        for (std::size_t i = 0; i < 4; ++i) {
          *at[(i + j) & 3] = alpha[i] << 24 | channels[3 * j + 2][i] << 16 | channels[3 * j + 1][i] << 8 |
                             channels[3 * j][i];
        }
      }
      ReduceRow32(top.data(), bottom.data(), got.data(), static_cast<std::int32_t>(n));
      for (std::size_t j = 0; j < n; ++j) {
        const std::uint32_t q[4] = {top[2 * j], top[2 * j + 1], bottom[2 * j], bottom[2 * j + 1]};
        const std::uint32_t expected = ReductionByTheFormula(q);
        // The blocks carry the sums they were built for, so that a wrong build cannot pass unnoticed.
        for (std::size_t ch = 0; ch < 3; ++ch) {
          ASSERT_EQ((expected >> (8 * ch)) & 0xFF, sums[3 * j + ch] / a) << "alpha sum " << a;
        }
        ASSERT_EQ(got[j], expected) << "alpha sum " << a << " block " << j << std::hex << " " << q[0] << " "
                                    << q[1] << " " << q[2] << " " << q[3];
      }
    }
  });
}

TEST(RowKernels, KernelsAreInUse) {
  // A kernel that silently declines would make the tests above compare the plain form with itself.
  TBltOp32 op;
  op.op = 28;
  std::uint32_t s[64] = {}, d[64] = {};
  EXPECT_TRUE(simd::BltRow32To32(op, s, d, 64));
  std::uint32_t out[32];
  EXPECT_TRUE(simd::ReduceRow32(s, d, out, 32));
}

}  // namespace
}  // namespace zenk
