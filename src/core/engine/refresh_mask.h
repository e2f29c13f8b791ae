#pragma once
// The bits of the main window's refresh mask: which windows an operation leaves out of date. Engine
// operations return them; the shell turns them into redraws.
#include <cstdint>

namespace zenk::Refresh {

inline constexpr std::uint32_t LayerList = 0x1;
inline constexpr std::uint32_t ObjectList = 0x2;
inline constexpr std::uint32_t BrushControl = 0x4;
inline constexpr std::uint32_t ColorWindow = 0x8;
inline constexpr std::uint32_t NavigatorImage = 0x10;
inline constexpr std::uint32_t NavigatorLayout = 0x20;
inline constexpr std::uint32_t SnapGuides = 0x40;
inline constexpr std::uint32_t ObjectPanelLayout = 0x80;
/// The object panel's rows and thumbnails of the active vector layer.
inline constexpr std::uint32_t ObjectRows = 0x8000;
inline constexpr std::uint32_t DocumentRepaint = 0x100;
inline constexpr std::uint32_t DocumentLayout = 0x200;
inline constexpr std::uint32_t BrushWindow = 0x400;
inline constexpr std::uint32_t LayerPanelLayout = 0x800;
inline constexpr std::uint32_t ColorBar = 0x1000;
inline constexpr std::uint32_t ToolbarAndOptions = 0x10000;
inline constexpr std::uint32_t ToolbarState = 0x20000;
inline constexpr std::uint32_t ToolOptions = 0x80000;
inline constexpr std::uint32_t LayerProperties = 0x100000;
inline constexpr std::uint32_t ScrollBars = 0x200000;
inline constexpr std::uint32_t ViewOverlays = 0x400000;

}  // namespace zenk::Refresh
