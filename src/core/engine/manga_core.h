#pragma once
// The document header: size, resolution, paper, name and time stamps, the comic guide, and the work
// planes that strokes and edits borrow. The capture planes hold the active layer as it was before the
// current edit: strokes read them as the old pixels, undo packs them as the state to restore.
#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CMangaAlign;
class CMangaSystem;

/// The comic guide of a page; lengths in centimetres (pixels = cm x dpi / 2.54).
struct TMangaComicGuide {
  std::uint8_t visible = 0;
  std::uint8_t present = 0;
  std::uint8_t spread = 0;
  double bleed = 0.3;
  double innerWidth = 5.0;
  double innerHeight = 5.0;
  double outerWidth = 10.0;
  double outerHeight = 10.0;
  double spineWidth = 0.0;

  bool operator==(const TMangaComicGuide&) const = default;
};

class CMangaCore {
 public:
  static constexpr std::int32_t kMaxCanvasSide = 32760;

  CMangaCore(CMangaAlign* align, CMangaSystem* system);
  ~CMangaCore();
  CMangaCore(const CMangaCore&) = delete;
  CMangaCore& operator=(const CMangaCore&) = delete;

  /// Copies the header fields (not the shared pointers, images or planes).
  void CopyHeader(const CMangaCore& source);

  /// Tells this document from every other opened in this run, also from a later one at the same address.
  std::uint64_t GetSerial() const { return serial_; }
  CMangaAlign* GetAlign() const { return align_; }
  CMangaSystem* GetSystem() const { return system_; }
  TMangaComicGuide& GetComicGuide() { return comicGuide_; }
  const TMangaComicGuide& GetComicGuide() const { return comicGuide_; }

  bool IsModified() const { return modified_ != 0; }
  void SetModified() { modified_ = 1; }
  void ClearModified() { modified_ = 0; }

  std::u16string GetName() const { return name_; }
  void SetName(std::u16string name) { name_ = std::move(name); }
  std::int64_t GetCreateTime() const { return createTime_; }
  void SetCreateTime(std::int64_t time) { createTime_ = time; }
  std::int32_t GetRevision() const { return revision_; }
  void SetRevision(std::int32_t revision) { revision_ = revision; }
  std::int32_t IncrementRevision() { return ++revision_; }

  std::int32_t GetWidth() const { return width_; }
  std::int32_t GetHeight() const { return height_; }
  std::int32_t GetDpi() const { return dpi_; }
  /// A value of 0 or less becomes 600; returns the stored value.
  std::int32_t SetDpi(std::int32_t dpi);
  bool GetCheckerBG() const { return checkerBG_ != 0; }
  void SetCheckerBG(bool checker) { checkerBG_ = checker ? 1 : 0; }
  /// B, G, R, A; A stays 255.
  std::array<std::uint8_t, 4>& GetBackgroundColor() { return background_; }
  const std::array<std::uint8_t, 4>& GetBackgroundColor() const { return background_; }
  /// The background as an opaque 0xAARRGGBB colour.
  std::uint32_t GetBackgroundArgb() const;

  CImageTile8& GetWorkTile8A() { return work8A_; }
  CImageTile8& GetWorkTile8B() { return work8B_; }
  CImageTile32& GetWorkTile32A() { return work32A_; }
  CImageTile32& GetWorkTile32B() { return work32B_; }
  CImageTile8& GetWorkTile8C() { return work8C_; }
  CImageTile32& GetCapture32() { return capture32_; }
  CImageTile8& GetCapture8() { return capture8_; }
  CImageTile1& GetCapture1() { return capture1_; }
  CImageTile8& GetSelectCapture() { return selectCapture_; }
  /// Bytes held by the tiles of the document-sized work and capture planes.
  std::int64_t GetWorkPlaneBytes() const;

  bool IsShiftDown() const { return shiftDown_ != 0; }
  bool IsCtrlDown() const { return ctrlDown_ != 0; }
  /// Snapshots Shift and Ctrl from the host; the input dispatcher calls it at each key event it handles.
  void RecordModifierKeys();

  /// Frees the tiles of the five stroke planes, keeping their sizes.
  void FreeWorkPlanes();

 protected:
  void SetCanvasSize(std::int32_t w, std::int32_t h) {
    width_ = w;
    height_ = h;
  }
  CImage32& NaviImage() { return *naviImage_; }
  CImage32& NaviSource() { return *naviSource_; }
  const CImage32& NaviImage() const { return *naviImage_; }
  const CImage32& NaviSource() const { return *naviSource_; }

 private:
  CMangaAlign* align_;
  CMangaSystem* system_;
  std::uint64_t serial_;
  TMangaComicGuide comicGuide_;
  std::uint8_t modified_ = 0;
  std::u16string name_ = u"Untitled";
  std::int64_t createTime_ = 0;
  std::int32_t revision_ = 0;
  std::int32_t width_ = 10;
  std::int32_t height_ = 10;
  std::int32_t dpi_ = 600;
  std::uint8_t checkerBG_ = 1;
  std::array<std::uint8_t, 4> background_{0xFF, 0xFF, 0xFF, 0xFF};
  std::unique_ptr<CImage32> naviImage_;
  std::unique_ptr<CImage32> naviSource_;
  CImageTile8 work8A_;
  CImageTile8 work8B_;
  CImageTile32 work32A_;
  CImageTile32 work32B_;
  CImageTile8 work8C_;
  CImageTile32 capture32_;
  CImageTile8 capture8_;
  CImageTile1 capture1_;
  CImageTile8 selectCapture_;
  std::uint8_t shiftDown_ = 0;
  std::uint8_t ctrlDown_ = 0;
};

}  // namespace zenk
