#pragma once
// The menu commands that change the active selection as a whole. Each records the whole mask as one
// undo step, changes it, rebuilds the outline and sets the shape kind. Extend, shrink and blur work on
// a copy that replaces the mask only when the run was not cancelled; a cancelled run stores nothing.
#include <cstdint>

#include "core/base/progress.h"

namespace zenk {

class CEditContext;

void EditSelectClear(CEditContext* event);
void EditSelectAll(CEditContext* event);
/// Every tile is created; an empty selection becomes a full one.
void EditSelectInverse(CEditContext* event);
void EditSelectExtend(CEditContext* event, std::int32_t radius, const TProgressCallback& progress);
void EditSelectShrink(CEditContext* event, std::int32_t radius, const TProgressCallback& progress);
void EditSelectGauss(CEditContext* event, std::int32_t radius, const TProgressCallback& progress);
/// The bounding rectangle of the selected pixels, fully selected.
void EditSelectToRect(CEditContext* event, const TProgressCallback& progress);
/// The selection from the pixels of layer `index` at its pixel offset: alpha, grey value or set bit
/// (a folder through its rendered contents); with `add` combined with the selection by maximum.
void EditSelectPixels(CEditContext* event, std::int32_t index, std::uint8_t add,
                      const TProgressCallback& progress);
/// Every fully opaque merged pixel of exactly the fore colour.
void EditSelectRange(CEditContext* event);

}  // namespace zenk
