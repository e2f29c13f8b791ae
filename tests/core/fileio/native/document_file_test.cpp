/*
 * Saves documents to a temporary directory and reads them back through the full loader, the
 * thumbnail loader and the info loader, comparing what returns with the engine that was saved.
 * Tests that matter for both forms loop over a small table of file names, since the name is what
 * selects the form. The remaining tests cover what surrounds a plain round trip: a save that runs
 * out of room, halves of a pair that are missing or come from different saves, and loading into an
 * engine that already holds a document. Several of them rely on the fixture document starting at
 * revision 7 with no creation time.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/native/native_test_document.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

using frelin_test::DocumentDigest;
using frelin_test::MakeNativeTestDocument;
using frelin_test::ReadBytes;
using frelin_test::WriteBytes;

constexpr std::int64_t kSaveTime = 1767225600;  // 2026-01-01 00:00:00 UTC

std::u16string Wide(const std::string& path) {
  return Utf8ToWide(path);
}

// The saver gets no other hint about the form than the path, so the extension in file decides
// between a pair and a packed file. The name only labels failures.
struct TFormat {
  const char* name;
  const char* file;
};
constexpr TFormat kFormats[] = {{"pair", "page.frl"}, {"packed", "page.frp"}};

TEST(NativeDocument, SaveThenOpenGivesTheSameDocumentInBothForms) {
  for (const TFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    test::TempDir dir;
    const std::u16string path = Wide(dir.File(format.file));
    auto engine = MakeNativeTestDocument();
    const CImage32 thumbnail = frelin_test::MakeTestThumbnail();
    ASSERT_TRUE(SaveNativeDocument(*engine, path, {kSaveTime, &thumbnail}));
    // A successful save changes the engine too: the revision goes from 7 to 8, and the creation
    // time, 0 until then, becomes the time of this first save.
    EXPECT_EQ(engine->GetRevision(), 8);
    EXPECT_EQ(engine->GetCreateTime(), kSaveTime);

    TDocLoadResult result;
    auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
    ASSERT_NE(loaded, nullptr) << static_cast<int>(result.error);
    EXPECT_EQ(DocumentDigest(*loaded), DocumentDigest(*engine));
    // The active layer is part of the stored document, so the page opens where it was left.
    EXPECT_EQ(loaded->GetActiveIndex(), 6);
    EXPECT_EQ(loaded->GetRevision(), 8);
    EXPECT_EQ(loaded->GetCreateTime(), kSaveTime);
    EXPECT_TRUE(result.timeVerified);
    EXPECT_EQ(loaded->GetComicGuide(), engine->GetComicGuide());
    EXPECT_FALSE(loaded->IsModified());
    ASSERT_EQ(loaded->GetSelects().GetCount(), 1);
    for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) {
      EXPECT_TRUE(loaded->GetLayerAt(i)->GetProp() == engine->GetLayerAt(i)->GetProp()) << "layer " << i;
    }
    // The pixels outside the canvas came back where they were.
    const CMangaLayer& wide = *loaded->GetLayerAt(3);
    // This layer starts 128 pixels outside the canvas. The coordinates below count from the corner
    // of its own plane, so the two pixels test areas near opposite corners of the plane.
    EXPECT_EQ(wide.GetOffsetX(), -128);
    EXPECT_EQ(wide.GetTile32().GetPixel(3, 4), 0xFF112233u);
    EXPECT_EQ(wide.GetTile32().GetPixel(wide.GetWidth() - 56, wide.GetHeight() - 28), 0x80FFFFFFu);

    CImage32 readBack;
    // The thumbnail and the document info are read from the path alone, without an engine being
    // built for them.
    ASSERT_TRUE(LoadFrpThumbnail(path, readBack));
    ASSERT_EQ(readBack.GetWidth(), 40);
    ASSERT_EQ(readBack.GetHeight(), 30);
    // 1200 is the full 40 x 30 pixels, which is why the size is asserted first.
    EXPECT_TRUE(std::equal(readBack.GetPixels(), readBack.GetPixels() + 1200, thumbnail.GetPixels()));

    TDocumentInfo info;
    ASSERT_TRUE(LoadFrpDocumentInfo(path, info));
    EXPECT_EQ(info.width, engine->GetWidth());
    EXPECT_EQ(info.height, engine->GetHeight());
    EXPECT_EQ(info.dpi, 350);
    EXPECT_EQ(info.layerCount, engine->GetLayers().GetCount());
    EXPECT_EQ(info.comicCount, 1);
  }
}

// Returns an empty string for equal planes, "size" when the dimensions differ, or else "x,y" of
// the first differing pixel, row by row. Comparing that string with "" makes a failed test print
// the place.
template <class Plane>
std::string PlaneDifference(const Plane& a, const Plane& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return "size";
  for (std::int32_t y = 0; y < a.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < a.GetWidth(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

// Works for the level chains of all three depths. The opened chain is checked for null before it
// is read, and an assertion that fails here leaves only this helper, so the caller goes on with
// the next layer.
template <class Chain>
void ExpectSameLevels(Chain& opened, Chain& built) {
  // The levels above the first, then the first, which the opened page makes when it is read.
  for (std::int32_t k : {2, 3, 4, 5, 6, 7, 1}) {
    ASSERT_NE(opened.GetLevel(k), nullptr);
    EXPECT_EQ(PlaneDifference(*opened.GetLevel(k), *built.GetLevel(k)), "") << "level " << k;
  }
}

TEST(NativeDocument, AnOpenedPageShowsTheLevelsAndPicturesOfItsLayers) {
  // The layers are made ready side by side on the workers; each must come out as on its own.
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("page.frp"));
  CMangaEngine engine(nullptr, nullptr);
  frelin_test::BuildSamplePage(engine, 0.12);
  ASSERT_TRUE(SaveNativeDocument(engine, path, {kSaveTime, nullptr}));
  TDocLoadResult result;
  auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
  ASSERT_NE(loaded, nullptr) << static_cast<int>(result.error);
  ASSERT_EQ(loaded->GetLayers().GetCount(), engine.GetLayers().GetCount());
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    SCOPED_TRACE("layer " + std::to_string(i));
    CMangaLayer& built = *engine.GetLayerAt(i);
    CMangaLayer& opened = *loaded->GetLayerAt(i);
    if (!built.IsRaster()) continue;
    // Only the built layer is refreshed, to serve as the reference. The opened one is compared
    // just as the loader left it; refreshing it here would hide a level or thumbnail that the
    // loader failed to make.
    built.ResizeThumbnail();
    built.RefreshAll();
    if (built.Is32bpp()) {
      EXPECT_EQ(PlaneDifference(opened.GetThumbnail32(), built.GetThumbnail32()), "");
    } else {
      // Layers of 8 bits and of 1 bit both have their thumbnail in the 8-bit plane.
      EXPECT_EQ(PlaneDifference(opened.GetThumbnail8(), built.GetThumbnail8()), "");
    }
    if (built.Is32bpp()) ExpectSameLevels(opened.GetMipmap32(), built.GetMipmap32());
    if (built.Is8bpp()) ExpectSameLevels(opened.GetMipmap8(), built.GetMipmap8());
    if (built.Is1bpp()) ExpectSameLevels(opened.GetMipmap(), built.GetMipmap());
  }
}

// The digest holds every object's stored form and raster; these are the things it could miss.
TEST(NativeDocument, VectorAndTextLayersComeBackWithTheirRastersAndTheSnapGuides) {
  for (const TFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    test::TempDir dir;
    const std::u16string path = Wide(dir.File(format.file));
    auto engine = MakeNativeTestDocument();
    ASSERT_TRUE(SaveNativeDocument(*engine, path, {kSaveTime, nullptr}));
    TDocLoadResult result;
    auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
    ASSERT_NE(loaded, nullptr) << static_cast<int>(result.error);
    // The fixture has its text layer on top and the vector layer just below, so both are found
    // from the end of the list.
    const std::int32_t top = loaded->GetLayers().GetCount() - 1;

    const CMangaLayer& vector = *loaded->GetLayerAt(top - 1);
    ASSERT_TRUE(vector.IsVector());
    EXPECT_EQ(vector.GetVectorCount(), 9);
    const CMangaVectors& objects = vector.GetVectors();
    ASSERT_EQ(objects.GetCount(), engine->GetLayerAt(top - 1)->GetVectors().GetCount());
    EXPECT_EQ(objects.GetItem(2)->GetProp().name, u"吹き出し枠");
    // Checks a hidden object, since visible ones could pass even if the flag were lost and left at
    // a default of true.
    EXPECT_FALSE(objects.GetItem(2)->GetProp().visible);
    const CMangaVector& bits = *objects.GetItem(7);
    ASSERT_EQ(bits.GetKind(), VectorKind::Image);
    ASSERT_EQ(bits.GetImageBpp(), 1);
    // The chequer of the fixture: every third row, alternate columns, shifted on odd thirds.
    EXPECT_EQ(bits.GetTile1().GetPixel(130, 0), 1);
    EXPECT_EQ(bits.GetTile1().GetPixel(129, 0), 0);
    EXPECT_EQ(bits.GetTile1().GetPixel(129, 3), 1);
    EXPECT_EQ(bits.GetTile1().GetPixel(130, 3), 0);
    // 128 is 3 * 42 + 2, not a multiple of three, so this row is blank although the same column is
    // set in row 0.
    EXPECT_EQ(bits.GetTile1().GetPixel(130, 128), 0);
    EXPECT_EQ(bits.GetRect().x, 60);
    const CMangaVector& words = *objects.GetItem(8);
    ASSERT_EQ(words.GetKind(), VectorKind::Text);
    EXPECT_EQ(words.GetTile32().GetWidth(), 24);
    EXPECT_EQ(words.GetTile32().GetPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(words.GetRect().x, 150);

    const CMangaLayer& text = *loaded->GetLayerAt(top);
    ASSERT_TRUE(text.IsText());
    EXPECT_EQ(text.GetTextOffsetX(), 37);
    EXPECT_EQ(text.GetTextOffsetY(), -5);
    EXPECT_EQ(text.GetTextBalloon().GetLineCount(), 2);
    EXPECT_EQ(text.GetTextBalloon().GetLine(1), u"だめだ…");
    EXPECT_EQ(text.GetTextBalloon().GetColor(), 0xFF204080u);
    EXPECT_FALSE(text.GetTextBalloon().GetAntialias());
    // The font is missing here; the stored raster stands, it is not rendered anew.
    EXPECT_EQ(text.GetTile32().GetWidth(), 50);
    EXPECT_EQ(text.GetTile32().GetPixel(3, 3), 0xFF204080u);
    // Together with the pixel before it this marks the left edge of the painted area, so a raster
    // shifted by one column would be caught.
    EXPECT_EQ(text.GetTile32().GetPixel(2, 3), 0u);

    const std::vector<CSnapData>& snaps = loaded->GetSnaps();
    const std::vector<CSnapData>& saved = engine->GetSnaps();
    ASSERT_EQ(snaps.size(), saved.size());
    for (std::size_t i = 0; i < snaps.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(snaps[i].name, saved[i].name);
      EXPECT_EQ(snaps[i].type, saved[i].type);
      EXPECT_EQ(snaps[i].rad, saved[i].rad);
      EXPECT_EQ(snaps[i].x, saved[i].x);
      EXPECT_EQ(snaps[i].y, saved[i].y);
      EXPECT_EQ(snaps[i].ellipse, saved[i].ellipse);
      EXPECT_EQ(snaps[i].vanishCount, saved[i].vanishCount);
      ASSERT_EQ(snaps[i].points.size(), saved[i].points.size());
      for (std::size_t k = 0; k < snaps[i].points.size(); ++k) {
        EXPECT_EQ(snaps[i].points[k].x, saved[i].points[k].x);
        EXPECT_EQ(snaps[i].points[k].y, saved[i].points[k].y);
      }
      // All four vanishing points are compared, whatever vanishCount says, so the unused ones have
      // to survive as well.
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(snaps[i].vanish[k].x, saved[i].vanish[k].x);
        EXPECT_EQ(snaps[i].vanish[k].y, saved[i].vanish[k].y);
      }
    }
  }
}

TEST(NativeDocument, OnlyTheFirstTenSnapGuidesAreKept) {
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("page.frp"));
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(64, 64, LayerKind::Bit1);
  // The guides are numbered through x from 0 to 11. After loading ten remain and the last has x =
  // 9, so it is the two added last that are dropped.
  for (int i = 0; i < 12; ++i) {
    CSnapData snap;
    snap.type = 1;
    snap.x = i;
    engine.GetSnaps().push_back(snap);
  }
  ASSERT_TRUE(SaveNativeDocument(engine, path, {kSaveTime, nullptr}));
  TDocLoadResult result;
  auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->GetSnaps().size(), 10u);
  EXPECT_EQ(loaded->GetSnaps().back().x, 9);
}

TEST(NativeDocument, AResavedDocumentKeepsItsCreationTime) {
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("page.frp"));
  auto engine = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*engine, path, {kSaveTime, nullptr}));
  // The second save is an hour later and finds a creation time already set, so it keeps that one.
  // The revision still rises with each save, from 7 over 8 to 9.
  ASSERT_TRUE(SaveNativeDocument(*engine, path, {kSaveTime + 3600, nullptr}));
  TDocLoadResult result;
  auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetCreateTime(), kSaveTime);
  EXPECT_EQ(loaded->GetRevision(), 9);
  CImage32 none;
  // The saves were given no thumbnail, and asking for one then reports failure instead of handing
  // out an empty picture.
  EXPECT_FALSE(LoadFrpThumbnail(path, none));
}

// A tile erased to nothing since it was made is freed by the save and left out of the file, whose
// checksums still hold, in both forms.
TEST(NativeDocument, AnErasedTileIsLeftOutOfTheFileAndTheLayer) {
  for (const TFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    test::TempDir dir;
    const std::u16string path = Wide(dir.File(format.file));
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(400, 300, LayerKind::Bit32);
    CImageTile32& plane = engine.GetActiveLayer()->GetTile32();
    plane.FillRect(0, 0, 400, 300, 0xFF204060u);
    // The rectangle covers exactly tile (1, 1). Its colour is white with alpha 0, so the pixel
    // words are not zero: a 32-bit tile counts as empty by its alpha and not by its raw value.
    plane.FillRect(128, 128, 128, 128, 0x00FFFFFFu);
    // The 400 x 300 canvas has 4 x 3 = 12 tiles. The blank one is still allocated at this point,
    // so 11 are expected to remain after the save.
    const std::int32_t painted = plane.CountTiles() - 1;
    ASSERT_TRUE(SaveNativeDocument(engine, path, {kSaveTime, nullptr}));
    EXPECT_FALSE(plane.TileExists(1, 1));
    EXPECT_EQ(plane.CountTiles(), painted);

    TDocLoadResult result;
    auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
    ASSERT_NE(loaded, nullptr) << static_cast<int>(result.error);
    EXPECT_EQ(DocumentDigest(*loaded), DocumentDigest(engine));
    EXPECT_EQ(loaded->GetLayerAt(0)->GetTile32().CountTiles(), painted);
  }
}

TEST(NativeDocument, AnEmptyLayerCostsOnlyItsHeader) {
  test::TempDir dir;
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(4000, 4000, LayerKind::Bit32);
  const std::u16string path = Wide(dir.File("empty.frp"));
  ASSERT_TRUE(SaveNativeDocument(engine, path, {kSaveTime, nullptr}));
  // Stored in full, the pixels would take 4000 * 4000 * 4 = 64000000 bytes. The file stays under
  // 4096 because a layer that was never painted has no tiles to write.
  EXPECT_LT(std::filesystem::file_size(dir.File("empty.frp")), 4096u);
}

// A write that runs out of room, as on a full disk, must leave the old file, the document and its
// revision as they were.
TEST(NativeDocument, AFailedSaveLeavesTheOldFileAndTheDocument) {
  for (const TFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    test::TempDir dir;
    const std::u16string path = Wide(dir.File(format.file));
    CMangaEngine small(nullptr, nullptr);
    small.NewCanvas(64, 64, LayerKind::Bit1);
    // An older, small document is put at the path first. Its 64-pixel width tells it at the end
    // from the one whose save fails.
    ASSERT_TRUE(SaveNativeDocument(small, path, {kSaveTime, nullptr}));
    const auto oldXml = ReadBytes(dir.File(format.file));

    auto engine = MakeNativeTestDocument();
    const std::string before = DocumentDigest(*engine);
    // The number of directory entries is compared again later, so a temporary file left behind by
    // the failed save would be noticed.
    const auto oldFiles = std::distance(std::filesystem::directory_iterator(dir.Path()), {});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, as it would on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limit.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked only after the limit and the signal are back to normal,
    // because the limit applies to every file the process writes, including the output of the test
    // run.
    const bool saved_ok = SaveNativeDocument(*engine, path, {kSaveTime, nullptr});
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(engine->GetRevision(), 7);
    EXPECT_EQ(engine->GetCreateTime(), 0);
    // The revision and creation time are checked separately above, so a save has to put them back,
    // or set them only once the files are in place.
    EXPECT_EQ(DocumentDigest(*engine), before);
    EXPECT_EQ(ReadBytes(dir.File(format.file)), oldXml);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), oldFiles);
    // For a pair, only the XML half was compared byte by byte. Opening the document also shows
    // that the old binary half is still there and fits.
    TDocLoadResult result;
    auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 64);
  }
}

TEST(NativeDocument, TheTwoHalvesOfAPairAreToldApartWhenMissing) {
  test::TempDir dir;
  const std::string xml = dir.File("page.frl");
  auto engine = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*engine, Wide(xml), {kSaveTime, nullptr}));
  const auto xmlBytes = ReadBytes(xml);
  const auto binBytes = ReadBytes(xml + "bin");
  TDocLoadResult result;

  std::filesystem::remove(xml);
  EXPECT_EQ(LoadFrpDocument(Wide(xml), nullptr, nullptr, result), nullptr);
  // The XML is gone but its binary half remains, and that remainder is what separates this case
  // from a document that does not exist.
  EXPECT_EQ(result.error, DocLoadError::MissingXml);

  WriteBytes(xml, xmlBytes);
  std::filesystem::remove(xml + "bin");
  EXPECT_EQ(LoadFrpDocument(Wide(xml), nullptr, nullptr, result), nullptr);
  EXPECT_EQ(result.error, DocLoadError::MissingBinary);

  std::filesystem::remove(xml);
  EXPECT_EQ(LoadFrpDocument(Wide(xml), nullptr, nullptr, result), nullptr);
  // The binary half was already removed above, so nothing is left at either name and the error
  // changes from a missing part to NotFound.
  EXPECT_EQ(result.error, DocLoadError::NotFound);
}

TEST(NativeDocument, HalvesOfDifferentSavesAreNeverOpenedTogether) {
  test::TempDir dir;
  const std::string xml = dir.File("page.frl");
  auto engine = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*engine, Wide(xml), {kSaveTime, nullptr}));
  // Taken before the second save replaces the file, to be put back beside the newer XML.
  const auto firstBin = ReadBytes(xml + "bin");
  // The new name makes the two saves differ in content and not just in time.
  engine->GetLayerAt(0)->SetName(u"renamed");
  ASSERT_TRUE(SaveNativeDocument(*engine, Wide(xml), {kSaveTime + 60, nullptr}));

  // The older binary half beside the newer XML: its copy of the XML is the older save's, so neither
  // matches, and the document is refused.
  WriteBytes(xml + "bin", firstBin);
  TDocLoadResult result;
  EXPECT_EQ(LoadFrpDocument(Wide(xml), nullptr, nullptr, result), nullptr);
  EXPECT_EQ(result.error, DocLoadError::MismatchedParts);
}

TEST(NativeDocument, ASaveCutBetweenItsRenamesOpensAsTheNewDocument) {
  test::TempDir dir;
  const std::string xml = dir.File("page.frl");
  auto engine = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*engine, Wide(xml), {kSaveTime, nullptr}));
  const auto firstXml = ReadBytes(xml);
  engine->GetLayerAt(0)->SetName(u"renamed");
  ASSERT_TRUE(SaveNativeDocument(*engine, Wide(xml), {kSaveTime + 60, nullptr}));
  const auto secondXml = ReadBytes(xml);

  // The chunk file is renamed first; a crash before the second rename leaves the old XML.
  WriteBytes(xml, firstXml);
  TDocLoadResult result;
  auto loaded = LoadFrpDocument(Wide(xml), nullptr, nullptr, result);
  ASSERT_NE(loaded, nullptr) << static_cast<int>(result.error);
  EXPECT_EQ(DocumentDigest(*loaded), DocumentDigest(*engine));
  // Opening also completes the interrupted save: the loader writes the newer XML to disk. A load
  // of such a pair therefore changes a file.
  EXPECT_EQ(ReadBytes(xml), secondXml);
}

TEST(NativeDocument, ImportAddsTheLayersWithNewIdsAndAFailedImportChangesNothing) {
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("page.frp"));
  auto source = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*source, path, {kSaveTime, nullptr}));

  // Source and target come from the same maker and so hold the same ids. Every imported layer
  // would clash with an existing one if the import did not give out new ids.
  auto target = MakeNativeTestDocument();
  const std::int32_t count = target->GetLayers().GetCount();
  const std::string before = DocumentDigest(*target);
  TDocLoadResult result;
  // The failed import runs first, on the same target as the successful one, so anything it left
  // behind would also upset the layer count below.
  EXPECT_FALSE(LoadFrpDocument(Wide(dir.File("missing.frp")), *target, TMangaLoadInfo(true), result));
  EXPECT_EQ(DocumentDigest(*target), before);

  ASSERT_TRUE(LoadFrpDocument(path, *target, TMangaLoadInfo(true), result));
  ASSERT_EQ(target->GetLayers().GetCount(), 2 * count);
  // The set drops repeated ids, so its size reaches twice the count only when all of them differ.
  std::set<std::int32_t> ids;
  for (std::int32_t i = 0; i < 2 * count; ++i) ids.insert(target->GetLayerAt(i)->GetId());
  EXPECT_EQ(static_cast<std::int32_t>(ids.size()), 2 * count);
  // The imported folder's members still belong to it, under its new id.
  const CMangaLayer& folder = *target->GetLayerAt(count + 11);
  ASSERT_TRUE(folder.IsFolder());
  for (std::int32_t i = count + 8; i < count + 11; ++i) {
    EXPECT_EQ(target->GetLayerAt(i)->GetParentId(), folder.GetId());
  }
  EXPECT_EQ(target->GetLayerAt(count + 3)->GetTile32().GetPixel(3, 4), 0xFF112233u);
  // The first imported layer becomes the active one, not the layer that was active in either
  // document.
  EXPECT_EQ(target->GetActiveIndex(), count);
}

TEST(NativeDocument, OpeningIntoAnOpenEngineReplacesItsDocument) {
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("page.frp"));
  auto source = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*source, path, {kSaveTime, nullptr}));
  CMangaEngine target(nullptr, nullptr);
  // The target already has a canvas of another size and depth, so whatever remained of it would
  // show in the digest.
  target.NewCanvas(30, 20, LayerKind::Bit8);
  TDocLoadResult result;
  // The default load info replaces the open document, where the import above passed true to add to
  // it.
  ASSERT_TRUE(LoadFrpDocument(path, target, {}, result));
  EXPECT_EQ(DocumentDigest(target), DocumentDigest(*source));
  EXPECT_EQ(target.GetActiveIndex(), 6);
}

}  // namespace
}  // namespace zenk
