#pragma once
// What the text tool opens: the text dialog on a new text object, on a text object or on a text layer.
// The dispatcher knows no windows; the document window gives it these through the object and layer
// panels. Each entry answers whether a dialog was shown (it may have run modally in between).
#include <cstdint>

namespace zenk {

class ITextToolDialogs {
 public:
  virtual ~ITextToolDialogs() = default;
  /// A new text object with its top left at canvas point (x, y) of the active vector layer.
  virtual bool AddTextObject(std::int32_t x, std::int32_t y) = 0;
  /// Object `index` of the active vector layer.
  virtual bool EditTextObject(std::int32_t index) = 0;
  /// Text layer `index`.
  virtual bool EditTextLayer(std::int32_t index) = 0;
};

}  // namespace zenk
