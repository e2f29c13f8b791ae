#pragma once
// Any supported picture file as a colour image, chosen by its extension: ".bmp", ".jpg", ".jpeg",
// ".png", ".psd", ".tif" and ".tiff", compared exactly (callers pass it in lower case).
#include <string>
#include <string_view>

#include "core/fileio/pictures/picture_problem.h"
#include "core/host/picture_decoder.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

/// `ext` has its full stop. `dpi` is 600 unless a TIFF file says otherwise.
bool LoadImageFile(CImage32& image, const std::u16string& path, const std::u16string& ext, int& dpi);
/// Any BMP through the desktop's codec; a 32-bit one keeps its alpha.
bool LoadBmpFile(CImage32& image, const std::u16string& path);
/// A picture through the desktop's codecs as `format` ("bmp"); `seen` tells the depth of layer
/// that holds it. Opaque unless the file has alpha.
PictureProblem LoadHostPicture(CImage32& image, const std::u16string& path, std::string_view format,
                               TDecodedPicture& seen);

}  // namespace zenk
