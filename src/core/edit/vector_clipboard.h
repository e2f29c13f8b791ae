#pragma once
// Cut, copy and paste of vector objects between the documents open in one run. The clipboard carries
// no objects, only a reference: the source document's clipboard serial, the layer index, that layer's
// object count and the indices of the copied objects. A paste copies the objects as they are at that
// moment; a cut deletes its sources at its first paste. The record is outside input: it is checked
// field by field and against the open documents before anything is touched.
#include <cstdint>
#include <span>
#include <vector>

namespace zenk {

class CMangaEngine;
class CMangaLayer;
class CMangaUndo;
class CMangaVector;

/// The record kinds of vector objects (the header's kind field).
enum class VectorClipKind : std::int32_t { Copy = 100, Cut = 101 };

/// What the clipboard's payload says.
struct TVectorClipRecord {
  VectorClipKind kind = VectorClipKind::Copy;
  /// `VectorClipSerial` of the document that copied.
  std::uint32_t source = 0;
  std::int32_t layer = 0;
  /// The objects of the source layer at the time of copying.
  std::int32_t count = 0;
  /// The copied objects' indices in the source layer, ascending.
  std::vector<std::int32_t> indices;
};

/// The payload's fixed part; each index adds four bytes.
inline constexpr std::int32_t kVectorPayloadBase = 16;
inline constexpr std::int32_t kMaxVectorClipObjects = 1024;

/// The 32-bit name a document goes by on the clipboard: never reused within a run, and different
/// from one run to the next, so that a record left by an earlier run matches nothing.
std::uint32_t VectorClipSerial(const CMangaEngine& engine);

/// The payload, 32-bit little-endian fields.
std::vector<std::uint8_t> EncodeVectorPayload(const TVectorClipRecord& record);
/// Reads a payload under the header's kind and length. False unless the kind is a vector kind, the
/// length is 16 + 4 n with n in 0..1024 and the payload holds that many bytes.
bool DecodeVectorPayload(std::int32_t kind, std::int32_t length, std::span<const std::uint8_t> payload,
                         TVectorClipRecord& record);

/// An open document as the clipboard reaches it.
struct TVectorClipDocument {
  CMangaEngine* engine = nullptr;
  CMangaUndo* undo = nullptr;
};

/// The record for the selected objects of `engine`'s active layer; false when it is not a vector layer.
bool BuildVectorRecord(const CMangaEngine& engine, VectorClipKind kind, TVectorClipRecord& record);

/// A record found among the open documents.
struct TVectorClipSource {
  TVectorClipDocument document;
  CMangaLayer* layer = nullptr;
  std::int32_t layerIndex = -1;
  /// The listed objects in record order.
  std::vector<CMangaVector*> objects;
};

/// Whether the record still names objects of an open document: the document is open, the layer is a
/// vector layer, its object count is the one recorded and every index lies inside it.
bool ResolveVectorRecord(const TVectorClipRecord& record, std::span<const TVectorClipDocument> documents,
                         TVectorClipSource& source);
/// What a paste asks beyond that: the objects of a cut must all still carry their cut mark, so that
/// rows or layers reordered since the cut are never taken for its sources.
bool ResolveVectorPaste(const TVectorClipRecord& record, std::span<const TVectorClipDocument> documents,
                        TVectorClipSource& source);

/// Clears every cut mark of the open documents, then marks the sources of `record` when it is a cut
/// that resolves. Null clears only.
void MarkCutVectors(std::span<const TVectorClipDocument> documents, const TVectorClipRecord* record);

struct TVectorPasteResult {
  /// The copies appended to the destination; objects that did not fit are skipped.
  std::int32_t pasted = 0;
  /// A cut removed its sources (only those that were pasted).
  bool sourcesDeleted = false;
};

/// Appends copies of the source objects to the active layer of `target` (a vector layer), records the
/// undo steps ("Cut/Paste Vector" for a cut within one document, else "Paste Vector" there and "Cut
/// Vector" in the source's history), selects the copies and, for a cut, deletes the pasted sources.
/// Both documents are marked modified.
TVectorPasteResult PasteVectorObjects(const TVectorClipDocument& target, const TVectorClipSource& source,
                                      VectorClipKind kind);

}  // namespace zenk
