// Renders every filter of the core on one picture, for looking at: filters_gallery IN.pam OUT_FOLDER.
// Reads and writes PAM images (RGB_ALPHA, 8 bits a channel).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/filters/argb_mono.h"
#include "core/filters/cloud.h"
#include "core/filters/color_table.h"
#include "core/filters/colour_balance.h"
#include "core/filters/concent_lines.h"
#include "core/filters/gauss.h"
#include "core/filters/hsv_filter.h"
#include "core/filters/mosaic.h"
#include "core/filters/motion_blur.h"
#include "core/filters/noise.h"
#include "core/filters/radial_blur.h"
#include "core/filters/ryusen_lines.h"
#include "core/filters/uni_lines.h"
#include "core/raster/geom/random.h"

namespace {

using namespace zenk;

// Returns false for a wrong signature, a depth other than 4, a missing size or pixel data that
// ends early. In the last case the plane has already been resized and partly filled.
bool ReadPam(const std::string& path, CImageTile32& plane) {
  std::ifstream in(path, std::ios::binary);
  std::string word;
  std::int32_t width = 0, height = 0, depth = 0;
  in >> word;
  if (word != "P7") return false;
  // The header is read word by word. Keys not listed here, such as MAXVAL, and their values match
  // nothing and are skipped.
  while (in >> word && word != "ENDHDR") {
    if (word == "WIDTH") in >> width;
    if (word == "HEIGHT") in >> height;
    if (word == "DEPTH") in >> depth;
  }
  // Takes the one newline after ENDHDR, which the word reads leave in the stream. Without this
  // every pixel byte would be shifted by one.
  in.get();
  if (depth != 4 || width <= 0 || height <= 0) return false;
  plane.Resize(width, height);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  for (std::int32_t y = 0; y < height; ++y) {
    in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size()));
    for (std::int32_t x = 0; x < width; ++x) {
      const unsigned char* p = &row[static_cast<std::size_t>(x) * 4];
      // The file holds R, G, B, A and the plane 0xAARRGGBB: bytes 10 20 30 FF become 0xFF102030.
      // Alpha is widened to unsigned first because 255 << 24 does not fit a signed int.
      plane.SetPixel(x, y, (std::uint32_t{p[3]} << 24) | (p[0] << 16) | (p[1] << 8) | p[2]);
    }
  }
  // A short read leaves the stream in a failed state that lasts, so one check after the loop
  // covers all rows.
  return static_cast<bool>(in);
}

// The reverse of ReadPam, with a header that ReadPam accepts, so a picture written here can serve
// as input again.
void WritePam(const std::string& path, const CImageTile32& plane) {
  std::ofstream out(path, std::ios::binary);
  out << "P7\nWIDTH " << plane.GetWidth() << "\nHEIGHT " << plane.GetHeight()
      << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < plane.GetWidth(); ++x) {
      const std::uint32_t p = plane.GetPixel(x, y);
      // Each cast keeps the low eight bits, so 0xFF102030 goes out as 10 20 30 FF.
      const char bytes[4] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p),
                             static_cast<char>(p >> 24)};
      out.write(bytes, 4);
    }
  }
}

// Ink as it prints: density 255 is black.
void WriteGreyPam(const std::string& path, const CImageTile8& plane) {
  CImageTile32 shown;
  shown.Resize(plane.GetWidth(), plane.GetHeight());
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < plane.GetWidth(); ++x) {
      // Density 200 is shown as grey 55; the result is opaque whatever the density.
      const std::uint32_t v = 255u - plane.GetPixel(x, y);
      shown.SetPixel(x, y, 0xFF000000u | (v << 16) | (v << 8) | v);
    }
  }
  WritePam(path, shown);
}

// A set bit is ink: it becomes density 255, which WriteGreyPam turns to black.
void WriteBitPam(const std::string& path, const CImageTile1& plane) {
  CImageTile8 grey;
  grey.Resize(plane.GetWidth(), plane.GetHeight());
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < plane.GetWidth(); ++x) grey.SetPixel(x, y, plane.GetPixel(x, y) ? 255 : 0);
  }
  WriteGreyPam(path, grey);
}

}  // namespace

// Exits with 2 on missing arguments and 1 if the input cannot be read. The output folder must
// exist already, since opening a file for writing does not create it.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: filters_gallery IN.pam OUT_FOLDER\n");
    return 2;
  }
  CImageTile32 original;
  if (!ReadPam(argv[1], original)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::int32_t w = original.GetWidth(), h = original.GetHeight();
  TFilterParam whole;
  whole.rect = NRECT(0, 0, w, h);
  // A soft elliptical selection over the right half, for the selection cases.
  CImageTile8 mask;
  mask.Resize(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      // The centre is at 70 % of the width and half the height. On a picture 1000 wide the ellipse
      // runs from x = 420 to 980.
      const double dx = (x - w * 0.7) / (w * 0.28), dy = (y - h * 0.5) / (h * 0.4);
      const double d = dx * dx + dy * dy;
      // d is the squared distance, 1 at the rim. Inside 0.7 the selection is full, then it fades
      // to 0 at the rim: d = 0.85 gives 0.15 / 0.3 * 255, about 127.
      mask.SetPixel(x, y, static_cast<std::uint8_t>(d < 0.7 ? 255 : (d < 1.0 ? (1.0 - d) / 0.3 * 255 : 0)));
    }
  }
  // The same parameters with the mask added and the rectangle cut to the part the mask uses. The
  // mask is held by pointer, so it has to live until the last filter has run.
  TFilterParam selected = whole;
  selected.mask = &mask;
  selected.rect = mask.GetUsedBounds();

  // Each entry changes the plane it is given, and its name becomes the output file's name, so
  // names must differ across all three tables. The functions hold references to the locals above.
  const struct {
    const char* name;
    std::function<void(CImageTile32&)> run;
  } filters[] = {
      {"gauss", [&](CImageTile32& p) { FilterGauss32(whole, p, 6.0); }},
      {"levels",
       [&](CImageTile32& p) {
         // Fields that are not set here keep the defaults of TLevelsParam.
         TLevelsParam levels;
         levels.inputLow = 40;
         levels.inputHigh = 200;
         levels.gamma = 0.5;
         FilterLevels32(whole, p, levels, levels, levels);
       }},
      {"tonecurve",
       [&](CImageTile32& p) {
         // The first curve inverts its channel, 0 to 255 and 255 to 0; `flat` maps each value to
         // itself and leaves the other two alone.
         double curve[256], flat[256];
         for (int i = 0; i < 256; ++i) {
           curve[i] = 255.0 - i;
           flat[i] = i;
         }
         FilterToneCurve32(selected, p, curve, flat, flat);
       }},
      {"channel", [&](CImageTile32& p) { FilterChannel32(whole, p, 100, 30, 200); }},
      {"posterize", [&](CImageTile32& p) { FilterPosterize32(whole, p, 4); }},
      {"motion", [&](CImageTile32& p) { FilterMotionBlur32(whole, p, 12, 0.5); }},
      {"motion-selected", [&](CImageTile32& p) { FilterMotionBlur32(selected, p, 12, 0.5); }},
      {"radial", [&](CImageTile32& p) { FilterRadialBlur32(whole, p, 60, w / 2, h / 2); }},
      {"mosaic",
       [&](CImageTile32& p) {
         // The filter takes two planes, so the picture is copied first and the mosaic reads
         // unchanged pixels. The result has to end up in `p`, the plane that is written out.
         CImageTile32 copy;
         copy.CopyFrom(p);
         FilterMosaic32(whole, copy, p, 12, 12, MosaicShape::KeepSquare);
       }},
      {"mosaic-square",
       [&](CImageTile32& p) {
         CImageTile32 copy;
         copy.CopyFrom(p);
         FilterMosaic32(selected, copy, p, 12, 12, MosaicShape::KeepSquare);
       }},
      {"noise", [&](CImageTile32& p) { FilterNoise32(whole, p, 80, NoiseMode::Rgb); }},
      {"hsv", [&](CImageTile32& p) { FilterHsv32(whole, p, 180, 1.0, 1.0); }},
      {"hsv-selected", [&](CImageTile32& p) { FilterHsv32(selected, p, 120, 1.5, 0.8); }},
      {"balance",
       [&](CImageTile32& p) {
         FilterBalance32(whole, p, TBalanceParam::FromBars(255, 0, -150, BalanceBlend::Mix));
       }},
      {"argb",
       [&](CImageTile32& p) {
         FilterArgb32(selected, p, {ArgbSource::A, ArgbSource::B, ArgbSource::InverseG, ArgbSource::R});
       }},
      {"mono", [&](CImageTile32& p) { FilterMonoLuma32(whole, p); }},
      {"concent",
       [&](CImageTile32& p) {
         TConcentParam r;
         r.width = 4;
         // Seeding right before the drawing makes the lines independent of how many random numbers
         // earlier entries used, so entries can be added or moved without changing this picture.
         RandomSource::Seed(5);
         DrawConcentLines32(r, p, NRECT(0, 0, w, h), 1.0, w * 0.4, h * 0.45, 0xFF000000u);
       }},
      {"ryusen",
       [&](CImageTile32& p) {
         TRyusenParam r;
         r.width = 3;
         r.length = 0.75;
         r.angle = 0.3;
         RandomSource::Seed(5);
         DrawRyusenLines32(r, p, NRECT(0, 0, w, h), 1.0, 0xFF202020u);
       }},
      {"uni",
       [&](CImageTile32& p) {
         TUniParam r;
         r.width = 4;
         r.waveCount = 9;
         RandomSource::Seed(5);
         DrawUniLines32(r, p, NRECT(0, 0, w, h), 1.0, w / 2.0, h / 2.0, 0xFF000000u);
       }},
      {"cloud",
       [&](CImageTile32& p) {
         TCloudParam c;
         c.seed = 12;
         c.SetCloud();
         // Both colours are 0xAARRGGBB and opaque, here a blue and white, and the selection limits
         // where they are drawn.
         DrawCloud32(selected, p, 0xFF1030A0u, 0xFFFFFFFFu, c);
       }},
      {"sand",
       [&](CImageTile32& p) {
         TCloudParam c;
         c.seed = 12;
         c.SetSand();
         DrawCloud32(whole, p, 0xFF000000u, 0xFFE0C080u, c);
       }},
  };
  // Set once, ahead of all three tables, while the line-drawing entries seed RandomSource for
  // themselves.
  SetNoiseSeed(77);
  WritePam(std::string(argv[2]) + "/original.pam", original);
  for (const auto& filter : filters) {
    CImageTile32 plane;
    // Each filter starts from its own copy of the original, so no result carries over into the
    // next picture.
    plane.CopyFrom(original);
    filter.run(plane);
    WritePam(std::string(argv[2]) + "/" + filter.name + ".pam", plane);
  }

  // The grey and line-art forms of the same picture.
  CImageTile8 grey;
  // Both planes are derived from the original, not from a filtered picture.
  CImageTile1 bits;
  grey.Resize(w, h);
  bits.Resize(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint32_t p = original.GetPixel(x, y);
      // The weights add up to 65535, the divisor, so white gives exactly 255 and black 0. The
      // largest sum, 255 * 65535, fits 32 bits.
      const std::uint32_t luma =
          (19595u * ((p >> 16) & 255) + 38469u * ((p >> 8) & 255) + 7471u * (p & 255)) / 65535u;
      // Ink density is the inverse of luma, scaled by alpha: opaque black gives 255, black at
      // alpha 128 gives 128, and a fully transparent pixel gives 0.
      grey.SetPixel(x, y, static_cast<std::uint8_t>((255 - luma) * (p >> 24) / 255));
      // A plain threshold: luma 95 sets the bit, 96 leaves it clear.
      bits.SetPixel(x, y, luma < 96 ? 1 : 0);
    }
  }
  // These filters work on densities, not brightness, so 255 in their arguments stands for black.
  const struct {
    const char* name;
    std::function<void(CImageTile8&)> run;
  } greyFilters[] = {
      {"grey-motion", [&](CImageTile8& p) { FilterMotionBlur8(whole, p, 12, 0.5); }},
      {"grey-radial", [&](CImageTile8& p) { FilterRadialBlur8(whole, p, 60, w / 2, h / 2); }},
      {"grey-mosaic",
       [&](CImageTile8& p) {
         // As with the colour mosaic, the source is a copy and the result goes to `p`.
         CImageTile8 copy;
         copy.CopyFrom(p);
         FilterMosaic8(selected, copy, p, 10, 10, MosaicShape::PrioritizeSelection);
       }},
      {"grey-noise", [&](CImageTile8& p) { FilterNoise8(whole, p, 60); }},
      {"grey-cloud",
       [&](CImageTile8& p) {
         TCloudParam c;
         c.seed = 4;
         // The two densities take the place of the two colours of the 32-bit call: full ink and
         // none.
         DrawCloud8(selected, p, 255, 0, c);
       }},
      {"grey-uni",
       [&](CImageTile8& p) {
         TUniParam r;
         r.width = 3;
         RandomSource::Seed(8);
         // Lines of density 200 appear as grey 55 in the written picture.
         DrawUniLines8(r, p, NRECT(0, 0, w, h), 1.0, w / 2.0, h / 2.0, 200);
       }},
  };
  for (const auto& filter : greyFilters) {
    CImageTile8 plane;
    plane.CopyFrom(grey);
    filter.run(plane);
    WriteGreyPam(std::string(argv[2]) + "/" + filter.name + ".pam", plane);
  }
  // The first entry does nothing, so bits.pam shows the line art the other entries start from.
  const struct {
    const char* name;
    std::function<void(CImageTile1&)> run;
  } bitFilters[] = {
      {"bits", [](CImageTile1&) {}},
      {"bits-noise", [&](CImageTile1& p) { FilterNoise1(selected, p, 64); }},
      {"bits-concent",
       [&](CImageTile1& p) {
         TConcentParam r;
         r.width = 3;
         // The same seed and centre as in the colour entry, but with a line width of 3 instead of
         // 4.
         RandomSource::Seed(5);
         DrawConcentLines1(r, p, NRECT(0, 0, w, h), 1.0, w * 0.4, h * 0.45, 1);
       }},
      {"bits-ryusen-fast",
       [&](CImageTile1& p) {
         TRyusenParam r;
         r.width = 3;
         r.SetFast(true);
         RandomSource::Seed(5);
         DrawRyusenLines1(r, p, NRECT(0, 0, w, h), 1.0, 1);
       }},
  };
  for (const auto& filter : bitFilters) {
    CImageTile1 plane;
    plane.CopyFrom(bits);
    filter.run(plane);
    WriteBitPam(std::string(argv[2]) + "/" + filter.name + ".pam", plane);
  }
  return 0;
}
