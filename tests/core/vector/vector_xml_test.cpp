/*
 * Checks that vector layers survive a trip through XML, with image pixels kept apart in packer
 * chunks, and that damaged input is refused. FillSample builds ten objects that later tests
 * address by index; RenderLayer and Digest reduce a layer to one hash, so two layers are compared
 * by how they draw. Layer tests write objects under an XML element and chunks into an encoder,
 * load the encoder's bytes into a decoder, and read back from element and decoder together.
 * Document tests work on XML alone, and the last two tests exercise the packer by itself.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <sstream>

#include "core/base/packer.h"
#include "core/base/text_convert.h"
#include "core/base/xml_helpers.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/vector_xml.h"
#include "support/temp_dir.h"
#include "vector_test_canvas.h"

namespace zenk {
namespace {

// Folds the pixels into one value row by row; the unsigned product wraps on overflow, which is
// well defined. Multiplying between pixels makes their order count, not just their colours. The
// size is not hashed, so compare images of equal dimensions.
std::uint64_t Digest(const CImage32& image) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) h = (h ^ image.GetPixel(x, y)) * 1099511628211ull;
  }
  return h;
}

// Every kind that reads back whole without fonts; text has its own tests with real fonts.
void FillSample(CMangaVectors& layer, const CVectorCanvas& canvas) {
  // Sets the canvas before the shape is given. The object receives the canvas's address, and the
  // callers declare the canvas ahead of the layer, so it is destroyed after it. Each returned
  // pointer is finished with before the next add().
  const auto add = [&] {
    CMangaVector* v = layer.Add();
    v->SetEngine(&canvas);
    return v;
  };
  CMangaVector* rect = add();
  rect->SetRect(10, 10, 60, 30);
  rect->GetProp().color = 0xff2040a0;
  rect->GetProp().round = true;
  rect->GetProp().roundRate = 0.5;
  rect->GetProp().antialias = true;
  add()->SetEllipse(80, 10, 50, 70.5);
  add()->SetFrameRect(5, 90, 100, 60, 4);
  add()->SetPolygon({{150, 10}, {190, 30.25}, {170, 60.125}}, false, 1);
  add()->SetFrame({{10, 160}, {110, 160}, {120, 230}, {5, 225}}, 6);
  add()->SetLine({{130, 100}, {180, 150}, {190, 110}}, false, 0.5, 3);
  // Item 6: the round trip test reads its alpha back by this index, so inserting an object earlier
  // in the list shifts the indices 6, 7 and 9 used below.
  CMangaVector* stroke = add();
  stroke->SetStroke({{20, 240}, {60, 250, 0.5}, {100, 240, 0.25}}, 8, 0.2, true);
  stroke->GetProp().alpha = 128;
  CImage32 pixels(12, 8);
  for (int y = 0; y < 8; ++y) {
    // Red reaches 11 * 20 = 220 and blue 7 * 30 = 210, so neither spills into a neighbouring
    // channel, and all 96 pixels differ. A swapped axis or lost row therefore shows in the digest.
    for (int x = 0; x < 12; ++x) pixels.SetPixel(x, y, 0xff000000u | (x * 20) << 16 | (y * 30));
  }
  // Item 7, the one object here whose content goes into a chunk; the chunk's name ends in this
  // index.
  CMangaVector* image = add();
  image->SetImage32(pixels, VectorKind::Image);
  image->SetPosition(140, 170);
  image->GetProp().zoomX = 2;
  image->GetProp().repeatY = 2;
  add()->SetComicGuide(u"guide");
  CMangaVector* scene = add();
  scene->Set3D(u"scene");
  scene->SetBox({0, 0, 200, 120});
  scene->GetObjects3D()->AddBox(DefaultObjectColor)->ry = 0.4;
  scene->GetObjects3D()->AddStairway(0xff8080ff)->Move(120, 0);
  // A single triangle as a free model. It becomes object 2 of the scene, after the box and the
  // stairway, and its mesh count of 1 is checked after reading.
  CVertices3D v;
  v.AddModelVertex(0, 0, 0);
  v.AddModelVertex(10, 0, 0);
  v.AddModelVertex(0, 20, 5);
  CMesh3D f;
  f.AddTriangle(0, 1, 2);
  scene->GetObjects3D()->Append()->SetModel(v, f, 15, 30, 7.5);
}

// Draws in index order onto opaque white, so a changed stacking order alters the digest wherever
// objects overlap.
std::uint64_t RenderLayer(CMangaVectors& layer) {
  CImage32 target(300, 300);
  target.Fill(0xffffffff);
  for (int i = 0; i < layer.GetCount(); ++i) layer.GetItem(i)->Render(target, TVectorDrawParam());
  return Digest(target);
}

TEST(VectorXml, NumbersAsText) {
  // At most three decimals are written. 10.00001 becomes plain "10", but 9.99999 rounds up and
  // keeps its zeros as "10.000", so the text is not always the shortest form.
  const std::pair<double, const char*> cases[] = {{10, "10"},          {10.5, "10.5"},      {10.25, "10.25"},
                                                  {10.125, "10.125"},  {10.1234, "10.123"}, {10.00001, "10"},
                                                  {9.99999, "10.000"}, {-3, "-3"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberToText(value), text) << value;
}

TEST(VectorXml, LayerWithChunksReadsBackTheSame) {
  CTestCanvas canvas(300, 300, 600);
  CMangaVectors layer;
  FillSample(layer, canvas);
  const std::uint64_t before = RenderLayer(layer);
  TiXmlElement parent("Layer");
  CPackerEncode encode;
  ASSERT_TRUE(WriteVectorLayerXml(layer, &parent, &encode, "layer3vector"));
  EXPECT_EQ(encode.GetCount(), 1);
  // Declared before the decoder, so the buffer outlives it whether or not Load copies the data.
  const std::vector<std::uint8_t> bytes = encode.GetBytes();
  CPackerDecode decode;
  ASSERT_TRUE(decode.Load(bytes.data(), static_cast<std::int64_t>(bytes.size())));
  // The prefix passed to the writer plus the item's index, 7 for the image. The reader has to be
  // given the same prefix to find it.
  EXPECT_TRUE(decode.HasChunk("layer3vector7"));

  CMangaVectors back;
  ASSERT_TRUE(ReadVectorLayerXml(back, &canvas, &parent, &decode, "layer3vector", nullptr, nullptr));
  ASSERT_EQ(back.GetCount(), layer.GetCount());
  for (int i = 0; i < layer.GetCount(); ++i)
    EXPECT_EQ(back.GetItem(i)->GetKind(), layer.GetItem(i)->GetKind()) << i;
  // Equal digests cover what is visible; the two checks after this look at stored values directly.
  EXPECT_EQ(RenderLayer(back), before);
  EXPECT_EQ(back.GetItem(6)->GetProp().alpha, 128);
  EXPECT_EQ(back.GetItem(9)->GetObjects3D()->GetItem(2)->GetMesh().GetCount(), 1);
}

TEST(VectorXml, VectorFileKeepsNoPixels) {
  CTestCanvas canvas(300, 300, 600);
  CMangaVectors layer;
  FillSample(layer, canvas);
  test::TempDir dir;
  const std::u16string path = Utf8ToWide(dir.File("layer.rvl"));
  ASSERT_TRUE(SaveVectorFile(300, 300, layer, path));
  CMangaVectors back;
  ASSERT_TRUE(LoadVectorFile(back, &canvas, path, nullptr, nullptr));
  ASSERT_EQ(back.GetCount(), layer.GetCount());
  // The image object keeps its place but loses its kind, since a vector file has no chunks to hold
  // pixels. Later indices stay valid, so the scene is still item 9.
  EXPECT_EQ(back.GetItem(7)->GetKind(), VectorKind::None);
  EXPECT_EQ(back.GetItem(9)->GetObjects3D()->GetCount(), 3);

  EXPECT_FALSE(SaveVectorFile(300, 300, layer, Utf8ToWide(dir.File("missing/folder/layer.rvl"))));
  EXPECT_FALSE(LoadVectorFile(back, &canvas, Utf8ToWide(dir.File("absent.rvl")), nullptr, nullptr));
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load. The root name alone must cause the refusal: the S element inside it is of a known type.
  std::ofstream(dir.File("other.rvl")) << "<?xml version=\"1.0\"?><Other><S type=\"rect\"/></Other>";
  EXPECT_FALSE(LoadVectorFile(back, &canvas, Utf8ToWide(dir.File("other.rvl")), nullptr, nullptr));
  // The failed loads have left the objects of the earlier successful load in place.
  EXPECT_EQ(back.GetCount(), layer.GetCount());
}

// The result of XmlParse is not passed on, so callers must give well-formed text; otherwise a
// refusal would say nothing about the vector reader.
TiXmlDocument Parse(const std::string& text) {
  TiXmlDocument doc;
  XmlParse(doc, text);
  return doc;
}

TEST(VectorXml, ReadingRulesOfSingleObjects) {
  CTestCanvas canvas(100, 100, 600);
  const auto readOne = [&](const std::string& s, CMangaVectors& out) {
    const TiXmlDocument doc = Parse("<VL>" + s + "</VL>");
    return ReadVectorDocument(out, &canvas, doc, nullptr, nullptr);
  };
  CMangaVectors a;
  // A negative width is turned round for this type: x 100 with w -50 becomes x 50 with w 50. Alpha
  // keeps its low eight bits, 300 - 256 = 44, and a six-digit colour comes back opaque.
  ASSERT_TRUE(readOne(R"(<S type="frect" x="100" y="0" w="-50" h="10" r="2" alpha="300" c="ff0000"/>)", a));
  EXPECT_EQ(a.GetItem(0)->GetRect().x, 50);
  EXPECT_EQ(a.GetItem(0)->GetRect().w, 50);
  EXPECT_EQ(a.GetItem(0)->GetProp().alpha, 44);
  EXPECT_EQ(a.GetItem(0)->GetColor(), 0xffff0000u);
  CMangaVectors b;
  // Unlike "frect", a "rect" keeps its negative width. An unknown type still yields a named object
  // of kind None, and an S without a type reads p as triples: 1,2,1 is whole, 3,4 is not.
  ASSERT_TRUE(readOne(
      R"(<S type="rect" x="1" y="2" w="-5" h="3"/><S type="unknown" name="n"/><S p="1,2,1,3,4"/>)", b));
  EXPECT_EQ(b.GetItem(0)->GetRect().w, -5);
  EXPECT_EQ(b.GetItem(1)->GetKind(), VectorKind::None);
  EXPECT_EQ(b.GetItem(1)->GetName(), u"n");
  EXPECT_EQ(b.GetItem(2)->GetStrokePoints().size(), 1u);  // the cut second point is dropped
  CMangaVectors c;
  ASSERT_TRUE(readOne(
      R"(<S type="3d" x="0" y="0" w="10" h="10"><Objects>)"
      R"(<Object type="stairway" x="1" y="1" z="1" n="99999999" divlong="0" divshort="5000" px="nan"/>)"
      R"(<Object type="obj" x="1" y="1" z="1"><Vertices><Vertex x="0" y="0" z="0"/></Vertices>)"
      R"(<Mesh><Face num="3" idx0="0" idx1="7" idx2="-4"/><Face num="5"/></Mesh></Object>)"
      R"(</Objects></S><S type="img" x="3" y="4" dpi="0" zoomx="1" zoomy="1" repeatx="0"/>)",
      c));
  // Out-of-range counts are brought to a limit instead of failing the read: 99999999 and 5000 come
  // down to 1024, and 0 goes up to 1. A position that is not a number becomes 0.
  const CObject3D& stairs = *c.GetItem(0)->GetObjects3D()->GetItem(0);
  EXPECT_EQ(stairs.GetStairwayParams().n, 1024);
  EXPECT_EQ(stairs.divlong, 1);
  EXPECT_EQ(stairs.divshort, 1024);
  EXPECT_EQ(stairs.position.x, 0);
  // Only vertex 0 exists, so the face naming 7 and -4 is dropped, as is the face claiming five
  // corners.
  EXPECT_EQ(c.GetItem(0)->GetObjects3D()->GetItem(1)->GetMesh().GetCount(), 0);
  EXPECT_EQ(c.GetItem(1)->GetProp().resolution, 600);
  EXPECT_EQ(c.GetItem(1)->GetProp().repeatX, 1);
}

TEST(VectorXml, BadInputIsRefusedAndLeavesTheLayer) {
  CTestCanvas canvas(100, 100, 600);
  const char* bad[] = {
      R"(<S type="rect" x="1x" y="0" w="1" h="1"/>)",
      R"(<S type="poly" p="1,2,three,4,5,6"/>)",
      R"(<S type="3d" x="0" y="0" w="10" h="10"><Camera ax="zz"/></S>)",
      R"(<S type="comic" innerWidth="wide"/>)",
  };
  for (const char* s : bad) {
    SCOPED_TRACE(s);
    CMangaVectors layer;
    // One object already present, and a valid ellipse ahead of each bad element: had the ellipse
    // been added before the error was met, the count would be 2.
    layer.Add()->SetRect(0, 0, 1, 1);
    const TiXmlDocument doc =
        Parse(std::string("<VL><S type=\"ellipse\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>") + s + "</VL>");
    EXPECT_FALSE(ReadVectorDocument(layer, &canvas, doc, nullptr, nullptr));
    EXPECT_EQ(layer.GetCount(), 1);
  }
  // Stairways whose steps together would build a runaway mesh.
  std::string stairs = R"(<VL><S type="3d" x="0" y="0" w="10" h="10"><Objects>)";
  // Each stairway is within the single limit of 1024, but together they ask for 300 * 1024 =
  // 307,200 steps, so it is the total that is refused.
  for (int k = 0; k < 300; ++k) stairs += R"(<Object type="stairway" x="1" y="1" z="1" n="1024"/>)";
  CMangaVectors refused;
  EXPECT_FALSE(ReadVectorDocument(refused, &canvas, Parse(stairs + "</Objects></S></VL>"), nullptr, nullptr));
  EXPECT_EQ(refused.GetCount(), 0);

  // A bad "alpha" only skips the rest of the common attributes.
  CMangaVectors layer;
  ASSERT_TRUE(ReadVectorDocument(layer, &canvas,
                                 Parse(R"(<VL><S type="ellipse" alpha="x" x="1" y="2" w="3" h="4"/></VL>)"),
                                 nullptr, nullptr));
  EXPECT_EQ(layer.GetItem(0)->GetRect().h, 4);
}

// Where a bad number is guarded the reader goes on: the rest of a text block, a text's raster step and
// a guide's spread offset.
TEST(VectorXml, GuardedNumbersSkipTheirPartAndTheLayerIsRead) {
  CTestCanvas canvas(300, 300, 600);
  CMangaVectors layer;
  ASSERT_TRUE(ReadVectorDocument(
      layer, &canvas,
      Parse(
          R"(<VL><S type="text" font="x" cs="12" cm="big" lm="3"><Line text="a"/><Line text="b"/></S>)"
          R"(<S type="comic" name="g" innerWidth="100" innerHeight="150" open="true" openOffset="far"/></VL>)"),
      nullptr, nullptr));
  ASSERT_EQ(layer.GetCount(), 2);
  const CTextBalloon& block = layer.GetItem(0)->GetBalloon();
  EXPECT_EQ(block.GetLineCount(), 2);
  // The size from cs is kept although cm is not a number, and both lines are still read. With no
  // name attribute, the object is named after its first line.
  EXPECT_EQ(block.GetSize(), 12);
  EXPECT_EQ(layer.GetItem(0)->GetName(), u"a");
  EXPECT_EQ(layer.GetItem(1)->GetProp().comic.innerHeight, 150);
  EXPECT_TRUE(layer.GetItem(1)->GetProp().comic.spread);
  EXPECT_EQ(layer.GetItem(1)->GetProp().comic.spreadOffset, 0);

  // A text whose raster size is not a number keeps its place and has no raster.
  CMangaVectors source;
  CMangaVector* text = source.Add();
  text->SetEngine(&canvas);
  text->SetText(u"text");
  // Gives the text a raster before writing, so that there is a width to spoil below.
  text->RenderText(text->GetBalloon());
  text->SetPosition(40, 50);
  TiXmlElement parent("Layer");
  CPackerEncode encode;
  ASSERT_TRUE(WriteVectorLayerXml(source, &parent, &encode, "v"));
  const std::vector<std::uint8_t> bytes = encode.GetBytes();
  CPackerDecode decode;
  ASSERT_TRUE(decode.Load(bytes.data(), static_cast<std::int64_t>(bytes.size())));
  // Spoils the element after writing and leaves the chunk bytes alone, so the width is the sole
  // fault the reader meets.
  parent.FirstChildElement("S")->SetAttribute("width", "wide");
  CMangaVectors back;
  ASSERT_TRUE(ReadVectorLayerXml(back, &canvas, &parent, &decode, "v", nullptr, nullptr));
  ASSERT_EQ(back.GetCount(), 1);
  EXPECT_EQ(back.GetItem(0)->GetLeft(), 40);
  EXPECT_EQ(back.GetItem(0)->GetTop(), 50);
  EXPECT_EQ(back.GetItem(0)->GetTile32().GetWidth(), 0) << "no raster, and none rendered";
}

TEST(VectorXml, DamagedChunksAreRefused) {
  CTestCanvas canvas(300, 300, 600);
  CMangaVectors layer;
  FillSample(layer, canvas);
  TiXmlElement parent("Layer");
  CPackerEncode encode;
  ASSERT_TRUE(WriteVectorLayerXml(layer, &parent, &encode, "v"));
  std::vector<std::uint8_t> bytes = encode.GetBytes();
  CPackerDecode decode;
  // Every one of these prefixes must fail, down to a single missing byte. The same decoder is then
  // loaded again, so a failed Load must not keep a later one from succeeding.
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, std::size_t{100}, bytes.size() - 1}) {
    EXPECT_FALSE(decode.Load(bytes.data(), static_cast<std::int64_t>(cut))) << cut;
  }
  // Load accepts the flipped byte, and the damage surfaces when the chunk is unpacked. The layer
  // read then fails as a whole, although the XML of the other objects is intact.
  bytes[bytes.size() - 3] ^= 0x5a;
  ASSERT_TRUE(decode.Load(bytes.data(), static_cast<std::int64_t>(bytes.size())));
  std::vector<std::uint8_t> raw;
  EXPECT_FALSE(decode.GetChunk("v7", raw));
  CMangaVectors back;
  EXPECT_FALSE(ReadVectorLayerXml(back, &canvas, &parent, &decode, "v", nullptr, nullptr));
  EXPECT_EQ(back.GetCount(), 0);
}

TEST(VectorXml, MutatedFilesNeverCrash) {
  CTestCanvas canvas(300, 300, 600);
  CMangaVectors layer;
  FillSample(layer, canvas);
  TiXmlDocument doc;
  BuildVectorDocument(300, 300, layer, doc);
  TiXmlPrinter printer;
  doc.Accept(&printer);
  const std::string seed = printer.CStr();
  // A fixed start makes every run produce the same 300 texts, so a failure can be repeated.
  std::uint32_t state = 99;
  for (int round = 0; round < 300; ++round) {
    std::string text = seed;
    for (int k = 0; k < 6; ++k) {
      state = state * 1664525u + 1013904223u;
      // The string has 11 characters, so % 11 never picks its terminator. Position and character
      // come from different shifts of the state.
      text[(state >> 8) % text.size()] = "0-9.,e\"<>x "[(state >> 24) % 11];
    }
    TiXmlDocument mutated;
    if (!XmlParse(mutated, text)) continue;
    CMangaVectors back;
    // The result is ignored on purpose: refusal is as good as success, and whatever was read must
    // still draw, here onto a target smaller than the page.
    ReadVectorDocument(back, &canvas, mutated, nullptr, nullptr);
    CImage32 target(64, 64);
    for (int i = 0; i < back.GetCount(); ++i) back.GetItem(i)->Render(target, TVectorDrawParam());
  }
}

TEST(Packer, ChunksRoundTripAndNamesAreChecked) {
  CPackerEncode encode;
  const std::string text(5000, 'a');
  EXPECT_TRUE(
      encode.AddChunk("thumb", text.data(), static_cast<std::int64_t>(text.size()), PackMethod::Zlib));
  EXPECT_TRUE(encode.AddChunk("plain", "xyz", 3, PackMethod::Store));
  // A null pointer is accepted with length 0, and the chunk reads back as present but empty. A
  // repeated name, an empty name and one of 64 characters are refused.
  EXPECT_TRUE(encode.AddChunk("empty", nullptr, 0, PackMethod::Zlib));
  EXPECT_FALSE(encode.AddChunk("thumb", "x", 1, PackMethod::Store));
  EXPECT_FALSE(encode.AddChunk(std::string(64, 'n'), "x", 1, PackMethod::Store));
  EXPECT_FALSE(encode.AddChunk("", "x", 1, PackMethod::Store));
  const std::vector<std::uint8_t> bytes = encode.GetBytes();
  // 5000 equal bytes fit in under 1000 with all overhead, which shows that the data was
  // compressed.
  EXPECT_LT(bytes.size(), 1000u);
  CPackerDecode decode;
  ASSERT_TRUE(decode.Load(bytes.data(), static_cast<std::int64_t>(bytes.size())));
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(decode.GetChunk("thumb", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), text);
  ASSERT_TRUE(decode.GetChunk("plain", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "xyz");
  ASSERT_TRUE(decode.GetChunk("empty", out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(decode.GetChunk("absent", out));
}

TEST(Packer, ClaimedSizesBeyondTheDataAreRefused) {
  CPackerEncode encode;
  encode.AddChunk("big", std::string(100, 'q').data(), 100, PackMethod::Zlib);
  // Setting byte 5 of the little-endian size gives 2^40. Load itself must refuse this, before
  // GetChunk would have to make room for it.
  std::vector<std::uint8_t> bytes = encode.GetBytes();
  // Raw size field of the first chunk: a hostile file claims a terabyte.
  for (int i = 0; i < 8; ++i) bytes[16 + 68 + i] = i == 5 ? 1 : 0;
  CPackerDecode decode;
  EXPECT_FALSE(decode.Load(bytes.data(), static_cast<std::int64_t>(bytes.size())));
}

}  // namespace
}  // namespace zenk
