/*
 * Splits paths at the last "/" and edits the file-name part. The extraction and replacement
 * functions share FileNameStart, so a dot in a folder name is never taken for an extension.
 */
#include "core/base/path_text.h"

namespace zenk {
namespace {

constexpr char16_t kSeparator = u'/';

// "a/b.txt" gives 2, a path without "/" gives 0, and "a/" gives its own length, so the name part
// is then empty.
std::size_t FileNameStart(std::u16string_view path) {
  const std::size_t slash = path.rfind(kSeparator);
  return slash == std::u16string_view::npos ? 0 : slash + 1;
}

}  // namespace

bool IsValidFileName(std::u16string_view name) {
  return !name.empty() && name.find_first_of(u"\\/:*?<>|") == std::u16string_view::npos;
}

std::u16string ExtractFolderPart(std::u16string_view path) {
  return std::u16string(path.substr(0, FileNameStart(path)));
}

std::u16string ExtractFileNamePart(std::u16string_view path) {
  return std::u16string(path.substr(FileNameStart(path)));
}

std::u16string ExtractExtension(std::u16string_view path) {
  const std::u16string_view name = path.substr(FileNameStart(path));
  const std::size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(dot));
}

std::u16string ReplaceExtension(std::u16string_view path, std::u16string_view extension) {
  const std::size_t start = FileNameStart(path);
  const std::size_t dot = path.substr(start).rfind(u'.');
  if (dot == std::u16string_view::npos) return std::u16string(path);
  // `dot` counts from the start of the name: "v1.2/a.png" has start 5 and dot 1, so 6 units,
  // "v1.2/a", are kept.
  std::u16string result(path.substr(0, start + dot));
  result += extension;
  return result;
}

void LowerCaseWide(std::u16string& text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
}

}  // namespace zenk
