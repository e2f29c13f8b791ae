#pragma once
// One undo or redo entry. A step stores only what its kind needs (see CMangaUndo).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/manga_layer_prop.h"
#include "core/engine/undo/engine_packed.h"
#include "core/engine/undo/layer_packed.h"
#include "core/engine/undo/tile_packer.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/tile/tile_plane.h"
#include "core/vector/manga_vector.h"

namespace zenk {

/// Step kinds; the numbers are part of the history's contract with its callers.
enum class UndoKind : std::int32_t {
  Pixels32 = 0,
  Pixels8 = 1,
  Pixels1 = 2,
  Selection = 3,
  Layer = 10,
  LayerInsert = 11,
  LayerDelete = 12,
  LayerPlace = 13,
  LayerOrder = 14,
  LayerFlip = 15,
  LayerProp = 20,
  MergeDown = 21,
  Move = 22,
  MoveSelected = 23,
  CopySelected = 24,
  MoveList = 25,
  VectorCutPaste = 26,
  LayerLink = 27,
  VectorEdit = 30,
  VectorAdd = 31,
  VectorDelete = 32,
  VectorProp = 33,
  VectorInsert = 34,
  VectorMove = 35,
  // Not recorded: turned objects snap their points, so the turn is undone from a layer snapshot.
  VectorRotate = 36,
  Code = 40,
  Document = 50,
  DocumentOffset = 51,
  ValueText = 60,
  BackColor = 61,
  MaterialDelete = 71,
  AnchorEdit = 72,
  MaterialEdit = 73,
  None = -1,
};

/// Where a raster layer's plane was before a move: undoing the move puts it back exactly, so that older
/// steps, which address the plane by its own coordinates, still land on their pixels.
struct TUndoPlacement {
  std::int32_t index = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct TUndoData {
  std::int32_t kind = -1;
  std::string caption;
  std::unique_ptr<CImageTile32> raw32;
  std::unique_ptr<CImageTile8> raw8;
  std::unique_ptr<CImageTile8> rawMask;
  std::unique_ptr<CImageTile1> raw1;
  NRECT rect;
  std::unique_ptr<CTilePacker32> packer32;
  std::unique_ptr<CTilePacker8> packer8;
  std::unique_ptr<CTilePacker1> packer1;
  std::unique_ptr<CMangaEnginePacked> document;
  std::unique_ptr<CMangaLayerPacked> layerA;
  std::unique_ptr<CMangaLayerPacked> layerB;
  TMangaLayerProp layerProp;
  std::vector<std::int32_t> listA;
  std::vector<std::int32_t> listB;
  std::int32_t intA = 0;
  std::int32_t intB = 0;
  std::int32_t intC = 0;
  std::int32_t intD = 0;
  std::array<double, 5> params{};
  std::int32_t itemValue = 0;
  std::int32_t shapeKind = 0;
  std::int32_t code = 0;
  std::vector<TUndoPlacement> placements;
  /// A vector object (kinds 30-32) or its property record (33).
  std::unique_ptr<CMangaVector> vector;
  TMangaVectorProp vectorProp;
  /// A polygon frame's outline (kinds 71, 72).
  std::vector<CVector2d> points;

  /// Frees everything the entry holds; nothing of a former step survives.
  void Reset() { *this = TUndoData(); }
  UndoKind GetKind() const { return static_cast<UndoKind>(kind); }
};

}  // namespace zenk
