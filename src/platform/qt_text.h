#pragma once
// Text between the core's strings and the toolkit's: UTF-16 both ways without conversion, UTF-8 for
// names and paths.
#include <QString>

#include <string>
#include <string_view>

namespace zenk {

inline QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
inline QString Utf8ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}
inline std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

}  // namespace zenk
