#pragma once
// What a vector object asks of the document it belongs to: its size, resolution and snap-guide mode.
// The document implements it; objects hold it as a back-pointer and never own it.
#include <cstdint>

namespace zenk {

class CVectorCanvas {
 public:
  virtual ~CVectorCanvas() = default;
  virtual std::int32_t GetCanvasWidth() const = 0;
  virtual std::int32_t GetCanvasHeight() const = 0;
  virtual double GetCanvasDpi() const = 0;
  /// The snap-guide mode; 7 is 3D perspective, which makes the active 3D object stand out.
  virtual std::int32_t GetSnapMode() const { return 0; }
};

}  // namespace zenk
