#pragma once
// A main window on a settings folder of its own with one document window maximised in it at zoom 1,
// and the pointer as the desktop hands it to that window's canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

#include <filesystem>
#include <memory>

#include "core/base/text_convert.h"
#include "core/edit/input/cursor_table.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_cursors.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"

namespace zenk {

class CDocumentWindowTest : public ::testing::Test {
 protected:
  // A white 32-bit page of width x height pixels at 600 dpi, in a main window of 1366 x 768.
  CDocumentWindowTest(int width, int height) {
    std::filesystem::create_directories(dir.File("settings"));
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(std::filesystem::path(dir.File("settings")).generic_string()) + u"/";
    main = std::make_unique<TMainForm>(startup);
    child = main->NewDocument(width, height, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    main->resize(1366, 768);
    main->show();
    if (QWidget* frame = child->parentWidget(); frame != nullptr) frame->showMaximized();
    QApplication::processEvents();
    child->SetZoomTo(1.0);
  }
  ~CDocumentWindowTest() override {
    for (TMDIChild* c : main->Children()) c->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  CCanvasWidget& Canvas() { return child->GetCanvas(); }
  // The point of the canvas widget over a page point.
  QPointF LocalAt(double x, double y) {
    double sx = 0;
    double sy = 0;
    child->GetView().CanvasToScreen(x, y, sx, sy);
    return QPointF(sx, sy) / Canvas().devicePixelRatioF();
  }
  // One mouse message at a point of the canvas widget: `button` is the one that changed (none for a
  // move), `held` the buttons down after it.
  void SendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, at, Canvas().mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(&Canvas(), &event);
  }
  QImage CursorImage() { return Canvas().cursor().pixmap().toImage(); }
  QImage Expected(CursorCode code) {
    return CanvasCursor(code, Canvas().devicePixelRatioF()).pixmap().toImage();
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TMDIChild* child = nullptr;
};

}  // namespace zenk
