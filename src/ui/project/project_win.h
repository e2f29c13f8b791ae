#pragma once
// The project window: the open project as a column of rows, one a pair of facing pages, each page a
// thumbnail with its number. A click selects a page, a drag reorders, a double click opens the page's
// document or creates it; the Manage and Page menus run the project's commands. Hidden until a project
// is opened or created.
#include <QPointer>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/project/manga_project_view.h"
#include "core/vector/text/font_list.h"
#include "platform/image_view.h"
#include "platform/print_document.h"
#include "platform/tool_window.h"

class QAction;
class QMenu;
class QMenuBar;
class QPaintDevice;
class QScrollBar;

namespace zenk {

class CImagePanel;
class IPanelHost;
class IProjectHost;
struct TPrintRunOption;

class TFormProject final : public CToolWindow {
 public:
  TFormProject(IPanelHost& host, IProjectHost& documents);

  CMangaProjectView& GetProject() { return project_; }
  const CFontList& Fonts() const { return fonts_; }

  /// Reads a project file into the window (a failed read leaves the open project as it was) and
  /// shows it; false with the reason told when it cannot be read.
  bool OpenProject(const std::u16string& path);
  /// New Project: the settings dialog, then the project file, which may not go into a folder that
  /// holds a project already. True when a project was made and shown.
  bool CreateProject();
  /// After a document was saved: the pages linked to `path` are read again.
  void RefreshSavedPage(const std::u16string& path);
  /// Opens the document of page `index`, or focuses its window when it is open already.
  void OpenPage(std::int32_t index);
  /// Places the page numbers again on every open document that is a page of the project, or removes
  /// them when the project numbers no pages.
  void RefreshPageNumbers();
  /// The panel and scroll bar after a change of the page list, the properties or the thumbnail size.
  void Layout();
  void Redraw();
  /// Shows the window with the open project.
  void ShowProject();

  void SetDefaultPlacement() override;
  bool TakesPartInTabKey() const override { return project_.GetPageCount() > 0; }
  bool HiddenAtStart() const override { return true; }
  /// The enabled and checked states of a menu's items, as the menu opens.
  void UpdateManageItems();
  void UpdatePageItems();
  QAction* FindItem(std::string_view name) const;
  /// The first page that has a file, or 0 when none has.
  std::int32_t GetFirstCreatedPage() const;
  /// Prints every page of the project on `device`, one job a page; pages that cannot be read are
  /// told in one warning. Returns the number of pages printed.
  std::int32_t PrintPages(QPaintDevice& device, const TPrintRunOption& option, const TPrinterMetrics& metrics,
                          PrintPosition position);

  QMenuBar* MainMenu;
  QMenu* ManageItem;
  QMenu* PageItem;
  CImagePanel* PaintBox;
  QScrollBar* ScrollBarY;

 protected:
  void ReadOwnSettings(const CConfigFile& config) override;
  void WriteOwnSettings(CConfigFile& config) const override;
  void FormResize() override;
  bool FormMouseWheel(int delta, ShiftState shift, QPoint position) override;

 private:
  void BuildMenus();
  QAction* AddItem(QMenu* menu, std::string_view name);
  void SaveProject();
  void SetThumbSize(std::int32_t size);
  void ExportPsd();
  void ExportWeb();
  void OpenFolder();
  void CloseProject();
  void ToggleSpread();
  void SetPageNombrePosition(std::int32_t position);
  void TogglePageNombre();
  void InsertPages();
  void RemovePages();
  void ClearPage();
  void ShowProperties();
  /// Manage > Page-number settings: live on the open pages; Cancel restores the settings.
  void EditNombreSettings();
  /// The selected page's own adjustment of its number; Cancel restores the page.
  void AdjustPageNombre();
  /// Manage > Print: the merge options, the print options with the first created page's preview, then
  /// one job a page.
  void PrintProject();
  /// Page > Create, or a double click on an uncreated page: the page-add dialog, then the page file.
  void CreatePage(std::int32_t index);

  IPanelHost& host_;
  IProjectHost& documents_;
  CMangaProjectView project_;
  CFontList fonts_;
  CImageViewWin32 panel_;
  std::map<std::string, QAction*, std::less<>> items_;
};

}  // namespace zenk
