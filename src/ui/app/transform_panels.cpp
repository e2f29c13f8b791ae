/*
 * Shows the controls for a running layer transform: one panel for the ordinary transform, one for
 * the mesh. The state lives in the view's floating object and in the program's settings, and the
 * widgets mirror it. A handler changes that state and calls Changed, which redraws the view, has
 * UpdateState bring the controls back in line and tells the main window. Apply and Cancel end the
 * work through the layer edit or by putting the layer back. The panels must be built before
 * UpdateState runs, since it touches controls of both.
 */
#include "ui/app/transform_panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numbers>

#include "core/edit/input/manga_event.h"
#include "core/edit/layer_transform.h"
#include "core/engine/layer_kind.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/view/view_draw.h"
#include "core/view/view_floating.h"
#include "core/view/view_info.h"
#include "platform/flow_row.h"
#include "platform/qt_text.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

// The filters by index, as the transform command and the view's preview number them.
constexpr std::int32_t kFilterTexts[] = {35, 36, 37};
// Three counts are related here: n divisions sit at box index n - 1 and need n + 1 mesh points.
// The largest choice, 12, is index 11 and 13 points.
constexpr std::int32_t kMaxDivisions = 12;
constexpr std::int32_t kFirstDivisions = 4;
constexpr double kRotateStep = 15.0;

QString Text(std::int32_t id) {
  return ToQString(UiTextCanvas(id));
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QComboBox* FilterBox(QWidget* parent, const char* name, std::int32_t setting) {
  auto* box = Named(new QComboBox(parent), name);
  for (const std::int32_t id : kFilterTexts) box->addItem(Text(id));
  // A stored setting outside the list is pulled to its nearest end: with three filters, 7 selects
  // index 2 and -1 selects 0.
  box->setCurrentIndex(std::clamp(setting, 0, box->count() - 1));
  return box;
}

QComboBox* DivisionBox(QWidget* parent, const char* name) {
  auto* box = Named(new QComboBox(parent), name);
  for (int n = 1; n <= kMaxDivisions; ++n) box->addItem(QString::number(n));
  box->setCurrentIndex(kFirstDivisions - 1);
  return box;
}

}  // namespace

// The widget is a child of the document window, which therefore owns it in Qt's way. The closing
// UpdateState hides it unless a transform is already running.
CTransformPanels::CTransformPanels(TMainForm& main, TMDIChild& child)
    : QWidget(&child), main_(main), child_(child) {
  setObjectName(QStringLiteral("TransformPanels"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildTransformPanel();
  BuildMeshPanel();
  layout->addWidget(PanelTransform);
  layout->addWidget(PanelMesh);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  UpdateState();
}

void CTransformPanels::BuildTransformPanel() {
  PanelTransform = Named(new QWidget(this), "PanelTransform");
  auto* rows = new QVBoxLayout(PanelTransform);
  rows->setContentsMargins(6, 4, 6, 4);
  LabelTransform = Named(new QLabel(Text(30), PanelTransform), "LabelTransform");
  LabelTransform->setWordWrap(true);
  rows->addWidget(LabelTransform);
  // The controls move onto a second line in a narrow window rather than cut their captions.
  auto* row = new CFlowRow;
  rows->addLayout(row);
  CheckBoxPersp = Named(new QCheckBox(Text(31), PanelTransform), "CheckBoxPersp");
  // Set before the signal is connected, so this first value does not reach the floating object.
  CheckBoxPersp->setChecked(true);
  LabelFilter = Named(new QLabel(Text(32), PanelTransform), "LabelFilter");
  ComboBoxFilter = FilterBox(PanelTransform, "ComboBoxFilter", main_.Config().transformFilter);
  ButtonRotLeft = Named(new QPushButton(QStringLiteral("-15°"), PanelTransform), "ButtonRotLeft");
  ButtonRotRight = Named(new QPushButton(QStringLiteral("+15°"), PanelTransform), "ButtonRotRight");
  ButtonApply = Named(new QPushButton(Text(33), PanelTransform), "ButtonApply");
  ButtonCancel = Named(new QPushButton(Text(34), PanelTransform), "ButtonCancel");
  for (QWidget* control : std::initializer_list<QWidget*>{CheckBoxPersp, LabelFilter, ComboBoxFilter,
                                                          ButtonRotLeft, ButtonRotRight}) {
    row->addWidget(control);
  }
  row->addWidget(ButtonApply);
  row->addWidget(ButtonCancel);

  // toggled also fires when UpdateState sets the box from code, which leads back into UpdateState
  // through Changed. The second pass finds the box already equal to the state, so no further
  // signal comes and the recursion ends.
  connect(CheckBoxPersp, &QCheckBox::toggled, this, [this](bool on) {
    child_.GetView().GetFloating()->SetPerspectiveCorrection(on);
    Changed(Refresh::DocumentRepaint);
  });
  // activated fires for a user's choice and not for setCurrentIndex, so UpdateState can set the
  // boxes without overwriting the stored setting.
  connect(ComboBoxFilter, &QComboBox::activated, this,
          [this] { FilterChosen(ComboBoxFilter, main_.Config().transformFilter); });
  connect(ButtonRotLeft, &QPushButton::clicked, this, [this] { Rotate(-kRotateStep); });
  connect(ButtonRotRight, &QPushButton::clicked, this, [this] { Rotate(kRotateStep); });
  connect(ButtonApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

void CTransformPanels::BuildMeshPanel() {
  PanelMesh = Named(new QWidget(this), "PanelMesh");
  auto* row = new CFlowRow(PanelMesh);
  row->setContentsMargins(6, 4, 6, 4);
  LabelMeshX = Named(new QLabel(Text(38), PanelMesh), "LabelMeshX");
  ComboBoxMeshX = DivisionBox(PanelMesh, "ComboBoxMeshX");
  LabelMeshY = Named(new QLabel(Text(39), PanelMesh), "LabelMeshY");
  ComboBoxMeshY = DivisionBox(PanelMesh, "ComboBoxMeshY");
  CheckBoxMoveLock = Named(new QCheckBox(Text(40), PanelMesh), "CheckBoxMoveLock");
  LabelFilter2 = Named(new QLabel(Text(32), PanelMesh), "LabelFilter2");
  ComboBoxFilter2 = FilterBox(PanelMesh, "ComboBoxFilter2", main_.Config().meshFilter);
  ButtonApply2 = Named(new QPushButton(Text(33), PanelMesh), "ButtonApply2");
  ButtonCancel2 = Named(new QPushButton(Text(34), PanelMesh), "ButtonCancel2");
  for (QWidget* control :
       std::initializer_list<QWidget*>{LabelMeshX, ComboBoxMeshX, LabelMeshY, ComboBoxMeshY, CheckBoxMoveLock,
                                       LabelFilter2, ComboBoxFilter2}) {
    row->addWidget(control);
  }
  row->addWidget(ButtonApply2);
  row->addWidget(ButtonCancel2);

  connect(ComboBoxMeshX, &QComboBox::activated, this, [this] { MeshSizeChosen(); });
  connect(ComboBoxMeshY, &QComboBox::activated, this, [this] { MeshSizeChosen(); });
  connect(CheckBoxMoveLock, &QCheckBox::toggled, this,
          [this](bool on) { child_.GetView().GetFloating()->SetMoveLock(on); });
  connect(ComboBoxFilter2, &QComboBox::activated, this,
          [this] { FilterChosen(ComboBoxFilter2, main_.Config().meshFilter); });
  connect(ButtonApply2, &QPushButton::clicked, this, [this] { Apply(); });
  connect(ButtonCancel2, &QPushButton::clicked, this, [this] { Cancel(); });
}

// Brings every control in line with the floating object, the active layer and the settings. It can
// be called at any time, with or without a running transform.
void CTransformPanels::UpdateState() {
  const CMangaViewFloating& floating = *child_.GetView().GetFloating();
  const bool active = floating.IsActive();
  const bool mesh = active && floating.IsMeshMode();
  const CMangaLayer* layer = child_.GetEngine().GetActiveLayer();
  // Line art is always drawn by its nearest bits: there is no filter to choose.
  const bool filtered = layer == nullptr || layer->GetKind() != LayerKind::Bit1;
  // A transform begins with the filter last chosen in any window.
  if (active && !shownActive_) {
    // Loaded just at the step from inactive to active. During a transform the box keeps its own
    // choice, even if another window changes the shared setting.
    ComboBoxFilter->setCurrentIndex(
        std::clamp(main_.Config().transformFilter, 0, ComboBoxFilter->count() - 1));
    ComboBoxFilter2->setCurrentIndex(std::clamp(main_.Config().meshFilter, 0, ComboBoxFilter2->count() - 1));
  }
  // Must be stored before the check boxes are set below: their signals can re-enter this method,
  // and the nested call would otherwise take the transform for a new one.
  shownActive_ = active;
  ComboBoxFilter->setEnabled(filtered);
  ComboBoxFilter2->setEnabled(filtered);
  LabelFilter->setEnabled(filtered);
  LabelFilter2->setEnabled(filtered);
  if (active) {
    QComboBox* shown = mesh ? ComboBoxFilter2 : ComboBoxFilter;
    // The preview follows the box of the panel in use. For a Bit1 layer index 0 is sent whatever
    // the disabled box shows.
    child_.GetView().GetDraw()->SetFilter(filtered ? shown->currentIndex() : 0);
  }
  // The ordinary transform can be applied once something has been transformed, a mesh as soon as
  // it is active.
  ButtonApply->setEnabled(active && floating.IsTransformed());
  ButtonApply2->setEnabled(active);
  CheckBoxPersp->setChecked(floating.IsPerspectiveCorrection());
  CheckBoxMoveLock->setChecked(floating.IsMoveLocked());
  if (mesh) {
    // From points to box index: a mesh of 5 points across has 4 divisions, which is index 3.
    ComboBoxMeshX->setCurrentIndex(std::clamp(floating.GetMeshPointsX() - 2, 0, kMaxDivisions - 1));
    ComboBoxMeshY->setCurrentIndex(std::clamp(floating.GetMeshPointsY() - 2, 0, kMaxDivisions - 1));
  }
  // Exactly one panel shows while a transform is active and none otherwise. ChosenFilter reads
  // this visibility to tell which box counts.
  PanelTransform->setVisible(active && !mesh);
  PanelMesh->setVisible(mesh);
  setVisible(active);
}

// isVisibleTo asks whether a panel would show inside this widget, so the answer holds even while
// the window itself is hidden. With neither panel shown the index is 1.
std::int32_t CTransformPanels::ChosenFilter() const {
  if (PanelMesh->isVisibleTo(this)) return ComboBoxFilter2->currentIndex();
  if (PanelTransform->isVisibleTo(this)) return ComboBoxFilter->currentIndex();
  return 1;
}

// Returns false when there is nothing to apply or the window is busy. True means the edit was run,
// not that it altered the layer.
bool CTransformPanels::Apply() {
  CMangaViewFloating& floating = *child_.GetView().GetFloating();
  if (!floating.IsActive() || child_.IsBusy()) return false;
  // The undo serial is compared before and after, so the document is marked modified just when the
  // edit left a new entry.
  const std::uint64_t before = child_.GetUndo().GetEditSerial();
  std::uint32_t mask = 0;
  {
    // The block ends the life of the wait cursor object before Changed starts updating the
    // windows.
    const CWaitCursor wait = BeginWaitCursor();
    mask = EditLayerTransform(&child_.GetEvent(), ChosenFilter());
  }
  if (child_.GetUndo().GetEditSerial() != before) child_.SetModified();
  Changed(mask | Refresh::DocumentRepaint);
  return true;
}

void CTransformPanels::Cancel() {
  CMangaViewFloating& floating = *child_.GetView().GetFloating();
  if (!floating.IsActive() || child_.IsBusy()) return;
  // The layer gets its content back before End closes the transform. Without an active layer the
  // transform is still ended.
  if (CMangaLayer* layer = child_.GetEngine().GetActiveLayer()) floating.RestoreToLayer(*layer);
  floating.End();
  child_.GetView().InvalidateAll();
  Changed(Refresh::DocumentRepaint | Refresh::NavigatorImage);
}

// Turns the running transform by a step in degrees; a mesh has no single angle and is left alone.
void CTransformPanels::Rotate(double degrees) {
  CMangaViewFloating& floating = *child_.GetView().GetFloating();
  if (!floating.IsActive() || floating.IsMeshMode()) return;
  // A mirrored view shows turns reversed, so the sign is swapped to make the button turn the
  // picture the expected way on screen. There, +15 degrees becomes -15, about -0.262 radians.
  const double sign = child_.GetView().GetInfo()->IsMirroredX() ? -1.0 : 1.0;
  const double angle = sign * degrees * std::numbers::pi / 180.0;
  // In perspective mode the shape is held by its corners, so these are turned about their centre.
  // Otherwise the step is added to the stored angle.
  if (floating.IsPerspectiveMode()) {
    double cx = 0;
    double cy = 0;
    floating.GetCornerCentre(cx, cy);
    floating.RotateCorners(cx, cy, angle);
  } else {
    floating.SetAngle(floating.GetAngle() + angle);
  }
  Changed(Refresh::DocumentRepaint);
}

// setting refers to an entry of the shared configuration, so the choice is also what the next
// transform starts with, in this window or another.
void CTransformPanels::FilterChosen(QComboBox* box, std::int32_t& setting) {
  setting = box->currentIndex();
  child_.GetView().GetDraw()->SetFilter(setting);
  Changed(Refresh::DocumentRepaint);
}

// Both directions are sent together, from index to points: index 3, shown as 4, asks for 5 points.
// Outside mesh mode the boxes have no effect.
void CTransformPanels::MeshSizeChosen() {
  CMangaViewFloating& floating = *child_.GetView().GetFloating();
  if (!floating.IsActive() || !floating.IsMeshMode()) return;
  floating.SetMeshSize(ComboBoxMeshX->currentIndex() + 2, ComboBoxMeshY->currentIndex() + 2);
  Changed(Refresh::DocumentRepaint);
}

// The common end of the handlers that alter the picture. UpdateState comes before the main window
// is told, so the preview filter and buttons are already current when the other windows and
// commands refresh.
void CTransformPanels::Changed(std::uint32_t mask) {
  child_.GetView().InvalidateAll();
  UpdateState();
  main_.UpdateWindows(mask);
  main_.UpdateCommandStates();
}

}  // namespace zenk
