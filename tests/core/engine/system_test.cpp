/*
 * Checks the settings that documents share through CMangaSystem: the zoom steps, the grid pitches,
 * the remembered copy position and the passage through CConfigFile. Values go in by setters or
 * LoadSettings and come back by getters, which shows what is clamped, refused or defaulted.
 * LoadSettings can leave a value already held in place, so some tests set one before loading.
 */
#include "core/engine/manga_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/config_file.h"
#include "core/engine/manga_engine.h"

namespace zenk {
namespace {

TEST(EngineSettings, ZoomTable) {
  const CMangaSystem system;
  const std::vector<double> expected = {
      0.015625, 0.02078125, 0.03125, 0.0415625, 0.0625, 0.083125, 0.125, 0.16625, 0.25, 0.3325, 0.5, 0.665, 1,
      1.5,      2,          3,       4,         6,      8,        12,    16,      24,   32,     48,  64};
  EXPECT_EQ(system.GetZoomTable(), expected);
}

TEST(EngineSettings, GridPitchesClampAndChooseTheUnit) {
  TMangaGridSetting grid;
  grid.SetPixelPitch(3, 2000);
  EXPECT_EQ(grid.GetUnit(), 0);
  EXPECT_EQ(grid.GetPixelX(), 5);
  EXPECT_EQ(grid.GetPixelY(), 1000);
  // Each pitch setter also switches the unit, so the last one called decides it: 0 after pixels, 1
  // after centimetres.
  grid.SetCmPitch(0.05, 150.0);
  EXPECT_EQ(grid.GetUnit(), 1);
  EXPECT_EQ(grid.GetCmX(), 0.1);
  EXPECT_EQ(grid.GetCmY(), 100.0);
}

TEST(EngineSettings, CopyOriginOnlyForTheSameDocument) {
  CMangaSystem system;
  CMangaEngine a(nullptr, &system);
  CMangaEngine b(nullptr, &system);
  system.SetCopyOrigin(40, 50);
  system.SetCopySource(&a);
  // A resolution of 0 is replaced by 600.
  system.SetCopyDpi(0);
  EXPECT_EQ(system.GetCopyDpi(), 600);
  std::int32_t x = -1, y = -1;
  system.GetPastePosition(x, y, &a);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 50);
  // The stored origin is handed out for the copy source alone; another document, or null, gets 0,
  // 0.
  system.GetPastePosition(x, y, &b);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  system.GetPastePosition(x, y, nullptr);
  EXPECT_EQ(x, 0);
  // Documents are told apart by their serial, so one opened later never matches a closed one.
  EXPECT_NE(a.GetSerial(), b.GetSerial());
  auto later = std::make_unique<CMangaEngine>(nullptr, &system);
  EXPECT_GT(later->GetSerial(), b.GetSerial());
}

TEST(EngineSettings, LoaderDefaultsAndChecks) {
  CConfigFile config;
  config.SetInt("MainWindow", "DragZoomDir", 0);
  config.SetBool("MainWindow", "SelectAnts", false);
  config.SetBool("MainWindow", "SelectColor", true);
  // The stored colour has no alpha, and loading makes it opaque: 0x000000FF becomes 0xFF0000FF.
  config.SetInt("MainWindow", "SelectColorValue", 0x000000FF);
  config.SetInt("MainWindow", "GridZoom", 0);
  CMangaSystem system;
  system.SetDragZoomDir(1);
  system.LoadSettings(config);
  EXPECT_TRUE(system.GetMultiThread());  // missing keys mean on
  EXPECT_TRUE(system.GetFitZoom());
  EXPECT_EQ(system.GetDragZoomType(), 1);
  EXPECT_EQ(system.GetDragZoomDir(), 1);  // 0 is not accepted
  EXPECT_EQ(system.GetSelectDisplay(), 2);
  EXPECT_EQ(system.GetSelectColorValue(), 0xFF0000FFu);
  EXPECT_EQ(system.GetGrid().GetGridZoom(), 1);

  config.SetInt("MainWindow", "DragZoomType", 5);
  config.SetBool("MainWindow", "SelectColor", false);
  // 3 differs from the 2 loaded before, so the check below can tell a kept value from a recomputed
  // one.
  system.SetSelectDisplay(3);
  system.LoadSettings(config);
  EXPECT_EQ(system.GetDragZoomType(), 1);
  EXPECT_EQ(system.GetSelectDisplay(), 3);  // both off keeps the current value
}

TEST(EngineSettings, SavedSettingsReadBackTheSame) {
  CMangaSystem system;
  system.SetViewRotDeg(15);
  system.SetQuickMaskColor(0xFF00FF00u);
  system.SetDragZoomType(0);
  system.GetGrid().SetPixelPitch(64, 32);
  // SetPixelPitch turns the unit to 0, so the unit must be set after it, here and when the
  // settings are loaded.
  system.GetGrid().SetUnit(1);
  CConfigFile config;
  system.SaveSettings(config);
  CMangaSystem loaded;
  loaded.LoadSettings(config);
  EXPECT_EQ(loaded.GetViewRotDeg(), 15);
  EXPECT_EQ(loaded.GetQuickMaskColor(), 0xFF00FF00u);
  EXPECT_EQ(loaded.GetDragZoomType(), 0);
  EXPECT_EQ(loaded.GetGrid().GetPixelX(), 64);
  EXPECT_EQ(loaded.GetGrid().GetPixelY(), 32);
  EXPECT_EQ(loaded.GetGrid().GetUnit(), 1);  // the stored unit wins over the pitch setters'
  // A missing key would load as on, so off here shows that SaveSettings wrote the key.
  EXPECT_FALSE(loaded.GetMultiThread());
}

}  // namespace
}  // namespace zenk
