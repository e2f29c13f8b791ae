// The tool options as the artist meets them: an option set in the tool options window changes what
// the next click or drag on the canvas does, with the tool chosen by its command and the keys held on
// the canvas.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/toolbar/toolbar_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

// Plays an artist's gestures into a real main window holding a 300 x 200 page and checks the
// pixels and selection they leave. A test picks a tool by its command, sets a control in the
// options window, waits for that window's timed copy into the tool state, and then sends mouse and
// key events to the canvas at document points. The table of cases runs one gesture before and
// after an option changes and compares two hashes. Choose the tool before its options, since a
// control is expected to be enabled when it is looked up. The helpers are public because the
// gesture functions are free functions that take the fixture.
class ToolOptionsOnCanvas : public ::testing::Test {
 public:
  ToolOptionsOnCanvas() {
    fs::create_directories(dir.File("settings"));
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(fs::path(dir.File("settings")).generic_string()) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(1366, 768);
    main->show();
    child = main->NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    QApplication::processEvents();
    options = main->ToolWindows().Find<TFormControl>();
  }
  ~ToolOptionsOnCanvas() override {
    // Marked before the close so that no document stops to ask about its changes; a modal question
    // would hold up the run. The members are still alive here, as they are destroyed after this
    // body.
    for (TMDIChild* c : main->Children()) c->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  CMangaEngine& Engine() { return child->GetEngine(); }
  // Looked up at each call, so the helpers follow SetActiveLayer to a newly added layer.
  CMangaLayer& Active() { return *Engine().GetActiveLayer(); }
  /// Black square [x, x + side) x [y, y + side) painted into the active layer.
  void Square(int x, int y, int side) { Active().GetTile32().FillRect(x, y, side, side, 0xFF000000u); }
  // Mask coverage from 0 to 255. A missing selection reads as 0, just like an unselected pixel, so
  // a test that needs the selection object itself has to check for it separately.
  int Selected(int x, int y) {
    const CMangaSelect* select = Engine().GetActiveSelect();
    return select == nullptr ? 0 : select->GetMask().GetPixel(x, y);
  }

  void Tool(const char* action) {
    main->RunCommand(action);
    QApplication::processEvents();
  }
  template <class Widget>
  Widget* Find(const char* name) {
    // Searches the options window alone. The enabled check is there because Qt drops mouse clicks
    // on a disabled widget: the option would silently stay as it was and the failure would show up
    // much later.
    auto* widget = options->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    EXPECT_TRUE(widget == nullptr || widget->isEnabled()) << name << " is disabled";
    return widget;
  }
  /// The user clicks a box of the shown panel, then waits for the options to reach the tools.
  void Toggle(const char* box) {
    QTest::mouseClick(Find<QCheckBox>(box), Qt::LeftButton);
    Settle();
  }
  void Choose(const char* combo, int index) {
    QComboBox* box = Find<QComboBox>(combo);
    box->setCurrentIndex(index);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by hand
    // for handlers that listen to it.
    emit box->activated(index);
    Settle();
  }
  void Type(const char* edit, const char* text) {
    QLineEdit* field = Find<QLineEdit>(edit);
    // Selecting and deleting first makes the typed text replace the old value: "3" over "15" gives
    // 3, not 153. Key events take the same path as a user's typing.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromLatin1(text));
    Settle();
  }
  /// One tick of the options window's copy into the tool state.
  void Settle() { QTest::qWait(TFormControl::kSyncIntervalMs + 50); }

  // Handles Shift, Alt and Ctrl; any other key would be sent with the Ctrl modifier. The event
  // goes straight to the canvas, so keyboard focus does not matter.
  void Key(Qt::Key key, bool down) {
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key,
                    key == Qt::Key_Shift ? Qt::ShiftModifier
                    : key == Qt::Key_Alt ? Qt::AltModifier
                                         : Qt::ControlModifier);
    QApplication::sendEvent(&child->GetCanvas(), &event);
  }
  QPointF ScreenOf(double x, double y) {
    double sx = 0;
    double sy = 0;
    child->GetView().CanvasToScreen(x, y, sx, sy);
    // The view answers in device pixels while mouse events use logical ones. At a ratio of 2, a
    // view position of 300 becomes 150 in the widget.
    const double ratio = child->GetCanvas().devicePixelRatioF();
    return {sx / ratio, sy / ratio};
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QWidget& canvas = child->GetCanvas();
    // The event carries no modifiers even while Drag holds a key, so the canvas learns of Shift,
    // Ctrl or Alt from the key events alone. As Qt reports it, a move names no button of its own,
    // and `held` is the button state after the event.
    QMouseEvent event(type, at, at, canvas.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  }
  /// A left-button drag between document points; `held` (Shift or Ctrl) is down on the canvas for it.
  void Drag(double x0, double y0, double x1, double y1, Qt::Key held = Qt::Key_unknown) {
    if (held != Qt::Key_unknown) Key(held, true);
    Mouse(QEvent::MouseMove, ScreenOf(x0, y0), Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, ScreenOf(x0, y0), Qt::LeftButton);
    // Intermediate moves let the tool see a path and not just a jump. A drag from 60.5 to 150.5
    // advances 11.25 at a time, and the eighth step lands on the end point, so the release adds no
    // movement.
    for (int i = 1; i <= 8; ++i) {
      const double t = i / 8.0;
      Mouse(QEvent::MouseMove, ScreenOf(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t), Qt::LeftButton);
    }
    Mouse(QEvent::MouseButtonRelease, ScreenOf(x1, y1), Qt::NoButton);
    // Let go after the mouse button, so the key still counts as held when the tool finishes the
    // gesture.
    if (held != Qt::Key_unknown) Key(held, false);
    QApplication::processEvents();
  }
  // A drag of zero length: the moves between press and release repeat the same point.
  void Click(double x, double y, Qt::Key held = Qt::Key_unknown) { Drag(x, y, x, y, held); }
  /// One left-button drag through the document points.
  void Path(std::initializer_list<QPointF> points) {
    // An initializer_list has no index operator, hence the pointer to its first element. The list
    // needs at least one point, as p[0] is read at once.
    const QPointF* p = std::data(points);
    Mouse(QEvent::MouseMove, ScreenOf(p[0].x(), p[0].y()), Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, ScreenOf(p[0].x(), p[0].y()), Qt::LeftButton);
    // One leg for each pair of neighbours, with the button down throughout. Five points make four
    // legs and 32 moves.
    for (std::size_t i = 1; i < points.size(); ++i) {
      for (int k = 1; k <= 8; ++k) {
        const double t = k / 8.0;
        Mouse(QEvent::MouseMove,
              ScreenOf(p[i - 1].x() + (p[i].x() - p[i - 1].x()) * t,
                       p[i - 1].y() + (p[i].y() - p[i - 1].y()) * t),
              Qt::LeftButton);
      }
    }
    Mouse(QEvent::MouseButtonRelease, ScreenOf(p[points.size() - 1].x(), p[points.size() - 1].y()),
          Qt::NoButton);
    QApplication::processEvents();
  }
  /// Clicks the vertices one by one and double-clicks the last, as a polygon or a line is drawn.
  void Vertices(std::initializer_list<QPointF> points) {
    // Each vertex is a full press and release. The last one is followed by a double-click and a
    // release at the same spot, which completes the order press, release, double-click, release.
    // The double-click closes the shape without adding a vertex: four points give a polygon of
    // four.
    for (const QPointF& p : points) Click(p.x(), p.y());
    const QPointF last =
        ScreenOf(std::data(points)[points.size() - 1].x(), std::data(points)[points.size() - 1].y());
    Mouse(QEvent::MouseButtonDblClick, last, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, last, Qt::NoButton);
    QApplication::processEvents();
  }
  /// What the tools left: the active layer's pixels and the selection, as one number.
  std::uint64_t Result() {
    // XOR and multiply for each value makes the number depend on order, so the same pixels in
    // another place hash differently. Unsigned overflow wraps by definition. The colour and the
    // mask of a pixel are mixed in separately; changes on layers other than the active one go
    // unnoticed.
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](std::uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    for (int y = 0; y < Engine().GetHeight(); ++y) {
      for (int x = 0; x < Engine().GetWidth(); ++x) {
        mix(Active().GetTile32().GetPixel(x, y));
        mix(static_cast<std::uint64_t>(Selected(x, y)));
      }
    }
    return hash;
  }
  /// A clean layer and no selection for the next gesture.
  void Wipe() {
    // Empties the tiles directly rather than through a command, while the selection is cleared by
    // the program's own command.
    Active().GetTile32().FreeTiles();
    main->RunCommand("ActionSelectClear");
  }

  // Declared before the window, so it is built first and destroyed last: the settings folder
  // outlasts the window that uses it.
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  // This and the options pointer are borrowed from the main window and are valid only while it
  // lives.
  TMDIChild* child = nullptr;
  TFormControl* options = nullptr;
};

// Every option below changes what the same gesture leaves on the canvas.
struct TOptionCase {
  const char* tool;
  // Object name of the control. Its prefix decides how the value is applied: CheckBox is clicked,
  // ComboBox takes an index, anything else is typed into.
  const char* control;
  const char* value;  // a box is clicked; a list takes the item index; a field takes the text
  // A plain function pointer, so a gesture keeps no state and can be run twice in the same way.
  void (*gesture)(ToolOptionsOnCanvas&);
};

// Coordinates ending in .5 aim at pixel centres. The drag is 90 wide and 40 high; unequal sides
// are needed for the keep-square option to show.
void RectDrag(ToolOptionsOnCanvas& t) {
  t.Drag(60.5, 60.5, 150.5, 100.5);
}
void WavyStroke(ToolOptionsOnCanvas& t) {
  t.Path({{40.5, 100.5}, {80.5, 60.5}, {120.5, 140.5}, {160.5, 60.5}, {50.5, 120.5}});
}
// The five edges cross one another, so the middle is enclosed twice: the odd-even rule leaves it
// empty where the other rule fills it. A simple outline would look the same under both.
void Star(ToolOptionsOnCanvas& t) {
  t.Vertices({{100.5, 20.5}, {140.5, 160.5}, {40.5, 70.5}, {160.5, 70.5}, {60.5, 160.5}});
}
void Polyline(ToolOptionsOnCanvas& t) {
  t.Vertices({{40.5, 40.5}, {200.5, 60.5}, {120.5, 150.5}});
}
// A red fill shows where it reaches over black lines.
void RingAndClick(ToolOptionsOnCanvas& t) {
  // The colour is not put back, so later rows draw in red too. That does not disturb them, as both
  // runs of a row use the same colour.
  t.main->GetControl().SetForeColor(0xFFFF0000u);
  CImageTile32& plane = t.Active().GetTile32();
  // Four bars 3 pixels thick form a closed ring from 50 to 109, with an interior from 53 to 106.
  // The click at 80 falls inside it.
  plane.FillRect(50, 50, 60, 3, 0xFF000000u);
  plane.FillRect(50, 107, 60, 3, 0xFF000000u);
  plane.FillRect(50, 50, 3, 60, 0xFF000000u);
  plane.FillRect(107, 50, 3, 60, 0xFF000000u);
  t.Click(80.5, 80.5);
}
// A click on black line art, which the protection refuses.
void SquareAndClick(ToolOptionsOnCanvas& t) {
  t.main->GetControl().SetForeColor(0xFFFF0000u);
  t.Square(50, 50, 40);
  t.Click(70.5, 70.5);
}
void SquareAndWand(ToolOptionsOnCanvas& t) {
  t.Square(50, 50, 40);
  t.Click(70.5, 70.5);
}
void SelectionThenWand(ToolOptionsOnCanvas& t) {
  // Relies on the caller having checked that a selection object exists. The mask is written
  // directly: columns 0 to 99 are selected, and the click at x = 200 falls outside them.
  CMangaSelect* select = t.Engine().GetActiveSelect();
  select->GetMask().FillRect(0, 0, 100, 200, 255);
  t.Click(200.5, 100.5);
}
// Short on purpose for its effect: much of the page lies beyond both ends of the drag, where a
// wrap choice becomes visible.
void ShortGradient(ToolOptionsOnCanvas& t) {
  t.Drag(100.5, 100.5, 140.5, 110.5);
}

// A row needs a gesture that leaves something on the page even before its option is changed, and a
// value different from the one its control starts with; otherwise one of the two comparisons
// fails.
const TOptionCase kOptionCases[] = {
    {"ActionToolBrush", "CheckBoxBrushAA", "", WavyStroke},
    {"ActionToolBrush", "CheckBoxBrushBezier", "", WavyStroke},
    {"ActionToolBrush", "ComboBoxBrushBuffer", "20", WavyStroke},
    {"ActionToolBrush", "CheckBoxBrushDither", "", WavyStroke},
    {"ActionToolEraser", "CheckBoxEraseFade", "", WavyStroke},
    {"ActionToolEraser", "CheckBoxEraseDither", "", WavyStroke},
    {"ActionToolFillRect", "CheckBoxFillAspect", "", RectDrag},
    {"ActionToolFillRect", "CheckBoxFillCenter", "", RectDrag},
    {"ActionToolFillRect", "CheckBoxFillRound", "", RectDrag},
    {"ActionToolFillEllipse", "CheckBoxFillAA", "", RectDrag},
    {"ActionToolFillPolygon", "CheckBoxFillOddEven", "", Star},
    {"ActionToolLine", "EditFillWidth", "3", Polyline},
    {"ActionToolFrameRect", "EditFillWidth", "3", RectDrag},
    {"ActionToolBucket", "EditBucketExtend", "2", RingAndClick},
    {"ActionToolBucket", "CheckBoxBucketAA", "", RingAndClick},
    {"ActionToolBucket", "CheckBoxBucketProtect", "", SquareAndClick},
    {"ActionToolGrad", "ComboBoxGradType", "1", ShortGradient},
    {"ActionToolGrad", "ComboBoxGradWrap", "1", ShortGradient},
    {"ActionToolSelectEllipse", "CheckBoxSelectAA", "", RectDrag},
    {"ActionToolSelectPolygon", "CheckBoxSelectOddEven", "", Star},
    {"ActionToolSelectPolygon", "CheckBoxSelectRound", "", Star},
    {"ActionToolSelectLasso", "CheckBoxSelectAA", "", WavyStroke},
    {"ActionToolSelectMagic", "CheckBoxWandAA", "", SquareAndWand},
    {"ActionToolSelectMagic", "CheckBoxWandRef", "", SelectionThenWand},
    {"ActionToolSelectPen", "CheckBoxSelectPenAA", "", WavyStroke},
};

TEST_F(ToolOptionsOnCanvas, EachOptionChangesWhatTheToolLeaves) {
  ASSERT_NE(Engine().GetActiveSelect(), nullptr);
  // The hash of the untouched page. Without it, a gesture that did nothing at all could not be
  // told from one that worked.
  const std::uint64_t nothing = Result();
  for (const TOptionCase& row : kOptionCases) {
    SCOPED_TRACE(std::string(row.tool) + " " + row.control);
    Tool(row.tool);
    Wipe();
    row.gesture(*this);
    const std::uint64_t before = Result();
    EXPECT_NE(before, nothing) << "the gesture leaves something";
    // The second run must start from the same empty page, or leftovers of the first would make the
    // hashes differ whatever the option does.
    Wipe();
    const QString name = QString::fromLatin1(row.control);
    if (name.startsWith(QLatin1String("CheckBox"))) {
      Toggle(row.control);
    } else if (name.startsWith(QLatin1String("ComboBox"))) {
      Choose(row.control, QString::fromLatin1(row.value).toInt());
    } else {
      Type(row.control, row.value);
    }
    row.gesture(*this);
    EXPECT_NE(Result(), before);
    // Back as it was for the next row.
    if (name.startsWith(QLatin1String("CheckBox"))) {
      Toggle(row.control);
    } else if (name.startsWith(QLatin1String("ComboBox"))) {
      // The restore uses fixed values and not remembered ones: item 0 for lists, 15 for the fill
      // width, 0 for other fields. A new row whose control starts elsewhere needs its own branch,
      // or it would change the rows after it.
      Choose(row.control, 0);
    } else if (name == QLatin1String("EditFillWidth")) {
      Type(row.control, "15");
    } else {
      Type(row.control, "0");
    }
  }
}

TEST_F(ToolOptionsOnCanvas, TheWandSelectsTheClickedRegionGrowsItAndAddsOrSubtractsWithTheKeys) {
  // The squares cover x 50 to 89 and 150 to 189, both y 50 to 89, with a clear gap between them.
  // Pixel 50 is therefore the first inside and 49 the last outside.
  Square(50, 50, 40);
  Square(150, 50, 40);
  Tool("ActionToolSelectMagic");
  Click(70.5, 70.5);
  EXPECT_EQ(Selected(70, 70), 255);
  EXPECT_EQ(Selected(50, 50), 255);
  EXPECT_EQ(Selected(49, 70), 0);
  EXPECT_EQ(Selected(170, 70), 0);

  Click(170.5, 70.5, Qt::Key_Shift);
  EXPECT_EQ(Selected(70, 70), 255) << "Shift adds";
  EXPECT_EQ(Selected(170, 70), 255);
  Click(70.5, 70.5, Qt::Key_Control);
  EXPECT_EQ(Selected(70, 70), 0) << "Ctrl subtracts";
  EXPECT_EQ(Selected(170, 70), 255);

  // Growing by 3 moves the left edge from 50 to 47. Pixel 47 is tested for any coverage and 45 for
  // none, leaving 46 open for a soft edge.
  Type("EditWandExtend", "3");
  Click(70.5, 70.5);
  EXPECT_GT(Selected(47, 70), 0) << "grown by 3 pixels";
  EXPECT_EQ(Selected(45, 70), 0);
  EXPECT_EQ(Selected(170, 70), 0) << "a plain click replaces";
}

// The wand and the bucket look at the canvas as it is at the click, not as an earlier click saw it.
TEST_F(ToolOptionsOnCanvas, TheWandAndTheBucketSeeWhatWasDrawnSinceTheLastWandClick) {
  Tool("ActionToolSelectMagic");
  Click(10.5, 10.5);
  ASSERT_EQ(Selected(150, 100), 255) << "the empty canvas is one region";
  Tool("ActionToolFillRect");
  // The whole page is still selected from the first click, so the selection does not clip the
  // square.
  Drag(50.5, 50.5, 90.5, 90.5);
  ASSERT_EQ(Active().GetTile32().GetPixel(70, 70), 0xFF000000u);

  Tool("ActionToolSelectMagic");
  Click(70.5, 70.5, Qt::Key_Control);
  EXPECT_EQ(Selected(70, 70), 0) << "the square is taken out";
  EXPECT_EQ(Selected(10, 10), 255) << "and only the square";

  // Red sets the fill apart from the black square, so the last check can tell a fill that stopped
  // from one that ran over it.
  main->GetControl().SetForeColor(0xFFFF0000u);
  Tool("ActionToolBucket");
  Click(10.5, 10.5);
  EXPECT_EQ(Active().GetTile32().GetPixel(10, 10), 0xFFFF0000u);
  EXPECT_EQ(Active().GetTile32().GetPixel(70, 70), 0xFF000000u) << "the fill stops at the square";
}

TEST_F(ToolOptionsOnCanvas, TheWandsReferenceIsTheMergedImageOrTheActiveLayer) {
  Square(50, 50, 40);
  std::int32_t index = 0;
  ASSERT_NE(Engine().AddLayer32(&index, false), nullptr);
  Engine().SetActiveLayer(index);
  Tool("ActionToolSelectMagic");
  // The active layer is empty here, so a region that ends at the square's edge can only come from
  // the layer below.
  Click(70.5, 70.5);
  EXPECT_EQ(Selected(70, 70), 255);
  EXPECT_EQ(Selected(120, 120), 0) << "the merged image holds the square";
  Choose("ComboBoxWandType", 1);
  // Outside the selection: a press inside it would move the outline instead.
  Click(120.5, 120.5);
  EXPECT_EQ(Selected(70, 70), 255) << "the empty active layer is one region";
  EXPECT_EQ(Selected(120, 120), 255);
}

TEST_F(ToolOptionsOnCanvas, TheRectangleSelectionFollowsAspectCentreAndRounding) {
  Tool("ActionToolSelectRect");
  Drag(100.5, 80.5, 160.5, 110.5);
  EXPECT_EQ(Selected(150, 100), 255);
  EXPECT_EQ(Selected(150, 130), 0);
  EXPECT_EQ(Selected(90, 90), 0);

  // A press inside the selection would move its outline: each drag starts from none.
  Click(290.5, 190.5);
  ASSERT_EQ(Selected(150, 100), 0);
  Toggle("CheckBoxSelectAspect");
  // The drag is 60 wide and 30 high. Kept square, it reaches down to about y = 140, so (150, 130),
  // outside in the first drag, is now inside.
  Drag(100.5, 80.5, 160.5, 110.5);
  EXPECT_EQ(Selected(150, 130), 255) << "kept square";
  Toggle("CheckBoxSelectAspect");

  Click(290.5, 190.5);
  Toggle("CheckBoxSelectCenter");
  // The starting point becomes the middle: the rectangle runs from about 40 to 160 across and 50
  // to 110 down, which takes in (50, 60).
  Drag(100.5, 80.5, 160.5, 110.5);
  EXPECT_EQ(Selected(50, 60), 255) << "drawn from the centre";
  EXPECT_EQ(Selected(150, 100), 255);
  Toggle("CheckBoxSelectCenter");

  Click(290.5, 190.5);
  Toggle("CheckBoxSelectRound");
  Drag(100.5, 80.5, 160.5, 110.5);
  EXPECT_EQ(Selected(130, 95), 255);
  EXPECT_EQ(Selected(101, 81), 0) << "the corner is rounded off";

  Drag(20.5, 20.5, 40.5, 40.5, Qt::Key_Shift);
  EXPECT_EQ(Selected(30, 30), 255) << "Shift adds";
  EXPECT_EQ(Selected(130, 95), 255);
}

TEST_F(ToolOptionsOnCanvas, TheSelectionPenAddsOrErasesAsItsButtonsSay) {
  Tool("ActionToolSelectPen");
  Drag(40.5, 100.5, 200.5, 100.5);
  EXPECT_GT(Selected(120, 100), 0);
  EXPECT_EQ(Selected(120, 150), 0);
  QTest::mouseClick(Find<QRadioButton>("RadioButtonSelectErase"), Qt::LeftButton);
  // Retraces the first stroke exactly, so the pixel that was covered has to drop to 0.
  Drag(40.5, 100.5, 200.5, 100.5);
  EXPECT_EQ(Selected(120, 100), 0);
}

TEST_F(ToolOptionsOnCanvas, TheBucketsReferenceIsTheMergedImageOrTheActiveLayer) {
  // A closed ring 2 pixels thick from 50 to 89, painted before the new layer is added, so it stays
  // on the layer below the active one.
  Active().GetTile32().FillRect(50, 50, 40, 2, 0xFF000000u);
  Active().GetTile32().FillRect(50, 88, 40, 2, 0xFF000000u);
  Active().GetTile32().FillRect(50, 50, 2, 40, 0xFF000000u);
  Active().GetTile32().FillRect(88, 50, 2, 40, 0xFF000000u);
  std::int32_t index = 0;
  ASSERT_NE(Engine().AddLayer32(&index, false), nullptr);
  Engine().SetActiveLayer(index);
  Tool("ActionToolBucket");
  Click(70.5, 70.5);
  EXPECT_NE(Active().GetTile32().GetPixel(70, 70) >> 24, 0u);
  EXPECT_EQ(Active().GetTile32().GetPixel(150, 150) >> 24, 0u) << "the ring in the layer below holds it";
  // Removes the first fill; left in place, it would itself be a region on the active layer and
  // hold the second click inside the ring.
  Active().GetTile32().FreeTiles();
  Choose("ComboBoxBucketType", 1);
  Click(70.5, 70.5);
  EXPECT_NE(Active().GetTile32().GetPixel(150, 150) >> 24, 0u) << "the empty layer is one region";
}

TEST_F(ToolOptionsOnCanvas, TheGradientEndsInTheBackColourOrFadesOut) {
  Tool("ActionToolGrad");
  Drag(50.5, 100.5, 250.5, 100.5);
  // The drag ends at x = 250, so 280 shows what lies past the end of the gradient and 20, further
  // down, what lies before its start.
  const std::uint32_t end = Active().GetTile32().GetPixel(280, 100);
  EXPECT_EQ(end >> 24, 255u);
  EXPECT_EQ(end & 0xFFFFFFu, 0xFFFFFFu) << "the back colour";
  Choose("ComboBoxGradFill", 1);
  // The first gradient is opaque. Fading out over it would still read as full alpha, so the layer
  // is emptied first.
  Active().GetTile32().FreeTiles();
  Drag(50.5, 100.5, 250.5, 100.5);
  EXPECT_EQ(Active().GetTile32().GetPixel(280, 100) >> 24, 0u) << "the fore colour alone fades out";
  EXPECT_EQ(Active().GetTile32().GetPixel(20, 100) >> 24, 255u);
}

TEST_F(ToolOptionsOnCanvas, TheMoveToolPicksTheLayerUnderTheClick) {
  Square(50, 50, 40);
  std::int32_t index = 0;
  ASSERT_NE(Engine().AddLayer32(&index, false), nullptr);
  Engine().SetActiveLayer(index);
  Tool("ActionToolMove");
  Toggle("CheckBoxMoveActive");
  // The new active layer is empty at this point and the square lies below it, so picking by the
  // click has to change the active layer.
  Click(70.5, 70.5);
  EXPECT_NE(Engine().GetActiveIndex(), index);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// The free transform's handles under the mouse: a corner scales, the inside moves, Ctrl on a corner
// pulls that corner alone; the result lands on the layer when the transform is applied.
TEST_F(ToolOptionsOnCanvas, TheTransformsHandlesScaleMoveAndPullACorner) {
  Square(100, 80, 40);
  Tool("ActionToolSelectRect");
  Drag(100.5, 80.5, 140.5, 120.5);
  main->RunCommand("ActionSelectTransform");
  CMangaViewFloating& floating = *child->GetView().GetFloating();
  ASSERT_TRUE(floating.IsActive());
  // Taken before any drag and kept as a copy; the positions that follow are worked out from this
  // untransformed rectangle.
  const NRECT r = floating.GetRect();
  const double cx = r.x + r.w / 2.0;
  const double cy = r.y + r.h / 2.0;
  // The bottom-right corner, dragged to half the size again from the middle, doubles the size.
  Drag(r.x + r.w, r.y + r.h, cx + r.w, cy + r.h);
  EXPECT_DOUBLE_EQ(floating.GetScaleX(), 2.0);
  EXPECT_DOUBLE_EQ(floating.GetScaleY(), 2.0);
  Drag(cx, cy, cx + 20, cy);
  EXPECT_DOUBLE_EQ(floating.GetOffsetX(), 20.0);
  EXPECT_DOUBLE_EQ(floating.GetOffsetY(), 0.0);
  EXPECT_DOUBLE_EQ(floating.GetScaleX(), 2.0) << "the inside moves without scaling";

  // Brings the corners up to date with the scale and the move, so that the copies below are a true
  // starting point for the comparison.
  floating.UpdateCorners();
  CVector2d before[4];
  for (int i = 0; i < 4; ++i) before[i] = *floating.GetCorner(i);
  // After doubling, a corner lies a full r.w from the middle, and the middle has moved by 20. For
  // a 40-pixel square centred on (120, 100), the corner is at (180, 140).
  const double fx = cx + 20 + r.w;
  const double fy = cy + r.h;
  Drag(fx, fy, fx + 10, fy + 10, Qt::Key_Control);
  EXPECT_TRUE(floating.IsPerspectiveMode());
  int moved = 0;
  for (int i = 0; i < 4; ++i) {
    const CVector2d now = *floating.GetCorner(i);
    // Compared exactly: an untouched corner must keep the very same numbers. The loop does not
    // assume which index the bottom-right corner has.
    if (now.x == before[i].x && now.y == before[i].y) continue;
    ++moved;
    EXPECT_NEAR(now.x, fx + 10, 1e-9);
    EXPECT_NEAR(now.y, fy + 10, 1e-9);
  }
  EXPECT_EQ(moved, 1) << "that corner alone";

  // The same command that began the transform now applies it.
  main->RunCommand("ActionSelectTransform");
  EXPECT_FALSE(floating.IsActive());
  // The 40-pixel square, doubled about (120, 100) and moved by 20, covers about x 100 to 180 and y
  // 60 to 140. Had the move been lost, it would reach from 80 to 160 and fill the pixel at x = 95.
  EXPECT_EQ(Active().GetTile32().GetPixel(175, 135), 0xFF000000u) << "grown and moved right";
  EXPECT_EQ(Active().GetTile32().GetPixel(95, 100) >> 24, 0u);
  EXPECT_EQ(Active().GetTile32().GetPixel(150, 50) >> 24, 0u);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// The object tool's modes, chosen in the tool options window, decide what a click on a polygon does.
TEST_F(ToolOptionsOnCanvas, TheObjectModesAddAndRemoveVerticesOfAPolygon) {
  main->RunCommand("ActionLayerAddVector");
  ASSERT_TRUE(Active().IsVector());
  Tool("ActionToolFillPolygon");
  Vertices({{50.5, 50.5}, {150.5, 50.5}, {150.5, 130.5}, {50.5, 130.5}});
  ASSERT_EQ(Active().GetVectors().GetCount(), 1);
  ASSERT_EQ(Active().GetVectors().GetAt(0)->GetKind(), VectorKind::Polygon);
  // The reference is kept through the edits below, so they must change this object in place and
  // not replace it.
  CMangaVector& polygon = *Active().GetVectors().GetAt(0);
  ASSERT_EQ(polygon.GetPoints().size(), 4u);
  // Reads the points afresh at each call, since adding and removing vertices changes the list.
  const auto at = [&](std::size_t i) { return polygon.GetPoints()[i]; };
  Tool("ActionToolObject");
  ASSERT_EQ(Active().GetVectors().CountSelected(), 1);

  // The pointer first hovers over the outline or the vertex, as a hand does before pressing.
  const auto press = [&](double x, double y) {
    Mouse(QEvent::MouseMove, ScreenOf(x, y), Qt::NoButton);
    Click(x, y);
  };
  QTest::mouseClick(Find<QRadioButton>("RadioButtonVertexAdd"), Qt::LeftButton);
  press(100.5, 50.5);
  ASSERT_EQ(polygon.GetPoints().size(), 5u) << "a vertex on the top edge";
  // The new vertex goes between the ends of the clicked edge, so it takes index 1 and the later
  // ones move up. The tolerance of 0.6 allows for rounding by about half a pixel.
  EXPECT_NEAR(at(1).x, 100.5, 0.6);
  EXPECT_NEAR(at(1).y, 51.0, 0.6);

  QTest::mouseClick(Find<QRadioButton>("RadioButtonVertexDelete"), Qt::LeftButton);
  press(150.5, 130.5);
  ASSERT_EQ(polygon.GetPoints().size(), 4u) << "the bottom-right vertex is gone";
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(at(i).x > 140 && at(i).y > 120) << i;

  QTest::mouseClick(Find<QRadioButton>("RadioButtonVertex"), Qt::LeftButton);
  Mouse(QEvent::MouseMove, ScreenOf(50.5, 50.5), Qt::NoButton);
  Drag(50.5, 50.5, 30.5, 40.5);
  EXPECT_EQ(polygon.GetPoints().size(), 4u);
  EXPECT_NEAR(at(0).x, 31.0, 0.6) << "the vertex follows the pointer";
  EXPECT_NEAR(at(0).y, 41.0, 0.6);
  // With the added vertex at 1 and the bottom-right one gone, index 2 is the top-right corner,
  // which was clicked at x = 150.5.
  EXPECT_NEAR(at(2).x, 151.0, 0.6) << "the others stay";
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// A tool chosen by its key on the canvas is the toolbar's, the options window's and the menu's tool.
TEST_F(ToolOptionsOnCanvas, AToolChosenByKeyIsShownByTheToolbarTheOptionsAndTheMenu) {
  TFormToolbar* toolbar = main->ToolWindows().Find<TFormToolbar>();
  struct TKeyTool {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int index;
    const char* panel;
    const char* item;
  };
  // G appears with and without Shift, so the modifier has to be honoured for the two rows to give
  // different tools.
  const TKeyTool rows[] = {
      {Qt::Key_W, Qt::NoModifier, 20, "PanelWand", "ToolSelectMagicItem"},
      {Qt::Key_B, Qt::ShiftModifier, 2, "PanelDot", "ToolDotItem"},
      {Qt::Key_G, Qt::NoModifier, 12, "PanelBucket", "ToolBucketItem"},
      {Qt::Key_G, Qt::ShiftModifier, 13, "PanelGrad", "ToolGradItem"},
      {Qt::Key_I, Qt::NoModifier, 22, "PanelSpoit", "ToolSpoitItem"},
      {Qt::Key_H, Qt::NoModifier, 24, "PanelNone", "ToolHandMoveItem"},
  };
  child->GetCanvas().setFocus();
  for (const TKeyTool& row : rows) {
    SCOPED_TRACE(row.item);
    QTest::keyClick(&child->GetCanvas(), row.key, row.modifiers);
    QApplication::processEvents();
    EXPECT_EQ(toolbar->GetCurrentToolIndex(), row.index);
    ASSERT_NE(options->ShownPanel(), nullptr);
    EXPECT_EQ(options->ShownPanel()->objectName(), QLatin1String(row.panel));
    // Refreshes the states of the menu commands before the check mark is read.
    main->UpdateCommandStates();
    QAction* item = FindMenuAction(*main, row.item);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
  }
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// The eyedropper takes the colour as seen, or leaves out the layers' colours or the draft layers.
TEST_F(ToolOptionsOnCanvas, TheEyedropperIgnoresLayerColoursAndDraftsAsAsked) {
  // Three layers share one square, each in its own colour: green at the bottom, the grey layer
  // tinted red above it, the blue draft on top. The colour picked tells which layer answered.
  Active().GetTile32().FillRect(60, 60, 20, 20, 0xFF00FF00u);
  std::int32_t index = 0;
  CMangaLayer* grey = Engine().AddLayer8(&index, false);
  ASSERT_NE(grey, nullptr);
  grey->SetColor(0xFFFF0000u);
  grey->GetTile8().FillRect(60, 60, 20, 20, 255);
  CMangaLayer* draft = Engine().AddLayer32(&index, false);
  ASSERT_NE(draft, nullptr);
  draft->SetDraft(true);
  draft->GetTile32().FillRect(60, 60, 20, 20, 0xFF0000FFu);
  Engine().SetActiveLayer(index);
  Tool("ActionToolSpoit");
  const auto picked = [&] {
    // Reset to a grey that none of the layers holds, so a click that picks nothing cannot pass on
    // the colour left by the previous pick.
    main->GetControl().SetForeColor(0xFF808080u);
    Click(70.5, 70.5);
    return main->GetControl().GetForeColor();
  };
  EXPECT_EQ(picked(), 0xFFFF0000u) << "the grey layer in its colour, the draft left out";
  Toggle("CheckBoxSpoitDraft");
  EXPECT_EQ(picked(), 0xFF0000FFu) << "the draft on top";
  Toggle("CheckBoxSpoitDraft");
  Toggle("CheckBoxSpoitIgnore");
  EXPECT_EQ(picked(), 0xFF000000u) << "the grey layer's ink without its colour";
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// The stamp in copy mode: Alt and a click choose the source, the next stroke copies from there.
TEST_F(ToolOptionsOnCanvas, TheStampCopiesFromTheSourceChosenWithAlt) {
  Tool("ActionToolFillRect");
  main->GetControl().SetForeColor(0xFF00FF00u);
  Drag(40.5, 40.5, 100.5, 100.5);
  ASSERT_EQ(Active().GetTile32().GetPixel(70, 70), 0xFF00FF00u);
  Tool("ActionToolStamp");
  Choose("ComboBoxStampMode", 0);
  Choose("ComboBoxStampType", 0);
  Click(70.5, 70.5, Qt::Key_Alt);
  // The first stroke fixes the offset: it starts at (200, 100) with the source at (70, 70), so
  // pixels come from 130 to the left and 30 higher. (210, 100) is copied from (80, 70), inside the
  // square.
  Drag(200.5, 100.5, 220.5, 100.5);
  EXPECT_EQ(Active().GetTile32().GetPixel(210, 100), 0xFF00FF00u) << "copied from the square";
  EXPECT_EQ(Active().GetTile32().GetPixel(210, 140) >> 24, 0u);
  // The offset holds for the next stroke: 10 px lower copies from 10 px lower, below the square.
  Drag(200.5, 140.5, 220.5, 140.5);
  EXPECT_EQ(Active().GetTile32().GetPixel(210, 140) >> 24, 0u) << "below the square is empty";
  // At y = 120 the source is y = 90, inside the square, whereas the stroke at y = 140 read from y
  // = 110, past its lower edge at about 100.
  Drag(200.5, 120.5, 220.5, 120.5);
  EXPECT_EQ(Active().GetTile32().GetPixel(210, 120), 0xFF00FF00u);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// The divide tool cuts a frame along the dragged line with the gap of the environment or of its
// own options.
TEST_F(ToolOptionsOnCanvas, TheDivideToolsGapComesFromTheEnvironmentOrItsOptions) {
  main->RunCommand("ActionLayerAddVector");
  ASSERT_TRUE(Active().IsVector());
  Tool("ActionToolFrameRect");
  Drag(20.5, 20.5, 280.5, 180.5);
  ASSERT_EQ(Active().GetVectors().GetCount(), 1);
  // Gives -1 unless there are exactly two frames, so a cut that failed cannot pass for a gap. The
  // frames are ordered by x, as their order in the list is not relied on.
  const auto gap = [&] {
    const CMangaVectors& list = Active().GetVectors();
    if (list.GetCount() != 2) return -1;
    const NRECT& a = list.GetAt(0)->GetRect();
    const NRECT& b = list.GetAt(1)->GetRect();
    const NRECT& left = a.x < b.x ? a : b;
    const NRECT& right = a.x < b.x ? b : a;
    return right.x - (left.x + left.w);
  };
  Tool("ActionToolDivide");
  // Runs from above the frame to below it (y 20 to 180), so the line crosses it completely.
  Drag(150.5, 5.5, 150.5, 195.5);
  // 2 / 25.4 * 600 is 47.24, which becomes 47 whole pixels.
  EXPECT_EQ(gap(), 47) << "the environment's 2 mm at 600 dpi";
  // Joins the two halves into one frame again, so the second cut starts from the same shape.
  main->RunCommand("ActionEditUndo");
  ASSERT_EQ(Active().GetVectors().GetCount(), 1);
  Toggle("CheckBoxEnvDiv");
  Type("EditDivWidth", "20");
  Drag(150.5, 5.5, 150.5, 195.5);
  EXPECT_EQ(gap(), 20);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// A plain click inside the selection with the rectangle selection, or a double-click with the lasso,
// leaves no selection.
TEST_F(ToolOptionsOnCanvas, AClickInsideOrALassoDoubleClickClearsTheSelection) {
  for (const char* tool : {"ActionToolSelectRect", "ActionToolSelectLasso"}) {
    SCOPED_TRACE(tool);
    Tool("ActionToolSelectRect");
    Drag(50.5, 50.5, 150.5, 120.5);
    ASSERT_EQ(Selected(100, 80), 255);
    Tool(tool);
    // Wrapped in a string_view to compare the text; comparing the bare pointers would not do that.
    if (std::string_view(tool) == "ActionToolSelectRect") {
      Click(100.5, 80.5);
    } else {
      Click(100.5, 80.5);
      Mouse(QEvent::MouseButtonDblClick, ScreenOf(100.5, 80.5), Qt::LeftButton);
      Mouse(QEvent::MouseButtonRelease, ScreenOf(100.5, 80.5), Qt::NoButton);
    }
    EXPECT_EQ(Selected(100, 80), 0);
    // A second point near the corner shows that the whole selection went, not just the part under
    // the click.
    EXPECT_EQ(Selected(60, 60), 0);
  }
}

}  // namespace
}  // namespace zenk
