#pragma once
// The desktop behind the core's host interfaces, installed once at start-up.
#include <memory>

namespace zenk {

class CDesktopHost;

/// Installs the toolkit's keyboard state, clipboard, cursor, message boxes and font list as the
/// core's host, for as long as the returned object lives. Needs the application object.
[[nodiscard]] std::unique_ptr<CDesktopHost> InstallDesktopHost();

class CDesktopHost {
 public:
  ~CDesktopHost();
  CDesktopHost(const CDesktopHost&) = delete;
  CDesktopHost& operator=(const CDesktopHost&) = delete;

 private:
  friend std::unique_ptr<CDesktopHost> InstallDesktopHost();
  CDesktopHost();
  struct TParts;
  std::unique_ptr<TParts> parts_;
};

}  // namespace zenk
