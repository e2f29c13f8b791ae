// A brush script opened through the main window (the command line, a drop, the single-instance
// hand-over) goes to the brush window, which tries it before it becomes a brush.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "core/base/text_convert.h"
#include "core/host/host.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/brushui/brush_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

// Keeps the warnings the program gives.
class CWarnings final : public CHostMessages {
 public:
  CWarnings() { InstallHost(nullptr, nullptr, nullptr, this, nullptr); }
  ~CWarnings() override { InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr); }
  MsgResult ShowMessage(std::u16string_view text, MsgIcon, MsgButtons) override {
    texts.emplace_back(text);
    return MsgResult::Ok;
  }
  std::vector<std::u16string> texts;
};

TEST(ScriptOpen, ABrokenScriptIsRefusedByTheBrushWindowAndOpensNoDocument) {
  test::TempDir dir;
  fs::create_directories(dir.Path() / "settings");
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  TFormBrush* brushes = main.ToolWindows().Find<TFormBrush>();
  ASSERT_NE(brushes, nullptr);
  const std::size_t count = brushes->Brushes().size();
  std::ofstream(dir.Path() / "Broken.BS") << "function main(x, y, p) error('worn out') end\n";

  CWarnings warnings;
  EXPECT_TRUE(main.OpenFile(Utf8ToWide(dir.File("Broken.BS")), false));
  // The script is tried on the script thread; the warning comes with the answer.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !warnings.texts.empty(); }, 5000));
  ASSERT_EQ(warnings.texts.size(), 1u);
  const std::u16string& text = warnings.texts[0];
  EXPECT_NE(text.find(u"\n\nBroken.BS\n\n"), std::u16string::npos) << WideToUtf8(text);
  EXPECT_NE(text.find(u"worn out"), std::u16string::npos);
  EXPECT_EQ(brushes->Brushes().size(), count);
  EXPECT_TRUE(main.Children().empty());
}

}  // namespace
}  // namespace zenk
