#pragma once
// The XML form of vector objects ("S" elements) and of text blocks, shared by the native document and
// the standalone ".rvl" vector file (root "VL", no pixels). Readers fill new objects and hand them over
// only when the whole layer was read; a number that does not convert makes them return false.
#include <cstdint>
#include <string>

#include "core/base/progress.h"
#include "core/vector/manga_vector.h"
#include "core/vector/text/font_list.h"

class TiXmlDocument;
class TiXmlElement;

namespace zenk {

class CPackerEncode;
class CPackerDecode;

/// A whole number as "%d", else at most three decimals, the fewest that show it.
std::string NumberToText(double value);

/// Appends one "S" element per object; with a chunk writer, image and text rasters go to chunks named
/// prefix + object index. False only when a chunk could not be added.
bool WriteVectorLayerXml(const CMangaVectors& layer, TiXmlElement* parent, CPackerEncode* chunks,
                         const std::string& prefix);
/// Appends the objects of every "S" child to the layer, for the canvas given. False, with the layer as
/// it was, for a number that does not convert or an impossible raster size.
bool ReadVectorLayerXml(CMangaVectors& layer, const CVectorCanvas* canvas, const TiXmlElement* parent,
                        const CPackerDecode* chunks, const std::string& prefix, const CFontList* fonts,
                        const TProgressCallback& progress);
void WriteTextElement(TiXmlElement* element, const CTextBalloon& balloon);
/// False for a number that does not convert; the attributes before it and every line are still read.
bool ReadTextElement(const TiXmlElement* element, CTextBalloon& balloon, const CFontList* fonts);
/// False for a size that does not convert.
bool ReadComicGuideAttributes(const TiXmlElement* element, TMangaComicTemplate& guide);

bool BuildVectorDocument(std::int32_t width, std::int32_t height, const CMangaVectors& layer,
                         TiXmlDocument& doc);
/// Writes through the safe file replacement; false when the file could not be written whole.
bool SaveVectorFile(std::int32_t width, std::int32_t height, const CMangaVectors& layer,
                    const std::u16string& path);
/// False for a document without a root "VL" or with content that cannot be read.
bool ReadVectorDocument(CMangaVectors& layer, const CVectorCanvas* canvas, const TiXmlDocument& doc,
                        const CFontList* fonts, const TProgressCallback& progress);
bool LoadVectorFile(CMangaVectors& layer, const CVectorCanvas* canvas, const std::u16string& path,
                    const CFontList* fonts, const TProgressCallback& progress);

}  // namespace zenk
