#pragma once
// A document stand-in for vector objects: a size and a resolution.
#include "core/vector/vector_canvas.h"

namespace zenk {

class CTestCanvas final : public CVectorCanvas {
 public:
  CTestCanvas(std::int32_t w, std::int32_t h, double dpi) : w_(w), h_(h), dpi_(dpi) {}
  std::int32_t GetCanvasWidth() const override { return w_; }
  std::int32_t GetCanvasHeight() const override { return h_; }
  double GetCanvasDpi() const override { return dpi_; }

 private:
  std::int32_t w_, h_;
  double dpi_;
};

}  // namespace zenk
