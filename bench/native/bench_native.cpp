// The native format's benchmark lines: name, ratio (the reference's cost over ours, higher is better),
// bar, verdict, figures.
#include <snappy.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/fileio/psd/psd_writer.h"
#include "support/bench_timing.h"
#include "support/one_thread.h"
#include "support/page_fixture.h"

namespace {

using namespace zenk;

constexpr int kRepeats = 3;

/// Prints the line; whether it reached its bar.
bool Line(const char* name, double ratio, double bar, const std::string& figures) {
  PrintBenchLine(name, ratio, bar, figures);
  return ratio >= bar;
}

std::string Ms(double seconds) {
  return std::to_string(static_cast<long long>(seconds * 1000.0 + 0.5)) + " ms";
}

template <class Plane, class Tile>
void CompressTiles(const Plane& plane, std::string& out, const Tile* (*bytes)(const typename Plane::Tile&)) {
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      const auto* tile = plane.GetTile(col, row);
      if (tile == nullptr) continue;
      std::string block;
      snappy::Compress(reinterpret_cast<const char*>(bytes(*tile)), Plane::GetBytesPerTile(), &block);
      out += block;
    }
  }
}

const std::uint32_t* Bytes32(const CImage32& t) {
  return t.GetPixels();
}
const std::uint8_t* Bytes8(const CImage8& t) {
  return t.GetPixels();
}
const std::uint8_t* Bytes1(const CImage1& t) {
  return t.GetData();
}

// The reference of a save: one thread of snappy over every tile, then the same write and sync.
void BareSnappySave(const CMangaEngine& engine, const std::string& path) {
  std::string all;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    const CMangaLayer& layer = *engine.GetLayerAt(i);
    if (layer.Is32bpp()) CompressTiles(layer.GetTile32(), all, Bytes32);
    if (layer.Is8bpp()) CompressTiles(layer.GetTile8(), all, Bytes8);
    if (layer.Is1bpp()) CompressTiles(layer.GetTile1(), all, Bytes1);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(all.data(), 1, all.size(), file);
  std::fflush(file);
  ::fsync(::fileno(file));
  std::fclose(file);
}

// One tile of a plane as the file holds it: its snappy block.
struct TCompressedTile {
  std::string block;
  std::size_t rawBytes;
};

template <class Plane, class Tile>
void CollectTiles(const Plane& plane, std::vector<TCompressedTile>& out,
                  const Tile* (*bytes)(const typename Plane::Tile&)) {
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      const auto* tile = plane.GetTile(col, row);
      if (tile == nullptr) continue;
      TCompressedTile t{{}, static_cast<std::size_t>(Plane::GetBytesPerTile())};
      snappy::Compress(reinterpret_cast<const char*>(bytes(*tile)), t.rawBytes, &t.block);
      out.push_back(std::move(t));
    }
  }
}

// The reference of an open: one thread of snappy decoding every tile of the page into a freshly
// allocated tile.
void BareSnappyDecode(const std::vector<TCompressedTile>& tiles, std::vector<char*>& decoded) {
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    decoded[i] = static_cast<char*>(std::malloc(tiles[i].rawBytes));
    if (decoded[i] == nullptr ||
        !snappy::RawUncompress(tiles[i].block.data(), tiles[i].block.size(), decoded[i])) {
      std::abort();
    }
  }
}

// Resident memory of the process in bytes.
std::int64_t ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  long long pages = 0;
  long long resident = 0;
  if (statm == nullptr || std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) resident = 0;
  if (statm != nullptr) std::fclose(statm);
  return resident * ::sysconf(_SC_PAGESIZE);
}

std::int64_t PaintedTileBytes(const CMangaEngine& engine) {
  std::int64_t bytes = 0;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    const CMangaLayer& layer = *engine.GetLayerAt(i);
    if (layer.Is32bpp()) bytes += layer.GetTile32().GetTileBytes();
    if (layer.Is8bpp()) bytes += layer.GetTile8().GetTileBytes();
    if (layer.Is1bpp()) bytes += layer.GetTile1().GetTileBytes();
  }
  return bytes;
}

// `bench_native --memory-page FILE`: opens the page in this fresh process and prints the bytes of its
// painted tiles and the process's resident bytes.
int MemoryPage(const char* path) {
  TDocLoadResult result;
  auto loaded = LoadFrpDocument(Utf8ToWide(path), nullptr, nullptr, result);
  if (loaded == nullptr) return 1;
  std::int64_t levels = 0;
  for (std::int32_t i = 0; i < loaded->GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *loaded->GetLayerAt(i);
    levels += layer.GetMipmap32().GetLevelBytes() + layer.GetMipmap8().GetLevelBytes() +
              layer.GetMipmap().GetLevelBytes() + layer.GetEffectMipmap().GetLevelBytes();
  }
  std::printf("%lld %lld %lld\n", static_cast<long long>(PaintedTileBytes(*loaded)),
              static_cast<long long>(ResidentBytes()), static_cast<long long>(levels));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--memory-page") == 0) return MemoryPage(argv[2]);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("frelin-bench-native-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string frp = (dir / "page.frp").string();
  const std::string bare = (dir / "page.snappy").string();
  const std::string psd = (dir / "page.psd").string();

  CMangaEngine engine(nullptr, nullptr);
  frelin_test::BuildSamplePage(engine);
  CImage32 thumbnail;
  thumbnail.Resize(181, 256);
  const TDocSaveOption option{1767225600, &thumbnail};

  bool ok = true;
  const double reference = BestSeconds([&] { BareSnappySave(engine, bare); }, kRepeats);
  const double save = BestSeconds([&] { SaveFrpDocument(engine, Utf8ToWide(frp), option); }, kRepeats);
  ok &= Line("save", reference / save, 0.67,
             Ms(save) + " against bare snappy " + Ms(reference) + ", " +
                 std::to_string(std::filesystem::file_size(frp) >> 20) + " MiB");

  std::vector<TCompressedTile> tiles;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    const CMangaLayer& layer = *engine.GetLayerAt(i);
    if (layer.Is32bpp()) CollectTiles(layer.GetTile32(), tiles, Bytes32);
    if (layer.Is8bpp()) CollectTiles(layer.GetTile8(), tiles, Bytes8);
    if (layer.Is1bpp()) CollectTiles(layer.GetTile1(), tiles, Bytes1);
  }
  std::vector<char*> decoded(tiles.size(), nullptr);
  const auto freeDecoded = [&] {
    for (char*& tile : decoded) {
      std::free(tile);
      tile = nullptr;
    }
  };
  const double decode = BestSeconds(
      freeDecoded, [&] { BareSnappyDecode(tiles, decoded); }, kRepeats);
  freeDecoded();
  // The opened document is dropped before each run, outside the timed region.
  std::unique_ptr<CMangaEngine> loaded;
  const auto open = [&] {
    TDocLoadResult result;
    loaded = LoadFrpDocument(Utf8ToWide(frp), nullptr, nullptr, result);
    if (loaded == nullptr) std::fprintf(stderr, "open failed: %d\n", static_cast<int>(result.error));
  };
  const double openAlone = BestSeconds([&] { loaded.reset(); }, [&] { OnOneThread(open); }, kRepeats);
  const std::string against = " against bare snappy " + Ms(decode) + " (one thread, fresh tiles)";
  ok &= Line("open", decode / openAlone, 0.67, Ms(openAlone) + " on one thread" + against);
  const double openPage = BestSeconds([&] { loaded.reset(); }, open, kRepeats);
  ok &= Line("open-page", decode / openPage, 2.0, Ms(openPage) + against);
  loaded.reset();

  // memory-page: a fresh process opens the page; the allowed bytes are those of its painted tiles.
  {
    const std::string command = "'" + std::string(argv[0]) + "' --memory-page '" + frp + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    long long painted = 0;
    long long resident = 0;
    long long levels = 0;
    const bool read =
        child != nullptr && std::fscanf(child, "%lld %lld %lld", &painted, &resident, &levels) == 3;
    if (child != nullptr) ::pclose(child);
    if (!read || resident <= 0) {
      std::printf("%-13s  the page could not be opened in a fresh process\n", "memory-page");
      ok = false;
    } else {
      char figures[160];
      std::snprintf(figures, sizeof figures,
                    "%7.0f MiB of painted tiles in %.0f MiB resident (mip levels %.0f MiB)",
                    painted / 1048576.0, resident / 1048576.0, levels / 1048576.0);
      ok &= Line("memory-page", static_cast<double>(painted) / static_cast<double>(resident), 0.8, figures);
    }
  }

  // psd-save and psd-open: the same page as a layered PSD, within twice the native file's times.
  const double psdSave = BestSeconds(
      [&] {
        if (!WritePsdFile(Utf8ToWide(psd), engine, {}, nullptr, nullptr, nullptr)) std::abort();
      },
      kRepeats);
  ok &= Line("psd-save", save / psdSave, 0.5,
             Ms(psdSave) + " against the .frp save " + Ms(save) + ", " +
                 std::to_string(std::filesystem::file_size(psd) >> 20) + " MiB");
  const double psdOpen = BestSeconds([&] { loaded.reset(); },
                                     [&] {
                                       loaded = std::make_unique<CMangaEngine>(nullptr, nullptr);
                                       if (!ReadPsdLayered(Utf8ToWide(psd), *loaded, true, false, nullptr))
                                         std::abort();
                                     },
                                     kRepeats);
  loaded.reset();
  ok &= Line("psd-open", openPage / psdOpen, 0.5, Ms(psdOpen) + " against open-page " + Ms(openPage));

  const double summary = BestSeconds(
      [&] {
        CImage32 image;
        TDocumentInfo info;
        LoadFrpThumbnail(Utf8ToWide(frp), image);
        LoadFrpDocumentInfo(Utf8ToWide(frp), info);
      },
      20);
  char figures[96];
  std::snprintf(figures, sizeof figures, "%.0f us for thumbnail and summary against opening", summary * 1e6);
  ok &= Line("summary", openPage / summary, 50.0, figures);

  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
