/*
 * Runs the text dialog, which edits the balloon of either a vector object or a text layer.
 * LoadBlock copies a balloon into the controls and ApplyBlock writes the controls back, each
 * serving both kinds of target. Typing and stepping only mark a preview as pending and stamp the
 * time; the timer carries it out once input has rested, while other handlers go straight to
 * PreviewNow, which writes into the active layer's own balloon. Settings have to be loaded before
 * FillFontList, which uses the stored font index once, and the list has to be filled before
 * LoadBlock can select a face.
 */
#include "ui/vector/text_win.h"

#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QTextBlock>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "core/base/clock.h"
#include "core/base/config_file.h"
#include "core/base/number_text.h"
#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/geom/units.h"
#include "core/vector/text/text_balloon.h"
#include "platform/color_dialog.h"
#include "platform/qt_text.h"
#include "ui/panels/panel_host.h"
#include "ui/vector/object_dialog_parts.h"

namespace zenk {
namespace {

constexpr std::string_view kSection = "ObjectTextWindow";
constexpr int kDesignWidth = 523;
constexpr int kDesignHeight = 316;
constexpr int kSwatchSide = 24;
constexpr int kTimerInterval = 100;
// One press of a step button moves the size or a margin by this much, in whatever unit the field
// holds.
constexpr double kSizeStep = 0.5;
constexpr int kMinRotation = -180;
constexpr int kMaxRotation = 180;
constexpr int kMinEdge = 1;
constexpr int kMaxEdge = 64;
constexpr std::uint32_t kSwatchFrame = 0xffff0000u;
constexpr char16_t kVerticalPrefix = u'@';
// Said in every language.
constexpr std::u16string_view kTooLargeText = u"最大文字サイズ(512px) を越えています";

// Gives no value for blank text or text that StringToInt throws on, so a half-typed field can be
// ignored by the caller instead of ending the handler with an exception.
std::optional<std::int32_t> ParseInt(const QString& text) {
  const std::string narrow = text.trimmed().toStdString();
  if (narrow.empty()) return std::nullopt;
  try {
    return StringToInt(narrow);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

QString MinDecimals(double value) {
  return ToQString(RealToWideMinDecimals(value, 2));
}

// Slots count from 0 in memory and from 1 in the configuration: slot 0 is stored as "RecentFont1",
// slot 9 as "RecentFont10".
std::u16string RecentFontKey(int i) {
  return u"RecentFont" + IntToWide(i + 1);
}

// The memo shows the face itself; the vertical variants are not faces of the desktop.
QString MemoFamily(const QString& face) {
  return face.startsWith(QChar(kVerticalPrefix)) ? face.mid(1) : face;
}

// Fills the image with the colour made opaque, then draws two nested one-pixel rectangles over the
// rim. With a side of 24 the frame takes 2 pixels on each edge and leaves 20 by 20 for the colour.
void FrameSwatch(CImage32& image, std::uint32_t color) {
  image.Fill(color | 0xff000000u);
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  for (int inset = 0; inset < 2; ++inset) {
    for (int x = inset; x < w - inset; ++x) {
      image.SetPixel(x, inset, kSwatchFrame);
      image.SetPixel(x, h - 1 - inset, kSwatchFrame);
    }
    for (int y = inset; y < h - inset; ++y) {
      image.SetPixel(inset, y, kSwatchFrame);
      image.SetPixel(w - 1 - inset, y, kSwatchFrame);
    }
  }
}

}  // namespace

bool HasRecentFont(const TRecentFonts& fonts) {
  return std::any_of(fonts.begin(), fonts.end(), [](const std::u16string& f) { return !f.empty(); });
}

// Moves a face to the front, keeping the order of the others. Pushing C onto A, B, C, D gives C,
// A, B, D; pushing a new E gives E, A, B, C, and the last entry drops out. A face already in front
// changes nothing.
void PushRecentFontEntry(TRecentFonts& fonts, const std::u16string& face) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(fonts.size()); ++i) {
    if (fonts[i] == face) found = i;
  }
  if (found == 0) return;
  const int from = found > 0 ? found : static_cast<int>(fonts.size()) - 1;
  // Runs from the back to the front so that each entry is copied before it is overwritten.
  for (int i = from; i > 0; --i) fonts[i] = fonts[i - 1];
  fonts[0] = face;
}

TFormObjectText::TFormObjectText(QWidget* owner, IPanelHost& host)
    : CDialog(owner, "TFormObjectText"),
      host_(host),
      clock_([] { return GetTimeMs(); }),
      ColorSwatch(kSwatchSide, kSwatchSide),
      EdgeSwatch(kSwatchSide, kSwatchSide) {
  // The order matters: ConnectHandlers and PaintSwatches use the control pointers that
  // BuildControls sets.
  BuildControls();
  ConnectHandlers();
  resize(kDesignWidth, kDesignHeight);
  PaintSwatches();
}

// Creates the controls and lays them out in four stacked parts: the settings grid, the edge row,
// the memo and the status bar. The font list stays empty here and is filled by FillFontList; the
// timer gets its interval but is not started.
void TFormObjectText::BuildControls() {
  ComboBoxFont = ComboBox("ComboBoxFont");
  ComboBoxFont->setMaxVisibleItems(25);
  ComboBoxFont->setMinimumContentsLength(18);
  ComboBoxFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  UpDownFont = new CStepButtons(this);
  UpDownFont->setObjectName(QStringLiteral("UpDownFont"));
  SpeedButton = Make<QToolButton>("SpeedButton");
  SpeedButton->setText(QStringLiteral(">>"));
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  for (int i = 0; i < 10; ++i) {
    QAction* item = PopupMenu->addAction(QString());
    item->setObjectName(QStringLiteral("RecentFontItem%1").arg(i));
    // The slot number is captured by value, so each menu item keeps its own; the face is looked up
    // in recentFonts_ only when the item is chosen.
    QObject::connect(item, &QAction::triggered, this, [this, i] { SelectRecentFont(i); });
    RecentFontItems[static_cast<std::size_t>(i)] = item;
  }

  ComboBoxSize = ComboBox("ComboBoxSize", {"3", "6", "8", "9", "10", "11", "12", "14", "18", "24", "30", "36",
                                           "48", "60", "72", "100"});
  ComboBoxSize->setEditable(true);
  ComboBoxSize->setMaxVisibleItems(20);
  ComboBoxSize->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxSize->setCurrentText(QStringLiteral("10"));
  // Numeric fields switch the input method off, so digits arrive as plain keys and not as text
  // under composition.
  ComboBoxSize->setAttribute(Qt::WA_InputMethodEnabled, false);
  UpDownSize = new CStepButtons(this);
  UpDownSize->setObjectName(QStringLiteral("UpDownSize"));
  ComboBoxUnit = ComboBox("ComboBoxUnit", {QStringLiteral("pt"), QStringLiteral("pixel")});

  CheckBoxBold = CheckBox("CheckBoxBold");
  CheckBoxItalic = CheckBox("CheckBoxItalic");
  CheckBoxUnder = CheckBox("CheckBoxUnder");
  CheckBoxStrike = CheckBox("CheckBoxStrike");
  PaintBoxColor = new CPictureBox(this, kSwatchSide, kSwatchSide);
  PaintBoxColor->setObjectName(QStringLiteral("PaintBoxColor"));
  PaintBoxColor->setCursor(Qt::PointingHandCursor);

  // Offers the whole numbers from 0 to last as choices, while the field stays editable for values
  // such as 0.5 that the step buttons produce.
  auto marginField = [this](std::string_view name, int last) {
    QComboBox* field = ComboBox(name);
    for (int i = 0; i <= last; ++i) field->addItem(QString::number(i));
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setCurrentText(QStringLiteral("0"));
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    return field;
  };
  ComboBoxCharMargin = marginField("ComboBoxCharMargin", 5);
  UpDownCM = new CStepButtons(this);
  UpDownCM->setObjectName(QStringLiteral("UpDownCM"));
  ComboBoxLineMargin = marginField("ComboBoxLineMargin", 8);
  UpDownLM = new CStepButtons(this);
  UpDownLM->setObjectName(QStringLiteral("UpDownLM"));

  CheckBoxAA = CheckBox("CheckBoxAA", QStringLiteral("Anti-aliasing"));
  CheckBoxColumn = CheckBox("CheckBoxColumn");
  CheckBoxEdge = CheckBox("CheckBoxEdge");
  ComboBoxAlign = ComboBox("ComboBoxAlign");
  for (int id = 0; id < 3; ++id) ComboBoxAlign->addItem(ToQString(UiTextObjectText(id)));
  ComboBoxAlign->setCurrentIndex(0);
  EditRot = NumberEdit("EditRot", true, QStringLiteral("0"));
  EditRot->setAttribute(Qt::WA_InputMethodEnabled, false);
  // Wide enough for one digit more than the longest valid entry, "-180", plus 16 pixels for the
  // field's own frame and padding.
  EditRot->setMaximumWidth(EditRot->fontMetrics().horizontalAdvance(QStringLiteral("-1800")) + 16);
  UpDownRot = new CStepButtons(this);
  UpDownRot->setObjectName(QStringLiteral("UpDownRot"));
  CheckBoxPreview = CheckBox("CheckBoxPreview");
  CheckBoxPreview->setChecked(true);
  // Reached by mouse only, so the Tab key passes over it.
  CheckBoxPreview->setFocusPolicy(Qt::ClickFocus);
  BitBtnOk = OkButton();
  BitBtnCancel = CancelButton();

  PanelSettings = Make<QWidget>("PanelSettings");
  auto* grid = new QGridLayout(PanelSettings);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(LabelFont = Label("LabelFont"), 0, 0);
  grid->addLayout(Row({ComboBoxFont, UpDownFont, SpeedButton}), 0, 1, 1, 3);
  grid->addWidget(LabelSize = Label("LabelSize"), 0, 4);
  grid->addLayout(Row({ComboBoxSize, UpDownSize}), 0, 5);
  grid->addWidget(LabelUnit = Label("LabelUnit"), 0, 6);
  grid->addWidget(ComboBoxUnit, 0, 7);
  grid->addLayout(Row({CheckBoxBold, CheckBoxItalic, CheckBoxUnder, CheckBoxStrike, kStretch}), 1, 0, 1, 4);
  grid->addWidget(LabelColor = Label("LabelColor"), 1, 4);
  grid->addLayout(Row({PaintBoxColor, kStretch}), 1, 5);
  grid->addWidget(LabelCharMargin = Label("LabelCharMargin"), 2, 0);
  grid->addLayout(Row({ComboBoxCharMargin, UpDownCM}), 2, 1);
  grid->addWidget(LabelLineMargin = Label("LabelLineMargin"), 2, 2);
  grid->addLayout(Row({ComboBoxLineMargin, UpDownLM}), 2, 3);
  grid->addWidget(LabelAlign = Label("LabelAlign"), 2, 4);
  grid->addWidget(ComboBoxAlign, 2, 5);
  grid->addLayout(Row({CheckBoxAA, CheckBoxColumn, CheckBoxEdge, kStretch}), 3, 0, 1, 4);
  grid->addWidget(LabelRot = Label("LabelRot"), 3, 4);
  grid->addLayout(Row({EditRot, UpDownRot, LabelDeg = Label("LabelDeg"), kStretch}), 3, 5);
  grid->addLayout(Row({CheckBoxPreview, kStretch, BitBtnOk, BitBtnCancel}), 4, 0, 1, 8);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  AddWidget(PanelSettings);

  PanelEdge = Make<QWidget>("PanelEdge");
  PaintBoxEdge = new CPictureBox(PanelEdge, kSwatchSide, kSwatchSide);
  PaintBoxEdge->setObjectName(QStringLiteral("PaintBoxEdge"));
  PaintBoxEdge->setCursor(Qt::PointingHandCursor);
  EditEdge = NumberEdit("EditEdge", true, QStringLiteral("1"));
  EditEdge->setAttribute(Qt::WA_InputMethodEnabled, false);
  EditEdge->setMaximumWidth(EditEdge->fontMetrics().horizontalAdvance(QStringLiteral("6464")) + 16);
  UpDownEdge = new CStepButtons(this);
  UpDownEdge->setObjectName(QStringLiteral("UpDownEdge"));
  auto* edgeRow = Row({LabelEdgeColor = Label("LabelEdgeColor"), PaintBoxEdge, TSpace{16},
                       LabelEdgeWidth = Label("LabelEdgeWidth"), EditEdge, UpDownEdge,
                       Label3 = Label("Label3", QStringLiteral("pixel")), kStretch});
  edgeRow->setContentsMargins(0, 0, 0, 0);
  PanelEdge->setLayout(edgeRow);
  // Starts hidden; TimerTimer shows or hides the row to match CheckBoxEdge.
  PanelEdge->hide();
  AddWidget(PanelEdge);

  Memo = Make<QPlainTextEdit>("Memo");
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont memoFont(QStringLiteral("Tahoma"));
  memoFont.setPixelSize(21);
  Memo->setFont(memoFont);
  Memo->setAttribute(Qt::WA_InputMethodEnabled, true);
  // The filter lets eventFilter see keys and composition in these two fields, which is what holds
  // the preview back while the user is still typing.
  Memo->installEventFilter(this);
  EditRot->installEventFilter(this);
  AddWidget(Memo);
  StatusBar = TForm::StatusBar("StatusBar");
  AddWidget(StatusBar);

  Timer = new QTimer(this);
  Timer->setInterval(kTimerInterval);
}

// Apart from the memo's textChanged, the edit signals used here (activated, clicked, textEdited)
// come from the user and not from setter calls. Code that sets a control therefore has to ask for
// the preview itself, as the step handlers do. Typed and stepped values go through
// SchedulePreview; the check boxes, the unit and the alignment preview without the delay.
void TFormObjectText::ConnectHandlers() {
  QObject::connect(ComboBoxFont, qOverload<int>(&QComboBox::activated), this, [this] { FontChanged(); });
  UpDownFont->OnStep([this](int step) { UpDownFontClick(step); });
  OnClick(SpeedButton, &TFormObjectText::SpeedButtonClick);
  QObject::connect(ComboBoxSize, qOverload<int>(&QComboBox::activated), this, [this] {
    CheckSize();
    SchedulePreview();
  });
  QObject::connect(ComboBoxSize->lineEdit(), &QLineEdit::textEdited, this, [this] {
    CheckSize();
    SchedulePreview();
  });
  UpDownSize->OnStep([this](int step) { UpDownSizeChangingEx(step); });
  // The same number means another pixel size in the other unit, so the limit is checked again
  // before the preview.
  QObject::connect(ComboBoxUnit, qOverload<int>(&QComboBox::activated), this, [this] {
    CheckSize();
    PreviewNow();
  });
  QObject::connect(CheckBoxColumn, &QCheckBox::clicked, this, [this] { ColumnClicked(); });
  for (QCheckBox* box : {CheckBoxBold, CheckBoxItalic, CheckBoxUnder, CheckBoxStrike, CheckBoxEdge}) {
    QObject::connect(box, &QCheckBox::clicked, this, [this] { PreviewNow(); });
  }
  QObject::connect(CheckBoxAA, &QCheckBox::clicked, this, [this] { PreviewVisible(); });
  QObject::connect(ComboBoxAlign, qOverload<int>(&QComboBox::activated), this, [this] { PreviewVisible(); });
  QObject::connect(CheckBoxPreview, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) PreviewNow();
  });
  for (QComboBox* field : {ComboBoxCharMargin, ComboBoxLineMargin}) {
    QObject::connect(field, qOverload<int>(&QComboBox::activated), this, [this] { SchedulePreview(); });
    QObject::connect(field->lineEdit(), &QLineEdit::textEdited, this, [this] { SchedulePreview(); });
  }
  UpDownCM->OnStep([this](int step) { UpDownMarginChangingEx(ComboBoxCharMargin, step); });
  UpDownLM->OnStep([this](int step) { UpDownMarginChangingEx(ComboBoxLineMargin, step); });
  QObject::connect(EditRot, &QLineEdit::textEdited, this, [this] { EditRotChange(); });
  UpDownRot->OnStep([this](int step) { UpDownRotClick(step); });
  QObject::connect(EditEdge, &QLineEdit::textEdited, this, [this] { EditEdgeKeyUp(); });
  UpDownEdge->OnStep([this](int step) { UpDownEdgeClick(step); });
  PaintBoxColor->OnPress([this] { ChooseColor(TextColor); });
  PaintBoxEdge->OnPress([this] { ChooseColor(EdgeColor); });
  // This signal also fires when code changes the memo, which is why LoadBlock and SetMemoShown
  // silence it.
  QObject::connect(Memo, &QPlainTextEdit::textChanged, this, [this] { SchedulePreview(); });
  QObject::connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

// ---- Settings ----

void TFormObjectText::LoadSettings(const CConfigFile& config) {
  std::int32_t width = 0;
  // The stored width decides whether the window's other settings are read: without it the size,
  // font index and unit keep their defaults. The recent fonts below are read either way.
  if (config.GetInt(kSection, "ClientWidth", width)) {
    std::int32_t height = kDesignHeight;
    config.GetInt(kSection, "ClientHeight", height);
    resize(std::max(width, minimumSizeHint().width()), std::max(height, minimumSizeHint().height()));
    std::int32_t fontIndex = 0;
    // Only negative values are corrected here, since the font list may still be empty;
    // FillFontList checks the upper end against the real count.
    if (config.GetInt(kSection, "LastFontIndex", fontIndex)) LastFontIndex = std::max(fontIndex, 0);
    std::int32_t unit = 0;
    if (config.GetInt(kSection, "LastUnitIndex", unit) && unit >= 0 && unit < ComboBoxUnit->count()) {
      Quietly({ComboBoxUnit}, [&] { ComboBoxUnit->setCurrentIndex(unit); });
    }
  }
  for (int i = 0; i < static_cast<int>(recentFonts_.size()); ++i) {
    // The recent fonts live under "MainWindow" and not in this dialog's own section; SaveSettings
    // must use the same section and keys.
    config.GetString("MainWindow", WideToUtf8(RecentFontKey(i)), recentFonts_[static_cast<std::size_t>(i)]);
  }
}

void TFormObjectText::SaveSettings(CConfigFile& config) const {
  config.SetInt(kSection, "ClientWidth", width());
  config.SetInt(kSection, "ClientHeight", height());
  config.SetInt(kSection, "LastFontIndex", LastFontIndex);
  config.SetInt(kSection, "LastUnitIndex", ComboBoxUnit->currentIndex());
  for (int i = 0; i < static_cast<int>(recentFonts_.size()); ++i) {
    config.SetString("MainWindow", WideToUtf8(RecentFontKey(i)), recentFonts_[static_cast<std::size_t>(i)]);
  }
}

// ---- Fonts ----

const CFontList& TFormObjectText::Fonts() {
  // The fonts are enumerated on first use and kept for the life of the form. ApplyBlock is const
  // and reads fonts_ directly, so it relies on an earlier call of this method, such as the one in
  // LoadBlock.
  if (!fontsListed_) {
    fontsListed_ = true;
    fonts_.Enumerate(true);
  }
  return fonts_;
}

void TFormObjectText::FillFontList() {
  // Fills the combo box once; later calls return here and leave the user's selection alone. A
  // stored index beyond the end, for instance 80 in a list of 60 fonts, is not applied.
  if (!FirstShow) return;
  const CFontList& fonts = Fonts();
  Quietly({ComboBoxFont}, [&] {
    ComboBoxFont->clear();
    for (std::int32_t i = 0; i < fonts.GetCount(); ++i) ComboBoxFont->addItem(ToQString(fonts.GetName(i)));
    if (LastFontIndex < ComboBoxFont->count()) ComboBoxFont->setCurrentIndex(LastFontIndex);
  });
  FirstShow = false;
}

// Keeps the column box in step with the chosen face: one whose name begins with '@' ticks it,
// another clears it. setChecked does not emit clicked, so ColumnClicked is not run in turn.
void TFormObjectText::DetectVertical() {
  CheckBoxColumn->setChecked(ComboBoxFont->currentText().startsWith(QChar(kVerticalPrefix)));
}

void TFormObjectText::ColumnClicked() {
  // Vertical writing takes the face's vertical form, which stands kana and kanji upright, and
  // horizontal writing goes back to the face itself; a face without the other form stays.
  const QString current = ComboBoxFont->currentText();
  const bool vertical = current.startsWith(QChar(kVerticalPrefix));
  QString twin;
  if (CheckBoxColumn->isChecked() && !vertical) twin = QChar(kVerticalPrefix) + current;
  if (!CheckBoxColumn->isChecked() && vertical) twin = current.mid(1);
  // An empty twin means that the face already suits the box. With the box ticked, "Tahoma" looks
  // for "@Tahoma"; if the list has no such entry, the index is -1 and the face stays.
  const int index = twin.isEmpty() ? -1 : ComboBoxFont->findText(twin, Qt::MatchExactly);
  if (index >= 0) {
    Quietly({ComboBoxFont}, [&] { ComboBoxFont->setCurrentIndex(index); });
    LastFontIndex = index;
  }
  PreviewNow();
}

// Shared by the combo box, the step buttons and the recent menu. The last two call it by hand,
// because setCurrentIndex does not emit activated.
void TFormObjectText::FontChanged() {
  DetectVertical();
  CheckSize();
  SchedulePreview();
  LastFontIndex = std::max(ComboBoxFont->currentIndex(), 0);
}

void TFormObjectText::UpDownFontClick(int step) {
  const int count = ComboBoxFont->count();
  if (count == 0) return;
  // The up arrow goes back in the list, the down arrow on; the ends stay.
  const int index = std::clamp(ComboBoxFont->currentIndex() - step, 0, count - 1);
  ComboBoxFont->setCurrentIndex(index);
  FontChanged();
}

void TFormObjectText::SelectRecentFont(int n) {
  if (n < 0 || n >= static_cast<int>(recentFonts_.size())) return;
  std::int32_t index = -1;
  // A remembered face that is no longer installed is not found, and the choice is dropped without
  // a change.
  if (!Fonts().FindFont(recentFonts_[static_cast<std::size_t>(n)], index)) return;
  // The index comes from fonts_ but is used on the combo box, which has no items until
  // FillFontList has run.
  if (index >= ComboBoxFont->count()) return;
  ComboBoxFont->setCurrentIndex(index);
  FontChanged();
}

// Brings the fixed menu items up to date just before the menu opens: empty slots are hidden and
// the face in use is greyed.
void TFormObjectText::PrepareRecentFontMenu() {
  const QString current = ComboBoxFont->currentText();
  for (std::size_t i = 0; i < recentFonts_.size(); ++i) {
    const QString face = ToQString(recentFonts_[i]);
    RecentFontItems[i]->setText(face);
    RecentFontItems[i]->setVisible(!face.isEmpty());
    RecentFontItems[i]->setEnabled(face != current);
  }
}

void TFormObjectText::SpeedButtonClick() {
  {
    const CWaitCursor wait;
    PrepareRecentFontMenu();
  }
  PopupMenu->popup(QCursor::pos());
}

// ---- Loading and applying ----

void TFormObjectText::LoadBlock(const CTextBalloon& block, bool antialias, std::uint32_t color) {
  // Two guards work together: Quietly holds back the controls' signals, and Loading makes
  // SchedulePreview and PreviewNow return at once. Loading a balloon therefore never writes
  // half-filled controls back into it.
  Loading = true;
  Quietly({ComboBoxFont, ComboBoxSize, ComboBoxUnit, CheckBoxBold, CheckBoxItalic, CheckBoxUnder,
           CheckBoxStrike, CheckBoxColumn, CheckBoxAA, CheckBoxEdge, ComboBoxCharMargin, ComboBoxLineMargin,
           ComboBoxAlign, EditRot, EditEdge, Memo},
          [&] {
            // Cleared first, so a balloon without lines leaves an empty memo and not the text of
            // the one loaded before.
            Memo->clear();
            CheckBoxBold->setChecked(block.GetBold());
            CheckBoxItalic->setChecked(block.GetItalic());
            CheckBoxUnder->setChecked(block.GetUnderline());
            CheckBoxStrike->setChecked(block.GetStrikeOut());
            CheckBoxColumn->setChecked(block.GetColumn());
            CheckBoxAA->setChecked(antialias);
            ComboBoxUnit->setCurrentIndex(std::clamp(block.GetUnit(), 0, 1));
            ComboBoxSize->setCurrentText(MinDecimals(block.GetSize()));
            ComboBoxCharMargin->setCurrentText(MinDecimals(block.GetCharMargin()));
            ComboBoxLineMargin->setCurrentText(MinDecimals(block.GetLineMargin()));
            ComboBoxAlign->setCurrentIndex(std::clamp(block.GetAlign(), 0, 2));
            TextColor = color;
            EdgeColor = block.GetEdgeColor();
            const std::int32_t edge = block.GetEdgePixel();
            CheckBoxEdge->setChecked(edge != 0);
            // An edge of 0 means none: the box is cleared and the width field starts at 1, ready
            // for when it is ticked. A stored 100 is brought down to 64.
            edgePosition_ = std::clamp(edge != 0 ? edge : 1, kMinEdge, kMaxEdge);
            EditEdge->setText(QString::number(edgePosition_));
            // Rounded, so that a stored 45 degrees comes back as 45 and not as 44.99... truncated.
            const double degrees = RadToDeg(block.GetRotation());
            rotPosition_ =
                std::clamp(static_cast<std::int32_t>(std::lround(degrees)), kMinRotation, kMaxRotation);
            EditRot->setText(QString::number(rotPosition_));
            std::int32_t index = -1;
            // A face missing from the list leaves the combo box on its former entry.
            if (Fonts().FindFont(block.GetFont(), index) && index < ComboBoxFont->count()) {
              ComboBoxFont->setCurrentIndex(index);
            }
            QStringList lines;
            for (std::int32_t i = 0; i < block.GetLineCount(); ++i) lines << ToQString(block.GetLine(i));
            if (!lines.isEmpty()) Memo->setPlainText(lines.join(QLatin1Char('\n')));
          });
  PaintSwatches();
  // Nothing has been edited yet, so a preview still pending from earlier use is dropped.
  PreviewPending = false;
  Loading = false;
}

// A vector object keeps anti-aliasing and text colour itself, whereas a text layer keeps them in
// its balloon; ApplyBlock makes the same split when writing back.
void TFormObjectText::LoadFromObject(const CMangaVector& object) {
  LoadBlock(object.GetBalloon(), object.GetAA(), object.GetColor());
}

void TFormObjectText::LoadFromTextLayer(const CMangaLayer& layer) {
  const CTextBalloon& block = layer.GetTextBalloon();
  LoadBlock(block, block.GetAntialias(), block.GetColor());
}

// True as soon as one line holds a character. Lines that are all empty do not count as text,
// though spaces do.
bool TFormObjectText::MemoHasText() const {
  for (QTextBlock line = Memo->document()->begin(); line.isValid(); line = line.next()) {
    if (!line.text().isEmpty()) return true;
  }
  return false;
}

// Writes the controls into the balloon; the type of target decides where colour and anti-aliasing
// go. With withLines false, the lines and the target's name are left as they are and only the
// settings are written.
template <class Target>
void TFormObjectText::ApplyBlock(CTextBalloon& block, Target& target, bool withLines) const {
  if (withLines) {
    // An empty memo ends the whole call, so the settings below are not written either.
    if (Memo->document()->isEmpty()) return;
    block.ClearLines();
    for (QTextBlock line = Memo->document()->begin(); line.isValid(); line = line.next()) {
      block.AddLine(ToU16(line.text()));
    }
    // The first line becomes the name of the object or layer, so this has to follow the loop that
    // adds the lines.
    target.SetName(block.GetFirstLine());
  }
  block.SetBold(CheckBoxBold->isChecked());
  block.SetItalic(CheckBoxItalic->isChecked());
  block.SetStrikeOut(CheckBoxStrike->isChecked());
  block.SetUnderline(CheckBoxUnder->isChecked());
  block.SetColumn(CheckBoxColumn->isChecked());
  block.SetUnit(ComboBoxUnit->currentIndex() == 1 ? 1 : 0);
  if constexpr (std::is_same_v<Target, CMangaVector>) {
    target.SetAA(CheckBoxAA->isChecked());
  } else {
    block.SetAntialias(CheckBoxAA->isChecked());
  }
  block.SetAlign(std::clamp(ComboBoxAlign->currentIndex(), 0, 2));
  if constexpr (std::is_same_v<Target, CMangaVector>) {
    target.SetColor(TextColor);
  } else {
    // A text layer's colour is made opaque here; a vector object gets TextColor as it stands.
    block.SetColor(TextColor | 0xff000000u);
  }
  block.SetEdgeColor(EdgeColor);
  // The check box has no flag of its own in the balloon: a width of 0 stores "off", and LoadBlock
  // reads it back that way.
  block.SetEdgePixel(CheckBoxEdge->isChecked() ? edgePosition_ : 0);
  // Taken from rotPosition_, which is held within -180 to 180 degrees, and not from the field's
  // text; the balloon stores radians.
  block.SetRotation(DegToRad(rotPosition_));
  // The first field that is not a number keeps its value and those after it.
  [&] {
    // With "12", "x" and "3" in the three fields, the size becomes 12 and both margins keep their
    // old values.
    const std::optional<double> size = ParseReal(ComboBoxSize->currentText());
    if (!size) return;
    block.SetSize(*size);
    const std::optional<double> charMargin = ParseReal(ComboBoxCharMargin->currentText());
    if (!charMargin) return;
    block.SetCharMargin(*charMargin);
    const std::optional<double> lineMargin = ParseReal(ComboBoxLineMargin->currentText());
    if (!lineMargin) return;
    block.SetLineMargin(*lineMargin);
  }();
  const std::u16string face = ToU16(ComboBoxFont->currentText());
  block.SetFont(face, fonts_.GetCharset(face));
}

void TFormObjectText::ApplyToObject(CMangaVector& object, bool withLines) const {
  ApplyBlock(object.GetBalloon(), object, withLines);
}

void TFormObjectText::ApplyToTextLayer(CMangaLayer& layer, bool withLines) const {
  ApplyBlock(layer.GetTextBalloon(), layer, withLines);
}

// ---- Size, up-downs and colours ----

double TFormObjectText::DocumentDpi() const {
  const CMangaEngine* engine = host_.ActiveEngine();
  return engine != nullptr && engine->GetDpi() >= 1 ? engine->GetDpi() : 300;
}

// Warns in the status bar when the size in pixels passes the limit, and shows the memo in the
// chosen face. Points are 1/72 inch: 12 pt at 300 dpi is 50 pixels. Text that is not a number is
// treated as 10. The size itself is not changed.
void TFormObjectText::CheckSize() {
  const double size = ParseReal(ComboBoxSize->currentText()).value_or(10.0);
  const double pixels =
      ComboBoxUnit->currentIndex() == 0 ? InchToPixels(size / 72.0, static_cast<int>(DocumentDpi())) : size;
  StatusBar->showMessage(pixels > kStatusMaxPixels ? ToQString(kTooLargeText) : QString());
  QFont font = Memo->font();
  font.setFamily(MemoFamily(ComboBoxFont->currentText()));
  Memo->setFont(font);
}

void TFormObjectText::UpDownSizeChangingEx(int step) {
  const std::optional<double> size = ParseReal(ComboBoxSize->currentText());
  if (!size) return;
  // The size never steps below 0.5: from 0.5 a downward step gives 0, which is raised to 0.5
  // again.
  const double next = std::max(*size + step * kSizeStep, kSizeStep);
  ComboBoxSize->setCurrentText(QString::number(next, 'f', 1));
  CheckSize();
  SchedulePreview();
}

void TFormObjectText::UpDownMarginChangingEx(QComboBox* field, int step) {
  const std::optional<double> margin = ParseReal(field->currentText());
  if (!margin) return;
  // Unlike the size, a margin has no lower bound here: one step down from 0 gives -0.5, which
  // draws characters or lines closer together.
  field->setCurrentText(MinDecimals(*margin + step * kSizeStep));
  CheckSize();
  SchedulePreview();
}

// Keeps the last readable angle while the field is empty or unfinished. The text is not rewritten,
// so typing 200 leaves 200 in the field while 180 is what gets applied.
void TFormObjectText::EditRotChange() {
  if (const std::optional<std::int32_t> value = ParseInt(EditRot->text())) {
    rotPosition_ = std::clamp(*value, kMinRotation, kMaxRotation);
  }
  SchedulePreview();
}

void TFormObjectText::UpDownRotClick(int step) {
  // The angle stops at the ends and does not wrap: a step up from 180 stays at 180.
  rotPosition_ = std::clamp(rotPosition_ + step, kMinRotation, kMaxRotation);
  EditRot->setText(QString::number(rotPosition_));
  SchedulePreview();
}

// Follows the same rule as the rotation field, with widths held between 1 and 64.
void TFormObjectText::EditEdgeKeyUp() {
  if (const std::optional<std::int32_t> value = ParseInt(EditEdge->text())) {
    edgePosition_ = std::clamp(*value, kMinEdge, kMaxEdge);
  }
  SchedulePreview();
}

void TFormObjectText::UpDownEdgeClick(int step) {
  edgePosition_ = std::clamp(edgePosition_ + step, kMinEdge, kMaxEdge);
  EditEdge->setText(QString::number(edgePosition_));
  SchedulePreview();
}

// Works on TextColor or EdgeColor through the reference. The dialog sees the colour without its
// top byte, and an accepted colour is stored fully opaque, before PreviewNow reads it.
void TFormObjectText::ChooseColor(std::uint32_t& member) {
  std::uint32_t rgb = member & 0x00ffffffu;
  if (ShowColorDialog(this, rgb)) {
    member = (rgb & 0x00ffffffu) | 0xff000000u;
    PreviewNow();
  }
  PaintSwatches();
}

void TFormObjectText::PaintSwatches() {
  FrameSwatch(ColorSwatch, TextColor);
  FrameSwatch(EdgeSwatch, EdgeColor);
  PaintBoxColor->Show(ColorSwatch);
  PaintBoxEdge->Show(EdgeSwatch);
}

void TFormObjectText::SetMemoShown(bool shown) {
  if (!shown) {
    // Blocked so that emptying the memo does not schedule a preview.
    const QSignalBlocker blocker(Memo);
    Memo->clear();
  }
  Memo->setVisible(shown);
}

// ---- Preview ----

std::uint32_t TFormObjectText::Now() const {
  return clock_();
}

// Moves the start of the waiting time without asking for a preview; the filter uses it for keys
// that may not change anything.
void TFormObjectText::TouchEditTime() {
  LastEditTime = Now();
}

void TFormObjectText::SchedulePreview() {
  if (Loading) return;
  // Each further edit stamps the time again, so a run of keystrokes ends in one preview after the
  // last of them.
  PreviewPending = true;
  TouchEditTime();
}

void TFormObjectText::TimerTimer() {
  PanelEdge->setVisible(CheckBoxEdge->isChecked());
  // Set before the preview below, because PreviewNow does nothing while OK is disabled. A memo
  // hidden on purpose counts as valid, since then only the settings are edited.
  BitBtnOk->setEnabled(Memo->isHidden() || MemoHasText());
  // Text still being composed is not the text yet: the preview waits for the commit.
  if (composing_) return;
  if (PreviewPending && Now() - LastEditTime > kPreviewDelay) {
    PreviewNow();
    // Cleared even if PreviewNow returned early, so a preview that was not possible is not tried
    // again until the next edit.
    PreviewPending = false;
  }
}

void TFormObjectText::PreviewVisible() {
  if (isVisible()) PreviewNow();
}

// Applies the controls to the live object or layer, renders the text and then refreshes the
// windows; rendering has to come after the apply, as it reads the balloon. It does nothing while
// loading, with the preview box cleared or with OK disabled.
void TFormObjectText::PreviewNow() {
  if (Loading || !CheckBoxPreview->isChecked() || !BitBtnOk->isEnabled()) return;
  CMangaEngine* engine = host_.ActiveEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr) return;
  if (layer->IsVector()) {
    CMangaVectors& objects = layer->GetVectors();
    CMangaVector* object = objects.GetActive();
    // Only a single text object is previewed: with several selected, the active one is left
    // untouched.
    if (object == nullptr || object->GetKind() != VectorKind::Text || objects.CountSelected() > 1) return;
    const CWaitCursor wait;
    ApplyToObject(*object, true);
    object->RenderText(object->GetBalloon());
    RefreshVectorLayer(host_.ActiveInput(), *layer, object);
    host_.UpdateWindows(Refresh::DocumentRepaint | Refresh::DocumentLayout | Refresh::ObjectPanelLayout |
                        Refresh::NavigatorImage);
  } else if (layer->IsText()) {
    const CWaitCursor wait;
    ApplyToTextLayer(*layer, true);
    layer->RenderTextBalloon(layer->GetTextBalloon());
    host_.UpdateWindows(Refresh::DocumentRepaint | Refresh::DocumentLayout | Refresh::NavigatorImage);
  }
}

// ---- Form events ----

void TFormObjectText::SetTitle(const QString& title) {
  // Remembered as well as shown, because applying the captions later replaces the window title.
  title_ = title;
  setWindowTitle(title);
}

void TFormObjectText::FormCaptionsApplied() {
  // The first showing applies the caption table; the command's title stays over it.
  if (!title_.isEmpty()) setWindowTitle(title_);
}

void TFormObjectText::FormShow() {
  // The callers set the colours before showing: the swatches show them from the first paint.
  PaintSwatches();
  // Called for the memo's face; a size warning it may raise is cleared on the next line, so the
  // status bar opens empty.
  CheckSize();
  StatusBar->clearMessage();
  // isVisibleTo asks whether the memo would show along with the form, which gives the right answer
  // even before the form itself is on screen.
  if (Memo->isVisibleTo(this) && Memo->isEnabled()) Memo->setFocus();
}

void TFormObjectText::FormClose() {
  Timer->stop();
}

void TFormObjectText::FormHide() {
  Timer->stop();
  // A composition cut off by hiding the form must not stay marked, or TimerTimer would hold back
  // every preview at the next showing.
  composing_ = false;
}

bool TFormObjectText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo || watched == EditRot) {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        TouchEditTime();
        break;
      case QEvent::InputMethod: {
        const auto* input = static_cast<const QInputMethodEvent*>(event);
        // A non-empty preedit string means text is still being composed; the commit arrives with
        // an empty one and lets the timer go on.
        composing_ = !input->preeditString().isEmpty();
        TouchEditTime();
        break;
      }
      case QEvent::FocusOut:
        // Leaving the field ends the wait, even if no closing input method event arrived.
        composing_ = false;
        break;
      default:
        break;
    }
    // The controls handle their keys themselves.
    return false;
  }
  return CDialog::eventFilter(watched, event);
}

}  // namespace zenk
