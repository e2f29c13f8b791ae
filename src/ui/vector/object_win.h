#pragma once
// The object panel: the tool window that lists the objects of the active vector layer, adds, edits,
// orders and deletes them, and carries the vector clipboard's cut, copy and paste. On a raster layer
// it shows the layer's information, and a popup sets the halftone ruling of a 1-bit layer. Without a
// document the list is empty and every command does nothing.
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit/vector_clipboard.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/text/font_list.h"
#include "platform/tool_window.h"
#include "ui/panels/widgets/named_menus.h"
#include "ui/vector/object_commands.h"

class QAction;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTimer;

namespace zenk {

class CImagePanel;
class CMangaLayer;
class CMangaViewObject;
class IPanelHost;
template <class T, int N>
class class_array_sel;
class CMangaVector;
using CMangaVectors = class_array_sel<CMangaVector, 1024>;

/// Whether four points are an axis-aligned rectangle; its box (w, h made positive) when they are.
bool IsAxisRectangle(const std::vector<CVector2d>& points, double& x, double& y, double& w, double& h);

class TFormObject final : public CToolWindow {
 public:
  explicit TFormObject(IPanelHost& host);
  ~TFormObject() override;

  // ---- The panel, its list and its commands (object_win.cpp, object_win_commands.cpp)

  void SetDefaultPlacement() override;
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;

  /// An open document as the clipboard reaches it, and how its window shows a change made while it
  /// is not the active one.
  struct TOpenDocument {
    TVectorClipDocument clip;
    std::function<void()> refresh;
  };
  /// The documents the clipboard may name; without it only the active document is open.
  void SetOpenDocuments(std::function<std::vector<TOpenDocument>()> documents);

  /// Draws the list for the active document and names what it shows in the caption.
  void RedrawList();
  /// Sizes the list to the panel, keeping the active layer's scroll position.
  void ResizeList();
  /// The watch timer's turn: once a change of the active 8- or 32-bit layer is more than a second old
  /// at `nowMs` and no operation runs, its histograms are counted again and the header redrawn. True
  /// when they were.
  bool RefreshSettledHistogram(std::uint32_t nowMs);
  void UpdateCaption();
  /// While a row is dragged with the pointer above or below the list, scrolls 20 pixels that way.
  void AutoScroll();
  /// The objects of the active document's active layer when it is a vector layer, else null.
  CMangaVectors* GetActiveVectors() const;
  /// The object of the active vector layer that a click at canvas point (x, y) picks, or -1.
  std::int32_t ObjectAt(double x, double y) const;

  // Menu state, as when the Object and Select menus open.
  void ObjectItemClick();
  void SelectItemClick();

  // The Object menu.
  void ObjectAddRectItemClick();
  void ObjectAddEllipseItemClick();
  void ObjectAddFrameItemClick();
  void ObjectAddFrameRectItemClick();
  void ObjectAddPolygonItemClick();
  /// A text object at the middle of the view.
  void ObjectAddTextItemClick();
  void ObjectAddImageItemClick();
  /// Adds the picture at `path` as an image object; says why when it cannot be read.
  bool AddImageObject(const std::u16string& path);
  void ObjectAddComicItemClick();
  /// A 3D perspective object over the selection's bounds, or 640 x 480 at the middle of the window.
  void ObjectAdd3DItemClick();
  void ObjectCopyItemClick();
  void ObjectMoveItemClick();
  void ObjectCenterItemClick();
  void ObjectMirrorItemClick();
  void ObjectUpsideItemClick();
  void ObjectStretchItemClick();
  void ObjectStretchFixedItemClick();
  void ObjectConvertPolygonItemClick();
  void ObjectConvertFrameItemClick();
  void ObjectConvertFrameRectItemClick();
  void ObjectConvertImageItemClick();
  void ObjectImportFileItemClick();
  void ObjectPropertyItemClick();
  /// Replaces the layer's objects by those of the ".rvl" file, as one step; a file that cannot be read
  /// is reported and leaves the layer and its history as they were.
  bool ImportVectorFile(const std::u16string& path);
  /// The save dialog for the ".rvl" file of the active layer's objects.
  void ExportVectorFile();
  /// Writes the active layer's objects to the ".rvl" file; a failure is reported.
  bool WriteVectorFile(const std::u16string& path);
  /// Deletes the selected objects (the main window's clear on a vector layer too); nothing on a
  /// locked layer.
  void ObjectDeleteItemClick();
  void SelectAllItemClick();
  void SelectInverseItemClick();
  /// The 1-bit layers' halftone screen: `lines` per inch at the document's resolution.
  void SetHalftoneLines(std::int32_t lines);

  // The vector clipboard.
  void CopyVectors();
  void CutVectors();
  void CopyVectorsToClipboard(VectorClipKind kind);
  bool CanPasteVectors() const;
  /// The clipboard's record, found among the open documents with the checks of a paste.
  bool ReadVectorClipboard(TVectorClipRecord& record, TVectorClipSource& source) const;
  void PasteVectors();
  /// Recomputes every cut mark from the clipboard's record and redraws the list.
  void MarkCutVectors();
  /// Empties the clipboard's record when it holds one of vector objects; other contents stay.
  static void ClearVectorClipboard();

  /// The menu item of that objectName.
  QAction* FindItem(std::string_view name) const;
  CMangaViewObject& ListView() { return *view_; }
  const CFontList& Fonts() const { return fonts_; }
  /// The text of the Object catalogue (0 "Layer Information" ... 5 "Failed to open file").
  static std::u16string GetUiText(std::int32_t id);

  // Controls, named as the caption table names them.
  QMenuBar* MainMenu = nullptr;
  QMenu* ObjectItem = nullptr;
  QMenu* SelectItem = nullptr;
  QMenu* PopupMenu = nullptr;
  CImagePanel* PaintBoxList = nullptr;
  QScrollBar* ScrollBarY = nullptr;

  // ---- Object properties and text commands (object_win_edit.cpp)

  /// The properties of object `index` of the active layer (-1: none); for a raster layer the dialog of
  /// the information header's row at `headerY` (the list's last pointer row position).
  void EditProperties(std::int32_t index, std::int32_t headerY = -1);
  /// A text object with its top left at canvas point (x, y), through the text dialog.
  void AddTextObject(std::int32_t x, std::int32_t y);
  /// The shell's levels and binarisation dialogs that the raster layers' header opens.
  void SetRasterHeaderDialogs(TRasterHeaderDialogs dialogs) { headerDialogs_ = std::move(dialogs); }

 protected:
  void FormShow() override { ResizeList(); }
  void FormResize() override;
  bool FormKeyDown(VirtualKey key, ShiftState shift) override;
  bool FormKeyUp(VirtualKey key, ShiftState shift) override;
  QRect ListArea() const override;
  void PointerLeftList() override;

 private:
  /// Mirrors or turns upside down the selected objects of the active vector layer, as one step.
  void FlipSelectedObjects(const std::string& caption, void (CMangaVector::*flip)());
  /// The conversions' frame: one object-copy step, `convert`, the thumbnails and the redraw.
  void ConvertObject(CMangaLayer& layer, std::int32_t index, CMangaVector& object, bool resizeThumb,
                     const std::function<void(CMangaVector&)>& convert);
  void BuildControls();
  void BuildMenus();
  void LoadIcons();
  QAction* AddItem(QMenu* menu, std::string_view name);
  void ConnectItems();

  void ListMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void ListMouseMove(ShiftState shift, int x, int y);
  void ListMouseUp(MouseButton button, ShiftState shift, int x, int y);
  void ListDoubleClick();
  void ShowHalftonePopup();
  /// Each layer keeps its own list position.
  void SaveListScroll();

  /// What the commands work on: the active layer of the active document, with its index.
  CMangaLayer* ActiveLayer(std::int32_t* index = nullptr) const;
  /// An unlocked vector layer with exactly one selected object, which is active.
  CMangaVector* SingleSelected() const;
  /// After an object command: the layer's cache, the document, navigator, layer panel and this list.
  void RefreshAfterEdit(CMangaLayer& layer);
  void AfterTransform();
  void AddShape(std::int32_t message, bool frame);
  /// A new object at the insert position with its undo step, or null for a full list.
  CMangaVector* InsertObject(CMangaLayer& layer, std::int32_t layerIndex, const char* caption);
  /// The canvas point under the middle of the document window, inside the canvas.
  void ClientCenterOnCanvas(std::int32_t& x, std::int32_t& y) const;
  std::vector<TOpenDocument> OpenDocuments() const;
  static std::vector<TVectorClipDocument> ClipDocuments(const std::vector<TOpenDocument>& documents);

  IPanelHost& panelHost_;

  // ---- Panel state

  std::unique_ptr<CMangaViewObject> view_;
  std::array<CImage32, 11> icons_;
  CNamedMenus items_;
  std::function<std::vector<TOpenDocument>()> openDocuments_;
  CFontList fonts_;
  QTimer* autoScroll_ = nullptr;

  // ---- Properties and text command state

  TRasterHeaderDialogs headerDialogs_;
};

}  // namespace zenk
