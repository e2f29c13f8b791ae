/*
 * Checks PackBits coding in both directions, with packets worked out by hand and with seeded
 * random rows. A header byte n up to 0x7F announces n + 1 literal bytes, and one from 0x81 up
 * announces one byte repeated 257 - n times; the tables below are read that way. The encoder tests
 * fix the exact packets, while the decoder tests fix both the bytes written and the verdict on
 * damaged input. Several output buffers are longer than needed and prefilled with 0xEE, so that a
 * write past the end shows.
 */
#include "core/fileio/psd/pack_bits.h"

#include <gtest/gtest.h>

#include <random>

#include "core/fileio/picture_tools.h"
#include "core/fileio/psd_test_file.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PackBits, EncodesIntoPacketsOfAtMost125Bytes) {
  // A literal takes in the first byte of the repeat that ends it. In {1, 2, 2, 2} the literal is
  // 1, 2 and only two bytes are left for the run, hence 0xFF. Rows made of pairs never reach a
  // run, so seven bytes grow to eleven.
  struct {
    const char* name;
    Bytes row;
    Bytes packed;
  } kCases[] = {
      {"300 equal bytes: runs of 125, 125, 50", Bytes(300, 7), {0x84, 7, 0x84, 7, 0xCF, 7}},
      {"A B B C: the pair's second byte starts the next literal", {1, 2, 2, 3}, {1, 1, 2, 1, 2, 3}},
      {"one byte", {9}, {0, 9}},
      {"empty row", {}, {}},
      {"a run after a literal", {1, 2, 2, 2}, {1, 1, 2, 0xFF, 2}},
      {"a literal of eleven, then a run of ten, both past a word",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
       {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7, 0xF7, 7}},
      {"pairs all along: literals of two, the most a row can grow",
       {1, 2, 2, 3, 3, 4, 4},
       {1, 1, 2, 1, 2, 3, 1, 3, 4, 0, 4}},
  };
  for (auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Packets are added after what the buffer already holds.
    Bytes out{0xAA};
    test::PackRow(c.row.data(), static_cast<std::int64_t>(c.row.size()), out);
    // The expected packets get the same leading byte, which is why the loop variable is not const.
    c.packed.insert(c.packed.begin(), 0xAA);
    EXPECT_EQ(out, c.packed);
  }
}

TEST(PackBits, FillsWithRunsOf120) {
  Bytes out;
  zenk::PackBitsFill(250, 7, out);
  // 0x89 is a run of 120 and 0xF7 one of 10, so 250 = 120 + 120 + 10.
  EXPECT_EQ(out, (Bytes{0x89, 7, 0x89, 7, 0xF7, 7}));
  out.clear();
  zenk::PackBitsFill(121, 3, out);
  EXPECT_EQ(out, (Bytes{0x89, 3, 0x00, 3}));  // a remainder of one is a one-byte literal
}

TEST(PackBits, DecodesWhatItEncodes) {
  // The fixed seed gives the same rows on each run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int length : {1, 2, 3, 127, 128, 129, 1000, 5000}) {
    SCOPED_TRACE(length);
    Bytes row(static_cast<std::size_t>(length));
    // Runs and noise mixed, as stroke edges give; the long row in long runs with a literal now and then.
    const int noise = length > 1000 ? 40 : 4;
    for (auto& b : row) b = static_cast<std::uint8_t>(random() % noise == 0 ? random() : 200);
    Bytes packed;
    test::PackRow(row.data(), static_cast<std::int64_t>(row.size()), packed);
    // Nothing is written past the row, whole or cut off in its data.
    for (const std::size_t kept : {packed.size(), packed.size() / 2}) {
      // A packet yields at most 128 bytes, so one that overran the row would still end inside the
      // 200 guard bytes.
      Bytes decoded(row.size() + 200, 0xEE);
      const bool sound =
          zenk::DecodePackBitsRow(packed.data(), static_cast<std::int64_t>(kept), decoded.data(), length);
      // Only the whole data must decode as sound. Data cut in half may end between two packets,
      // which counts as a short row, so either verdict is accepted there.
      EXPECT_TRUE(sound || kept < packed.size());
      EXPECT_EQ(Bytes(decoded.begin() + length, decoded.end()), Bytes(200, 0xEE));
      decoded.resize(row.size());
      if (kept == packed.size()) {
        EXPECT_EQ(decoded, row);
      }
    }
  }
}

// Ending early between packets is sound and pads the row, but a packet that crosses the end of the
// row or of the data is damage. For a packet too long for the row, the part that fits is still
// written: 0x81 asks for 128 bytes and four arrive.
TEST(PackBits, StopsAtTheEndOfTheRowAndReportsDamage) {
  const struct {
    const char* name;
    Bytes packed;
    bool sound;
    Bytes row;  // width 4, guarded by a canary after it
  } kCases[] = {
      {"-128 is no packet", {0x80, 0x03, 1, 2, 3, 4}, true, {1, 2, 3, 4}},
      {"a run past the row is cut", {0x81, 9}, false, {9, 9, 9, 9}},
      {"a literal past the row is cut", {0x05, 1, 2, 3, 4, 5, 6}, false, {1, 2, 3, 4}},
      {"a literal past the data", {0x05, 1, 2}, false, {}},
      {"a run without its value", {0xFE}, false, {}},
      {"a short row is padded with 0", {0x00, 8}, true, {8, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Bytes out(5, 0xEE);
    EXPECT_EQ(
        zenk::DecodePackBitsRow(c.packed.data(), static_cast<std::int64_t>(c.packed.size()), out.data(), 4),
        c.sound);
    EXPECT_EQ(out[4], 0xEE);
    // An empty expected row means that the contents are left open and only the verdict and the
    // canary count.
    if (!c.row.empty()) {
      EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), c.row);
    }
  }
}

TEST(PackBits, BlockDecoderNeverWritesPastItsCountAndLeavesTheFileAfterTheBlock) {
  test::TempDir dir;
  const std::string path = dir.File("block");
  // 6 bytes wanted; the stream holds 4 + a run of 4, then a trailing marker byte.
  test::WriteFile(path, {0x03, 1, 2, 3, 4, 0xFD, 9, 0x42});
  zenk::CFileSeek file;
  ASSERT_TRUE(file.OpenRead(test::Wide(path)));
  zenk::CPsdInput in(file, 8);
  // Nine pixels for six wanted bytes, so a short overrun stays inside the image and can be seen.
  zenk::CImage8 image(3, 3);
  image.Fill(0xEE);
  // The run of 4 starts at byte 4, so two of its bytes fit and the block is reported as damaged.
  EXPECT_FALSE(zenk::ReadRleBlock8(in, image, 6));
  EXPECT_EQ((Bytes(image.GetPixels(), image.GetPixels() + 7)), (Bytes{1, 2, 3, 4, 9, 9, 0xEE}));

  // Both readers share the file, so it is rewound and a new reader starts counting from 0. With 8
  // bytes wanted, the two packets take 5 + 2 bytes and the marker is next.
  ASSERT_TRUE(file.Rewind());
  zenk::CPsdInput again(file, 8);
  EXPECT_TRUE(zenk::ReadRleBlock8(again, image, 8));
  EXPECT_EQ(again.Position(), 7);
  EXPECT_EQ(again.U8(), 0x42);
}

TEST(PackBits, RowDecoderNeedsEveryRowToEndOnItsCount) {
  test::TempDir dir;
  const std::string path = dir.File("rows");
  // Two rows of width 2: "0x01 a b" (3 bytes), then "0xFF c" (2 bytes).
  test::WriteFile(path, {0x01, 5, 6, 0xFF, 7});
  // The counts {4, 1} and {2, 3} still add up to the five bytes of the file, so only a check on
  // the single row can refuse them.
  const struct {
    const char* name;
    std::vector<std::uint16_t> counts;
    bool sound;
  } kCases[] = {
      {"exact counts", {3, 2}, true},
      {"first row's count too long", {4, 1}, false},
      {"first row's count too short", {2, 3}, false},
      {"table too short", {3}, false},
      {"data past the end of the file", {3, 9}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    zenk::CFileSeek file;
    ASSERT_TRUE(file.OpenRead(test::Wide(path)));
    zenk::CPsdInput in(file, 5);
    zenk::CPackedRows rows;
    Bytes image(4);
    // The chain stops at the first failure, so no row is decoded from a table that Read has
    // refused.
    const bool sound = rows.Read(in, c.counts, 0, 2) && rows.DecodeRow(0, image.data(), 2) &&
                       rows.DecodeRow(1, image.data() + 2, 2);
    EXPECT_EQ(sound, c.sound);
    if (c.sound) {
      EXPECT_EQ(image, (Bytes{5, 6, 7, 7}));
    }
  }
}

}  // namespace
