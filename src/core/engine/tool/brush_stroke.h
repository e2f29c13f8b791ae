#pragma once
// The stroke being drawn, as far as the tool state needs it: the brush definition it is painted with
// (not owned). The brush engine's stroke data build on it.
#include "core/engine/tool/brush_info.h"

namespace zenk {

class CBrushStroke {
 public:
  void SetBrushInfo(CBrushInfo* info) { info_ = info; }
  CBrushInfo* GetBrushInfo() const { return info_; }

 private:
  CBrushInfo* info_ = nullptr;
};

}  // namespace zenk
