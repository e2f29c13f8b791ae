// The default key bindings pressed as keys on the main window and on a document's canvas: every one
// reaches its own command and no other.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

// One default binding: the object name of an action and the key with its modifiers that should
// trigger it. The fixture opens a main window with one document and replaces what the window's
// actions do with a recorder of their names. Both tests then send the whole table to a widget, the
// main window or the canvas, and after each key compare the recorded names with the one expected.
struct TDefaultKey {
  const char* action;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// Modifiers are part of the binding, and one key may serve several commands: G alone is
// ActionToolBucket, with Shift ActionToolGrad and with Ctrl ActionViewGrid. A row with the wrong
// modifier would therefore reach another command, not just miss its own.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// The 74 defaults as the keyboard sends them. ":" and "@" come with Shift, as a US layout types them.
const std::vector<TDefaultKey>& TheDefaults() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<TDefaultKey> keys = {
      {"ActionFileNew", Qt::Key_N, kCtrl},
      {"ActionFileClipboard", Qt::Key_N, kCtrlShift},
      {"ActionFileOpen", Qt::Key_O, kCtrl},
      {"ActionFileSave", Qt::Key_S, kCtrl},
      {"ActionFileSaveAs", Qt::Key_S, kCtrlShift},
      {"ActionFileClose", Qt::Key_W, kCtrl},
      {"ActionFilePrint", Qt::Key_P, kCtrl},
      {"ActionFileEnv", Qt::Key_K, kCtrl},
      {"ActionEditUndo", Qt::Key_Z, kCtrl},
      {"ActionEditRedo", Qt::Key_Y, kCtrl},
      {"ActionEditCut", Qt::Key_X, kCtrl},
      {"ActionEditCopy", Qt::Key_C, kCtrl},
      {"ActionEditPaste", Qt::Key_V, kCtrl},
      {"ActionEditResample", Qt::Key_I, kCtrlAlt},
      {"ActionEditResize", Qt::Key_C, kCtrlAlt},
      {"ActionEditFill", Qt::Key_Insert, kNone},
      {"ActionEditFillPat", Qt::Key_Insert, kShift},
      {"ActionEditClear", Qt::Key_Delete, kNone},
      {"ActionSelectAll", Qt::Key_A, kCtrl},
      {"ActionSelectClear", Qt::Key_D, kCtrl},
      {"ActionSelectInverse", Qt::Key_I, kCtrlShift},
      {"ActionSelectTransform", Qt::Key_T, kCtrl},
      {"ActionSelectMesh", Qt::Key_T, kCtrlShift},
      {"ActionSelectBorder", Qt::Key_B, kCtrl},
      {"ActionFilterRetry", Qt::Key_F, kCtrl},
      {"ActionFilterColorLevel", Qt::Key_L, kCtrl},
      {"ActionFilterColorHSV", Qt::Key_U, kCtrl},
      {"ActionViewZoomIn", Qt::Key_Semicolon, kCtrl},
      {"ActionViewZoomOut", Qt::Key_Minus, kCtrl},
      {"ActionViewFit", Qt::Key_0, kCtrl},
      {"ActionViewLeft", Qt::Key_Left, kNone},
      {"ActionViewFlipInit", Qt::Key_Up, kNone},
      {"ActionViewRight", Qt::Key_Right, kNone},
      {"ActionViewFlip", Qt::Key_Down, kNone},
      {"ActionViewGrid", Qt::Key_G, kCtrl},
      {"ActionSnapOff", Qt::Key_1, kNone},
      {"ActionSnapBrushPara", Qt::Key_2, kNone},
      {"ActionSnapBrushXY", Qt::Key_3, kNone},
      {"ActionSnapBrushVanish", Qt::Key_4, kNone},
      {"ActionSnapBrushRadial", Qt::Key_5, kNone},
      {"ActionSnapBrushCircle", Qt::Key_6, kNone},
      {"ActionSnapBrushCurve", Qt::Key_7, kNone},
      {"ActionSnapBrush3D", Qt::Key_8, kNone},
      {"ActionSnapShapeGrid", Qt::Key_F1, kNone},
      {"ActionSnapShapeCm", Qt::Key_F2, kNone},
      {"ActionSnapShapeMm", Qt::Key_F3, kNone},
      {"ActionColorInit", Qt::Key_D, kNone},
      {"ActionColorSwap", Qt::Key_X, kNone},
      {"ActionToolBrush", Qt::Key_B, kNone},
      {"ActionToolEraser", Qt::Key_E, kNone},
      {"ActionToolDot", Qt::Key_B, kShift},
      {"ActionToolFillRect", Qt::Key_N, kNone},
      {"ActionToolObject", Qt::Key_O, kNone},
      {"ActionToolDivide", Qt::Key_O, kShift},
      {"ActionToolBucket", Qt::Key_G, kNone},
      {"ActionToolGrad", Qt::Key_G, kShift},
      {"ActionToolText", Qt::Key_T, kNone},
      {"ActionToolMove", Qt::Key_V, kNone},
      {"ActionToolSelectRect", Qt::Key_M, kNone},
      {"ActionToolSelectLasso", Qt::Key_L, kNone},
      {"ActionToolSelectMagic", Qt::Key_W, kNone},
      {"ActionToolSelectPen", Qt::Key_S, kNone},
      {"ActionToolSpoit", Qt::Key_I, kNone},
      {"ActionToolHandMove", Qt::Key_H, kNone},
      {"ActionToolHandRot", Qt::Key_R, kNone},
      {"ActionLayerAdd1", Qt::Key_1, kCtrlShift},
      {"ActionLayerAdd8", Qt::Key_2, kCtrlShift},
      {"ActionLayerAdd32", Qt::Key_3, kCtrlShift},
      {"ActionLayerAddVector", Qt::Key_4, kCtrlShift},
      {"ActionLayerAddFolder", Qt::Key_5, kCtrlShift},
      {"ActionBrushPrev", Qt::Key_BracketLeft, kNone},
      {"ActionBrushNext", Qt::Key_BracketRight, kNone},
      {"ActionBrushLarge", Qt::Key_At, kShift},
      {"ActionBrushSmall", Qt::Key_Colon, kShift},
  };
  return keys;
}

// GoogleTest makes a new fixture for each test, so the two tests share neither window nor settings
// folder nor recorded names.
class DefaultKeys : public ::testing::Test {
 protected:
  DefaultKeys() {
    // The folder has to exist before the main window is built, since its path is handed over in
    // the startup data.
    fs::create_directories(dir.File("settings"));
    TStartup startup;
    // The path is passed with forward slashes and one at the end, so that a file name can be
    // appended to it directly.
    startup.settingsFolder = Utf8ToWide(fs::path(dir.File("settings")).generic_string()) + u"/";
    main = std::make_unique<TMainForm>(startup);
    child = main->NewDocument(200, 150, 350, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    main->show();
    // Qt matches window shortcuts only in the active window. Without this step the keys might
    // reach no command at all.
    QApplication::setActiveWindow(main.get());
    // The commands themselves are driven elsewhere; here each action only counts its runs, so that a
    // key that opens a dialog or closes the document leaves the window as it was for the next key.
    for (QAction* action : main->actions()) {
      // The order counts: this cuts all receivers of the signal, so the recorder has to be
      // connected afterwards or it would be cut as well.
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      QObject::connect(action, &QAction::triggered, main.get(),
                       [this, action] { ran.push_back(action->objectName().toStdString()); });
    }
  }
  // The documents are marked before they are closed, because the mark has to be in place when the
  // close is handled. The window itself is destroyed after this body, together with the other
  // members.
  ~DefaultKeys() override {
    for (TMDIChild* c : main->Children()) c->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }
  void PressEveryDefaultOn(QWidget& target) {
    // Guards the table itself: a row lost in an edit would otherwise just mean one key fewer
    // tested. Whoever adds or drops a default must change this number too.
    ASSERT_EQ(TheDefaults().size(), 74u);
    for (const TDefaultKey& key : TheDefaults()) {
      SCOPED_TRACE(key.action);
      // Looks the action up first, so that a renamed or removed command is told apart from a key
      // that does not reach it. This one ends the loop, while a wrong key below lets the remaining
      // rows run.
      ASSERT_NE(FindMenuAction(*main, key.action), nullptr);
      ran.clear();
      QTest::keyClick(&target, key.key, key.modifiers);
      // Compares the whole list: an empty one means that the key reached nothing, two entries that
      // it ran twice or reached a second command, and both fail.
      EXPECT_EQ(ran, std::vector<std::string>{key.action});
    }
  }

  // Declared before the window and so destroyed after it: the settings folder outlives the window
  // that uses it.
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  // A plain pointer to a document that belongs to the main window; it must not be deleted here.
  TMDIChild* child = nullptr;
  // Object names of the actions run since the last clear, in the order in which they ran.
  std::vector<std::string> ran;
};

TEST_F(DefaultKeys, EachReachesItsCommandOnTheMainWindow) {
  main->setFocus();
  PressEveryDefaultOn(*main);
}

TEST_F(DefaultKeys, EachReachesItsCommandOnTheCanvas) {
  ASSERT_NE(child, nullptr);
  // With the focus here the canvas could take plain keys such as the arrows, Delete or the tool
  // letters for itself. This test shows that they still arrive as commands.
  child->GetCanvas().setFocus();
  PressEveryDefaultOn(child->GetCanvas());
}

}  // namespace
}  // namespace zenk
