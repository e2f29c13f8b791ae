#include "ui/app/lock_info.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

void Touch(const std::string& path, const std::string& text = "x") {
  std::ofstream(path) << text;
}

// The id of a process of this host that has ended.
pid_t GonePid() {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  return gone;
}

void ListLocks(const std::string& list, const std::vector<std::string>& paths) {
  std::ofstream file(list);
  file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Lock>\n";
  for (const std::string& path : paths) file << "<File path=\"" << path << "\"/>\n";
  file << "</Lock>\n";
}

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(LockInfo, ALockNamesItsUserAndGoesWithItsDocument) {
  test::TempDir dir;
  CLockInfo locks(Utf8ToWide(dir.File("lock.xml")));
  const std::u16string document = Utf8ToWide(dir.File("page.frp"));
  ASSERT_TRUE(locks.Lock(document, u"artist"));
  EXPECT_EQ(CLockInfo::ReadOwner(document), u"artist");
  EXPECT_TRUE(std::filesystem::exists(dir.File("lock.xml")));
  locks.Unlock(document);
  EXPECT_FALSE(std::filesystem::exists(dir.File("page.frp.lock")));
  EXPECT_EQ(CLockInfo::ReadOwner(document), u"");
}

TEST(LockInfo, LocksLeftByACrashGoAtTheNextStartButNothingElseTheListNames) {
  test::TempDir dir;
  Touch(dir.File("victim.txt"));
  Touch(dir.File("a.frp.lock"),
        "someone\n" + WideToUtf8(CLockInfo::HostName()) + "\n" + std::to_string(GonePid()) + "\n");
  // A list that names a file that is not a lock, as a damaged or planted list could.
  ListLocks(dir.File("lock.xml"), {dir.File("a.frp.lock"), dir.File("victim.txt")});
  CLockInfo locks(Utf8ToWide(dir.File("lock.xml")));
  locks.RemoveListed();
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.frp.lock")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("victim.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("lock.xml")));
}

TEST(LockInfo, AnotherUsersLockIsNotOursToRemove) {
  test::TempDir dir;
  Touch(dir.File("b.frp.lock"), "colleague");
  CLockInfo locks(Utf8ToWide(dir.File("lock.xml")));
  locks.Unlock(Utf8ToWide(dir.File("b.frp")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("b.frp.lock")));
}

TEST(LockInfo, ALockNamesItsUserHostAndProcess) {
  test::TempDir dir;
  CLockInfo locks(Utf8ToWide(dir.File("lock.xml")));
  const std::u16string document = Utf8ToWide(dir.File("page.frp"));
  ASSERT_TRUE(locks.Lock(document, u""));
  const TLockOwner owner = CLockInfo::ReadLock(document);
  EXPECT_TRUE(owner.present);
  EXPECT_EQ(owner.pid, ::getpid());
  EXPECT_EQ(owner.host, CLockInfo::HostName());
  EXPECT_TRUE(owner.IsThisProcess());
  EXPECT_FALSE(owner.IsDead());
}

// A planted link in the lock's place is someone else's lock: never read through, never written through.
TEST(LockInfo, ALinkInTheLocksPlaceIsNeitherReadNorWrittenThrough) {
  test::TempDir dir;
  Touch(dir.File("victim.txt"), "the artist's notes");
  const std::u16string document = Utf8ToWide(dir.File("page.frp"));
  std::filesystem::create_symlink(dir.File("victim.txt"), dir.File("page.frp.lock"));
  const TLockOwner owner = CLockInfo::ReadLock(document);
  EXPECT_TRUE(owner.present);
  EXPECT_TRUE(owner.link);
  EXPECT_EQ(owner.user, u"");
  EXPECT_FALSE(owner.IsThisProcess());
  EXPECT_FALSE(owner.IsDead());
  CLockInfo locks(Utf8ToWide(dir.File("lock.xml")));
  ASSERT_TRUE(locks.Lock(document, u"artist"));
  std::ifstream victim(dir.File("victim.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "the artist's notes");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("page.frp.lock")));
  EXPECT_EQ(CLockInfo::ReadOwner(document), u"artist");
  // A dangling link makes no file where it points.
  const std::u16string other = Utf8ToWide(dir.File("other.frp"));
  std::filesystem::create_symlink(dir.File("planted.txt"), dir.File("other.frp.lock"));
  ASSERT_TRUE(locks.Lock(other, u"artist"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("planted.txt")));
}

// A lock that holds only a user name, as another host, another program or an older version writes
// it: no process can be asked about it, so it is someone else's until they remove it. Start-up leaves
// it, and opening the document never writes over it.
TEST(LockInfo, ALockHoldingOnlyAUserNameIsNeverRemovedNorOverwritten) {
  test::TempDir dir;
  Touch(dir.File("p3.png.lock"), "bob");
  ListLocks(dir.File("lock.xml"), {dir.File("p3.png.lock")});
  const std::u16string document = Utf8ToWide(dir.File("p3.png"));
  const TLockOwner owner = CLockInfo::ReadLock(document);
  EXPECT_EQ(owner.user, u"bob");
  EXPECT_EQ(owner.pid, 0);
  EXPECT_FALSE(owner.IsDead());
  EXPECT_FALSE(owner.IsThisProcess());
  EXPECT_EQ(owner.Describe(CLockInfo::LockPathOf(document)), u"bob");

  CLockInfo locks(Utf8ToWide(dir.File("lock.xml")));
  locks.RemoveListed();
  EXPECT_EQ(Contents(dir.File("p3.png.lock")), "bob");
  EXPECT_FALSE(locks.Lock(document, u"artist"));
  EXPECT_EQ(Contents(dir.File("p3.png.lock")), "bob");
  locks.Unlock(document);
  EXPECT_EQ(Contents(dir.File("p3.png.lock")), "bob");
}

// Another program's lock stays while that program runs, at its start and at our end alike; the lock
// of a program that is gone goes; a lock that another process took over is not ours to delete.
TEST(LockInfo, OnlyTheLocksOfProcessesThatAreGoneAreRemoved) {
  test::TempDir dir;
  const std::string host = WideToUtf8(CLockInfo::HostName());
  const pid_t gone = GonePid();
  ASSERT_GT(gone, 0);
  Touch(dir.File("live.frp.lock"), "artist\n" + host + "\n1\n");
  Touch(dir.File("dead.frp.lock"), "artist\n" + host + "\n" + std::to_string(gone) + "\n");
  ListLocks(dir.File("lock.xml"), {dir.File("live.frp.lock"), dir.File("dead.frp.lock")});
  CLockInfo locks(Utf8ToWide(dir.File("lock.xml")));
  locks.RemoveListed();
  EXPECT_TRUE(std::filesystem::exists(dir.File("live.frp.lock")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("dead.frp.lock")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("lock.xml"))) << "the living lock stays listed";

  const std::u16string document = Utf8ToWide(dir.File("page.frp"));
  ASSERT_TRUE(locks.Lock(document, u"artist"));
  Touch(dir.File("page.frp.lock"), "artist\n" + host + "\n1\n");
  locks.Unlock(document);
  EXPECT_TRUE(std::filesystem::exists(dir.File("page.frp.lock")));
}

}  // namespace
}  // namespace zenk
