#pragma once
// The benchmark groups' working folder: private to one run, so that two runs side by side never touch
// each other's files.
#include <filesystem>
#include <string>

namespace zenk {

/// A fresh folder under the temporary folder (TMPDIR), made with mkdtemp and removed with everything in
/// it at the end of scope.
class CBenchFolder {
 public:
  /// `tag` names the group in the folder's name; throws when no folder can be made.
  explicit CBenchFolder(const std::string& tag);
  ~CBenchFolder();
  CBenchFolder(const CBenchFolder&) = delete;
  CBenchFolder& operator=(const CBenchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  /// The path of `name` inside the folder.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace zenk
