#pragma once
// Plain questions about paths. Wide paths become UTF-8 for the system calls.
#include <cstdint>
#include <string>
#include <string_view>

namespace zenk {

/// The UTF-8 path that the system calls take.
std::string NativePath(std::u16string_view path);

/// True when something (a file or a folder) exists at `path`.
bool FileExists(std::u16string_view path);

/// Size in bytes of the file at `path`; 0 when it does not exist or is not a regular file.
std::int64_t GetPathFileSize(std::u16string_view path);

/// Moves a file that exists but cannot be read to "<path>.broken", or "<path>.broken.N" when that is
/// taken, so that writing the settings again cannot destroy it. The new path, or empty on failure.
std::u16string MoveFileAside(const std::u16string& path);

}  // namespace zenk
