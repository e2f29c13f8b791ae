#pragma once
// Lets a layer panel test hold the modifier keys itself: the panel and its list read them from the
// table given here instead of the desktop.
#include "core/host/host.h"
#include "ui/panels/layer/layer_list_view.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {

struct TFormLayerTestPeer {
  static void SetKeys(TFormLayer& panel, const CHostKeys* keys) {
    panel.keys_ = keys;
    panel.list_->SetKeys(keys);
  }
};

}  // namespace zenk
