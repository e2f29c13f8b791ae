#pragma once
// Reading and writing the program's XML files through TinyXML: child elements counted and indexed by
// name, attribute values moved between the file's UTF-8 and wide text, and loading that refuses text
// nested deeper than any file of ours, since the parser recurses once per level.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace zenk {

/// Deepest element nesting that the loaders accept.
inline constexpr int kXmlMaxDepth = 256;

/// Number of child elements of `node` named `name` (0 for a null node).
int XmlCountChildren(const TiXmlNode* node, const char* name);
/// The `index`-th child element named `name` (0-based, document order), or null.
TiXmlElement* XmlGetChild(TiXmlNode* node, const char* name, int index);
const TiXmlElement* XmlGetChild(const TiXmlNode* node, const char* name, int index);

/// The attribute's UTF-8 text as stored; empty when it or the element is missing.
std::string XmlGetAttribute(const TiXmlElement* element, const char* name);
/// The attribute in the legacy code page (`Utf8ToAnsi`); empty when missing.
std::string XmlGetAttributeAnsi(const TiXmlElement* element, const char* name);
/// The attribute decoded from UTF-8; empty when missing.
std::u16string XmlGetAttributeWide(const TiXmlElement* element, const char* name);
/// Sets the attribute to the UTF-8 form of `value`, replacing an existing one.
void XmlSetAttributeWide(TiXmlElement* element, const char* name, std::u16string_view value);

/// True when `text` holds elements nested deeper than `maxDepth`. Comments, CDATA, declarations and
/// quoted attribute values are skipped as the parser skips them.
bool XmlExceedsDepth(std::string_view text, int maxDepth = kXmlMaxDepth);

/// Parses UTF-8 text into `doc` (emptied first). False for malformed text, text that is not
/// well-formed UTF-8 or holds a zero byte, or text nested too deeply.
bool XmlParse(TiXmlDocument& doc, std::string_view text);
/// Reads the rest of an open file and parses it as `XmlParse` does.
bool XmlLoadFile(TiXmlDocument& doc, std::FILE* file);
/// Reads and parses the file at `path`.
bool XmlLoadFile(TiXmlDocument& doc, const std::u16string& path);
/// Writes `doc` to `path` through the safe file replacement: the old file stays until the new one is
/// complete. False when anything failed.
bool XmlSaveFile(const TiXmlDocument& doc, const std::u16string& path);

/// What `XmlSaveFile` last wrote to each path while a `Scope` over this memo lived. Within a scope a
/// file whose text is the same as last time (and that is still there) is not written again, so that
/// settings can be written whenever they may have changed at the cost of printing them.
class CXmlWriteMemo {
 public:
  class Scope {
   public:
    explicit Scope(CXmlWriteMemo& memo);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CXmlWriteMemo* outer_;
  };

 private:
  friend bool XmlSaveFile(const TiXmlDocument& doc, const std::u16string& path);
  std::map<std::u16string, std::string> texts_;
};

}  // namespace zenk
