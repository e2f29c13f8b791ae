#pragma once
// The tool options window on a test main window, with the tool chosen the way the toolbar chooses
// it: the tool record first, then the windows that follow the tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <iterator>
#include <memory>

#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "support/panel_host.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/tool_options/up_down.h"

namespace zenk::test {

using TSelectTool = void (TMangaToolState::*)();

// The toolbar's 26 tools in toolbar order, with the panel each shows.
struct TToolPanel {
  const char* tool;
  TSelectTool select;
  const char* panel;
  int designHeight;
  bool paint;
};
inline constexpr TToolPanel kToolPanels[] = {
    {"Brush", &TMangaToolState::SelectBrush, "PanelBrush", 82, true},
    {"Eraser", &TMangaToolState::SelectEraser, "PanelErase", 88, true},
    {"Dot", &TMangaToolState::SelectDot, "PanelDot", 37, true},
    {"Stamp", &TMangaToolState::SelectStamp, "PanelStamp", 117, true},
    {"Fill Rect", &TMangaToolState::SelectFillRect, "PanelFill", 129, false},
    {"Fill Ellipse", &TMangaToolState::SelectFillEllipse, "PanelFill", 129, false},
    {"Fill Polygon", &TMangaToolState::SelectFillPolygon, "PanelFill", 129, false},
    {"Fill Line", &TMangaToolState::SelectFillLine, "PanelFill", 129, false},
    {"Fill Frame", &TMangaToolState::SelectFillFrame, "PanelFill", 129, false},
    {"Fill Frame Rect", &TMangaToolState::SelectFillFrameRect, "PanelFill", 129, false},
    {"Object", &TMangaToolState::SelectObject, "PanelPath", 94, false},
    {"Divide Frame", &TMangaToolState::SelectDivideFrame, "PanelDiv", 94, false},
    {"Bucket", &TMangaToolState::SelectBucket, "PanelBucket", 110, false},
    {"Gradient", &TMangaToolState::SelectGradient, "PanelGrad", 85, false},
    {"Text", &TMangaToolState::SelectText, "PanelText", 36, false},
    {"Move", &TMangaToolState::SelectMove, "PanelMove", 36, false},
    {"Select Rect", &TMangaToolState::SelectSelectRect, "PanelSelect", 81, false},
    {"Select Ellipse", &TMangaToolState::SelectSelectEllipse, "PanelSelect", 81, false},
    {"Select Polygon", &TMangaToolState::SelectSelectPolygon, "PanelSelect", 81, false},
    {"Lasso", &TMangaToolState::SelectLasso, "PanelSelect", 81, false},
    {"Select Auto", &TMangaToolState::SelectSelectAuto, "PanelWand", 111, false},
    {"Select Pen", &TMangaToolState::SelectSelectPen, "PanelSelectPen", 79, false},
    {"Eyedropper", &TMangaToolState::SelectEyedropper, "PanelSpoit", 59, false},
    {"Ruler", &TMangaToolState::SelectRuler, "PanelNone", 33, false},
    {"Hand", &TMangaToolState::SelectHand, "PanelNone", 33, false},
    {"Hand (Rotation)", &TMangaToolState::SelectHandRotation, "PanelNone", 33, false},
};

class ControlWindowTest : public ::testing::Test {
 public:
  explicit ControlWindowTest(bool withDocument = true) { Renew(withDocument); }

  /// A new main window with a new tool options window, as at a restart.
  void Renew(bool withDocument = true, CMangaEvent::TClock clock = {}) {
    form = nullptr;
    host.reset();
    host = std::make_unique<CTestPanelHost>(withDocument, std::move(clock));
    form = new TFormControl(*host);
    host->windows.Add(form);
  }

  void Select(TSelectTool select) {
    (host->ToolState().*select)();
    host->windows.ToolChanged();
  }

  template <class Widget>
  Widget* Find(const char* name) const {
    auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  CMangaControl& Control() { return host->GetControl(); }

  /// Chooses the first tool whose panel shows `control` enabled, as the user must before using it.
  void Reveal(QWidget* control) {
    for (QWidget* w = control; w != nullptr && w != form; w = w->parentWidget()) {
      for (const TToolPanel& row : kToolPanels) {
        if (w->objectName() != QLatin1String(row.panel)) continue;
        Select(row.select);
        if (control->isEnabled()) return;
      }
    }
  }

  /// The user picks item `index` of a list.
  void Choose(const char* combo, int index) {
    QComboBox* box = Find<QComboBox>(combo);
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  /// The user replaces the text of a field by typing `text`.
  void Type(QLineEdit* edit, const QString& text) {
    if (!edit->isEnabled()) Reveal(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  void Arrow(const char* upDown, bool up) {
    auto* arrow = Find<CUpDown>(upDown)->findChild<QToolButton*>(up ? "Up" : "Down");
    QTest::mouseClick(arrow, Qt::LeftButton);
  }

  std::unique_ptr<CTestPanelHost> host;
  TFormControl* form = nullptr;  // owned by its dock on the host's main window
};

}  // namespace zenk::test
