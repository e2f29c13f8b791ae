#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "core/base/text_convert.h"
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
    EXPECT_EQ(engine->GetRevision(), 8);
    EXPECT_EQ(engine->GetCreateTime(), kSaveTime);

    TDocLoadResult result;
    auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
    ASSERT_NE(loaded, nullptr) << static_cast<int>(result.error);
    EXPECT_EQ(DocumentDigest(*loaded), DocumentDigest(*engine));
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
    EXPECT_EQ(wide.GetOffsetX(), -128);
    EXPECT_EQ(wide.GetTile32().GetPixel(3, 4), 0xFF112233u);
    EXPECT_EQ(wide.GetTile32().GetPixel(wide.GetWidth() - 56, wide.GetHeight() - 28), 0x80FFFFFFu);

    CImage32 readBack;
    ASSERT_TRUE(LoadFrpThumbnail(path, readBack));
    ASSERT_EQ(readBack.GetWidth(), 40);
    ASSERT_EQ(readBack.GetHeight(), 30);
    EXPECT_TRUE(std::equal(readBack.GetPixels(), readBack.GetPixels() + 1200, thumbnail.GetPixels()));

    TDocumentInfo info;
    ASSERT_TRUE(LoadFrpDocumentInfo(path, info));
    EXPECT_EQ(info.width, engine->GetWidth());
    EXPECT_EQ(info.height, engine->GetHeight());
    EXPECT_EQ(info.dpi, 350);
    EXPECT_EQ(info.layerCount, engine->GetLayers().GetCount());
  }
}

TEST(NativeDocument, AResavedDocumentKeepsItsCreationTime) {
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("page.frp"));
  auto engine = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*engine, path, {kSaveTime, nullptr}));
  ASSERT_TRUE(SaveNativeDocument(*engine, path, {kSaveTime + 3600, nullptr}));
  TDocLoadResult result;
  auto loaded = LoadFrpDocument(path, nullptr, nullptr, result);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetCreateTime(), kSaveTime);
  EXPECT_EQ(loaded->GetRevision(), 9);
  CImage32 none;
  EXPECT_FALSE(LoadFrpThumbnail(path, none));
}

TEST(NativeDocument, AnEmptyLayerCostsOnlyItsHeader) {
  test::TempDir dir;
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(4000, 4000, LayerKind::Bit32);
  const std::u16string path = Wide(dir.File("empty.frp"));
  ASSERT_TRUE(SaveNativeDocument(engine, path, {kSaveTime, nullptr}));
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
    ASSERT_TRUE(SaveNativeDocument(small, path, {kSaveTime, nullptr}));
    const auto oldXml = ReadBytes(dir.File(format.file));

    auto engine = MakeNativeTestDocument();
    const std::string before = DocumentDigest(*engine);
    const auto oldFiles = std::distance(std::filesystem::directory_iterator(dir.Path()), {});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool saved_ok = SaveNativeDocument(*engine, path, {kSaveTime, nullptr});
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(engine->GetRevision(), 7);
    EXPECT_EQ(engine->GetCreateTime(), 0);
    EXPECT_EQ(DocumentDigest(*engine), before);
    EXPECT_EQ(ReadBytes(dir.File(format.file)), oldXml);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), oldFiles);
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
  EXPECT_EQ(result.error, DocLoadError::MissingXml);

  WriteBytes(xml, xmlBytes);
  std::filesystem::remove(xml + "bin");
  EXPECT_EQ(LoadFrpDocument(Wide(xml), nullptr, nullptr, result), nullptr);
  EXPECT_EQ(result.error, DocLoadError::MissingBinary);

  std::filesystem::remove(xml);
  EXPECT_EQ(LoadFrpDocument(Wide(xml), nullptr, nullptr, result), nullptr);
  EXPECT_EQ(result.error, DocLoadError::NotFound);
}

TEST(NativeDocument, HalvesOfDifferentSavesAreNeverOpenedTogether) {
  test::TempDir dir;
  const std::string xml = dir.File("page.frl");
  auto engine = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*engine, Wide(xml), {kSaveTime, nullptr}));
  const auto firstBin = ReadBytes(xml + "bin");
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
  EXPECT_EQ(ReadBytes(xml), secondXml);
}

TEST(NativeDocument, ImportAddsTheLayersWithNewIdsAndAFailedImportChangesNothing) {
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("page.frp"));
  auto source = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*source, path, {kSaveTime, nullptr}));

  auto target = MakeNativeTestDocument();
  const std::int32_t count = target->GetLayers().GetCount();
  const std::string before = DocumentDigest(*target);
  TDocLoadResult result;
  EXPECT_FALSE(LoadFrpDocument(Wide(dir.File("missing.frp")), *target, {TMangaLoadInfo::kImport}, result));
  EXPECT_EQ(DocumentDigest(*target), before);

  ASSERT_TRUE(LoadFrpDocument(path, *target, {TMangaLoadInfo::kImport}, result));
  ASSERT_EQ(target->GetLayers().GetCount(), 2 * count);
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
  EXPECT_EQ(target->GetActiveIndex(), count);
}

TEST(NativeDocument, OpeningIntoAnOpenEngineReplacesItsDocument) {
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("page.frp"));
  auto source = MakeNativeTestDocument();
  ASSERT_TRUE(SaveNativeDocument(*source, path, {kSaveTime, nullptr}));
  CMangaEngine target(nullptr, nullptr);
  target.NewCanvas(30, 20, LayerKind::Bit8);
  TDocLoadResult result;
  ASSERT_TRUE(LoadFrpDocument(path, target, {}, result));
  EXPECT_EQ(DocumentDigest(target), DocumentDigest(*source));
  EXPECT_EQ(target.GetActiveIndex(), 6);
}

}  // namespace
}  // namespace zenk
