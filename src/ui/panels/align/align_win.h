#pragma once
// The snap-guide window: how input snaps. On the first page the guide that strokes follow (parallel
// lines, crisscross, vanishing point, radial lines, concentric circles, a curve, a 3D perspective), on
// the second the snap of shape tools (grid, ruler in cm or mm). The button starts placing the guide's
// centre, angle or points on the canvas. The guide state is the one all documents share, which the
// main window holds for the whole run.
#include <QString>

#include <array>
#include <cstdint>

#include "platform/image_view.h"
#include "platform/tool_window.h"

class QToolButton;

namespace zenk {

class CImagePanel;
class CMangaAlign;
class IPanelHost;

/// The snap window's pages.
enum class AlignPage : std::int32_t { Guides = 0, ShapeSnap = 1 };

class TFormAlign final : public CToolWindow {
 public:
  static constexpr int kCell = 18;
  static constexpr int kGuideCells = 7;
  static constexpr int kShapeCells = 3;
  /// The buttons of the curve guide's editor on the canvas: close, rotate, upside down, mirror.
  static constexpr int kCurveButton = 20;

  explicit TFormAlign(IPanelHost& host);
  ~TFormAlign() override;

  void SetDefaultPlacement() override;
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;
  void ToolChanged() override;

  /// Checks the placement state, enables the button, sets the caption and redraws the boxes.
  void UpdateState();
  /// Redraws the off box and the strip of the current page.
  void DrawBoxes();
  /// The page for the current tool: shape snaps for fills, objects, panel division, selections but
  /// the selection pen, moves, text and gradients; guides for painting and the selection pen.
  void SelectPage();
  /// Starts placing the current guide on the canvas (the button).
  void StartPlacing();

  // Presses in the boxes, at x within the strip.
  void PaintBoxBrushOffMouseDown();
  void PaintBoxBrushMouseDown(int x);

  AlignPage Page() const { return page_; }
  QToolButton& PlaceButton() const { return *SpeedButtonBrush_; }
  const CImageViewWin32& OffBoxImage() const { return offBox_; }
  const CImageViewWin32& StripImage() const { return strip_; }
  /// The caption's value text for the current page: the guide's or the shape snap's name, or "off".
  static QString ValueText(AlignPage page, std::int32_t value);

 private:
  void LoadIcons();
  /// The curve editor's buttons are drawn by each document's view: the active one gets them here.
  void GiveCurveButtons();
  void ChangeAndRefresh();
  static void DimIcon(CImage32& image, std::int32_t x);

  IPanelHost& panelHost_;
  CMangaAlign& align_;
  AlignPage page_ = AlignPage::Guides;
  CImagePanel* PaintBoxBrushOff_ = nullptr;
  CImagePanel* PaintBoxBrush_ = nullptr;
  QToolButton* SpeedButtonBrush_ = nullptr;
  // Guides 0 (off) to 7, then the shape snaps 0 (off) to 3.
  std::array<CImageViewWin32, 8> guideIcons_;
  std::array<CImageViewWin32, 4> shapeIcons_;
  std::array<CImage32, 4> curveButtons_;
  CImageViewWin32 offBox_{kCell, kCell};
  CImageViewWin32 strip_{kCell * kGuideCells, kCell};
};

}  // namespace zenk
