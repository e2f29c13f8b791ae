#include "core/brush/library/brush_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/text_convert.h"
#include "core/brush/brush_canvas.h"
#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/pictures/png_writer.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::u16string Wide(const fs::path& path) {
  return Utf8ToWide(path.generic_string());
}

// A w x h PNG with one opaque pixel in its middle.
void WritePng(const fs::path& path, std::int32_t w, std::int32_t h) {
  CImageTile32 plane;
  plane.Resize(w, h);
  plane.SetPixel(w / 2, h / 2, 0xFF000000u);
  ASSERT_TRUE(WritePngRgba32(Wide(path), plane, {}));
}

class BrushFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scripts_);
    fs::create_directories(bitmaps_);
  }
  std::u16string ScriptFolder() const { return Wide(scripts_) + u"/"; }
  std::u16string BitmapFolder() const { return Wide(bitmaps_) + u"/"; }

  test::TempDir dir_;
  fs::path scripts_ = dir_.Path() / "brush_script";
  fs::path bitmaps_ = dir_.Path() / "brush_bitmap";
  CMangaAlign align_;
  CMangaSystem system_;
};

TEST(BrushFileNames, CopiesAreNamedAfterTheFileAndTheSecond) {
  struct TCase {
    const char16_t* path;
    std::int64_t seconds;
    const char16_t* name;
  };
  const TCase kCases[] = {
      {u"/home/a/tone.png", 123, u"tone_123.png"},
      {u"/home/a/b.c/Leaf.Tip.PNG", 1700000000, u"Leaf.Tip_1700000000.PNG"},
      {u"bare", 5, u"bare_5"},
  };
  for (const TCase& c : kCases) EXPECT_EQ(MaterialCopyName(c.path, c.seconds), c.name);
  EXPECT_EQ(BrushNameOfFile(u"/x/y/thorn.bs"), u"thorn");
  EXPECT_TRUE(IsScriptFileName(u"/x/Y.BS"));
  EXPECT_FALSE(IsScriptFileName(u"/x/y.bs.png"));
}

TEST_F(BrushFiles, TheSameFileTwiceInASecondReplacesItsCopy) {
  WriteText(dir_.Path() / "tone.png", "first");
  const TMaterialCopy a = CopyToBitmapFolder(Wide(dir_.Path() / "tone.png"), BitmapFolder(), 42);
  WriteText(dir_.Path() / "tone.png", "second");
  const TMaterialCopy b = CopyToBitmapFolder(Wide(dir_.Path() / "tone.png"), BitmapFolder(), 42);
  EXPECT_TRUE(a.copied);
  EXPECT_TRUE(b.copied);
  EXPECT_EQ(a.name, u"tone_42.png");
  EXPECT_EQ(b.path, BitmapFolder() + u"tone_42.png");
  EXPECT_EQ(ReadAll(bitmaps_ / "tone_42.png"), "second");

  // A file that cannot be read, or a folder that takes no file, is a failed copy.
  EXPECT_FALSE(CopyToBitmapFolder(Wide(dir_.Path() / "gone.png"), BitmapFolder(), 1).copied);
  EXPECT_FALSE(fs::exists(bitmaps_ / "gone_1.png"));
  EXPECT_FALSE(CopyToBitmapFolder(Wide(dir_.Path() / "tone.png"), Wide(dir_.Path() / "none/"), 1).copied);
  EXPECT_FALSE(CopyToBitmapFolder(Wide(dir_.Path()), BitmapFolder(), 1).copied);
  WriteText(dir_.Path() / "empty.png", "");
  EXPECT_TRUE(CopyToBitmapFolder(Wide(dir_.Path() / "empty.png"), BitmapFolder(), 1).copied);
}

TEST_F(BrushFiles, ABrushsFileGoesWithTheLastBrushThatUsesIt) {
  WriteText(bitmaps_ / "leaf_1.png", "tip");
  WriteText(scripts_ / "mine.bs", "script");
  WriteText(dir_.Path() / "outside.bs", "kept");
  std::vector<CBrushInfo> brushes(4);
  brushes[0].SetTypeBitmap();
  brushes[0].materialFile = u"leaf_1.png";
  brushes[1] = brushes[0];  // a copy shares the file
  brushes[2].SetTypeProgram();
  brushes[2].scriptFile = u"mine.bs";
  brushes[3].SetTypeProgram();
  brushes[3].scriptFile = Wide(dir_.Path() / "outside.bs");

  DeleteBrushFiles(brushes, 0, ScriptFolder(), BitmapFolder());
  EXPECT_TRUE(fs::exists(bitmaps_ / "leaf_1.png"));
  brushes.erase(brushes.begin());
  DeleteBrushFiles(brushes, 0, ScriptFolder(), BitmapFolder());
  EXPECT_FALSE(fs::exists(bitmaps_ / "leaf_1.png"));

  DeleteBrushFiles(brushes, 1, ScriptFolder(), BitmapFolder());
  EXPECT_FALSE(fs::exists(scripts_ / "mine.bs"));
  DeleteBrushFiles(brushes, 2, ScriptFolder(), BitmapFolder());  // a script kept elsewhere stays
  EXPECT_TRUE(fs::exists(dir_.Path() / "outside.bs"));
  DeleteBrushFiles(brushes, 3, ScriptFolder(), BitmapFolder());
  DeleteBrushFiles(brushes, -1, ScriptFolder(), BitmapFolder());
}

TEST_F(BrushFiles, ANameThatLeavesItsFolderDeletesNothing) {
  WriteText(dir_.Path() / "brush.xml", "the list");
  fs::create_directories(bitmaps_ / "sub");
  WriteText(bitmaps_ / "sub" / "x.png", "tip");
  const char16_t* kNames[] = {u"../brush.xml", u"..\\brush.xml", u"", u"..", u".", u"sub/x.png", u"sub"};
  for (const char16_t* name : kNames) {
    SCOPED_TRACE(WideToUtf8(name));
    std::vector<CBrushInfo> brushes(2);
    brushes[0].SetTypeScatter();
    brushes[0].materialFile = name;
    brushes[1].SetTypeProgram();
    brushes[1].scriptFile = name;
    DeleteBrushFiles(brushes, 0, ScriptFolder(), BitmapFolder());
    DeleteBrushFiles(brushes, 1, ScriptFolder(), BitmapFolder());
  }
  EXPECT_TRUE(fs::exists(dir_.Path() / "brush.xml"));
  EXPECT_TRUE(fs::exists(bitmaps_ / "sub" / "x.png"));
  EXPECT_TRUE(fs::exists(bitmaps_));
  EXPECT_TRUE(fs::exists(scripts_));
}

TEST_F(BrushFiles, AnImageGivesOneTipAndAFailureABlankOne) {
  WritePng(bitmaps_ / "dot.png", 40, 30);
  WriteText(bitmaps_ / "broken.png", "not a picture");
  CStrokeMaterialMulti tips;
  CImage32 other(5, 5);
  tips.SetTip(3, other);
  ASSERT_TRUE(LoadMaterialTips(tips, BitmapFolder() + u"dot.png", &align_, &system_));
  EXPECT_EQ(tips.Count(), 1);
  EXPECT_EQ(tips.GetFirst().GetColorImage().GetWidth(), 40);
  EXPECT_EQ(tips.GetFirst().GetColorImage().GetHeight(), 30);

  const CStrokeMaterial blank;
  for (const char16_t* name : {u"broken.png", u"missing.png", u"dot.txt"}) {
    SCOPED_TRACE(WideToUtf8(name));
    ASSERT_TRUE(LoadMaterialTips(tips, BitmapFolder() + u"dot.png", &align_, &system_));
    EXPECT_FALSE(LoadMaterialTips(tips, BitmapFolder() + name, &align_, &system_));
    EXPECT_EQ(tips.Count(), 1);
    EXPECT_EQ(tips.GetFirst().GetColorImage().GetWidth(), blank.GetColorImage().GetWidth());
    EXPECT_NE(tips.GetFirst().GetColorImage().GetWidth(), 40);
  }
}

TEST_F(BrushFiles, ALoadedPictureIsTheTipABitmapBrushPaints) {
  // A 24 px disc of ink.
  CImageTile32 disc;
  disc.Resize(24, 24);
  for (std::int32_t y = 0; y < 24; ++y) {
    for (std::int32_t x = 0; x < 24; ++x) {
      if ((x - 11.5) * (x - 11.5) + (y - 11.5) * (y - 11.5) < 120) disc.SetPixel(x, y, 0xFF000000u);
    }
  }
  ASSERT_TRUE(WritePngRgba32(Wide(bitmaps_ / "disc.png"), disc, {}));
  WriteText(bitmaps_ / "broken.png", "no picture");

  auto paint = [&](const char16_t* file) {
    // The tip of the brush before: an inked square.
    CImage32 square(30, 30);
    square.Fill(0xFF000000u);
    CStrokeMaterialMulti tips;
    tips.SetTip(0, square);
    LoadMaterialTips(tips, BitmapFolder() + file, &align_, &system_);
    frelin_test::TBrushCanvas canvas(32, 200, 80);
    canvas.info = MakeBitmapBrush(u"/home/a/disc.png", file, &tips);
    canvas.info.SetBasics(24, false, false, 0);
    canvas.options.size = 24;
    canvas.brush.SetType(12);
    canvas.Stroke(frelin_test::StrokeLine(20, 40, 180, 40, 2, 1, 1));
    return canvas.InkSum();
  };
  EXPECT_GT(paint(u"disc.png"), 255 * 1000);
  EXPECT_EQ(paint(u"broken.png"), 0);  // a blank tip: nothing, not the last brush's tip
}

// A packed document whose raster layers are painted in growing squares, with an empty 8-bit layer
// and a vector layer among them.
void WriteDocument(const fs::path& path, std::int32_t w, std::int32_t h, std::int32_t painted,
                   CMangaAlign& align, CMangaSystem& system) {
  CMangaEngine engine(&align, &system);
  engine.Reset(w, h);
  std::int32_t index = 0;
  for (std::int32_t i = 0; i < painted; ++i) {
    CMangaLayer* layer = i % 3 == 0   ? engine.AddLayer32(&index, false)
                         : i % 3 == 1 ? engine.AddLayer8(&index, false)
                                      : engine.AddLayer1(&index, false);
    ASSERT_NE(layer, nullptr);
    for (std::int32_t y = 0; y <= i; ++y) {
      for (std::int32_t x = 0; x <= i; ++x) {
        if (i % 3 == 0) layer->GetTile32().SetPixel(10 + x, 10 + y, 0xFF102030u);
        if (i % 3 == 1) layer->GetTile8().SetPixel(10 + x, 10 + y, 200);
        if (i % 3 == 2) layer->GetTile1().SetPixel(10 + x, 10 + y, 1);
      }
    }
    if (i == 0) {
      engine.AddLayer8(&index, false);
      engine.AddVectorLayer(&index, false);
    }
  }
  ASSERT_TRUE(SaveFrpDocument(engine, Wide(path), {}));
}

TEST_F(BrushFiles, APackedDocumentGivesATipAPaintedLayerUpTo32) {
  WriteDocument(bitmaps_ / "three.frp", 64, 64, 3, align_, system_);
  CStrokeMaterialMulti tips;
  ASSERT_TRUE(LoadMaterialTips(tips, BitmapFolder() + u"three.frp", &align_, &system_));
  ASSERT_EQ(tips.Count(), 3);
  double scale = 0;
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tips.GetAt(i, scale).GetColorImage().GetWidth(), i + 1) << i;  // cut to the painted pixels
  }
  WriteDocument(bitmaps_ / "forty.frp", 64, 64, 40, align_, system_);
  ASSERT_TRUE(LoadMaterialTips(tips, BitmapFolder() + u"forty.frp", &align_, &system_));
  EXPECT_EQ(tips.Count(), 32);
  EXPECT_EQ(tips.GetAt(31, scale).GetColorImage().GetWidth(), 32);
}

TEST_F(BrushFiles, OnlyPackedDocumentsPastTheLimitAreTooLarge) {
  WriteDocument(dir_.Path() / "tall.frp", 2048, 3000, 1, align_, system_);
  WriteDocument(dir_.Path() / "square.frp", 2048, 2048, 1, align_, system_);
  WritePng(dir_.Path() / "wide.png", 2100, 4);
  WriteText(dir_.Path() / "broken.frp", "not a document");
  EXPECT_TRUE(IsMaterialTooLarge(Wide(dir_.Path() / "tall.frp")));
  EXPECT_FALSE(IsMaterialTooLarge(Wide(dir_.Path() / "square.frp")));
  EXPECT_FALSE(IsMaterialTooLarge(Wide(dir_.Path() / "wide.png")));
  EXPECT_FALSE(IsMaterialTooLarge(Wide(dir_.Path() / "broken.frp")));
}

TEST_F(BrushFiles, ScriptsAreTriedBeforeTheyAreTakenIn) {
  WriteText(scripts_ / "good.bs",
            "function param1() return 'spread', 0, 100, 30 end\n"
            "function default_size() return 24, 0.25 end\n"
            "function use_base() return true end\n"
            "function main(x, y, p) end\n");
  WriteText(scripts_ / "syntax.bs", "function main(x, y, p)\n");
  WriteText(scripts_ / "raises.bs", "function main(x, y, p) error('no ink here') end\n");
  std::string error;
  EXPECT_TRUE(TestScriptFile(Wide(scripts_ / "good.bs"), error));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(TestScriptFile(Wide(scripts_ / "syntax.bs"), error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(TestScriptFile(Wide(scripts_ / "raises.bs"), error));
  EXPECT_NE(error.find("no ink here"), std::string::npos) << error;
  EXPECT_FALSE(TestScriptFile(Wide(scripts_ / "missing.bs"), error));

  const CBrushInfo brush = MakeScriptBrush(Wide(scripts_ / "good.bs"));
  EXPECT_EQ(brush.type, 11);
  EXPECT_EQ(brush.name, u"good");
  EXPECT_EQ(brush.scriptFile, Wide(scripts_ / "good.bs"));
  EXPECT_EQ(brush.property.count, 1);
  EXPECT_EQ(brush.property.values[0], 30);
  EXPECT_TRUE(brush.useBase);
  EXPECT_EQ(brush.size, 24.0);
  EXPECT_EQ(brush.minR, 0.25);

  CStrokeMaterialMulti tips;
  const CBrushInfo bitmap = MakeBitmapBrush(u"/home/a/Leaf.png", u"Leaf_9.png", &tips);
  EXPECT_EQ(bitmap.type, 12);
  EXPECT_EQ(bitmap.name, u"Leaf");
  EXPECT_EQ(bitmap.materialFile, u"Leaf_9.png");
  EXPECT_EQ(bitmap.GetMaterial(), &tips);
  EXPECT_EQ(bitmap.property.count, 7);
}

}  // namespace
}  // namespace zenk
