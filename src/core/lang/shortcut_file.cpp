// "shortcut.xml": the root "Shortcut" with one "Action" per bound command, in table order.
#include <tinyxml.h>

#include "core/base/file_system.h"
#include "core/base/xml_helpers.h"
#include "core/lang/shortcut_table.h"

namespace zenk {
namespace {

constexpr const char* kRoot = "Shortcut";
constexpr const char* kAction = "Action";

// Only exactly "true" sets a flag: "TRUE", "1" or a missing attribute leave it off.
bool ReadFlag(const TiXmlElement* element, const char* name) {
  return XmlGetAttribute(element, name) == "true";
}

const char* FlagText(bool flag) {
  return flag ? "true" : "false";
}

}  // namespace

bool CFrelinShortcut::ReadXml(const std::u16string& path) {
  if (!FileExists(path)) return false;
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, path)) return false;
  const TiXmlElement* root = doc.FirstChildElement(kRoot);
  if (root == nullptr) return false;

  // A file with the right root stands for all bindings: what it does not list ends unbound.
  ClearAll();
  const int count = XmlCountChildren(root, kAction);
  for (int index = 0; index < count; ++index) {
    const TiXmlElement* action = XmlGetChild(root, kAction, index);
    CShortcutPattern pattern(XmlGetAttributeWide(action, "id"), ReadFlag(action, "ctrl"),
                             ReadFlag(action, "shift"), ReadFlag(action, "alt"),
                             XmlGetAttributeWide(action, "key"));
    // Without a key the command is unbound; flags alone would show as a binding such as "Ctrl+".
    if (!pattern.IsBound()) pattern.Clear();
    ApplyBinding(pattern);
  }
  return true;
}

bool CFrelinShortcut::WriteXml(const std::u16string& path) const {
  TiXmlDocument doc;
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  auto* root = new TiXmlElement(kRoot);
  doc.LinkEndChild(root);
  for (const auto& command : commands_) {
    if (!command.IsBound()) continue;
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
    auto* action = new TiXmlElement(kAction);
    XmlSetAttributeWide(action, "id", command.id);
    XmlSetAttributeWide(action, "key", command.key);
    action->SetAttribute("ctrl", FlagText(command.ctrl));
    action->SetAttribute("shift", FlagText(command.shift));
    action->SetAttribute("alt", FlagText(command.alt));
    root->LinkEndChild(action);
  }
  return XmlSaveFile(doc, path);
}

}  // namespace zenk
