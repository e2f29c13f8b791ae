#pragma once
// The open project: its ordered pages with their facing pairs, the paper settings new pages are made
// with, the page-number settings, the ".frps" file, and the state of the project window's page panel.
// The object is a value: a reader fills a copy, which replaces the open project only when the read
// succeeded and the user accepted it, so a bad file never empties a good project.
#include <cstdint>
#include <string>
#include <vector>

#include "core/project/manga_nombre_info.h"
#include "core/project/manga_page.h"

namespace zenk {

class CMangaProjectView {
 public:
  static constexpr std::int32_t kMaxPageCount = 9999;  // page files are named with four digits

  CMangaProjectView();

  /// Defaults for everything the file stores; the path and the thumbnail size stay.
  void Reset();
  void ResetNombre() { nombre_.Reset(); }
  /// Removes every page and appends `n` blank ones (n is bounded to 0 .. kMaxPageCount).
  void SetPageCount(std::int32_t n);

  std::int32_t GetBegin() const { return begin_; }
  void SetBegin(std::int32_t begin) { begin_ = begin; }
  std::int32_t GetDir() const { return dir_; }
  void SetDir(std::int32_t dir) { dir_ = dir; }
  bool GetNombre() const { return nombreOn_; }
  void SetNombre(bool on) { nombreOn_ = on; }
  double GetPaperWidth() const { return paperWidth_; }
  double GetPaperHeight() const { return paperHeight_; }
  void SetPaperWidth(double v) { paperWidth_ = v; }
  void SetPaperHeight(double v) { paperHeight_ = v; }
  std::int32_t GetUnitX() const { return unitX_; }
  std::int32_t GetUnitY() const { return unitY_; }
  void SetUnitX(std::int32_t u) { unitX_ = u; }
  void SetUnitY(std::int32_t u) { unitY_ = u; }
  /// Never below 1: a stored 0 or less reads as 600.
  std::int32_t GetDpi() const { return dpi_; }
  void SetDpi(std::int32_t dpi) { dpi_ = dpi > 0 ? dpi : 600; }
  std::int32_t GetPaperType() const { return paperType_; }
  void SetPaperType(std::int32_t t) { paperType_ = t; }
  std::int32_t GetLayerKind() const { return layerKind_; }
  void SetLayerKind(std::int32_t k) { layerKind_ = k; }
  std::int32_t GetThumbnailSize() const { return thumbnailSize_; }
  void SetThumbnailSize(std::int32_t size) { thumbnailSize_ = size; }
  /// The thumbnail box's side: the row height times 0.92, truncated.
  std::int32_t GetThumbnailBox() const { return thumbnailSize_ * 92 / 100; }
  const std::u16string& GetProjectPath() const { return path_; }
  /// Stored absolute and normalised, with "/", so that page paths compare as text.
  void SetProjectPath(const std::u16string& path);
  /// The project folder with its final "/".
  std::u16string GetProjectFolder() const;
  CMangaNombreInfo& GetNombreInfo() { return nombre_; }
  const CMangaNombreInfo& GetNombreInfo() const { return nombre_; }

  /// The paper size in pixels at the project's dpi, within 1 .. 32760.
  std::int32_t GetPaperWidthPixels() const;
  std::int32_t GetPaperHeightPixels() const;

  std::int32_t GetPageCount() const { return static_cast<std::int32_t>(pages_.size()); }
  bool IsEmpty() const { return pages_.empty(); }
  CMangaPage* GetPage(std::int32_t i);
  const CMangaPage* GetPage(std::int32_t i) const;
  std::int32_t GetSelectedIndex() const { return selected_; }
  void SetSelectedIndex(std::int32_t i) { selected_ = i; }
  CMangaPage* GetSelectedPage() { return GetPage(selected_); }
  const CMangaPage* GetSelectedPage() const { return GetPage(selected_); }
  /// The project folder followed by the page's file name; empty for an index out of range.
  std::u16string GetPagePath(std::int32_t i) const;
  std::u16string GetSelectedPagePath() const { return GetPagePath(selected_); }
  /// The index of the first created page whose full path is `path` (normalised first), or -1.
  std::int32_t FindPageByPath(const std::u16string& path) const;
  bool IsPagePath(const std::u16string& path) const { return FindPageByPath(path) >= 0; }

  /// `n` blank pages before the selected one, which keeps its index and so designates the first new
  /// page. Without a selection (a project without pages) they go to the front, and the first is
  /// selected. The count stays within kMaxPageCount.
  void InsertPages(std::int32_t n);
  /// Removes up to `n` pages from the selected index on, never the last one; a selection past the end
  /// moves to the last page. Page files stay on the disk.
  void DeletePages(std::int32_t n);
  void ClearPages();
  /// The drop of a drag: the page at `from` moves to `to` (an index into the list without it), which
  /// becomes selected; then `FixSpreads`. False when either index is out of range.
  bool MovePage(std::int32_t from, std::int32_t to);
  /// After a reorder: a flagged page without a partner loses its flag, and so does the partner of a
  /// flagged page.
  void FixSpreads();

  // Facing pairs. Page index i has number begin + i; a book starting on an odd number has its first
  // page alone in the first row.
  std::int32_t GetPageNumber(std::int32_t i) const { return begin_ + i; }
  std::int32_t GetRow(std::int32_t i) const;
  std::int32_t GetPartner(std::int32_t i) const;
  bool HasNoPartner(std::int32_t i) const { return GetPartner(i) < 0; }
  std::int32_t GetRowCount() const;
  bool IsLeftPage(std::int32_t i) const;
  /// Page i or its partner carries the spread flag.
  bool IsSpread(std::int32_t i) const;
  /// Page i lies under its partner's spread: the partner is flagged and page i is not.
  bool IsCovered(std::int32_t i) const;

  /// Writes the project file to the project path through the safe replacement; false on failure,
  /// with the old file untouched.
  bool SaveFile() const;
  /// Reads a project file into this object; false, with nothing changed, when the file is missing,
  /// malformed or has no "Project" element. `missingPages` is set when a page file was not found
  /// (those pages are unlinked).
  bool LoadFile(const std::u16string& path, bool& missingPages);

  /// Rereads a page's thumbnail, size, dpi and comic guide from its file; a missing or unacceptable
  /// page file unlinks the page and sets `missingPages`.
  void RefreshPage(std::int32_t i, bool& missingPages);
  void RefreshAllPages(bool& missingPages);
  /// Keeps `image` as the page's source thumbnail and fits a copy into the thumbnail box.
  void MakeThumbnail(CMangaPage& page, const CImage32& image) const;
  void RebuildThumbnails();

  /// A page file name that may be linked: no folder part, the extension ".frp" in any case.
  static bool IsAcceptablePageName(std::u16string_view name);

  /// The file name proposed for a new page: the number with zeros put in front up to four digits.
  static std::u16string PageFileName(std::int32_t number);
  /// The panel's label of page i: its number, or for a flagged page with a partner both numbers with
  /// the one drawn on the left first ("3/2").
  std::u16string GetPageLabel(std::int32_t i) const;

  // The page panel.
  /// Paints the rows into `panel` (its size is the panel's) scrolled down by `scroll` pixels; only rows
  /// that meet the panel draw their pages. Every page's thumbnail rectangle is set anew.
  void Paint(CImage32& panel, std::int32_t scroll);
  /// The image page i shows: its thumbnail, or for an uncreated page checkers in the paper's aspect;
  /// either way framed in black.
  void GetPaintImage(std::int32_t i, CImage32& image) const;

  // The page panel's mouse, in panel pixels. Hit tests use the rectangles of the last paint.
  /// The last page whose thumbnail rectangle holds the point, or -1.
  std::int32_t HitTest(std::int32_t x, std::int32_t y) const;
  /// Selects the hovered page and arms it as the drag source.
  void MouseDown(std::int32_t x, std::int32_t y);
  /// Tracks the hovered page; leaving the source while pressed starts a drag. The first movement
  /// after a double click disarms any drag.
  void MouseMove(std::int32_t x, std::int32_t y);
  /// Ends any press; true when a drag dropped the source onto another page (the pages moved, and the
  /// file must be written).
  bool MouseUp();
  /// Keeps the movements after a double click from starting a drag.
  void DoubleClick() {
    doubleClicked = true;
    dragging = false;
    dragSource = -1;
  }

  // The page panel's interaction state.
  bool pressed = false;
  std::int32_t pointerX = -1;
  std::int32_t pointerY = -1;
  std::int32_t pressX = 0;
  std::int32_t pressY = 0;
  bool dragging = false;
  std::int32_t dragSource = -1;
  bool doubleClicked = false;
  std::int32_t hovered = -1;
  std::int32_t topOffset = 0;

 private:
  bool ReadFile(const std::u16string& path, bool& missingPages);

  std::int32_t thumbnailSize_ = 70;
  std::int32_t begin_ = 1;
  std::int32_t dir_ = 0;
  bool nombreOn_ = true;
  std::vector<CMangaPage> pages_;
  std::u16string path_;
  std::int32_t selected_ = -1;
  double paperWidth_ = 1024.0;
  double paperHeight_ = 1024.0;
  std::int32_t unitX_ = 0;
  std::int32_t unitY_ = 0;
  std::int32_t layerKind_ = 0;
  std::int32_t dpi_ = 600;
  std::int32_t paperType_ = -1;
  CMangaNombreInfo nombre_;
};

}  // namespace zenk
