#pragma once
// How a document window hands the pen to its input dispatcher. The dispatcher needs both streams: the
// pen's samples make the stroke points, and the toolkit's mouse events (made from the same samples)
// start and end the drag that admits them.
//
//   tabletEvent:       mask |= RouteTabletEvent(tablet, dispatcher, window, event);   // event ignored
//   mousePressEvent:   mask |= dispatcher.MouseDown(...);  mask |= RefeedPenPress(tablet, dispatcher,
//   window); tablet lost:       mask |= EndPenStroke(tablet, dispatcher, window);
//
// Brushes that take the mouse's positions (over 100 pixels, blur) would otherwise get a mouse move for
// every pen sample: `CMoveCoalescer` keeps the newest one and delivers it once the event queue is empty.
#include <QObject>
#include <QTabletEvent>
#include <QTimer>

#include <cstdint>
#include <functional>

#include "core/edit/input/manga_event.h"
#include "platform/tablet.h"

namespace zenk {

inline std::uint32_t RouteTabletEvent(CTablet& tablet, CMangaEvent& dispatcher, IViewWindow* window,
                                      QTabletEvent* event) {
  std::uint32_t mask = 0;
  if (tablet.HandleTabletEvent(*event)) {
    bool handled = false;
    mask = dispatcher.FilterPenMessage(window, tablet.GetPosition().x(), tablet.GetPosition().y(), handled);
  }
  // Left to the toolkit, the event comes back as the mouse event the drag needs.
  event->ignore();
  return mask;
}

/// The press sample arrived before the drag began and was refused; once `MouseDown` started the drag it is
/// fed again, or a quick tap would draw nothing.
inline std::uint32_t RefeedPenPress(CTablet& tablet, CMangaEvent& dispatcher, IViewWindow* window) {
  if (!tablet.IsOpen() || !tablet.IsInProximity() || tablet.GetPressure() <= 0) return 0;
  bool handled = false;
  return dispatcher.FilterPenMessage(window, tablet.GetPosition().x(), tablet.GetPosition().y(), handled);
}

/// Ends a pen stroke whose release will not come (the pen left or the program lost the focus).
inline std::uint32_t EndPenStroke(CTablet& tablet, CMangaEvent& dispatcher, IViewWindow* window) {
  bool ended = false;
  return dispatcher.HandlePenPacket(window, tablet.GetPosition().x(), tablet.GetPosition().y(), ended);
}

class CMoveCoalescer {
 public:
  using TDeliver = std::function<void(std::int32_t button, double x, double y)>;

  explicit CMoveCoalescer(TDeliver deliver) : deliver_(std::move(deliver)) {}

  /// Moves that come faster than the window can paint collapse into the newest one.
  void Post(std::int32_t button, double x, double y) {
    button_ = button;
    x_ = x;
    y_ = y;
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, &guard_, [this] { Flush(); });
  }
  /// Delivers a waiting move now (before a release, so the stroke reaches it).
  void Flush() {
    if (!pending_) return;
    pending_ = false;
    deliver_(button_, x_, y_);
  }

 private:
  // A waiting delivery dies with the coalescer.
  QObject guard_;
  TDeliver deliver_;
  bool pending_ = false;
  std::int32_t button_ = 1;
  double x_ = 0;
  double y_ = 0;
};

}  // namespace zenk
