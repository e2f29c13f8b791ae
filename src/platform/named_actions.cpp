/*
 * Builds menu items and indexes them by name; the menu owns them, the map only points.
 */
#include "platform/named_actions.h"

#include <QAction>
#include <QMenu>

#include "platform/qt_text.h"

namespace zenk {

QAction* CNamedActions::Add(QMenu* menu, std::string_view name) {
  QAction* action = menu->addAction(Utf8ToQString(name));
  action->setObjectName(Utf8ToQString(name));
  // A repeated name keeps the first item in the map.
  items_.emplace(std::string(name), action);
  return action;
}

QAction* CNamedActions::Find(std::string_view name) const {
  const auto found = items_.find(name);
  return found != items_.end() ? found->second : nullptr;
}

}  // namespace zenk
