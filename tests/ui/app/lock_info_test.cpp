#include "ui/app/lock_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

void Touch(const std::string& path, const std::string& text = "x") {
  std::ofstream(path) << text;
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
  Touch(dir.File("a.frp.lock"), "someone");
  // A list that names a file that is not a lock, as a damaged or planted list could.
  {
    std::ofstream list(dir.File("lock.xml"));
    list << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Lock>\n"
         << "<File path=\"" << dir.File("a.frp.lock") << "\"/>\n"
         << "<File path=\"" << dir.File("victim.txt") << "\"/>\n</Lock>\n";
  }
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

}  // namespace
}  // namespace zenk
