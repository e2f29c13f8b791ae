/*
 * Wraps TinyXML for reading, querying and writing documents. Both file loaders end in XmlParse,
 * which checks the raw text before the recursive parser sees it. Saving goes straight to the file
 * unless a memo is active on the calling thread; then the document is first printed into memory
 * and compared with the text last written to that path.
 */
#include "core/base/xml_helpers.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/file_seek.h"
#include "core/base/file_system.h"
#include "core/base/text_convert.h"

namespace zenk {
namespace {

constexpr std::size_t kParserPadding = 8;

bool StartsWith(std::string_view text, std::size_t pos, std::string_view prefix) {
  return text.substr(pos, prefix.size()) == prefix;
}

// Position just after `terminator` searched from `pos`, or npos.
std::size_t SkipPast(std::string_view text, std::size_t pos, std::string_view terminator) {
  const std::size_t found = text.find(terminator, pos);
  return found == std::string_view::npos ? found : found + terminator.size();
}

// End of a start tag at `pos` (just after its '>'), honouring quoted attribute values; sets
// `selfClosing` for "<a/>". npos when the tag never closes.
std::size_t SkipStartTag(std::string_view text, std::size_t pos, bool& selfClosing) {
  char quote = 0;
  for (std::size_t i = pos; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      // The caller starts just after '<', so i - 1 is a valid index even for "<>". Quotes are
      // tracked because in <a b="x>y"/> the first '>' belongs to the value and only the second
      // ends the tag.
      selfClosing = text[i - 1] == '/';
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

int XmlCountChildren(const TiXmlNode* node, const char* name) {
  if (node == nullptr) return 0;
  int count = 0;
  for (const TiXmlElement* e = node->FirstChildElement(name); e != nullptr; e = e->NextSiblingElement(name)) {
    ++count;
  }
  return count;
}

TiXmlElement* XmlGetChild(TiXmlNode* node, const char* name, int index) {
  if (node == nullptr || index < 0) return nullptr;
  TiXmlElement* e = node->FirstChildElement(name);
  // Walks from the first match on each call, so visiting all children by index takes quadratic
  // time.
  for (int i = 0; e != nullptr && i < index; ++i) e = e->NextSiblingElement(name);
  return e;
}

const TiXmlElement* XmlGetChild(const TiXmlNode* node, const char* name, int index) {
  return XmlGetChild(const_cast<TiXmlNode*>(node), name, index);
}

std::string XmlGetAttribute(const TiXmlElement* element, const char* name) {
  if (element == nullptr) return {};
  const char* value = element->Attribute(name);
  // A missing attribute comes back as a null pointer, from which a string must not be built; the
  // result does not tell missing from empty.
  return value == nullptr ? std::string() : std::string(value);
}

std::string XmlGetAttributeAnsi(const TiXmlElement* element, const char* name) {
  return Utf8ToAnsi(XmlGetAttribute(element, name));
}

std::u16string XmlGetAttributeWide(const TiXmlElement* element, const char* name) {
  return Utf8ToWide(XmlGetAttribute(element, name));
}

void XmlSetAttributeWide(TiXmlElement* element, const char* name, std::u16string_view value) {
  if (element == nullptr) return;
  element->SetAttribute(name, WideToUtf8(value).c_str());
}

// Scans the tags without recursion, so that text of any depth can be measured before parsing. With
// maxDepth 1, "<a><b/></a>" passes, since a self-closing tag adds no level, while "<a><b>" reaches
// 2 and is refused. An unclosed construct sets pos to npos, which ends the scan with false and
// leaves the error to the parser.
bool XmlExceedsDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    pos = text.find('<', pos);
    if (pos == std::string_view::npos) break;
    // Comments and CDATA are tested before the plain "<!" case, which would match them too and
    // stop at the first '>' inside them.
    if (StartsWith(text, pos, "<!--")) {
      pos = SkipPast(text, pos + 4, "-->");
    } else if (StartsWith(text, pos, "<![CDATA[")) {
      pos = SkipPast(text, pos + 9, "]]>");
    } else if (StartsWith(text, pos, "<?") || StartsWith(text, pos, "<!")) {
      // The parser ends declarations and unknown tags at the first '>', not at "?>".
      pos = SkipPast(text, pos + 2, ">");
    } else if (StartsWith(text, pos, "</")) {
      // Stray end tags do not take the depth below 0, where they would hide the same number of
      // later levels.
      if (depth > 0) --depth;
      pos = SkipPast(text, pos + 2, ">");
    } else {
      bool selfClosing = false;
      pos = SkipStartTag(text, pos + 1, selfClosing);
      if (pos == std::string_view::npos) break;
      if (!selfClosing && ++depth > maxDepth) return true;
    }
  }
  return false;
}

bool XmlParse(TiXmlDocument& doc, std::string_view text) {
  doc.Clear();
  // The parser steps over multi-byte characters by their lead byte, so a malformed sequence could
  // carry it past the end of the text: only well-formed UTF-8 is handed over, and with spare zeros.
  if (text.find('\0') != std::string_view::npos || !IsValidUtf8(text) || XmlExceedsDepth(text)) return false;
  std::string terminated(text);
  terminated.append(kParserPadding, '\0');
  doc.Parse(terminated.c_str(), nullptr, TIXML_ENCODING_UTF8);
  // Text without any element, such as a lone comment, counts as a failure, so after success the
  // root element is not null.
  return !doc.Error() && doc.RootElement() != nullptr;
}

bool XmlLoadFile(TiXmlDocument& doc, std::FILE* file) {
  doc.Clear();
  if (file == nullptr) return false;
  std::string text;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  // fread returns 0 both at the end and on an error; without this check a partly read file would
  // be parsed as if complete.
  if (std::ferror(file)) return false;
  return XmlParse(doc, text);
}

bool XmlLoadFile(TiXmlDocument& doc, const std::u16string& path) {
  CFileSeek file;
  if (!file.OpenRead(path)) {
    // Emptied here too, so that a file that cannot be opened does not leave the previous contents
    // in doc.
    doc.Clear();
    return false;
  }
  return XmlLoadFile(doc, file.GetFile());
}

namespace {

// The memo of the innermost live Scope on this thread, or null. It is a plain pointer, so a memo
// must outlive its scopes.
thread_local CXmlWriteMemo* activeMemo = nullptr;

// The bytes `TiXmlDocument::SaveFile` writes, printed into memory.
bool PrintDocument(const TiXmlDocument& doc, std::string& text) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* stream = ::open_memstream(&buffer, &size);
  if (stream == nullptr) return false;
  const bool printed = doc.SaveFile(stream);
  // The stream must be closed before buffer and size are read, because open_memstream brings them
  // up to date only on a flush or close.
  const bool closed = std::fclose(stream) == 0;
  if (printed && closed && buffer != nullptr) text.assign(buffer, size);
  std::free(buffer);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
  return printed && closed;
}

}  // namespace

CXmlWriteMemo::Scope::Scope(CXmlWriteMemo& memo) : outer_(activeMemo) {
  activeMemo = &memo;
}

// Restores the enclosing scope's memo, so nested scopes must end in reverse order and on the
// thread that created them.
CXmlWriteMemo::Scope::~Scope() {
  activeMemo = outer_;
}

bool XmlSaveFile(const TiXmlDocument& doc, const std::u16string& path) {
  CXmlWriteMemo* const memo = activeMemo;
  std::string text;
  if (memo != nullptr) {
    if (!PrintDocument(doc, text)) return false;
    const auto known = memo->texts_.find(path);
    // The existence check makes a deleted file be written again even when its text has not
    // changed.
    if (known != memo->texts_.end() && known->second == text && FileExists(path)) return true;
  }
  CFileSeek file;
  bool written = file.OpenWrite(path);
  if (written) {
    written = memo != nullptr ? file.Write(text.data(), static_cast<std::int64_t>(text.size()))
                              : doc.SaveFile(file.GetFile());
    if (!written) file.Abandon();
  }
  // Close runs only if the writing succeeded, and the failure flag is read after it so that errors
  // raised while closing count too.
  written = written && file.Close() && !file.IsWriteFailed();
  if (memo != nullptr) {
    if (written) {
      memo->texts_[path] = std::move(text);
    } else {
      // After a failed save the remembered text may no longer match the file. If A was saved and
      // saving B failed, a kept entry would let the next save of A be skipped; erasing it forces a
      // real write.
      memo->texts_.erase(path);
    }
  }
  return written;
}

}  // namespace zenk
