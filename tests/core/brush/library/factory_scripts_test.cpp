// The ten built-in scripts, each painted on a colour layer as a user paints them: every one must draw,
// draw something of its own, and answer each of its parameters. With FRELIN_SCRIPT_SHEET set to a
// path the strokes are also written there as one PNG sheet (a row a script: the defaults, the
// parameters turned, a larger size), to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "core/base/text_convert.h"
#include "core/brush/brush_canvas.h"
#include "core/brush/brush_preview.h"
#include "core/brush/library/factory_brushes.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/raster/geom/random.h"
#include "core/raster/tile/tile_blit.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

using frelin_test::TBrushCanvas;

constexpr std::int32_t kCell = 260;
constexpr std::uint32_t kFore = 0xFF1E3C78u;
constexpr std::uint32_t kBack = 0xFFE8A040u;
constexpr std::uint32_t kSeed = 12345;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The built-in scripts installed as a first start installs them, in English.
class FactoryScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScriptLanguage("en");
    folder_ = Utf8ToWide(dir_.File(""));
    for (const TFactoryScript& script : zenk::FactoryScripts()) {
      const std::string source =
          ReadAll(std::filesystem::path(FRELIN_BRUSH_SCRIPTS) / WideToUtf8(script.file));
      ASSERT_TRUE(InstallFactoryScript(brushes_, folder_, script.file, std::u16string(script.file), source));
    }
    SetScriptFolder(folder_);
  }
  void TearDown() override { SetScriptFolder(u""); }

  test::TempDir dir_;
  std::u16string folder_;
  std::vector<CBrushInfo> brushes_;
};

// An S across a cell, the pressure rising and falling, ending at the cell's right.
std::vector<TStrokePoint> CellStroke(std::int32_t left, std::int32_t top) {
  std::vector<TStrokePoint> samples;
  for (int i = 0; i <= 80; ++i) {
    TStrokePoint p;
    p.x = left + 40 + i * 2.2;
    p.y = top + kCell / 2.0 + 45 * std::sin(i * std::numbers::pi / 40);
    p.pressure = 0.15 + 0.85 * std::sin(i * std::numbers::pi / 80);
    samples.push_back(p);
  }
  return samples;
}

// Paints one stroke of `info` on a fresh canvas and keeps its pixels; the base point is the cell's
// centre, where the symmetry scripts turn and mirror.
std::vector<std::uint32_t> Paint(const CBrushInfo& info, std::string& error) {
  TBrushCanvas canvas(32, kCell, kCell);
  // The scripts draw with the program's random numbers, which the first brush seeds from the clock:
  // every mark starts from one seed, so that two marks differ only by what the test changed.
  RandomSource::Seed(kSeed);
  canvas.info = info;
  canvas.options.size = info.size;
  canvas.options.foreColor = kFore;
  canvas.options.backColor = kBack;
  canvas.brush.SetType(11);
  canvas.brush.SetCanvasInfo(kCell, kCell, 600, 0.0);
  canvas.brush.SetBasePoint(kCell / 2.0, kCell / 2.0);
  canvas.Stroke(CellStroke(-30, 0));
  error = canvas.brush.GetScriptError();
  std::vector<std::uint32_t> pixels;
  for (std::int32_t y = 0; y < kCell; ++y) {
    for (std::int32_t x = 0; x < kCell; ++x) pixels.push_back(canvas.layer32.GetPixel(x, y));
  }
  return pixels;
}

std::int64_t Inked(const std::vector<std::uint32_t>& pixels) {
  return std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t c) { return (c >> 24) != 0; });
}

std::int64_t Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::int64_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST_F(FactoryScripts, EachPaintsAMarkOfItsOwn) {
  std::vector<std::vector<std::uint32_t>> marks;
  for (const CBrushInfo& info : brushes_) {
    SCOPED_TRACE(WideToUtf8(info.scriptFile));
    std::string error;
    marks.push_back(Paint(info, error));
    EXPECT_EQ(error, "");
    EXPECT_GT(Inked(marks.back()), 1500);
  }
  for (std::size_t i = 0; i < marks.size(); ++i) {
    for (std::size_t j = i + 1; j < marks.size(); ++j) {
      EXPECT_GT(Differing(marks[i], marks[j]), 1000)
          << WideToUtf8(brushes_[i].scriptFile) << " and " << WideToUtf8(brushes_[j].scriptFile);
    }
  }
}

TEST_F(FactoryScripts, EveryParameterChangesTheMark) {
  for (const CBrushInfo& info : brushes_) {
    for (std::int32_t slot = 0; slot < info.property.count; ++slot) {
      SCOPED_TRACE(WideToUtf8(info.scriptFile) + " " + WideToUtf8(info.property.names[slot]));
      // The far ends and the middle: an angle's two ends may well draw alike.
      auto at = [&](std::int32_t value) {
        CBrushInfo changed = info;
        changed.property.values[slot] = value;
        std::string error;
        return Paint(changed, error);
      };
      const std::int32_t min = info.property.mins[slot];
      const std::int32_t max = info.property.maxs[slot];
      const auto low = at(min);
      EXPECT_GT(std::max(Differing(low, at(max)), Differing(low, at((min + max + 1) / 2))), 300);
    }
  }
}

TEST_F(FactoryScripts, PressureThinsTheMarksOfTheScriptsThatFollowIt) {
  // Every script but the two whose minimum width is the whole width narrows under a light touch.
  for (const CBrushInfo& info : brushes_) {
    if (info.minR >= 0.8) continue;
    SCOPED_TRACE(WideToUtf8(info.scriptFile));
    CBrushInfo fixed = info;
    fixed.pressWidth = false;
    std::string error;
    EXPECT_GT(Inked(Paint(fixed, error)), Inked(Paint(info, error)));
  }
}

TEST_F(FactoryScripts, SymmetryCopiesLieWhereTheyShould) {
  auto inkAt = [](const std::vector<std::uint32_t>& pixels, std::int32_t x0, std::int32_t x1) {
    std::int64_t n = 0;
    for (std::int32_t y = 0; y < kCell; ++y) {
      for (std::int32_t x = x0; x < x1; ++x) n += (pixels[y * kCell + x] >> 24) != 0;
    }
    return n;
  };
  std::string error;
  // The stroke runs from x 10 to 186 about a centre of 130: its mirror reaches past x 240.
  const auto mirrored = Paint(brushes_[8], error);
  EXPECT_GT(inkAt(mirrored, 200, kCell), 300);
  // Five turned copies reach round to the right of the centre too, and the kaleidoscope adds mirrors.
  const auto turned = Paint(brushes_[6], error);
  EXPECT_GT(inkAt(turned, 200, kCell), 300);
  EXPECT_GT(Differing(Paint(brushes_[6], error), Paint(brushes_[7], error)), 1000);
}

TEST_F(FactoryScripts, TheSpareScriptWorksThoughTheSetLeavesItOut) {
  // The script the program carries but the factory set leaves out.
  constexpr TFactoryScript spare = {"FRL_BS_SEAWEED", u"seaweed.bs", 36};
  for (const TFactoryScript& script : zenk::FactoryScripts()) EXPECT_NE(script.file, spare.file);
  const std::string source = ReadAll(std::filesystem::path(FRELIN_BRUSH_SCRIPTS) / WideToUtf8(spare.file));
  std::vector<CBrushInfo> list;
  ASSERT_TRUE(InstallFactoryScript(list, folder_, spare.file, u"Seaweed", source));
  std::string error;
  EXPECT_GT(Inked(Paint(list[0], error)), 1500);
  EXPECT_EQ(error, "");
}

TEST_F(FactoryScripts, Sheet) {
  const char* path = std::getenv("FRELIN_SCRIPT_SHEET");
  if (path == nullptr) GTEST_SKIP() << "set FRELIN_SCRIPT_SHEET to write the sheet";
  const auto rows = static_cast<std::int32_t>(brushes_.size());
  // Each cell on a canvas of its own, so that a wide mark cannot reach into its neighbours.
  CImageTile32 sheet;
  sheet.Resize(kCell * 3, kCell * rows);
  sheet.FillAll(0xFFFFFFFFu);
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < 3; ++c) {
      CBrushInfo info = brushes_[r];
      if (c == 1) {
        // Each parameter moved halfway from the script's default towards its far end; switches flipped.
        for (std::int32_t s = 0; s < info.property.count; ++s) {
          const std::int32_t start = info.property.values[s];
          const std::int32_t far = start - info.property.mins[s] < info.property.maxs[s] - start
                                       ? info.property.maxs[s]
                                       : info.property.mins[s];
          info.property.values[s] = info.property.maxs[s] == 1 ? 1 - start : (start + far) / 2;
        }
      }
      if (c == 2) info.size *= 1.8;
      std::string error;
      const std::vector<std::uint32_t> cell = Paint(info, error);
      EXPECT_EQ(error, "");
      CImageTile32 plane;
      plane.Resize(kCell, kCell);
      for (std::int32_t y = 0; y < kCell; ++y) {
        for (std::int32_t x = 0; x < kCell; ++x) plane.SetPixel(x, y, cell[y * kCell + x]);
      }
      TBltOp32 op;
      op.op = OpCode(BlendOp::NormalAlpha);
      BlitTile32(op, sheet, c * kCell, r * kCell, plane);
    }
  }
  EXPECT_TRUE(WritePngRgb32(Utf8ToWide(path), sheet, {}));

  // The brush list's previews of the ten, one under the other, beside the sheet.
  constexpr std::int32_t kPreviewWidth = 170;
  constexpr std::int32_t kPreviewHeight = 64;
  CImageTile32 previews;
  previews.Resize(kPreviewWidth, kPreviewHeight * rows);
  for (std::int32_t r = 0; r < rows; ++r) {
    CBrushInfo info = brushes_[r];
    CImage32 preview(kPreviewWidth, kPreviewHeight);
    EXPECT_EQ(RenderBrushPreview(&info, preview, 1, true, 0), "");
    for (std::int32_t y = 0; y < kPreviewHeight; ++y) {
      for (std::int32_t x = 0; x < kPreviewWidth; ++x)
        previews.SetPixel(x, r * kPreviewHeight + y, *preview.PixelAt(x, y));
    }
  }
  EXPECT_TRUE(WritePngRgb32(Utf8ToWide(std::string(path) + ".previews.png"), previews, {}));
}

}  // namespace
}  // namespace zenk
