#pragma once
// File names and paths as wide text. Folders are separated by "/" only.
#include <string>
#include <string_view>

namespace zenk {

/// False for an empty name or one holding any of \ / : * ? < > |, which would not survive on every
/// file system the program's files travel to.
bool IsValidFileName(std::u16string_view name);

/// The path up to and including its last "/", or empty text.
std::u16string ExtractFolderPart(std::u16string_view path);
/// Everything after the last "/", or the whole path.
std::u16string ExtractFileNamePart(std::u16string_view path);
/// From the last "." of the file-name part to its end, the "." included; empty without one.
std::u16string ExtractExtension(std::u16string_view path);

/// The path with the extension of its file-name part replaced by `extension` (given with its "."). A
/// path whose file name has no extension, or that ends in "/", comes back unchanged.
std::u16string ReplaceExtension(std::u16string_view path, std::u16string_view extension);

/// Turns A to Z into a to z in place; every other unit stays.
void LowerCaseWide(std::u16string& text);

}  // namespace zenk
