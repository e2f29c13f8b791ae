#pragma once
// The layer panel: the active document's layers through the list view, the active layer's blend
// mode, opacity, lock, protect-alpha and clipping state, the Layer, Edit and Convert menus, the add
// and delete buttons, the hover preview on the canvas, and layers imported from dropped files.
// Without a document the list is empty and every command does nothing.
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/edit/layer_commands.h"
#include "platform/image_view.h"
#include "ui/panels/layer/custom_layer.h"
#include "ui/panels/layer/layer_list_view.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/widgets/named_menus.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolButton;

namespace zenk {

class CEditContext;
class CImagePanel;
class CMangaLayer;
class CTrackBarPanel;

/// Turns the active raster layer by `angle` radians (positive counter-clockwise) as one undo step
/// "Layer (Rotate)"; the refresh mask, 0 for other kinds.
std::uint32_t RotateActiveLayer(CEditContext& context, double angle, bool interpolate);

class TFormLayer final : public CToolWindow {
 public:
  explicit TFormLayer(IPanelHost& host);
  ~TFormLayer() override;

  void SetDefaultPlacement() override;
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;

  // Refresh entries.
  void RedrawList();
  /// The property strip and the buttons from the active layer.
  void UpdateControls();
  void ScrollToActive();
  void UpdateMemoryStatus();
  void ResizeList();

  // The hover preview of a layer on the canvas.
  void EndPreview();
  bool IsPreviewing() const { return previewIndex_ != -1; }
  std::int32_t PreviewIndex() const { return previewIndex_; }
  bool IsPointerInList() const { return pointerInList_; }
  /// One tick of the drag's auto-scroll: half a row up or down while the pointer is above or below
  /// the list.
  void AutoScrollDrag();

  // Commands of the panel and of the main window's Layer actions.
  void AddLayer(LayerAddKind kind);
  /// With `ask` the user confirms first (the panel's button).
  void DeleteActiveLayer(bool ask);
  /// A ".frp" adds the document's layers; any other file is added as a picture layer.
  void ImportFile(const std::u16string& path);
  void AddLayerFromFile();
  void DuplicateLayer();
  void RasterizeLayer();
  /// Mask type 0 masks, 1 masks inverted; the same type again switches masking off.
  void ToggleMask(std::int32_t type);
  void MergeDown();
  void MergeFolder();
  void FlipLayer(bool vertical);
  /// 0 quarter turn right, 1 left, 2 half turn.
  void RotateLayerQuarter(std::int32_t kind);
  /// The fore colour becomes the colour of layer `index` (the active layer for -1).
  void ForeToLayerColor(std::int32_t index);
  void LayerToForeColor(std::int32_t index);
  void ToggleDetailView();
  /// From the main window's action (`fromBox` false) the box is inverted first.
  void ToggleProtectAlpha(bool fromBox);
  void ToggleLock(bool fromBox);
  void ToggleClipping();
  void ShowProperty();
  /// The property dialog, or the text dialog for a text layer; one undo step on OK.
  void EditLayerProperty(std::int32_t index);
  /// The halftone dialog of 8-bit layer `index`: its screen changes live, one undo step on OK, the old
  /// screen back otherwise.
  void EditLayerHalftone(std::int32_t index);
  /// Who edits text layers: the text dialog lives with the vector windows, above this panel.
  void SetTextLayerEditor(std::function<void(std::int32_t index)> editor) {
    textLayerEditor_ = std::move(editor);
  }
  /// Adds a layer from preset `index` (0..7).
  void AddCustomLayer(int index);
  CCustomLayers& Presets() { return presets_; }

  // What the menus and the main window's actions ask before running.
  bool HasDocument() const { return host_.ActiveEngine() != nullptr; }
  bool CanEdit() const;
  bool CanAdd() const;
  bool CanDuplicate() const;
  bool CanDelete() const;
  bool CanRasterize() const;
  bool CanMask() const;
  bool CanMergeDown() const;
  bool CanMergeFolder() const;

  /// The status line: "Undo 3.25MB / Total 120MB".
  static std::u16string MemoryText(std::uint64_t undoBytes, std::uint64_t totalBytes);
  /// Opacity 0..255 as the panel shows it: 128 reads "50%".
  static std::u16string AlphaText(std::int32_t alpha);

  /// The menu item of that objectName (the Convert items and presets are wired by their owners).
  QAction* FindItem(std::string_view name) const;
  CMangaViewLayer& ListView() { return *list_; }
  /// The milliseconds that time the layer preview come from the system clock unless a clock is set here
  /// (tests).
  void SetClock(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }

  // Controls, named as the caption table names them.
  QMenuBar* MainMenu = nullptr;
  QMenu* LayerItem = nullptr;
  QMenu* EditItem = nullptr;
  QMenu* ConvertItem = nullptr;
  QMenu* PopupMenu = nullptr;
  QMenu* PopupMenuCustom = nullptr;
  QLabel* LabelMode = nullptr;
  QComboBox* ComboBoxMode = nullptr;
  QLabel* LabelAlpha = nullptr;
  CTrackBarPanel* PaintBoxAlpha = nullptr;
  QLabel* LabelAlphaValue = nullptr;
  QCheckBox* CheckBoxProtect = nullptr;
  QCheckBox* CheckBoxClipping = nullptr;
  QCheckBox* CheckBoxLock = nullptr;
  CImagePanel* PaintBoxList = nullptr;
  QScrollBar* ScrollBarY = nullptr;
  QToolButton* SpeedButtonAdd1 = nullptr;
  QToolButton* SpeedButtonAdd8 = nullptr;
  QToolButton* SpeedButtonAdd32 = nullptr;
  QToolButton* SpeedButtonAddVector = nullptr;
  QToolButton* SpeedButtonAddCustom = nullptr;
  QToolButton* SpeedButtonAddFolder = nullptr;
  QToolButton* SpeedButtonRemove = nullptr;
  QStatusBar* StatusBar = nullptr;

 protected:
  void ReadOwnSettings(const CConfigFile& config) override;
  void WriteOwnSettings(CConfigFile& config) const override;
  void FormResize() override;
  void FormMouseLeave() override;
  bool FormKeyDown(VirtualKey key, ShiftState shift) override;
  bool FormKeyUp(VirtualKey key, ShiftState shift) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend struct TFormLayerTestPeer;

  std::function<void(std::int32_t)> textLayerEditor_;

  IPanelHost& PanelHost() const { return host_; }
  void BuildControls();
  void BuildMenus();
  void LoadIcons();
  QAction* AddItem(QMenu* menu, std::string_view name);
  void UpdateLayerMenu();
  void UpdateEditMenu();
  /// The layer takes the fore colour (opaque); the canvas, the navigator and the list follow.
  void ApplyForeColor(CMangaLayer& layer);

  void ListMouseDown(MouseButton button, int x, int y);
  void ListMouseMove(int x, int y);
  void ListMouseUp(MouseButton button, int x, int y);
  void ListDoubleClick();
  void CarryOut(const TLayerListAction& action);
  void UpdatePreview();
  void UpdateCursor();
  void ShowColorPopup();

  void BlendSelected(int index);
  void OpacityDragged();
  void OpacityReleased();
  void DrawOpacityBar();
  void TitlePresetItems();
  /// The active document's engine with no floating content: what the add, delete and menu commands
  /// need.
  bool HasIdleDocument() const;
  bool KeyHeld(VirtualKey key) const;
  std::uint32_t Now() const;

  IPanelHost& host_;
  std::unique_ptr<IListScrollBar> scrollState_;
  std::unique_ptr<CMangaViewLayer> list_;
  CImageViewWin32* surface_ = nullptr;
  // The held modifiers; the desktop's when none is set.
  const CHostKeys* keys_ = nullptr;
  std::function<std::uint32_t()> clock_;
  CNamedMenus menus_;
  CCustomLayers presets_;
  std::array<QAction*, CCustomLayers::kCount> presetItems_{};
  std::array<QAction*, CCustomLayers::kCount> presetPopupItems_{};
  std::array<CImage32, 7> kindIcons_;
  std::array<CImage32, 2> linkIcons_;
  QTimer* autoScroll_ = nullptr;
  std::int32_t previewIndex_ = -1;
  std::uint32_t pressTime_ = 0;
  MouseButton buttonMask_ = MouseButton::None;
  bool pointerInList_ = false;
  bool opacityDragging_ = false;
  std::int32_t cursor_ = 0;
};

}  // namespace zenk
