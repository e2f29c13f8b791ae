#pragma once
// The brush window: the tool window from which the painting tools take their brush. One form, two
// pages: the brush list (grouped, with a preview of the selected brush above it) and the pattern
// library, shown by the active tool. The window owns the brush list that the tool state points into,
// the stroke material set of the current material brush and the brush size candidates.
#include <memory>
#include <string>
#include <vector>

#include "core/brush/pattern/pattern_catalogue.h"
#include "platform/tool_window.h"
#include "ui/brushui/pattern_scroll_bar.h"
#include "ui/brushui/pattern_view.h"
#include "ui/panels/tool_options/stamp_pattern_source.h"

class QAction;
class QComboBox;
class QMenu;

namespace zenk {

class CConfigFile;
class CImagePanel;
class CImageViewWin32;
class IPanelHost;
class TFormTextureProperty;

class TFormBrush final : public CToolWindow, public IStampPatternSource {
 public:
  explicit TFormBrush(IPanelHost& host);
  ~TFormBrush() override;

  // ---- The window, the brush page and the list commands (brush_win.cpp, brush_win_commands.cpp)

  void SetDefaultPlacement() override;

  // ---- Brush tips, scripts and the factory set (brush_win_material.cpp)

  // ---- Brush sizes (brush_win_sizes.cpp)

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
  void ReloadPatternFolder();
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

  // ---- Brush tip and script state

  // ---- Brush size state

  // ---- Pattern page state

  void BuildPatternPage();
  void WarnPattern(const std::u16string& text, const std::u16string& fileName);
  void ReportPatternChange(PatternChange change, const std::u16string& fileName, int takenText);
  void SelectPatternFolder(int i);

  QWidget* patternPage_ = nullptr;
  CPatternCatalogue patternCatalogue_;
  std::unique_ptr<CPatternScrollBar> patternScroll_;
  std::unique_ptr<CMangaTextureView> patternView_;
  CImageViewWin32* patternListImage_ = nullptr;
  CImageViewWin32* patternPreviewImage_ = nullptr;
  bool patternPreviewShown_ = true;
  int patternViewMode_ = 0;
};

}  // namespace zenk
