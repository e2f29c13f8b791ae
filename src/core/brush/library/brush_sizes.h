#pragma once
// The brush size candidates: the diameters the size steps jump between, the size popup offers and the
// size-list dialog edits, and their file "brush_size.xml". Every candidate lies in [1, 2000] pixels;
// the list keeps the order it was given, duplicates included.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenk {

using TBrushSizeList = std::vector<double>;

/// The 30 candidates of a first start, 1 to 2000.
TBrushSizeList DefaultBrushSizes();

/// `size` held within [1, 2000].
double ClampBrushSize(double size);

/// Reads the candidates of `path` into `list`. False, with the list unchanged, when there is no file,
/// when it is not our document ("Root" with "Sizes"), or when it cannot be read or parsed; a file
/// that exists but cannot be parsed is first moved aside, so that writing the list at shut-down
/// cannot destroy it. Values that are not numbers are skipped; true when at least one was read (a
/// "Sizes" without usable values leaves the list empty).
bool ReadBrushSizeXml(const std::u16string& path, TBrushSizeList& list);

/// Writes the list through the safe replacement. False, with the old file kept, when it failed.
bool WriteBrushSizeXml(const std::u16string& path, const TBrushSizeList& list);

/// The index of the candidate nearest to `size`, the lower index on a tie; -1 for an empty list.
std::int32_t FindNearestSize(const TBrushSizeList& list, double size);

/// The size step up from `size`: the next candidate above the nearest one when that one is not
/// larger than `size`, else the nearest itself. Nothing for an empty list.
std::optional<double> LargerBrushSize(const TBrushSizeList& list, double size);
/// The mirror of `LargerBrushSize`.
std::optional<double> SmallerBrushSize(const TBrushSizeList& list, double size);

/// A candidate as one line of the size-list dialog: the whole number when it has no fraction, else
/// the shortest text that reads back as the same value.
std::string BrushSizeLineText(double size);
/// One line of the size-list dialog as a candidate (blanks around it allowed), clamped; nothing for
/// a line that is not a finite number, an empty one included.
std::optional<double> ParseBrushSizeLine(std::string_view line);

/// The label of a candidate's cell in the size popup: one decimal when it has a fraction and is
/// below 100, else the whole number ("2.5", "150").
std::string BrushSizeCellLabel(double size);

/// The design dialog's up-down step from `size` (`direction` +1 or -1): half pixels below 10, whole
/// ones to 30, even ones to 100, fives to 200 and tens above, clamped to [1, 2000].
double BrushSizeUpDownStep(double size, int direction);

}  // namespace zenk
