#pragma once
// The document window's context menus, opened by a right click on the canvas: the snap guides' menu
// for the painting tools, the shape snap's for the shape, selection, object and frame tools, each
// with the frame division items at the clicked point.
#include <memory>

class QMenu;

namespace zenk {

class TMainForm;
class TMDIChild;

/// The menu for the current tool at canvas point (x, y); each item's objectName is "CanvasMenu" and
/// its text id, so that tests find them.
std::unique_ptr<QMenu> BuildCanvasMenu(TMainForm& main, TMDIChild& child, double x, double y);
/// The menu of the last button of a material item's strip: the division of its frame.
std::unique_ptr<QMenu> BuildMaterialMenu(TMainForm& main, TMDIChild& child);

}  // namespace zenk
