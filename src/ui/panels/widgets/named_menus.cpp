/*
 * Builds menus whose items can be found again by name. AddItem records each item in a map that
 * Find searches; the pointers there are not owned, since Qt deletes the actions with their menu.
 */
#include "ui/panels/widgets/named_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt_text.h"

namespace zenk {

QMenu* CNamedMenus::AddMenu(QMenuBar& bar, std::string_view name, const QString& caption) {
  QMenu* menu = bar.addMenu(caption);
  menu->setObjectName(Utf8ToQString(name));
  menu->menuAction()->setObjectName(Utf8ToQString(name));
  return menu;
}

QAction* CNamedMenus::AddItem(QMenu& menu, std::string_view name) {
  if (name.empty()) {
    menu.addSeparator();
    return nullptr;
  }
  QAction* action = menu.addAction(Utf8ToQString(name));
  action->setObjectName(Utf8ToQString(name));
  // emplace keeps the first entry: a second item of the same name appears in the menu, but Find
  // goes on returning the earlier one.
  items_.emplace(std::string(name), action);
  return action;
}

QAction* CNamedMenus::Find(std::string_view name) const {
  const auto found = items_.find(name);
  return found != items_.end() ? found->second : nullptr;
}

}  // namespace zenk
