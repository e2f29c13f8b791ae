/*
 * Shows the options of the current tool in a floating window and feeds them to the control object
 * that the tools share. The constructor builds one panel per kind of tool, and the widgets
 * themselves hold most options. A timer copies their states into CMangaControl, so data flows from
 * widget to control and not back. A tool change syncs first, then sets enabled states, swaps the
 * visible panel and redraws previews and icon. Settings are read into the widgets and reach the
 * control with a later sync; the eraser's stored numbers bypass the widgets and live in the
 * control's eraser brush.
 */
#include "ui/panels/tool_options/control_win.h"

#include <QHBoxLayout>
#include <QMainWindow>

#include <algorithm>
#include <cmath>

#include "core/base/config_file.h"
#include "core/base/number_text.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/lang/text_catalogue.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "platform/tablet.h"
#include "ui/panels/tool_options/stamp_pattern_source.h"
#include "ui/panels/tool_options/stamp_previews.h"
#include "ui/panels/tool_options/up_down.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/toolbar/toolbar_win.h"

namespace zenk {
namespace {

// Least client width, with the layout's margins of 4 on both sides included, so a panel gets 185 -
// 8 = 177 pixels.
constexpr int kClientWidth = 185;
constexpr int kHeaderHeight = 32;
constexpr int kBrushTypeHeight = 28;
// Stands in for the page resolution while no document is open; see DocumentDpi.
constexpr double kDefaultDpi = 600.0;
constexpr double kDefaultFillWidth = 15.0;
// The snap-guide window's client, for placing this window below it before it exists.
constexpr QSize kSnapClient{184, 29};
// Outer size reserved for the navigator when its place has to be worked out. Only the height is
// used, to step down to the snap-guide window.
constexpr QSize kNaviOuter{230, 200};
// Distance from the main window's right edge to the navigator's left edge. With the navigator 230
// wide, this leaves 2 pixels free at its right.
constexpr int kNaviRightGap = 232;

}  // namespace

std::uint8_t FillOpacityFromPercent(double percent) {
  const double value = std::round(percent * 255.0 * 0.01);
  // The clamp comes before the cast because a double outside the range of uint8_t has no defined
  // conversion. 120 percent would be 306 and ends as 255; a negative percentage ends as 0.
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

// One key of "ControlWindow": the control (or eraser value, or the fill width) it stores. The rows
// stand in the order they are written.
struct TFormControl::TOptionKey {
  // Exactly one of the targets below is set in a row. ReadOwnSettings and WriteOwnSettings test
  // them in the same order and take the first one set, so a row with two targets would use just
  // the earlier, and a row with none would be skipped silently.
  std::string_view key;
  QCheckBox* TFormControl::*check = nullptr;
  QComboBox* TFormControl::*combo = nullptr;
  CUpDown* TFormControl::*upDown = nullptr;
  // Points at a field of the eraser brush in CMangaControl and not at a widget, so these values
  // are read and written there directly.
  double CBrushInfo::*eraser = nullptr;
  // A flag is enough here: the width has one place, fillWidth_, and needs its own conversion on
  // reading and writing.
  bool fillWidth = false;
};

// Gives the one table that both reading and writing walk, so the two cannot drift apart. The span
// stays valid because the array has static storage. Controls without a row, such as
// CheckBoxFillRound or CheckBoxEnvDiv, are neither loaded nor stored by these two methods.
std::span<const TFormControl::TOptionKey> TFormControl::OptionKeys() {
  using T = TFormControl;
  // The key strings are the file format: after renaming one, a value stored under the old name is
  // no longer found and the widget keeps its default. Combo rows store the list index, so
  // inserting or reordering entries of such a list changes what existing files mean.
  static constexpr TOptionKey kKeys[] = {
      {.key = "BrushAA", .check = &T::CheckBoxBrushAA},
      {.key = "BrushBezier", .check = &T::CheckBoxBrushBezier},
      {.key = "BrushDot", .upDown = &T::UpDownDot},
      {.key = "BrushStamp", .combo = &T::ComboBoxStampType},
      {.key = "BrushStampMode", .combo = &T::ComboBoxStampMode},
      {.key = "BrushBuffer", .combo = &T::ComboBoxBrushBuffer},
      {.key = "ErasePressureSize", .check = &T::CheckBoxErasePressureSize},
      {.key = "ErasePressureTrans", .check = &T::CheckBoxErasePressureTrans},
      {.key = "EraseSoftEdge", .check = &T::CheckBoxEraseFade},
      {.key = "MoveActive2", .check = &T::CheckBoxMoveActive},
      {.key = "EraserR", .eraser = &CBrushInfo::size},
      {.key = "EraserMinR", .eraser = &CBrushInfo::minR},
      {.key = "EraserAlpha", .eraser = &CBrushInfo::alpha},
      {.key = "FillAA", .check = &T::CheckBoxFillAA},
      {.key = "FillWidth", .fillWidth = true},
      {.key = "FillOddEven", .check = &T::CheckBoxFillOddEven},
      {.key = "FillBucketExtend", .upDown = &T::UpDownBucketExtend},
      {.key = "FillBucketType", .combo = &T::ComboBoxBucketType},
      {.key = "FillBucketAA", .check = &T::CheckBoxBucketAA},
      {.key = "FillBucketProtect", .check = &T::CheckBoxBucketProtect},
      {.key = "SelectAA", .check = &T::CheckBoxSelectAA},
      {.key = "SelectOddEven", .check = &T::CheckBoxSelectOddEven},
      {.key = "SelectWandExtend", .upDown = &T::UpDownWandExtend},
      {.key = "SelectWandType", .combo = &T::ComboBoxWandType},
      {.key = "SelectPenAA", .check = &T::CheckBoxSelectPenAA},
      {.key = "SelectWandRef", .check = &T::CheckBoxWandRef},
      {.key = "SelectWandAA", .check = &T::CheckBoxWandAA},
      {.key = "GradType", .combo = &T::ComboBoxGradType},
      {.key = "GradWrap", .combo = &T::ComboBoxGradWrap},
      {.key = "GradFill", .combo = &T::ComboBoxGradFill},
      {.key = "SpoitIgnoreColor", .check = &T::CheckBoxSpoitIgnore},
      {.key = "SpoitIgnoreDraft", .check = &T::CheckBoxSpoitDraft},
      {.key = "DivideValueX", .upDown = &T::UpDownDivWidth},
      {.key = "DivideValueY", .upDown = &T::UpDownDivHeight},
      {.key = "DivideUnitX", .combo = &T::ComboBoxDivWidthUnit},
      {.key = "DivideUnitY", .combo = &T::ComboBoxDivHeightUnit},
      {.key = "TextAA", .check = &T::CheckBoxTextAA},
  };
  return kKeys;
}

// Builds the widgets, then hooks and connects them, then fills the drawings, and starts the sync
// timer last. The order matters: the fill width binding, the opacity bar and ShowToolPanel all use
// widgets that the Build methods create.
TFormControl::TFormControl(IPanelHost& host)
    : CToolWindow(host, "TFormControl", "ControlWindow", ToolFrame::Fixed), host_(host) {
  setAttribute(Qt::WA_InputMethodEnabled, false);
  layout()->setContentsMargins(4, 4, 4, 4);
  layout()->setSpacing(2);
  // The header comes first because the window's layout stacks in order of creation: it puts
  // PanelBrushType above the paint panels, which are shown together with it.
  BuildHeader();
  BuildPaintPanels();
  BuildFillPanels();
  BuildSelectPanels();
  BuildOtherPanels();
  // Must follow the Build methods, since it walks panels_ and looks for buttons that already sit
  // in their panels.
  HookControls();
  ConnectHandlers();

  // The width is kept in pixels; with no document the page resolution is that of a new page.
  fillWidth_.Bind(EditFillWidth, ComboBoxFillWidth, nullptr, nullptr);
  fillWidth_.SetWidth(SizeUnit::Pixel, kDefaultFillWidth, kDefaultDpi);
  // The bar takes its size from the paint box, which BuildFillPanels fixed at 62 by 18.
  fillAlphaBar_.SetRect(0, 0, PaintBoxFillAlpha->width(), PaintBoxFillAlpha->height());
  fillAlphaBar_.SetRange(0.0, 100.0, 100.0);
  fillAlphaBar_.AddValue(100.0);
  FillPreviewChecker(preview_);
  FillPreviewChecker(preview2_);
  DrawToolIcon();

  SetPressureAvailable(CTablet::IsPressurePenPresent());
  // Sets shown_ and the first window size. It also caches the panel width measured with the texts
  // present now, which is why FormCaptionsApplied has to clear that measure later.
  ShowToolPanel();
  UpdateDivideEnables();

  // The first tick comes from the event loop, after start-up has read the settings.
  timerUpdate_.setInterval(kSyncIntervalMs);
  connect(&timerUpdate_, &QTimer::timeout, this, [this] { SyncToolState(); });
  timerUpdate_.start();
}

TFormControl::~TFormControl() = default;

// ---- Building ----

QWidget* TFormControl::MakePanel(std::string_view name, int designHeight) {
  // Creates an empty panel, hidden and disabled, and registers it in panels_. ShowToolPanel,
  // HookControls and WidestPanelWidth work through that list, so a panel made any other way would
  // never be hidden again or measured.
  QWidget* panel = Make<QWidget>(name);
  // The minimum is the client width less the window's margins, and the design height less 4:
  // PanelBrush with 82 gets 177 by 78. Larger fonts may still make it grow.
  panel->setMinimumSize(kClientWidth - 8, designHeight - 4);
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(2, 2, 2, 2);
  rows->setSpacing(1);
  // Without the top alignment, spare height would be spread between the rows.
  rows->setAlignment(Qt::AlignTop);
  panel->hide();
  panel->setEnabled(false);
  layout()->addWidget(panel);
  panels_.push_back(panel);
  return panel;
}

QCheckBox* TFormControl::Check(std::string_view name, bool checked) {
  QCheckBox* box = CheckBox(name);
  box->setChecked(checked);
  return box;
}

// Fills a list with catalogue texts firstId to lastId, both included. The index of an entry is its
// id minus firstId: in the range 20 to 26, text 22 has index 2. These indexes go unchanged into
// CMangaControl and the settings, so the ids must stay consecutive and in order.
QComboBox* TFormControl::TextCombo(std::string_view name, int firstId, int lastId) {
  QComboBox* combo = ComboBox(name);
  for (int id = firstId; id <= lastId; ++id) combo->addItem(ToQString(UiTextControl(id)));
  combo->setCurrentIndex(0);
  return combo;
}

// Creates an up-down control, tied to an edit field unless `buddy` is null. The field is made
// narrow and right-aligned here, so callers need not do so.
CUpDown* TFormControl::UpDown(std::string_view name, QLineEdit* buddy, int minimum, int maximum,
                              int position) {
  auto* upDown = Make<CUpDown>(name);
  upDown->SetRange(minimum, maximum);
  if (buddy) {
    buddy->setMaximumWidth(44);
    buddy->setAlignment(Qt::AlignRight);
    upDown->SetBuddy(buddy);
  }
  // Comes last, so the position is set with the final range and buddy already in place.
  upDown->SetPosition(position);
  return upDown;
}

namespace {

// One line of a panel, left-aligned.
void AddPanelRow(QWidget* panel, std::initializer_list<QWidget*> widgets) {
  auto* line = new QHBoxLayout;
  line->setSpacing(3);
  for (QWidget* widget : widgets) {
    // Measured while its panel is hidden too: the window takes the widest panel's width.
    QSizePolicy policy = widget->sizePolicy();
    // Keeps a hidden widget's space in the row, so the panel measures the same width whether it is
    // shown or not.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    line->addWidget(widget);
  }
  line->addStretch(1);
  // The cast relies on the QVBoxLayout that MakePanel installs. Adding the line also makes its
  // widgets children of the panel: hiding or disabling the panel then covers them, and the
  // direct-children search in HookControls finds them.
  static_cast<QVBoxLayout*>(panel->layout())->addLayout(line);
}

}  // namespace

// Builds the icon and name of the tool, plus the brush type list. PanelBrushType is an ordinary
// entry of panels_, so ShowToolPanel hides it with the rest and shows it again for paint tools.
void TFormControl::BuildHeader() {
  PaintBoxTool = Make<CImagePanel>("PaintBoxTool");
  PaintBoxTool->setFixedSize(24, 22);
  LabelTool = Label("LabelTool");
  auto* header = new QWidget(this);
  header->setFixedHeight(kHeaderHeight - 4);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(PaintBoxTool);
  row->addWidget(LabelTool, 1);
  layout()->addWidget(header);

  PanelBrushType = MakePanel("PanelBrushType", kBrushTypeHeight);
  ComboBoxBrushType = TextCombo("ComboBoxBrushType", 20, 26);
  AddPanelRow(PanelBrushType, {ComboBoxBrushType});
}

void TFormControl::BuildPaintPanels() {
  PanelBrush = MakePanel("PanelBrush", 82);
  LabelLatency = Label("LabelLatency");
  ComboBoxBrushBuffer = ComboBox("ComboBoxBrushBuffer");
  // Levels 0 to 20 in order make the index equal to the level, and SyncToolState relies on this
  // when it copies currentIndex into stabilizer.
  for (int level = 0; level <= 20; ++level) ComboBoxBrushBuffer->addItem(QString::number(level));
  // Matches the 21 entries, so the list can open without scrolling.
  ComboBoxBrushBuffer->setMaxVisibleItems(21);
  ComboBoxBrushBuffer->setAttribute(Qt::WA_InputMethodEnabled, false);
  AddPanelRow(PanelBrush, {LabelLatency, ComboBoxBrushBuffer});
  CheckBoxBrushBezier = Check("CheckBoxBrushBezier", true);
  CheckBoxBrushPress = Check("CheckBoxBrushPress", true);
  CheckBoxBrushAA = Check("CheckBoxBrushAA", true);
  CheckBoxBrushDither = Check("CheckBoxBrushDither", false);
  for (QWidget* box : {CheckBoxBrushBezier, CheckBoxBrushPress, CheckBoxBrushAA, CheckBoxBrushDither}) {
    AddPanelRow(PanelBrush, {box});
  }

  PanelErase = MakePanel("PanelErase", 88);
  CheckBoxErasePressureSize = Check("CheckBoxErasePressureSize", true);
  CheckBoxErasePressureTrans = Check("CheckBoxErasePressureTrans", false);
  CheckBoxEraseFade = Check("CheckBoxEraseFade", false);
  CheckBoxEraseDither = Check("CheckBoxEraseDither", false);
  // One option per row, in the order in which they appear from top to bottom.
  for (QWidget* box :
       {CheckBoxErasePressureSize, CheckBoxErasePressureTrans, CheckBoxEraseFade, CheckBoxEraseDither}) {
    AddPanelRow(PanelErase, {box});
  }

  PanelDot = MakePanel("PanelDot", 37);
  EditDot = Edit("EditDot");
  UpDownDot = UpDown("UpDownDot", EditDot, 1, 3, 1);
  AddPanelRow(PanelDot, {EditDot, UpDownDot, Label("LabelDotUnit", QStringLiteral("pixel"))});

  PanelStamp = MakePanel("PanelStamp", 117);
  LabelStampMode = Label("LabelStampMode");
  ComboBoxStampMode = TextCombo("ComboBoxStampMode", 0, 1);
  // Index 1 is the pattern mode, as SyncStampPattern and DrawStampPreviews test it; index 0 clones
  // from a source point on the layer.
  ComboBoxStampMode->setCurrentIndex(1);
  ComboBoxStampMode->setAttribute(Qt::WA_InputMethodEnabled, false);
  LabelStampType = Label("LabelStampType");
  ComboBoxStampType = TextCombo("ComboBoxStampType", 2, 4);
  // The list holds texts 2 to 4, so index 1 is text 3. Index 0 is the one type for which
  // SyncToolState turns the stamp brush's soft edge off.
  ComboBoxStampType->setCurrentIndex(1);
  ComboBoxStampType->setAttribute(Qt::WA_InputMethodEnabled, false);
  LabelStampMode->setMinimumWidth(40);
  LabelStampType->setMinimumWidth(40);
  AddPanelRow(PanelStamp, {LabelStampMode, ComboBoxStampMode});
  AddPanelRow(PanelStamp, {LabelStampType, ComboBoxStampType});
  PaintBoxStamp = Make<CImagePanel>("PaintBoxStamp");
  PaintBoxStamp2 = Make<CImagePanel>("PaintBoxStamp2");
  for (CImagePanel* box : {PaintBoxStamp, PaintBoxStamp2}) box->setFixedSize(50, 50);
  PaintBoxStamp->SetImage(preview_.GetQImage());
  PaintBoxStamp2->SetImage(preview2_.GetQImage());
  auto* previews = new QHBoxLayout;
  previews->setSpacing(6);
  // The indent of 44 is near the minimum label width of 40 plus the row spacing of 3, which brings
  // the previews roughly under the lists above.
  previews->addSpacing(44);
  previews->addWidget(PaintBoxStamp);
  previews->addWidget(PaintBoxStamp2);
  previews->addStretch(1);
  static_cast<QVBoxLayout*>(PanelStamp->layout())->addLayout(previews);
}

void TFormControl::BuildFillPanels() {
  PanelFill = MakePanel("PanelFill", 129);
  LabelFillOpacity = Label("LabelFillOpacity");
  PaintBoxFillAlpha = Make<CImagePanel>("PaintBoxFillAlpha");
  PaintBoxFillAlpha->setFixedSize(62, 18);
  EditFillAlpha = Edit("EditFillAlpha");
  // The range starts at 1, so a fill opacity of 0 cannot be chosen.
  UpDownFillAlpha = UpDown("UpDownFillAlpha", EditFillAlpha, 1, 100, 100);
  AddPanelRow(PanelFill, {LabelFillOpacity, PaintBoxFillAlpha, EditFillAlpha, UpDownFillAlpha,
                          Label("LabelFillAlphaPercent", QStringLiteral("%"))});
  CheckBoxFillAA = Check("CheckBoxFillAA", true);
  CheckBoxFillCenter = Check("CheckBoxFillCenter", false);
  CheckBoxFillOddEven = Check("CheckBoxFillOddEven", false);
  CheckBoxFillAspect = Check("CheckBoxFillAspect", false);
  AddPanelRow(PanelFill, {CheckBoxFillAA, CheckBoxFillCenter});
  AddPanelRow(PanelFill, {CheckBoxFillOddEven, CheckBoxFillAspect});
  CheckBoxFillRound = Check("CheckBoxFillRound", false);
  LabelFillRoundRate = Label("LabelFillRoundRate");
  ComboBoxFillRound = ComboBox("ComboBoxFillRound", {"100", "80", "60", "40", "20"});
  // Has to come before lineEdit() is used below: a list that is not editable has no line edit and
  // returns null, and UpDown would then leave the buddy out.
  ComboBoxFillRound->setEditable(true);
  ComboBoxFillRound->setCompleter(nullptr);
  // Typed ratios stay out of the list, which keeps its five presets.
  ComboBoxFillRound->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxFillRound->setMaximumWidth(60);
  // The ratio is kept as this control's position, 0 to 100 percent. SyncToolState reads the
  // position and not the list's index, so typed values between the presets count as well.
  UpDownFillRound = UpDown("UpDownFillRound", ComboBoxFillRound->lineEdit(), 0, 100, 100);
  UpDownFillRound->SetIncrement(5);
  LabelFillRoundRatePercent = Label("LabelFillRoundRatePercent", QStringLiteral("%"));
  AddPanelRow(PanelFill, {CheckBoxFillRound, LabelFillRoundRate, ComboBoxFillRound, UpDownFillRound,
                          LabelFillRoundRatePercent});
  LabelFillWidth = Label("LabelFillWidth");
  EditFillWidth = Edit("EditFillWidth");
  EditFillWidth->setMaximumWidth(50);
  EditFillWidth->setAlignment(Qt::AlignRight);
  // Holds no value of its own: it has no buddy and an empty range of 0 to 0. The width is kept in
  // fillWidth_, which is bound to the edit field and the unit list, since a width in cm or inch
  // need not be a whole number.
  UpDownFillWidth = UpDown("UpDownFillWidth", nullptr, 0, 0, 0);
  ComboBoxFillWidth = ComboBox("ComboBoxFillWidth", {"pixel", "cm", "inch"});
  AddPanelRow(PanelFill, {LabelFillWidth, EditFillWidth, UpDownFillWidth, ComboBoxFillWidth});

  PanelBucket = MakePanel("PanelBucket", 110);
  LabelRefBucket = Label("LabelRefBucket");
  // Uses the same two texts as the wand's list in BuildSelectPanels, so a change to catalogue
  // texts 5 and 6 shows in both.
  ComboBoxBucketType = TextCombo("ComboBoxBucketType", 5, 6);
  AddPanelRow(PanelBucket, {LabelRefBucket, ComboBoxBucketType});
  LabelBucketExpand = Label("LabelBucketExpand");
  EditBucketExtend = Edit("EditBucketExtend");
  UpDownBucketExtend = UpDown("UpDownBucketExtend", EditBucketExtend, 0, 32, 0);
  AddPanelRow(PanelBucket, {LabelBucketExpand, EditBucketExtend, UpDownBucketExtend,
                            Label("LabelBucketPixels", QStringLiteral("px"))});
  CheckBoxBucketAA = Check("CheckBoxBucketAA", false);
  CheckBoxBucketProtect = Check("CheckBoxBucketProtect", true);
  AddPanelRow(PanelBucket, {CheckBoxBucketAA});
  AddPanelRow(PanelBucket, {CheckBoxBucketProtect});

  PanelGrad = MakePanel("PanelGrad", 85);
  LabelGradType = Label("LabelGradType");
  ComboBoxGradType = TextCombo("ComboBoxGradType", 7, 9);
  LabelGradWrap = Label("LabelGradWrap");
  ComboBoxGradWrap = TextCombo("ComboBoxGradWrap", 10, 12);
  LabelGradFill = Label("LabelGradFill");
  ComboBoxGradFill = TextCombo("ComboBoxGradFill", 13, 14);
  // A common minimum width lines the three lists up under one another.
  for (QLabel* label : {LabelGradType, LabelGradWrap, LabelGradFill}) label->setMinimumWidth(40);
  AddPanelRow(PanelGrad, {LabelGradType, ComboBoxGradType});
  AddPanelRow(PanelGrad, {LabelGradWrap, ComboBoxGradWrap});
  AddPanelRow(PanelGrad, {LabelGradFill, ComboBoxGradFill});
}

void TFormControl::BuildSelectPanels() {
  PanelSelect = MakePanel("PanelSelect", 81);
  CheckBoxSelectAA = Check("CheckBoxSelectAA", true);
  CheckBoxSelectCenter = Check("CheckBoxSelectCenter", false);
  CheckBoxSelectOddEven = Check("CheckBoxSelectOddEven", false);
  CheckBoxSelectAspect = Check("CheckBoxSelectAspect", false);
  AddPanelRow(PanelSelect, {CheckBoxSelectAA, CheckBoxSelectCenter});
  AddPanelRow(PanelSelect, {CheckBoxSelectOddEven, CheckBoxSelectAspect});
  CheckBoxSelectRound = Check("CheckBoxSelectRound", false);
  LabelSelectRoundRatio = Label("LabelSelectRoundRatio");
  ComboBoxSelectRound = ComboBox("ComboBoxSelectRound", {"100", "80", "60", "40", "20"});
  ComboBoxSelectRound->setEditable(true);
  ComboBoxSelectRound->setCompleter(nullptr);
  ComboBoxSelectRound->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxSelectRound->setMaximumWidth(60);
  // Works like the fill panel's ratio: the percentage is the position, and the list has to be
  // editable before this line.
  UpDownSelectRound = UpDown("UpDownSelectRound", ComboBoxSelectRound->lineEdit(), 0, 100, 100);
  UpDownSelectRound->SetIncrement(5);
  AddPanelRow(PanelSelect, {CheckBoxSelectRound, LabelSelectRoundRatio, ComboBoxSelectRound,
                            UpDownSelectRound, Label("LabelSelectRoundPercent", QStringLiteral("%"))});

  PanelWand = MakePanel("PanelWand", 111);
  LabelRefWand = Label("LabelRefWand");
  ComboBoxWandType = TextCombo("ComboBoxWandType", 5, 6);
  AddPanelRow(PanelWand, {LabelRefWand, ComboBoxWandType});
  LabelWandExpand = Label("LabelWandExpand");
  EditWandExtend = Edit("EditWandExtend");
  UpDownWandExtend = UpDown("UpDownWandExtend", EditWandExtend, 0, 32, 0);
  AddPanelRow(PanelWand, {LabelWandExpand, EditWandExtend, UpDownWandExtend,
                          Label("LabelWandPixels", QStringLiteral("px"))});
  CheckBoxWandAA = Check("CheckBoxWandAA", false);
  CheckBoxWandRef = Check("CheckBoxWandRef", true);
  AddPanelRow(PanelWand, {CheckBoxWandAA});
  AddPanelRow(PanelWand, {CheckBoxWandRef});

  PanelSelectPen = MakePanel("PanelSelectPen", 79);
  RadioButtonSelectPen = RadioButton("RadioButtonSelectPen");
  // Radio buttons exclude each other among siblings of one parent. Once AddPanelRow has moved them
  // into their panels, this pair and the four buttons of PanelPath hold separate choices.
  RadioButtonSelectPen->setChecked(true);
  RadioButtonSelectErase = RadioButton("RadioButtonSelectErase");
  CheckBoxSelectPenAA = Check("CheckBoxSelectPenAA", true);
  // The element type is spelled out because the list mixes radio buttons and a check box, from
  // which the compiler could not deduce a common pointer type.
  for (QWidget* control :
       std::initializer_list<QWidget*>{RadioButtonSelectPen, RadioButtonSelectErase, CheckBoxSelectPenAA}) {
    AddPanelRow(PanelSelectPen, {control});
  }
}

void TFormControl::BuildOtherPanels() {
  PanelPath = MakePanel("PanelPath", 94);
  RadioButtonVertex = RadioButton("RadioButtonVertex");
  RadioButtonVertex->setChecked(true);
  RadioButtonVertexAdd = RadioButton("RadioButtonVertexAdd");
  RadioButtonVertexDelete = RadioButton("RadioButtonVertexDelete");
  RadioButtonVertexPick = RadioButton("RadioButtonVertexPick");
  for (QWidget* radio : std::initializer_list<QWidget*>{RadioButtonVertex, RadioButtonVertexAdd,
                                                        RadioButtonVertexDelete, RadioButtonVertexPick}) {
    AddPanelRow(PanelPath, {radio});
  }

  PanelSpoit = MakePanel("PanelSpoit", 59);
  CheckBoxSpoitIgnore = Check("CheckBoxSpoitIgnore", false);
  CheckBoxSpoitDraft = Check("CheckBoxSpoitDraft", true);
  AddPanelRow(PanelSpoit, {CheckBoxSpoitIgnore});
  AddPanelRow(PanelSpoit, {CheckBoxSpoitDraft});

  PanelMove = MakePanel("PanelMove", 36);
  CheckBoxMoveActive = Check("CheckBoxMoveActive", false);
  AddPanelRow(PanelMove, {CheckBoxMoveActive});

  PanelDiv = MakePanel("PanelDiv", 94);
  // Ticked from the start, which leaves the width and height rows below disabled until the user
  // unticks it; see UpdateDivideEnables.
  CheckBoxEnvDiv = Check("CheckBoxEnvDiv", true);
  AddPanelRow(PanelDiv, {CheckBoxEnvDiv});
  LabelDivWidth = Label("LabelDivWidth");
  EditDivWidth = Edit("EditDivWidth");
  UpDownDivWidth = UpDown("UpDownDivWidth", EditDivWidth, 1, 1000, 4);
  // The order is read as a number: SyncToolState passes index 0 for px and 1 for mm along with the
  // unconverted position.
  ComboBoxDivWidthUnit = ComboBox("ComboBoxDivWidthUnit", {"px", "mm"});
  LabelDivHeight = Label("LabelDivHeight");
  EditDivHeight = Edit("EditDivHeight");
  UpDownDivHeight = UpDown("UpDownDivHeight", EditDivHeight, 1, 1000, 4);
  ComboBoxDivHeightUnit = ComboBox("ComboBoxDivHeightUnit", {"px", "mm"});
  for (QLabel* label : {LabelDivWidth, LabelDivHeight}) label->setMinimumWidth(64);
  AddPanelRow(PanelDiv, {LabelDivWidth, EditDivWidth, UpDownDivWidth, ComboBoxDivWidthUnit});
  AddPanelRow(PanelDiv, {LabelDivHeight, EditDivHeight, UpDownDivHeight, ComboBoxDivHeightUnit});

  PanelText = MakePanel("PanelText", 36);
  CheckBoxTextAA = Check("CheckBoxTextAA", false);
  AddPanelRow(PanelText, {CheckBoxTextAA});

  // The fallback of PanelOfTool for tools without options, so that there is a panel to show for
  // every tool.
  PanelNone = MakePanel("PanelNone", 33);
  LabelNoToolOption = Label("LabelNoToolOption");
  AddPanelRow(PanelNone, {LabelNoToolOption});
}

void TFormControl::HookControls() {
  // The wheel over these zooms the canvas and their keys act on the document. The number fields keep
  // their keys, or nothing could be typed into them; the wheel passes through them to the window.
  HookControl(ComboBoxBrushType);
  for (QWidget* panel : panels_) {
    // The search takes direct children, which suffices because AddPanelRow places the widgets in
    // the panel itself.
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
      // The filter leaves out other kinds of button, should a panel contain some.
      if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) HookControl(button);
    }
  }
  // These two lists are no buttons, so the loop above passes them by and they are hooked by name.
  HookControl(ComboBoxDivWidthUnit);
  HookControl(ComboBoxDivHeightUnit);
}

// ---- Shared state ----

TMangaToolState& TFormControl::Tool() const {
  return host_.ToolState();
}

CMangaControl& TFormControl::Control() const {
  return host_.GetControl();
}

double TFormControl::DocumentDpi() const {
  const CMangaEngine* engine = host_.ActiveEngine();
  // The engine is null while no document is open. The default then keeps widths in cm and inch
  // convertible.
  return engine != nullptr ? static_cast<double>(engine->GetDpi()) : kDefaultDpi;
}

// ---- Copying the options into the tool state ----

void TFormControl::SyncToolState() {
  // Runs on each timer tick and at the start of UpdateEnables. The copy goes one way and
  // overwrites the fields below, so code that sets, say, control.fillAA directly loses its value
  // at the next tick; to change an option for good, change its widget.
  CMangaControl& control = Control();
  control.brushAA = CheckBoxBrushAA->isChecked();
  control.brushPressure = CheckBoxBrushPress->isChecked();
  control.brushDither = CheckBoxBrushDither->isChecked();
  control.eraseDither = CheckBoxEraseDither->isChecked();
  control.strokeCurve = CheckBoxBrushBezier->isChecked();
  control.dotSize = UpDownDot->Position();
  control.stabilizer = ComboBoxBrushBuffer->currentIndex();
  control.stampMode = ComboBoxStampMode->currentIndex();
  control.stampType = ComboBoxStampType->currentIndex();
  // Has to follow the two stamp assignments, because it reads control.stampMode to decide whether
  // a pattern is needed.
  SyncStampPattern();

  control.spoitIgnoreColor = CheckBoxSpoitIgnore->isChecked();
  control.spoitIgnoreDraft = CheckBoxSpoitDraft->isChecked();
  // Only the three switches are copied. The eraser's size, minR and alpha have no widget here and
  // keep what ReadOwnSettings or other code put into the brush.
  CBrushInfo& eraser = control.GetEraserBrush();
  eraser.pressWidth = CheckBoxErasePressureSize->isChecked();
  eraser.pressTrans = CheckBoxErasePressureTrans->isChecked();
  eraser.softEdge = CheckBoxEraseFade->isChecked();
  // The stamp type doubles as the edge setting: type 0 gives a hard edge, types 1 and 2 a soft
  // one.
  control.GetStampBrush().softEdge = control.stampType != 0;

  control.fillAA = CheckBoxFillAA->isChecked();
  control.bucketType = ComboBoxBucketType->currentIndex();
  control.bucketExtend = UpDownBucketExtend->Position();
  control.bucketAA = CheckBoxBucketAA->isChecked();
  control.bucketProtect = CheckBoxBucketProtect->isChecked();
  control.fillRound = CheckBoxFillRound->isChecked();
  // Percent to ratio: a position of 80 becomes 0.8.
  control.fillRoundRatio = UpDownFillRound->Position() * 0.01;
  // Taken in pixels from fillWidth_, whatever unit the panel shows at the moment.
  control.fillWidth = fillWidth_.Width();
  control.fillOddEven = CheckBoxFillOddEven->isChecked();
  control.fillAspect = CheckBoxFillAspect->isChecked();
  control.fillCenter = CheckBoxFillCenter->isChecked();

  control.gradType = ComboBoxGradType->currentIndex();
  control.gradWrap = ComboBoxGradWrap->currentIndex();
  control.gradFill = ComboBoxGradFill->currentIndex();

  control.selectAA = CheckBoxSelectAA->isChecked();
  control.wandType = ComboBoxWandType->currentIndex();
  control.wandExtend = UpDownWandExtend->Position();
  control.wandRef = CheckBoxWandRef->isChecked();
  control.wandAA = CheckBoxWandAA->isChecked();
  control.selectPenAA = CheckBoxSelectPenAA->isChecked();
  control.selectOddEven = CheckBoxSelectOddEven->isChecked();
  control.selectAspect = CheckBoxSelectAspect->isChecked();
  control.selectCenter = CheckBoxSelectCenter->isChecked();
  control.selectRound = CheckBoxSelectRound->isChecked();
  control.selectRoundRatio = UpDownSelectRound->Position() * 0.01;

  control.divideUseEnv = CheckBoxEnvDiv->isChecked();
  // The values are copied even while CheckBoxEnvDiv disables their fields; divideUseEnv travels
  // with them, so a reader of the control has to check it first.
  control.divideX = UpDownDivWidth->Position();
  control.divideY = UpDownDivHeight->Position();
  control.divideUnitX = ComboBoxDivWidthUnit->currentIndex();
  control.divideUnitY = ComboBoxDivHeightUnit->currentIndex();
  control.moveActive = CheckBoxMoveActive->isChecked();
}

// Refreshes the pattern for the stamp tool in pattern mode, and so asks the source window anew on
// every tick while that tool is active. In any other case it returns early and leaves the last
// pattern in the control.
void TFormControl::SyncStampPattern() {
  CMangaControl& control = Control();
  if (!Tool().IsStamp() || control.stampMode != 1) return;
  TStampPattern pattern;
  for (CToolWindow* window : host_.ToolWindows().All()) {
    // Finds the supplier by its interface, so this window need not know which tool window it is.
    // The first match wins; with no match the pattern stays as constructed.
    if (auto* source = dynamic_cast<IStampPatternSource*>(window)) {
      pattern = source->LoadPatternForPaste();
      break;
    }
  }
  control.stampPattern32 = pattern.image32;
  // Of the three depths just one is handed on, the 32-bit image before the 8-bit and that before
  // the 1-bit one. If a source gives both image32 and image8, stampPattern8 becomes null, so a
  // reader never sees two patterns at once.
  control.stampPattern8 = pattern.image32 ? nullptr : pattern.image8;
  control.stampPattern1 = pattern.image32 || pattern.image8 ? nullptr : pattern.image1;
  RedrawPreviews();
}

// ---- Enables and panels ----

void TFormControl::UpdateEnables() {
  // The rules below read fillRound and selectRound from the control, which may lag behind the
  // widgets until the next tick. Without this sync, a box just ticked would be judged by its old
  // state.
  SyncToolState();
  const TMangaToolState& tool = Tool();
  const CMangaControl& control = Control();
  if (tool.IsBrush()) {
    const CBrushInfo* brush = control.GetBrushInfo();
    // Without a current brush the option stays available; a brush based on a script disables it.
    CheckBoxBrushDither->setEnabled(brush == nullptr || brush->IsNotScript());
  }
  // Only the active tool's group is brought up to date. The panels of other tools keep stale
  // states while hidden, and ToolChanged corrects them before they are shown.
  if (tool.IsFillTool()) {
    const bool lines = tool.IsFillLine() || tool.IsFillFrame() || tool.IsFillFrameRect();
    for (QWidget* widget : {static_cast<QWidget*>(EditFillWidth), static_cast<QWidget*>(LabelFillWidth),
                            static_cast<QWidget*>(ComboBoxFillWidth)}) {
      widget->setEnabled(lines);
    }
    // The arrows step in pixels only, so they are disabled for cm and inch even when the tool uses
    // the width.
    UpDownFillWidth->setEnabled(lines && fillWidth_.WidthUnit() == SizeUnit::Pixel);
    const bool rounding = tool.IsFillPolygon() || tool.IsFillRect();
    for (QWidget* widget :
         {static_cast<QWidget*>(CheckBoxFillRound), static_cast<QWidget*>(ComboBoxFillRound),
          static_cast<QWidget*>(UpDownFillRound), static_cast<QWidget*>(LabelFillRoundRate),
          static_cast<QWidget*>(LabelFillRoundRatePercent)}) {
      widget->setEnabled(rounding);
    }
    const bool box = tool.IsFillRect() || tool.IsFillEllipse() || tool.IsFillFrameRect();
    CheckBoxFillAspect->setEnabled(box);
    CheckBoxFillCenter->setEnabled(box);
    // An unrounded rectangle gets no choice of smoothing. With the fill rectangle active and
    // CheckBoxFillRound unticked the box is disabled; ticking the rounding enables it on the next
    // pass. Polygons and ellipses have it enabled either way.
    CheckBoxFillAA->setEnabled(!(tool.IsFillRect() && !control.fillRound));
    CheckBoxFillOddEven->setEnabled(tool.IsFillPolygon());
  }
  if (tool.IsSelectTool()) {
    CheckBoxSelectOddEven->setEnabled(tool.IsSelectPolygon() || tool.IsLasso());
    const bool box = tool.IsSelectRect() || tool.IsSelectEllipse();
    CheckBoxSelectAspect->setEnabled(box);
    CheckBoxSelectCenter->setEnabled(box);
    const bool rounding = tool.IsSelectPolygon() || tool.IsSelectRect();
    for (QWidget* widget :
         {static_cast<QWidget*>(CheckBoxSelectRound), static_cast<QWidget*>(ComboBoxSelectRound),
          static_cast<QWidget*>(UpDownSelectRound), static_cast<QWidget*>(LabelSelectRoundRatio)}) {
      widget->setEnabled(rounding);
    }
    // The same rule as for fills: a plain selection rectangle offers no smoothing until it is
    // rounded.
    CheckBoxSelectAA->setEnabled(!(tool.IsSelectRect() && !control.selectRound));
    // The reference option applies to the first wand type alone.
    CheckBoxWandRef->setEnabled(ComboBoxWandType->currentIndex() == 0);
  }
}

// Picks the panel by the tool's group first and its kind second. The unconditional return at the
// end of a group catches its remaining tools, so a new kind with its own panel must be tested
// before that line. The result is never null once the panels are built, and ShowToolPanel depends
// on this.
QWidget* TFormControl::PanelOfTool() const {
  const TMangaToolState& tool = Tool();
  if (tool.IsPaintTool()) {
    if (tool.IsStamp()) return PanelStamp;
    if (tool.IsEraser()) return PanelErase;
    if (tool.IsDot()) return PanelDot;
    return PanelBrush;
  }
  if (tool.IsFillTool()) return tool.IsBucket() ? PanelBucket : PanelFill;
  if (tool.IsGradientTool()) return PanelGrad;
  if (tool.IsSelectTool()) {
    if (tool.IsSelectAuto()) return PanelWand;
    if (tool.IsSelectPen()) return PanelSelectPen;
    return PanelSelect;
  }
  if (tool.IsObjectTool()) return PanelPath;
  if (tool.IsViewTool()) return tool.IsEyedropper() ? PanelSpoit : PanelNone;
  if (tool.IsMoveTool()) return PanelMove;
  if (tool.IsDivideFrameTool()) return PanelDiv;
  if (tool.IsTextTool()) return PanelText;
  return PanelNone;
}

void TFormControl::ShowToolPanel() {
  // All panels are hidden before one is shown, so the layout measured below never contains the old
  // and the new panel together. PanelBrushType is in the list too and is brought back for paint
  // tools.
  for (QWidget* panel : panels_) {
    panel->setEnabled(false);
    panel->hide();
  }
  shown_ = PanelOfTool();
  if (Tool().IsPaintTool()) {
    PanelBrushType->setEnabled(true);
    PanelBrushType->show();
  }
  shown_->setEnabled(true);
  shown_->show();
  // The window takes the panel's height; the layout may need more than the design where fonts are
  // larger. Its width is the widest panel's for every tool, so that a tool change never pushes it
  // under the windows placed beside it.
  layout()->activate();
  // Read after the layout was activated, since the hint would otherwise still describe the
  // previous panel.
  const QSize hint = layout()->sizeHint();
  SetClientSize(QSize(std::max(hint.width(), WidestPanelWidth()), hint.height()));
}

void TFormControl::FormCaptionsApplied() {
  // Zero means not measured. It must be cleared before ShowToolPanel, or the width taken with the
  // earlier texts would be used again and longer captions could be cut off.
  widest_ = 0;
  ShowToolPanel();
}

int TFormControl::WidestPanelWidth() const {
  // The panels' texts change only with the captions: a tool change reuses the measure.
  if (widest_ > 0) return widest_;
  const QMargins margins = layout()->contentsMargins();
  // The search starts at 185 - 4 - 4 = 177, and the margins are added back at the end. The result
  // is thus at least 185; a panel that needs 200 gives 208.
  int widest = kClientWidth - margins.left() - margins.right();
  for (const QWidget* panel : panels_) {
    // A hidden panel's lines keep the measure they took before the captions came.
    panel->ensurePolished();
    panel->layout()->invalidate();
    panel->layout()->activate();
    widest = std::max(widest, panel->sizeHint().width());
  }
  widest_ = widest + margins.left() + margins.right();
  return widest_;
}

void TFormControl::UpdateDivideEnables() {
  // Ticked means that the divide widths come from elsewhere, so the fields of this window are
  // disabled. They keep their numbers and are usable again as soon as the box is unticked.
  const bool own = !CheckBoxEnvDiv->isChecked();
  for (QWidget* widget : std::initializer_list<QWidget*>{LabelDivWidth, EditDivWidth, UpDownDivWidth,
                                                         ComboBoxDivWidthUnit, LabelDivHeight, EditDivHeight,
                                                         UpDownDivHeight, ComboBoxDivHeightUnit}) {
    widget->setEnabled(own);
  }
}

void TFormControl::SetPressureAvailable(bool available) {
  // Changes whether the boxes can be used, not whether they are ticked. SyncToolState goes on
  // copying the ticks, so the pressure switches in the control do not change when a pen comes or
  // goes.
  for (QCheckBox* box : {CheckBoxBrushPress, CheckBoxErasePressureSize, CheckBoxErasePressureTrans}) {
    box->setEnabled(available);
  }
}

// ---- Drawing ----

void TFormControl::RedrawPreviews() {
  // Draws just what the active tool's panel shows; for tools that are neither fills nor stamps the
  // call does nothing, so callers need not check the tool.
  if (Tool().IsFillTool()) DrawOpacityBar();
  if (Tool().IsStamp()) DrawStampPreviews();
}

void TFormControl::DrawOpacityBar() {
  fillAlphaBar_.Paint(*PaintBoxFillAlpha);
}

void TFormControl::DrawStampPreviews() {
  // Both images start from the bare checker. Whatever is not drawn below, for lack of a pattern, a
  // document or a clone source, therefore shows as empty and not as the previous picture.
  FillPreviewChecker(preview_);
  FillPreviewChecker(preview2_);
  const CMangaControl& control = Control();
  if (control.stampMode == 1) {
    // A pattern fills the first preview only, so the second one stays a checker in this mode.
    DrawPatternPreview(preview_, control.stampPattern32, control.stampPattern8, control.stampPattern1);
  } else if (control.stampMode == 0) {
    const CMangaEngine* engine = host_.ActiveEngine();
    const CMangaEvent* input = host_.ActiveInput();
    const CMangaEventMouse* mouse = input != nullptr ? input->GetMouseEvent() : nullptr;
    const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
    // The mouse state, the active layer and a source point are all needed. Right after start-up,
    // or with no document open, at least one is absent and the checkers remain.
    if (mouse != nullptr && layer != nullptr && mouse->IsStampSourceSet()) {
      TClonePoints points;
      points.sourceX = mouse->GetStampSourceX();
      points.sourceY = mouse->GetStampSourceY();
      points.anchorX = mouse->GetStampAnchorX();
      points.anchorY = mouse->GetStampAnchorY();
      points.anchorPending = mouse->IsStampAnchorPending();
      points.pointerX = mouse->GetCursorX();
      points.pointerY = mouse->GetCursorY();
      DrawClonePreviews(preview_, preview2_, *layer, points);
    }
  }
  // Handed to the boxes after the drawing, so they receive the finished images.
  PaintBoxStamp->SetImage(preview_.GetQImage());
  PaintBoxStamp2->SetImage(preview2_.GetQImage());
}

void TFormControl::DrawToolIcon() {
  // The white ground remains visible where the tool's image does not cover it, and is all there is
  // while no toolbar window exists.
  toolImage_.Fill(0xffffffffu);
  if (const TFormToolbar* toolbar = host_.ToolWindows().Find<TFormToolbar>()) {
    toolImage_.CopyImage(0, 0, toolbar->CurrentToolImage());
  }
  PaintBoxTool->SetImage(toolImage_.GetQImage());
}

void TFormControl::ReadFillWidth() {
  // Reads the field again at the current document's resolution. This matters for cm and inch: 1
  // inch is 600 pixels at 600 dpi but 350 at 350 dpi.
  fillWidth_.ReadWidth(DocumentDpi());
}

// ---- Frame ----

void TFormControl::SetDefaultPlacement() {
  // Directly below the snap-guide window; until that window exists, below where it would stand: under
  // the navigator at the main window's top right.
  QRect snap;
  if (CToolWindow* align = host_.ToolWindows().FindSection("AlignWindow")) snap = align->FrameGeometry();
  // A default QRect is invalid, so this covers both a snap-guide window that does not exist yet
  // and one without a usable frame.
  if (!snap.isValid()) {
    const QRect main = host_.MainWindow().frameGeometry();
    // With a main window at left 0 and 1920 wide, the navigator's left edge comes out at 1688.
    const QPoint navi(main.left() + main.width() - kNaviRightGap, host_.MinToolWindowTop(main.top()));
    // The snap window's frame adds the same caption and border as this window's.
    const QSize border = FrameGeometry().size() - size();
    // If the navigator's top is 100, the snap window is taken to start at 300. With a frame that
    // adds 30 to the height it is 59 high, and this window goes to 359.
    snap = QRect(QPoint(navi.x(), navi.y() + kNaviOuter.height()), kSnapClient + border);
  }
  // Top plus height is the first free row. QRect::bottom() is one less and would make the frames
  // overlap by a pixel.
  PlaceDefault(QPoint(snap.left(), snap.top() + snap.height()));
}

void TFormControl::ToolChanged() {
  // Goes first because it syncs the options into the control, and the previews drawn below read
  // the stamp mode and pattern from there.
  UpdateEnables();
  ShowToolPanel();
  RedrawPreviews();
  DrawToolIcon();
}

void TFormControl::UpdateFromMask(std::uint32_t mask) {
  // A refresh touches the previews alone. Panel choice and enabled states follow ToolChanged.
  if (mask & (Refresh::ToolbarAndOptions | Refresh::ToolOptions)) RedrawPreviews();
}

void TFormControl::ActiveDocumentChanged() {
  // The new page may have another resolution, so the same text in cm or inch can mean another
  // number of pixels. The previews follow because a clone source belongs to the document.
  ReadFillWidth();
  RedrawPreviews();
}

// ---- Settings ----

void TFormControl::ReadOwnSettings(const CConfigFile& config) {
  const std::string& section = Section();
  CBrushInfo& eraser = Control().GetEraserBrush();
  // A missing key leaves its widget as it is, so the defaults set by the Build methods hold for a
  // first start and for keys an older file lacks.
  for (const TOptionKey& row : OptionKeys()) {
    if (row.check != nullptr) {
      bool on = false;
      if (config.GetBool(section, row.key, on)) (this->*row.check)->setChecked(on);
    } else if (row.combo != nullptr) {
      std::int32_t index = 0;
      QComboBox* combo = this->*row.combo;
      // An index outside the list would leave the list without a choice: the default stays.
      if (config.GetInt(section, row.key, index) && index >= 0 && index < combo->count()) {
        combo->setCurrentIndex(index);
      }
    } else if (row.upDown != nullptr) {
      std::int32_t position = 0;
      if (config.GetInt(section, row.key, position)) (this->*row.upDown)->SetPosition(position);
    } else if (row.eraser != nullptr) {
      double value = 0.0;
      // Infinity and NaN are refused along with a missing key; NaN would pass through std::clamp
      // unchanged and end up in the brush.
      if (!config.GetReal(section, row.key, value) || !std::isfinite(value)) continue;
      // Comparing the member pointer tells the three eraser rows apart, because size and minR go
      // through their setters while alpha is a plain field.
      if (row.eraser == &CBrushInfo::size) {
        eraser.SetSize(value);
        // Copies the size as the brush now holds it, not the raw number from the file, so base and
        // current size start out equal.
        eraser.baseSize = eraser.size;
      } else if (row.eraser == &CBrushInfo::minR) {
        eraser.SetMinR(value);
      } else {
        // Reached by the alpha row: a stored 1.7 becomes 1.0 and a negative value 0.
        eraser.*row.eraser = std::clamp(value, 0.0, 1.0);
      }
    } else if (row.fillWidth) {
      std::int32_t width = 0;
      if (config.GetInt(section, row.key, width)) {
        // The file holds whole pixels, which fits the pixel unit that the constructor set. The
        // text alone does not change the kept width; ReadFillWidth has to take it over.
        EditFillWidth->setText(QString::number(width));
        ReadFillWidth();
      }
    }
  }
  UpdateDivideEnables();
}

void TFormControl::WriteOwnSettings(CConfigFile& config) const {
  const std::string& section = Section();
  // Fetched through the host as a const reference, since saving must not alter the brush.
  const CBrushInfo& eraser = host_.GetControl().GetEraserBrush();
  for (const TOptionKey& row : OptionKeys()) {
    if (row.check != nullptr) {
      config.SetBool(section, row.key, (this->*row.check)->isChecked());
    } else if (row.combo != nullptr) {
      // A list without a choice would be stored as -1, which ReadOwnSettings rejects, so the
      // default would then stand.
      config.SetInt(section, row.key, (this->*row.combo)->currentIndex());
    } else if (row.upDown != nullptr) {
      config.SetInt(section, row.key, (this->*row.upDown)->Position());
    } else if (row.eraser != nullptr) {
      config.SetReal(section, row.key, eraser.*row.eraser);
    } else if (row.fillWidth) {
      // The fraction is cut off, not rounded: a width of 15.7 pixels is stored as 15 and comes
      // back as 15.
      config.SetInt(section, row.key, static_cast<std::int32_t>(std::trunc(fillWidth_.Width())));
    }
  }
}

}  // namespace zenk
