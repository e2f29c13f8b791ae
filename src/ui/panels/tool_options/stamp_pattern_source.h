#pragma once
// What the stamp tool's pattern mode asks of the window that holds the pattern library: the pattern
// chosen there, loaded for pasting. The tool options window finds the one tool window that offers it
// among the main window's tool windows.
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

/// The loaded pattern: exactly one image is set, by the pattern's depth, or none.
struct TStampPattern {
  const CImage32* image32 = nullptr;
  const CImage8* image8 = nullptr;
  const CImage1* image1 = nullptr;
};

class IStampPatternSource {
 public:
  virtual ~IStampPatternSource() = default;
  /// Loads the pattern selected on the pattern page unless it is loaded already, and returns it.
  virtual TStampPattern LoadPatternForPaste() = 0;
};

}  // namespace zenk
