/*
 * Runs the dockable layer panel: a list drawn into its own image, a strip for the active layer's
 * blend, opacity and flags, add and remove buttons, and menus. Pointer events in the list go to
 * `list_`, which answers with refresh bits and, for a press, an action that `CarryOut` turns into
 * an undo step and a change to the layer. Blend and opacity edits keep the same order: record the
 * old property, change the layer, invalidate the view, mark the document modified, then hand
 * refresh bits to the host. `UpdateFromMask` works the other way, redrawing the list and reloading
 * the controls from the active engine. The hover row and drag source live in `list_`, so it must
 * see a pointer event before the cursor, preview or popup code reads them.
 */
#include "ui/panels/layer/layer_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

#include "core/base/clock.h"
#include "core/base/config_file.h"
#include "core/base/number_text.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/select_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/host.h"
#include "core/host/wait_cursor.h"
#include "core/lang/message_text.h"
#include "core/view/document_preview.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "platform/scroll_bar.h"
#include "ui/panels/layer/blend_combo.h"
#include "ui/panels/layer/custom_layer_win.h"
#include "ui/panels/layer/layer_area_commands.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/layer/layer_convert.h"
#include "ui/panels/layer/layer_panel_art.h"
#include "ui/panels/widgets/list_scroll_bar.h"
#include "ui/panels/widgets/track_bar_panel.h"

namespace zenk {

namespace {

constexpr int kWindowWidth = 230;
constexpr int kWindowHeight = 280;
constexpr int kButtonSide = 20;
// Counted from the last press in the list, not from the moment the pointer comes to rest;
// `UpdatePreview` makes the comparison.
constexpr std::uint32_t kPreviewDelayMs = 400;
// Each tick moves the list by half a row, so 20 ticks a second scroll about ten rows a second.
constexpr int kAutoScrollMs = 50;
constexpr std::string_view kSection = "LayerWindow";

// The Layer menu, in menu order; an empty name is a separator.
constexpr std::string_view kLayerMenu[] = {
    "LayerAdd1Item",
    "LayerAdd8Item",
    "LayerAdd32Item",
    "LayerAddVectorItem",
    "LayerAddFolderItem",
    "LayerAddCustomItem",
    "LayerAddFileItem",
    "",
    "LayerCopyItem",
    "LayerRasterItem",
    "",
    "LayerMaskItem",
    "LayerMaskInverseItem",
    "",
    "LayerPropertyItem",
    "",
    "LayerDeleteItem",
};
// An empty name is a separator here too. `BuildMenus` looks entries up by these names to connect
// them and to hang the rotation submenu, so a name changed here must change there as well.
constexpr std::string_view kEditMenu[] = {
    "EditMergeItem",
    "EditMergeFolderItem",
    "",
    "EditStretchItem",
    "EditRotateItem",
    "",
    "EditExpandItem",
    "EditContractItem",
    "EditHomogenItem",
    "",
    "EditFore2LayerItem",
    "EditLayer2ForeItem",
    "",
    "EtcDetailViewItem",
};
constexpr std::string_view kRotateMenu[] = {
    "EditRotateMirrorItem", "EditRotateUpsideItem", "", "EditRotateRightItem", "EditRotateLeftItem",
    "EditRotate180Item",    "EditRotateRadItem",
};
// Cursors by the panel's codes, their drawing names and hot spots.
enum PanelCursor : int {
  kCursorDefault = 0,
  kCursorNoEntry,
  kCursorDrag,
  kCursorSelectRange,
  kCursorSelectRangePlus,
  kCursorLinkEnable,
  kCursorLinkDisable,
  kCursorMaskEnable,
  kCursorMaskDisable,
  kCursorClipEnable,
  kCursorClipDisable,
};

// Builds a new cursor on each call, which is why `UpdateCursor` comes here only when the code has
// changed. Codes without a case get the arrow.
QCursor CursorOf(int code) {
  switch (code) {
    case kCursorNoEntry:
      return QCursor(Qt::ForbiddenCursor);
    case kCursorDrag:
      return QCursor(Qt::DragMoveCursor);
    case kCursorSelectRange:
      return LayerPanelCursor("SELECTRANGE");
    case kCursorSelectRangePlus:
      return LayerPanelCursor("SELECTRANGEPLUS");
    case kCursorLinkEnable:
      return LayerPanelCursor("LAYERLINK_ENABLE");
    case kCursorLinkDisable:
      return LayerPanelCursor("LAYERLINK_DISABLE");
    case kCursorMaskEnable:
      return LayerPanelCursor("MASK_ENABLE");
    case kCursorMaskDisable:
      return LayerPanelCursor("MASK_DISABLE");
    case kCursorClipEnable:
      return LayerPanelCursor("CLIP_ENABLE");
    case kCursorClipDisable:
      return LayerPanelCursor("CLIP_DISABLE");
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace

// The handlers that `BuildControls` installs use `list_` and `surface_`, which are made only after
// it returns, so nothing in `BuildControls` may set them off. `LoadIcons` in turn needs `list_`,
// and the closing `UpdateControls` needs the finished controls.
TFormLayer::TFormLayer(IPanelHost& host)
    : CToolWindow(host, "TFormLayer", kSection, ToolFrame::Sizeable), host_(host) {
  setWindowTitle(QStringLiteral("レイヤー"));
  setAcceptDrops(true);
  setMouseTracking(true);
  BuildControls();
  BuildMenus();
  scrollState_ = std::make_unique<CListScrollBar>(*ScrollBarY);
  auto surface = std::make_unique<CImageViewWin32>();
  // The list takes ownership of the surface; this plain pointer is kept to reach its size and
  // image, and must not be used once the list has gone.
  surface_ = surface.get();
  list_ = std::make_unique<CMangaViewLayer>(std::move(surface));
  list_->Attach(scrollState_.get(), 0);
  LoadIcons();
  // Runs only during a drag in the list: `ListMouseDown` starts it, and `ListMouseUp` or
  // `AutoScrollDrag` itself stops it.
  autoScroll_ = new QTimer(this);
  autoScroll_->setInterval(kAutoScrollMs);
  connect(autoScroll_, &QTimer::timeout, this, [this] { AutoScrollDrag(); });
  for (QWidget* control :
       std::initializer_list<QWidget*>{ComboBoxMode, CheckBoxProtect, CheckBoxLock, CheckBoxClipping})
    HookControl(control);
  UpdateControls();
  Dock();
}

TFormLayer::~TFormLayer() = default;

void TFormLayer::BuildControls() {
  LabelMode = Label("LabelMode", QStringLiteral("ブレンド"));
  ComboBoxMode = ComboBox("ComboBoxMode");
  ComboBoxMode->setMaxVisibleItems(12);
  LabelAlpha = Label("LabelAlpha", QStringLiteral("不透明度"));
  PaintBoxAlpha = Make<CTrackBarPanel>("PaintBoxAlpha");
  // The bar works in the layer's own alpha units, 0 to 255; percent exists only in the label,
  // through `AlphaText`.
  PaintBoxAlpha->SetSingle(0.0, 255.0, 255.0);
  PaintBoxAlpha->setMinimumWidth(100);
  LabelAlphaValue = Label("LabelAlphaValue", QStringLiteral("100%"));
  // Reserves room for the widest text, so the bar beside it keeps its width as the value drops
  // from 100% to fewer digits.
  LabelAlphaValue->setMinimumWidth(
      QFontMetrics(LabelAlphaValue->font()).horizontalAdvance(QStringLiteral("100%")) + 2);
  CheckBoxProtect = CheckBox("CheckBoxProtect", QStringLiteral("透明度保護"));
  CheckBoxClipping = CheckBox("CheckBoxClipping", QStringLiteral("クリッピング"));
  CheckBoxLock = CheckBox("CheckBoxLock", QStringLiteral("ロック"));

  auto* panel = Make<QWidget>("Panel");
  auto* strip = new QGridLayout(panel);
  strip->setContentsMargins(2, 2, 2, 2);
  strip->setHorizontalSpacing(4);
  strip->setVerticalSpacing(2);
  strip->addWidget(LabelMode, 0, 0);
  strip->addWidget(ComboBoxMode, 0, 1, 1, 2);
  strip->addWidget(LabelAlpha, 1, 0);
  strip->addWidget(PaintBoxAlpha, 1, 1);
  strip->addWidget(LabelAlphaValue, 1, 2);
  // The boxes in two columns, so that the translated captions fit the panel's default width.
  strip->addWidget(CheckBoxProtect, 2, 0, 1, 2);
  strip->addWidget(CheckBoxLock, 2, 2);
  strip->addWidget(CheckBoxClipping, 3, 0, 1, 2);
  strip->setColumnStretch(1, 1);
  AddWidget(panel);

  PaintBoxList = Make<CImagePanel>("PaintBoxList");
  // At least one whole row stays visible however small the window gets.
  PaintBoxList->setMinimumSize(120, CMangaViewLayer::kRowHeight);
  PaintBoxList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ScrollBarY = Make<QScrollBar>("ScrollBarY");
  ScrollBarY->setOrientation(Qt::Vertical);
  // The enabled state doubles as the sign that there is something to scroll: `ScrollToActive` and
  // `AutoScrollDrag` leave a disabled bar alone.
  ScrollBarY->setEnabled(false);
  HookControl(ScrollBarY);
  auto* listRow = Row({PaintBoxList, ScrollBarY});
  listRow->setSpacing(0);
  AddLayout(listRow);

  const auto button = [this](std::string_view name) {
    auto* made = Make<QToolButton>(name);
    made->setFixedSize(kButtonSide + 4, kButtonSide + 4);
    made->setIconSize(QSize(kButtonSide, kButtonSide));
    made->setAutoRaise(true);
    return made;
  };
  SpeedButtonAdd1 = button("SpeedButtonAdd1");
  SpeedButtonAdd8 = button("SpeedButtonAdd8");
  SpeedButtonAdd32 = button("SpeedButtonAdd32");
  SpeedButtonAddVector = button("SpeedButtonAddVector");
  SpeedButtonAddCustom = button("SpeedButtonAddCustom");
  SpeedButtonAddFolder = button("SpeedButtonAddFolder");
  SpeedButtonRemove = button("SpeedButtonRemove");
  auto* layerOp = Make<QWidget>("PanelLayerOp");
  auto* buttons = Row({SpeedButtonAdd1, SpeedButtonAdd8, SpeedButtonAdd32, SpeedButtonAddVector, TSpace{4},
                       SpeedButtonAddCustom, TSpace{4}, SpeedButtonAddFolder, kStretch, SpeedButtonRemove});
  buttons->setSpacing(0);
  buttons->setContentsMargins(2, 0, 2, 0);
  layerOp->setLayout(buttons);
  AddWidget(layerOp);
  StatusBar = TForm<QWidget>::StatusBar("StatusBar");
  AddWidget(StatusBar);
  if (QLayout* root = layout()) {
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);
  }

  CImagePanel::THandlers& handlers = PaintBoxList->Handlers();
  handlers.mouseDown = [this](MouseButton b, ShiftState, int x, int y) { ListMouseDown(b, x, y); };
  handlers.mouseMove = [this](ShiftState, int x, int y) { ListMouseMove(x, y); };
  handlers.mouseUp = [this](MouseButton b, ShiftState, int x, int y) { ListMouseUp(b, x, y); };
  handlers.doubleClick = [this] { ListDoubleClick(); };
  // The wheel is passed to the host for routing; the list does not move its own bar here.
  handlers.mouseWheel = [this](int delta, ShiftState shift, int, int) {
    host_.WheelToChild(delta, shift);
    return true;
  };
  handlers.resized = [this](int, int) { ResizeList(); };
  handlers.mouseLeave = [this] { FormMouseLeave(); };
  handlers.mouseEnter = [this] { UpdateCursor(); };

  // The position is stored in the engine, so each document keeps its own scroll place and
  // `ActiveDocumentChanged` can put it back. The redraw is needed even without a document.
  connect(ScrollBarY, &QScrollBar::valueChanged, this, [this](int position) {
    if (CMangaEngine* engine = host_.ActiveEngine()) engine->SetLayerListScroll(position);
    RedrawList();
  });
  // `activated` fires for a choice by the user and not for changes made in code, so refilling the
  // box in `UpdateControls` does not come back as an edit.
  connect(ComboBoxMode, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { BlendSelected(index); });
  // A change during the drag updates the label only. The event filter installed next sees the
  // release and commits the value, so one drag gives one undo step.
  PaintBoxAlpha->OnUserChange([this] { OpacityDragged(); });
  PaintBoxAlpha->installEventFilter(this);
  // `toggled` also fires when code sets the box, so whoever loads these two boxes must block their
  // signals first, as `UpdateControls` does.
  connect(CheckBoxProtect, &QCheckBox::toggled, this, [this] { ToggleProtectAlpha(true); });
  connect(CheckBoxLock, &QCheckBox::toggled, this, [this] { ToggleLock(true); });
  // Clipping acts when the box is released, so that the refresh's own setting of the box changes nothing.
  connect(CheckBoxClipping, &QCheckBox::clicked, this, [this] { ToggleClipping(); });
  OnClick(SpeedButtonAdd1, [this] { AddLayer(LayerAddKind::Bit1); });
  OnClick(SpeedButtonAdd8, [this] { AddLayer(LayerAddKind::Bit8); });
  OnClick(SpeedButtonAdd32, [this] { AddLayer(LayerAddKind::Bit32); });
  OnClick(SpeedButtonAddVector, [this] { AddLayer(LayerAddKind::Vector); });
  OnClick(SpeedButtonAddFolder, [this] { AddLayer(LayerAddKind::Folder); });
  OnClick(SpeedButtonRemove, [this] { DeleteActiveLayer(true); });
  // The preset titles are written anew each time before the popup opens, so it shows presets
  // stored since the last time.
  OnClick(SpeedButtonAddCustom, [this] {
    if (!HasIdleDocument()) return;
    TitleCustomLayerItems(presetPopupItems_, presets_);
    PopupMenuCustom->popup(QCursor::pos());
  });
}

// Every action starts disabled, so one that no menu test or popup code enables stays dead. The
// null check covers names for which no action is made.
QAction* TFormLayer::AddItem(QMenu* menu, std::string_view name) {
  QAction* action = menus_.AddItem(*menu, name);
  // Items are enabled by their menu's test as it opens.
  if (action != nullptr) action->setEnabled(false);
  return action;
}

QAction* TFormLayer::FindItem(std::string_view name) const {
  return menus_.Find(name);
}

// Creates the actions first and connects them by name afterwards. The results of `FindItem` are
// used here without a null test, so each name looked up must already have been added.
void TFormLayer::BuildMenus() {
  MainMenu = Make<QMenuBar>("MainMenu");
  MainMenu->setNativeMenuBar(false);
  layout()->setMenuBar(MainMenu);
  LayerItem = CNamedMenus::AddMenu(*MainMenu, "LayerItem", QStringLiteral("レイヤー(&L)"));
  for (const std::string_view name : kLayerMenu) AddItem(LayerItem, name);
  auto* custom = new QMenu(this);
  FindItem("LayerAddCustomItem")->setMenu(custom);
  PopupMenuCustom = new QMenu(this);
  PopupMenuCustom->setObjectName(QStringLiteral("PopupMenuCustom"));
  for (int k = 0; k < CCustomLayers::kCount; ++k) {
    // Each preset has two actions in one name registry, so their names must differ: preset 0 is
    // `LayerAddCustom0Item` in the Layer menu and `Custom0Item` in the button's popup. Both lead
    // to `AddCustomLayer(0)`.
    const std::string addName = "LayerAddCustom" + std::to_string(k) + "Item";
    const std::string popupName = "Custom" + std::to_string(k) + "Item";
    presetItems_[static_cast<std::size_t>(k)] = AddItem(custom, addName);
    presetPopupItems_[static_cast<std::size_t>(k)] = AddItem(PopupMenuCustom, popupName);
    connect(presetItems_[static_cast<std::size_t>(k)], &QAction::triggered, this,
            [this, k] { AddCustomLayer(k); });
    connect(presetPopupItems_[static_cast<std::size_t>(k)], &QAction::triggered, this,
            [this, k] { AddCustomLayer(k); });
  }
  custom->addSeparator();
  AddItem(custom, "LayerAddCustomCurrentItem");
  EditItem = CNamedMenus::AddMenu(*MainMenu, "EditItem", QStringLiteral("編集(&E)"));
  for (const std::string_view name : kEditMenu) AddItem(EditItem, name);
  auto* rotate = new QMenu(this);
  FindItem("EditRotateItem")->setMenu(rotate);
  for (const std::string_view name : kRotateMenu) AddItem(rotate, name);
  FindItem("EtcDetailViewItem")->setCheckable(true);
  ConvertItem = CNamedMenus::AddMenu(*MainMenu, "ConvertItem", QStringLiteral("変換(&T)"));
  // This menu's items are added by the conversion module, which gets the host directly; no handler
  // for them is connected below.
  AddLayerConversionItems(*ConvertItem, host_);
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  AddItem(PopupMenu, "PopupFore2Layer");
  AddItem(PopupMenu, "PopupLayer2Fore");

  // The enabled states are worked out each time a menu opens, so they need no upkeep while layers
  // change.
  connect(LayerItem, &QMenu::aboutToShow, this, [this] { UpdateLayerMenu(); });
  connect(EditItem, &QMenu::aboutToShow, this, [this] { UpdateEditMenu(); });
  const auto on = [this](std::string_view name, auto handler) {
    connect(FindItem(name), &QAction::triggered, this, handler);
  };
  on("LayerAdd1Item", [this] { AddLayer(LayerAddKind::Bit1); });
  on("LayerAdd8Item", [this] { AddLayer(LayerAddKind::Bit8); });
  on("LayerAdd32Item", [this] { AddLayer(LayerAddKind::Bit32); });
  on("LayerAddVectorItem", [this] { AddLayer(LayerAddKind::Vector); });
  on("LayerAddFolderItem", [this] { AddLayer(LayerAddKind::Folder); });
  on("LayerAddFileItem", [this] { AddLayerFromFile(); });
  on("LayerAddCustomCurrentItem", [this] { StoreActiveLayerSettings(host_, presets_); });
  on("LayerCopyItem", [this] { DuplicateLayer(); });
  on("LayerRasterItem", [this] { RasterizeLayer(); });
  on("LayerMaskItem", [this] { ToggleMask(0); });
  on("LayerMaskInverseItem", [this] { ToggleMask(1); });
  on("LayerPropertyItem", [this] { ShowProperty(); });
  on("LayerDeleteItem", [this] { DeleteActiveLayer(false); });
  on("EditMergeItem", [this] { MergeDown(); });
  on("EditMergeFolderItem", [this] { MergeFolder(); });
  on("EditRotateMirrorItem", [this] { FlipLayer(false); });
  on("EditRotateUpsideItem", [this] { FlipLayer(true); });
  on("EditRotateRightItem", [this] { RotateLayerQuarter(0); });
  on("EditRotateLeftItem", [this] { RotateLayerQuarter(1); });
  on("EditRotate180Item", [this] { RotateLayerQuarter(2); });
  // Takes one of the area commands and returns a click handler for it. The command pointer is
  // copied into the handler, which outlives this helper, and the dialogs are asked for at click
  // time; when the host has none, the click does nothing.
  const auto area = [this](void (*command)(IPanelHost&, ILayerAreaDialogs&)) {
    return [this, command] {
      if (ILayerAreaDialogs* dialogs = host_.LayerAreaDialogs()) command(host_, *dialogs);
    };
  };
  on("EditStretchItem", area(&EditStretchLayer));
  on("EditExpandItem", area(&EditExpandLayer));
  on("EditContractItem", area(&EditContractLayer));
  on("EditHomogenItem", area(&EditHomogenizeLayer));
  // The rotation dialog is the main window's.
  on("EditRotateRadItem", [this] { host_.RunCommand("EditRotateRadItem"); });
  // No row is involved in the menu commands, so -1 goes in place of a layer index; the popup
  // commands below pass the layer of the hovered row instead.
  on("EditFore2LayerItem", [this] { ForeToLayerColor(-1); });
  on("EditLayer2ForeItem", [this] { LayerToForeColor(-1); });
  on("EtcDetailViewItem", [this] { ToggleDetailView(); });
  // The row is read when the item is chosen, not when the popup opens. A negative row drops the
  // command, because `GetLayerAtRow` may not be relied on for a place without a layer.
  on("PopupFore2Layer", [this] {
    if (list_->GetHoverRow() >= 0)
      ForeToLayerColor(list_->GetLayerAtRow(host_.ActiveView(), list_->GetHoverRow()));
  });
  on("PopupLayer2Fore", [this] {
    if (list_->GetHoverRow() >= 0)
      LayerToForeColor(list_->GetLayerAtRow(host_.ActiveView(), list_->GetHoverRow()));
  });
}

// The kind and link icons are handed to the list as pointers into member arrays, so those arrays
// must not move or go away while the list draws.
void TFormLayer::LoadIcons() {
  const TLayerPanelArt art = LoadLayerPanelArt();
  // The loop index becomes the `LayerKindIcon` value, so the order of `art.kinds` must match that
  // enumeration; a kind added to one needs its place in the other.
  for (std::size_t k = 0; k < kindIcons_.size(); ++k) {
    kindIcons_[k] = art.kinds[k];
    list_->SetKindIcon(&kindIcons_[k], static_cast<LayerKindIcon>(k));
  }
  linkIcons_[0] = art.linked;
  linkIcons_[1] = art.unlinked;
  list_->SetLinkIcon(&linkIcons_[0], true);
  list_->SetLinkIcon(&linkIcons_[1], false);
  list_->SetDraftIcon(art.draft);
  list_->SetLockIcon(art.lock);
  list_->SetClipIcon(art.clip);
  list_->SetFolderIcon(art.folderOpen, true);
  list_->SetFolderIcon(art.folderClosed, false);
  const std::pair<QToolButton*, const char*> buttons[] = {
      {SpeedButtonAdd1, "add1"},           {SpeedButtonAdd8, "add8"},
      {SpeedButtonAdd32, "add32"},         {SpeedButtonAddVector, "addvector"},
      {SpeedButtonAddCustom, "addcustom"}, {SpeedButtonAddFolder, "addfolder"},
      {SpeedButtonRemove, "remove"},
  };
  for (const auto& [widget, name] : buttons) widget->setIcon(LayerPanelButtonIcon(name));
}

// Both the press time and the preview test read the time here, so a replaced `clock_` governs both
// and their difference stays meaningful.
std::uint32_t TFormLayer::Now() const {
  return clock_ ? clock_() : GetTimeMs();
}

// Asks for the key's state at this moment rather than the state sent with an event, so cursor
// updates and double clicks, which carry no modifiers here, can test it too. `keys_`, when set,
// takes the place of the host's keyboard.
bool TFormLayer::KeyHeld(VirtualKey key) const {
  return (keys_ != nullptr ? keys_ : zenk::Host().keys)->IsKeyDown(key);
}

// ---- Placement and settings ----

void TFormLayer::SetDefaultPlacement() {
  // Places the panel in the lower right corner of the main window, above its status bar. With a
  // frame at 0,0 of 1600 by 1000 and a 22 pixel status bar, left is 1600 - 232 = 1368, which
  // leaves 2 pixels at the right, and top is 1000 - 280 - 22 - 4 = 694 before `MinToolWindowTop`
  // has its say.
  const QRect main = host_.MainWindow().frameGeometry();
  const int y = main.top() + main.height() - kWindowHeight - host_.MainStatusBarHeight() - 4;
  PlaceFrame(QPoint(main.left() + main.width() - 232, host_.MinToolWindowTop(y)),
             QSize(kWindowWidth, kWindowHeight));
  list_->SetDetailView(true);
  SetShown(true);
}

void TFormLayer::ReadOwnSettings(const CConfigFile& config) {
  // The presets are loaded before the test below, so they are read even when no window position
  // was ever saved.
  presets_.Load(config, kSection);
  std::int32_t left = 0;
  // `Left` serves only as the sign that the section holds saved window settings; its value is not
  // used here. Without it the detail view is left as it was.
  if (!config.GetInt(kSection, "Left", left)) return;
  bool detail = true;
  if (config.GetBool(kSection, "DetailView", detail)) list_->SetDetailView(detail);
}

void TFormLayer::WriteOwnSettings(CConfigFile& config) const {
  config.SetBool(kSection, "DetailView", list_->IsDetailView());
  presets_.Save(config, kSection);
}

// ---- Refresh ----

void TFormLayer::UpdateFromMask(std::uint32_t mask) {
  // The steps run from the widest to the narrowest: the list is sized before it is scrolled, and
  // scrolled before it is redrawn. The controls and the memory line follow once for any of the
  // three bits.
  if (mask & Refresh::LayerPanelLayout) ResizeList();
  if (mask & Refresh::LayerProperties) ScrollToActive();
  if (mask & Refresh::LayerList) RedrawList();
  if (mask & (Refresh::LayerList | Refresh::LayerPanelLayout | Refresh::LayerProperties)) {
    UpdateControls();
    UpdateMemoryStatus();
  }
  // An overlay refresh draws the running preview again. `ListMouseDown` relies on this when it
  // trades a document repaint for `ViewOverlays`.
  if ((mask & Refresh::ViewOverlays) && previewIndex_ != -1 && host_.ActiveView() != nullptr)
    ShowLayerPreview(host_.ActiveViewWindow(), *host_.ActiveView(), previewIndex_);
}

void TFormLayer::ActiveDocumentChanged() {
  // The index belonged to the previous document. It is dropped without `EndPreview`, which would
  // ask for a repaint of the document that is active now.
  previewIndex_ = -1;
  ResizeList();
  // The stored position goes in after the list has been sized for the new document, not before.
  if (CMangaEngine* engine = host_.ActiveEngine()) scrollState_->SetPosition(engine->GetLayerListScroll());
  RedrawList();
  UpdateControls();
  UpdateMemoryStatus();
}

void TFormLayer::FormResize() {
  ResizeList();
}

void TFormLayer::ResizeList() {
  list_->Resize(host_.ActiveView(), PaintBoxList->width(), PaintBoxList->height());
  // The panel is given the surface's image again after the resize, since the one it holds was
  // taken at the old size.
  PaintBoxList->SetImage(surface_->GetQImage());
  RedrawList();
}

// Draws the whole list and hands the result to the panel. The size test catches a panel whose size
// changed before its resize handler ran, so the image fits whoever calls. With no document the
// list gets a null view.
void TFormLayer::RedrawList() {
  if (surface_->GetWidth() != PaintBoxList->width() || surface_->GetHeight() != PaintBoxList->height()) {
    list_->Resize(host_.ActiveView(), PaintBoxList->width(), PaintBoxList->height());
  }
  list_->Draw(host_.ActiveView());
  PaintBoxList->SetImage(surface_->GetQImage());
  DrawOpacityBar();
}

void TFormLayer::DrawOpacityBar() {
  PaintBoxAlpha->update();
}

// Brings the active layer's row into view, then redraws whether or not anything moved.
// `UpdateFromMask` counts on that redraw.
void TFormLayer::ScrollToActive() {
  CMangaEngine* engine = host_.ActiveEngine();
  if (engine == nullptr) return;
  if (ScrollBarY->isEnabled()) {
    const std::vector<std::int32_t> rows = list_->GetRows(host_.ActiveView());
    const std::int32_t active = engine->GetActiveIndex();
    // A layer inside a closed folder has no row of its own, so the list stays where it is.
    if (active >= 0 && engine->AreParentsOpen(active)) {
      const std::int32_t row = CMangaViewLayer::RowOfLayer(rows, active);
      if (row != -1) {
        // Rows are counted from the bottom of the list while the bar counts from the top, hence
        // the reversal. With 10 rows of 40 pixels and the active layer in row 7, the position is
        // (10 - 7 - 1) * 40 = 80; row 9, the topmost, gives 0. The low rows can lie beyond the
        // bar's maximum, so the result is capped.
        const int position = (static_cast<int>(rows.size()) - row - 1) * list_->GetRowHeight();
        SetScrollBarPos(*ScrollBarY, std::min(position, ScrollBarY->maximum()));
      }
    }
  }
  RedrawList();
}

// The division drops the fraction: 128 shows as 50%, 254 as 99%, and 1 as 0%, so 100% appears for
// 255 alone.
std::u16string TFormLayer::AlphaText(std::int32_t alpha) {
  return IntToWide(alpha * 100 / 255) + u"%";
}

std::u16string TFormLayer::MemoryText(std::uint64_t undoBytes, std::uint64_t totalBytes) {
  constexpr std::uint64_t kMB = 1048576;
  std::u16string undo = ToU16(QString::number(undoBytes / kMB)) + u"MB";
  // Small undo sizes get two decimals, so that early edits are visible: 1572864 bytes read 1.50MB.
  // Zero and sizes from 10 MB up are shown in whole megabytes, rounded down, as the total always
  // is.
  if (undoBytes > 0 && undoBytes < 10 * kMB) {
    undo = ToU16(QString::number(static_cast<double>(undoBytes) / static_cast<double>(kMB), 'f', 2)) + u"MB";
  }
  return u"Undo " + undo + u" / Total " + ToU16(QString::number(totalBytes / kMB)) + u"MB";
}

void TFormLayer::UpdateMemoryStatus() {
  std::u16string line;
  if (CMangaEngine* engine = host_.ActiveEngine()) {
    // A negative size is raised to 0 before the cast, which would otherwise turn it into an
    // enormous unsigned number. The undo and the view are used untested, so both must exist
    // whenever there is an active engine.
    const auto undo =
        static_cast<std::uint64_t>(std::max<std::int64_t>(host_.ActiveUndo()->GetMemorySize(), 0));
    const auto document = static_cast<std::uint64_t>(std::max<std::int64_t>(engine->GetMemorySize(), 0));
    const auto view =
        static_cast<std::uint64_t>(std::max<std::int64_t>(host_.ActiveView()->GetMemoryUsage(), 0));
    line = MemoryText(undo, undo + document + view);
  }
  const QString text = ToQString(line);
  // This runs on many refreshes; an unchanged text is not set again, which spares the status bar
  // the work.
  if (StatusBar->currentMessage() != text) StatusBar->showMessage(text);
}

// Loads the strip and the buttons from the active layer, or empties and disables them when there
// is none. It only reads the engine, so it can be called after any change.
void TFormLayer::UpdateControls() {
  CMangaEngine* engine = host_.ActiveEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  // Without these blockers, setting a box below would run its `toggled` handler and count as an
  // edit by the user.
  const QSignalBlocker quietProtect(CheckBoxProtect);
  const QSignalBlocker quietLock(CheckBoxLock);
  const QSignalBlocker quietClip(CheckBoxClipping);
  if (layer == nullptr) {
    const QSignalBlocker quiet(ComboBoxMode);
    ComboBoxMode->clear();
    ComboBoxMode->setEnabled(false);
    PaintBoxAlpha->SetValue(255.0);
    PaintBoxAlpha->setEnabled(false);
    LabelAlphaValue->setVisible(false);
    LabelAlphaValue->setText(QStringLiteral("255"));
    for (QCheckBox* box : {CheckBoxLock, CheckBoxClipping, CheckBoxProtect}) {
      box->setChecked(false);
      box->setEnabled(false);
    }
    for (QToolButton* button : {SpeedButtonAdd1, SpeedButtonAdd8, SpeedButtonAdd32, SpeedButtonAddVector,
                                SpeedButtonAddCustom, SpeedButtonAddFolder, SpeedButtonRemove})
      button->setEnabled(false);
    DrawOpacityBar();
    return;
  }
  ComboBoxMode->setEnabled(true);
  FillBlendCombo(*ComboBoxMode, *layer);
  PaintBoxAlpha->setEnabled(true);
  // During a drag the layer still holds the old alpha, because the new one is written on release.
  // Loading it now would pull the bar back under the pointer and overwrite the label.
  if (!opacityDragging_) {
    PaintBoxAlpha->SetValue(layer->GetAlpha());
    LabelAlphaValue->setText(ToQString(AlphaText(layer->GetAlpha())));
  }
  LabelAlphaValue->setVisible(true);
  CheckBoxLock->setEnabled(true);
  CheckBoxLock->setChecked(layer->IsLocked());
  const std::int32_t active = engine->GetActiveIndex();
  // Clipping needs a layer below that does not clip itself. A layer that already clips keeps the
  // box enabled even without one, so that clipping can still be switched off.
  CheckBoxClipping->setEnabled(engine->HasNonClippingBelow(active) || layer->GetClipping());
  CheckBoxClipping->setChecked(layer->GetClipping());
  // A masking layer cannot be set to clip here, whatever the test above said; the box still shows
  // the state.
  if (layer->GetMasking()) CheckBoxClipping->setEnabled(false);
  CheckBoxProtect->setEnabled(layer->Is32bpp());
  // Only 32-bit layers show the flag; for the others the box is unticked even if the flag is set.
  CheckBoxProtect->setChecked(layer->Is32bpp() && layer->IsProtectAlpha());
  for (QToolButton* button : {SpeedButtonAdd1, SpeedButtonAdd8, SpeedButtonAdd32, SpeedButtonAddVector,
                              SpeedButtonAddCustom, SpeedButtonAddFolder})
    button->setEnabled(engine->CanAddLayer());
  // Deleting has its own condition: a document that can take no more layers may still lose one.
  SpeedButtonRemove->setEnabled(engine->CanDeleteLayer());
  DrawOpacityBar();
}

// ---- Pointer in the list ----

void TFormLayer::ListMouseDown(MouseButton button, int x, int y) {
  // Set before the transform question, so even a press that is then dropped restarts the preview
  // delay.
  pressTime_ = Now();
  // A transform still pending on the canvas is settled first; the user may keep it.
  if (!host_.ConfirmEndTransform()) return;
  buttonMask_ = button;
  CMangaView* view = host_.ActiveView();
  TLayerListAction action;
  // The list updates its hover row and drag source here. Changes that need an undo step are not
  // made by this call but returned in `action` for `CarryOut`.
  std::uint32_t result = list_->MouseDown(view, x, y, static_cast<std::int32_t>(button), action);
  CMangaEvent* input = host_.ActiveInput();
  // With a preview showing, a press on a layer name asks for the overlay refresh instead of the
  // full repaint, which keeps the preview on the canvas. This holds only while no key is down.
  if (previewIndex_ != -1 && list_->HitZone(view) == LayerListZone::Name &&
      (result & Refresh::DocumentRepaint) && input != nullptr && input->IsNoKeyDown()) {
    result = (result & ~Refresh::DocumentRepaint) | Refresh::ViewOverlays;
  }
  CarryOut(action);
  // Ctrl and the left button turn the layer's pixels into a selection; Shift held as well passes 1
  // so that they are added. The layer comes from the hover row, which `MouseDown` has just brought
  // up to date.
  if (KeyHeld(VirtualKey::Ctrl) && view != nullptr && button == MouseButton::Left) {
    const std::int32_t index = list_->GetLayerAtRow(view, list_->GetHoverRow());
    const std::uint8_t add = KeyHeld(VirtualKey::Shift) ? 1 : 0;
    host_.RunEdit([&](CEditContext& context) {
      EditSelectPixels(&context, index, add, context.GetProgressCallback());
      return Refresh::DocumentLayout;
    });
    result |= Refresh::NavigatorLayout;
  }
  // A drag source exists only if the press began a drag, so plain clicks never start the timer.
  if (list_->GetDragSource() >= 0) autoScroll_->start();
  host_.UpdateWindows(result);
  RedrawList();
}

// Performs what a press asked for on the layer it names, which need not be the active one. Each
// case records the old state before changing it; recording afterwards would make undo restore the
// new value.
void TFormLayer::CarryOut(const TLayerListAction& action) {
  CMangaEngine* engine = host_.ActiveEngine();
  CMangaUndo* undo = host_.ActiveUndo();
  if (engine == nullptr || undo == nullptr || action.action == LayerListActionKind::None) return;
  CMangaLayer* layer = engine->GetLayerAt(action.layer);
  if (layer == nullptr) return;
  switch (action.action) {
    case LayerListActionKind::Clipping:
      undo->PushLayerProp(action.layer, layer->GetProp(), "Clipping");
      layer->SetClipping(!layer->GetClipping());
      break;
    case LayerListActionKind::Mask:
      undo->PushLayerProp(action.layer, layer->GetProp(), "Mask");
      layer->SetMasking(!layer->GetMasking());
      break;
    case LayerListActionKind::Link:
      // The active layer is not linked to itself. Returning here instead of breaking also skips
      // the tail, so a refused link leaves the document unmodified.
      if (action.layer == engine->GetActiveIndex() || !engine->CanLink(action.layer)) return;
      undo->PushLayerLink(*engine, "Link");
      engine->ToggleLink(action.layer);
      break;
    case LayerListActionKind::None:
      return;
  }
  // Reached only after a real change: the refused and empty cases have returned above.
  if (CMangaView* view = host_.ActiveView()) view->InvalidateAll();
  host_.MarkActiveModified();
  host_.UpdateWindows(Refresh::DocumentRepaint);
}

void TFormLayer::ListMouseMove(int x, int y) {
  // The list must take the new position first; the redraw, the cursor and the preview all read the
  // hover row it sets.
  host_.UpdateWindows(list_->MouseMove(host_.ActiveView(), x, y));
  RedrawList();
  UpdateCursor();
  UpdatePreview();
  pointerInList_ = true;
}

// Starts, switches or ends the canvas preview of the hovered layer. There is no timer behind it,
// so a preview begins with a pointer move and never while the pointer rests.
void TFormLayer::UpdatePreview() {
  CMangaView* view = host_.ActiveView();
  if (view == nullptr || !host_.System().GetLayerPreview()) return;
  const LayerListZone zone = list_->HitZone(view);
  const std::int32_t row = list_->GetHoverRow();
  const std::int32_t layer = list_->GetLayerAtRow(view, row);
  const std::int32_t source = list_->GetDragSource();
  const bool onMarks = zone == LayerListZone::Eye || zone == LayerListZone::Link;
  // A preview ends over the eye or link marks, when a drag reaches a layer other than its source,
  // or off the rows. With none showing, `EndPreview` does nothing.
  if ((onMarks && previewIndex_ != -1) || (source != -1 && layer != source && previewIndex_ != -1) ||
      row == -1) {
    EndPreview();
    return;
  }
  // With the last press at 1000 ms, a move at 1399 shows nothing and one at 1400 starts the
  // preview. Moving on to another name switches it directly, without ending it first.
  if (zone == LayerListZone::Name && !list_->IsButtonDown() && source == -1 && layer != previewIndex_ &&
      ElapsedMs(pressTime_, Now()) >= kPreviewDelayMs) {
    previewIndex_ = layer;
    ShowLayerPreview(host_.ActiveViewWindow(), *view, layer);
  }
}

// The repaint puts the plain document back on the canvas. The early return keeps pointer moves and
// leaves without a preview from repainting it each time.
void TFormLayer::EndPreview() {
  if (previewIndex_ == -1) return;
  previewIndex_ = -1;
  if (host_.ActiveView() != nullptr) host_.UpdateWindows(Refresh::DocumentRepaint);
}

void TFormLayer::ListMouseUp(MouseButton button, int x, int y) {
  autoScroll_->stop();
  CMangaUndo* undo = host_.ActiveUndo();
  // The list records a drop in the undo itself and does not report it here, so the serial before
  // and after tells whether there was one.
  const std::uint64_t before = undo != nullptr ? undo->GetEditSerial() : 0;
  const std::uint32_t result =
      list_->MouseUp(host_.ActiveView(), undo, x, y, static_cast<std::int32_t>(button));
  // A drop is one undo step: closing the document must ask about it.
  if (undo != nullptr && undo->GetEditSerial() != before) host_.MarkActiveModified();
  host_.UpdateWindows(result);
  RedrawList();
  UpdateCursor();
  // Comes last, so the popup opens over a list that already shows the outcome of the release. The
  // view test also covers `ShowColorPopup`, which uses the engine without testing it.
  if (button == MouseButton::Right && host_.ActiveView() != nullptr) ShowColorPopup();
}

void TFormLayer::ShowColorPopup() {
  CMangaEngine* engine = host_.ActiveEngine();
  const std::int32_t row = list_->GetHoverRow();
  // Below the last row there is no layer to act on, whatever GetLayerAtRow answers for it.
  const CMangaLayer* layer =
      row >= 0 ? engine->GetLayerAt(list_->GetLayerAtRow(host_.ActiveView(), row)) : nullptr;
  // Only 1- and 8-bit layers have a colour to exchange. For any other place the popup still opens,
  // with both items disabled.
  const bool colored = layer != nullptr && (layer->Is1bpp() || layer->Is8bpp());
  FindItem("PopupFore2Layer")->setEnabled(colored);
  FindItem("PopupLayer2Fore")->setEnabled(colored);
  PopupMenu->popup(QCursor::pos());
}

void TFormLayer::ListDoubleClick() {
  // With these keys a click selects pixels, links, masks or clips, so two quick ones must not open
  // the property dialog.
  if (KeyHeld(VirtualKey::Shift) || KeyHeld(VirtualKey::Alt) || KeyHeld(VirtualKey::Ctrl)) return;
  const std::int32_t index = list_->DblClick(host_.ActiveView());
  if (index != -1) EditLayerProperty(index);
}

// Scrolls while a dragged layer is held beyond the upper or lower edge, where no pointer moves may
// arrive. The timer stops itself once the drag is over, the panel is hidden or there is nothing to
// scroll.
void TFormLayer::AutoScrollDrag() {
  if (!isVisible() || !list_->IsButtonDown() || list_->GetDragSource() < 0 || !ScrollBarY->isEnabled()) {
    autoScroll_->stop();
    return;
  }
  const int y = list_->GetMouseY();
  const int step = list_->GetRowHeight() / 2;
  if (y < 0) {
    SetScrollBarPos(*ScrollBarY, ScrollBarY->value() - step);
  } else if (y > PaintBoxList->height()) {
    SetScrollBarPos(*ScrollBarY, ScrollBarY->value() + step);
  } else {
    // Inside the list nothing scrolls, but the timer keeps running, since the pointer may go out
    // again during the same drag.
    return;
  }
  RedrawList();
}

// The hover row is cleared before the redraw, or the list would be drawn with the row still
// marked.
void TFormLayer::FormMouseLeave() {
  pointerInList_ = false;
  list_->ClearHover();
  EndPreview();
  RedrawList();
}

// A modifier changes what a click would do, so the cursor has to follow the key without a pointer
// move. The base class sees the key first, but its answer is dropped: the result is true for every
// key.
bool TFormLayer::FormKeyDown(VirtualKey key, ShiftState shift) {
  CToolWindow::FormKeyDown(key, shift);
  RedrawList();
  UpdateCursor();
  return true;
}

bool TFormLayer::FormKeyUp(VirtualKey key, ShiftState shift) {
  CToolWindow::FormKeyUp(key, shift);
  RedrawList();
  UpdateCursor();
  return true;
}

// Shows beforehand what a click with the held modifiers would do. The tests here must stay in step
// with the list's own rules, or the cursor promises an action that the click then refuses.
void TFormLayer::UpdateCursor() {
  int cursor = kCursorDefault;
  CMangaView* view = host_.ActiveView();
  CMangaEngine* engine = host_.ActiveEngine();
  const std::int32_t row = list_->GetHoverRow();
  // The eye column keeps the arrow, since the modifiers are not considered there.
  if (engine != nullptr && list_->GetMouseX() >= CMangaViewLayer::kEyeWidth && row >= 0) {
    const std::int32_t index = list_->GetLayerAtRow(view, row);
    const CMangaLayer* layer = engine->GetLayerAt(index);
    const bool ctrl = KeyHeld(VirtualKey::Ctrl);
    const bool shift = KeyHeld(VirtualKey::Shift);
    const bool alt = KeyHeld(VirtualKey::Alt);
    // The order of the tests ranks the keys: Ctrl wins over the rest, Shift alone links, Alt with
    // Shift masks, and Alt alone clips. Moving the plain Alt case up would hide the mask case.
    if (layer != nullptr && ctrl) {
      cursor = layer->IsVector() ? kCursorNoEntry : shift ? kCursorSelectRangePlus : kCursorSelectRange;
    } else if (layer != nullptr && shift && !alt) {
      // The active layer cannot be linked to itself. A group of -1 means the layer is not linked
      // yet, so a click would link it; any other value shows the unlink cursor.
      cursor = index == engine->GetActiveIndex() ? kCursorNoEntry
               : layer->GetGroup() == -1         ? kCursorLinkEnable
                                                 : kCursorLinkDisable;
    } else if (layer != nullptr && alt && shift) {
      // Masking and clipping exclude each other, so a clipping layer refuses a mask, and the Alt
      // case below refuses the reverse. Switching off what is already on stays possible.
      cursor = layer->GetMasking()    ? kCursorMaskDisable
               : layer->GetClipping() ? kCursorNoEntry
                                      : kCursorMaskEnable;
      // Layer 0 cannot be given a mask, but one it already has can be taken off.
      if (index == 0 && !layer->GetMasking()) cursor = kCursorNoEntry;
    } else if (layer != nullptr && alt) {
      cursor = layer->GetClipping()  ? kCursorClipDisable
               : layer->GetMasking() ? kCursorNoEntry
                                     : kCursorClipEnable;
      // The same condition as for the clipping box in `UpdateControls`: something below must not
      // clip, unless the layer is to stop clipping.
      if (!engine->HasNonClippingBelow(index) && !layer->GetClipping()) cursor = kCursorNoEntry;
    }
  }
  // A drag over a valid target overrides whatever the modifiers chose.
  if (list_->GetDragSource() >= 0 && list_->IsDropTargetValid()) cursor = kCursorDrag;
  if (cursor == cursor_) return;
  cursor_ = cursor;
  PaintBoxList->setCursor(CursorOf(cursor));
}

// ---- Files dropped on the panel ----

void TFormLayer::dragEnterEvent(QDragEnterEvent* event) {
  // Without an open document there is nothing to import into, so the drag is not accepted.
  if (event->mimeData()->hasUrls() && host_.ActiveEngine() != nullptr) event->acceptProposedAction();
}

void TFormLayer::dropEvent(QDropEvent* event) {
  // Tested again, because the active document may have changed since the drag entered.
  if (host_.ActiveEngine() == nullptr) return;
  // Paths are taken whole, however long.
  for (const QUrl& url : event->mimeData()->urls()) {
    // Files are imported one by one in the order of the drop; addresses that are not local files
    // are passed over.
    if (url.isLocalFile()) ImportFile(ToU16(url.toLocalFile()));
  }
  event->acceptProposedAction();
}

// ---- The property strip ----

void TFormLayer::BlendSelected(int index) {
  CMangaEngine* engine = host_.ActiveEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr) return;
  {
    // The block ends the wait cursor before the windows are updated.
    const CWaitCursor wait = BeginWaitCursor();
    host_.ActiveUndo()->PushLayerProp(engine->GetActiveIndex(), layer->GetProp(), "Layer Property (Blend)");
    // The same list position can mean another mode for a folder than for a layer, so the index
    // must be translated with the kind of the layer it was chosen for.
    layer->SetBlendMode(ComboIndexToBlend(index, layer->IsFolder()));
    host_.ActiveView()->InvalidateAll();
  }
  host_.MarkActiveModified();
  host_.UpdateWindows(Refresh::DocumentRepaint | Refresh::NavigatorLayout | Refresh::LayerList);
}

// Changes the label alone; the layer keeps its alpha until `OpacityReleased`. The flag tells
// `UpdateControls` to leave the bar and label to the user until then.
void TFormLayer::OpacityDragged() {
  if (host_.ActiveEngine() == nullptr) return;
  opacityDragging_ = true;
  // The fraction is dropped as it is on release, so the label shows what will be stored: 127.9
  // counts as 127 and reads 49%.
  LabelAlphaValue->setText(ToQString(AlphaText(static_cast<std::int32_t>(PaintBoxAlpha->Value()))));
}

void TFormLayer::OpacityReleased() {
  // Cleared before the early return; left set, it would stop `UpdateControls` from ever loading
  // the bar again.
  opacityDragging_ = false;
  CMangaEngine* engine = host_.ActiveEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr) return;
  // Limited while still an int, since narrowing first would wrap 256 round to 0.
  const auto alpha = static_cast<std::uint8_t>(std::clamp(static_cast<int>(PaintBoxAlpha->Value()), 0, 255));
  {
    const CWaitCursor wait = BeginWaitCursor();
    host_.ActiveUndo()->PushLayerProp(engine->GetActiveIndex(), layer->GetProp(), "Layer Property (Opacity)");
    layer->SetAlpha(alpha);
    host_.ActiveView()->InvalidateAll();
  }
  host_.MarkActiveModified();
  host_.UpdateWindows(Refresh::DocumentRepaint | Refresh::LayerList | Refresh::NavigatorLayout);
}

bool TFormLayer::eventFilter(QObject* watched, QEvent* event) {
  // The bar commits when its drag ends: the release reaches this filter while the bar still drags.
  if (watched == PaintBoxAlpha && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && PaintBoxAlpha->Bar().IsDragging()) {
    // The release is consumed here and does not reach the bar, so its drag has to be ended by
    // hand. That comes before the commit, whose refresh then meets a bar at rest.
    PaintBoxAlpha->Bar().MouseUp();
    OpacityReleased();
    return true;
  }
  return CToolWindow::eventFilter(watched, event);
}

}  // namespace zenk
