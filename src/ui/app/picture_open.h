#pragma once
// Pictures opened as documents. A picture keeps its depth: a grey PNG becomes an 8-bit layer, other
// PNGs a 32-bit one; a BMP by its probe (1-bit, 8-bit grey, else colour), falling back to the desktop's
// codec; a TIFF by its bit depth; a JPEG is colour. The document's resolution is the file's, else 600.
#include <memory>
#include <string>

namespace zenk {

class CMangaAlign;
class CMangaEngine;
class CMangaSystem;

/// True for the extensions (lower case, with the full stop) that `LoadPictureDocument` reads.
bool IsPictureExtension(const std::u16string& extension);

/// The picture at `path` as a document of one layer named `layerName`; null when it cannot be read.
std::unique_ptr<CMangaEngine> LoadPictureDocument(const std::u16string& path, const std::u16string& extension,
                                                  const std::u16string& layerName, CMangaAlign* align,
                                                  CMangaSystem* system);

}  // namespace zenk
