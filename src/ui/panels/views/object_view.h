#pragma once
// The object panel's list: for a vector layer one 40-pixel row a vector object, the topmost first,
// with its visibility, thumbnail, kind, name and colour; rows are shown and hidden from the eye
// column (a drag paints the visibility), selected singly, with Ctrl or with Shift, and dragged to a
// new place in the stacking order. For a raster layer it shows the layer's information (binarisation,
// histograms, halftone screen) above a preview of the whole layer; for folders, text layers and no
// document an empty grey area. The panel forwards its size, paint and pointer here and applies the
// refresh mask that each call returns.
#include <array>
#include <cstdint>
#include <vector>

#include "core/host/input_state.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"
#include "platform/image_view.h"

class QScrollBar;

namespace zenk {

class CDither;
class CMangaLayer;
class CMangaUndo;
class CMangaVector;
class CMangaView;
template <class T, int N>
class class_array_sel;
using CMangaVectors = class_array_sel<CMangaVector, 1024>;

/// What the list shows.
enum class ObjectListShows : std::int32_t { Nothing = -1, LayerInformation = 0, VectorObjects = 1 };

class CMangaViewObject {
 public:
  static constexpr std::int32_t kRowHeight = 40;
  static constexpr std::int32_t kEyeWidth = 20;
  /// The information sections of raster layers; the preview starts this far below the last one.
  static constexpr std::int32_t kSectionHeight = 70;
  static constexpr std::int32_t kPreviewGap = 5;
  static constexpr int kIconSlots = 11;

  CMangaViewObject();
  ~CMangaViewObject();
  CMangaViewObject(const CMangaViewObject&) = delete;
  CMangaViewObject& operator=(const CMangaViewObject&) = delete;

  /// The panel's scroll bar (not owned); none reads as scrolled to 0.
  void SetScrollBar(QScrollBar* bar) { scrollBar_ = bar; }
  /// The 12 x 12 icon of a kind slot (0 text ... 10 frame rectangle; not owned); other slots are ignored.
  void SetIcon(int slot, const CImage32* icon);

  void Resize(CMangaView* view, std::int32_t width, std::int32_t height);
  void Draw(CMangaView* view);

  // Pointer in list pixels; (-1, -1) for a pointer that left the list. Each returns a refresh mask.
  std::uint32_t MouseDown(CMangaView* view, std::int32_t x, std::int32_t y, ShiftState shift);
  std::uint32_t MouseMove(CMangaView* view, std::int32_t x, std::int32_t y, ShiftState shift);
  std::uint32_t MouseUp(CMangaView* view, CMangaUndo& undo);
  /// The object under the pointer, or -1; a double click in the eye column acts as a second click.
  std::int32_t DoubleClick(CMangaView* view);

  bool IsDragging() const { return pressed_; }
  std::int32_t GetWidth() const { return list_.GetWidth(); }
  std::int32_t GetHeight() const { return list_.GetHeight(); }
  /// The object a press armed for dragging (not on a locked layer), or -1.
  std::int32_t GetDragIndex() const { return dragSource_; }
  ObjectListShows GetShownKind() const { return shown_; }
  std::int32_t GetMouseY() const { return pointerY_; }
  std::int32_t GetScrollPos() const;
  /// The information section under the pointer (-1 none, 0 first, 1 second) of a raster kind (0 32-bit,
  /// 1 8-bit, 2 1-bit).
  std::int32_t GetHotSection(int kind) const { return hot_[static_cast<std::size_t>(kind)]; }
  const CImageViewWin32& GetImage() const { return list_; }

  /// The row under the pointer as an object index, or -1.
  std::int32_t HitRow(std::int32_t count) const;
  /// Where a row dragged to the pointer would go, or -1.
  std::int32_t HitInsert(std::int32_t count) const;

 private:
  static CMangaVectors* ActiveVectors(CMangaView* view);
  void DrawObjects(CMangaVectors& list);
  void DrawRow(CMangaVectors& list, std::int32_t b, std::int32_t eyeState);
  void DrawLayerInfo(const CMangaLayer& layer, const CDither& dither);
  void DrawDitherSection(std::int32_t width, const CDither& dither);
  void DrawGreyHistogramSection(const CMangaLayer& layer, std::int32_t width);
  void DrawPreview(const CMangaLayer& layer, std::int32_t top);
  void DrawHotFrame(std::int32_t section);
  static void RefreshAfterVisibility(CMangaView& view);

  QScrollBar* scrollBar_ = nullptr;
  CImageViewWin32 list_;
  CImageViewWin32 dragImage_;
  CImage32 row_;
  std::array<const CImage32*, kIconSlots> icons_{};
  ObjectListShows shown_ = ObjectListShows::Nothing;
  std::array<std::int32_t, 3> hot_{-1, -1, -1};
  std::vector<bool> visibleAtPress_;
  std::vector<bool> visited_;
  ShiftState keys_ = ShiftState::None;
  std::int32_t pointerX_ = -1;
  std::int32_t pointerY_ = -1;
  std::int32_t pressX_ = 0;
  std::int32_t pressY_ = 0;
  std::int32_t dragSource_ = -1;
  std::int32_t hoverRow_ = -1;
  bool pressed_ = false;
  bool doubleClickPending_ = false;
  bool paintingVisibility_ = false;
};

/// The whole tiled image resampled into the whole destination (quality 1 area average, 0 nearest).
bool ResampleTile32(CImage32& destination, const CImageTile32& source, std::int32_t quality);
bool ResampleTile8(CImage8& destination, const CImageTile8& source, std::int32_t quality);
bool ResampleTile1(CImage8& destination, const CImageTile1& source, std::int32_t quality);

}  // namespace zenk
