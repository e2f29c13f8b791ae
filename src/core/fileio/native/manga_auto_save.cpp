/*
 * Encodes a document's layers over several timer turns, then writes them out as one packed file.
 * Begin sets the next layer to 0, and each Turn appends encoded layers to a shared list whose
 * length equals that index. When the index reaches the layer count, the same code writes the file,
 * shifts the backups and goes idle. A changed edit serial empties the list, so chunks of two
 * document states never mix.
 */
#include "core/fileio/native/manga_auto_save.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/base/file_read.h"
#include "core/base/file_replace.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"

namespace zenk {

namespace fs = std::filesystem;

namespace {

// The folder is given with or without its closing "/"; a path shows one between folder and name.
std::u16string InFolder(std::u16string_view folder, std::u16string_view name) {
  while (!folder.empty() && folder.back() == u'/') folder.remove_suffix(1);
  std::u16string path(folder);
  path += u'/';
  path += name;
  return path;
}

}  // namespace

// Members initialise in declaration order, so clock_ must stay declared before passStart_, which
// already calls it.
CMangaAutoSave::CMangaAutoSave(std::u16string folder, TClock clock)
    : folder_(std::move(folder)), clock_(std::move(clock)), passStart_(clock_()) {}

std::u16string CMangaAutoSave::GetPath() const {
  return InFolder(folder_, u"autosave.frp");
}

std::u16string CMangaAutoSave::GetBackupPath(int n) const {
  // The number becomes a single character, so n must stay within 0 to 9.
  return InFolder(folder_, u"autosave." + std::u16string(1, static_cast<char16_t>(u'0' + n)) + u".frp");
}

std::u16string CMangaAutoSave::ReadSource(const std::u16string& folder) {
  CFileRead file;
  // A missing, empty or oversized file (above 64 KiB) gives an empty string, the same as no
  // recorded source.
  if (!file.Load(InFolder(folder, u"source.txt")) || file.GetData() == nullptr || file.GetSize() > 65536)
    return {};
  return Utf8ToWide(std::string_view(reinterpret_cast<const char*>(file.GetData()),
                                     static_cast<std::size_t>(file.GetSize())));
}

std::vector<std::u16string> CMangaAutoSave::RecoveryCandidates(const std::u16string& folder) {
  // This object only builds names. The constructor calls its clock, hence the dummy one. The paths
  // are listed without checking that the files exist.
  const CMangaAutoSave names(folder, [] { return 0u; });
  std::vector<std::u16string> out{names.GetPath()};
  for (int n = 1; n <= kMaxBackups; ++n) out.push_back(names.GetBackupPath(n));
  return out;
}

void CMangaAutoSave::StartPass(std::uint64_t editSerial) {
  tiles_.clear();
  nextLayer_ = 0;
  writeMilliseconds_ = 0;
  passStart_ = clock_();
  passSerial_ = editSerial;
}

void CMangaAutoSave::AddWriteTime(std::uint32_t milliseconds) {
  // Summed in 64 bits, so that a long pass stops at INT32_MAX instead of overflowing.
  const std::int64_t total = std::int64_t{writeMilliseconds_} + milliseconds;
  writeMilliseconds_ = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

void CMangaAutoSave::Begin(std::uint64_t editSerial) {
  StartPass(editSerial);
}

void CMangaAutoSave::Cancel() {
  tiles_.clear();
  nextLayer_ = -1;
}

AutoSaveTurn CMangaAutoSave::Turn(CMangaEngine& engine, std::uint64_t editSerial,
                                  const TDocSaveOption& option) {
  if (nextLayer_ < 0) return AutoSaveTurn::Idle;
  const std::int32_t count = engine.GetLayers().GetCount();
  bool restarted = false;
  if (editSerial != passSerial_ || nextLayer_ > count) {
    StartPass(editSerial);
    restarted = true;
  }
  const std::uint32_t turnStart = clock_();
  while (nextLayer_ < count) {
    const std::uint32_t stepStart = clock_();
    tiles_.push_back(EncodeLayerTiles(*engine.GetLayerAt(nextLayer_)));
    ++nextLayer_;
    const std::uint32_t now = clock_();
    AddWriteTime(now - stepStart);
    // Checked after a layer, so each turn that has layers left encodes at least one, however slow.
    // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms. If the
    // last layer uses up the time, the next turn skips the loop and only writes.
    if (now - turnStart >= kTurnMilliseconds)
      return restarted ? AutoSaveTurn::Restarted : AutoSaveTurn::Working;
  }
  const std::uint32_t writeStart = clock_();
  const bool written = WriteFile(engine, option);
  AddWriteTime(clock_() - writeStart);
  // The pass ends on failure too, and cleanSerial_ then keeps its value; another attempt needs a
  // new Begin.
  tiles_.clear();
  nextLayer_ = -1;
  if (!written) return AutoSaveTurn::Failed;
  cleanSerial_ = passSerial_;
  return AutoSaveTurn::Done;
}

bool CMangaAutoSave::WriteFile(const CMangaEngine& engine, const TDocSaveOption& option) {
  std::error_code ec;
  fs::create_directories(fs::path(folder_), ec);
  if (!hold_.IsHeld()) hold_.Hold(folder_);
  CFileReplace file;
  if (!file.Begin(GetPath())) return false;
  if (!WritePackedDocument(engine, tiles_, option, file)) {
    file.Abandon();
    return false;
  }
  // The new file is complete and synced; only now do the older ones move down the line.
  RotateBackups();
  // Failing to write the source name does not fail the autosave.
  if (!source_.empty()) {
    CFileReplace name;
    const std::string text = WideToUtf8(source_);
    if (!name.Begin(InFolder(folder_, u"source.txt")) || !name.Write(text.data(), text.size()) ||
        !name.Commit()) {
      name.Abandon();
    }
  }
  if (!file.Commit()) {
    file.Abandon();
    return false;
  }
  return true;
}

void CMangaAutoSave::RotateBackups() {
  std::error_code ec;
  const fs::path current(GetPath());
  // With no current autosave nothing moves, so the existing backups keep their places.
  if (!fs::exists(current, ec)) return;
  fs::remove(fs::path(GetBackupPath(kMaxBackups)), ec);
  // Runs from the oldest down, so each target name is vacated first: 4 becomes 5, then 3 becomes
  // 4, until 1 is free.
  for (int n = kMaxBackups - 1; n >= 1; --n) {
    const fs::path from(GetBackupPath(n));
    if (fs::exists(from, ec)) fs::rename(from, fs::path(GetBackupPath(n + 1)), ec);
  }
  // A second name for the current file: it stays the autosave until the new one replaces it.
  const fs::path newest(GetBackupPath(1));
  fs::create_hard_link(current, newest, ec);
  // Where a hard link cannot be made, a full copy takes its place.
  if (ec) fs::copy_file(current, newest, fs::copy_options::overwrite_existing, ec);
}

}  // namespace zenk
