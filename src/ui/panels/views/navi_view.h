#pragma once
// The navigator's picture: the active document fitted into the window with the rectangle that the
// document window shows, and the drags that move (left button) and zoom (right button) that view.
// It paints into its own image, which the navigator window shows; every call that changes the view
// returns the refresh mask for the main window.
#include <cstdint>

#include "platform/image_view.h"

namespace zenk {

class CMangaEvent;
class CMangaView;
class IViewWindow;

class CMangaNaviView {
 public:
  static constexpr std::uint32_t kBackground = 0xFF808080u;
  /// The largest navigator image that is area-averaged without the high-quality setting.
  static constexpr std::int64_t kAreaAverageLimit = 102400;

  /// The tool bar's height: it stands above the picture while a document is open.
  void SetTopMargin(std::int32_t margin) { topMargin_ = margin; }
  std::int32_t GetTopMargin() const { return topMargin_; }

  /// Sizes the picture for the client area below the status bar and re-renders the document's
  /// thumbnail at the fitted size. `view` is the active document's view or null.
  void Layout(CMangaView* view, std::int32_t width, std::int32_t height, bool highQuality);
  /// Re-renders the thumbnail at the sizes of the last layout, when the document changed since.
  /// False when nothing was rendered.
  bool RefreshThumbnail(CMangaView& view, bool highQuality);
  /// Paints the picture; false while the document is busy (the picture is not to be shown then).
  bool Draw(CMangaView* view);
  /// Where the picture stands in the client area: below the tool bar while a document is open.
  std::int32_t GetDisplayTop(const CMangaView* view) const { return view != nullptr ? topMargin_ : 0; }
  const CImageViewWin32& GetDisplay() const { return display_; }

  // The drags move the active document's view through its input dispatcher `input` (null without a
  // document), which paints into the document window `window`. Pointer in client pixels; button codes
  // 1 left, 2 right, 4 middle.
  std::uint32_t MouseDown(CMangaEvent* input, IViewWindow* window, std::int32_t x, std::int32_t y,
                          std::int32_t button);
  std::uint32_t MouseMove(CMangaEvent* input, IViewWindow* window, std::int32_t x, std::int32_t y);
  std::uint32_t MouseUp(CMangaEvent* input, IViewWindow* window);
  bool IsDragging() const { return dragging_; }
  std::int32_t GetButton() const { return button_; }

  /// The thumbnail's corner in the picture; (0, 0) without a document.
  void GetImageOrigin(const CMangaView* view, std::int32_t& ox, std::int32_t& oy) const;
  /// The document point under picture point (x, y).
  void ToCanvas(const CMangaView& view, double x, double y, double& cx, double& cy) const;

  /// Resamples the source into the whole navigator image: area average for small images or with
  /// `highQuality`, else nearest neighbour.
  static void ResampleThumbnail(CImage32& navigator, const CImage32& source, bool highQuality);

 private:
  void DrawViewFrame(CMangaView& view, std::int32_t ox, std::int32_t oy);
  void DrawRotatedFrame(CMangaView& view, std::int32_t ox, std::int32_t oy, double cx, double cy);
  static void RenderThumbnail(CMangaView& view, bool highQuality);

  CImageViewWin32 display_;
  std::int32_t topMargin_ = 0;
  std::int32_t anchorX_ = 0;
  std::int32_t anchorY_ = 0;
  std::int32_t zoomLastY_ = 0;
  std::int32_t button_ = 0;
  bool dragging_ = false;
};

/// One side of the rotated view frame: an anti-aliased line and a second one beside it, a pixel down
/// for flat lines and a pixel right for steep ones.
void DrawLine2px(CImage32& image, double x0, double y0, double x1, double y1, std::uint32_t color);

}  // namespace zenk
