/*
 * Matches a form's caption rows with its real widgets and checks the texts and widths on screen.
 * MissingCaptionTargets looks up each row's target and asks CanTake whether that kind of object
 * can show the property. ExpectCaptionsShownWhole rebuilds the form for each language, runs that
 * check first and then compares the visible captions.
 */
#include "support/caption_check.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <string>

#include "core/lang/caption_table.h"
#include "core/lang/language_scope.h"
#include "platform/caption_applier.h"
#include "platform/qt_text.h"

namespace frelin_test {

using zenk::CaptionProperty;
using zenk::TCaptionRow;

namespace {

// The control a row names, found as the caption applier finds it: the form for its title, else a
// widget, else an action by objectName.
QObject* FindTarget(QWidget& form, std::string_view component) {
  if (component == zenk::kWindowTitle) return &form;
  const QString name = zenk::Utf8ToQString(component);
  // findChild searches below the form and does not return the form itself, so its own name is
  // compared first.
  if (form.objectName() == name) return &form;
  if (auto* widget = form.findChild<QWidget*>(name)) return widget;
  return form.findChild<QAction*>(name);
}

bool CanTake(QObject& target, CaptionProperty property, bool isForm) {
  switch (property) {
    case CaptionProperty::Caption:
      if (qobject_cast<QAction*>(&target) || qobject_cast<QMenu*>(&target) ||
          qobject_cast<QLabel*>(&target) || qobject_cast<QAbstractButton*>(&target) ||
          qobject_cast<QGroupBox*>(&target)) {
        return true;
      }
      if (auto* widget = qobject_cast<QWidget*>(&target)) {
        if (isForm || widget->isWindow()) return true;
        // A tab page's direct parent is a stack inside the tab widget, so the search climbs to the
        // nearest QTabWidget. indexOf is -1 for a widget that merely sits somewhere on a page,
        // which therefore takes no caption.
        for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
          if (auto* tabs = qobject_cast<QTabWidget*>(parent)) return tabs->indexOf(widget) >= 0;
        }
      }
      return false;
    case CaptionProperty::Hint:
      return qobject_cast<QWidget*>(&target) || qobject_cast<QAction*>(&target);
    case CaptionProperty::SimpleText:
      return qobject_cast<QStatusBar*>(&target) != nullptr;
    case CaptionProperty::Items:
      return qobject_cast<QComboBox*>(&target) || qobject_cast<QListWidget*>(&target);
    case CaptionProperty::Columns:
      return qobject_cast<QTreeWidget*>(&target) != nullptr;
  }
  return false;
}

}  // namespace

QStringList MissingCaptionTargets(QWidget& form, std::span<const TCaptionRow> rows) {
  QStringList missing;
  for (const TCaptionRow& row : rows) {
    QObject* target = FindTarget(form, row.component);
    if (!target || !CanTake(*target, row.property, target == &form)) {
      const QString name =
          row.component.empty() ? QStringLiteral("(window)") : zenk::Utf8ToQString(row.component);
      // Several rows can name one component; it is listed once.
      if (!missing.contains(name)) missing << name;
    }
  }
  return missing;
}

void ExpectCaptionsShownWhole(std::string_view form, const std::function<std::unique_ptr<QWidget>()>& make) {
  const auto rows = zenk::FindCaptionRows(form);
  ASSERT_FALSE(rows.empty()) << form;
  for (int language : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << form << " language " << language);
    // Set before the form is made, since the form may take its texts while being built. It is
    // destroyed after the window.
    const test::LanguageScope scope(language);
    std::unique_ptr<QWidget> window = make();
    EXPECT_TRUE(MissingCaptionTargets(*window, rows).isEmpty());
    window->show();
    // Lets the layout settle, so the widths compared below are final.
    QApplication::processEvents();
    for (const TCaptionRow& row : rows) {
      if (row.property != CaptionProperty::Caption) continue;
      const QString expected = QString::fromStdU16String(std::u16string(zenk::CaptionText(row, language)));
      if (row.component.empty()) {
        EXPECT_EQ(window->windowTitle(), expected);
        continue;
      }
      auto* control =
          window->findChild<QWidget*>(QString::fromLatin1(row.component.data(), row.component.size()));
      // A caption row for a QAction passes the check above but stops here, so the forms given to
      // this function need widgets for their captions. The assertion leaves the whole function,
      // later languages included.
      ASSERT_NE(control, nullptr);
      if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_EQ(label->text(), expected);
      } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        EXPECT_EQ(button->text(), expected);
      }
      // A control narrower than its size hint would clip its caption.
      EXPECT_GE(control->width(), control->sizeHint().width()) << row.component;
    }
    window->hide();
  }
}

}  // namespace frelin_test
