#pragma once
// The project-wide page-number settings, stored in the project file.
#include <cstdint>
#include <string>

namespace zenk {

/// Where a page number sits on the frame. The values are stored in project files.
enum class NombrePosition : std::int32_t { Project = -1, Centre = 0, Outside = 1, Inside = 2, Hidden = 3 };

struct CMangaNombreInfo {
  std::int32_t position = 0;  // NombrePosition, never Project
  std::int32_t adjustX = 0;   // millimetres towards the binding
  std::int32_t adjustY = 0;   // millimetres upwards
  double size = 14.0;         // points
  std::u16string font;        // face name; empty for the first installed face
  std::int32_t edgePixel = 2;
  bool edgeEnabled = false;  // a white edge around the digits

  void Reset() { *this = CMangaNombreInfo(); }
};

}  // namespace zenk
