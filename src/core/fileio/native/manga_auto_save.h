#pragma once
// Incremental autosave of one document. A pass encodes one layer a step, as many steps as fit in a
// turn of 100 ms, and at its end writes the XML and all the layers into one packed file in the
// document's autosave folder. An edit, undo or redo during a pass starts the pass again, so the file
// always holds a state the document really had; the last complete autosave stays in place until the
// next one is complete, and the five before it are kept as backups.
//
// The caller drives it from its timer and hands in the clock, so tests do not wait.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/folder_lock.h"
#include "core/fileio/native/document_writer.h"

namespace zenk {

class CMangaEngine;

enum class AutoSaveTurn : std::int32_t {
  Idle = 0,       // no pass running
  Working = 1,    // the turn's time ran out; more layers are to come
  Restarted = 2,  // the document changed; the pass began again and is working
  Done = 3,       // the pass wrote a new autosave file
  Failed = 4      // the file could not be written; the last complete autosave is unchanged
};

class CMangaAutoSave {
 public:
  /// Milliseconds from any fixed start, as a tick counter gives them.
  using TClock = std::function<std::uint32_t()>;
  static constexpr std::uint32_t kTurnMilliseconds = 100;
  static constexpr int kMaxBackups = 5;

  CMangaAutoSave(std::u16string folder, TClock clock);

  /// The document's state as the undo history counts it (`CMangaUndo::GetEditSerial`) was saved by
  /// the user or written by the last complete autosave.
  void MarkClean(std::uint64_t editSerial) { cleanSerial_ = editSerial; }
  bool HasChanges(std::uint64_t editSerial) const { return editSerial != cleanSerial_; }

  /// Starts a pass over the document in the state `editSerial`.
  void Begin(std::uint64_t editSerial);
  /// One turn of the running pass.
  AutoSaveTurn Turn(CMangaEngine& engine, std::uint64_t editSerial, const TDocSaveOption& option);
  /// Drops a running pass; the files stay as they are.
  void Cancel();

  // What the driver logs after each turn: the write time against the time since the pass began.
  /// The next layer to write: -1 while idle, 0 at a pass's start, one more after each layer.
  std::int32_t GetLayerIndex() const { return nextLayer_; }
  /// Milliseconds spent encoding and writing in the current or last pass.
  std::int32_t GetWriteTime() const { return writeMilliseconds_; }
  /// The clock's value when the current or last pass started; the construction time before the first.
  std::uint32_t GetPassStartTime() const { return passStart_; }

  /// The autosave file ("autosave.frp") and backup n, 1 the newest ("autosave.1.frp").
  std::u16string GetPath() const;
  std::u16string GetBackupPath(int n) const;
  /// The document's file, kept beside the autosave ("source.txt") so that a recovery can name it.
  void SetSource(std::u16string path) { source_ = std::move(path); }
  static std::u16string ReadSource(const std::u16string& folder);
  /// The files a recovery may open, newest first: the autosave, then the backups.
  static std::vector<std::u16string> RecoveryCandidates(const std::u16string& folder);

 private:
  void StartPass(std::uint64_t editSerial);
  void AddWriteTime(std::uint32_t milliseconds);
  bool WriteFile(const CMangaEngine& engine, const TDocSaveOption& option);
  void RotateBackups();

  std::u16string folder_;
  TClock clock_;
  std::int32_t nextLayer_ = -1;
  std::int32_t writeMilliseconds_ = 0;
  std::uint32_t passStart_ = 0;
  std::uint64_t passSerial_ = 0;
  std::uint64_t cleanSerial_ = 0;
  TLayerTiles tiles_;
  // Held from the first write on, so that no other start takes the folder for a crashed one's.
  CFolderLock hold_;
  std::u16string source_;
};

}  // namespace zenk
