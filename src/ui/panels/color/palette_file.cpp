/*
 * Stores palettes as XML through TinyXML and reads them back. Both directions work on whole lists:
 * writing builds a complete document before saving it, and reading gathers the swatches in a local
 * list that replaces the caller's at the end.
 */
#include "ui/panels/color/palette_file.h"

#include <tinyxml.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include "core/base/file_system.h"
#include "core/base/number_text.h"
#include "core/base/xml_helpers.h"

namespace zenk {
namespace {

constexpr const char16_t* kSlotNames[kPaletteSlots] = {u"--", u"A", u"B", u"C", u"D", u"E"};
constexpr const char* kRoot = "Palette";
constexpr const char* kSwatch = "Color";

// Throws boost::bad_lexical_cast for text that is no number, which ReadPaletteXml catches for each
// swatch. Larger values wrap: 300 is read as 44.
std::uint32_t Component(const TiXmlElement* element, const char* name) {
  return static_cast<std::uint32_t>(StringToInt(XmlGetAttribute(element, name))) & 0xffu;
}

}  // namespace

// A slot outside 0 to 5 gives an empty name, so callers of PaletteFileName need a valid slot; slot
// 1 gives "palette/A.xml".
std::u16string PaletteSlotName(std::int32_t slot) {
  return slot >= 0 && slot < kPaletteSlots ? kSlotNames[slot] : std::u16string();
}

std::u16string PaletteFileName(std::int32_t slot) {
  return u"palette/" + PaletteSlotName(slot) + u".xml";
}

bool WritePaletteXml(const std::u16string& path, const TPaletteList& list) {
  TiXmlDocument doc;
  doc.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
  // InsertEndChild stores a copy and returns a pointer to it. Swatches must go in through that
  // pointer, and each element needs its attributes before it is inserted.
  TiXmlNode* root = doc.InsertEndChild(TiXmlElement(kRoot));
  if (root == nullptr) return false;
  for (const CMangaPalette& swatch : list) {
    TiXmlElement element(kSwatch);
    element.SetAttribute("r", static_cast<int>((swatch.color >> 16) & 0xffu));
    element.SetAttribute("g", static_cast<int>((swatch.color >> 8) & 0xffu));
    element.SetAttribute("b", static_cast<int>(swatch.color & 0xffu));
    XmlSetAttributeWide(&element, "name", swatch.name);
    root->InsertEndChild(element);
  }
  return XmlSaveFile(doc, path);
}

bool ReadPaletteXml(const std::u16string& path, TPaletteList& list) {
  if (!FileExists(path)) return false;
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, path)) return false;
  const TiXmlElement* root = doc.FirstChildElement(kRoot);
  if (root == nullptr) return true;
  TPaletteList read;
  for (const TiXmlElement* element = root->FirstChildElement(kSwatch); element != nullptr;
       element = element->NextSiblingElement(kSwatch)) {
    try {
      const std::uint32_t r = Component(element, "r");
      const std::uint32_t g = Component(element, "g");
      const std::uint32_t b = Component(element, "b");
      read.push_back({0xff000000u | (r << 16) | (g << 8) | b, XmlGetAttributeWide(element, "name")});
    } catch (const boost::bad_lexical_cast&) {
      // Not a number: this swatch is skipped, the others still count.
    }
  }
  // A root without swatches empties the list, unlike a missing root, which leaves it alone.
  list = std::move(read);
  return true;
}

}  // namespace zenk
