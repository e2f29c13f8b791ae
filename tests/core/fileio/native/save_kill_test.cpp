// A save or an autosave killed at any moment leaves the old or the new document, whole. A child
// process saves two documents in turn until it is killed; the file it leaves must open as one of them.
// FRELIN_SAVE_KILL_ROUNDS sets the kills a kind of file (16 when unset) and FRELIN_SAVE_KILL_SEED the
// seed of the kill moments (7 when unset), for a longer run by hand.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "core/base/text_convert.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/native/manga_auto_save.h"
#include "core/fileio/native/native_test_document.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"
#include "support/test_child.h"

namespace zenk {
namespace {

using frelin_test::DocumentDigest;

constexpr char kPathVariable[] = "FRELIN_SAVE_LOOP_PATH";
constexpr char kReadyVariable[] = "FRELIN_SAVE_LOOP_READY_FD";
constexpr char kModeVariable[] = "FRELIN_SAVE_LOOP_MODE";
constexpr std::int64_t kSaveTime = 1767225600;

/// The second document: the first with a renamed layer and a changed pixel.
std::unique_ptr<CMangaEngine> MakeOtherDocument() {
  auto engine = frelin_test::MakeNativeTestDocument();
  engine->GetLayerAt(0)->SetName(u"second");
  engine->GetLayerAt(0)->GetTile32().SetPixel(5, 5, 0xFF123456u);
  return engine;
}

// Run only as the child of the test below, which names the file and a pipe to report readiness on.
TEST(NativeSaveKill, DISABLED_SavesUntilKilled) {
  const char* path = std::getenv(kPathVariable);
  const char* ready = std::getenv(kReadyVariable);
  if (path == nullptr || ready == nullptr) GTEST_SKIP();
  auto first = frelin_test::MakeNativeTestDocument();
  auto second = MakeOtherDocument();
  // One byte when ready, then one after each save, so the parent can choose the save it cuts.
  const int fd = std::atoi(ready);
  const char byte = 1;
  if (::write(fd, &byte, 1) != 1) std::_Exit(2);
  const char* mode = std::getenv(kModeVariable);
  if (mode != nullptr && std::string(mode) == "auto") {
    // Autosave passes into the folder `path`, with a clock that moves 30 ms a reading, so that a
    // pass takes several turns without waiting for them.
    std::uint32_t now = 1000;
    CMangaAutoSave save(Utf8ToWide(path), [&now] { return now += 30; });
    for (std::uint64_t serial = 2;; ++serial) {
      CMangaEngine& engine = serial % 2 == 0 ? *second : *first;
      save.Begin(serial);
      AutoSaveTurn turn = AutoSaveTurn::Working;
      while (turn == AutoSaveTurn::Working || turn == AutoSaveTurn::Restarted) {
        turn = save.Turn(engine, serial, {kSaveTime, nullptr});
      }
      if (turn != AutoSaveTurn::Done) std::_Exit(3);
      if (::write(fd, &byte, 1) != 1) std::_Exit(2);
    }
  }
  for (std::int64_t i = 0;; ++i) {
    if (!SaveNativeDocument(i % 2 == 0 ? *second : *first, Utf8ToWide(path), {kSaveTime + i, nullptr})) {
      std::_Exit(3);
    }
    if (::write(fd, &byte, 1) != 1) std::_Exit(2);
  }
}

/// Starts the saving child and returns once it has finished `saves` saves and started the next; its pid.
pid_t StartSaver(const std::string& path, int saves, bool autosave) {
  frelin_test::CTestChild saver("saver", "NativeSaveKill.DISABLED_SavesUntilKilled",
                                {{kPathVariable, path}, {kModeVariable, autosave ? "auto" : "save"}},
                                kReadyVariable);
  bool started = saver.Pid() > 0;
  for (int i = 0; started && i <= saves; ++i) started = saver.WaitReady();
  return started ? saver.Pid() : -1;
}

int KillRounds() {
  const char* rounds = std::getenv("FRELIN_SAVE_KILL_ROUNDS");
  const int count = rounds != nullptr ? std::atoi(rounds) : 0;
  return count > 0 ? count : 16;
}

/// A file that the first save made with the first document.
struct TKillTarget {
  const char* name;
  bool autosave;
};

TEST(NativeSaveKill, KilledAtAnyMomentASaveLeavesTheOldOrTheNewDocumentWhole) {
  const auto first = frelin_test::MakeNativeTestDocument();
  const auto second = MakeOtherDocument();
  const std::string digests[2] = {DocumentDigest(*first), DocumentDigest(*second)};
  ASSERT_NE(digests[0], digests[1]);
  const char* seed = std::getenv("FRELIN_SAVE_KILL_SEED");
  std::mt19937 random(
      seed != nullptr && *seed != '\0' ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 7u);
  const int rounds = KillRounds();
  for (const TKillTarget target :
       {TKillTarget{"page.frl", false}, TKillTarget{"page.frp", false}, TKillTarget{"autosave", true}}) {
    SCOPED_TRACE(target.name);
    test::TempDir dir;
    const std::string path = dir.File(target.name);
    // The file to open afterwards: the document, or the autosave folder's last complete autosave.
    std::uint32_t now = 1000;
    CMangaAutoSave firstPass(Utf8ToWide(path), [&now] { return now += 30; });
    const std::u16string result = target.autosave ? firstPass.GetPath() : Utf8ToWide(path);
    const auto start = std::chrono::steady_clock::now();
    if (target.autosave) {
      firstPass.Begin(1);
      AutoSaveTurn turn = AutoSaveTurn::Working;
      while (turn == AutoSaveTurn::Working) turn = firstPass.Turn(*first, 1, {kSaveTime, nullptr});
      ASSERT_EQ(turn, AutoSaveTurn::Done);
    } else {
      ASSERT_TRUE(SaveNativeDocument(*first, Utf8ToWide(path), {kSaveTime, nullptr}));
    }
    const auto saveTime = std::chrono::steady_clock::now() - start;
    int seen[2] = {0, 0};
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE(round);
      // Within the first or the second save of the child (the second document, then the first
      // again): in a write, a sync, between the renames or after them.
      const pid_t pid = StartSaver(path, round % 2, target.autosave);
      ASSERT_GT(pid, 0);
      std::uniform_int_distribution<std::int64_t> moment(0, saveTime.count());
      std::this_thread::sleep_for(std::chrono::steady_clock::duration(moment(random)));
      ::kill(pid, SIGKILL);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;

      TDocLoadResult loadResult;
      auto loaded = LoadFrpDocument(result, nullptr, nullptr, loadResult);
      ASSERT_NE(loaded, nullptr) << static_cast<int>(loadResult.error);
      const std::string digest = DocumentDigest(*loaded);
      ASSERT_TRUE(digest == digests[0] || digest == digests[1]);
      ++seen[digest == digests[1] ? 1 : 0];
    }
    // Both documents were left at some kill, so the kills fell inside saves.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
  }
}

}  // namespace
}  // namespace zenk
