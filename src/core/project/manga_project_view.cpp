/*
 * Keeps a project's paper settings, its ordered pages and the panel's selection and drag state.
 * Pages are addressed by index, and GetPage turns an index out of range into null, which many of
 * the other methods rely on. The parity of begin_ decides which neighbours share a row, and
 * partners, spreads and labels follow from that. While dragging, MouseMove finds the page under
 * the pointer, MouseDown picks up the page found last, and MouseUp hands a drop to MovePage, which
 * then repairs the spreads.
 */
#include "core/project/manga_project_view.h"

#include <algorithm>
#include <filesystem>

#include "core/base/number_text.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/project/project_output.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

// Gives paths one comparable form: forward slashes, absolute, with "." and ".." resolved in the
// text alone, so the file need not exist. "/a/b/../c.frp" becomes "/a/c.frp". If no absolute path
// can be made, the given one is still tidied.
std::u16string NormalisedPath(const std::u16string& path) {
  if (path.empty()) return path;
  std::u16string text = path;
  std::replace(text.begin(), text.end(), u'\\', u'/');
  std::error_code error;
  std::filesystem::path p(WideToUtf8(text));
  const std::filesystem::path absolute = std::filesystem::absolute(p, error);
  if (!error) p = absolute;
  return Utf8ToWide(p.lexically_normal().generic_string());
}

// A paper side in whole pixels, by the one rule of paper sizes; nothing below 0 (NaN neither).
std::int32_t PaperSidePixels(double value, std::int32_t unit, std::int32_t dpi) {
  if (unit == 1) value = CmToPixels(value, dpi);
  if (unit == 2) value = InchToPixels(value, dpi);
  if (!(value > 0.0)) return 0;
  return PaperPixels(value);
}

}  // namespace

CMangaProjectView::CMangaProjectView() {
  Reset();
}

void CMangaProjectView::Reset() {
  paperWidth_ = 1024.0;
  paperHeight_ = 1024.0;
  unitX_ = 0;
  unitY_ = 0;
  layerKind_ = 0;
  dpi_ = 600;
  paperType_ = -1;
  begin_ = 1;
  dir_ = 0;
  nombreOn_ = true;
  pages_.clear();
  selected_ = -1;
  hovered = -1;
  dragSource = -1;
  dragging = false;
  pressed = false;
  nombre_.Reset();
}

void CMangaProjectView::SetPageCount(std::int32_t n) {
  // Clearing first means that no old page survives, even when the count grows.
  pages_.clear();
  pages_.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxPageCount)));
  if (selected_ >= GetPageCount()) selected_ = GetPageCount() - 1;
}

void CMangaProjectView::SetProjectPath(const std::u16string& path) {
  path_ = NormalisedPath(path);
}

std::u16string CMangaProjectView::GetProjectFolder() const {
  return ExtractFolderPart(path_);
}

std::int32_t CMangaProjectView::GetPaperWidthPixels() const {
  std::int32_t w = PaperSidePixels(paperWidth_, unitX_, dpi_);
  // A height of 1 stands in for the real one, so the width is limited without regard to the
  // paper's height.
  std::int32_t h = 1;
  ClampCanvasSize(&w, &h);
  return w;
}

std::int32_t CMangaProjectView::GetPaperHeightPixels() const {
  std::int32_t w = 1;
  std::int32_t h = PaperSidePixels(paperHeight_, unitY_, dpi_);
  ClampCanvasSize(&w, &h);
  return h;
}

CMangaPage* CMangaProjectView::GetPage(std::int32_t i) {
  return i >= 0 && i < GetPageCount() ? &pages_[static_cast<std::size_t>(i)] : nullptr;
}

const CMangaPage* CMangaProjectView::GetPage(std::int32_t i) const {
  return i >= 0 && i < GetPageCount() ? &pages_[static_cast<std::size_t>(i)] : nullptr;
}

std::u16string CMangaProjectView::GetPagePath(std::int32_t i) const {
  const CMangaPage* page = GetPage(i);
  // Folder and name are joined without a separator, so the folder has to end in one. An uncreated
  // page gives the bare folder, which is why FindPageByPath tests IsCreated first.
  return page == nullptr ? std::u16string() : GetProjectFolder() + page->fileName;
}

std::int32_t CMangaProjectView::FindPageByPath(const std::u16string& path) const {
  if (path.empty()) return -1;
  const std::u16string wanted = NormalisedPath(path);
  for (std::int32_t i = 0; i < GetPageCount(); ++i) {
    if (pages_[static_cast<std::size_t>(i)].IsCreated() && GetPagePath(i) == wanted) return i;
  }
  return -1;
}

void CMangaProjectView::InsertPages(std::int32_t n) {
  n = std::min(n, kMaxPageCount - GetPageCount());
  if (n <= 0) return;
  // Without a valid selection the pages go to the front if it is negative or the list is empty,
  // and otherwise to the end. They are inserted before the selected page, and the selection then
  // rests on the first new one.
  if (GetPage(selected_) == nullptr) selected_ = selected_ < 0 || IsEmpty() ? 0 : GetPageCount();
  pages_.insert(pages_.begin() + selected_, static_cast<std::size_t>(n), CMangaPage());
}

// Each removal brings the next page under selected_, so pages go from the selection onwards, and
// one page always remains. With five pages, selection 3 and n = 4, pages 3 and 4 go and the
// selection ends on 2.
void CMangaProjectView::DeletePages(std::int32_t n) {
  for (std::int32_t k = 0; k < n && GetPageCount() >= 2; ++k) {
    if (GetPage(selected_) == nullptr) break;
    pages_.erase(pages_.begin() + selected_);
    if (selected_ >= GetPageCount()) break;
  }
  if (selected_ >= GetPageCount()) selected_ = GetPageCount() - 1;
}

void CMangaProjectView::ClearPages() {
  pages_.clear();
  selected_ = -1;
  hovered = -1;
  dragSource = -1;
  dragging = false;
}

bool CMangaProjectView::MovePage(std::int32_t from, std::int32_t to) {
  if (GetPage(from) == nullptr || to < 0 || to >= GetPageCount()) return false;
  CMangaPage moved = std::move(pages_[static_cast<std::size_t>(from)]);
  pages_.erase(pages_.begin() + from);
  // `to` is the page's index in the finished list: moving A from 0 to 2 in A B C D leaves B C D
  // and then B C A D.
  pages_.insert(pages_.begin() + to, std::move(moved));
  selected_ = to;
  FixSpreads();
  return true;
}

// The earlier page wins: if both partners are marked, the first clears the second's mark before
// the loop reaches it. A page left without a partner loses its own.
void CMangaProjectView::FixSpreads() {
  for (std::int32_t i = 0; i < GetPageCount(); ++i) {
    CMangaPage& page = pages_[static_cast<std::size_t>(i)];
    if (!page.spread) continue;
    const std::int32_t partner = GetPartner(i);
    if (partner < 0) {
      page.spread = false;
    } else {
      pages_[static_cast<std::size_t>(partner)].spread = false;
    }
  }
}

std::int32_t CMangaProjectView::GetRow(std::int32_t i) const {
  if (GetPage(i) == nullptr) return -1;
  // With an odd begin_, page 0 has row 0 to itself and pages 1 and 2 share row 1; with an even
  // one, pages 0 and 1 share row 0.
  return (begin_ & 1) != 0 ? (i + 1) / 2 : i / 2;
}

std::int32_t CMangaProjectView::GetPartner(std::int32_t i) const {
  const std::int32_t row = GetRow(i);
  if (row < 0) return -1;
  // Needs no test at the list's ends, as GetRow gives -1 there and `row` is at least 0.
  if (GetRow(i - 1) == row) return i - 1;
  if (GetRow(i + 1) == row) return i + 1;
  return -1;
}

std::int32_t CMangaProjectView::GetRowCount() const {
  const std::int32_t n = GetPageCount();
  return n / 2 + (((begin_ & 1) != 0 || (n & 1) != 0) ? 1 : 0);
}

bool CMangaProjectView::IsLeftPage(std::int32_t i) const {
  const bool odd = ((begin_ + i) & 1) != 0;
  return dir_ == 0 ? odd : !odd;
}

bool CMangaProjectView::IsSpread(std::int32_t i) const {
  const CMangaPage* page = GetPage(i);
  if (page == nullptr) return false;
  const CMangaPage* partner = GetPage(GetPartner(i));
  return page->spread || (partner != nullptr && partner->spread);
}

bool CMangaProjectView::IsCovered(std::int32_t i) const {
  const CMangaPage* page = GetPage(i);
  const CMangaPage* partner = GetPage(GetPartner(i));
  return page != nullptr && !page->spread && partner != nullptr && partner->spread;
}

bool CMangaProjectView::IsAcceptablePageName(std::u16string_view name) {
  if (name.empty() || name.find(u'/') != std::u16string_view::npos ||
      name.find(u'\\') != std::u16string_view::npos) {
    return false;
  }
  std::u16string extension = ExtractExtension(name);
  LowerCaseWide(extension);
  // The size test rejects a name that is nothing but the extension.
  return extension == u".frp" && extension.size() < name.size();
}

std::u16string CMangaProjectView::PageFileName(std::int32_t number) {
  return ExportFileName(number, u".frp");
}

std::u16string CMangaProjectView::GetPageLabel(std::int32_t i) const {
  const CMangaPage* page = GetPage(i);
  if (page == nullptr) return {};
  const std::int32_t partner = GetPartner(i);
  if (!page->spread || partner < 0) return IntToWide(GetPageNumber(i));
  // The label follows the sides and not the index order: with begin_ 1 and dir_ 0, page 2 lies
  // left of page 1 and its number comes first.
  const std::int32_t left = IsLeftPage(i) ? i : partner;
  const std::int32_t right = left == i ? partner : i;
  return IntToWide(GetPageNumber(left)) + u"/" + IntToWide(GetPageNumber(right));
}

std::int32_t CMangaProjectView::HitTest(std::int32_t x, std::int32_t y) const {
  std::int32_t hit = -1;
  // Runs on after a hit, so where rectangles overlap the later page wins.
  for (std::int32_t i = 0; i < GetPageCount(); ++i) {
    const NRECT& r = pages_[static_cast<std::size_t>(i)].thumbnailRect;
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) hit = i;
  }
  return hit;
}

void CMangaProjectView::MouseDown(std::int32_t x, std::int32_t y) {
  pressX = x;
  pressY = y;
  pressed = true;
  // Uses the page found by the last MouseMove and does not test x and y, so a move to this point
  // has to come first.
  if (GetPage(hovered) != nullptr) {
    selected_ = hovered;
    dragSource = hovered;
  }
}

void CMangaProjectView::MouseMove(std::int32_t x, std::int32_t y) {
  pointerX = x;
  pointerY = y;
  // The first move after a double click ends any drag it started, and the flag works only once.
  if (doubleClicked) {
    doubleClicked = false;
    dragging = false;
    dragSource = -1;
  }
  hovered = HitTest(x, y);
  if (dragSource >= 0 && dragSource != hovered) dragging = true;
}

bool CMangaProjectView::MouseUp() {
  // `dragging` stays set once the pointer has left the source, so a drop back on it has to be
  // ruled out here.
  const bool drop = dragging && hovered >= 0 && hovered != dragSource;
  const bool moved = drop && MovePage(dragSource, hovered);
  dragSource = -1;
  dragging = false;
  pressed = false;
  return moved;
}

}  // namespace zenk
