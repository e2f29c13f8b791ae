#pragma once
// The program-wide settings that the engine, the views and the tools read while they work. One
// instance lives with the main window; every document's core points to it. Most fields mirror keys of
// the "MainWindow" section of "config.xml", moved by LoadSettings and SaveSettings.
#include <cstdint>
#include <vector>

#include "core/raster/screen/dither.h"

namespace zenk {

class CConfigFile;
class CMangaEngine;

/// The grid: pitch in pixels, centimetres or a third pair, and the pixel grid of high zooms.
struct TMangaGridSetting {
  std::int32_t unit = 1;
  std::uint8_t show = 1;
  std::int32_t pixelX = 100;
  std::int32_t pixelY = 100;
  double cmX = 1.0;
  double cmY = 1.0;
  double thirdX = 1.0;
  double thirdY = 1.0;
  std::int32_t gridZoom = 8;
  std::uint8_t gridZoomEnabled = 1;

  std::int32_t GetUnit() const { return unit; }
  void SetUnit(std::int32_t u) { unit = u; }
  bool IsVisible() const { return show != 0; }
  void SetVisible(bool v) { show = v ? 1 : 0; }
  std::int32_t GetPixelX() const { return pixelX; }
  std::int32_t GetPixelY() const { return pixelY; }
  double GetCmX() const { return cmX; }
  double GetCmY() const { return cmY; }
  std::int32_t GetGridZoom() const { return gridZoom; }
  void SetGridZoom(std::int32_t z) { gridZoom = z; }
  bool GetGridZoomEnabled() const { return gridZoomEnabled != 0; }
  void SetGridZoomEnabled(bool v) { gridZoomEnabled = v ? 1 : 0; }
  /// Pixel pitch (each 5..1000); the unit becomes pixels.
  void SetPixelPitch(std::int32_t x, std::int32_t y);
  /// Centimetre pitch (each 0.1..100); the unit becomes centimetres.
  void SetCmPitch(double x, double y);
  /// The third pitch pair (each 0.1..100); unit 2.
};

class CMangaSystem {
 public:
  CMangaSystem();

  /// Where to paste: the origin of the last copy when pasting into the document copied from, else (0, 0).
  void GetPastePosition(std::int32_t& x, std::int32_t& y, const CMangaEngine* engine) const;
  void SetCopyOrigin(std::int32_t x, std::int32_t y) {
    copyX_ = x;
    copyY_ = y;
  }
  /// Remembered by its serial, so that a closed document never matches a later one.
  void SetCopySource(const CMangaEngine* engine);
  /// 0 is stored as 600.
  void SetCopyDpi(std::int32_t dpi) { copyDpi_ = dpi == 0 ? 600 : dpi; }
  std::int32_t GetCopyDpi() const { return copyDpi_; }

  bool GetMultiThread() const { return multiThread_ != 0; }
  void SetMultiThread(bool v) { multiThread_ = v; }
  bool IsAntsEnabled() const { return antsEnabled_ != 0; }
  void SetAntsEnabled(bool v) { antsEnabled_ = v; }
  bool GetFitZoom() const { return fitZoom_ != 0; }
  void SetFitZoom(bool v) { fitZoom_ = v; }
  bool GetLayerPreview() const { return layerPreview_ != 0; }
  void SetLayerPreview(bool v) { layerPreview_ = v; }
  bool IsSelectPenMode() const { return selectPenMode_ != 0; }
  void SetSelectPenMode(bool v) { selectPenMode_ = v; }
  std::int32_t GetSelectPenErase() const { return selectPenErase_; }
  void SetSelectPenErase(std::int32_t v) { selectPenErase_ = v; }
  std::uint32_t GetQuickMaskColor() const { return quickMaskColor_; }
  void SetQuickMaskColor(std::uint32_t v) { quickMaskColor_ = v; }
  std::uint8_t GetQuickMaskAlpha() const { return quickMaskAlpha_; }
  void SetQuickMaskAlpha(std::uint8_t v) { quickMaskAlpha_ = v; }
  /// 1 marching ants, 2 colour tint, 3 both.
  std::int32_t GetSelectDisplay() const { return selectDisplay_; }
  void SetSelectDisplay(std::int32_t v) { selectDisplay_ = v; }
  std::uint32_t GetSelectColorValue() const { return selectColor_; }
  void SetSelectColorValue(std::uint32_t v) { selectColor_ = v; }
  std::uint8_t GetSelectColorAlpha() const { return selectColorAlpha_; }
  void SetSelectColorAlpha(std::uint8_t v) { selectColorAlpha_ = v; }
  /// The background of the tool windows' drawn areas: the desktop's window colour, which the window layer
  /// hands over at start-up (0xRRGGBB), always opaque.
  std::uint32_t GetViewBackColor() const { return viewBackColor_ | 0xFF000000u; }
  void SetViewBackColor(std::uint32_t rgb) { viewBackColor_ = rgb & 0x00FFFFFFu; }
  bool GetRulerShow() const { return rulerShow_ != 0; }
  void SetRulerShow(bool v) { rulerShow_ = v; }
  TMangaGridSetting& GetGrid() { return grid_; }
  const TMangaGridSetting& GetGrid() const { return grid_; }
  bool GetShowBrushSize() const { return brushSizeShow_ != 0; }
  void SetShowBrushSize(bool v) { brushSizeShow_ = v; }
  bool GetSkipGrid() const { return skipGrid_ != 0; }
  void SetSkipGrid(bool v) { skipGrid_ = v; }
  std::int32_t GetViewRotDeg() const { return viewRotDeg_; }
  void SetViewRotDeg(std::int32_t v) { viewRotDeg_ = v; }
  std::int32_t GetFrameMarginX() const { return frameMarginX_; }
  std::int32_t GetFrameMarginY() const { return frameMarginY_; }
  /// 0 millimetres, 1 pixels.
  std::int32_t GetFrameMarginUnit() const { return frameMarginUnit_; }
  void SetFrameMarginX(std::int32_t v) { frameMarginX_ = v; }
  void SetFrameMarginY(std::int32_t v) { frameMarginY_ = v; }
  void SetFrameMarginUnit(std::int32_t v) { frameMarginUnit_ = v; }
  std::int32_t GetThumbnailSize() const { return thumbnailSize_; }
  void SetThumbnailSize(std::int32_t v) { thumbnailSize_ = v; }
  bool GetZoomCenter() const { return zoomCenter_ != 0; }
  void SetZoomCenter(bool v) { zoomCenter_ = v; }
  std::int32_t GetDragZoomType() const { return dragZoomType_; }
  void SetDragZoomType(std::int32_t v) { dragZoomType_ = v; }
  std::int32_t GetDragZoomDir() const { return dragZoomDir_; }
  void SetDragZoomDir(std::int32_t v) { dragZoomDir_ = v; }
  /// Turns the drag zoom's direction round; no settings key, off at construction.
  bool IsDragZoomReversed() const { return dragZoomReversed_ != 0; }
  void SetDragZoomReversed(bool v) { dragZoomReversed_ = v; }
  bool GetRightSpoit() const { return rightSpoit_ != 0; }
  void SetRightSpoit(bool v) { rightSpoit_ = v; }
  bool IsFastScroll() const { return fastScroll_ != 0; }
  void SetFastScroll(bool v) { fastScroll_ = v; }
  bool IsScrollCache() const { return scrollCache_ != 0; }
  void SetScrollCache(bool v) { scrollCache_ = v; }
  const std::vector<double>& GetZoomTable() const { return zoomTable_; }
  /// How 1-bit layers dither tones: the 1-bit gradation and texture fills take it.
  CDither& GetDither() { return dither_; }
  const CDither& GetDither() const { return dither_; }

  /// Reads the "MainWindow" keys; a missing key keeps the field (after the loader's own defaults).
  void LoadSettings(const CConfigFile& config);
  /// Writes every key LoadSettings reads.
  void SaveSettings(CConfigFile& config) const;

 private:
  void BuildZoomTable();

  CDither dither_;
  std::int32_t copyX_ = 0;
  std::int32_t copyY_ = 0;
  std::int32_t copyDpi_ = 600;
  std::uint64_t copySource_ = 0;
  std::uint8_t multiThread_ = 0;
  std::uint8_t antsEnabled_ = 1;
  std::uint8_t fitZoom_ = 0;
  std::uint8_t layerPreview_ = 0;
  std::uint8_t selectPenMode_ = 0;
  std::int32_t selectPenErase_ = 0;
  std::uint32_t quickMaskColor_ = 0xFFFF0000u;
  std::uint8_t quickMaskAlpha_ = 96;
  std::int32_t selectDisplay_ = 1;
  std::uint32_t selectColor_ = 0xFF0000FFu;
  std::uint8_t selectColorAlpha_ = 96;
  std::uint8_t rulerShow_ = 1;
  std::uint32_t viewBackColor_ = 0xF0F0F0u;
  TMangaGridSetting grid_;
  std::uint8_t brushSizeShow_ = 0;
  std::uint8_t skipGrid_ = 0;
  std::int32_t viewRotDeg_ = 30;
  std::int32_t frameMarginX_ = 2;
  std::int32_t frameMarginY_ = 6;
  std::int32_t frameMarginUnit_ = 0;
  std::int32_t thumbnailSize_ = 36;
  std::uint8_t zoomCenter_ = 0;
  std::int32_t dragZoomType_ = 0;
  std::int32_t dragZoomDir_ = 0;
  std::uint8_t dragZoomReversed_ = 0;
  std::uint8_t rightSpoit_ = 0;
  std::uint8_t fastScroll_ = 0;
  std::uint8_t scrollCache_ = 0;
  std::vector<double> zoomTable_;
};

}  // namespace zenk
