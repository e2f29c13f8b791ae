#include "core/fileio/pictures/tiff_decoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "core/fileio/pictures/memory_message.h"
#include "core/fileio/pictures/orientation.h"
#include "core/fileio/pictures/picture_limits.h"
#include "core/fileio/pictures/tiff_reader.h"

namespace zenk {
namespace {

// libtiff's complaints about a file are not shown: the caller words the refusal.
int Quiet(TIFF* /*tif*/, void* /*user*/, const char* /*module*/, const char* /*format*/, va_list /*args*/) {
  return 1;
}

struct TTiffClose {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TTiffClose>;

TiffHandle OpenTiff(const std::u16string& path) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
  const std::string name = std::filesystem::path(path).string();
  TIFF* tif = TIFFOpenExt(name.c_str(), "r", options);
  TIFFOpenOptionsFree(options);
  return TiffHandle(tif);
}

// A 16-bit IEEE half as a double.
double HalfToDouble(std::uint16_t half) {
  const int exponent = (half >> 10) & 0x1F;
  const int mantissa = half & 0x3FF;
  const double sign = (half & 0x8000) != 0 ? -1.0 : 1.0;
  if (exponent == 0) return sign * std::ldexp(mantissa, -24);
  if (exponent == 31) return mantissa == 0 ? sign * std::numeric_limits<double>::infinity() : 0.0;
  return sign * std::ldexp(1024 + mantissa, exponent - 25);
}

// One sample format: reads sample `index` of a decoded row (samples in host byte order for whole
// bytes of 16 bits and more, packed from the highest bit otherwise).
class CSampleFormat {
 public:
  CSampleFormat(int bits, int format) : bits_(bits), format_(format) {
    const double top = format == SAMPLEFORMAT_INT ? std::ldexp(1.0, bits - 1) - 1 : std::ldexp(1.0, bits) - 1;
    scale_ = 1.0 / top;
  }
  bool IsSound() const {
    if (format_ == SAMPLEFORMAT_IEEEFP) return bits_ == 16 || bits_ == 32 || bits_ == 64;
    return (format_ == SAMPLEFORMAT_UINT || format_ == SAMPLEFORMAT_INT) && bits_ >= 1 && bits_ <= 32;
  }
  std::uint32_t Integer(const std::uint8_t* row, std::uint64_t index) const {
    switch (bits_) {
      case 8:
        return row[index];
      case 16: {
        std::uint16_t v = 0;
        std::memcpy(&v, row + index * 2, 2);
        return v;
      }
      case 32: {
        std::uint32_t v = 0;
        std::memcpy(&v, row + index * 4, 4);
        return v;
      }
      case 24: {
        const std::uint8_t* at = row + index * 3;
        // libtiff turns 24-bit samples to the byte order of this machine, which is little-endian.
        return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16);
      }
      default: {
        // Up to 32 bits at any bit offset lie within 5 bytes; rows carry 8 bytes of padding.
        const std::uint64_t bit = index * static_cast<std::uint64_t>(bits_);
        const std::uint8_t* at = row + bit / 8;
        std::uint64_t chunk = 0;
        for (int i = 0; i < 5; ++i) chunk = (chunk << 8) | at[i];
        const int shift = 40 - static_cast<int>(bit % 8) - bits_;
        return static_cast<std::uint32_t>((chunk >> shift) & ((std::uint64_t{1} << bits_) - 1));
      }
    }
  }
  // The sample from 0 to 1; negative integers and floating-point values outside that range clamp.
  double Normal(const std::uint8_t* row, std::uint64_t index) const {
    double value = 0;
    if (format_ == SAMPLEFORMAT_IEEEFP) {
      if (bits_ == 16) {
        std::uint16_t v = 0;
        std::memcpy(&v, row + index * 2, 2);
        value = HalfToDouble(v);
      } else if (bits_ == 32) {
        float v = 0;
        std::memcpy(&v, row + index * 4, 4);
        value = v;
      } else {
        std::memcpy(&value, row + index * 8, 8);
      }
      if (std::isnan(value)) return 0;
    } else if (format_ == SAMPLEFORMAT_INT) {
      std::uint32_t raw = Integer(row, index);
      if (bits_ < 32 && (raw >> (bits_ - 1)) != 0) raw |= ~((std::uint32_t{1} << bits_) - 1);
      value = static_cast<std::int32_t>(raw) * scale_;
    } else {
      value = Integer(row, index) * scale_;
    }
    return std::clamp(value, 0.0, 1.0);
  }

 private:
  int bits_;
  int format_;
  double scale_ = 1;
};

std::uint32_t Byte(double normal) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(normal, 0.0, 1.0) * 255));
}

// A CIE L*a*b* colour (L from 0 to 100) as sRGB from 0 to 1, relative to the D65 white of sRGB, so
// that the white of the file is the white of the screen.
void LabToRgb(double l, double a, double b, double rgb[3]) {
  const double fy = (l + 16) / 116;
  const double f[3] = {fy + a / 500, fy, fy - b / 200};
  constexpr double kWhite[3] = {0.95047, 1.0, 1.08883};
  double xyz[3] = {};
  for (int i = 0; i < 3; ++i) {
    constexpr double kEdge = 6.0 / 29;
    xyz[i] = kWhite[i] * (f[i] > kEdge ? f[i] * f[i] * f[i] : 3 * kEdge * kEdge * (f[i] - 4.0 / 29));
  }
  constexpr double kToRgb[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                                   {-0.9692660, 1.8760108, 0.0415560},
                                   {0.0556434, -0.2040259, 1.0572252}};
  for (int i = 0; i < 3; ++i) {
    const double linear =
        std::clamp(kToRgb[i][0] * xyz[0] + kToRgb[i][1] * xyz[1] + kToRgb[i][2] * xyz[2], 0.0, 1.0);
    rgb[i] = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  }
}

// Places the stored pixels into the upright picture by the orientation tag (1 to 8; others as 1).
class CUpright {
 public:
  CUpright(CImage32& image, std::uint32_t width, std::uint32_t height, int orientation)
      : image_(image),
        width_(width),
        height_(height),
        orientation_(orientation < 1 || orientation > 8 ? 1 : orientation) {}
  bool Allocate() {
    const bool turned = orientation_ >= 5;
    return image_.Resize(static_cast<std::int32_t>(turned ? height_ : width_),
                         static_cast<std::int32_t>(turned ? width_ : height_));
  }
  void Put(std::uint32_t x, std::uint32_t y, std::uint32_t colour) {
    const auto [ux, uy] = UprightPosition(orientation_, width_, height_, x, y);
    *image_.PixelAtUnchecked(static_cast<std::int32_t>(ux), static_cast<std::int32_t>(uy)) = colour;
  }

 private:
  CImage32& image_;
  std::uint32_t width_;
  std::uint32_t height_;
  int orientation_;
};

struct TLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t bits = 1;
  std::uint16_t format = SAMPLEFORMAT_UINT;
  std::uint16_t samples = 1;
  std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
  std::uint16_t planar = PLANARCONFIG_CONTIG;
  int colours = 1;  // colour samples before the extra ones
  bool alpha = false;
  bool associated = false;
  bool lab = false;  // CIE L*a*b* (a and b signed) or its ICC form (a and b offset by half the range)
  const std::uint16_t* map[3] = {};  // a palette's red, green and blue
};

// Decodes the samples as stored, one band of strips or tiles at a time, and converts each pixel.
PictureProblem ReadSamples(TIFF* tif, const TLayout& layout, CUpright& out) {
  const CSampleFormat format(layout.bits, layout.format);
  const bool separate = layout.planar == PLANARCONFIG_SEPARATE && layout.samples > 1;
  const int planes = separate ? layout.samples : 1;
  const int perPixel = separate ? 1 : layout.samples;
  const std::uint64_t rowBytes = (std::uint64_t{layout.width} * perPixel * layout.bits + 7) / 8;
  const bool tiled = TIFFIsTiled(tif) != 0;
  std::uint32_t bandRows = 0;
  std::uint32_t tileWidth = 0;
  if (tiled) {
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &bandRows);
    if (tileWidth == 0 || (std::uint64_t{tileWidth} * perPixel * layout.bits) % 8 != 0)
      return PictureProblem::Unreadable;
  } else {
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &bandRows);
  }
  bandRows = std::clamp<std::uint32_t>(bandRows, 1, layout.height);
  const std::uint64_t bandBytes = rowBytes * bandRows + 8;
  // A band's decoded bytes stay well below what the picture itself takes in memory at its limit.
  constexpr std::uint64_t kMostBandBytes = std::uint64_t{1} << 33;
  if (bandBytes * planes > kMostBandBytes) return PictureProblem::NoMemory;
  std::vector<std::vector<std::uint8_t>> band(planes);
  for (auto& plane : band) plane.assign(bandBytes, 0);
  std::vector<std::uint8_t> tile;
  std::uint64_t tileRowBytes = 0;
  if (tiled) {
    tileRowBytes = (std::uint64_t{tileWidth} * perPixel * layout.bits + 7) / 8;
    tile.assign(static_cast<std::size_t>(TIFFTileSize64(tif)), 0);
    if (tile.size() < tileRowBytes * bandRows) return PictureProblem::Unreadable;
  }
  const int alphaSample = layout.alpha ? layout.colours : -1;
  for (std::uint32_t top = 0; top < layout.height; top += bandRows) {
    const std::uint32_t rows = std::min(bandRows, layout.height - top);
    for (int p = 0; p < planes; ++p) {
      std::uint8_t* into = band[p].data();
      const auto sample = static_cast<std::uint16_t>(p);
      if (!tiled) {
        const tmsize_t want = static_cast<tmsize_t>(rowBytes * rows);
        if (TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, top, sample), into, want) < want)
          return PictureProblem::Unreadable;
        continue;
      }
      for (std::uint32_t left = 0; left < layout.width; left += tileWidth) {
        const auto size = static_cast<tmsize_t>(tile.size());
        if (TIFFReadEncodedTile(tif, TIFFComputeTile(tif, left, top, 0, sample), tile.data(), size) < 0)
          return PictureProblem::Unreadable;
        const std::uint64_t at = std::uint64_t{left} * perPixel * layout.bits / 8;
        const std::uint64_t copy = std::min(tileRowBytes, rowBytes - at);
        for (std::uint32_t r = 0; r < rows; ++r)
          std::memcpy(into + r * rowBytes + at, tile.data() + r * tileRowBytes, copy);
      }
    }
    for (std::uint32_t r = 0; r < rows; ++r) {
      for (std::uint32_t x = 0; x < layout.width; ++x) {
        // Sample s of this pixel.
        const auto value = [&](int s) {
          const std::uint8_t* row = band[separate ? s : 0].data() + r * rowBytes;
          return format.Normal(row, separate ? x : std::uint64_t{x} * perPixel + s);
        };
        double c[4] = {};
        if (layout.photometric == PHOTOMETRIC_PALETTE) {
          const std::uint8_t* row = band[0].data() + r * rowBytes;
          const std::uint32_t index = format.Integer(row, separate ? x : std::uint64_t{x} * perPixel);
          for (int i = 0; i < 3; ++i) c[i] = layout.map[i][index] / 65535.0;
        } else if (layout.lab) {
          // L as a fraction of 100; a and b in steps of 1 at 8 bits, of 1/256 at 16.
          std::uint32_t raw[3] = {};
          for (int i = 0; i < 3; ++i) {
            const std::uint8_t* row = band[separate ? i : 0].data() + r * rowBytes;
            raw[i] = format.Integer(row, separate ? x : std::uint64_t{x} * perPixel + i);
          }
          const double range = layout.bits == 8 ? 255.0 : 65535.0;
          const double step = layout.bits == 8 ? 1.0 : 256.0;
          double ab[2] = {};
          for (int i = 0; i < 2; ++i) {
            if (layout.photometric == PHOTOMETRIC_ICCLAB) {
              ab[i] = raw[i + 1] / step - 128;
            } else {
              const auto half = static_cast<std::uint32_t>(step * 128);
              ab[i] = (raw[i + 1] >= half ? static_cast<double>(raw[i + 1]) - 2.0 * half : raw[i + 1]) / step;
            }
          }
          LabToRgb(raw[0] * 100 / range, ab[0], ab[1], c);
        } else {
          for (int i = 0; i < layout.colours; ++i) c[i] = value(i);
        }
        const double alpha = alphaSample < 0 ? 1.0 : value(alphaSample);
        if (layout.associated && layout.photometric != PHOTOMETRIC_PALETTE && !layout.lab) {
          for (int i = 0; i < layout.colours; ++i) c[i] = alpha > 0 ? std::min(1.0, c[i] / alpha) : 0.0;
        }
        std::uint32_t red = 0;
        std::uint32_t green = 0;
        std::uint32_t blue = 0;
        switch (layout.photometric) {
          case PHOTOMETRIC_MINISWHITE:
            red = green = blue = Byte(1 - c[0]);
            break;
          case PHOTOMETRIC_MINISBLACK:
            red = green = blue = Byte(c[0]);
            break;
          case PHOTOMETRIC_SEPARATED:
            red = Byte((1 - c[0]) * (1 - c[3]));
            green = Byte((1 - c[1]) * (1 - c[3]));
            blue = Byte((1 - c[2]) * (1 - c[3]));
            break;
          default:
            red = Byte(c[0]);
            green = Byte(c[1]);
            blue = Byte(c[2]);
            break;
        }
        out.Put(x, top + r, (Byte(alpha) << 24) | (red << 16) | (green << 8) | blue);
      }
    }
  }
  return PictureProblem::None;
}

// The colour models libtiff converts itself (YCbCr, log luminance): its RGBA reading,
// with a transparency it premultiplied divided out again.
PictureProblem ReadThroughLibrary(TIFF* tif, const TLayout& layout, CUpright& out, bool& alpha) {
  char message[1024] = {};
  if (TIFFRGBAImageOK(tif, message) == 0) return PictureProblem::ColourMode;
  TIFFRGBAImage image;
  if (TIFFRGBAImageBegin(&image, tif, 0, message) == 0) return PictureProblem::ColourMode;
  // Asked for as stored, the rows come top first and unmirrored; CUpright turns them.
  image.req_orientation = image.orientation;
  std::vector<std::uint32_t> raster;
  raster.assign(std::size_t{layout.width} * layout.height, 0);
  const int read = TIFFRGBAImageGet(&image, raster.data(), layout.width, layout.height);
  alpha = image.alpha != 0;
  TIFFRGBAImageEnd(&image);
  if (read == 0) return PictureProblem::Unreadable;
  for (std::uint32_t y = 0; y < layout.height; ++y) {
    for (std::uint32_t x = 0; x < layout.width; ++x) {
      const std::uint32_t p = raster[std::size_t{y} * layout.width + x];
      const std::uint32_t a = TIFFGetA(p);
      std::uint32_t rgb[3] = {TIFFGetR(p), TIFFGetG(p), TIFFGetB(p)};
      if (alpha) {
        for (std::uint32_t& v : rgb) v = a == 0 ? 0 : std::min<std::uint32_t>(255, (v * 255 + a / 2) / a);
      }
      out.Put(x, y, (a << 24) | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]);
    }
  }
  return PictureProblem::None;
}

}  // namespace

PictureProblem DecodeTiffPicture(const std::u16string& path, CImage32& image, TTiffPicture& picture) {
  // libtiff reads past the end of a cut file what it can and drops the rest without a word.
  if (InspectTiffFile(path).truncated) return PictureProblem::Incomplete;
  const TiffHandle handle = OpenTiff(path);
  TIFF* tif = handle.get();
  if (tif == nullptr) return PictureProblem::Unreadable;
  TLayout layout;
  std::uint16_t compression = COMPRESSION_NONE;
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &layout.width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &layout.height);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &layout.bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &layout.format);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &layout.planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  if (TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &layout.photometric) == 0)
    layout.photometric = layout.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
  if (TIFFIsCODECConfigured(compression) == 0) return PictureProblem::Compression;
  // A picture too large to hold is said to be so here; the caller shows nothing more.
  const auto tooLarge = [&] {
    ShowMemoryMessage(layout.width, layout.height);
    return PictureProblem::NoMemory;
  };
  if (!IsPictureSizeSound(layout.width, layout.height)) return tooLarge();
  if (!CSampleFormat(layout.bits, layout.format).IsSound()) return PictureProblem::BitDepth;
  bool own = true;
  switch (layout.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
      layout.colours = 1;
      break;
    case PHOTOMETRIC_PALETTE: {
      layout.colours = 1;
      if (layout.format != SAMPLEFORMAT_UINT || layout.bits > 16 ||
          TIFFGetField(tif, TIFFTAG_COLORMAP, &layout.map[0], &layout.map[1], &layout.map[2]) == 0) {
        return PictureProblem::ColourMode;
      }
      break;
    }
    case PHOTOMETRIC_RGB:
      layout.colours = 3;
      break;
    case PHOTOMETRIC_CIELAB:
    case PHOTOMETRIC_ICCLAB:
      if (layout.format != SAMPLEFORMAT_UINT || (layout.bits != 8 && layout.bits != 16))
        return PictureProblem::BitDepth;
      layout.colours = 3;
      layout.lab = true;
      break;
    case PHOTOMETRIC_SEPARATED: {
      // Only the four process inks; other ink sets name colours of their own.
      std::uint16_t inks = INKSET_CMYK;
      TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inks);
      if (inks != INKSET_CMYK) return PictureProblem::ColourMode;
      layout.colours = 4;
      break;
    }
    default:
      own = false;
      break;
  }
  if (own && layout.samples < layout.colours) return PictureProblem::ColourMode;
  if (own && layout.samples > layout.colours) {
    // Any extra sample is the transparency, as other readers take it; premultiplied when it says so.
    layout.alpha = true;
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) != 0 && count > 0)
      layout.associated = kinds[0] == EXTRASAMPLE_ASSOCALPHA;
  }
  CUpright out(image, layout.width, layout.height, orientation);
  if (!out.Allocate()) return tooLarge();
  PictureProblem problem = PictureProblem::None;
  try {
    if (own) {
      problem = ReadSamples(tif, layout, out);
      picture.alpha = layout.alpha;
    } else {
      problem = ReadThroughLibrary(tif, layout, out, picture.alpha);
    }
  } catch (const std::bad_alloc&) {
    // The decoded bands or libtiff's raster did not fit.
    problem = PictureProblem::NoMemory;
  }
  if (problem == PictureProblem::NoMemory) return tooLarge();
  if (problem != PictureProblem::None) return problem;
  const bool greyModel =
      layout.photometric == PHOTOMETRIC_MINISWHITE || layout.photometric == PHOTOMETRIC_MINISBLACK;
  picture.grey = greyModel;
  picture.bilevel = greyModel && layout.bits == 1 && !layout.alpha;
  return PictureProblem::None;
}

}  // namespace zenk
