/*
 * Edits one brush in a dialog. LoadBrush copies a brush into work_ and fills the controls; the
 * handlers for style, size, pressure, soft edge, bars and curve keep work_ current, and StoreBrush
 * writes the result into a brush of the caller. RenderPreview draws a sample stroke from work_
 * into previewImage_, on a background queue for script brushes, while PaintAll redraws the curve
 * and the bars and refreshes the panels. So a handler changes work_ first, then renders, then
 * paints. The style list depends on the brush's category, and a list index has a meaning only
 * within that category.
 */
#include "ui/brushui/brush_design_win.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/base/background_queue.h"
#include "core/base/clock.h"
#include "core/base/file_system.h"
#include "core/base/int_div.h"
#include "core/base/number_text.h"
#include "core/base/path_text.h"
#include "core/base/saturate.h"
#include "core/base/text_convert.h"
#include "core/brush/brush_preview.h"
#include "core/brush/library/brush_sizes.h"
#include "core/host/host.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/text/text_render.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/panels/tool_options/up_down.h"

namespace zenk {
namespace {

// Side of the square curve box in pixels. ExponentAt divides by half of it, so it is also the
// scale that turns a mouse position into an exponent.
constexpr int kCurveSide = 80;
constexpr QSize kBarSize(100, 17);
constexpr QSize kPreviewSize(432, 160);
// Largest brush size drawn in the preview: a brush of 500 is sampled at 100, and its stored size
// stays 500.
constexpr double kPreviewSizeLimit = 100.0;
constexpr std::int32_t kMissingFileText = 11;
constexpr std::int32_t kCopyFailedText = 14;

// Presets only. The box is editable, and whatever is typed goes through ParseBrushSizeLine.
constexpr const char* kSizeItems[] = {"2",   "3",   "5",   "10",  "20",  "35",   "50",   "75",  "100",
                                      "150", "200", "300", "500", "700", "1000", "1500", "2000"};

// Each group's style list: the brush type of each item and the catalogue text naming it.
struct TStyleItem {
  BrushType type;
  std::int32_t text;
};
// The order here is the order in the combo box, and TypeOfItem and ItemOfType translate through
// it, so reordering an array moves the items and their types together. The text numbers need not
// follow the order, as the material styles show.
constexpr TStyleItem kPaintingStyles[] = {
    {BrushType::Pen, 0},  {BrushType::Erase, 1}, {BrushType::Wc, 2},     {BrushType::Air, 3},
    {BrushType::Edge, 4}, {BrushType::Blur, 5},  {BrushType::Finger, 6},
};
constexpr TStyleItem kScriptStyles[] = {{BrushType::Program, 7}};
constexpr TStyleItem kMaterialStyles[] = {
    {BrushType::Bitmap, 8},     {BrushType::BitmapWc, 12}, {BrushType::Scatter, 9},
    {BrushType::ScatterWc, 10}, {BrushType::Pattern, 13},
};

// The spans point at constants with static lifetime, so callers may keep them. Painting leaves the
// switch and shares the final return, which also catches a value outside the enumeration.
std::span<const TStyleItem> StylesOf(BrushCategory category) {
  switch (category) {
    case BrushCategory::Script:
      return kScriptStyles;
    case BrushCategory::Material:
      return kMaterialStyles;
    case BrushCategory::Painting:
      break;
  }
  return kPaintingStyles;
}

// Compares as integers because a brush carries its type as a plain number, which may match no
// enumerator.
bool IsType(std::int32_t type, std::initializer_list<BrushType> types) {
  return std::ranges::any_of(types, [type](BrushType t) { return static_cast<std::int32_t>(t) == type; });
}

// A name that names a file outside the library's folder rather than one in it.
bool IsPath(std::u16string_view name) {
  return name.find(u'/') != std::u16string_view::npos || name.find(u'\\') != std::u16string_view::npos;
}

// The part after the last slash of either kind: "a\b/c.png" gives "c.png", a name without a slash
// is returned whole, and a path ending in a slash gives an empty name.
std::u16string BareName(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// The path of a library file: the name itself when it is a path, else inside `folder`.
std::u16string LibraryPath(const std::u16string& folder, const std::u16string& name) {
  // The two are joined without a separator, so the folder has to end with one.
  return IsPath(name) ? name : folder + name;
}

QString SizeText(double size) {
  return Utf8ToQString(RealToTextMinDecimals(size, 1));
}

// The panel is a child of the owner, which deletes it. Its fixed size equals that of the image
// shown in it, so mouse positions can be used as image pixels.
CImagePanel* Box(QWidget* owner, const char* name, QSize size) {
  auto* panel = new CImagePanel(owner);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFixedSize(size);
  return panel;
}

}  // namespace

// Creates the controls, lays them out, sizes the images, hands them to their panels and connects
// the handlers last. No brush is involved yet; LoadBrush supplies the values.
TFormBrushDesign::TFormBrushDesign(QWidget* owner) : CDialog(owner, "TFormBrushDesign") {
  setWindowTitle(QStringLiteral("ブラシのデザイン"));
  // No border icons: the dialog closes by its buttons or Esc.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  LabelName = Label("LabelName", QStringLiteral("名前"));
  EditName = Edit("EditName");
  EditName->setMinimumWidth(233);
  LabelStyle = Label("LabelStyle", QStringLiteral("スタイル"));
  ComboBoxType = ComboBox("ComboBoxType");
  ComboBoxType->setMinimumWidth(133);
  ComboBoxType->setMaxVisibleItems(9);
  LabelSize = Label("LabelSize", QStringLiteral("サイズ"));
  ComboBoxWidth = ComboBox("ComboBoxWidth");
  ComboBoxWidth->setEditable(true);
  // A typed size does not join the presets.
  ComboBoxWidth->setInsertPolicy(QComboBox::NoInsert);
  // The default completer would complete a typed "2" to a longer preset, and that text would then
  // be read as the size.
  ComboBoxWidth->setCompleter(nullptr);
  ComboBoxWidth->setMaxVisibleItems(20);
  ComboBoxWidth->setMinimumWidth(57);
  ComboBoxWidth->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  for (const char* item : kSizeItems) ComboBoxWidth->addItem(QString::fromLatin1(item));
  UpDownSize = Make<CUpDown>("UpDownSize");
  LabelPixle = Label("LabelPixle", QStringLiteral("pixel"));
  LabelMin = Label("LabelMin", QStringLiteral("最小幅"));
  PaintBoxMin = Box(this, "PaintBoxMin", kBarSize);
  LabelMinValue = Label("LabelMinValue", QStringLiteral("---%"));
  LabelAlpha = Label("LabelAlpha", QStringLiteral("不透明度"));
  PaintBoxAlpha = Box(this, "PaintBoxAlpha", kBarSize);
  LabelAlphaValue = Label("LabelAlphaValue", QStringLiteral("---%"));
  for (QLabel* value : {LabelMinValue, LabelAlphaValue}) value->setMinimumWidth(36);
  LabelPressure = Label("LabelPressure", QStringLiteral("筆圧調整"));
  PaintBoxPress = Box(this, "PaintBoxPress", QSize(kCurveSide, kCurveSide));
  CheckBoxPressSize = CheckBox("CheckBoxPressSize", QStringLiteral("筆圧サイズ"));
  CheckBoxPressTrans = CheckBox("CheckBoxPressTrans", QStringLiteral("筆圧透明度"));
  CheckBoxIrinuki = CheckBox("CheckBoxIrinuki", QStringLiteral("入り抜き"));
  CheckBoxSoft = CheckBox("CheckBoxSoft", QStringLiteral("ソフトエッジ"));
  BitBtnOk = OkButton();
  BitBtnCancel = CancelButton();
  PaintBoxPrev = Box(this, "PaintBoxPrev", kPreviewSize);
  StatusBar = CDialog::StatusBar("StatusBar");

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->addWidget(LabelName, 0, 0);
  grid->addWidget(EditName, 0, 1, 1, 2);
  grid->addWidget(BitBtnOk, 0, 3);
  grid->addWidget(LabelStyle, 1, 0);
  grid->addWidget(ComboBoxType, 1, 1, Qt::AlignLeft);
  grid->addWidget(LabelPressure, 1, 2, Qt::AlignBottom);
  grid->addWidget(BitBtnCancel, 1, 3);
  grid->addWidget(LabelSize, 2, 0);
  grid->addLayout(Row({ComboBoxWidth, UpDownSize, LabelPixle, kStretch}), 2, 1);
  grid->addWidget(PaintBoxPress, 2, 2, 3, 1, Qt::AlignTop);
  grid->addLayout(Column({CheckBoxPressSize, CheckBoxPressTrans, CheckBoxIrinuki, CheckBoxSoft, kStretch}), 2,
                  3, 3, 1);
  grid->addWidget(LabelMin, 3, 0);
  grid->addLayout(Row({PaintBoxMin, LabelMinValue, kStretch}), 3, 1);
  grid->addWidget(LabelAlpha, 4, 0);
  grid->addLayout(Row({PaintBoxAlpha, LabelAlphaValue, kStretch}), 4, 1);
  grid->setColumnStretch(1, 1);
  AddLayout(grid);
  AddWidget(PaintBoxPrev);
  AddWidget(StatusBar);
  // Ties the dialog to the size its layout asks for, so the user cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The images get their final size before the panels receive them below. After that the code only
  // draws into these same images and calls update() on the panels.
  curveImage_.Resize(kCurveSide, kCurveSide);
  previewImage_.Resize(kPreviewSize.width(), kPreviewSize.height());
  // Both bars work in whole percent and hold a single value at index 0; work_ keeps the same
  // quantities as fractions from 0 to 1.
  for (CMultiTrackBar* bar : {&minBar_, &alphaBar_}) {
    bar->SetRect(0, 0, kBarSize.width(), kBarSize.height());
    bar->SetRange(0, 100, 100);
    bar->AddValue(100);
  }
  PaintBoxPress->SetImage(curveImage_.GetQImage());
  PaintBoxPrev->SetImage(previewImage_.GetQImage());
  PaintBoxMin->SetImage(minBar_.GetImage().GetQImage());
  PaintBoxAlpha->SetImage(alphaBar_.GetImage().GetQImage());

  // One set of handlers serves both bars. The bar pointer is captured by value and points at a
  // member, so it stays valid as long as the dialog does.
  const std::pair<CImagePanel*, CMultiTrackBar*> bars[] = {{PaintBoxMin, &minBar_},
                                                           {PaintBoxAlpha, &alphaBar_}};
  for (const auto& entry : bars) {
    CImagePanel::THandlers& handlers = entry.first->Handlers();
    CMultiTrackBar* bar = entry.second;
    handlers.mouseDown = [this, bar](MouseButton, ShiftState, int x, int y) { BarDown(*bar, x, y); };
    handlers.mouseMove = [this, bar](ShiftState, int x, int y) { BarMove(*bar, x, y); };
    handlers.mouseUp = [this, bar](MouseButton, ShiftState, int, int) { BarUp(*bar); };
  }
  CImagePanel::THandlers& curve = PaintBoxPress->Handlers();
  curve.mouseDown = [this](MouseButton button, ShiftState, int x, int) { CurveDown(button, x); };
  // Moves without the left button are dropped here; CurveMove also checks that the drag began
  // inside the box.
  curve.mouseMove = [this](ShiftState shift, int x, int) {
    if (Has(shift, ShiftState::Left)) CurveMove(x);
  };
  curve.mouseUp = [this](MouseButton, ShiftState, int, int) { CurveUp(); };

  OnChange(EditName, &TFormBrushDesign::UpdateOkEnabled);
  QObject::connect(ComboBoxType, qOverload<int>(&QComboBox::activated), this,
                   [this](int) { ComboBoxTypeSelect(); });
  // textEdited reports typing only and activated reports a choice by the user only, so setting the
  // text from code does not come back through ComboBoxWidthChange.
  QObject::connect(ComboBoxWidth->lineEdit(), &QLineEdit::textEdited, this,
                   [this] { ComboBoxWidthChange(); });
  QObject::connect(ComboBoxWidth, qOverload<int>(&QComboBox::activated), this,
                   [this](int) { ComboBoxWidthChange(); });
  UpDownSize->OnClick([this](int direction) { UpDownSizeClick(direction); });
  OnClick(CheckBoxPressSize, &TFormBrushDesign::CheckBoxPressSizeClick);
  OnClick(CheckBoxPressTrans, &TFormBrushDesign::CheckBoxPressTransClick);
  OnClick(CheckBoxSoft, &TFormBrushDesign::CheckBoxSoftClick);
}

TFormBrushDesign::~TFormBrushDesign() = default;

// A type that is neither script nor material counts as painting, unknown numbers included.
BrushCategory TFormBrushDesign::CategoryOf(std::int32_t type) {
  if (type == static_cast<std::int32_t>(BrushType::Program)) return BrushCategory::Script;
  if (IsType(type, {BrushType::Bitmap, BrushType::BitmapWc, BrushType::Scatter, BrushType::ScatterWc,
                    BrushType::Pattern})) {
    return BrushCategory::Material;
  }
  return BrushCategory::Painting;
}

// Returns -1 for an index outside the category's list, such as the -1 of a combo box with no
// selection.
std::int32_t TFormBrushDesign::TypeOfItem(BrushCategory category, std::int32_t index) {
  const std::span<const TStyleItem> styles = StylesOf(category);
  if (index < 0 || static_cast<std::size_t>(index) >= styles.size()) return -1;
  return static_cast<std::int32_t>(styles[static_cast<std::size_t>(index)].type);
}

// The inverse of TypeOfItem within the type's own category. An unknown type falls back to item 0
// of the painting list, the pen.
std::int32_t TFormBrushDesign::ItemOfType(std::int32_t type) {
  const std::span<const TStyleItem> styles = StylesOf(CategoryOf(type));
  for (std::size_t i = 0; i < styles.size(); ++i) {
    if (static_cast<std::int32_t>(styles[i].type) == type) return static_cast<std::int32_t>(i);
  }
  return 0;
}

// Rebuilds the list under Quietly, so that clearing and refilling it is not taken for a choice by
// the user.
void TFormBrushDesign::FillStyleList(BrushCategory category, std::int32_t type) {
  category_ = category;
  Quietly({ComboBoxType}, [&] {
    ComboBoxType->clear();
    for (const TStyleItem& item : StylesOf(category))
      ComboBoxType->addItem(ToQString(UiTextBrushDesign(item.text)));
    ComboBoxType->setCurrentIndex(ItemOfType(type));
  });
}

// Works on a copy, so the source stays as it was whatever is edited afterwards. The folders in
// places_ must be set before the call, because the file check uses them. It renders no stroke;
// FormShow does that.
void TFormBrushDesign::LoadBrush(const CBrushInfo& source) {
  work_ = source;
  const std::int32_t type = work_.type;
  Quietly({CheckBoxPressTrans, CheckBoxPressSize, CheckBoxIrinuki, CheckBoxSoft, EditName, ComboBoxWidth},
          [&] {
            CheckBoxPressTrans->setEnabled(type != static_cast<std::int32_t>(BrushType::Program));
            CheckBoxPressTrans->setChecked(work_.pressTrans);
            CheckBoxPressSize->setChecked(work_.pressWidth);
            // Only a pen can have this box enabled, and StoreBrush leaves the target's flag alone
            // while the box is disabled.
            CheckBoxIrinuki->setEnabled(type == static_cast<std::int32_t>(BrushType::Pen));
            CheckBoxIrinuki->setChecked(work_.iriNuki);
            CheckBoxSoft->setChecked(work_.softEdge);
            CheckBoxSoft->setEnabled(IsType(type, {BrushType::Erase, BrushType::Wc, BrushType::Pattern}));
            EditName->setText(ToQString(work_.name));
            ComboBoxWidth->setEditText(SizeText(work_.size));
          });
  FillStyleList(CategoryOf(type), type);

  StatusBar->clearMessage();
  // Points at the file name inside work_ that belongs to the category. Painting brushes use no
  // file and leave both pointers null, which skips the check.
  std::u16string* file = nullptr;
  const std::u16string* folder = nullptr;
  if (CategoryOf(type) == BrushCategory::Script) {
    file = &work_.scriptFile;
    folder = &places_.scriptFolder;
  } else if (CategoryOf(type) == BrushCategory::Material) {
    file = &work_.materialFile;
    folder = &places_.bitmapFolder;
  }
  if (file != nullptr && !file->empty() && !FileExists(LibraryPath(*folder, *file))) {
    ShowStatus(UiTextBrushDesign(kMissingFileText) + u": " + *file);
    // Only the copy in work_ forgets the missing file, so the preview does not ask for it; the
    // status bar still names it because the message was built first.
    file->clear();
  }

  minBar_.SetLowerLimit(0);
  // Rounding matters because fractions are inexact: 0.29 * 100.0 comes out slightly below 29, and
  // truncation would show 28.
  minBar_.SetValue(0, RoundHalfAway(work_.minR * 100.0));
  alphaBar_.SetValue(0, RoundHalfAway(work_.alpha * 100.0));
  UpdateOkEnabled();
  PaintAll();
}

// Resets the settings that suit a newly chosen style, in work_ and in the controls alike,
// overwriting what was set before. A pen gets size 10 and minimum 0%, an air brush size 50,
// minimum 70% and pressure on opacity, a bitmap brush size 50 and minimum 50%. A script brush
// changes only the pressure flag and keeps its size and minimum.
void TFormBrushDesign::SetDefaultsForType(std::int32_t type) {
  work_.pressTrans = IsType(type, {BrushType::Wc, BrushType::Air, BrushType::Scatter, BrushType::ScatterWc,
                                   BrushType::Finger, BrushType::BitmapWc});
  Quietly({CheckBoxPressTrans}, [&] { CheckBoxPressTrans->setChecked(work_.pressTrans); });
  if (type == static_cast<std::int32_t>(BrushType::Program)) return;

  const double size = IsType(type, {BrushType::Pen, BrushType::Erase}) ? 10.0 : 50.0;
  Quietly({ComboBoxWidth}, [&] { ComboBoxWidth->setEditText(QString::number(static_cast<int>(size))); });
  work_.SetSize(size);

  std::int32_t minimum = 0;
  if (IsType(type, {BrushType::Wc, BrushType::Air})) {
    minimum = 70;
  } else if (IsType(type, {BrushType::Blur, BrushType::Pattern, BrushType::Bitmap, BrushType::Scatter,
                           BrushType::ScatterWc, BrushType::BitmapWc})) {
    minimum = 50;
  }
  minBar_.SetValue(0, minimum);
  work_.minR = minimum * 0.01;
  PaintAll();
}

// Copies a script from elsewhere into the script folder and returns the bare name of the copy. The
// time in seconds goes between base name and extension, so a script stored earlier under the same
// name is not overwritten by a later one. On failure the user is told and the result is empty,
// which ApplyType takes as the signal to stop.
std::u16string TFormBrushDesign::CopyScriptIn(const std::u16string& path) {
  const std::u16string name = BareName(path);
  const std::u16string extension = ExtractExtension(name);
  const std::u16string base = name.substr(0, name.size() - extension.size());
  std::u16string copy = base + u"_" + Utf8ToWide(std::to_string(std::time(nullptr))) + extension;
  // A copy of the same name from an earlier store in the same second is replaced.
  std::error_code error;
  // With an error_code the copy reports a file system error through it instead of throwing.
  std::filesystem::copy_file(NativePath(path), NativePath(places_.scriptFolder + copy),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (!error) return copy;
  Host().messages->ShowMessage(UiTextBrushDesign(kCopyFailedText) + u"\n\n" + path, MsgIcon::Warning,
                               MsgButtons::Ok);
  return {};
}

// Gives the target the chosen style and its file. The category comes from the target but the index
// from the combo box, so the target must be of the category the list was filled for. A false
// result means the script could not be copied, and the target is then untouched.
bool TFormBrushDesign::ApplyType(CBrushInfo& target) {
  switch (CategoryOf(target.type)) {
    case BrushCategory::Painting:
      target.SetType(TypeOfItem(BrushCategory::Painting, ComboBoxType->currentIndex()));
      break;
    case BrushCategory::Script: {
      // Kept in a local because the target may be work_ itself, and SetTypeProgram runs before the
      // name is written back.
      std::u16string script = work_.scriptFile;
      if (IsPath(script)) {
        script = CopyScriptIn(script);
        if (script.empty()) return false;
        // Remembering the bare name keeps a second store from copying again, since IsPath is then
        // false.
        work_.scriptFile = script;
      }
      target.SetTypeProgram();
      if (!script.empty()) target.scriptFile = script;
      break;
    }
    case BrushCategory::Material:
      target.SetType(TypeOfItem(BrushCategory::Material, ComboBoxType->currentIndex()));
      target.materialFile = work_.materialFile;
      target.SetMaterial(places_.materials);
      break;
  }
  minBar_.SetLowerLimit(0);
  return true;
}

// Fills the target from the controls. The curve exponent and the properties come from work_.
// ApplyType goes first, so a failed script copy returns false before anything has changed.
bool TFormBrushDesign::StoreBrush(CBrushInfo& target) {
  if (!ApplyType(target)) return false;
  if (target.type != static_cast<std::int32_t>(BrushType::Program)) target.scriptFile.clear();
  target.pressWidth = CheckBoxPressSize->isChecked();
  target.pressTrans = CheckBoxPressTrans->isChecked();
  // A disabled box says nothing about this type, so the target keeps its own flag.
  if (CheckBoxSoft->isEnabled()) target.softEdge = CheckBoxSoft->isChecked();
  if (CheckBoxIrinuki->isEnabled()) target.iriNuki = CheckBoxIrinuki->isChecked();
  target.name = ToU16(EditName->text());
  target.minR = minBar_.GetValue(0) * 0.01;
  target.alpha = alphaBar_.GetValue(0) * 0.01;
  target.control = work_.control;
  target.property = work_.property;
  // Text that is not a size leaves both sizes of the target as they were.
  if (const std::optional<double> size = ParseBrushSizeLine(ToUtf8(ComboBoxWidth->currentText()))) {
    target.baseSize = *size;
    target.size = *size;
  }
  return true;
}

// A brush needs a name to be accepted; a name of spaces counts as one.
void TFormBrushDesign::UpdateOkEnabled() {
  BitBtnOk->setEnabled(!EditName->text().isEmpty());
}

void TFormBrushDesign::ShowStatus(const std::u16string& text) {
  if (text.empty()) {
    StatusBar->clearMessage();
  } else {
    StatusBar->showMessage(ToQString(text));
  }
}

void TFormBrushDesign::RenderPreview() {
  // A copy, so that limiting the size does not reach work_.
  CBrushInfo sample = work_;
  sample.size = std::min(sample.size, kPreviewSizeLimit);
  previewImage_.Fill(0xffffffffu);
  // Raised for every render, not just for scripts: a script still running when a newer preview is
  // started then finds its ticket outdated and its result is dropped.
  const std::uint32_t ticket = ++previewTicket_;
  const auto outline = [this] {
    DrawRectOutline32(previewImage_, 0, 0, previewImage_.GetWidth(), previewImage_.GetHeight(), 0xff000000u,
                      128);
  };
  // Built-in types are drawn at once on the calling thread, with the wait cursor up until the
  // block ends.
  if (sample.type != static_cast<std::int32_t>(BrushType::Program)) {
    const CWaitCursor wait = BeginWaitCursor();
    const std::string error = RenderBrushPreview(&sample, previewImage_, previewSeed_, true, 0);
    if (!error.empty()) ShowStatus(Utf8ToWide(error));
    outline();
    return;
  }
  // The script runs on its own thread: the dialog answers while it draws, and shows it when it is done.
  RenderBrushPreview(nullptr, previewImage_, previewSeed_, true, 0);
  outline();
  // The queue is created with the first script preview. Its tasks for the dialog are posted to the
  // dialog's own thread, and Qt discards those still pending once the dialog is destroyed.
  if (!scriptQueue_) {
    scriptQueue_ = std::make_unique<CBackgroundQueue>([this](CBackgroundQueue::Task task) {
      QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
    });
  }
  // Everything the worker touches lives here or is captured by value, so it uses no member of the
  // dialog while the user goes on editing. The shared pointer keeps the job alive until both
  // callbacks are done with it.
  struct TJob {
    CBrushInfo info;
    CImage32 image;
    std::string error;
  };
  auto job = std::make_shared<TJob>();
  job->info = sample;
  job->image.Resize(previewImage_.GetWidth(), previewImage_.GetHeight());
  scriptQueue_->Post(
      "preview",
      [job, seed = previewSeed_] { job->error = RenderBrushPreview(&job->info, job->image, seed, true, 0); },
      [this, job, ticket, outline] {
        // With tickets 4 and 5 issued, the result of 4 is ignored even if it arrives last.
        if (ticket != previewTicket_) return;
        for (std::int32_t y = 0; y < previewImage_.GetHeight(); ++y) {
          for (std::int32_t x = 0; x < previewImage_.GetWidth(); ++x)
            previewImage_.SetPixel(x, y, job->image.GetPixel(x, y));
        }
        // The outline follows the copied pixels, which would otherwise cover it, and PaintAll is
        // needed because the caller's own PaintAll ran before this result existed.
        if (!job->error.empty()) ShowStatus(Utf8ToWide(job->error));
        outline();
        PaintAll();
      });
}

// Draws the curve box and the bars from the current values and asks the panels to repaint. It does
// not render the stroke, so it is cheap enough to run on every move of a drag.
void TFormBrushDesign::PaintAll() {
  const std::int32_t w = curveImage_.GetWidth();
  const std::int32_t h = curveImage_.GetHeight();
  curveImage_.Fill(0xffffffffu);
  DrawRectOutline32(curveImage_, 0, 0, w, h, 0xff000000u, 128);
  DrawClippedLine32(curveImage_, IntDiv(w, 2), 0, IntDiv(w, 2), h, 0xff0000ffu, 64);
  DrawClippedLine32(curveImage_, 0, IntDiv(h, 2), w, IntDiv(h, 2), 0xff0000ffu, 64);
  // The curve starts at the bottom left, since y grows downwards. Each step spans 4 pixels: with
  // exponent 1 the first one ends at t = 0.05, y = 76, and with exponent 2 at y = 79.8, a flatter
  // start.
  double previous = w;
  for (std::int32_t x = 0; x <= w; x += 4) {
    const double t = static_cast<double>(x + 4) / w;
    const double y = w - w * (t < 0 ? 0.0 : std::pow(t, work_.control));
    DrawLineAA32i(curveImage_, SaturateCast(x + 0.5), SaturateCast(previous + 0.5), SaturateCast(x + 4.5),
                  SaturateCast(y + 0.5), 0xff000000u, 255);
    previous = y;
  }
  CTextRender font;
  font.SetAntialias(true);
  font.Select();
  // The exponent is first drawn as 8-bit coverage and then blended in black, after the curve so
  // that it stays readable on top of it.
  CImage8 coverage(w, h);
  coverage.Fill(0);
  TGlyphCanvas canvas{coverage.GetPixels(), coverage.GetWidth(), coverage.GetHeight(), coverage.GetStride()};
  NRECT drawn;
  font.DrawString(&canvas, RealToWideMinDecimals(work_.control, 2), 3, 3, drawn, true);
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  op.color = 0xff000000u;
  BltImage8To32(op, curveImage_, 0, 0, coverage);

  minBar_.Draw();
  alphaBar_.Draw();
  for (CImagePanel* panel : {PaintBoxPress, PaintBoxMin, PaintBoxAlpha, PaintBoxPrev}) panel->update();
  LabelMinValue->setText(QString::number(SaturateCast(minBar_.GetValue(0))) + QStringLiteral("%"));
  LabelAlphaValue->setText(QString::number(SaturateCast(alphaBar_.GetValue(0))) + QStringLiteral("%"));
}

void TFormBrushDesign::FormShow() {
  // The seed is chosen once per showing and reused by every render until the next, so previews
  // differ through the settings and not through a new seed.
  previewSeed_ = GetTimeMs();
  RenderPreview();
  PaintAll();
}

void TFormBrushDesign::FormActivate() {
  EditName->setFocus();
  EditName->selectAll();
}

void TFormBrushDesign::ComboBoxTypeSelect() {
  // The type must be in work_ before the defaults are picked from it.
  ApplyType(work_);
  SetDefaultsForType(work_.type);
  CheckBoxSoft->setEnabled(IsType(work_.type, {BrushType::Erase, BrushType::Wc, BrushType::Pattern}));
  RenderPreview();
  PaintAll();
}

void TFormBrushDesign::ComboBoxWidthChange() {
  const std::optional<double> size = ParseBrushSizeLine(ToUtf8(ComboBoxWidth->currentText()));
  // Half-typed or invalid text is ignored, and work_ keeps the last size that could be read.
  if (!size) return;
  work_.size = *size;
  work_.baseSize = *size;
  RenderPreview();
  PaintAll();
}

void TFormBrushDesign::UpDownSizeClick(int direction) {
  // Steps from the text in the box, so unreadable text makes the arrows do nothing.
  const std::optional<double> size = ParseBrushSizeLine(ToUtf8(ComboBoxWidth->currentText()));
  if (!size) return;
  const double stepped = BrushSizeUpDownStep(*size, direction);
  work_.size = stepped;
  work_.baseSize = stepped;
  Quietly({ComboBoxWidth}, [&] { ComboBoxWidth->setEditText(SizeText(stepped)); });
  RenderPreview();
  PaintAll();
}

void TFormBrushDesign::CheckBoxPressSizeClick() {
  work_.pressWidth = CheckBoxPressSize->isChecked();
  RenderPreview();
  PaintAll();
}

void TFormBrushDesign::CheckBoxPressTransClick() {
  work_.pressTrans = CheckBoxPressTrans->isChecked();
  RenderPreview();
  PaintAll();
}

void TFormBrushDesign::CheckBoxSoftClick() {
  work_.softEdge = CheckBoxSoft->isChecked();
  RenderPreview();
  PaintAll();
}

void TFormBrushDesign::BarDown(CMultiTrackBar& bar, int x, int y) {
  bar.MouseDown(x, y);
  // Passing the press on as a move lets the bar follow from the first click, without waiting for
  // the mouse to travel.
  BarMove(bar, x, y);
}

// Moves outside a drag are ignored. During one only the bar and its percentage are redrawn; work_
// and the stroke wait for BarUp.
void TFormBrushDesign::BarMove(CMultiTrackBar& bar, int x, int y) {
  if (!bar.IsDragging()) return;
  bar.MouseMove(x, y);
  PaintAll();
}

// The release turns the percentage back into a fraction, 35 into 0.35, in the field that belongs
// to the bar, and only then renders the stroke from it.
void TFormBrushDesign::BarUp(CMultiTrackBar& bar) {
  bar.MouseUp();
  (&bar == &minBar_ ? work_.minR : work_.alpha) = bar.GetValue(0) * 0.01;
  RenderPreview();
  PaintAll();
}

double TFormBrushDesign::ExponentAt(std::int32_t x) {
  constexpr std::int32_t half = kCurveSide / 2;
  if (x < half) return std::max(0.01, static_cast<double>(x) / half);
  return static_cast<double>(x - half) / half * 3.0 + 1.0;
}

// The right or middle button sets the exponent to 1, a straight line, and starts no drag. The left
// button starts one and applies its position at once.
void TFormBrushDesign::CurveDown(MouseButton button, int x) {
  curveDrag_ = false;
  if (button == MouseButton::Right || button == MouseButton::Middle) {
    work_.control = 1.0;
    PaintAll();
    return;
  }
  if (button != MouseButton::Left) return;
  curveDrag_ = true;
  CurveMove(x);
}

void TFormBrushDesign::CurveMove(int x) {
  // Outside the box the last exponent stays, so ExponentAt only sees 0 to 79.
  if (!curveDrag_ || x < 0 || x >= kCurveSide) return;
  work_.control = ExponentAt(x);
  PaintAll();
}

// The stroke is rendered once at the end of a drag, not on each move. A release without a drag
// renders nothing.
void TFormBrushDesign::CurveUp() {
  if (curveDrag_) {
    RenderPreview();
    PaintAll();
  }
  curveDrag_ = false;
}

}  // namespace zenk
