/*
 * Claims, reads and releases the lock files of documents, and keeps a list of the locks made so
 * that a later run can clear what a crash left behind. ReadLock turns a lock into a TLockOwner,
 * whose answers decide whether Lock may overwrite, Unlock may delete and RemoveListed may clean
 * up. Other processes may change the list file too, so it is read afresh before each change and
 * then written back whole.
 */
#include "ui/app/lock_info.h"

#include <tinyxml.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "core/base/file_replace.h"
#include "core/base/file_system.h"
#include "core/base/xml_helpers.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

bool EndsWithLock(const std::u16string& path) {
  constexpr std::u16string_view kSuffix = u".lock";
  return path.size() > kSuffix.size() &&
         std::u16string_view(path).substr(path.size() - kSuffix.size()) == kSuffix;
}

}  // namespace

// The host counts too, because on a shared folder another machine may have a process with the same
// number.
bool TLockOwner::IsThisProcess() const {
  return present && !link && pid == ::getpid() && host == CLockInfo::HostName();
}

bool TLockOwner::IsDead() const {
  // A lock that names no process (another host's, another program's or an older version's) cannot
  // be asked whether it is still in use: it holds until its owner removes it.
  if (!present || link || pid <= 0) return false;
  // A number above INT32_MAX would be cut by the cast to pid_t and ask about some other process.
  if (host != CLockInfo::HostName() || pid > INT32_MAX) return false;
  // Signal 0 sends nothing and only tests for the process. ESRCH alone means it is gone; EPERM
  // means it runs under another user, so the lock still holds.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// User "ann" on host "desk" with pid 4711 gives "ann (desk, 4711)"; without host and pid it is
// just "ann".
std::u16string TLockOwner::Describe(const std::u16string& lockPath) const {
  if (link) return lockPath;
  std::u16string text = user;
  if (!host.empty() || pid != 0) {
    text += u" (" + host + (pid != 0 ? u", " + ToU16(QString::number(pid)) : u"") + u")";
  }
  return text;
}

std::u16string CLockInfo::HostName() {
  return ToU16(QSysInfo::machineHostName());
}

TLockOwner CLockInfo::ReadLock(const std::u16string& documentPath) {
  TLockOwner owner;
  const QByteArray path = ToQString(LockPathOf(documentPath)).toLocal8Bit();
  // O_NOFOLLOW makes open fail on a link, and O_NONBLOCK keeps a named pipe in the lock's place
  // from blocking the program.
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat info {};
    // lstat looks at the entry itself, so even a link to nowhere counts as present.
    if (::lstat(path.constData(), &info) == 0) {
      owner.present = true;
      owner.link = true;
    }
    return owner;
  }
  owner.present = true;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    owner.link = true;
    ::close(fd);
    return owner;
  }
  // A lock is short; a large file is not one of ours.
  char buffer[1024];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  const QStringList lines =
      QString::fromUtf8(buffer, got > 0 ? static_cast<int>(got) : 0).split(QLatin1Char('\n'));
  if (!lines.isEmpty()) owner.user = ToU16(lines.value(0).trimmed());
  // value() gives an empty string for a missing line and toLongLong gives 0 for text that is no
  // number, so a lock with only a user ends with no host and pid 0, which IsDead never reports as
  // dead.
  owner.host = ToU16(lines.value(1).trimmed());
  owner.pid = lines.value(2).trimmed().toLongLong();
  return owner;
}

bool CLockInfo::Lock(const std::u16string& documentPath, const std::u16string& user) {
  const std::u16string lockPath = LockPathOf(documentPath);
  // Someone else's lock is theirs to remove; a link in its place is no lock and is replaced.
  const TLockOwner owner = ReadLock(documentPath);
  if (owner.present && !owner.link && !owner.IsThisProcess() && !owner.IsDead()) return false;
  const QByteArray text = (ToQString(user) + QLatin1Char('\n') + ToQString(HostName()) + QLatin1Char('\n') +
                           QString::number(::getpid()) + QLatin1Char('\n'))
                              .toUtf8();
  CFileReplace file;
  if (!file.Begin(lockPath, false) || !file.Write(text.constData(), static_cast<std::size_t>(text.size())) ||
      !file.Commit()) {
    file.Abandon();
    return false;
  }
  listed_ = ReadList();
  if (std::find(listed_.begin(), listed_.end(), lockPath) == listed_.end()) listed_.push_back(lockPath);
  WriteList();
  return true;
}

void CLockInfo::Unlock(const std::u16string& documentPath) {
  const std::u16string lockPath = LockPathOf(documentPath);
  listed_ = ReadList();
  if (std::find(listed_.begin(), listed_.end(), lockPath) == listed_.end()) return;
  // Another process may have taken the lock over since: then it is theirs.
  if (ReadLock(documentPath).IsThisProcess()) QFile::remove(ToQString(lockPath));
  // The entry goes even when the file stayed, since the lock is then no longer ours to clear.
  std::erase(listed_, lockPath);
  WriteList();
}

void CLockInfo::RemoveListed() {
  std::vector<std::u16string> kept;
  for (const std::u16string& path : ReadList()) {
    if (!EndsWithLock(path)) continue;
    // Cuts the five characters of ".lock", since ReadLock appends them again: "a.x.lock" is read
    // through "a.x".
    const TLockOwner owner = ReadLock(path.substr(0, path.size() - 5));
    if (!owner.present) continue;
    if (owner.IsThisProcess() || owner.IsDead()) {
      QFile::remove(ToQString(path));
    } else if (!owner.link && owner.pid > 0) {
      // A lock held by a living process, or by one on another host, stays listed for a later run;
      // links and locks naming no process leave the list but stay on disk.
      kept.push_back(path);
    }
  }
  listed_ = std::move(kept);
  WriteList();
}

std::vector<std::u16string> CLockInfo::ReadList() const {
  std::vector<std::u16string> out;
  if (!FileExists(listPath_)) return out;
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, listPath_)) return out;
  const TiXmlElement* root = doc.RootElement();
  if (!root || std::string_view(root->Value()) != "Lock") return out;
  for (int i = 0, n = XmlCountChildren(root, "File"); i < n; ++i) {
    std::u16string path = XmlGetAttributeWide(XmlGetChild(root, "File", i), "path");
    if (!path.empty()) out.push_back(std::move(path));
  }
  return out;
}

void CLockInfo::WriteList() const {
  if (listed_.empty()) {
    QFile::remove(ToQString(listPath_));
    return;
  }
  TiXmlDocument doc;
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  auto* root = new TiXmlElement("Lock");
  doc.LinkEndChild(root);
  for (const std::u16string& path : listed_) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
    auto* file = new TiXmlElement("File");
    XmlSetAttributeWide(file, "path", path);
    root->LinkEndChild(file);
  }
  XmlSaveFile(doc, listPath_);
}

}  // namespace zenk
