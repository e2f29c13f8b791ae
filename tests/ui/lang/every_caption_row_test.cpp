// Every caption table against the window it is applied to, in the three interface languages: each row
// finds a control that can take it, and the control then shows the row's text. The windows are the ones
// the main window makes, so a renamed control or a table row for a control that was never built fails.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/text_convert.h"
#include "core/lang/caption_table.h"
#include "platform/caption_applier.h"
#include "platform/qt_text.h"
#include "support/caption_check.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/new_canvas_win.h"
#include "ui/brushui/brush_control_win.h"
#include "ui/brushui/brush_design_win.h"
#include "ui/brushui/brush_size_list_win.h"
#include "ui/brushui/brush_win.h"
#include "ui/brushui/move_item_win.h"
#include "ui/brushui/name_win.h"
#include "ui/brushui/pattern_name_win.h"
#include "ui/brushui/pattern_paste_win.h"
#include "ui/panels/color/color_win.h"
#include "ui/panels/color/palette_prop_win.h"
#include "ui/panels/color/palette_win.h"
#include "ui/panels/frame/tab_win.h"
#include "ui/panels/layer/custom_layer_win.h"
#include "ui/panels/layer/layer_halftone_win.h"
#include "ui/panels/layer/layer_property_win.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/navi/navi_win.h"
#include "ui/panels/toolbar/toolbar_win.h"
#include "ui/project/new_project_win.h"
#include "ui/project/page_add_win.h"
#include "ui/project/print_out_win.h"
#include "ui/project/project_delete_win.h"
#include "ui/project/project_export_win.h"
#include "ui/project/project_insert_win.h"
#include "ui/project/project_web_win.h"
#include "ui/project/project_win.h"

namespace zenk {
namespace {

// The forms whose own tests run the same check on the real window: the dialogs of the application
// shell, the main window, the tool options, the filter dialogs, the object and 3D windows and the
// shortcut dialogs.
const std::set<std::string_view> kCheckedElsewhere = {
    "TMainForm",
    "TFormBgColor",
    "TFormCanvasReso",
    "TFormCanvasSize",
    "TFormDither",
    "TFormEnv",
    "TFormExport",
    "TFormGridSet",
    "TFormHomo",
    "TFormKomaDiv",
    "TFormProgress",
    "TFormPSDOption",
    "TFormRasterizeOption",
    "TFormRot",
    "TFormSelectBorder",
    "TFormSelectExtend",
    "TFormSelectMode",

    "TFormControl",

    "TFormFilterARGB",
    "TFormFilterBalance",
    "TFormFilterChannel",
    "TFormFilterConcent",
    "TFormFilterGauss",
    "TFormFilterHSV",
    "TFormFilterLevel",
    "TFormFilterMosaic",
    "TFormFilterMotion",
    "TFormFilterNoise",
    "TFormFilterPoster",
    "TFormFilterRadial",
    "TFormFilterRyusen",
    "TFormFilterTonecurve",
    "TFormFilterUni",
    "TFormMove",
    "TFormZoom",
    "TFormObject",
    "TFormObject3D",
    "TFormObject3DProperty",
    "TFormObjectAdd",
    "TFormObjectAddPolygon",
    "TFormObjectComic",
    "TFormObjectImg",
    "TFormObjectProperty",
    "TFormObjectText",
    "TFormShortcut",
    "TFormShortcutInput",
};

using TFormGetter = std::function<QWidget*(TMainForm&)>;

// Returns a function that looks the window up later, so the list of forms can be built without a
// main window. Find gives a pointer, which the test checks for null before it uses the form.
template <class Window>
TFormGetter ToolWindow() {
  return [](TMainForm& main) -> QWidget* { return main.ToolWindows().Find<Window>(); };
}

// For dialogs that need no arguments. Get returns a reference, so the pointer made from it is not
// null; the dialog stays with the main window's forms and the caller must not delete it.
template <class Dialog>
TFormGetter MadeOnFirstUse() {
  return [](TMainForm& main) -> QWidget* { return &main.Forms().Get<Dialog>(); };
}

// Each form as the program makes it: tool windows at start, dialogs on first use with the arguments
// the program gives.
std::vector<std::pair<std::string_view, TFormGetter>> Forms() {
  return {
      {"TFormLayer", ToolWindow<TFormLayer>()},
      {"TFormColor", ToolWindow<TFormColor>()},
      {"TFormPalette", ToolWindow<TFormPalette>()},
      {"TFormBrushControl", ToolWindow<TFormBrushControl>()},
      {"TFormProject", ToolWindow<TFormProject>()},
      {"TFormToolbar", ToolWindow<TFormToolbar>()},
      {"TFormNavi", ToolWindow<TFormNavi>()},
      {"TFormBrush", ToolWindow<TFormBrush>()},
      {"TFormBrushDesign", MadeOnFirstUse<TFormBrushDesign>()},
      {"TFormBrushSizeList", MadeOnFirstUse<TFormBrushSizeList>()},
      {"TFormMoveItem", MadeOnFirstUse<TFormMoveItem>()},
      {"TFormName", MadeOnFirstUse<TFormName>()},
      {"TFormTextureName", MadeOnFirstUse<TFormTextureName>()},
      {"TFormTextureProperty", MadeOnFirstUse<TFormTextureProperty>()},
      {"TFormPaletteProp", MadeOnFirstUse<TFormPaletteProp>()},
      {"TFormCustomLayer", MadeOnFirstUse<TFormCustomLayer>()},
      {"TFormTab", MadeOnFirstUse<TFormTab>()},
      {"TFormNewProject", MadeOnFirstUse<TFormNewProject>()},
      {"TFormPageAdd", MadeOnFirstUse<TFormPageAdd>()},
      {"TFormPrintOut", MadeOnFirstUse<TFormPrintOut>()},
      {"TFormProjectDelete", MadeOnFirstUse<TFormProjectDelete>()},
      {"TFormProjectExport", MadeOnFirstUse<TFormProjectExport>()},
      {"TFormProjectInsert", MadeOnFirstUse<TFormProjectInsert>()},
      {"TFormProjectWeb", MadeOnFirstUse<TFormProjectWeb>()},
      {"TFormLayerHalftone",
       [](TMainForm& main) -> QWidget* {
         // This form takes an argument, which MadeOnFirstUse cannot supply. The cast passes the
         // main window as the IPanelHost interface, not as its own type.
         return &main.Forms().Get<TFormLayerHalftone>(static_cast<IPanelHost&>(main));
       }},
      {"TFormLayerProperty",
       [](TMainForm& main) -> QWidget* {
         return &main.Forms().Get<TFormLayerProperty>(static_cast<IPanelHost&>(main));
       }},
      {"TFormNew",
       [](TMainForm& main) -> QWidget* {
         // Also written out for its arguments: the form gets the settings and their folder from
         // the main window's Config().
         return &main.Forms().Get<TFormNew>(main.Config().Config(), main.Config().Folder());
       }},
  };
}

// Finds what a row speaks about. An empty component stands for the form itself. Widgets are
// searched first, at any depth, then actions, which are not widgets and would be missed by the
// first search. If both bear the name the widget wins, and if neither does the result is null.
QObject* Target(QWidget& form, std::string_view component) {
  if (component.empty()) return &form;
  const QString name = Utf8ToQString(component);
  if (auto* widget = form.findChild<QWidget*>(name)) return widget;
  return form.findChild<QAction*>(name);
}

// The text a caption row put on its control, for the kinds of control that show one.
std::optional<QString> ShownCaption(QWidget& form, QObject& target) {
  // The form comes first, since for it the caption is the window title, whatever kind of widget it
  // is.
  if (&target == &form) return form.windowTitle();
  if (auto* action = qobject_cast<QAction*>(&target)) return action->text();
  if (auto* label = qobject_cast<QLabel*>(&target)) return label->text();
  // The common base class covers push buttons, check boxes, radio buttons and tool buttons in one
  // step.
  if (auto* button = qobject_cast<QAbstractButton*>(&target)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(&target)) return group->title();
  auto* page = qobject_cast<QWidget*>(&target);
  // The text of a tab belongs to the QTabWidget and not to the page. Qt puts a stacked widget
  // between the two, so the direct parent is not enough and the loop climbs until it meets a tab
  // widget. A target that is not a widget leaves page null and skips the loop.
  for (QWidget* parent = page ? page->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) return tabs->tabText(tabs->indexOf(page));
  }
  // No value means that this kind of control has no caption to read, which is different from an
  // empty caption: the caller then makes no comparison.
  return std::nullopt;
}

// Reads back the entries that Items and Columns rows fill: the lines of a combo box or list, or
// the header texts of a tree. Other controls give an empty list, which cannot match, as the caller
// expects at least one entry.
QStringList ListedItems(QObject& target) {
  QStringList items;
  if (auto* combo = qobject_cast<QComboBox*>(&target)) {
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  } else if (auto* list = qobject_cast<QListWidget*>(&target)) {
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  } else if (auto* view = qobject_cast<QTreeWidget*>(&target)) {
    for (int i = 0; i < view->columnCount(); ++i) items << view->headerItem()->text(i);
  }
  return items;
}

// Checks captions and hints row by row, but collects list entries first, because one row holds a
// single entry and only the full list shows whether the control has too many, too few or a
// different order.
void ExpectRowsShown(QWidget& form, std::span<const TCaptionRow> rows, int language) {
  std::map<QObject*, QStringList> expectedItems;
  for (const TCaptionRow& row : rows) {
    QObject* target = Target(form, row.component);
    if (target == nullptr) continue;  // reported by MissingCaptionTargets
    const QString text = ToQString(CaptionText(row, language));
    if (row.property == CaptionProperty::Caption) {
      if (const std::optional<QString> shown = ShownCaption(form, *target)) {
        EXPECT_EQ(*shown, text) << std::string(row.component);
      }
    } else if (row.property == CaptionProperty::Hint) {
      if (auto* action = qobject_cast<QAction*>(target)) {
        EXPECT_EQ(action->toolTip(), text) << std::string(row.component);
      } else if (auto* widget = qobject_cast<QWidget*>(target)) {
        EXPECT_EQ(widget->toolTip(), text) << std::string(row.component);
      }
    } else if (row.property == CaptionProperty::Items || row.property == CaptionProperty::Columns) {
      // The first row for a control creates its empty list and later rows append to it, so three
      // rows for one combo box become a list of three texts in table order.
      expectedItems[target] << text;
    }
  }
  // The map is ordered by address, which affects just the order of the failure messages.
  for (const auto& [target, items] : expectedItems) {
    EXPECT_EQ(ListedItems(*target), items) << target->objectName().toStdString();
  }
}

TEST(EveryCaptionRow, FindsItsWidgetAndShowsItsTextInEachLanguage) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);

  // Starts with the forms tested elsewhere and grows by each form visited below, so that the last
  // loop can hold all tables against one set.
  std::set<std::string_view> checked(kCheckedElsewhere.begin(), kCheckedElsewhere.end());
  for (const auto& [formName, get] : Forms()) {
    SCOPED_TRACE(std::string(formName));
    checked.insert(formName);
    QWidget* form = get(main);
    // A missing window ends the whole test here, since the steps below need the form; the other
    // checks let the test go on and gather further failures.
    ASSERT_NE(form, nullptr) << "the program makes no such window";
    // The same name is the key for the table lookup below, so the window and its table have to
    // agree on it.
    EXPECT_EQ(form->objectName().toStdString(), std::string(formName));
    const std::span<const TCaptionRow> rows = FindCaptionRows(formName);
    // With no rows the checks below would have nothing to compare and would pass.
    EXPECT_FALSE(rows.empty());
    // The languages are applied one after another to the same window, so each pass must replace
    // the texts of the one before. A combo box with three entries must still have three after the
    // last pass; entries added instead of replaced would make it nine.
    for (int language : {0, 1, 2}) {
      SCOPED_TRACE(language);
      // Applied before any check, as the checks read the texts back from the controls.
      ApplyCaptionRows(*form, rows, language);
      EXPECT_TRUE(frelin_test::MissingCaptionTargets(*form, rows).isEmpty())
          << frelin_test::MissingCaptionTargets(*form, rows).join(u',').toStdString();
      ExpectRowsShown(*form, rows, language);
    }
  }
  // A table added without a window check anywhere fails here.
  for (const TCaptionTable& table : AllCaptionTables()) {
    EXPECT_TRUE(checked.count(table.form)) << std::string(table.form) << " is checked nowhere";
  }
}

}  // namespace
}  // namespace zenk
