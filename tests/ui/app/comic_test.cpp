// A comic made from start to finish on the real main window, as a new user makes one: a project of four
// pages through File > New Project and the project window; the first page ruled into panels with the
// frame and divide tools; a sketch on a draft layer, ink drawn with the pen's pressure, a bucket fill, a
// halftone layer, focus lines, vertical lettering typed through an input method and a 3D box inked
// along its perspective; saved, the program quit and started again, the project and its page reopened;
// page numbers, the PSD and web exports and printing into PDF files. Every dialog is answered as the user
// would; the results are checked by their numbers.
//
// FRELIN_COMIC_SHOTS names a folder for a picture of the main window after each step and a copy of the
// exported pages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTabletEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_compositor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_overlay.h"
#include "core/engine/merge_option.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/fileio/psd/psd_merged.h"
#include "core/project/manga_project_view.h"
#include "core/vector/manga_vector.h"
#include "platform/desktop_host.h"
#include "platform/dialog.h"
#include "platform/picture_decoder_qt.h"
#include "platform/print_setup.h"
#include "platform/qt_font_host.h"
#include "platform/qt_text.h"
#include "support/file_dialog_steps.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/layer/layer_list_view.h"
#include "ui/panels/layer/layer_property_win.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/tool_windows.h"
#include "ui/project/new_project_win.h"
#include "ui/project/page_add_win.h"
#include "ui/project/print_out_win.h"
#include "ui/project/project_web_win.h"
#include "ui/project/project_win.h"
#include "ui/vector/object_win.h"
#include "ui/vector/scene3d/object3d_win.h"
#include "ui/vector/text_win.h"

namespace zenk {
namespace {

// The page: B4 manuscript paper at 150 dpi keeps the run short; the drawing is the same at 600.
constexpr int kDpi = 150;

// The time a pen sample may take before the line lags behind the pen, and the whole run's budget; the
// sanitizer build runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSampleBudgetMs = 500.0;
constexpr qint64 kRunBudgetMs = 300000;
#else
constexpr double kSampleBudgetMs = 50.0;
constexpr qint64 kRunBudgetMs = 60000;
#endif

/// Answers the modal windows in the order the user meets them. Each expected window is named by its
/// objectName or class name; a window that was not expected is cancelled and recorded.
class CModalScript {
 public:
  using THandler = std::function<void(QWidget&)>;

  CModalScript() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  void Expect(const char* name, THandler handler) { queue_.push_back({name, std::move(handler)}); }
  /// What was left unanswered or came unexpected; empty when the script ran as written.
  std::string Trouble() const {
    std::string text;
    for (const auto& step : queue_) text += " waiting for " + step.name + ";";
    for (const std::string& name : unexpected_) text += " unexpected " + name + ";";
    return text;
  }

 private:
  struct TStep {
    std::string name;
    THandler handler;
  };
  static std::string NameOf(const QWidget& widget) {
    if (!widget.objectName().isEmpty() && widget.objectName().startsWith(QLatin1Char('T')))
      return widget.objectName().toStdString();
    return widget.metaObject()->className();
  }
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || busy_) return;
    const std::string name = NameOf(*modal);
    if (queue_.empty() || queue_.front().name != name) {
      unexpected_.push_back(name);
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        unexpected_.back() += " (" + box->text().toStdString() + ")";
        box->reject();
      } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      }
      return;
    }
    TStep step = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    step.handler(*modal);
    busy_ = false;
  }

  std::deque<TStep> queue_;
  std::vector<std::string> unexpected_;
  QTimer timer_;
  bool busy_ = false;
};

void Accept(QWidget& modal) {
  if (auto* dialog = dynamic_cast<CDialog*>(&modal)) return dialog->CloseWith(ModalResult::Ok);
  if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->accept();
}

/// The file dialog answered with `path`, typed as the user types it.
CModalScript::THandler ChooseFile(const QString& path) {
  return [path](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    if (dialog.fileMode() == QFileDialog::Directory)
      frelin_test::ChooseFolder(dialog, path);
    else
      frelin_test::ChooseFile(dialog, path);
  };
}

/// Ink coverage of a document's merged picture: 255 - luminance, 0 outside the picture.
struct TInk {
  std::vector<std::uint8_t> ink;
  int width = 0;
  int height = 0;
  int At(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0 : ink[y * width + x]; }
  bool Inked(int x, int y) const { return At(x, y) >= 128; }
  int Count(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Inked(x, y) ? 1 : 0;
    return n;
  }
};

TInk MergedInk(CMangaEngine& engine) {
  CImage32 image(engine.GetWidth(), engine.GetHeight());
  TMangaMergeOption option;
  EXPECT_TRUE(CMangaEngineRaster(&engine).MergeToImage32(image, option, {}));
  TInk result;
  result.width = image.GetWidth();
  result.height = image.GetHeight();
  result.ink.resize(static_cast<std::size_t>(result.width) * result.height);
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      const std::uint32_t c = *image.PixelAt(x, y);
      const int luma = (static_cast<int>((c >> 16) & 255) * 299 + static_cast<int>((c >> 8) & 255) * 587 +
                        static_cast<int>(c & 255) * 114) /
                       1000;
      result.ink[y * result.width + x] = static_cast<std::uint8_t>(255 - luma);
    }
  }
  return result;
}

/// The darkness of one layer alone: an 8-bit layer's density.
int LayerInkCount(CMangaLayer& layer, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += layer.GetTile8().GetPixel(x, y) >= 128 ? 1 : 0;
  return n;
}

class Comic : public ::testing::Test {
 protected:
  Comic() {
    const char* shots = std::getenv("FRELIN_COMIC_SHOTS");
    if (shots != nullptr && *shots != '\0') shots_ = QString::fromLocal8Bit(shots);
    QDir().mkpath(QString::fromStdString(dir.File("book")));
    QDir().mkpath(QString::fromStdString(dir.File("psd")));
    QDir().mkpath(QString::fromStdString(dir.File("web")));
  }
  ~Comic() override {
    if (!main) return;
    // A run that stopped half way leaves its documents unsaved: they close without a question.
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  void Start() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(1366, 768);
    main->show();
    QApplication::processEvents();
    project = main->ToolWindows().Find<TFormProject>();
  }
  /// File > Quit with everything saved: no question, the settings written.
  void Quit() {
    QCloseEvent close;
    QApplication::sendEvent(main.get(), &close);
    EXPECT_TRUE(close.isAccepted());
    main.reset();
    project = nullptr;
  }
  void Shot(const char* name) {
    if (shots_.isEmpty()) return;
    QApplication::processEvents();
    main->grab().save(shots_ + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
  }

  TMDIChild& Page() { return *main->GetActiveChild(); }
  CMangaEngine& Engine() { return Page().GetEngine(); }
  CMangaLayer& Active() { return *Engine().GetActiveLayer(); }
  void Command(const char* action) {
    main->RunCommand(action);
    QApplication::processEvents();
  }

  /// The canvas point that shows document point (x, y).
  QPointF ScreenOf(double x, double y) {
    double sx = 0;
    double sy = 0;
    Page().GetView().CanvasToScreen(x, y, sx, sy);
    const double ratio = Page().GetCanvas().devicePixelRatioF();
    return {sx / ratio, sy / ratio};
  }

  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::MouseEventSource source = Qt::MouseEventNotSynthesized) {
    QWidget& canvas = Page().GetCanvas();
    QMouseEvent event(type, at, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier, source);
    QApplication::sendEvent(&canvas, &event);
  }
  /// A mouse drag between document points, through `steps` moves.
  void Drag(double x0, double y0, double x1, double y1, int steps = 8) {
    Mouse(QEvent::MouseMove, ScreenOf(x0, y0), Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, ScreenOf(x0, y0), Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Mouse(QEvent::MouseMove, ScreenOf(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t), Qt::NoButton,
            Qt::LeftButton);
    }
    Mouse(QEvent::MouseButtonRelease, ScreenOf(x1, y1), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
  }
  void Click(double x, double y) { Drag(x, y, x, y, 0); }

  /// A pen stroke through document points with their pressures: each sample comes as the tablet's
  /// event, then as the mouse event the desktop makes of it. Returns the longest time one sample took.
  double Pen(const std::vector<QPointF>& points, const std::vector<double>& pressures) {
    static QPointingDevice stylus(
        QStringLiteral("comic pen"), 77, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    QWidget& canvas = Page().GetCanvas();
    double slowest = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i <= n; ++i) {
      const bool press = i == 0;
      const bool release = i == n;
      const QPointF at = ScreenOf(points[std::min(i, n - 1)].x(), points[std::min(i, n - 1)].y());
      const double pressure = release ? 0.0 : pressures[i];
      QElapsedTimer clock;
      clock.start();
      const QEvent::Type tabletType = press     ? QEvent::TabletPress
                                      : release ? QEvent::TabletRelease
                                                : QEvent::TabletMove;
      const Qt::MouseButtons held = release ? Qt::NoButton : Qt::LeftButton;
      QTabletEvent tablet(tabletType, &stylus, at, canvas.mapToGlobal(at), pressure, 0.0f, 0.0f, 0.0f, 0.0,
                          0.0f, Qt::NoModifier, press || release ? Qt::LeftButton : Qt::NoButton, held);
      QApplication::sendEvent(&canvas, &tablet);
      const QEvent::Type mouseType = press     ? QEvent::MouseButtonPress
                                     : release ? QEvent::MouseButtonRelease
                                               : QEvent::MouseMove;
      Mouse(mouseType, at, press || release ? Qt::LeftButton : Qt::NoButton, held,
            Qt::MouseEventSynthesizedBySystem);
      slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
    }
    QApplication::processEvents();
    return slowest;
  }

  /// Adds a layer by its command and names it (and makes it a draft) in the property dialog.
  void AddLayer(const char* command, const QString& name, bool draft = false) {
    Command(command);
    modals.Expect("TFormLayerProperty", [name, draft](QWidget& modal) {
      auto& dialog = dynamic_cast<TFormLayerProperty&>(modal);
      dialog.EditName->setText(name);
      if (draft) dialog.CheckBoxDraft->setChecked(true);
      dialog.CloseWith(ModalResult::Ok);
    });
    Command("ActionLayerProp");
    EXPECT_EQ(ToQString(Active().GetName()), name);
  }

  std::vector<const CMangaVector*> Objects(VectorKind kind) {
    std::vector<const CMangaVector*> found;
    for (std::int32_t i = 0; i < Engine().GetLayers().GetCount(); ++i) {
      CMangaLayer* layer = Engine().GetLayerAt(i);
      if (layer == nullptr || !layer->IsVector()) continue;
      for (std::int32_t k = 0; k < layer->GetVectors().GetCount(); ++k) {
        const CMangaVector* object = layer->GetVectors().GetItem(k);
        if (object->GetKind() == kind) found.push_back(object);
      }
    }
    return found;
  }

  QString Path(const std::string& name) { return QString::fromStdString(dir.File(name)); }

  // The desktop the program starts with: its fonts, glyphs and picture decoders.
  const std::unique_ptr<CDesktopHost> desktop = InstallDesktopHost();
  const decltype(InstallQtGlyphs()) glyphs = InstallQtGlyphs();
  const decltype(InstallQtPictureDecoder()) pictures = InstallQtPictureDecoder();
  test::TempDir dir;
  CModalScript modals;
  std::unique_ptr<TMainForm> main;
  TFormProject* project = nullptr;
  QString shots_;
};

int CountPdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
}

TEST_F(Comic, AFourPageProjectIsDrawnLetteredSavedReopenedNumberedExportedAndPrinted) {
  QElapsedTimer run;
  run.start();
  Start();
  ASSERT_NE(project, nullptr);

  // File > New Project: four pages, numbered, at the page resolution; saved into an empty folder.
  modals.Expect("TFormNewProject", [](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormNewProject&>(modal);
    dialog.ComboBoxPageNum->setEditText(QStringLiteral("4"));
    dialog.CheckBoxNombre->setChecked(true);
    dialog.ComboBoxDpi->setEditText(QString::number(kDpi));
    dialog.CloseWith(ModalResult::Ok);
  });
  const QString projectPath = Path("book/book.frps");
  modals.Expect("QFileDialog", ChooseFile(projectPath));
  Command("ActionFileProject");
  ASSERT_EQ(modals.Trouble(), "");
  CMangaProjectView& book = project->GetProject();
  ASSERT_EQ(book.GetPageCount(), 4);
  EXPECT_TRUE(book.GetNombre());
  EXPECT_TRUE(project->IsFrameShown());
  EXPECT_TRUE(QFile::exists(projectPath));

  // Each page made through the page dialog's New tab, on the project's paper; the first by a double
  // click on its place in the project window.
  for (int i = 0; i < 4; ++i) {
    modals.Expect("TFormPageAdd", [](QWidget& modal) {
      auto& dialog = dynamic_cast<TFormPageAdd&>(modal);
      dialog.PageControl->setCurrentIndex(0);
      dialog.CloseWith(ModalResult::Ok);
    });
  }
  project->Layout();
  const NRECT first = book.GetPage(0)->thumbnailRect;
  ASSERT_GT(first.w, 0);
  const QPoint firstAt(first.x + first.w / 2, first.y + first.h / 2);
  {
    QWidget* box = project->PaintBox;
    const auto send = [box, firstAt](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent event(type, QPointF(firstAt), box->mapToGlobal(QPointF(firstAt)), button, held,
                        Qt::NoModifier);
      QApplication::sendEvent(box, &event);
    };
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  }
  EXPECT_TRUE(book.GetPage(0)->IsCreated())
      << "double click at " << firstAt.x() << "," << firstAt.y() << " in " << project->PaintBox->width()
      << "x" << project->PaintBox->height() << " visible " << project->PaintBox->isVisible();
  for (int i = 1; i < 4; ++i) project->OpenPage(i);
  ASSERT_EQ(modals.Trouble(), "");
  ASSERT_EQ(main->Children().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(book.GetPage(i)->IsCreated()) << i;
  main->MdiArea().setActiveSubWindow(main->Children()[0]->SubWindow());
  QApplication::processEvents();
  const int width = Engine().GetWidth();
  const int height = Engine().GetHeight();
  // 25.8 x 36.4 cm.
  EXPECT_NEAR(width, 25.8 / 2.54 * kDpi, 2);
  EXPECT_NEAR(height, 36.4 / 2.54 * kDpi, 2);
  ASSERT_EQ(Objects(VectorKind::ComicGuide).size(), 1u) << "the paper comes with its comic guide";
  Command("ActionViewFit");
  Shot("01-pages");

  // The panels: one frame over the guide's inner frame (18 x 27 cm, centred), cut across in two, the
  // lower half cut again upright: three panels.
  const double cm = kDpi / 2.54;
  const double left = width / 2.0 - 9 * cm;
  const double top = height / 2.0 - 13.5 * cm;
  const double right = width / 2.0 + 9 * cm;
  const double bottom = height / 2.0 + 13.5 * cm;
  AddLayer("ActionLayerAddVector", QStringLiteral("panels"));
  Command("ActionToolFrameRect");
  Drag(left, top, right, bottom);
  ASSERT_EQ(Objects(VectorKind::FrameRect).size(), 1u);
  Command("ActionToolDivide");
  const double middle = (top + bottom) / 2;
  Drag(left - 40, middle, right + 40, middle);
  Drag(width / 2.0, middle, width / 2.0, bottom + 40);
  const std::size_t panels = Objects(VectorKind::FrameRect).size() + Objects(VectorKind::Frame).size();
  EXPECT_EQ(panels, 3u);
  Shot("02-panels");

  // The sketch, on a draft layer that is never printed.
  AddLayer("ActionLayerAdd8", QStringLiteral("sketch"), true);
  EXPECT_TRUE(Active().GetDraft());
  Command("ActionToolBrush");
  std::vector<QPointF> sketch;
  std::vector<double> sketchPressure;
  for (int i = 0; i <= 30; ++i) {
    sketch.emplace_back(left + 100 + i * 20, top + 200 + 60 * std::sin(i / 5.0));
    sketchPressure.push_back(0.5);
  }
  Pen(sketch, sketchPressure);
  const int sketched = LayerInkCount(Active(), 0, 0, width, height);
  EXPECT_GT(sketched, 300) << "the sketch is on its layer";
  Shot("03-sketch");

  // Ink with pressure: a stroke whose pressure grows from a touch to full is thin where it starts and
  // wide where it ends.
  AddLayer("ActionLayerAdd8", QStringLiteral("ink"));
  CMangaLayer& ink = Active();
  const double inkY = top + 120;
  std::vector<QPointF> line;
  std::vector<double> pressure;
  for (int i = 0; i <= 60; ++i) {
    line.emplace_back(left + 80 + i * 12, inkY);
    pressure.push_back(0.05 + 0.95 * i / 60.0);
  }
  const double slowestSample = Pen(line, pressure);
  const auto columnWidth = [&](int x) {
    int n = 0;
    for (int y = static_cast<int>(inkY) - 60; y <= inkY + 60; ++y) n += ink.GetTile8().GetPixel(x, y) >= 128;
    return n;
  };
  const int thin = columnWidth(static_cast<int>(left + 80 + 6 * 12));
  const int wide = columnWidth(static_cast<int>(left + 80 + 54 * 12));
  EXPECT_GE(thin, 1) << "the light end is drawn";
  EXPECT_GT(wide, thin * 2) << "pressure widens the line: " << thin << " then " << wide;
  EXPECT_LT(slowestSample, kSampleBudgetMs) << "a pen sample is drawn without lag (ms)";
  Shot("04-ink");

  // A closed ring of ink, filled inside by the bucket.
  const double cx = left + 6 * cm;
  const double cy = middle + 6 * cm;
  const double r = 3 * cm;
  std::vector<QPointF> ring;
  std::vector<double> ringPressure;
  for (int i = 0; i <= 72; ++i) {
    const double a = i * 2 * std::numbers::pi / 70;
    ring.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    ringPressure.push_back(0.8);
  }
  Pen(ring, ringPressure);
  const int ringInk = LayerInkCount(ink, static_cast<int>(cx - r - 20), static_cast<int>(cy - r - 20),
                                    static_cast<int>(cx + r + 20), static_cast<int>(cy + r + 20));
  Command("ActionToolBucket");
  Click(cx, cy);
  const int filled = LayerInkCount(ink, static_cast<int>(cx - r - 20), static_cast<int>(cy - r - 20),
                                   static_cast<int>(cx + r + 20), static_cast<int>(cy + r + 20)) -
                     ringInk;
  // The inside of the ring, less the part of the stroke's width that lies within it.
  EXPECT_GT(filled, std::numbers::pi * (r - 12) * (r - 12) * 0.85) << "filled " << filled;
  EXPECT_LT(filled, std::numbers::pi * r * r);
  EXPECT_EQ(ink.GetTile8().GetPixel(static_cast<int>(cx + r + 15), static_cast<int>(cy)), 0) << "not beyond";
  Shot("05-bucket");

  // A halftone layer: a grey square shows as dots.
  AddLayer("ActionLayerAdd8", QStringLiteral("tone"));
  modals.Expect("TFormLayerProperty", [](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormLayerProperty&>(modal);
    if (!dialog.CheckBoxHalftone->isChecked()) dialog.CheckBoxHalftone->click();
    dialog.CloseWith(ModalResult::Ok);
  });
  Command("ActionLayerProp");
  CMangaLayer& tone = Active();
  EXPECT_NE(tone.GetHalftoneType(), 0);
  // A square selected and filled with a 30 % grey.
  const int toneX = static_cast<int>(right - 5 * cm);
  const int toneY = static_cast<int>(top + 1 * cm);
  const int toneSize = static_cast<int>(4 * cm);
  Command("ActionToolSelectRect");
  Drag(toneX, toneY, toneX + toneSize, toneY + toneSize);
  main->GetControl().SetForeColor(0xFFB3B3B3u);
  Command("ActionEditFill");
  Command("ActionSelectClear");
  main->GetControl().SetForeColor(0xFF000000u);
  {
    const TInk toned = MergedInk(Engine());
    // Inside, black dots on white: about 30 % of the pixels, in many separate dots along a row.
    const int inset = toneSize / 8;
    const int inked =
        toned.Count(toneX + inset, toneY + inset, toneX + toneSize - inset, toneY + toneSize - inset);
    const int area = (toneSize - 2 * inset) * (toneSize - 2 * inset);
    EXPECT_GT(inked, area * 15 / 100) << "dots cover " << inked << " of " << area;
    EXPECT_LT(inked, area * 50 / 100) << "dots cover " << inked << " of " << area;
    int dots = 0;
    const int row = toneY + toneSize / 2;
    for (int x = toneX + inset; x < toneX + toneSize - inset; ++x)
      dots += toned.Inked(x, row) && !toned.Inked(x - 1, row) ? 1 : 0;
    // 60 lines an inch over the square's width, give or take the screen's angle.
    const double expected = (toneSize - 2 * inset) / static_cast<double>(kDpi) * tone.GetHalftoneLine();
    EXPECT_GT(dots, expected * 0.5) << dots << " dots in a row";
    EXPECT_LT(dots, expected * 2.0) << dots << " dots in a row";
    int inGrey = 0;
    for (int x = toneX + inset; x < toneX + toneSize - inset; ++x)
      inGrey += toned.At(x, row) > 40 && toned.At(x, row) < 215 ? 1 : 0;
    EXPECT_LT(inGrey, (toneSize - 2 * inset) / 4) << "the tone prints as dots, not as grey";
  }
  Shot("06-tone");

  // Focus lines over the upper panel.
  AddLayer("ActionLayerAdd8", QStringLiteral("focus"));
  modals.Expect("TFormFilterConcent", Accept);
  Command("ActionFilterDrawConcent");
  ASSERT_EQ(modals.Trouble(), "");
  CMangaLayer& focus = Active();
  const int focusInk = LayerInkCount(focus, 0, 0, width, height);
  EXPECT_GT(focusInk, width * height / 200) << "the lines are drawn";
  // They run towards the centre and leave it clear.
  const int centreInk =
      LayerInkCount(focus, width / 2 - 40, height / 2 - 40, width / 2 + 40, height / 2 + 40);
  const int edgeInk = LayerInkCount(focus, 0, 0, 80, 80);
  EXPECT_GT(edgeInk, centreInk) << "edge " << edgeInk << ", centre " << centreInk;
  Shot("07-focus");

  // The focus lines go into a folder of their own: a folder from the layer panel's button, the layer
  // dragged onto the middle of the folder's row, one undo step.
  {
    auto* panel = main->ToolWindows().Find<TFormLayer>();
    ASSERT_NE(panel, nullptr);
    const std::int32_t focusIndex = Engine().GetActiveIndex();
    QTest::mouseClick(panel->findChild<QAbstractButton*>(QStringLiteral("SpeedButtonAddFolder")),
                      Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(Active().IsFolder());
    const std::int32_t folderId = Active().GetId();
    const std::int32_t depth = Page().GetUndo().GetDepth();
    const auto rowOf = [&](std::int32_t index) {
      const std::vector<std::int32_t> rows = panel->ListView().GetRows(&Page().GetView());
      const int position = CMangaViewLayer::RowOfLayer(rows, index);
      return QPoint(120, (static_cast<int>(rows.size()) - 1 - position) * CMangaViewLayer::kRowHeight +
                             CMangaViewLayer::kRowHeight / 2 - panel->ScrollBarY->value());
    };
    QWidget* list = panel->PaintBoxList;
    const QPoint from = rowOf(focusIndex);
    const QPoint onto = rowOf(focusIndex + 1);
    QTest::mouseMove(list, from);
    QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, from);
    for (int k = 1; k <= 4; ++k) {
      const QPoint at = from + (onto - from) * k / 4;
      QMouseEvent move(QEvent::MouseMove, at, list->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(list, &move);
    }
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, onto);
    QApplication::processEvents();
    EXPECT_EQ(Engine().GetLayerAt(focusIndex)->GetParentId(), folderId)
        << "the focus lines are in the folder";
    EXPECT_EQ(Page().GetUndo().GetDepth(), depth + 1);
    EXPECT_EQ(Page().GetUndo().GetUndoTop()->caption, "Layer (Insert)");
    // The folder active again, so that the next layers go above it.
    const QPoint folderRow = rowOf(focusIndex + 1);
    QTest::mouseMove(list, folderRow);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, folderRow);
    QApplication::processEvents();
    ASSERT_EQ(Active().GetId(), folderId);
    Shot("07-folder");
  }

  // Vertical lettering: the text tool on a new vector layer, the text dialog set to vertical writing,
  // the words composed by an input method and committed.
  AddLayer("ActionLayerAddVector", QStringLiteral("words"));
  Command("ActionToolText");
  modals.Expect("TFormObjectText", [](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormObjectText&>(modal);
    // The Japanese face as a new user finds it in the list, then Column ticked: the face's vertical
    // form, listed right after it, is taken.
    const int face = dialog.ComboBoxFont->findText(QStringLiteral("Noto Sans CJK JP"));
    if (face < 0) {
      ADD_FAILURE() << dialog.ComboBoxFont->count() << " fonts, no Japanese one";
      return dialog.CloseWith(ModalResult::Cancel);
    }
    dialog.ComboBoxFont->setCurrentIndex(face);
    emit dialog.ComboBoxFont->activated(face);
    EXPECT_FALSE(dialog.CheckBoxColumn->isChecked());
    QTest::mouseClick(dialog.CheckBoxColumn, Qt::LeftButton);
    EXPECT_TRUE(dialog.CheckBoxColumn->isChecked());
    EXPECT_EQ(dialog.ComboBoxFont->currentText(), QStringLiteral("@Noto Sans CJK JP"));
    dialog.ComboBoxSize->setEditText(QStringLiteral("48"));
    dialog.Memo->setFocus();
    QInputMethodEvent composing(QStringLiteral("いちー"), {});
    QApplication::sendEvent(dialog.Memo, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("一ー"));
    QApplication::sendEvent(dialog.Memo, &committed);
    dialog.CloseWith(ModalResult::Ok);
  });
  const double textX = right - 3 * cm;
  const double textY = middle + 2 * cm;
  Click(textX, textY);
  ASSERT_EQ(modals.Trouble(), "");
  const std::vector<const CMangaVector*> texts = Objects(VectorKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  const CTextBalloon& balloon = texts[0]->GetBalloon();
  EXPECT_TRUE(balloon.GetColumn());
  ASSERT_EQ(balloon.GetLineCount(), 1);
  EXPECT_EQ(balloon.GetLine(0), u"一ー");
  {
    // Top to bottom: the flat "一" above the long-vowel mark, which vertical writing stands upright. The
    // letters are what the page shows with the words layer over what it shows without.
    CMangaLayer& words = Active();
    const NRECT at = texts[0]->GetRect();
    words.SetVisible(false);
    const TInk without = MergedInk(Engine());
    words.SetVisible(true);
    const TInk with = MergedInk(Engine());
    const auto letter = [&](int x, int y) {
      return with.Inked(at.x + x, at.y + y) && !without.Inked(at.x + x, at.y + y);
    };
    struct TBox {
      int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    TBox upper;
    TBox lower;
    int inkTop = at.h;
    int inkBottom = -1;
    for (int y = 0; y < at.h; ++y)
      for (int x = 0; x < at.w; ++x)
        if (letter(x, y)) {
          inkTop = std::min(inkTop, y);
          inkBottom = std::max(inkBottom, y);
        }
    ASSERT_GT(inkBottom, inkTop) << "the letters are drawn in " << at.x << "," << at.y << " " << at.w << "x"
                                 << at.h << " font " << ToQString(balloon.GetFont()).toStdString() << " size "
                                 << balloon.GetSize();
    // The first glyph ends at the first row without ink.
    const auto rowInked = [&](int y) {
      for (int x = 0; x < at.w; ++x)
        if (letter(x, y)) return true;
      return false;
    };
    int split = inkTop;
    while (split <= inkBottom && rowInked(split)) ++split;
    for (int y = inkTop; y <= inkBottom; ++y) {
      for (int x = 0; x < at.w; ++x) {
        if (!letter(x, y)) continue;
        TBox& box = y < split ? upper : lower;
        box.x0 = std::min(box.x0, x);
        box.x1 = std::max(box.x1, x);
        box.y0 = std::min(box.y0, y);
        box.y1 = std::max(box.y1, y);
      }
    }
    if (!shots_.isEmpty()) {
      QImage picture(at.w, at.h, QImage::Format_Grayscale8);
      for (int y = 0; y < at.h; ++y)
        for (int x = 0; x < at.w; ++x)
          picture.setPixel(x, y, letter(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      picture.save(shots_ + QStringLiteral("/08-letters.png"));
    }
    ASSERT_GE(upper.x1, 0);
    ASSERT_GE(lower.x1, 0);
    EXPECT_GT(upper.x1 - upper.x0, 3 * (upper.y1 - upper.y0)) << "the first glyph, flat, is on top";
    EXPECT_GT(lower.y1 - lower.y0, 2 * (lower.x1 - lower.x0)) << "the second glyph stands upright below";
  }
  Shot("08-text");

  // A 3D box from the object window's scene editor, and a line inked along its perspective.
  AddLayer("ActionLayerAddVector", QStringLiteral("box"));
  auto* objects = main->ToolWindows().Find<TFormObject>();
  ASSERT_NE(objects, nullptr);
  modals.Expect("TFormObject3D", [](QWidget& modal) {
    auto& editor = dynamic_cast<TFormObject3D&>(modal);
    editor.ObjectAddBoxItem->trigger();
    editor.CloseWith(ModalResult::Ok);
  });
  objects->FindItem("ObjectAdd3DItem")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(modals.Trouble(), "");
  ASSERT_EQ(Objects(VectorKind::Perspective3D).size(), 1u);
  const NRECT boxRect = Objects(VectorKind::Perspective3D)[0]->GetRect();
  EXPECT_GT(MergedInk(Engine()).Count(boxRect.x, boxRect.y, boxRect.x + boxRect.w, boxRect.y + boxRect.h),
            100)
      << "the box is drawn";
  // The stroke, drawn with a shaky hand on a layer over the box, lands on a straight line of its
  // perspective.
  AddLayer("ActionLayerAdd8", QStringLiteral("along"));
  CMangaLayer& along8 = Active();
  Command("ActionToolBrush");
  Command("ActionSnapBrush3D");
  // The 3D guide needs no placing: each stroke takes the box and the line of it that fits it best.
  EXPECT_EQ(main->Align().incomplete, 0);
  std::vector<QPointF> along;
  std::vector<double> alongPressure;
  const double ax = boxRect.x + boxRect.w * 0.2;
  const double ay = boxRect.y + boxRect.h * 0.8;
  for (int i = 0; i <= 40; ++i) {
    along.emplace_back(ax + i * boxRect.w * 0.015, ay - i * boxRect.h * 0.004 + 40 * std::sin(i * 0.5));
    alongPressure.push_back(0.7);
  }
  Pen(along, alongPressure);
  Command("ActionSnapOff");
  {
    // The stroke's pixels fit one straight line far better than the shaky input (amplitude 40).
    std::vector<std::pair<double, double>> added;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (along8.GetTile8().GetPixel(x, y) >= 128) added.emplace_back(x, y);
    ASSERT_GT(added.size(), 50u);
    double mx = 0, my = 0;
    for (const auto& [x, y] : added) mx += x, my += y;
    mx /= added.size();
    my /= added.size();
    double sxx = 0, syy = 0, sxy = 0;
    for (const auto& [x, y] : added) {
      sxx += (x - mx) * (x - mx);
      syy += (y - my) * (y - my);
      sxy += (x - mx) * (y - my);
    }
    // The smaller spread about the best line, as a standard deviation.
    const double tr = sxx + syy;
    const double det = sxx * syy - sxy * sxy;
    const double minor = (tr / 2 - std::sqrt(std::max(0.0, tr * tr / 4 - det))) / added.size();
    EXPECT_LT(std::sqrt(minor), 3.0) << "the stroke follows a line of the box";
  }
  Shot("09-box");

  // Saved, every page.
  for (TMDIChild* child : main->Children()) {
    main->MdiArea().setActiveSubWindow(child->SubWindow());
    Command("ActionFileSave");
    EXPECT_FALSE(child->IsModified());
  }
  ASSERT_EQ(modals.Trouble(), "");
  main->MdiArea().setActiveSubWindow(main->Children()[0]->SubWindow());
  const frelin_test::TDocumentParts saved = frelin_test::DocumentPartDigests(Engine(), true);
  const std::u16string pagePath = Page().GetPath();

  // Quit, start again, open the project from the recent files and its first page from the window.
  Quit();
  Start();
  ASSERT_TRUE(main->OpenFile(ToU16(projectPath)));
  ASSERT_EQ(project->GetProject().GetPageCount(), 4);
  project->OpenPage(0);
  ASSERT_EQ(main->Children().size(), 1u);
  EXPECT_EQ(Page().GetPath(), pagePath);
  EXPECT_EQ(frelin_test::FirstDifference(frelin_test::DocumentPartDigests(Engine(), true), saved), "");
  Command("ActionViewFit");
  Shot("10-reopened");

  // Page numbers: the project's number settings, and the number below the frame of the open page.
  modals.Expect("TFormProjectExport", Accept);
  project->FindItem("ManageNombreItem")->trigger();
  ASSERT_EQ(modals.Trouble(), "");
  ASSERT_EQ(Engine().GetOverlay().GetCount(), 1) << "one number on a single page";
  {
    const COverlayImage& number = *Engine().GetOverlay().GetAt(0);
    EXPECT_GE(number.GetY(), bottom) << "the number stands below the frame";
    EXPECT_LT(number.GetY(), height);
    const TInk numbered = MergedInk(Engine());
    EXPECT_GT(numbered.Count(number.GetX(), number.GetY(), number.GetX() + number.GetTile().GetWidth(),
                             number.GetY() + number.GetTile().GetHeight()),
              10)
        << "and is printed";
  }
  Shot("11-nombre");

  // PSD export: one file a page, at the page's size, each page's layers read back by our own reader.
  modals.Expect("QFileDialog", ChooseFile(Path("psd")));
  modals.Expect("TFormPSDOption", Accept);
  project->FindItem("ManageExportPSDItem")->trigger();
  ASSERT_EQ(modals.Trouble(), "");
  const QStringList psds = QDir(Path("psd")).entryList({QStringLiteral("*.psd")}, QDir::Files, QDir::Name);
  ASSERT_EQ(psds.size(), 4) << psds.join(u' ').toStdString();
  for (int i = 0; i < 4; ++i) {
    CMangaEngine read(nullptr, &main->System());
    ASSERT_TRUE(ReadPsdLayered(ToU16(Path("psd/" + psds[i].toStdString())), read, false, false, {}));
    EXPECT_EQ(read.GetWidth(), width);
    EXPECT_EQ(read.GetHeight(), height);
    // Each page flattened into one layer, the first with its ink: the bucket's fill is black, the
    // pages left empty are white there.
    EXPECT_EQ(read.GetLayers().GetCount(), 1) << psds[i].toStdString();
    CImage8 grey;
    ASSERT_TRUE(ReadPsdMerged8(ToU16(Path("psd/" + psds[i].toStdString())), &grey, nullptr));
    EXPECT_EQ(grey.GetPixel(static_cast<int>(cx), static_cast<int>(cy)) >= 128, i == 0)
        << psds[i].toStdString();
  }

  // Web export: a picture a page, fitted into the box.
  modals.Expect("QFileDialog", ChooseFile(Path("web")));
  modals.Expect("TFormProjectWeb", [](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormProjectWeb&>(modal);
    dialog.ComboBoxWidth->setEditText(QStringLiteral("600"));
    dialog.ComboBoxHeight->setEditText(QStringLiteral("800"));
    dialog.CloseWith(ModalResult::Ok);
  });
  project->FindItem("ManageExportWebItem")->trigger();
  ASSERT_EQ(modals.Trouble(), "");
  const QStringList pictures =
      QDir(Path("web")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
  ASSERT_EQ(pictures.size(), 4) << pictures.join(u' ').toStdString();
  for (const QString& name : pictures) {
    const QImage picture(Path("web/" + name.toStdString()));
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    EXPECT_LE(picture.width(), 600);
    EXPECT_LE(picture.height(), 800);
    EXPECT_TRUE(picture.width() == 600 || picture.height() == 800)
        << picture.width() << " x " << picture.height();
  }

  // File > Printer Settings: the PDF file, offered after the desktop's printers, with its name typed;
  // File > Print: the open page, one sheet; the project window's print: every page of the book.
  const auto printTo = [this](const QString& pdf) {
    modals.Expect("TFormPrinterSetup", [pdf](QWidget& modal) {
      auto& form = dynamic_cast<TFormPrinterSetup&>(modal);
      const int file = form.ComboBoxPrinter->count() - 1;
      form.ComboBoxPrinter->setCurrentIndex(file);
      emit form.ComboBoxPrinter->activated(file);
      form.EditFile->selectAll();
      QTest::keyClick(form.EditFile, Qt::Key_Backspace);
      QTest::keyClicks(form.EditFile, pdf);
      form.CloseWith(ModalResult::Ok);
    });
    Command("FilePrintSetItem");
    ASSERT_EQ(modals.Trouble(), "");
  };
  printTo(Path("page.pdf"));
  modals.Expect("TFormPrintOut", [this](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormPrintOut&>(modal);
    EXPECT_EQ(dialog.LabelPrinterName->text(), QStringLiteral("PDF: ") + Path("page.pdf"));
    Accept(modal);
  });
  Command("ActionFilePrint");
  ASSERT_EQ(modals.Trouble(), "");
  EXPECT_EQ(CountPdfPages(Path("page.pdf")), 1);
  printTo(Path("book.pdf"));
  modals.Expect("TFormRasterizeOption", Accept);
  modals.Expect("TFormPrintOut", Accept);
  project->FindItem("ManageExportPrintItem")->trigger();
  ASSERT_EQ(modals.Trouble(), "");
  EXPECT_EQ(CountPdfPages(Path("book.pdf")), 4);
  {
    // The book's first page as a PDF renderer draws it: the panel frames' ink is on the sheet.
    QProcess renderer;
    renderer.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-f"),
                    QStringLiteral("1"), QStringLiteral("-singlefile"), Path("book.pdf"), Path("book-1")});
    ASSERT_TRUE(renderer.waitForFinished(60000));
    ASSERT_EQ(renderer.exitCode(), 0) << renderer.readAllStandardError().toStdString();
    const QImage sheet(Path("book-1.png"));
    ASSERT_FALSE(sheet.isNull());
    int dark = 0;
    for (int y = 0; y < sheet.height(); ++y)
      for (int x = 0; x < sheet.width(); ++x) dark += qGray(sheet.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, sheet.width() * sheet.height() / 200) << "the page is drawn on the sheet";
  }

  EXPECT_LT(run.elapsed(), kRunBudgetMs) << "the whole comic in a minute";
  if (!shots_.isEmpty()) {
    // The exported pages, to look at.
    for (const QString& name : psds)
      QFile::copy(Path("psd/" + name.toStdString()), shots_ + QLatin1Char('/') + name);
    for (const QString& name : pictures)
      QFile::copy(Path("web/" + name.toStdString()), shots_ + QStringLiteral("/web-") + name);
    QFile::copy(Path("book.pdf"), shots_ + QStringLiteral("/book.pdf"));
  }
}

}  // namespace
}  // namespace zenk
