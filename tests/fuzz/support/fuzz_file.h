#pragma once
// The readers take paths, so a fuzz target hands each input over through a file of its own process in
// the temporary folder ($TMPDIR, else /tmp).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace frelin_fuzz {

/// "<tmp>/frelin-fuzz-<pid>-<name>": the same path for every input of one run.
inline std::string ScratchPath(std::string_view name) {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
  path += "/frelin-fuzz-" + std::to_string(::getpid()) + "-";
  path += name;
  return path;
}

inline std::u16string Wide(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

inline void WriteScratch(const std::string& path, const void* data, std::size_t size) {
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
}

}  // namespace frelin_fuzz
