// main() for tests of windows: one QApplication on the offscreen platform for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The toolkit keeps its FreeType data per thread, in a global of its own that goes at exit in the
  // reverse order of first use, and frees a thread's share when the thread ends. Laid out here first,
  // it outlives the program's workers, which end after the tests; else the shares of workers that
  // laid out text first (icons with text, page numbers) are lost with it and read as leaks.
  QFontMetrics(QApplication::font()).horizontalAdvance(QLatin1Char('0'));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
