// The native format's benchmark lines: name, ratio (the reference's cost over ours, higher is better),
// bar, verdict, figures.
#include <malloc.h>
#include <snappy.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/parallel.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/fileio/psd/psd_writer.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"
#include "support/bench_folder.h"
#include "support/bench_timing.h"
#include "support/one_thread.h"
#include "support/page_fixture.h"

namespace {

using namespace zenk;

constexpr int kRepeats = 3;
/// The zoom of the memory lines' view: one that draws mip level 1 (above 25 %, up to 50 %).
constexpr double kViewZoom = 0.33;

/// Prints the line; whether it reached its bar.
bool Line(const char* name, double ratio, double bar, const std::string& figures) {
  PrintBenchLine(name, ratio, bar, figures);
  return ratio >= bar;
}

std::string Ms(double seconds) {
  return std::to_string(static_cast<long long>(seconds * 1000.0 + 0.5)) + " ms";
}

template <class Plane, class Tile>
void CollectRaw(const Plane& plane, std::vector<std::pair<const char*, std::size_t>>& out,
                const Tile* (*bytes)(const typename Plane::Tile&)) {
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      const auto* tile = plane.GetTile(col, row);
      if (tile != nullptr)
        out.emplace_back(reinterpret_cast<const char*>(bytes(*tile)), Plane::GetBytesPerTile());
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

// The reference of a save: snappy's raw compress of every tile, one after the other, into one buffer
// that is made (and touched) once and reused by every run, then the same write and sync of the bytes.
class CBareSnappySave {
 public:
  explicit CBareSnappySave(const CMangaEngine& engine) {
    for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
      const CMangaLayer& layer = *engine.GetLayerAt(i);
      if (layer.Is32bpp()) CollectRaw(layer.GetTile32(), tiles_, Bytes32);
      if (layer.Is8bpp()) CollectRaw(layer.GetTile8(), tiles_, Bytes8);
      if (layer.Is1bpp()) CollectRaw(layer.GetTile1(), tiles_, Bytes1);
    }
    std::size_t bound = 0;
    for (const auto& tile : tiles_) bound += snappy::MaxCompressedLength(tile.second);
    buffer_.assign(bound, 0);
  }

  /// The bytes written.
  std::size_t Save(const std::string& path) {
    std::size_t used = 0;
    for (const auto& [data, size] : tiles_) {
      std::size_t length = 0;
      snappy::RawCompress(data, size, buffer_.data() + used, &length);
      used += length;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(buffer_.data(), 1, used, file) != used || std::fflush(file) != 0 ||
        ::fsync(::fileno(file)) != 0) {
      std::abort();
    }
    std::fclose(file);
    return used;
  }

 private:
  std::vector<std::pair<const char*, std::size_t>> tiles_;
  std::vector<char> buffer_;
};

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

// The same decode on every core: the tiles dealt out round the workers as the reader deals them.
void BareSnappyDecodeOnCores(const std::vector<TCompressedTile>& tiles, std::vector<char*>& decoded) {
  const int count = static_cast<int>(tiles.size());
  const int bands = std::max(1, std::min(count, GetProcessorCount() * 4));
  RunWorkers(bands, [&](int band) {
    for (int i = band; i < count; i += bands) {
      decoded[i] = static_cast<char*>(std::malloc(tiles[i].rawBytes));
      if (decoded[i] == nullptr ||
          !snappy::RawUncompress(tiles[i].block.data(), tiles[i].block.size(), decoded[i])) {
        std::abort();
      }
    }
  });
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

// A view of 1920 x 1080 that shows nothing on a screen.
class CNoWindow : public IViewWindow {
 public:
  void PresentRect(const CImage32&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) override {}
};

// `bench_native --memory-page FILE one|cores`: opens the page in this fresh process, on one thread or on
// every core, and views it once at 33 %, as the artist sees a page: the part of mip level 1 that the
// view shows is then made.
// Prints the bytes of the painted tiles, the process's resident bytes and the mip level bytes held.
int MemoryPage(const char* path, bool oneThread) {
  CMangaSystem system;
  system.SetMultiThread(!oneThread);
  std::unique_ptr<CMangaEngine> loaded;
  const auto openAndView = [&] {
    TDocLoadResult result;
    loaded = LoadFrpDocument(Utf8ToWide(path), nullptr, &system, result);
    if (loaded == nullptr) return;
    CMangaView view;
    CNoWindow window;
    view.SetEngine(loaded.get());
    view.SetClientSize(1920, 1080);
    view.GetInfo()->SetZoomClamped(kViewZoom);
    view.InvalidateAll();
    view.Paint(&window);
  };
  if (oneThread) {
    OnOneThread(openAndView);
  } else {
    openAndView();
  }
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

// memory-page: a fresh process opens the page and views it; the allowed bytes are those of its painted
// tiles.
bool MemoryLine(const char* name, const char* program, const std::string& frp, bool oneThread) {
  const std::string command =
      "'" + std::string(program) + "' --memory-page '" + frp + "' " + (oneThread ? "one" : "cores");
  std::FILE* child = ::popen(command.c_str(), "r");
  long long painted = 0;
  long long resident = 0;
  long long levels = 0;
  const bool read =
      child != nullptr && std::fscanf(child, "%lld %lld %lld", &painted, &resident, &levels) == 3;
  if (child != nullptr) ::pclose(child);
  if (!read || resident <= 0) {
    std::printf("%-19s the page could not be opened in a fresh process\n", name);
    return false;
  }
  char figures[200];
  std::snprintf(figures, sizeof figures,
                "%7.0f MiB of painted tiles in %.0f MiB resident, opened %s and seen at 33 %% (mip levels "
                "%.0f MiB)",
                painted / 1048576.0, resident / 1048576.0, oneThread ? "on one thread" : "on every core",
                levels / 1048576.0);
  return Line(name, static_cast<double>(painted) / static_cast<double>(resident), 0.8, figures);
}

// psd-open: the page saved as a layered PSD opens within twice the native open's time (`openPage`, the
// page's .frp on the program's workers), both on the workers.
bool PsdOpenLine(const std::string& psd, double openPage) {
  std::unique_ptr<CMangaEngine> loaded;
  const double psdOpen = BestSeconds([&] { loaded.reset(); },
                                     [&] {
                                       loaded = std::make_unique<CMangaEngine>(nullptr, nullptr);
                                       if (!ReadPsdLayered(Utf8ToWide(psd), *loaded, true, false, nullptr))
                                         std::abort();
                                     },
                                     kRepeats);
  loaded.reset();
  return Line("psd-open", openPage / psdOpen, 0.5, Ms(psdOpen) + " against open-page " + Ms(openPage));
}

// The PSD open alone: the page's native open and its PSD, as the full run times them.
bool PsdOpenLine(CMangaEngine& engine, const std::string& frp, const std::string& psd) {
  std::unique_ptr<CMangaEngine> loaded;
  const auto open = [&] {
    TDocLoadResult result;
    loaded = LoadFrpDocument(Utf8ToWide(frp), nullptr, nullptr, result);
    if (loaded == nullptr) std::abort();
  };
  const double openPage = BestSeconds([&] { loaded.reset(); }, open, kRepeats);
  loaded.reset();
  if (!WritePsdFile(Utf8ToWide(psd), engine, {}, nullptr, nullptr, nullptr)) return false;
  return PsdOpenLine(psd, openPage);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--memory-page") == 0)
    return MemoryPage(argv[2], std::strcmp(argv[3], "one") == 0);
  // `bench_native save` runs the save lines alone, `bench_native memory` the memory lines, `bench_native
  // psd` the PSD open against the native open.
  const bool saveOnly = argc > 1 && std::strcmp(argv[1], "save") == 0;
  const bool memoryOnly = argc > 1 && std::strcmp(argv[1], "memory") == 0;
  const bool psdOnly = argc > 1 && std::strcmp(argv[1], "psd") == 0;
  const CBenchFolder folder("native");
  const std::string frp = folder.File("page.frp");
  const std::string bare = folder.File("page.snappy");
  const std::string psd = folder.File("page.psd");

  CMangaEngine engine(nullptr, nullptr);
  frelin_test::BuildSamplePage(engine);
  CImage32 thumbnail;
  thumbnail.Resize(181, 256);
  const TDocSaveOption option{1767225600, &thumbnail};

  bool ok = true;
  if (memoryOnly) {
    if (!SaveFrpDocument(engine, Utf8ToWide(frp), option)) return 1;
    ok &= MemoryLine("memory-page", argv[0], frp, true);
    ok &= MemoryLine("memory-page-threads", argv[0], frp, false);
    return ok ? 0 : 1;
  }
  if (psdOnly) {
    if (!SaveFrpDocument(engine, Utf8ToWide(frp), option)) return 1;
    return PsdOpenLine(engine, frp, psd) ? 0 : 1;
  }
  // save: one thread each, the two taking turns so that a change of the machine's load falls on both;
  // then ours on its workers against the same one-thread reference.
  CBareSnappySave bareSave(engine);
  std::size_t bareBytes = 0;
  const auto saveOurs = [&] {
    if (!SaveFrpDocument(engine, Utf8ToWide(frp), option)) std::abort();
  };
  double reference = 1e30;
  double save = 1e30;
  for (int round = 0; round < kRepeats; ++round) {
    reference = std::min(reference, BestSeconds([&] { bareBytes = bareSave.Save(bare); }));
    save = std::min(save, BestSeconds([&] { OnOneThread(saveOurs); }));
  }
  const std::string size = ", " + std::to_string(std::filesystem::file_size(frp) >> 20) + " MiB against " +
                           std::to_string(bareBytes >> 20) + " MiB";
  ok &= Line("save", reference / save, 0.9,
             Ms(save) + " on one thread against snappy into a reused buffer " + Ms(reference) + size);
  const double saveThreaded = BestSeconds(saveOurs, kRepeats);
  ok &= Line("save-threads", reference / saveThreaded, 0.9,
             Ms(saveThreaded) + " on " + std::to_string(GetProcessorCount()) + " threads against " +
                 Ms(reference) + " on one");
  if (saveOnly) return ok ? 0 : 1;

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
  // The two sides of the one-thread open start from the same fresh heap: what the last run freed is
  // given back to the system first, so that neither finds the pages another line left behind.
  const auto freeDecodedAndTrim = [&] {
    freeDecoded();
    ::malloc_trim(0);
  };
  const double decode = BestSeconds(
      freeDecodedAndTrim, [&] { BareSnappyDecode(tiles, decoded); }, kRepeats);
  const double decodeOnCores = BestSeconds(
      freeDecoded, [&] { BareSnappyDecodeOnCores(tiles, decoded); }, kRepeats);
  freeDecoded();
  // The opened document is dropped before each run, outside the timed region.
  std::unique_ptr<CMangaEngine> loaded;
  const auto open = [&] {
    TDocLoadResult result;
    loaded = LoadFrpDocument(Utf8ToWide(frp), nullptr, nullptr, result);
    if (loaded == nullptr) std::fprintf(stderr, "open failed: %d\n", static_cast<int>(result.error));
  };
  const auto dropLoadedAndTrim = [&] {
    loaded.reset();
    ::malloc_trim(0);
  };
  const double openAlone = BestSeconds(
      dropLoadedAndTrim, [&] { OnOneThread(open); }, kRepeats);
  const std::string fresh = " (fresh tiles)";
  ok &= Line("open", decode / openAlone, 0.67,
             Ms(openAlone) + " on one thread against bare snappy " + Ms(decode) + " on one" + fresh);
  const double openPage = BestSeconds([&] { loaded.reset(); }, open, kRepeats);
  const std::string cores = std::to_string(GetProcessorCount());
  ok &= Line("open-page-cores", decodeOnCores / openPage, 0.8,
             Ms(openPage) + " on " + cores + " threads against bare snappy " + Ms(decodeOnCores) + " on " +
                 cores + fresh);
  ok &=
      Line("open-page", decode / openPage, 2.0,
           Ms(openPage) + " on " + cores + " threads against bare snappy " + Ms(decode) + " on one" + fresh);
  loaded.reset();

  ok &= MemoryLine("memory-page", argv[0], frp, true);
  ok &= MemoryLine("memory-page-threads", argv[0], frp, false);

  // psd-save and psd-open: the same page as a layered PSD, within twice the native file's times, both
  // on the program's workers.
  const double psdSave = BestSeconds(
      [&] {
        if (!WritePsdFile(Utf8ToWide(psd), engine, {}, nullptr, nullptr, nullptr)) std::abort();
      },
      kRepeats);
  ok &= Line("psd-save", saveThreaded / psdSave, 0.5,
             Ms(psdSave) + " against the .frp save " + Ms(saveThreaded) + ", " +
                 std::to_string(std::filesystem::file_size(psd) >> 20) + " MiB");
  ok &= PsdOpenLine(psd, openPage);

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

  return ok ? 0 : 1;
}
