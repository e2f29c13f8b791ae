#include "core/brush/library/brush_xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/base/file_system.h"
#include "core/base/number_text.h"
#include "core/base/xml_helpers.h"
#include "core/brush/manga_brush.h"

namespace zenk {
namespace {

constexpr const char* kVersion = "1";

struct TTypeName {
  std::int32_t type;
  const char* name;
};

// The file's names of the brush types. "pen" first: it is what every other code is written as.
constexpr TTypeName kTypeNames[] = {
    {0, "pen"},        {1, "erase"},   {2, "wc"},        {3, "air"},     {4, "edge"},
    {5, "blur"},       {9, "pattern"}, {11, "program"},  {12, "bitmap"}, {13, "scatter"},
    {14, "scatterwc"}, {15, "finger"}, {16, "bitmapwc"},
};

// A number that does not convert, or one that is not finite, ends the brush's numeric fields.
struct TBadNumber {};

double ReadReal(const TiXmlElement* element, const char* name) {
  const double value = StringToDouble(XmlGetAttribute(element, name));
  if (!std::isfinite(value)) throw TBadNumber{};
  return value;
}

std::string OptionName(int i) {
  return "option" + IntToText(i);
}

// Version-0 files held fewer slots for the material types; the old switch slot becomes a percentage.
void UpgradeVersion0(CBrushInfo& info) {
  // The old values are switches and small counts; anything past this range would overflow the
  // percentage and is clamped into the slot's range afterwards anyway.
  constexpr std::int32_t kLimit = std::numeric_limits<std::int32_t>::max() / 100;
  for (std::int32_t& v : info.property.values) v = std::clamp(v, -kLimit, kLimit);
  switch (static_cast<BrushType>(info.type)) {
    case BrushType::Bitmap:
      info.property.UpgradeBitmapV0();
      break;
    case BrushType::BitmapWc:
      info.property.UpgradeBitmapWcV0();
      break;
    case BrushType::Scatter:
      info.property.UpgradeScatterV0();
      break;
    case BrushType::ScatterWc:
      info.property.UpgradeScatterWcV0();
      break;
    default:
      break;
  }
}

void ReadType(const TiXmlElement* element, CBrushInfo& info) {
  const std::string type = XmlGetAttribute(element, "type");
  for (const TTypeName& row : kTypeNames) {
    if (type != row.name) continue;
    info.SetType(row.type);
    if (info.UsesMaterial()) info.materialFile = XmlGetAttributeWide(element, "file");
    // A script brush's slots are asked of its script when the brush is first chosen: reading the list
    // runs no script, so that no script slows or stops the start.
    if (info.type == static_cast<std::int32_t>(BrushType::Program))
      info.scriptFile = XmlGetAttributeWide(element, "file");
    return;
  }
}

// The numeric fields in the file's order; false at the first that does not convert, leaving the rest
// as the type setter made them.
bool ReadNumbers(const TiXmlElement* element, CBrushInfo& info, std::int32_t version) {
  try {
    info.group = StringToIntOrDefault(XmlGetAttribute(element, "group"), -1);
    const double r = ReadReal(element, "R");
    info.size = r;
    info.baseSize = r;
    info.minR = ReadReal(element, "minR");
    info.control = ReadReal(element, "control");
    info.alpha = ReadReal(element, "alpha");
    if (info.HasSoftEdgeOption()) {
      info.softEdge = TextToBool(XmlGetAttribute(element, "softEdge"), info.type == 2);
    }
    if (info.type == 0) info.iriNuki = TextToBool(XmlGetAttribute(element, "iriNuki"), false);
    const bool script = info.type == static_cast<std::int32_t>(BrushType::Program);
    for (int i = 0; i < CBrushProperty::kSlots; ++i) {
      const std::string text = XmlGetAttribute(element, OptionName(i).c_str());
      if (text.empty()) continue;
      info.property.values[i] = StringToInt(text);
      // Until its script is asked, a script brush holds as many slots as were stored, so that a list
      // written before the brush is chosen keeps them.
      if (script) info.property.count = i + 1;
    }
  } catch (const boost::bad_lexical_cast&) {
    return false;
  } catch (const TBadNumber&) {
    return false;
  }
  if (version == 0) UpgradeVersion0(info);
  info.property.ClampValues();
  return true;
}

std::int32_t ReadVersion(const TiXmlElement* root) {
  try {
    return StringToIntOrDefault(XmlGetAttribute(XmlGetChild(root, "Version", 0), "ver"), 0);
  } catch (const boost::bad_lexical_cast&) {
    return 0;
  }
}

void SetText(TiXmlElement& element, const char* name, const std::string& value) {
  element.SetAttribute(name, value.c_str());
}

TiXmlElement WriteBrush(const CBrushInfo& info) {
  TiXmlElement element("Brush");
  SetText(element, "type", BrushTypeName(info.type));
  XmlSetAttributeWide(&element, "name", info.name);
  SetText(element, "group", IntToText(info.group));
  SetText(element, "R", RealToText(info.baseSize));
  SetText(element, "minR", RealToText(info.minR));
  SetText(element, "control", RealToText(info.control));
  SetText(element, "alpha", RealToText(info.alpha));
  SetText(element, "pressWidth", BoolToText(info.pressWidth));
  SetText(element, "pressTrans", BoolToText(info.pressTrans));
  if (info.type == static_cast<std::int32_t>(BrushType::Program)) {
    XmlSetAttributeWide(&element, "file", info.scriptFile);
  } else if (info.UsesMaterial()) {
    XmlSetAttributeWide(&element, "file", info.materialFile);
  }
  if (info.HasSoftEdgeOption()) SetText(element, "softEdge", BoolToText(info.softEdge));
  if (info.type == 0) SetText(element, "iriNuki", BoolToText(info.iriNuki));
  const std::int32_t count = std::clamp(info.property.count, 0, CBrushProperty::kSlots);
  for (int i = 0; i < count; ++i) SetText(element, OptionName(i).c_str(), IntToText(info.property.values[i]));
  return element;
}

}  // namespace

const char* BrushTypeName(std::int32_t type) {
  for (const TTypeName& row : kTypeNames) {
    if (row.type == type) return row.name;
  }
  return kTypeNames[0].name;
}

bool ReadBrushXml(const std::u16string& path, std::vector<CBrushInfo>& brushes,
                  std::vector<CBrushListGroup>& groups, std::int32_t& active, TBrushXmlReport* report) {
  active = 0;
  if (!FileExists(path)) return false;
  TiXmlDocument doc;
  const bool parsed = XmlLoadFile(doc, path);
  const TiXmlElement* root = parsed ? doc.RootElement() : nullptr;
  if (root == nullptr || root->ValueStr() != "Root") {
    // Written over at shut-down unless moved: keep what the user had, whatever broke it.
    const std::u16string movedTo = MoveFileAside(path);
    if (report != nullptr) {
      report->damaged = true;
      report->movedTo = movedTo;
    }
    return false;
  }
  const std::int32_t version = ReadVersion(root);

  bool anyComplete = false;
  if (const TiXmlElement* list = XmlGetChild(root, "Brushes", 0)) {
    brushes.clear();
    for (const TiXmlElement* element = list->FirstChildElement("Brush"); element != nullptr;
         element = element->NextSiblingElement("Brush")) {
      CBrushInfo info;
      info.name = XmlGetAttributeWide(element, "name");
      ReadType(element, info);
      info.pressWidth = TextToBool(XmlGetAttribute(element, "pressWidth"), false);
      info.pressTrans = TextToBool(XmlGetAttribute(element, "pressTrans"), false);
      if (ReadNumbers(element, info, version)) anyComplete = true;
      brushes.push_back(std::move(info));
    }
  }

  if (const TiXmlElement* list = XmlGetChild(root, "Groups", 0)) {
    groups.clear();
    for (const TiXmlElement* element = list->FirstChildElement("Group"); element != nullptr;
         element = element->NextSiblingElement("Group")) {
      CBrushListGroup group;
      group.expand = TextToBool(XmlGetAttribute(element, "expand"), false);
      group.name = XmlGetAttributeWide(element, "name");
      groups.push_back(std::move(group));
    }
  }
  // A brush whose group does not exist would be listed nowhere.
  const auto groupCount = static_cast<std::int32_t>(groups.size());
  for (CBrushInfo& info : brushes) {
    if (info.group < -1 || info.group >= groupCount) info.group = -1;
  }

  if (const TiXmlElement* element = XmlGetChild(root, "Active", 0)) {
    try {
      active = StringToIntOrDefault(XmlGetAttribute(element, "index"), -1);
    } catch (const boost::bad_lexical_cast&) {
      active = 0;
    }
  }
  return anyComplete;
}

bool WriteBrushXml(const std::u16string& path, const std::vector<CBrushInfo>& brushes,
                   const std::vector<CBrushListGroup>& groups, std::int32_t active) {
  TiXmlDocument doc;
  doc.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
  TiXmlElement root("Root");

  TiXmlElement list("Brushes");
  for (const CBrushInfo& info : brushes) list.InsertEndChild(WriteBrush(info));
  root.InsertEndChild(list);

  TiXmlElement groupList("Groups");
  for (const CBrushListGroup& group : groups) {
    TiXmlElement element("Group");
    XmlSetAttributeWide(&element, "name", group.name);
    SetText(element, "expand", BoolToText(group.expand));
    groupList.InsertEndChild(element);
  }
  root.InsertEndChild(groupList);

  TiXmlElement activeElement("Active");
  SetText(activeElement, "index", IntToText(active));
  root.InsertEndChild(activeElement);

  TiXmlElement version("Version");
  SetText(version, "ver", kVersion);
  root.InsertEndChild(version);

  doc.InsertEndChild(root);
  return XmlSaveFile(doc, path);
}

}  // namespace zenk
