/*
 * Writes the rows of a caption table onto the controls of a form. ApplyFormCaptions picks the
 * table and language, and ApplyCaptionRows indexes the form's named objects once, looks up each
 * row's target and sets the property that the row names. List and column rows also pass through a
 * record of the controls already started, so row order decides item order. Both helpers hold plain
 * pointers and last for one call, during which the form's children must stay alive.
 */
#include "platform/caption_applier.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <set>
#include <string>

#include "core/lang/ui_language.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

// The widgets and actions under a form by objectName, each name taken by the object that
// `findChild` would find first; one walk of the tree serves all the rows of a table.
class CNamedChildren {
 public:
  explicit CNamedChildren(QWidget& form) : form_(form) { Collect(form); }
  QObject* Find(std::string_view component) const {
    // The title key and the form's own name both lead to the form. After that a widget wins over
    // an action of the same name, and an unknown name gives null.
    if (component == kWindowTitle) return &form_;
    const QString name = Utf8ToQString(component);
    if (form_.objectName() == name) return &form_;
    if (QWidget* widget = widgets_.value(name)) return widget;
    return actions_.value(name);
  }

 private:
  // findChild's order: all the children of a parent, then the tree of each child in turn.
  void Collect(const QObject& parent) {
    const QObjectList& children = parent.children();
    for (QObject* child : children) {
      const QString name = child->objectName();
      // An object without a name is not indexed, but the second loop still descends into it, so
      // named controls inside unnamed containers are found.
      if (name.isEmpty()) continue;
      if (auto* widget = qobject_cast<QWidget*>(child)) {
        // The check keeps the first object of a name; a plain insert would replace it with a later
        // one.
        if (!widgets_.contains(name)) widgets_.insert(name, widget);
      } else if (auto* action = qobject_cast<QAction*>(child)) {
        if (!actions_.contains(name)) actions_.insert(name, action);
      }
    }
    // Runs only after all siblings are entered, so a direct child wins over a deeper object of the
    // same name.
    for (const QObject* child : children) Collect(*child);
  }

  QWidget& form_;
  QHash<QString, QWidget*> widgets_;
  QHash<QString, QAction*> actions_;
};

// A page of a tab widget takes its caption as the tab's text.
bool SetTabText(QWidget& page, const QString& text) {
  // Climbs more than one step because a tab widget keeps its pages inside an inner container.
  for (QWidget* parent = page.parentWidget(); parent; parent = parent->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
      const int index = tabs->indexOf(&page);
      // The nearest tab widget decides. A control that merely sits somewhere on a page is not a
      // page itself, so it is refused and no tab is renamed.
      if (index < 0) return false;
      tabs->setTabText(index, text);
      return true;
    }
  }
  return false;
}

bool SetCaption(QObject& target, const QString& text, bool isForm) {
  if (auto* action = qobject_cast<QAction*>(&target)) return action->setText(text), true;
  // Must come before the general widget case: a menu is a window too, and would get a window title
  // instead of its menu text.
  if (auto* menu = qobject_cast<QMenu*>(&target)) return menu->setTitle(text), true;
  if (auto* label = qobject_cast<QLabel*>(&target)) return label->setText(text), true;
  if (auto* button = qobject_cast<QAbstractButton*>(&target)) return button->setText(text), true;
  if (auto* group = qobject_cast<QGroupBox*>(&target)) return group->setTitle(text), true;
  auto* widget = qobject_cast<QWidget*>(&target);
  if (!widget) return false;
  if (isForm || widget->isWindow()) return widget->setWindowTitle(text), true;
  return SetTabText(*widget, text);
}

bool SetHint(QObject& target, const QString& text) {
  if (auto* action = qobject_cast<QAction*>(&target)) return action->setToolTip(text), true;
  if (auto* widget = qobject_cast<QWidget*>(&target)) return widget->setToolTip(text), true;
  return false;
}

// Items and Columns rows of one control come together: the first clears, each adds one.
class CRefills {
 public:
  void AddItem(QObject& target, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(&target)) {
      // Clearing, adding and selecting all change the current item; the blocker keeps the handlers
      // quiet until the end of this branch.
      const QSignalBlocker blocker(combo);
      if (Begin(target)) combo->clear();
      combo->addItem(text);
      combo->setCurrentIndex(0);
    } else if (auto* list = qobject_cast<QListWidget*>(&target)) {
      const QSignalBlocker blocker(list);
      if (Begin(target)) list->clear();
      list->addItem(text);
      list->setCurrentRow(0);
    }
  }
  void AddColumn(QObject& target, const QString& text) {
    auto* view = qobject_cast<QTreeWidget*>(&target);
    if (!view) return;
    QStringList labels;
    // Later rows read the present headers back and append to them. For the third row two labels
    // are read, the new one is added and the view is set to three columns. The first row starts
    // from an empty list and so drops the headers from the design.
    if (!Begin(target)) {
      for (int i = 0; i < view->columnCount(); ++i) labels << view->headerItem()->text(i);
    }
    labels << text;
    view->setColumnCount(static_cast<int>(labels.size()));
    view->setHeaderLabels(labels);
  }

 private:
  // True only the first time a control is seen, since the insert then succeeds. A new call of
  // ApplyCaptionRows starts with an empty set, so it refills the lists instead of adding to them.
  bool Begin(QObject& target) { return started_.insert(&target).second; }
  std::set<QObject*> started_;
};

}  // namespace

void ApplyCaptionRows(QWidget& form, std::span<const TCaptionRow> rows, int language) {
  CRefills refills;
  const CNamedChildren named(form);
  for (const TCaptionRow& row : rows) {
    QObject* target = named.Find(row.component);
    if (!target) continue;
    const QString text = ToQString(CaptionText(row, language));
    const bool isForm = target == &form;
    switch (row.property) {
      case CaptionProperty::Caption:
        // The result is not used: a row whose control has no place for a caption changes nothing.
        SetCaption(*target, text, isForm);
        break;
      case CaptionProperty::Hint:
        SetHint(*target, text);
        break;
      case CaptionProperty::SimpleText:
        if (auto* bar = qobject_cast<QStatusBar*>(target)) bar->showMessage(text);
        break;
      case CaptionProperty::Items:
        refills.AddItem(*target, text);
        break;
      case CaptionProperty::Columns:
        refills.AddColumn(*target, text);
        break;
    }
  }
}

void ApplyFormCaptions(QWidget& form, std::string_view formName) {
  ApplyCaptionRows(form, FindCaptionRows(formName), GetUiLanguage());
}

}  // namespace zenk
