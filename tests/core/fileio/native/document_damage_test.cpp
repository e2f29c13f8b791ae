/*
 * Saves a small document in its packed and paired forms, damages the bytes on disk, and checks
 * that the reader either refuses the file with an error code or yields a document with the digest
 * taken before the damage. The fixture keeps the intact bytes in memory, and its tests derive each
 * damaged file from those copies, so one piece of damage does not carry over into the next. Edits
 * to the packed XML pass through a helper that renews the size and checksum, which lets the rules
 * behind the checksum be reached. The tests outside the fixture feed hand-built tile streams and
 * chunk containers straight to the codecs, without going through a saved document.
 */
#include <gtest/gtest.h>
#include <snappy.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/base/packer.h"
#include "core/base/text_convert.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/native/native_test_document.h"
#include "core/fileio/native/tile_chunk.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"
#include "support/text_layer.h"

namespace zenk {
namespace {

using frelin_test::DocumentDigest;
using frelin_test::ReadBytes;
using frelin_test::WriteBytes;

std::u16string Wide(const std::string& path) {
  return Utf8ToWide(path);
}

/// 200 x 150 with a 1-bit, an 8-bit and a 32-bit layer, the last inside a folder, then a vector layer
/// with a rectangle and an 8-bit image, a text layer and a snap guide.
std::unique_ptr<CMangaEngine> SmallDocument() {
  // Later tests address these layers by index, in the order made here: 0 is 1-bit, 1 is 8-bit, 2
  // is 32-bit, 3 the folder, 4 the vector layer and 5 the text layer. Adding or moving a layer
  // shifts the indexes in the table of XML edits too.
  auto engine = std::make_unique<CMangaEngine>(nullptr, nullptr);
  engine->NewCanvas(200, 150, LayerKind::Bit1);
  engine->GetLayerAt(0)->GetTile1().FillRect(10, 10, 50, 3, 1);
  engine->AddLayer8(nullptr, false)->GetTile8().FillRect(0, 100, 200, 20, 77);
  engine->AddLayer32(nullptr, false)->GetTile32().FillRect(130, 0, 20, 150, 0xFF336699u);
  CMangaLayer* folder = engine->AddFolder(nullptr, false);
  // The member sits directly below its folder in the layer order. The refusal of layer 0 as a
  // member of the same folder depends on layer 1 lying between them as a non-member.
  engine->GetLayerAt(2)->SetParentId(folder->GetId());
  for (std::int32_t i = 0; i < 3; ++i) engine->GetLayerAt(i)->RefreshAll();
  CMangaLayer* vector = engine->AddVectorLayer(nullptr, false);
  // The rectangle is object 0 and the image object 1, and the XML edits count the objects in that
  // order.
  CMangaVector* rect = vector->GetVectors().Insert(0);
  rect->SetEngine(engine.get());
  rect->SetRect(20, 30, 40, 50);
  CMangaVector* image = vector->GetVectors().Insert(1);
  image->SetEngine(engine.get());
  CImageTile8 grey;
  // The edit that claims a raster width of 31 is wrong by one pixel against this 30.
  grey.Resize(30, 20);
  grey.FillRect(0, 5, 30, 10, 180);
  image->SetImageTiles8(VectorKind::Image, grey);
  CTextBalloon balloon;
  balloon.AddLine(u"text");
  CMangaLayer* text = AddTextLayer(*engine, nullptr, false, balloon);
  text->Resize(20, 10);
  text->GetTile32().FillRect(2, 2, 10, 5, 0xFF000000u);
  text->RefreshAll();
  CSnapData snap;
  snap.type = 2;
  snap.x = 50;
  engine->GetSnaps().push_back(snap);
  CImageTile32 picture;
  // This bitmap becomes material 0 and the frame below material 1. The edit that gives the bitmap
  // a width of 9 is wrong because it is 12 wide here.
  picture.Resize(12, 9);
  picture.FillRect(2, 2, 8, 5, 0xFFCC3366u);
  CMangaLayerOverlayProp placed;
  placed.x = 30;
  placed.y = 20;
  CMangaLayerOverlay& overlay = engine->GetLayerAt(2)->GetOverlay();
  overlay.AddImageFromPlane(picture, placed, false);
  CMangaLayerOverlayProp frame;
  // The polygon has three points, which is why an edit that sets its count to 4 asks for one more
  // than the file holds.
  frame.SetPolygon({{1, 1}, {90, 4}, {40, 60}}, 2);
  overlay.AddFrame(-1, frame, false, true);
  return engine;
}

std::unique_ptr<CMangaEngine> Open(const std::string& path, TDocLoadResult& result) {
  return LoadFrpDocument(Wide(path), nullptr, nullptr, result);
}

// GoogleTest makes a new fixture object for each test, so every test starts with freshly saved
// files in its own directory. The byte vectors are the reference copies: tests change copies of
// them and leave the members alone.
class NativeDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = SmallDocument();
    // The digest is taken before the saves and later compared with documents read back, so the
    // comparisons hold only as long as it leaves out what a save itself changes, such as the
    // creation time.
    digest_ = DocumentDigest(*engine_);
    ASSERT_TRUE(SaveNativeDocument(*engine_, Wide(Packed()), {1767225600, nullptr}));
    ASSERT_TRUE(SaveNativeDocument(*engine_, Wide(Xml()), {1767225600, nullptr}));
    packed_ = ReadBytes(Packed());
    xml_ = ReadBytes(Xml());
    // The second half of a pair has the name of the XML file with "bin" appended, so small.frl
    // goes with small.frlbin.
    bin_ = ReadBytes(Xml() + "bin");
  }
  std::string Packed() const { return dir_.File("small.frp"); }
  std::string Xml() const { return dir_.File("small.frl"); }
  std::string XmlText() const { return {xml_.begin(), xml_.end()}; }
  /// The packed file with its XML part replaced, header sizes and checksum made to fit, as a writer
  /// following docs/file-format.md would make it.
  void WritePackedWithXml(const std::string& xml) const {
    // The XML size is a 64-bit little-endian number in bytes 16 to 23. Reading from the highest
    // byte down, the bytes 2C 01 followed by six zeros give 0x012C, or 300, and the binary part
    // then starts at 32 + 300 = 332.
    std::uint64_t oldSize = 0;
    for (int i = 7; i >= 0; --i) oldSize = (oldSize << 8) | packed_[16 + i];
    // Only the size in bytes 16 to 23 and the checksum in bytes 24 to 27 are rewritten below; the
    // other header bytes stay as the writer left them.
    std::vector<std::uint8_t> bytes(packed_.begin(), packed_.begin() + 32);
    const std::uint64_t size = xml.size();
    for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(xml.data()), static_cast<uInt>(xml.size())));
    for (int i = 0; i < 4; ++i) bytes[24 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    bytes.insert(bytes.end(), xml.begin(), xml.end());
    // The binary part is found with the old size, since packed_ still has the old XML in front of
    // it. Using the new size here would cut into the chunks or leave a piece of the old XML before
    // them.
    bytes.insert(bytes.end(), packed_.begin() + 32 + static_cast<std::ptrdiff_t>(oldSize), packed_.end());
    WriteBytes(Packed(), bytes);
  }
  // Reads from the bytes kept in memory, not from disk, so the text is the intact XML even after a
  // test has overwritten the packed file.
  std::string PackedXmlText() const {
    std::uint64_t size = 0;
    for (int i = 7; i >= 0; --i) size = (size << 8) | packed_[16 + i];
    return {packed_.begin() + 32, packed_.begin() + 32 + static_cast<std::ptrdiff_t>(size)};
  }

  test::TempDir dir_;
  std::unique_ptr<CMangaEngine> engine_;
  std::string digest_;
  std::vector<std::uint8_t> packed_, xml_, bin_;
};

TEST_F(NativeDamage, ALayerChunkStoredCompressedStillOpens) {
  // The writer stores layer tiles plain, but the container allows either method for any chunk.
  std::uint64_t xmlSize = 0;
  for (int i = 7; i >= 0; --i) xmlSize = (xmlSize << 8) | packed_[16 + i];
  const std::size_t start = 32 + static_cast<std::size_t>(xmlSize);
  // The container follows the XML and runs to the end of the file. It is taken apart and rebuilt
  // chunk by chunk, in the same order and under the same names, with only the storage method
  // changed.
  CPackerDecode chunks;
  ASSERT_TRUE(chunks.Load(packed_.data() + start, static_cast<std::int64_t>(packed_.size() - start)));
  CPackerEncode rewritten;
  for (std::int32_t i = 0; i < chunks.GetCount(); ++i) {
    const std::string& name = chunks.GetName(i);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(chunks.GetChunk(name, bytes));
    // Picks names made of "layer" and digits alone. "layer2" passes, while "layer2material0" has
    // an "m" at position 6 and stays stored.
    const bool layerTiles =
        name.rfind("layer", 0) == 0 && name.find_first_not_of("0123456789", 5) == std::string::npos;
    ASSERT_TRUE(rewritten.AddChunk(name, bytes.data(), static_cast<std::int64_t>(bytes.size()),
                                   layerTiles ? PackMethod::Zlib : PackMethod::Store));
  }
  // The header and XML are reused unchanged in front of the rebuilt container, so the file opens
  // only if neither of them depends on how the chunks are packed.
  std::vector<std::uint8_t> bytes(packed_.begin(), packed_.begin() + static_cast<std::ptrdiff_t>(start));
  const std::vector<std::uint8_t> container = rewritten.GetBytes();
  // Makes sure the rebuilt container really holds layer0 in compressed form: the chunk is present,
  // yet it cannot be had as a stored one. Without this the test could pass while exercising only
  // the plain path.
  CPackerDecode check;
  TStoredChunk stored;
  ASSERT_TRUE(check.Load(container.data(), static_cast<std::int64_t>(container.size())));
  ASSERT_TRUE(check.HasChunk("layer0"));
  ASSERT_FALSE(check.FindStoredChunk("layer0", stored));
  bytes.insert(bytes.end(), container.begin(), container.end());
  WriteBytes(Packed(), bytes);
  TDocLoadResult result;
  const auto loaded = Open(Packed(), result);
  ASSERT_NE(loaded, nullptr) << static_cast<int>(result.error);
  EXPECT_EQ(DocumentDigest(*loaded), digest_);
}

TEST_F(NativeDamage, ACutPackedFileIsRefused) {
  struct TCut {
    std::size_t length;
    DocLoadError error;
  };
  // The lengths go from an empty file, through one byte short of the 32-byte header and the bare
  // header, to cuts in the tail of the binary part. The bare header still names an XML size with
  // nothing behind it, which counts as damage and not as a missing part.
  const TCut cuts[] = {{0, DocLoadError::Damaged},
                       {7, DocLoadError::Damaged},
                       {31, DocLoadError::Damaged},
                       {32, DocLoadError::Damaged},
                       {200, DocLoadError::Damaged},
                       {packed_.size() - 1, DocLoadError::Damaged},
                       {packed_.size() - 200, DocLoadError::Damaged}};
  for (const TCut& cut : cuts) {
    SCOPED_TRACE(cut.length);
    WriteBytes(Packed(), std::vector<std::uint8_t>(packed_.begin(), packed_.begin() + cut.length));
    TDocLoadResult result;
    EXPECT_EQ(Open(Packed(), result), nullptr);
    EXPECT_EQ(result.error, cut.error);
  }
}

TEST_F(NativeDamage, APackedFileWithoutItsBinaryPartSaysSo) {
  // The XML size lies in the header; a file that ends right after the XML has lost its binary part.
  std::uint64_t xmlSize = 0;
  for (int i = 7; i >= 0; --i) xmlSize = (xmlSize << 8) | packed_[16 + i];
  // The cut falls exactly on the border between XML and container. The XML is complete here, so
  // the reader can name the missing part instead of reporting general damage.
  WriteBytes(Packed(), std::vector<std::uint8_t>(packed_.begin(), packed_.begin() + 32 + xmlSize));
  TDocLoadResult result;
  EXPECT_EQ(Open(Packed(), result), nullptr);
  EXPECT_EQ(result.error, DocLoadError::MissingBinary);

  auto noXml = packed_;
  // Declares an XML part of zero length while all the other bytes stay in place. The same result
  // object is used again, so the second load has to replace the error left by the first.
  std::fill(noXml.begin() + 16, noXml.begin() + 24, 0);
  WriteBytes(Packed(), noXml);
  EXPECT_EQ(Open(Packed(), result), nullptr);
  EXPECT_EQ(result.error, DocLoadError::MissingXml);
}

TEST_F(NativeDamage, ACutHalfOfAPairIsRefused) {
  // Part 0.0 leaves an empty file, which is not the same as an absent one. Which error comes back
  // may depend on where the cut falls, so the loop only asks that there is one.
  for (const double part : {0.0, 0.1, 0.5, 0.99}) {
    SCOPED_TRACE(part);
    TDocLoadResult result;
    WriteBytes(Xml() + "bin", std::vector<std::uint8_t>(bin_.begin(), bin_.begin() + bin_.size() * part));
    EXPECT_EQ(Open(Xml(), result), nullptr);
    EXPECT_NE(result.error, DocLoadError::None);
    // Each half is put back before the other is cut, so that every refusal has a single cause.
    WriteBytes(Xml() + "bin", bin_);
    WriteBytes(Xml(), std::vector<std::uint8_t>(xml_.begin(), xml_.begin() + xml_.size() * part));
    EXPECT_EQ(Open(Xml(), result), nullptr);
    EXPECT_NE(result.error, DocLoadError::None);
    WriteBytes(Xml(), xml_);
  }
  // With both halves restored the pair must open again. That ties the refusals above to the cuts
  // and shows that a refused load leaves the files usable.
  TDocLoadResult result;
  EXPECT_NE(Open(Xml(), result), nullptr);
}

// Any single damaged byte either makes the file refused or leaves a byte the reader ignores (padding);
// a damaged file never opens as a different document.
TEST_F(NativeDamage, AFlippedByteNeverOpensAsAnotherDocument) {
  int refused = 0;
  // Spreads about 400 flips over the file to bound the run time: 10000 bytes give a step of 25.
  // Below 800 bytes the step is 1 and every byte is tried; the lower bound of 1 keeps the loop
  // moving when the division gives 0.
  const std::size_t step = std::max<std::size_t>(1, packed_.size() / 400);
  for (std::size_t at = 0; at < packed_.size(); at += step) {
    auto bytes = packed_;
    // XOR with a value that is not zero changes the byte whatever it held, so no round of the loop
    // writes back the intact file.
    bytes[at] ^= 0x5A;
    WriteBytes(Packed(), bytes);
    TDocLoadResult result;
    auto loaded = Open(Packed(), result);
    if (loaded == nullptr) {
      ++refused;
      EXPECT_NE(result.error, DocLoadError::None);
    } else {
      EXPECT_EQ(DocumentDigest(*loaded), digest_) << "byte " << at;
    }
  }
  // Guards against a loop that passes because nothing was damaged, for instance if the reader took
  // its data from elsewhere.
  EXPECT_GT(refused, 0);
}

// Puts value in place of the attribute's value in the element number nth, counted from 0, and
// returns the changed copy. The result may differ in length, so the packed file needs its header
// renewed afterwards.
std::string ReplaceAttribute(std::string xml, const std::string& element, int nth,
                             const std::string& attribute, const std::string& value) {
  std::size_t at = 0;
  // The space after the element name makes the match exact: "<S " does not match "<Snap ". Each
  // further search starts one character past the last hit, or it would find the same element
  // again.
  for (int i = 0; i <= nth; ++i) at = xml.find("<" + element + " ", i == 0 ? 0 : at + 1);
  const std::size_t end = xml.find('>', at);
  const std::size_t name = xml.find(" " + attribute + "=\"", at);
  // The attribute has to lie inside this element's own tag. One that is missing here but present
  // in a later element is found beyond the closing bracket, and the expectation fails.
  EXPECT_LT(name, end) << attribute;
  // The 3 covers the space before the name and the equals sign and quote after it. For "width"
  // found at 10, the value starts at 10 + 5 + 3 = 18.
  const std::size_t start = name + attribute.size() + 3;
  return xml.replace(start, xml.find('"', start) - start, value);
}

TEST_F(NativeDamage, XmlThatBreaksTheFormatsRulesIsRefused) {
  // One row is one way to break the XML: edit takes the intact text and returns the broken one,
  // and error is the code the reader must give for it.
  struct TEdit {
    const char* name;
    std::function<std::string(const std::string&)> edit;
    DocLoadError error;
  };
  const auto root = [](const char* attribute, const char* value) {
    // The inner lambda outlives the call that makes it, so it captures the two pointers by value.
    // They point to string literals, which last as long as the program.
    return [=](const std::string& x) { return ReplaceAttribute(x, "Frelin", 0, attribute, value); };
  };
  const auto layer = [](int nth, const char* attribute, const char* value) {
    return [=](const std::string& x) { return ReplaceAttribute(x, "Layer", nth, attribute, value); };
  };
  const auto object = [](int nth, const char* attribute, const char* value) {
    return [=](const std::string& x) { return ReplaceAttribute(x, "S", nth, attribute, value); };
  };
  const auto material = [](int nth, const char* attribute, const char* value) {
    return [=](const std::string& x) { return ReplaceAttribute(x, "Material", nth, attribute, value); };
  };
  // Each row breaks one thing in XML that is otherwise valid. Several values sit just past a
  // limit, such as 256 for a colour part or alpha, while others are well formed but contradict the
  // rest of the file, such as an 8-bit layer that calls itself bit32.
  const TEdit edits[] = {
      {"zero width", root("width", "0"), DocLoadError::Damaged},
      {"canvas too wide", root("width", "32761"), DocLoadError::Damaged},
      {"width not a number", root("height", "12px"), DocLoadError::Damaged},
      {"newer format", root("version", "2"), DocLoadError::NewerVersion},
      {"unknown layer kind", layer(1, "type", "bogus"), DocLoadError::Damaged},
      {"kind of another depth", layer(1, "type", "bit32"), DocLoadError::Damaged},
      {"opacity out of range", layer(0, "alpha", "256"), DocLoadError::Damaged},
      {"unknown blend mode", layer(0, "mode", "glow"), DocLoadError::Damaged},
      {"bad colour", layer(0, "color", "12345G"), DocLoadError::Damaged},
      {"bad truth value", layer(0, "visible", "yes"), DocLoadError::Damaged},
      {"offset out of range", layer(2, "ofsx", "99999999"), DocLoadError::Damaged},
      {"plane too large", layer(2, "width", "98281"), DocLoadError::Damaged},
      {"plane size not the chunk's", layer(2, "width", "300"), DocLoadError::Damaged},
      {"chunk of another layer", layer(1, "bin", "layer2"), DocLoadError::Damaged},
      {"missing chunk", layer(1, "bin", "layer9"), DocLoadError::Damaged},
      {"repeated id", layer(1, "id", "0"), DocLoadError::Damaged},
      {"parent is not a folder", layer(2, "parentId", "1"), DocLoadError::Damaged},
      {"parent is missing", layer(1, "parentId", "77"), DocLoadError::Damaged},
      {"member outside its folder's run", layer(0, "parentId", "3"), DocLoadError::Damaged},
      {"folder is its own parent", layer(3, "parentId", "3"), DocLoadError::Damaged},
      {"object number not a number", object(0, "w", "wide"), DocLoadError::Damaged},
      {"object raster of another size", object(1, "width", "31"), DocLoadError::Damaged},
      {"object raster too large", object(1, "height", "40000"), DocLoadError::Damaged},
      {"text size not a number", layer(5, "cs", "big"), DocLoadError::Damaged},
      {"bad text colour", layer(5, "textColor", "red"), DocLoadError::Damaged},
      {"unknown material kind", material(0, "type", "sticker"), DocLoadError::Damaged},
      {"material bitmap of another size", material(0, "width", "9"), DocLoadError::Damaged},
      {"material bitmap under another name", material(0, "bin", "layer2material1"), DocLoadError::Damaged},
      {"polygon with fewer points than counted", material(1, "num", "4"), DocLoadError::Damaged},
      {"frame colour out of range", material(1, "red", "256"), DocLoadError::Damaged},
      {"unknown snap guide",
       [](const std::string& x) { return ReplaceAttribute(x, "Snap", 0, "type", "spiral"); },
       DocLoadError::Damaged},
      {"snap centre not a number",
       [](const std::string& x) { return ReplaceAttribute(x, "Snap", 0, "x", "left"); },
       DocLoadError::Damaged},
      {"cut XML", [](const std::string& x) { return x.substr(0, x.size() / 2); }, DocLoadError::Damaged},
      {"another root", [](const std::string& x) { return "<Other/>" + x.substr(x.find("<Frelin") + 7); },
       DocLoadError::Damaged},
      {"too many layers",
       [](const std::string& x) {
         // Copies the first layer element whole, the 2 taking in its closing "/>". The 1025 copies
         // go in front of the document's own six layers, which makes 1031.
         const std::size_t first = x.find("<Layer ");
         const std::size_t end = x.find("/>", first) + 2;
         std::string copies;
         for (int i = 0; i < 1025; ++i) copies += x.substr(first, end - first);
         return std::string(x).insert(first, copies);
       },
       DocLoadError::Damaged},
  };
  for (const TEdit& e : edits) {
    SCOPED_TRACE(e.name);
    // Starts from the intact XML each time, so edits do not pile up. The helper renews the
    // checksum, which means the refusal comes from the content and not from a failed CRC.
    WritePackedWithXml(e.edit(PackedXmlText()));
    TDocLoadResult result;
    EXPECT_EQ(Open(Packed(), result), nullptr);
    EXPECT_EQ(result.error, e.error);
  }
  // The unedited XML goes through the same helper and must open as the same document. If the
  // helper built a bad header, all the refusals above would prove nothing.
  WritePackedWithXml(PackedXmlText());
  TDocLoadResult result;
  auto loaded = Open(Packed(), result);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(DocumentDigest(*loaded), digest_);
}

// Found by the fuzzer: an object whose box lies near the int limits overflowed its thumbnail margins.
TEST_F(NativeDamage, AnObjectAsLargeAsNumbersGoStillOpens) {
  // Each number fits in 32 bits, being 647 below the largest signed value, but x + w is 4294966000
  // and does not. Code that works out the right edge of this box has to allow for that.
  std::string text = ReplaceAttribute(PackedXmlText(), "S", 0, "x", "2147483000");
  text = ReplaceAttribute(text, "S", 0, "w", "2147483000");
  WritePackedWithXml(text);
  TDocLoadResult result;
  auto loaded = Open(Packed(), result);
  ASSERT_NE(loaded, nullptr) << static_cast<int>(result.error);
  // The width must come back exact: the reader may neither refuse nor clamp it.
  EXPECT_EQ(loaded->GetLayerAt(4)->GetVectors().GetItem(0)->GetRect().w, 2147483000);
}

// The XML of a pair carries no checksum; the copy in its chunk file tells a damaged one.
TEST_F(NativeDamage, ADamagedXmlHalfOfAPairIsRefused) {
  std::string text = XmlText();
  const std::size_t at = text.find("alpha=\"255\"");
  ASSERT_NE(at, std::string::npos);
  // The value starts 7 characters after the match, so this changes its second digit and turns 255
  // into 205. That is a valid opacity in well-formed XML, so neither the parser nor the range
  // checks can notice it.
  text[at + 8] = '0';
  WriteBytes(Xml(), std::vector<std::uint8_t>(text.begin(), text.end()));
  TDocLoadResult result;
  EXPECT_EQ(Open(Xml(), result), nullptr);
  EXPECT_EQ(result.error, DocLoadError::Damaged);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Writes the lowest byte first whatever the machine's own byte order: 256 becomes 00 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

/// A tile stream for a 256 x 128 8-bit plane, made by hand from the documented layout.
std::vector<std::uint8_t> HandMadeTiles(std::uint32_t bits, std::uint32_t count,
                                        const std::vector<std::array<std::uint32_t, 2>>& tiles,
                                        std::size_t rawSize = 128 * 128) {
  // The header is 20 bytes: the magic, then depth, width, height and tile count. After it each
  // tile has its column, row and block size, followed by a Snappy block. The count is a separate
  // argument so that a test can make it disagree with the tiles given.
  std::vector<std::uint8_t> out = {'T', 'I', 'L', 'E'};
  Put32(out, bits);
  Put32(out, 256);
  Put32(out, 128);
  Put32(out, count);
  // One 8-bit tile is 128 x 128 = 16384 bytes, all 7 here. Another rawSize gives a block that
  // decompresses well but does not fill a tile exactly.
  const std::string raw(rawSize, '\x07');
  std::string block;
  snappy::Compress(raw.data(), raw.size(), &block);
  for (const auto& [col, row] : tiles) {
    Put32(out, col);
    Put32(out, row);
    Put32(out, static_cast<std::uint32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

TEST(NativeTiles, AHostileTileStreamIsRefusedAndLeavesThePlaneEmpty) {
  struct TCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool ok;
  };
  // The two streams that the helper cannot produce are made from sound ones: one with an extra
  // byte at the end, one with its first letter changed.
  auto trailing = HandMadeTiles(8, 1, {{1, 0}});
  trailing.push_back(0);
  auto badMagic = HandMadeTiles(8, 1, {{0, 0}});
  badMagic[0] = 'X';
  // The plane is 256 x 128, so it has just the tiles (0, 0) and (1, 0), and column 2 is the first
  // one outside. The short block of 128 * 127 bytes lacks a single row. In the row with three
  // tiles counted, both tiles present are sound and the error shows only when the third is read.
  const TCase cases[] = {
      {"sound", HandMadeTiles(8, 2, {{0, 0}, {1, 0}}), true},
      {"no tiles", HandMadeTiles(8, 0, {}), true},
      {"wrong magic", badMagic, false},
      {"another depth", HandMadeTiles(32, 1, {{0, 0}}), false},
      {"tile outside the plane", HandMadeTiles(8, 1, {{2, 0}}), false},
      {"tile given twice", HandMadeTiles(8, 2, {{1, 0}, {1, 0}}), false},
      {"block of the wrong size", HandMadeTiles(8, 1, {{0, 0}}, 128 * 127), false},
      {"more tiles counted than given", HandMadeTiles(8, 3, {{0, 0}, {1, 0}}), false},
      {"a count no plane holds", HandMadeTiles(8, 0xFFFFFFFFu, {{0, 0}}), false},
      {"bytes left over", trailing, false},
      {"header only", {'T', 'I', 'L', 'E', 8, 0, 0}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CImageTile8 plane;
    plane.Resize(256, 128);
    EXPECT_EQ(DecodeTileChunk(c.bytes, plane), c.ok);
    if (c.ok) continue;
    // Some streams fail after a sound first tile, such as the one that gives a tile twice. The
    // decoder must then drop what it has already placed, so a caller never sees a half-filled
    // plane.
    EXPECT_EQ(plane.CountTiles(), 0);
  }
  CImageTile8 plane;
  plane.Resize(256, 128);
  ASSERT_TRUE(DecodeTileChunk(HandMadeTiles(8, 1, {{1, 0}}), plane));
  // Column 1 covers x from 128 to 255, so x = 200 is in the decoded tile. The tile at column 0 was
  // not in the stream: it reads as 0 and must not be allocated.
  EXPECT_EQ(plane.GetPixel(200, 5), 7);
  EXPECT_EQ(plane.GetPixel(5, 5), 0);
  EXPECT_FALSE(plane.TileExists(0, 0));
}

// Computes the checksum over the finished bytes in one go, independent of the running one the
// writer keeps.
std::uint32_t Crc32Of(const std::vector<std::uint8_t>& bytes) {
  return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

// The chunk is the documented layout byte for byte; a tile that exists but is empty is freed and left
// out, and the count written first is mended together with the checksum.
TEST(NativeTiles, TheWrittenChunkIsTheDocumentedLayoutWithoutEmptyTiles) {
  for (const bool emptyFirst : {false, true}) {
    SCOPED_TRACE(emptyFirst ? "first tile empty" : "both painted");
    CImageTile8 plane;
    plane.Resize(256, 128);
    plane.FillRect(0, 0, 256, 128, 7);
    // Filling with 0 leaves the first tile allocated but blank, the state the writer has to
    // detect.
    if (emptyFirst) plane.FillRect(0, 0, 128, 128, 0);
    // The buffer is not empty at the start, so the writer has to append, and its size, checksum
    // and the place of the tile count must be reckoned from its own first byte and not from the
    // start of the buffer.
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    CMemoryChunkWriter writer(bytes);
    ASSERT_TRUE(WriteTileChunk(plane, writer));
    bytes.erase(bytes.begin(), bytes.begin() + 3);
    const auto expected = emptyFirst ? HandMadeTiles(8, 1, {{1, 0}}) : HandMadeTiles(8, 2, {{0, 0}, {1, 0}});
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(writer.GetSize(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(writer.GetCrc(), Crc32Of(bytes));
    // Writing changes the source plane as well: the blank tile is gone from it afterwards, while
    // the painted one remains.
    EXPECT_EQ(plane.TileExists(0, 0), !emptyFirst);
    EXPECT_TRUE(plane.TileExists(1, 0));
  }
}

// A chunk made while the container is written: the file holds the bytes that the container in memory
// holds, and its header, written after the bytes, names their size and checksum.
TEST(NativeChunks, AStreamedChunkIsWrittenAsTheContainerInMemoryHoldsIt) {
  test::TempDir dir;
  std::vector<std::uint8_t> made(300000);
  // Without the i >> 9 term the pattern would repeat every 256 bytes, and a block written a
  // multiple of 256 too early or too late could go unnoticed.
  for (std::size_t i = 0; i < made.size(); ++i) made[i] = static_cast<std::uint8_t>(i * 7 + (i >> 9));
  CPackerEncode chunks;
  ASSERT_TRUE(chunks.AddChunk("first", "abc", 3, PackMethod::Zlib));
  // Adding only registers the callback; it runs when the container is produced. The data it
  // captures by reference must therefore stay alive until GetBytes and WriteTo are done.
  ASSERT_TRUE(chunks.AddStreamedChunk("made", [&](CChunkWriter& writer) {
    // In pieces larger and smaller than the writer's buffer, then its first bytes changed.
    const std::uint8_t before[2] = {made[0], made[1]};
    return writer.Write(made.data(), 10) && writer.Write(made.data() + 10, 200000) &&
           writer.Write(made.data() + 200010, made.size() - 200010) && writer.Rewrite(0, before, "XY", 2);
  }));
  ASSERT_TRUE(chunks.AddChunk("last", "de", 2, PackMethod::Store));
  // A name can be used once per container, and this holds for streamed chunks too.
  EXPECT_FALSE(chunks.AddStreamedChunk("made", [](CChunkWriter&) { return true; }));
  made[0] = 'X';
  made[1] = 'Y';

  const std::vector<std::uint8_t> memory = chunks.GetBytes();
  std::FILE* file = std::fopen(dir.File("chunks").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // The container starts at offset 4 of the file, so a header written after its bytes has to be
  // placed relative to that start and not to the beginning of the file.
  std::fputs("lead", file);
  ASSERT_TRUE(chunks.WriteTo(file));
  std::fclose(file);
  std::vector<std::uint8_t> written = ReadBytes(dir.File("chunks"));
  ASSERT_GE(written.size(), 4u);
  written.erase(written.begin(), written.begin() + 4);
  EXPECT_EQ(written, memory);

  CPackerDecode decode;
  ASSERT_TRUE(decode.Load(written.data(), static_cast<std::int64_t>(written.size())));
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(decode.GetChunk("made", out));
  EXPECT_EQ(out, made);
  // The chunk behind the streamed one is found only if the streamed chunk's final length was
  // recorded correctly.
  ASSERT_TRUE(decode.GetChunk("last", out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{'d', 'e'}));

  CPackerEncode failing;
  // Registering a callback that fails still succeeds. The failure appears when the container is
  // made: as an empty result in memory, and as false when writing to a file.
  ASSERT_TRUE(failing.AddStreamedChunk("bad", [](CChunkWriter&) { return false; }));
  EXPECT_TRUE(failing.GetBytes().empty());
  std::FILE* other = std::fopen(dir.File("failing").c_str(), "wb");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(failing.WriteTo(other));
  std::fclose(other);
}

TEST(NativeTiles, AByteChangedDeepInALargePixelChunkIsRefused) {
  // Noise does not compress, so the layer's chunk runs to megabytes, checked piece by piece while it is
  // decoded: a changed byte of a literal still decodes, and only the checksum tells.
  test::TempDir dir;
  const std::string path = dir.File("noise.frp");
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(1024, 1024, LayerKind::Bit32);
  CImageTile32& plane = engine.GetLayerAt(0)->GetTile32();
  // The fixed seed makes the noise, and with it the damaged offsets, the same on every run.
  std::mt19937 rng(5);
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      std::uint32_t* pixels = plane.GetTileCreate(col, row)->GetPixels();
      // The top byte is held at 0xFF so that all pixels are opaque. That leaves three random bytes
      // for each of the 1024 * 1024 pixels, or 3 MiB that cannot be compressed, which is the bound
      // checked on the file size below.
      for (std::int32_t i = 0; i < 128 * 128; ++i) pixels[i] = rng() | 0xFF000000u;
    }
  }
  engine.GetLayerAt(0)->RefreshAll();
  ASSERT_TRUE(SaveNativeDocument(engine, Wide(path), {1767225600, nullptr}));
  const auto bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), std::size_t{3} << 20);
  TDocLoadResult result;
  const auto intact = Open(path, result);
  ASSERT_NE(intact, nullptr);
  EXPECT_EQ(DocumentDigest(*intact), DocumentDigest(engine));
  for (const double at : {0.3, 0.55, 0.9}) {
    SCOPED_TRACE(at);
    auto damaged = bytes;
    // Flips a single bit, counted from the start of the file. Even the earliest of the three
    // places is more than 900000 bytes in, far into the pixel data.
    damaged[static_cast<std::size_t>(at * static_cast<double>(bytes.size()))] ^= 0x01;
    WriteBytes(path, damaged);
    EXPECT_EQ(Open(path, result), nullptr);
    EXPECT_EQ(result.error, DocLoadError::Damaged);
  }
}

TEST(NativeTiles, EveryDepthRoundTripsAndSkipsMissingTiles) {
  CImageTile1 one;
  one.Resize(300, 200);
  // A plane of 300 x 200 has 3 x 2 tiles. This pixel lies in tile (2, 1), which reaches past the
  // right and lower edges, and the next in tile (0, 0), so two of six tiles are stored.
  one.SetPixel(299, 199, 1);
  one.SetPixel(0, 0, 1);
  CImageTile32 wide;
  wide.Resize(300, 200);
  wide.SetPixel(150, 130, 0x12345678u);
  std::vector<std::uint8_t> a, b;
  CMemoryChunkWriter toA(a);
  CMemoryChunkWriter toB(b);
  ASSERT_TRUE(WriteTileChunk(one, toA));
  ASSERT_TRUE(WriteTileChunk(wide, toB));
  CImageTile1 oneBack;
  oneBack.Resize(300, 200);
  CImageTile32 wideBack;
  wideBack.Resize(300, 200);
  ASSERT_TRUE(DecodeTileChunk(a, oneBack));
  ASSERT_TRUE(DecodeTileChunk(b, wideBack));
  EXPECT_EQ(oneBack.CountTiles(), 2);
  EXPECT_EQ(oneBack.GetPixel(299, 199), 1);
  EXPECT_EQ(oneBack.GetPixel(0, 0), 1);
  EXPECT_EQ(oneBack.GetPixel(1, 0), 0);
  EXPECT_EQ(wideBack.CountTiles(), 1);
  EXPECT_EQ(wideBack.GetPixel(150, 130), 0x12345678u);
  CImageTile8 wrong;
  wrong.Resize(300, 200);
  // The plane has the right size but another depth, and that alone must be enough to refuse the
  // stream.
  EXPECT_FALSE(DecodeTileChunk(a, wrong));
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// The times carry a hash of their own, apart from the file's checksum. When it does not fit, the
// document still opens in full and only the timeVerified flag drops.
TEST_F(NativeDamage, AWrongOrMissingTimeHashOnlyLeavesTheTimeUnverified) {
  const auto expectUnverified = [&](const std::string& text, bool hasCreateTime) {
    WritePackedWithXml(text);
    TDocLoadResult result;
    auto loaded = Open(Packed(), result);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(result.timeVerified);
    EXPECT_EQ(result.hasCreateTime, hasCreateTime);
    EXPECT_EQ(DocumentDigest(*loaded), digest_);
  };
  {
    // The untouched file must count as verified, or the checks below would pass for a reader that
    // never verifies anything.
    TDocLoadResult result;
    ASSERT_NE(Open(Packed(), result), nullptr);
    EXPECT_TRUE(result.timeVerified);
  }
  expectUnverified(
      ReplaceAttribute(PackedXmlText(), "CreateTime", 0, "timeHash", "0123456789abcdef0123456789abcdef"),
      true);
  // The time is one second later than the one saved while its hash stays the same, so the two no
  // longer agree. An altered update time clears the flag just as an altered creation time does.
  expectUnverified(ReplaceAttribute(PackedXmlText(), "CreateTime", 0, "time", "1767225601"), true);
  expectUnverified(ReplaceAttribute(PackedXmlText(), "UpdateTime", 0, "time", "1767225601"), true);
  expectUnverified(
      ReplaceAttribute(PackedXmlText(), "UpdateTime", 0, "timeHash", "0123456789abcdef0123456789abcdef"),
      true);
  std::string noCreate = PackedXmlText();
  const std::size_t at = noCreate.find("<CreateTime");
  // Removes the element from its opening bracket through its "/>", the 2 covering those last
  // characters. hasCreateTime then turns false, which tells an absent time from a wrong one.
  noCreate.erase(at, noCreate.find("/>", at) + 2 - at);
  expectUnverified(noCreate, false);
}

}  // namespace
}  // namespace zenk
