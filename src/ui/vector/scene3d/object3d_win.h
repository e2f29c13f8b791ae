#pragma once
// The 3D scene editor: the modal window in which the artist sets up the scene of a 3D perspective
// object. It works on its own copy of the object's list and scene settings, shows them in the
// interactive view with a tool row, a page for the active object, the object list and a status line,
// and writes the copy back only when the caller applies it after OK.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "core/raster/geom/rect.h"
#include "core/vector/scene3d/scene3d.h"
#include "core/vector/scene3d/scene3d_view.h"
#include "platform/dialog.h"
#include "platform/hook_message.h"
#include "platform/image_panel.h"
#include "ui/panels/views/list3d_view.h"
#include "ui/vector/object_dialog_parts.h"

namespace zenk {

class CMangaEngine;
class CMangaVector;
class TFormObject3DProperty;

class TFormObject3D final : public CDialog, private IScene3DWindow {
 public:
  explicit TFormObject3D(QWidget* owner);
  ~TFormObject3D() override;

  // ---- What the object panel calls

  /// Loads a copy of the 3D object's scene and list; the view takes the object's aspect.
  void BeginEdit(CMangaVector& object);
  /// A fresh scene (the stage and the default camera) for a new object of the kept rectangle.
  void BeginNew();
  /// Writes the working list and scene settings into the object; a camera never stays active there.
  void ApplyTo(CMangaVector& object);
  /// The rectangle of the edited object in document pixels, which the view's aspect follows.
  void SetObjectRect(const NRECT& rect) { objectRect_ = rect; }
  const NRECT& GetObjectRect() const { return objectRect_; }
  /// The document whose picture "Overlay Canvas" shows under the scene; null for none.
  void SetDocument(const CMangaEngine* engine) { document_ = engine; }
  /// The caller's copies of the object's state while the window is open.
  CObjects3DList& BackupList() { return backupList_; }
  CScene3D& BackupScene() { return backupScene_; }

  CObjects3DList& WorkingList() { return list_; }
  CScene3D& WorkingScene() { return scene_; }
  CScene3DView& View() { return *view_; }
  std::uint32_t NewObjectColor() const { return newObjectColor_; }

  // ---- Commands, also run by the tests

  void ObjectAddBoxItemClick();
  void ObjectAddPlaneItemClick();
  void ObjectAddRoofItemClick();
  void ObjectAddStairwayItemClick();
  void ObjectAddFileItemClick();
  /// Adds the model file at `path`; says so when it cannot be read. True when an object was added.
  bool AddModelFile(const std::u16string& path);
  void ObjectGroundItemClick();
  void ObjectBillboardItemClick();
  void ObjectDupItemClick();
  void ObjectConvertBoxItemClick();
  void ObjectConvertPlaneItemClick();
  void ObjectConvertRoofItemClick();
  void ObjectConvertNormalItemClick();
  void ObjectConvertAxisClick(int axis);
  void ObjectRotAxisClick(int axis);
  void ObjectDeleteItemClick();
  void ObjectPropItemClick();
  void CameraAddItemClick();
  void CameraDefaultItemClick();
  void CameraActiveItemClick();
  void CameraInitItemClick();
  void SceneCullingItemClick();
  void SceneShadowingItemClick();
  void SceneOverlayItemClick();
  /// The property dialog for the object at `index` (Part of the Object menu and the list's double click).
  void EditObjectProperties(int index);
  /// Enables and checks the menu items for the active object.
  void UpdateMenuState();

  void UpdatePanels();
  void Redraw();
  void UpdateStatus();
  void UpdateCaption();
  void UpdateCursor();
  void UpdateCameraButton();
  void Layout();

  TFormObject3DProperty& PropertyDialog();

  // The tab pages' apply operations.
  void ApplyBox();
  void ApplyPlane();
  void ApplyCamera();
  void ApplyRoof(bool updatePanels);
  void ApplyStairway();
  void ApplyModel();

  // ---- Components, named as the caption table names them

  QMenuBar* MainMenu;
  QMenu* ObjectItem;
  QAction* ObjectAddBoxItem;
  QAction* ObjectAddPlaneItem;
  QAction* ObjectAddRoofItem;
  QAction* ObjectAddStairwayItem;
  QAction* ObjectAddFileItem;
  QAction* ObjectGroundItem;
  QAction* ObjectBillboardItem;
  QAction* ObjectDupItem;
  QMenu* ObjectConvertItem;
  QAction* ObjectConvertBoxItem;
  QAction* ObjectConvertPlaneItem;
  QAction* ObjectConvertRoofItem;
  QAction* ObjectConvertNormalItem;
  QAction* ObjectConvertXItem;
  QAction* ObjectConvertYItem;
  QAction* ObjectConvertZItem;
  QAction* ObjectRotXItem;
  QAction* ObjectRotYItem;
  QAction* ObjectRotZItem;
  QAction* ObjectDeleteItem;
  QAction* ObjectPropItem;
  QMenu* CameraItem;
  QAction* CameraAddItem;
  QAction* CameraDefaultItem;
  QAction* CameraActiveItem;
  QAction* CameraInitItem;
  QMenu* SceneItem;
  QAction* SceneCullingItem;
  QAction* SceneShadowingItem;
  QAction* SceneOverlayItem;

  CImagePanel* PaintBoxView;
  CImagePanel* PaintBoxTool;
  QTabWidget* PageControl;
  QWidget* TabSheetBox;
  QWidget* TabSheetPlane;
  QWidget* TabSheetCamera;
  QWidget* TabSheetRoof;
  QWidget* TabSheetStairway;
  QWidget* TabSheetObj;
  QLineEdit* EditBoxX;
  QLineEdit* EditBoxY;
  QLineEdit* EditBoxZ;
  QLabel* LabelBoxLong;
  QLineEdit* EditBoxDivLong;
  CStepButtons* UpDownBoxDivLong;
  QLabel* LabelBoxShort;
  QLineEdit* EditBoxDivShort;
  CStepButtons* UpDownBoxDivShort;
  QLineEdit* EditPlaneX;
  QLineEdit* EditPlaneZ;
  QLabel* LabelPlaneLong;
  QLineEdit* EditPlaneDivLong;
  CStepButtons* UpDownPlaneDivLong;
  QLabel* LabelPlaneLongValue;
  QLabel* LabelPlaneShort;
  QLineEdit* EditPlaneDivShort;
  CStepButtons* UpDownPlaneDivShort;
  QLabel* LabelPlaneShortValue;
  QLabel* LabelPlaneTemplate;
  QComboBox* ComboBoxPlaneTemplate;
  QLabel* LabelCameraAngle;
  QSlider* TrackBarCameraAngle;
  QLabel* LabelCameraAngleValue;
  QLabel* LabelCameraRot;
  QSlider* TrackBarCameraRot;
  QLabel* LabelCameraRotValue;
  QCheckBox* CheckBoxDefaultCamera;
  QPushButton* ButtonCameraUpdate;
  QLineEdit* EditRoofX;
  QLineEdit* EditRoofY;
  QLineEdit* EditRoofZ;
  QLabel* LabelRoofLong;
  QLineEdit* EditRoofDivLong;
  CStepButtons* UpDownRoofDivLong;
  QLabel* LabelRoofShort;
  QLineEdit* EditRoofDivShort;
  CStepButtons* UpDownRoofDivShort;
  QLabel* LabelRoofCenter;
  QSlider* TrackBarRoofCenter;
  QLabel* LabelRoofCenterValue;
  QLineEdit* EditStairwayX;
  QLineEdit* EditStairwayY;
  QLineEdit* EditStairwayZ;
  QLabel* LabelStairwayLong;
  QLineEdit* EditStairwayDivLong;
  CStepButtons* UpDownStairwayDivLong;
  QLabel* LabelStairwayShort;
  QLineEdit* EditStairwayDivShort;
  CStepButtons* UpDownStairwayDivShort;
  QLabel* LabelStairwayStep;
  QLineEdit* EditStairwayStep;
  CStepButtons* UpDownStairwayStep;
  QLineEdit* EditObjX;
  QLineEdit* EditObjY;
  QLineEdit* EditObjZ;
  QCheckBox* CheckBoxObjAspect;
  CImagePanel* PaintBoxList;
  QScrollBar* ScrollBar;
  QWidget* Panel;
  QPushButton* BitBtnOk;
  QStatusBar* StatusBar;
  QTimer* Timer;

 protected:
  void FormShow() override;
  void FormHide() override;
  void FormResize() override;
  bool FormKeyDown(VirtualKey key, ShiftState shift) override;
  bool FormMouseWheel(int delta, ShiftState shift, QPoint position) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  enum class StatusMode { Camera = 0, Angles = 1, Refused = 2 };

  void Present(const CImage32& image) override;
  void BuildMenus();
  void BuildPages();
  void BuildRightColumn();
  QWidget* MakePage(std::string_view name, const QString& tab, QLayout* layout);
  QLineEdit* SizeEdit(std::string_view name);
  CStepButtons* StepsFor(QLineEdit* edit, std::string_view name, void (TFormObject3D::*apply)());
  void SizeEdited(QLineEdit* edit, void (TFormObject3D::*apply)());
  void ModelSizeEdited(int axis);
  void ComboBoxPlaneTemplateSelect(int index);
  void TrackBarCameraChange();
  void CheckBoxDefaultCameraClick();
  void ButtonCameraUpdateClick();
  void TrackBarRoofCenterChange();
  void BitBtnOkClick();
  void ShowOnlyPage(QWidget* page);
  void UpdateBoxLikePanel(CObject3D& o, double x, double y, double z, QLineEdit* ex, QLineEdit* ey,
                          QLineEdit* ez, QLabel* longLabel, QLineEdit* divLong, CStepButtons* longSteps,
                          QLineEdit* divShort);
  void ApplyRoofWithPanels();
  void ShowField(QLineEdit* edit, const QString& text);
  void WhileTyping(QLineEdit* edit, const std::function<void()>& apply);
  void SetMode(Scene3DMode mode);
  void PaintAll();
  void PaintToolRow();
  void DrawList();
  void Changed();
  void RefreshAll();
  void AddShape(Object3DKind kind, std::int32_t nameText);
  void RenderBackground();

  void ViewMouseDown(MouseButton button, int x, int y);
  void ViewMouseMove(int x, int y);
  void ViewMouseUp(MouseButton button, int x, int y);
  void ToolMouseDown(int x);
  void ListMouseDown(MouseButton button, ShiftState shift, int x, int y);

  CMangaViewList3D listPanel_;
  std::array<CImage32, 3> markers_;
  std::array<CImage32, 3> tools_;
  std::int32_t pressedButton_ = 1;
  bool overView_ = true;
  StatusMode statusMode_ = StatusMode::Camera;
  std::uint32_t newObjectColor_;
  CObjects3DList list_;
  CScene3D scene_;
  std::unique_ptr<CScene3DView> view_;
  CImageViewWin32 toolRow_;
  CImage32 background_;
  QImage shown_;
  NRECT objectRect_{0, 0, 640, 480};
  const CMangaEngine* document_ = nullptr;
  CObjects3DList backupList_;
  CScene3D backupScene_;
  CHookMessage hooks_;
  TFormObject3DProperty* property_ = nullptr;
  QLineEdit* typing_ = nullptr;
};

}  // namespace zenk
