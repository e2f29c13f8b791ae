#pragma once
// The layer commands of the layer panel and the Layer menu. Each acts on the active layer and records
// exactly one undo step under a fixed caption; the engine does the structural work. Extend, shrink and
// homogenize hold the engine-busy flag and work on a copy that replaces the plane only when the run
// finished, so a cancelled run changes nothing and stores nothing.
#include <cstdint>

#include "core/base/progress.h"

namespace zenk {

class CEditContext;
class CMangaUndo;
class CMangaEngine;
class CMangaView;

/// What `EditLayerAdd` adds, by the selector the panel and the menu pass.
enum class LayerAddKind : std::int32_t { Folder = 0, Bit1 = 1, Bit8 = 8, Bit32 = 32, Vector = -1 };

void EditLayerExtend(CEditContext* event, std::int32_t radius, const TProgressCallback& progress);
void EditLayerShrink(CEditContext* event, std::int32_t radius, const TProgressCallback& progress);
/// Every inked pixel of an 8-bit layer becomes `value`; through a selection, by its mask value.
void EditLayerHomogenize(CEditContext* event, std::uint8_t value, const TProgressCallback& progress);
/// Drops the active layer (index `source`) into gap `target` of the stack before the move; a folder
/// moves with its members. `parentId` -1 takes the folder of the layer below the drop. Returns the
/// refresh mask of the layer panel, the document and the navigator, also when nothing moved.
std::uint32_t EditLayerInsert(CMangaView* view, CMangaUndo* undo, std::int32_t target, std::int32_t source,
                              std::int32_t parentId);
void EditLayerCopy(CEditContext* event);
void EditLayerDelete(CEditContext* event);
void EditMergeDown(CEditContext* event);
void EditMergeFolder(CEditContext* event);
void EditLayerTo1bpp(CEditContext* event);
void EditLayerTo8bpp(CEditContext* event, std::uint8_t colourAsDensity);
void EditLayerTo32bpp(CEditContext* event);
void EditLayerAdd(CEditContext* event, LayerAddKind kind);

/// Moves the run of n layers of the document from `first` to gap `index` (counted before the move) and
/// makes its top entry active; false, with nothing changed, for an index or first outside the list.
bool MoveBlock(CMangaEngine& engine, std::int32_t index, std::int32_t first, std::int32_t n);

}  // namespace zenk
