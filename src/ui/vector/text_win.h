#pragma once
// The text dialog: edits the text block of a text object or of a text layer, with the font, size,
// styles, margins, colours, edge, rotation and the lines typed through the input method. While it is
// open it shows its settings on the edited object or layer 500 ms after the last edit, and never while
// the input method is still composing. The caller loads it, shows it and applies it inside its own undo
// step; the dialog pushes none.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/raster/pixel/image32.h"
#include "core/vector/manga_vector.h"
#include "core/vector/text/font_list.h"
#include "platform/dialog.h"

namespace zenk {

class CConfigFile;
class CMangaLayer;
class CPictureBox;
class CStepButtons;
class CTextBalloon;
class IPanelHost;

/// The ten most recent font faces, entry 0 the newest; empty entries are unused.
using TRecentFonts = std::array<std::u16string, 10>;

/// True when any of the recent faces is not empty.
bool HasRecentFont(const TRecentFonts& fonts);
/// Moves `face` to the front: an entry equal to it (the last one that is) leaves its place, else the
/// oldest entry drops out.
void PushRecentFontEntry(TRecentFonts& fonts, const std::u16string& face);

class TFormObjectText final : public CDialog {
 public:
  /// The preview waits this long after the last edit (milliseconds).
  static constexpr std::uint32_t kPreviewDelay = 500;
  /// Sizes above this many pixels are told in the status bar.
  static constexpr double kStatusMaxPixels = 512;

  TFormObjectText(QWidget* owner, IPanelHost& host);

  /// The "ObjectTextWindow" section and the recent faces of "MainWindow"; the main window calls these at
  /// start-up and at its close.
  void LoadSettings(const CConfigFile& config);
  void SaveSettings(CConfigFile& config) const;

  /// The application's font faces, listed at the first use of the dialog.
  const CFontList& Fonts();
  TRecentFonts& RecentFonts() { return recentFonts_; }
  const TRecentFonts& RecentFonts() const { return recentFonts_; }
  /// The millisecond clock of the preview delay; the program's clock unless a test gives its own.
  void SetClock(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }

  void FillFontList();
  void LoadFromObject(const CMangaVector& object);
  void LoadFromTextLayer(const CMangaLayer& layer);
  /// Writes the controls into the object's block, colour and anti-aliasing; with `withLines` also the
  /// memo's lines and the name, and nothing at all when the memo is empty. Does not render.
  void ApplyToObject(CMangaVector& object, bool withLines) const;
  void ApplyToTextLayer(CMangaLayer& layer, bool withLines) const;
  void DetectVertical();
  void CheckSize();
  /// Shows the memo for one text, or hides and empties it while several objects are edited at once.
  void SetMemoShown(bool shown);
  /// The command's title ("Add Text Object", "Edit Text Object"...), kept over the design's caption.
  void SetTitle(const QString& title);
  /// The timer's work: the edge panel, the OK button and a due preview.
  void TimerTimer();
  void SchedulePreview();
  void PreviewNow();
  void SelectRecentFont(int n);
  /// Fills the recent-font menu as the ">>" button does before it opens.
  void PrepareRecentFontMenu();

  CMangaVector WorkObject;
  std::int32_t LastFontIndex = 0;
  std::uint32_t TextColor = 0xff000000u;
  std::uint32_t EdgeColor = 0xffffffffu;
  bool Loading = false;
  bool PreviewPending = false;
  std::uint32_t LastEditTime = 0;
  std::array<QAction*, 10> RecentFontItems{};

  QWidget* PanelSettings;
  QLabel* LabelFont;
  QComboBox* ComboBoxFont;
  CStepButtons* UpDownFont;
  QToolButton* SpeedButton;
  QLabel* LabelSize;
  QComboBox* ComboBoxSize;
  CStepButtons* UpDownSize;
  QLabel* LabelUnit;
  QComboBox* ComboBoxUnit;
  QCheckBox* CheckBoxBold;
  QCheckBox* CheckBoxItalic;
  QCheckBox* CheckBoxUnder;
  QCheckBox* CheckBoxStrike;
  QLabel* LabelColor;
  CPictureBox* PaintBoxColor;
  QLabel* LabelCharMargin;
  QComboBox* ComboBoxCharMargin;
  CStepButtons* UpDownCM;
  QLabel* LabelLineMargin;
  QComboBox* ComboBoxLineMargin;
  CStepButtons* UpDownLM;
  QCheckBox* CheckBoxAA;
  QCheckBox* CheckBoxColumn;
  QCheckBox* CheckBoxEdge;
  QLabel* LabelAlign;
  QComboBox* ComboBoxAlign;
  QLabel* LabelRot;
  QLineEdit* EditRot;
  CStepButtons* UpDownRot;
  QLabel* LabelDeg;
  QCheckBox* CheckBoxPreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
  QWidget* PanelEdge;
  QLabel* LabelEdgeColor;
  CPictureBox* PaintBoxEdge;
  QLabel* LabelEdgeWidth;
  QLineEdit* EditEdge;
  CStepButtons* UpDownEdge;
  QLabel* Label3;
  QPlainTextEdit* Memo;
  QStatusBar* StatusBar;
  QTimer* Timer;
  QMenu* PopupMenu;

  /// The rotation and edge width as their up-downs hold them (the last values that were numbers).
  std::int32_t RotationPosition() const { return rotPosition_; }
  std::int32_t EdgePosition() const { return edgePosition_; }
  /// Whether the input method holds text it has not committed yet.
  bool IsComposing() const { return composing_; }

 protected:
  void FormShow() override;
  void FormCaptionsApplied() override;
  void FormClose() override;
  void FormHide() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ConnectHandlers();
  template <class Target>
  void ApplyBlock(CTextBalloon& block, Target& target, bool withLines) const;
  void LoadBlock(const CTextBalloon& block, bool antialias, std::uint32_t color);
  std::uint32_t Now() const;
  double DocumentDpi() const;
  bool MemoHasText() const;
  void TouchEditTime();
  void FontChanged();
  void ColumnClicked();
  void UpDownFontClick(int step);
  void UpDownSizeChangingEx(int step);
  void UpDownMarginChangingEx(QComboBox* field, int step);
  void UpDownRotClick(int step);
  void UpDownEdgeClick(int step);
  void EditRotChange();
  void EditEdgeKeyUp();
  void ChooseColor(std::uint32_t& member);
  void PaintSwatches();
  void SpeedButtonClick();
  void PreviewVisible();

  IPanelHost& host_;
  CFontList fonts_;
  bool fontsListed_ = false;
  bool FirstShow = true;
  TRecentFonts recentFonts_;
  std::function<std::uint32_t()> clock_;
  CImage32 ColorSwatch;
  CImage32 EdgeSwatch;
  std::int32_t rotPosition_ = 0;
  std::int32_t edgePosition_ = 1;
  bool composing_ = false;
  QString title_;
};

}  // namespace zenk
