// The 3D scene editor's menus: adding, converting, turning and deleting objects, cameras and the
// scene's switches. Every command works on the editor's working list.
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/vector/scene3d/model_import.h"
#include "core/vector/scene3d/scene3d_editing.h"
#include "platform/file_dialogs.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/vector/scene3d/object3d_property_win.h"
#include "ui/vector/scene3d/object3d_win.h"

namespace zenk {
namespace {

// The text runs in pairs of label and pattern, split by bars. The first pair takes both formats,
// so a new format needs its own pair and a place in the first pair's pattern.
constexpr std::u16string_view kModelFilter =
    u"3D-Model (*.obj;*.mqo)|*.obj;*.mqo|obj (*.obj)|*.obj|mqo (*.mqo)|*.mqo";

}  // namespace

// Builds the three top menus. Entries appear in the order they are created, since command() adds
// each action to its menu at once; the conversion submenu is therefore added between the duplicate
// and delete entries. The window's layout must exist before this runs, because the menu bar is
// hung on it.
void TFormObject3D::BuildMenus() {
  MainMenu = Make<QMenuBar>("MainMenu");
  // Keeps the bar inside this window on platforms that would otherwise move it to the system's
  // global menu bar.
  MainMenu->setNativeMenuBar(false);
  layout()->setMenuBar(MainMenu);
  const auto menu = [](QWidget* parent, std::string_view name, const QString& title) {
    auto* m = new QMenu(title, parent);
    m->setObjectName(Utf8ToQString(name));
    return m;
  };
  // A shortcut bypasses the menu's opening, so every command first brings the enables up to date.
  const auto command = [this](QMenu* into, std::string_view name, const QString& caption,
                              const QKeySequence& key, auto handler) {
    auto* action = new QAction(caption, this);
    action->setObjectName(Utf8ToQString(name));
    action->setShortcut(key);
    into->addAction(action);
    // Qt flips a checkable action before it emits triggered. The first update sets billboard,
    // culling and shadowing back to their stored state, the handler then changes that state, and
    // the second update shows it: a click on an unticked billboard item goes ticked, unticked,
    // then ticked once the object's flag is true. setChecked() does not emit triggered, so the
    // updates cannot start the command again.
    QObject::connect(action, &QAction::triggered, this, [this, action, handler] {
      UpdateMenuState();
      // The Click methods do not look at the enables themselves, so a shortcut pressed at the
      // wrong moment is stopped here.
      if (!action->isEnabled()) return;
      handler();
      UpdateMenuState();
    });
    return action;
  };
  const QKeySequence none;
  const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

  ObjectItem = menu(MainMenu, "ObjectItem", QStringLiteral("オブジェクト(&O)"));
  ObjectAddBoxItem = command(ObjectItem, "ObjectAddBoxItem", QStringLiteral("ボックスの追加(&B)"),
                             ctrl(Qt::Key_B), [this] { ObjectAddBoxItemClick(); });
  ObjectAddPlaneItem = command(ObjectItem, "ObjectAddPlaneItem", QStringLiteral("平面の追加(&P)"),
                               ctrl(Qt::Key_P), [this] { ObjectAddPlaneItemClick(); });
  ObjectAddRoofItem = command(ObjectItem, "ObjectAddRoofItem", QStringLiteral("屋根の追加(&R)"),
                              ctrl(Qt::Key_R), [this] { ObjectAddRoofItemClick(); });
  ObjectAddStairwayItem = command(ObjectItem, "ObjectAddStairwayItem", QStringLiteral("階段の追加(&S)"),
                                  ctrl(Qt::Key_S), [this] { ObjectAddStairwayItemClick(); });
  ObjectAddFileItem = command(ObjectItem, "ObjectAddFileItem", QStringLiteral("ファイルから追加(&F)..."),
                              ctrl(Qt::Key_F), [this] { ObjectAddFileItemClick(); });
  ObjectItem->addSeparator();
  ObjectGroundItem = command(ObjectItem, "ObjectGroundItem", QStringLiteral("接地させる(&G)"),
                             ctrl(Qt::Key_G), [this] { ObjectGroundItemClick(); });
  ObjectBillboardItem = command(ObjectItem, "ObjectBillboardItem", QStringLiteral("常に手前に向ける(&M)"),
                                none, [this] { ObjectBillboardItemClick(); });
  ObjectBillboardItem->setCheckable(true);
  ObjectDupItem = command(ObjectItem, "ObjectDupItem", QStringLiteral("複製(&C)"), none,
                          [this] { ObjectDupItemClick(); });
  ObjectConvertItem = menu(ObjectItem, "ObjectConvertItem", QStringLiteral("変換/変形(&T)"));
  ObjectItem->addMenu(ObjectConvertItem);
  ObjectConvertBoxItem =
      command(ObjectConvertItem, "ObjectConvertBoxItem", QStringLiteral("ボックスに変換(&B)"), none,
              [this] { ObjectConvertBoxItemClick(); });
  ObjectConvertPlaneItem =
      command(ObjectConvertItem, "ObjectConvertPlaneItem", QStringLiteral("平面に変換(&P)"), none,
              [this] { ObjectConvertPlaneItemClick(); });
  ObjectConvertRoofItem =
      command(ObjectConvertItem, "ObjectConvertRoofItem", QStringLiteral("屋根に変換(&R)"), none,
              [this] { ObjectConvertRoofItemClick(); });
  ObjectConvertItem->addSeparator();
  ObjectConvertNormalItem =
      command(ObjectConvertItem, "ObjectConvertNormalItem", QStringLiteral("法線を反転(&N)"), none,
              [this] { ObjectConvertNormalItemClick(); });
  ObjectConvertXItem = command(ObjectConvertItem, "ObjectConvertXItem", QStringLiteral("X軸で反転(&X)"), none,
                               [this] { ObjectConvertAxisClick(0); });
  ObjectConvertYItem = command(ObjectConvertItem, "ObjectConvertYItem", QStringLiteral("Y軸で反転(&Y)"), none,
                               [this] { ObjectConvertAxisClick(1); });
  ObjectConvertZItem = command(ObjectConvertItem, "ObjectConvertZItem", QStringLiteral("Z軸で反転(&Z)"), none,
                               [this] { ObjectConvertAxisClick(2); });
  ObjectConvertItem->addSeparator();
  ObjectRotXItem = command(ObjectConvertItem, "ObjectRotXItem", QStringLiteral("X軸を中心に90度回転(&1)"),
                           none, [this] { ObjectRotAxisClick(0); });
  ObjectRotYItem = command(ObjectConvertItem, "ObjectRotYItem", QStringLiteral("Y軸を中心に90度回転(&2)"),
                           none, [this] { ObjectRotAxisClick(1); });
  ObjectRotZItem = command(ObjectConvertItem, "ObjectRotZItem", QStringLiteral("Z軸を中心に90度回転(&3)"),
                           none, [this] { ObjectRotAxisClick(2); });
  ObjectItem->addSeparator();
  ObjectDeleteItem = command(ObjectItem, "ObjectDeleteItem", QStringLiteral("削除(&D)"), none,
                             [this] { ObjectDeleteItemClick(); });
  ObjectItem->addSeparator();
  ObjectPropItem = command(ObjectItem, "ObjectPropItem", QStringLiteral("プロパティ(&O)..."), none,
                           [this] { ObjectPropItemClick(); });

  CameraItem = menu(MainMenu, "CameraItem", QStringLiteral("カメラ(&C)"));
  CameraAddItem = command(CameraItem, "CameraAddItem", QStringLiteral("現在の視点を保存(&A)"), none,
                          [this] { CameraAddItemClick(); });
  CameraDefaultItem = command(CameraItem, "CameraDefaultItem", QStringLiteral("標準カメラを設定(&C)"),
                              ctrl(Qt::Key_C), [this] { CameraDefaultItemClick(); });
  CameraItem->addSeparator();
  CameraActiveItem = command(CameraItem, "CameraActiveItem", QStringLiteral("オブジェクトに注目(&O)"), none,
                             [this] { CameraActiveItemClick(); });
  CameraInitItem = command(CameraItem, "CameraInitItem", QStringLiteral("カメラの初期化(&I)"), none,
                           [this] { CameraInitItemClick(); });

  SceneItem = menu(MainMenu, "SceneItem", QStringLiteral("シーン(&S)"));
  SceneCullingItem = command(SceneItem, "SceneCullingItem", QStringLiteral("裏面を表示しない(&C)"), none,
                             [this] { SceneCullingItemClick(); });
  SceneShadowingItem = command(SceneItem, "SceneShadowingItem", QStringLiteral("影を落とす(&S)"), none,
                               [this] { SceneShadowingItemClick(); });
  SceneItem->addSeparator();
  SceneOverlayItem = command(SceneItem, "SceneOverlayItem", QStringLiteral("キャンバスを重ねて表示(&O)"),
                             ctrl(Qt::Key_O), [this] { SceneOverlayItemClick(); });
  for (QAction* a : {SceneCullingItem, SceneShadowingItem, SceneOverlayItem}) a->setCheckable(true);

  for (QMenu* m : {ObjectItem, CameraItem, SceneItem, ObjectConvertItem}) {
    QObject::connect(m, &QMenu::aboutToShow, this, [this] { UpdateMenuState(); });
  }
  MainMenu->addMenu(ObjectItem);
  MainMenu->addMenu(CameraItem);
  MainMenu->addMenu(SceneItem);
}

// Derives the items' state afresh from the list and the scene, so it can be called as often as
// needed. The tick of SceneOverlayItem is not set here: the item itself holds that state, and
// SceneOverlayItemClick() reads it.
void TFormObject3D::UpdateMenuState() {
  const TObject3DMenuState s = GetObject3DMenuState(list_);
  for (QAction* a :
       {ObjectAddBoxItem, ObjectAddPlaneItem, ObjectAddRoofItem, ObjectAddStairwayItem, ObjectAddFileItem}) {
    a->setEnabled(s.add);
  }
  ObjectConvertItem->setEnabled(s.convertAndDelete);
  ObjectDeleteItem->setEnabled(s.convertAndDelete);
  ObjectGroundItem->setEnabled(s.ground);
  ObjectDupItem->setEnabled(s.duplicate);
  ObjectBillboardItem->setEnabled(s.billboard);
  ObjectBillboardItem->setChecked(s.billboardChecked);
  // The target flags count only together with the general one, so an object that may not be
  // converted or deleted has no conversion enabled, whatever its kind.
  ObjectConvertBoxItem->setEnabled(s.convertAndDelete && s.toBox);
  ObjectConvertPlaneItem->setEnabled(s.convertAndDelete && s.toPlane);
  ObjectConvertRoofItem->setEnabled(s.convertAndDelete && s.toRoof);
  for (QAction* a : {ObjectConvertNormalItem, ObjectConvertXItem, ObjectConvertYItem, ObjectConvertZItem,
                     ObjectRotXItem, ObjectRotYItem, ObjectRotZItem}) {
    a->setEnabled(s.convertAndDelete && s.modelOnly);
  }
  ObjectPropItem->setEnabled(s.property);
  CameraDefaultItem->setEnabled(s.setDefaultCamera);
  CameraAddItem->setEnabled(s.saveCamera);
  CameraActiveItem->setEnabled(list_.GetActive() != nullptr);
  SceneCullingItem->setChecked(scene_.GetCulling());
  SceneShadowingItem->setChecked(scene_.GetShadowing());
}

// The common ending of commands that add, convert or delete objects: it marks the work as
// modified, reloads the page for the active object and lays the window out again.
void TFormObject3D::RefreshAll() {
  Changed();
  UpdatePanels();
  Layout();
}

// ---- Object

void TFormObject3D::AddShape(Object3DKind kind, std::int32_t nameText) {
  // A null result means nothing was added, so the modified mark and the panels stay as they were.
  // The colour follows the property dialog: one confirmed there with OK is used for the next
  // shapes.
  if (AddNamedObject3D(list_, kind, newObjectColor_, UiTextObject3D(nameText)) != nullptr) RefreshAll();
}

void TFormObject3D::ObjectAddBoxItemClick() {
  // The number picks the text from which the new object gets its name: 13 for a box, 14 for a
  // plane, 16 for a roof and 17 for a stairway, while 15 goes to saved cameras.
  AddShape(Object3DKind::Box, 13);
}

void TFormObject3D::ObjectAddPlaneItemClick() {
  AddShape(Object3DKind::Plane, 14);
}

void TFormObject3D::ObjectAddRoofItemClick() {
  AddShape(Object3DKind::Roof, 16);
}

void TFormObject3D::ObjectAddStairwayItemClick() {
  AddShape(Object3DKind::Stairway, 17);
}

void TFormObject3D::ObjectAddFileItemClick() {
  TFileDialogSetup setup;
  setup.filter = kModelFilter;
  const QString path = OpenFileDialog(this, setup);
  if (path.isEmpty()) return;
  AddModelFile(ToU16(path));
}

bool TFormObject3D::AddModelFile(const std::u16string& path) {
  CObject3D* added = nullptr;
  {
    // The inner block ends the wait cursor before the message box opens; otherwise the user would
    // have to answer the box under a busy cursor.
    auto wait = BeginWaitCursor();
    added = AddModelFromFile(list_, path, newObjectColor_);
  }
  if (added == nullptr) {
    MsgBox(this, UiTextObject3D(3), MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  RefreshAll();
  return true;
}

void TFormObject3D::ObjectGroundItemClick() {
  // The pages have no field for the position, so only the picture has to follow.
  if (CObject3D* o = list_.GetActive()) o->PlaceOnGround(0);
  Changed();
  Redraw();
}

void TFormObject3D::ObjectBillboardItemClick() {
  if (CObject3D* o = list_.GetActive()) o->billboard = !o->billboard;
  Changed();
  UpdatePanels();
  Redraw();
}

void TFormObject3D::ObjectDupItemClick() {
  if (list_.Duplicate() == nullptr) return;
  Changed();
  UpdatePanels();
  Redraw();
}

namespace {

// True only when there is an active object and ConvertObject3D() accepted it, so a refused
// conversion neither marks the work as modified nor reloads the page.
bool Convert(CObjects3DList& list, Object3DKind kind) {
  CObject3D* o = list.GetActive();
  return o != nullptr && ConvertObject3D(*o, kind);
}

}  // namespace

void TFormObject3D::ObjectConvertBoxItemClick() {
  if (Convert(list_, Object3DKind::Box)) RefreshAll();
}

void TFormObject3D::ObjectConvertPlaneItemClick() {
  if (Convert(list_, Object3DKind::Plane)) RefreshAll();
}

void TFormObject3D::ObjectConvertRoofItemClick() {
  if (Convert(list_, Object3DKind::Roof)) RefreshAll();
}

void TFormObject3D::ObjectConvertNormalItemClick() {
  if (CObject3D* o = list_.GetActive()) o->FlipModelWinding();
  Changed();
  Redraw();
}

// Axis 0, 1 or 2 stands for X, Y or Z and becomes one true flag out of three: 1 gives false, true,
// false.
void TFormObject3D::ObjectConvertAxisClick(int axis) {
  if (CObject3D* o = list_.GetActive()) o->MirrorModel(axis == 0, axis == 1, axis == 2);
  Changed();
  Redraw();
}

// Uses the same axis numbers as the mirror. A model of 100 by 50 by 20 turned about X becomes 100
// by 20 by 50, so the page is reloaded to show the new sizes.
void TFormObject3D::ObjectRotAxisClick(int axis) {
  // The model keeps its shape: the sizes of the turned axes change places with the vertices.
  if (CObject3D* o = list_.GetActive()) o->TurnModel90(axis == 0, axis == 1, axis == 2);
  Changed();
  UpdatePanels();
  Redraw();
}

void TFormObject3D::ObjectDeleteItemClick() {
  DeleteActiveObject3D(list_, scene_.GetCamera());
  RefreshAll();
}

void TFormObject3D::ObjectPropItemClick() {
  EditObjectProperties(list_.GetActiveIndex());
}

// Edits the object at `index`, which need not be the active one. The picker recolours the object
// while the dialog is open, so the old colour and position are noted first and put back unless the
// dialog ends with OK. The object must stay in the list until then, because the callback and this
// method hold a plain pointer to it.
void TFormObject3D::EditObjectProperties(int index) {
  CObject3D* o = list_.GetItem(index);
  if (o == nullptr) return;
  const std::uint32_t color = o->GetColor();
  const CVector3 position = o->position;
  TFormObject3DProperty& dialog = PropertyDialog();
  // The picker recolours the object the dialog was opened for, wherever the list's active one is.
  dialog.LoadObject(*o, [this, o](std::uint32_t picked) {
    o->SetColor(picked);
    Redraw();
  });
  if (dialog.ShowModal() == ModalResult::Ok) {
    // The name is written only on OK, so cancelling has no name to restore.
    o->name = dialog.Name();
    if (dialog.ColorEnabled()) newObjectColor_ = dialog.CurrentColor();
    CVector3 typed;
    // A position that cannot be read leaves the object's position alone; the name and colour still
    // count.
    if (dialog.ReadPosition(typed)) o->position = typed;
    Changed();
  } else {
    o->SetColor(color);
    o->position = position;
  }
  Redraw();
}

// Built on first use and then reused, so it may still hold the last object's values; LoadObject()
// has to run before each ShowModal().
TFormObject3DProperty& TFormObject3D::PropertyDialog() {
  if (property_ == nullptr) property_ = new TFormObject3DProperty(this);
  return *property_;
}

// ---- Camera

void TFormObject3D::CameraAddItemClick() {
  if (SaveCamera3D(list_, scene_.GetCamera(), UiTextObject3D(15)) == nullptr) return;
  Changed();
  UpdatePanels();
  Redraw();
}

// Copies the default camera's viewpoint into the scene's own camera and leaves the active object
// as it is. The page is reloaded because its update button depends on whether the scene's camera
// matches the saved one.
void TFormObject3D::CameraDefaultItemClick() {
  const CObject3D* camera = list_.GetItem(list_.FindDefaultCamera());
  if (camera == nullptr) return;
  scene_.GetCamera().LoadFrom(*camera);
  Changed();
  UpdatePanels();
  Redraw();
}

void TFormObject3D::CameraActiveItemClick() {
  const CObject3D* o = list_.GetActive();
  if (o == nullptr) return;
  TCamera3D& camera = scene_.GetCamera();
  // The order matters: Reset() would wipe a target set before it, and UpdateEye() has to work from
  // the new target.
  camera.Reset();
  camera.target = o->position;
  camera.UpdateEye();
  Changed();
  UpdatePanels();
  Redraw();
}

void TFormObject3D::CameraInitItemClick() {
  scene_.GetCamera().Reset();
  Changed();
  UpdatePanels();
  Redraw();
}

// ---- Scene

void TFormObject3D::SceneCullingItemClick() {
  scene_.SetCulling(!scene_.GetCulling());
  Changed();
  Redraw();
}

void TFormObject3D::SceneShadowingItemClick() {
  scene_.SetShadowing(!scene_.GetShadowing());
  Changed();
  Redraw();
}

void TFormObject3D::SceneOverlayItemClick() {
  // The overlay is a way of looking, not part of the scene: it leaves the modified mark alone.
  view_->SetBackground(SceneOverlayItem->isChecked() && document_ != nullptr ? &background_ : nullptr);
  Layout();
  Redraw();
}

}  // namespace zenk
