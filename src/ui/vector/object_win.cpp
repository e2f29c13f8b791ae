/*
 * Builds the object panel and connects its list, scroll bar and menus to the active document.
 * Pointer events go to view_, which returns a refresh mask that is passed on to the host's
 * windows, and the list is then redrawn. RedrawList is the common end of nearly every path and
 * also brings the caption and the menus up to date. The scroll position is stored on the active
 * layer, so it follows the layer and not the panel. The active engine, layer and objects are
 * fetched anew on each call and may be null.
 */
#include "ui/vector/object_win.h"

#include <QCursor>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>

#include <cmath>
#include <cstring>

#include "core/base/clock.h"
#include "core/base/parallel.h"
#include "core/edit/object_pick.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/geom/rect.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "platform/scroll_bar.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/views/object_view.h"

// Q_INIT_RESOURCE declares a function and so cannot be used inside a namespace; this wrapper has
// to stay at global scope.
static void InitObjectPanelResources() {
  Q_INIT_RESOURCE(object_panel);
}

namespace zenk {
namespace {

constexpr int kWindowWidth = 212;
constexpr int kWindowHeight = 225;
constexpr int kAutoScrollMs = 50;
constexpr std::uint32_t kHistogramSettleMs = 1000;
// At one step per 50 ms tick the list moves up to 400 pixels a second.
constexpr int kAutoScrollStep = 20;
constexpr int kIconSide = 12;

// The kind icons by the list view's slots: 0 text, 1 rectangle ... 10 frame rectangle.
constexpr const char* kIconNames[] = {"text",  "rect", "polygon", "ellipse",     "image",    "stroke",
                                      "frame", "line", "comic",   "perspective", "framerect"};

// A menu: item names in order; "" is a separator, a name followed by '>' opens a submenu of the rows
// up to the matching '<'.
constexpr std::string_view kObjectMenu[] = {
    ">ObjectAddItem",
    "ObjectAddRectItem",
    "ObjectAddEllipseItem",
    "ObjectAddPolygonItem",
    "ObjectAddFrameItem",
    "ObjectAddFrameRectItem",
    "",
    "ObjectAddTextItem",
    "ObjectAddImageItem",
    "",
    "ObjectAddComicItem",
    "ObjectAdd3DItem",
    "<",
    "ObjectCopyItem",
    "",
    ">ObjectTransformItem",
    "ObjectMoveItem",
    "ObjectCenterItem",
    "ObjectMirrorItem",
    "ObjectUpsideItem",
    "",
    "ObjectStretchItem",
    "ObjectStretchFixedItem",
    "<",
    ">ObjectConvertItem",
    "ObjectConvertPolygonItem",
    "ObjectConvertFrameItem",
    "ObjectConvertFrameRectItem",
    "",
    "ObjectConvertImageItem",
    "<",
    "",
    ">ObjectImportItem",
    "ObjectImportFileItem",
    "<",
    "ObjectExportItem",
    "",
    "ObjectPropertyItem",
    "",
    "ObjectDeleteItem",
};
constexpr std::string_view kSelectMenu[] = {"SelectAllItem", "SelectInverseItem"};

// The popup's rulings, in menu order.
struct TRulingItem {
  const char* name;
  const char16_t* caption;
  std::int32_t lines;
};
constexpr TRulingItem kRulings[] = {
    {"L80Item", u"80L", 80}, {"L70Item", u"70L", 70}, {"L60Item", u"60L", 60}, {"L50Item", u"50L", 50},
    {"L40Item", u"40L", 40}, {"L30Item", u"30L", 30}, {"L20Item", u"20L", 20}, {"L10Item", u"10L", 10},
};

// Draws one icon from the embedded SVG on white. A drawing that cannot be loaded gives a plain
// white square instead of an error.
CImage32 RenderIcon(const char* name) {
  // LoadIcons calls this from several workers; the initialisation of a static local runs once, and
  // other threads wait for it.
  static const bool registered = [] {
    InitObjectPanelResources();
    return true;
  }();
  (void)registered;
  QImage image(kIconSide, kIconSide, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QSvgRenderer drawing(QStringLiteral(":/object_panel/") + QString::fromLatin1(name) +
                       QStringLiteral(".svg"));
  if (drawing.isValid()) {
    // The painter's scope ends before the pixels are copied below, so the drawing is finished by
    // then.
    QPainter painter(&image);
    drawing.render(&painter);
  }
  CImage32 icon(kIconSide, kIconSide);
  for (int y = 0; y < kIconSide; ++y) {
    // Copied row by row, 12 * 4 = 48 bytes each, with constScanLine finding each row by the
    // QImage's own stride.
    std::memcpy(icon.GetPixels() + static_cast<std::ptrdiff_t>(y) * kIconSide, image.constScanLine(y),
                static_cast<std::size_t>(kIconSide) * 4);
  }
  // The list draws the icons opaque, as the panel's own images always were.
  for (int i = 0; i < kIconSide * kIconSide; ++i) icon.GetPixels()[i] |= 0xFF000000u;
  return icon;
}

}  // namespace

// The comparisons are exact, so a slightly turned rectangle is refused. The outputs are written
// only when the answer is true.
bool IsAxisRectangle(const std::vector<CVector2d>& points, double& x, double& y, double& w, double& h) {
  if (points.size() != 4) return false;
  const CVector2d& p0 = points[0];
  const CVector2d& p1 = points[1];
  const CVector2d& p2 = points[2];
  const CVector2d& p3 = points[3];
  bool found = false;
  // Corners whose first edge is horizontal, such as (0,0) (10,0) (10,5) (0,5).
  if (p0.y == p1.y && p2.y == p3.y && p1.x == p2.x && p0.x == p3.x) {
    x = p0.x;
    y = p0.y;
    w = p1.x - p0.x;
    h = p3.y - p0.y;
    found = true;
  }
  // Corners whose first edge is vertical: (0,0) (0,5) (10,5) (10,0) gives w = 10 from p3 and h = 5
  // from p1.
  if (p0.x == p1.x && p2.x == p3.x && p1.y == p2.y && p0.y == p3.y) {
    x = p0.x;
    y = p0.y;
    w = p3.x - p0.x;
    h = p1.y - p0.y;
    found = true;
  }
  if (!found) return false;
  // Starting from the bottom right corner the sizes come out negative, for example w = -10 and h =
  // -5.
  NormaliseBox(x, y, w, h);
  return true;
}

// The order of the steps matters: view_ needs the scroll bar from BuildControls, LoadIcons hands
// its pictures to view_, and UpdateCaption switches the menus that BuildMenus creates.
TFormObject::TFormObject(IPanelHost& host)
    : CToolWindow(host, "TFormObject", "ObjectWindow", ToolFrame::Sizeable), panelHost_(host) {
  setWindowTitle(ToQString(GetUiText(0)));
  // Keys typed over the list go to the document's shortcuts, never to an input method.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setMouseTracking(true);
  BuildControls();
  BuildMenus();
  view_ = std::make_unique<CMangaViewObject>();
  view_->SetScrollBar(ScrollBarY);
  LoadIcons();
  fonts_.Enumerate(true);
  autoScroll_ = new QTimer(this);
  autoScroll_->setInterval(kAutoScrollMs);
  connect(autoScroll_, &QTimer::timeout, this, [this] { AutoScroll(); });
  // A record an earlier run left on the clipboard names no document of this one (serials start at a
  // random value each run), so the clipboard is left as the user had it.
  UpdateCaption();
  Dock();
}

// Defined here because the header only declares CMangaViewObject, and unique_ptr needs the
// complete type to delete it.
TFormObject::~TFormObject() = default;

std::u16string TFormObject::GetUiText(std::int32_t id) {
  return UiTextObject(id);
}

void TFormObject::BuildControls() {
  PaintBoxList = Make<CImagePanel>("PaintBoxList");
  PaintBoxList->setMinimumSize(100, CMangaViewObject::kRowHeight);
  PaintBoxList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ScrollBarY = Make<QScrollBar>("ScrollBarY");
  ScrollBarY->setOrientation(Qt::Vertical);
  ScrollBarY->setEnabled(false);
  HookControl(ScrollBarY);
  auto* listRow = Row({PaintBoxList, ScrollBarY});
  listRow->setSpacing(1);
  AddLayout(listRow);
  if (QLayout* root = layout()) {
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
  }

  CImagePanel::THandlers& handlers = PaintBoxList->Handlers();
  handlers.mouseDown = [this](MouseButton b, ShiftState s, int x, int y) { ListMouseDown(b, s, x, y); };
  handlers.mouseMove = [this](ShiftState s, int x, int y) { ListMouseMove(s, x, y); };
  handlers.mouseUp = [this](MouseButton b, ShiftState s, int x, int y) { ListMouseUp(b, s, x, y); };
  handlers.doubleClick = [this] { ListDoubleClick(); };
  handlers.mouseWheel = [this](int delta, ShiftState shift, int, int) {
    panelHost_.WheelToChild(delta, shift);
    return true;
  };
  handlers.resized = [this](int, int) { ResizeList(); };
  handlers.mouseEnter = [this] { CheckPointerLeave(); };
  handlers.mouseLeave = [this] { CheckPointerLeave(); };

  // valueChanged also fires when code moves the bar, so those moves are stored on the layer and
  // drawn as well.
  connect(ScrollBarY, &QScrollBar::valueChanged, this, [this] {
    SaveListScroll();
    RedrawList();
  });
}

QAction* TFormObject::AddItem(QMenu* menu, std::string_view name) {
  return items_.AddItem(*menu, name);
}

QAction* TFormObject::FindItem(std::string_view name) const {
  return items_.Find(name);
}

// Turns the flat row table into nested menus with a stack whose last entry is the menu being
// filled. ">ObjectAddItem" pushes a submenu, the rows after it go there, and "<" returns to
// ObjectItem. The markers must balance: one "<" too many would pop ObjectItem itself and leave no
// menu to add to.
void TFormObject::BuildMenus() {
  MainMenu = Make<QMenuBar>("MainMenu");
  // A tool window's menu stays in the window, also where the desktop has a global menu bar.
  MainMenu->setNativeMenuBar(false);
  layout()->setMenuBar(MainMenu);
  ObjectItem = CNamedMenus::AddMenu(*MainMenu, "ObjectItem", QStringLiteral("オブジェクト(&O)"));
  SelectItem = CNamedMenus::AddMenu(*MainMenu, "SelectItem", QStringLiteral("選択(&S)"));
  std::vector<QMenu*> open{ObjectItem};
  for (const std::string_view row : kObjectMenu) {
    if (row.starts_with('<')) {
      open.pop_back();
    } else if (row.starts_with('>')) {
      QAction* item = AddItem(open.back(), row.substr(1));
      auto* sub = new QMenu(this);
      // The suffix keeps the names apart: the item is "ObjectAddItem" and its submenu
      // "ObjectAddItemMenu".
      sub->setObjectName(Utf8ToQString(row.substr(1)) + QStringLiteral("Menu"));
      item->setMenu(sub);
      open.push_back(sub);
    } else {
      // Empty separator rows arrive here too, since they start with neither marker.
      AddItem(open.back(), row);
    }
  }
  for (const std::string_view row : kSelectMenu) AddItem(SelectItem, row);
  FindItem("ObjectPropertyItem")->setStatusTip(QStringLiteral("オブジェクトのプロパティを設定します"));
  FindItem("ObjectDeleteItem")->setStatusTip(QStringLiteral("オブジェクトを削除します"));

  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  for (const TRulingItem& ruling : kRulings) {
    // The rulings carry no accelerator: "&" would hide a digit.
    QAction* item = AddItem(PopupMenu, ruling.name);
    item->setText(QString::fromStdU16String(ruling.caption));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, lines = ruling.lines] { SetHalftoneLines(lines); });
  }

  // The items' states are worked out just before each menu opens, so they need not follow every
  // change in the document.
  connect(ObjectItem, &QMenu::aboutToShow, this, [this] { ObjectItemClick(); });
  connect(SelectItem, &QMenu::aboutToShow, this, [this] { SelectItemClick(); });
  ConnectItems();
}

void TFormObject::LoadIcons() {
  // Each drawing fills an image of its own: they are rendered at once.
  RunWorkers(static_cast<int>(icons_.size()),
             [&](int k) { icons_[static_cast<std::size_t>(k)] = RenderIcon(kIconNames[k]); });
  // The view gets the addresses of the icons, so icons_ must keep its elements in place while
  // view_ draws.
  for (std::size_t k = 0; k < icons_.size(); ++k) view_->SetIcon(static_cast<int>(k), &icons_[k]);
}

// ---- Placement ----

void TFormObject::SetDefaultPlacement() {
  const QRect main = panelHost_.MainWindow().frameGeometry();
  // The place used when there is no layer panel: a main window at 0 and 1920 wide gives 1920 - 232
  // - 212 = 1476. With a layer panel, this one stands directly to its left.
  int left = main.left() + main.width() - 232 - kWindowWidth;
  if (const TFormLayer* layers = panelHost_.ToolWindows().Find<TFormLayer>()) {
    left = layers->FrameGeometry().left() - kWindowWidth;
  }
  // Sits above the status bar with 4 pixels to spare: a window 1080 high at 0 with a 22 pixel bar
  // gives 1080 - 225 - 22 - 4 = 829, before MinToolWindowTop has its say.
  const int y = main.top() + main.height() - kWindowHeight - panelHost_.MainStatusBarHeight() - 4;
  PlaceFrame(QPoint(left, panelHost_.MinToolWindowTop(y)), QSize(kWindowWidth, kWindowHeight));
  SetShown(true);
}

// ---- Refresh ----

void TFormObject::UpdateFromMask(std::uint32_t mask) {
  // Another active layer has its own rows and scroll position.
  if (mask & (Refresh::ObjectPanelLayout | Refresh::LayerPanelLayout | Refresh::LayerProperties)) {
    // ResizeList ends in a redraw, so the lighter bits need no second look when a layout bit is
    // set.
    ResizeList();
  } else if (mask & (Refresh::ObjectList | Refresh::ObjectRows | Refresh::LayerList)) {
    RedrawList();
  }
}

void TFormObject::ActiveDocumentChanged() {
  ResizeList();
}

void TFormObject::FormResize() {
  ResizeList();
}

// A width or height of zero, possible before the first layout, is raised to 1 so the view always
// gets a real size.
void TFormObject::ResizeList() {
  ClampScrollBar(*ScrollBarY);
  view_->Resize(panelHost_.ActiveView(), std::max(PaintBoxList->width(), 1),
                std::max(PaintBoxList->height(), 1));
  RedrawList();
}

// A hidden panel skips the drawing but still updates its caption and menus; FormShow goes through
// ResizeList, so the list is current once it appears.
void TFormObject::RedrawList() {
  if (isVisible()) {
    view_->Draw(panelHost_.ActiveView());
    PaintBoxList->SetImage(view_->GetImage().GetQImage());
  }
  UpdateCaption();
}

// The cheap tests come first, as this is meant to be called again and again. The wait must be
// exceeded: a change 1000 ms old is still left alone, one of 1001 ms is counted.
bool TFormObject::RefreshSettledHistogram(std::uint32_t nowMs) {
  CMangaLayer* layer = ActiveLayer();
  if (layer == nullptr || !layer->IsChanged() || IsEngineBusy()) return false;
  if (!layer->Is32bpp() && !layer->Is8bpp()) return false;
  // A stroke marks the layer on every event; counting waits until the pen has rested.
  if (ElapsedMs(layer->GetChangeTime(), nowMs) <= kHistogramSettleMs) return false;
  layer->UpdateHistogram();
  RedrawList();
  return true;
}

// The number is both the caption's text id and the state: 0 without a document, 1 for a layer
// without objects, 2 for a vector layer. Only 2 enables the two menus. The title is set only when
// it differs, because this runs on every redraw, even for pointer moves.
void TFormObject::UpdateCaption() {
  std::int32_t text = 0;
  if (panelHost_.ActiveEngine() != nullptr) text = GetActiveVectors() != nullptr ? 2 : 1;
  const QString title = ToQString(GetUiText(text));
  if (windowTitle() != title) setWindowTitle(title);
  ObjectItem->menuAction()->setEnabled(text == 2);
  SelectItem->menuAction()->setEnabled(text == 2);
}

// The index is written only when a document is open; otherwise the caller's variable keeps its
// value.
CMangaLayer* TFormObject::ActiveLayer(std::int32_t* index) const {
  CMangaEngine* engine = panelHost_.ActiveEngine();
  if (engine == nullptr) return nullptr;
  if (index != nullptr) *index = engine->GetActiveIndex();
  return engine->GetActiveLayer();
}

CMangaVectors* TFormObject::GetActiveVectors() const {
  CMangaLayer* layer = ActiveLayer();
  return layer != nullptr && layer->IsVector() ? &layer->GetVectors() : nullptr;
}

std::int32_t TFormObject::ObjectAt(double x, double y) const {
  const CMangaVectors* list = GetActiveVectors();
  return list != nullptr ? FindObjectAt(*list, x, y) : -1;
}

// ---- Pointer and keys ----

QRect TFormObject::ListArea() const {
  // Given in the panel's coordinates, with the size the view was last set to.
  return QRect(PaintBoxList->mapTo(this, QPoint(0, 0)), QSize(view_->GetWidth(), view_->GetHeight()));
}

// The point (-1, -1) lies outside the list, so no row stays under the pointer. During a drag the
// real position must be kept, because AutoScroll reads it.
void TFormObject::PointerLeftList() {
  if (view_->IsDragging()) return;
  panelHost_.UpdateWindows(view_->MouseMove(panelHost_.ActiveView(), -1, -1, ShiftState::None));
  RedrawList();
}

void TFormObject::ListMouseDown(MouseButton button, ShiftState shift, int x, int y) {
  // A transform still pending on the canvas is settled first; the user may keep it.
  if (!panelHost_.ConfirmEndTransform()) return;
  // MouseDown of the view takes no button argument, so the pressed button is passed as a flag in
  // the shift state.
  if (button == MouseButton::Left) shift |= ShiftState::Left;
  if (button == MouseButton::Right) shift |= ShiftState::Right;
  if (button == MouseButton::Middle) shift |= ShiftState::Middle;
  panelHost_.UpdateWindows(view_->MouseDown(panelHost_.ActiveView(), x, y, shift));
  // The timer runs only while a row is held; AutoScroll and ListMouseUp stop it.
  if (view_->GetDragIndex() != -1) autoScroll_->start();
  RedrawList();
}

void TFormObject::ListMouseMove(ShiftState shift, int x, int y) {
  panelHost_.UpdateWindows(view_->MouseMove(panelHost_.ActiveView(), x, y, shift));
  RedrawList();
}

void TFormObject::ListMouseUp(MouseButton button, ShiftState shift, int x, int y) {
  autoScroll_->stop();
  CMangaUndo* undo = panelHost_.ActiveUndo();
  if (undo != nullptr) {
    // MouseUp takes no coordinates, so this last move tells the view where the button was
    // released.
    panelHost_.UpdateWindows(view_->MouseMove(panelHost_.ActiveView(), x, y, shift));
    // The serial tells whether the release recorded a step; a plain click that records none does
    // not mark the document as modified.
    const std::uint64_t before = undo->GetEditSerial();
    const std::uint32_t mask = view_->MouseUp(panelHost_.ActiveView(), *undo);
    // A row dropped elsewhere is a step: closing the document must ask about it.
    if (undo->GetEditSerial() != before) panelHost_.MarkActiveModified();
    panelHost_.UpdateWindows(mask);
  }
  RedrawList();
  // Ctrl with another button works like the right button. ShowHalftonePopup decides for itself
  // whether the layer has a ruling to offer.
  if (button == MouseButton::Right || Has(shift, ShiftState::Ctrl)) ShowHalftonePopup();
}

void TFormObject::ListDoubleClick() {
  // In the eye column the double click only toggles the row's visibility (-1); a raster layer's
  // header row is told by the pointer's height.
  const std::int32_t index = view_->DoubleClick(panelHost_.ActiveView());
  RedrawList();
  EditProperties(index, view_->GetMouseY());
}

// Opens only for a 1-bit layer while the dither mode is 0. The item equal to the current ruling is
// ticked; a ruling outside the table, such as 65, leaves all of them unticked.
void TFormObject::ShowHalftonePopup() {
  const CMangaLayer* layer = ActiveLayer();
  const CDither& dither = panelHost_.System().GetDither();
  if (layer == nullptr || !layer->Is1bpp() || dither.GetMode() != 0) return;
  for (const TRulingItem& ruling : kRulings)
    FindItem(ruling.name)->setChecked(dither.GetLines() == ruling.lines);
  // popup returns at once; the choice arrives later through the item's triggered signal.
  PopupMenu->popup(QCursor::pos());
}

// Stops its own timer once the panel is hidden, the drag is over or the bar is disabled.
void TFormObject::AutoScroll() {
  if (!isVisible() || !view_->IsDragging() || view_->GetDragIndex() == -1 || !ScrollBarY->isEnabled()) {
    autoScroll_->stop();
    return;
  }
  const int y = view_->GetMouseY();
  if (y < 0) {
    SetScrollBarPos(*ScrollBarY, ScrollBarY->value() - kAutoScrollStep);
  } else if (y > view_->GetHeight()) {
    SetScrollBarPos(*ScrollBarY, ScrollBarY->value() + kAutoScrollStep);
  } else {
    // Inside the list nothing scrolls, but the timer keeps running, so scrolling resumes when the
    // pointer leaves again during the same drag.
    return;
  }
  SaveListScroll();
  RedrawList();
}

void TFormObject::SaveListScroll() {
  if (CMangaLayer* layer = ActiveLayer()) layer->SetObjectListScroll(ScrollBarY->value());
}

// The base class handles the key first, so the redraw shows its effect. Its answer is dropped and
// the result is true for every key, as in FormKeyUp.
bool TFormObject::FormKeyDown(VirtualKey key, ShiftState shift) {
  CToolWindow::FormKeyDown(key, shift);
  RedrawList();
  return true;
}

bool TFormObject::FormKeyUp(VirtualKey key, ShiftState shift) {
  CToolWindow::FormKeyUp(key, shift);
  RedrawList();
  return true;
}

}  // namespace zenk
