#pragma once
// Reads the first picture of any TIFF file through libtiff: every compression libtiff was built with,
// strips or tiles, samples interleaved or in planes, 1 to 32 bits of unsigned or signed integers and
// 16-, 32- or 64-bit floating point, grey, palette, RGB, CMYK and CIE L*a*b* (also in its ICC form)
// with or without transparency, and through libtiff's own conversion YCbCr and the log-luminance forms.
// Samples are scaled to 8 bits by rounding; floating-point samples run from 0 to 1. The first extra sample is
// the transparency; premultiplied colours are divided by it before they are scaled. The picture is stood
// upright by its orientation tag.
#include <string>

#include "core/fileio/pictures/picture_problem.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

/// What a decoded TIFF holds, so that it can go to the layer that keeps it without loss.
struct TTiffPicture {
  bool alpha = false;    // the file has a transparency sample
  bool grey = false;     // one colour sample of 2 bits or more (or of 1 bit), white is zero or black is
  bool bilevel = false;  // a single 1-bit grey sample
};

/// None on success; otherwise why the file was not read (`Unreadable` when libtiff could not decode
/// a layout it names; the caller may know more from the file's directory).
/// `image` receives the picture upright, with straight alpha.
PictureProblem DecodeTiffPicture(const std::u16string& path, CImage32& image, TTiffPicture& picture);

}  // namespace zenk
