/*
 * Keeps the list of canvas sizes in order of use and converts it to and from an XML file with a
 * "Styles" root. Units are small integers in memory and words in the file, and both conversions
 * fall back to pixel. Add maintains the order, and since WriteXml writes from front to back and
 * ReadXml appends in file order, that order survives saving and loading.
 */
#include "ui/app/manga_styles.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>

#include "core/base/number_text.h"
#include "core/base/xml_helpers.h"

namespace zenk {
namespace {

// The position is the unit number, so the order must agree with UnitFromName.
constexpr const char* kUnitNames[] = {"pixel", "cm", "inch"};

std::int32_t UnitFromName(const std::string& name) {
  if (name == "cm") return 1;
  if (name == "inch") return 2;
  return 0;
}

const char* UnitName(std::int32_t unit) {
  return kUnitNames[unit >= 0 && unit <= 2 ? unit : 0];
}

// The shortest form with up to six significant digits, as "25.8" or "2000".
std::string ShortReal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// A missing or empty attribute gives 512, and the same number is handed on as the default for text
// that is present.
double ReadSize(const TiXmlElement* element, const char* name) {
  const std::string text = XmlGetAttribute(element, name);
  return text.empty() ? 512.0 : TextToDouble(text, 512.0);
}

}  // namespace

bool TMangaStyle::Equals(const TMangaStyle& other) const {
  // The tolerance absorbs the rounding of ShortReal: 1234.567 is saved as 1234.57 and still
  // matches. Numbers are compared without converting units, so 2.54 cm and 1 inch are different
  // entries.
  return std::fabs(width - other.width) < 0.01 && std::fabs(height - other.height) < 0.01 &&
         widthUnit == other.widthUnit && heightUnit == other.heightUnit && dpi == other.dpi;
}

bool CMangaStyles::Add(const TMangaStyle& style) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Equals(style)) {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      items_.insert(items_.begin(), style);
      return false;
    }
  }
  items_.insert(items_.begin(), style);
  // With 32 entries stored, the insertion makes 33 and the last is cut. A longer list read from a
  // file shrinks to 32 here too.
  if (items_.size() > kMaxStyles) items_.resize(kMaxStyles);
  return true;
}

void CMangaStyles::RemoveAt(std::size_t index) {
  // An index past the end is ignored.
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CMangaStyles::ReadXml(const std::u16string& path) {
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, path)) return false;
  const TiXmlElement* root = doc.RootElement();
  if (!root || std::string(root->Value()) != "Styles") return false;
  for (int i = 0, n = XmlCountChildren(root, "Style"); i < n; ++i) {
    const TiXmlElement* element = XmlGetChild(root, "Style", i);
    TMangaStyle style;
    style.width = ReadSize(element, "width");
    style.height = ReadSize(element, "height");
    style.widthUnit = UnitFromName(XmlGetAttribute(element, "widthUnit"));
    style.heightUnit = UnitFromName(XmlGetAttribute(element, "heightUnit"));
    const std::string dpi = XmlGetAttribute(element, "dpi");
    style.dpi = dpi.empty() ? 600 : StringToIntOrDefault(dpi, 600);
    items_.push_back(style);
  }
  return true;
}

bool CMangaStyles::WriteXml(const std::u16string& path) const {
  TiXmlDocument doc;
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  auto* root = new TiXmlElement("Styles");
  // Linking hands the element to the document, yet the pointer stays usable for adding children.
  doc.LinkEndChild(root);
  for (const TMangaStyle& style : items_) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
    auto* element = new TiXmlElement("Style");
    element->SetAttribute("width", ShortReal(style.width).c_str());
    element->SetAttribute("height", ShortReal(style.height).c_str());
    element->SetAttribute("widthUnit", UnitName(style.widthUnit));
    element->SetAttribute("heightUnit", UnitName(style.heightUnit));
    element->SetAttribute("dpi", IntToText(style.dpi).c_str());
    root->LinkEndChild(element);
  }
  return XmlSaveFile(doc, path);
}

}  // namespace zenk
