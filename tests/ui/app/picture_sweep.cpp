// Opens each picture named on the command line through the main window's open routine, as File > Open
// does, and writes what came of it, for comparing the readers with other programs' over many files:
//   picture_sweep OUTPUT_FOLDER FILE...
// For each file one line goes to standard output, tab-separated:
//   file, "opened" or "refused", the layer kind (1, 8, 32; "psd" for a layered file), width, height,
//   the texts of the messages shown (joined by " | ")
// and for an opened file OUTPUT_FOLDER/<n>.rgba holds its picture, R, G, B, A bytes row by row, n being
// the file's place on the command line: a picture's one layer as its pixels (a 1-bit layer black on
// white, an 8-bit one as grey), a layered file's one layer as it shows or its merged picture of several.
#include <QApplication>
#include <QMdiArea>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "platform/picture_decoder_qt.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"

namespace {

using namespace zenk;

// A picture's layer as its pixels; a layered file's layer as it shows, in its colour.
std::uint32_t LayerPixel(const CMangaLayer& layer, int x, int y, bool shown) {
  if (shown) {
    const int px = x - layer.GetOffsetX();
    const int py = y - layer.GetOffsetY();
    const std::uint32_t colour = layer.GetColor() & 0xFFFFFFu;
    if (layer.GetKind() == LayerKind::Bit8)
      return (std::uint32_t{layer.GetTile8().GetPixel(px, py)} << 24) | colour;
    if (layer.GetKind() == LayerKind::Bit1)
      return layer.GetTile1().GetPixel(px, py) != 0 ? 0xFF000000u | colour : 0;
    return layer.GetTile32().GetPixel(px, py);
  }
  if (layer.GetKind() == LayerKind::Bit1) return layer.GetTile1().GetPixel(x, y) ? 0xFF000000u : 0xFFFFFFFFu;
  if (layer.GetKind() == LayerKind::Bit8) {
    const std::uint32_t grey = 255u - layer.GetTile8().GetPixel(x, y);
    return 0xFF000000u | (grey << 16) | (grey << 8) | grey;
  }
  return layer.GetTile32().GetPixel(x, y);
}

void Dump(CMangaEngine& engine, bool psd, const std::string& path) {
  // A layered file of one layer is compared as that layer, others as their merged picture.
  const bool layered = psd && engine.GetLayers().GetCount() > 1;
  std::vector<std::uint8_t> bytes;
  const int width = engine.GetWidth();
  const int height = engine.GetHeight();
  bytes.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = layered ? engine.GetMergedRow(y, false) : nullptr;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = layered ? (row != nullptr ? row[x] | 0xFF000000u : 0)
                                      : LayerPixel(*engine.GetLayerAt(0), x, y, psd);
      bytes.push_back(static_cast<std::uint8_t>(c >> 16));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
      bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(static_cast<std::uint8_t>(c >> 24));
    }
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture_sweep OUTPUT_FOLDER FILE...\n");
    return 2;
  }
  const std::string output = argv[1];
  const auto decoder = InstallQtPictureDecoder();
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  auto main = std::make_unique<TMainForm>(startup);
  for (int i = 2; i < argc; ++i) {
    const std::string file = argv[i];
    // A grey PSD asks whether its lines become transparency: No; every other message is acknowledged.
    frelin_test::CModalAnswers answers(
        {QMessageBox::NoRole, QMessageBox::AcceptRole, QMessageBox::AcceptRole});
    const std::size_t before = main->Children().size();
    const bool opened = main->OpenFile(Utf8ToWide(file), false) && main->Children().size() > before;
    QString texts = answers.Texts().join(" | ");
    texts.replace('\n', ' ').replace('\t', ' ');
    if (!opened) {
      std::printf("%s\trefused\t-\t0\t0\t%s\n", file.c_str(), texts.toStdString().c_str());
    } else {
      CMangaEngine& engine = main->GetActiveChild()->GetEngine();
      const bool layered = file.size() > 4 && file.substr(file.size() - 4) == ".psd";
      const LayerKind kind = engine.GetActiveLayer()->GetKind();
      const char* kindText = layered && engine.GetLayers().GetCount() > 1 ? "psd"
                             : kind == LayerKind::Bit1                    ? "1"
                             : kind == LayerKind::Bit8                    ? "8"
                                                                          : "32";
      Dump(engine, layered, output + "/" + std::to_string(i - 1) + ".rgba");
      std::printf("%s\topened\t%s\t%d\t%d\t%s\n", file.c_str(), kindText, engine.GetWidth(),
                  engine.GetHeight(), texts.toStdString().c_str());
      for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
      main->MdiArea().closeAllSubWindows();
    }
    std::fflush(stdout);
  }
  for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
  main->MdiArea().closeAllSubWindows();
  return 0;
}
