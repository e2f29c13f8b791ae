#include "ui/app/picture_open.h"

#include "core/engine/manga_engine.h"
#include "core/fileio/pictures/bmp_reader.h"
#include "core/fileio/pictures/image_import.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/png_decoder.h"
#include "core/fileio/pictures/tiff_reader.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

constexpr std::u16string_view kExtensions[] = {u".png", u".bmp", u".jpg", u".jpeg", u".tif", u".tiff"};
constexpr int kPngGrey = 0;

struct TPicture {
  CImage32 image32;
  CImage8 image8;
  CImage1 image1;
  int bpp = 32;
  int dpi = 600;
};

bool ReadPng(const std::u16string& path, TPicture& picture) {
  CPngDecoder decoder;
  if (!decoder.Open(path)) return false;
  if (decoder.GetDpi() > 0) picture.dpi = decoder.GetDpi();
  if (decoder.GetColorType() == kPngGrey) {
    picture.bpp = 8;
    return ReadPngToImage8(decoder, &picture.image8, {});
  }
  return ReadPngToImage32(decoder, &picture.image32, {});
}

bool ReadBmp(const std::u16string& path, TPicture& picture) {
  int bpp = 0;
  bool compressed = false;
  bool coloured = false;
  if (ProbeBmpFile(path, bpp, compressed, coloured) && !compressed) {
    if (bpp == 1) {
      picture.bpp = 1;
      return ReadBmpToImage1(picture.image1, path, picture.dpi, {});
    }
    if (bpp == 8 && !coloured) {
      picture.bpp = 8;
      return ReadBmpToImage8(picture.image8, path, picture.dpi, {});
    }
    if (bpp == 8) return ReadBmp8ToImage32(picture.image32, path, picture.dpi, {});
    if (bpp == 24) return ReadBmp24ToImage32(picture.image32, path, picture.dpi, {});
  }
  return LoadBmpFile(picture.image32, path);
}

bool ReadPicture(const std::u16string& path, const std::u16string& extension, TPicture& picture) {
  if (extension == u".png") return ReadPng(path, picture);
  if (extension == u".bmp") return ReadBmp(path, picture);
  if (extension == u".tif" || extension == u".tiff") {
    return ReadTiffFile(&picture.image32, &picture.image8, &picture.image1, picture.dpi, picture.bpp, path,
                        {});
  }
  return LoadImageFile(picture.image32, path, extension, picture.dpi);
}

}  // namespace

bool IsPictureExtension(const std::u16string& extension) {
  for (const std::u16string_view known : kExtensions) {
    if (known == extension) return true;
  }
  return false;
}

std::unique_ptr<CMangaEngine> LoadPictureDocument(const std::u16string& path, const std::u16string& extension,
                                                  const std::u16string& layerName, CMangaAlign* align,
                                                  CMangaSystem* system) {
  TPicture picture;
  if (!ReadPicture(path, extension, picture)) return nullptr;
  auto engine = std::make_unique<CMangaEngine>(align, system);
  bool made = false;
  if (picture.bpp == 1) {
    made = engine->NewFromImage1(picture.image1);
  } else if (picture.bpp == 8) {
    made = engine->NewFromImage8(picture.image8);
  } else {
    made = engine->NewFromImage32(picture.image32);
  }
  if (!made) return nullptr;
  engine->SetDpi(picture.dpi);
  CMangaLayer* layer = engine->GetActiveLayer();
  layer->SetName(layerName);
  layer->UpdateHistogram();
  engine->SetActiveLayer(0);
  engine->SetName(path);
  return engine;
}

}  // namespace zenk
