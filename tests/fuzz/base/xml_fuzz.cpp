// Feeds arbitrary bytes to the XML loader and walks whatever it accepts the way the program's readers
// do: child lookups by name and attribute decoding must survive any input.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/text_convert.h"
#include "core/base/xml_helpers.h"

namespace {

void Walk(const TiXmlElement* element, int depth) {
  if (element == nullptr || depth > zenk::kXmlMaxDepth) return;
  for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
    const std::u16string wide = zenk::XmlGetAttributeWide(element, a->Name());
    zenk::WideToUtf8(wide);
  }
  const int count = zenk::XmlCountChildren(element, element->Value());
  zenk::XmlGetChild(element, element->Value(), count);
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    Walk(child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TiXmlDocument doc;
  if (zenk::XmlParse(doc, text)) Walk(doc.RootElement(), 1);
  return 0;
}
