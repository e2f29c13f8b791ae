/*
 * Joins the swatch grid to the rest of the program: it owns the palettes, feeds mouse and scroll
 * events to the view and carries out the picks the view returns. A pick sets the colour in the
 * control first, then refreshes the other windows, then redraws the grid and its captions. The
 * view works directly on the palette list of the slot shown in the combo box, so the combo index
 * and the list given to view_.Init must change together. Palette files are read in the constructor
 * and written along with the window's settings.
 */
#include "ui/panels/color/palette_win.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <cstdio>

#include "core/base/config_file.h"
#include "core/base/file_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/draw/line_draw.h"
#include "platform/form_registry.h"
#include "platform/qt_text.h"
#include "platform/scroll_bar.h"
#include "ui/panels/color/color_win.h"
#include "ui/panels/color/palette_prop_win.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"

namespace zenk {
namespace {

constexpr const char* kSection = "PaletteWindow";
constexpr const char* kLabelSection = "Palette";
constexpr const char* kLabelKeys[kPaletteSlots] = {"__", "A", "B", "C", "D", "E"};
constexpr int kPanelHeight = 25;
constexpr int kDefaultHeight = 100;
// Screens lower than this many pixels get the alternative default place in SetDefaultPlacement.
constexpr int kSmallScreen = 1000;

// A view of an image's pixels for the toolkit; valid while the image keeps its size.
QImage PixelsOf(const CImage32& image) {
  // QImage wraps these bytes without copying or owning them; each row is width * 4 bytes, with no
  // padding.
  return QImage(reinterpret_cast<const uchar*>(image.GetPixels()), image.GetWidth(), image.GetHeight(),
                image.GetWidth() * 4, QImage::Format_RGB32);
}

}  // namespace

// Adapts the Qt scroll bar to the view's interface. It only refers to the bar, which must outlive
// the view's use of it.
class TFormPalette::CScroll final : public CMangaPaletteView::IScroll {
 public:
  explicit CScroll(QScrollBar& bar) : bar_(bar) {}
  // A disabled bar counts as scrolled to the top, whatever value it still holds.
  std::int32_t Position() const override { return bar_.isEnabled() ? bar_.value() : 0; }
  void Setup(std::int32_t count, std::int32_t itemPixels, std::int32_t visible) override {
    // Without the blocker, a clamped value would emit valueChanged, and ScrollBarScroll would
    // redraw from inside the view's Layout.
    const QSignalBlocker quiet(&bar_);
    SetupScrollBar(bar_, count, itemPixels, visible);
    ClampScrollBar(bar_);
  }

 private:
  QScrollBar& bar_;
};

TFormPalette::TFormPalette(IPanelHost& host)
    : CToolWindow(host, "TFormPalette", kSection, ToolFrame::Sizeable), panelHost_(host) {
  setWindowTitle(QStringLiteral("パレット"));
  // Keys typed here go to the canvas: no input method composes them.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  BuildControls();
  scroll_ = std::make_unique<CScroll>(*ScrollBar);
  // mkpath also creates missing parent folders and succeeds when the folder is already there.
  QDir().mkpath(ToQString(panelHost_.SettingsPath(u"palette")));
  // The view has no palette or scroll bar yet, so the Layout call in here counts zero rows;
  // view_.Init below does the real one.
  LoadPalettes();
  // The grid is a control of its own below the top panel: its coordinates start at the grid's top.
  view_.Init(scroll_.get(), 0, &palettes_[0]);
  Redraw();
  UpdateInfo();
  HookControl(ComboBox);
  HookControl(ScrollBar);
  // The dock takes the finished window; the main window owns both from here.
  Dock();
}

TFormPalette::~TFormPalette() = default;

void TFormPalette::BuildControls() {
  Panel = Make<QWidget>("Panel");
  Panel->setFixedHeight(kPanelHeight);
  SpeedButtonAdd = new QToolButton(Panel);
  SpeedButtonAdd->setObjectName(QStringLiteral("SpeedButtonAdd"));
  SpeedButtonAdd->setText(QStringLiteral("+"));
  SpeedButtonAdd->setToolTip(QStringLiteral("現在の色をパレットに追加します"));
  SpeedButtonDelete = new QToolButton(Panel);
  SpeedButtonDelete->setObjectName(QStringLiteral("SpeedButtonDelete"));
  SpeedButtonDelete->setText(QStringLiteral("-"));
  SpeedButtonDelete->setToolTip(QStringLiteral("アクティブなパレットを削除します"));
  for (QToolButton* button : {SpeedButtonAdd, SpeedButtonDelete}) {
    button->setFixedSize(20, 20);
    button->setAutoRaise(true);
  }
  PaintBox = new CImagePanel(Panel);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  PaintBox->setFixedSize(18, 18);
  LabelName = new QLabel(QStringLiteral("NONAME"), Panel);
  LabelName->setObjectName(QStringLiteral("LabelName"));
  LabelName->setMinimumWidth(20);
  // The label's width hint is ignored, so a long swatch name cannot widen the panel.
  LabelName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  ComboBox = new QComboBox(Panel);
  ComboBox->setObjectName(QStringLiteral("ComboBox"));
  for (std::int32_t slot = 0; slot < kPaletteSlots; ++slot)
    ComboBox->addItem(ToQString(PaletteSlotName(slot)));
  ComboBox->setMinimumWidth(58);
  ComboBox->setCurrentIndex(0);
  auto* top = new QHBoxLayout(Panel);
  top->setContentsMargins(2, 2, 2, 2);
  top->setSpacing(2);
  top->addWidget(SpeedButtonAdd);
  top->addWidget(SpeedButtonDelete);
  top->addSpacing(2);
  top->addWidget(PaintBox);
  top->addSpacing(2);
  top->addWidget(LabelName, 1);
  top->addWidget(ComboBox);

  PaletteList = Make<CImagePanel>("PaletteList");
  PaletteList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  PaletteList->setMinimumSize(CMangaPaletteView::GetCellSize() * 2, CMangaPaletteView::GetCellSize());
  ScrollBar = Make<QScrollBar>("ScrollBar");
  ScrollBar->setOrientation(Qt::Vertical);
  ScrollBar->setFixedWidth(17);
  // Until the bar is enabled, CScroll reports position 0.
  ScrollBar->setEnabled(false);

  QHBoxLayout* list = Row({PaletteList, ScrollBar});
  list->setSpacing(0);
  AddWidget(Panel);
  AddLayout(list);
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);

  OnClick(SpeedButtonAdd, &TFormPalette::SpeedButtonAddClick);
  OnClick(SpeedButtonDelete, &TFormPalette::SpeedButtonDeleteClick);
  // Only the user's choice switches the palette; refilling the items does not.
  connect(ComboBox, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { ComboBoxSelect(index); });
  connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { ScrollBarScroll(); });

  // The release handler drops its button because the view goes by the kind it stored at the press.
  CImagePanel::THandlers& handlers = PaletteList->Handlers();
  handlers.mouseDown = [this](MouseButton button, ShiftState, int x, int y) { FormMouseDown(button, x, y); };
  handlers.mouseMove = [this](ShiftState, int x, int y) { FormMouseMove(x, y); };
  handlers.mouseUp = [this](MouseButton, ShiftState, int x, int y) { FormMouseUp(x, y); };
  handlers.doubleClick = [this] { FormDblClick(); };
  handlers.mouseLeave = [this] { FormMouseLeave(); };
  handlers.resized = [this](int w, int h) {
    // The list image wraps the surface's pixels, so Redraw has to follow to wrap the resized
    // surface.
    view_.Resize(w, h);
    Redraw();
  };
}

void TFormPalette::LoadPalettes() {
  for (std::int32_t slot = 0; slot < kPaletteSlots; ++slot) {
    const std::u16string path = panelHost_.SettingsPath(PaletteFileName(slot));
    palettes_[slot].clear();
    keepFile_[slot] = false;
    // The FileExists test tells an unreadable file from one that is merely absent; an absent one
    // just leaves the slot empty.
    if (!ReadPaletteXml(path, palettes_[slot]) && FileExists(path)) {
      keepFile_[slot] = MoveFileAside(path).empty();
    }
  }
  view_.ClearMarks();
  view_.Layout();
}

bool TFormPalette::SavePalettes() const {
  bool written = true;
  for (std::int32_t slot = 0; slot < kPaletteSlots; ++slot) {
    // A kept slot is passed over whatever its palette now holds, and does not make the result
    // false.
    if (keepFile_[slot]) continue;
    const std::u16string path = panelHost_.SettingsPath(PaletteFileName(slot));
    if (palettes_[slot].empty()) {
      if (FileExists(path)) std::remove(NativePath(path).c_str());
    } else if (!WritePaletteXml(path, palettes_[slot])) {
      // A failure is noted, but the remaining slots are still written.
      written = false;
    }
  }
  return written;
}

void TFormPalette::UpdateSlotLabels(const CConfigFile& labels) {
  const int selected = ComboBox->currentIndex();
  Quietly({ComboBox}, [&] {
    for (std::int32_t slot = 0; slot < kPaletteSlots; ++slot) {
      // Declared inside the loop so that no slot can inherit the label of the one before.
      std::u16string label;
      labels.GetString(kLabelSection, kLabelKeys[slot], label);
      ComboBox->setItemText(slot, ToQString(label.empty() ? PaletteSlotName(slot) : label));
    }
    ComboBox->setCurrentIndex(selected);
  });
}

void TFormPalette::ReadOwnSettings(const CConfigFile& config) {
  std::int32_t left = 0;
  bool locked = false;
  // The lock is taken only when both keys can be read; the value of Left itself is not used.
  if (config.GetInt(kSection, "Left", left) && config.GetBool(kSection, "Locked", locked))
    view_.SetLocked(locked);
}

void TFormPalette::WriteOwnSettings(CConfigFile& config) const {
  config.SetBool(kSection, "Locked", view_.IsLocked());
  SavePalettes();
}

void TFormPalette::SetDefaultPlacement() {
  QRect colour;
  if (TFormColor* window = panelHost_.ToolWindows().Find<TFormColor>()) colour = window->FrameGeometry();
  const int width = colour.isValid() ? colour.width() : 212;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenHeight = screen ? screen->virtualGeometry().height() : 0;
  // Directly below the colour window. Without one, the empty rectangle gives the point (0, 0) and
  // the width falls back to 212.
  QPoint place(colour.left(), colour.top() + colour.height());
  // With no primary screen the height is 0, which also takes this branch. The window then goes
  // left of the colour window, near the bottom of the main window: with a main top of 0, a height
  // of 900 and a status bar of 20, the top asked for is 900 - 100 - 20 - 4 = 776.
  if (screenHeight < kSmallScreen) {
    const QRect main = Host().MainWindow().frameGeometry();
    place =
        QPoint(colour.left() - width, Host().MinToolWindowTop(main.top() + main.height() - kDefaultHeight -
                                                              Host().MainStatusBarHeight() - 4));
  }
  PlaceFrame(place, QSize(width, kDefaultHeight));
  SetShown(true);
}

void TFormPalette::Redraw() {
  view_.Draw();
  // Wrapped anew on each redraw, since a resize of the surface ends the validity of the earlier
  // view.
  listImage_ = PixelsOf(view_.GetSurface());
  PaletteList->SetImage(listImage_);
  // The colour box is repainted here as well, so a new fore colour must be in the control before
  // Redraw is called.
  foreImage_.Fill(panelHost_.GetControl().GetForeColor());
  DrawRectFrame32(foreImage_, 0, 0, foreImage_.GetWidth(), foreImage_.GetHeight(), 0xff000000u, 255);
  PaintBox->SetImage(foreImage_.GetQImage());
}

void TFormPalette::FormCaptionsApplied() {
  UpdateInfo();
}

void TFormPalette::UpdateInfo() {
  const CMangaPalette* selected = view_.GetSelectedSwatch();
  SpeedButtonDelete->setEnabled(selected != nullptr);
  LabelName->setText(selected ? ToQString(selected->name) : QString());
  const std::int32_t hover = view_.GetHover();
  // IsValid tests against the view's palette while the name comes from the shown slot; the index
  // is in range only because both are the same list.
  setWindowTitle(view_.IsValid(hover) ? ToQString(palettes_[ShownSlot()][hover].name)
                                      : ToQString(UiTextPalette(0)));
}

void TFormPalette::SelectSwatch(std::int32_t index) {
  const TPaletteList& palette = palettes_[ShownSlot()];
  if (index < 0 || index >= static_cast<std::int32_t>(palette.size())) return;
  panelHost_.GetControl().SetForeColor(palette[index].color);
  if (TFormColor* colour = panelHost_.ToolWindows().Find<TFormColor>()) {
    colour->SyncFromControl(false);
  } else {
    panelHost_.UpdateWindows(Refresh::ToolOptions);
  }
  // Set after the sync because FollowForeColor marks the first swatch of a colour. If swatches 2
  // and 5 share one and 5 was picked, a sync that reached it would mark 2; this puts the mark back
  // on 5.
  view_.SetSelected(index);
  Redraw();
  UpdateInfo();
}

// An action of kind None matches neither branch. After a drop, PickFore carries the landing index,
// so the moved swatch becomes the selected one.
void TFormPalette::DoViewAction(const CMangaPaletteView::TAction& action) {
  if (action.kind == CMangaPaletteView::TAction::PickFore) {
    SelectSwatch(action.index);
  } else if (action.kind == CMangaPaletteView::TAction::PickBack && view_.IsValid(action.second)) {
    panelHost_.GetControl().SetBackColor(palettes_[ShownSlot()][action.second].color);
    if (TFormColor* colour = panelHost_.ToolWindows().Find<TFormColor>()) colour->Redraw();
    panelHost_.UpdateWindows(Refresh::ToolOptions);
    Redraw();
  }
}

void TFormPalette::FollowForeColor(bool clearMarks) {
  // With the marks cleared, a colour that no swatch has leaves nothing selected; otherwise the
  // earlier selection stays.
  if (clearMarks) view_.ClearMarks();
  view_.SelectColor(panelHost_.GetControl().GetForeColor());
  Redraw();
  UpdateInfo();
}

void TFormPalette::ComboBoxSelect(std::int32_t slot) {
  if (slot < 0 || slot >= kPaletteSlots) return;
  // A choice made by the user has already moved the combo box; this serves calls from code, which
  // would otherwise leave ShownSlot on the old palette.
  if (ComboBox->currentIndex() != slot) Quietly({ComboBox}, [&] { ComboBox->setCurrentIndex(slot); });
  view_.Init(scroll_.get(), 0, &palettes_[slot]);
  if (TFormColor* colour = panelHost_.ToolWindows().Find<TFormColor>()) {
    colour->SyncFromControlFull();
  } else {
    // view_.Init keeps the hover and selection indices, which belong to the previous palette, so
    // they are cleared here.
    FollowForeColor(true);
  }
}

bool TFormPalette::EditInDialog(CMangaPalette& swatch) {
  TFormPaletteProp& dialog = panelHost_.Forms().Get<TFormPaletteProp>();
  dialog.Show(swatch);
  // The swatch is written back only after OK; on any other close ApplyTo is not reached.
  if (dialog.ShowModal() != ModalResult::Ok) return false;
  dialog.ApplyTo(swatch);
  return true;
}

void TFormPalette::SpeedButtonAddClick() {
  CMangaPalette swatch;
  // Forces the top byte to 0xff: 0x00336699 becomes 0xff336699. SelectColor compares all 32 bits,
  // so this byte counts in later matches.
  swatch.color = panelHost_.GetControl().GetForeColor() | 0xff000000u;
  // The new swatch is still a local here, so a cancelled dialog adds nothing to the palette.
  if (!EditInDialog(swatch)) return;
  TPaletteList& palette = palettes_[ShownSlot()];
  palette.push_back(swatch);
  view_.Layout();
  SelectSwatch(static_cast<std::int32_t>(palette.size()) - 1);
}

void TFormPalette::SpeedButtonDeleteClick() {
  view_.DeleteSelected();
  // The deletion cleared the selection, so this disables the delete button and empties the name
  // label.
  UpdateInfo();
  Redraw();
}

void TFormPalette::EditHovered() {
  const std::int32_t hover = view_.GetHover();
  if (!view_.IsValid(hover)) return;
  // A reference, so that the dialog's result goes into the palette's own entry rather than a copy.
  CMangaPalette& swatch = palettes_[ShownSlot()][hover];
  EditInDialog(swatch);
  Redraw();
  UpdateInfo();
}

void TFormPalette::FormMouseDown(MouseButton button, int x, int y) {
  // Buttons other than the right one, the middle included, act as the left.
  const std::int32_t kind =
      button == MouseButton::Right ? CMangaPaletteView::kRight : CMangaPaletteView::kLeft;
  DoViewAction(view_.MouseDown(x, y, kind));
  Redraw();
}

void TFormPalette::FormMouseMove(int x, int y) {
  view_.MouseMove(x, y, CMangaPaletteView::kLeft);
  Redraw();
  UpdateInfo();
}

void TFormPalette::FormMouseUp(int x, int y) {
  // The kind passed here has no effect: the view decides by the kind stored at the press.
  DoViewAction(view_.MouseUp(x, y, CMangaPaletteView::kLeft));
  Redraw();
  UpdateInfo();
}

void TFormPalette::ScrollBarScroll() {
  Redraw();
}

void TFormPalette::FormDblClick() {
  // Set before the dialog opens, because EditHovered returns only once it has closed.
  view_.SkipNextPress();
  EditHovered();
}

void TFormPalette::FormMouseLeave() {
  // Only the hover mark goes; the selection and a press in progress stay.
  view_.SetHover(-1);
  Redraw();
  UpdateInfo();
}

}  // namespace zenk
