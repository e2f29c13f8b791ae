/*
 * Runs the stretch, homogenize, expand and contract commands on a test document and checks the
 * pixels, the undo steps and what the dialogs were given. CDialogAnswers stands in for the dialogs
 * that ask for a size, amount or density, while CScriptedAnswers replies to message questions and
 * records them. Both have to be prepared before the command is called, because it asks while it
 * runs.
 */
#include "ui/panels/layer/layer_area_commands.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/message_text.h"
#include "support/panel_host.h"
#include "ui/panels/layer/scripted_answers.h"

namespace zenk {
namespace {

// The shell's dialogs, answered by the test: nothing set means Cancel.
class CDialogAnswers final : public ILayerAreaDialogs {
 public:
  bool AskLayerSize(std::int32_t width, std::int32_t height, std::int32_t /*dpi*/, double& newWidth,
                    double& newHeight) override {
    // What the command passed in is recorded before the Cancel check, so a test can read it after
    // a cancelled call too. On Cancel the output arguments stay untouched.
    shownWidth = width;
    shownHeight = height;
    if (!size) return false;
    newWidth = size->first;
    newHeight = size->second;
    return true;
  }
  bool AskAmount(std::int32_t titleMessage, std::int32_t /*dpi*/, std::int32_t& amountOut) override {
    title = titleMessage;
    if (!amount) return false;
    amountOut = *amount;
    return true;
  }
  bool AskDensity(std::uint32_t foreColor, std::u16string& valueText) override {
    fore = foreColor;
    if (!density) return false;
    valueText = *density;
    return true;
  }

  // An answer is not used up by a call: one amount of 3 serves both the expand and the contract
  // below.
  std::optional<std::pair<double, double>> size;
  std::optional<std::int32_t> amount;
  std::optional<std::u16string> density;
  std::int32_t shownWidth = 0;
  std::int32_t shownHeight = 0;
  // Starts at a value that no message number has, so a title of 35 or 36 proves that the dialog
  // was reached.
  std::int32_t title = -1;
  std::uint32_t fore = 0;
};

// Replaces the host's document, so engine and layer references must be taken after this call, not
// before.
CTestPanelHost& WithCanvas(CTestPanelHost& host, std::int32_t w, std::int32_t h) {
  host.document = std::make_unique<CMangaBenchDoc>(w, h);
  return host;
}

TEST(LayerAreaCommands, StretchAsksOnlyWhenTheAreaGrows) {
  struct TCase {
    const char* name;
    std::int32_t side;
    double w, h;
    bool asks;
    std::int32_t resultW, resultH;
  };
  // The question depends on area, not on side length. From 1000 x 1000, a width of 1001 gives
  // 1,001,000 pixels against 1,000,000 and asks; from 100 x 100, a size of 200 x 50 is again
  // 10,000 and does not.
  const TCase kCases[] = {
      {"half size", 1000, 500, 500, false, 500, 500},
      {"one pixel wider", 1000, 1001, 1000, true, 1001, 1000},
      {"the same area in another shape", 100, 200, 50, false, 200, 50},
      {"halves round away from zero", 100, 150.5, 49.5, false, 151, 50},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CTestPanelHost host;
    WithCanvas(host, c.side, c.side);
    CMangaLayer& layer = *host.ActiveEngine()->GetActiveLayer();
    for (std::int32_t y = 0; y < c.side; ++y) {
      // The whole layer is opaque, so alpha alone tells scaled content from empty plane later on.
      for (std::int32_t x = 0; x < c.side; ++x) layer.GetTile32().SetPixel(x, y, 0xFF0000FFu);
    }
    CDialogAnswers dialogs;
    dialogs.size = {c.w, c.h};
    // An Ok is ready in every case, and the number of recorded questions shows whether it was
    // needed.
    CScriptedAnswers answers({MsgResult::Ok});
    EditStretchLayer(host, dialogs);
    EXPECT_EQ(dialogs.shownWidth, c.side);
    EXPECT_EQ(answers.questions.size(), c.asks ? 1u : 0u);
    ASSERT_EQ(host.ActiveUndo()->GetDepth(), 1);
    EXPECT_EQ(host.ActiveUndo()->GetUndoTop()->caption, "Layer (Resize)");
    // The plane keeps at least its old extent, the scaled content at its top left.
    EXPECT_GE(layer.GetTile32().GetWidth(), std::max(c.side, c.resultW));
    EXPECT_EQ(layer.GetTile32().GetPixel(c.resultW / 2, c.resultH / 2) >> 24, 0xFFu);
    if (c.resultW < c.side) {
      // For the 500 pixel case this reads x = 502, just right of the scaled content, where the old
      // pixels must be gone.
      EXPECT_EQ(layer.GetTile32().GetPixel(c.resultW + 2, 0) >> 24, 0u);
    }
    if (c.resultH < c.side) {
      EXPECT_EQ(layer.GetTile32().GetPixel(0, c.resultH + 2) >> 24, 0u);
    }
    EXPECT_GT(host.modifiedMarks, 0);
  }
}

TEST(LayerAreaCommands, TheExpandQuestionNamesTheNewSizeAndCancelLeavesNoStep) {
  CTestPanelHost host;
  WithCanvas(host, 1000, 1000);
  CDialogAnswers dialogs;
  // Three million pixels against one million, so the question comes up and the scripted Cancel
  // stops the command.
  dialogs.size = {2000, 1500};
  CScriptedAnswers answers({MsgResult::Cancel});
  EditStretchLayer(host, dialogs);
  ASSERT_EQ(answers.questions.size(), 1u);
  EXPECT_EQ(answers.questions[0], GetMessageText(37) + u"\n\n2000 px * 1500 px");
  EXPECT_EQ(host.ActiveUndo()->GetDepth(), 0);
  EXPECT_EQ(host.ActiveEngine()->GetActiveLayer()->GetWidth(), 1000);
}

TEST(LayerAreaCommands, AStretchToTheSameSizeOrACancelledDialogDoesNothing) {
  CTestPanelHost host;
  CDialogAnswers dialogs;
  EditStretchLayer(host, dialogs);
  // The default page is 500 x 700, and these values round to exactly that, so no step is recorded.
  // The call before it had no size set and was cancelled.
  dialogs.size = {500.2, 699.5};
  EditStretchLayer(host, dialogs);
  EXPECT_EQ(host.ActiveUndo()->GetDepth(), 0);
  EXPECT_EQ(host.modifiedMarks, 0);
}

TEST(LayerAreaCommands, SizesAreRoundedAndClampedToTheCanvasLimits) {
  // Results stay within 1 to 32760 and halves round up here, 2.5 to 3. The 1e12 entry does not fit
  // a 32-bit integer, and converting such a double is undefined in C++, so the limit has to apply
  // before the conversion.
  const std::tuple<double, std::int32_t> kSides[] = {{0, 1},   {-5, 1},  {40000, 32760},
                                                     {0.5, 1}, {2.5, 3}, {1e12, 32760}};
  for (const auto& [typed, expected] : kSides) {
    SCOPED_TRACE(typed);
    std::int32_t w = 0;
    std::int32_t h = 0;
    StretchedSize(typed, typed, w, h);
    EXPECT_EQ(w, expected);
    EXPECT_EQ(h, expected);
  }
}

TEST(LayerAreaCommands, HomogenizeTakesTheTypedDensityWithinTheTrackBarsRange) {
  // Text that is no number, or is empty, means full density, 255. Numbers are clamped to 1 to 255,
  // including one too large for 32 bits.
  const std::pair<std::u16string, std::uint8_t> kValues[] = {
      {u"128", 128}, {u"abc", 255}, {u"", 255}, {u"0", 1}, {u"256", 255}, {u"-3", 1}, {u"99999999999", 255}};
  for (const auto& [text, expected] : kValues) {
    EXPECT_EQ(HomogenizeDensity(text), expected) << std::string(text.begin(), text.end());
  }
}

TEST(LayerAreaCommands, HomogenizeSetsEveryInkedPixelInOneStep) {
  CTestPanelHost host;
  CMangaEngine& engine = *host.ActiveEngine();
  std::int32_t index = 0;
  CMangaLayer& layer = *engine.AddLayer8(&index, false);
  engine.SetActiveLayer(index);
  // One faint and one strong pixel must end up equal, while the blank one between them at (4, 4)
  // stays 0. The typed 256 is clamped to 255.
  layer.GetTile8().SetPixel(3, 4, 40);
  layer.GetTile8().SetPixel(5, 4, 250);
  host.GetControl().SetForeColor(0xFF808080u);
  CDialogAnswers dialogs;
  dialogs.density = u"256";
  EditHomogenizeLayer(host, dialogs);
  EXPECT_EQ(dialogs.fore, 0xFF808080u);
  EXPECT_EQ(layer.GetTile8().GetPixel(3, 4), 255);
  EXPECT_EQ(layer.GetTile8().GetPixel(5, 4), 255);
  EXPECT_EQ(layer.GetTile8().GetPixel(4, 4), 0);
  EXPECT_EQ(host.ActiveUndo()->GetDepth(), 1);
  EXPECT_EQ(host.ActiveUndo()->GetUndoTop()->caption, "Layer (Homogenize)");
}

TEST(LayerAreaCommands, ExpandAndContractChangeTheDrawnAreaByTheDialogsAmount) {
  CTestPanelHost host;
  CMangaEngine& engine = *host.ActiveEngine();
  std::int32_t index = 0;
  CMangaLayer& layer = *engine.AddLayer8(&index, false);
  engine.SetActiveLayer(index);
  // The square covers 40 to 59 on both axes. Expanding by 3 moves its left edge to 37, so 36 stays
  // empty; contracting by 3 moves it back to 40, so 38 is cleared and 41 keeps its ink.
  for (std::int32_t y = 40; y < 60; ++y) {
    for (std::int32_t x = 40; x < 60; ++x) layer.GetTile8().SetPixel(x, y, 255);
  }
  CDialogAnswers dialogs;
  EditExpandLayer(host, dialogs);
  EXPECT_EQ(dialogs.title, 35);
  EXPECT_EQ(host.ActiveUndo()->GetDepth(), 0) << "Cancel";

  dialogs.amount = 3;
  EditExpandLayer(host, dialogs);
  EXPECT_EQ(host.ActiveUndo()->GetUndoTop()->caption, "Layer (Extend)");
  EXPECT_EQ(layer.GetTile8().GetPixel(37, 50), 255);
  EXPECT_EQ(layer.GetTile8().GetPixel(36, 50), 0);

  EditContractLayer(host, dialogs);
  EXPECT_EQ(dialogs.title, 36);
  EXPECT_EQ(host.ActiveUndo()->GetUndoTop()->caption, "Layer (Shrink)");
  // Expand and contract leave one step each, and the cancelled call left none.
  EXPECT_EQ(host.ActiveUndo()->GetDepth(), 2);
  EXPECT_EQ(layer.GetTile8().GetPixel(38, 50), 0);
  EXPECT_EQ(layer.GetTile8().GetPixel(41, 50), 255);
}

}  // namespace
}  // namespace zenk
