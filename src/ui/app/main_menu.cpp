/*
 * Turns a flat table of rows into the window's menu tree and ties each clickable item to a
 * command. BuildMainMenu first creates the command actions, then walks the rows once from top to
 * bottom, looking up each parent among the menus already made. Commands flow from the triggered
 * signal of an item or action to TMainForm::RunCommand with a name; state flows the other way,
 * from a command action's changed signal through Mirror to its item. FindMenuAction and FindMenu
 * search by the object names set during the build, so they find these entries only after it has
 * run.
 */
#include "ui/app/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <string>

#include "core/lang/shortcut_table.h"
#include "platform/qt_text.h"
#include "ui/app/main_form.h"

namespace zenk {
namespace {

using enum MenuRowKind;

// A menu's own row must stand above the rows that name it as parent, because the table is read in
// a single pass: FileRasterItem comes before FileRasterNewItem. Only Menu rows may leave the
// parent empty. Item names must be unique, since they serve both as lookup names and as command
// keys. A row that ends after the action is a plain Item without a caption of its own; to give a
// caption, the kind has to be written out too, as in the "12.5%" row.
constexpr TMenuRow kRows[] = {
    {"", "FileItem", "", Menu},
    {"FileItem", "FileNewItem", "ActionFileNew"},
    {"FileItem", "FileNewProjectItem", "ActionFileProject"},
    {"FileItem", "FileNewClipItem", "ActionFileClipboard"},
    {"FileItem", "", "", Separator},
    {"FileItem", "FileOpenItem", "ActionFileOpen"},
    {"FileItem", "FileRecentFileItem", "", Menu},
    {"FileItem", "FileRecentFolderItem", "", Menu},
    {"FileItem", "FileCloseItem", "ActionFileClose"},
    {"FileItem", "", "", Separator},
    {"FileItem", "FileSaveItem", "ActionFileSave"},
    {"FileItem", "FileSaveAsItem", "ActionFileSaveAs"},
    {"FileItem", "FileSaveAsFolderItem", "", Menu},
    {"FileItem", "FileRasterItem", "", Menu},
    {"FileRasterItem", "FileRasterNewItem", "ActionFileRasterizeNew"},
    {"FileRasterItem", "FileRasterClipItem", "ActionFileRasterizeClip"},
    {"FileItem", "FileSerialItem", ""},
    {"FileItem", "", "", Separator},
    {"FileItem", "FilePrintSetItem", ""},
    {"FileItem", "FilePrintItem", "ActionFilePrint"},
    {"FileItem", "", "", Separator},
    {"FileItem", "FileTabletItem", "", Menu},
    {"FileTabletItem", "FileTabletInitItem", ""},
    {"FileTabletItem", "", "", Separator},
    {"FileTabletItem", "FileTabletMode0Item", "", Check},
    {"FileTabletItem", "FileTabletMode1Item", "", Check},
    {"FileTabletItem", "", "", Separator},
    {"FileTabletItem", "FileTabletHighItem", "", Check},
    {"FileTabletItem", "FileTabletMouseItem", "", Check},
    {"FileItem", "FileEnvItem", "ActionFileEnv"},
    {"FileItem", "FileShortcutItem", "ActionFileShortcut"},
    {"FileItem", "", "", Separator},
    {"FileItem", "FileQuitItem", ""},

    {"", "EditItem", "", Menu},
    {"EditItem", "EditUndoItem", "ActionEditUndo"},
    {"EditItem", "EditRedoItem", "ActionEditRedo"},
    {"EditItem", "", "", Separator},
    {"EditItem", "EditCutItem", "ActionEditCut"},
    {"EditItem", "EditCopyItem", "ActionEditCopy"},
    {"EditItem", "EditCopyCombinedItem", ""},
    {"EditItem", "EditPasteItem", "ActionEditPaste"},
    {"EditItem", "", "", Separator},
    {"EditItem", "EditFillItem", "ActionEditFill"},
    {"EditItem", "EditFillPatternItem", "ActionEditFillPat"},
    {"EditItem", "EditClearItem", "ActionEditClear"},
    {"EditItem", "", "", Separator},
    {"EditItem", "EditCropItem", "ActionEditCrop"},
    {"EditItem", "EditResampleItem", "ActionEditResample"},
    {"EditItem", "EditResizeItem", "ActionEditResize"},
    {"EditItem", "EditRotateItem", "", Menu},
    {"EditRotateItem", "EditRotateLeftItem", "ActionEditRotateLeft"},
    {"EditRotateItem", "EditRotateRightItem", "ActionEditRotateRight"},
    {"EditRotateItem", "EditRotate180Item", "ActionEditRotate180"},
    {"EditRotateItem", "", "", Separator},
    {"EditRotateItem", "EditRotateMirrorItem", "ActionEditRotateMirror"},
    {"EditRotateItem", "EditRotateUpsideItem", "ActionEditRotateUpside"},
    {"EditItem", "", "", Separator},
    {"EditItem", "EditLayerMergeItem", "ActionEditLayerMerge"},
    {"EditItem", "EditDraftDeleteItem", "ActionEditDeleteDraft"},

    {"", "SelectItem", "", Menu},
    {"SelectItem", "SelectAllItem", "ActionSelectAll"},
    {"SelectItem", "SelectClearItem", "ActionSelectClear"},
    {"SelectItem", "SelectInverseItem", "ActionSelectInverse"},
    {"SelectItem", "", "", Separator},
    {"SelectItem", "SelectExpandItem", "ActionSelectExpand"},
    {"SelectItem", "SelectContractItem", "ActionSelectContract"},
    {"SelectItem", "SelectGaussItem", "ActionSelectGauss"},
    {"SelectItem", "SelectRectItem", "ActionSelectRect"},
    {"SelectItem", "", "", Separator},
    {"SelectItem", "SelectConvertItem", ""},
    {"SelectItem", "SelectConvertAddItem", ""},
    {"SelectItem", "SelectForeItem", ""},
    {"SelectItem", "", "", Separator},
    {"SelectItem", "SelectTransformItem", "ActionSelectTransform"},
    {"SelectItem", "SelectMeshItem", "ActionSelectMesh"},
    {"SelectItem", "SelectBorderItem", "ActionSelectBorder"},
    {"SelectItem", "", "", Separator},
    {"SelectItem", "SelectAntsItem", "", Check},
    {"SelectItem", "SelectColorItem", "", Check},
    {"SelectItem", "SelectSettingItem", ""},

    {"", "FilterItem", "", Menu},
    {"FilterItem", "FilterRetryItem", "ActionFilterRetry"},
    {"FilterItem", "", "", Separator},
    {"FilterItem", "FilterColorItem", "", Menu},
    {"FilterColorItem", "FilterColorLevelItem", "ActionFilterColorLevel"},
    {"FilterColorItem", "FilterColorTonecurveItem", "ActionFilterColorTonecurve"},
    {"FilterColorItem", "FilterColorChannelItem", "ActionFilterColorChannel"},
    {"FilterColorItem", "FilterColorARGBItem", "ActionFilterColorARGB"},
    {"FilterColorItem", "FilterColorHSVItem", "ActionFilterColorHSV"},
    {"FilterColorItem", "FilterColorBalanceItem", "ActionFilterColorBalance"},
    {"FilterColorItem", "FilterColorMonoYItem", "ActionFilterColorMonoY"},
    {"FilterColorItem", "FilterColorMonoRGBItem", "ActionFilterColorMonoRGB"},
    {"FilterColorItem", "FilterColorPosterItem", "ActionFilterColorPoster"},
    {"FilterItem", "FilterBlurItem", "", Menu},
    {"FilterBlurItem", "FilterBlurGaussItem", "ActionFilterBlurGauss"},
    {"FilterBlurItem", "FilterBlurMotionItem", "ActionFilterBlurMotion"},
    {"FilterBlurItem", "FilterBlurRadialItem", "ActionFilterBlurRadial"},
    {"FilterItem", "FilterPixelItem", "", Menu},
    {"FilterPixelItem", "FilterPixelMosaicItem", "ActionFilterPixelMosaic"},
    {"FilterPixelItem", "FilterPixelNoiseItem", "ActionFilterPixelNoise"},
    {"FilterItem", "FilterDrawItem", "", Menu},
    {"FilterDrawItem", "FilterDrawConcentItem", "ActionFilterDrawConcent"},
    {"FilterDrawItem", "FilterDrawRyusenItem", "ActionFilterDrawRyusen"},
    {"FilterDrawItem", "FilterDrawUniItem", "ActionFilterDrawUni"},
    {"FilterDrawItem", "FilterDrawCloudItem", "ActionFilterDrawCloud"},
    {"FilterDrawItem", "FilterDrawSandItem", "ActionFilterDrawSand"},

    {"", "ViewItem", "", Menu},
    {"ViewItem", "ViewZoomInItem", "ActionViewZoomIn"},
    {"ViewItem", "ViewZoomOutItem", "ActionViewZoomOut"},
    {"ViewItem", "ViewFitWindowItem", "ActionViewFit"},
    {"ViewItem", "ViewConstItem", "", Menu},
    {"ViewConstItem", "ViewZoom12Item", "", Item, "12.5%"},
    {"ViewConstItem", "ViewZoom16Item", "", Item, "16.6%"},
    {"ViewConstItem", "ViewZoom25Item", "", Item, "25%"},
    {"ViewConstItem", "ViewZoom33Item", "", Item, "33.3%"},
    {"ViewConstItem", "ViewZoom50Item", "", Item, "50%"},
    {"ViewConstItem", "ViewZoom66Item", "", Item, "66.5%"},
    {"ViewConstItem", "ViewZoom100Item", "", Item, "100%"},
    {"ViewConstItem", "ViewZoom150Item", "", Item, "150%"},
    {"ViewConstItem", "ViewZoom200Item", "", Item, "200%"},
    {"ViewConstItem", "ViewZoom300Item", "", Item, "300%"},
    {"ViewConstItem", "", "", Separator},
    {"ViewConstItem", "ViewZoom100bItem", "ActionViewConst100", Item, "100%"},
    {"ViewItem", "ViewOpenFitItem", "", Check},
    {"ViewItem", "", "", Separator},
    {"ViewItem", "ViewLeftItem", "ActionViewLeft"},
    {"ViewItem", "ViewAllEndItem", "ActionViewFlipInit"},
    {"ViewItem", "ViewRightItem", "ActionViewRight"},
    {"ViewItem", "ViewMirrorItem", "ActionViewFlip", Check},
    {"ViewItem", "", "", Separator},
    {"ViewItem", "ViewRulerItem", "ActionViewRuler", Check},
    {"ViewItem", "ViewGridItem", "ActionViewGrid", Check},
    {"ViewItem", "ViewPixelGridItem", "ActionViewPixelGrid", Check},
    {"ViewItem", "ViewGridSetItem", ""},
    {"ViewItem", "ViewBrushSizeItem", "", Check},
    {"ViewItem", "ViewLayerPreviewItem", "", Check},
    {"ViewItem", "", "", Separator},
    {"ViewItem", "ViewCheckerItem", "ActionViewTransBG", Check},
    {"ViewItem", "ViewBGColorItem", "ActionViewBGColor"},
    {"ViewItem", "ViewOnionItem", "ActionViewOnion", Check},
    {"ViewItem", "", "", Separator},
    {"ViewItem", "ViewMultiThreadItem", "", Check},

    {"", "SnapItem", "", Menu},
    {"SnapItem", "SnapOffItem", "ActionSnapOff", Check, "Off"},
    {"SnapItem", "SnapBrushItem", "", Menu},
    {"SnapBrushItem", "SnapBrushParaItem", "ActionSnapBrushPara", Check},
    {"SnapBrushItem", "SnapBrushXyItem", "ActionSnapBrushXY", Check},
    {"SnapBrushItem", "SnapBrushVanishItem", "ActionSnapBrushVanish", Check},
    {"SnapBrushItem", "SnapBrushRadialItem", "ActionSnapBrushRadial", Check},
    {"SnapBrushItem", "SnapBrushCircleItem", "ActionSnapBrushCircle", Check},
    {"SnapBrushItem", "SnapBrushCurveItem", "ActionSnapBrushCurve", Check},
    {"SnapBrushItem", "SnapBrush3DItem", "ActionSnapBrush3D", Check},
    {"SnapItem", "SnapShapeItem", "", Menu},
    {"SnapShapeItem", "SnapShapeGridItem", "ActionSnapShapeGrid", Check},
    {"SnapShapeItem", "SnapShapeCmItem", "ActionSnapShapeCm", Check},
    {"SnapShapeItem", "SnapShapeMmItem", "ActionSnapShapeMm", Check},
    {"SnapItem", "", "", Separator},
    {"SnapItem", "SnapAddItem", "ActionSnapSave"},
    {"SnapItem", "Snap0Item", ""},
    {"SnapItem", "Snap1Item", ""},
    {"SnapItem", "Snap2Item", ""},
    {"SnapItem", "Snap3Item", ""},
    {"SnapItem", "Snap4Item", ""},
    {"SnapItem", "Snap5Item", ""},
    {"SnapItem", "Snap6Item", ""},
    {"SnapItem", "Snap7Item", ""},
    {"SnapItem", "Snap8Item", ""},
    {"SnapItem", "Snap9Item", ""},
    {"SnapItem", "", "", Separator},
    {"SnapItem", "SnapDrawItem", "ActionSnapDraw"},
    {"SnapItem", "SnapDrawIriItem", "ActionSnapDrawIri"},

    {"", "ColorItem", "", Menu},
    {"ColorItem", "ColorInitItem", "ActionColorInit"},
    {"ColorItem", "ColorSwapItem", "ActionColorSwap"},
    {"ColorItem", "", "", Separator},
    {"ColorItem", "ColorForeBgItem", "ActionColorForeBg", Check},
    {"ColorItem", "ColorTransItem", "ActionColorTrans", Check},
    {"ColorItem", "ColorToggleItem", "ActionColorToggle"},
    {"ColorItem", "", "", Separator},
    {"ColorItem", "ColorBarItem", "", Check},
    {"ColorItem", "ColorWheelItem", "", Check},
    {"ColorItem", "", "", Separator},
    {"ColorItem", "ColorLockPaletteItem", "", Check},

    {"", "ToolItem", "", Menu},
    {"ToolItem", "ToolBrushGroupItem", "", Menu},
    {"ToolBrushGroupItem", "ToolBrushItem", "ActionToolBrush", Check},
    {"ToolBrushGroupItem", "ToolEraserItem", "ActionToolEraser", Check},
    {"ToolBrushGroupItem", "ToolStampItem", "ActionToolStamp", Check},
    {"ToolBrushGroupItem", "ToolDotItem", "ActionToolDot", Check},
    {"ToolItem", "ToolShapeGroupItem", "", Menu},
    {"ToolShapeGroupItem", "ToolFillRectItem", "ActionToolFillRect", Check},
    {"ToolShapeGroupItem", "ToolFillEllipseItem", "ActionToolFillEllipse", Check},
    {"ToolShapeGroupItem", "ToolFillPolygonItem", "ActionToolFillPolygon", Check},
    {"ToolShapeGroupItem", "ToolFillLineItem", "ActionToolLine", Check},
    {"ToolShapeGroupItem", "ToolFrameItem", "ActionToolFrame", Check},
    {"ToolShapeGroupItem", "ToolFrameRectItem", "ActionToolFrameRect", Check},
    {"ToolItem", "ToolObjectItem", "ActionToolObject", Check},
    {"ToolItem", "ToolDivideItem", "ActionToolDivide", Check},
    {"ToolItem", "ToolBucketItem", "ActionToolBucket", Check},
    {"ToolItem", "ToolGradItem", "ActionToolGrad", Check},
    {"ToolItem", "ToolTextItem", "ActionToolText", Check},
    {"ToolItem", "ToolMoveItem", "ActionToolMove", Check},
    {"ToolItem", "ToolSelectGroupItem", "", Menu},
    {"ToolSelectGroupItem", "ToolSelectRectItem", "ActionToolSelectRect", Check},
    {"ToolSelectGroupItem", "ToolSelectEllipseItem", "ActionToolSelectEllipse", Check},
    {"ToolSelectGroupItem", "ToolSelectPolygonItem", "ActionToolSelectPolygon", Check},
    {"ToolSelectGroupItem", "ToolSelectLassoItem", "ActionToolSelectLasso", Check},
    {"ToolSelectGroupItem", "ToolSelectMagicItem", "ActionToolSelectMagic", Check},
    {"ToolSelectGroupItem", "ToolSelectPenItem", "ActionToolSelectPen", Check},
    {"ToolItem", "ToolSpoitItem", "ActionToolSpoit", Check},
    {"ToolItem", "ToolRulerItem", "ActionToolRuler", Check},
    {"ToolItem", "ToolHandMoveItem", "ActionToolHandMove", Check},
    {"ToolItem", "ToolHandRotItem", "ActionToolHandRot", Check},

    {"", "WindowItem", "", Menu},
    {"WindowItem", "WindowNaviItem", "", Check},
    {"WindowItem", "WindowLayerItem", "", Check},
    {"WindowItem", "WindowObjectItem", "", Check},
    {"WindowItem", "WindowBrushItem", "", Check},
    {"WindowItem", "WindowBrushControlItem", "", Check},
    {"WindowItem", "WindowColorItem", "", Check},
    {"WindowItem", "WindowPaletteItem", "", Check},
    {"WindowItem", "WindowUndoItem", "", Check},
    {"WindowItem", "", "", Separator},
    {"WindowItem", "WindowTabItem", ""},
    {"WindowItem", "WindowTabSettingItem", ""},
    {"WindowItem", "WindowInitItem", ""},
    {"WindowItem", "WindowCanvasFixItem", "", Check},
    {"WindowItem", "", "", Separator},
    {"WindowItem", "MDIChildItem0", "", Check},
    {"WindowItem", "MDIChildItem1", "", Check},
    {"WindowItem", "MDIChildItem2", "", Check},
    {"WindowItem", "MDIChildItem3", "", Check},
    {"WindowItem", "MDIChildItem4", "", Check},

    {"", "HelpItem", "", Menu, "&Help"},
    {"HelpItem", "HelpLangItem", "", Menu, "Language"},
    {"HelpLangItem", "HelpLangAutoItem", "", Check, "Auto"},
    {"HelpLangItem", "HelpLangJapaneseItem", "", Check, "Japanese"},
    {"HelpLangItem", "HelpLangEnglishItem", "", Check, "English"},
    {"HelpLangItem", "HelpLangChineseItem", "", Check, "Chinese (Simplified)"},
    {"HelpItem", "HelpVersionItem", ""},
    {"HelpItem", "HelpFolderItem", ""},
    {"HelpItem", "", "", Separator},
    {"HelpItem", "HelpDevItem", "", Menu},
    {"HelpDevItem", "HelpDevBenchItem", ""},
    {"HelpDevItem", "HelpDevTestItem", ""},
    {"HelpDevItem", "HelpDevViewItem", "", Check},
    {"HelpDevItem", "HelpDebugViewItem", ""},
    {"HelpDevItem", "HelpDevSCItem", "", Item, "Clear SC"},
};

// The build and both lookups convert names through this one function, so an object name and the
// name searched for compare equal.
QString NameOf(std::string_view name) {
  return Utf8ToQString(name);
}

// The caption of the Japanese design comes from the caption table; rows without one carry their own.
void SetDesignText(QAction& action, const TMenuRow& row) {
  // An empty text leaves the caption untouched instead of clearing it. ViewZoom12Item gets "12.5%"
  // here, while FileNewItem leaves with no caption and depends on the caption table.
  if (!row.text.empty()) action.setText(Utf8ToQString(row.text));
}

// Copies state from the command action to its item and never back. Setting these properties does
// not emit the item's triggered signal, so mirroring a state cannot run the command again.
void Mirror(const QAction& command, QAction& item) {
  item.setEnabled(command.isEnabled());
  item.setShortcut(command.shortcut());
  // A command that is not checkable leaves the item's check settings as they are, so this never
  // turns a Check item back into a plain one.
  if (command.isCheckable()) {
    // Has to come before setChecked, because a check mark only takes effect on a checkable action.
    item.setCheckable(true);
    item.setChecked(command.isChecked());
  }
}

}  // namespace

std::span<const TMenuRow> MainMenuRows() {
  // The array has static storage, so the span and the names in it stay valid for the whole run and
  // callers may keep them.
  return kRows;
}

// Searches all descendants of the form, so it reaches command actions, which are its direct
// children, as well as items nested in sub-menus. It also finds the action that stands for a menu,
// since that carries the menu's name. The result is null when nothing matches.
QAction* FindMenuAction(TMainForm& main, std::string_view name) {
  return main.findChild<QAction*>(NameOf(name));
}

// Uses the same name as the menu's own action; the QMenu type in the search is what tells the two
// apart. The result is null for the name of a plain item, such as "FileNewItem", because that is a
// QAction.
QMenu* FindMenu(TMainForm& main, std::string_view name) {
  return main.findChild<QMenu*>(NameOf(name));
}

// Call it once for a form: the maps below are local, so a second run would know nothing of the
// first and would create another set of actions under the same names. The bar must sit somewhere
// under the form, or the lookups, which start at the form, would not reach the menus and items.
void BuildMainMenu(TMainForm& main, QMenuBar& bar) {
  // Menus made so far, by name, for finding the parents of later rows. The keys are views into the
  // static table and the pointers own nothing, so the map can vanish when the build ends.
  std::map<std::string_view, QMenu*> menus;
  // Every command action exists, with or without a menu item, so that its key works everywhere.
  std::map<std::string_view, QAction*> commands;
  // Returns the action of that name and creates it on first use. Both passes below go through it,
  // so a command that appears in the key table and in a menu row still gets one action and one
  // connection to RunCommand.
  const auto commandAction = [&](std::string_view name) {
    // A reference to the map slot: a new name starts as null, and the assignment below stores the
    // action in the map itself. A plain pointer copy would leave the slot null and create a
    // duplicate on the next call.
    QAction*& action = commands[name];
    if (!action) {
      // The form is the parent and so owns the action. The addAction call below does not take
      // ownership.
      action = new QAction(&main);
      action->setObjectName(NameOf(name));
      // Attaches the action to the window itself, so that its shortcut is handled even when no
      // menu contains it.
      main.addAction(action);
      // The lambda outlives this function, so it captures an owned string, not the view it was
      // called with.
      const std::string key(name);
      QObject::connect(action, &QAction::triggered, &main, [&main, key] { main.RunCommand(key); });
    }
    return action;
  };
  // Runs before the rows, so commands that have no menu item get their action as well. Names that
  // occur only in the rows are added later, when their row is reached.
  for (const TShortcutCommand& command : ShortcutCommands()) commandAction(command.action);

  for (const TMenuRow& row : kRows) {
    // A top-level menu has no parent and yields null. For other rows, at() throws
    // std::out_of_range if the parent's row has not been processed, so a misspelt or misplaced
    // parent stops the build instead of dropping the entry silently.
    QMenu* parent = row.parent.empty() ? nullptr : menus.at(row.parent);
    if (row.kind == MenuRowKind::Separator) {
      // Separators get no object name and no command, so the lookups by name cannot reach them.
      // They need a real parent, as the pointer is used without a test.
      parent->addSeparator();
      continue;
    }
    if (row.kind == MenuRowKind::Menu) {
      // The widget parent given here owns the menu, because addMenu only inserts it. The cast
      // gives both branches the common type QWidget*, as QMenu* and QMenuBar* do not convert to
      // each other.
      auto* menu = new QMenu(parent ? static_cast<QWidget*>(parent) : &bar);
      menu->setObjectName(NameOf(row.item));
      // The menu's entry in its parent is a separate QAction. Naming it too lets
      // FindMenuAction("FileItem") return that entry, through which the whole menu can be
      // captioned or disabled.
      menu->menuAction()->setObjectName(NameOf(row.item));
      if (!row.text.empty()) menu->setTitle(Utf8ToQString(row.text));
      if (parent) {
        parent->addMenu(menu);
      } else {
        bar.addMenu(menu);
      }
      // Runs just before a menu or sub-menu appears. Whatever it changes on a linked command
      // action passes through Mirror at once, so the items are up to date when they are drawn.
      QObject::connect(menu, &QMenu::aboutToShow, &main, [&main] { main.UpdateCommandStates(); });
      // Registered under the item name, which is what the parent field of later rows refers to.
      // Two Menu rows with the same name would send the later children to the second menu.
      menus[row.item] = menu;
      continue;
    }
    // The menu owns the item, and the parent must not be null here: an Item or Check row cannot
    // sit directly on the menu bar.
    auto* item = new QAction(parent);
    item->setObjectName(NameOf(row.item));
    // Check rows without an action, such as FileTabletHighItem, get their checkable state only
    // here. They have no link to Mirror, so the build sets up nothing that would refresh their
    // mark later.
    item->setCheckable(row.kind == MenuRowKind::Check);
    SetDesignText(*item, row);
    // Entries are appended, so the order of the rows is the order on screen.
    parent->addAction(item);
    // For example, EditCopyItem runs "ActionEditCopy", while EditCopyCombinedItem has no action
    // and runs under its own name. Likewise the two "100%" rows differ: ViewZoom100Item uses its
    // own name and ViewZoom100bItem uses "ActionViewConst100".
    const std::string key(CommandKeyOf(row));
    if (!row.action.empty()) {
      QAction* command = commandAction(row.action);
      // The row decides whether the command can hold a check mark, which Mirror then copies:
      // ActionViewGrid becomes checkable through its Check row. If several rows named one action,
      // the last of them would decide.
      command->setCheckable(row.kind == MenuRowKind::Check);
      // Connecting copies nothing by itself; the item takes over the enabled state, key and mark
      // at the command's next change. Keys assigned to the command actions after the build
      // therefore reach the items. The item is the context object, so the link ends when the item
      // is destroyed.
      QObject::connect(command, &QAction::changed, item, [command, item] { Mirror(*command, *item); });
    }
    // An item runs the command itself rather than through its action: the action's triggered signal
    // would toggle a check mark before the handler decided.
    QObject::connect(item, &QAction::triggered, &main, [&main, key] { main.RunCommand(key); });
  }
}

}  // namespace zenk
