/*
 * Reads and writes the list of candidate sizes, turns sizes into text and back, and steps from one
 * size to the next. Text from the file and from the dialog goes through the same conversion, which
 * clamps it, so both sources obey one range. The two list steps start from the nearest candidate
 * and then look at its neighbour, so they rely on the order of the list. The up-down step ignores
 * the list and moves on a grid that widens with the size.
 */
#include "core/brush/library/brush_sizes.h"

#include <tinyxml.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/base/file_system.h"
#include "core/base/number_text.h"
#include "core/base/saturate.h"
#include "core/base/xml_helpers.h"
#include "core/engine/tool/brush_info.h"

namespace zenk {
namespace {

// Ascending, because the list steps take the neighbouring entry as the next larger or smaller
// size.
constexpr double kDefaultSizes[] = {1,   2,   3,   4,   5,   6,    7,    8,    9,    10,
                                    12,  15,  20,  30,  40,  50,   70,   100,  150,  200,
                                    250, 300, 400, 500, 700, 1000, 1200, 1500, 1700, 2000};

constexpr const char* kRoot = "Root";
constexpr const char* kSizes = "Sizes";
constexpr const char* kSize = "Size";
constexpr const char* kValue = "value";

// Farther than any two sizes can be; a size this far from every candidate finds none.
constexpr double kNoDistance = 99999.0;

bool HasFraction(double size) {
  return size != std::trunc(size);
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text of nothing but blanks has to leave here, since `substr` throws for a start of `npos`. For
  // "  12" and a line end, `first` is 2 and `last` is 3, which keeps two characters.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A stored or typed size: a finite number, clamped; nothing for anything else.
std::optional<double> SizeOfText(std::string_view text) {
  try {
    const double value = StringToDouble(text);
    // NaN compares false with both limits, so the clamp would let it through. Ordinary numbers out
    // of range are kept: "5000" becomes 2000 and "-3" becomes 1.
    if (std::isnan(value)) return std::nullopt;
    return ClampBrushSize(value);
  } catch (const boost::bad_lexical_cast&) {
    return std::nullopt;
  }
}

}  // namespace

TBrushSizeList DefaultBrushSizes() {
  return TBrushSizeList(std::begin(kDefaultSizes), std::end(kDefaultSizes));
}

double ClampBrushSize(double size) {
  return std::clamp(size, CBrushInfo::kSizeMin, CBrushInfo::kSizeMax);
}

bool ReadBrushSizeXml(const std::u16string& path, TBrushSizeList& list) {
  if (!FileExists(path)) return false;
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, path)) {
    MoveFileAside(path);
    return false;
  }
  // Stays null when either element is missing, so one test covers both.
  const TiXmlElement* sizes = nullptr;
  if (const TiXmlElement* root = doc.FirstChildElement(kRoot)) sizes = root->FirstChildElement(kSizes);
  if (sizes == nullptr) return false;
  TBrushSizeList read;
  const int count = XmlCountChildren(sizes, kSize);
  for (int i = 0; i < count; ++i) {
    // A missing value reads as empty text, which is 0 and so the smallest size.
    if (const std::optional<double> size =
            SizeOfText(XmlGetAttribute(XmlGetChild(sizes, kSize, i), kValue))) {
      read.push_back(*size);
    }
  }
  // The caller's list is replaced here even when nothing usable was read: false then comes with an
  // empty list, not the earlier one.
  list = std::move(read);
  return !list.empty();
}

bool WriteBrushSizeXml(const std::u16string& path, const TBrushSizeList& list) {
  TiXmlDocument doc;
  doc.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
  // TinyXML inserts a copy and returns a pointer to it, so children must be added through that
  // pointer. For the same reason each size element below gets its attribute before it is inserted.
  TiXmlNode* root = doc.InsertEndChild(TiXmlElement(kRoot));
  if (root == nullptr) return false;
  TiXmlNode* sizes = root->InsertEndChild(TiXmlElement(kSizes));
  if (sizes == nullptr) return false;
  for (const double size : list) {
    TiXmlElement element(kSize);
    element.SetAttribute(kValue, RealToText(size).c_str());
    sizes->InsertEndChild(element);
  }
  return XmlSaveFile(doc, path);
}

std::int32_t FindNearestSize(const TBrushSizeList& list, double size) {
  std::int32_t best = -1;
  double bestDistance = kNoDistance;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const double distance = std::abs(list[i] - size);
    // The strict comparison keeps the earlier entry on a tie: for 13.5 between 12 and 15 both
    // distances are 1.5 and 12 wins.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<std::int32_t>(i);
    }
  }
  return best;
}

std::optional<double> LargerBrushSize(const TBrushSizeList& list, double size) {
  const std::int32_t i = FindNearestSize(list, size);
  if (i < 0) return std::nullopt;
  const double nearest = list[static_cast<std::size_t>(i)];
  // With the default list, 14 is nearest to 15, which is already larger and is the answer. 13 is
  // nearest to 12, so the entry after it, 15, is taken. At the last entry the size stays there.
  if (nearest > size) return nearest;
  const std::size_t next = static_cast<std::size_t>(i) + 1;
  return next < list.size() ? list[next] : nearest;
}

std::optional<double> SmallerBrushSize(const TBrushSizeList& list, double size) {
  const std::int32_t i = FindNearestSize(list, size);
  if (i < 0) return std::nullopt;
  const double nearest = list[static_cast<std::size_t>(i)];
  // With the default list, 13 gives its nearest, 12, while 14 is nearest to 15 and moves back one
  // entry to 12. The first entry has none before it and is returned itself.
  if (nearest < size) return nearest;
  return i > 0 ? list[static_cast<std::size_t>(i) - 1] : nearest;
}

std::string BrushSizeLineText(double size) {
  if (!HasFraction(size)) return IntToText(SaturateCast(size));
  char buffer[32];
  const std::to_chars_result end = std::to_chars(std::begin(buffer), std::end(buffer), size);
  // `to_chars` writes no terminating zero, so the end pointer sets the length. The shortest form
  // of a double takes at most 24 characters and fits the buffer.
  return std::string(buffer, end.ptr);
}

std::optional<double> ParseBrushSizeLine(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  // Empty text would convert to 0 and be clamped to the smallest size, so a blank line must be
  // dropped before the conversion.
  if (text.empty()) return std::nullopt;
  return SizeOfText(text);
}

std::string BrushSizeCellLabel(double size) {
  // 12.34 is labelled "12.3", while 150.5 falls through to the whole number.
  if (HasFraction(size) && size < 100.0) {
    char buffer[32];
    const std::to_chars_result end =
        std::to_chars(std::begin(buffer), std::end(buffer), size, std::chars_format::fixed, 1);
    return std::string(buffer, end.ptr);
  }
  return IntToText(SaturateCast(size));
}

namespace {

// The whole part of `size`, toward zero, down to a multiple of `step`.
std::int32_t WholeMultiple(double size, std::int32_t step) {
  // The integer division drops the remainder: 47.5 with step 2 gives 47, then 46.
  return SaturateCast(size) / step * step;
}

}  // namespace

double BrushSizeUpDownStep(double size, int direction) {
  const double d = direction;
  double result;
  // The size before the step picks the grid, so 10 goes down by a whole pixel to 9, while 9.5 goes
  // up by a half to 10.
  if (size < 10.0) {
    result = size + 0.5 * d;
  } else if (size < 30.0) {
    result = std::trunc(size + d);
  } else if (size < 100.0) {
    // The step is added first and the sum then rounded down to the grid, so an odd size lands on
    // an even one: 31 goes up to 32 (from 33) and down to 28 (from 29).
    result = WholeMultiple(size + 2.0 * d, 2);
  } else if (size < 200.0) {
    result = WholeMultiple(size + 5.0 * d, 5);
  } else {
    result = WholeMultiple(size + 10.0 * d, 10);
  }
  return ClampBrushSize(result);
}

}  // namespace zenk
