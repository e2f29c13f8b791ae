#pragma once
// The items of a window's own menus, kept by their object names: captions and tests find an item by
// its name, and the window's handlers find it the same way.
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QAction;
class QMenu;

namespace zenk {

class CNamedActions {
 public:
  /// A new item at the end of `menu`, named `name`; its text is the name until captions apply.
  QAction* Add(QMenu* menu, std::string_view name);
  /// The item of that name, or null.
  QAction* Find(std::string_view name) const;

 private:
  std::map<std::string, QAction*, std::less<>> items_;
};

}  // namespace zenk
