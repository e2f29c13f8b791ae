/*
 * Renders text blocks with real fonts and checks their layout by measuring where the ink lies,
 * since exact glyph shapes depend on the installed font. The fixture installs the Qt glyph source
 * for the length of each test; text drawing depends on it. The early tests cover sizes, the font
 * list and the cells of single strings, and the middle ones cover whole blocks with alignment,
 * columns, edges, rotation and italics. The last two save text objects and read them back, once
 * rendering them anew and once falling back on the stored raster.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstring>
#include <memory>

#include "core/base/packer.h"
#include "core/base/text_convert.h"
#include "core/vector/text/font_list.h"
#include "core/vector/text/text_balloon.h"
#include "core/vector/text/text_render.h"
#include "core/vector/vector_xml.h"
#include "platform/qt_font_host.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

constexpr const char16_t* kJapaneseFace = u"Noto Sans CJK JP";
// The leading "@" names the vertical form of the same face, whose glyphs stand upright once the
// line is turned into a column.
constexpr const char16_t* kVerticalFace = u"@Noto Sans CJK JP";

class TextTest : public ::testing::Test {
 protected:
  // The returned object has to be kept: it is held in a member until TearDown so that glyphs are
  // available throughout the test.
  void SetUp() override { glyphs_ = InstallQtGlyphs(); }
  void TearDown() override { glyphs_.reset(); }

  // Unit 1 takes the size as pixels, so a line is 60 pixels high whatever resolution is passed to
  // the render calls.
  static CTextBalloon Block(const char16_t* face, std::initializer_list<const char16_t*> lines) {
    CTextBalloon b;
    b.SetFont(face, 128);
    b.SetUnit(1);
    b.SetSize(60);
    for (const char16_t* line : lines) b.AddLine(line);
    return b;
  }

  // Starts inside out, with the minimum above any image coordinate and the maximum at -1, so the
  // first ink pixel sets all four sides. While the count is 0 the box, its width and its height
  // mean nothing.
  struct Ink {
    std::int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    std::int64_t count = 0;
    std::int32_t Width() const { return x1 - x0 + 1; }
    std::int32_t Height() const { return y1 - y0 + 1; }
  };
  // Coordinates in the result belong to the whole image, not to the searched rectangle, so callers
  // subtract the offset themselves.
  static Ink InkIn(const CImage32& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    Ink ink;
    for (std::int32_t j = y; j < y + h; ++j) {
      for (std::int32_t i = x; i < x + w; ++i) {
        // Pixels less than half opaque are left out, so faint smoothing at the rim of a glyph does
        // not widen the box.
        if ((image.GetPixel(i, j) >> 24) < 128) continue;
        ink.x0 = std::min(ink.x0, i);
        ink.x1 = std::max(ink.x1, i);
        ink.y0 = std::min(ink.y0, j);
        ink.y1 = std::max(ink.y1, j);
        ++ink.count;
      }
    }
    return ink;
  }

  std::unique_ptr<CQtGlyphs> glyphs_;
};

// A point is 1/72 inch: 10 points at 600 dpi are 83.3 pixels, and 100 points would be 833 but stop
// at 512. Sizes given in pixels are not capped there, so 1000 stays 1000.
TEST_F(TextTest, PixelSizesOfPointsAreCapped) {
  CTextBalloon b;
  EXPECT_EQ(static_cast<int>(b.GetPixelSize(10, 600)), 83);
  EXPECT_EQ(static_cast<int>(b.GetPixelSize(100, 600)), 512);
  b.SetUnit(1);
  EXPECT_EQ(static_cast<int>(b.GetPixelSize(1000, 600)), 1000);
}

// A failed search must overwrite the index with -1, as the earlier hit left another value in it.
// Unknown names give charset 0, an index past the end gives an empty name, and a face already
// listed is not added again. The test needs a machine without the missing family.
TEST_F(TextTest, FontListHasVerticalFormsAndCharsets) {
  CFontList list;
  list.Enumerate(true);
  ASSERT_GT(list.GetCount(), 0);
  std::int32_t index = -1;
  EXPECT_TRUE(list.FindFont(kVerticalFace, index));
  EXPECT_EQ(list.GetCharset(kVerticalFace), 128);
  EXPECT_EQ(list.GetCharset(kJapaneseFace), 128);
  EXPECT_FALSE(list.FindFont(u"MS UI Gothic", index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(list.GetCharset(u"MS UI Gothic"), 0);
  EXPECT_EQ(list.GetName(list.GetCount()), u"");
  EXPECT_FALSE(list.AddFont(kJapaneseFace, 0));
  // Enumerating again replaces the earlier result: the face that had charset 128 now reports 0.
  list.Enumerate(false);
  EXPECT_EQ(list.GetCharset(kJapaneseFace), 0);
}

// Drawing to a null image only measures. Positive spacing widens each cell, 2 * 3 = 6 for two
// characters, but negative spacing narrows only the gap between them, so two characters lose 3 and
// not 6.
TEST_F(TextTest, CellsAdvanceByWidthAndSpacing) {
  CTextRender render;
  render.SetFont(kJapaneseFace, 128);
  render.SetHeight(83);
  NRECT one;
  render.DrawString(nullptr, u"水", 0, 0, one, false);
  EXPECT_EQ(one.h, 83);  // the cell, not the em
  EXPECT_GT(one.w, 40);
  render.SetSpacing(3);
  NRECT two;
  render.DrawString(nullptr, u"水水", 0, 0, two, false);
  EXPECT_EQ(two.w, 2 * one.w + 6);
  render.SetSpacing(-3);
  render.DrawString(nullptr, u"水水", 0, 0, two, false);
  EXPECT_EQ(two.w, 2 * one.w - 3);
  // An empty string still gives a rectangle at its position, one pixel wide and a full cell high,
  // so an empty line takes up room.
  NRECT empty;
  render.DrawString(nullptr, u"", 5, 7, empty, false);
  EXPECT_EQ(empty.x, 5);
  EXPECT_EQ(empty.y, 7);
  EXPECT_EQ(empty.w, 1);
  EXPECT_EQ(empty.h, 83);
}

// The character takes two char16_t units. Handled unit by unit it would get the spacing twice and
// grow by 100 instead of 50.
TEST_F(TextTest, CharactersBeyondTheBasicPlaneAreOneGlyph) {
  CTextRender render;
  render.SetFont(kJapaneseFace, 128);
  render.SetHeight(83);
  const std::u16string text = u"\U00020BB7";  // 𠮷, a surrogate pair
  // Each glyph's cell takes the spacing once: one cell for the pair, not two.
  NRECT whole;
  render.DrawString(nullptr, text, 0, 0, whole, false);
  render.SetSpacing(50);
  NRECT spaced;
  render.DrawString(nullptr, text, 0, 0, spaced, false);
  EXPECT_EQ(spaced.w - whole.w, 50);
  EXPECT_GT(whole.w, 40);
}

// With no lines only the edge is left, 4 pixels on either side, so the image is 8 x 8 and never
// has a size of zero.
TEST_F(TextTest, EmptyBlockIsTransparentEdgeSquare) {
  CTextBalloon b = Block(kJapaneseFace, {});
  b.SetEdgePixel(4);
  CImage32 image;
  b.RenderImage32(image, 600);
  EXPECT_EQ(image.GetWidth(), 8);
  EXPECT_EQ(image.GetHeight(), 8);
  EXPECT_TRUE(image.IsTransparent());
}

// Three lines of equal height let the image be cut into thirds. Align 2 lines up the right ends,
// so the single character starts more than two widths after the line of three; align 0 lines up
// the left ends.
TEST_F(TextTest, LinesStackAndAlign) {
  CTextBalloon b = Block(kJapaneseFace, {u"あ", u"", u"あああ"});
  b.SetAlign(2);
  CImage32 image;
  b.RenderImage32(image, 600);
  const std::int32_t third = image.GetHeight() / 3;
  const Ink first = InkIn(image, 0, 0, image.GetWidth(), third);
  const Ink last = InkIn(image, 0, 2 * third, image.GetWidth(), third);
  EXPECT_EQ(InkIn(image, 0, third, image.GetWidth(), third).count, 0);  // the empty line keeps its height
  EXPECT_NEAR(first.x1, last.x1, 2);
  EXPECT_GT(first.x0, last.x0 + 2 * first.Width());
  b.SetAlign(0);
  b.RenderImage32(image, 600);
  EXPECT_NEAR(InkIn(image, 0, 0, image.GetWidth(), third).x0,
              InkIn(image, 0, 2 * third, image.GetWidth(), third).x0, 2);
}

// A column is the horizontal block turned a quarter clockwise, so width and height swap and the
// top line ends up on the right.
TEST_F(TextTest, ColumnPutsTheFirstLineRightmost) {
  CTextBalloon b = Block(kVerticalFace, {u"あ", u"いいい"});
  CImage32 across;
  b.RenderImage32(across, 600);
  b.SetColumn(true);
  CImage32 down;
  b.RenderImage32(down, 600);
  EXPECT_EQ(down.GetWidth(), across.GetHeight());
  EXPECT_EQ(down.GetHeight(), across.GetWidth());
  const std::int32_t half = down.GetWidth() / 2;
  const Ink right = InkIn(down, half, 0, down.GetWidth() - half, down.GetHeight());
  const Ink left = InkIn(down, 0, 0, half, down.GetHeight());
  EXPECT_GT(left.Height(), 2 * right.Height());  // three characters left, one right
}

TEST_F(TextTest, VerticalFaceTurnsFullWidthFormsUpright) {
  // ー in a column must run down the page, 、 must sit in the top-right of its square.
  CTextBalloon b = Block(kVerticalFace, {u"ー、"});
  b.SetColumn(true);
  CImage32 image;
  b.RenderImage32(image, 600);
  // Two full-width characters share the column, so half the height is one character's square.
  const std::int32_t em = image.GetHeight() / 2;
  const Ink bar = InkIn(image, 0, 0, image.GetWidth(), em);
  EXPECT_GT(bar.Height(), 3 * bar.Width());
  const Ink comma = InkIn(image, 0, em, image.GetWidth(), image.GetHeight() - em);
  EXPECT_GT(comma.x0, image.GetWidth() / 2);
  // The ink box is measured from the top of the image, so the first square is subtracted to get
  // the position within the second.
  EXPECT_LT(comma.y1 - em, em / 2);

  // Without the "@" the text lies on its side: the comma turns to the top left.
  CTextBalloon plain = Block(kJapaneseFace, {u"、"});
  plain.SetColumn(true);
  plain.RenderImage32(image, 600);
  const Ink sideways = InkIn(image, 0, 0, image.GetWidth(), image.GetHeight());
  EXPECT_LT(sideways.x1, image.GetWidth() / 2);
  EXPECT_LT(sideways.y1, image.GetHeight() / 2);
}

// An edge colour without an edge width must not show at all. With an edge of 3 pixels both colours
// have to appear, because the text is painted over the edge and keeps its own pure colour.
TEST_F(TextTest, EdgeColourLiesUnderTheText) {
  constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
  const auto countColour = [](const CImage32& image, std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
      for (int x = 0; x < image.GetWidth(); ++x) n += image.GetPixel(x, y) == colour ? 1 : 0;
    }
    return n;
  };
  CTextBalloon b = Block(kJapaneseFace, {u"あ"});
  b.SetColor(kRed);
  b.SetEdgeColor(kBlue);
  CImage32 image;
  b.RenderImage32(image, 600);
  EXPECT_EQ(countColour(image, kBlue), 0);
  EXPECT_GT(InkIn(image, 0, 0, image.GetWidth(), image.GetHeight()).count, 100);
  // Without smoothing the ink is pure red, so an exact colour match can count it.
  b.SetAntialias(false);
  b.RenderImage32(image, 600);
  EXPECT_GT(countColour(image, kRed), 100);
  b.SetAntialias(true);
  b.SetEdgePixel(3);
  b.RenderImage32(image, 600);
  EXPECT_GT(countColour(image, kBlue), 100);
  EXPECT_GT(countColour(image, kRed), 100);
}

TEST_F(TextTest, OneBitTextHasInkAndTurnsWithTheColumn) {
  CTextBalloon b = Block(kJapaneseFace, {u"あいう"});
  CImage1 across;
  b.RenderImage1(across, 600);
  int ink = 0;
  for (int y = 0; y < across.GetHeight(); ++y) {
    for (int x = 0; x < across.GetWidth(); ++x) ink += across.GetPixel(x, y);
  }
  EXPECT_GT(ink, 300);
  b.SetColumn(true);
  CImage1 down;
  b.RenderImage1(down, 600);
  EXPECT_EQ(down.GetWidth(), across.GetHeight());
  EXPECT_EQ(down.GetHeight(), across.GetWidth());
  // A quarter turn clockwise takes (x, y) to (width - 1 - y, x), with the width of the turned
  // image. So (20, 10) lands at row 20, ten pixels in from the right edge.
  EXPECT_EQ(down.GetPixel(down.GetWidth() - 1 - 10, 20), across.GetPixel(20, 10));
}

// The image must grow to hold the turned block. A quarter turn swaps the sides, and the tolerance
// of one pixel allows for rounding of the angle.
TEST_F(TextTest, RotationGrowsTheImageToTheTurnedBox) {
  CTextBalloon b = Block(kJapaneseFace, {u"ああ"});
  CImage32 flat;
  b.RenderImage32(flat, 600);
  b.SetRotation(3.14159265358979 / 2);
  CImage32 turned;
  b.RenderImage32(turned, 600);
  EXPECT_NEAR(turned.GetWidth(), flat.GetHeight(), 1);
  EXPECT_NEAR(turned.GetHeight(), flat.GetWidth(), 1);
}

// The slant adds half of the line height, 60 / 2 = 30 pixels, so that leaning glyphs are not cut
// off.
TEST_F(TextTest, ItalicWidensTheBlockByHalfTheHeight) {
  CTextBalloon b = Block(kJapaneseFace, {u"あ"});
  CImage32 upright, italic;
  b.RenderImage32(upright, 600);
  b.SetItalic(true);
  b.RenderImage32(italic, 600);
  EXPECT_EQ(italic.GetWidth(), upright.GetWidth() + 30);
}

// A family that is not installed must fall back to a face with Japanese glyphs instead of leaving
// the image blank.
TEST_F(TextTest, MissingFamilyStillDrawsJapanese) {
  CTextBalloon b = Block(u"MS UI Gothic", {u"あ"});
  CImage32 image;
  b.RenderImage32(image, 600);
  EXPECT_GT(InkIn(image, 0, 0, image.GetWidth(), image.GetHeight()).count, 100);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// Supplies the page size and resolution that text objects need from their engine; no window or
// document stands behind it.
class CTextCanvas final : public CVectorCanvas {
 public:
  std::int32_t GetCanvasWidth() const override { return 2000; }
  std::int32_t GetCanvasHeight() const override { return 2000; }
  double GetCanvasDpi() const override { return 600; }
};

// The font list is passed in so that the reader finds the face and can render the text again. The
// object's name is expected to be the first line, and the charset must come back as 128.
TEST_F(TextTest, TextObjectComesBackFromAVectorFileRenderedAgain) {
  CTextCanvas canvas;
  CMangaVectors layer;
  CMangaVector* text = layer.Add();
  text->SetEngine(&canvas);
  text->SetText(u"");
  CTextBalloon balloon = Block(kVerticalFace, {u"あーっ、", u"ちょっと…"});
  balloon.SetColumn(true);
  balloon.SetEdgePixel(4);
  text->GetProp().antialias = true;
  text->SetPosition(30, 40);
  text->RenderText(balloon);
  // Set once more after rendering, so the rectangle compared below starts at (30, 40) whatever
  // RenderText did to the position.
  text->SetPosition(30, 40);
  const NRECT box = text->GetRect();
  ASSERT_GT(box.w, 100);

  test::TempDir dir;
  const std::u16string path = Utf8ToWide(dir.File("text.rvl"));
  ASSERT_TRUE(SaveVectorFile(2000, 2000, layer, path));
  CFontList fonts;
  fonts.Enumerate(true);
  CMangaVectors back;
  ASSERT_TRUE(LoadVectorFile(back, &canvas, path, &fonts, nullptr));
  ASSERT_EQ(back.GetCount(), 1);
  const CMangaVector& read = *back.GetItem(0);
  EXPECT_EQ(read.GetKind(), VectorKind::Text);
  EXPECT_EQ(read.GetName(), u"あーっ、");
  EXPECT_EQ(read.GetBalloon().GetFont(), kVerticalFace);
  EXPECT_EQ(read.GetBalloon().GetCharset(), 128);
  EXPECT_EQ(read.GetRect().x, 30);
  EXPECT_EQ(read.GetRect().w, box.w);
  EXPECT_EQ(read.GetRect().h, box.h);
  CImage32 a(400, 700), b(400, 700);
  // Both images get the same opaque ground, so a difference can only come from the drawn text.
  a.Fill(0xffffffff);
  b.Fill(0xffffffff);
  text->Render(a, TVectorDrawParam());
  back.GetItem(0)->Render(b, TVectorDrawParam());
  int differ = 0;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 400; ++x) differ += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
  }
  EXPECT_EQ(differ, 0);
}

// One text is smoothed and one is not, so both kinds of stored raster make the trip. The pixel
// depth must survive as well as the picture.
TEST_F(TextTest, StoredTextRasterIsUsedWhereTheFontIsMissing) {
  CTextCanvas canvas;
  CMangaVectors layer;
  for (const bool smooth : {true, false}) {
    CMangaVector* text = layer.Add();
    text->SetEngine(&canvas);
    text->SetText(u"");
    text->GetProp().antialias = smooth;
    // The second text sits 300 pixels lower, so the two do not overlap.
    text->SetPosition(10, 20 + (smooth ? 0 : 300));
    text->RenderText(Block(kJapaneseFace, {u"ちょっと"}));
  }
  TiXmlElement parent("Layer");
  CPackerEncode encode;
  // The name given here ties the XML to its packed data, and reading has to use the same one.
  ASSERT_TRUE(WriteVectorLayerXml(layer, &parent, &encode, "layer0vector"));
  const std::vector<std::uint8_t> bytes = encode.GetBytes();
  CPackerDecode decode;
  ASSERT_TRUE(decode.Load(bytes.data(), static_cast<std::int64_t>(bytes.size())));
  // The face is gone and the text reads differently here: the stored raster must be drawn as it was.
  for (TiXmlElement* s = parent.FirstChildElement("S"); s != nullptr; s = s->NextSiblingElement("S")) {
    // Changing both font and text makes a wrong path visible: if the reader rendered again, "WWWW"
    // in some other face would replace the original picture.
    s->SetAttribute("font", "A Face Nobody Has");
    s->FirstChildElement("Line")->SetAttribute("text", "WWWW");
  }
  CMangaVectors back;
  ASSERT_TRUE(ReadVectorLayerXml(back, &canvas, &parent, &decode, "layer0vector", nullptr, nullptr));
  ASSERT_EQ(back.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.GetItem(i)->GetImageBpp(), layer.GetItem(i)->GetImageBpp());
    CImage32 a(500, 500), b(500, 500);
    a.Fill(0xffffffff);
    b.Fill(0xffffffff);
    layer.GetItem(i)->Render(a, TVectorDrawParam());
    back.GetItem(i)->Render(b, TVectorDrawParam());
    // Both images are 500 x 500, so the byte counts agree and a comparison of the whole buffer is
    // valid.
    EXPECT_EQ(std::memcmp(a.GetPixels(), b.GetPixels(), static_cast<std::size_t>(a.GetByteSize())), 0);
  }
}

}  // namespace
}  // namespace zenk
