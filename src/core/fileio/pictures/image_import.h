#pragma once
// Any supported picture file as a colour image, chosen by its extension: ".bmp", ".jpg", ".jpeg",
// ".png", ".psd", ".tif" and ".tiff", compared exactly (callers pass it in lower case).
#include <string>

#include "core/raster/pixel/image32.h"

namespace zenk {

/// `ext` has its full stop. `dpi` is 600 unless a TIFF file says otherwise.
bool LoadImageFile(CImage32& image, const std::u16string& path, const std::u16string& ext, int& dpi);
/// Any BMP through the desktop's codec, opaque.
bool LoadBmpFile(CImage32& image, const std::u16string& path);

}  // namespace zenk
