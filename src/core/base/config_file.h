#pragma once
// The settings store behind "config.xml" and "label.xml": sections of typed keys, read at start-up and
// written at exit. The file is XML 1.0 in UTF-8 with the root "Config", one element per section and
// one element per key whose attributes "type" ("bool", "str", "num", "real") and "value" hold it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zenk {

class CConfigFile {
 public:
  /// Replaces the store by the file's settings. A missing file leaves the store empty (every window
  /// keeps its defaults) and returns false. A file that exists but does not parse is moved aside
  /// (`GetMovedAsidePath`) so that saving at exit cannot destroy it, and the store stays empty.
  bool Load(const std::u16string& path);
  /// Writes every section through the safe file replacement.
  bool Save(const std::u16string& path) const;
  void Clear();

  /// Each getter leaves `out` unchanged and returns false when the key is missing, has another type
  /// or holds a value that does not read as that type.
  bool GetInt(std::string_view section, std::string_view key, std::int32_t& out) const;
  bool GetBool(std::string_view section, std::string_view key, bool& out) const;
  bool GetReal(std::string_view section, std::string_view key, double& out) const;
  bool GetString(std::string_view section, std::string_view key, std::u16string& out) const;

  /// Each setter stores or replaces the key with its type. Section and key must be XML names made of
  /// ASCII letters, digits, "_", "-" and "." (not starting with a digit, "-" or "."); others are refused.
  bool SetInt(std::string_view section, std::string_view key, std::int32_t value);
  bool SetBool(std::string_view section, std::string_view key, bool value);
  bool SetReal(std::string_view section, std::string_view key, double value);
  bool SetString(std::string_view section, std::string_view key, std::u16string_view value);

  /// Where the last `Load` moved an unreadable file; empty when it moved none.
  const std::u16string& GetMovedAsidePath() const { return movedAside_; }

 private:
  struct TEntry {
    std::string key;
    std::string type;
    std::string value;  // as written in the file
  };
  struct TSection {
    std::string name;
    std::vector<TEntry> entries;
  };

  const TEntry* Find(std::string_view section, std::string_view key, std::string_view type) const;
  bool Store(std::string_view section, std::string_view key, std::string_view type, std::string value);

  std::vector<TSection> sections_;
  std::u16string movedAside_;
  // A broken file that could not be moved aside must not be overwritten either.
  std::u16string protectedPath_;
};

}  // namespace zenk
