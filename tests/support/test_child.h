#pragma once
// A crash test's child: this same test program started again on one of its disabled tests, which plays
// the part that is killed. Its output goes nowhere; it tells that it is ready by writing a byte to the
// pipe whose descriptor it reads from the variable the parent names.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace frelin_test {

class CTestChild {
 public:
  /// Starts `test` (as `--gtest_filter` names it) under the program name `name`, with `environment`
  /// added to this one's and the pipe's descriptor in `readyVariable`. `Pid()` is -1 when it could not.
  CTestChild(const char* name, const std::string& test,
             const std::vector<std::pair<const char*, std::string>>& environment, const char* readyVariable);
  /// Closes this end of the pipe; ending the child is the caller's.
  ~CTestChild();
  CTestChild(const CTestChild&) = delete;
  CTestChild& operator=(const CTestChild&) = delete;

  pid_t Pid() const { return pid_; }
  /// Waits for the child's next byte; false when it ended, or never started, first.
  bool WaitReady();

 private:
  pid_t pid_ = -1;
  int ready_ = -1;
};

}  // namespace frelin_test
