/*
 * Forks and executes the running test binary again on one test, with a pipe on which the parent
 * can wait for the child's bytes.
 */
#include "support/test_child.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace frelin_test {

CTestChild::CTestChild(const char* name, const std::string& test,
                       const std::vector<std::pair<const char*, std::string>>& environment,
                       const char* readyVariable) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  const std::string filter = "--gtest_filter=" + test;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(fds[0]);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    for (const auto& [variable, value] : environment) ::setenv(variable, value.c_str(), 1);
    ::setenv(readyVariable, std::to_string(fds[1]).c_str(), 1);
    ::execl("/proc/self/exe", name, filter.c_str(), "--gtest_also_run_disabled_tests",
            static_cast<char*>(nullptr));
    // Reached only when execl fails; _Exit skips the exit handlers inherited from the parent.
    std::_Exit(127);
  }
  ::close(fds[1]);
  // With the parent's write end closed, the read in WaitReady can return 0 once the child is gone.
  ready_ = fds[0];
  if (pid_ < 0) pid_ = -1;
}

CTestChild::~CTestChild() {
  if (ready_ >= 0) ::close(ready_);
}

bool CTestChild::WaitReady() {
  char byte = 0;
  return pid_ > 0 && ::read(ready_, &byte, 1) == 1;
}

}  // namespace frelin_test
