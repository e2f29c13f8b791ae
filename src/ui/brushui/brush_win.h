#pragma once
// The brush window: the tool window from which the painting tools take their brush. One form, two
// pages: the brush list (grouped, with a preview of the selected brush above it) and the pattern
// library, shown by the active tool. The window owns the brush list that the tool state points into,
// the stroke material set of the current material brush and the brush size candidates.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/brush/material/stroke_material.h"
#include "core/brush/pattern/pattern_catalogue.h"
#include "core/engine/tool/brush_info.h"
#include "platform/tool_window.h"
#include "ui/brushui/pattern_view.h"
#include "ui/panels/tool_options/stamp_pattern_source.h"
#include "ui/panels/widgets/list_scroll_bar.h"

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QScrollBar;
class QStackedWidget;

namespace zenk {

class CBackgroundQueue;
class CConfigFile;
class CImagePanel;
class CImageViewWin32;
class CMangaBrushListView;
class TFormBrushDesign;
class IPanelHost;
class TFormTextureProperty;

class TFormBrush final : public CToolWindow, public IStampPatternSource {
 public:
  explicit TFormBrush(IPanelHost& host);
  ~TFormBrush() override;

  // ---- The window, the brush page and the list commands (brush_win.cpp, brush_win_commands.cpp)

  /// The pages, as the active tool chooses them.
  static constexpr int kBrushPage = 0;
  static constexpr int kPatternPage = 1;

  void SetDefaultPlacement() override;
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;
  void ToolChanged() override;

  /// Makes the selected brush the painting brush (the tool state's built-in one when nothing is
  /// selected), loads its tip or script, and refreshes the windows that show it. Also re-points the tool
  /// state after the list changed.
  void SelectCurrentBrush();
  /// The caption: the page's name, or the hovered pattern's name on the pattern page.
  void UpdateStatus();
  void ResetCaption();
  /// Paints the shown page's list and preview.
  void DrawViews();
  /// Lays out the shown page's views for the window's size and paints them.
  void FormResize() override;
  /// The brush page for the painting tools (and any tool in select-pen mode), the pattern page for the
  /// selection tools and the stamp; other tools keep the page.
  void SyncPageWithTool();
  void SetPage(int page);
  int GetPage() const { return page_; }
  /// The selected brush, or null when nothing is selected.
  CBrushInfo* GetSelectedBrush();
  void SelectNextBrush();
  void SelectPreviousBrush();
  /// Writes "brush.xml" (an empty list deletes it, so that the next start builds the factory set).
  /// False when "brush.xml" could not be written.
  bool SaveBrushList();
  /// Scrolls the list a row while a dragged brush is held above or below it.
  void AutoScrollDrag();
  void ApplyBrushPreviewSetting();
  bool BrushPreviewShown() const { return brushPreview_; }

  /// Text `id` of the window's catalogue in the interface language.
  static std::u16string GetText(int id);
  std::u16string GetBrushXmlPath() const;
  /// The folders of brush scripts and of the tips of material brushes, with a trailing "/".
  std::u16string GetScriptFolder() const;
  std::u16string GetBitmapFolder() const;

  std::vector<CBrushInfo>& Brushes() { return brushes_; }
  CMangaBrushListView& ListView() { return *listView_; }
  CStrokeMaterialMulti& StrokeMaterial() { return material_; }

  // The list and group commands (brush_win_commands.cpp).
  /// Adds a brush designed from `brush` in the brush design dialog; true when one was added.
  bool AddBrushWithDialog(const CBrushInfo& brush);
  /// Opens the selected brush in the brush design dialog; true when it changed.
  bool EditCurrentBrush();
  void CopyCurrentBrush();
  void DeleteCurrentBrush();
  void AddGroup();
  void RenameGroup();
  void DeleteGroup();
  /// Swaps the popup's group with group `target`, moving their brushes along (`dt` for the target's,
  /// `dc` for the popup group's).
  void MoveGroup(int target, int dt, int dc);
  /// Enables the group popup's items for what a right-button release hit.
  void PrepareGroupPopup();
  int GetPopupGroup() const { return popupGroup_; }
  void BrushItemClick();

  /// The two pages, one shown at a time; each brings its own menu bar.
  QStackedWidget* Pages = nullptr;
  QWidget* PageBrush = nullptr;
  QMenuBar* MainMenuBrush = nullptr;
  QMenu* BrushItem = nullptr;
  QMenu* ViewBrushItem = nullptr;
  QAction* BrushAddItem = nullptr;
  QAction* BrushAddBtiampItem = nullptr;
  QAction* BrushAddScriptItem = nullptr;
  QAction* BrushAddGroupItem = nullptr;
  QAction* BrushCopyItem = nullptr;
  QAction* BrushDeleteItem = nullptr;
  QAction* BrushPrevItem = nullptr;
  QAction* BrushNextItem = nullptr;
  QAction* BrushLargeItem = nullptr;
  QAction* BrushSmallItem = nullptr;
  QAction* BrushSizeListItem = nullptr;
  QAction* BrushPropertyItem = nullptr;
  QAction* ViewBrushPreviewItem = nullptr;
  QMenu* PopupMenuBrush = nullptr;
  QAction* RenameGroupItem = nullptr;
  QAction* DeleteGroupItem = nullptr;
  QAction* UpperGroupItem = nullptr;
  QAction* LowerGroupItem = nullptr;
  QWidget* PanelBrush = nullptr;
  CImagePanel* PaintBoxBrush = nullptr;
  /// The brush list's area and its scroll bar.
  CImagePanel* PaintBoxList = nullptr;
  QScrollBar* ScrollBarY = nullptr;

  // ---- Brush tips, scripts and the factory set (brush_win_material.cpp)

  /// Appends the factory set after whatever the list holds: the nine brushes of the built-in types,
  /// then a brush for each built-in script written into the script folder (replacing an edited copy).
  void CreateFactoryBrushes();
  /// Writes the built-in script of `resource` into the script folder as `file` and appends its brush,
  /// named `displayName`; false, with nothing appended, when the file cannot be written.
  bool InstallFactoryScript(std::string_view resource, std::u16string_view file,
                            const std::u16string& displayName);
  /// Brush > "素材ブラシの追加": a tip image or packed document chosen in the open dialog. A copy that
  /// ends up in no brush is deleted again.
  void AddBitmapBrushFromDialog();
  /// Brush > "ブラシスクリプトの追加": a script chosen in the open dialog, tried before it is offered.
  void AddScriptBrushFromDialog();
  /// Copies the file into the bitmap folder and offers a bitmap brush of the copy in the design dialog.
  /// `copyPath` is the copy, empty when none was made; true when a brush was added.
  bool AddBitmapBrush(const std::u16string& path, std::u16string& copyPath);
  /// A dropped tip: its copy stays even when the design dialog is cancelled.
  void AddBitmapFile(const std::u16string& path);
  /// A ".bs" file dropped or opened: tried, then offered in the design dialog. A broken script is
  /// refused with its error, and nothing is added.
  void AddScriptFile(const std::u16string& path);
  /// Copies the file into the bitmap folder under a name of its own; false, with a warning naming the
  /// file, when the copy failed.
  bool CopyToBitmapFolder(const std::u16string& path, std::u16string& copyPath, std::u16string& copyName);
  /// Loads the tips of a material file into the stroke material set; true when one was placed. A file
  /// that gives none leaves a blank tip. The file the set holds is not read again while it is unchanged.
  bool LoadBrushMaterial(const std::u16string& path);
  /// Deletes the script or tip file of brush `index` when no other brush of the list uses it.
  void DeleteBrushFiles(int index);
  /// The warning for a script that does not work: `name`, then the script's own error text.
  void ShowScriptError(const std::u16string& name, const std::string& error);

  // ---- Brush sizes (brush_win_sizes.cpp)

  /// The diameter candidates, in the order given; the size steps, the size popup and the size-list
  /// dialog use them.
  const std::vector<double>& GetSizeList() const { return sizes_; }
  /// Replaces `list` by the 30 defaults.
  static void SetDefaultSizes(std::vector<double>& list);
  /// The candidates the window starts with: the defaults, then "brush_size.xml" where it can be read;
  /// the menu item of the size-list dialog is connected (once).
  void ResetSizes();
  std::u16string GetSizeListPath() const;
  /// Reads "brush_size.xml"; a missing or damaged file keeps the list (a damaged one is moved aside).
  void LoadSizeList();
  /// Writes "brush_size.xml"; false, with the old file kept, when it cannot be written.
  bool SaveSizeList() const;
  /// The size steps of the selected brush; nothing without one.
  void SizeLarger();
  void SizeSmaller();
  /// Edits the candidates in the size-list dialog; a list emptied there brings back the defaults.
  void BrushSizeListItemClick();

  // ---- The pattern page (brush_win_pattern.cpp)

  /// The page with its own menu bar (Pattern, View), the folder box, the preview strip and the list;
  /// made at first use, which also makes the library's folders and lists folder 0.
  QWidget* PatternPage();
  /// "PatternPreview" and "PatternViewMode" of the window's section.
  void ReadPatternSettings(const CConfigFile& config);
  void WritePatternSettings(CConfigFile& config) const;
  /// Lays the page out and repaints it (the window's resize and its pattern-page repaint).
  void PatternPageResize();
  void DrawPatternPage();
  /// Carries out what a pointer event in the pattern list asked for.
  void HandlePatternViewResult(const TTextureViewResult& result);
  CMangaTextureView& PatternView() { return *patternView_; }
  CPatternCatalogue& PatternCatalogue() { return patternCatalogue_; }
  TFormTextureProperty& PasteDialog();

  TStampPattern LoadPatternForPaste() override;
  /// The paste command: loads the selected pattern, shows the paste dialog with the canvas preview,
  /// and on OK fills the active layer as one undo step.
  void PastePattern();
  void PreviewPatternOnCanvas(bool quick);

  std::u16string GetPatternFolderPath(int i) const;
  void ScanPatternFolders(bool createDefaults);
  void LoadPatternFolder(int i);
  bool LoadPatternImage(CImage32& image, const std::u16string& path);
  void StorePatternFolderView();
  void ComboBoxPatternSelect();
  void ApplyPatternPreviewSetting();
  void ScrollBarYScroll();
  void UpdatePatternCursor();
  void PaintBoxPatternMouseMove();
  void PaintBoxPatternMouseDown();

  void ViewPatternItemClick();
  void ViewPatternNormalItemClick();
  void ViewPatternListItemClick();
  void ViewPatternCatalogueItemClick();
  void ViewPatternPreviewItemClick();

  void PatternItemClick();
  void PatternAddFileItemClick();
  void AddPatternFromFileDialog();
  void PatternAddDocumentItemClick();
  /// Adds a decoded picture file to the current folder; says why when it cannot.
  bool AddPatternFile(const CImage32& image, const std::u16string& source);
  /// Reads the picture file at `path` (none when empty) and adds it, then redraws the page.
  void AddPatternFromPath(const std::u16string& path);
  void PatternMoveItemClick();
  void MovePattern(int folder);
  void PatternNameItemClick();
  void PatternFolderOpenItemClick();
  void PatternFolderCreateItemClick();
  void PatternDeleteItemClick();

  QComboBox* ComboBoxPattern = nullptr;
  QWidget* PanelPattern = nullptr;
  CImagePanel* PaintBoxPattern = nullptr;
  CImagePanel* PaintBoxPatternList = nullptr;
  QScrollBar* ScrollBarPattern = nullptr;
  QMenu* PatternItem = nullptr;
  QAction* PatternAddFileItem = nullptr;
  QAction* PatternAddDocumentItem = nullptr;
  QAction* PatternMoveItem = nullptr;
  QAction* PatternNameItem = nullptr;
  QAction* PatternFolderOpenItem = nullptr;
  QAction* PatternFolderCreateItem = nullptr;
  QAction* PatternDeleteItem = nullptr;
  QMenu* ViewPatternItem = nullptr;
  QAction* ViewPatternNormalItem = nullptr;
  QAction* ViewPatternListItem = nullptr;
  QAction* ViewPatternCatalogueItem = nullptr;
  QAction* ViewPatternPreviewItem = nullptr;

 private:
  IPanelHost& panelHost_;

  // ---- Window and brush page state

  void BuildControls();
  void BuildMenus();
  void LoadBrushList();
  void ReadOwnSettings(const CConfigFile& config) override;
  void WriteOwnSettings(CConfigFile& config) const override;
  QRect ListArea() const override;
  void PointerLeftList() override;
  void ListMouseDown(int button, int x, int y);
  void ListMouseMove(int x, int y);
  void ListMouseUp(int button, int x, int y);
  void ListDoubleClick();
  void HandleBrushViewResult(bool changed, int index);
  void PreviewMouseDown();
  void UpdatePreviewCursor();
  void ShowList();
  bool IsListDimmed() const;
  void RefreshScriptInfo(CBrushInfo& brush);
  /// Takes in what a script's queries gave for brush `index`, unless its script changed since.
  void ApplyScriptInfo(std::size_t index, const CBrushInfo& answered, const std::string& error);
  /// A script's error (its stop above all) in the status line.
  void NoticeScriptError(const std::string& error);
  /// Tests the script at `path` on the script thread, then adds a brush for it through the design
  /// dialog, or names it (as `shownName`) with its error.
  void TestAndAddScript(const std::u16string& path, const std::u16string& shownName);
  void RoutePatternPointer();
  TFormBrushDesign& DesignDialog();
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;
  /// `FormResize` for a change of size alone: the preview is drawn again only where its size changed.
  void ViewsResized();

  /// The brush whose script parameters were read last, with the script they came from.
  struct TScriptInfoKey {
    const CBrushInfo* brush = nullptr;
    std::u16string file;
  };

  int page_ = kBrushPage;
  int savedBrushScroll_ = 0;
  bool pageSwitching_ = false;
  bool resizingOnly_ = false;
  int popupGroup_ = -1;
  bool brushPreview_ = true;
  int mouseButton_ = 1;
  std::vector<CBrushInfo> brushes_;
  CStrokeMaterialMulti material_;
  std::unique_ptr<IListScrollBar> scrollState_;
  CImageViewWin32* listSurface_ = nullptr;
  CImageViewWin32* previewSurface_ = nullptr;
  std::unique_ptr<CMangaBrushListView> listView_;
  TScriptInfoKey scriptInfoOf_;
  // Brush scripts' queries and previews run here, never on the interface thread.
  std::unique_ptr<CBackgroundQueue> scriptQueue_;
  std::uint32_t scriptsAdded_ = 0;

  // ---- Brush tip and script state

  /// The material file whose tips the set holds, as it was when read.
  struct TLoadedMaterial {
    std::u16string path;
    std::int64_t size = -1;
    std::int64_t modified = 0;
    bool placed = false;
  };
  TLoadedMaterial loadedMaterial_;

  // ---- Brush size state

  void StepSize(bool larger);
  /// Selects the brush at list index `index` (-1 for none, which changes nothing) and redraws.
  void SelectListedBrush(std::int32_t index);

  std::vector<double> sizes_;

  // ---- Pattern page state

  void BuildPatternPage();
  void WarnPattern(const std::u16string& text, const std::u16string& fileName);
  void ReportPatternChange(PatternChange change, const std::u16string& fileName, int takenText);
  /// After a rename or move: a done change selects the folder's first pattern and forgets the loaded
  /// one; the page is redrawn either way.
  void ShowPatternChange(PatternChange change);
  void SelectPatternFolder(int i);

  QWidget* patternPage_ = nullptr;
  CPatternCatalogue patternCatalogue_;
  std::unique_ptr<CListScrollBar> patternScroll_;
  std::unique_ptr<CMangaTextureView> patternView_;
  CImageViewWin32* patternListImage_ = nullptr;
  CImageViewWin32* patternPreviewImage_ = nullptr;
  bool patternPreviewShown_ = true;
  int patternViewMode_ = 0;
};

}  // namespace zenk
