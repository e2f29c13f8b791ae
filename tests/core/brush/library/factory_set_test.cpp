/*
 * Installs the factory brush set into a temporary folder and checks the resulting list, the script
 * files on disk and the values read from the scripts. Each test goes through the fixture's Build,
 * which appends the ordinary brushes and then runs every script through the installer, with
 * sources read from the source tree. The tests address brushes by position, 0 to 8 for ordinary
 * brushes and 9 to 18 for scripts, so a change of order breaks several tables at once. Interface
 * language, script language and script folder are set through free functions and outlive a test,
 * so the fixture puts them back.
 */
#include "core/brush/library/factory_brushes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

// Binary mode keeps line endings as stored, which the byte-for-byte comparisons below need. A file
// that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The whole set as the brush window builds it: the nine brushes, then each script that `source` has
// and that could be installed.
template <class Source>
void AppendFactorySet(std::vector<CBrushInfo>& brushes, const std::u16string& folder, Source source) {
  AppendFactoryBrushes(brushes, UiTextBrush);
  for (const TFactoryScript& script : FactoryScripts()) {
    // The result is not looked at: a script that fails to install adds no entry, and the ones
    // after it move up one place.
    InstallFactoryScript(brushes, folder, script.file, UiTextBrush(script.nameId), source(script.resource));
  }
}

// The scripts as the program carries them.
std::string BuiltInSource(std::string_view resource) {
  for (const TFactoryScript& script : FactoryScripts()) {
    if (script.resource == resource) {
      return ReadAll(std::filesystem::path(FRELIN_BRUSH_SCRIPTS) / WideToUtf8(script.file));
    }
  }
  // An unknown resource gives an empty source, the same answer a test uses for a script that is
  // not carried.
  return {};
}

class FactorySet : public ::testing::Test {
 protected:
  // Language 1 gives the English names that the expected tables spell out.
  void SetUp() override { SetUiLanguage(1); }
  void TearDown() override {
    SetUiLanguage(0);
    SetScriptLanguage("en");
    SetScriptFolder(u"");
  }
  std::vector<CBrushInfo> Build(const std::u16string& folder) {
    std::vector<CBrushInfo> brushes;
    AppendFactorySet(brushes, folder, BuiltInSource);
    return brushes;
  }
  test::TempDir dir_;
  // Initialised from dir_, so it must stay declared after it.
  std::u16string folder_ = Utf8ToWide(dir_.File(""));
};

struct TExpectedBrush {
  const char16_t* name;
  std::int32_t type;
  double size;
  bool pressWidth;
  bool pressTrans;
  double minR;
};

TEST_F(FactorySet, ListsNineBrushesThenTheTenScripts) {
  const std::vector<CBrushInfo> brushes = Build(folder_);
  // In list order. The positions matter beyond this test: the tests below pick brushes out by the
  // same indices.
  const TExpectedBrush kExpected[] = {
      {u"Pen", 0, 15, true, false, 0.0},
      {u"Pen (FadeIn/Out)", 0, 15, true, false, 0.0},
      {u"Pencil", 0, 10, true, true, 0.3},
      {u"Airbrush", 3, 50, true, true, 0.8},
      {u"Watercolor", 2, 40, true, true, 0.7},
      {u"EdgePen", 4, 20, true, false, 0.2},
      {u"Blur", 5, 40, true, true, 0.7},
      {u"Smudge", 15, 50, true, true, 0.0},
      {u"Eraser", 1, 8.5, true, true, 0.6},
      {u"Bichu", 11, 50, true, false, 1.0},
      {u"Fluffy", 11, 20, true, false, 0.2},
      {u"Kakeami", 11, 50, true, false, 0.8},
      {u"Marker", 11, 10, true, false, 0.0},
      {u"Osage", 11, 20, true, false, 0.5},
      {u"Polka dot", 11, 10, true, false, 0.0},
      {u"Symmetry Rot", 11, 10, true, false, 0.0},
      {u"Symmetry Rot 2", 11, 10, true, false, 0.0},
      {u"Symmetry", 11, 10, true, false, 0.0},
      {u"Thorn", 11, 50, true, false, 0.5},
  };
  // Fatal, because the loop runs over the brushes and would read past the end of the table if the
  // list were longer.
  ASSERT_EQ(brushes.size(), std::size(kExpected));
  for (std::size_t i = 0; i < brushes.size(); ++i) {
    SCOPED_TRACE(i);
    const CBrushInfo& b = brushes[i];
    const TExpectedBrush& e = kExpected[i];
    EXPECT_EQ(b.name, e.name);
    EXPECT_EQ(b.type, e.type);
    EXPECT_EQ(b.size, e.size);
    EXPECT_EQ(b.baseSize, e.size);
    EXPECT_EQ(b.pressWidth, e.pressWidth);
    EXPECT_EQ(b.pressTrans, e.pressTrans);
    // Values such as 0.3 and 0.7 have no exact binary form, so this one allows a rounding
    // difference; the sizes, 8.5 included, are exact.
    EXPECT_DOUBLE_EQ(b.minR, e.minR);
    EXPECT_EQ(b.alpha, 1.0);
    EXPECT_EQ(b.control, 1.0);
    EXPECT_EQ(b.group, -1);
  }
  EXPECT_TRUE(brushes[1].iriNuki);
  EXPECT_FALSE(brushes[0].iriNuki);
  EXPECT_TRUE(brushes[4].softEdge);
  EXPECT_FALSE(brushes[8].softEdge);

  for (std::size_t i = 0; i < FactoryScripts().size(); ++i) {
    const TFactoryScript& script = FactoryScripts()[i];
    SCOPED_TRACE(std::string(script.resource));
    // Script i sits at 9 + i, behind the nine ordinary brushes.
    EXPECT_EQ(brushes[9 + i].scriptFile, script.file);  // the bare name, found in the script folder
    EXPECT_EQ(ReadAll(dir_.Path() / WideToUtf8(script.file)), BuiltInSource(script.resource));
  }
}

TEST_F(FactorySet, ScriptsOfferTheirParameters) {
  struct TParam {
    const char16_t* name;
    std::int32_t min, max, value;
  };
  struct TScript {
    std::int32_t index;
    std::vector<TParam> params;
    bool useBase;
  };
  // Index 9 is Bichu and 18 is Thorn. Kakeami, at 11, offers no parameters, and only the three
  // symmetry scripts, 15 to 17, use the base point.
  const TScript kScripts[] = {
      {9, {{u"Random", 0, 100, 5}}, false},
      {10, {{u"Opacity/Pressure", 0, 1, 0}}, false},
      {11, {}, false},
      {12, {{u"Angle", 0, 100, 0}, {u"Opacity/Pressure", 0, 1, 0}}, false},
      {13, {{u"Color Random", 0, 100, 40}}, false},
      {14, {{u"Interval", 10, 100, 36}, {u"Num", 2, 100, 8}}, false},
      {15, {{u"Number of Lines", 2, 32, 5}, {u"Opacity/Pressure", 0, 1, 0}}, true},
      {16, {{u"Number of Lines", 2, 32, 5}, {u"Opacity/Pressure", 0, 1, 0}}, true},
      {17, {{u"Opacity/Pressure", 0, 1, 0}}, true},
      {18, {{u"Density", 5, 100, 20}, {u"Color Random", 0, 100, 40}, {u"Opacity/Pressure", 0, 1, 1}}, false},
  };
  const std::vector<CBrushInfo> brushes = Build(folder_);
  for (const TScript& s : kScripts) {
    const CBrushInfo& b = brushes[s.index];
    SCOPED_TRACE(WideToUtf8(b.name));
    // Fatal, so that the parameter arrays are not read at slots the script never declared.
    ASSERT_EQ(b.property.count, static_cast<std::int32_t>(s.params.size()));
    for (std::size_t i = 0; i < s.params.size(); ++i) {
      EXPECT_EQ(b.property.names[i], s.params[i].name);
      EXPECT_EQ(b.property.mins[i], s.params[i].min);
      EXPECT_EQ(b.property.maxs[i], s.params[i].max);
      EXPECT_EQ(b.property.values[i], s.params[i].value);
    }
    EXPECT_EQ(b.useBase, s.useBase);
  }
}

// Brush names come from the interface texts, parameter names from the script itself. Under Chinese
// the brush name is therefore translated while its parameter stays "Random"; under Japanese both
// change.
TEST_F(FactorySet, ScriptsSpeakTheInterfaceLanguageOnlyInJapanese) {
  SetUiLanguage(2);
  SetScriptLanguage("zh");
  std::vector<CBrushInfo> chinese = Build(folder_);
  EXPECT_EQ(chinese[9].name, u"钉耙");
  EXPECT_EQ(chinese[10].name, u"蓬松");
  EXPECT_EQ(chinese[9].property.names[0], u"Random");

  SetUiLanguage(0);
  SetScriptLanguage("ja");
  std::vector<CBrushInfo> japanese = Build(folder_);
  EXPECT_EQ(japanese[0].name, u"ペン");
  EXPECT_EQ(japanese[9].property.names[0], u"ランダム");
  EXPECT_EQ(japanese[18].property.names[0], u"密度");
}

TEST_F(FactorySet, ReinstallingReplacesAnEditedScript) {
  // The temporary stream closes at the end of the statement, so the edited text is on disk before
  // Build runs.
  std::ofstream(dir_.Path() / "osage.bs") << "function main(x, y, p) end -- edited";
  const std::vector<CBrushInfo> brushes = Build(folder_);
  EXPECT_EQ(ReadAll(dir_.Path() / "osage.bs"), BuiltInSource("FRL_BS_OSAGE"));
  // Osage is the fifth script, 9 + 4. The edited text sets no size, so 20 shows that the brush was
  // read from the restored source.
  EXPECT_EQ(brushes[13].size, 20.0);
}

TEST_F(FactorySet, WithoutAWritableScriptFolderOnlyTheNineBrushesAreListed) {
  // The subfolder is never created, so no script can be written there and none is listed.
  const std::vector<CBrushInfo> brushes = Build(Utf8ToWide(dir_.File("missing/")));
  ASSERT_EQ(brushes.size(), 9u);
  EXPECT_EQ(brushes[8].name, u"Eraser");

  // A script the program does not carry is left out, the rest installed.
  std::vector<CBrushInfo> list(2);
  AppendFactorySet(list, folder_, [](std::string_view resource) {
    return resource == "FRL_BS_MARKER" ? std::string() : BuiltInSource(resource);
  });
  ASSERT_EQ(list.size(), 2u + 9u + 9u);  // appended after what the list held
  // With Marker left out, Osage moves from fourth to third place after Bichu: 2 earlier entries +
  // 9 brushes + 3 scripts = index 14.
  EXPECT_EQ(list[2 + 9 + 3].name, u"Osage");
}

}  // namespace
}  // namespace zenk
