#pragma once
// The process-wide engine-busy flag: merges and long edits test it and set it for their duration, so
// that a second one cannot start from inside the first one's progress callback (which pumps messages).
// It is a plain flag, not a lock: everything runs on the user-interface thread.
namespace zenk {

bool IsEngineBusy();
void SetEngineBusy(bool busy);

/// Sets the engine-busy flag for the life of the guard and restores the previous value.
class CEngineBusyGuard {
 public:
  CEngineBusyGuard() : previous_(IsEngineBusy()) { SetEngineBusy(true); }
  ~CEngineBusyGuard() { SetEngineBusy(previous_); }
  CEngineBusyGuard(const CEngineBusyGuard&) = delete;
  CEngineBusyGuard& operator=(const CEngineBusyGuard&) = delete;

 private:
  bool previous_;
};

}  // namespace zenk
