/*
 * Ties a temporary folder on disk to an object's lifetime.
 */
#include "support/bench_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace zenk {

CBenchFolder::CBenchFolder(const std::string& tag) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("frelin-bench-" + tag + "-XXXXXX")).string();
  // mkdtemp writes the final name over the six X's, so pattern is the real path only after this
  // call.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

CBenchFolder::~CBenchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace zenk
