// The native format's benchmark lines: name, ratio (the reference's cost over ours, higher is better),
// bar, verdict, figures.
#include <png.h>
#include <snappy.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "support/bench_timing.h"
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

struct TPng {
  std::vector<std::uint8_t> bytes;
};

void WriteToVector(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

struct TReadCursor {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at;
};

void ReadFromVector(png_structp png, png_bytep data, png_size_t size) {
  auto* cursor = static_cast<TReadCursor*>(png_get_io_ptr(png));
  if (cursor->at + size > cursor->bytes->size()) png_error(png, "short");
  std::memcpy(data, cursor->bytes->data() + cursor->at, size);
  cursor->at += size;
}

// One PNG of the layer's plane at its own depth: 1-bit grey, 8-bit grey or 8-bit RGBA.
std::vector<std::uint8_t> EncodeLayerPng(const CMangaLayer& layer) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, WriteToVector, nullptr);
  const std::int32_t w = layer.GetWidth();
  const std::int32_t h = layer.GetHeight();
  const int depth = layer.Is1bpp() ? 1 : 8;
  const int type = layer.Is32bpp() ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_GRAY;
  png_set_IHDR(png, info, w, h, depth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4 + 8);
  for (std::int32_t y = 0; y < h; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (std::int32_t x = 0; x < w; ++x) {
      if (layer.Is32bpp()) {
        const std::uint32_t v = layer.GetTile32().GetPixel(x, y);
        row[x * 4] = static_cast<std::uint8_t>(v >> 16);
        row[x * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
        row[x * 4 + 2] = static_cast<std::uint8_t>(v);
        row[x * 4 + 3] = static_cast<std::uint8_t>(v >> 24);
      } else if (layer.Is8bpp()) {
        row[x] = layer.GetTile8().GetPixel(x, y);
      } else if (layer.GetTile1().GetPixel(x, y) != 0) {
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

void DecodePng(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return;
  }
  TReadCursor cursor{&bytes, 0};
  png_set_read_fn(png, &cursor, ReadFromVector);
  png_read_info(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  const png_size_t rowBytes = png_get_rowbytes(png, info);
  pixels.resize(rowBytes * h);
  for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, pixels.data() + rowBytes * y, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

int main() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("frelin-bench-native-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string frp = (dir / "page.frp").string();
  const std::string bare = (dir / "page.snappy").string();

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

  std::vector<std::vector<std::uint8_t>> pngs;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    if (engine.GetLayerAt(i)->IsRaster()) pngs.push_back(EncodeLayerPng(*engine.GetLayerAt(i)));
  }
  const double png = BestSeconds(
      [&] {
        std::vector<std::uint8_t> pixels;
        for (const auto& bytes : pngs) DecodePng(bytes, pixels);
      },
      kRepeats);
  const double open = BestSeconds(
      [&] {
        TDocLoadResult result;
        auto loaded = LoadFrpDocument(Utf8ToWide(frp), nullptr, nullptr, result);
        if (loaded == nullptr) std::fprintf(stderr, "open failed: %d\n", static_cast<int>(result.error));
      },
      kRepeats);
  ok &= Line("open", png / open, 3.0, Ms(open) + " against libpng " + Ms(png));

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
  ok &= Line("summary", open / summary, 50.0, figures);

  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
