#pragma once
// The headless document lives with the input dispatcher, since the developer menu's benchmark and test
// windows drive it too.
#include <cstdint>

#include "core/edit/input/bench_doc.h"

namespace zenk {

/// Attaches a pen to the document's dispatcher (null detaches it), as a document window attaches the
/// program's tablet.
inline void AttachTablet(CMangaBenchDoc& doc, IPenTablet* tablet) {
  doc.GetEvent()->Attach(doc.GetView(), &doc.GetTool(), doc.GetUndo(), doc.GetControl(), tablet);
}

/// Pointer input given in canvas pixels, sent to the document's dispatcher as its window sends it: a
/// move to the place before each press and release.
class CCanvasPointer {
 public:
  explicit CCanvasPointer(CMangaBenchDoc& doc) : doc_(doc) {}
  void Down(double x, double y, std::int32_t button = 1) {
    double cx = 0, cy = 0;
    doc_.CanvasToClient(x, y, cx, cy);
    doc_.GetEvent()->MouseMove(&doc_.GetWindow(), button, cx, cy, 1.0);
    doc_.GetEvent()->MouseDown(&doc_.GetWindow(), button, cx, cy, 1.0);
  }
  void Move(double x, double y, std::int32_t button = 1) {
    double cx = 0, cy = 0;
    doc_.CanvasToClient(x, y, cx, cy);
    doc_.GetEvent()->MouseMove(&doc_.GetWindow(), button, cx, cy, 1.0);
  }
  std::uint32_t Up(double x, double y, std::int32_t button = 1) {
    double cx = 0, cy = 0;
    doc_.CanvasToClient(x, y, cx, cy);
    doc_.GetEvent()->MouseMove(&doc_.GetWindow(), button, cx, cy, 1.0);
    return doc_.GetEvent()->MouseUp(&doc_.GetWindow(), button, cx, cy, 1.0);
  }
  /// A press, a move through the middle and a release.
  void Drag(double x0, double y0, double x1, double y1, std::int32_t button = 1) {
    Down(x0, y0, button);
    Move((x0 + x1) / 2, (y0 + y1) / 2, button);
    Up(x1, y1, button);
  }

 private:
  CMangaBenchDoc& doc_;
};

}  // namespace zenk
