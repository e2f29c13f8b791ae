/*
 * Keeps settings as sections of typed text entries and converts between that text and integers,
 * reals, booleans and wide strings in the getters and setters. The setters and the loader both
 * pass through Store, which checks names and replaces an existing key, so section names, and keys
 * within a section, stay unique. Getters go through Find, which demands the type as well as the
 * names. Load and Save map the same structure to TinyXML elements, and a path that Load had to
 * protect is remembered for Save.
 */
#include "core/base/config_file.h"

#include <tinyxml.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <charconv>
#include <cstdio>

#include "core/base/file_system.h"
#include "core/base/number_text.h"
#include "core/base/text_convert.h"
#include "core/base/xml_helpers.h"

namespace zenk {
namespace {

constexpr const char* kRoot = "Config";
constexpr const char* kTypeBool = "bool";
constexpr const char* kTypeString = "str";
constexpr const char* kTypeInt = "num";
constexpr const char* kTypeReal = "real";

bool IsKnownType(std::string_view type) {
  return type == kTypeBool || type == kTypeString || type == kTypeInt || type == kTypeReal;
}

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Section and key names become element names in the saved file, so a name that could not stand
// there, such as an empty one or one with a space, is refused before it is stored.
bool IsXmlName(std::string_view name) {
  if (name.empty() || !IsNameStart(name.front())) return false;
  for (const char c : name) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

// Settings must read back exactly, so reals are written in their shortest exact form.
std::string ExactRealText(double value) {
  char buffer[64];
  // The error code needs no test: the shortest form of a double takes at most 24 characters, as in
  // -2.2250738585072014e-308.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The number an entry holds; false, and `out` untouched, for a missing, empty or malformed value.
template <class Entry, class T, class Parse>
bool ParseNumber(const Entry* entry, Parse parse, T& out) {
  if (entry == nullptr || entry->value.empty()) return false;
  try {
    // The assignment happens after parse has returned, so a throw leaves `out` as it was.
    // Exceptions of other types pass through to the caller.
    out = parse(entry->value);
  } catch (const boost::bad_lexical_cast&) {
    return false;
  }
  return true;
}

}  // namespace

void CConfigFile::Clear() {
  sections_.clear();
}

bool CConfigFile::Load(const std::u16string& path) {
  Clear();
  movedAside_.clear();
  if (!FileExists(path)) return false;

  TiXmlDocument doc;
  const bool parsed = XmlLoadFile(doc, path);
  const TiXmlElement* root = parsed ? doc.RootElement() : nullptr;
  if (root == nullptr || root->ValueStr() != kRoot) {
    movedAside_ = MoveFileAside(path);
    // When the move fails, the broken file still stands at `path`, and protectedPath_ makes Save
    // refuse it. Neither Clear nor a later successful Load resets this, so the refusal lasts until
    // another path takes its place.
    if (movedAside_.empty()) protectedPath_ = path;
    return false;
  }
  for (const TiXmlElement* section = root->FirstChildElement(); section != nullptr;
       section = section->NextSiblingElement()) {
    for (const TiXmlElement* key = section->FirstChildElement(); key != nullptr;
         key = key->NextSiblingElement()) {
      const std::string type = XmlGetAttribute(key, "type");
      // Entries skipped here, or refused by Store for their names, are absent from sections_, so
      // the next Save writes the file without them.
      if (!IsKnownType(type) || key->Attribute("value") == nullptr) continue;
      // Repeated section elements merge into one section, and of repeated keys the last one wins.
      Store(section->ValueStr(), key->ValueStr(), type, XmlGetAttribute(key, "value"));
    }
  }
  return true;
}

bool CConfigFile::Save(const std::u16string& path) const {
  if (!protectedPath_.empty() && path == protectedPath_) return false;
  TiXmlDocument doc;
  doc.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
  // InsertEndChild copies the element and returns the copy that the document owns, so children
  // must be added to the returned node and not to the temporary.
  TiXmlNode* root = doc.InsertEndChild(TiXmlElement(kRoot));
  for (const TSection& section : sections_) {
    TiXmlNode* sectionNode = root->InsertEndChild(TiXmlElement(section.name));
    for (const TEntry& entry : section.entries) {
      TiXmlElement key(entry.key);
      key.SetAttribute("type", entry.type);
      key.SetAttribute("value", entry.value);
      sectionNode->InsertEndChild(key);
    }
  }
  return XmlSaveFile(doc, path);
}

const CConfigFile::TEntry* CConfigFile::Find(std::string_view section, std::string_view key,
                                             std::string_view type) const {
  for (const TSection& s : sections_) {
    if (s.name != section) continue;
    for (const TEntry& e : s.entries) {
      // A key occurs once per section, so a match with another type ends the search: GetInt on a
      // key stored as "real" fails rather than converts.
      if (e.key == key) return e.type == type ? &e : nullptr;
    }
  }
  return nullptr;
}

bool CConfigFile::Store(std::string_view section, std::string_view key, std::string_view type,
                        std::string value) {
  if (!IsXmlName(section) || !IsXmlName(key)) return false;
  TSection* target = nullptr;
  for (TSection& s : sections_) {
    if (s.name == section) target = &s;
  }
  // Adding a section may move the others in memory, so a pointer from Find must not be kept across
  // a call of Store.
  if (target == nullptr) target = &sections_.emplace_back(TSection{std::string(section), {}});
  for (TEntry& e : target->entries) {
    if (e.key == key) {
      e.type = type;
      e.value = std::move(value);
      return true;
    }
  }
  target->entries.push_back(TEntry{std::string(key), std::string(type), std::move(value)});
  return true;
}

bool CConfigFile::GetInt(std::string_view section, std::string_view key, std::int32_t& out) const {
  return ParseNumber(Find(section, key, kTypeInt), StringToInt, out);
}

bool CConfigFile::GetBool(std::string_view section, std::string_view key, bool& out) const {
  const TEntry* entry = Find(section, key, kTypeBool);
  // Only these two exact spellings count; "1" or "True" is a failure.
  if (entry == nullptr || (entry->value != "true" && entry->value != "false")) return false;
  out = entry->value == "true";
  return true;
}

bool CConfigFile::GetReal(std::string_view section, std::string_view key, double& out) const {
  return ParseNumber(Find(section, key, kTypeReal), StringToDouble, out);
}

bool CConfigFile::GetString(std::string_view section, std::string_view key, std::u16string& out) const {
  const TEntry* entry = Find(section, key, kTypeString);
  // Unlike for the numbers, an empty value is accepted here.
  if (entry == nullptr) return false;
  out = Utf8ToWide(entry->value);
  return true;
}

bool CConfigFile::SetInt(std::string_view section, std::string_view key, std::int32_t value) {
  return Store(section, key, kTypeInt, IntToText(value));
}

bool CConfigFile::SetBool(std::string_view section, std::string_view key, bool value) {
  return Store(section, key, kTypeBool, BoolToText(value));
}

bool CConfigFile::SetReal(std::string_view section, std::string_view key, double value) {
  return Store(section, key, kTypeReal, ExactRealText(value));
}

bool CConfigFile::SetString(std::string_view section, std::string_view key, std::u16string_view value) {
  return Store(section, key, kTypeString, WideToUtf8(value));
}

}  // namespace zenk
