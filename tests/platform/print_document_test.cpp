/*
 * These tests print a small known page onto an in-memory image or a PDF and look for the result in
 * the pixels or in the file's bytes. The usual path is to fill an engine with SquareDocument, read
 * TPrinterMetrics from the paint device, then pass device, engine and metrics to PrintDocument.
 * The metrics must come from the same device and after its resolution is set, since scale and
 * position are worked out from them.
 */
#include "platform/print_document.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>

#include "core/engine/layer_kind.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;
// A PDF measures in points, 72 to the inch: 210 mm gives 595.28 points and 297 mm gives 841.89.
constexpr double kPointsPerMm = 72.0 / 25.4;

// A white page of 600 x 400 px with a black square of 10 px at (20, 20).
void SquareDocument(CMangaEngine& engine, std::int32_t dpi) {
  engine.NewCanvas(600, 400, LayerKind::Bit32);
  engine.SetDpi(dpi);
  // Pixels are 32-bit with alpha in the top byte, so both the white page and the black square are
  // fully opaque.
  engine.GetLayerAt(0)->GetTile32().FillRect(0, 0, 600, 400, 0xffffffffu);
  engine.GetLayerAt(0)->GetTile32().FillRect(20, 20, 10, 10, 0xff000000u);
}

QImage Paper(int width, int height, int dpi) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  // QImage keeps whole dots per metre: 600 dpi is 23622.05 and is stored as 23622, or 599.9988
  // dpi. The exact PrintScale check below relies on that being read back as 600.
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return image;
}

// The limit of 64 instead of 0 still accepts ink that scaling has blended a little with the white
// around it.
bool IsBlack(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < 64;
}

TEST(PrinterMetrics, ReadsPaperMarginAndPrintableAreaOfAPdfPage) {
  ::test::TempDir dir;
  QPdfWriter pdf(QString::fromStdString((dir.Path() / "m.pdf").string()));
  pdf.setResolution(600);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  TPrinterMetrics metrics;
  ASSERT_TRUE(TPrinterMetrics::Read(metrics, pdf));
  EXPECT_EQ(metrics.dpiX, 600);
  // The toolkit keeps pages and margins in whole points, a few device pixels off the millimetres.
  EXPECT_NEAR(metrics.paperWidth, kA4WidthMm / 25.4 * 600, 4);
  EXPECT_NEAR(metrics.paperHeight, kA4HeightMm / 25.4 * 600, 4);
  // Rounding to whole points explains the slack of 4: a 10 mm margin is 28.35 points, and 28
  // points make 233.3 pixels at 600 dpi where 10 mm would make 236.2.
  EXPECT_NEAR(metrics.offsetX, 10 / 25.4 * 600, 4);
  // Exact, unlike its neighbours, because left and right margins are equal and both sides of the
  // comparison come from the same reading.
  EXPECT_EQ(metrics.printableWidth, metrics.paperWidth - 2 * metrics.offsetX);
  EXPECT_NEAR(metrics.paperWidthCm, 21.0, 0.02);
  EXPECT_NEAR(metrics.offsetYInch, 10 / 25.4, 0.01);
}

TEST(PrintDocument, KeepsThePhysicalSizeAtThePrintersResolution) {
  struct TCase {
    const char* name;
    std::int32_t documentDpi;
    PrintPosition position;
    int inkX;  // where the square's corner lands on a 1600 x 1000 paper at 600 dpi
    int inkY;
    int side;
  };
  // At 300 dpi the scale is 600 / 300 = 2, so the corner moves from 20 to 40 and the side grows
  // from 10 to 20. Centring a 600 x 400 page on 1600 x 1000 leaves (1600 - 600) / 2 = 500 and
  // (1000 - 400) / 2 = 300 before the square's own offset of 20.
  const TCase cases[] = {
      {"same resolution, upper left", 600, PrintPosition::UpperLeft, 20, 20, 10},
      {"half resolution is doubled", 300, PrintPosition::UpperLeft, 40, 40, 20},
      {"centred", 600, PrintPosition::Center, 500 + 20, 300 + 20, 10},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaEngine engine(nullptr, nullptr);
    SquareDocument(engine, c.documentDpi);
    QImage paper = Paper(1600, 1000, 600);
    TPrinterMetrics metrics;
    TPrinterMetrics::Read(metrics, paper);
    EXPECT_DOUBLE_EQ(PrintScale(metrics, c.documentDpi), 600.0 / c.documentDpi);
    ASSERT_TRUE(PrintDocument(paper, engine, metrics, c.position));
    // The samples keep clear of the square's border, where scaling may blend. In the first case
    // (21, 21) and (28, 28) must be black, while (32, 21) and (17, 17) must not.
    EXPECT_TRUE(IsBlack(paper, c.inkX + 1, c.inkY + 1));
    EXPECT_TRUE(IsBlack(paper, c.inkX + c.side - 2, c.inkY + c.side - 2));
    EXPECT_FALSE(IsBlack(paper, c.inkX + c.side + 2, c.inkY + 1));
    EXPECT_FALSE(IsBlack(paper, c.inkX - 3, c.inkY - 3));
  }
}

TEST(PrintDocument, StopsWhenTheProgressAsksTo) {
  CMangaEngine engine(nullptr, nullptr);
  SquareDocument(engine, 600);
  QImage paper = Paper(800, 600, 600);
  TPrinterMetrics metrics;
  TPrinterMetrics::Read(metrics, paper);
  // Returning 0 from the progress callback asks for the stop, and PrintDocument has to report it
  // as false.
  EXPECT_FALSE(
      PrintDocument(paper, engine, metrics, PrintPosition::UpperLeft, [](TProgressInfo) { return 0; }));
}

// The PDF's page is the paper asked for, and the document lands on it.
TEST(PrintDocument, WritesAnA4PdfPage) {
  ::test::TempDir dir;
  const QString path = QString::fromStdString((dir.Path() / "page.pdf").string());
  CMangaEngine engine(nullptr, nullptr);
  SquareDocument(engine, 600);
  {
    // The inner scope destroys the writer before the file is opened for reading, so the PDF is
    // complete by then.
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    TPrinterMetrics metrics;
    TPrinterMetrics::Read(metrics, pdf);
    ASSERT_TRUE(PrintDocument(pdf, engine, metrics, PrintPosition::Center));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Latin-1 maps each byte to one character, so the binary streams in the PDF cannot upset the
  // text search.
  const QString text = QString::fromLatin1(file.readAll());
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])"))
          .match(text);
  ASSERT_TRUE(box.hasMatch());
  EXPECT_NEAR(box.captured(1).toDouble(), kA4WidthMm * kPointsPerMm, 1.0);
  EXPECT_NEAR(box.captured(2).toDouble(), kA4HeightMm * kPointsPerMm, 1.0);
  EXPECT_TRUE(text.contains(QStringLiteral("/Image")));
}

}  // namespace
}  // namespace zenk
