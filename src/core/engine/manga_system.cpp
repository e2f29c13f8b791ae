/*
 * Holds the program-wide settings in memory and moves them to and from one section of the settings
 * file. Loading first sets its own defaults for some fields, then lets each key that is present
 * replace its field, with range checks on some of them; saving writes the fields back under the
 * same keys. The object also builds the ascending table of zoom factors at construction, and
 * answers whether a paste goes into the document that was copied from.
 */
#include "core/engine/manga_system.h"

#include <algorithm>

#include "core/base/config_file.h"
#include "core/engine/manga_engine.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

constexpr const char* kSection = "MainWindow";

// The plain boolean keys: one row adds one setting.
struct TBoolKey {
  const char* key;
  // A pointer to the member, so that one loop can fill the fields of whichever object is loading.
  std::uint8_t CMangaSystem::*field;
};

}  // namespace

void TMangaGridSetting::SetPixelPitch(std::int32_t x, std::int32_t y) {
  unit = 0;
  // A pitch of 2 becomes 5 and one of 5000 becomes 1000.
  pixelX = std::clamp(x, 5, 1000);
  pixelY = std::clamp(y, 5, 1000);
}

void TMangaGridSetting::SetCmPitch(double x, double y) {
  unit = 1;
  ClampDouble(x, 0.1, 100.0);
  ClampDouble(y, 0.1, 100.0);
  cmX = x;
  cmY = y;
}

CMangaSystem::CMangaSystem() {
  BuildZoomTable();
}

void CMangaSystem::BuildZoomTable() {
  zoomTable_.clear();
  // Runs from 1/64 up to 1/2 and adds two steps for each power, such as 0.5 and 0.665. Since 1.33
  // is less than 2, the table stays ascending, and the list below carries on from 1.0 for 25
  // entries in all.
  for (int k = 6; k >= 1; --k) {
    const double power = 1.0 / static_cast<double>(1 << k);
    zoomTable_.push_back(power);
    // 1.33 times a power of two is exact in a double: the product needs no wider type.
    zoomTable_.push_back(1.33 * power);
  }
  for (const double factor : {1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 32.0, 48.0, 64.0}) {
    zoomTable_.push_back(factor);
  }
}

void CMangaSystem::SetCopySource(const CMangaEngine* engine) {
  // Serial 0 stands for no source; GetPastePosition tests for it.
  copySource_ = engine != nullptr ? engine->GetSerial() : 0;
}

void CMangaSystem::GetPastePosition(std::int32_t& x, std::int32_t& y, const CMangaEngine* engine) const {
  const bool same = engine != nullptr && copySource_ != 0 && engine->GetSerial() == copySource_;
  x = same ? copyX_ : 0;
  y = same ? copyY_ : 0;
}

namespace {

bool ReadBool(const CConfigFile& config, const char* key, std::uint8_t& field) {
  // Starts from the current field, and a missing key leaves the field alone.
  bool value = field != 0;
  if (!config.GetBool(kSection, key, value)) return false;
  field = value ? 1 : 0;
  return true;
}

void ReadInt(const CConfigFile& config, const char* key, std::int32_t& field) {
  config.GetInt(kSection, key, field);
}

void ReadColor(const CConfigFile& config, const char* key, std::uint32_t& field) {
  std::int32_t value = 0;
  // The file holds the colour as a signed number, so -65536 reads back as 0xFFFF0000. The alpha
  // byte is forced to opaque.
  if (config.GetInt(kSection, key, value)) field = static_cast<std::uint32_t>(value) | 0xFF000000u;
}

void ReadByte(const CConfigFile& config, const char* key, std::uint8_t& field) {
  std::int32_t value = field;
  // Clamped before the narrowing cast, or 300 would wrap to 44 instead of becoming 255.
  if (config.GetInt(kSection, key, value)) field = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

void CMangaSystem::LoadSettings(const CConfigFile& config) {
  static constexpr TBoolKey kBools[] = {
      {"MultiThread", &CMangaSystem::multiThread_},     {"FitZoom", &CMangaSystem::fitZoom_},
      {"LayerPreview", &CMangaSystem::layerPreview_},   {"RulerShow", &CMangaSystem::rulerShow_},
      {"BrushsizeShow", &CMangaSystem::brushSizeShow_}, {"SkipGrid", &CMangaSystem::skipGrid_},
      {"ZoomCenter", &CMangaSystem::zoomCenter_},       {"RightSpoit", &CMangaSystem::rightSpoit_},
  };
  // The reader's own defaults, which differ from the constructor's: a missing key means these.
  multiThread_ = 1;
  fitZoom_ = 1;
  rightSpoit_ = 0;
  grid_.show = 0;
  // Must follow the defaults above, since ReadBool changes a field only when its key is present.
  for (const TBoolKey& row : kBools) ReadBool(config, row.key, this->*row.field);

  ReadColor(config, "QuickMaskColor", quickMaskColor_);
  ReadByte(config, "QuickMaskAlpha", quickMaskAlpha_);
  std::uint8_t ants = 1;
  std::uint8_t tint = 1;
  ReadBool(config, "SelectAnts", ants);
  ReadBool(config, "SelectColor", tint);
  // Packs the two flags as bits, ants 1 and tint 2, so a file with neither key gives 3. When both
  // are off, the field keeps the value it had.
  if (ants != 0 || tint != 0) selectDisplay_ = (ants != 0 ? 1 : 0) | (tint != 0 ? 2 : 0);
  ReadColor(config, "SelectColorValue", selectColor_);
  ReadByte(config, "SelectColorAlpha", selectColorAlpha_);
  ReadInt(config, "ViewRotDeg", viewRotDeg_);
  ReadInt(config, "FrameMarginX", frameMarginX_);
  ReadInt(config, "FrameMarginY", frameMarginY_);
  ReadInt(config, "FrameMarginUnit", frameMarginUnit_);

  dragZoomType_ = 1;
  std::int32_t value = 0;
  if (config.GetInt(kSection, "DragZoomType", value) && (value == 0 || value == 1)) dragZoomType_ = value;
  // Only 1 is taken; any other number leaves the direction as it was, which is 0 on a new object.
  if (config.GetInt(kSection, "DragZoomDir", value) && value == 1) dragZoomDir_ = value;

  // Grid: the pitch setters choose a unit each; the stored unit is read last and wins.
  ReadBool(config, "GridShow", grid_.show);
  // Each key sets one axis and passes the other's current value through, so either may be missing.
  // Each call also sets the unit to pixels, and the centimetre calls below set it to centimetres.
  if (config.GetInt(kSection, "GridPixelX", value)) grid_.SetPixelPitch(value, grid_.pixelY);
  if (config.GetInt(kSection, "GridPixelY", value)) grid_.SetPixelPitch(grid_.pixelX, value);
  double real = 0.0;
  if (config.GetReal(kSection, "GridCmX", real)) grid_.SetCmPitch(real, grid_.cmY);
  if (config.GetReal(kSection, "GridCmY", real)) grid_.SetCmPitch(grid_.cmX, real);
  // The pixel grid's emphasis interval divides line numbers: at least 1.
  if (config.GetInt(kSection, "GridZoom", value)) grid_.gridZoom = std::max(value, 1);
  ReadBool(config, "GridZoomEnabled", grid_.gridZoomEnabled);
  ReadInt(config, "GridUnit", grid_.unit);
}

void CMangaSystem::SaveSettings(CConfigFile& config) const {
  config.SetBool(kSection, "MultiThread", multiThread_ != 0);
  config.SetBool(kSection, "FitZoom", fitZoom_ != 0);
  config.SetBool(kSection, "LayerPreview", layerPreview_ != 0);
  config.SetBool(kSection, "RulerShow", rulerShow_ != 0);
  config.SetBool(kSection, "BrushsizeShow", brushSizeShow_ != 0);
  config.SetBool(kSection, "SkipGrid", skipGrid_ != 0);
  config.SetBool(kSection, "ZoomCenter", zoomCenter_ != 0);
  config.SetBool(kSection, "RightSpoit", rightSpoit_ != 0);
  config.SetInt(kSection, "QuickMaskColor", static_cast<std::int32_t>(quickMaskColor_));
  config.SetInt(kSection, "QuickMaskAlpha", quickMaskAlpha_);
  // Splits the bit field into the two flags that LoadSettings joins again: 2 is written as ants
  // off, tint on.
  config.SetBool(kSection, "SelectAnts", (selectDisplay_ & 1) != 0);
  config.SetBool(kSection, "SelectColor", (selectDisplay_ & 2) != 0);
  config.SetInt(kSection, "SelectColorValue", static_cast<std::int32_t>(selectColor_));
  config.SetInt(kSection, "SelectColorAlpha", selectColorAlpha_);
  config.SetInt(kSection, "ViewRotDeg", viewRotDeg_);
  config.SetInt(kSection, "FrameMarginX", frameMarginX_);
  config.SetInt(kSection, "FrameMarginY", frameMarginY_);
  config.SetInt(kSection, "FrameMarginUnit", frameMarginUnit_);
  config.SetInt(kSection, "DragZoomType", dragZoomType_);
  config.SetInt(kSection, "DragZoomDir", dragZoomDir_);
  config.SetBool(kSection, "GridShow", grid_.show != 0);
  config.SetInt(kSection, "GridPixelX", grid_.pixelX);
  config.SetInt(kSection, "GridPixelY", grid_.pixelY);
  config.SetReal(kSection, "GridCmX", grid_.cmX);
  config.SetReal(kSection, "GridCmY", grid_.cmY);
  config.SetInt(kSection, "GridZoom", grid_.gridZoom);
  config.SetBool(kSection, "GridZoomEnabled", grid_.gridZoomEnabled != 0);
  config.SetInt(kSection, "GridUnit", grid_.unit);
}

}  // namespace zenk
