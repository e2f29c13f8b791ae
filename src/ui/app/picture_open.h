#pragma once
// Pictures opened as documents. A picture keeps its depth: a grey PNG becomes an 8-bit layer (1-bit
// for a 1-bit file), other PNGs a 32-bit one; a BMP or TIFF that the program's readers refuse goes to
// the desktop's codecs and becomes a 1-bit, 8-bit grey or 32-bit layer by what they decoded; a JPEG is
// colour, turned upright by its orientation tag. The document's resolution is the file's, else 600.
#include <memory>
#include <string>

#include "core/fileio/pictures/picture_problem.h"

namespace zenk {

class CMangaAlign;
class CMangaEngine;
class CMangaSystem;

/// True for the extensions (lower case, with the full stop) that `LoadPictureDocument` reads.
bool IsPictureExtension(const std::u16string& extension);

struct TPictureReport {
  PictureProblem refusal = PictureProblem::None;  // why nothing was opened
  bool incomplete = false;                        // opened, but the file ended before its picture did
};

/// The message catalogue's words for a refusal, in the interface language.
std::u16string PictureProblemText(PictureProblem problem);

/// The picture at `path` as a document of one layer named `layerName`; null when it cannot be read,
/// and `report` (when given) says why.
std::unique_ptr<CMangaEngine> LoadPictureDocument(const std::u16string& path, const std::u16string& extension,
                                                  const std::u16string& layerName, CMangaAlign* align,
                                                  CMangaSystem* system, TPictureReport* report = nullptr);

}  // namespace zenk
