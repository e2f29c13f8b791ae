#pragma once
// The headless document lives with the input dispatcher, since the developer menu's benchmark and test
// windows drive it too.
#include "core/edit/input/bench_doc.h"

namespace zenk {

/// Attaches a pen to the document's dispatcher (null detaches it), as a document window attaches the
/// program's tablet.
inline void AttachTablet(CMangaBenchDoc& doc, IPenTablet* tablet) {
  doc.GetEvent()->Attach(doc.GetView(), &doc.GetTool(), doc.GetUndo(), doc.GetControl(), tablet);
}

}  // namespace zenk
