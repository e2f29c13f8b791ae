// Lettering drawn with the desktop's own fonts: what a text object shows for the characters typed.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <string>

#include "core/vector/text/text_balloon.h"
#include "platform/qt_font_host.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

struct TInk {
  std::int32_t count = 0;
  std::int32_t left = 0, top = 0, right = -1, bottom = -1;
  std::int32_t Width() const { return right - left + 1; }
  std::int32_t Height() const { return bottom - top + 1; }
};

TInk InkOf(const CImage32& image) {
  TInk ink;
  ink.left = image.GetWidth();
  ink.top = image.GetHeight();
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < image.GetWidth(); ++x) {
      if ((image.GetPixel(x, y) >> 24) < 128) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

CImage32 Letter(const QString& face, const std::u16string& text) {
  CTextBalloon block;
  block.SetFont(ToU16(face), 0);
  block.SetUnit(1);
  block.SetSize(60);
  block.AddLine(text);
  CImage32 image;
  block.RenderImage32(image, 600);
  return image;
}

// A Latin face has no kanji; the Japanese face of the desktop lends them, so the typed word shows
// with the same shapes as in that face instead of vanishing or turning into boxes.
TEST(Lettering, CharactersTheFaceLacksComeFromTheJapaneseFace) {
  const auto glyphs = InstallQtGlyphs();
  QString latin;
  QString japanese;
  for (const QString& family : QFontDatabase::families()) {
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    const bool cjk = systems.contains(QFontDatabase::Japanese);
    if (!cjk && latin.isEmpty() && systems.contains(QFontDatabase::Latin)) latin = family;
    if (cjk && japanese.isEmpty()) japanese = family;
  }
  // The face that lends them: the preferred Japanese faces first, then any.
  for (const char* preferred : {"Noto Serif CJK JP", "Noto Sans CJK JP"}) {
    if (QFontDatabase::families().contains(QString::fromLatin1(preferred)))
      japanese = QString::fromLatin1(preferred);
  }
  if (latin.isEmpty() || japanese.isEmpty()) GTEST_SKIP() << "this desktop lacks a Latin or a Japanese face";
  const TInk own = InkOf(Letter(japanese, u"縦書"));
  const TInk lent = InkOf(Letter(latin, u"縦書"));
  ASSERT_GT(own.count, 0);
  // The same shapes, at the em of the Latin face, which may differ a little from the Japanese one's.
  EXPECT_NEAR(lent.count, own.count, own.count * 0.15) << latin.toStdString();
  EXPECT_NEAR(lent.Width(), own.Width(), own.Width() * 0.08);
  EXPECT_NEAR(lent.Height(), own.Height(), own.Height() * 0.08);
  // The face's own letters stay its own.
  EXPECT_NE(InkOf(Letter(latin, u"Ag")).count, InkOf(Letter(japanese, u"Ag")).count);
}

// Without anti-aliasing, a stroke thinner than a pixel still shows: the single stroke of "一" in a
// light serif face stays a line at every small size instead of breaking up or vanishing.
TEST(Lettering, ThinStrokesSurviveWithoutAntiAliasing) {
  const auto glyphs = InstallQtGlyphs();
  const QString face = QStringLiteral("Noto Serif CJK JP");
  if (!QFontDatabase::families().contains(face)) GTEST_SKIP() << "this desktop lacks the light serif face";
  for (int size = 20; size <= 64; ++size) {
    SCOPED_TRACE(size);
    CTextBalloon block;
    block.SetFont(ToU16(face), 128);
    block.SetUnit(1);
    block.SetSize(size);
    block.AddLine(u"一");
    CImage1 image;
    block.RenderImage1(image, 600);
    std::int32_t left = image.GetWidth(), right = -1, top = image.GetHeight(), bottom = -1;
    for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
      for (std::int32_t x = 0; x < image.GetWidth(); ++x) {
        if (image.GetPixel(x, y) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_GE(right - left + 1, image.GetWidth() * 3 / 4) << "the stroke runs across the cell";
    // Its columns all keep ink: no gap breaks the line.
    for (std::int32_t x = left + 1; x < right; ++x) {
      bool inked = false;
      for (std::int32_t y = top; y <= bottom; ++y) inked = inked || image.GetPixel(x, y) != 0;
      EXPECT_TRUE(inked) << "column " << x;
    }
  }
}

}  // namespace
}  // namespace zenk
