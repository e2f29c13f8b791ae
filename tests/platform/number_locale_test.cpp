// A brush script writes and reads numbers as Lua does whatever the user's locale, once the program has
// put the C library's numbers back after the toolkit's start.
#include "platform/number_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>

#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

// What the script's `main` raises, through the brush window's check.
std::string ScriptAnswer(const std::string& body) {
  test::TempDir dir;
  const std::string path = dir.File("numbers.bs");
  std::ofstream(path, std::ios::binary) << "function main(x, y, p) error(" << body << ", 0) end\n";
  CBrushInfo info;
  info.SetTypeProgram();
  info.scriptFile = Utf8ToWide(path);
  CBrushStroke stroke;
  stroke.SetBrushInfo(&info);
  CMangaBrush brush;
  brush.CheckScript(stroke);
  return brush.GetScriptError();
}

TEST(NumberLocale, ScriptsKeepLuasNumbersUnderAGermanLocale) {
  const char* const body =
      "tostring(1.5) .. ' ' .. string.format('%.2f', 0.25) .. ' ' .. tostring(tonumber('2.5'))";
  // As the toolkit leaves the process when the user's language is German.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
  EXPECT_EQ(ScriptAnswer(body), "1,5 0,25 nil");
  UseNeutralNumbers();
  EXPECT_EQ(ScriptAnswer(body), "1.5 0.25 2.5");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace zenk
