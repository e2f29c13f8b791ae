#pragma once
// The menus of a tool window, found by name: each menu and item takes its name as its `objectName`,
// which is how the caption tables and the tests find it, and the item is captioned with its name
// until the captions are applied.
#include <map>
#include <string>
#include <string_view>

class QAction;
class QMenu;
class QMenuBar;
class QString;

namespace zenk {

class CNamedMenus {
 public:
  /// A menu of `bar` named `name`, shown as `caption`.
  static QMenu* AddMenu(QMenuBar& bar, std::string_view name, const QString& caption);
  /// Appends an item named `name` to `menu`; an empty name appends a separator and returns null.
  QAction* AddItem(QMenu& menu, std::string_view name);
  /// The item named `name`; null when there is none.
  QAction* Find(std::string_view name) const;

 private:
  std::map<std::string, QAction*, std::less<>> items_;
};

}  // namespace zenk
