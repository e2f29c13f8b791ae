#pragma once
// The stroke being drawn: its path and the brush definition it is painted with (not owned).
#include "core/engine/tool/brush_info.h"
#include "core/engine/tool/stroke.h"

namespace zenk {

class CBrushStroke : public CStroke {
 public:
  void SetBrushInfo(CBrushInfo* info) { info_ = info; }
  CBrushInfo* GetBrushInfo() const { return info_; }

 private:
  CBrushInfo* info_ = nullptr;
};

}  // namespace zenk
