// Start-up: how long the main window takes from its making to its first paint, with the tool windows it
// shows at start painted too, beside an empty toolkit main window. The settings folder exists and holds
// the files a previous run wrote, as it does for an artist on every start but the first. Each figure is
// the best of several starts.
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/desktop_host.h"
#include "platform/qt_text.h"
#include "support/bench_timing.h"
#include "ui/app/main_form.h"

namespace {

constexpr int kRepeats = 15;
constexpr double kBar = 0.33;

// Notes when the window it watches first paints, on the clock of its making, and when the tool windows
// that start-up shows have painted too.
class CFirstPaint final : public QObject {
 public:
  explicit CFirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
  bool painted = false;
  bool activated = false;
  double seconds = 0.0;
  std::map<const QObject*, double> docksPainted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const double now = static_cast<double>(clock_.nsecsElapsed()) * 1e-9;
    if (event->type() == QEvent::Paint) {
      if (qobject_cast<QDockWidget*>(watched) != nullptr) {
        docksPainted.try_emplace(watched, now);
      } else if (!painted) {
        painted = true;
        seconds = now;
      }
    }
    if (event->type() == QEvent::WindowActivate && qobject_cast<QDockWidget*>(watched) == nullptr)
      activated = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  const QElapsedTimer& clock_;
};

// The offscreen platform says at every window that it cannot size or raise it, and the toolkit's own
// categories speak up now and then; the bench keeps its output to its line and the program's messages.
QtMessageHandler gToolkitHandler = nullptr;

void KeepToolkitChatterOut(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool toolkit =
      (context.category != nullptr && std::string_view(context.category).starts_with("qt.")) ||
      message.startsWith(QLatin1String("This plugin does not support"));
  if (toolkit && type != QtFatalMsg) return;
  if (gToolkitHandler != nullptr) {
    gToolkitHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

// Seconds from the window's making to its first paint. The paint is timed when it happens: what the
// event loop runs after it, in the same pass, is the program's next step, not part of its first paint.
// With `withToolWindows` the window is also activated, as a window manager does with a new window, and
// the time runs on until every tool window that its first activation shows has painted: they are on
// the screen with the main window when the artist starts.
double TimeToFirstPaint(const std::function<std::unique_ptr<QWidget>()>& make, bool withToolWindows) {
  double best = 1e9;
  for (int i = 0; i < kRepeats; ++i) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> window = make();
    CFirstPaint watch(clock);
    window->installEventFilter(&watch);
    const QList<QDockWidget*> docks = window->findChildren<QDockWidget*>();
    for (QDockWidget* dock : docks) dock->installEventFilter(&watch);
    window->show();
    if (withToolWindows) window->activateWindow();
    while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    double seconds = watch.seconds;
    if (withToolWindows) {
      QElapsedTimer patience;
      patience.start();
      while (!watch.activated && patience.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
      // The first activation runs from the event loop just after the activation itself.
      QApplication::processEvents();
      const auto waiting = [&] {
        return std::any_of(docks.begin(), docks.end(), [&](const QDockWidget* dock) {
          return dock->isVisible() && !watch.docksPainted.contains(dock);
        });
      };
      while (waiting() && patience.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
      if (!watch.activated || waiting()) {
        std::fprintf(stderr, "startup: the tool windows did not all show\n");
        return 1e9;
      }
      for (const QDockWidget* dock : docks) {
        if (dock->isVisible()) seconds = std::max(seconds, watch.docksPainted.at(dock));
      }
    }
    best = std::min(best, seconds);
    for (QDockWidget* dock : docks) dock->removeEventFilter(&watch);
    window->removeEventFilter(&watch);
    window->hide();
  }
  return best;
}

std::string Milliseconds(double seconds) {
  return std::to_string(seconds * 1000.0).substr(0, 5) + " ms";
}

}  // namespace

int main(int argc, char* argv[]) {
  // A real display shows what an artist waits for; without one the windows are painted off the screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
  }
  gToolkitHandler = qInstallMessageHandler(KeepToolkitChatterOut);
  QApplication app(argc, argv);
  const auto desktop = zenk::InstallDesktopHost();
  QTemporaryDir settings;
  zenk::TStartup startup;
  startup.settingsFolder = zenk::ToU16(settings.path()) + u"/";
  {
    // A first run writes the settings that every later start reads. It is shown and activated as an
    // artist's first start is, so that its tool windows take their first places and are remembered
    // as shown.
    zenk::TMainForm first(startup);
    first.show();
    first.activateWindow();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    first.close();
  }
  const double reference = TimeToFirstPaint(
      [] {
        auto window = std::make_unique<QMainWindow>();
        window->resize(1200, 860);
        return window;
      },
      false);
  // The main window paints with its tool windows made and shown: the time is all an artist waits for.
  const double ours = TimeToFirstPaint([&] { return std::make_unique<zenk::TMainForm>(startup); }, true);
  zenk::PrintBenchLine("startup", reference / ours, kBar,
                       Milliseconds(ours) + " against an empty main window " + Milliseconds(reference) +
                           " (" + QGuiApplication::platformName().toStdString() + ")");
  return 0;
}
