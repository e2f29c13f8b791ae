// The 3D scene editor's page for the active object: one tab a kind, filled from the object and
// applied to it on every edit.
#include <QGridLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/number_text.h"
#include "core/base/saturate.h"
#include "core/host/wait_cursor.h"
#include "core/raster/geom/units.h"
#include "core/vector/scene3d/scene3d_editing.h"
#include "platform/qt_text.h"
#include "ui/vector/scene3d/object3d_win.h"

namespace zenk {
namespace {

// Degrees in one radian, about 57.3. A camera keeps its rotation in radians and the slider shows
// whole degrees, so loading multiplies by it and applying divides: 0.5236 becomes 30, and 30
// becomes 0.5236 again.
constexpr double kDegrees = 180.0 / std::numbers::pi;

QString Decimals(double value, int decimals) {
  return ToQString(RealToWideMinDecimals(value, decimals));
}

// Spaces around the number are ignored. False means the text is no usable length, and the apply
// methods then stop.
bool ReadLength(const QLineEdit* edit, double& value) {
  return ParseLength(ToUtf8(edit->text().trimmed()), value);
}

// Also reads the number of steps of a stairway, which thereby has to pass the same check as a
// division.
bool ReadDivisions(const QLineEdit* edit, std::int32_t& value) {
  return ParseDivisions(ToUtf8(edit->text().trimmed()), value);
}

}  // namespace

void TFormObject3D::ShowField(QLineEdit* edit, const QString& text) {
  // The field being typed in keeps its text: rewriting it would move the caret under the user's hands.
  if (edit != typing_) edit->setText(text);
}

// Marks `edit` as the field being typed in for the length of one apply, so that a panel update
// within it refills the other fields but not this one. Calls must not be nested: the inner one
// would clear the mark before the outer one is done.
void TFormObject3D::WhileTyping(QLineEdit* edit, const std::function<void()>& apply) {
  typing_ = edit;
  apply();
  typing_ = nullptr;
}

QWidget* TFormObject3D::MakePage(std::string_view name, const QString& tab, QLayout* layout) {
  layout->setContentsMargins(6, 6, 6, 6);
  return Page(PageControl, name, layout, tab);
}

QLineEdit* TFormObject3D::SizeEdit(std::string_view name) {
  QLineEdit* edit = Edit(name, QStringLiteral("100"));
  edit->setMinimumWidth(56);
  return edit;
}

// Ties a whole-number field to its step buttons and to one apply method. A step changes the text
// with setText(), which does not emit textEdited, so the apply method is called directly
// afterwards; typing reaches it through WhileTyping().
CStepButtons* TFormObject3D::StepsFor(QLineEdit* edit, std::string_view name,
                                      void (TFormObject3D::*apply)()) {
  auto* steps = new CStepButtons(this);
  steps->setObjectName(Utf8ToQString(name));
  steps->OnStep([this, edit, apply](int direction) {
    std::int32_t value = 1;
    // Without a readable number in the field there is nothing to count from, so the step does
    // nothing.
    if (!ReadDivisions(edit, value)) return;
    edit->setText(QString::number(std::clamp(value + direction, kMinDivisions, kMaxDivisions)));
    (this->*apply)();
  });
  QObject::connect(edit, &QLineEdit::textEdited, this,
                   [this, edit, apply] { WhileTyping(edit, [this, apply] { (this->*apply)(); }); });
  return steps;
}

// Connects a length field to its apply method. textEdited comes only from the user's typing, so
// values written by ShowField() do not start another apply.
void TFormObject3D::SizeEdited(QLineEdit* edit, void (TFormObject3D::*apply)()) {
  // "12." is a number still being typed: it applies with its next digit.
  QObject::connect(edit, &QLineEdit::textEdited, this, [this, edit, apply](const QString& text) {
    if (text.endsWith(QLatin1Char('.'))) return;
    WhileTyping(edit, [this, apply] { (this->*apply)(); });
  });
}

// Builds the six pages; each makes its fields, lays them out in a grid and connects its length
// fields and sliders last. The sliders get their starting values before they are connected, so
// building the pages applies nothing to an object. The last call leaves a single tab visible,
// because the page follows the kind of the active object and is not picked by the user.
void TFormObject3D::BuildPages() {
  PageControl = Tabs("PageControl");
  PageControl->setMinimumWidth(196);
  PageControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const auto cm = [this](std::string_view name) { return Label(name, QStringLiteral("cm")); };
  // Lays out one row of name, field and unit for an axis and returns the next free row: 3 for a
  // box, 2 for a plane, whose missing Y field is passed as null and takes up no row.
  const auto sizeRows = [&](QGridLayout* grid, std::string_view prefix, QLineEdit* x, QLineEdit* y,
                            QLineEdit* z) {
    int row = 0;
    for (auto [edit, axis] : {std::pair{x, "X"}, std::pair{y, "Y"}, std::pair{z, "Z"}}) {
      if (edit == nullptr) continue;
      const std::string base = std::string(prefix) + axis;
      grid->addWidget(Label("Label" + base, QString::fromLatin1(axis)), row, 0);
      grid->addWidget(edit, row, 1);
      grid->addWidget(cm("LabelUnit" + base), row, 2);
      ++row;
    }
    return row;
  };
  // The optional value label goes into a fourth column; the plane's two division rows use it for
  // their cell texts.
  const auto divisionRow = [&](QGridLayout* grid, int row, QLabel* label, QLineEdit* edit,
                               CStepButtons* steps, QLabel* value = nullptr) {
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(steps, row, 2);
    if (value != nullptr) grid->addWidget(value, row, 3);
  };

  // Box
  EditBoxX = SizeEdit("EditBoxX");
  EditBoxY = SizeEdit("EditBoxY");
  EditBoxZ = SizeEdit("EditBoxZ");
  LabelBoxLong = Label("LabelBoxLong", QStringLiteral("長辺の分割"));
  EditBoxDivLong = Edit("EditBoxDivLong", QStringLiteral("1"));
  UpDownBoxDivLong = StepsFor(EditBoxDivLong, "UpDownBoxDivLong", &TFormObject3D::ApplyBox);
  LabelBoxShort = Label("LabelBoxShort", QStringLiteral("短辺の分割"));
  EditBoxDivShort = Edit("EditBoxDivShort", QStringLiteral("1"));
  UpDownBoxDivShort = StepsFor(EditBoxDivShort, "UpDownBoxDivShort", &TFormObject3D::ApplyBox);
  {
    auto* grid = new QGridLayout;
    int row = sizeRows(grid, "Box", EditBoxX, EditBoxY, EditBoxZ);
    divisionRow(grid, row++, LabelBoxLong, EditBoxDivLong, UpDownBoxDivLong);
    divisionRow(grid, row++, LabelBoxShort, EditBoxDivShort, UpDownBoxDivShort);
    // The empty last row takes up the spare height, which keeps the fields together at the top of
    // the page.
    grid->setRowStretch(row, 1);
    TabSheetBox = MakePage("TabSheetBox", QStringLiteral("Box"), grid);
  }
  for (QLineEdit* e : {EditBoxX, EditBoxY, EditBoxZ}) SizeEdited(e, &TFormObject3D::ApplyBox);

  // Plane
  EditPlaneX = SizeEdit("EditPlaneX");
  EditPlaneZ = SizeEdit("EditPlaneZ");
  LabelPlaneLong = Label("LabelPlaneLong", QStringLiteral("長辺の分割"));
  EditPlaneDivLong = Edit("EditPlaneDivLong", QStringLiteral("1"));
  UpDownPlaneDivLong = StepsFor(EditPlaneDivLong, "UpDownPlaneDivLong", &TFormObject3D::ApplyPlane);
  LabelPlaneLongValue = Label("LabelPlaneLongValue");
  LabelPlaneShort = Label("LabelPlaneShort", QStringLiteral("短辺の分割"));
  EditPlaneDivShort = Edit("EditPlaneDivShort", QStringLiteral("1"));
  UpDownPlaneDivShort = StepsFor(EditPlaneDivShort, "UpDownPlaneDivShort", &TFormObject3D::ApplyPlane);
  LabelPlaneShortValue = Label("LabelPlaneShortValue");
  LabelPlaneTemplate = Label("LabelPlaneTemplate", QStringLiteral("定型"));
  ComboBoxPlaneTemplate = ComboBox("ComboBoxPlaneTemplate");
  for (const TPlaneTemplate& t : PlaneTemplates()) ComboBoxPlaneTemplate->addItem(ToQString(t.name));
  // No template is chosen at the start: the list serves to load values, not to show which template
  // a plane has.
  ComboBoxPlaneTemplate->setCurrentIndex(-1);
  {
    auto* grid = new QGridLayout;
    int row = sizeRows(grid, "Plane", EditPlaneX, nullptr, EditPlaneZ);
    divisionRow(grid, row++, LabelPlaneLong, EditPlaneDivLong, UpDownPlaneDivLong, LabelPlaneLongValue);
    divisionRow(grid, row++, LabelPlaneShort, EditPlaneDivShort, UpDownPlaneDivShort, LabelPlaneShortValue);
    grid->addWidget(LabelPlaneTemplate, row, 0);
    grid->addWidget(ComboBoxPlaneTemplate, row++, 1, 1, 3);
    grid->setRowStretch(row, 1);
    TabSheetPlane = MakePage("TabSheetPlane", QStringLiteral("Plane"), grid);
  }
  for (QLineEdit* e : {EditPlaneX, EditPlaneZ}) SizeEdited(e, &TFormObject3D::ApplyPlane);
  // activated comes only from a choice by the user, and also when the same entry is picked again,
  // so setting the index in code loads nothing.
  QObject::connect(ComboBoxPlaneTemplate, qOverload<int>(&QComboBox::activated), this,
                   [this](int index) { ComboBoxPlaneTemplateSelect(index); });

  // Camera
  LabelCameraAngle = Label("LabelCameraAngle", QStringLiteral("画角"));
  TrackBarCameraAngle = TrackBar("TrackBarCameraAngle", {30, 130});
  TrackBarCameraAngle->setValue(90);
  LabelCameraAngleValue = Label("LabelCameraAngleValue", QStringLiteral("90 deg"));
  LabelCameraRot = Label("LabelCameraRot", QStringLiteral("回転"));
  TrackBarCameraRot = TrackBar("TrackBarCameraRot", {-180, 180});
  LabelCameraRotValue = Label("LabelCameraRotValue", QStringLiteral("0 deg"));
  CheckBoxDefaultCamera = CheckBox("CheckBoxDefaultCamera", QStringLiteral("標準カメラ"));
  ButtonCameraUpdate = Button("ButtonCameraUpdate", QStringLiteral("更新"));
  {
    auto* grid = new QGridLayout;
    grid->addWidget(LabelCameraAngle, 0, 0);
    grid->addWidget(TrackBarCameraAngle, 0, 1);
    grid->addWidget(LabelCameraAngleValue, 0, 2);
    grid->addWidget(LabelCameraRot, 1, 0);
    grid->addWidget(TrackBarCameraRot, 1, 1);
    grid->addWidget(LabelCameraRotValue, 1, 2);
    grid->addWidget(CheckBoxDefaultCamera, 2, 0, 1, 2);
    grid->addWidget(ButtonCameraUpdate, 3, 0, 1, 3, Qt::AlignRight);
    grid->setRowStretch(4, 1);
    TabSheetCamera = MakePage("TabSheetCamera", QStringLiteral("Camera"), grid);
  }
  // valueChanged also fires when code moves a slider, unlike textEdited, which is why
  // UpdatePanels() blocks these signals while it loads a camera.
  QObject::connect(TrackBarCameraAngle, &QSlider::valueChanged, this, [this] { TrackBarCameraChange(); });
  QObject::connect(TrackBarCameraRot, &QSlider::valueChanged, this, [this] { TrackBarCameraChange(); });
  OnClick(CheckBoxDefaultCamera, &TFormObject3D::CheckBoxDefaultCameraClick);
  OnClick(ButtonCameraUpdate, &TFormObject3D::ButtonCameraUpdateClick);

  // Roof
  EditRoofX = SizeEdit("EditRoofX");
  EditRoofY = SizeEdit("EditRoofY");
  EditRoofZ = SizeEdit("EditRoofZ");
  LabelRoofLong = Label("LabelRoofLong", QStringLiteral("長辺の分割"));
  EditRoofDivLong = Edit("EditRoofDivLong", QStringLiteral("1"));
  LabelRoofShort = Label("LabelRoofShort", QStringLiteral("短辺の分割"));
  EditRoofDivShort = Edit("EditRoofDivShort", QStringLiteral("1"));
  // The step and length fields need a method without parameters, so they get the wrapper that also
  // reloads the page; the slider goes through ApplyRoof(false).
  const auto applyRoof = &TFormObject3D::ApplyRoofWithPanels;
  UpDownRoofDivLong = StepsFor(EditRoofDivLong, "UpDownRoofDivLong", applyRoof);
  UpDownRoofDivShort = StepsFor(EditRoofDivShort, "UpDownRoofDivShort", applyRoof);
  LabelRoofCenter = Label("LabelRoofCenter", QStringLiteral("中央"));
  TrackBarRoofCenter = TrackBar("TrackBarRoofCenter", {0, 100});
  TrackBarRoofCenter->setValue(50);
  LabelRoofCenterValue = Label("LabelRoofCenterValue", QStringLiteral("0.5"));
  {
    auto* grid = new QGridLayout;
    int row = sizeRows(grid, "Roof", EditRoofX, EditRoofY, EditRoofZ);
    divisionRow(grid, row++, LabelRoofLong, EditRoofDivLong, UpDownRoofDivLong);
    divisionRow(grid, row++, LabelRoofShort, EditRoofDivShort, UpDownRoofDivShort);
    grid->addWidget(LabelRoofCenter, row, 0);
    grid->addWidget(TrackBarRoofCenter, row, 1);
    grid->addWidget(LabelRoofCenterValue, row++, 2, 1, 2);
    grid->setRowStretch(row, 1);
    TabSheetRoof = MakePage("TabSheetRoof", QStringLiteral("Roof"), grid);
  }
  for (QLineEdit* e : {EditRoofX, EditRoofY, EditRoofZ}) SizeEdited(e, applyRoof);
  QObject::connect(TrackBarRoofCenter, &QSlider::valueChanged, this, [this] { TrackBarRoofCenterChange(); });

  // Stairway
  EditStairwayX = SizeEdit("EditStairwayX");
  EditStairwayY = SizeEdit("EditStairwayY");
  EditStairwayZ = SizeEdit("EditStairwayZ");
  LabelStairwayLong = Label("LabelStairwayLong", QStringLiteral("長辺の分割"));
  EditStairwayDivLong = Edit("EditStairwayDivLong", QStringLiteral("1"));
  UpDownStairwayDivLong =
      StepsFor(EditStairwayDivLong, "UpDownStairwayDivLong", &TFormObject3D::ApplyStairway);
  LabelStairwayShort = Label("LabelStairwayShort", QStringLiteral("短辺の分割"));
  EditStairwayDivShort = Edit("EditStairwayDivShort", QStringLiteral("1"));
  UpDownStairwayDivShort =
      StepsFor(EditStairwayDivShort, "UpDownStairwayDivShort", &TFormObject3D::ApplyStairway);
  LabelStairwayStep = Label("LabelStairwayStep", QStringLiteral("段数"));
  EditStairwayStep = Edit("EditStairwayStep", QStringLiteral("5"));
  UpDownStairwayStep = StepsFor(EditStairwayStep, "UpDownStairwayStep", &TFormObject3D::ApplyStairway);
  {
    auto* grid = new QGridLayout;
    int row = sizeRows(grid, "Stairway", EditStairwayX, EditStairwayY, EditStairwayZ);
    divisionRow(grid, row++, LabelStairwayLong, EditStairwayDivLong, UpDownStairwayDivLong);
    divisionRow(grid, row++, LabelStairwayShort, EditStairwayDivShort, UpDownStairwayDivShort);
    divisionRow(grid, row++, LabelStairwayStep, EditStairwayStep, UpDownStairwayStep);
    grid->setRowStretch(row, 1);
    TabSheetStairway = MakePage("TabSheetStairway", QStringLiteral("Stairway"), grid);
  }
  for (QLineEdit* e : {EditStairwayX, EditStairwayY, EditStairwayZ})
    SizeEdited(e, &TFormObject3D::ApplyStairway);

  // Obj
  EditObjX = SizeEdit("EditObjX");
  EditObjY = SizeEdit("EditObjY");
  EditObjZ = SizeEdit("EditObjZ");
  CheckBoxObjAspect = CheckBox("CheckBoxObjAspect", QStringLiteral("比率を固定する"));
  CheckBoxObjAspect->setChecked(true);
  {
    auto* grid = new QGridLayout;
    int row = sizeRows(grid, "Obj", EditObjX, EditObjY, EditObjZ);
    grid->addWidget(CheckBoxObjAspect, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    TabSheetObj = MakePage("TabSheetObj", QStringLiteral("Obj"), grid);
  }
  // The model's fields do not use SizeEdited(), because their handler has to know which axis was
  // typed in. The number is captured by value, so each field keeps its own while the loop counts
  // on.
  int axis = 0;
  for (QLineEdit* e : {EditObjX, EditObjY, EditObjZ}) {
    QObject::connect(e, &QLineEdit::textEdited, this, [this, e, axis](const QString& text) {
      if (!text.endsWith(QLatin1Char('.'))) WhileTyping(e, [this, axis] { ModelSizeEdited(axis); });
    });
    ++axis;
  }
  ShowOnlyPage(TabSheetStairway);
}

// Shows the tab of `page` alone. The page is made current after the loop, because hiding the tab
// that was current makes Qt move to another one.
void TFormObject3D::ShowOnlyPage(QWidget* page) {
  for (int i = 0; i < PageControl->count(); ++i)
    PageControl->setTabVisible(i, PageControl->widget(i) == page);
  PageControl->setCurrentWidget(page);
}

// Fills the fields that box, plane, roof and stairway have in common. `ey` is null for the plane,
// which has no height; `y` is then not looked at.
void TFormObject3D::UpdateBoxLikePanel(CObject3D& o, double x, double y, double z, QLineEdit* ex,
                                       QLineEdit* ey, QLineEdit* ez, QLabel* longLabel, QLineEdit* divLong,
                                       CStepButtons* longSteps, QLineEdit* divShort) {
  ShowField(ex, Decimals(x, 2));
  if (ey != nullptr) ShowField(ey, Decimals(y, 2));
  ShowField(ez, Decimals(z, 2));
  // A cube has no long side to divide.
  const bool cube = ey != nullptr ? (x == y && y == z) : x == z;
  // This writes to the object, not just to the page: a box of 100 by 100 by 100 with a long
  // division of 4 goes back to 1 when its page is loaded, while 100 by 100 by 50 keeps the 4. The
  // sizes are compared exactly, so 100 and 100.001 count as different.
  if (cube) o.divlong = 1;
  for (QWidget* w :
       {static_cast<QWidget*>(longLabel), static_cast<QWidget*>(divLong), static_cast<QWidget*>(longSteps)}) {
    w->setEnabled(!cube);
  }
  ShowField(divLong, QString::number(o.divlong));
  ShowField(divShort, QString::number(o.divshort));
}

// Brings the menu and the page in line with the active object. With none active only the menu is
// updated and the page keeps what it last showed. ShowField() leaves the field named by typing_
// alone, so the apply methods can call this during typing.
void TFormObject3D::UpdatePanels() {
  // A disabled item's shortcut never fires, so the enables follow every change of the active object.
  UpdateMenuState();
  CObject3D* o = list_.GetActive();
  if (o == nullptr) return;
  auto wait = BeginWaitCursor();
  // The controls are set below from the object. Without the blockers, merely selecting a camera
  // would send its saved angle through ApplyCamera() and move the scene's camera.
  const QSignalBlocker b1(TrackBarCameraAngle), b2(TrackBarCameraRot), b3(TrackBarRoofCenter),
      b4(ComboBoxPlaneTemplate), b5(CheckBoxDefaultCamera);
  switch (o->GetKind()) {
    case Object3DKind::Camera: {
      ShowOnlyPage(TabSheetCamera);
      const TCameraParams3D& c = o->GetCameraParams();
      CheckBoxDefaultCamera->setChecked(c.defaultCamera);
      // The box is locked for the camera that is the default already; the default moves when
      // another camera's box is ticked. With a single camera there is nothing to choose.
      CheckBoxDefaultCamera->setEnabled(list_.CountKind(Object3DKind::Camera) > 1 && !c.defaultCamera);
      TrackBarCameraAngle->setValue(SaturateCast(c.angle));
      TrackBarCameraRot->setValue(SaturateCast(RoundHalfAway(c.rz * kDegrees)));
      LabelCameraAngleValue->setText(QString::number(TrackBarCameraAngle->value()) + QStringLiteral(" deg"));
      LabelCameraRotValue->setText(QString::number(TrackBarCameraRot->value()) + QStringLiteral(" deg"));
      UpdateCameraButton();
      break;
    }
    case Object3DKind::Box: {
      ShowOnlyPage(TabSheetBox);
      const TBoxParams3D& p = o->GetBoxParams();
      UpdateBoxLikePanel(*o, p.x, p.y, p.z, EditBoxX, EditBoxY, EditBoxZ, LabelBoxLong, EditBoxDivLong,
                         UpDownBoxDivLong, EditBoxDivShort);
      break;
    }
    case Object3DKind::Plane: {
      ShowOnlyPage(TabSheetPlane);
      // Clears the template at each reload, since the sizes and divisions may no longer be those
      // of the entry last chosen.
      ComboBoxPlaneTemplate->setCurrentIndex(-1);
      const TPlaneParams3D& p = o->GetPlaneParams();
      UpdateBoxLikePanel(*o, p.x, 0, p.z, EditPlaneX, nullptr, EditPlaneZ, LabelPlaneLong, EditPlaneDivLong,
                         UpDownPlaneDivLong, EditPlaneDivShort);
      LabelPlaneLongValue->setText(ToQString(PlaneLongCellText(*o)));
      LabelPlaneShortValue->setText(ToQString(PlaneShortCellText(*o)));
      break;
    }
    case Object3DKind::Roof: {
      ShowOnlyPage(TabSheetRoof);
      const TRoofParams3D& p = o->GetRoofParams();
      UpdateBoxLikePanel(*o, p.x, p.y, p.z, EditRoofX, EditRoofY, EditRoofZ, LabelRoofLong, EditRoofDivLong,
                         UpDownRoofDivLong, EditRoofDivShort);
      // Rounded, so that a centre read back from a file keeps its value through OK.
      TrackBarRoofCenter->setValue(SaturateCast(std::floor(p.m * 100 + 0.5)));
      LabelRoofCenterValue->setText(Decimals(p.m, 2));
      break;
    }
    case Object3DKind::Stairway: {
      ShowOnlyPage(TabSheetStairway);
      const TStairwayParams3D& p = o->GetStairwayParams();
      UpdateBoxLikePanel(*o, p.x, p.y, p.z, EditStairwayX, EditStairwayY, EditStairwayZ, LabelStairwayLong,
                         EditStairwayDivLong, UpDownStairwayDivLong, EditStairwayDivShort);
      ShowField(EditStairwayStep, QString::number(p.n));
      break;
    }
    case Object3DKind::Model: {
      ShowOnlyPage(TabSheetObj);
      const TModelParams3D& p = o->GetModelParams();
      ShowField(EditObjX, Decimals(p.sizeX, 1));
      ShowField(EditObjY, Decimals(p.sizeY, 1));
      ShowField(EditObjZ, Decimals(p.sizeZ, 1));
      break;
    }
    default:
      break;
  }
}

// ---- Apply operations: each reads its page into the active object; a field that is not a number
// ends it with the object as far as it got.

void TFormObject3D::Changed() {
  // Edits from menus and pages are work the window must not drop unasked on closing.
  view_->SetModified(true);
}

// Takes the sizes first and then reads the divisions straight into the object. The final
// UpdatePanels() is needed even though the values came from the page: it sets a cube's long
// division back to 1 and switches that field on or off.
void TFormObject3D::ApplyBox() {
  CObject3D* o = list_.GetActive();
  // The fields of a hidden page keep their text, so the kind check is what stops box sizes from
  // reaching an object of another kind.
  if (o == nullptr || o->GetKind() != Object3DKind::Box) return;
  double x = 0, y = 0, z = 0;
  if (!ReadLength(EditBoxX, x) || !ReadLength(EditBoxY, y) || !ReadLength(EditBoxZ, z)) return;
  o->SetBox(x, y, z);
  Changed();
  if (!ReadDivisions(EditBoxDivLong, o->divlong) || !ReadDivisions(EditBoxDivShort, o->divshort)) return;
  UpdatePanels();
  Redraw();
}

void TFormObject3D::ApplyPlane() {
  CObject3D* o = list_.GetActive();
  if (o == nullptr || o->GetKind() != Object3DKind::Plane) return;
  double x = 0, z = 0;
  if (!ReadLength(EditPlaneX, x) || !ReadLength(EditPlaneZ, z)) return;
  // The page has no fields for the cell counts, so the present ones are handed back. Choosing a
  // template sets them to 1 and 1.
  const TPlaneParams3D& p = o->GetPlaneParams();
  o->SetPlane(x, z, p.cellsX, p.cellsZ);
  Changed();
  if (!ReadDivisions(EditPlaneDivLong, o->divlong) || !ReadDivisions(EditPlaneDivShort, o->divshort)) return;
  UpdatePanels();
  Redraw();
}

void TFormObject3D::ApplyRoofWithPanels() {
  ApplyRoof(true);
}

// `updatePanels` is false when the centre slider moves. The page then needs no full reload with
// its wait cursor, and the centre's label is written here directly.
void TFormObject3D::ApplyRoof(bool updatePanels) {
  CObject3D* o = list_.GetActive();
  if (o == nullptr || o->GetKind() != Object3DKind::Roof) return;
  double x = 0, y = 0, z = 0;
  if (!ReadLength(EditRoofX, x) || !ReadLength(EditRoofY, y) || !ReadLength(EditRoofZ, z)) return;
  // Slider positions are hundredths, so 29 gives 0.29. Going the other way, 0.29 * 100 falls a
  // hair below 29, and UpdatePanels() has to round to get 29 back and not 28.
  const double m = TrackBarRoofCenter->value() / 100.0;
  o->SetRoof(x, y, z, m);
  Changed();
  if (!ReadDivisions(EditRoofDivLong, o->divlong) || !ReadDivisions(EditRoofDivShort, o->divshort)) return;
  LabelRoofCenterValue->setText(Decimals(m, 2));
  if (updatePanels) UpdatePanels();
  Redraw();
}

void TFormObject3D::ApplyStairway() {
  CObject3D* o = list_.GetActive();
  if (o == nullptr || o->GetKind() != Object3DKind::Stairway) return;
  double x = 0, y = 0, z = 0;
  // Unlike the divisions, the number of steps goes in together with the sizes, so it is read
  // before anything is set; an unreadable one leaves the stairway wholly unchanged.
  std::int32_t steps = 1;
  if (!ReadLength(EditStairwayX, x) || !ReadLength(EditStairwayY, y) || !ReadLength(EditStairwayZ, z) ||
      !ReadDivisions(EditStairwayStep, steps)) {
    return;
  }
  o->SetStairway(x, y, z, steps);
  Changed();
  if (!ReadDivisions(EditStairwayDivLong, o->divlong) || !ReadDivisions(EditStairwayDivShort, o->divshort)) {
    return;
  }
  UpdatePanels();
  Redraw();
}

// Applies the three sizes as they stand in the fields; the fixed ratio is worked out before that,
// in ModelSizeEdited(), which is what typing calls.
void TFormObject3D::ApplyModel() {
  CObject3D* o = list_.GetActive();
  if (o == nullptr || o->GetKind() != Object3DKind::Model) return;
  double x = 0, y = 0, z = 0;
  if (!ReadLength(EditObjX, x) || !ReadLength(EditObjY, y) || !ReadLength(EditObjZ, z)) return;
  o->SetModelSize(x, y, z);
  Changed();
  UpdatePanels();
  Redraw();
}

// With the ratio fixed, works out the other two sizes from the typed one and writes them into
// their fields, from which ApplyModel() then reads all three. A model that extends 2 by 4 by 1 and
// gets an X of 100 ends up with Y 200 and Z 50.
void TFormObject3D::ModelSizeEdited(int axis) {
  CObject3D* o = list_.GetActive();
  if (o == nullptr || o->GetKind() != Object3DKind::Model) return;
  QLineEdit* edits[3] = {EditObjX, EditObjY, EditObjZ};
  if (CheckBoxObjAspect->isChecked()) {
    const TModelParams3D& m = o->GetModelParams();
    const double extent[3] = {m.maxX - m.minX, m.maxY - m.minY, m.maxZ - m.minZ};
    double size = 0;
    // A model flat along the edited axis has no ratio to keep.
    if (ReadLength(edits[axis], size) && extent[axis] != 0) {
      for (int other = 0; other < 3; ++other) {
        // setText() does not emit textEdited, so filling these fields does not call this method
        // again.
        if (other != axis) edits[other]->setText(Decimals(size * extent[other] / extent[axis], 1));
      }
    }
  }
  ApplyModel();
}

// Changes the scene's camera and leaves the angle and rotation saved in the camera object as they
// are; ButtonCameraUpdateClick() is what stores them. The default mark, in contrast, goes straight
// into the object.
void TFormObject3D::ApplyCamera() {
  CObject3D* o = list_.GetActive();
  if (o == nullptr || o->GetKind() != Object3DKind::Camera) return;
  TCamera3D& camera = scene_.GetCamera();
  camera.angle = TrackBarCameraAngle->value();
  camera.rz = TrackBarCameraRot->value() / kDegrees;
  LabelCameraAngleValue->setText(QString::number(TrackBarCameraAngle->value()) + QStringLiteral(" deg"));
  LabelCameraRotValue->setText(QString::number(TrackBarCameraRot->value()) + QStringLiteral(" deg"));
  o->GetCameraParams().defaultCamera = CheckBoxDefaultCamera->isChecked();
  if (CheckBoxDefaultCamera->isChecked()) list_.SetDefaultCamera(list_.GetActiveIndex());
  Changed();
  Redraw();
}

// Loads a template into the active plane. UpdatePanels() clears the choice again, so an entry
// works like a button. Index -1, which stands for no choice, and anything past the end are
// refused.
void TFormObject3D::ComboBoxPlaneTemplateSelect(int index) {
  CObject3D* o = list_.GetActive();
  const std::span<const TPlaneTemplate> templates = PlaneTemplates();
  if (o == nullptr || o->GetKind() != Object3DKind::Plane || index < 0 ||
      index >= static_cast<int>(templates.size())) {
    return;
  }
  const TPlaneTemplate& t = templates[static_cast<std::size_t>(index)];
  o->SetPlane(t.x, t.z, 1, 1);
  o->divlong = t.divLong;
  o->divshort = t.divShort;
  Changed();
  UpdatePanels();
  Redraw();
}

// UpdatePanels() is not called here: it would load the saved angle back into the slider being
// dragged. Only the update button is checked again, as moving away from the saved camera enables
// it.
void TFormObject3D::TrackBarCameraChange() {
  ApplyCamera();
  UpdateCameraButton();
}

// The page is reloaded because a camera that has just become the default locks its own check box.
void TFormObject3D::CheckBoxDefaultCameraClick() {
  ApplyCamera();
  UpdatePanels();
}

// Saves the scene's present camera into the active camera object. The default mark is read before
// the copy and written back after it, since it says which saved camera is the default and is no
// part of the viewpoint. The reload then checks the update button again.
void TFormObject3D::ButtonCameraUpdateClick() {
  CObject3D* camera = list_.GetActive();
  if (camera == nullptr || camera->GetKind() != Object3DKind::Camera) return;
  const bool isDefault = camera->GetCameraParams().defaultCamera;
  camera->SetCameraFrom(scene_.GetCamera());
  camera->GetCameraParams().defaultCamera = isDefault;
  Changed();
  UpdatePanels();
  Redraw();
}

void TFormObject3D::TrackBarRoofCenterChange() {
  ApplyRoof(false);
}

// The button is on only while the scene's camera differs from the active camera object, so it also
// shows whether there is anything to save.
void TFormObject3D::UpdateCameraButton() {
  const CObject3D* o = list_.GetActive();
  if (o == nullptr || o->GetKind() != Object3DKind::Camera) return;
  ButtonCameraUpdate->setEnabled(!scene_.GetCamera().Equals(*o));
}

}  // namespace zenk
