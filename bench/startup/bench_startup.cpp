// Start-up: how long the main window takes from its making to its first paint, beside an empty
// toolkit main window. The settings folder exists and holds the files a previous run wrote, as it does
// for an artist on every start but the first. Each figure is the best of several starts.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop_host.h"
#include "platform/qt_text.h"
#include "support/bench_timing.h"
#include "ui/app/main_form.h"

namespace {

constexpr int kRepeats = 15;
constexpr double kBar = 0.33;

// Notes the first paint of the window it watches.
class CFirstPaint final : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

// Seconds from the window's making to its first paint.
double TimeToFirstPaint(const std::function<std::unique_ptr<QWidget>()>& make) {
  double best = 1e9;
  for (int i = 0; i < kRepeats; ++i) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> window = make();
    CFirstPaint watch;
    window->installEventFilter(&watch);
    window->show();
    while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    best = std::min(best, static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    window->removeEventFilter(&watch);
    window->hide();
  }
  return best;
}

}  // namespace

int main(int argc, char* argv[]) {
  // A real display shows what an artist waits for; without one the windows are painted off the screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
  }
  QApplication app(argc, argv);
  const auto desktop = zenk::InstallDesktopHost();
  QTemporaryDir settings;
  zenk::TStartup startup;
  startup.settingsFolder = zenk::ToU16(settings.path()) + u"/";
  {
    // A first run writes the settings that every later start reads.
    zenk::TMainForm first(startup);
    first.close();
  }
  const double reference = TimeToFirstPaint([] {
    auto window = std::make_unique<QMainWindow>();
    window->resize(1200, 860);
    return window;
  });
  const double ours = TimeToFirstPaint([&] { return std::make_unique<zenk::TMainForm>(startup); });
  zenk::PrintBenchLine("startup", reference / ours, kBar,
                       std::to_string(ours * 1000.0).substr(0, 5) + " ms against an empty main window " +
                           std::to_string(reference * 1000.0).substr(0, 5) + " ms (" +
                           QGuiApplication::platformName().toStdString() + ")");
  return 0;
}
