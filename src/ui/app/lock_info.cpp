#include "ui/app/lock_info.h"

#include <tinyxml.h>

#include <QFile>

#include <algorithm>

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

std::u16string CLockInfo::ReadOwner(const std::u16string& documentPath) {
  QFile file(ToQString(LockPathOf(documentPath)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // A user name is short; a large file is not one of ours.
  const QByteArray bytes = file.read(1024);
  return ToU16(QString::fromUtf8(bytes).trimmed());
}

bool CLockInfo::Lock(const std::u16string& documentPath, const std::u16string& user) {
  const std::u16string lockPath = LockPathOf(documentPath);
  QFile file(ToQString(lockPath));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(ToQString(user).toUtf8());
  file.close();
  listed_ = ReadList();
  if (std::find(listed_.begin(), listed_.end(), lockPath) == listed_.end()) listed_.push_back(lockPath);
  WriteList();
  return true;
}

void CLockInfo::Unlock(const std::u16string& documentPath) {
  const std::u16string lockPath = LockPathOf(documentPath);
  listed_ = ReadList();
  if (std::find(listed_.begin(), listed_.end(), lockPath) == listed_.end()) return;
  QFile::remove(ToQString(lockPath));
  std::erase(listed_, lockPath);
  WriteList();
}

void CLockInfo::RemoveListed() {
  for (const std::u16string& path : ReadList()) {
    if (EndsWithLock(path)) QFile::remove(ToQString(path));
  }
  listed_.clear();
  QFile::remove(ToQString(listPath_));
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
