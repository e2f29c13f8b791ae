// Writes the fuzz targets' seeds with the program's own writers: `fuzz_seeds FOLDER` makes FOLDER/<target>/
// for each target whose format the program writes. The seeds that no writer makes (3D models, damaged
// files) are kept by hand beside the targets.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/config_file.h"
#include "core/brush/library/brush_xml.h"
#include "core/brush/library/factory_brushes.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/native/native_test_document.h"
#include "core/fileio/pictures/bmp_writer.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/fileio/pictures/tiff_writer.h"
#include "core/fileio/psd/psd_writer.h"
#include "core/lang/shortcut_table.h"
#include "core/project/manga_project_view.h"
#include "core/vector/vector_xml.h"
#include "fuzz/support/fuzz_file.h"
#include "ui/panels/color/palette_file.h"

namespace {

using namespace zenk;
using frelin_fuzz::Wide;
using frelin_test::ReadBytes;
using frelin_test::WriteBytes;

constexpr std::int64_t kSaveTime = 1767225600;  // 2026-01-01, so the seeds come out the same every run

// Hands out seed paths and remembers whether a write failed. One object serves all the seed
// functions, so the exit status covers the whole run.
class CSeeds {
 public:
  // mkdir makes a single level, so the parent of the root must exist. A root that is already there
  // is fine, as the result is not looked at.
  explicit CSeeds(std::string root) : root_(std::move(root)) { ::mkdir(root_.c_str(), 0755); }

  /// The path of `name` in the target's folder, which it creates.
  std::string Path(const std::string& target, const std::string& name) const {
    const std::string folder = root_ + "/" + target;
    ::mkdir(folder.c_str(), 0755);
    return folder + "/" + name;
  }
  // A failure is reported and recorded but does not stop the run, so the remaining seeds are still
  // written. Nothing clears the flag again.
  void Check(bool written, const std::string& what) {
    if (!written) {
      std::fprintf(stderr, "fuzz_seeds: could not write %s\n", what.c_str());
      failed_ = true;
    }
  }
  bool Failed() const { return failed_; }

 private:
  std::string root_;
  bool failed_ = false;
};

// A small document of every layer kind, so the seeds reach every branch of the readers.
std::unique_ptr<CMangaEngine> SmallDocument() {
  auto engine = std::make_unique<CMangaEngine>(nullptr, nullptr);
  engine->NewCanvas(48, 32, LayerKind::Bit1);
  // The active layer right after NewCanvas is the 1-bit one; the layers added below are reached
  // through the pointers their calls return.
  engine->GetActiveLayer()->GetTile1().FillRect(4, 4, 30, 3, 1);
  engine->AddLayer8(nullptr, false)->GetTile8().FillRect(3, 5, 20, 9, 120);
  // The top byte is alpha, 0xC0 = 192 of 255, so the layer holds partly transparent pixels. The
  // rectangle ends at row 2 + 30 = 32, the canvas height.
  engine->AddLayer32(nullptr, false)->GetTile32().FillRect(10, 2, 7, 30, 0xC0336699u);
  frelin_test::AddVectorAndTextLayers(*engine);
  return engine;
}

void NativeSeeds(CSeeds& seeds) {
  const CImage32 thumbnail = frelin_test::MakeTestThumbnail();
  // The option keeps a pointer to the thumbnail, which therefore has to outlive every save that
  // uses it.
  TDocSaveOption option{kSaveTime, &thumbnail};
  auto small = SmallDocument();
  CMangaEngine plain(nullptr, nullptr);
  plain.NewCanvas(40, 30, LayerKind::Bit1);
  seeds.Check(SaveFrpDocument(*small, Wide(seeds.Path("fuzz_frp", "small.frp")), option), "small.frp");
  // Saved without a thumbnail, so the readers also meet a document that has none.
  seeds.Check(SaveFrpDocument(plain, Wide(seeds.Path("fuzz_frp", "plain.frp")), {kSaveTime, nullptr}),
              "plain.frp");
  // A pair is one input to its target: the XML half, a zero byte, the binary half.
  for (auto [engine, name] : {std::pair{small.get(), "small"}, std::pair{&plain, "plain"}}) {
    const std::string xml = seeds.Path("fuzz_frl", std::string(name) + ".frl");
    if (!SaveFrlDocument(*engine, Wide(xml), option)) {
      seeds.Check(false, xml);
      // Without both halves there is nothing to join, so the loop goes on to the next document.
      continue;
    }
    const std::u16string bin16 = BinaryPathOf(Wide(xml));
    const std::string bin(bin16.begin(), bin16.end());
    std::vector<std::uint8_t> joined = ReadBytes(xml);
    // The target splits at the first zero byte. With 500 bytes of XML the zero is at offset 500
    // and the binary half starts at 501; zeros inside the binary half do no harm, but one in the
    // XML would cut it short.
    joined.push_back(0);
    const std::vector<std::uint8_t> binary = ReadBytes(bin);
    joined.insert(joined.end(), binary.begin(), binary.end());
    // The halves were needed just for joining. Left in the folder, each would count as a seed of
    // its own.
    std::remove(xml.c_str());
    std::remove(bin.c_str());
    seeds.Check(WriteBytes(seeds.Path("fuzz_frl", std::string(name) + ".pair"), joined), name);
  }
}

void PictureSeeds(CSeeds& seeds) {
  CImageTile32 colour;
  CImageTile8 grey;
  CImageTile1 ink;
  // A width of 37 leaves rows that do not fill their units: 1-bit rows end 5 bits into a byte, and
  // 24-bit BMP rows of 111 bytes are padded to 112.
  colour.Resize(37, 23);
  grey.Resize(37, 23);
  ink.Resize(37, 23);
  for (std::int32_t y = 0; y < 23; ++y) {
    for (std::int32_t x = 0; x < 37; ++x) {
      // Each channel stays within its byte: 36 * 7 = 252, 22 * 11 = 242, and x ^ y is below 64. No
      // value spills into the next channel, and alpha stays 0x80.
      colour.SetPixel(x, y, 0x80000000u | static_cast<std::uint32_t>(x * 7 << 16 | y * 11 << 8 | (x ^ y)));
      // The largest value is 36 * 6 + 22 = 238, so the cast loses nothing.
      grey.SetPixel(x, y, static_cast<std::uint8_t>(x * 6 + y));
      ink.SetPixel(x, y, static_cast<std::uint8_t>((x + y) % 3 == 0));
    }
  }
  auto at = [&](const std::string& name) { return Wide(seeds.Path("fuzz_pictures", name)); };
  seeds.Check(WriteTiff24(colour, 300, at("colour.tif"), nullptr), "colour.tif");
  seeds.Check(WriteTiff8(grey, 300, at("grey.tif"), nullptr), "grey.tif");
  seeds.Check(WriteTiff1(ink, 600, at("ink.tif"), nullptr), "ink.tif");
  seeds.Check(WriteBmp24(colour, at("colour.bmp"), 300, nullptr), "colour.bmp");
  seeds.Check(WriteBmp8(grey, at("grey.bmp"), 300, nullptr), "grey.bmp");
  seeds.Check(WriteBmp1(ink, at("ink.bmp"), 600, nullptr), "ink.bmp");
  seeds.Check(WritePngGray8(at("grey.png"), grey, nullptr), "grey.png");
  seeds.Check(WritePngGray1(at("ink.png"), ink, nullptr), "ink.png");
  seeds.Check(WritePngRgb32(at("colour.png"), colour, nullptr), "colour.png");
  seeds.Check(WritePngRgba32(at("alpha.png"), colour, nullptr), "alpha.png");
  const CImage32 thumbnail = frelin_test::MakeTestThumbnail();
  seeds.Check(SaveJpegFile(&thumbnail, at("colour.jpg"), 80), "colour.jpg");

  auto small = SmallDocument();
  auto psd = [&](const std::string& name) { return Wide(seeds.Path("fuzz_psd", name)); };
  // The JPEG encoder is passed in as a function for the thumbnail; raw.psd below has neither
  // thumbnail nor encoder.
  seeds.Check(WritePsdFile(psd("packed.psd"), *small, {}, &thumbnail, EncodeJpegQuality90, nullptr),
              "packed.psd");
  // Raw channels of a tiny document, so the seed stays short.
  CMangaEngine tiny(nullptr, nullptr);
  tiny.NewCanvas(24, 16, LayerKind::Bit1);
  tiny.AddLayer8(nullptr, false)->GetTile8().FillRect(3, 5, 10, 9, 120);
  tiny.AddLayer32(nullptr, false)->GetTile32().FillRect(10, 2, 7, 10, 0xC0336699u);
  TPsdWriteOption raw;
  raw.compress = false;
  raw.writeLayerColor = true;
  seeds.Check(WritePsdFile(psd("raw.psd"), tiny, raw, nullptr, nullptr, nullptr), "raw.psd");
}

void SettingsSeeds(CSeeds& seeds) {
  auto small = SmallDocument();
  const CMangaLayers& layers = small->GetLayers();
  for (std::int32_t i = 0; i < layers.GetCount(); ++i) {
    const CMangaLayer& layer = *small->GetLayerAt(i);
    if (!layer.IsVector()) continue;
    seeds.Check(SaveVectorFile(small->GetWidth(), small->GetHeight(), layer.GetVectors(),
                               Wide(seeds.Path("fuzz_rvl", "objects.rvl"))),
                "objects.rvl");
    // Every vector layer would go to the same objects.rvl, so the first one found is the seed.
    break;
  }

  CMangaProjectView project;
  project.SetPageCount(3);
  // The project target keeps a real page of this name in its folder, so this entry leads to a file
  // that can be read. The other two pages each set a different flag.
  project.GetPage(0)->fileName = u"1.frp";
  project.GetPage(1)->spread = true;
  project.GetPage(2)->nombreDisabled = true;
  project.SetNombre(true);
  // SaveFile takes no path, so the project must be given one first.
  project.SetProjectPath(Wide(seeds.Path("fuzz_project", "book.frps")));
  seeds.Check(project.SaveFile(), "book.frps");

  CConfigFile config;
  // These sections and keys are among those the config target asks for, so its getters find stored
  // values. The brush name adds text outside ASCII.
  config.SetInt("MainWindow", "Left", 120);
  config.SetBool("MainWindow", "Visible", true);
  config.SetReal("Option", "Zoom", 0.25);
  config.SetString("Brush", "Name", u"Gペン");
  seeds.Check(config.Save(Wide(seeds.Path("fuzz_config", "config.xml"))), "config.xml");

  seeds.Check(CFrelinShortcut().WriteXml(Wide(seeds.Path("fuzz_shortcut", "shortcut.xml"))), "shortcut.xml");

  std::vector<CBrushInfo> brushes;
  AppendFactoryBrushes(brushes,
                       [](std::int32_t id) { return u"ブラシ " + std::u16string(1, u'0' + id % 10); });
  const std::vector<CBrushListGroup> groups = {{true, u"ペン"}, {false, u"tone"}};
  seeds.Check(WriteBrushXml(Wide(seeds.Path("fuzz_brush", "brush.xml")), brushes, groups, 2), "brush.xml");

  const TPaletteList palette = {{0xff000000u, u"墨"}, {0xffffffffu, u"white"}, {0xff4080c0u, u"sky"}};
  seeds.Check(WritePaletteXml(Wide(seeds.Path("fuzz_palette", "palette.xml")), palette), "palette.xml");
}

}  // namespace

// Returns 2 for a wrong command line, 1 if a seed could not be written and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  CSeeds seeds(argv[1]);
  NativeSeeds(seeds);
  PictureSeeds(seeds);
  SettingsSeeds(seeds);
  return seeds.Failed() ? 1 : 0;
}
