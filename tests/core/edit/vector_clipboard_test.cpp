/*
 * Checks copying, cutting and pasting vector objects within a document and between documents. The
 * clipboard record holds no objects, only a document serial, a layer index, that layer's object
 * count and the chosen indices. A paste therefore looks the record up among the open documents,
 * refuses it if the layer has changed, and then copies the objects as they are now. A cut removes
 * nothing at first: MarkCutVectors must flag the objects before the paste can resolve, and the
 * paste deletes the originals.
 */
#include "core/edit/vector_clipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/edit/edit_fixture.h"
#include "core/edit/edit_frame.h"
#include "core/engine/undo/undo_data.h"

namespace zenk {
namespace {

using frelin_test::TEditDocument;

// A document whose active layer is a vector layer holding rectangles named "r0", "r1" ...
struct TVectorDocument : TEditDocument {
  // Fills the layer through Add, which leaves no undo step, so the depths counted later belong to
  // the clipboard alone. The names use a single digit and fit at most ten objects.
  explicit TVectorDocument(int objects) : TEditDocument(400, 300, LayerKind::Bit8) {
    std::int32_t index = 0;
    engine.AddVectorLayer(&index, false);
    engine.SetActiveLayer(index);
    for (int i = 0; i < objects; ++i) Add(u"r" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
  }
  CMangaVector* Add(const std::u16string& name) {
    CMangaVectors& list = Active().GetVectors();
    CMangaVector* object = InsertLayerVector(engine, Active(), list.GetCount());
    // The count already includes the new object, so the first one lies at x = 10, the second at
    // 20, and no two share a place.
    object->SetRect(10.0 * list.GetCount(), 20, 30, 40);
    object->SetName(name);
    return object;
  }
  CMangaVectors& List() { return Active().GetVectors(); }
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (int i = 0; i < List().GetCount(); ++i) names.push_back(List().GetItem(i)->GetName());
    return names;
  }
  std::vector<int> Selected() {
    std::vector<int> selected;
    for (int i = 0; i < List().GetCount(); ++i) {
      if (List().IsSelected(i)) selected.push_back(i);
    }
    return selected;
  }
  void Select(const std::vector<std::int32_t>& indices) { Active().SelectVectors(indices); }
  // Holds pointers into this document, so the result must not outlive it.
  TVectorClipDocument Clip() { return {&engine, &undo}; }
  // An empty text means that there is no step to undo, and spares the callers a null check.
  std::string TopCaption() const { return undo.GetUndoTop() != nullptr ? undo.GetUndoTop()->caption : ""; }
};

// Writes each word with its lowest byte first: 0x01020304 becomes 04 03 02 01. The cast to
// unsigned lets a negative count such as -1 be shifted like any other value, giving four bytes of
// FF.
std::vector<std::uint8_t> Bytes(std::initializer_list<std::int32_t> words) {
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t word : words) {
    const auto bits = static_cast<std::uint32_t>(word);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  return bytes;
}

TEST(VectorClipboard, PayloadIsTheDocumentedLittleEndianLayout) {
  TVectorClipRecord record;
  record.kind = VectorClipKind::Cut;
  record.source = 0x01020304u;
  record.layer = 2;
  record.count = 7;
  record.indices = {1, 5};
  // Four fixed words, the serial, layer, object count and number of indices, come before the
  // indices, so two indices take 16 + 2 * 4 = 24 bytes. The kind is not among them.
  EXPECT_EQ(EncodeVectorPayload(record), Bytes({0x01020304, 2, 7, 2, 1, 5}));
  TVectorClipRecord read;
  const std::vector<std::uint8_t> payload = EncodeVectorPayload(record);
  // The kind travels beside the bytes as a number of its own, 101 for a cut.
  ASSERT_TRUE(DecodeVectorPayload(101, 24, payload, read));
  EXPECT_EQ(read.kind, VectorClipKind::Cut);
  EXPECT_EQ(read.source, 0x01020304u);
  EXPECT_EQ(read.layer, 2);
  EXPECT_EQ(read.count, 7);
  EXPECT_EQ(read.indices, (std::vector<std::int32_t>{1, 5}));
}

TEST(VectorClipboard, RefusesRecordsThatDoNotAddUp) {
  struct TCase {
    const char* name;
    std::int32_t kind;
    std::int32_t length;
    std::vector<std::uint8_t> payload;
  };
  // 1025 indices with a length that matches them, so nothing but the limit on objects can refuse
  // this record.
  std::vector<std::uint8_t> big = Bytes({1, 0, 2000, 1025});
  big.resize(16 + 4 * 1025, 0);
  // The length has to be exactly 16 + 4 * n and the block must really hold that many bytes. With n
  // = 2 that is 24: a length of 20 fails, and so does a length of 24 over a block of 20 bytes.
  const std::vector<TCase> cases = {
      {"empty record", 0, 20, Bytes({1, 0, 1, 1, 0})},
      {"image record", 0x00FF0000, 20, Bytes({1, 0, 1, 1, 0})},
      {"length shorter than n says", 100, 20, Bytes({1, 0, 3, 2, 0, 1})},
      {"length longer than n says", 101, 24, Bytes({1, 0, 3, 1, 0, 1})},
      {"block shorter than length", 100, 24, Bytes({1, 0, 3, 2, 0})},
      {"negative n", 100, 16, Bytes({1, 0, 3, -1})},
      {"more than a layer holds", 100, 16 + 4 * 1025, big},
      {"no fixed part", 100, 12, Bytes({1, 0, 3})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TVectorClipRecord read;
    // A marker value: a refused record must leave the caller's record as it was.
    read.layer = 42;
    EXPECT_FALSE(DecodeVectorPayload(c.kind, c.length, c.payload, read));
    EXPECT_EQ(read.layer, 42);
  }
  TVectorClipRecord none;
  // No indices at all is still well formed, at the bare 16 bytes.
  EXPECT_TRUE(DecodeVectorPayload(100, 16, Bytes({1, 0, 3, 0}), none));
  EXPECT_TRUE(none.indices.empty());
}

TEST(VectorClipboard, SerialsTellDocumentsApartAndAreNotTheFirstNumbers) {
  TVectorDocument a(1);
  TVectorDocument b(1);
  EXPECT_NE(VectorClipSerial(a.engine), VectorClipSerial(b.engine));
  // A fresh run would start at 1; a record of an earlier run must not name today's first document.
  TVectorClipRecord stale;
  ASSERT_TRUE(BuildVectorRecord(a.engine, VectorClipKind::Copy, stale));
  // A serial that neither open document has, standing for a record left over from another run.
  stale.source = VectorClipSerial(a.engine) + 1000;
  const TVectorClipDocument open[] = {a.Clip(), b.Clip()};
  TVectorClipSource source;
  EXPECT_FALSE(ResolveVectorRecord(stale, open, source));
}

TEST(VectorClipboard, CopyPastesFreshCopiesAtTheEndEachTime) {
  TVectorDocument from(3);
  TVectorDocument to(2);
  from.Select({0, 2});
  TVectorClipRecord record;
  ASSERT_TRUE(BuildVectorRecord(from.engine, VectorClipKind::Copy, record));
  EXPECT_EQ(record.indices, (std::vector<std::int32_t>{0, 2}));
  const TVectorClipDocument open[] = {from.Clip(), to.Clip()};
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // The record names positions, not contents, so a rename between the two pastes shows up in the
    // second one.
    from.List().GetItem(2)->SetName(round == 1 ? u"r2" : u"renamed");
    TVectorClipSource source;
    ASSERT_TRUE(ResolveVectorPaste(record, open, source));
    const TVectorPasteResult result = PasteVectorObjects(to.Clip(), source, record.kind);
    EXPECT_EQ(result.pasted, 2);
    EXPECT_FALSE(result.sourcesDeleted);
    EXPECT_EQ(to.TopCaption(), "Paste Vector");
    // The target starts with 2 objects and gains 2 a round, so the new ones sit at 2 and 3, then
    // at 4 and 5. They replace the old selection, and the first of them becomes active.
    EXPECT_EQ(to.Selected(), (std::vector<int>{2 * round, 2 * round + 1}));
    EXPECT_EQ(to.List().GetActiveIndex(), 2 * round);
    // A pasted copy must belong to the engine it now lives in, not to the one it came from.
    EXPECT_EQ(to.List().GetItem(2 * round + 1)->GetEngine(), &to.engine);
  }
  EXPECT_EQ(to.Names(), (std::vector<std::u16string>{u"r0", u"r1", u"r0", u"r2", u"r0", u"renamed"}));
  EXPECT_EQ(from.List().GetCount(), 3);
  // Copying only reads the source, so its document gets no step.
  EXPECT_EQ(from.undo.GetDepth(), 0);
  EXPECT_TRUE(to.Undo());
  EXPECT_EQ(to.List().GetCount(), 4);
}

TEST(VectorClipboard, AChangedSourceNamesNothing) {
  struct TCase {
    const char* name;
    std::function<void(TVectorDocument&)> change;
  };
  // Adding or deleting changes the object count stored in the record. After the deletion index 1
  // still exists, but it would name another object, and the count of 2 against 3 gives that away.
  const std::vector<TCase> cases = {
      {"object added", [](TVectorDocument& d) { d.Add(u"new"); }},
      {"object deleted", [](TVectorDocument& d) { d.List().Delete(0); }},
      {"layer now a raster layer", [](TVectorDocument& d) { d.Active().SetKind(LayerKind::Bit8); }},
      {"layer deleted", [](TVectorDocument& d) { d.engine.DeleteLayer(d.engine.GetActiveIndex()); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TVectorDocument doc(3);
    doc.Select({1});
    TVectorClipRecord record;
    ASSERT_TRUE(BuildVectorRecord(doc.engine, VectorClipKind::Copy, record));
    c.change(doc);
    const TVectorClipDocument open[] = {doc.Clip()};
    TVectorClipSource source;
    EXPECT_FALSE(ResolveVectorPaste(record, open, source));
  }
  TVectorDocument doc(2);
  TVectorClipRecord outside;
  ASSERT_TRUE(BuildVectorRecord(doc.engine, VectorClipKind::Copy, outside));
  // The count still matches here, but two objects have only the indices 0 and 1.
  outside.indices = {2};
  const TVectorClipDocument open[] = {doc.Clip()};
  TVectorClipSource source;
  EXPECT_FALSE(ResolveVectorPaste(outside, open, source));
}

TEST(VectorClipboard, CutWithinALayerIsOneStepAndMovesTheObjectsToTheEnd) {
  TVectorDocument doc(4);
  doc.Select({0, 2});
  TVectorClipRecord record;
  ASSERT_TRUE(BuildVectorRecord(doc.engine, VectorClipKind::Cut, record));
  const TVectorClipDocument open[] = {doc.Clip()};
  // The marks have to be set before the paste is resolved, since a cut without them is refused.
  MarkCutVectors(open, &record);
  EXPECT_TRUE(doc.List().GetItem(0)->GetProp().cutMark);
  EXPECT_FALSE(doc.List().GetItem(1)->GetProp().cutMark);
  TVectorClipSource source;
  ASSERT_TRUE(ResolveVectorPaste(record, open, source));
  const TVectorPasteResult result = PasteVectorObjects(doc.Clip(), source, record.kind);
  EXPECT_TRUE(result.sourcesDeleted);
  // The copies go to the end in their old order and the originals at 0 and 2 are then deleted,
  // which leaves r1, r3, r0, r2.
  EXPECT_EQ(doc.Names(), (std::vector<std::u16string>{u"r1", u"r3", u"r0", u"r2"}));
  EXPECT_EQ(doc.Selected(), (std::vector<int>{2, 3}));
  EXPECT_EQ(doc.TopCaption(), "Cut/Paste Vector");
  EXPECT_EQ(doc.undo.GetDepth(), 1);
  // The copies must not inherit the mark of the objects they were made from.
  for (int i = 0; i < doc.List().GetCount(); ++i) EXPECT_FALSE(doc.List().GetItem(i)->GetProp().cutMark);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Names(), (std::vector<std::u16string>{u"r0", u"r1", u"r2", u"r3"}));
}

TEST(VectorClipboard, CutIntoAnotherDocumentLeavesAStepInEach) {
  TVectorDocument from(3);
  TVectorDocument to(1);
  from.Select({1});
  TVectorClipRecord record;
  ASSERT_TRUE(BuildVectorRecord(from.engine, VectorClipKind::Cut, record));
  const TVectorClipDocument open[] = {from.Clip(), to.Clip()};
  MarkCutVectors(open, &record);
  TVectorClipSource source;
  ASSERT_TRUE(ResolveVectorPaste(record, open, source));
  PasteVectorObjects(to.Clip(), source, record.kind);
  EXPECT_EQ(to.TopCaption(), "Paste Vector");
  EXPECT_EQ(from.TopCaption(), "Cut Vector");
  EXPECT_EQ(to.Names(), (std::vector<std::u16string>{u"r0", u"r1"}));
  EXPECT_EQ(from.Names(), (std::vector<std::u16string>{u"r0", u"r2"}));
  EXPECT_TRUE(from.engine.IsModified());
  EXPECT_TRUE(to.engine.IsModified());
  // Each document has its own undo list: this brings r1 back to the source and does not touch the
  // copy in the target.
  ASSERT_TRUE(from.Undo());
  EXPECT_EQ(from.Names(), (std::vector<std::u16string>{u"r0", u"r1", u"r2"}));
}

TEST(VectorClipboard, ACutWhoseRowsWereReorderedIsRefused) {
  TVectorDocument doc(3);
  doc.Select({0});
  TVectorClipRecord record;
  ASSERT_TRUE(BuildVectorRecord(doc.engine, VectorClipKind::Cut, record));
  const TVectorClipDocument open[] = {doc.Clip()};
  MarkCutVectors(open, &record);
  // The row is dragged below the next: same count, same index, another object.
  doc.List().Move(1, 0);
  TVectorClipSource source;
  EXPECT_TRUE(ResolveVectorRecord(record, open, source));
  EXPECT_FALSE(ResolveVectorPaste(record, open, source));
  // A copy asks no mark.
  record.kind = VectorClipKind::Copy;
  EXPECT_TRUE(ResolveVectorPaste(record, open, source));
}

TEST(VectorClipboard, ACutIntoANearlyFullLayerDeletesOnlyWhatWasPasted) {
  TVectorDocument from(3);
  TVectorDocument to(0);
  // Leaves room for exactly one more object.
  for (int i = 0; i < kMaxVectorClipObjects - 1; ++i) to.Add(u"x");
  from.Select({0, 1, 2});
  TVectorClipRecord record;
  ASSERT_TRUE(BuildVectorRecord(from.engine, VectorClipKind::Cut, record));
  const TVectorClipDocument open[] = {from.Clip(), to.Clip()};
  MarkCutVectors(open, &record);
  TVectorClipSource source;
  ASSERT_TRUE(ResolveVectorPaste(record, open, source));
  const TVectorPasteResult result = PasteVectorObjects(to.Clip(), source, record.kind);
  EXPECT_EQ(result.pasted, 1);
  EXPECT_EQ(to.List().GetCount(), kMaxVectorClipObjects);
  EXPECT_EQ(to.List().GetItem(kMaxVectorClipObjects - 1)->GetName(), u"r0");
  // Of the three cut objects only r0 found room, so r1 and r2 stay in the source instead of being
  // lost.
  EXPECT_EQ(from.Names(), (std::vector<std::u16string>{u"r1", u"r2"}));
}

TEST(VectorClipboard, MarksFollowOnlyAResolvableCut) {
  TVectorDocument doc(2);
  TVectorDocument other(1);
  // A leftover mark in a document the record does not name; the next call has to clear it too.
  other.List().GetItem(0)->GetProp().cutMark = true;
  doc.Select({1});
  TVectorClipRecord record;
  ASSERT_TRUE(BuildVectorRecord(doc.engine, VectorClipKind::Copy, record));
  const TVectorClipDocument open[] = {doc.Clip(), other.Clip()};
  // A copy sets no marks, but the call still wipes those in every open document passed to it.
  MarkCutVectors(open, &record);
  EXPECT_FALSE(other.List().GetItem(0)->GetProp().cutMark);
  EXPECT_FALSE(doc.List().GetItem(1)->GetProp().cutMark);
  record.kind = VectorClipKind::Cut;
  MarkCutVectors(open, &record);
  EXPECT_TRUE(doc.List().GetItem(1)->GetProp().cutMark);
  // Passing no record clears the marks and sets none.
  MarkCutVectors(open, nullptr);
  EXPECT_FALSE(doc.List().GetItem(1)->GetProp().cutMark);
}

}  // namespace
}  // namespace zenk
