/*
 * Keeps the binding of each main window command and answers questions about names, categories and
 * duplicates. The fixed command rows and the defaults come from the detail functions;
 * CFrelinShortcut holds the changeable copy, filled with unbound commands first and bound
 * afterwards, since a binding is applied only to a command already in the table. Display names
 * take another path: the category found from the id's prefix decides whether the name comes from
 * the command's own row or from the toolbar catalogue.
 */
#include "core/lang/shortcut_table.h"

#include <algorithm>
#include <utility>

#include "core/lang/shortcut_commands.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"

namespace zenk {
namespace {

// The position is the category number, which is also the row id in the UiTextShortcutCategory
// catalogue, so both must keep the same order. No prefix begins another one, so the first match is
// the sole match: "Filter" differs from "File" at its fourth letter.
constexpr std::u16string_view kCategoryPrefixes[] = {u"File", u"Edit",  u"Select", u"Filter", u"View",
                                                     u"Snap", u"Color", u"Tool",   u"Layer",  u"Brush"};
// The position of "Tool" in kCategoryPrefixes; it has to move with that entry.
constexpr std::int32_t kToolCategory = 7;

// Returns a pointer to the row inside the command table, not to a copy; ToolName relies on this
// for its pointer subtraction.
const TShortcutCommand* FindCommandRow(std::u16string_view id) {
  const auto commands = detail::CommandTable();
  const auto found = std::ranges::find(commands, id, &TShortcutCommand::id);
  return found != commands.end() ? &*found : nullptr;
}

// The tools are named as on the toolbar, whose names are in the toolbar's order, as the Tool commands.
std::u16string ToolName(const TShortcutCommand& row, std::int32_t language) {
  const auto commands = detail::CommandTable();
  const auto firstTool = std::ranges::find_if(
      commands, [](const TShortcutCommand& c) { return ShortcutCategoryOf(c.id) == kToolCategory; });
  // Both addresses must lie in the same table, and the Tool commands must stand together in it.
  // The third Tool command gives 2 and takes the toolbar text with id 2.
  const auto toolIndex = static_cast<std::int32_t>(&row - &*firstTool);
  const auto areas = AllTextAreas();
  const auto toolbar = std::ranges::find(areas, std::string_view("UiTextToolbar"), &TTextArea::name);
  const auto tool = std::ranges::find(toolbar->rows, toolIndex, &TTextRow::id);
  return tool != toolbar->rows.end() ? std::u16string(TextIn(*tool, language)) : std::u16string{};
}

}  // namespace

// The name copies the member id, because commandId has already been moved from. This works because
// id is declared before name in the struct.
CShortcutPattern::CShortcutPattern(std::u16string commandId) : id(std::move(commandId)), name(id) {}

CShortcutPattern::CShortcutPattern(std::u16string commandId, bool withCtrl, bool withShift, bool withAlt,
                                   std::u16string keyText)
    : id(std::move(commandId)),
      name(id),
      ctrl(withCtrl),
      shift(withShift),
      alt(withAlt),
      key(std::move(keyText)) {}

void CShortcutPattern::Clear() {
  key.clear();
  ctrl = shift = alt = false;
}

void CShortcutPattern::CopyBinding(const CShortcutPattern& other) {
  key = other.key;
  ctrl = other.ctrl;
  shift = other.shift;
  alt = other.alt;
}

// Id and names play no part, so two cleared patterns compare equal.
bool CShortcutPattern::SameBinding(const CShortcutPattern& other) const {
  return key == other.key && ctrl == other.ctrl && shift == other.shift && alt == other.alt;
}

std::span<const TShortcutCommand> ShortcutCommands() {
  return detail::CommandTable();
}

std::span<const std::u16string_view> ShortcutCategoryPrefixes() {
  return kCategoryPrefixes;
}

std::int32_t ShortcutCategoryOf(std::u16string_view id) {
  for (std::int32_t index = 0; index < static_cast<std::int32_t>(std::size(kCategoryPrefixes)); ++index) {
    if (id.starts_with(kCategoryPrefixes[index])) return index;
  }
  return -1;
}

std::u16string ShortcutCommandName(std::u16string_view id, std::int32_t language) {
  const auto* row = FindCommandRow(id);
  if (row == nullptr) return {};
  // Names are English unless the language is Japanese or Chinese.
  if (language != static_cast<std::int32_t>(UiLanguage::Japanese) &&
      language != static_cast<std::int32_t>(UiLanguage::Chinese)) {
    // This must happen before ToolName is called, since TextIn turns an unknown language into
    // Japanese: without it, language 7 would give Japanese tool names beside English command
    // names.
    language = static_cast<std::int32_t>(UiLanguage::English);
  }
  if (ShortcutCategoryOf(id) == kToolCategory) return ToolName(*row, language);
  switch (static_cast<UiLanguage>(language)) {
    case UiLanguage::Japanese:
      return std::u16string(row->ja);
    case UiLanguage::Chinese:
      return std::u16string(row->zh);
    case UiLanguage::English:
    default:
      return std::u16string(row->en);
  }
}

std::string_view ShortcutActionName(std::u16string_view id) {
  const auto* row = FindCommandRow(id);
  return row != nullptr ? row->action : std::string_view{};
}

std::u16string BindingText(const CShortcutPattern& pattern) {
  std::u16string text;
  const auto append = [&text](std::u16string_view part) {
    if (!text.empty()) text += u'+';
    text += part;
  };
  if (pattern.ctrl) append(u"Ctrl");
  if (pattern.shift) append(u"Shift");
  if (pattern.alt) append(u"Alt");
  // Runs even for an empty key: Ctrl alone becomes "Ctrl+", while a cleared pattern stays "".
  append(pattern.key);
  return text;
}

// The backup stays empty here, so TakeBackup has to run before RestoreBackup, which would
// otherwise leave a table without commands.
CFrelinShortcut::CFrelinShortcut() {
  FillCommands();
  SetDefaults();
}

void CFrelinShortcut::FillCommands() {
  commands_.clear();
  for (const auto& command : detail::CommandTable()) commands_.emplace_back(std::u16string(command.id));
}

void CFrelinShortcut::SetDefaults() {
  // Commands that the defaults do not mention would otherwise keep their earlier binding.
  ClearAll();
  for (const auto& binding : detail::DefaultBindings()) {
    ApplyBinding(CShortcutPattern(std::u16string(binding.id), binding.ctrl, binding.shift, binding.alt,
                                  std::u16string(binding.key)));
  }
}

void CFrelinShortcut::ClearAll() {
  for (auto& command : commands_) command.Clear();
}

void CFrelinShortcut::ApplyBinding(const CShortcutPattern& pattern) {
  if (auto* command = FindCommand(pattern.id)) command->CopyBinding(pattern);
}

void CFrelinShortcut::ClearBinding(std::u16string_view id) {
  for (auto& command : commands_) {
    if (command.id == id) command.Clear();
  }
}

void CFrelinShortcut::SetNames(std::u16string_view id, std::u16string name, std::u16string category) {
  if (auto* command = FindCommand(id)) {
    command->name = std::move(name);
    command->category = std::move(category);
  }
}

void CFrelinShortcut::CollectCategory(std::u16string_view prefix, std::vector<CShortcutPattern>& out) const {
  // Every string starts with the empty prefix, so without this test the whole table would be
  // collected.
  if (prefix.empty()) return;
  for (const auto& command : commands_) {
    if (std::u16string_view(command.id).starts_with(prefix)) out.push_back(command);
  }
}

bool CFrelinShortcut::FindDuplicate(const CShortcutPattern& pattern, CShortcutPattern& out) const {
  const auto found =
      std::ranges::find_if(commands_, [&](const CShortcutPattern& c) { return c.SameBinding(pattern); });
  if (found == commands_.end()) return false;
  out = *found;
  return true;
}

// The pointer leads into commands_ and is good only until the vector is refilled or restored.
CShortcutPattern* CFrelinShortcut::FindCommand(std::u16string_view id) {
  const auto found = std::ranges::find(commands_, id, &CShortcutPattern::id);
  return found != commands_.end() ? &*found : nullptr;
}

// Has to run again after a language change, as the table stores finished texts. An id without a
// category passes -1, which has no row, and gets an empty category name.
void SetCommandNames(CFrelinShortcut& table) {
  const std::int32_t language = GetUiLanguage();
  for (const auto& command : detail::CommandTable()) {
    const std::int32_t category = ShortcutCategoryOf(command.id);
    table.SetNames(command.id, ShortcutCommandName(command.id, language), UiTextShortcutCategory(category));
  }
}

}  // namespace zenk
