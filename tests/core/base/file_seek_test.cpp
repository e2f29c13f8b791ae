#include "core/base/file_seek.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/file_read.h"
#include "core/base/text_convert.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::u16string Wide(const std::string& utf8) {
  return zenk::Utf8ToWide(utf8);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Only the files a test created itself: no temporary file may be left beside them.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSeek, FlagsCountsAndAlignment) {
  test::TempDir dir;
  const auto path = dir.File("data.bin");
  zenk::CFileSeek file;
  EXPECT_TRUE(file.IsReadFailed());
  EXPECT_TRUE(file.IsWriteFailed());

  ASSERT_TRUE(file.OpenWrite(Wide(path)));
  EXPECT_TRUE(file.IsReadFailed());
  EXPECT_FALSE(file.IsWriteFailed());
  EXPECT_FALSE(file.Write("x", 0));
  EXPECT_TRUE(file.WriteValue(0x12345678, 2));
  EXPECT_FALSE(file.WriteValue(1, 5));
  EXPECT_TRUE(file.Write("abc", 3));
  file.PadToAlignment(2);  // count 5 -> one zero byte
  EXPECT_EQ(file.GetCount(), 6);
  file.PadToAlignment(2);
  EXPECT_EQ(file.GetCount(), 6);
  ASSERT_TRUE(file.Close());
  EXPECT_FALSE(file.IsWriteFailed());
  EXPECT_EQ(file.GetCount(), 0);
  EXPECT_EQ(ReadAll(path), std::string("\x78\x56"
                                       "abc\0",
                                       6));

  ASSERT_TRUE(file.OpenRead(Wide(path)));
  EXPECT_FALSE(file.IsReadFailed());
  char buffer[8] = {};
  EXPECT_FALSE(file.Read(buffer, 0));
  EXPECT_EQ(file.GetCount(), 0);
  EXPECT_TRUE(file.Read(buffer, 5));
  file.SkipToAlignment(2);  // count 5 -> 6
  EXPECT_EQ(file.GetCount(), 6);
  EXPECT_FALSE(file.Read(buffer, 4));  // past the end
  EXPECT_TRUE(file.IsReadFailed());
  EXPECT_EQ(file.GetCount(), 10);
  EXPECT_TRUE(file.Rewind());
  EXPECT_EQ(file.GetCount(), 0);
  EXPECT_TRUE(file.Skip(2));
  EXPECT_TRUE(file.Read(buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "abc");
  // The read-failed flag is sticky until the next successful open for reading.
  EXPECT_TRUE(file.IsReadFailed());
}

TEST(FileSeek, NothingReplacesTheTargetUntilAGoodClose) {
  test::TempDir dir;
  const auto path = dir.File("doc.frl");
  const std::string old = "the artist's old page";
  WriteAll(path, old);

  {  // A writer that gives up half way just returns; the object goes out of scope.
    zenk::CFileSeek file;
    ASSERT_TRUE(file.OpenWrite(Wide(path)));
    ASSERT_TRUE(file.Write("half", 4));
    EXPECT_EQ(ReadAll(path), old);
  }
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"doc.frl"});

  zenk::CFileSeek file;
  ASSERT_TRUE(file.OpenWrite(Wide(path)));
  ASSERT_TRUE(file.Write("half", 4));
  file.Abandon();
  EXPECT_TRUE(file.IsWriteFailed());
  file.Close();
  EXPECT_TRUE(file.IsWriteFailed());
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"doc.frl"});
}

// A file-size limit makes the write fail part of the way through, as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(FileSeek, AWriteThatFailsHalfWayLeavesTheOldFileByteForByte) {
  test::TempDir dir;
  const auto path = dir.File("page.frp");
  std::string old(3000, 'o');
  old += "end of the old page";
  WriteAll(path, old);

  const std::string big(1 << 20, 'n');
  zenk::CFileSeek file;
  bool closed = true;
  {
    const FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(file.OpenWrite(Wide(path)));
    for (int i = 0; i < 4; ++i) file.Write(big.data(), static_cast<std::int64_t>(big.size()));
    closed = file.Close();
  }
  EXPECT_FALSE(closed);
  EXPECT_TRUE(file.IsWriteFailed());
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"page.frp"});
}

TEST(FileSeek, AFailureSeenOnlyAtTheFlushIsReported) {
  // Small writes stay in the stream's buffer; only the flush at close meets the limit.
  test::TempDir dir;
  const auto path = dir.File("settings.xml");
  WriteAll(path, "old");
  zenk::CFileSeek file;
  bool closed = true;
  {
    const FileSizeLimit limit(16);
    ASSERT_TRUE(file.OpenWrite(Wide(path)));
    EXPECT_TRUE(file.Write("0123456789012345678901234567890123456789", 40));
    closed = file.Close();
  }
  EXPECT_FALSE(closed);
  EXPECT_TRUE(file.IsWriteFailed());
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"settings.xml"});
}

TEST(FileSeek, ReplacementKeepsPermissionsFollowsLinksAndRefusesReadOnly) {
  test::TempDir dir;
  const auto target = dir.File("brush.xml");
  WriteAll(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);

  zenk::CFileSeek file;
  ASSERT_TRUE(file.OpenWrite(Wide(target)));
  file.Write("new", 3);
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadAll(target), "new");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // Writing through a link replaces the file it points to and keeps the link.
  fs::create_directory(dir.Path() / "real");
  const auto real = dir.File("real/palette.xml");
  WriteAll(real, "old");
  const auto link = dir.File("palette.xml");
  fs::create_symlink("real/palette.xml", link);
  ASSERT_TRUE(file.OpenWrite(Wide(link)));
  file.Write("via link", 8);
  ASSERT_TRUE(file.Close());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "via link");

  // A read-only file is refused even for a user whom the system would let write.
  const auto locked = dir.File("locked.xml");
  WriteAll(locked, "keep");
  ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
  EXPECT_FALSE(file.OpenWrite(Wide(locked)));
  EXPECT_TRUE(file.IsWriteFailed());
  EXPECT_EQ(ReadAll(locked), "keep");

  EXPECT_FALSE(file.OpenWrite(Wide(dir.File("missing/folder.xml"))));
  EXPECT_FALSE(file.OpenWrite(Wide(dir.File("real"))));  // a folder

  // A new file gets the usual permissions, not the private ones of a temporary file.
  const mode_t mask = umask(022);
  ASSERT_TRUE(file.OpenWrite(Wide(dir.File("new.xml"))));
  ASSERT_TRUE(file.Close());
  umask(mask);
  ASSERT_EQ(stat(dir.File("new.xml").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FileRead, LoadsWholeFilesAndRefusesEmptyOrMissingOnes) {
  test::TempDir dir;
  zenk::CFileRead read;
  WriteAll(dir.File("one"), "x");
  ASSERT_TRUE(read.Load(Wide(dir.File("one"))));
  EXPECT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read.GetData()[0], 'x');

  WriteAll(dir.File("empty"), "");
  EXPECT_FALSE(read.Load(Wide(dir.File("empty"))));
  EXPECT_FALSE(read.Load(Wide(dir.File("missing"))));
  EXPECT_FALSE(read.Load(Wide(dir.Path().string())));  // a folder
  EXPECT_EQ(read.GetSize(), 1);                        // failures before reading keep the old block

  const std::string name = "画像 \xF0\x9F\x8E\xA8.txt";  // the path itself is not ASCII
  WriteAll(dir.File(name), "hello");
  ASSERT_TRUE(read.Load(Wide(dir.File(name))));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.GetData()), 5), "hello");
}

}  // namespace
