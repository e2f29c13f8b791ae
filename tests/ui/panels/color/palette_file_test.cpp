/*
 * Tests the palette files on disk: swatches are written as XML and read back, damaged or foreign
 * input is tried, and writes are made to fail. The result of a call and the state of its target
 * are checked separately, because a failed read must leave the caller's list unchanged and a
 * failed write must leave the old file in place. Each test that touches the disk works in its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"
#include "ui/panels/color/palette_file.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

std::u16string Wide(const std::string& path) {
  return Utf8ToWide(path);
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// a test reads it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PaletteFile, WritesAndReadsBackSwatchesWithoutAlpha) {
  test::TempDir dir;
  const std::string path = dir.File("C.xml");
  // The first swatch has alpha 0x80, which the file does not store, so it comes back as
  // 0xffff0000. Components are written in decimal: 0x80 in the second swatch becomes "128". An
  // empty name and a non-Latin one must survive too.
  const TPaletteList written = {{0x80ff0000u, u"Red"}, {0xff0080ffu, u""}, {0xff102030u, u"濃い藍"}};
  ASSERT_TRUE(WritePaletteXml(Wide(path), written));
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("<?xml version=\"1.0\" encoding=\"UTF-8\""), std::string::npos);
  EXPECT_NE(text.find("<Color r=\"255\" g=\"0\" b=\"0\" name=\"Red\""), std::string::npos);
  EXPECT_NE(text.find("<Color r=\"0\" g=\"128\" b=\"255\" name=\"\""), std::string::npos);

  TPaletteList read;
  ASSERT_TRUE(ReadPaletteXml(Wide(path), read));
  const TPaletteList expected = {{0xffff0000u, u"Red"}, {0xff0080ffu, u""}, {0xff102030u, u"濃い藍"}};
  EXPECT_EQ(read, expected);
}

TEST(PaletteFile, ReadsComponentsAsTheFileHasThem) {
  test::TempDir dir;
  const std::string path = dir.File("A.xml");
  WriteText(path,
            "<?xml version=\"1.0\"?><Palette>"
            "<Color r=\"300\" g=\"1\" b=\"2\"/>"             // the low 8 bits: 44; no name
            "<Color r=\"x\" g=\"1\" b=\"2\" name=\"bad\"/>"  // skipped
            "<Other r=\"9\"/>"
            "<Color g=\"7\" name=\"no red\"/>"  // a missing component reads 0
            "</Palette>");
  // The old entry must be gone afterwards: a successful read replaces the list and does not append
  // to it.
  TPaletteList read = {{0xff000000u, u"old"}};
  ASSERT_TRUE(ReadPaletteXml(Wide(path), read));
  // 300 is 0x12c and its low byte is 0x2c, which gives 0xff2c0102. The entry without r and b keeps
  // just its green 7, which gives 0xff000700.
  const TPaletteList expected = {{0xff2c0102u, u""}, {0xff000700u, u"no red"}};
  EXPECT_EQ(read, expected);
}

// A well-formed file with another root element reads as true and still leaves the list alone, so
// true does not mean that swatches were found.
TEST(PaletteFile, MissingBrokenAndForeignFilesLeaveTheListAlone) {
  test::TempDir dir;
  const TPaletteList before = {{0xff123456u, u"kept"}};
  struct TCase {
    const char* name;
    const char* text;  // null: no file
    bool read;
  };
  for (const auto& [name, text, read] :
       {TCase{"missing", nullptr, false}, TCase{"broken", "<Palette><Color", false},
        TCase{"foreign", "<Config><Color r=\"1\"/></Config>", true}}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(std::string(name) + ".xml");
    if (text) WriteText(path, text);
    TPaletteList list = before;
    EXPECT_EQ(ReadPaletteXml(Wide(path), list), read);
    EXPECT_EQ(list, before);
  }
}

TEST(PaletteFile, AFailedWriteSaysSo) {
  test::TempDir dir;
  // Missing parent folders are not created; the write fails.
  EXPECT_FALSE(WritePaletteXml(Wide(dir.File("no/such/folder/E.xml")), {{0xff000000u, u"x"}}));
  // A folder stands where the file should go. The write must fail without removing it.
  fs::create_directory(dir.Path() / "D.xml");
  EXPECT_FALSE(WritePaletteXml(Wide(dir.File("D.xml")), {{0xff000000u, u"x"}}));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "D.xml"));
}

TEST(PaletteFile, AFailedWriteKeepsTheOldFile) {
  test::TempDir dir;
  const std::string path = dir.File("B.xml");
  ASSERT_TRUE(WritePaletteXml(Wide(path), {{0xff010203u, u"first"}}));
  const std::string old = ReadText(path);
  // A folder that takes no new file: the replacement cannot be made beside the target.
  ::chmod(dir.Path().c_str(), 0500);
  // The result is kept and checked after the permissions are restored, so that a failing check or
  // the skip cannot leave a folder that `TempDir` is unable to empty.
  const bool written = WritePaletteXml(Wide(path), {{0xffffffffu, u"second"}});
  ::chmod(dir.Path().c_str(), 0700);
  // Permission bits do not hold the superuser back, so the write would succeed and the checks
  // below would mean nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadText(path), old);
}

TEST(PaletteFile, SlotsNameTheirFiles) {
  // Slot 0 has the name "--" and slots 1 to 5 the letters A to E. The array takes its size from
  // `kPaletteSlots`, so a smaller count would not compile with these six names.
  const char16_t* expected[kPaletteSlots] = {u"palette/--.xml", u"palette/A.xml", u"palette/B.xml",
                                             u"palette/C.xml",  u"palette/D.xml", u"palette/E.xml"};
  for (std::int32_t slot = 0; slot < kPaletteSlots; ++slot) EXPECT_EQ(PaletteFileName(slot), expected[slot]);
}

}  // namespace
}  // namespace zenk
