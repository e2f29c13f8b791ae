#pragma once
// The model and painter of the layer panel's list. It knows no toolkit: the panel gives it the list's
// scroll bar (as `IListScrollBar`), the canvas view of the active document (null without one) and the
// pointer in list coordinates; it answers with a painted surface and with refresh-mask bits.
//
// Rows are the layers whose folders are all open, bottom layer first: row position 0 is the bottom
// row, while the surface shows the top row first. Only the rows that meet the surface are painted, so
// a long list costs what a short one does.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/raster/pixel/image32.h"
#include "core/vector/text/text_render.h"

namespace zenk {

class CHostKeys;
class CMangaEngine;
class CMangaLayer;
class CMangaUndo;
class CMangaView;

/// The list's vertical scroll bar: its position is the scroll offset in pixels.
class IListScrollBar {
 public:
  virtual ~IListScrollBar() = default;
  virtual int GetPosition() const = 0;
  virtual bool IsEnabled() const = 0;
  /// Ranges the bar for `count` rows of `rowPixels` in a view `visibleHeight` high; disabled (and at
  /// 0) when everything fits.
  virtual void Setup(int count, int rowPixels, int visibleHeight) = 0;
  /// Keeps the position within the range after the content shrank.
  virtual void Clamp() = 0;
  /// Moves an enabled bar to `position`, kept within the range.
  virtual void SetPosition(int position) = 0;
};

/// What a press in the list asks the panel to do to a layer.
enum class LayerListActionKind : std::int32_t { None = -1, Clipping = 0, Mask = 1, Link = 2 };

struct TLayerListAction {
  std::int32_t layer = -1;
  LayerListActionKind action = LayerListActionKind::None;
};

/// Where the pointer is within its row.
enum class LayerListZone : std::int32_t { None = -1, Eye = 0, Link = 1, Folder = 2, Name = 3, Indent = 4 };

/// The icons the list shows; their pictures are the panel's.
enum class LayerKindIcon : std::int32_t {
  Color = 0,
  Gray = 1,
  Mono = 2,
  Vector = 3,
  Mask = 4,
  MaskInverse = 5,
  Text = 6
};

/// The text of a row: the name line and, in the detail view, the blend line.
struct TLayerRowText {
  std::u16string first;
  std::u16string second;
};

class CMangaViewLayer {
 public:
  static constexpr std::int32_t kRowHeight = 40;
  static constexpr std::int32_t kIndent = 20;
  static constexpr std::int32_t kClipIndent = 10;
  static constexpr std::int32_t kEyeWidth = 20;
  static constexpr std::int32_t kLinkWidth = 16;
  static constexpr std::int32_t kFolderZone = 41;
  /// A drag moves nothing until the pointer went half a row up or down.
  static constexpr std::int32_t kDragThreshold = 20;

  /// `surface` is the image the list paints into (the panel passes one the toolkit shows without a
  /// copy); null makes a plain image.
  explicit CMangaViewLayer(std::unique_ptr<CImage32> surface = nullptr);
  ~CMangaViewLayer();
  CMangaViewLayer(const CMangaViewLayer&) = delete;
  CMangaViewLayer& operator=(const CMangaViewLayer&) = delete;

  void Attach(IListScrollBar* scrollBar, std::int32_t listY);
  /// The held modifiers come from the desktop unless a table is set here.
  void SetKeys(const CHostKeys* keys) { keys_ = keys; }

  /// Kind and link icons are borrowed; the others are copied.
  void SetKindIcon(const CImage32* image, LayerKindIcon kind);
  void SetLinkIcon(const CImage32* image, bool linked);
  void SetDraftIcon(const CImage32& image) { draftIcon_ = image; }
  void SetLockIcon(const CImage32& image) { lockIcon_ = image; }
  void SetClipIcon(const CImage32& image) { clipIcon_ = image; }
  void SetFolderIcon(const CImage32& image, bool open) { (open ? folderOpen_ : folderClosed_) = image; }

  void SetDetailView(bool detail) { detailView_ = detail; }
  bool IsDetailView() const { return detailView_; }

  /// Sizes the surface to the list area and re-ranges the scroll bar for the rows.
  void Resize(CMangaView* view, std::int32_t width, std::int32_t height);
  /// Paints the visible rows into the surface.
  void Draw(CMangaView* view);
  const CImage32& GetSurface() const { return *surface_; }
  CImage32& GetSurface() { return *surface_; }
  std::int32_t GetListY() const { return listY_; }

  /// A press (buttons 1 left, 2 right, 4 middle); fills `action` with what the panel must carry out.
  std::uint32_t MouseDown(CMangaView* view, std::int32_t x, std::int32_t y, std::int32_t button,
                          TLayerListAction& action);
  std::uint32_t MouseMove(CMangaView* view, std::int32_t x, std::int32_t y);
  /// The release ends a drag (dropping the layer where the last move left it) and visibility painting.
  std::uint32_t MouseUp(CMangaView* view, CMangaUndo* undo, std::int32_t x, std::int32_t y,
                        std::int32_t button);
  /// Called before the second press of a double click: the layer whose name was double-clicked, or -1.
  std::int32_t DblClick(CMangaView* view);
  /// The pointer left the list.
  void ClearHover() { hoverRow_ = -1; }

  std::int32_t GetHoverRow() const { return hoverRow_; }
  /// The layer index of a row position: 0 without a document or for a negative position, the layer
  /// count beyond the last row.
  std::int32_t GetLayerAtRow(CMangaView* view, std::int32_t row) const;
  /// The row position of a layer: -1 for an empty list or a negative index, the row count when the
  /// layer is not listed.
  static std::int32_t RowOfLayer(const std::vector<std::int32_t>& rows, std::int32_t index);
  /// The rows as listed, bottom first.
  std::vector<std::int32_t> GetRows(CMangaView* view) const;
  LayerListZone HitZone(CMangaView* view) const;
  /// The name with its count of material items and its kind tag (normal view) or opacity (detail view).
  static TLayerRowText RowText(const CMangaLayer& layer, bool detail);

  bool IsButtonDown() const { return buttonDown_; }
  std::int32_t GetDragSource() const { return dragSource_; }
  std::int32_t GetMouseX() const { return mouseX_; }
  std::int32_t GetMouseY() const { return mouseY_; }
  bool IsDropTargetValid() const { return dropTargetValid_; }
  std::int32_t GetWidth() const { return surface_->GetWidth(); }
  std::int32_t GetHeight() const { return surface_->GetHeight(); }
  std::int32_t GetRowHeight() const { return kRowHeight; }

 private:
  struct TRows {
    std::vector<CMangaLayer*> layers;
    std::vector<std::int32_t> indices;
    std::int32_t Count() const { return static_cast<std::int32_t>(indices.size()); }
  };
  struct TDrop {
    std::int32_t row = -1;
    bool intoFolder = false;
  };
  struct TDropTest {
    bool changes = false;
    bool refused = true;
  };

  TRows ListRows(CMangaView* view) const;
  std::int32_t ScrollOffset() const;
  std::int32_t RowAt(const TRows& rows, std::int32_t y) const;
  std::int32_t Indentation(const CMangaEngine& engine, std::int32_t index) const;
  TDrop DropRow(CMangaView* view, const TRows& rows);
  std::int32_t LayerAtPosition(const TRows& rows, std::int32_t engineCount, std::int32_t position) const;
  TDropTest CanDrop(const CMangaEngine& engine, std::int32_t target, std::int32_t source) const;
  void DrawRow(CMangaView* view, const TRows& rows, std::int32_t screenRow, std::int32_t hoverState,
               std::int32_t dropState, std::int32_t thumbnailSize);
  void DrawRowText(const CMangaLayer& layer, bool active, std::int32_t thumbnailSize);
  void DrawDropMarker(const TRows& rows, std::int32_t dropState);

  bool ShiftAlone() const;
  bool AltAlone() const;
  bool AltShift() const;
  bool NoModifier() const;
  bool KeyDown(int key) const;

  static constexpr std::size_t kNameFont = 0;
  static constexpr std::size_t kBoldFont = 1;
  static constexpr std::size_t kDetailFont = 2;

  std::unique_ptr<CImage32> surface_;
  std::array<CTextRender, 3> fonts_;
  CImage32 rowImage_;
  IListScrollBar* scrollBar_ = nullptr;
  const CHostKeys* keys_ = nullptr;
  std::int32_t listY_ = 0;
  bool detailView_ = true;
  bool buttonDown_ = false;
  std::int32_t mouseX_ = 0;
  std::int32_t mouseY_ = 0;
  std::int32_t pressX_ = 0;
  std::int32_t pressY_ = 0;
  bool dragArmed_ = false;
  std::int32_t dragSource_ = -1;
  bool doubleClickPending_ = false;
  std::int32_t hoverRow_ = -1;
  bool dropTargetValid_ = false;
  bool visibilityPainting_ = false;
  std::vector<bool> savedVisibility_;
  std::vector<bool> painted_;
  TDrop drop_;
  std::array<const CImage32*, 7> kindIcons_{};
  std::array<const CImage32*, 2> linkIcons_{};
  CImage32 draftIcon_;
  CImage32 lockIcon_;
  CImage32 clipIcon_;
  CImage32 folderOpen_;
  CImage32 folderClosed_;
};

}  // namespace zenk
