/*
 * Writes settings through CConfigFile, loads them back and checks both the values and the bytes on
 * disk. A value is addressed by section and key and carries a type, and a getter reports success
 * through its return value while writing the result into the caller's variable. The tests
 * therefore preload that variable, so they can tell a value that was read from one left alone.
 * Load has a side effect the third test follows step by step: a damaged file is renamed, and the
 * new path can be asked for until the next Load.
 */
#include "core/base/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"

namespace {

std::u16string Wide(const std::string& utf8) {
  return zenk::Utf8ToWide(utf8);
}

// A file that cannot be opened gives an empty string, so comparing with non-empty text also proves
// that the file exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ConfigFile, TypedValuesSurviveSaveAndLoad) {
  test::TempDir dir;
  const auto path = Wide(dir.File("config.xml"));
  {
    // The writer lives in its own scope, so the values checked further down can come only from the
    // file.
    zenk::CConfigFile config;
    ASSERT_TRUE(config.SetInt("LayerWindow", "Left", -120));
    ASSERT_TRUE(config.SetBool("LayerWindow", "Visible", true));
    // This sum is 0.30000000000000004 as a double; text with six digits would come back as 0.3 and
    // fail the exact comparison.
    ASSERT_TRUE(config.SetReal("ControlWindow", "BrushSize", 0.1 + 0.2));
    // The text mixes a character that needs a surrogate pair in UTF-16 with the markup characters
    // XML has to escape.
    ASSERT_TRUE(config.SetString("Palette", "__", u"下書き \U0001F58C <&>"));
    ASSERT_TRUE(config.SetInt("LayerWindow", "Left", 40));  // replaces
    ASSERT_TRUE(config.Save(path));
  }
  const std::string text = ReadAll(dir.File("config.xml"));
  EXPECT_NE(text.find("<?xml version=\"1.0\" encoding=\"UTF-8\""), std::string::npos);
  EXPECT_NE(text.find("<Left type=\"num\" value=\"40\""), std::string::npos) << text;
  EXPECT_NE(text.find("<Visible type=\"bool\" value=\"true\""), std::string::npos) << text;

  zenk::CConfigFile config;
  ASSERT_TRUE(config.Load(path));
  // These starting values differ from the stored ones, so a getter that returned true without
  // writing would be noticed.
  std::int32_t left = 0;
  bool visible = false;
  double size = 0;
  std::u16string label;
  EXPECT_TRUE(config.GetInt("LayerWindow", "Left", left));
  EXPECT_EQ(left, 40);
  EXPECT_TRUE(config.GetBool("LayerWindow", "Visible", visible));
  EXPECT_TRUE(visible);
  EXPECT_TRUE(config.GetReal("ControlWindow", "BrushSize", size));
  EXPECT_EQ(size, 0.1 + 0.2);  // exactly, not to six digits
  EXPECT_TRUE(config.GetString("Palette", "__", label));
  EXPECT_EQ(label, u"下書き \U0001F58C <&>");
}

TEST(ConfigFile, MissingOrMistypedKeysLeaveTheDefault) {
  test::TempDir dir;
  std::ofstream(dir.File("config.xml")) << R"(<?xml version="1.0" encoding="UTF-8" ?>
<Config>
  <MainWindow>
    <Width type="num" value="800"/>
    <Broken type="num" value="8x"/>
    <Flag type="bool" value="yes"/>
    <Odd type="colour" value="1"/>
    <Scale type="real" value="1,5"/>
  </MainWindow>
</Config>)";
  zenk::CConfigFile config;
  ASSERT_TRUE(config.Load(Wide(dir.File("config.xml"))));
  std::int32_t value = -1;
  bool flag = true;
  double real = 2.0;
  std::u16string text = u"default";
  EXPECT_FALSE(config.GetInt("MainWindow", "Height", value));
  EXPECT_FALSE(config.GetInt("Other", "Width", value));
  EXPECT_FALSE(config.GetReal("MainWindow", "Width", real));  // stored as "num"
  // Types are not converted on reading: a "num" is refused as a real and as a string alike.
  EXPECT_FALSE(config.GetString("MainWindow", "Width", text));
  // "8x" starts with a digit, but the whole text has to be a number; "1,5" fails below for the
  // same reason.
  EXPECT_FALSE(config.GetInt("MainWindow", "Broken", value));
  EXPECT_FALSE(config.GetBool("MainWindow", "Flag", flag));
  EXPECT_FALSE(config.GetInt("MainWindow", "Odd", value));
  EXPECT_FALSE(config.GetReal("MainWindow", "Scale", real));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(flag);
  EXPECT_EQ(real, 2.0);
  EXPECT_EQ(text, u"default");
  // The good key still reads as 800, so bad neighbours do not spoil the rest of the section.
  EXPECT_TRUE(config.GetInt("MainWindow", "Width", value));
  EXPECT_EQ(value, 800);
}

TEST(ConfigFile, ABrokenFileIsMovedAsideAndNeverOverwritten) {
  test::TempDir dir;
  const auto file = dir.File("config.xml");
  const std::string broken = "<Config><MainWindow><Width type=\"num\" value=\"800\"/>";  // cut off by a crash
  std::ofstream(file) << broken;

  zenk::CConfigFile config;
  EXPECT_FALSE(config.Load(Wide(file)));
  EXPECT_EQ(config.GetMovedAsidePath(), Wide(file + ".broken"));
  EXPECT_EQ(ReadAll(file + ".broken"), broken);
  std::int32_t width = 5;
  // The Width of 800 stood before the cut, yet nothing from a file that failed to load may show up
  // here.
  EXPECT_FALSE(config.GetInt("MainWindow", "Width", width));
  EXPECT_EQ(width, 5);

  // Saving at exit writes a fresh file and leaves the broken one where it was moved.
  config.SetInt("MainWindow", "Width", 640);
  ASSERT_TRUE(config.Save(Wide(file)));
  EXPECT_EQ(ReadAll(file + ".broken"), broken);

  // A second broken file does not replace the first one kept aside.
  std::ofstream(file, std::ios::trunc) << "<Other/>";
  // This text is well-formed XML with the wrong root element, and that counts as broken too. The
  // name ending in ".broken" is taken, so a number is added.
  EXPECT_FALSE(config.Load(Wide(file)));
  EXPECT_EQ(config.GetMovedAsidePath(), Wide(file + ".broken.1"));
  EXPECT_EQ(ReadAll(file + ".broken"), broken);

  // A missing file is no damage: nothing is moved.
  EXPECT_FALSE(config.Load(Wide(dir.File("label.xml"))));
  // The path describes the latest Load only; the one from the call before is gone.
  EXPECT_TRUE(config.GetMovedAsidePath().empty());
}

TEST(ConfigFile, NamesThatWouldBreakTheFileAreRefused) {
  zenk::CConfigFile config;
  // Names become XML element names, hence no empty name, leading digit, space or markup. The last
  // entry is stricter than XML itself, which would allow it.
  for (const char* bad : {"", "1st", "a b", "a<b", "-x", ".x", "キー"}) {
    EXPECT_FALSE(config.SetInt(bad, "Key", 1)) << bad;
    EXPECT_FALSE(config.SetInt("Section", bad, 1)) << bad;
  }
  EXPECT_TRUE(config.SetInt("Section_1", "RecentFont10", 1));
  EXPECT_TRUE(config.SetInt("Palette", "__", 1));
}

}  // namespace
