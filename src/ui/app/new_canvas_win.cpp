/*
 * Lets the user describe a new canvas or pick a template, and gives the caller the result as plain
 * values. The constructor builds the widgets, fills the lists, loads the settings and then
 * connects its handlers, so loading does not run them. Changes of size, dpi, preset or saved style
 * go through size_, from which the status line, the page preview and ReadCanvas take their pixels.
 * UpdateStatus also records the last size that makes a page, and FormHide and SaveSettings return
 * to it. The caller runs Prepare before a showing, and RememberSize and SaveSettings as separate
 * steps.
 */
#include "ui/app/new_canvas_win.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "core/base/config_file.h"
#include "core/engine/manga_core.h"
#include "core/fileio/native/document_reader.h"
#include "core/lang/text_catalogue.h"
#include "core/project/paper_presets.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image32.h"
#include "platform/color_dialog.h"
#include "platform/qt_text.h"
#include "ui/project/paper_check.h"
#include "ui/project/project_fields.h"

namespace zenk {
namespace {

constexpr std::string_view kSection = "NewWindow";
constexpr double kCmPerInch = 2.54;
constexpr QRgb kPreviewBack = 0xFF707070u;
constexpr QRgb kChecker = 0xFFE0E0E0u;

// The clamp follows the conversion to whole pixels, so a side that converts to 0 still gives a
// canvas side of 1.
std::int32_t ClampSide(double pixels) {
  return std::clamp(PaperPixels(pixels), 1, CMangaCore::kMaxCanvasSide);
}

std::optional<double> ReadNumber(const QLineEdit& edit) {
  bool ok = false;
  const double value = edit.text().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Pixels lose their fraction and the other units get two decimals: 210.7 in unit 0 gives "210
// pixel", 21 in unit 1 gives "21.00 cm". A unit other than 0 or 1 is shown as inch.
QString StyleText(double value, std::int32_t unit) {
  if (unit == 0) return QString::number(static_cast<long long>(std::trunc(value))) + QStringLiteral(" pixel");
  return QString::number(value, 'f', 2) + (unit == 1 ? QStringLiteral(" cm") : QStringLiteral(" inch"));
}

// Cells are 4 by 4 pixels, counted from the corner of the area and not of the image. At 5 across
// and 2 down the sum is 1 + 0, which is odd, so the pixel is grey. The rows are written directly
// as 32-bit pixels without clipping, so the image must have such a format and contain the whole
// area.
void FillChecker(QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      row[x] = (((x - area.left()) / 4 + (y - area.top()) / 4) & 1) ? kChecker : 0xFFFFFFFFu;
    }
  }
}

}  // namespace

TFormNew::TFormNew(QWidget* owner, CConfigFile& config, std::u16string settingsFolder)
    : CDialog(owner, "TFormNew"), config_(config), folder_(std::move(settingsFolder)) {
  PageControl = Tabs("PageControl");
  auto* sizeGrid = new QGridLayout;
  TabSheetSize = Page(PageControl, "TabSheetSize", sizeGrid);
  EditWidth = Edit("EditWidth");
  ComboBoxX = ComboBox("ComboBoxX", {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
  EditHeight = Edit("EditHeight");
  ComboBoxY = ComboBox("ComboBoxY", {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
  // With input methods off, keys typed in the two number fields arrive directly and do not pass
  // through a composition.
  for (QLineEdit* edit : {EditWidth, EditHeight}) edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  ComboBoxType = ComboBox("ComboBoxType");
  ComboBoxType->setMaxVisibleItems(25);
  ComboBoxDpi =
      EditableCombo(ComboBox("ComboBoxDpi"), {"1200", "720", "600", "350", "300", "150", "96"}, "600");
  ComboBoxLayer = ComboBox("ComboBoxLayer");
  ComboBoxAlpha = ComboBox("ComboBoxAlpha");
  PaintBoxColor = Button("PaintBoxColor");
  PaintBoxColor->setFixedSize(29, 21);
  PaintBoxColor->setToolTip(QStringLiteral("クリックで色指定"));
  PaintBoxPreview = Label("PaintBoxPreview");
  PaintBoxPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
  ListBoxStyle = ListBox("ListBoxStyle");
  ButtonDelete = Button("ButtonDelete");
  int row = 0;
  const auto labelled = [&](std::string_view name, QWidget* field, QWidget* extra = nullptr) {
    sizeGrid->addWidget(Label(name), row, 0);
    sizeGrid->addWidget(field, row, 1);
    if (extra) sizeGrid->addWidget(extra, row, 2);
    ++row;
  };
  labelled("LabelWidth", EditWidth, ComboBoxX);
  labelled("LabelHeight", EditHeight, ComboBoxY);
  labelled("LabelType", ComboBoxType);
  labelled("LabelReso", ComboBoxDpi, Label("Label4", QStringLiteral("dpi")));
  labelled("LabelLayer", ComboBoxLayer);
  labelled("LabelBG", ComboBoxAlpha, PaintBoxColor);
  sizeGrid->addWidget(Label("LabelPreview"), 0, 3);
  sizeGrid->addWidget(PaintBoxPreview, 1, 3, 5, 1, Qt::AlignTop);
  sizeGrid->addWidget(Label("LabelStyle"), row++, 0, 1, 4);
  sizeGrid->addWidget(ListBoxStyle, row++, 0, 1, 4);
  sizeGrid->addWidget(ButtonDelete, row++, 0, 1, 2, Qt::AlignLeft);

  auto* templateGrid = new QGridLayout;
  TabSheetTemplate = Page(PageControl, "TabSheetTemplate", templateGrid);
  PaintBoxPreview2 = Label("PaintBoxPreview2");
  PaintBoxPreview2->setFixedSize(kPreviewWidth, kPreviewHeight);
  ListBoxTemplate = ListBox("ListBoxTemplate");
  ButtonTemplate = Button("ButtonTemplate");
  templateGrid->addWidget(Label("LabelTemplateFile"), 0, 0);
  templateGrid->addWidget(Label("LabelPreview2"), 0, 1);
  templateGrid->addWidget(ListBoxTemplate, 1, 0);
  templateGrid->addWidget(PaintBoxPreview2, 1, 1, Qt::AlignTop);
  templateGrid->addWidget(ButtonTemplate, 2, 0, Qt::AlignLeft);

  AddWidget(PageControl);
  StatusBar = CDialog::StatusBar("StatusBar");
  AddWidget(StatusBar);
  BitBtnOk = OkButton();
  BitBtnCancel = CancelButton();
  AddButtons({BitBtnOk, BitBtnCancel});

  // The order matters here. LoadSettings sets sizes through size_, so the fields are bound first,
  // and it tests the stored indexes against the item counts, so the lists are filled first. The
  // preview image must exist before DrawPreviews runs at the end.
  size_.Bind(EditWidth, ComboBoxX, EditHeight, ComboBoxY);
  FillLists();
  LoadSettings();
  preview_ = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);

  // textEdited and activated report only what the user does. A text or index set by the program
  // does not come back through these handlers.
  connect(EditWidth, &QLineEdit::textEdited, this, [this] { SizeEdited(true); });
  connect(EditHeight, &QLineEdit::textEdited, this, [this] { SizeEdited(false); });
  connect(ComboBoxX, qOverload<int>(&QComboBox::activated), this, [this] { UnitChosen(true); });
  connect(ComboBoxY, qOverload<int>(&QComboBox::activated), this, [this] { UnitChosen(false); });
  connect(ComboBoxType, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { SelectPreset(index); });
  // Unlike the signals above, editTextChanged also fires when the program sets the text. Code that
  // changes the dpi after this point must allow for DpiChanged running, as StyleClicked does with
  // Quietly.
  connect(ComboBoxDpi, &QComboBox::editTextChanged, this, [this] { DpiChanged(); });
  connect(ComboBoxAlpha, qOverload<int>(&QComboBox::activated), this, [this] { DrawPreviews(); });
  OnClick(PaintBoxColor, &TFormNew::ChooseColor);
  connect(ListBoxStyle, &QListWidget::itemClicked, this, [this] { StyleClicked(); });
  OnClick(ButtonDelete, &TFormNew::DeleteSelectedStyle);
  connect(ListBoxTemplate, &QListWidget::itemClicked, this, [this] { TemplateClicked(); });
  connect(ListBoxTemplate, &QListWidget::itemDoubleClicked, this, [this] {
    if (ListBoxTemplate->currentRow() >= 0) CloseWith(ModalResult::Ok);
  });
  connect(ButtonTemplate, &QPushButton::clicked, this, [this] {
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(folder_) + QStringLiteral("template")));
  });
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
  auto* deleteKey = new QAction(ListBoxStyle);
  deleteKey->setShortcut(QKeySequence::Delete);
  // The shortcut works only while the style list has the focus, so the Delete key still erases
  // text in the number fields.
  deleteKey->setShortcutContext(Qt::WidgetShortcut);
  ListBoxStyle->addAction(deleteKey);
  connect(deleteKey, &QAction::triggered, this, &TFormNew::DeleteSelectedStyle);
  // Nothing was drawn while the settings were loaded, so the first previews and status text are
  // made here.
  DrawPreviews();
  UpdateStatus();
}

void TFormNew::FillLists() {
  Quietly({ComboBoxLayer, ComboBoxAlpha, ComboBoxType}, [this] {
    // The kind chosen or read from the settings stays; only a list filled for the first time takes 32 bits.
    const int layer = ComboBoxLayer->currentIndex() >= 0 ? ComboBoxLayer->currentIndex() : 2;
    ComboBoxLayer->clear();
    for (int id = 0; id <= 3; ++id) ComboBoxLayer->addItem(ToQString(UiTextNew(id)));
    ComboBoxLayer->setCurrentIndex(layer);
    // The index is read before clear() resets it. On the first filling it is -1 and becomes 0, the
    // entry without a background colour.
    const int alpha = std::max(ComboBoxAlpha->currentIndex(), 0);
    ComboBoxAlpha->clear();
    ComboBoxAlpha->addItem(ToQString(UiTextNew(4)));
    ComboBoxAlpha->addItem(ToQString(UiTextNew(5)));
    ComboBoxAlpha->setCurrentIndex(alpha);
    ComboBoxType->clear();
    for (std::size_t i = 0; i < PaperPresets().size(); ++i)
      ComboBoxType->addItem(ToQString(PaperPresetName(i)));
    // A combo box selects the first item added to an empty list, so "no preset" has to be set
    // explicitly. ReadCanvas passes this -1 on as the paper.
    ComboBoxType->setCurrentIndex(-1);
  });
}

void TFormNew::FormCaptionsApplied() {
  // The list entries are catalogue texts as well, so they are built again when the captions
  // change.
  FillLists();
}

void TFormNew::LoadSettings() {
  // Each local starts with the value that applies unless the settings hold another one.
  std::int32_t width = 2000;
  std::int32_t height = 2000;
  std::int32_t dpi = 600;
  std::int32_t layer = 2;
  std::int32_t alpha = 0;
  std::int32_t unitX = 0;
  std::int32_t unitY = 0;
  std::int32_t r = 255;
  std::int32_t g = 255;
  std::int32_t b = 255;
  config_.GetInt(kSection, "Width", width);
  config_.GetInt(kSection, "Height", height);
  if (config_.GetInt(kSection, "Dpi", dpi)) ComboBoxDpi->setEditText(QString::number(dpi));
  config_.GetInt(kSection, "Layer", layer);
  config_.GetInt(kSection, "Alpha", alpha);
  config_.GetInt(kSection, "ColorR", r);
  config_.GetInt(kSection, "ColorG", g);
  config_.GetInt(kSection, "ColorB", b);
  config_.GetInt(kSection, "UnitX", unitX);
  config_.GetInt(kSection, "UnitY", unitY);
  // Only the low eight bits of each part count, so a stored 300 becomes 44 and cannot spill into
  // the next channel. The alpha byte is fixed at 255, which keeps the colour opaque.
  color_ = 0xFF000000u | (static_cast<std::uint32_t>(r & 0xFF) << 16) |
           (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF);
  // An index outside the list is ignored, and the selection made by FillLists stays.
  if (layer >= 0 && layer < ComboBoxLayer->count()) ComboBoxLayer->setCurrentIndex(layer);
  if (alpha >= 0 && alpha < ComboBoxAlpha->count()) ComboBoxAlpha->setCurrentIndex(alpha);
  // This reads the combo box, so it has to come after the stored dpi was put there.
  const double shownDpi = Dpi().value_or(600);
  // The stored sides are pixels whatever the stored units are, so the size is set in pixels first
  // and the units are chosen afterwards. For example, 6000 pixels at 600 dpi are 10 inches or
  // 25.40 cm.
  size_.SetSize(SizeUnit::Pixel, SizeUnit::Pixel, std::clamp(width, 1, CMangaCore::kMaxCanvasSide),
                std::clamp(height, 1, CMangaCore::kMaxCanvasSide), shownDpi);
  size_.SetWidthUnit(static_cast<SizeUnit>(std::clamp(unitX, 0, 2)), shownDpi);
  size_.SetHeightUnit(static_cast<SizeUnit>(std::clamp(unitY, 0, 2)), shownDpi);
  const std::u16string styles = folder_ + u"style.xml";
  if (QFileInfo::exists(ToQString(styles))) styles_.ReadXml(styles);
}

void TFormNew::SaveSettings() {
  // This must come before the sides are written, or a refused size would reach the settings.
  RestoreValidSize();
  config_.SetInt(kSection, "UnitX", static_cast<int>(size_.WidthUnit()));
  config_.SetInt(kSection, "UnitY", static_cast<int>(size_.HeightUnit()));
  // The whole pixels that OK makes of the size, so that the next start makes the same page.
  config_.SetInt(kSection, "Width", PaperPixels(size_.Width()));
  config_.SetInt(kSection, "Height", PaperPixels(size_.Height()));
  bool ok = false;
  const int dpi = ComboBoxDpi->currentText().trimmed().toInt(&ok);
  // A text that is no whole number leaves the stored dpi as it was. The number is stored as typed,
  // so 0 is written as 0 and becomes 600 only when Dpi() reads it.
  if (ok) config_.SetInt(kSection, "Dpi", dpi);
  config_.SetInt(kSection, "Layer", ComboBoxLayer->currentIndex());
  config_.SetInt(kSection, "Alpha", ComboBoxAlpha->currentIndex());
  config_.SetInt(kSection, "ColorR", static_cast<std::int32_t>((color_ >> 16) & 0xFF));
  config_.SetInt(kSection, "ColorG", static_cast<std::int32_t>((color_ >> 8) & 0xFF));
  config_.SetInt(kSection, "ColorB", static_cast<std::int32_t>(color_ & 0xFF));
  styles_.WriteXml(folder_ + u"style.xml");
}

std::optional<std::int32_t> TFormNew::Dpi() const {
  bool ok = false;
  const int dpi = ComboBoxDpi->currentText().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  // A resolution of 0 or less would divide by zero in every unit conversion; the engine's own rule
  // makes it 600.
  return dpi <= 0 ? 600 : dpi;
}

void TFormNew::Prepare() {
  // Rebuilding the list drops its selection, which is why the delete button is switched off below.
  FillStyleList();
  ComboBoxType->setCurrentIndex(-1);
  ButtonDelete->setEnabled(false);
}

void TFormNew::FormShow() {
  DrawPreviews();
}

void TFormNew::FormHide() {
  RestoreValidSize();
}

// Each side is judged alone, so a width that makes no page does not stop a good height from being
// recorded.
void TFormNew::KeepValidSize() {
  if (MakesPageSide(size_.Width())) validWidth_ = size_.Width();
  if (MakesPageSide(size_.Height())) validHeight_ = size_.Height();
}

void TFormNew::RestoreValidSize() {
  // A side that makes no page was refused: the dialog goes back to the last size that made one, so
  // neither the next showing nor the next start offers the refused one.
  const double dpi = Dpi().value_or(600);
  // Only the refused side is replaced. UpdateStatus then runs KeepValidSize again, which finds the
  // restored values.
  if (!MakesPageSide(size_.Width())) size_.SetWidthPixels(validWidth_, dpi);
  if (!MakesPageSide(size_.Height())) size_.SetHeightPixels(validHeight_, dpi);
  UpdateStatus();
  DrawPreviews();
}

void TFormNew::FormActivate() {
  // Listing here picks up files added since the last listing, for instance through the folder that
  // ButtonTemplate opens.
  ListTemplates();
  FocusWidth();
  UpdateOkButton();
  UpdateStatus();
}

void TFormNew::FocusWidth() {
  if (IsSizePage()) EditWidth->setFocus();
}

bool TFormNew::HasTemplateSelection() const {
  return ListBoxTemplate->currentRow() >= 0;
}

void TFormNew::PageChanged() {
  FocusWidth();
  UpdateOkButton();
  UpdateStatus();
  DrawPreviews();
}

// Rows follow the order of styles_.Items(), and StyleClicked and DeleteSelectedStyle use the row
// number as the index into it. Any change of the styles therefore needs a refill before the list
// is used again. After RememberSize, Prepare does this for the next showing.
void TFormNew::FillStyleList() {
  Quietly({ListBoxStyle}, [this] {
    ListBoxStyle->clear();
    for (const TMangaStyle& style : styles_.Items()) {
      ListBoxStyle->addItem(StyleText(style.width, style.widthUnit) + QStringLiteral(" * ") +
                            StyleText(style.height, style.heightUnit) +
                            QStringLiteral(" (%1 dpi)").arg(style.dpi));
    }
  });
}

void TFormNew::SizeEdited(bool width) {
  // A side in cm or inch needs the dpi to become pixels, so without a readable dpi the typed text
  // is not taken over.
  if (const auto dpi = Dpi()) {
    if (width) {
      size_.ReadWidth(*dpi);
    } else {
      size_.ReadHeight(*dpi);
    }
  }
  // The typed size need not be that of the chosen paper any more, so ReadCanvas must not report a
  // preset.
  ComboBoxType->setCurrentIndex(-1);
  DrawPreviews();
  UpdateStatus();
}

// Choosing a unit shows the same side in another measure, so the preset, the status line and the
// previews are left alone.
void TFormNew::UnitChosen(bool width) {
  const auto dpi = Dpi();
  if (!dpi) return;
  if (width) {
    size_.ShowWidth(*dpi);
  } else {
    size_.ShowHeight(*dpi);
  }
}

void TFormNew::DpiChanged() {
  const auto dpi = Dpi();
  // While the user retypes the dpi the text can be empty for a moment. The size then stays as it
  // is, and the page is drawn without its centimetre lines.
  if (!dpi) {
    DrawPreviews();
    return;
  }
  size_.ChangeDpi(*dpi);
  ComboBoxType->setCurrentIndex(-1);
  UpdateStatus();
  DrawPreviews();
}

void TFormNew::SelectPreset(int index) {
  ShowPaperPreset(size_, EditWidth, EditHeight, index, Dpi().value_or(600));
  // This method can also be called directly, when the combo box does not show the index yet.
  Quietly({ComboBoxType}, [&] { ComboBoxType->setCurrentIndex(index); });
  DrawPreviews();
  UpdateStatus();
}

void TFormNew::StyleClicked() {
  const int index = ListBoxStyle->currentRow();
  if (index < 0 || index >= static_cast<int>(styles_.Items().size())) return;
  const TMangaStyle style = styles_.Items()[static_cast<std::size_t>(index)];
  ButtonDelete->setEnabled(true);
  // The dpi goes into its field first because the SetSize call below reads it back through Dpi(),
  // which turns 0 or less into 600. Quietly keeps DpiChanged from applying the new dpi to the size
  // that is about to be replaced.
  Quietly({ComboBoxDpi}, [&] { ComboBoxDpi->setEditText(QString::number(style.dpi)); });
  // Stored units are clamped before the cast, so a unit of 5 becomes 2, inch, just as StyleText
  // shows it.
  size_.SetSize(static_cast<SizeUnit>(std::clamp(style.widthUnit, 0, 2)),
                static_cast<SizeUnit>(std::clamp(style.heightUnit, 0, 2)), style.width, style.height,
                Dpi().value_or(600));
  ComboBoxType->setCurrentIndex(-1);
  UpdateStatus();
  DrawPreviews();
}

void TFormNew::DeleteSelectedStyle() {
  const int index = ListBoxStyle->currentRow();
  // The Delete key can arrive with no row selected, so the disabled button alone is not enough of
  // a guard.
  if (index < 0) return;
  // Only the list in memory changes here; "style.xml" follows when SaveSettings runs.
  styles_.RemoveAt(static_cast<std::size_t>(index));
  FillStyleList();
  ButtonDelete->setEnabled(false);
}

void TFormNew::ChooseColor() {
  // The dialog gets the colour without its alpha byte, and the opaque alpha is put back after a
  // choice.
  std::uint32_t rgb = color_ & 0xFFFFFFu;
  if (ShowColorDialog(this, rgb)) {
    color_ = rgb | 0xFF000000u;
    // Choosing a colour also switches the background on. Setting the index this way does not emit
    // activated, so the previews are redrawn explicitly below. A cancelled dialog changes neither
    // the colour nor the background.
    ComboBoxAlpha->setCurrentIndex(1);
  }
  DrawPreviews();
}

std::optional<TNewCanvas> TFormNew::ReadCanvas() const {
  const auto dpi = Dpi();
  // The texts are only tested here. The sides below come from size_, which holds them in pixels
  // whatever unit the fields show.
  if (!dpi || !ReadNumber(*EditWidth) || !ReadNumber(*EditHeight)) return std::nullopt;
  TNewCanvas canvas;
  canvas.width = ClampSide(size_.Width());
  canvas.height = ClampSide(size_.Height());
  canvas.dpi = *dpi;
  canvas.kind = static_cast<LayerKind>(std::clamp(ComboBoxLayer->currentIndex(), 0, 3));
  canvas.background = ComboBoxAlpha->currentIndex() == 1;
  canvas.color = color_;
  canvas.paper = ComboBoxType->currentIndex();
  return canvas;
}

bool TFormNew::FormOkQuery() {
  // On the template page there is no size to check, and UpdateOkButton enables OK there only while
  // a row is selected.
  if (!IsSizePage()) return true;
  // The labels are not kept as members and are found by object name, so these names must match
  // those used in the constructor.
  const auto label = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
  return CheckPaperFields(this, {EditWidth, size_.WidthUnit(), label("LabelWidth"), EditHeight,
                                 size_.HeightUnit(), label("LabelHeight"), ComboBoxDpi, label("LabelReso")});
}

void TFormNew::RememberSize() {
  const auto width = ReadNumber(*EditWidth);
  const auto height = ReadNumber(*EditHeight);
  const auto dpi = Dpi();
  if (!width || !height || !dpi) return;
  // The numbers are kept in the units shown, not in pixels: 21 cm is stored as 21 with unit 1, so
  // the list can show it again as typed.
  styles_.Add({*width, *height, static_cast<std::int32_t>(size_.WidthUnit()),
               static_cast<std::int32_t>(size_.HeightUnit()), *dpi});
}

void TFormNew::ListTemplates() {
  // clear() drops the selection, so the file name is remembered and looked up in the new list. If
  // that file is gone, no row is selected.
  const QString current = ListBoxTemplate->currentItem() ? ListBoxTemplate->currentItem()->text() : QString();
  Quietly({ListBoxTemplate}, [&] {
    ListBoxTemplate->clear();
    const QDir dir(ToQString(folder_) + QStringLiteral("template"));
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files)) {
      // The suffix is compared in lower case, so "A.FRP" is listed too.
      if (file.suffix().toLower() == QStringLiteral("frp")) ListBoxTemplate->addItem(file.fileName());
    }
    const auto found = ListBoxTemplate->findItems(current, Qt::MatchExactly);
    if (!current.isEmpty() && !found.isEmpty()) ListBoxTemplate->setCurrentItem(found.front());
  });
}

void TFormNew::TemplateClicked() {
  // The old picture is dropped first, so a template whose thumbnail does not load shows an empty
  // preview and not the previous file's picture.
  templateThumbnail_ = QImage();
  const std::u16string path = GetTemplatePath();
  if (!path.empty()) {
    TDocumentInfo info;
    if (LoadFrpDocumentInfo(path, info)) {
      templateWidth_ = std::max(1, info.width);
      templateHeight_ = std::max(1, info.height);
    }
    CImage32 thumbnail;
    if (LoadFrpThumbnail(path, thumbnail) && thumbnail.GetWidth() > 0) {
      QImage image(thumbnail.GetWidth(), thumbnail.GetHeight(), QImage::Format_ARGB32);
      for (int y = 0; y < image.height(); ++y) {
        // Both sides hold 32-bit pixels, so a row is copied unchanged. Going row by row avoids
        // relying on how the rows are spaced in memory.
        const std::uint32_t* row = thumbnail.RowPtr(0, y, thumbnail.GetWidth());
        std::copy(row, row + image.width(), reinterpret_cast<QRgb*>(image.scanLine(y)));
      }
      // The scaled picture keeps its aspect and may leave a margin: 242 by 200 becomes 121 by 100.
      // DrawPreviews centres it.
      templateThumbnail_ =
          image.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
  }
  DrawPreviews();
  UpdateOkButton();
  UpdateStatus();
}

std::u16string TFormNew::GetTemplatePath() const {
  const QListWidgetItem* item = ListBoxTemplate->currentItem();
  if (!item) return {};
  const QString path = ToQString(folder_) + QStringLiteral("template/") + item->text();
  return QFileInfo::exists(path) ? ToU16(path) : std::u16string();
}

void TFormNew::UpdateStatus() {
  // Every change of the size ends here.
  KeepValidSize();
  if (IsSizePage()) {
    StatusBar->showMessage(QStringLiteral("%1 * %2 pixel")
                               .arg(static_cast<long long>(RoundHalfAway(size_.Width())))
                               .arg(static_cast<long long>(RoundHalfAway(size_.Height()))));
  } else if (!HasTemplateSelection()) {
    StatusBar->showMessage(ToQString(UiTextNew(6)));
  } else {
    StatusBar->showMessage(QStringLiteral("%1 * %2 pixel").arg(templateWidth_).arg(templateHeight_));
  }
}

void TFormNew::UpdateOkButton() {
  BitBtnOk->setEnabled(IsSizePage() || ListBoxTemplate->currentRow() >= 0);
}

// Redraws the colour swatch and the previews of both pages together, so a caller need not know
// which of them its change affects. It reads the widgets and size_ and changes no setting.
void TFormNew::DrawPreviews() {
  const bool filled = ComboBoxAlpha->currentIndex() == 1;
  // The swatch.
  QImage swatch(29, 21, QImage::Format_RGB32);
  if (filled) {
    swatch.fill(color_);
  } else {
    FillChecker(swatch, swatch.rect());
  }
  {
    // The inner scope ends the painter before the swatch is turned into an icon.
    QPainter painter(&swatch);
    painter.setPen(QColor(0, 0, 0, 128));
    // An outline drawn with drawRect reaches one pixel past the width and height, so the rectangle
    // is made one smaller to keep the right and bottom edges inside.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  }
  PaintBoxColor->setIcon(QPixmap::fromImage(swatch));
  PaintBoxColor->setIconSize(swatch.size());

  // The page, fitted into the preview with its aspect and centred.
  preview_.fill(kPreviewBack);
  // The lower bound of 1 keeps the divisions below away from zero, whatever the fields hold.
  const double width = std::clamp(std::trunc(size_.Width()), 1.0, double{CMangaCore::kMaxCanvasSide});
  const double height = std::clamp(std::trunc(size_.Height()), 1.0, double{CMangaCore::kMaxCanvasSide});
  // The smaller ratio makes both sides fit. For 1000 by 3060 pixels the ratios are 0.121 and 0.05,
  // so the page becomes 50 by 153 and starts at x 35, y 0. A very flat page such as 32760 by 1
  // would get a height of 0, which the bound of 1 prevents.
  const double fit = std::min(kPreviewWidth / width, kPreviewHeight / height);
  const int w = std::max(1, static_cast<int>(width * fit));
  const int h = std::max(1, static_cast<int>(height * fit));
  const QRect page(kPreviewWidth / 2 - w / 2, kPreviewHeight / 2 - h / 2, w, h);
  if (filled) {
    QPainter(&preview_).fillRect(page, QColor::fromRgb(color_));
  } else {
    FillChecker(preview_, page);
  }
  if (const auto dpi = Dpi()) {
    const double scale = page.width() / width;
    // This is the length of one centimetre in preview pixels. At 600 dpi a centimetre is about
    // 236.2 canvas pixels, and with the scale of 0.05 from the example above the step is about
    // 11.8.
    const double step = *dpi / kCmPerInch * scale;
    // A step below one pixel would draw nothing but a solid block, and could take forever.
    if (step >= 1.0) {
      QPainter painter(&preview_);
      painter.setPen(QColor(0, 0, 255, 64));
      // Counts the whole centimetres across the page: 1000 * 2.54 / 600 is 4.23, so 4. The loop
      // includes 0 and 4 and draws five lines, at x 35, 46, 58, 70 and 82. Each position is
      // computed from the unrounded step, so rounding errors do not add up.
      const int columns = static_cast<int>(std::trunc(width * kCmPerInch / *dpi));
      const int rows = static_cast<int>(std::trunc(height * kCmPerInch / *dpi));
      for (int i = 0; i <= columns; ++i) {
        const int x = static_cast<int>(std::trunc(step * i + page.left()));
        painter.drawLine(x, page.top(), x, page.bottom());
      }
      for (int i = 0; i <= rows; ++i) {
        const int y = static_cast<int>(std::trunc(step * i + page.top()));
        painter.drawLine(page.left(), y, page.right(), y);
      }
    }
  }
  PaintBoxPreview->setPixmap(QPixmap::fromImage(preview_));

  QImage templatePreview(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
  templatePreview.fill(kPreviewBack);
  if (!templateThumbnail_.isNull()) {
    QPainter(&templatePreview)
        .drawImage((kPreviewWidth - templateThumbnail_.width()) / 2,
                   (kPreviewHeight - templateThumbnail_.height()) / 2, templateThumbnail_);
  }
  PaintBoxPreview2->setPixmap(QPixmap::fromImage(templatePreview));
}

}  // namespace zenk
