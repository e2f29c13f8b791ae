// The 3D scene editor and its property dialog on the offscreen platform: captions in every language,
// the pages against the active object, the bounded fields, the menus' enables, the close question,
// and the way back into a document as one undo step.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"
#include "core/engine/undo/undo_data.h"
#include "core/lang/caption_table.h"
#include "core/lang/language_scope.h"
#include "core/vector/manga_vector.h"
#include "platform/caption_applier.h"
#include "support/caption_check.h"
#include "support/file_dialog_steps.h"
#include "support/panel_host.h"
#include "support/temp_dir.h"
#include "ui/vector/scene3d/object3d_property_win.h"
#include "ui/vector/scene3d/object3d_win.h"
#include "ui/vector/scene3d/scene3d_edit.h"

namespace zenk {
namespace {

using test::LanguageScope;

// Replaces the field's text key by key, so the field reacts to each stage on the way: "1024"
// arrives as 1, 10, 102 and 1024.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Brings the whole text in as one change. Typing 5000 would apply 5, 50 and 500 on the way;
// pasting tests the final value alone. The clipboard's former content is lost.
void Paste(QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  edit->selectAll();
  edit->paste();
}

/// Answers the next message box with the button of `role`, and tells what it said.
void AnswerNextBox(QMessageBox::ButtonRole role, QString* text = nullptr) {
  // Must be called before the code that opens the box, which then blocks; the timer fires inside
  // the box's own event loop. A text pointer must stay valid until then.
  QTimer::singleShot(0, [role, text] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // Message boxes that exist but are not on screen are passed over, so an earlier box cannot
      // take the answer.
      if (box == nullptr || !box->isVisible()) continue;
      // Read before the click, since the click ends the box.
      if (text != nullptr) *text = box->text();
      for (QAbstractButton* b : box->buttons()) {
        // Leaves after the first match: the box is answered once and the walk does not go on over
        // widgets that the click may have changed.
        if (box->buttonRole(b) == role) return b->click();
      }
    }
  });
}

/// Runs `steps` once the modal showing of `form` has begun, then closes it with `result`.
void WhileShown(CDialog& form, std::function<void()> steps, ModalResult result) {
  // The form is the timer's context, so the steps are dropped if the form is destroyed first. They
  // are moved into the timer because this function returns before they run.
  QTimer::singleShot(0, &form, [&form, steps = std::move(steps), result] {
    steps();
    form.CloseWith(result);
  });
}

TEST(Object3DWin, CaptionsFindTheirControlsInEveryLanguage) {
  for (const char* name : {"TFormObject3D", "TFormObject3DProperty"}) {
    const auto rows = FindCaptionRows(name);
    ASSERT_FALSE(rows.empty()) << name;
    for (int language : {0, 1, 2}) {
      SCOPED_TRACE(::testing::Message() << name << " language " << language);
      const LanguageScope scope(language);
      // Made inside the language scope, so its captions are set in the language under test.
      TFormObject3D editor(nullptr);
      CDialog* form = &editor;
      // The property dialog belongs to the editor, so the editor has to exist for either name;
      // only the form being looked at changes.
      if (std::string_view(name) == "TFormObject3DProperty") form = &editor.PropertyDialog();
      EXPECT_TRUE(frelin_test::MissingCaptionTargets(*form, rows).isEmpty());
      editor.BeginNew();
      form->show();
      QApplication::processEvents();
      for (const TCaptionRow& row : rows) {
        // Rows without a component name no control to look for.
        if (row.component.empty()) continue;
        const QString expected = QString::fromStdU16String(std::u16string(CaptionText(row, language)));
        auto* label =
            form->findChild<QLabel*>(QString::fromLatin1(row.component.data(), row.component.size()));
        // Only labels are compared. A row for a menu item or a button finds no QLabel and is
        // skipped here; that its target exists was checked above.
        if (label == nullptr) continue;
        EXPECT_EQ(label->text(), expected);
      }
      form->hide();
    }
  }
  const LanguageScope english(1);
  TFormObject3D editor(nullptr);
  editor.show();
  EXPECT_EQ(editor.ObjectAddBoxItem->text(), QStringLiteral("Add Box"));
  EXPECT_EQ(editor.SceneOverlayItem->text(), QStringLiteral("Overlay Canvas"));
  EXPECT_EQ(editor.ObjectAddBoxItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
  // In this editor Ctrl+C goes to the default camera and does not copy.
  EXPECT_EQ(editor.CameraDefaultItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
}

TEST(Object3DWin, NewSceneIsTheStageAndTheSixMatTemplateGives91CentimetreCells) {
  TFormObject3D editor(nullptr);
  editor.SetObjectRect(NRECT(0, 0, 640, 480));
  // Starts the scene with the stage as its single, active object.
  editor.BeginNew();
  editor.show();
  ASSERT_EQ(editor.WorkingList().GetCount(), 1);
  const CObject3D& stage = *editor.WorkingList().GetActive();
  EXPECT_TRUE(stage.IsStage());
  EXPECT_EQ(stage.name, u"Stage");
  // Of the two pages looked at, only the one that fits the active object is shown: a plane page
  // for the stage, no box page.
  EXPECT_TRUE(editor.PageControl->isTabVisible(editor.PageControl->indexOf(editor.TabSheetPlane)));
  EXPECT_FALSE(editor.PageControl->isTabVisible(editor.PageControl->indexOf(editor.TabSheetBox)));
  EXPECT_FALSE(editor.View().IsModified());

  // The signal is emitted by hand, as a user's choice would do it; setting the index in code does
  // not send activated.
  editor.ComboBoxPlaneTemplate->activated(1);
  // 364 = 4 * 91 and 273 = 3 * 91, so a division into 4 by 3 gives the square cells of 91 cm that
  // the two labels show.
  EXPECT_EQ(stage.GetPlaneParams().x, 364);
  EXPECT_EQ(stage.GetPlaneParams().z, 273);
  EXPECT_EQ(editor.EditPlaneX->text(), QStringLiteral("364"));
  EXPECT_EQ(editor.LabelPlaneLongValue->text(), QStringLiteral("91 cm"));
  EXPECT_EQ(editor.LabelPlaneShortValue->text(), QStringLiteral("91 cm"));
  EXPECT_TRUE(editor.View().IsModified()) << "a page edit is work the close box must ask about";
  // The choice is let go once applied: the template fills in the fields and is not a state of the
  // stage, so the same entry can be picked again.
  EXPECT_EQ(editor.ComboBoxPlaneTemplate->currentIndex(), -1);
}

TEST(Object3DWin, BoxPageAppliesTypedSizesAndBoundsItsDivisions) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.show();
  editor.ObjectAddBoxItem->trigger();
  CObject3D& box = *editor.WorkingList().GetActive();
  EXPECT_EQ(box.name, u"Box1");
  EXPECT_EQ(box.GetColor(), DefaultObjectColor);
  EXPECT_TRUE(editor.PageControl->isTabVisible(editor.PageControl->indexOf(editor.TabSheetBox)));
  // All sides are equal in a new box, so the division along the long side has nothing to refer to
  // until one side differs.
  EXPECT_FALSE(editor.EditBoxDivLong->isEnabled()) << "a cube has no long side";

  Type(editor.EditBoxY, QStringLiteral("12."));
  // "1" and "12" have been applied on the way; the lone decimal point adds no value, so 12 stands.
  EXPECT_EQ(box.GetBoxParams().y, 12) << "a number still being typed applies with its next digit";
  // Sent without selecting first, so the digit joins the "12." already there.
  QTest::keyClicks(editor.EditBoxY, QStringLiteral("5"));
  EXPECT_EQ(box.GetBoxParams().y, 12.5);
  EXPECT_EQ(editor.EditBoxY->text(), QStringLiteral("12.5")) << "the field typed in keeps its text";
  EXPECT_TRUE(editor.EditBoxDivLong->isEnabled());
  // Letters leave the last good size in place and do not reset it.
  Type(editor.EditBoxY, QStringLiteral("abc"));
  EXPECT_EQ(box.GetBoxParams().y, 12.5);
  // The height field still holds "abc". The page reads its fields in order and stops at the bad
  // one, so even a good division count does not get through.
  Type(editor.EditBoxDivLong, QStringLiteral("3"));
  EXPECT_EQ(box.divlong, 1) << "the page stops at the size that is not a number";
  // Puts a number back in the height field, without which the division tests below could not apply
  // anything.
  Type(editor.EditBoxY, QStringLiteral("50"));

  Type(editor.EditBoxDivLong, QStringLiteral("1024"));
  EXPECT_EQ(box.divlong, 1024);
  // 1024 is the top of the range, so the arrow has nowhere to go and the text stays.
  editor.UpDownBoxDivLong->Up()->click();
  EXPECT_EQ(editor.EditBoxDivLong->text(), QStringLiteral("1024"));
  Paste(editor.EditBoxDivLong, QStringLiteral("5000"));
  EXPECT_EQ(box.divlong, 1024) << "a count beyond the up-down's range does not parse";
  Type(editor.EditBoxDivShort, QStringLiteral("0"));
  // A division count of zero never reaches the box; one part is the least.
  EXPECT_EQ(box.divshort, 1);
}

TEST(Object3DWin, RoofCentreComesBackRoundedAndStairwayStepsAreBounded) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.show();
  editor.ObjectAddRoofItem->trigger();
  CObject3D& roof = *editor.WorkingList().GetActive();
  // 0.29 is chosen because 0.29 * 100 comes out just below 29 in a double. Truncating would put
  // the slider at 28.
  roof.SetRoof(100, 20, 30, 0.29);
  editor.UpdatePanels();
  EXPECT_EQ(editor.TrackBarRoofCenter->value(), 29);
  // Setting the slider while the page loads must not write its rounded position back into the
  // roof.
  EXPECT_EQ(roof.GetRoofParams().m, 0.29) << "loading the page leaves the roof as it is";
  editor.TrackBarRoofCenter->setValue(70);
  // In the other direction 70 slider steps are 70 / 100 of the way, and the label shows the same
  // figure.
  EXPECT_EQ(roof.GetRoofParams().m, 0.7);
  EXPECT_EQ(editor.LabelRoofCenterValue->text(), QStringLiteral("0.7"));

  editor.ObjectAddStairwayItem->trigger();
  CObject3D& stairs = *editor.WorkingList().GetActive();
  EXPECT_EQ(stairs.name, u"Stairway1");
  Paste(editor.EditStairwayStep, QStringLiteral("100000"));
  // The new stairway's own count of 5 stays when the pasted one is out of range.
  EXPECT_EQ(stairs.GetStairwayParams().n, 5);
  Type(editor.EditStairwayStep, QStringLiteral("12"));
  EXPECT_EQ(stairs.GetStairwayParams().n, 12);
}

TEST(Object3DWin, CameraPageTurnsTheViewAndUpdateCopiesItIntoTheCamera) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.show();
  editor.CameraAddItem->trigger();
  const CObject3D& camera = *editor.WorkingList().GetActive();
  ASSERT_EQ(camera.GetKind(), Object3DKind::Camera);
  EXPECT_EQ(camera.name, u"Camera1");
  EXPECT_TRUE(editor.PageControl->isTabVisible(editor.PageControl->indexOf(editor.TabSheetCamera)));
  EXPECT_TRUE(editor.CheckBoxDefaultCamera->isChecked());
  EXPECT_FALSE(editor.CheckBoxDefaultCamera->isEnabled()) << "the only camera is the default one";
  EXPECT_FALSE(editor.ButtonCameraUpdate->isEnabled());

  editor.TrackBarCameraAngle->setValue(60);
  // The slider moves the view's camera, while the camera object keeps its 90 degrees. The two may
  // differ until the update button is pressed.
  EXPECT_EQ(editor.WorkingScene().GetCamera().angle, 60);
  EXPECT_EQ(camera.GetCameraParams().angle, 90) << "the camera object changes only through Update";
  EXPECT_EQ(editor.LabelCameraAngleValue->text(), QStringLiteral("60 deg"));
  // The button is enabled exactly while the view and the camera object disagree, and goes off
  // again once they have been made equal.
  EXPECT_TRUE(editor.ButtonCameraUpdate->isEnabled());
  editor.ButtonCameraUpdate->click();
  EXPECT_EQ(camera.GetCameraParams().angle, 60);
  // Update copies the view into the camera but must not take away its mark as the default.
  EXPECT_TRUE(camera.GetCameraParams().defaultCamera);
  EXPECT_FALSE(editor.ButtonCameraUpdate->isEnabled());
}

TEST(Object3DWin, SpacePressesNoButtonAndThePlusKeyZooms) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.show();
  bool accepted = false;
  QObject::connect(&editor, &QDialog::accepted, [&] { accepted = true; });
  // Space on a focused button is a click in Qt. The editor has to keep it from reaching OK, where
  // it would close the window in mid-work.
  editor.BitBtnOk->setFocus();
  QTest::keyClick(editor.BitBtnOk, Qt::Key_Space);
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(editor.isVisible());

  // The view needs the focus for the keys that follow, as they are sent to it and not to the form.
  editor.PaintBoxView->setFocus();
  QTest::keyClick(editor.PaintBoxView, Qt::Key_Plus);
  // Plus brings the camera nearer, so the distance shrinks; Minus then adds 15 to the 580.
  EXPECT_EQ(editor.WorkingScene().GetCamera().distance, 580);
  QTest::keyClick(editor.PaintBoxView, Qt::Key_Minus);
  EXPECT_EQ(editor.WorkingScene().GetCamera().distance, 595) << "below 600 the step is 15";
  QTest::keyClick(editor.PaintBoxView, Qt::Key_3);
  EXPECT_EQ(editor.View().GetMode(), Scene3DMode::Rotate);
  EXPECT_TRUE(editor.View().IsModified());
}

TEST(Object3DWin, DragsOnTheViewMoveAndTurnTheActiveObject) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.resize(900, 600);
  editor.show();
  // Lets the layout settle at the new size before the view's width and height are used for the
  // drag points.
  QApplication::processEvents();
  editor.ObjectAddBoxItem->trigger();
  CObject3D& box = *editor.WorkingList().GetActive();
  QWidget* view = editor.PaintBoxView;
  const auto drag = [view](QPoint from, QPoint to, Qt::MouseButton button) {
    QTest::mousePress(view, button, {}, from);
    // Built by hand because QTest::mouseMove takes no button: the view has to see the button as
    // held during the move for it to count as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton, button,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, button, {}, to);
  };
  const QPoint centre(view->width() / 2, view->height() / 2);

  view->setFocus();
  QTest::keyClick(view, Qt::Key_2);
  ASSERT_EQ(editor.View().GetMode(), Scene3DMode::Move);
  // A copy and not a reference, so it keeps the position from before the drag.
  const CVector3 before = box.position;
  // Widget coordinates grow downwards, so -10 is a move up, while the scene's y grows upwards.
  drag(centre, centre + QPoint(0, -10), Qt::RightButton);
  EXPECT_GT(box.position.y, before.y) << "a right drag upwards lifts the object";
  EXPECT_EQ(box.position.x, before.x);

  QTest::keyClick(view, Qt::Key_3);
  ASSERT_EQ(editor.View().GetMode(), Scene3DMode::Rotate);
  // The yaw bar lies at the top right of the view: 45 pixels right of its middle turn by -90 degrees.
  const QPoint yaw(view->width() - 120, 20);
  // 45 pixels for 90 degrees makes 2 degrees a pixel. Moving right turns the other way, and the
  // angle is kept in radians, hence -pi / 2.
  drag(yaw, yaw + QPoint(45, 0), Qt::LeftButton);
  EXPECT_NEAR(box.ry, -std::numbers::pi / 2, 1e-9);
  // The same point twice makes the drag a plain click.
  drag(yaw, yaw, Qt::RightButton);
  EXPECT_EQ(box.ry, 0) << "a right click on the bar sets the angle back";
}

TEST(Object3DWin, ShortcutsRefreshTheEnablesBeforeTheyRun) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.show();
  editor.UpdateMenuState();
  // The stage is active: Ground does nothing to it, and no camera exists for Ctrl+C.
  editor.ObjectGroundItem->setEnabled(true);
  // The stage is lifted by 50 so that Ground, if it did run, would have something to change.
  const double stageY = editor.WorkingList().GetActive()->position.y;
  editor.WorkingList().GetActive()->position.y = stageY + 50;
  // A disabled QAction ignores trigger(), so the item was enabled by force to stand for a stale
  // state. The command has to work out afresh that it does not apply.
  editor.ObjectGroundItem->trigger();
  EXPECT_EQ(editor.WorkingList().GetActive()->position.y, stageY + 50);
  editor.CameraDefaultItem->setEnabled(true);
  editor.CameraDefaultItem->trigger();

  // Choosing another object in the list enables what it allows, for the shortcuts too.
  editor.ObjectAddBoxItem->trigger();
  // The selection is changed in the array itself, which tells no menu; UpdatePanels is what brings
  // the enables into line.
  editor.WorkingList().GetArray().SelectOnly(0);
  editor.UpdatePanels();
  EXPECT_FALSE(editor.ObjectGroundItem->isEnabled());
  editor.WorkingList().GetArray().SelectOnly(1);
  editor.UpdatePanels();
  EXPECT_TRUE(editor.ObjectGroundItem->isEnabled());
  EXPECT_TRUE(editor.ObjectDupItem->isEnabled());

  while (editor.WorkingList().GetCount() < CObjects3DList::kCapacity) editor.WorkingList().Append();
  // The list was filled behind the menu's back, so the item is set on by hand as a stale enable.
  // Triggering it must neither exceed the capacity nor leave the item on.
  editor.ObjectAddBoxItem->setEnabled(true);
  editor.ObjectAddBoxItem->trigger();
  EXPECT_EQ(editor.WorkingList().GetCount(), CObjects3DList::kCapacity);
  EXPECT_FALSE(editor.ObjectAddBoxItem->isEnabled());
}

// The editor's "add from file" item: the open dialog takes a model file, and the model stands on the
// ground 30 cm high in its own proportions, named after the file, in the colour for new objects.
TEST(Object3DWin, TheAddFromFileItemImportsObjAndMqoModels) {
  const test::TempDir dir;
  const auto write = [&](const char* name, const char* text) {
    const std::string path = dir.File(name);
    // Binary mode keeps the line ends as given: plain ones in the first model, carriage returns in
    // the second.
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text, f);
    std::fclose(f);
    return QString::fromStdString(path);
  };
  struct Case {
    QString path;
    const char16_t* name;
    // The order of the corners after reading. The obj file counts from 1, so 1 2 3 4 becomes 0 1 2
    // 3; in the mqo file 0 1 2 3 becomes 0 3 2 1, the first corner kept and the rest reversed.
    std::vector<int> firstFace;
    double sizeX, sizeZ;
  };
  // 10 wide, 20 high and 5 deep, standing on y = 5; the mqo faces turn round on reading.
  const Case cases[] = {
      {write("block.obj",
             "# made by hand\nmtllib block.mtl\no block\nv 0 5 0\nv 10 5 0\nv 10 25 5\n"
             "v 0 25 5\nvt 0 0\nvn 0 0 1\nusemtl wood\nf 1/1/1 2/1/1 3/1/1 4/1/1\n"),
       u"block.obj",
       {0, 1, 2, 3},
       15,
       7.5},
      {write("Block.MQO",
             "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\nScene {\r\n\tpos 0 0 1500\r\n}\r\n"
             "Material 1 {\r\n\t\"mat1\" col(1.000 1.000 1.000 1.000)\r\n}\r\nObject \"obj1\" {\r\n"
             "\tvisible 15\r\n\tvertex 4 {\r\n\t\t0.0000 5.0000 0.0000\r\n\t\t10.0000 5.0000 0.0000\r\n"
             "\t\t10.0000 25.0000 5.0000\r\n\t\t0.0000 25.0000 5.0000\r\n\t}\r\n\tface 1 {\r\n"
             "\t\t4 V(0 1 2 3) M(0) UV(0.0 0.0 1.0 0.0 1.0 1.0 0.0 1.0)\r\n\t}\r\n}\r\nEof\r\n"),
       u"Block.MQO",
       {0, 3, 2, 1},
       15,
       7.5},
  };
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    bool asked = false;
    // Queued before the item is triggered, since the open dialog blocks. The flag asked tells a
    // missing dialog from an import that failed.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      asked = true;
      frelin_test::ChooseFile(*dialog, c.path);
    });
    const std::int32_t before = editor.WorkingList().GetCount();
    editor.ObjectAddFileItem->trigger();
    ASSERT_TRUE(asked) << "the open dialog asks for the file";
    // Fatal, because without a new object the active one would be the previous model or the stage.
    ASSERT_EQ(editor.WorkingList().GetCount(), before + 1);
    const CObject3D& model = *editor.WorkingList().GetActive();
    EXPECT_EQ(model.GetKind(), Object3DKind::Model);
    EXPECT_EQ(model.name, c.name);
    EXPECT_EQ(model.GetColor(), DefaultObjectColor);
    EXPECT_EQ(model.GetVertices().GetCount(), 4);
    ASSERT_EQ(model.GetMesh().GetCount(), 1);
    const CFace3D& face = *model.GetMesh().GetFace(0);
    EXPECT_EQ(std::vector<int>(face.index, face.index + face.count), c.firstFace);
    // The height of 20 is brought to 30, a factor of 1.5, which applies to the other sides too: 10
    // becomes 15 and 5 becomes 7.5.
    EXPECT_DOUBLE_EQ(model.GetModelParams().sizeX, c.sizeX);
    EXPECT_DOUBLE_EQ(model.GetModelParams().sizeY, 30);
    EXPECT_DOUBLE_EQ(model.GetModelParams().sizeZ, c.sizeZ);
    // The lowest point, at 5 in the file, lies at 5 * 1.5 = 7.5 after scaling, so the object is
    // lowered by that much.
    EXPECT_NEAR(model.position.y, -7.5, 1e-9) << "its lowest point, 5 cm up in the file, on the ground";
  }

  // Cancel adds nothing and says nothing.
  QTimer::singleShot(0, [] {
    // Rejecting is what the dialog's Cancel does. A message box after it would hold up the trigger
    // below, as nothing here is set to answer one.
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  const std::int32_t count = editor.WorkingList().GetCount();
  editor.ObjectAddFileItem->trigger();
  EXPECT_EQ(editor.WorkingList().GetCount(), count);
}

TEST(Object3DWin, ModelImportNamesTheObjectAndRefusesWhatItCannotRead) {
  const test::TempDir dir;
  // The extension is in capitals, so the format must be recognised without regard to case.
  const std::string obj = dir.File("house.OBJ");
  {
    FILE* f = std::fopen(obj.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("v 0 0 0\nv 10 0 0\nv 10 20 0\nv 0 20 5\nf 1 2 3 4\n", f);
    // Closed before the import, so that the whole text is on disk when the model is read.
    std::fclose(f);
  }
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.show();
  ASSERT_TRUE(editor.AddModelFile(QString::fromStdString(obj).toStdU16String()));
  const CObject3D& model = *editor.WorkingList().GetActive();
  EXPECT_EQ(model.name, u"house.OBJ");
  // The file's model is 10 x 20 x 5; raising it to 30 high scales it by 1.5.
  EXPECT_EQ(model.GetModelParams().sizeX, 15);
  EXPECT_EQ(model.GetModelParams().sizeY, 30);
  EXPECT_EQ(model.GetModelParams().sizeZ, 7.5);
  EXPECT_TRUE(editor.PageControl->isTabVisible(editor.PageControl->indexOf(editor.TabSheetObj)));
  EXPECT_EQ(editor.EditObjZ->text(), QStringLiteral("7.5"));
  // Constrained proportions: typing the height scales the other two with it.
  Type(editor.EditObjY, QStringLiteral("60"));
  // Going from 30 to 60 doubles the height, so the width goes from 15 to 30 and the depth from 7.5
  // to 15.
  EXPECT_EQ(editor.EditObjX->text(), QStringLiteral("30"));
  EXPECT_EQ(model.GetModelParams().sizeZ, 15);

  QString said;
  // The refusal is told in a message box, so the answer has to be waiting before the call.
  AnswerNextBox(QMessageBox::AcceptRole, &said);
  EXPECT_FALSE(editor.AddModelFile(u"/nowhere/model.3ds"));
  EXPECT_EQ(said, QStringLiteral("非対応のフォーマットです"));
  // The stage and the house: the refused file has left no half-made object behind.
  EXPECT_EQ(editor.WorkingList().GetCount(), 2);
}

TEST(Object3DWin, ClosingAfterAViewDragAsksAndOnlyYesCloses) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  bool closed = false;
  WhileShown(
      editor,
      [&] {
        // The wheel changes only the view and no object, yet it counts as work that closing must
        // ask about.
        editor.View().WheelDown(nullptr);
        // Set before each close(), because the question blocks inside it. The first answer keeps
        // the editor open, the second lets it go.
        AnswerNextBox(QMessageBox::NoRole);
        editor.close();
        QApplication::processEvents();
        EXPECT_TRUE(editor.isVisible());
        AnswerNextBox(QMessageBox::YesRole);
        editor.close();
        // Noted before WhileShown closes the form with its own result; read after ShowModal, it
        // would be true in any case.
        closed = !editor.isVisible();
      },
      ModalResult::Cancel);
  // Starts the event loop in which the queued steps run, and returns when the editor has closed.
  editor.ShowModal();
  EXPECT_TRUE(closed);
}

TEST(Object3DProperty, CameraHasNoColourAndTheStageNoPosition) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  TFormObject3DProperty& dialog = editor.PropertyDialog();
  // Belongs to no list: loading works from the object passed in.
  CObject3D camera;
  camera.SetCameraFrom(TCamera3D());
  dialog.LoadObject(camera, {});
  EXPECT_EQ(dialog.LabelR->text(), QStringLiteral("R : ---"));
  EXPECT_FALSE(dialog.LabelR->isEnabled());
  EXPECT_FALSE(dialog.EditBoxX->isEnabled());
  EXPECT_FALSE(dialog.ColorEnabled());

  const CObject3D& stage = *editor.WorkingList().GetActive();
  // The same dialog is loaded a second time, so what the camera switched off for the colour has to
  // come back on for the stage.
  dialog.LoadObject(stage, {});
  EXPECT_FALSE(dialog.EditBoxX->isEnabled());
  EXPECT_TRUE(dialog.ColorEnabled());
  EXPECT_EQ(dialog.LabelG->text(), QStringLiteral("G : 255"));
  // An object must have a name, so emptying the field takes OK away at once.
  dialog.EditName->clear();
  EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
}

TEST(Object3DProperty, OkKeepsTheNameAndColourButNotAPositionWithLetters) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.ObjectAddBoxItem->trigger();
  CObject3D& box = *editor.WorkingList().GetActive();
  // Copied before the dialog runs, as box is a live reference into the list.
  const CVector3 before = box.position;
  TFormObject3DProperty& dialog = editor.PropertyDialog();
  WhileShown(
      dialog,
      [&] {
        dialog.EditName->setText(QStringLiteral("Wardrobe"));
        // Not a number, so the position as a whole is left alone, while the name and the colour
        // entered beside it are still taken.
        dialog.EditBoxX->setText(QStringLiteral("12a"));
        dialog.PaintBoxGrad->SetColor(0xff0000ff);
        QTest::mouseClick(dialog.PaintBoxGrad, Qt::LeftButton, {}, QPoint(5, 120));
      },
      ModalResult::Ok);
  // Blocks until the queued steps have closed the dialog, so the checks after it see the final
  // state.
  editor.EditObjectProperties(editor.WorkingList().GetActiveIndex());
  EXPECT_EQ(box.name, u"Wardrobe");
  EXPECT_EQ(box.position, before);
  EXPECT_NE(box.GetColor(), DefaultObjectColor) << "the picker recoloured it";
  // A colour accepted with OK also becomes the one for new objects, which the next box then shows.
  EXPECT_EQ(editor.NewObjectColor(), box.GetColor());
  editor.ObjectAddBoxItem->trigger();
  EXPECT_EQ(editor.WorkingList().GetActive()->GetColor(), box.GetColor());

  const std::uint32_t kept = box.GetColor();
  // Index 0 is the stage and 2 the box just added; 1 is the box that box refers to.
  editor.WorkingList().GetArray().SelectOnly(1);
  WhileShown(
      dialog, [&] { QTest::mouseClick(dialog.PaintBoxGrad, Qt::LeftButton, {}, QPoint(140, 5)); },
      ModalResult::Cancel);
  editor.EditObjectProperties(1);
  EXPECT_EQ(box.GetColor(), kept) << "Cancel brings the colour back";
}

// The Property item of the editor's menu, answered as a user does: the name is ready to be typed over,
// a typed position moves the box on OK, and a drag in the picker recolours the box while it lasts.
TEST(Object3DProperty, ThePropertyItemRenamesMovesAndRecoloursThroughItsButtons) {
  TFormObject3D editor(nullptr);
  editor.BeginNew();
  editor.show();
  editor.ObjectAddBoxItem->trigger();
  CObject3D& box = *editor.WorkingList().GetActive();
  TFormObject3DProperty& dialog = editor.PropertyDialog();
  bool ran = false;
  std::uint32_t during = 0;
  QTimer::singleShot(0, &dialog, [&] {
    ran = true;
    // Focus and selection are settled only once the window is active, so the checks on the name
    // field have to wait for it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(dialog.EditName->hasFocus());
    EXPECT_EQ(dialog.EditName->selectedText(), dialog.EditName->text());
    // Typed without selecting first: the name was already selected whole, so the first key
    // replaces it.
    QTest::keyClicks(dialog.EditName, QStringLiteral("Wardrobe"));
    Type(dialog.EditBoxX, QStringLiteral("12.5"));
    Type(dialog.EditBoxY, QStringLiteral("0"));
    Type(dialog.EditBoxZ, QStringLiteral("-30"));
    // Press, move and release make one drag, so the colour has to follow the pointer from (5, 5)
    // to (140, 100).
    QTest::mousePress(dialog.PaintBoxGrad, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 100),
                     dialog.PaintBoxGrad->mapToGlobal(QPointF(140, 100)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(dialog.PaintBoxGrad, &move);
    QTest::mouseRelease(dialog.PaintBoxGrad, Qt::LeftButton, {}, QPoint(140, 100));
    // Taken from the box itself before OK is pressed, which shows that the picker writes through
    // to the object at once.
    during = box.GetColor();
    // Red sits in bits 16 to 23 of the colour.
    EXPECT_EQ(dialog.LabelR->text(), QStringLiteral("R : ") + QString::number((during >> 16) & 0xff));
    dialog.BitBtnOk->click();
  });
  editor.ObjectPropItem->trigger();
  // Fatal, since without the dialog none of the steps above has run and the checks below would
  // mislead.
  ASSERT_TRUE(ran);
  EXPECT_EQ(box.name, u"Wardrobe");
  // A fraction, a zero and a negative number are all good positions.
  EXPECT_EQ(box.position, (CVector3{12.5, 0, -30}));
  EXPECT_NE(during, DefaultObjectColor) << "the drag recoloured the box while the dialog was open";
  EXPECT_EQ(box.GetColor(), during);
  EXPECT_EQ(editor.NewObjectColor(), during);

  // Cancel puts the colour back and leaves the position as it was.
  QTimer::singleShot(0, &dialog, [&] {
    Type(dialog.EditBoxX, QStringLiteral("99"));
    QTest::mouseClick(dialog.PaintBoxGrad, Qt::LeftButton, {}, QPoint(5, 120));
    // Confirms that the colour did change, so that finding the old one after Cancel means it was
    // put back.
    EXPECT_NE(box.GetColor(), during);
    dialog.BitBtnCancel->click();
  });
  editor.ObjectPropItem->trigger();
  EXPECT_EQ(box.GetColor(), during);
  // The typed 99 never reached the box: unlike the colour, the position is written only on OK.
  EXPECT_EQ(box.position, (CVector3{12.5, 0, -30}));
}

TEST(Object3DEdit, OkWritesTheSceneBackAsOneUndoStep) {
  CTestPanelHost host;
  CMangaEngine& engine = *host.ActiveEngine();
  std::int32_t layerIndex = 0;
  engine.AddVectorLayer(&layerIndex, false);
  engine.SetActiveLayer(layerIndex);
  CMangaLayer& layer = *engine.GetActiveLayer();
  std::int32_t at = 0;
  // Reports the object's index through at, which the edit calls below use to name the object.
  CMangaVector* object = layer.GetVectors().Add(&at);
  object->SetEngine(&engine);
  object->Set3D(u"3D Perspective");
  // The form from the registry is the one EditObject3DScene shows, so the steps queued on it run
  // during that call.
  TFormObject3D& editor = host.Forms().Get<TFormObject3D>();
  editor.SetObjectRect(object->GetRect());
  editor.BeginNew();
  // Gives the object a stored scene of one stage, to have something to edit. This is preparation
  // and leaves no undo step, as checked further down.
  editor.ApplyTo(*object);
  ASSERT_EQ(object->GetObjects3D()->GetCount(), 1);

  WhileShown(
      editor, [&] { editor.ObjectAddBoxItem->trigger(); }, ModalResult::Cancel);
  // Queued after the steps above: they add a box and cancel, the changed scene raises the
  // question, and this gives it a Yes.
  AnswerNextBox(QMessageBox::YesRole);
  // False means that nothing was written: the box added in the editor stays in its working copy
  // and the object still has its stage alone.
  EXPECT_FALSE(EditObject3DScene(host, at));
  EXPECT_EQ(object->GetObjects3D()->GetCount(), 1);
  EXPECT_FALSE(host.ActiveUndo()->CanUndo());

  WhileShown(
      editor,
      [&] {
        editor.ObjectAddBoxItem->trigger();
        editor.CameraAddItem->trigger();
        editor.BitBtnOk->click();
      },
      ModalResult::Ok);
  EXPECT_TRUE(EditObject3DScene(host, at));
  // The stage, the box and the camera.
  EXPECT_EQ(object->GetObjects3D()->GetCount(), 3);
  // The camera was added last and so was active in the editor; on the way back another object has
  // to take its place.
  EXPECT_NE(object->GetObjects3D()->GetActive()->GetKind(), Object3DKind::Camera)
      << "a camera never stays active in the document";
  ASSERT_TRUE(host.ActiveUndo()->CanUndo());
  EXPECT_EQ(host.ActiveUndo()->GetUndoTop()->caption, "Vector(3D)");
  // Entry 0 is the newest step. Applying it takes back the box and the camera together, from 3
  // objects to 1.
  host.ActiveUndo()->ApplyEntry(0, engine, nullptr, nullptr);
  // Looked up again by index and not through the earlier pointer, since an undo may put another
  // object in its place.
  CMangaVector* restored = engine.GetActiveLayer()->GetVectors().GetItem(at);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetObjects3D()->GetCount(), 1);
}

}  // namespace
}  // namespace zenk
