// Entry point of frelin+. Until the application shell takes over, it opens the empty main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("frelin+"));
  QMainWindow window;
  window.setObjectName(QStringLiteral("TMainForm"));
  window.setWindowTitle(QStringLiteral("frelin+"));
  window.resize(1024, 768);
  window.show();
  return QApplication::exec();
}
