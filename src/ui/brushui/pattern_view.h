#pragma once
// The model and painter of the brush window's pattern page. It knows no toolkit: the window gives it
// the list's scroll bar, the patterns of the current folder and the pointer in window coordinates
// (the list starts `top` pixels down, below the folder box and the preview strip), and shows the two
// images it paints: the list and the preview strip.
//
// Three ways to show a folder: a grid of 50-pixel thumbnails, a list of 25-pixel rows with the name,
// and a grid of 25-pixel tile samples. Only what meets the list image is painted, so a folder of
// several hundred patterns repaints on every pointer move as fast as a small one.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/brush/pattern/texture_info.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/text/text_render.h"

namespace zenk {

class IListScrollBar;

enum class TextureViewCode : std::int32_t { Nothing = 0, SelectionChanged = 1, PasteRequested = 2 };

/// What a pointer event asks the window to do; `index` is the newly selected pattern.
struct TTextureViewResult {
  TextureViewCode code = TextureViewCode::Nothing;
  std::int32_t index = 0;
};

enum class TextureViewMode : std::int32_t { Normal = 0, List = 1, Catalogue = 2 };

class CMangaTextureView {
 public:
  static constexpr std::int32_t kCell = 50;
  static constexpr std::int32_t kSmallCell = 25;
  static constexpr std::int32_t kRowHeight = 25;

  /// The images it paints into (the window passes images the toolkit shows without a copy); null
  /// makes plain ones.
  explicit CMangaTextureView(std::unique_ptr<CImage32> listImage = nullptr,
                             std::unique_ptr<CImage32> previewImage = nullptr);
  ~CMangaTextureView();
  CMangaTextureView(const CMangaTextureView&) = delete;
  CMangaTextureView& operator=(const CMangaTextureView&) = delete;

  /// The scroll bar and the patterns stay the window's.
  void Init(IListScrollBar* scrollBar, std::int32_t top, const std::vector<CTextureInfo>* patterns);
  /// 0, 1 and 2 are taken; anything else is ignored.
  void SetViewMode(std::int32_t mode);
  std::int32_t GetViewMode() const { return static_cast<std::int32_t>(mode_); }
  void SetPreviewHeight(std::int32_t height) { top_ = height; }
  std::int32_t GetTop() const { return top_; }

  /// Sizes both images, then repaints the preview and re-ranges the scroll bar.
  void Resize(std::int32_t listWidth, std::int32_t listHeight, std::int32_t previewWidth,
              std::int32_t previewHeight);
  /// Paints the list in the current mode.
  void Draw();
  const CImage32& GetListImage() const { return *list_; }
  void UpdatePreview();
  const CImage32& GetPreviewImage() const { return *preview_; }
  void UpdateScrollBar();
  std::int32_t GetScrollPos() const;

  /// Selects pattern i, or nothing when i is outside the list; the hover is cleared.
  void Select(std::int32_t i);
  std::int32_t GetSelected() const { return selected_; }
  /// Takes -1 or an index within the list.
  void SetHover(std::int32_t i);
  /// The hovered pattern, whose name the window shows.
  std::int32_t GetStatusIndex() const { return hover_; }
  /// The pattern under (x, y), or -1.
  std::int32_t HitTest(std::int32_t x, std::int32_t y) const;

  /// Button 1 left, 2 right. A left press on the selected pattern asks for a paste.
  TTextureViewResult MouseDown(std::int32_t x, std::int32_t y, std::int32_t button);
  TTextureViewResult MouseMove(std::int32_t x, std::int32_t y);
  TTextureViewResult MouseUp(std::int32_t x, std::int32_t y);

  /// The grid of modes 0 and 2 at the list's width.
  std::int32_t GetColumns() const { return columns_; }
  std::int32_t GetRows() const { return rows_; }

 private:
  std::int32_t Count() const;
  std::int32_t CellSize() const { return mode_ == TextureViewMode::Normal ? kCell : kSmallCell; }
  void LayOutGrid();
  void DrawGrid();
  void DrawList();

  std::unique_ptr<CImage32> list_;
  std::unique_ptr<CImage32> preview_;
  IListScrollBar* scrollBar_ = nullptr;
  const std::vector<CTextureInfo>* patterns_ = nullptr;
  TextureViewMode mode_ = TextureViewMode::Normal;
  std::int32_t top_ = 0;
  std::int32_t hover_ = -1;
  std::int32_t selected_ = -1;
  std::int32_t columns_ = 0;
  std::int32_t rows_ = 0;
  // One font a weight, made once: the list repaints on every pointer move.
  std::array<CTextRender, 2> fonts_;
};

}  // namespace zenk
