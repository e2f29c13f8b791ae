/*
 * Runs the autosave one turn at a time against a fake clock and then opens the written files to
 * see what they hold. A pass begins with Begin and a serial number, and Turn is called with the
 * document's current serial until it reports Done or Failed; a changed serial restarts the pass.
 * The tests follow progress through the layer index, which is -1 when no pass is running, and
 * compare digests of the recovered and live documents. Further tests cover the rotation of backups
 * and a write that fails midway.
 */
#include "core/fileio/native/manga_auto_save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <vector>

#include "core/base/text_convert.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/native_test_document.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

using frelin_test::DocumentDigest;

/// A clock that moves on by `step` milliseconds each time it is read.
struct TFakeClock {
  std::uint32_t now = 1000;
  std::uint32_t step = 30;
  // The returned function keeps a pointer to this object, so the clock must stay in place and
  // outlive the autosave; the tests declare it first for that reason. The first reading is 1000 +
  // 30 = 1030.
  CMangaAutoSave::TClock Get() {
    return [this] { return now += step; };
  }
};

std::unique_ptr<CMangaEngine> Open(const std::u16string& path) {
  TDocLoadResult result;
  return LoadFrpDocument(path, nullptr, nullptr, result);
}

AutoSaveTurn RunToEnd(CMangaAutoSave& save, CMangaEngine& engine, std::uint64_t serial,
                      int* turns = nullptr) {
  AutoSaveTurn last = AutoSaveTurn::Idle;
  // Working and Restarted both lead to another turn. The limit of 1000 makes a pass that never
  // finishes fail the caller's check instead of hanging the test.
  for (int i = 0; i < 1000; ++i) {
    last = save.Turn(engine, serial, {});
    if (turns != nullptr) ++*turns;
    if (last == AutoSaveTurn::Done || last == AutoSaveTurn::Failed || last == AutoSaveTurn::Idle) break;
  }
  return last;
}

TEST(AutoSave, AFreshStateIsIdleSinceItsConstruction) {
  std::uint32_t now = 4242;
  CMangaAutoSave save(u"/nonexistent", [&] { return now; });
  // The time moves on after construction, so the expected 4242 shows that the start time was
  // stored then and is not read on request.
  now = 5000;
  EXPECT_EQ(save.GetLayerIndex(), -1);
  EXPECT_EQ(save.GetWriteTime(), 0);
  EXPECT_EQ(save.GetPassStartTime(), 4242u);
  // A load record built by its constructor opens a document of its own.
  EXPECT_FALSE(TMangaLoadInfo().IsImport());
}

TEST(AutoSave, APassWritesOneLayerAStepWithinTurnsOfAHundredMilliseconds) {
  test::TempDir dir;
  TFakeClock clock;  // each layer step reads the clock twice: 60 ms a layer, so two layers a turn
  CMangaAutoSave save(Utf8ToWide(dir.File("doc")), clock.Get());
  auto engine = frelin_test::MakeNativeTestDocument();
  const std::int32_t count = engine->GetLayers().GetCount();
  EXPECT_EQ(save.GetLayerIndex(), -1);
  EXPECT_EQ(save.Turn(*engine, 1, {}), AutoSaveTurn::Idle);

  save.Begin(1);
  EXPECT_EQ(save.GetLayerIndex(), 0);
  std::vector<std::int32_t> progress;
  AutoSaveTurn turn = AutoSaveTurn::Working;
  while (turn == AutoSaveTurn::Working) {
    turn = save.Turn(*engine, 1, {});
    progress.push_back(save.GetLayerIndex());
  }
  EXPECT_EQ(turn, AutoSaveTurn::Done);
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress[0], 2);
  EXPECT_EQ(progress[1], 4);
  EXPECT_EQ(progress.back(), -1);
  // Two layers go into a turn, and an even count needs one more turn to finish the file: 5 layers
  // take 6 / 2 = 3 turns, and 4 layers take 5 / 2 + 1 = 3 as well.
  EXPECT_EQ(static_cast<std::int32_t>(progress.size()), (count + 1) / 2 + (count % 2 == 0 ? 1 : 0));
  EXPECT_GT(save.GetWriteTime(), 0);
  EXPECT_FALSE(save.HasChanges(1));

  auto recovered = Open(save.GetPath());
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(DocumentDigest(*recovered), DocumentDigest(*engine));
  // An autosave is no save: neither the document nor the recovered copy counts a new revision.
  EXPECT_EQ(engine->GetRevision(), 7);
  EXPECT_EQ(recovered->GetRevision(), 7);
}

TEST(AutoSave, AnEditDuringAPassStartsItAgainSoTheFileHoldsARealState) {
  test::TempDir dir;
  TFakeClock clock;
  CMangaAutoSave save(Utf8ToWide(dir.File("doc")), clock.Get());
  auto engine = frelin_test::MakeNativeTestDocument();
  save.Begin(5);
  ASSERT_EQ(save.Turn(*engine, 5, {}), AutoSaveTurn::Working);
  ASSERT_EQ(save.GetLayerIndex(), 2);

  // Layer 0 was already written when it changes; an undo and a new edit leave the head where it was,
  // which is why the serial is compared, not the head.
  engine->GetLayerAt(0)->GetTile32().SetPixel(1, 1, 0xFF0000FFu);
  EXPECT_EQ(save.Turn(*engine, 6, {}), AutoSaveTurn::Restarted);
  // The restarting turn also does work: it goes back to layer 0 and writes two layers, so the
  // index is 2 again. Without the restart the file would mix the old layer 0 with later layers of
  // the new state.
  EXPECT_EQ(save.GetLayerIndex(), 2);
  EXPECT_EQ(RunToEnd(save, *engine, 6), AutoSaveTurn::Done);
  auto recovered = Open(save.GetPath());
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(recovered->GetLayerAt(0)->GetTile32().GetPixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(DocumentDigest(*recovered), DocumentDigest(*engine));
}

TEST(AutoSave, KeepsFiveBackupsTheNewestFirst) {
  test::TempDir dir;
  TFakeClock clock;
  CMangaAutoSave save(Utf8ToWide(dir.File("doc")), clock.Get());
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(64, 64, LayerKind::Bit8);
  for (std::uint64_t pass = 1; pass <= 8; ++pass) {
    // The resolution marks the pass that wrote a file: pass 1 saves 101 dpi and pass 8 saves 108.
    engine.SetDpi(static_cast<std::int32_t>(100 + pass));
    save.Begin(pass);
    ASSERT_EQ(RunToEnd(save, engine, pass), AutoSaveTurn::Done);
  }
  int documents = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("doc"))) {
    documents += entry.path().extension() == ".frp";
  }
  // The current file and five backups. They hold 108 and then 107 down to 103, while the results
  // of passes 1 and 2 have been dropped.
  EXPECT_EQ(documents, 6);
  ASSERT_NE(Open(save.GetPath()), nullptr);
  EXPECT_EQ(Open(save.GetPath())->GetDpi(), 108);
  for (int n = 1; n <= CMangaAutoSave::kMaxBackups; ++n) {
    auto backup = Open(save.GetBackupPath(n));
    ASSERT_NE(backup, nullptr) << n;
    EXPECT_EQ(backup->GetDpi(), 108 - n);
  }
}

TEST(AutoSave, AFailedPassLeavesTheLastCompleteAutosave) {
  test::TempDir dir;
  TFakeClock clock;
  CMangaAutoSave save(Utf8ToWide(dir.File("doc")), clock.Get());
  auto engine = frelin_test::MakeNativeTestDocument();
  save.Begin(1);
  ASSERT_EQ(RunToEnd(save, *engine, 1), AutoSaveTurn::Done);
  // Taken before the edit below, so it describes what the first pass wrote.
  const std::string before = DocumentDigest(*engine);

  engine->GetLayerAt(0)->GetTile32().FillRect(0, 0, 50, 50, 0xFF00FF00u);
  save.Begin(2);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the size limit raises SIGXFSZ, which ends the process by default; when it is
  // ignored, the write returns an error that the autosave can report.
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  // Only the soft limit is lowered, because an unprivileged process could not raise the hard limit
  // again afterwards.
  limit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const AutoSaveTurn last = RunToEnd(save, *engine, 2);
  // The limit is lifted before the checks, so it applies to nothing but the autosave pass.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(last, AutoSaveTurn::Failed);
  // Serial 2 never reached the file, so it still counts as unsaved.
  EXPECT_TRUE(save.HasChanges(2));
  auto recovered = Open(save.GetPath());
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(DocumentDigest(*recovered), before);
}

}  // namespace
}  // namespace zenk
