/*
 * Feeds hand-made Qt tablet events to CTablet and checks the pen state it keeps, then takes a
 * whole stroke through the routing into a document. The fixture owns the input devices and
 * publishes them through a file-wide pointer that Sample reads, so samples can be built only while
 * the fixture is alive. The last test keeps the order a window produces: tablet sample, mouse
 * event, and for the press the sample once more.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointingDevice>
#include <QTabletEvent>

#include <memory>
#include <vector>

#include "core/edit/input/manga_event_brush.h"
#include "core/engine/manga_layer.h"
#include "platform/tablet.h"
#include "platform/tablet_route.h"
#include "support/bench_doc.h"

namespace zenk {
namespace {

// The devices live no longer than the application object, which the test main owns.
struct TDevices {
  // This device declares tilt and rotation; the two below declare position and pressure alone.
  // Sample can still put tilt numbers into an event from those, which shows whether the
  // capabilities are respected.
  QPointingDevice stylus{"test stylus",
                         7,
                         QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Pen,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure |
                             QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt |
                             QInputDevice::Capability::Rotation,
                         1,
                         2};
  QPointingDevice plain{"test pen without tilt",
                        9,
                        QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                        1,
                        2};
  QPointingDevice eraser{"test eraser",
                         8,
                         QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Eraser,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                         1,
                         2};
};
TDevices* devices = nullptr;

QPointingDevice& Stylus() {
  return devices->stylus;
}

QPointingDevice& EraserEnd() {
  return devices->eraser;
}

QPointingDevice& PlainPen() {
  return devices->plain;
}

class Tablet : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so the pointer is set to finished devices;
  // the destructor body clears it before they are destroyed.
  Tablet() { devices = &owned; }
  ~Tablet() override { devices = nullptr; }
  TDevices owned;
};

std::unique_ptr<QTabletEvent> Sample(QEvent::Type type, QPointF at, double pressure,
                                     QPointingDevice& device = Stylus(), float xTilt = 0, float yTilt = 0,
                                     float rotation = 0) {
  // A release reports no button still held, though the button that changed is the left one; the
  // other types report it down.
  const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
  return std::make_unique<QTabletEvent>(type, &device, at, at, pressure, xTilt, yTilt, 0.0f, rotation, 0.0f,
                                        Qt::NoModifier, Qt::LeftButton, held);
}

TEST_F(Tablet, APenWithoutAnAxisReportsZeroForIt) {
  CTablet tablet;
  tablet.HandleTabletEvent(*Sample(QEvent::TabletMove, {1, 1}, 0.5, Stylus(), 0, 30, 90));
  // Tilt 30 leaves 60 of 90 degrees of altitude, 0.667; toward the user is half a turn, 0.5;
  // rotation 90 is a quarter of 360, 0.25.
  EXPECT_NEAR(tablet.GetAltitude(), 60.0 / 90.0, 1e-6) << "leaning 30 degrees";
  EXPECT_NEAR(tablet.GetAzimuth(), 0.5, 1e-6) << "leaning toward the user";
  EXPECT_NEAR(tablet.GetTwist(), 0.25, 1e-6);
  // The event carries the same 30 and 90 as before, so the zeros must come from the device's
  // capabilities, and they must replace the previous values.
  tablet.HandleTabletEvent(*Sample(QEvent::TabletMove, {1, 1}, 0.5, PlainPen(), 0, 30, 90));
  EXPECT_EQ(tablet.GetAltitude(), 0.0);
  EXPECT_EQ(tablet.GetAzimuth(), 0.0);
  EXPECT_EQ(tablet.GetTwist(), 0.0);
  tablet.HandleTabletEvent(*Sample(QEvent::TabletMove, {1, 1}, 0.5, EraserEnd()));
  EXPECT_EQ(tablet.GetAltitude(), -1.0) << "the eraser end needs no tilt axis";
}

TEST_F(Tablet, KeepsTheNewestSampleAndForcesTheReleaseToZero) {
  CTablet tablet;
  int firstStylus = 0;
  tablet.SetOnFirstStylus([&firstStylus] { ++firstStylus; });
  EXPECT_FALSE(tablet.IsOpen());
  EXPECT_TRUE(tablet.HandleTabletEvent(*Sample(QEvent::TabletPress, {10.25, 20.75}, 0.6)));
  EXPECT_TRUE(tablet.IsOpen());
  EXPECT_TRUE(tablet.IsInProximity());
  EXPECT_DOUBLE_EQ(tablet.GetPressure(), 0.6);
  EXPECT_EQ(tablet.GetPosition(), QPointF(10.25, 20.75));
  EXPECT_DOUBLE_EQ(tablet.GetAltitude(), 1.0);
  tablet.HandleTabletEvent(*Sample(QEvent::TabletMove, {11.5, 21.5}, 0.8, Stylus(), 30, 0));
  EXPECT_GT(tablet.GetAltitude(), 0.0);
  EXPECT_LT(tablet.GetAltitude(), 1.0);
  // The release carries pressure 0.3, yet GetPressure must give 0; the reported value stays
  // readable through GetRawPressure.
  tablet.HandleTabletEvent(*Sample(QEvent::TabletRelease, {12, 22}, 0.3));
  EXPECT_EQ(tablet.GetPressure(), 0.0) << "only a zero sample ends a pen stroke";
  EXPECT_DOUBLE_EQ(tablet.GetRawPressure(), 0.3);
  EXPECT_EQ(firstStylus, 1);

  tablet.HandleTabletEvent(*Sample(QEvent::TabletMove, {12, 22}, 0.0, EraserEnd()));
  EXPECT_EQ(tablet.GetAltitude(), -1.0);

  tablet.Reopen(0, false);
  EXPECT_FALSE(tablet.IsInProximity());
  tablet.HandleTabletEvent(*Sample(QEvent::TabletMove, {12.4, 22.6}, 0.5));
  EXPECT_EQ(tablet.GetPosition(), QPointF(12, 23)) << "without TabletHQ positions are whole pixels";
}

TEST_F(Tablet, LosingThePenWithTheTipDownEndsTheStroke) {
  CTablet tablet;
  int lost = 0;
  tablet.SetOnPenLost([&lost] { ++lost; });
  tablet.HandleTabletEvent(*Sample(QEvent::TabletPress, {5, 5}, 0.5));
  // The event goes to the application object, not to the tablet, so CTablet has to notice it there
  // by itself.
  QEvent leave(QEvent::TabletLeaveProximity);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &leave);
  EXPECT_FALSE(tablet.IsInProximity());
  EXPECT_EQ(tablet.GetPressure(), 0.0);
  EXPECT_EQ(lost, 1);
  QEvent enter(QEvent::TabletEnterProximity);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &enter);
  EXPECT_TRUE(tablet.IsInProximity());
  tablet.Lose();
  EXPECT_EQ(lost, 1) << "a pen lifted already has no stroke to end";
}

TEST_F(Tablet, MovesThatComeFasterThanPaintsCollapseIntoTheNewest) {
  std::vector<double> delivered;
  CMoveCoalescer moves([&delivered](std::int32_t, double x, double) { delivered.push_back(x); });
  for (const double x : {1.0, 2.0, 3.0}) moves.Post(1, x, 0);
  // Post must not deliver from inside the call: the three moves wait for the event loop, which
  // then hands over 3.0 alone.
  EXPECT_TRUE(delivered.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered.front(), 3.0);
  moves.Post(1, 4.0, 0);
  // Flush hands over 4.0 at once, and the later pass through the event loop must find nothing
  // pending.
  moves.Flush();
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered.size(), 2u) << "a flushed move is not delivered twice";
}

// The way through a document window: tablet event, the toolkit's mouse press, the press sample again.
TEST_F(Tablet, ARoutedPenStrokeDrawsOneStrokeFromItsFirstSample) {
  CMangaBenchDoc doc(200, 200, 200, 200);
  CTablet tablet;
  AttachTablet(doc, &tablet);
  doc.GetControl()->tabletInput = true;
  CMangaEvent& event = *doc.GetEvent();
  IViewWindow* window = &doc.GetWindow();
  auto route = [&](QEvent::Type type, QPointF at, double pressure) {
    // Qt makes mouse events from tablet events left unaccepted, so the routing must take the
    // sample in without accepting it.
    auto sample = Sample(type, at, pressure);
    const std::uint32_t mask = RouteTabletEvent(tablet, event, window, sample.get());
    EXPECT_FALSE(sample->isAccepted());
    return mask;
  };
  route(QEvent::TabletPress, {40.5, 100.25}, 0.7);
  event.MouseDown(window, 1, 40.5, 100.25, 1.0);
  // The press sample came before the mouse press, so it is fed again now that the stroke exists.
  // The stroke must then hold one point, with pressure 0.
  RefeedPenPress(tablet, event, window);
  // Held by reference, so the later size is read from the live stroke: 1 point plus 30 moves gives
  // 31.
  const auto& points = doc.GetControl()->GetStroke().GetPoints();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points.front().pressure, 0.0);
  for (int i = 1; i <= 30; ++i) {
    route(QEvent::TabletMove, {40.5 + i * 4, 100.25}, 0.7);
    event.MouseMove(window, 1, 40.5 + i * 4, 100.25, 1.0);
  }
  EXPECT_EQ(points.size(), 31u);
  route(QEvent::TabletRelease, {160.5, 100.25}, 0.2);
  event.MouseUp(window, 1, 160.5, 100.25, 1.0);
  EXPECT_FALSE(event.GetBrushEvent()->IsStroking());
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  double x = 0;
  double y = 0;
  // Step 15 passed screen x 100.5, so the pixel there must have ink; its top byte is the alpha.
  doc.GetView()->ScreenToCanvas(100.5, 100.25, x, y);
  EXPECT_GT(
      doc.GetEngine()->GetActiveLayer()->GetTile32().GetPixel(static_cast<int>(x), static_cast<int>(y)) >> 24,
      0u);
}

}  // namespace
}  // namespace zenk
