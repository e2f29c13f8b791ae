#pragma once
// The key bindings of the main window's commands: 139 commands in a fixed order, each with at most one
// binding (a key text plus any of Ctrl, Shift and Alt), the 74 default bindings, and "shortcut.xml".
// The table knows nothing of windows: the main window turns bindings into its actions' shortcuts and
// the shortcut editor changes the table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zenk {

/// One command and its binding; a plain value, copied freely.
struct CShortcutPattern {
  std::u16string id;        // the command id, an ASCII word such as "FileNew"
  std::u16string category;  // the category's display name; empty until the editor names the commands
  std::u16string name;      // the command's display name; the id until the editor names the commands
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  std::u16string key;  // the key text; empty means unbound

  CShortcutPattern() = default;
  /// An unbound command named by its id.
  explicit CShortcutPattern(std::u16string commandId);
  /// A command with a binding, named by its id.
  CShortcutPattern(std::u16string commandId, bool withCtrl, bool withShift, bool withAlt,
                   std::u16string keyText);

  /// Unbinds: the key becomes empty and the flags false; id and names stay.
  void Clear();
  /// Takes the key and flags of `other`; id and names stay.
  void CopyBinding(const CShortcutPattern& other);
  /// The same key text (exact, case-sensitive) and the same three flags.
  bool SameBinding(const CShortcutPattern& other) const;
  bool IsBound() const { return !key.empty(); }
};

/// One command of the table: its id, the main window's action that it drives, and its display
/// names. The Tool commands have no names here: theirs are the toolbar's tool names.
struct TShortcutCommand {
  std::u16string_view id;
  std::string_view action;
  std::u16string_view ja;
  std::u16string_view en;
  std::u16string_view zh;
};

/// The 139 commands in table order.
std::span<const TShortcutCommand> ShortcutCommands();

/// The ten category prefixes in their order ("File", "Edit", ... "Brush"); a command belongs to the
/// category whose prefix begins its id.
std::span<const std::u16string_view> ShortcutCategoryPrefixes();

/// The index of the category of `id` (0..9), or -1 when no prefix matches.
std::int32_t ShortcutCategoryOf(std::u16string_view id);

/// The display name of the command `id` in `language` (0 Japanese, 1 English, 2 Chinese; English for
/// anything else); "" for an id that is not a command.
std::u16string ShortcutCommandName(std::u16string_view id, std::int32_t language);

/// The name of the action that `id` drives ("ActionFileNew", "ActionFileClipboard"); "" for none.
std::string_view ShortcutActionName(std::u16string_view id);

/// The binding as shortcut text: "Ctrl", "Shift", "Alt" as set, then the key, joined by "+"
/// ("Ctrl+Shift+N", "Ins"); "" when unbound. Flags without a key end in "+".
std::u16string BindingText(const CShortcutPattern& pattern);

/// The command table with its backup.
class CFrelinShortcut {
 public:
  /// All 139 commands with the default bindings.
  CFrelinShortcut();

  /// Empties the table and adds every command unbound, named by its id.
  void FillCommands();
  /// Unbinds everything, then applies the 74 default bindings. Names stay.
  void SetDefaults();
  void ClearAll();
  /// The first command with the pattern's id takes its key and flags; an unknown id changes nothing.
  void ApplyBinding(const CShortcutPattern& pattern);
  /// Unbinds every command with `id`.
  void ClearBinding(std::u16string_view id);
  /// The first command with `id` takes the display name and category name.
  void SetNames(std::u16string_view id, std::u16string name, std::u16string category);
  /// Appends a copy of every command whose id begins with `prefix`, in table order. An empty prefix
  /// collects nothing.
  void CollectCategory(std::u16string_view prefix, std::vector<CShortcutPattern>& out) const;
  /// Copies the first command with the same binding into `out` and returns true; false leaves `out`
  /// alone. A command's own binding counts: nothing is skipped.
  bool FindDuplicate(const CShortcutPattern& pattern, CShortcutPattern& out) const;

  /// Reads "shortcut.xml". A missing, unreadable or malformed file, or a root other than "Shortcut",
  /// leaves the bindings as they are and returns false. A file with that root replaces every binding:
  /// a command it does not list ends unbound. Flags are set only by exactly "true".
  bool ReadXml(const std::u16string& path);
  /// Writes one "Action" per bound command in table order, replacing the file safely. False when the
  /// file could not be written; the old file then stays as it was.
  bool WriteXml(const std::u16string& path) const;

  /// Copies the table into the backup, and back. The main window backs the table up around the
  /// shortcut editor and restores it when the editor is closed without OK.
  void TakeBackup() { backup_ = commands_; }
  void RestoreBackup() { commands_ = backup_; }

  std::size_t Count() const { return commands_.size(); }
  const CShortcutPattern& At(std::size_t index) const { return commands_[index]; }

 private:
  CShortcutPattern* FindCommand(std::u16string_view id);

  std::vector<CShortcutPattern> commands_;
  std::vector<CShortcutPattern> backup_;
};

/// Gives every command of `table` its display name and category name in the interface language.
void SetCommandNames(CFrelinShortcut& table);

}  // namespace zenk
