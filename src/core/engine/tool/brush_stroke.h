#pragma once
// The stroke being drawn: its path and the brush definition it is painted with (not owned).
#include "core/engine/tool/brush_info.h"
#include "core/engine/tool/stroke.h"

namespace zenk {

class CBrushStroke : public CStroke {
 public:
  void SetBrushInfo(CBrushInfo* info) { brushInfo_ = info; }
  CBrushInfo* GetBrushInfo() const { return brushInfo_; }

 private:
  CBrushInfo* brushInfo_ = nullptr;
};

}  // namespace zenk
