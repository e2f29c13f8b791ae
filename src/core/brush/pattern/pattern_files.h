#pragma once
// The files of the pattern library: one level of pattern folders under "pattern/", each holding its
// pattern pictures and the generated "thumb/" and "loop/" pictures, named after the pattern file.
// Listings are sorted by name ignoring case, so that they come out the same on every file system.
// Paths are wide text with "/" separators; folder paths end in "/".
#include <string>
#include <string_view>
#include <vector>

namespace zenk {

/// The folders a first start makes, in this order.
inline constexpr std::u16string_view kDefaultPatternFolders[] = {u"--", u"A", u"B", u"C"};
inline constexpr std::u16string_view kPatternThumbFolder = u"thumb/";
inline constexpr std::u16string_view kPatternLoopFolder = u"loop/";

/// The generated pictures' file name: "dots.bmp" gives "dots_bmp.png", "dots" gives "dots_.png".
std::u16string PatternThumbFileName(std::u16string_view fileName);
/// Whether `name` can be a pattern folder: a valid file name that is not "." or "..", so that it
/// names a folder inside the library.
bool IsValidPatternFolderName(std::u16string_view name);

/// Orders names as the lists show them: ignoring case, then by their exact units.
bool PatternNameLess(const std::u16string& a, const std::u16string& b);
/// The names of the sub-folders of `root`, sorted; empty when it cannot be read.
std::vector<std::u16string> ListPatternFolderNames(const std::u16string& root);
/// The full paths of the pattern files directly in `folder`, sorted by file name.
std::vector<std::u16string> ListPatternFiles(const std::u16string& folder);

// File operations of the library. Each returns whether it did what it says.
/// Creates the folder when nothing exists at the path.
bool CreateFolderIfMissing(const std::u16string& path);
/// Copies a file over whatever is at `to`.
bool CopyFileReplacing(const std::u16string& from, const std::u16string& to);
/// Moves a file to `to` only when nothing is there; an existing file is never replaced.
bool MoveFileNoReplace(const std::u16string& from, const std::u16string& to);
/// Removes a file (not a folder).
bool RemoveFile(const std::u16string& path);

}  // namespace zenk
