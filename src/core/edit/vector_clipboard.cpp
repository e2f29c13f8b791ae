/*
 * Moves vector objects between layers and documents by way of a small record of indices.
 * BuildVectorRecord and EncodeVectorPayload produce it; on the way back DecodeVectorPayload checks
 * the bytes, ResolveVectorPaste turns indices into live object pointers, and PasteVectorObjects
 * copies them. After a cut, MarkCutVectors has to run, since ResolveVectorPaste refuses a cut
 * whose objects lack the mark. A resolved source holds plain pointers into the source layer, so it
 * should be used before that layer's list changes.
 */
#include "core/edit/vector_clipboard.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"

namespace zenk {
namespace {

// Lowest byte first: 0x0102 is stored as 02 01 00 00.
void PutInt(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Does not test the range; the caller must know that four bytes exist from `at` on, as
// DecodeVectorPayload does through its length checks.
std::uint32_t GetInt(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

std::int32_t GetSigned(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int32_t>(GetInt(bytes, at));
}

void RefreshLayer(CMangaEngine& engine, CMangaLayer& layer) {
  layer.RenderVectorCache();
  layer.MarkChanged();
  engine.SetModified();
}

}  // namespace

// Keeps the low 32 bits of the engine's serial. Building and resolving both go through here, so
// they compare the same narrowed value.
std::uint32_t VectorClipSerial(const CMangaEngine& engine) {
  return static_cast<std::uint32_t>(engine.GetSerial());
}

// Source at byte 0, layer at 4, object count at 8, number of indices at 12, indices from 16 on.
// Two selected objects give 24 bytes. The kind is not part of the payload, so DecodeVectorPayload
// takes it as an argument.
std::vector<std::uint8_t> EncodeVectorPayload(const TVectorClipRecord& record) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(kVectorPayloadBase) + 4 * record.indices.size());
  PutInt(bytes, record.source);
  PutInt(bytes, static_cast<std::uint32_t>(record.layer));
  PutInt(bytes, static_cast<std::uint32_t>(record.count));
  PutInt(bytes, static_cast<std::uint32_t>(record.indices.size()));
  for (const std::int32_t index : record.indices) PutInt(bytes, static_cast<std::uint32_t>(index));
  return bytes;
}

bool DecodeVectorPayload(std::int32_t kind, std::int32_t length, std::span<const std::uint8_t> payload,
                         TVectorClipRecord& record) {
  if (kind != static_cast<std::int32_t>(VectorClipKind::Copy) &&
      kind != static_cast<std::int32_t>(VectorClipKind::Cut)) {
    return false;
  }
  // Makes sure the fixed part exists before the first read. Bytes beyond `length` are ignored.
  if (length < kVectorPayloadBase || static_cast<std::size_t>(length) > payload.size()) return false;
  const std::int32_t n = GetSigned(payload, 12);
  // The range test comes first and keeps 4 * n from overflowing. With n = 3 the length must be
  // exactly 28.
  if (n < 0 || n > kMaxVectorClipObjects || length != kVectorPayloadBase + 4 * n) return false;
  // Filled apart from `record`, which stays untouched on failure. Index values are not judged
  // here; ResolveVectorRecord does that against the real layer.
  TVectorClipRecord read;
  read.kind = static_cast<VectorClipKind>(kind);
  read.source = GetInt(payload, 0);
  read.layer = GetSigned(payload, 4);
  read.count = GetSigned(payload, 8);
  read.indices.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    read.indices.push_back(GetSigned(payload, 16 + 4 * static_cast<std::size_t>(i)));
  record = std::move(read);
  return true;
}

// Succeeds with an empty index list when nothing is selected, so a caller that cares must look at
// `indices`.
bool BuildVectorRecord(const CMangaEngine& engine, VectorClipKind kind, TVectorClipRecord& record) {
  const CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr || !layer->IsVector()) return false;
  const CMangaVectors& list = layer->GetVectors();
  record = TVectorClipRecord();
  record.kind = kind;
  record.source = VectorClipSerial(engine);
  record.layer = engine.GetActiveIndex();
  record.count = list.GetCount();
  for (int i = 0; i < list.GetCount(); ++i) {
    if (list.IsSelected(i)) record.indices.push_back(i);
  }
  return true;
}

bool ResolveVectorRecord(const TVectorClipRecord& record, std::span<const TVectorClipDocument> documents,
                         TVectorClipSource& source) {
  const TVectorClipDocument* document = nullptr;
  for (const TVectorClipDocument& open : documents) {
    if (open.engine != nullptr && VectorClipSerial(*open.engine) == record.source) {
      document = &open;
      break;
    }
  }
  if (document == nullptr) return false;
  CMangaLayer* layer = document->engine->GetLayerAt(record.layer);
  if (layer == nullptr || !layer->IsVector()) return false;
  const CMangaVectors& list = layer->GetVectors();
  // A different count means the recorded indices may no longer fit. Reordering keeps the count and
  // passes here; for a cut, the mark test in ResolveVectorPaste covers that.
  if (list.GetCount() != record.count) return false;
  TVectorClipSource found;
  found.document = *document;
  found.layer = layer;
  found.layerIndex = record.layer;
  for (const std::int32_t index : record.indices) {
    if (index < 0 || index >= record.count) return false;
    found.objects.push_back(list.GetItem(index));
  }
  source = std::move(found);
  return true;
}

bool ResolveVectorPaste(const TVectorClipRecord& record, std::span<const TVectorClipDocument> documents,
                        TVectorClipSource& source) {
  // Resolved into a local, so `source` is not written when a mark is missing.
  TVectorClipSource found;
  if (!ResolveVectorRecord(record, documents, found)) return false;
  if (record.kind == VectorClipKind::Cut) {
    for (const CMangaVector* object : found.objects) {
      if (!object->GetProp().cutMark) return false;
    }
  }
  source = std::move(found);
  return true;
}

void MarkCutVectors(std::span<const TVectorClipDocument> documents, const TVectorClipRecord* record) {
  // Clearing all documents first leaves marks on the sources of one cut at most.
  for (const TVectorClipDocument& document : documents) {
    if (document.engine != nullptr) document.engine->ClearVectorMarks();
  }
  TVectorClipSource source;
  // Uses the plain resolve: ResolveVectorPaste would demand the very marks that were just cleared.
  if (record == nullptr || record->kind != VectorClipKind::Cut ||
      !ResolveVectorRecord(*record, documents, source)) {
    return;
  }
  for (CMangaVector* object : source.objects) object->GetProp().cutMark = true;
}

TVectorPasteResult PasteVectorObjects(const TVectorClipDocument& target, const TVectorClipSource& source,
                                      VectorClipKind kind) {
  TVectorPasteResult result;
  CMangaEngine* engine = target.engine;
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr || !layer->IsVector() || target.undo == nullptr || source.layer == nullptr)
    return result;
  const std::int32_t index = engine->GetActiveIndex();
  const bool cut = kind == VectorClipKind::Cut;
  const bool sameDocument = source.document.engine == engine;
  // Recorded before any list changes, so the step can take the earlier state. A cut within one
  // document hands over both layers in one step, so one undo covers the removal and the paste.
  if (cut && sameDocument) {
    target.undo->PushVectorCutPaste(*source.layer, *layer, source.layerIndex, index, "Cut/Paste Vector");
  } else {
    target.undo->PushLayer(*layer, index, "Paste Vector");
  }

  CMangaVectors& list = layer->GetVectors();
  std::vector<std::int32_t> added;
  // Grows in step with `added`: this one holds the source objects, the other the places of their
  // copies.
  std::vector<const CMangaVector*> pasted;
  for (const CMangaVector* object : source.objects) {
    int at = 0;
    CMangaVector* copy = list.Add(&at);
    if (copy == nullptr) continue;
    copy->CopyFrom(*object, engine);
    added.push_back(at);
    pasted.push_back(object);
  }
  result.pasted = static_cast<std::int32_t>(added.size());
  // Comes after the copying, so no copy keeps a cut mark that CopyFrom may have brought along.
  engine->ClearVectorMarks();
  list.ClearSelection();
  for (const std::int32_t at : added) list.SetSelected(at, true);
  // The pasted objects form the selection, the first of them active.
  if (!added.empty()) list.MakeActive(added.front());
  list.FixActive();
  RefreshLayer(*engine, *layer);

  if (cut) {
    // The other document has its own history and needs its own step, pushed while the objects are
    // still in the layer.
    if (!sameDocument && source.document.undo != nullptr) {
      source.document.undo->PushLayer(*source.layer, source.layerIndex, "Cut Vector");
    }
    // Only what reached the destination leaves the source: a full layer keeps the rest where it was.
    source.layer->RemoveVectors(pasted);
    // Needed even when source and destination are the same layer, because the refresh above ran
    // before the removal.
    RefreshLayer(*source.document.engine, *source.layer);
    // Stays false when no object found room, as nothing was removed then.
    result.sourcesDeleted = !pasted.empty();
  }
  return result;
}

}  // namespace zenk
